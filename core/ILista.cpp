/*
 * A base dialog for an engine list with a toolbar: it runs the buttons, keys and selection, while
 * overridable methods supply the commands and the editing. CreateLayout has to run before anything
 * that touches the list, as it makes the controls. The command member is shared by loading, moving
 * and printing; each clears it, lets a builder method fill it and uses it at once, so its content
 * must not be relied on between actions.
 */
#include "core/ILista.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/PrintoutViewerHook.h"
#include "lists/TListaToolBar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(ILista, wxDialog) EVT_MENU(ListToolAdd, ILista::OnAdd)
    EVT_MENU(ListToolEdit, ILista::OnEdit) EVT_MENU(ListToolDelete, ILista::OnDelete)
        EVT_MENU(ListToolPreview, ILista::OnView) EVT_MENU(ListToolPrint, ILista::OnPrint)
            EVT_MENU(ListToolUp, ILista::OnMoveUp) EVT_MENU(ListToolDown, ILista::OnMoveDown)
                EVT_MENU(ListToolAdmin, ILista::OnExtra) EVT_MENU(ListToolRefresh, ILista::OnRefresh)
                    EVT_UPDATE_UI(ListToolPrint, ILista::OnUpdatePrint)
                        EVT_LIST_ITEM_ACTIVATED(7, ILista::OnItemActivated)
                            EVT_LIST_KEY_DOWN(7, ILista::OnListKeyDown) wxEND_EVENT_TABLE()

                                ILista::ILista(wxWindow* parent, wxWindowID id, const wxString& title,
                                               const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
}

// Only stores the size; CreateLayout reads it, so a later call has no effect on the window. Unless
// both values are non-zero, 640 by 480 is used.
void ILista::SetDefaultSize(int width, int height)
{
    initialWidth = width;
    initialHeight = height;
}

void ILista::CreateLayout()
{
    toolbar = new TListaToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL);
    // The id 7 ties the list to the two list entries of the event table; change them together.
    list = new wxXmlVirtListCtrl(this, 7, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES);
    // With wxID_CANCEL the dialog's own handling closes it, so no handler is needed here.
    closeButton = new wxButton(this, wxID_CANCEL, _("Zamknij"));
    SetTitle(_("Lista"));
    if (initialWidth != 0 && initialHeight != 0)
        SetSize(initialWidth, initialHeight);
    else
        SetSize(640, 480);

    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->Add(toolbar, 1, wxEXPAND);
    grid->Add(list, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(closeButton, 0, wxALL, 5);
    grid->Add(buttons, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // Only the list's row takes up extra height; the toolbar and the button keep theirs.
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    SetSizer(grid);
    Layout();
    Centre(wxBOTH);
}

bool ILista::Refresh()
{
    command.clear();
    BuildListCommand();
    // An empty command means there is nothing to load and still counts as success. AfterRefresh is
    // skipped when loading fails.
    if (command.empty() || list->LoadWithKey(command, keyField, true, false))
        return AfterRefresh();
    return false;
}

bool ILista::HasSelectedRow()
{
    if (list->GetSelectedIndex() >= 0)
        return true;
    wxMessageBox(_("Żadna linia nie została wybrana"), _("Błąd"), wxOK | wxICON_WARNING, this);
    return false;
}

void ILista::OnAdd(wxCommandEvent&)
{
    Add();
    list->SelectLastRow();
    list->SetFocus();
}

void ILista::OnEdit(wxCommandEvent&)
{
    if (!HasSelectedRow())
        return;
    // The index is taken before Edit, which may reload the list and lose the selection.
    const long index = list->GetSelectedIndex();
    Edit();
    list->SelectRow(index);
    list->SetFocus();
}

void ILista::OnDelete(wxCommandEvent&)
{
    if (!HasSelectedRow())
        return;
    const long index = list->GetSelectedIndex();
    Delete();
    // The count is read after Delete to choose the next row. With 5 rows, deleting index 4 leaves
    // 4, equal to the index, so row 3 is selected; deleting index 2 selects the row that moved
    // into its place.
    const long count = list->GetItemCount();
    if (count == 0)
        list->SelectRow(-1);
    else if (count == index)
        list->SelectRow(count - 1);
    else
        list->SelectRow(index);
}

void ILista::OnView(wxCommandEvent&)
{
    if (HasSelectedRow())
        View();
}

void ILista::OnPrint(wxCommandEvent&)
{
    if (CheckSelection())
        Print();
}

void ILista::OnUpdatePrint(wxUpdateUIEvent& event)
{
    event.Enable(IsPrintoutViewerAvailable());
}

// Swaps places with a neighbour: step is -1 for up and 1 for down. At either end of the list the
// move is silently ignored.
void ILista::MoveBy(int step)
{
    if (!HasSelectedRow())
        return;
    const long index = list->GetSelectedIndex();
    const long other = index + step;
    if (other < 0 || other >= list->GetItemCount())
        return;
    command.clear();
    // MoveUp and MoveDown get the ids of the selected row and of its neighbour, and their command
    // is what the query below executes.
    if (step < 0)
        MoveUp(list->GetSelectedId(), list->GetIdAt(other));
    else
        MoveDown(list->GetSelectedId(), list->GetIdAt(other));
    TEngineQuery move;
    if (!move.ExecuteWrite(command, true, false))
        return;
    list->Refresh(true, false);
    // The selection follows the moved row to its new index.
    list->SelectRow(other);
}

void ILista::OnMoveUp(wxCommandEvent&)
{
    MoveBy(-1);
}
void ILista::OnMoveDown(wxCommandEvent&)
{
    MoveBy(1);
}
void ILista::OnExtra(wxCommandEvent&)
{
    ExtraAction();
}

void ILista::OnRefresh(wxCommandEvent&)
{
    if (!CanRefresh())
        return;
    // The command is built afresh, so that conditions changed since the last load take effect.
    // Unlike Refresh, this path does not call AfterRefresh.
    command.clear();
    BuildListCommand();
    list->SetCommand(command);
    list->Refresh(true, false);
}

void ILista::OnItemActivated(wxListEvent&)
{
    if (HasSelectedRow())
        OnActivate();
}

void ILista::OnListKeyDown(wxListEvent& event)
{
    // The keys call Edit and Delete directly: without a selection they do nothing and show no
    // message, and the toolbar handlers' reselection does not take place. Other keys are skipped
    // on, so the list's own navigation still works.
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
        if (list->GetItemCount() > 0 && list->GetSelectedIndex() >= 0)
            Edit();
        break;
    case WXK_DELETE:
        if (list->GetItemCount() > 0 && list->GetSelectedIndex() >= 0)
            Delete();
        break;
    case WXK_INSERT:
        Add();
        break;
    default:
        event.Skip();
    }
}

// Tests the selected row's id, where HasSelectedRow tests its index; an id of 0 counts as no
// selection.
bool ILista::CheckSelection()
{
    if (list->GetSelectedId() != 0)
        return true;
    wxMessageBox(_("Żadna pozycja listy nie została wybrana"), _("Błąd"), wxOK | wxICON_WARNING, this);
    return false;
}

void ILista::Print()
{
    command.clear();
    BuildPrintCommand();
    TEngineQuery print;
    if (!print.Execute(command, true, false))
        return;
    ShowPrintout(this, print.GetText(), 3, 1);
}
} // namespace szk
