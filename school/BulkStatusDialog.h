// The dialog shared by the bulk status changes: a checked list of active
// persons and one action (a new status with its date and reason, a move of
// the status date, or the undo of the admission) written for every ticked
// person in turn, each row then showing its result and the engine's
// description. The windows supply the persons, the actions and their reasons.
#pragma once
#include "core/DomainCodes.h"
#include <optional>
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxButton;
class wxStaticText;

namespace szk
{
class wxCheckedListCtrl;
class wxComboBoxId;
class wxMaskedTextCtrl;
class wxXmlComboBox;

class BulkStatusDialog : public wxDialog
{
public:
    enum
    {
        ID_ACTION = 1,
        ID_CHECK_ALL = 2,
        ID_UNCHECK_ALL = 3,
    };
    // Action ids beyond the status codes.
    static constexpr long kActionDateChange = 100;
    static constexpr long kActionUndo = 101;

    // The action a run writes for every ticked person.
    struct Action
    {
        long id = 0; // a status code, kActionDateChange or kActionUndo
        wxString date;
        long reason = 0;
    };

    BulkStatusDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style);
    ~BulkStatusDialog() override;

    virtual void BuildActions(int status) = 0;

    // The chosen action once the operator confirmed it; none when nothing is
    // chosen or the question was refused.
    std::optional<Action> ConfirmAction();
    // The command that writes the action for one person.
    wxString PersonCommand(const Action& action, long clientId) const;
    // Writes the action for the person of the row; true when it succeeded.
    bool RunForPerson(long row, const Action& action, long clientId);
    int CountChecked() const;
    bool Validate() override;

    wxCheckedListCtrl* GetPersonList() const { return personList; }
    wxComboBoxId* GetActionList() const { return actionList; }
    wxMaskedTextCtrl* GetDateField() const { return dateField; }
    wxXmlComboBox* GetReasonBox() const { return reasonBox; }
    wxStaticText* GetHint() const { return hint; }
    wxButton* GetOkButton() const { return okButton; }
    wxButton* GetCancelButton() const { return cancelButton; }
    int GetListedStatus() const { return listedStatus; }
    // Whether a run wrote the action for the ticked persons.
    bool HasRun() const { return runDone; }

protected:
    // Lists the persons of the answer with running numbers; an answer without
    // rows says so. False when the command failed or nobody is listed.
    bool LoadPersons(const wxString& command);
    void AddPersonRow(long clientId, const wxString& surname, const wxString& name);
    // A parameter group's reasons; on failure the list stays as it was.
    bool LoadReasonList(const wxString& group, wxArrayString& list);
    // The reason box's items for the chosen action, after it was enabled.
    virtual void OfferReasons(long actionId) = 0;
    // The date field on the booking date, nothing chosen.
    void ResetActionInputs();
    void LockControls();

    void OnOk(wxCommandEvent& event);
    void OnActionSelected(wxCommandEvent& event);
    void OnCheckAll(wxCommandEvent& event);
    void OnUncheckAll(wxCommandEvent& event);

    int listedStatus = Code(LearnerStatus::Active);
    int rowCount = 0;
    // Reason sent with a date change: the date only moves.
    long dateChangeReason = 0;
    bool runDone = false;

    wxStaticText* hint = nullptr;
    wxButton* checkAllButton = nullptr;
    wxButton* uncheckAllButton = nullptr;
    wxCheckedListCtrl* personList = nullptr;
    wxStaticText* actionLabel = nullptr;
    wxComboBoxId* actionList = nullptr;
    wxStaticText* dateLabel = nullptr;
    wxMaskedTextCtrl* dateField = nullptr;
    wxStaticText* reasonLabel = nullptr;
    wxXmlComboBox* reasonBox = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;

private:
    void DoLayout();

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
