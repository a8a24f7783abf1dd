// Chooser panel over the tree of directions and groups: a toolbar (reload,
// hide groups without pupils) above the tree, filled from the cached lists.
#pragma once
#include <wx/panel.h>

namespace szk
{
class MyTreeCtrl_1;
class TWyborGrupyTB;
class TListaKategoria;

class TPWyborGrupy : public wxPanel
{
public:
    TPWyborGrupy(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);

    // Appends the tree from the current mode's list (for the empty tree).
    void ReloadTree();
    // ReloadTree when the current mode's list is read already (nothing is
    // sent, no message shown); false when it is not.
    bool FillIfRead();
    // Empties the tree and fills it from the engine.
    void Reload();
    // Refills when the list was reloaded since this panel's last fill (or
    // the panel was never filled).
    void RefreshIfChanged();
    // 0 for nothing or the root, without a message.
    long GetSelectedGroupId() const;
    // The item of the id (the root when none has it); false without a root.
    bool SelectGroup(long id);
    MyTreeCtrl_1* GetTreeCtrl() const { return tree; }
    TWyborGrupyTB* GetToolBar() const { return toolbar; }
    bool IsCountsMode() const { return countsMode; }

protected:
    TListaKategoria* CurrentList() const;
    void Refill();

    void OnReload(wxCommandEvent& event);
    void OnCountsMode(wxCommandEvent& event);

    MyTreeCtrl_1* tree;
    TWyborGrupyTB* toolbar;
    bool countsMode = false;
    // The load of each mode's list the tree was last filled from (-1: none).
    long plainFillLoad = -1;
    long countedFillLoad = -1;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
