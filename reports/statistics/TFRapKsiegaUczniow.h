// The pupil register book of a school unit over a span of days: the unit
// chosen, its branch shown, the span preset from the unit's dates.
#pragma once
#include "controls/SessionDatePicker.h"
#include <wx/datetime.h>
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class TPJednostkaWybor;

class TFRapKsiegaUczniow : public wxDialog
{
public:
    explicit TFRapKsiegaUczniow(wxWindow* parent);

    wxString BuildCommand() const;
    wxString GetReportText() const { return reportText; }
    // Shows the unit's branch and presets the span from the unit's dates.
    void OnUnitChosen();

    TPJednostkaWybor* GetUnit() const { return unit; }
    wxTextCtrl* GetPath() const { return path; }
    SessionDatePicker* GetStartDate() const { return startDate; }
    SessionDatePicker* GetEndDate() const { return endDate; }

private:
    void OnOk(wxCommandEvent& event);
    bool CheckInputs();

    TPJednostkaWybor* unit = nullptr;
    wxTextCtrl* path = nullptr;
    SessionDatePicker* startDate = nullptr;
    SessionDatePicker* endDate = nullptr;
    wxString reportText;
};
} // namespace szk
