// Admission of an accommodation element's boarding-house candidates: each
// ticked candidate is admitted on the chosen date into the group it is
// assigned to, and its row then shows the result and the engine's
// description.
#pragma once
#include <wx/dialog.h>

class wxButton;
class wxStaticText;

namespace szk
{
class wxCheckedListCtrl;
class wxMaskedTextCtrl;

class TFZakwPrzyjecieKandydatow : public wxDialog
{
public:
    enum
    {
        ID_GROUP = 1,
        ID_LIST = 2,
        ID_CHECK_ALL = 3,
        ID_UNCHECK_ALL = 4,
    };
    // Admission into the given element (the candidates' own groups).
    static constexpr int kElementMode = 2;

    TFZakwPrzyjecieKandydatow(wxWindow* parent, wxWindowID id = wxID_ANY,
                              const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    ~TFZakwPrzyjecieKandydatow() override;

    void SetElementMode() { mode = kElementMode; }
    int GetMode() const { return mode; }
    // Keeps the element, locks the group chooser and lists the candidates;
    // false when the read fails or nobody is listed.
    bool SetElement(long elementId);

    int CountChecked() const;
    bool Validate() override;
    // Admits the candidate of the row on the date; true when it succeeded.
    bool AdmitPerson(long row, const wxString& date);

    wxCheckedListCtrl* GetCandidateList() const { return candidateList; }
    wxMaskedTextCtrl* GetDateField() const { return dateField; }
    wxButton* GetGroupButton() const { return groupButton; }
    wxStaticText* GetGroupText() const { return groupText; }
    wxStaticText* GetPathText() const { return pathText; }
    wxButton* GetOkButton() const { return okButton; }
    wxButton* GetCancelButton() const { return cancelButton; }
    long GetElementId() const { return elementId; }

protected:
    void DoLayout();
    void LockAfterSave();

    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void CheckAll(wxCommandEvent& event);
    void UncheckAll(wxCommandEvent& event);

    long elementId = 0;
    int mode = kElementMode;
    int rowCount = 0;
    bool runDone = false;

    wxStaticText* prompt = nullptr;
    wxButton* checkAllButton = nullptr;
    wxButton* uncheckAllButton = nullptr;
    wxCheckedListCtrl* candidateList = nullptr;
    wxButton* groupButton = nullptr;
    wxStaticText* groupText = nullptr;
    wxStaticText* pathLabel = nullptr;
    wxStaticText* pathText = nullptr;
    wxStaticText* dateLabel = nullptr;
    wxMaskedTextCtrl* dateField = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
