// The attendance report of the group shown: a school period (year and
// semester), an optional range of days and the depth of the list.
#pragma once
#include "controls/SessionDatePicker.h"
#include <wx/dialog.h>

class wxChoice;
class wxSpinCtrl;
class wxStaticText;

namespace szk
{
class wxMaskedTextCtrl;

class TFRapFrekwencja : public wxDialog
{
public:
    TFRapFrekwencja(wxWindow* parent, long groupId);

    // The year and semester of the group's period in force; false when the
    // engine's answer failed (its message shown).
    bool PresetPeriod();
    void SetYear(const wxString& text);
    wxString BuildCommand() const;
    wxString GetReportText() const { return reportText; }

    wxMaskedTextCtrl* GetYearField() const { return yearField; }
    wxStaticText* GetNextYear() const { return nextYear; }
    wxChoice* GetSemester() const { return semester; }
    SessionDatePicker* GetStartDate() const { return startDate; }
    SessionDatePicker* GetEndDate() const { return endDate; }
    wxSpinCtrl* GetDepth() const { return depth; }

private:
    void OnOk(wxCommandEvent& event);
    bool CheckInputs();
    void ShowNextYear();

    long groupId;
    wxMaskedTextCtrl* yearField = nullptr;
    wxStaticText* nextYear = nullptr;
    wxChoice* semester = nullptr;
    SessionDatePicker* startDate = nullptr;
    SessionDatePicker* endDate = nullptr;
    wxSpinCtrl* depth = nullptr;
    wxString reportText;
};
} // namespace szk
