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
class IDialog;

using TShownValuesFn = std::function<std::vector<TShownValue>()>;

// What a dialog of any controls shows (ShownControlValues): every input
// control below it, bound or not, with its caption and its text as shown.
TShownValuesFn ShownControlsOf(wxWindow* dialog);

// The same two steps for a dialog of any controls, its shown values those
// of ShownControlsOf: the values as read kept when it is shown, and its save
// (a new record's or an edit's; id, when given, answers the saved record's
// id), which offers the reload when another workstation wrote the record.
void KeepControlValuesAsRead(wxWindow* dialog);
// For a window that is no dialog (no start of its own): takes what it shows
// now, after a load, as the values read.
void TakeControlValuesAsRead(wxWindow* window);
// The same with the window's own list of what it shows.
void TakeValuesAsRead(wxWindow* window, const std::vector<TShownValue>& values);
bool SaveOrOfferReload(wxWindow* dialog, const wxString& command, const std::function<bool()>& reload,
                       long* id = nullptr);

// A one-record dialog's edit: its save ("Ok" or the id road), refused
// because another workstation wrote the record after it was read, offers
// to read the record again (Load of its id) and then lists what was typed;
// the values as read are what the dialog shows at its start.
void OfferReloadOnConflict(IDialog& dialog);

// Takes what the dialog shows when it is shown (after its load) as the values
// read, so that a refused save lists only what was typed since. Without it
// every shown value that differs from the data read again is listed.
void KeepValuesAsRead(wxWindow* dialog);
void KeepValuesAsRead(wxWindow* dialog, const TShownValuesFn& shownValues);
// A page made after the dialog was shown, filled from what was read at its
// start: the values it shows join those read, so that a refused save does
// not list them as typed.
void KeepPageValuesAsRead(wxWindow* dialog, const std::vector<TShownValue>& pageValues);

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
