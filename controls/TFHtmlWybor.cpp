/*
 * Wraps an HTML view and a cancel button in a dialog. SetPage hands the page to the view, and the
 * id of the choice is read back from the same view, so the dialog keeps no copy of it.
 */
#include "controls/TFHtmlWybor.h"

#include "controls/wxHtmlWin.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>

namespace szk
{
TFHtmlWybor::TFHtmlWybor(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title.empty() ? wxString(_(L"Wybór")) : title, pos, size, style)
{
    htmlView =
        new wxHtmlWin(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, "htmlWindow");
    htmlView->SetMinSize(wxSize(600, 400));
    // The dialog has no OK button and no link handler of its own, so the view is given a pointer
    // to the dialog that holds it.
    htmlView->hostDialog = this;
    auto* line = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(htmlView, 1, wxALL | wxEXPAND, 5);
    column->Add(line, 0, wxALL | wxEXPAND, 5);
    column->Add(cancel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(column);
}

void TFHtmlWybor::SetPage(const wxString& html)
{
    htmlView->SetPage(html);
}

long TFHtmlWybor::GetSelectedId() const
{
    return htmlView->GetSelectedId();
}
} // namespace szk
