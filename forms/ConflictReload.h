// What an edit dialog does when its save was refused because another
// workstation wrote the record after the dialog read it.
#pragma once
#include "controls/FormWalkers.h"

#include <functional>
#include <vector>

class wxWindow;
class wxString;

namespace szk
{
using TShownValuesFn = std::function<std::vector<TShownValue>()>;

// Takes what the dialog shows when it is shown (after its load) as the values
// read, so that a refused save lists only what was typed since. Without it
// every shown value that differs from the data read again is listed.
void KeepValuesAsRead(wxWindow* dialog);
void KeepValuesAsRead(wxWindow* dialog, const TShownValuesFn& shownValues);

// Asks whether to read the record again; on "Tak" runs the reload and then
// shows, field by field, what the user had typed that differs from the data
// read, so that nothing typed is lost from sight. True when reloaded.
bool OfferReloadAfterConflict(wxWindow* dialog, const std::function<bool()>& reload);
// The same for a dialog whose fields are not bound controls: shownValues
// lists what it shows, before and after the reload.
bool OfferReloadAfterConflict(wxWindow* dialog, const std::function<bool()>& reload,
                              const TShownValuesFn& shownValues);

// Sends an edit dialog's save; when another workstation wrote the record
// after the dialog read it, offers the reload. True when saved (id, when
// given, then holds the saved record's id).
bool SaveEditOrOfferReload(wxWindow* dialog, const wxString& command, long* id,
                           const std::function<bool()>& reload);
bool SaveEditOrOfferReload(wxWindow* dialog, const wxString& command, long* id,
                           const std::function<bool()>& reload, const TShownValuesFn& shownValues);
} // namespace szk
