// "Raport SIO": the pupils' report for the state education information
// system, of the school or of a group, on the census date the program
// chooses. It keeps the page and the report's data of its answer.
#pragma once
#include <string>
#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;

namespace szk
{
class TFRapSio : public wxDialog
{
public:
    explicit TFRapSio(wxWindow* parent);

    void SetGroupId(long id) { groupId = id; }
    // Fills the date and the birth-date range for the month (1 to 12) and
    // year, with the system option "SioZakresDat" (1 or 2: fixed).
    void InitBirthDateRange(int month, int year, long rangeOption);
    wxString BuildCommand() const;

    wxString GetReportText() const { return reportText; }
    // The DANE element of the answer as UTF-8 text; empty when it had none.
    const std::string& GetReportData() const { return reportData; }

    wxChoice* GetDateChoice() const { return dateChoice; }
    wxCheckBox* GetRecruitmentSplit() const { return recruitments; }
    wxCheckBox* GetProfessionSplit() const { return professions; }
    wxChoice* GetRangeChoice() const { return rangeChoice; }

private:
    void OnOk(wxCommandEvent& event);

    long groupId = 0;
    wxChoice* dateChoice = nullptr;
    wxCheckBox* recruitments = nullptr;
    wxCheckBox* professions = nullptr;
    wxChoice* rangeChoice = nullptr;
    wxString reportText;
    std::string reportData;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
