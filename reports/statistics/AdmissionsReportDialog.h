// The dialog of an admissions report: the base period, the window's own
// conditions, the depth of the list and the group. On "Ok" it runs its
// report in the background and keeps the page.
#pragma once
#include "controls/SessionDatePicker.h"
#include <wx/dialog.h>

class wxBoxSizer;
class wxSpinCtrl;

namespace szk
{
class TPWybGrupy;

class AdmissionsReportDialog : public wxDialog
{
public:
    // The base period from the window's calendar months before the day to the day.
    void SetDefaultDates(const wxDateTime& today = wxDateTime::Today());
    virtual wxString BuildCommand() const = 0;
    wxString GetReportText() const { return reportText; }

    SessionDatePicker* GetStartDate() const { return startDate; }
    SessionDatePicker* GetEndDate() const { return endDate; }
    wxSpinCtrl* GetDepth() const { return depth; }
    TPWybGrupy* GetGroupChooser() const { return group; }

protected:
    // The base period's box; months: the length of the default period.
    AdmissionsReportDialog(wxWindow* parent, int months);
    // The depth's and the group's boxes, after the window's own conditions.
    void AddDepthAndGroup();
    // The buttons under the window's last conditions, the dialog fitted.
    void Finish(const wxString& title);

    wxBoxSizer* main;
    SessionDatePicker* startDate = nullptr;
    SessionDatePicker* endDate = nullptr;
    wxSpinCtrl* depth = nullptr;
    TPWybGrupy* group = nullptr;

private:
    void OnOk(wxCommandEvent& event);

    int months;
    wxString reportText;
};
} // namespace szk
