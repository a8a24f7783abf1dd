// The instalment schedule of a learner's settlement account ("Dane
// terminarza"): generated from a first date, an amount, a count and a
// period, recalculated by a percentage, trimmed after a date, edited row by
// row and saved whole with a dated operation. In bulk mode one schedule goes
// to every learner of the school or of a group without the account.
#pragma once
#include "finance/schedules/ScheduleRules.h"
#include <vector>
#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxListCtrl;
class wxListEvent;
class wxNotebook;
class wxBookCtrlEvent;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class wxMaskedTextCtrl;
class wxMoneyCtrl;

class TFTermNowy : public wxDialog
{
public:
    enum
    {
        ID_AMOUNT = 1,
        ID_FIRST_DATE = 2,
        ID_COUNT = 3,
        ID_GENERATE = 4,
        ID_LIST = 5,
        ID_EDIT = 6,
        ID_ADD = 7,
        ID_DELETE = 8,
        ID_RECALCULATE = 9,
        ID_TRIM_DATE = 10,
        ID_TRIM = 11,
        ID_PAGES = 12,
        ID_KIND = 13,
    };
    static constexpr int kSingleMode = 1;
    static constexpr int kBulkMode = 2;

    explicit TFTermNowy(wxWindow* parent);

    void SetClient(long clientId);
    void SetBulkMode(int mode, long groupId);
    bool LoadAccount(long accountId);
    bool LoadCurrentPeriod();
    bool LoadAccountState(long stateId);
    // The dialog shown modally with the later rows after the date marked
    // for removal and the reason as the description.
    int ShowForTrimming(const wxDateTime& date, const wxString& reason);
    long GetStateId() const { return stateId; }
    long GetHolderId() const { return holderId; }

    // One row of the list: its number, date text, amount and sort key.
    struct Row
    {
        wxString number;
        wxString date;
        schedules::Grosze amount = 0;
        long sortKey = 0;
    };
    const std::vector<Row>& GetRows() const { return rows; }
    wxListCtrl* GetList() const { return list; }
    wxMaskedTextCtrl* GetAssignDateField() const { return assignDate; }
    wxMaskedTextCtrl* GetFirstDateField() const { return firstDate; }
    // Runs the row operations as the list's keys and popup menu do.
    void EditRow(long index);
    void AddRow();
    void DeleteRow(long index, bool ask);

private:
    void BuildControls();
    void ApplyDefaults();
    void ShowRows();
    void MarkLaterRows();
    void UpdateLastDateHint();
    void RefreshPeriodText();
    bool SelectedKind(schedules::SettlementKind& kind) const;
    bool DateAlreadyListed(const wxString& date, long except) const;
    void Renumber();
    static long SortKeyOf(const wxDateTime& day);
    wxString BuildSaveCommand() const;
    bool Save();

    void OnGenerate(wxCommandEvent& event);
    void OnRecalculate(wxCommandEvent& event);
    void OnTrim(wxCommandEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnKindSelected(wxCommandEvent& event);
    void OnActivated(wxListEvent& event);
    void OnListKey(wxListEvent& event);
    void OnRightClick(wxListEvent& event);
    void OnOk(wxCommandEvent& event);

    long clientId = 0;
    long stateId = 0;
    // The schedule's change counter as read with the state, sent with the save.
    wxString stateCounter;
    long holderId = 0;
    long accountId = 0;
    wxString accountNumber;
    wxString marker;
    long periodCode = 0;
    int mode = kSingleMode;
    long groupId = 0;
    bool hadSchedule = false;
    long currentRow = -1;
    std::vector<Row> rows;

    wxTextCtrl* accountField = nullptr;
    wxChoice* kindChoice = nullptr;
    wxStaticText* periodLabel = nullptr;
    wxMaskedTextCtrl* assignDate = nullptr;
    wxTextCtrl* description = nullptr;
    wxNotebook* pages = nullptr;
    wxMoneyCtrl* amountField = nullptr;
    wxMoneyCtrl* percentField = nullptr;
    wxMaskedTextCtrl* firstDate = nullptr;
    wxMaskedTextCtrl* countField = nullptr;
    wxChoice* stepChoice = nullptr;
    wxStaticText* lastDateHint = nullptr;
    wxCheckBox* overwrite = nullptr;
    wxMaskedTextCtrl* trimDate = nullptr;
    wxListCtrl* list = nullptr;
};
} // namespace szk
