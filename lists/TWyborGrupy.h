// Modal picker of a group ("Wybór grupy"), created once and reused until
// exit; its selection mode and chosen id carry over between uses.
#pragma once
#include <wx/dialog.h>

class wxTreeEvent;

namespace szk
{
class TPWyborGrupy;

// What the group picker's OK accepts.
enum class TGroupSelectionMode
{
    // Only an element without sub-elements.
    Leaf = 1,
    // Any element but the root.
    Any = 2
};

class TWyborGrupy : public wxDialog
{
public:
    explicit TWyborGrupy(wxWindow* parent = nullptr);

    void SetSelectionMode(TGroupSelectionMode mode) { selectionMode = mode; }
    TGroupSelectionMode GetSelectionMode() const { return selectionMode; }
    // The item of the id, or the root; false only while the tree is empty.
    bool SelectGroup(long id);
    long GetSelectedId() const { return chosenId; }
    bool IsBranchChosen() const { return branchChosen; }
    TPWyborGrupy* GetPanel() const { return panel; }

    // Before a later use: no selection, the tree collapsed to its root,
    // refilled when its list changed.
    void PrepareReuse();

protected:
    // The accommodation picker builds its own panel.
    TWyborGrupy(wxWindow* parent, bool accommodation);

    void OnOk(wxCommandEvent& event);
    void OnItemActivated(wxTreeEvent& event);

    TPWyborGrupy* panel = nullptr;
    long chosenId = 0;
    bool branchChosen = true;
    TGroupSelectionMode selectionMode = TGroupSelectionMode::Leaf;

private:
    void Build(bool accommodation);
    void Accept(long id);

    wxDECLARE_EVENT_TABLE();
};

// The program's one group picker, created on first use.
TWyborGrupy* GroupPickerInstance();
} // namespace szk
