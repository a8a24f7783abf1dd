// The school calendar of an element of the group tree: the calendar in
// force (its own or the nearest one above it) as received, and three date
// pickers for the element's own calendar. Its command travels inside the
// element's save (GRUPA). Its controls are made when the page is first shown
// (or asked for): until then what is read is kept and saved as it stands.
#pragma once
#include <wx/datetime.h>
#include <wx/panel.h>

class wxTextCtrl;

namespace szk
{
class SessionDatePicker;

class TPKalendarzSzk : public wxPanel
{
public:
    TPKalendarzSzk(wxWindow* parent, wxWindowID id = wxID_ANY);

    // Finds and shows the calendar in force for elementId (the element
    // itself, or the parent of a new one); groupId is the element being
    // edited (0 when new). False when the find failed (its message shown).
    bool LoadCalendar(long elementId, long groupId);
    // The own dates all empty, or all set and ordered; otherwise false
    // after the message.
    bool ValidateCalendar();
    // The calendar element for the GRUPA command, or an empty text.
    wxString GetCalendarCommand() const;
    // Pickers off: the calendar is not touched by the save.
    void SetEditable(bool editable);

    long GetOwnCalendarId() const { return ownCalendarId; }
    // The controls, made first when they were not yet.
    wxTextCtrl* GetSourceText() const;
    wxTextCtrl* GetShownDate(int index) const;
    SessionDatePicker* GetPicker(int index) const;
    // Makes the controls (once) with what was read meanwhile.
    void MakeControls();

private:
    void ShowError(const wxString& message);
    // The own dates as the pickers hold them, or as kept.
    wxDateTime OwnDate(int index) const;

    long ownCalendarId = 0;
    // What is shown, kept while the controls are not made.
    wxString keptSource;
    wxString keptShown[3];
    wxDateTime keptOwn[3];
    bool editable = true;
    wxTextCtrl* source = nullptr;
    wxTextCtrl* shown[3] = {};
    SessionDatePicker* pickers[3] = {};
};
} // namespace szk
