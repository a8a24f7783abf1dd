// One status of web enrolments or enquiries: its name, comment, whether it
// is inactive and whether a call must come first. The predefined ones
// (codes up to 3) are shown but not saved.
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TEngineRecordset;
struct WebHandlingKind;

class TWWW_StatusDef : public wxDialog
{
public:
    TWWW_StatusDef(wxWindow* parent, const WebHandlingKind& kind);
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

    const WebHandlingKind& kind;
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
