// "Status studenta/ucznia": the status of one learner changed, its date
// moved or its last change undone; the actions offered follow the current
// status. The ward's, guardian's and resident's dialogs are the same window
// over their own tables of actions, reasons and commands.
#pragma once
#include <wx/dialog.h>

class wxStaticText;

namespace szk
{
class wxComboBoxId;
class wxMaskedTextCtrl;
class wxXmlComboBox;
struct StatusDialogKind;

class TFStatus : public wxDialog
{
public:
    enum
    {
        ID_ACTION = 1,
    };
    // Action ids beyond the status codes a status change goes to.
    enum ActionId : long
    {
        ActionDateChange = 100,
        ActionUndo,
        ActionReadmit,
        ActionAdmit,
        ActionCandidate,
        ActionCandidateResigns,
    };

    TFStatus(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);
    ~TFStatus() override;

    void BuildActions(long clientId);
    virtual bool Execute();
    bool Validate() override;

    wxComboBoxId* GetActionList() const { return actionList; }
    wxXmlComboBox* GetReasonBox() const { return reasonBox; }
    wxMaskedTextCtrl* GetDateField() const { return dateField; }
    wxStaticText* GetStatusText() const { return statusText; }
    wxStaticText* GetStatusDateText() const { return dateText; }
    wxStaticText* GetReasonLabel() const { return reasonText; }
    long GetCurrentStatus() const { return currentStatus; }

protected:
    TFStatus(wxWindow* parent, const StatusDialogKind& kind);

private:
    void Build();
    void ReplaceActions(bool keepInitial);
    bool LoadReasonGroup(const wxString& group, wxArrayString& list);
    void ShowReasonText(long reasonId);
    bool Ask(const wxString& question);
    bool Write(const wxString& command);
    // The undo of the last change, with the promotion of the year when the
    // operator wants it undone too.
    bool UndoWithPromotion();
    // True for the id of a change to a status (not a TFStatus::ActionId).
    static bool IsStatusChange(long id);
    void OnOk(wxCommandEvent& event);
    void OnActionSelected(wxCommandEvent& event);

    const StatusDialogKind& kind;
    long clientId = 0;
    long currentStatus = 0;
    long currentReason = 0;

    wxStaticText* statusText = nullptr;
    wxStaticText* dateText = nullptr;
    wxStaticText* reasonText = nullptr;
    wxComboBoxId* actionList = nullptr;
    wxMaskedTextCtrl* dateField = nullptr;
    wxXmlComboBox* reasonBox = nullptr;
};

// A ward's status, in kindergarten words.
class TFStatusWychowanek : public TFStatus
{
public:
    TFStatusWychowanek(wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
};

// A guardian's status, as the ward's.
class TFStatusOpiekun : public TFStatus
{
public:
    TFStatusOpiekun(wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
};

// "Status mieszkańca": a boarding-house resident's status.
class TFStatusMieszkaniec : public TFStatus
{
public:
    TFStatusMieszkaniec(wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
};
} // namespace szk
