// "Struktura zakwaterowania": the boarding house's tree of accommodation
// elements. It edits the tree (add beside or under, edit, delete, move,
// collapse and expand) and chooses one element ("Wybierz").
#pragma once
#include "school/TFCategoryTreeDialog.h"

class wxTreeEvent;

namespace szk
{
class TFZakwStrukturaToolbar;

class TFZakwStruktura : public TFCategoryTreeDialog
{
public:
    TFZakwStruktura(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    // The tree of the space from the engine, with the tools the operator may
    // use; false when the read failed (the error has been shown).
    bool LoadTree(const wxString& space, long root, int status) override;
    bool SelectById(long id);
    // Whether the operator may carry out the tree command.
    bool IsCommandAllowed(int command) const override;

    TFZakwStrukturaToolbar* GetToolbar() const { return toolbar; }

protected:
    void DoLayout();
    void ApplyRights();

    void OnChoose(wxCommandEvent& event);
    void OnAddSibling(wxCommandEvent& event);
    void OnAddChild(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnMove(wxCommandEvent& event);
    void OnCollapseAll(wxCommandEvent& event);
    void OnExpandAll(wxCommandEvent& event);
    void OnItemActivated(wxTreeEvent& event);

    void EditElement(const wxTreeItemId& item);
    void AddAt(const wxTreeItemId& parentItem) override;
    void MoveElement();
    void KeepStoredCounter(const wxTreeItemId& item, long id);
    // The change counter the tree read with the element.
    wxString CounterOf(long id) const;
    // The whole tree read again (after a move, or a write refused as stale).
    bool ReloadTree();
    // The operator serves the element (or serves every element).
    static bool IsServed(long id);

    TFZakwStrukturaToolbar* toolbar = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
