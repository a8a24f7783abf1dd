/*
 * A masked text control that hands its entered text to onCode when the focus leaves, but only if
 * the text changed since the last time.
 */
#include "core/IKodCtrl.h"

namespace szk
{
IKodCtrl::IKodCtrl(wxWindow* parent, wxWindowID id, const wxString& mask)
    : wxXmlMaskedTextCtrl(parent, id, mask)
{
    Bind(wxEVT_LEFT_DOWN, &IKodCtrl::OnCodeLeftDown, this);
}

void IKodCtrl::OnFocusLeft()
{
    const wxString entered = GetEnteredText();
    if (entered == lastText)
        return;
    // Remembered before the call, so that a focus change caused by onCode does not report the same
    // text again.
    lastText = entered;
    if (onCode)
        onCode(entered);
}

void IKodCtrl::OnFocusEntered()
{
    if (!GetEnteredText().empty())
        SelectAll();
}

void IKodCtrl::OnCodeLeftDown(wxMouseEvent& event)
{
    if (HasFocus())
    {
        event.Skip();
        return;
    }
    // This click is not skipped, so default mouse handling cannot move the caret afterwards.
    SetFocus();
    if (IsMaskEmpty())
        SetCaret(0);
}
} // namespace szk
