/*
 * Takes a new learner's data in a frame with two notebook pages and saves it as one XML
 * transaction. The first page is made with the window; MakeOtherPage makes the second when it is
 * turned to or when code needs its controls. Data that arrives for the second page earlier waits
 * in kept and is replayed once, so code touching that page's controls must call MakeOtherPage
 * first or test otherPageMade. SaveLearner drives the save: it checks the panels, asks its
 * questions, has BuildTransaction join the parts and sends the result. Closing, saved or not, ends
 * in OnClose, which reports returnCode and destroys the window.
 */
#include "enrolment/TFUczenNowyCos.h"

#include "controls/FormWalkers.h"
#include "controls/MeasuredCaption.h"
#include "controls/TabOrder.h"
#include "controls/WindowFit.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/LoadRecruitmentLists.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "core/WebEnrolmentImportHook.h"
#include "enrolment/LearnerRecordInstance.h"
#include "enrolment/TFUczenNowy.h"
#include "forms/DepositPrintouts.h"
#include "forms/TFKlient.h"
#include "forms/TFOsoba.h"
#include "forms/TFTypEdycji.h"
#include "forms/TPEmail.h"
#include "forms/TPStudent.h"
#include "forms/TPUczenZawod.h"
#include "forms/TPUwagi.h"
#include "lists/TPCheckListaTypDokumentu.h"
#include "lists/TPImgDokumenty.h"
#include "lists/TWyborGrupy.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>
#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The notebook is created with this number too. The two uses don't clash, because the ID-card
// handler is bound to text events and page changes are events of another type.
constexpr int kIdCardFieldId = 3;
constexpr int kAlternativeGroupButtonId = 2;
// Compared with groupData.schoolKind in IsTradeSchoolGroup.
constexpr int kTradeSchoolKind = 6;
constexpr long kTradeListMask = 7;

const wxColour kFieldColour(205, 255, 205);

// True means the operator wants to go back and fill the field, so a caller that asks "may the save
// go on?" has to turn the answer round.
bool AskToFill(wxWindow* parent, const wxString& question)
{
    return wxMessageBox(question, _(L"Pytanie"), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}
} // namespace SZK_LOCAL
} // namespace

// One bound control of the additional data, in the order of creation.
struct TFUczenNowyCos::Field
{
    // Chooses the control class in CreateFields; a new kind needs a case there, or the control
    // pointer stays null and the calls after the switch fail.
    enum Kind
    {
        Text,
        Date,    // the operator's date format
        PlanEnd, // a date, or month and year
        Year,
        Check,
        List, // read-only dictionary list
    };
    // Serves as the window name and as the key in fields and labels, so it must be unique in the
    // table.
    const char* name;
    // With "" no entry is made in labels, so such a field can't be placed by BuildBox, which adds
    // a label for each name it gets.
    const char* caption; // "" for none
    Kind kind;
    // Read for Text alone, as the most characters that can be typed; 0 would lift the limit.
    int length = 0;
    // The dictionary group that fills a List; the other kinds ignore it.
    const char* dictionary = "";
    // The default leaves the control's own minimum size in force.
    wxSize minSize = wxDefaultSize;
    bool coloured = true;
};

// Builds the frame and the first page, then sizes them, and binds the events last, so nothing
// raised during construction reaches a handler. In particular, adding the pages can't trigger
// MakeOtherPage early. The second page gets no more than its document list here.
TFUczenNowyCos::TFUczenNowyCos(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, NewLearnerWindowName)
{
    notebook = new wxNotebook(this, SZK_LOCAL::kIdCardFieldId);
    basicPage = new wxScrolledWindow(notebook, wxID_ANY);
    otherPage = new wxScrolledWindow(notebook, wxID_ANY);
    // The pages go into the notebook before their controls: moved into it
    // later, the toolkit would restyle and measure anew all that is on them.
    notebook->AddPage(basicPage, _(L"Podstawowe"));
    notebook->AddPage(otherPage, _(L"Inne"));

    enrolment = new TPStudent(basicPage);
    person = new TFOsoba(basicPage, wxID_ANY);
    // The trade panel is a child of the static box, not of the page, as wxWidgets expects of
    // controls inside a static box sizer.
    tradeBox = new wxStaticBoxSizer(new wxStaticBox(basicPage, wxID_ANY, wxEmptyString), wxVERTICAL);
    trade = new TPUczenZawod(tradeBox->GetStaticBox());

    // "Inne" is made when first turned to or needed; its document list reads
    // its rows with the window and shows them then.
    documents = new TPCheckListaTypDokumentu(otherPage, TPCheckLista::ViewMadeLater{});
    // The two buttons aren't stored; BuildLayout finds them in this panel by their standard ids.
    buttonPanel = new wxPanel(this, wxID_ANY);
    new wxButton(buttonPanel, wxID_OK, _(L"OK"));
    new wxButton(buttonPanel, wxID_CANCEL, _(L"Anuluj"));

    SetupControls();
    BuildLayout();

    clientId = 0;
    // Stands until a save succeeds, so a window closed in any other way reports Cancel to the web
    // enrolment's callback.
    returnCode = wxID_CANCEL;
    // Sent as it is when the person wasn't modified, since SaveLearner then skips AskEditType.
    editType = 0;
    alternativeGroupId = 0;
    // From here on a change of the ID-card number starts a search; LoadFromAnswer switches this
    // off while it fills the fields.
    initialised = true;
    SetSearchAccelerator(this);
    person->SetOwnerDialog(this);
    // Hidden until ShowGroupDependentFields finds a trade-school group.
    basicPage->GetSizer()->Show(tradeBox, false);
    // Made at the size it is shown at, its pages at the size the notebook
    // gives them: the toolkit then lays the window out and paints it once.
    if (IsWindowFitInstalled())
        FitWindowToContent(this);
    else
        Layout();
    // CalcSizeFromPage of an empty page gives the space taken by tabs and borders; the rest is the
    // page area. With a client size of 800 x 700 and 8 x 34 of decoration, the pages get 792 x
    // 666.
    const wxSize area = notebook->GetClientSize() - notebook->CalcSizeFromPage(wxSize(0, 0));
    // A notebook smaller than its own decoration would give a negative size, so the pages are left
    // alone then. The hidden page is sized too, because MakeOtherPage reads that size as the room
    // it has.
    if (area.x > 0 && area.y > 0)
        for (wxWindow* page : {static_cast<wxWindow*>(basicPage), static_cast<wxWindow*>(otherPage)})
            page->SetSize(area);
    basicPage->FitInside();

    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this](wxBookCtrlEvent& event)
                   {
                       // Lets the notebook and other handlers process the page change as well.
                       event.Skip();
                       // Page-change events travel up from child windows, so one sent by another
                       // notebook inside a page must not count as a turn to "Inne".
                       if (event.GetEventObject() == notebook && notebook->GetCurrentPage() == otherPage)
                           MakeOtherPage();
                   });

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SaveLearner(); }, wxID_OK);
    // The person-search key.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SaveLearner(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CANCEL);
    // Text events travel up the parent chain, so the frame catches the one from the number field
    // inside a panel by its id.
    Bind(wxEVT_TEXT, &TFUczenNowyCos::OnIdCardChanged, this, SZK_LOCAL::kIdCardFieldId);
    Bind(wxEVT_BUTTON, &TFUczenNowyCos::OnGroupChosen, this, TPUczen::GroupButtonId);
    Bind(wxEVT_CLOSE_WINDOW, &TFUczenNowyCos::OnClose, this);
    KeepTabOrderAsMade(this, notebook);
}

