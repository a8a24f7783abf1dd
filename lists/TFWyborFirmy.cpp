#include "lists/TFWyborFirmy.h"
#include "lists/SearchResultPage.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include <memory>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xml/xml.h>

namespace szk
{
// clang-format off
wxBEGIN_EVENT_TABLE(TFWyborFirmy, wxDialog)
    EVT_BUTTON(wxID_OK, TFWyborFirmy::OnSearch)
wxEND_EVENT_TABLE()
    // clang-format on

    TFWyborFirmy::TFWyborFirmy(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    auto add = [&](const wxString& label, wxTextCtrl* field)
    {
        auto* text = new wxStaticText(this, wxID_ANY, label);
        field->SetMinSize(wxSize(150, -1));
        grid->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, 5);
        grid->Add(field, 0, wxALL, 5);
        return text;
    };
    add(_(L"Skrót nazwy"), shortNameField = new wxXmlTextCtrl(this, wxID_ANY));
    add(_("Fragment nazwy"), nameField = new wxXmlTextCtrl(this, wxID_ANY));
    add(_("NIP"), nipField = new wxMaskedTextCtrl(this, wxID_ANY, "##########"));
    add(_("Miasto siedziby"), cityField = new wxXmlTextCtrl(this, wxID_ANY));
    idLabel = add(_("Numer ID"), idField = new wxMaskedTextCtrl(this, wxID_ANY, "##########"));
    auto* search = new wxButton(this, wxID_OK, _("Wyszukaj"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    SetTitle(_(L"Wybór firmy"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxALL, 20);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(search, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(column);
    Fit();
    Centre();
}

wxString TFWyborFirmy::BuildCommand() const
{
    return FormatCommand("<TRANSAKCJA TYP=\"FIRMA_LISTA\"><SKROT WARTOSC=\"%s\"/><NAZWA WARTOSC=\"%s\"/>"
                         "<NIP WARTOSC=\"%s\"/><MIASTO WARTOSC=\"%s\"/><ID WARTOSC=\"%s\"/></TRANSAKCJA>",
                         shortNameField->GetValue(), nameField->GetValue(), nipField->GetEnteredText(),
                         cityField->GetValue(), idField->GetEnteredText());
}

bool TFWyborFirmy::Search()
{
    return RunSearchForPage(BuildCommand(), resultPage);
}

void TFWyborFirmy::OnSearch(wxCommandEvent&)
{
    if (Search())
        EndModal(wxID_OK);
}
} // namespace szk
