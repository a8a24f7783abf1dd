// Admissions after a secondary school: the base period, the months before
// the admission in which the school's completion is looked for, the depth
// of the list and the group. On "Ok" the dialog runs its report in the
// background and keeps the page.
#pragma once
#include "controls/SessionDatePicker.h"
#include <wx/dialog.h>

class wxSpinCtrl;

namespace szk
{
class TPWybGrupy;

class TFPrzyjeciaPoLiceum : public wxDialog
{
public:
    explicit TFPrzyjeciaPoLiceum(wxWindow* parent);

    // The base period from six calendar months before the day to the day.
    void SetDefaultDates(const wxDateTime& today = wxDateTime::Today());
    wxString BuildCommand() const;
    wxString GetReportText() const { return reportText; }

    SessionDatePicker* GetStartDate() const { return startDate; }
    SessionDatePicker* GetEndDate() const { return endDate; }
    wxSpinCtrl* GetMonths() const { return months; }
    wxSpinCtrl* GetDepth() const { return depth; }
    TPWybGrupy* GetGroupChooser() const { return group; }

private:
    void OnOk(wxCommandEvent& event);

    SessionDatePicker* startDate = nullptr;
    SessionDatePicker* endDate = nullptr;
    wxSpinCtrl* months = nullptr;
    wxSpinCtrl* depth = nullptr;
    TPWybGrupy* group = nullptr;
    wxString reportText;
};
} // namespace szk
