// Log-in dialog: the first log-in with the choice of database, a log-in
// again and the control log-in of an administrator as another operator.
#pragma once
#include "core/LocalConfig.h"
#include <functional>
#include <vector>
#include <wx/dialog.h>

class wxChoice;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TLogin : public wxDialog
{
public:
    enum Mode
    {
        ModeFirst = 1,
        ModeAgain = 2,
        ModeControl = 3
    };

    TLogin(wxWindow* parent, wxWindowID id, const wxString& title = wxString(),
           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
           long style = wxDEFAULT_DIALOG_STYLE);

    // Modal; 1 after an accepted log-in, 0 otherwise.
    int ShowLogin();
    int ShowRelogin();
    int ShowControlLogin();

    wxString GetUserName() const { return userName; }
    // HTML of the start page from the accepted log-in.
    wxString GetSessionAnswer() const { return sessionAnswer; }

    virtual wxString BuildLoginCommand(const wxString& user, const wxString& passwordDigest,
                                       const wxString& controller);

    // Fills the database choice from the configuration file (empty: the one
    // in the working directory) and selects the first entry.
    void FillDatabaseList(const wxString& configFile = wxString());
    const std::vector<DatabaseEntry>& GetDatabaseEntries() const { return entries; }
    void SetMode(int newMode) { mode = newMode; }
    int GetMode() const { return mode; }

    // One attempt with the fields as they stand; true when accepted (the
    // dialog is then ended with 1).
    bool TryLogin();

    // Work done on the main thread while the engine checks a log-in's
    // password on a thread of its own; it must send no engine command.
    void SetWorkWhileLoggingIn(std::function<void()> work) { workWhileLoggingIn = std::move(work); }
    // ShowLogin opens a lone database file while the operator types (its
    // answer is taken at OK).
    void SetOpenWhileTyping(bool on) { openWhileTyping = on; }

    wxTextCtrl* GetUserField() const { return userField; }
    wxTextCtrl* GetPasswordField() const { return passwordField; }
    wxChoice* GetDatabaseChoice() const { return databaseChoice; }

private:
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnCloseBox(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    int ShowInMode(int newMode, bool withDatabase);
    bool OpenChosenDatabase();
    void OpenLoneDatabaseAhead();

    wxString macAddress;
    wxString ipAddress;
    wxString computerName;
    wxString sessionAnswer;
    wxString userName;
    int mode = ModeFirst;
    std::function<void()> workWhileLoggingIn;
    bool openWhileTyping = false;

    std::vector<DatabaseEntry> entries;
    wxStaticText* databaseLabel = nullptr;
    wxTextCtrl* userField = nullptr;
    wxTextCtrl* passwordField = nullptr;
    wxChoice* databaseChoice = nullptr;
};

// The picture heading the dialog, relative to the working directory.
extern const char* const LoginPicturePath;
// Per-user setting: the user name of the last accepted log-in.
extern const char* const LastUserNameKey;

// The log-in command text; the user name is escaped, the rest goes as it is
// (digest, controller and connection details come from the program itself).
wxString FormatLoginCommand(const wxString& user, const wxString& passwordDigest, const wxString& controller,
                            const wxString& mac, const wxString& ip, const wxString& computer);

// Start of the current session (the idle and session-length locks count from it).
extern wxDateTime SessionLoginTime;
} // namespace szk
