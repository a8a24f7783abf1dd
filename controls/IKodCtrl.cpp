/*
 * Code entry field that hands its text to onCode when focus leaves, if the text differs from
 * lastText.
 */
#include "controls/IKodCtrl.h"

#include "controls/TKodCtrl.h"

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
    // Stored before the callback, so a focus loss caused by onCode itself does not report the same
    // text again.
    lastText = entered;
    if (onCode)
        onCode(entered);
}

void IKodCtrl::OnFocusEntered()
{
    CodeEntryFocusEntered(*this);
}

void IKodCtrl::OnCodeLeftDown(wxMouseEvent& event)
{
    CodeEntryLeftDown(*this, event);
}
} // namespace szk
