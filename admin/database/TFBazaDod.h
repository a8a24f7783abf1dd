// One additional database: its description, its file in the additional-
// database folder (checked by the engine) and whether writes are allowed.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class wxXmlCheckBox;
class wxXmlTextCtrl;

class TFBazaDod : public wxDialog
{
public:
    TFBazaDod(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_DIALOG_STYLE);

    // A new record (0) or a stored one; false when it could not be read.
    bool LoadRecord(long id);
    bool Validate() override;
    // Checks and saves; true when the engine took the record.
    bool SaveRecord();

    wxXmlTextCtrl* file = nullptr;
    wxXmlTextCtrl* description = nullptr;
    wxXmlCheckBox* writable = nullptr;

private:
    void OnOk(wxCommandEvent& event);

    long recordId = 0;
    wxString ownId;
    long changeCounter = 0;
};
} // namespace szk
