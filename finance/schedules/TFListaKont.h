// Choice of a settlement account of the chart of accounts ("Lista kont"):
// by number, by id, or by id for a holder who must not hold it yet in the
// current period. With one settlement account it is taken without asking.
#pragma once
#include <wx/dialog.h>

class wxListEvent;

namespace szk
{
class wxXmlListCtrl;

class TFListaKont : public wxDialog
{
public:
    explicit TFListaKont(wxWindow* parent);

    bool LoadAccounts();
    long GetSelectedAccountId() const { return chosenId; }
    wxString GetSelectedAccountNumber() const;
    wxXmlListCtrl* GetList() const { return list; }

    static wxString SelectAccount(wxWindow* parent);
    static long SelectAccountId(wxWindow* parent);
    static long SelectAccountForHolder(wxWindow* parent, long holderId);

private:
    // The chosen id and number; false when nothing was chosen.
    static bool Choose(wxWindow* parent, long& id, wxString& number);
    void OnOk(wxCommandEvent& event);
    void OnActivated(wxListEvent& event);

    wxXmlListCtrl* list = nullptr;
    long chosenId = 0;
    wxString chosenNumber;
};

// 1 when the holder has a current state on the account, 0 when not, -1
// when the look-up failed (its message shown).
int IsSettlementAccountAssigned(long holderId, const wxString& accountNumber);
} // namespace szk
