// "Przyjęcie kandydatów do szkoły": ticked candidates of an element admitted
// one by one with their register-book numbers, into one target group (mode
// 1) or each into the group it is assigned to (mode 2); every row shows the
// engine's answer.
#pragma once
#include <memory>
#include <vector>
#include <wx/dialog.h>

class wxButton;
class wxChoice;
class wxListEvent;
class wxStaticText;

namespace szk
{
class TEngineQuery;
class TEngineRecordset;
class wxCheckedListCtrl;
class wxMaskedTextCtrl;

class TFPrzyjecieKandydatow : public wxDialog
{
public:
    enum
    {
        ID_GROUP = 1,
        ID_LIST = 2,
        ID_CHECK_ALL = 3,
        ID_UNCHECK_ALL = 4,
        ID_RECRUITMENT = 5,
    };

    TFPrzyjecieKandydatow(wxWindow* parent, wxWindowID id, const wxString& title,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE);
    ~TFPrzyjecieKandydatow() override;

    void SetOwnGroupMode() { mode = 2; }
    bool SetGroup(long elementId);
    void SetTargetGroup(long groupId);
    bool CheckInput();
    int CountChecked() const;

    wxCheckedListCtrl* GetList() const { return list; }
    wxMaskedTextCtrl* GetDateField() const { return dateField; }
    wxChoice* GetRecruitmentChoice() const { return recruitmentChoice; }

private:
    bool LoadCandidates();
    void ShowCandidates(const wxString* recruitment);
    void AddCandidateRow(const wxString& name, const wxString& recruitment, const wxString& number,
                         long clientId);
    void AdmitRow(long row, const wxString& date, long clientId, const wxString& number);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnChooseGroup(wxCommandEvent& event);
    void OnCheckAll(wxCommandEvent& event);
    void OnUncheckAll(wxCommandEvent& event);
    void OnRecruitmentSelected(wxCommandEvent& event);
    void OnRowActivated(wxListEvent& event);
    void OnEndLabelEdit(wxListEvent& event);

    int mode = 1;
    long groupId = 0;
    wxString bookSymbol;
    long rowCount = 0;
    int lastRecruitment = 0;
    bool saved = false;
    std::vector<wxString> recruitments;
    std::unique_ptr<TEngineQuery> query;
    std::unique_ptr<TEngineRecordset> candidates;

    wxCheckedListCtrl* list = nullptr;
    wxChoice* recruitmentChoice = nullptr;
    wxButton* groupButton = nullptr;
    wxStaticText* groupText = nullptr;
    wxStaticText* pathText = nullptr;
    wxStaticText* symbolText = nullptr;
    wxMaskedTextCtrl* dateField = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
