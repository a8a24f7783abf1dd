/*
 * Edits one element of the group tree, a direction or a group, in a notebook of six pages that are
 * saved by a single command. To open quickly, some pages start as empty panels: their controls are
 * made when the page is first turned to or when a getter or a save needs them. Until then Load
 * leaves the values read in the kept... members, and the Make... methods move them into the new
 * controls. Code that reads or writes such a value must therefore handle both states. OK runs
 * Save, which validates, builds the command and sends it as an edit or an addition.
 */
#include "school/TFKategoria.h"
#include "controls/WindowHelpers.h"
#include "core/SioProfessions.h"
#include "forms/ConflictReload.h"

#include "forms/TPAtrybuty.h"
#include "school/TPKalendarzSzk.h"

#include "controls/FormWalkers.h"
#include "controls/MeasuredCaption.h"
#include "controls/TFXmlWybor.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TextHelpers.h"
#include "lists/TWyborGrupy.h"
#include "school/GroupSymbolText.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
// Counter types by the rows of the counters page.
const wchar_t* const TFKategoriaCounterRows[] = {L"Zaświadczenie zwykłe", L"Zaświadczenia WKU", L"Wydruk KP",
                                                 L"Wydruk KW"};
// These captions run parallel to the rows above: index 0 belongs to counter type 1 and index 3 to
// type 4. Changing the order in one array only would label a button with another type.
const wchar_t* const TFKategoriaCounterButtons[] = {L"Zaświadczenie zwykłe", L"Zaświadczenie WKU",
                                                    L"Wydruk KP", L"Wydruk KW"};

const wxString TFKategoriaPlaceholder = "____";

// Rights of the rights catalogue that narrow the dialog (rights control on).
enum
{
    RightBook = 1353,
    RightLength = 1354,
    RightPromotion = 1355,
    RightCounters = 1356,
    RightCurriculum = 1357,
    RightYear = 1385,
    RightFormsName = 1389,
    RightInactive = 1744,
    RightCount = 1405,
    RightSioProfession = 1486,
    RightKestrio = 1487,
    RightType = 1495,
    RightSchemeName = 1472,
    RightAddAnyLevel = 1350,
    RightCalendar = 1476,
};

bool TFKategoriaRightsControl()
{
    return ReadBoolField(SystemOptions, "BezpKontrolaPraw");
}

bool TFKategoriaHolds(long right)
{
    return SessionHoldsRight(right);
}

// The text is taken by value, so the caller's copy stays as it was. Load uses it for the parent's
// name, whose length Validate compares with 1: "A  " has to count as one letter.
wxString TFKategoriaTrimRight(wxString text)
{
    return text.Trim(true);
}

// Makes a greyed field for a value that is only shown. The window name is the name of the answer's
// column, by which MakeCountersPage finds the field again when it fills in the kept texts.
wxXmlTextCtrl* TFKategoriaReadOnly(wxWindow* parent, const wxString& name, const wxSize& min, long style = 0)
{
    auto* field = new wxXmlTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style,
                                    wxDefaultValidator, name);
    field->SetMinSize(min);
    field->Enable(false);
    return field;
}

wxTextCtrl* TFKategoriaPathField(wxWindow* parent)
{
    auto* field = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxTE_READONLY);
    field->SetMinSize(wxSize(400, 50));
    // Greyed like the other texts the dialog only shows.
    field->Enable(false);
    return field;
}

wxButton* TFKategoriaClearButton(wxWindow* parent, int id)
{
    auto* button = new wxButton(parent, id, " X", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    button->SetMinSize(wxSize(20, -1));
    button->SetForegroundColour(wxColour(255, 0, 0));
    button->SetToolTip(_(L"Wyczyść wybór"));
    return button;
}

void TFKategoriaLabel(wxSizer* sizer, wxWindow* parent, const wxString& text)
{
    sizer->Add(NewMeasuredCaption(parent, text), 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
}

// With rights control on, a field whose right the operator lacks stays shown
// but greyed, so the group's values can still be read.
void TFKategoriaNarrow(long right, std::initializer_list<wxWindow*> windows)
{
    // Nothing is changed when rights control is off or the right is held. The function only
    // disables and never enables, so it does not undo a lock set for another reason.
    if (!TFKategoriaRightsControl() || TFKategoriaHolds(right))
        return;
    for (wxWindow* window : windows)
        window->Enable(false);
}
} // namespace

TFKategoria::TFKategoria(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    KeepValuesAsRead(this);
    SetTitle(_("Dane kierunku/grupy"));
    notebook = new wxNotebook(this, wxID_ANY);
    // The pages are added in the order of the Page... constants, because Validate uses
    // PageCalendar as the notebook's index. A page moved here needs its constant moved as well.
    BuildDataPage();
    BuildPromotionPage();
    BuildCountersPage();
    BuildCurriculumPage();
    BuildCalendarPage();
    BuildAttributesPage();
    DoLayout();

    Bind(wxEVT_BUTTON, &TFKategoria::OnOk, this, wxID_OK);
    // Accelerators arrive as menu events, so the OK command is bound for these as well as for the
    // button.
    Bind(wxEVT_MENU, &TFKategoria::OnOk, this, wxID_OK);
    // One handler serves a range of ids, so ID_PICK_ANY and ID_PICK_GRADUATE must stay at its two
    // ends with no foreign button between them. The handler tells them apart by the event's id.
    Bind(wxEVT_BUTTON, &TFKategoria::OnPickTargetGroup, this, ID_PICK_ANY, ID_PICK_GRADUATE);
    // The counter buttons use consecutive ids, one for each type. OnChooseCounter and
    // OnClearCounter get the type back by subtracting the first id, so the ids must stay without
    // gaps.
    Bind(wxEVT_BUTTON, &TFKategoria::OnChooseCounter, this, ID_COUNTER1, ID_COUNTER1 + CounterCount - 1);
    Bind(wxEVT_BUTTON, &TFKategoria::OnClearCounter, this, ID_CLEAR_COUNTER1,
         ID_CLEAR_COUNTER1 + CounterCount - 1);
    Bind(wxEVT_BUTTON, &TFKategoria::OnChooseCurriculum, this, ID_CURRICULUM);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ClearCurriculum(); }, ID_CLEAR_CURRICULUM);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseSiblingRule(); }, ID_RADIO_SIBLING);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseAnyGroupRule(); }, ID_RADIO_ANY);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseGraduateStaysRule(); }, ID_RADIO_GRADUATE_STAYS);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseGraduateMovedRule(); }, ID_RADIO_GRADUATE_MOVED);
    // "Brak promocji" shares the handler of the graduate who stays: neither rule has a target
    // group, so both need the same clearing.
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseGraduateStaysRule(); }, ID_RADIO_NONE);
    Bind(
        wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSiblingChosen(); }, ID_SIBLINGS);

    SetSearchAccelerator(this);
    // Runs after all pages were built because it touches controls on several of them. Pages whose
    // controls come later apply their rights when they are made.
    ApplyRights();
    nameField->SetFocus();
}

