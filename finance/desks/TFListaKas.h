// The administrator's overview of the cash desks: the operators' own desks
// and the additional desks on two pages, the state of any desk, and the
// additional desks added, edited and deleted.
#pragma once
#include <wx/dialog.h>

class wxListEvent;
class wxNotebook;

namespace szk
{
class TListaKasOperToolbar;
class TListaKasToolbar;
class wxXmlListCtrl;

class TFListaKas : public wxDialog
{
public:
    explicit TFListaKas(wxWindow* parent);

    // Both lists; false (after the engine's message) when one failed, the
    // second not read after the first failed.
    bool LoadLists();

    // The state page of the desk selected in the list.
    void ShowDeskState(wxXmlListCtrl* list);
    void AddDesk();
    void EditDesk();
    void DeleteDesk();

    wxNotebook* GetNotebook() const { return notebook; }
    wxXmlListCtrl* GetOperatorDesks() const { return operatorDesks; }
    wxXmlListCtrl* GetAdditionalDesks() const { return additionalDesks; }
    TListaKasOperToolbar* GetOperatorToolbar() const { return operatorToolbar; }
    TListaKasToolbar* GetAdditionalToolbar() const { return additionalToolbar; }

private:
    // The selected desk of the list; 0 after the message when none.
    long SelectedDesk(wxXmlListCtrl* list);
    void OnAdditionalKey(wxListEvent& event);

    wxNotebook* notebook;
    TListaKasOperToolbar* operatorToolbar;
    TListaKasToolbar* additionalToolbar;
    wxXmlListCtrl* operatorDesks;
    wxXmlListCtrl* additionalDesks;
};
} // namespace szk
