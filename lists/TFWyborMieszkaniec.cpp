#include "lists/TFWyborMieszkaniec.h"
#include "lists/SearchResultPage.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "lists/MyTreeCtrl_1.h"
#include "lists/TPWyborZakwStruktura.h"
#include <memory>
#include <wx/button.h>
#include <wx/checkbox.h>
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
struct TFWyborMieszkaniecStatus
{
    const wchar_t* caption;
    int code;
};

const TFWyborMieszkaniecStatus kTFWyborMieszkaniecStatuses[] = {
    {L"Aktywny", 1}, {L"Skreślony", 4}, {L"Rezygnacja", 6}, {L"Kandydat", 11}, {L"Kandydat zrezygnował", 13},
    {L"Wszyscy", 0},
};

template <typename Field>
Field* TFWyborMieszkaniecField(wxWindow* page, wxFlexGridSizer* grid, const wxString& label, Field* field)
{
    grid->Add(new wxStaticText(page, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    grid->Add(field, 1, wxEXPAND);
    return field;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TFWyborMieszkaniec, wxDialog)
    EVT_INIT_DIALOG(TFWyborMieszkaniec::OnInitDialog)
    EVT_BUTTON(wxID_OK, TFWyborMieszkaniec::OnSearch)
wxEND_EVENT_TABLE()
    // clang-format on

    TFWyborMieszkaniec::TFWyborMieszkaniec(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* statusBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Status"));
    auto* statusGrid = new wxFlexGridSizer(4, 3, 2, 10);
    for (const TFWyborMieszkaniecStatus& s : kTFWyborMieszkaniecStatuses)
    {
        auto* box = new wxCheckBox(statusBox->GetStaticBox(), wxID_ANY, wxGetTranslation(s.caption));
        statusBoxes.push_back({box, s.code});
        if (s.code == 0)
        {
            allBox = box;
            statusGrid->Add(20, 20);
        }
        statusGrid->Add(box);
    }
    statusGrid->Add(20, 20);
    statusGrid->Add(20, 20);
    statusBox->Add(statusGrid, 0, wxALL, 5);

    auto* notebook = new wxNotebook(this, wxID_ANY);
    auto* mainPage = new wxPanel(notebook);
    auto* mainGrid = new wxFlexGridSizer(2, 5, 5);
    mainGrid->AddGrowableCol(1);
    peselField = TFWyborMieszkaniecField(mainPage, mainGrid, _("Pesel"),
                                         new wxMaskedTextCtrl(mainPage, wxID_ANY, "###########"));
    surnameField =
        TFWyborMieszkaniecField(mainPage, mainGrid, _("Nazwisko"), new wxTextCtrl(mainPage, wxID_ANY));
    birthDateField = TFWyborMieszkaniecField(mainPage, mainGrid, _("Data urodzenia"),
                                             new wxMaskedTextCtrl(mainPage, wxID_ANY, SessionDateFormat));
    admissionDateField = TFWyborMieszkaniecField(mainPage, mainGrid, _(L"Data przyjęcia"),
                                                 new wxMaskedTextCtrl(mainPage, wxID_ANY, SessionDateFormat));
    streetField = TFWyborMieszkaniecField(mainPage, mainGrid, _("Adres zamieszkania-Ulica"),
                                          new wxTextCtrl(mainPage, wxID_ANY));
    cityField = TFWyborMieszkaniecField(mainPage, mainGrid, _(L"Adres zamieszkania-Miejscowość"),
                                        new wxTextCtrl(mainPage, wxID_ANY));
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(mainGrid, 1, wxEXPAND | wxALL, 5);
    mainPage->SetSizer(mainSizer);
    notebook->AddPage(mainPage, _(L"Główne"));

    auto* morePage = new wxPanel(notebook);
    auto* moreGrid = new wxFlexGridSizer(2, 5, 5);
    moreGrid->AddGrowableCol(1);
    maidenNameField = TFWyborMieszkaniecField(morePage, moreGrid, _(L"Nazwisko panieńskie"),
                                              new wxTextCtrl(morePage, wxID_ANY));
    emailField =
        TFWyborMieszkaniecField(morePage, moreGrid, _("Adres e-mail"), new wxTextCtrl(morePage, wxID_ANY));
    phoneField =
        TFWyborMieszkaniecField(morePage, moreGrid, _("Numer telefonu"), new wxTextCtrl(morePage, wxID_ANY));
    auto* moreSizer = new wxBoxSizer(wxVERTICAL);
    moreSizer->Add(moreGrid, 1, wxEXPAND | wxALL, 5);
    morePage->SetSizer(moreSizer);
    notebook->AddPage(morePage, _("Pomocnicze"));

    groupChooser = new TPWyborZakwStruktura(this, wxID_ANY);

    auto* search = new wxButton(this, wxID_OK, _("Wyszukaj"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    SetTitle(_(L"Wyszukiwanie mieszkańca"));
    allBox->SetValue(true);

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

void TFWyborMieszkaniec::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    surnameField->SetFocus();
    SetSearchAccelerator(this);
    if (OperatorOptions.GetFieldLong("StatusDlaWyszukiwaniaOsob") != 0)
    {
        statusBoxes.front().box->SetValue(true);
        allBox->SetValue(false);
    }
}

wxString TFWyborMieszkaniec::BuildStatusSet() const
{
    return StatusSetCommand(statusBoxes, allBox, false);
}

wxString TFWyborMieszkaniec::BuildCommand() const
{
    wxString cmd = FormatCommand("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" RODZAJ_LISTY=\"%d\">", 1);
    cmd += FormatCommand("<NAZWISKO WARTOSC=\"%s\"/>", StrToUpper(surnameField->GetValue()));
    cmd += FormatCommand("<PESEL WARTOSC=\"%s\"/>", peselField->GetEnteredText());
    cmd += FormatCommand("<DATA1 WARTOSC=\"%s\"/>", admissionDateField->GetEnteredText());
    cmd += FormatCommand("<DATA_URODZENIA WARTOSC=\"%s\"/>", birthDateField->GetEnteredText());
    cmd += FormatCommand("<A_ULICA WARTOSC=\"%s\"/>", streetField->GetValue());
    cmd += FormatCommand("<A_MIEJSCOWOSC WARTOSC=\"%s\"/>", cityField->GetValue());
    cmd += FormatCommand("<NAZWISKO_PANIENSKIE WARTOSC=\"%s\"/>", maidenNameField->GetValue());
    cmd += FormatCommand("<EMAIL WARTOSC=\"%s\"/>", emailField->GetValue());
    cmd += FormatCommand("<TELEFON WARTOSC=\"%s\"/>", phoneField->GetValue());
    cmd += FormatCommand("<TYPY><TYP WARTOSC=\"%d\"/></TYPY>", 16);
    cmd += BuildStatusSet();
    if (const long group = groupId != 0 ? groupId : groupChooser->GetSelectedGroupId(); group != 0)
        cmd += FormatCommand("<ID_KATEGORIA WARTOSC=\"%ld\"/>", group);
    return cmd + "</TRANSAKCJA>";
}

bool TFWyborMieszkaniec::Search()
{
    return RunSearchForPage(BuildCommand(), resultPage);
}

void TFWyborMieszkaniec::OnSearch(wxCommandEvent&)
{
    if (Search())
        EndModal(wxID_OK);
}

void TFWyborMieszkaniec::ReloadGroupTree(const wxString&)
{
    groupChooser->ReloadTree();
}

void TFWyborMieszkaniec::ClearCriteria()
{
    for (wxTextCtrl* field :
         {static_cast<wxTextCtrl*>(peselField), surnameField, static_cast<wxTextCtrl*>(birthDateField),
          static_cast<wxTextCtrl*>(admissionDateField), streetField, cityField, maidenNameField, emailField,
          phoneField})
        field->SetValue(wxEmptyString);
    groupId = 0;
    wxTreeCtrl* tree = groupChooser->GetTreeCtrl();
    tree->UnselectAll();
    tree->CollapseAll();
    if (tree->GetRootItem().IsOk() && !tree->HasFlag(wxTR_HIDE_ROOT))
        tree->Expand(tree->GetRootItem());
}

void TFWyborMieszkaniec::RefreshGroupTree()
{
    groupChooser->RefreshIfChanged();
}
} // namespace szk
