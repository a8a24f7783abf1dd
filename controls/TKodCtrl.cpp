/*
 * Gives code fields their focus and click behaviour through two free functions that work on any
 * masked control, and records the text on leaving the field.
 */
#include "controls/TKodCtrl.h"

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(TKodCtrl, wxMaskedTextCtrl);

wxBEGIN_EVENT_TABLE(TKodCtrl, wxMaskedTextCtrl)
    EVT_LEFT_DOWN(TKodCtrl::OnCodeLeftDown)
wxEND_EVENT_TABLE();

TKodCtrl::TKodCtrl(wxWindow* parent, wxWindowID id, const wxString& mask, const wxString& value,
                   const wxPoint& pos, const wxSize& size, long style)
    : wxMaskedTextCtrl(parent, id, mask, value, pos, size, style)
{
}

void CodeEntryFocusEntered(wxMaskedTextCtrl& entry)
{
    if (!entry.GetEnteredText().empty())
        entry.SelectAll();
}

void CodeEntryLeftDown(wxMaskedTextCtrl& entry, wxMouseEvent& event)
{
    if (entry.HasFocus())
    {
        // With the focus already here, the default handling places the caret. Otherwise the click
        // is consumed, so that it cannot undo the selection made as the focus enters.
        event.Skip();
        return;
    }
    entry.SetFocus();
    if (entry.IsMaskEmpty())
        entry.SetCaret(0);
}

void TKodCtrl::OnFocusEntered()
{
    CodeEntryFocusEntered(*this);
}

void TKodCtrl::OnFocusLeft()
{
    const wxString entered = GetEnteredText();
    if (entered != lastText)
        lastText = entered;
}

void TKodCtrl::OnCodeLeftDown(wxMouseEvent& event)
{
    CodeEntryLeftDown(*this, event);
}
} // namespace szk
