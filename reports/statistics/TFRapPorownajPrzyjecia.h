// Comparison of admissions: a base period set against a list of further
// periods, for an element of the groups tree to a depth, optionally only
// the persons whose first contact with the school lies in the period. On
// "Ok" the dialog runs its report in the background and keeps the page.
#pragma once
#include "controls/SessionDatePicker.h"
#include <wx/dialog.h>

class wxCheckBox;
class wxSpinCtrl;

namespace szk
{
class TPRapListaPorownan;
class TPWybGrupy;

class TFRapPorownajPrzyjecia : public wxDialog
{
public:
    explicit TFRapPorownajPrzyjecia(wxWindow* parent);

    // The base period from three calendar months before the day to the day.
    void SetDefaultDates(const wxDateTime& today = wxDateTime::Today());
    wxString BuildCommand() const;
    wxString GetReportText() const { return reportText; }

    SessionDatePicker* GetStartDate() const { return startDate; }
    SessionDatePicker* GetEndDate() const { return endDate; }
    TPRapListaPorownan* GetPeriods() const { return periods; }
    wxSpinCtrl* GetDepth() const { return depth; }
    TPWybGrupy* GetGroupChooser() const { return group; }
    wxCheckBox* GetOnlyNewPersons() const { return onlyNew; }

private:
    bool AskForPeriod(const wxArrayString* current, wxArrayString& values);
    void OnOk(wxCommandEvent& event);

    SessionDatePicker* startDate = nullptr;
    SessionDatePicker* endDate = nullptr;
    TPRapListaPorownan* periods = nullptr;
    wxSpinCtrl* depth = nullptr;
    TPWybGrupy* group = nullptr;
    wxCheckBox* onlyNew = nullptr;
    wxString reportText;
};
} // namespace szk
