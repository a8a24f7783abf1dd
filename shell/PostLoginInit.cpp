#include "shell/PostLoginInit.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/EngineLibrary.h"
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

bool RunForcedPasswordChange(wxWindow* parent)
{
    const PasswordChangeReason reason = SessionPasswordChangeReason();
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
} // namespace szk
