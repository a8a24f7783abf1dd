// "Foldery": the machine-data module's six folders, parameters of group
// BAZA_DANYCH (FOLDER_KOPII shared with the backup windows). The paths are
// typed; their "Folder" buttons stay disabled.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class TFTabBazaUstawienia : public wxDialog
{
public:
    TFTabBazaUstawienia(wxWindow* parent, wxWindowID id = wxID_ANY);

    static constexpr int kFolders = 6;
    // The parameter name of a row.
    static const char* FolderName(int row);

    // Fills the fields from the group; false when the read failed.
    bool LoadSettings();
    // Saves the six paths in one command under the group's counter read;
    // true when the engine took them (a refusal, a save made since among
    // them, is shown and the window stays).
    bool SaveSettings();

    wxTextCtrl* GetPathField(int row) const { return paths[row]; }

private:
    wxTextCtrl* paths[kFolders] = {};
    wxString groupCounter;
};

void ShowCutDataFolders(wxWindow* parent);
} // namespace szk