// Builds the first page completely, as it is the one shown at once. Controls named after a column
// are filled together by LoadFormFromAnswer; those without such a name are set one by one in
// LoadExisting or Load.
void TFKategoria::BuildDataPage()
{
    auto* page = pages[PageData] = new wxPanel(notebook, wxID_ANY);
    notebook->AddPage(page, _("Dane"));
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);

    auto* inherited = new wxStaticBox(page, wxID_ANY, _("Dane odziedziczone/aktualne"));
    fullNameField = TFKategoriaReadOnly(inherited, "PELNA_NAZWA", wxSize(400, 50), wxTE_MULTILINE);
    idLabel = new wxStaticText(inherited, wxID_ANY, "______");
    const wxColour red(204, 50, 50);
    // These three labels start with placeholder text and are given their values by ShowInherited
    // and LoadExisting.
    inheritedLength = new wxStaticText(inherited, wxID_ANY, TFKategoriaPlaceholder);
    inheritedYear = new wxStaticText(inherited, wxID_ANY, TFKategoriaPlaceholder);
    inheritedCount = new wxStaticText(inherited, wxID_ANY, TFKategoriaPlaceholder);
    for (wxStaticText* label : {inheritedLength, inheritedYear, inheritedCount})
        label->SetForegroundColour(red);
    bookField = TFKategoriaReadOnly(inherited, "SYMBOL_KS", wxSize(400, -1));

    auto* inheritedGrid = new wxFlexGridSizer(2, 0, 0);
    TFKategoriaLabel(inheritedGrid, inherited, _(L"Nazwa kierunku"));
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(fullNameField, 0, wxALIGN_CENTER_VERTICAL);
    nameRow->Add(idLabel, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    inheritedGrid->Add(nameRow, 0, wxALL, 4);
    TFKategoriaLabel(inheritedGrid, inherited, _(L"Długość nauki"));
    auto* valuesRow = new wxBoxSizer(wxHORIZONTAL);
    valuesRow->Add(inheritedLength, 0, wxALIGN_CENTER_VERTICAL);
    valuesRow->Add(NewMeasuredCaption(inherited, _(L"     Rok/semestr nauki")), 0,
                   wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    valuesRow->Add(inheritedYear, 0, wxALIGN_CENTER_VERTICAL);
    valuesRow->Add(NewMeasuredCaption(inherited, _(L"     Ilość uczniów")), 0,
                   wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    valuesRow->Add(inheritedCount, 0, wxALIGN_CENTER_VERTICAL);
    inheritedGrid->Add(valuesRow, 0, wxALL, 4);
    TFKategoriaLabel(inheritedGrid, inherited, _(L"Księga uczniów"));
    inheritedGrid->Add(bookField, 0, wxALL, 4);
    auto* inheritedBox = new wxStaticBoxSizer(inherited, wxVERTICAL);
    inheritedBox->Add(inheritedGrid, 0, wxEXPAND);
    pageSizer->Add(inheritedBox, 0, wxALL | wxEXPAND, 5);

    auto* descriptive = new wxStaticBox(page, wxID_ANY, _("Dane opisowe"));
    nameField = new wxXmlTextCtrl(descriptive, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "NAZWA");
    nameField->SetMaxLength(60);
    nameField->SetMinSize(wxSize(300, -1));
    formsNameBox = new wxXmlCheckBox(descriptive, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     0, wxDefaultValidator, "TWORZY_NAZWE");
    inactiveBox = new wxXmlCheckBox(descriptive, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "STATUS1");
    descriptionField = new wxXmlTextCtrl(descriptive, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                         wxDefaultSize, 0, wxDefaultValidator, "OPIS");
    descriptionField->SetMaxLength(200);
    descriptionField->SetMinSize(wxSize(300, -1));
    typeBox = new wxXmlComboBox(descriptive, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                nullptr, wxCB_DROPDOWN | wxCB_READONLY, wxDefaultValidator, "TYP");
    typeBox->SetMinSize(wxSize(300, -1));
    typeBox->SetIdList(DictionaryChoices("GRUPA_TYP"));

    auto* descriptiveGrid = new wxFlexGridSizer(2, 0, 0);
    TFKategoriaLabel(descriptiveGrid, descriptive, _("Nazwa"));
    descriptiveGrid->Add(nameField, 0, wxALL, 4);
    TFKategoriaLabel(descriptiveGrid, descriptive, _(L"Tworzy nazwę kierunku"));
    auto* flagsRow = new wxBoxSizer(wxHORIZONTAL);
    flagsRow->Add(formsNameBox, 0, wxALIGN_CENTER_VERTICAL);
    flagsRow->AddSpacer(40);
    flagsRow->Add(NewMeasuredCaption(descriptive, _("Grupa nieaktywna")), 0,
                  wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    flagsRow->Add(inactiveBox, 0, wxALIGN_CENTER_VERTICAL);
    descriptiveGrid->Add(flagsRow, 0, wxALL, 4);
    TFKategoriaLabel(descriptiveGrid, descriptive, _("Opis"));
    descriptiveGrid->Add(descriptionField, 0, wxALL, 4);
    TFKategoriaLabel(descriptiveGrid, descriptive, _(L"Typ gałęzi"));
    descriptiveGrid->Add(typeBox, 0, wxALL, 4);
    auto* descriptiveBox = new wxStaticBoxSizer(descriptive, wxVERTICAL);
    descriptiveBox->Add(descriptiveGrid, 0, wxEXPAND);
    pageSizer->Add(descriptiveBox, 0, wxALL | wxEXPAND, 5);

    auto* book = new wxStaticBox(page, wxID_ANY, _(L"Księga uczniów"));
    autoBookBox = new wxXmlCheckBox(book, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "PARINT1");
    bookSymbolField = new wxXmlTextCtrl(book, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                        wxDefaultValidator, "PARTXT1");
    bookSymbolField->SetMaxLength(30);
    bookSymbolField->SetMinSize(wxSize(150, -1));
    auto* bookGrid = new wxFlexGridSizer(2, 0, 0);
    TFKategoriaLabel(bookGrid, book, _(L"Automatyczna księga uczniów"));
    bookGrid->Add(autoBookBox, 0, wxALL, 4);
    TFKategoriaLabel(bookGrid, book, _(L"Symbol księgi"));
    bookGrid->Add(bookSymbolField, 0, wxALL, 4);
    auto* bookBox = new wxStaticBoxSizer(book, wxVERTICAL);
    bookBox->Add(bookGrid, 0, wxEXPAND);
    pageSizer->Add(bookBox, 0, wxALL | wxEXPAND, 5);

    auto* other = new wxStaticBox(page, wxID_ANY, _("Inne dane"));
    // This field, the unit and the year have no column name: all three are packed in SYMBOL, which
    // LoadExisting splits and BuildSaveCommand puts together again.
    lengthField = new wxMaskedTextCtrl(other, wxID_ANY, "##");
    lengthField->SetMinSize(wxSize(30, -1));
    unitBox = new wxComboBox(other, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                             wxCB_DROPDOWN | wxCB_READONLY);
    // The items follow the order of StudyUnits, so the selected index is also the index into that
    // array. Loading and saving both depend on it; sorting the box would save the wrong unit.
    for (const StudyUnit& unit : StudyUnits)
        unitBox->Append(wxGetTranslation(unit.caption));
    unitBox->SetMinSize(wxSize(130, -1));
    yearField = new wxMaskedTextCtrl(other, wxID_ANY, "##");
    yearField->SetMinSize(wxSize(30, -1));
    countField = new wxXmlMaskedTextCtrl(other, wxID_ANY, "####");
    countField->SetName("ILOSC");
    countField->SetNumberForm(true);
    countField->SetMinSize(wxSize(50, -1));
    auto* otherGrid = new wxFlexGridSizer(2, 0, 0);
    TFKategoriaLabel(otherGrid, other, _(L"Długość nauki"));
    auto* lengthRow = new wxBoxSizer(wxHORIZONTAL);
    lengthRow->Add(lengthField, 0, wxALIGN_CENTER_VERTICAL);
    lengthRow->Add(NewMeasuredCaption(other, _(L"              Jednostka")), 0,
                   wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    lengthRow->Add(unitBox, 0, wxALIGN_CENTER_VERTICAL);
    otherGrid->Add(lengthRow, 0, wxALL, 4);
    TFKategoriaLabel(otherGrid, other, _(L"Rok/semestr nauki"));
    auto* yearRow = new wxBoxSizer(wxHORIZONTAL);
    yearRow->Add(yearField, 0, wxALIGN_CENTER_VERTICAL);
    yearRow->Add(NewMeasuredCaption(other, _(L"         Ilość uczniów")), 0,
                 wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    yearRow->Add(countField, 0, wxALIGN_CENTER_VERTICAL);
    otherGrid->Add(yearRow, 0, wxALL, 4);
    auto* otherBox = new wxStaticBoxSizer(other, wxVERTICAL);
    otherBox->Add(otherGrid, 0, wxEXPAND);
    pageSizer->Add(otherBox, 0, wxALL | wxEXPAND, 5);

    page->SetSizer(pageSizer);
}

// Adds only the tab and an empty panel. ShowSiblings later makes the controls and fills the list
// of sibling groups in one go.
void TFKategoria::BuildPromotionPage()
{
    auto* page = pages[PagePromotion] = new wxPanel(notebook, wxID_ANY);
    notebook->AddPage(page, _("Promocja"));
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this, page](wxBookCtrlEvent& event)
                   {
                       // Several pages bind this same event on the same notebook. Without Skip the
                       // handler that runs first would end the processing, and the other pages
                       // would never be made.
                       event.Skip();
                       // Page events travel up from child windows, so an event of another book
                       // inside a page must not be taken for this notebook's.
                       if (event.GetEventObject() == notebook && notebook->GetCurrentPage() == page)
                           ShowSiblings();
                   });
}

// Makes the promotion page's controls once; radios[0] shows whether that has happened. Methods
// that touch these controls call it first, so it has to stay harmless when repeated.
void TFKategoria::MakePromotionPage()
{
    if (radios[0])
        return;
    wxWindow* page = pages[PagePromotion];
    auto* box = new wxStaticBox(page, wxID_ANY, wxEmptyString);
    auto* sizer = new wxStaticBoxSizer(box, wxVERTICAL);
    sizer->Add(new wxStaticText(box, wxID_ANY, _(L"Wybierz sposób automatycznej promocji ucznia / studenta")),
               0, wxALL, 5);
    static const wchar_t* const captions[] = {
        L"Przeniesienie do innej grupy z tej samej gałęzi",
        L"Przeniesienie do dowolnej innej grupy",
        L"Zmiana statusu na: Absolwent z pozostawieniem w tej samej grupie",
        L"Zmiana statusu na: Absolwent z przeniesieniem do innej grupy",
        L"Brak promocji - nie wykonywana jest żadna operacja",
    };
    // wxRB_GROUP on the first button starts the group, so the five exclude each other. Ids and
    // array places run in the same order: button i stands for promotion kind i + 1.
    for (int i = 0; i < 5; ++i)
        radios[i] = new wxRadioButton(box, ID_RADIO_SIBLING + i, wxGetTranslation(captions[i]),
                                      wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    siblingBox = new wxComboBoxId(box, ID_SIBLINGS, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  nullptr, wxCB_DROPDOWN | wxCB_READONLY, wxDefaultValidator, "POWIAZANA");
    siblingBox->SetMinSize(wxSize(200, -1));
    pickAnyButton = new wxButton(box, ID_PICK_ANY, _(L"Wybór grupy docelowej"));
    anyPathField = TFKategoriaPathField(box);
    pickGraduateButton = new wxButton(box, ID_PICK_GRADUATE, _(L"Wybór grupy docelowej"));
    graduatePathField = TFKategoriaPathField(box);

    sizer->Add(radios[0], 0, wxALL, 5);
    auto* siblingRow = new wxBoxSizer(wxHORIZONTAL);
    siblingRow->Add(new wxStaticText(box, wxID_ANY, _(L"       Wybór grupy docelowej")), 0,
                    wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    siblingRow->Add(siblingBox, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(siblingRow, 0, wxALL, 5);
    sizer->Add(radios[1], 0, wxALL, 5);
    auto* anyRow = new wxBoxSizer(wxHORIZONTAL);
    anyRow->Add(pickAnyButton, 0, wxRIGHT, 5);
    anyRow->Add(anyPathField, 1, wxEXPAND);
    sizer->Add(anyRow, 0, wxALL | wxEXPAND, 5);
    sizer->Add(radios[2], 0, wxALL, 5);
    sizer->Add(radios[3], 0, wxALL, 5);
    auto* graduateRow = new wxBoxSizer(wxHORIZONTAL);
    graduateRow->Add(pickGraduateButton, 0, wxRIGHT, 5);
    graduateRow->Add(graduatePathField, 1, wxEXPAND);
    sizer->Add(graduateRow, 0, wxALL | wxEXPAND, 5);
    sizer->Add(radios[4], 0, wxALL, 5);
    // The rule and the target's path as read meanwhile; "Brak promocji" only
    // when it was read.
    radios[keptPromotionKind - 1]->SetValue(true);
    // Until an element with this kind was read the button stays hidden. LoadPromotion shows it
    // later if a reload brings kind 5.
    radios[ID_RADIO_NONE - ID_RADIO_SIBLING]->Show(noPromotionShown);
    anyPathField->SetValue(keptAnyPath);
    graduatePathField->SetValue(keptGraduatePath);

    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(sizer, 0, wxALL | wxEXPAND, 5);
    page->SetSizer(pageSizer);
    // Comes last, since the page can be measured only after its sizer and texts are in place.
    FitMadePage(page);
}

void TFKategoria::BuildCountersPage()
{
    auto* page = pages[PageCounters] = new wxPanel(notebook, wxID_ANY);
    notebook->AddPage(page, _("Liczniki"));
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this, page](wxBookCtrlEvent& event)
                   {
                       event.Skip();
                       if (event.GetEventObject() == notebook && notebook->GetCurrentPage() == page)
                           MakeCountersPage();
                   });
}

// Makes the counters page's controls once, with counterButtons[0] as the sign. The upper box shows
// the inherited counters and the lower one the group's own, which can be chosen and cleared.
void TFKategoria::MakeCountersPage()
{
    if (counterButtons[0])
        return;
    wxWindow* page = pages[PageCounters];
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);

    auto* inherited = new wxStaticBox(page, wxID_ANY, _("Dane oddziedziczone/aktualne"));
    auto* inheritedGrid = new wxFlexGridSizer(3, 0, 0);
    inheritedGrid->AddSpacer(1);
    TFKategoriaLabel(inheritedGrid, inherited, _("Format licznika"));
    TFKategoriaLabel(inheritedGrid, inherited, _("Opis licznika"));
    for (int n = 1; n <= CounterCount; ++n)
    {
        // n counts from 1 because it is part of the column names, while the arrays count from 0.
        // For n = 2 the caption is taken from place 1 and the fields are named LICZ2_NAD_FORMAT
        // and LICZ2_NAD_OPIS.
        TFKategoriaLabel(inheritedGrid, inherited, wxGetTranslation(TFKategoriaCounterRows[n - 1]));
        inheritedGrid->Add(
            TFKategoriaReadOnly(inherited, wxString::Format("LICZ%d_NAD_FORMAT", n), wxSize(150, -1)), 0,
            wxALL, 3);
        inheritedGrid->Add(
            TFKategoriaReadOnly(inherited, wxString::Format("LICZ%d_NAD_OPIS", n), wxSize(250, -1)), 0, wxALL,
            3);
    }
    auto* inheritedBox = new wxStaticBoxSizer(inherited, wxVERTICAL);
    inheritedBox->Add(inheritedGrid, 0, wxEXPAND);
    pageSizer->Add(inheritedBox, 0, wxALL | wxEXPAND, 5);

    auto* own = new wxStaticBox(page, wxID_ANY, _(L"Dla bieżącej grupy"));
    auto* ownGrid = new wxFlexGridSizer(4, 0, 0);
    ownGrid->AddSpacer(1);
    TFKategoriaLabel(ownGrid, own, _("Format licznika"));
    TFKategoriaLabel(ownGrid, own, _("Opis licznika"));
    ownGrid->AddSpacer(1);
    for (int n = 1; n <= CounterCount; ++n)
    {
        counterButtons[n - 1] =
            new wxButton(own, ID_COUNTER1 + n - 1, wxGetTranslation(TFKategoriaCounterButtons[n - 1]));
        // At least 150 wide, never narrower than its caption.
        counterButtons[n - 1]->SetMinSize(wxSize(std::max(150, counterButtons[n - 1]->GetBestSize().x), -1));
        counterFormat[n - 1] =
            TFKategoriaReadOnly(own, wxString::Format("LICZ%d_FORMAT", n), wxSize(150, -1));
        counterDescription[n - 1] =
            TFKategoriaReadOnly(own, wxString::Format("LICZ%d_OPIS", n), wxSize(250, -1));
        ownGrid->Add(counterButtons[n - 1], 0, wxALL, 3);
        ownGrid->Add(counterFormat[n - 1], 0, wxALL, 3);
        ownGrid->Add(counterDescription[n - 1], 0, wxALL, 3);
        ownGrid->Add(TFKategoriaClearButton(own, ID_CLEAR_COUNTER1 + n - 1), 0, wxALL, 3);
    }
    auto* ownBox = new wxStaticBoxSizer(own, wxVERTICAL);
    ownBox->Add(ownGrid, 0, wxEXPAND);
    pageSizer->Add(ownBox, 0, wxALL | wxEXPAND, 5);
    page->SetSizer(pageSizer);

    // The keys of the map are the window names given above, so each kept text finds its field by
    // name. The search is limited to this page, and a name without a text control is passed over.
    for (const auto& [field, text] : keptCounterTexts)
        if (auto* shown = dynamic_cast<wxTextCtrl*>(page->FindWindowByName(field, page)))
            shown->SetValue(text);
    // From now on the controls hold the texts, and a later LoadExisting writes straight into them
    // because counterButtons[0] is set.
    keptCounterTexts.clear();
    if (TFKategoriaRightsControl() && !TFKategoriaHolds(RightCounters))
        for (wxButton* button : counterButtons)
            button->Enable(false);
    FitMadePage(page);
}

// Called once a page has its controls. It makes the dialog larger if they need more room and then
// takes their present values as the ones read.
void TFKategoria::FitMadePage(wxWindow* page)
{
    // The book was sized without the page's controls: a shown dialog grows
    // when they ask for more (one not shown yet is fitted when shown).
    page->InvalidateBestSize();
    // The room the page has is compared with what it asks for. With 500 by 400 available and 480
    // by 450 wanted the height is short, so the dialog is fitted; if both fit, the size is left
    // alone.
    const wxSize room = page->GetSize();
    const wxSize wanted = page->GetBestSize();
    if (IsShown() && (wanted.x > room.x || wanted.y > room.y))
    {
        Fit();
        SizeBookPagesAlike(notebook);
    }
    page->Layout();
    // These controls did not exist when the constructor called KeepValuesAsRead, so their starting
    // values are added here. Otherwise they would be missing from what counts as read.
    KeepPageValuesAsRead(this, FormShownValues(page));
}

// The getters of late-made controls create their page first, so a caller does not get a null
// pointer. Making the page does not change the group's data, hence the const_cast. The type counts
// from 1.
wxButton* TFKategoria::GetCounterButton(int type) const
{
    const_cast<TFKategoria*>(this)->MakeCountersPage();
    return counterButtons[type - 1];
}

wxTextCtrl* TFKategoria::GetAnyPathField() const
{
    const_cast<TFKategoria*>(this)->MakePromotionPage();
    return anyPathField;
}

wxTextCtrl* TFKategoria::GetGraduatePathField() const
{
    const_cast<TFKategoria*>(this)->MakePromotionPage();
    return graduatePathField;
}

wxButton* TFKategoria::GetCurriculumButton() const
{
    const_cast<TFKategoria*>(this)->MakeCurriculumPage();
    return curriculumButton;
}

wxTextCtrl* TFKategoria::GetOwnCurriculumField() const
{
    const_cast<TFKategoria*>(this)->MakeCurriculumPage();
    return ownCurriculumField;
}

wxTextCtrl* TFKategoria::GetEffectiveCurriculumField() const
{
    const_cast<TFKategoria*>(this)->MakeCurriculumPage();
    return effectiveCurriculumField;
}

wxStaticText* TFKategoria::GetCurriculumNote() const
{
    const_cast<TFKategoria*>(this)->MakeCurriculumPage();
    return curriculumNote;
}

wxComboBox* TFKategoria::GetProfessionBox() const
{
    const_cast<TFKategoria*>(this)->MakeCurriculumPage();
    return professionBox;
}

wxXmlTextCtrl* TFKategoria::GetCounterFormatField(int type) const
{
    const_cast<TFKategoria*>(this)->MakeCountersPage();
    return counterFormat[type - 1];
}

wxXmlTextCtrl* TFKategoria::GetCounterDescriptionField(int type) const
{
    const_cast<TFKategoria*>(this)->MakeCountersPage();
    return counterDescription[type - 1];
}

void TFKategoria::BuildCurriculumPage()
{
    auto* page = pages[PageCurriculum] = new wxPanel(notebook, wxID_ANY);
    notebook->AddPage(page, _("Plan nauczania"));
    // The state report's professions (the index is the profession's id, 0
    // none) are put in when the page is first turned to: a few hundred
    // items of a drop-down cost more than the rest of the page.
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this, page](wxBookCtrlEvent& event)
                   {
                       event.Skip();
                       if (event.GetEventObject() != notebook || notebook->GetCurrentPage() != page)
                           return;
                       // The box has to exist before its items can be added, and
                       // MakeCurriculumPage also fits the page if a save had made it earlier.
                       MakeCurriculumPage();
                       FillProfessions();
                   });
}

// Makes the curriculum page's controls once. With forSave they are made only so that
// BuildSaveCommand can read them, and the dialog keeps its size; the fitting is then made up for
// when the page is first turned to.
void TFKategoria::MakeCurriculumPage(bool forSave)
{
    wxWindow* page = pages[PageCurriculum];
    if (curriculumButton)
    {
        // Made for a save before it was turned to: fitted now.
        if (!forSave && !curriculumFitted)
        {
            curriculumFitted = true;
            FitMadePage(page);
        }
        return;
    }
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);

    auto* inherited = new wxStaticBox(page, wxID_ANY, _("Dane odziedziczone/aktualne"));
    effectiveCurriculumField =
        new wxTextCtrl(inherited, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    effectiveCurriculumField->SetMinSize(wxSize(400, -1));
    effectiveCurriculumField->Enable(false);
    auto* inheritedBox = new wxStaticBoxSizer(inherited, wxHORIZONTAL);
    TFKategoriaLabel(inheritedBox, inherited, _("Plan nauczania"));
    inheritedBox->Add(effectiveCurriculumField, 0, wxALL, 4);
    pageSizer->Add(inheritedBox, 0, wxALL | wxEXPAND, 5);

    auto* own = new wxStaticBox(page, wxID_ANY, _(L"Dla bieżącej grupy"));
    curriculumButton = new wxButton(own, ID_CURRICULUM, _("Plan nauczania"));
    ownCurriculumField =
        new wxTextCtrl(own, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    ownCurriculumField->SetMinSize(wxSize(400, -1));
    ownCurriculumField->Enable(false);
    auto* ownRow = new wxBoxSizer(wxHORIZONTAL);
    ownRow->Add(curriculumButton, 0, wxALL, 4);
    ownRow->Add(ownCurriculumField, 0, wxALL, 4);
    ownRow->Add(TFKategoriaClearButton(own, ID_CLEAR_CURRICULUM), 0, wxALL, 4);
    curriculumNote = new wxStaticText(own, wxID_ANY, wxEmptyString);
    // The note stays hidden until ShowCurriculumNote knows that there is no curriculum to choose.
    curriculumNote->Hide();
    auto* ownBox = new wxStaticBoxSizer(own, wxVERTICAL);
    ownBox->Add(ownRow, 0);
    ownBox->Add(curriculumNote, 0, wxALL, 4);
    pageSizer->Add(ownBox, 0, wxALL | wxEXPAND, 5);
    pageSizer->AddSpacer(20);

    auto* sio = new wxStaticBox(page, wxID_ANY, _("Zawód dla raportu SIO"));
    professionBox = new wxComboBox(sio, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                   wxCB_DROPDOWN | wxCB_READONLY);
    professionBox->SetMinSize(wxSize(400, -1));
    auto* sioBox = new wxStaticBoxSizer(sio, wxHORIZONTAL);
    TFKategoriaLabel(sioBox, sio, _(L"Wybór"));
    sioBox->Add(professionBox, 0, wxALL, 4);
    pageSizer->Add(sioBox, 0, wxALL | wxEXPAND, 5);

    auto* kestrio = new wxStaticBox(page, wxID_ANY, _("Dane dla raportu Kestrio"));
    unitIdField = new wxXmlTextCtrl(kestrio, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "PARTXT2");
    unitIdField->SetMaxLength(10);
    kestrioProfessionBox =
        new wxXmlComboBox(kestrio, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                          wxCB_DROPDOWN | wxCB_READONLY, wxDefaultValidator, "PARINT4");
    kestrioProfessionBox->SetMinSize(wxSize(400, -1));
    kestrioProfessionBox->SetIdList(DictionaryChoices("OHP_ZAW"));
    auto* kestrioGrid = new wxFlexGridSizer(2, 0, 0);
    TFKategoriaLabel(kestrioGrid, kestrio, _(L"Id placówki"));
    kestrioGrid->Add(unitIdField, 0, wxALL, 4);
    TFKategoriaLabel(kestrioGrid, kestrio, _(L"Zawód"));
    kestrioGrid->Add(kestrioProfessionBox, 0, wxALL, 4);
    auto* kestrioBox = new wxStaticBoxSizer(kestrio, wxVERTICAL);
    kestrioBox->Add(kestrioGrid, 0, wxEXPAND);
    pageSizer->Add(kestrioBox, 0, wxALL | wxEXPAND, 5);
    page->SetSizer(pageSizer);

    // What was read meanwhile, shown as a load would have shown it.
    effectiveCurriculumField->SetValue(keptEffectiveCurriculum);
    ownCurriculumField->SetValue(keptOwnCurriculum);
    ShowCurriculumNote();
    // False for a new element, for which no such values were read: both fields then stay as they
    // were made.
    if (keptCurriculumRead)
    {
        unitIdField->SetValue(keptUnitId);
        kestrioProfessionBox->SelectId(StrToLong(keptKestrioProfession));
    }
    // ApplyRights ran in the constructor, before these controls existed, so their rights are
    // applied here.
    TFKategoriaNarrow(RightCurriculum, {curriculumButton});
    TFKategoriaNarrow(RightSioProfession, {professionBox});
    TFKategoriaNarrow(RightKestrio, {unitIdField, kestrioProfessionBox});
    // Remembers whether the page still has to be fitted: false after being made for a save, true
    // after being turned to.
    curriculumFitted = !forSave;
    if (forSave)
    {
        page->Layout();
        // Even without fitting, the values just filled in must count as read and not as entered by
        // the operator.
        KeepPageValuesAsRead(this, FormShownValues(page));
    }
    else
        FitMadePage(page);
}

// Needs two things that can come in either order: the label from MakeCurriculumPage and the answer
// from Load. Both call it, and the later call shows the note. A negative noCurriculumKnown means
// not yet known, 0 that there are curricula and 1 that there are none.
void TFKategoria::ShowCurriculumNote()
{
    if (!curriculumNote || noCurriculumKnown < 0)
        return;
    const bool none = noCurriculumKnown == 1;
    curriculumNote->SetLabel(none ? _(L"Nie ma jeszcze żadnego planu nauczania: plany tworzy się w menu "
                                      L"\"Ustawienia/Plany nauczania\".")
                                  : wxString());
    curriculumNote->Show(none);
    // Showing or hiding the note changes the space it needs, so the page is laid out again.
    pages[PageCurriculum]->Layout();
}

// Fills the list of professions once. An empty list is also the sign that the page was never
// turned to: LoadExisting and BuildSaveCommand check the count for this, so the list must not be
// filled partly or in advance.
void TFKategoria::FillProfessions()
{
    MakeCurriculumPage();
    if (professionBox->GetCount() > 0)
        return;
    wxArrayString professions;
    FillSioProfessionList(professions);
    professionBox->Append(professions);
    // The id was read before there were items to select, so the choice is made up for now.
    SelectStoredProfession();
}

void TFKategoria::SelectStoredProfession()
{
    // A stored id the list does not know is kept by the save.
    const bool known = storedProfession >= 0 && storedProfession < long(professionBox->GetCount());
    // With 300 items a stored 12 selects item 12 and leaves keptProfession at 0. A stored 900 is
    // beyond the list: item 0 is shown and 900 is kept, which BuildSaveCommand sends as long as
    // nothing else is selected.
    professionBox->SetSelection(known ? int(storedProfession) : 0);
    keptProfession = known ? 0 : storedProfession;
}

// The calendar page object exists from the start because Load, Validate and the save use it even
// if the tab is never opened. Only its controls wait for the tab.
void TFKategoria::BuildCalendarPage()
{
    auto* page = pages[PageCalendar] = new wxPanel(notebook, wxID_ANY);
    notebook->AddPage(page, _("Kalendarz"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    calendarPage = new TPKalendarzSzk(page);
    sizer->Add(calendarPage, 1, wxEXPAND);
    page->SetSizer(sizer);
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this, page](wxBookCtrlEvent& event)
                   {
                       event.Skip();
                       if (event.GetEventObject() != notebook || notebook->GetCurrentPage() != page)
                           return;
                       // Runs whenever the tab is turned to, so both calls have to tolerate being
                       // repeated.
                       calendarPage->MakeControls();
                       FitMadePage(page);
                   });
}

void TFKategoria::BuildAttributesPage()
{
    auto* page = pages[PageAttributes] = new wxPanel(notebook, wxID_ANY);
    notebook->AddPage(page, _("Atrybuty"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    attributes = new TPAtrybuty(page);
    sizer->Add(attributes, 1, wxEXPAND);
    page->SetSizer(sizer);
}

void TFKategoria::DoLayout()
{
    okButton = new wxButton(this, wxID_OK, _("OK"));
    cancelButton = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(okButton, 0, wxALL, 5);
    buttons->Add(cancelButton, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(notebook, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // The pages were added before this, so the first size counts what they hold by now. Pages made
    // later ask for more room through FitMadePage.
    SetSizerAndFit(top);
    SizeBookPagesAlike(notebook);
    CentreOnParent(wxBOTH);
}

// With rights control on, a field whose right the operator lacks stays shown
// but greyed, so the group's values can still be read.
void TFKategoria::ApplyRights()
{
    // Needed although TFKategoriaNarrow checks the option itself: the calendar's check at the end
    // asks for the right alone and would lock the calendar with rights control off.
    if (!TFKategoriaRightsControl())
        return;
    // The curriculum page's fields are narrowed when it is made.
    TFKategoriaNarrow(RightBook, {autoBookBox, bookSymbolField});
    TFKategoriaNarrow(RightLength, {lengthField, unitBox});
    // The panel itself is disabled, as its controls may not exist yet. Controls made later inside
    // a disabled parent cannot be used either.
    TFKategoriaNarrow(RightPromotion, {pages[PagePromotion]});
    TFKategoriaNarrow(RightYear, {yearField});
    TFKategoriaNarrow(RightFormsName, {formsNameBox});
    TFKategoriaNarrow(RightInactive, {inactiveBox});
    TFKategoriaNarrow(RightCount, {countField});
    TFKategoriaNarrow(RightType, {typeBox});
    if (!TFKategoriaHolds(RightCalendar))
        calendarPage->SetEditable(false);
}

// Shows one error message. The focus moves first, so the operator is back in the field concerned
// when the message is closed; without a field the focus stays where it was.
void TFKategoria::Fail(const wxString& message, wxWindow* focus)
{
    if (focus)
        focus->SetFocus();
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
}

void TFKategoria::FillSiblings()
{
    // The children of the parent only (not their sub-elements), then the
    // empty item; put into the list when the promotion page is first
    // turned to (a main branch has every other main branch beside it).
    siblings.clear();
    // The earlier choice belongs to the earlier list. Load therefore fills the siblings before
    // LoadExisting selects the stored one.
    keptSibling = 0;
    // If the query fails, the list holds just the empty item.
    TEngineQuery query;
    if (query.Execute(
            FormatCommand("<KATEGORIA_LISTA WYZEJ=\"%ld\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"NAZWA\" />",
                          parentId),
            true, false))
    {
        TEngineRecordset rows;
        rows.AttachQuery(query);
        for (rows.First(); !rows.Eof(); rows.Next())
        {
            const long id = StrToLong(rows.GetField("ID_KATEGORIA"));
            // A group is not offered as its own target. A new element has groupId 0, so all
            // children of the parent are offered.
            if (id != groupId)
                siblings.emplace_back(rows.GetField("NAZWA"), id);
        }
    }
    siblings.emplace_back(wxString(), 0);
    // After a reload with the page already open the box must be filled again. The flag is reset
    // first because ShowSiblings would otherwise return at once.
    if (siblingsShown)
    {
        siblingsShown = false;
        ShowSiblings();
    }
}

// Moves the siblings into the box once and selects the one kept so far. From then on siblingBox
// holds the choice and keptSibling is no longer read.
void TFKategoria::ShowSiblings()
{
    MakePromotionPage();
    if (siblingsShown)
        return;
    siblingsShown = true;
    siblingBox->Clear();
    for (const auto& [name, id] : siblings)
        siblingBox->AppendWithId(name, id);
    siblingBox->SelectId(keptSibling);
}

// Selects in the box if it is filled, otherwise keeps the id for it. An id is kept only if it is
// among the siblings, so a group since moved elsewhere in the tree is not sent back as a target.
void TFKategoria::SelectSibling(long id)
{
    if (siblingsShown)
        siblingBox->SelectId(id);
    else if (id != 0 && std::any_of(siblings.begin(), siblings.end(),
                                    [id](const auto& sibling) { return sibling.second == id; }))
        keptSibling = id;
}

// Clears both places, so the result is the same whether or not the box has been filled.
void TFKategoria::ClearSibling()
{
    keptSibling = 0;
    if (siblingsShown)
        siblingBox->SetSelection(wxNOT_FOUND);
}

// Answers with the choice from wherever it is held now, so a save works without opening the
// promotion page.
long TFKategoria::GetSiblingId() const
{
    return siblingsShown ? siblingBox->GetSelectedId() : keptSibling;
}

wxComboBoxId* TFKategoria::GetSiblingBox() const
{
    const_cast<TFKategoria*>(this)->ShowSiblings();
    return siblingBox;
}

// A new element (id 0) starts from its parent: the full name, the inherited
// length and the calendar it inherits.
bool TFKategoria::Load(long id, long parent)
{
    // Both ids are set before any query because the methods called below read them. The parent is
    // needed for an existing element too: for its siblings, for the naming scheme and for the
    // save.
    groupId = id;
    parentId = parent;
    idLabel->SetLabel(wxString::Format(_("Id: %ld"), groupId));
    // Must come before LoadExisting, whose LoadPromotion looks for the stored target in this list.
    FillSiblings();
    if (groupId != 0)
    {
        TEngineQuery query;
        if (!query.Execute(FormatCommand("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", groupId), true,
                           false))
            return false;
        // Goes back as ZMIANA_NR with the edit, which lets the engine notice that the element was
        // changed in between.
        changeCounter = query.GetField("ZMIANA_NR");
        LoadExisting(query);
        if (!calendarPage->LoadCalendar(groupId, groupId))
            return false;
    }
    else if (parentId != 0)
    {
        TEngineQuery query;
        if (!query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", parentId), true, false))
            return false;
        // Set only for a new element. Validate's rule about one-letter names therefore does not
        // hold up the edit of an existing one.
        parentName = TFKategoriaTrimRight(query.GetField("NAZWA"));
        fullNameField->SetValue(query.GetField("PELNA_NAZWA"));
        // What the parent holds itself, else what it inherits.
        GroupSymbolParts inherited = SplitGroupSymbol(query.GetField("SYMBOL"));
        const GroupSymbolParts above = SplitGroupSymbol(query.GetField("SYMBOL_WYZEJ"));
        // Length and unit are taken over together, since a number with another level's unit would
        // be wrong. If the parent has year 2 but no length, and the level above has length 3, the
        // result is year 2 with length 3 and that level's unit.
        if (inherited.length.empty())
        {
            inherited.length = above.length;
            inherited.unit = above.unit;
        }
        if (inherited.year.empty())
            inherited.year = above.year;
        ShowInherited(inherited);
        // The calendar the new element inherits, shown with its owner.
        if (!calendarPage->LoadCalendar(parentId, 0))
            return false;
    }
    // Runs for new elements too, with id 0.
    if (!attributes->LoadAttributes(groupId))
        return false;
    // Whether any curriculum can be chosen at all.
    TEngineQuery curricula;
    // This answer serves the hint on the curriculum page alone. If it fails, the hint stays as it
    // was and the load goes on.
    if (curricula.Execute("<PRZEDM_LISTA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"4\"/>", false, false))
    {
        TEngineRecordset rows;
        rows.AttachQuery(curricula);
        noCurriculumKnown = rows.GetRowCount() == 0 ? 1 : 0;
        ShowCurriculumNote();
    }
    // Comes after the element's own values, because it may replace the name and the type shown.
    if (!ApplyNamingScheme())
        return false;
    Fit();
    SizeBookPagesAlike(notebook);
    return true;
}

// SYMBOL packs the own year, length and unit into one text; SYMBOL_WYZEJ is
// the parent's "length/year", shown as what the element inherits. Promotion is
// set on groups without subgroups only. A stored profession that the short list
// does not hold is kept and saved back unchanged.
void TFKategoria::LoadExisting(TEngineQuery& answer)
{
    LoadFormFromAnswer(this, answer);
    // The curriculum page's fields wait for their page.
    keptCurriculumRead = true;
    keptUnitId = answer.GetField("PARTXT2");
    keptKestrioProfession = answer.GetField("PARINT4");
    const GroupSymbolParts own = SplitGroupSymbol(answer.GetField("SYMBOL"));
    yearField->SetValue(own.year);
    lengthField->SetValue(own.length);
    // Without a match no unit stays selected, which also removes the choice of an earlier load.
    unitBox->SetSelection(wxNOT_FOUND);
    for (size_t i = 0; i < WXSIZEOF(StudyUnits); ++i)
        if (own.unit == StudyUnits[i].letter)
            unitBox->SetSelection(int(i));
    ShowInherited(SplitGroupSymbol(answer.GetField("SYMBOL_WYZEJ")));
    LoadPromotion(answer.GetFieldLongOrZero("TYP_POWIAZANIA"), answer.GetFieldLongOrZero("POWIAZANA"));
    for (int n = 1; n <= CounterCount; ++n)
    {
        // The ids are kept in the object in any case, as the save reads them from here and not
        // from the controls.
        counterIds[n - 1] = answer.GetFieldLongOrZero(wxString::Format("LICZNIK%d", n));
        // The counters' texts wait for their page.
        if (!counterButtons[0])
            for (const char* part : {"LICZ%d_NAD_FORMAT", "LICZ%d_NAD_OPIS", "LICZ%d_FORMAT", "LICZ%d_OPIS"})
            {
                const wxString field = wxString::Format(part, n);
                keptCounterTexts[field] = answer.GetField(field);
            }
    }
    // An element with children has its promotion page disabled.
    if (answer.GetField("MA_POTOMKA") == "1")
        pages[PagePromotion]->Enable(false);
    LoadOwnCurriculum(answer.GetFieldLongOrZero("PARINT2"));
    LoadEffectiveCurriculum(answer.GetFieldLongOrZero("PLAN_NAUCZANIA"));
    inheritedCount->SetLabel(answer.GetField("ILOSC_NADRZEDNE"));
    // The id is kept even while the list is empty. If the professions are already there, as after
    // a reload, the choice is made at once; otherwise FillProfessions makes it.
    storedProfession = answer.GetFieldLongOrZero("PARINT3");
    if (professionBox && professionBox->GetCount() > 0)
        SelectStoredProfession();
    typeBox->SelectId(answer.GetFieldLongOrZero("TYP"));
}

// The inherited length with its unit's caption, and the inherited year.
void TFKategoria::ShowInherited(const GroupSymbolParts& parts)
{
    // A length of 3 with a unit is shown as 3 followed by the unit's text in brackets. Without a
    // unit the number stands alone, and without a length the label is empty.
    wxString length = parts.length;
    if (!length.empty() && !parts.unit.empty())
        length += " (" + StudyUnitText(parts.unit) + ")";
    inheritedLength->SetLabel(length);
    inheritedYear->SetLabel(parts.year);
}

// The lowest level of the tree: no element beside this one has children.
// ok is false when the engine could not be asked.
bool TFKategoria::IsLastLevel(bool& ok)
{
    // ok separates the two meanings of false: a failed query leaves it false, while a sibling with
    // children returns false with ok true. The caller must look at ok first.
    ok = false;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KATEGORIA_LISTA WYZEJ=\"%ld\" />", parentId), true, false))
        return false;
    ok = true;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    // One element with children is enough to decide, so the search stops there. An empty list
    // counts as the lowest level.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.GetField("MA_POTOMKA") == "1")
            return false;
    return true;
}

// With the naming-scheme right, an element of the lowest level is a branch
// ("Oddział") named by its parent's scheme; without the right to add on any
// level the operator cannot rename it.
bool TFKategoria::ApplyNamingScheme()
{
    // True also stands for "nothing to do here"; false means that the engine could not be asked,
    // which makes Load fail.
    if (!TFKategoriaRightsControl() || !TFKategoriaHolds(RightSchemeName))
        return true;
    bool ok = false;
    const bool last = IsLastLevel(ok);
    if (!ok)
        return false;
    if (!last)
        return true;
    if (!TFKategoriaHolds(RightAddAnyLevel))
        nameField->Enable(false);
    // The proposed name is for new elements. An existing one keeps the name that was read.
    if (groupId == 0)
    {
        TEngineQuery query;
        if (!query.Execute(FormatCommand("<KATEGORIA_NAZWA_SCHEMAT WYZEJ=\"%ld\"/>", parentId), true, false))
            return false;
        nameField->SetValue(query.GetField("NAZWA_SCHEMAT"));
    }
    // Looked up by caption, so the text here must match the dictionary's. The selection replaces
    // the type chosen by LoadExisting.
    const int branch = typeBox->FindString(_(L"Oddział"));
    if (branch != wxNOT_FOUND)
        typeBox->SetSelection(branch);
    else
        typeBox->SetValue(_(L"Oddział"));
    return true;
}

// For callers that know the element but not its parent: the parent's id is read first and both are
// passed to Load.
bool TFKategoria::LoadById(long id)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", id), true, false))
        return false;
    return Load(id, query.GetFieldLongOrZero("WYZEJ"));
}

wxString TFKategoria::GetGroupName() const
{
    return nameField->GetValue();
}

bool TFKategoria::IsInactive() const
{
    return inactiveBox->GetValue();
}

wxRadioButton* TFKategoria::GetPromotionRadio(int id) const
{
    const_cast<TFKategoria*>(this)->MakePromotionPage();
    // The range check keeps a foreign id from reaching outside the array; such an id gives a null
    // pointer.
    return id >= ID_RADIO_SIBLING && id <= ID_RADIO_NONE ? radios[id - ID_RADIO_SIBLING] : nullptr;
}

// Promotion page.

// Promotion kinds 1 to 5 are the radio buttons in their order; 0 (never set)
// counts as the first. Only kinds 1, 2 and 4 have a target group.
void TFKategoria::LoadPromotion(long kind, long target)
{
    if (kind == 0)
        kind = 1;
    // An unknown kind leaves the rule and the target as they were, and keeps the index below
    // within the five buttons.
    if (kind < 1 || kind > 5)
        return;
    if (radios[0])
    {
        // The fifth button may still be hidden from when the page was made, and a selected button
        // has to be visible.
        radios[kind - 1]->Show();
        radios[kind - 1]->SetValue(true);
    }
    else
    {
        // The page's controls are made from these when it is turned to.
        keptPromotionKind = int(kind);
        // Once kind 5 was read the button stays available, even if a later reload brings another
        // kind.
        noPromotionShown = noPromotionShown || kind == 5;
    }
    if (kind == 1)
        SelectSibling(target);
    if (kind == 2 || kind == 4)
    {
        targetGroupId = target;
        LoadTargetPath();
        // The path goes into the field or into the text kept for it. Both kinds share
        // targetGroupId, so the kind decides where the path is shown.
        if (radios[0])
            (kind == 2 ? anyPathField : graduatePathField)->SetValue(targetPath);
        else
            (kind == 2 ? keptAnyPath : keptGraduatePath) = targetPath;
    }
}

void TFKategoria::LoadTargetPath()
{
    // Target 0 stands for no group, so its path is empty and no query is needed.
    if (targetGroupId == 0)
    {
        targetPath.clear();
        return;
    }
    TEngineQuery query;
    if (query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", targetGroupId), true, false))
        targetPath = query.GetField("SCIEZKA");
}

// Shows the target's path in the given field and empties the other, so the two never show a path
// together. A null pointer empties both.
void TFKategoria::ShowPaths(wxTextCtrl* shown)
{
    anyPathField->SetValue(shown == anyPathField ? targetPath : wxString());
    graduatePathField->SetValue(shown == graduatePathField ? targetPath : wxString());
}

void TFKategoria::ChooseSiblingRule()
{
    MakePromotionPage();
    // A sibling rule has no separately picked target. Clearing it keeps Validate and the save from
    // working with a group that is no longer shown.
    ShowPaths(nullptr);
    targetGroupId = 0;
    targetPath.clear();
}

// Keeps targetGroupId on purpose of the shared target: if group 40 was picked for the graduate
// rule, switching here moves its path to this field and 40 stays the target.
void TFKategoria::ChooseAnyGroupRule()
{
    MakePromotionPage();
    ShowPaths(anyPathField);
    ClearSibling();
}

void TFKategoria::ChooseGraduateStaysRule()
{
    MakePromotionPage();
    ShowPaths(nullptr);
    // Neither kind served by this method has a target, so the sibling and the picked group are
    // both dropped.
    ClearSibling();
    targetGroupId = 0;
    targetPath.clear();
}

// The counterpart of ChooseAnyGroupRule: the picked group stays and its path moves to the
// graduate's field, while the sibling is cleared.
void TFKategoria::ChooseGraduateMovedRule()
{
    MakePromotionPage();
    ShowPaths(graduatePathField);
    ClearSibling();
}

// Choosing a sibling also chooses its rule. Setting a radio button from code sends no event, so
// the work of ChooseSiblingRule is repeated here.
void TFKategoria::OnSiblingChosen()
{
    MakePromotionPage();
    ShowPaths(nullptr);
    targetGroupId = 0;
    targetPath.clear();
    radios[0]->SetValue(true);
}

// One target group serves kinds 2 and 4; the button that picked it decides
// which of the two is chosen and which path field shows it.
void TFKategoria::TakeTargetGroup(int pickButton, long targetId)
{
    MakePromotionPage();
    const bool any = pickButton == ID_PICK_ANY;
    radios[any ? 1 : 3]->SetValue(true);
    targetGroupId = targetId;
    // The path is read before ShowPaths, which copies targetPath into the field.
    LoadTargetPath();
    ShowPaths(any ? anyPathField : graduatePathField);
    ClearSibling();
}

void TFKategoria::OnPickTargetGroup(wxCommandEvent& event)
{
    TWyborGrupy* picker = GroupPickerInstance();
    if (picker->ShowModal() != wxID_OK)
        return;
    // The event's id says which of the two buttons was pressed, and through it which rule the
    // group belongs to.
    TakeTargetGroup(event.GetId(), picker->GetSelectedId());
}

// Answers with kinds 1 to 5. Before the page is made the kind read from the engine counts, so an
// unopened page is saved unchanged.
int TFKategoria::GetPromotionKind() const
{
    if (!radios[0])
        return keptPromotionKind;
    for (int i = 0; i < 5; ++i)
        if (radios[i]->GetValue())
            return i + 1;
    return 1;
}

// Counters page.

bool TFKategoria::TakeCounter(int type, long counterId)
{
    // The fields must exist before they are filled. The old counter is replaced only after the
    // query succeeded, so a failure leaves id and texts matching each other.
    MakeCountersPage();
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<LICZNIK TYP_AKCJI=\"DANE\" ID_LICZNIK=\"%ld\"/>", counterId), true,
                       false))
        return false;
    counterIds[type - 1] = query.GetFieldLongOrZero("ID_LICZNIK");
    counterDescription[type - 1]->SetValue(query.GetField("OPIS"));
    counterFormat[type - 1]->SetValue(query.GetField("FORMAT"));
    return true;
}

void TFKategoria::OnChooseCounter(wxCommandEvent& event)
{
    // The third button has the id ID_COUNTER1 + 2, which gives type 3; the list then offers
    // counters with TYP="3".
    const int type = event.GetId() - ID_COUNTER1 + 1;
    TFXmlWybor chooser(this);
    chooser.SetColumns("OPIS,FORMAT,WARTOSC");
    chooser.SetColumnWidths("OPIS:200,FORMAT:150");
    if (!chooser.LoadList(FormatCommand("<LICZNIK TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"%d\"/>", type),
                          "ID_LICZNIK"))
        return;
    // LoadList was given ID_LICZNIK as its key, so the selected value is the counter's id.
    if (chooser.ShowModal() == wxID_OK)
        TakeCounter(type, chooser.GetSelectedRow());
}

// Id 0 is what the save sends for no counter. The texts are emptied with it so that the page does
// not show a counter that is gone.
void TFKategoria::ClearCounter(int type)
{
    MakeCountersPage();
    counterIds[type - 1] = 0;
    counterDescription[type - 1]->SetValue(wxEmptyString);
    counterFormat[type - 1]->SetValue(wxEmptyString);
}

void TFKategoria::OnClearCounter(wxCommandEvent& event)
{
    ClearCounter(event.GetId() - ID_CLEAR_COUNTER1 + 1);
}

// Curriculum page.

bool TFKategoria::LoadOwnCurriculum(long id)
{
    // Id 0 means no curriculum of its own; nothing is asked for and what is shown stays. Removing
    // a curriculum is the task of ClearCurriculum.
    if (id == 0)
        return true;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", id), true,
                       false))
        return false;
    curriculumId = query.GetFieldLongOrZero("ID");
    // Before the page is made the description waits in keptOwnCurriculum, and MakeCurriculumPage
    // puts it into the field.
    if (ownCurriculumField)
        ownCurriculumField->SetValue(query.GetField("OPIS"));
    else
        keptOwnCurriculum = query.GetField("OPIS");
    return true;
}

