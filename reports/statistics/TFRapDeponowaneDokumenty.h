// The deposited documents report: a group (fixed when opened from a group's
// branch), the learner statuses and, optionally, a recruitment. On "Ok" the
// dialog runs its report in the background and keeps the page.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxComboBox;

namespace szk
{
class TPCheckListaStatusUcznia;
class TPWybGrupy;

class TFRapDeponowaneDokumenty : public wxDialog
{
public:
    explicit TFRapDeponowaneDokumenty(wxWindow* parent);

    // The group can no longer be changed.
    void SetGroup(long id);
    wxString BuildCommand() const;
    wxString GetReportText() const { return reportText; }

    TPWybGrupy* GetGroupChooser() const { return group; }
    TPCheckListaStatusUcznia* GetStatuses() const { return statuses; }
    wxComboBox* GetRecruitment() const { return recruitment; }

private:
    bool CheckInputs() const;
    void OnOk(wxCommandEvent& event);

    TPWybGrupy* group = nullptr;
    TPCheckListaStatusUcznia* statuses = nullptr;
    wxComboBox* recruitment = nullptr;
    wxArrayString recruitmentChoices;
    wxString reportText;
};
} // namespace szk
