// A backup copy of the open database, written by the engine into the
// backup folder of the database settings; the engine's report is shown.
#pragma once
#include "admin/database/DatabaseCopyDialog.h"

class wxTextCtrl;
class wxDateTime;

namespace szk
{
class TFDbBackup : public DatabaseCopyDialog
{
public:
    TFDbBackup(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE);

    // Sends the backup; true when the engine made it (its report shown).
    bool RunBackup();

    // "<database name>_<YYYY-MM-DD>_<HHMMSS>.bac".
    static wxString DefaultFileName(const wxString& databaseFile, const wxDateTime& when);

    wxTextCtrl* folder = nullptr;
    wxTextCtrl* fileName = nullptr;

private:
    bool Run() override { return RunBackup(); }
};

void ShowDatabaseBackup(wxWindow* parent);
} // namespace szk
