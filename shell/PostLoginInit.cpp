#include "shell/PostLoginInit.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "shell/TFZmianaHasla.h"
#include <wx/msgdlg.h>

namespace szk
{
PasswordChangeReason CheckPasswordChange(long forcedFlag, const wxString& validityOption,
                                         const wxDateTime& lastChange, const wxDateTime& bookingDate)
{
    if (forcedFlag != 0)
        return PasswordChangeForced;
    const wxString option = validityOption.Strip(wxString::both);
    if (option.empty() || option == "0")
        return PasswordChangeNone;
    long days = 0;
    if (!option.ToLong(&days) || days <= 0)
        return PasswordChangeNone;
    if (!lastChange.IsValid() || !bookingDate.IsValid())
        return PasswordChangeNone;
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
    if (dialog.ShowModal() != wxID_OK)
        return false;
    TEngineQuery query;
    return query.ExecuteWrite(FormatCommand("<OPERATOR_HASLO_ZMIEN ID_OPERATOR=\"%ld\" HASLO=\"%s\"/>",
                                            SessionOperator.id, EngineMd5Digest(dialog.GetNewPassword())));
}
} // namespace

bool RunForcedPasswordChange(wxWindow* parent)
{
    return AskForNewPassword(parent, SessionPasswordChangeReason());
}

bool ChangeDuePasswordFirst(wxWindow* parent, const wxString& userName)
{
    // Until the change the engine answers only these reads.
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<OPERATOR_DANE_UN USER_NAME=\"%s\"/>", userName), false))
        return true; // the session's own loading reports it
    SessionOperator.id = query.GetFieldLong("ID_OPERATOR");
    const long forced = query.GetFieldLong("WYMUS_ZM_HASLA");
    const wxDateTime changed = ParseDate(query.GetField("DATA_ZM_HASLA"));
    LoadSystemOptions(SystemOptions, SessionOperator.id);
    LoadBookingDate();
    // Counted to the day the start's day closing will book.
    wxDateTime booked = ParseDate(BookingDate);
    const wxDateTime today = wxDateTime::Today();
    if (LocalSettings.autoDayClose != 0 && booked.IsValid() && booked.IsEarlierThan(today))
        booked = today;
    return AskForNewPassword(
        parent, CheckPasswordChange(forced, SystemOptions.GetField("BezpWaznoscHasla"), changed, booked));
}
} // namespace szk
