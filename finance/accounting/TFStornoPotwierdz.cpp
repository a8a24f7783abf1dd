/*
 * Shows a cash document and, on confirmation, sends the command that cancels it. LoadDocument must
 * run first and succeed: it stores the day and number, reads the description and puts it in the
 * HTML window. OnConfirm then builds its command from those two stored values, so what is
 * cancelled is identified exactly as what was displayed.
 */
#include "finance/accounting/TFStornoPotwierdz.h"

#include "finance/payments/DialogClose.h"

#include "core/CommandText.h"

#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace szk
{
// The resize border is added to whatever style the caller passes; the HTML window has the only
// stretch factor in the sizer, so it takes up the extra height.
TFStornoPotwierdz::TFStornoPotwierdz(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style | wxRESIZE_BORDER)
{
    SetTitle(_("Potwierdzenie storna"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* label = new wxStaticText(this, wxID_ANY, _("Dane stornowanego dokumentu"));
    label->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    top->Add(label, 0, wxALL, 5);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    html =
        new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "htmlWindow");
    html->SetMinSize(wxSize(400, 400));
    top->Add(html, 1, wxALL | wxEXPAND, 5);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Zatwierdź")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();
    Bind(wxEVT_BUTTON, &TFStornoPotwierdz::OnConfirm, this, wxID_OK);
}

bool TFStornoPotwierdz::LoadDocument(const wxString& day, const wxString& documentNumber)
{
    // Kept before the read because OnConfirm has no other source for them; they are set even when
    // the read fails.
    date = day;
    number = documentNumber;
    if (!query.Execute(FormatCommand("<OPERACJA_HDANE DATA=\"%s\" NUMER=\"%s\" />", date, number)))
        return false;
    // The reply is used as the page itself, not read field by field.
    html->SetPage(query.GetText());
    return true;
}

// A cancellation changes the books: sent as a write, refused while writes
// are off.
void TFStornoPotwierdz::OnConfirm(wxCommandEvent&)
{
    // The query is reused here, which is fine for the display because the page was already handed
    // to the HTML window. Without a successful write the dialog stays open.
    if (query.ExecuteWrite(FormatCommand("<STORNO DATA=\"%s\" NUMER=\"%s\"/>", date, number)))
        CloseWithCode(*this, wxID_OK);
}
} // namespace szk
