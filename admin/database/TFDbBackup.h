// A backup copy of the open database, written by the engine into the
// backup folder of the database settings; the engine's report is shown.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;
class wxDateTime;

namespace szk
{
class TFDbBackup : public wxDialog
{
public:
    TFDbBackup(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE);

    bool LoadDefaults();
    // Sends the backup; true when the engine made it (its report shown).
    bool RunBackup();

    // "<database name>_<YYYY-MM-DD>_<HHMMSS>.bac".
    static wxString DefaultFileName(const wxString& databaseFile, const wxDateTime& when);

    wxTextCtrl* folder = nullptr;
    wxTextCtrl* fileName = nullptr;
    wxTextCtrl* options = nullptr;

private:
    void OnOk(wxCommandEvent& event);
};

void ShowDatabaseBackup(wxWindow* parent);
} // namespace szk
