// The occurrences report of a group: persons with the numbers of their
// learner records, narrowed by statuses, a recruitment, the dates of the
// person's first contact with the school and up to four condition rows on
// the counts, which go to the engine as rows (field, operator, value,
// joining word). On "Ok" the dialog runs its report in the background.
#pragma once
#include "controls/SessionDatePicker.h"
#include <wx/dialog.h>

#include <array>

class wxComboBox;
class wxStaticText;

namespace szk
{
class TPStatus;
class wxMaskedTextCtrl;

class TFRapWystapienia : public wxDialog
{
public:
    static constexpr int kRows = 4;

    TFRapWystapienia(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE);

    void SetGroupId(long id) { groupId = id; }
    // The recruitment chosen and its description.
    void SetPeriod(long id, const wxString& description);
    // The command; false, after the message, when the dates are the wrong
    // way round.
    bool BuildCommand(wxString& command) const;
    wxString GetReportText() const { return reportText; }

    TPStatus* GetStatuses() const { return statuses; }
    wxComboBox* GetField(int row) const { return fields[row]; }
    wxComboBox* GetOperator(int row) const { return operators[row]; }
    wxMaskedTextCtrl* GetValue(int row) const { return values[row]; }
    // The joining word in front of the row (rows 1 to 3).
    wxComboBox* GetJoiner(int row) const { return joiners[row]; }
    wxStaticText* GetPeriodLabel() const { return periodLabel; }
    SessionDatePicker* GetStartDate() const { return startDate; }
    SessionDatePicker* GetEndDate() const { return endDate; }

private:
    wxString RowsXml() const;
    void OnFieldSelected(int row);
    void OnChoosePeriod(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    long groupId = 0;
    long periodId = 0;
    TPStatus* statuses = nullptr;
    std::array<wxComboBox*, kRows> fields{};
    std::array<wxComboBox*, kRows> operators{};
    std::array<wxMaskedTextCtrl*, kRows> values{};
    std::array<wxComboBox*, kRows> joiners{}; // joiners[0] stays empty
    wxStaticText* periodLabel = nullptr;
    SessionDatePicker* startDate = nullptr;
    SessionDatePicker* endDate = nullptr;
    wxString reportText;
};
} // namespace szk
