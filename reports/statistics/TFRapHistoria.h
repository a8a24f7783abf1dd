// The history reports of learners' records over a day or a range of days:
// the certificates issued ("Historia wydanych zaświadczeń") or the changes
// ("Historia zmian"), by kinds, person kinds, group, recruitment and, from an
// operator's branch, the operator who made the entries. On "Ok" the dialog
// runs its report in the background and keeps the page.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxCheckBox;
class wxCheckListBox;
class wxComboBox;
class wxDatePickerCtrl;

namespace szk
{
class TPRapTypy;
class TPWybGrupy;

class TFRapHistoria : public wxDialog
{
public:
    enum class Kind
    {
        Certificates,
        Changes,
    };

    TFRapHistoria(wxWindow* parent, Kind kind);

    // The group can no longer be changed.
    void SetGroup(long id);
    void SetOperator(long id) { operatorId = id; }

    wxString BuildCommand() const;
    wxString GetReportText() const { return reportText; }

    wxDatePickerCtrl* GetStartDate() const { return startDate; }
    wxDatePickerCtrl* GetEndDate() const { return endDate; }
    wxCheckListBox* GetKinds() const { return kinds; }
    TPRapTypy* GetTypes() const { return types; }
    TPWybGrupy* GetGroupChooser() const { return group; }
    wxComboBox* GetRecruitment() const { return recruitment; }
    wxCheckBox* GetLinkBox() const { return link; }

private:
    bool CheckDates() const;
    wxString GetKindsXml() const;
    void SelectAllKinds(bool tick);
    void OnOk(wxCommandEvent& event);

    Kind kind;
    long operatorId = 0;
    TPRapTypy* types = nullptr;
    wxDatePickerCtrl* startDate = nullptr;
    wxDatePickerCtrl* endDate = nullptr;
    wxCheckListBox* kinds = nullptr;
    TPWybGrupy* group = nullptr;
    wxComboBox* recruitment = nullptr;
    wxArrayString recruitmentChoices;
    wxCheckBox* link = nullptr;
    wxString reportText;
};
} // namespace szk
