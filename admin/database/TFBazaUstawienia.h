// The database's backup settings: the folders of backups and additional
// databases, the automatic backup's days and its FTP upload.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace szk
{
class wxMaskedTextCtrl;

class TFBazaUstawienia : public wxDialog
{
public:
    TFBazaUstawienia(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE);

    bool LoadSettings();
    // Checks and saves; true when the engine took the settings.
    bool SaveSettings();
    bool ValidateDay();

    // Monday first; any character but "0" checks its day.
    static wxString DayMask(const bool days[7]);

    wxTextCtrl* backupFolder = nullptr;
    wxTextCtrl* databasesFolder = nullptr;
    wxMaskedTextCtrl* day = nullptr;
    wxCheckBox* monthEnd = nullptr;
    wxCheckBox* weekdayNames = nullptr;
    wxCheckBox* weekdays[7] = {};
    wxCheckBox* ftpSend = nullptr;
    wxTextCtrl* ftpServer = nullptr;
    wxTextCtrl* ftpUser = nullptr;
    // Empty keeps the stored password; the stored one is never shown.
    wxTextCtrl* ftpPassword = nullptr;

private:
    void OnOk(wxCommandEvent& event);

    // The settings' change counter as read, sent with their save.
    wxString settingsCounter;
};

void ShowDatabaseSettings(wxWindow* parent);
} // namespace szk