TFUczenNowyCos::~TFUczenNowyCos() = default;

// Makes one control for each table row and enters it in fields, and its caption in labels.
// additionalPanel must exist before the call, and BuildBox and ShowAdditionalData rely on the maps
// it fills. A new field needs a row here and a place in the layout in MakeOtherPage.
void TFUczenNowyCos::CreateFields()
{
    using K = Field::Kind;
    static const Field kFields[] = {
        {"DATA_ZLOZENIA_DOK", "Data złożenia dokumentów", K::Date},
        {"ZGODA_POWTARZANIE", "Zgoda na powtarzanie", K::Check},
        {"PLAN_TERMIN_ZAK", "Planowany termin zakończenia nauki", K::PlanEnd},
        {"ZAMIESZKANIE", "Zamieszkanie", K::List, 0, "ZAMIESZKANIE"},
        {"SW_STOSUNEK", "Stosunek do służby wojskowej", K::List, 0, "S_WOJSKOWA", wxSize(150, 21)},
        {"SW_WKU", "WKU w", K::Text, 50, "", wxSize(250, -1)},
        {"POWIADOMIC", "", K::Text, 200},
        {"SZKOLA_NIZEJ_NAZWA", "Nazwa szkoły", K::Text, 50, "", wxSize(400, -1)},
        {"SZKOLA_NIZEJ_ADRES", "Adres", K::Text, 50, "", wxSize(400, -1)},
        {"SZKOLA_NIZEJ_DATA_ROZP", "Data rozpoczęcia", K::Year},
        {"SZKOLA_NIZEJ_DATA", "Data ukończenia", K::Year},
        {"SZKOLA_NIZEJ_TYP", "Typ", K::List, 0, "SZKOLA_TYP", wxSize(200, 21)},
        {"ZASW_LEKARZ", "Zostało dostarczone zaświadczenie od lekarza medycyny pracy", K::Check, 0, "",
         wxDefaultSize, false},
        {"ZWOLNIONY_PODST_PRZEDS", "Zwolniony/a z przedmiotu podstawy przedsiębiorczości", K::Check, 0, "",
         wxDefaultSize, false},
    };
    for (const Field& f : kFields)
    {
        const wxString name = wxString::FromUTF8(f.name);
        // The caption is a separate window made just before its control, so both can be placed,
        // and hidden, on their own.
        if (*f.caption)
            labels[name] =
                NewMeasuredCaption(additionalPanel, wxGetTranslation(wxString::FromUTF8(f.caption)));
        wxWindow* w = nullptr;
        switch (f.kind)
        {
        case K::Text:
        {
            auto* text = new wxXmlTextCtrl(additionalPanel, wxID_ANY);
            text->SetMaxLength(f.length);
            w = text;
            break;
        }
        case K::Date:
            w = new wxXmlMaskedTextCtrl(additionalPanel, wxID_ANY, SessionDateFormat);
            break;
        case K::PlanEnd:
            w = new wxXmlMaskedTextCtrl(additionalPanel, wxID_ANY, PlannedEndMask());
            break;
        case K::Year:
            w = new wxXmlMaskedTextCtrl(additionalPanel, wxID_ANY, "yyyy");
            break;
        case K::Check:
            // No text of its own: the caption sits in the label column like those of the other
            // fields.
            w = new wxXmlCheckBox(additionalPanel, wxID_ANY, wxEmptyString);
            break;
        case K::List:
        {
            auto* list = new wxXmlComboBox(additionalPanel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                           wxDefaultSize, 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);
            list->SetIdList(DictionaryChoices(wxString::FromUTF8(f.dictionary)));
            // Starts with nothing chosen, so the list's value is empty and ShowAdditionalData can
            // still fill it.
            list->SetSelection(wxNOT_FOUND);
            w = list;
            break;
        }
        }
        w->SetName(name);
        if (f.minSize != wxDefaultSize)
            w->SetMinSize(f.minSize);
        if (f.coloured)
            w->SetBackgroundColour(SZK_LOCAL::kFieldColour);
        fields[name] = w;
    }
}

