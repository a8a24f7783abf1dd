#include "controls/TKodCtrl.h"

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(TKodCtrl, wxMaskedTextCtrl);

// clang-format off
wxBEGIN_EVENT_TABLE(TKodCtrl, wxMaskedTextCtrl)
    EVT_LEFT_DOWN(TKodCtrl::OnCodeLeftDown)
wxEND_EVENT_TABLE();
// clang-format on

TKodCtrl::TKodCtrl(wxWindow* parent, wxWindowID id, const wxString& mask, const wxString& value,
                   const wxPoint& pos, const wxSize& size, long style)
    : wxMaskedTextCtrl(parent, id, mask, value, pos, size, style)
{
}

void TKodCtrl::OnFocusEntered()
{
    if (!GetEnteredText().empty())
        SelectAll();
}

void TKodCtrl::OnFocusLeft()
{
    const wxString entered = GetEnteredText();
    if (entered != lastText)
        lastText = entered;
}

void TKodCtrl::OnCodeLeftDown(wxMouseEvent& event)
{
    if (HasFocus())
    {
        event.Skip();
        return;
    }
    SetFocus();
    if (IsMaskEmpty())
        SetCaret(0);
}
} // namespace szk
