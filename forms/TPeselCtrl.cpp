/*
 * Waits until the focus event is over before its panel takes the entered number, and asks the
 * engine for a verdict on it. The pending flag joins the two steps: it is raised as the focus
 * leaves and dropped by TakePending or when the window is closing.
 */
#include "forms/TPeselCtrl.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "forms/TPOsoba.h"

#include <wx/app.h>
#include <wx/toplevel.h>

namespace szk
{
TPeselCtrl::TPeselCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxString& mask,
                       const wxPoint& pos, const wxSize& size, long style)
    : wxXmlMaskedTextCtrl(parent, id, mask, value, pos, size, style)
{
}

void TPeselCtrl::OnFocusLeft()
{
    if (!owningPanel || IsBeingDeleted())
        return;
    pending = true;
    CallAfter(
        [this]
        {
            // The focus left a window that is closing: nothing to check any more.
            wxWindow* top = wxGetTopLevelParent(this);
            if (!owningPanel || IsBeingDeleted() || !IsShownOnScreen() ||
                (top && (top->IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(top))))
                pending = false;
            else
                owningPanel->HandOverPendingPesel();
        });
}

bool TPeselCtrl::CheckOnServer()
{
    TEngineQuery query;
    long answer = 0;
    // A query that fails gives the same false as a number the engine rejects.
    if (!query.GetId(FormatCommand("<PESEL_SPRAWDZ WARTOSC=\"%s\"/>", GetEnteredText()), answer))
        return false;
    return answer == 1;
}
} // namespace szk
