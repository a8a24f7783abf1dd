/*
 * Implements list steps as free functions that keep no state: the owner passes its list, and the
 * real work comes in as a callback. Edit and delete note the selected position before the
 * callback, since it may reload the list, and afterwards restore a position, not a record. Moving
 * a row also builds and sends a command through the owner's string.
 */
#include "lists/ListBaseActions.h"
#include "lists/TListaToolBarBase.h"
#include <wx/toolbar.h>

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "lists/TListaToolBar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk::ListBaseActions
{
wxSizer* CreateLayout(wxWindow* owner, int listId, TListaToolBar*& toolbar, wxXmlVirtListCtrl*& list,
                      wxButton*& closeButton)
{
    toolbar = new TListaToolBar(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL);
    list = new wxXmlVirtListCtrl(owner, listId, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES);
    // wxID_CANCEL lets a surrounding dialog treat the button and Escape as cancel without a
    // handler here.
    closeButton = new wxButton(owner, wxID_CANCEL, _("Zamknij"));
    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->Add(toolbar, 1, wxEXPAND);
    grid->Add(list, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(closeButton, 0, wxALL, 5);
    grid->Add(buttons, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // Rows count from 0: the toolbar is 0, the list 1 and the button 2, so extra height goes to
    // the list.
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    return grid;
}

bool RequireSelectedRow(wxXmlVirtListCtrl* list, wxWindow* parent)
{
    if (list->GetSelectedIndex() >= 0)
        return true;
    wxMessageBox(_("Żadna linia nie została wybrana"), _("Błąd"), wxOK | wxICON_WARNING, parent);
    return false;
}

void AddThenSelectLast(wxXmlVirtListCtrl* list, const std::function<void()>& add)
{
    add();
    // The callback reports nothing back, so the last row is selected whether or not a row was
    // added.
    list->SelectLastRow();
    list->SetFocus();
}

void EditThenReselect(wxXmlVirtListCtrl* list, wxWindow* parent, const std::function<void()>& edit)
{
    if (!RequireSelectedRow(list, parent))
        return;
    const long index = list->GetSelectedIndex();
    edit();
    list->SelectRow(index);
    list->SetFocus();
}

void DeleteThenReselect(wxXmlVirtListCtrl* list, wxWindow* parent, const std::function<void()>& remove)
{
    if (!RequireSelectedRow(list, parent))
        return;
    const long index = list->GetSelectedIndex();
    remove();
    // Read after the callback, so that a reload made there is counted. Of 5 rows, deleting index 4
    // leaves 4 and selects row 3; deleting index 2 selects 2 again, now the row that moved up.
    const long count = list->GetItemCount();
    if (count == 0)
        list->SelectRow(-1);
    else if (count == index)
        list->SelectRow(count - 1);
    else
        list->SelectRow(index);
}

void MoveRow(wxXmlVirtListCtrl* list, int step, wxString& command,
             const std::function<void(long selectedId, long otherId)>& build)
{
    const long index = list->GetSelectedIndex();
    const long other = index + step;
    // Moving up from row 0 gives other = -1 and stops here without a message.
    if (index < 0 || other < 0 || other >= list->GetItemCount())
        return;
    command.clear();
    build(list->GetSelectedId(), list->GetIdAt(other));
    TEngineQuery move;
    if (!move.ExecuteWrite(command, true, false))
        return;
    list->Requery(true, false);
    list->SelectRow(other);
}

wxString ExchangeCounters(wxXmlListCtrl* list, long firstId, long secondId)
{
    // Counters 4 and 9 give ZMIANA_NR1="4" ZMIANA_NR2="9"; the leading space lets the text follow
    // another attribute.
    return FormatCommand(" ZMIANA_NR1=\"%s\" ZMIANA_NR2=\"%s\"", list->GetValueOfId(firstId, "ZMIANA_NR"),
                         list->GetValueOfId(secondId, "ZMIANA_NR"));
}

bool ToolOffered(wxToolBar* toolbar, int id, int idBase)
{
    if (!toolbar)
        return true;
    // A tool found under its plain id decides alone, even when disabled; the shifted id is tried
    // only if the plain one is absent.
    if (toolbar->FindById(id))
        return toolbar->GetToolEnabled(id);
    if (idBase != 0 && toolbar->FindById(idBase + id))
        return toolbar->GetToolEnabled(idBase + id);
    return false;
}

bool HandleListKey(wxXmlVirtListCtrl* list, wxToolBar* toolbar, int idBase, int keyCode, int enterTool,
                   const std::function<void()>& enter, const std::function<void()>& remove,
                   const std::function<void()>& add)
{
    const bool selected = list->GetItemCount() > 0 && list->GetSelectedIndex() >= 0;
    switch (keyCode)
    {
    case WXK_RETURN:
        if (selected && (enterTool == 0 || ToolOffered(toolbar, enterTool, idBase)))
            enter();
        // True means the key was recognised, not that anything ran, so a refused key still counts
        // as handled.
        return true;
    case WXK_DELETE:
        if (selected && ToolOffered(toolbar, ListToolDelete, idBase))
            remove();
        return true;
    case WXK_INSERT:
        // Needs no selected row, so Insert works on an empty list.
        if (ToolOffered(toolbar, ListToolAdd, idBase))
            add();
        return true;
    default:
        return false;
    }
}
} // namespace szk::ListBaseActions
