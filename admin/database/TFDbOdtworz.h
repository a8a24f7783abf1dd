// A backup restored by the engine as a new database of the additional-
// database folder; the open database stays as it is.
#pragma once
#include "admin/database/DatabaseCopyDialog.h"

class wxCheckBox;
class wxTextCtrl;

namespace szk
{
class TFDbOdtworz : public DatabaseCopyDialog
{
public:
    TFDbOdtworz(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    // Sends the restore; true when the engine made it (its report shown).
    bool RunRestore();

    wxTextCtrl* backupFile = nullptr;
    wxTextCtrl* targetFolder = nullptr;
    wxTextCtrl* targetName = nullptr;
    // The operator's consent to replace a database of the same name.
    wxCheckBox* replace = nullptr;

private:
    bool Run() override { return RunRestore(); }
};

void ShowDatabaseRestore(wxWindow* parent);
} // namespace szk
