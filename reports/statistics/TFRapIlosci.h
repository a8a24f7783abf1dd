// The pupil counts dialogs: by directions and groups at a date of currency
// (with the depth of the list), or by year of birth. On "Ok" the dialog runs
// its report in the background and keeps the page that comes back.
#pragma once
#include "controls/SessionDatePicker.h"
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxComboBox;
class wxSpinCtrl;

namespace szk
{
class TPRapStatusy;
class TPRapTypy;
class TPWybGrupy;

class TFRapIlosci : public wxDialog
{
public:
    enum class Kind
    {
        ByGroups,
        ByBirthYear,
    };

    TFRapIlosci(wxWindow* parent, Kind kind);

    wxString BuildCommand() const;
    wxString GetReportText() const { return reportText; }

    TPRapStatusy* GetStatuses() const { return statuses; }
    TPRapTypy* GetTypes() const { return types; }
    TPWybGrupy* GetGroupChooser() const { return group; }
    wxSpinCtrl* GetDepth() const { return depth; }
    wxComboBox* GetRecruitment() const { return recruitment; }

private:
    void OnOk(wxCommandEvent& event);
    long RecruitmentId() const;

    Kind kind;
    TPRapTypy* types = nullptr;
    TPRapStatusy* statuses = nullptr;
    wxSpinCtrl* depth = nullptr;
    TPWybGrupy* group = nullptr;
    wxComboBox* recruitment = nullptr;
    wxArrayString recruitmentChoices;
    SessionDatePicker* currencyDate = nullptr;
    wxString reportText;
};
} // namespace szk
