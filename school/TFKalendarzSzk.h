// The school calendar of one direction or group in a window of its own: the
// calendar page, saved with the element (GRUPA EDYTUJ carrying the calendar
// command) on OK.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class TPKalendarzSzk;

class TFKalendarzSzk : public wxDialog
{
public:
    TFKalendarzSzk(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE);

    // Shows the calendar in force for the group; false when the find failed.
    bool Load(long groupId);
    // Checks the dates and saves them with the group; false (after the
    // message) when they were refused.
    bool Save();

    TPKalendarzSzk* GetPage() const { return page; }
    long GetGroupId() const { return groupId; }

private:
    void OnOk(wxCommandEvent& event);

    long groupId = 0;
    TPKalendarzSzk* page;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
