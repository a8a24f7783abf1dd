// Base of the enrolment panels of a learner or ward: the group, the person
// type, the recruitment period of a new record, the candidate flag, the
// pupil-book symbol and number, the album and ID-card numbers, the admission
// date and the planned end of study. The derived panels create the controls
// and hand them to the base; everything else is done here. The panel reads
// but never writes: its owner puts its texts into the person transaction.
#pragma once
#include "core/SharedQueries.h"
#include "core/TEngineQuery.h"
#include <wx/panel.h>

class wxButton;
class wxCheckBox;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class wxMaskedTextCtrl;
class wxXmlMaskedTextCtrl;

class TPUczen : public wxPanel
{
public:
    // Window ids of the controls the event table binds.
    static constexpr int GroupButtonId = 1;
    static constexpr int CandidateBoxId = 2;
    static constexpr int BookListId = 100;
    static constexpr int TypeListId = 101;
    static constexpr int IntakeListId = 102;

    TPUczen(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize);
    ~TPUczen() override;

    void EnablePlannedEnd();
    bool LoadClient(long clientId);
    bool LoadFromAnswer(TEngineQuery& answer);

    // The person kind of the type list's text (0 for any other text).
    int GetPersonKind() const;
    wxString GetAttributes();
    wxString GetPlannedEndCommand() const;
    wxString GetStatusChangeCommand() const;
    long GetGroupId() const { return groupId; }
    wxString GetRemarks() const { return remarks; }
    long GetDataId() const { return dataId; }
    // The change counter of the client read last (ZMIANA_NR).
    wxString GetClientCounter() const { return clientAnswer.GetField("ZMIANA_NR"); }
    long GetClientId() const { return clientId; }
    int GetStatus() const { return status; }
    const wxString& GetBookSymbol() const { return bookSymbol; }
    long GetLimit() const { return limit; }

    // Checks and group changes
    bool ConfirmAdmission();
    bool Validate() override;
    wxString ComputePlannedEnd();
    void ChooseGroup();
    void SetGroup(long groupId);
    void SetTypeFromGroup(int kind);
    void ShowCandidateCount();
    bool CheckCandidateLimit();
    void SetAdmitted(bool value) { admitted = value; }

    void ShowActiveState();
    void ShowCandidateState();
    void UpdateNumberColour();

    // The data of the group last chosen in the panel.
    TGroupInfo groupData;

    // Controls, set by the derived panel (each may be null unless noted).
    wxButton* groupButton = nullptr;
    wxStaticText* groupName = nullptr;
    wxComboBox* typeList = nullptr; // required
    wxStaticText* intakeLabel = nullptr;
    wxComboBox* intakeList = nullptr;
    wxCheckBox* candidateBox = nullptr; // required
    wxStaticText* direction = nullptr;
    wxStaticText* pathText = nullptr;
    wxStaticText* bookLabel = nullptr;
    wxStaticText* plannedEndLabel = nullptr;   // required
    wxXmlMaskedTextCtrl* plannedEnd = nullptr; // required
    wxComboBox* bookList = nullptr;            // required
    wxTextCtrl* number = nullptr;              // required
    wxTextCtrl* albumNumber = nullptr;
    wxTextCtrl* cardNumber = nullptr;
    wxMaskedTextCtrl* admissionDate = nullptr; // required

protected:
    // Called by the derived constructor once the controls are set.
    void InitControls();

private:
    void ConfigureControls();
    bool LoadPlannedEnd();
    bool CountLearners(long& count);
    void ShowError(const wxString& message, wxWindow* focus = nullptr);

    void OnBookSelected(wxCommandEvent& event);
    void OnIntakeSelected(wxCommandEvent& event);
    void OnTypeSelected(wxCommandEvent& event);
    void OnCandidateClicked(wxCommandEvent& event);
    void OnGroupButton(wxCommandEvent& event);

    long groupId = 0;
    long branch = 0;
    long clientId = 0;
    long dataId = 0;
    long additionalDataId = 0;
    long intakeId = 0;
    int status = 1;
    wxString groupNameText;
    // The person kind the group's school takes; 0 when it names none.
    int groupKind = 0;
    wxString remarks;
    wxString statusDate;
    wxString bookSymbol;
    long studyLength = 0;
    wxString studyUnit;
    long startingPeriod = 0;
    bool plannedEndEnabled = false;
    // The type shown was chosen by the operator or loaded with the record.
    bool typeChosen = false;
    wxString loadedPlannedEnd;
    wxString loadedAdmission;
    TEngineQuery clientAnswer;
    TEngineQuery groupAnswer;
    bool admitted = false;
    long limit = 0;
    long limitGroup = 0;
    long lastCountedLimitGroup = 0;
};

// The person kind of a type text and back; 0 / empty when unknown.
int PersonKindOfTypeText(const wxString& text);
wxString TypeTextOfPersonKind(int kind);
// The mask of a planned end of study: month and year under the system
// option "DataZakonczeniaMiesiacRok", otherwise the operator's date format.
wxString PlannedEndMask();
} // namespace szk