// The curriculum in force for the group, which may be inherited. It is shown only: unlike
// LoadOwnCurriculum this sets no id, so an inherited curriculum is not saved as the group's own.
bool TFKategoria::LoadEffectiveCurriculum(long id)
{
    if (id == 0)
        return true;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", id), true,
                       false))
        return false;
    if (effectiveCurriculumField)
        effectiveCurriculumField->SetValue(query.GetField("OPIS"));
    else
        keptEffectiveCurriculum = query.GetField("OPIS");
    return true;
}

void TFKategoria::OnChooseCurriculum(wxCommandEvent&)
{
    TFXmlWybor chooser(this);
    chooser.SetColumns("OPIS");
    chooser.SetColumnWidths("OPIS:200");
    // The same list that Load asks for to learn whether there is any curriculum, so the hint on
    // the page agrees with what is offered here.
    if (!chooser.LoadList("<PRZEDM_LISTA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"4\"/>", "ID_PRZEDM_LISTA"))
        return;
    if (chooser.ShowModal() == wxID_OK)
        LoadOwnCurriculum(chooser.GetSelectedRow());
}

void TFKategoria::ClearCurriculum()
{
    // The id is what the save sends and the text is what the operator sees, so both are cleared
    // together.
    curriculumId = 0;
    if (ownCurriculumField)
        ownCurriculumField->SetValue(wxEmptyString);
    else
        keptOwnCurriculum.clear();
}

