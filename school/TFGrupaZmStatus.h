// Status change of a group's active pupils: one action (a new status with
// its date and reason, a move of the status date, or the undo of the
// admission) written for every ticked pupil in turn, each row then showing
// its result and the engine's description.
#pragma once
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

class TFGrupaZmStatus : public wxDialog
{
public:
    enum
    {
        ID_ACTION = 1,
        ID_CHECK_ALL = 2,
        ID_UNCHECK_ALL = 3,
    };
    // Action codes beyond the status codes.
    static constexpr long kActionDateChange = 100;
    static constexpr long kActionUndo = 101;

    TFGrupaZmStatus(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER);
    ~TFGrupaZmStatus() override;

    // Pupils, reason lists and actions of the group.
    void LoadGroup(long groupId);
    bool LoadPupils();
    void LoadReasonLists();
    virtual void BuildActions(int status);

    // The command of one pupil with "%ld" for the client id; "" when nothing
    // is to be sent (a question refused).
    wxString BuildCommandTemplate();
    void RunForPupil(long row, const wxString& commandTemplate, long clientId);
    int CountChecked() const;
    bool Validate() override;

    wxCheckedListCtrl* GetPupilList() const { return pupilList; }
    wxComboBoxId* GetActionList() const { return actionList; }
    wxMaskedTextCtrl* GetDateField() const { return dateField; }
    wxXmlComboBox* GetReasonBox() const { return reasonBox; }
    wxStaticText* GetHint() const { return hint; }
    wxButton* GetOkButton() const { return okButton; }
    wxButton* GetCancelButton() const { return cancelButton; }
    long GetGroupId() const { return groupId; }
    int GetListedStatus() const { return listedStatus; }

protected:
    void SetupControls();
    void DoLayout();
    void InitColumns();

    bool LoadReasonList(const wxString& group, wxArrayString& list);
    void AddPupilRow(long clientId, const wxString& surname, const wxString& name);
    // The reason list of a status, none for a status without reasons.
    const wxArrayString* ReasonListFor(long code) const;
    // The date field on the booking date, nothing chosen.
    void ResetActionInputs();
    void LockControls();

    void OnOk(wxCommandEvent& event);
    void OnActionSelected(wxCommandEvent& event);
    void OnCheckAll(wxCommandEvent& event);
    void OnUncheckAll(wxCommandEvent& event);

    long groupId = 0;
    int listedStatus = 1;
    int rowCount = 0;
    // ST_SKRESL, ST_WYDAL, ST_ZREZYG, ST_UKON, ST_URLOP
    wxArrayString struckOffReasons;
    wxArrayString expelledReasons;
    wxArrayString resignedReasons;
    wxArrayString finishedReasons;
    wxArrayString leaveReasons;
    // Reason sent with a date change: the date only moves.
    long dateChangeReason = 0;
    bool runDone = false;

    wxStaticText* hint = nullptr;
    wxButton* checkAllButton = nullptr;
    wxButton* uncheckAllButton = nullptr;
    wxCheckedListCtrl* pupilList = nullptr;
    wxStaticText* actionLabel = nullptr;
    wxComboBoxId* actionList = nullptr;
    wxStaticText* dateLabel = nullptr;
    wxMaskedTextCtrl* dateField = nullptr;
    wxStaticText* reasonLabel = nullptr;
    wxXmlComboBox* reasonBox = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
