/*
 * Decides whether the operator has to change the password, asks for the new one and sends it to
 * the engine. CheckPasswordChange holds the rule for both ways in: RunForcedPasswordChange uses
 * the loaded session, while ChangeDuePasswordFirst reads the few values itself before the session
 * loads. Both end in AskForNewPassword, whose result tells whether work may go on.
 */
#include "shell/PostLoginInit.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/SessionLoad.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "shell/TFZmianaHasla.h"
#include <memory>
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
// Days a password is valid for; 0 when the option is off.
long PasswordValidityDays(const wxString& validityOption)
{
    // Text that is no number and negative values also switch the check off: " 30 " gives 30, "abc"
    // and "-5" give 0.
    const wxString option = validityOption.Strip(wxString::both);
    long days = 0;
    if (option.empty() || option == "0" || !option.ToLong(&days) || days <= 0)
        return 0;
    return days;
}
} // namespace

PasswordChangeReason CheckPasswordChange(long forcedFlag, const wxString& validityOption,
                                         const wxDateTime& lastChange, const wxDateTime& bookingDate)
{
    // The forced flag is tested first, so it works without dates and with the validity option off.
    if (forcedFlag != 0)
        return PasswordChangeForced;
    const long days = PasswordValidityDays(validityOption);
    if (days == 0 || !lastChange.IsValid() || !bookingDate.IsValid())
        return PasswordChangeNone;
    // Times of day are dropped, so only calendar days count. With 30 days' validity, a password
    // changed on 1 June is due on 1 July, when elapsed reaches 30.
    const long elapsed = (bookingDate.GetDateOnly() - lastChange.GetDateOnly()).GetDays();
    return elapsed >= days ? PasswordChangeExpired : PasswordChangeNone;
}

PasswordChangeReason SessionPasswordChangeReason()
{
    return CheckPasswordChange(SessionOperator.forcePasswordChange,
                               SystemOptions.GetField("BezpWaznoscHasla"), SessionOperator.passwordChangeDate,
                               ParseDate(BookingDate));
}

namespace
{
bool AskForNewPassword(wxWindow* parent, PasswordChangeReason reason)
{
    if (reason == PasswordChangeNone)
        return true;
    const wxString text = reason == PasswordChangeForced
                              ? _(L"Zostało ustawiona wymuszona zmiana hasła.\nWprowadź nowe hasło.")
                              : _(L"Skończył się okres ważności Twojego hasła.\nWprowadź nowe hasło.");
    wxMessageBox(text, _(L"Informacja"), wxOK | wxICON_INFORMATION, parent);

    TFZmianaHasla dialog(parent, wxID_ANY);
    dialog.ForbidCurrentPassword(SessionOperator.id);
    // Cancelling means the operator may not go on.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The new password goes out as a digest, and the write's own result decides the answer.
    TEngineQuery query;
    return query.ExecuteWrite(FormatCommand("<OPERATOR_HASLO_ZMIEN ID_OPERATOR=\"%ld\" HASLO=\"%s\"/>",
                                            SessionOperator.id, EngineMd5Digest(dialog.GetNewPassword())));
}
} // namespace

bool RunForcedPasswordChange(wxWindow* parent)
{
    return AskForNewPassword(parent, SessionPasswordChangeReason());
}

bool ChangeDuePasswordFirst(wxWindow* parent, const wxString& userName, EarlySessionReads& kept)
{
    // Until the change the engine answers only these reads.
    auto record = std::make_unique<TEngineQuery>();
    if (!record->Execute(FormatCommand("<OPERATOR_DANE_UN USER_NAME=\"%s\"/>", userName), false))
        return true; // the session's own loading reports it
    // Set before the session is loaded, because the options below and the password dialog both
    // need the id.
    SessionOperator.id = record->GetFieldLong("ID_OPERATOR");
    const long forced = record->GetFieldLong("WYMUS_ZM_HASLA");
    const wxDateTime changed = ParseDate(record->GetField("DATA_ZM_HASLA"));
    // Noted only after a successful load, so a failed one is not taken as done.
    if (LoadSystemOptions(SystemOptions, SessionOperator.id))
        kept.systemOptionsOf = SessionOperator.id;
    const wxString validity = SystemOptions.GetField("BezpWaznoscHasla");
    // The booking day matters only to a validity counted, not to a change
    // already forced; the session reads it with the dictionaries.
    wxDateTime booked;
    // Otherwise booked stays invalid, which CheckPasswordChange accepts: it then answers forced or
    // none.
    if (forced == 0 && PasswordValidityDays(validity) != 0 && changed.IsValid())
    {
        LoadBookingDate();
        // Counted to the day the start's day closing will book.
        booked = ParseDate(BookingDate);
        const wxDateTime today = wxDateTime::Today();
        // With automatic closing on, a booking day of 10 June on 12 June is counted as 12 June; a
        // later booking day stays as it is.
        if (LocalSettings.autoDayClose != 0 && booked.IsValid() && booked.IsEarlierThan(today))
            booked = today;
    }
    const PasswordChangeReason reason = CheckPasswordChange(forced, validity, changed, booked);
    // His own change makes the record read stale.
    if (reason == PasswordChangeNone)
        kept.operatorRecord = std::move(record);
    return AskForNewPassword(parent, reason);
}
} // namespace szk