// Validation and save.

bool TFKategoria::Validate()
{
    // The checks stop at the first failure, so there is one message for each attempt. A field is
    // passed along where one control is to blame.
    if (nameField->GetValue().empty())
    {
        Fail(_(L"Pole <Nazwa> jest wymagane i musi być wypełnione"), nameField);
        return false;
    }
    // Under a parent named "A" a new "B" is refused while "1B" is accepted. The parent's name is
    // empty when an existing element is edited, so the rule does not apply then.
    if (parentName.length() == 1 && nameField->GetValue().length() == 1)
    {
        Fail(_(L"Dodanie podgrupy o nazwie jednoliterowej nie jest możliwe dla grupy nadrzędnej, która ma "
               L"również nazwę jednoliterową"));
        return false;
    }
    if (!lengthField->GetEnteredText().empty() && unitBox->GetValue().empty())
    {
        Fail(_(L"Jeżeli podana jest długość nauki musi być również określona jednostka"), unitBox);
        return false;
    }
    if (autoBookBox->GetValue() && bookSymbolField->GetValue().empty())
    {
        Fail(_(L"Jeżeli zaznaczona jest automatyczna księga uczniów, to musi być również podany jej symbol"),
             bookSymbolField);
        return false;
    }
    // Checked even when the automatic register is off, because the symbol is saved in that case as
    // well.
    if (bookSymbolField->GetValue().Contains("_"))
    {
        Fail(_(L"Znak podkreślenia \"_\" nie jest dopuszczalny w symbolu automatycznej księgi uczniów"),
             bookSymbolField);
        return false;
    }
    const int kind = GetPromotionKind();
    // Kinds 2 and 4 need a picked group. Kind 1 may go without one: the sibling list has an empty
    // item, and the save then sends 0.
    if (kind == 2 && targetGroupId == 0)
    {
        Fail(_(L"Jako sposób promocji zostało wybrane przeniesienie do innej grupy, ale grupa docelowa nie "
               L"została określona"));
        return false;
    }
    if (kind == 4 && targetGroupId == 0)
    {
        Fail(_(L"Jako sposób promocji została wybrana zmiana statusu na <Absolwent> i przeniesienie do innej "
               L"grupy,\nale grupa docelowa nie została określona "));
        return false;
    }
    if (!calendarPage->ValidateCalendar())
    {
        // Turns to the calendar so that the operator sees the page whose dates were refused.
        notebook->SetSelection(PageCalendar);
        return false;
    }
    return true;
}

