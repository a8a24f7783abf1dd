// The row "Data zmiany statusu" of the group messages' dialogs: a
// comparison and a day that filter the recipients by the day of the
// learner's last status change. Its controls' events reach the dialog by
// the ids given.
#pragma once
#include <wx/panel.h>

class wxComboBox;

namespace szk
{
class SessionDatePicker;

class StatusChangeDayRow : public wxPanel
{
public:
    StatusChangeDayRow(wxWindow* parent, int comparisonId, int dayId);

    // The operator may see the row and filter by the day.
    static bool MayFilter();
    // No day, "=".
    void Reset();
    // The condition's attributes of a recipients command; empty without a
    // day or while the row is hidden.
    wxString Attributes() const;

    wxComboBox* GetComparison() const { return comparison; }
    SessionDatePicker* GetDay() const { return day; }

private:
    wxComboBox* comparison;
    SessionDatePicker* day;
};
} // namespace szk
