// "Raport SIO": the pupils' report for the state education information
// system, of the school or of a group, on the census date the program
// chooses. Its OK gives the report's command (made on the report's page).
#pragma once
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

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
