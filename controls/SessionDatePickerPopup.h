// Drop-down calendar of the session date picker: a click on a day, or
// Enter, takes that day and closes it; Escape closes it unchanged.
#pragma once
#include <wx/calctrl.h>
#include <wx/combo.h>
#include <wx/generic/calctrlg.h>

namespace szk
{
class SessionDatePicker;

class SessionDatePickerPopup : public wxGenericCalendarCtrl, public wxComboPopup
{
public:
    explicit SessionDatePickerPopup(SessionDatePicker* owner) : owner(owner) {}

    // The calendar is made when it first drops down: making one is dearer
    // than the rest of a window's filters.
    bool LazyCreate() override { return true; }
    bool Create(wxWindow* parent) override;
    wxWindow* GetControl() override { return this; }
    void OnPopup() override;
    // What the picker's field shows after the calendar closes.
    wxString GetStringValue() const override;
    void SetStringValue(const wxString&) override {}
    wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;

    // Takes the day for the picker and closes the calendar.
    void Choose(const wxDateTime& day);

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    SessionDatePicker* owner;
};
} // namespace szk
