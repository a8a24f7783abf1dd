// Status change of an accommodation element's active residents: one action
// (striking off with a reason, resignation, a move of the status date or the
// undo of the admission) written for every ticked resident in turn, each row
// then showing its result and the engine's description.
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

class TFZakwZmStatus : public wxDialog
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

    TFZakwZmStatus(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    ~TFZakwZmStatus() override;

    // Residents, reasons and actions of the element.
    void Init(long elementId);
    // The same, under the name the side tree uses.
    void SetElement(long elementId) { Init(elementId); }
    bool LoadResidents();
    bool LoadReasons();
    virtual void BuildActions(int status);

    // The command of one resident with "%ld" for the client id; "" when
    // nothing is to be sent (a question refused).
    wxString BuildCommand();
    bool ExecuteForPerson(long row, const wxString& commandTemplate);
    int CountChecked() const;
    bool Validate() override;

    wxCheckedListCtrl* GetResidentList() const { return residentList; }
    wxComboBoxId* GetActionList() const { return actionList; }
    wxMaskedTextCtrl* GetDateField() const { return dateField; }
    wxXmlComboBox* GetReasonBox() const { return reasonBox; }
    wxButton* GetOkButton() const { return okButton; }
    wxButton* GetCancelButton() const { return cancelButton; }
    long GetElementId() const { return elementId; }
    int GetListedStatus() const { return listedStatus; }
    const wxArrayString& GetReasons() const { return reasons; }

protected:
    void DoLayout();
    void AddResidentRow(long clientId, const wxString& surname, const wxString& name);
    void LockAfterSave();

    void OnOk(wxCommandEvent& event);
    void OnActionSelected(wxCommandEvent& event);
    void CheckAll(wxCommandEvent& event);
    void UncheckAll(wxCommandEvent& event);

    long elementId = 0;
    int listedStatus = 1;
    int rowCount = 0;
    // ST_SKRESL
    wxArrayString reasons;
    bool runDone = false;

    wxStaticText* hint = nullptr;
    wxButton* checkAllButton = nullptr;
    wxButton* uncheckAllButton = nullptr;
    wxCheckedListCtrl* residentList = nullptr;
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
