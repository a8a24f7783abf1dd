// Answers a test gives the log-in dialog and the first administrator's
// dialog, as a user fills them.
#pragma once
#include "shell/TFFirstAdmin.h"
#include "shell/TLogin.h"
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace szk::test
{
// Fills the user name and password (when given) and presses OK; the
// dialog's result is 1 when the engine let the operator in.
class LogInAs : public wxExpectModalBase<TLogin, LogInAs>
{
public:
    LogInAs(const char* user = nullptr, const char* password = nullptr) : user(user), password(password) {}

protected:
    int OnInvoked(TLogin* dialog) const override
    {
        if (user)
            dialog->GetUserField()->ChangeValue(user);
        if (password)
            dialog->GetPasswordField()->ChangeValue(password);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog);
        dialog->ProcessWindowEvent(ok);
        return dialog->GetSessionAnswer().empty() ? 0 : 1;
    }

private:
    const char* user;
    const char* password;
};

// The first administrator of a new database: "admin" / "tajne1".
class FirstAdministrator : public wxExpectModalBase<TFFirstAdmin, FirstAdministrator>
{
protected:
    int OnInvoked(TFFirstAdmin* dialog) const override
    {
        dialog->GetUserField()->ChangeValue("admin");
        dialog->GetPasswordField()->ChangeValue("tajne1");
        dialog->GetRepeatField()->ChangeValue("tajne1");
        return wxID_OK;
    }
};
} // namespace szk::test
