// One status of a status list: its name, comment, whether it is inactive
// and whether a call must come first. Where the list's kind fixes them, the
// predefined ones (codes up to 3) are shown but not saved; the code is the
// engine's and never changes.
#pragma once

#include "forms/StatusListKind.h"

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TEngineRecordset;

class TFStatusDef : public wxDialog
{
public:
    TFStatusDef(wxWindow* parent, const StatusListKind& kind);
    // The rows listed beside it, for the check of a repeated name.
    void SetStatusList(TEngineRecordset* rows) { listed = rows; }
    bool Load(long parameterId);

    wxTextCtrl* GetNameField() const { return name; }
    wxTextCtrl* GetCommentField() const { return comment; }
    wxCheckBox* GetInactiveBox() const { return inactive; }
    wxCheckBox* GetCallBox() const { return call; }
    wxStaticText* GetIdLabel() const { return idLabel; }
    wxButton* GetOkButton() const { return ok; }

private:
    bool CheckInput();
    void OnOk(wxCommandEvent& event);

    const StatusListKind kind;
    long parameterId = 0;
    long code = 0;
    long changeNumber = 0;
    TEngineRecordset* listed = nullptr;
    wxStaticText* idLabel = nullptr;
    wxTextCtrl* name = nullptr;
    wxTextCtrl* comment = nullptr;
    wxCheckBox* inactive = nullptr;
    wxCheckBox* call = nullptr;
    wxButton* ok = nullptr;
    wxButton* cancel = nullptr;
};
} // namespace szk
