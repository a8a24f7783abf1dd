// Popup of the date-time picker: a calendar, a time entry and an OK button.
#pragma once
#include <wx/calctrl.h>
#include <wx/combo.h>
#include <wx/panel.h>

namespace szk
{
class wxTimePickerCtrl;

class wxCustomDateTimePickerPopup : public wxPanel, public wxComboPopup
{
public:
    bool Create(wxWindow* parent) override;
    wxWindow* GetControl() override { return this; }
    void OnPopup() override;
    wxString GetStringValue() const override;
    wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;

    // The calendar's day at the time entered; invalid when either is.
    wxDateTime GetPopupDateTime() const;
    wxCalendarCtrl* GetCalendar() const { return calendar; }
    wxTimePickerCtrl* GetTimePicker() const { return timePicker; }

    void OnOk(wxCommandEvent& event);

private:
    void OnCharHook(wxKeyEvent& event);

    wxCalendarCtrl* calendar = nullptr;
    wxTimePickerCtrl* timePicker = nullptr;
};
} // namespace szk
