// The learners of one group (one status, optionally one recruitment), or
// their parents, an e-mail may go to, and those skipped with the reason,
// from one engine pass; the ticked ones are written to one by one through
// the group's account. The parents are shown each with the learner and may
// be filtered by the day of the learner's last status change.
#pragma once
#include "messaging/GroupRecipients.h"

#include <memory>
#include <vector>
#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/weakref.h>

class wxComboBox;
class wxToolBar;

namespace szk
{
class GroupRecipientsBook;
class SessionDatePicker;
class StatusChangeDayRow;
class TEngineQuery;
class TCellListView;
class TCheckListModel;
class TCheckListView;

class TFMailGrupa : public wxDialog
{
public:
    explicit TFMailGrupa(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~TFMailGrupa() override;

    // The dialog of the parent: built once and kept hidden between openings,
    // each of which finds it clean (no persons, marks, selection, filters,
    // page, title or size of the last one). Built anew for another parent.
    static TFMailGrupa& Kept(wxWindow* parent);
    // Ends an opening of Kept: the kept dialog hidden and made clean, any
    // other destroyed.
    void Release();

    // The parents of the group's persons in place of the persons: the
    // parents' title, size and lists, and the status-change filter.
    void SetParents(bool toParents);
    bool ToParents() const { return parents; }

    // Refills both lists: group 0 keeps the dialog's, status 0 means active,
    // recruitment 0 no recruitment condition.
    bool Load(long group, long status, long recruitment);

    TCheckListView* GetOffered() const { return offeredList; }
    TCellListView* GetSkipped() const { return skippedList; }
    wxComboBox* GetStatus() const { return statusChoice; }
    wxComboBox* GetComparison() const;
    SessionDatePicker* GetChangeDate() const;
    // The status-change row: shown for the parents to an operator who may
    // filter by the date.
    wxWindow* GetChangeDateRow() const;
    wxToolBar* GetToolbar() const { return toolbar; }
    const std::vector<GroupRecipient>& GetOfferedPersons() const { return recipients.Offered(); }

    enum
    {
        ID_STATUS = 102,
        ID_RECRUITMENT = 103,
        ID_COMPARISON = 104,
        ID_DATE = 105,
        ID_REFRESH = 13,
        ID_CHECK_ALL = 15,
        ID_UNCHECK_ALL = 16,
    };

protected:
    // The dialog the reference keeps for the parent; one made by make when
    // there is none yet, it is another parent's or it is shown.
    static TFMailGrupa& KeptOf(wxWeakRef<TFMailGrupa>& kept, wxWindow* parent,
                               TFMailGrupa* (*make)(wxWindow* parent));
    // The kept dialog back to its state as built.
    void StartClean();

    // The engine's command listing the persons of the group.
    virtual wxString RecipientsCommand(long status, long recruitment) const;
    // The status code of the status list's text, 0 for an unknown one.
    virtual long StatusCode() const;
    // The status-change condition's attributes of the list command; empty
    // without a date or when the row is not shown.
    wxString StatusChangeAttributes() const;

    long groupId = 0;
    wxComboBox *statusChoice, *recruitmentChoice;
    wxWindow* recruitmentLabel;

private:
    void OnOk(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnFilterChanged(wxCommandEvent& event);

    void FillRecruitments();
    // The columns of the lists for the persons or for the parents.
    void ShowColumns();

    bool parents = false;
    // The answer read last, freed when the opening ends.
    std::unique_ptr<TEngineQuery> answer;
    GroupRecipients recipients;
    // Set by KeptOf: the reference that keeps this dialog, and its state as built.
    wxWeakRef<TFMailGrupa>* keptBy = nullptr;
    wxString cleanTitle, personsTitle;
    wxSize personsSize;
    StatusChangeDayRow* dateRow;
    wxSize cleanSize;
    wxArrayString recruitmentsShown;
    GroupRecipientsBook* notebook;
    wxToolBar* toolbar;
    std::shared_ptr<TCheckListModel> offeredRows;
    TCheckListView* offeredList;
    TCellListView* skippedList;
};
} // namespace szk