// The title set here replaces the one passed to the constructor. A horizontal scroll rate of 0
// means the first page scrolls vertically only, so its width has to fit; BuildLayout sees to that
// with a minimum width.
void TFUczenNowyCos::SetupControls()
{
    SetTitle(_(L"Nowy słuchacz"));
    basicPage->SetScrollRate(0, 10);
    otherPage->SetScrollRate(10, 10);
    buttonPanel->SetMinSize(wxSize(800, -1));
}

// Fills a grid with label and control pairs, so each cell name takes two grid columns. The nine
// entries of kVarious make 18 grid cells, exactly 3 rows of 6 columns; the eight of kLowerSchool
// make 16, or 4 by 4. The null entries keep the following fields in their columns. rows, columns
// and cells have to be changed together.
wxStaticBoxSizer* TFUczenNowyCos::BuildBox(const char* caption, int rows, int columns,
                                           const char* const* cells, size_t count, bool rightLabels)
{
    auto* box = new wxStaticBoxSizer(
        new wxStaticBox(additionalPanel, wxID_ANY, wxGetTranslation(wxString::FromUTF8(caption))),
        wxVERTICAL);
    auto* grid = new wxFlexGridSizer(rows, columns, 0, 0);
    const int labelFlags = wxALIGN_CENTER_VERTICAL | wxALL | (rightLabels ? wxALIGN_RIGHT : 0);
    for (size_t i = 0; i < count; ++i)
    {
        // A field name stands for its label and its control; null for two spacers.
        if (!cells[i])
        {
            grid->Add(20, 20);
            grid->Add(20, 20);
            continue;
        }
        const wxString name = wxString::FromUTF8(cells[i]);
        // Each name must come from the table in CreateFields and have a caption there: operator[]
        // would otherwise add a null entry and hand it to the sizer.
        grid->Add(labels[name], 0, labelFlags, 5);
        grid->Add(fields[name], 0, wxALIGN_CENTER_VERTICAL);
    }
    box->Add(grid, 1, wxEXPAND);
    // Columns 1 and 3 hold the controls and share the spare width, so rightLabels needs a grid of
    // at least four columns.
    if (rightLabels)
    {
        grid->AddGrowableCol(1);
        grid->AddGrowableCol(3);
    }
    return box;
}

// Lays out the first page, the buttons and the frame. The sizer of "Inne" is left to
// MakeOtherPage, where that page's controls are made.
void TFUczenNowyCos::BuildLayout()
{
    // Page "Podstawowe"
    tradeBox->Add(trade, 0, wxEXPAND);
    // Rows 0 and 2 share any spare height, so the enrolment panel and the trade box grow while the
    // person panel keeps its own height.
    auto* basic = new wxFlexGridSizer(3, 1, 0, 0);
    basic->AddGrowableRow(0);
    basic->AddGrowableRow(2);
    basic->AddGrowableCol(0);
    basic->Add(enrolment, 1, wxEXPAND);
    basic->Add(person, 1, wxEXPAND);
    // The box is still shown at this point, as the constructor hides it after this method. The
    // minimum width taken below therefore covers it, and the page is wide enough when it appears
    // later.
    basic->Add(tradeBox, 1, wxEXPAND);
    basicPage->SetSizer(basic);
    // Room for the scroll bar beside the panels: the page scrolls once the
    // window is cut to the screen's height.
    basicPage->SetMinSize(
        wxSize(basic->CalcMin().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, basicPage), -1));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(buttonPanel->FindWindow(wxID_OK), 0, wxALL, 5);
    buttons->Add(buttonPanel->FindWindow(wxID_CANCEL), 0, wxALL, 5);
    auto* buttonRow = new wxBoxSizer(wxVERTICAL);
    buttonRow->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    buttonPanel->SetSizer(buttonRow);

    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(1);
    grid->Add(notebook, 1, wxEXPAND);
    // The place of the files a web enrolment brought (made with them).
    grid->Add(0, 0, 1, wxEXPAND);
    // ShowWebFiles replaces the item at this same index, so an item added before it means changing
    // both places.
    grid->Hide(size_t(1));
    grid->Add(buttonPanel, 0, wxEXPAND);
    SetSizer(grid);
    grid->SetSizeHints(this);
    Layout();
    // Centred before the display is looked up, so that the lookup works from the window's final
    // screen, and again below because the height has changed.
    Centre(wxBOTH);
    // 750 pixels high on a screen above 768, otherwise the work area's height.
    const int display = wxDisplay::GetFromWindow(this);
    // A window on no known display falls back to the first one.
    const wxDisplay screen(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display));
    // A 1080-pixel screen gives 750. A screen of exactly 768 isn't above the limit, so with a
    // 40-pixel task bar it gives 728.
    const int height = screen.GetGeometry().GetHeight() > 768 ? 750 : screen.GetClientArea().GetHeight();
    // Without a usable height the window keeps the size its content gave it.
    if (height > 0)
        SetSize(wxSize(GetSize().GetWidth(), height));
    Centre(wxBOTH);
}

