// The program version record: an administrator publishes a signed version
// package (sending mode); at start-up a workstation is offered the newer
// version and downloads it (update mode).
#pragma once
#include <wx/dialog.h>

class wxButton;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TFVerUpdate : public wxDialog
{
public:
    enum Mode
    {
        Sending = 1,
        Update = 2
    };

    TFVerUpdate(wxWindow* parent, wxWindowID id, const wxString& title = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    void SetMode(int mode);
    // Reads the server's version record; false when it cannot be read.
    bool LoadVersion();
    bool ValidateUpload();
    // The downloaded package (update mode, after "Ok").
    wxString GetLocalFilePath() const { return localFile; }

    wxTextCtrl* GetVersionField() const { return versionField; }
    wxTextCtrl* GetFileField() const { return fileField; }
    wxStaticText* GetCurrentVersionLabel() const { return currentVersion; }
    wxButton* GetChooseButton() const { return chooseButton; }

private:
    void OnOk(wxCommandEvent& event);
    void ChooseFile(wxCommandEvent& event);
    bool Send();
    bool Download();

    int mode = Sending;
    wxString localFile;
    wxStaticText* currentVersion = nullptr;
    wxTextCtrl* versionField = nullptr;
    wxTextCtrl* fileField = nullptr;
    wxButton* chooseButton = nullptr;
    wxStaticBoxSizer* offerBox = nullptr;
};
} // namespace szk
