#include "lists/TFWyborStudenta.h"
#include "lists/SearchResultPage.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TOptions.h"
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
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
struct TFWyborStudentaStatus
{
    const wchar_t* caption;
    int code;
};

// The learner statuses offered, in this order; code 0 is "Wszyscy".
const TFWyborStudentaStatus kTFWyborStudentaStatuses[] = {
    {L"Aktywny", 1},     {L"Skreślony z listy", 4}, {L"Wydalony ze szkoły", 5},
    {L"Zrezygnował", 6}, {L"Absolwent", 7},         {L"Ukończył szkołę", 8},
    {L"Urlop", 10},      {L"Kandydat", 11},         {L"Kandydat zrezygnował", 13},
    {L"Wszyscy", 0},
};

const int kTFWyborStudentaKinds[] = {3, 6, 9, 12, 13, 14};

wxTextCtrl* TFWyborStudentaField(wxWindow* page, wxFlexGridSizer* grid, const wxString& label)
{
    auto* field = new wxTextCtrl(page, wxID_ANY);
    grid->Add(new wxStaticText(page, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    grid->Add(field, 1, wxEXPAND);
    return field;
}

wxMaskedTextCtrl* TFWyborStudentaMasked(wxWindow* page, wxFlexGridSizer* grid, const wxString& label,
                                        const wxString& mask)
{
    auto* field = new wxMaskedTextCtrl(page, wxID_ANY, mask);
    grid->Add(new wxStaticText(page, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    grid->Add(field, 1, wxEXPAND);
    return field;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TFWyborStudenta, wxDialog)
    EVT_INIT_DIALOG(TFWyborStudenta::OnInitDialog)
    EVT_BUTTON(wxID_OK, TFWyborStudenta::OnSearch)
wxEND_EVENT_TABLE()
    // clang-format on

    TFWyborStudenta::TFWyborStudenta(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* statusBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Status"));
    statusGrid = new wxFlexGridSizer(4, 3, 2, 10);
    for (const TFWyborStudentaStatus& s : kTFWyborStudentaStatuses)
    {
        auto* box = new wxCheckBox(statusBox->GetStaticBox(), wxID_ANY, wxGetTranslation(s.caption));
        statusBoxes.push_back({box, s.code});
        statusGrid->Add(box);
        if (s.code == 0)
            allBox = box;
    }
    statusBox->Add(statusGrid, 0, wxALL, 5);

    auto* notebook = new wxNotebook(this, wxID_ANY);
    auto* mainPage = new wxPanel(notebook);
    auto* mainGrid = new wxFlexGridSizer(2, 5, 5);
    mainGrid->AddGrowableCol(1);
    peselField = TFWyborStudentaMasked(mainPage, mainGrid, _("Pesel"), "###########");
    surnameField = TFWyborStudentaField(mainPage, mainGrid, _("Nazwisko"));
    birthDateField = TFWyborStudentaMasked(mainPage, mainGrid, _("Data urodzenia"), SessionDateFormat);
    admissionDateField = TFWyborStudentaMasked(mainPage, mainGrid, _(L"Data przyjęcia"), SessionDateFormat);
    streetField = TFWyborStudentaField(mainPage, mainGrid, _("Adres zamieszkania-Ulica"));
    cityField = TFWyborStudentaField(mainPage, mainGrid, _(L"Adres zamieszkania-Miejscowość"));
    recruitmentCombo = new wxComboBox(mainPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                      nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    recruitmentCombo->SetMinSize(wxSize(200, 21));
    mainGrid->Add(new wxStaticText(mainPage, wxID_ANY, _(L"Nabór")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    mainGrid->Add(recruitmentCombo, 1, wxEXPAND);
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(mainGrid, 1, wxEXPAND | wxALL, 5);
    mainPage->SetSizer(mainSizer);
    notebook->AddPage(mainPage, _(L"Główne"));

    auto* morePage = new wxPanel(notebook);
    auto* moreGrid = new wxFlexGridSizer(2, 5, 5);
    moreGrid->AddGrowableCol(1);
    bookNumberField = TFWyborStudentaField(morePage, moreGrid, _(L"Numer w księdze uczniów"));
    albumField = TFWyborStudentaField(morePage, moreGrid, _("Numer albumu"));
    maidenNameField = TFWyborStudentaField(morePage, moreGrid, _(L"Nazwisko panieńskie"));
    statusNoteField = TFWyborStudentaField(morePage, moreGrid, _("Dodatkowy opis statusu"));
    emailField = TFWyborStudentaField(morePage, moreGrid, _("Adres e-mail"));
    phoneField = TFWyborStudentaField(morePage, moreGrid, _("Numer telefonu"));
    auto* moreSizer = new wxBoxSizer(wxVERTICAL);
    moreSizer->Add(moreGrid, 1, wxEXPAND | wxALL, 5);
    morePage->SetSizer(moreSizer);
    notebook->AddPage(morePage, _("Pomocnicze"));

    groupChooser = new TPWyborGrupy(this, wxID_ANY);

    auto* search = new wxButton(this, wxID_OK, _("Wyszukaj"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    SetTitle(_("Wyszukiwanie ucznia"));
    allBox->SetValue(true);
    FillComboFromChoices(RecruitmentChoices, recruitmentCombo);

    auto* column = new wxFlexGridSizer(1, 0, 0);
    column->AddGrowableCol(0);
    column->AddGrowableRow(2);
    column->Add(statusBox, 0, wxEXPAND | wxALL, 5);
    column->Add(notebook, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    column->Add(groupChooser, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(search, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(column);
    Fit();
    Centre();
}

void TFWyborStudenta::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    surnameField->SetFocus();
    SetSearchAccelerator(this);
    if (OperatorOptions.GetFieldLong("StatusDlaWyszukiwaniaOsob") != 0)
    {
        StatusBoxOf(1)->SetValue(true);
        allBox->SetValue(false);
    }
}

wxCheckBox* TFWyborStudenta::StatusBoxOf(int code) const
{
    for (const StatusBox& s : statusBoxes)
        if (s.code == code)
            return s.box;
    return nullptr;
}

wxString TFWyborStudenta::PersonKinds() const
{
    wxString out;
    for (int kind : kTFWyborStudentaKinds)
        out += FormatCommand("<TYP WARTOSC=\"%d\"/>", kind);
    return out;
}

wxString TFWyborStudenta::BuildStatusSet() const
{
    return StatusSetCommand(statusBoxes, allBox, true);
}

wxString TFWyborStudenta::BuildCommand() const
{
    wxString cmd = FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"%d\">", ListKind());
    cmd += FormatCommand("<NAZWISKO WARTOSC=\"%s\"/>", StrToUpper(surnameField->GetValue()));
    cmd += FormatCommand("<PESEL WARTOSC=\"%s\"/>", peselField->GetEnteredText());
    cmd += FormatCommand("<INDEKS1 WARTOSC=\"%s\"/>", albumField->GetValue());
    cmd += FormatCommand("<INDEKS3 WARTOSC=\"%s\"/>", bookNumberField->GetValue());
    cmd += FormatCommand("<DATA1 WARTOSC=\"%s\"/>", admissionDateField->GetEnteredText());
    cmd += FormatCommand("<DATA_URODZENIA WARTOSC=\"%s\"/>", birthDateField->GetEnteredText());
    cmd += FormatCommand("<A_ULICA WARTOSC=\"%s\"/>", streetField->GetValue());
    cmd += FormatCommand("<A_MIEJSCOWOSC WARTOSC=\"%s\"/>", cityField->GetValue());
    cmd += FormatCommand("<NAZWISKO_PANIENSKIE WARTOSC=\"%s\"/>", maidenNameField->GetValue());
    cmd += FormatCommand("<STAT_OPIS WARTOSC=\"%s\"/>", statusNoteField->GetValue());
    cmd += FormatCommand("<EMAIL WARTOSC=\"%s\"/>", emailField->GetValue());
    cmd += FormatCommand("<TELEFON WARTOSC=\"%s\"/>", phoneField->GetValue());
    cmd += "<TYPY>" + PersonKinds() + "</TYPY>";
    cmd += BuildStatusSet();
    if (const long group = GetSelectedGroupId(); group != 0)
        cmd += FormatCommand("<ID_KATEGORIA WARTOSC=\"%ld\"/>", group);
    const int selection = recruitmentCombo->GetSelection();
    const long period = selection == wxNOT_FOUND ? 0 : ChoiceIdAt(RecruitmentChoices, selection);
    if (period != 0)
        cmd += FormatCommand("<ID_OKRES WARTOSC=\"%ld\"/>", period);
    return cmd + "</TRANSAKCJA>";
}

bool TFWyborStudenta::Search()
{
    return RunSearchForPage(BuildCommand(), resultPage);
}

void TFWyborStudenta::OnSearch(wxCommandEvent&)
{
    if (Search())
        EndModal(wxID_OK);
}

long TFWyborStudenta::GetSelectedGroupId() const
{
    return groupId != 0 ? groupId : groupChooser->GetSelectedGroupId();
}

void TFWyborStudenta::ReloadGroupTree(const wxString&)
{
    groupChooser->ReloadTree();
}

void TFWyborStudenta::ClearCriteria()
{
    for (wxTextCtrl* field :
         {static_cast<wxTextCtrl*>(peselField), surnameField, static_cast<wxTextCtrl*>(birthDateField),
          static_cast<wxTextCtrl*>(admissionDateField), streetField, cityField, bookNumberField, albumField,
          maidenNameField, emailField, phoneField})
        field->SetValue(wxEmptyString);
    groupId = 0;
    wxTreeCtrl* tree = groupChooser->GetTreeCtrl();
    tree->UnselectAll();
    tree->CollapseAll();
    if (tree->GetRootItem().IsOk() && !tree->HasFlag(wxTR_HIDE_ROOT))
        tree->Expand(tree->GetRootItem());
}

void TFWyborStudenta::RefreshGroupTree()
{
    groupChooser->RefreshIfChanged();
}
} // namespace szk