// The group's general columns carry: PARINT1 automatic register, PARTXT1 its
// symbol, PARTXT2 the unit id, PARINT2 own curriculum, PARINT3 SIO profession,
// PARINT4 KESTRIO profession; the target is the sibling for kind 1, the picked
// group for kinds 2 and 4 and none otherwise. The calendar and the attributes
// travel inside the same command, so one save writes all the pages.
wxString TFKategoria::BuildSaveCommand() const
{
    // Never turned to: its fields made from what was read, so that the save
    // sends what the page would show.
    const_cast<TFKategoria*>(this)->MakeCurriculumPage(true);
    const int kind = GetPromotionKind();
    // With sibling 12 and picked group 40, kind 1 sends 12, kinds 2 and 4 send 40, and kinds 3 and
    // 5 send 0.
    long target = targetGroupId;
    if (kind == 1)
        target = GetSiblingId();
    else if (kind == 3 || kind == 5)
        target = 0;
    GroupSymbolParts parts;
    parts.year = yearField->GetEnteredText();
    parts.length = lengthField->GetEnteredText();
    // The index is -1 when nothing is selected; the check leaves the unit empty instead of reading
    // outside StudyUnits.
    const int unit = unitBox->GetSelection();
    if (unit >= 0 && unit < int(WXSIZEOF(StudyUnits)))
        parts.unit = StudyUnits[unit].letter;
    const wxString symbol = BuildGroupSymbol(parts);
    const long count = StrToLongOrZero(countField->GetEnteredText());
    // Not turned to, the list holds none: the stored profession stays.
    const int selected = professionBox->GetSelection();
    // If the page was never turned to, a stored 900 is sent back as 900. With the list filled, a
    // selected item 12 sends 12; item 0 sends keptProfession, which is 900 if the list did not
    // know it and 0 otherwise, so a known profession can be removed.
    const long profession = professionBox->GetCount() == 0 ? storedProfession
                            : selected > 0                 ? long(selected)
                                                           : keptProfession;
    const long type = typeBox->GetSelectedId();
    const long kestrio = kestrioProfessionBox->GetSelectedId();
    const int formsName = formsNameBox->GetValue() ? 1 : 0;
    const int autoBook = autoBookBox->GetValue() ? 1 : 0;
    const int inactive = inactiveBox->GetValue() ? 1 : 0;

    wxString head;
    // Both forms end with an open GRUPA tag. The edit also names the element and returns the
    // change counter; an addition has neither yet. The values must stay in the order of the
    // placeholders, which differ between the two.
    if (groupId != 0)
        head = FormatCommand(
            "<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"%ld\" WYZEJ=\"%ld\" NAZWA=\"%s\" PRZESTRZEN=\"%s\" "
            "TWORZY_NAZWE=\"%d\" SYMBOL=\"%s\" TYP_POWIAZANIA=\"%d\" POWIAZANA=\"%ld\" OPIS=\"%s\" "
            "TYP=\"%ld\" "
            "ILOSC=\"%ld\"  PARINT1=\"%d\" PARTXT1=\"%s\" PARTXT2=\"%s\" PARINT2=\"%ld\"  PARINT3=\"%ld\" "
            "PARINT4=\"%ld\" LICZNIK1=\"%ld\" LICZNIK2=\"%ld\" LICZNIK3=\"%ld\" LICZNIK4=\"%ld\" "
            "STATUS1=\"%d\" ZMIANA_NR=\"%s\">",
            groupId, parentId, nameField->GetValue(), "GRUPA", formsName, symbol, kind, target,
            descriptionField->GetValue(), type, count, autoBook, bookSymbolField->GetValue(),
            unitIdField->GetValue(), curriculumId, profession, kestrio, counterIds[0], counterIds[1],
            counterIds[2], counterIds[3], inactive, changeCounter);
    else
        head = FormatCommand(
            "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"%s\" PRZESTRZEN=\"%s\" TWORZY_NAZWE=\"%d\" "
            "SYMBOL=\"%s\" TYP_POWIAZANIA=\"%d\" POWIAZANA=\"%ld\" OPIS=\"%s\" TYP=\"%ld\" ILOSC=\"%ld\" "
            "PARINT1=\"%d\" PARTXT1=\"%s\" PARTXT2=\"%s\" PARINT2=\"%ld\" PARINT3=\"%ld\" PARINT4=\"%ld\" "
            "LICZNIK1=\"%ld\" LICZNIK2=\"%ld\" LICZNIK3=\"%ld\" LICZNIK4=\"%ld\" STATUS1=\"%d\" >",
            parentId, nameField->GetValue(), "GRUPA", formsName, symbol, kind, target,
            descriptionField->GetValue(), type, count, autoBook, bookSymbolField->GetValue(),
            unitIdField->GetValue(), curriculumId, profession, kestrio, counterIds[0], counterIds[1],
            counterIds[2], counterIds[3], inactive);
    // The calendar's and the attributes' commands are put inside the open element before it is
    // closed, so they belong to the same group without needing its id. This also works for a new
    // group, which has no id yet.
    return head + calendarPage->GetCalendarCommand() + attributes->BuildSaveCommand() + "</GRUPA>";
}

bool TFKategoria::Save()
{
    if (!Validate())
        return false;
    const wxString command = BuildSaveCommand();
    if (groupId != 0)
    {
        const TEditSaveResult saved = EngineSaveEdit(command);
        // After a conflict the operator may load the element again. The result is still not Saved,
        // so the method returns false and the dialog stays open in either case.
        if (saved == TEditSaveResult::ChangedByAnother)
            OfferReloadAfterConflict(this, [this] { return Load(groupId, parentId); });
        if (saved != TEditSaveResult::Saved)
            return false;
    }
    else
    {
        long newId = 0;
        if (!EngineSetId(command, newId, true, false))
            return false;
        // The id given by the engine is kept, so that the object now stands for the stored
        // element.
        groupId = newId;
    }
    EndDialogWith(*this, wxID_OK);
    return true;
}

void TFKategoria::OnOk(wxCommandEvent&)
{
    // Nothing more is needed here: Save closes the dialog itself on success and leaves it open
    // otherwise.
    Save();
}
} // namespace szk
