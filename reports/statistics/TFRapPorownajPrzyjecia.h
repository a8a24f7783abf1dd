// Comparison of admissions: a base period set against a list of further
// periods, for an element of the groups tree to a depth, optionally only
// the persons whose first contact with the school lies in the period. On
// "Ok" the dialog runs its report in the background and keeps the page.
#pragma once
#include "reports/statistics/AdmissionsReportDialog.h"

class wxCheckBox;

namespace szk
{
class TPRapListaPorownan;

class TFRapPorownajPrzyjecia : public AdmissionsReportDialog
{
public:
    // The base period three calendar months long.
    explicit TFRapPorownajPrzyjecia(wxWindow* parent);

    wxString BuildCommand() const override;

    TPRapListaPorownan* GetPeriods() const { return periods; }
    wxCheckBox* GetOnlyNewPersons() const { return onlyNew; }

private:
    bool AskForPeriod(const wxArrayString* current, wxArrayString& values);

    TPRapListaPorownan* periods = nullptr;
    wxCheckBox* onlyNew = nullptr;
};
} // namespace szk
