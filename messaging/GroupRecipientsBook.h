// The two pages of a group message's recipients: "Osoby spełniające
// warunki", the tools to tick all, untick all and refresh over the check
// list of those offered, and "Osoby pominięte". The dialog gives the
// columns and handles the tools by their ids.
#pragma once
#include <memory>
#include <wx/notebook.h>

class wxToolBar;

namespace szk
{
class TCellListView;
class TCheckListModel;
class TCheckListView;

class GroupRecipientsBook : public wxNotebook
{
public:
    GroupRecipientsBook(wxWindow* parent, int checkAllId, int uncheckAllId, int refreshId);

    wxToolBar* GetTools() const { return tools; }
    const std::shared_ptr<TCheckListModel>& GetOfferedRows() const { return offeredRows; }
    TCheckListView* GetOffered() const { return offered; }
    TCellListView* GetSkipped() const { return skipped; }

private:
    wxToolBar* tools;
    std::shared_ptr<TCheckListModel> offeredRows;
    TCheckListView* offered;
    TCellListView* skipped;
};
} // namespace szk
