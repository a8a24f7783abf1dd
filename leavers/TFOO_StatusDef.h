// One leaver status: its name, comment, whether it is inactive and whether
// a call must come first; the code is the engine's and never changes.
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TEngineRecordset;

class TFOO_StatusDef : public wxDialog
{
public:
    explicit TFOO_StatusDef(wxWindow* parent);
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
