// A serial printout: one template for many persons, narrowed by group,
// statuses and recruitment period (or a fixed person list), the persons
// ticked in a list the engine prepares, then printed in one command;
// envelopes for the same persons once the printout was printed.
#pragma once
#include "core/PrinterSettings.h"
#include "core/TEngineQuery.h"
#include "forms/templateprint/TTemplateFieldForm.h"
#include <wx/dialog.h>

class wxFlexGridSizer;
class wxStaticBoxSizer;
class wxStaticText;
class wxPanel;

namespace szk
{
class TPStatus;
class TPWybGrupy;
class wxXmlComboBox;

class TFWydrSer : public wxDialog
{
public:
    TFWydrSer(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    bool LoadTemplate(long templateId, long groupId);
    bool HasTemplate() const { return templateId != 0; }
    void SetPersonListId(long listId) { personListId = listId; }
    void SetExtraFields(const wxString& values) { extraValues = values; }
    void HideStatuses();
    void HideRecruitment();
    void HideGroup();
    void HideSecondFields();

    // The list-of-persons command "Ok" runs.
    wxString BuildPersonListCommand() const;
    wxString BuildPrintCommand(const wxString& persons) const;
    void OnOk();
    void PrintEnvelopes(const wxString& persons);

    TPStatus* GetStatusPanel() const { return statusPanel; }
    TPWybGrupy* GetGroupPanel() const { return groupPanel; }
    wxXmlComboBox* GetRecruitmentChoice() const { return recruitmentChoice; }
    int GetLastResult() const { return lastResult; }

private:
    long templateId = 0;
    long linkedTemplateId = 0;
    long personListId = 0;
    wxString condition;
    int format = 1;
    int envelopes = 0;
    int lastResult = wxID_CANCEL;
    wxString extraValues;
    PrinterSettings pageSettings;
    TEngineQuery query;
    TTemplateFieldForm firstFields;
    TTemplateFieldForm secondFields;

    wxStaticText* descriptionText;
    TPStatus* statusPanel;
    TPWybGrupy* groupPanel;
    wxPanel* recruitmentPanel;
    wxXmlComboBox* recruitmentChoice;
    wxStaticBoxSizer* secondBox;
    wxFlexGridSizer* top;
};
} // namespace szk
