// Category tree of the choosers: filled from the process-wide cached lists,
// plain or with pupil counts (categories without pupils pruned), and
// without the editing context menu.
#pragma once
#include "controls/MyTreeCtrl.h"

namespace szk
{
class TListaKategoria;

class MyTreeCtrl_1 : public MyTreeCtrl
{
public:
    MyTreeCtrl_1(wxWindow* parent, wxWindowID id = 1000, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize,
                 long style = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxSUNKEN_BORDER);

    // The list read without counts and the one read with counts.
    void SetLists(TListaKategoria* plain, TListaKategoria* counted);
    TListaKategoria* GetList(bool counts) const { return counts ? countedList : plainList; }
    bool GetCountsMode() const { return countsMode; }

    // Appends the whole tree from the list of the mode (loading it when
    // needed); in counts mode categories without pupils are pruned.
    void FillFromList(bool counts);
    // Drops leaves marked "#" until none is left, then unmarks the labels.
    void PruneEmpty();

private:
    bool PruneWalk(const wxTreeItemId& item);
    void UnmarkWalk(const wxTreeItemId& item);
    void OnNoContextMenu(wxContextMenuEvent&) {}

    TListaKategoria* plainList;
    TListaKategoria* countedList;
    bool countsMode = false;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
