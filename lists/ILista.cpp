/*
 * Drives a dialog around one list: toolbar commands, row activation and list keys arrive through
 * the event table, pass a selection check where a row is needed, and end in virtual steps that a
 * derived class fills in. CreateLayout has to run first, since the list and toolbar pointers are
 * null until then. Loading, moving and printing share the command member, which is cleared, filled
 * by a hook and then sent.
 */
#include "lists/ILista.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/PrintoutViewerHook.h"
#include "lists/ListBaseActions.h"
#include "lists/TListaToolBar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
// The 7 in the list entries is the control id CreateLayout gives the list; if the two differ,
// activation and keys stop arriving.
wxBEGIN_EVENT_TABLE(ILista, wxDialog)
    EVT_MENU(ListToolAdd, ILista::OnAdd)
    EVT_MENU(ListToolEdit, ILista::OnEdit)
    EVT_MENU(ListToolDelete, ILista::OnDelete)
    EVT_MENU(ListToolPreview, ILista::OnView)
    EVT_MENU(ListToolPrint, ILista::OnPrint)
    EVT_MENU(ListToolUp, ILista::OnMoveUp)
    EVT_MENU(ListToolDown, ILista::OnMoveDown)
    EVT_MENU(ListToolAdmin, ILista::OnExtra)
    EVT_MENU(ListToolRefresh, ILista::OnRefresh)
    EVT_UPDATE_UI(ListToolPrint, ILista::OnUpdatePrint)
    EVT_LIST_ITEM_ACTIVATED(7, ILista::OnItemActivated)
    EVT_LIST_KEY_DOWN(7, ILista::OnListKeyDown)
wxEND_EVENT_TABLE()

ILista::ILista(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
               long style)
    : wxDialog(parent, id, title, pos, size, style)
{
}

void ILista::SetDefaultSize(int width, int height)
{
    // Only stored here, so the call must come before CreateLayout. Both values must be non-zero:
    // 800 by 0 falls back to 640 by 480.
    initialWidth = width;
    initialHeight = height;
}

void ILista::CreateLayout()
{
    wxSizer* grid = ListBaseActions::CreateLayout(this, 7, toolbar, list, closeButton);
    SetTitle(_("Lista"));
    if (initialWidth != 0 && initialHeight != 0)
        SetSize(initialWidth, initialHeight);
    else
        SetSize(640, 480);
    SetSizer(grid);
    Layout();
    Centre(wxBOTH);
}

bool ILista::Requery()
{
    command.clear();
    BuildListCommand();
    // An empty command skips the load through the short circuit but still runs AfterRequery; a
    // failed load returns false without it.
    if (command.empty() || list->LoadWithKey(command, keyField, true, false))
        return AfterRequery();
    return false;
}

void ILista::OnAdd(wxCommandEvent&)
{
    ListBaseActions::AddThenSelectLast(list, [this] { Add(); });
}

void ILista::OnEdit(wxCommandEvent&)
{
    ListBaseActions::EditThenReselect(list, this, [this] { Edit(); });
}

void ILista::OnDelete(wxCommandEvent&)
{
    ListBaseActions::DeleteThenReselect(list, this, [this] { Delete(); });
}

void ILista::OnView(wxCommandEvent&)
{
    if (ListBaseActions::RequireSelectedRow(list, this))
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

void ILista::MoveBy(int step)
{
    if (!ListBaseActions::RequireSelectedRow(list, this))
        return;
    ListBaseActions::MoveRow(list, step, command,
                             [this, step](long id, long other)
                             {
                                 if (step < 0)
                                     MoveUp(id, other);
                                 else
                                     MoveDown(id, other);
                             });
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
    if (!CanRequery())
        return;
    command.clear();
    BuildListCommand();
    // AfterRequery is not run on this path, unlike in Requery.
    list->SetCommand(command);
    list->Requery(true, false);
}

void ILista::OnItemActivated(wxListEvent&)
{
    if (ListBaseActions::RequireSelectedRow(list, this))
        OnActivate();
}

void ILista::OnListKeyDown(wxListEvent& event)
{
    // Base 0 means plain tool ids, and ListToolEdit makes Enter obey the edit tool. Unhandled keys
    // are skipped so that the list keeps its own navigation.
    if (!ListBaseActions::HandleListKey(
            list, toolbar, 0, event.GetKeyCode(), ListToolEdit, [this] { Edit(); }, [this] { Delete(); },
            [this] { Add(); }))
        event.Skip();
}

bool ILista::CheckSelection()
{
    // Tests the row's id, not its index, so a selected row whose id is 0 counts as no selection.
    if (list->GetSelectedId() != 0)
        return true;
    wxMessageBox(_("Żadna pozycja listy nie została wybrana"), _("Błąd"), wxOK | wxICON_WARNING, this);
    return false;
}

void ILista::Print()
{
    // Replaces the list command, so GetCommand returns the print text until command is next
    // rebuilt.
    command.clear();
    BuildPrintCommand();
    TEngineQuery print;
    if (!print.Execute(command, true, false))
        return;
    ShowPrintout(this, print.GetText(), 3, 1);
}
} // namespace szk
