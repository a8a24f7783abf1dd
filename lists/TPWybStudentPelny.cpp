#include "lists/TPWybStudentPelny.h"
#include "controls/wxHtmlWin.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "lists/MyTreeCtrl_1.h"
#include "lists/TPWyborGrupy.h"
#include "shell/LoadRecruitmentLists.h"
#include <memory>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
struct TPWybStudentPelnyStatus
{
    const wchar_t* caption;
    int code;
};

const TPWybStudentPelnyStatus kTPWybStudentPelnyStatuses[] = {
    {L"Aktywny", 1},      {L"Skreślony z listy", 4}, {L"Wydalony ze szkoły", 5},
    {L"Zrezygnował", 6},  {L"Absolwent", 7},         {L"Ukończył szkołę", 8},
    {L"Urlop", 10},       {L"Kandydat", 11},         {L"Kandydat zrezygnował", 13},
    {L"Błędny wpis", 14}, {L"Wszyscy", 0},
};

const int kTPWybStudentPelnyKinds[] = {3, 6, 9, 12, 13, 14};

template <typename Field>
Field* TPWybStudentPelnyField(wxWindow* page, wxFlexGridSizer* grid, const wxString& label, Field* field)
{
    grid->Add(new wxStaticText(page, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    grid->Add(field, 1, wxEXPAND);
    return field;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TPWybStudentPelny, wxPanel)
    EVT_BUTTON(wxID_OK, TPWybStudentPelny::OnSearch)
wxEND_EVENT_TABLE()
    // clang-format on

    TPWybStudentPelny::TPWybStudentPelny(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    notFoundStrip =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    SetupControls();
    DoLayout();
}

void TPWybStudentPelny::SetupControls()
{
    auto* stripBox = new wxStaticBoxSizer(wxVERTICAL, notFoundStrip, wxEmptyString);
    stripBox->Add(
        new wxStaticText(stripBox->GetStaticBox(), wxID_ANY, _("Nie znaleziono osoby dla podanej treści:")),
        0, wxALL, 2);
    auto* underscores = new wxStaticText(stripBox->GetStaticBox(), wxID_ANY, wxString('_', 46));
    underscores->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    stripBox->Add(underscores, 0, wxALL, 2);
    notFoundStrip->SetSizer(stripBox);

    auto* statusBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Status"));
    auto* statusGrid = new wxFlexGridSizer(4, 3, 2, 10);
    for (const TPWybStudentPelnyStatus& s : kTPWybStudentPelnyStatuses)
    {
        auto* box = new wxCheckBox(statusBox->GetStaticBox(), wxID_ANY, wxGetTranslation(s.caption));
        statusBoxes.push_back({box, s.code});
        statusGrid->Add(box);
        if (s.code == 0)
            allBox = box;
    }
    statusBox->Add(statusGrid, 0, wxALL, 5);
    statusBoxes.front().box->SetValue(true);

    auto* notebook = new wxNotebook(this, wxID_ANY);
    auto* mainPage = new wxPanel(notebook);
    auto* mainGrid = new wxFlexGridSizer(2, 5, 5);
    mainGrid->AddGrowableCol(1);
    peselField =
        TPWybStudentPelnyField(mainPage, mainGrid, _("Pesel"), new wxMaskedTextCtrl(mainPage, wxID_ANY));
    surnameField =
        TPWybStudentPelnyField(mainPage, mainGrid, _("Nazwisko"), new wxTextCtrl(mainPage, wxID_ANY));
    birthDateField = TPWybStudentPelnyField(mainPage, mainGrid, _("Data urodzenia"),
                                            new wxMaskedTextCtrl(mainPage, wxID_ANY, SessionDateFormat));
    admissionDateField = TPWybStudentPelnyField(mainPage, mainGrid, _(L"Data przyjęcia"),
                                                new wxMaskedTextCtrl(mainPage, wxID_ANY, SessionDateFormat));
    streetField = TPWybStudentPelnyField(mainPage, mainGrid, _("Adres zamieszkania-Ulica"),
                                         new wxTextCtrl(mainPage, wxID_ANY));
    cityField = TPWybStudentPelnyField(mainPage, mainGrid, _(L"Adres zamieszkania-Miejscowość"),
                                       new wxTextCtrl(mainPage, wxID_ANY));
    recruitmentCombo =
        TPWybStudentPelnyField(mainPage, mainGrid, _(L"Nabór"),
                               new wxComboBox(mainPage, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                              wxDefaultSize, 0, nullptr, wxCB_DROPDOWN));
    recruitmentCombo->SetMinSize(wxSize(200, 21));
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(mainGrid, 1, wxEXPAND | wxALL, 5);
    mainPage->SetSizer(mainSizer);
    notebook->AddPage(mainPage, _(L"Główne"));

    auto* morePage = new wxPanel(notebook);
    auto* moreGrid = new wxFlexGridSizer(2, 5, 5);
    moreGrid->AddGrowableCol(1);
    bookNumberField = TPWybStudentPelnyField(morePage, moreGrid, _(L"Numer w księdze uczniów"),
                                             new wxTextCtrl(morePage, wxID_ANY));
    albumField =
        TPWybStudentPelnyField(morePage, moreGrid, _("Numer albumu"), new wxTextCtrl(morePage, wxID_ANY));
    maidenNameField = TPWybStudentPelnyField(morePage, moreGrid, _(L"Nazwisko panieńskie"),
                                             new wxTextCtrl(morePage, wxID_ANY));
    statusNoteField = TPWybStudentPelnyField(morePage, moreGrid, _("Dodatkowy opis statusu"),
                                             new wxTextCtrl(morePage, wxID_ANY));
    auto* moreSizer = new wxBoxSizer(wxVERTICAL);
    moreSizer->Add(moreGrid, 1, wxEXPAND | wxALL, 5);
    morePage->SetSizer(moreSizer);
    notebook->AddPage(morePage, _("Pomocnicze"));

    FillComboFromChoices(RecruitmentChoices, recruitmentCombo);
    if (CurrentRecruitmentPeriodId > 0)
    {
        const int index = FindChoiceIndex(RecruitmentChoices, CurrentRecruitmentPeriodId);
        if (index >= 0)
            recruitmentCombo->SetSelection(index);
    }

    resultView =
        new wxHtmlWin(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "htmlWindow");
    resultView->SetMinSize(wxSize(500, -1));
    resultView->ClearPage();

    groupChooser = new TPWyborGrupy(this, wxID_ANY);

    auto* search = new wxButton(this, wxID_OK, _("Wyszukaj"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(statusBox, 0, wxEXPAND | wxALL, 5);
    left->Add(notebook, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    left->Add(groupChooser, 1, wxEXPAND | wxALL, 5);
    left->Add(search, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(left, 0, wxEXPAND);
    middle->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                wxEXPAND | wxALL, 2);
    middle->Add(resultView, 1, wxEXPAND | wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(notFoundStrip, 0, wxEXPAND | wxALL, 5);
    column->Add(middle, 1, wxEXPAND);
    column->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND);
    column->Add(cancel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
}

void TPWybStudentPelny::DoLayout()
{
    GetSizer()->SetSizeHints(this);
    Layout();
}

void TPWybStudentPelny::ReloadGroupTree(const wxString&)
{
    groupChooser->ReloadTree();
}

void TPWybStudentPelny::HideNotFoundStrip()
{
    notFoundStrip->Hide();
    Layout();
}

void TPWybStudentPelny::SetResultOwner(wxDialog* dialog)
{
    resultView->hostDialog = dialog;
}

long TPWybStudentPelny::GetSelectedId() const
{
    return resultView->GetSelectedId();
}

wxString TPWybStudentPelny::BuildStatusFilter() const
{
    return StatusSetCommand(statusBoxes, allBox, false);
}

wxString TPWybStudentPelny::BuildCommand()
{
    wxString cmd = FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"%d\">", 8);
    cmd += FormatCommand("<NAZWISKO WARTOSC=\"%s\"/>", StrToUpper(surnameField->GetValue()));
    // Free text here, so escaped like every other typed value.
    cmd += FormatCommand("<PESEL WARTOSC=\"%s\"/>", peselField->GetEnteredText());
    cmd += FormatCommand("<INDEKS1 WARTOSC=\"%s\"/>", albumField->GetValue());
    cmd += FormatCommand("<INDEKS3 WARTOSC=\"%s\"/>", bookNumberField->GetValue());
    cmd += FormatCommand("<DATA1 WARTOSC=\"%s\"/>", admissionDateField->GetEnteredText());
    cmd += FormatCommand("<DATA_URODZENIA WARTOSC=\"%s\"/>", birthDateField->GetEnteredText());
    cmd += FormatCommand("<A_ULICA WARTOSC=\"%s\"/>", streetField->GetValue());
    cmd += FormatCommand("<A_MIEJSCOWOSC WARTOSC=\"%s\"/>", cityField->GetValue());
    cmd += FormatCommand("<NAZWISKO_PANIENSKIE WARTOSC=\"%s\"/>", maidenNameField->GetValue());
    cmd += FormatCommand("<STAT_OPIS WARTOSC=\"%s\"/>", statusNoteField->GetValue());
    cmd += "<TYPY>";
    for (int kind : kTPWybStudentPelnyKinds)
        cmd += FormatCommand("<TYP WARTOSC=\"%d\"/>", kind);
    cmd += "</TYPY>";
    cmd += BuildStatusFilter();
    groupId = selectedGroupId != 0 ? selectedGroupId : groupChooser->GetSelectedGroupId();
    if (groupId != 0)
        cmd += FormatCommand("<ID_KATEGORIA WARTOSC=\"%ld\"/>", groupId);
    const int selection = recruitmentCombo->GetSelection();
    const long period = selection == wxNOT_FOUND ? 0 : ChoiceIdAt(RecruitmentChoices, selection);
    if (period != 0)
        cmd += FormatCommand("<ID_OKRES WARTOSC=\"%ld\"/>", period);
    return cmd + "</TRANSAKCJA>";
}

bool TPWybStudentPelny::Search()
{
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    if (!EngineExecute(BuildCommand(), answer, text, true))
        return false;
    resultView->SetPage(text);
    return true;
}

void TPWybStudentPelny::OnSearch(wxCommandEvent&)
{
    Search();
}
} // namespace szk
