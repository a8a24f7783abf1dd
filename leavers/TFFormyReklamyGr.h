// A group's restriction of the marketing survey: the group, a description
// and the items that a new learner of the group is asked.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class TPFormyReklamyAnkieta;
class TPWybGrupy;

class TFFormyReklamyGr : public wxDialog
{
public:
    explicit TFFormyReklamyGr(wxWindow* parent);

    // 0 for a new restriction; false when the survey could not be built.
    bool Load(long listId);
    bool Save();
    void ImportFromRestriction();

    TPWybGrupy* GetGroup() const { return group; }
    wxTextCtrl* GetDescription() const { return description; }
    TPFormyReklamyAnkieta* GetSurvey() const { return survey; }

private:
    long listId = 0;
    wxString changeNumber;
    TPWybGrupy* group = nullptr;
    wxTextCtrl* description = nullptr;
    TPFormyReklamyAnkieta* survey = nullptr;
};
} // namespace szk