// The page "Inne" as it was made with the window: its controls in the same
// order (the order Tab takes them), then what was read or taken over while
// it was not made.
void TFUczenNowyCos::MakeOtherPage()
{
    if (otherPageMade)
        return;
    // Set before the work starts, so a call made while the page is being built returns at once
    // instead of building it twice.
    otherPageMade = true;
    // The page's size before it has content; GrowWindowForPage gets it at the end to compare with
    // what the content needs.
    const wxSize room = otherPage->GetSize();
    contactPanel = new wxPanel(otherPage, wxID_ANY);
    email = new TPEmail(contactPanel, wxID_ANY);
    remarks = new TPUwagi(contactPanel);
    additionalPanel = new wxPanel(otherPage, wxID_ANY);
    // Has to come after additionalPanel, the parent of the fields, and before the BuildBox calls
    // that place them.
    CreateFields();
    // The underscores stand in for the path and give the label its width until SetAlternativeGroup
    // writes a real one.
    alternativePath = new wxStaticText(otherPage, wxID_ANY, wxString('_', 66));
    intakeList = new wxComboBox(otherPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                nullptr, wxCB_DROPDOWN);
    wxFont bold(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    alternativePath->SetFont(bold);
    intakeList->SetMinSize(wxSize(200, 21));

    // The additional data
    static const char* const kVarious[] = {"DATA_ZLOZENIA_DOK",
                                           "ZGODA_POWTARZANIE",
                                           nullptr,
                                           "PLAN_TERMIN_ZAK",
                                           "ZAMIESZKANIE",
                                           nullptr,
                                           "SW_STOSUNEK",
                                           "SW_WKU",
                                           nullptr};
    static const char* const kLowerSchool[] = {"SZKOLA_NIZEJ_NAZWA",     nullptr,
                                               "SZKOLA_NIZEJ_ADRES",     nullptr,
                                               "SZKOLA_NIZEJ_DATA_ROZP", "SZKOLA_NIZEJ_DATA",
                                               "SZKOLA_NIZEJ_TYP",       nullptr};
    static const char* const kCertificates[] = {"ZASW_LEKARZ", "ZWOLNIONY_PODST_PRZEDS"};
    auto* additional = new wxFlexGridSizer(4, 1, 0, 0);
    additional->AddGrowableCol(0);
    additional->Add(BuildBox("Różne", 3, 6, kVarious, std::size(kVarious), false), 0, wxEXPAND);
    // This field has no caption in the table because the box title serves as one, so it is placed
    // by hand instead of through BuildBox.
    auto* notify = new wxStaticBoxSizer(
        new wxStaticBox(additionalPanel, wxID_ANY, _(L"Powiadomić w razie wypadku")), wxVERTICAL);
    notify->Add(fields["POWIADOMIC"], 0, wxEXPAND);
    additional->Add(notify, 0, wxEXPAND);
    additional->Add(BuildBox("Szkoła niższego szczebla", 4, 4, kLowerSchool, std::size(kLowerSchool), true),
                    0, wxEXPAND);
    additional->Add(BuildBox("", 2, 2, kCertificates, std::size(kCertificates), false), 0, wxEXPAND);
    additionalPanel->SetSizer(additional);

    // Page "Inne"
    auto* contact = new wxFlexGridSizer(2, 1, 0, 0);
    contact->AddGrowableCol(0);
    contact->Add(email, 0, wxEXPAND);
    contact->Add(remarks, 0, wxEXPAND);
    contactPanel->SetSizer(contact);
    auto* alternative = new wxStaticBoxSizer(new wxStaticBox(otherPage, wxID_ANY, wxEmptyString), wxVERTICAL);
    auto* alternativeGrid = new wxFlexGridSizer(2, 2, 0, 0);
    // The handler is bound to the button itself, so the click is not matched by id in the frame.
    auto* chooseAlternative =
        new wxButton(otherPage, SZK_LOCAL::kAlternativeGroupButtonId, _(L"Grupa alternatywna"));
    chooseAlternative->Bind(wxEVT_BUTTON, &TFUczenNowyCos::ChooseAlternativeGroup, this);
    alternativeGrid->Add(chooseAlternative, 0, wxALL, 5);
    alternativeGrid->Add(alternativePath, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    alternativeGrid->Add(new wxStaticText(otherPage, wxID_ANY, _(L"Nabór")), 0,
                         wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    alternativeGrid->Add(intakeList, 0, wxALL, 5);
    alternative->Add(alternativeGrid, 1, wxEXPAND);
    auto* deposited =
        new wxStaticBoxSizer(new wxStaticBox(otherPage, wxID_ANY, _(L"Deponowane dokumenty")), wxVERTICAL);
    // The list was created on the page in the constructor; it must become a child of the static
    // box before it goes into that box's sizer.
    documents->Reparent(deposited->GetStaticBox());
    deposited->Add(documents, 1, wxEXPAND);
    auto* other = new wxFlexGridSizer(4, 1, 0, 0);
    other->AddGrowableCol(0);
    other->Add(contactPanel, 0, wxEXPAND);
    other->Add(additionalPanel, 0, wxEXPAND);
    other->Add(alternative, 0, wxEXPAND);
    other->Add(deposited, 1, wxEXPAND);
    otherPage->SetSizer(other);

    // Called once the list has its final parent and its place in the layout.
    documents->MakeView();
    MarkFields();
    // The label and the control are separate windows, so both are hidden. The field stays in the
    // map, and FindField still returns it.
    if (ReadBoolField(SystemOptions, "BrakEwidencjiPowtarzania"))
    {
        fields["ZGODA_POWTARZANIE"]->Hide();
        labels["ZGODA_POWTARZANIE"]->Hide();
    }
    // The list's positions must match ActiveRecruitmentChoices: the selection is set here by
    // index, and BuildTransaction turns the index back into an id through the same choices.
    // Sorting or filtering the list alone would send the wrong intake.
    FillComboFromChoices(ActiveRecruitmentChoices, intakeList);
    intakeList->SetSelection(FindChoiceIndex(ActiveRecruitmentChoices, CurrentRecruitmentPeriodId));

    // From here the stored input is replayed. The e-mail and remarks are those of the last person
    // taken over, since RefillFromPerson overwrites them each time.
    if (kept.personTaken)
    {
        email->LoadValues(kept.emailAddress, kept.emailConsent);
        remarks->GetField()->SetValue(kept.remarks);
    }
    // The separate flag tells a planned end that was computed as empty from one that was never
    // computed.
    if (kept.plannedEndSet)
        wxDynamicCast(fields["PLAN_TERMIN_ZAK"], wxMaskedTextCtrl)->SetValue(kept.plannedEnd);
    // Replayed in order of arrival, and each set fills just the fields still empty. If two persons
    // were taken over with SW_WKU "A" and then "B", the field shows "A", as it would had the page
    // existed all along.
    for (const std::map<wxString, wxString>& values : kept.additionalData)
        ShowAdditionalData(values);
    // The controls hold the data from now on, and later changes go straight to them.
    kept = {};

    KeepTabOrderAsMade(otherPage, nullptr);
    otherPage->FitInside();
    GrowWindowForPage(this, otherPage, room);
    otherPage->Layout();
}

void TFUczenNowyCos::MarkFields()
{
    // The additional-data controls took their colour when created.
    email->MarkRequiredFields();
}

bool TFUczenNowyCos::FocusOpenInstance()
{
    return FocusOpenLearnerRecord();
}

// The list exists from the constructor on, so its rows can be read before "Inne" is made.
bool TFUczenNowyCos::PrepareDocumentList()
{
    return documents->Fill(0);
}

// Despite the const, a first call may build the whole second page, because the fields don't exist
// before that. An unknown name gives null; find is used so that asking adds no empty entry to the
// map.
wxWindow* TFUczenNowyCos::FindField(const wxString& name) const
{
    const_cast<TFUczenNowyCos*>(this)->MakeOtherPage();
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : it->second;
}

// The ID-card search stays off while the fields are filled, so loading a
// person never starts it.
bool TFUczenNowyCos::LoadFromAnswer(TEngineQuery& answer)
{
    // The answer fills the bound controls of both pages.
    MakeOtherPage();
    initialised = false;
    bool loaded = enrolment->LoadFromAnswer(answer);
    if (loaded)
    {
        // The remarks come with the enrolment panel's data but are shown on the other page, so
        // they are carried over here.
        remarks->SetText(enrolment->GetRemarks());
        loaded = person->LoadFromAnswer(answer);
    }
    if (loaded)
    {
        LoadFormFromAnswer(this, answer);
        email->LoadFromAnswer(answer);
    }
    // After a failed load the ID-card search stays switched off, because the fields may be only
    // partly filled.
    initialised = loaded;
    return loaded;
}

void TFUczenNowyCos::RefreshAfterPersonChange(TPOsoba&)
{
    RefillFromPerson();
}

// Passes the taken-over person's e-mail, consent and remarks to the second page, or stores them
// while that page isn't made. The additional data follows in both cases.
void TFUczenNowyCos::RefillFromPerson()
{
    if (otherPageMade)
        RefreshPanelsFromPerson(*person, nullptr, email, remarks->GetField());
    else
    {
        kept.personTaken = true;
        kept.emailAddress = person->GetAnswerField("E_MAIL");
        kept.emailConsent = person->GetAnswerField("WYS_MAIL");
        kept.remarks = person->GetAnswerField("UWAGI");
    }
    CopyAdditionalDataFromPerson();
}

// A person taken over from a search may have been a learner before: on the
// operator's word, the fields still empty take that person's latest additional
// data; nothing typed here is overwritten.
void TFUczenNowyCos::CopyAdditionalDataFromPerson()
{
    // Without a person id there is no earlier record to look for.
    const long personId = person->GetPersonDataId();
    if (personId == 0)
        return;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<TRANSAKCJA TYP=\"KLIENT_LISTA\" Z_WIDOKU=\"1\"><FILTR><ID_OSOBA "
                                     "WARTOSC=\"%ld\"/></FILTR><POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>",
                                     personId)))
        return;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    // The question is asked only when the person has at least one client record.
    if (rows.GetRowCount() < 1)
        return;
    if (wxMessageBox(_(L"Czy skopiować również dane dodatkowe?"), _(L"Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    // The latest record by its entry day; records without one never qualify.
    wxXmlNode* latest = nullptr;
    wxString latestDay;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        // Days are compared as text, which follows the calendar as long as the year comes first:
        // "2021-10-04" sorts after "2021-09-30". The comparison is strict, so of several records
        // with the same day the first one stays.
        const wxString day = rows.GetField("DATA_WPISU");
        if (!day.empty() && (!latest || day > latestDay))
        {
            latest = rows.GetCurrentRow();
            latestDay = day;
        }
    }
    if (!latest)
        return;
    // Copied out of the record because the row belongs to the query, which ends with this method,
    // while the values may wait in kept. The submission date, the consent to repeat and the
    // planned end are not among the fields copied.
    std::map<wxString, wxString> values;
    for (const char* name : {"ZAMIESZKANIE", "SW_STOSUNEK", "SZKOLA_NIZEJ_TYP", "SW_WKU", "POWIADOMIC",
                             "SZKOLA_NIZEJ_NAZWA", "SZKOLA_NIZEJ_ADRES", "SZKOLA_NIZEJ_DATA_ROZP",
                             "SZKOLA_NIZEJ_DATA", "ZWOLNIONY_PODST_PRZEDS", "ZASW_LEKARZ"})
        values[name] = rows.GetFieldOfRow(latest, name);
    if (otherPageMade)
        ShowAdditionalData(values);
    else
        kept.additionalData.push_back(std::move(values));
}

// The fields still empty take the values of a taken-over person's record.
void TFUczenNowyCos::ShowAdditionalData(const std::map<wxString, wxString>& values)
{
    // at() throws on a missing key, so the names used below and those collected in
    // CopyAdditionalDataFromPerson have to stay the same set.
    auto value = [&](const char* name) { return values.at(name); };
    for (const char* name : {"ZAMIESZKANIE", "SW_STOSUNEK", "SZKOLA_NIZEJ_TYP"})
    {
        auto* list = wxDynamicCast(fields[name], wxComboBox);
        // The stored value is matched as the text of a list entry; a text that isn't in the list
        // selects nothing.
        if (list->GetValue().empty() && !value(name).empty())
            list->SetStringSelection(value(name));
    }
    for (const char* name : {"SW_WKU", "POWIADOMIC", "SZKOLA_NIZEJ_NAZWA", "SZKOLA_NIZEJ_ADRES"})
    {
        auto* text = wxDynamicCast(fields[name], wxTextCtrl);
        // ChangeValue sets the text without sending a text event, so filling these fields starts
        // no handlers.
        if (text->GetValue().empty())
            text->ChangeValue(value(name));
    }
    for (const char* name : {"SZKOLA_NIZEJ_DATA_ROZP", "SZKOLA_NIZEJ_DATA"})
    {
        auto* year = wxDynamicCast(fields[name], wxMaskedTextCtrl);
        const wxString stored = value(name);
        // A stored "0" counts as no year: "2019" fills an empty field, while "0" leaves it empty.
        if (year->GetEnteredText().empty() && !stored.empty() && stored != "0")
            year->SetValue(stored);
    }
    for (const char* name : {"ZWOLNIONY_PODST_PRZEDS", "ZASW_LEKARZ"})
    {
        auto* box = wxDynamicCast(fields[name], wxCheckBox);
        // A check box has no empty state, so an unticked one counts as not filled. The record can
        // tick it but doesn't clear a tick already set.
        if (!box->GetValue() && StrToLong(value(name)) != 0)
            box->SetValue(true);
    }
}

void TFUczenNowyCos::OnGroupChosen(wxCommandEvent& event)
{
    event.Skip();
    // Another button may carry the same id, so the source is checked as well.
    if (event.GetEventObject() == enrolment->groupButton)
        ShowGroupDependentFields();
}

// This one test decides whether the trade box is shown, whether the trade panel is validated and
// whether the trade is sent, which keeps the three in step.
bool TFUczenNowyCos::IsTradeSchoolGroup() const
{
    return enrolment->groupData.schoolKind == SZK_LOCAL::kTradeSchoolKind;
}

// The trade list belongs to trade-school groups only; the planned end follows
// the group when the option computes it.
void TFUczenNowyCos::ShowGroupDependentFields()
{
    if (ReadBoolField(SystemOptions, "DataZakonczeniaAuto"))
    {
        // Each choice of a group sets this date anew, replacing one typed by hand, when the option
        // is on.
        const wxString plannedEnd = enrolment->ComputePlannedEnd();
        if (otherPageMade)
            wxDynamicCast(fields["PLAN_TERMIN_ZAK"], wxMaskedTextCtrl)->SetValue(plannedEnd);
        else
        {
            kept.plannedEndSet = true;
            kept.plannedEnd = plannedEnd;
        }
    }
    // Loaded for every group, before the box is shown or hidden, so the choices are those of the
    // current branch when it appears.
    trade->tradeChoice.Load(enrolment->groupData.branchId, SZK_LOCAL::kTradeListMask);
    // The box goes with its list: an empty box squeezed by the page's rows
    // would be given a negative height.
    basicPage->GetSizer()->Show(tradeBox, enrolment->groupData.branchId != 0 && IsTradeSchoolGroup());
    // The page's scroll range follows its rows, the box among them.
    basicPage->FitInside();
    basicPage->Layout();
}

void TFUczenNowyCos::ChooseAlternativeGroup(wxCommandEvent&)
{
    TWyborGrupy* picker = GroupPickerInstance();
    // Set before each showing, so the dialog doesn't depend on a mode left from an earlier use.
    // Cancelling keeps the alternative group chosen before.
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() != wxID_OK)
        return;
    SetAlternativeGroup(picker->GetSelectedId());
}

// Makes the second page first, because the path label is there. The id is what the transaction
// sends; the query merely supplies the path to display.
void TFUczenNowyCos::SetAlternativeGroup(long groupId)
{
    MakeOtherPage();
    alternativeGroupId = groupId;
    TEngineQuery query;
    if (query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", groupId)))
        alternativePath->SetLabel(query.GetField("SCIEZKA"));
}

void TFUczenNowyCos::OnIdCardChanged(wxCommandEvent& event)
{
    event.Skip();
    if (!initialised)
        return;
    // The search runs at each change of the number. If the operator gives the record up in it, the
    // window closes without saving.
    if (person->SearchByIdCard(false) == TPOsoba::kGiveUpRecord)
        Close();
}

// -1 (nobody found) lets the save go on; a choice in the uniqueness dialog
// stops it, and giving the record up also closes the window.
bool TFUczenNowyCos::CheckDuplicates()
{
    const int choice = person->SearchDuplicates();
    // The choices that stop the save run from 0 to kTakeOverEntered, so a new one must stay inside
    // that range or the save would go on past it.
    if (choice < 0 || choice > TPOsoba::kTakeOverEntered)
        return true;
    if (choice == TPOsoba::kGiveUpRecord)
        Close();
    return false;
}

// The residence and the lower school's end year feed the SIO report: a
// missing one is asked about, not refused ("Nie" saves without it).
bool TFUczenNowyCos::AskSioFields()
{
    MakeOtherPage();
    // Id 0 stands for no residence chosen.
    const bool residence = wxDynamicCast(fields["ZAMIESZKANIE"], wxXmlComboBox)->GetSelectedId() != 0;
    const bool endYear =
        !wxDynamicCast(fields["SZKOLA_NIZEJ_DATA"], wxMaskedTextCtrl)->GetEnteredText().empty();
    // With both fields filled nothing is asked. Otherwise the question names just what is missing.
    if (residence && endYear)
        return true;
    wxString question;
    if (endYear)
        question = _(L"Nie jest wypełnione pole <Zamieszkanie>, niezbędne dla raportu SIO.\nCzy chcesz "
                     L"uzupełnić to pole?");
    else if (residence)
        question = _(L"Nie jest wypełnione pole <Szkoła niższego szczebla-data ukończenia>, niezbędne dla "
                     L"raportu SIO.\nCzy chcesz uzupełnić to pole?");
    else
        question = _(L"Nie są wypełnione pola <Szkoła niższego szczebla-data ukończenia> i <Zamieszkanie>, "
                     L"niezbędne dla raportu SIO.\nCzy chcesz uzupełnić te pola?");
    // "Tak" makes AskToFill true and this method false, which stops the save so the field can be
    // filled; "Nie" gives true and the save goes on.
    return !SZK_LOCAL::AskToFill(this, question);
}

// Runs the checks in order and stops at the first that fails. The question about missing SIO
// fields comes last, so it is asked only about input that passed all the rest.
bool TFUczenNowyCos::ValidatePanels()
{
    MakeOtherPage();
    // closing is tested as well because the window may have been closed during this call; the save
    // must not carry on in a window about to be destroyed.
    if (!person->ApplyPeselToFields() || closing)
        return false;
    if (!person->ValidatePersonData())
        return false;
    if (person->IsOnBlackList())
        return false;
    if (!enrolment->Validate())
        return false;
    if (!CheckDuplicates())
        return false;
    // For other groups the trade box is hidden, and a check there would demand input the operator
    // can't see.
    if (IsTradeSchoolGroup() && !trade->Validate())
        return false;
    if (!email->Validate())
        return false;
    return AskSioFields();
}

// False stops the save. The answers in surveyAnswers are put into the transaction by
// BuildTransaction, so this has to run before it. Without a call to SetMarketingForms the last
// argument is null.
bool TFUczenNowyCos::AskAdvertisingForm()
{
    return AskNewLearnerSurvey(this, survey, enrolment->GetGroupId(), clientId, surveyAnswers,
                               marketingForms.get());
}

// Keeps its own copy of the node with its children, so the caller's table may go away. The
// recordset reads from that copy, which therefore has to live as long as the recordset.
void TFUczenNowyCos::SetMarketingForms(const wxXmlNode& table)
{
    marketingTable = std::make_unique<wxXmlNode>(table);
    marketingForms = std::make_unique<TEngineRecordset>();
    marketingForms->Attach(marketingTable.get());
}

// Shows the files of a web enrolment beside the notebook. The first call makes the panel and a
// later one gives it a new list; without the right to candidates' files nothing is made.
void TFUczenNowyCos::ShowWebFiles(const wxXmlNode& files, const wxString& name)
{
    if (!OperatorMayUse(RightCandidateFiles))
        return;
    if (!attachedDocuments)
    {
        attachedDocuments = new TPImgDokumenty(this);
        attachedDocuments->SetMinSize(wxSize(500, -1));
        attachedDocuments->MoveAfterInTabOrder(notebook);
        // The hidden placeholder from BuildLayout gives up its place to the panel, which is
        // inserted at the same index so that the buttons stay in the second row.
        GetSizer()->Detach(1);
        GetSizer()->Insert(1, attachedDocuments, 1, wxEXPAND);
    }
    attachedDocuments->SetFileList(&files, name);
    attachedDocuments->Show();
    // SetSizeHints fits the window to its content and may shrink it, so the earlier height is
    // restored if it was larger: 728 before and 600 after the fit gives 728 again.
    const int height = GetSize().GetHeight();
    GetSizer()->SetSizeHints(this);
    SetSize(wxSize(GetSize().GetWidth(), std::max(height, GetSize().GetHeight())));
    Layout();
    Centre(wxBOTH);
}

// False stops the save. The type and date asked for here go into the TYP_EDYCJI element.
bool TFUczenNowyCos::AskEditType()
{
    return TFTypEdycji::Ask(this, editType, editDate);
}

// The person panel's text has to begin with the element's name, as it directly follows the opening
// bracket; the e-mail attributes join the same element. XmlFragment wraps the parts that are
// already XML.
wxString TFUczenNowyCos::BuildPersonElement()
{
    MakeOtherPage();
    return FormatCommand("<%s %s %s/>", XmlFragment{person->GetSaveElement()}, wxString(),
                         XmlFragment{email->GetAttributes()});
}

// Collects the attributes from the controls on additionalPanel. ID_KLIENT is 0 for a learner not
// yet saved, because clientId is set after the engine accepts the transaction.
wxString TFUczenNowyCos::GetAdditionalDataAttributes()
{
    MakeOtherPage();
    wxString text =
        FormatCommand(" ID_KLIENT =\"%ld\" %s PRAKTYKA_OKRES       =\"%s\" MA_ZAL_PROGRAMOWE    =\"%d\" "
                      "STATUS               =\"%d\" ",
                      clientId, XmlFragment{FormToXml(additionalPanel, false)}, wxString(), 0, 0);
    if (IsTradeSchoolGroup())
        text += trade->tradeChoice.GetAttribute("ZAWOD");
    return text;
}

wxString TFUczenNowyCos::BuildAdditionalDataElement()
{
    return FormatCommand("<DANE_DOD_NOWE %s />", XmlFragment{GetAdditionalDataAttributes()});
}

// Joins the person, enrolment, survey, additional data, alternative group and documents into one
// command. The head must leave the TRANSAKCJA element open, since the last string closes it.
// Optional parts are empty strings when they don't apply.
wxString TFUczenNowyCos::BuildTransaction()
{
    MakeOtherPage();
    // With no intake selected, 0 is sent as NABOR.
    const int intake = intakeList->GetSelection();
    return TFUczenNowy::TransactionHead(enrolment->GetPersonKind()) +
           FormatCommand("<TYP_EDYCJI WARTOSC=\"%d\" DATA=\"%s\" />", editType, editDate) +
           BuildPersonElement() +
           FormatCommand("<KLIENT_NOWY %s OPIS=\"%s\"/>", XmlFragment{enrolment->GetAttributes()},
                         remarks->GetText()) +
           surveyAnswers + BuildAdditionalDataElement() +
           FormatCommand("<GRUPA_ALTERNATYWNA ID_KATEGORIA=\"%ld\" NABOR=\"%ld\"/>", alternativeGroupId,
                         intake == wxNOT_FOUND ? 0L : ChoiceIdAt(ActiveRecruitmentChoices, intake)) +
           documents->BuildSaveCommand() +
           (attachedDocuments ? attachedDocuments->BuildLinkCommand() : wxString()) + WebEnrolmentElement() +
           "</TRANSAKCJA>";
}

// Empty for a learner entered by hand, so the transaction then has no ZAPIS_WWW element.
wxString TFUczenNowyCos::WebEnrolmentElement() const
{
    if (!webImport)
        return wxString();
    const WebEnrolmentImport& w = *webImport;
    return FormatCommand("<ZAPIS_WWW ID_ZAPIS=\"%ld\" SRW_ADRES=\"%d\" NAZWISKO=\"%s\" IMIE=\"%s\" "
                         "E_MAIL=\"%s\" TELEFON1=\"%s\" TELEFON2=\"%s\" KIERUNEK=\"%s\" MIASTO=\"%s\"/>",
                         w.webId, w.site, w.surname, w.firstName, w.email, w.phone1, w.phone2, w.course,
                         w.city);
}

// The window lives on after this call, so it keeps its own copy of the import, without the pointer
// to the details. The copy also holds the saved and closed callbacks used later.
void TFUczenNowyCos::AttachWebEnrolment(const WebEnrolmentImport& import)
{
    webImport = std::make_unique<WebEnrolmentImport>(import);
    webImport->details = nullptr;
    Show();
#ifdef __WXGTK__
    // The enrolment list that opened this window is modal: this window takes
    // the input over until it closes.
    gtk_window_set_modal(GTK_WINDOW(GetHandle()), TRUE);
#endif
}

// The deposited documents ticked on the form are printed once the learner is
// saved, with the new person's id.
void TFUczenNowyCos::SaveLearner()
{
    // The checks and the save read "Inne": made from what was kept, it
    // sends what the window holds.
    MakeOtherPage();
    // Done before the checks, so they and the transaction see the same spelling.
    person->CapitaliseIfRequired();
    if (!ValidatePanels())
        return;
    // Asked after the checks, so the operator doesn't answer a survey for input that is then
    // refused.
    if (!AskAdvertisingForm())
        return;
    // The kind of edit matters only when the person's data was changed; cancelling that question
    // stops the save.
    if (person->IsModified() && !AskEditType())
        return;
    long id = 0;
    // If the engine refuses, the window stays open with its input and the save can be tried again.
    if (!EngineSetId(BuildTransaction(), id, true))
        return;
    clientId = id;
    // Must be set before Close, because OnClose hands it to the web enrolment's callback.
    returnCode = wxID_OK;
    if (documents->GetCheckedCount() > 0)
        PrintPersonDeposits(this, clientId);
    // Reported before Close, so the caller hears of the save before it hears that the window has
    // closed.
    if (webImport && webImport->saved)
        webImport->saved();
    Close();
}

void TFUczenNowyCos::OnClose(wxCloseEvent&)
{
    // Close can be called again while the window is already going, for instance from a handler;
    // the second call must not report or destroy twice.
    if (closing)
        return;
    // ValidatePanels also reads this to notice that the window was closed during a check.
    closing = true;
    if (webImport && webImport->closed)
        webImport->closed(returnCode);
    EnableOtherTopLevelWindows(this, false);
    // A top-level window is not deleted at once but when the event loop is next idle, so the
    // members can still be used below.
    Destroy();
    if (closed)
        closed();
}
} // namespace szk
