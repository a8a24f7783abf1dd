#include "lists/TFWyborOperatora.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include <memory>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
constexpr int kTFWyborOperatoraReloadId = 1;
}

// clang-format off
wxBEGIN_EVENT_TABLE(TFWyborOperatora, wxDialog)
    EVT_BUTTON(wxID_OK, TFWyborOperatora::OnSearch)
wxEND_EVENT_TABLE()
    // clang-format on

    TFWyborOperatora::TFWyborOperatora(wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* treeBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    auto* surnameLabel = new wxStaticText(this, wxID_ANY, _("Nazwisko"));
    surnameField = new wxTextCtrl(this, wxID_ANY);
    surnameField->SetMinSize(wxSize(200, -1));
    deletedBox = new wxCheckBox(this, wxID_ANY, _(L"Pokaż usuniętych"));
    // The group tree control is not available yet: its place and its reload
    // button stay, disabled.
    auto* treeNote =
        new wxStaticText(treeBox->GetStaticBox(), wxID_ANY, _(L"Drzewo kierunków jest niedostępne"),
                         wxDefaultPosition, wxSize(360, 248));
    treeNote->Disable();
    treeBox->Add(treeNote, 1, wxEXPAND | wxALL, 5);
    auto* reload = new wxButton(this, kTFWyborOperatoraReloadId, _(L"Odśwież"));
    reload->SetToolTip(_(L"Odśwież drzewo kierunków"));
    reload->Disable();
    auto* search = new wxButton(this, wxID_OK, _("Wyszukaj"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    SetTitle(_("Wyszukiwanie operatora"));

    auto* column = new wxFlexGridSizer(1, 0, 0);
    column->AddGrowableCol(0);
    column->AddGrowableRow(2);
    column->Add(20, 20);
    auto* fields = new wxFlexGridSizer(2, 2, 5, 5);
    fields->Add(surnameLabel, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    fields->Add(surnameField);
    fields->AddSpacer(0);
    fields->Add(deletedBox);
    column->Add(fields, 0, wxLEFT | wxRIGHT, 10);
    auto* treeRow = new wxBoxSizer(wxHORIZONTAL);
    treeRow->Add(treeBox, 1, wxEXPAND | wxALL, 5);
    treeRow->Add(reload, 0, wxALL, 5);
    column->Add(treeRow, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(search, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(column);
    Fit();
    Centre();
}

void TFWyborOperatora::LoadTree(const wxString&)
{
    groupId = 0;
}

wxString TFWyborOperatora::BuildCommand() const
{
    return FormatCommand("<OPERATOR_HLISTA NAZWISKO=\"%s\" STATUS=\"%d\" ID_KATEGORIA=\"%ld\"/>",
                         surnameField->GetValue(), deletedBox->GetValue() ? 0 : 1, groupId);
}

bool TFWyborOperatora::Search()
{
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    if (!EngineExecute(BuildCommand(), answer, text, true))
        return false;
    resultPage = text;
    return true;
}

void TFWyborOperatora::OnSearch(wxCommandEvent&)
{
    if (Search())
        EndModal(wxID_OK);
}
} // namespace szk
