#include "lists/TFWybFirmyPelny.h"
#include "controls/wxHtmlWin.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include <memory>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
constexpr int kTFWybFirmyPelnySearchId = 1;
}

// clang-format off
wxBEGIN_EVENT_TABLE(TFWybFirmyPelny, wxDialog)
    EVT_BUTTON(kTFWybFirmyPelnySearchId, TFWybFirmyPelny::OnSearch)
wxEND_EVENT_TABLE()
    // clang-format on

    TFWybFirmyPelny::TFWybFirmyPelny(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    auto add = [&](const wxString& label, wxTextCtrl* field)
    {
        field->SetMinSize(wxSize(150, -1));
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL,
                  5);
        grid->Add(field, 0, wxALL, 5);
    };
    add(_(L"Skrót nazwy"), shortNameField = new wxXmlTextCtrl(this, wxID_ANY));
    add(_("Fragment nazwy"), nameField = new wxXmlTextCtrl(this, wxID_ANY));
    add(_("NIP"), nipField = new wxMaskedTextCtrl(this, wxID_ANY, "##########"));
    add(_("Miasto siedziby"), cityField = new wxXmlTextCtrl(this, wxID_ANY));
    add(_("Numer ID"), idField = new wxMaskedTextCtrl(this, wxID_ANY, "##########"));
    grid->AddSpacer(0);
    grid->Add(new wxButton(this, kTFWybFirmyPelnySearchId, _("Wyszukaj")), 0, wxALL, 5);
    htmlView =
        new wxHtmlWin(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "htmlWindow");
    htmlView->SetMinSize(wxSize(600, 400));
    htmlView->hostDialog = this;
    htmlView->ClearPage();
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    SetTitle(_(L"Wybór firmy"));

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(grid, 0, wxALL, 20);
    row->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND);
    row->Add(htmlView, 1, wxEXPAND | wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 1, wxEXPAND);
    column->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND);
    column->Add(cancel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    Fit();
    Centre();
}

wxString TFWybFirmyPelny::BuildCommand() const
{
    return FormatCommand("<TRANSAKCJA TYP=\"FIRMA_LISTA\"><SKROT WARTOSC=\"%s\"/><NAZWA WARTOSC=\"%s\"/>"
                         "<NIP WARTOSC=\"%s\"/><MIASTO WARTOSC=\"%s\"/><ID WARTOSC=\"%s\"/></TRANSAKCJA>",
                         shortNameField->GetValue(), nameField->GetValue(), nipField->GetEnteredText(),
                         cityField->GetValue(), idField->GetEnteredText());
}

bool TFWybFirmyPelny::Search()
{
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    if (!EngineExecute(BuildCommand(), answer, text, true))
        return false;
    htmlView->SetPage(text);
    return true;
}

void TFWybFirmyPelny::OnSearch(wxCommandEvent&)
{
    Search();
}

long TFWybFirmyPelny::GetSelectedId() const
{
    return htmlView->GetSelectedId();
}
} // namespace szk
