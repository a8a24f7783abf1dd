// The chart of accounts: active or all accounts, added, edited and deleted
// (purged, or made inactive when accounting states name the account), and
// the accounting schemes of the chosen account.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;
class wxListEvent;

namespace szk
{
class TPlanKontToolbar;
class wxXmlListCtrl;

class TFPlanKont : public wxDialog
{
public:
    explicit TFPlanKont(wxWindow* parent);

    // The active accounts; false after the engine's message.
    bool LoadList();

    void AddAccount();
    void EditAccount();
    void DeleteAccount();
    // The schemes of the selected account in the preview.
    void ShowSchemes();
    // Active accounts while "Tylko aktywne" is ticked, else all.
    void FilterActive();

    // "A" for an active account (1), "N" for any other status.
    static wxString AccountStatusText(const wxString& column, const wxString& value);

    TPlanKontToolbar* GetToolbar() const { return toolbar; }
    wxCheckBox* GetActiveOnly() const { return activeOnly; }
    wxXmlListCtrl* GetList() const { return list; }

private:
    // The selected account; 0 after the message when none.
    long SelectedAccount();
    void OnListKey(wxListEvent& event);

    TPlanKontToolbar* toolbar;
    wxCheckBox* activeOnly;
    wxXmlListCtrl* list;
};
} // namespace szk
