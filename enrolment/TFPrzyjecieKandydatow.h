// "Przyjęcie kandydatów do szkoły": ticked candidates of an element admitted
// one by one with their register-book numbers, into one target group (mode
// 1) or each into the group it is assigned to (mode 2); every row shows the
// engine's answer.
#pragma once
#include "forms/CandidateAdmissionDialog.h"
#include <memory>
#include <vector>

class wxChoice;
class wxListEvent;

namespace szk
{
class TEngineQuery;
class TEngineRecordset;

class TFPrzyjecieKandydatow : public CandidateAdmissionDialog
{
public:
    enum
    {
        ID_RECRUITMENT = 5,
    };

    TFPrzyjecieKandydatow(wxWindow* parent, wxWindowID id, const wxString& title,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE);
    ~TFPrzyjecieKandydatow() override;

    void SetOwnGroupMode() { mode = 2; }
    bool SetGroup(long elementId);
    void SetTargetGroup(long groupId);

    wxCheckedListCtrl* GetList() const { return candidateList; }
    wxChoice* GetRecruitmentChoice() const { return recruitmentChoice; }

protected:
    void AdmitRow(long row, const wxString& date) override;

private:
    bool LoadCandidates();
    void ShowCandidates(const wxString* recruitment);
    void AddCandidateRow(const wxString& name, const wxString& recruitment, const wxString& number,
                         long clientId);
    void OnChooseGroup(wxCommandEvent& event);
    void OnRecruitmentSelected(wxCommandEvent& event);
    void OnRowActivated(wxListEvent& event);
    void OnEndLabelEdit(wxListEvent& event);

    int mode = 1;
    long groupId = 0;
    wxString bookSymbol;
    long rowCount = 0;
    int lastRecruitment = 0;
    std::vector<wxString> recruitments;
    std::unique_ptr<TEngineQuery> query;
    std::unique_ptr<TEngineRecordset> candidates;

    wxChoice* recruitmentChoice = nullptr;
    wxStaticText* symbolText = nullptr;
};
} // namespace szk
