/*
 * Makes a dialog while the list idles and hands it over at the opening, or makes a new one then if
 * the waiting one no longer fits.
 */
#include "forms/DialogAhead.h"

#include "controls/WindowHelpers.h"
#include "core/SettingsGeneration.h"
#include "core/TSessionOperator.h"

namespace szk
{
DialogAhead::DialogAhead(wxWindow* list_, Maker make_, std::function<bool()> wanted_)
    : list(list_), make(std::move(make_)), wanted(std::move(wanted_))
{
    list->Bind(wxEVT_IDLE, &DialogAhead::OnIdle, this);
}

void DialogAhead::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (ready || !list->IsShown() || list->IsBeingDeleted() || AnyWindowAbove(list) || (wanted && !wanted()))
        return;
    // Noted before the making, so that a settings change during it leaves the dialog marked as
    // outdated.
    generation = SettingsGeneration();
    dateFormat = SessionDateFormat;
    ready = make();
}

wxDialog* DialogAhead::TakeDialog()
{
    wxDialog* taken = ready.get();
    // Emptied at once, so that a later idle moment can make the next dialog.
    ready = nullptr;
    if (taken && (taken->IsShown() || generation != SettingsGeneration() || dateFormat != SessionDateFormat))
    {
        taken->Destroy();
        taken = nullptr;
    }
    if (!taken)
        return make();
    // Where it opens had it been made now.
    taken->Centre(wxBOTH);
    return taken;
}
} // namespace szk
