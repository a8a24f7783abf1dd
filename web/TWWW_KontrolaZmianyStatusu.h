// The request of the status-change control: the family (the notebook's
// page), its statuses ticked, the days and the period back from each change
// in which a call is looked for. Its OK runs the request through the
// page's list request in the background.
#pragma once
#include "controls/IDialog.h"

class wxNotebook;

namespace szk
{
class TOperatorBranches;
class TPCheckListaWebStatus;
class TPWyborDat;
class wxMaskedTextCtrl;

class TWWW_KontrolaZmianyStatusu : public IDialog
{
public:
    enum
    {
        EnrolmentsPage = 0,
        LeaversPage = 1,
        ContactsPage = 2,
    };
    explicit TWWW_KontrolaZmianyStatusu(wxWindow* parent);

    // The three status lists; false at the first that failed.
    bool FillLists();
    void SetBranches(TOperatorBranches* branches) { this->branches = branches; }

    wxNotebook* GetPages() const { return pages; }
    TPCheckListaWebStatus* GetList(int page) const { return lists[page]; }
    TPWyborDat* GetDates() const { return dates; }
    wxMaskedTextCtrl* GetPeriod() const { return period; }

    // Ends a modal showing; otherwise only sets the result.
    void EndModal(int code) override;

protected:
    bool Validate() override;
    void BuildInsertCommand() override;

private:
    TOperatorBranches* branches = nullptr;
    wxNotebook* pages = nullptr;
    TPCheckListaWebStatus* lists[3] = {};
    TPWyborDat* dates = nullptr;
    wxMaskedTextCtrl* period = nullptr;
};
} // namespace szk
