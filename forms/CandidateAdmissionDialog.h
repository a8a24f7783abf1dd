// The admission of ticked candidates that the school's and the boarding
// house's windows share: the candidates' list with its check boxes and
// "Zaznacz wszystkich" / "Odznacz wszystkich", the frame of the target group
// (the button "Grupa", the group's name and path in red), the admission
// date, "Ok" and "Anuluj". "Ok" (also the person-search key) checks the
// input, asks once and admits every ticked row in list order, each row
// showing its own result; then only "Zamknij" is left. Escape does not close
// the window (it only ends an edit in the list).
#pragma once
#include <initializer_list>
#include <utility>
#include <wx/dialog.h>

class wxButton;
class wxSizer;
class wxStaticBox;
class wxStaticText;

namespace szk
{
class wxCheckedListCtrl;
class wxMaskedTextCtrl;

class CandidateAdmissionDialog : public wxDialog
{
public:
    enum
    {
        ID_GROUP = 1,
        ID_LIST = 2,
        ID_CHECK_ALL = 3,
        ID_UNCHECK_ALL = 4,
    };

    int CountChecked() const;
    // The date (an enabled field holds one, not after the booking date) and
    // at least one ticked row; the first failure's message is shown.
    bool Validate() override;

    wxCheckedListCtrl* GetCandidateList() const { return candidateList; }
    wxMaskedTextCtrl* GetDateField() const { return dateField; }
    wxButton* GetGroupButton() const { return groupButton; }
    wxStaticText* GetGroupText() const { return groupText; }
    wxStaticText* GetPathText() const { return pathText; }
    wxButton* GetOkButton() const { return okButton; }
    wxButton* GetCancelButton() const { return cancelButton; }

protected:
    struct Texts
    {
        wxString prompt;       // above the list
        wxString numberColumn; // the first column's caption
        wxString frame;        // the target group's frame
    };
    // listStyle is added to the list's report style.
    CandidateAdmissionDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style, const Texts& texts, long listStyle);

    // Lays the window out with the derived window's own controls: beside
    // the prompt (none: null), after the check buttons and as further rows
    // of the frame (label, value); the window is then fitted and centred.
    void DoLayout(wxSizer* head, std::initializer_list<wxWindow*> tools,
                  std::initializer_list<std::pair<wxWindow*, wxWindow*>> frameRows);
    // Nothing more can be sent: "Ok" and the date disabled, "Anuluj" reads "Zamknij".
    void LockAfterSave();
    // "Błąd" box with the exclamation icon; always false.
    bool Refuse(const wxString& message);
    // Admits the candidate of a ticked row on the date; the row shows the result.
    virtual void AdmitRow(long row, const wxString& date) = 0;

    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void CheckAll(wxCommandEvent& event);
    void UncheckAll(wxCommandEvent& event);

    bool runDone = false;

    // Parents of the derived window's controls in the list's, the frame's
    // and the date's boxes.
    wxStaticBox* listBox = nullptr;
    wxStaticBox* frameBox = nullptr;
    wxStaticBox* dateBox = nullptr;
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
};
} // namespace szk
