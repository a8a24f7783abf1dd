// Admissions after a secondary school: the base period, the months before
// the admission in which the school's completion is looked for, the depth
// of the list and the group. On "Ok" the dialog runs its report in the
// background and keeps the page.
#pragma once
#include "reports/statistics/AdmissionsReportDialog.h"

class wxSpinCtrl;

namespace szk
{
class TFPrzyjeciaPoLiceum : public AdmissionsReportDialog
{
public:
    // The base period six calendar months long.
    explicit TFPrzyjeciaPoLiceum(wxWindow* parent);

    wxString BuildCommand() const override;

    wxSpinCtrl* GetMonths() const { return months; }

private:
    wxSpinCtrl* months = nullptr;
};
} // namespace szk
