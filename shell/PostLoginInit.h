// Checks after log-in: a password change forced by the administrator or due
// to the password's validity running out.
#pragma once
#include <wx/datetime.h>
#include <wx/string.h>

class wxWindow;

namespace szk
{
struct EarlySessionReads;

enum PasswordChangeReason
{
    PasswordChangeNone = 0,
    PasswordChangeForced = 1,
    PasswordChangeExpired = 2
};

// validityOption: the system option "BezpWaznoscHasla" as stored ("" or "0":
// off). Without a date of the last change the validity is not counted.
PasswordChangeReason CheckPasswordChange(long forcedFlag, const wxString& validityOption,
                                         const wxDateTime& lastChange, const wxDateTime& bookingDate);

// The same for the logged-in operator, the system options and the booking date.
PasswordChangeReason SessionPasswordChangeReason();

// Asks for a new password when one is needed and saves it; true when the
// operator may go on working.
bool RunForcedPasswordChange(wxWindow* parent);

// The same before the session is loaded, from the few reads the engine
// answers while the change is due (the booking day as the start's day
// closing will make it); true when the operator may go on. What it read and
// the session load may use goes to kept.
bool ChangeDuePasswordFirst(wxWindow* parent, const wxString& userName, EarlySessionReads& kept);
} // namespace szk
