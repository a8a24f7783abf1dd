/*
 * Puts an OK and a Cancel button at the right edge of a panel and can reduce them to a single
 * closing button.
 */
#include "lists/TPanelOkCancel.h"

#include <wx/sizer.h>

namespace szk
{
TPanelOkCancel::TPanelOkCancel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    okButton = new wxButton(this, wxID_OK, _("Ok"));
    cancelButton = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(okButton, 0, wxALL, 5);
    inner->Add(cancelButton, 0, wxALL, 5);
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->AddStretchSpacer(1);
    outer->Add(inner, 0, wxALL, 10);
    SetSizerAndFit(outer);
}

void TPanelOkCancel::SetCloseOnly()
{
    // The remaining button keeps wxID_CANCEL, so its caption changes but not its result.
    okButton->Hide();
    cancelButton->SetLabel(_("Zamknij"));
    Layout();
}
} // namespace szk
