// A local list of accounts (ordinal, number, description) filled by the
// accounts added through the account dialog while it is open; it reads no
// list of its own.
#pragma once
#include <vector>
#include <wx/panel.h>

class wxListEvent;
class wxListView;

namespace szk
{
class TPListaKont : public wxPanel
{
public:
    enum
    {
        ListId = 1,
        AddId = 2,
        EditId = 3,
    };

    TPListaKont(wxWindow* parent, wxWindowID id);

    // A new account through the account dialog, appended as the last row.
    void AddAccount();
    // The account of the remembered row in the account dialog; its row
    // shows what was saved.
    void EditAccount();
    // The account of the row last activated, right-clicked or selected; 0
    // when none.
    long GetChosenAccount() const;
    long GetChosenRow() const { return chosenRow; }

    wxListView* GetList() const { return list; }

private:
    // The row's number and description as the engine keeps them.
    void ShowAccount(long row, long accountId);
    void OnRightClick(wxListEvent& event);
    void OnKey(wxListEvent& event);

    wxListView* list;
    std::vector<long> accounts;
    long chosenRow = -1;
};
} // namespace szk
