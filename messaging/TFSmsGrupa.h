// One SMS to chosen persons of a group, to the parents of its persons, or to
// the residents of an accommodation group: the persons who may be texted and
// those skipped with why come from one engine pass, filtered by status,
// recruitment and the status-change date; the ticked ones are sent in one
// command and the result of each is shown.
#pragma once
#include "messaging/GroupRecipients.h"

#include <memory>
#include <vector>
#include <wx/dialog.h>

class wxComboBox;
class wxToolBar;
class wxWindow;

namespace szk
{
class StatusChangeDayRow;
class TPSmsTresc;
class TCellListView;
class TCheckListModel;
class TCheckListView;

class TFSmsGrupa : public wxDialog
{
public:
    enum class Kind
    {
        Persons,
        Parents,
        Residents,
    };

    TFSmsGrupa(wxWindow* parent, Kind kind);

    // Refills both lists: group 0 keeps the dialog's, status 0 means active,
    // recruitment 0 no recruitment condition.
    bool Load(long group, long status, long recruitment);
    // Checks and sends; false leaves the dialog open.
    bool Send();

    TCheckListView* GetOffered() const { return offeredList; }
    TCellListView* GetSkipped() const { return skippedList; }
    wxComboBox* GetStatus() const { return statusChoice; }
    wxToolBar* GetToolbar() const { return toolbar; }
    TPSmsTresc* GetText() const { return text; }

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

private:
    long StatusCode() const;
    void OnRefresh();

    Kind kind;
    long groupId = 0;
    GroupRecipients recipients;
    TPSmsTresc* text;
    wxComboBox *statusChoice, *recruitmentChoice = nullptr;
    StatusChangeDayRow* dateRow;
    wxToolBar* toolbar;
    std::shared_ptr<TCheckListModel> offeredRows;
    TCheckListView* offeredList;
    TCellListView* skippedList;
};
} // namespace szk
