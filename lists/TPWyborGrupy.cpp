/*
 * Shows a tree of groups filled from one of two lists, chosen by countsMode, and keeps it in step
 * with them. ReloadTree does the filling and notes the list's load count for that mode;
 * RefreshIfChanged later compares the counts to decide on a refill. The constructor requests no
 * fill, so the owner has to ask for the first one.
 */
#include "lists/TPWyborGrupy.h"

#include "core/XmlList.h"
#include "lists/MyTreeCtrl_1.h"
#include "lists/TWyborGrupyTB.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(TPWyborGrupy, wxPanel)
    EVT_TOOL(WyborGrupyToolReload, TPWyborGrupy::OnReload)
    EVT_TOOL(WyborGrupyToolCounts, TPWyborGrupy::OnCountsMode)
wxEND_EVENT_TABLE()

TPWyborGrupy::TPWyborGrupy(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    toolbar = new TWyborGrupyTB(box->GetStaticBox());
    tree = new MyTreeCtrl_1(box->GetStaticBox(), 1000);
    tree->SetSpace("GRUPA");
    tree->SetMinSize(wxSize(360, 248));

    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->Add(toolbar, 0, wxEXPAND);
    grid->Add(tree, 1, wxEXPAND);
    box->Add(grid, 1, wxEXPAND);
    SetSizerAndFit(box);
}

TListaKategoria* TPWyborGrupy::CurrentList() const
{
    return tree->GetList(countsMode);
}

void TPWyborGrupy::ReloadTree()
{
    // The load count is read after the fill, so a load made during the fill is already included.
    tree->FillFromList(countsMode);
    (countsMode ? countedFillLoad : plainFillLoad) = CurrentList()->GetLoadCount();
}

bool TPWyborGrupy::FillIfRead()
{
    if (!CurrentList()->IsLoaded())
        return false;
    ReloadTree();
    return true;
}

void TPWyborGrupy::Refill()
{
    // ReloadTree appends, so without this the old items would stay beside the new ones.
    tree->DeleteAllItems();
    ReloadTree();
}

void TPWyborGrupy::Reload()
{
    CurrentList()->MarkOutOfDate();
    Refill();
}

void TPWyborGrupy::RefreshIfChanged()
{
    TListaKategoria* list = CurrentList();
    if (!list->IsLoaded())
    {
        Reload();
        return;
    }
    // A fill noted at load 3 with the list now at load 4 leads to a refill; equal counts leave the
    // tree and its selection alone.
    if ((countsMode ? countedFillLoad : plainFillLoad) != list->GetLoadCount())
        Refill();
}

long TPWyborGrupy::GetSelectedGroupId() const
{
    return tree->GetSelectedIdQuiet();
}

bool TPWyborGrupy::SelectGroup(long id)
{
    return tree->SelectItemById(id);
}

void TPWyborGrupy::OnReload(wxCommandEvent&)
{
    Reload();
}

void TPWyborGrupy::OnCountsMode(wxCommandEvent&)
{
    // The flag flips first, because CurrentList and the fills below depend on it.
    countsMode = !countsMode;
    toolbar->ToggleTool(WyborGrupyToolCounts, countsMode);
    if (!CurrentList()->IsLoaded())
        Reload();
    else
        Refill();
}
} // namespace szk
