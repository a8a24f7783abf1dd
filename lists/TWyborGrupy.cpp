/*
 * Wraps a tree panel in a modal dialog with OK and cancel, and keeps the id and kind of the
 * element accepted. OK and a double click both fetch an id from the tree and pass it to one
 * routine that stores it and ends the dialog. A single instance is handed out again and again, so
 * each later request first puts the tree back to a neutral state.
 */
#include "lists/TWyborGrupy.h"

#include "controls/KeptWindows.h"
#include "controls/WindowHelpers.h"
#include "core/Dictionaries.h"
#include "lists/MyTreeCtrl_1.h"
#include "lists/TPWyborGrupy.h"
#include "lists/TPWyborZakwStruktura.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(TWyborGrupy, wxDialog)
    EVT_BUTTON(wxID_OK, TWyborGrupy::OnOk)
    EVT_TREE_ITEM_ACTIVATED(1000, TWyborGrupy::OnItemActivated)
wxEND_EVENT_TABLE()

TWyborGrupy::TWyborGrupy(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX)
{
    Build(false);
    SetTitle(_(L"Wybór grupy"));
}

TWyborGrupy::TWyborGrupy(wxWindow* parent, bool accommodation)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX)
{
    Build(accommodation);
}

void TWyborGrupy::Build(bool accommodation)
{
    // Both panels are used through the TPWyborGrupy pointer, so the rest of the dialog does not
    // depend on which was made.
    panel = accommodation ? new TPWyborZakwStruktura(this) : new TPWyborGrupy(this);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    grid->Add(panel, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(grid);
    SetSize(450, 600);
    Layout();
    Centre();
    SetSearchAccelerator(this);
}

bool TWyborGrupy::SelectGroup(long id)
{
    return panel->SelectGroup(id);
}

void TWyborGrupy::PrepareReuse()
{
    MyTreeCtrl_1* tree = panel->GetTreeCtrl();
    tree->UnselectAll();
    const wxTreeItemId root = tree->GetRootItem();
    if (root.IsOk())
    {
        // The qualified call picks the base control's version. It closes the root as well, hence
        // the Expand that follows.
        tree->wxTreeCtrl::CollapseAll();
        tree->Expand(root);
    }
    panel->RefreshIfChanged();
}

// An id of 0 means nothing acceptable is selected: the dialog stays open and the previous choice
// is kept.
void TWyborGrupy::Accept(long id)
{
    if (id == 0)
        return;
    chosenId = id;
    // Both callers ask the tree for the id before this line asks about its last choice; keep that
    // order.
    branchChosen = panel->GetTreeCtrl()->LastChoiceHasChildren();
    EndDialogWith(*this, wxID_OK);
}

void TWyborGrupy::OnOk(wxCommandEvent&)
{
    MyTreeCtrl_1* tree = panel->GetTreeCtrl();
    Accept(selectionMode == TGroupSelectionMode::Any ? tree->GetSelectedId() : tree->GetSelectedLeafId());
}

void TWyborGrupy::OnItemActivated(wxTreeEvent&)
{
    MyTreeCtrl_1* tree = panel->GetTreeCtrl();
    const wxTreeItemId item = tree->GetSelection();
    // Activating an element with children accepts nothing, even in Any mode, where such an element
    // can be taken only with OK.
    if (!item.IsOk() || tree->ItemHasChildren(item))
        return;
    Accept(tree->GetSelectedLeafId());
}

TWyborGrupy* GroupPickerInstance()
{
    // The weak reference turns null when the window is destroyed, so the next call builds a new
    // dialog and does not return a dangling pointer.
    static wxWeakRef<TWyborGrupy> instance;
    if (!instance)
    {
        instance = new TWyborGrupy(nullptr);
        RegisterKeptWindow(instance.get());
        // A new dialog needs its first fill; later uses refill only after a change.
        instance->GetPanel()->ReloadTree();
    }
    else
        instance->PrepareReuse();
    return instance.get();
}
} // namespace szk
