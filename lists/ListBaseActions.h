// Steps shared by the list dialog and the list panel: the selection checks
// and the reselection after adding, editing, deleting and moving rows.
#pragma once
#include <functional>
#include <wx/string.h>

class wxWindow;
class wxSizer;
class wxButton;
class wxToolBar;

namespace szk
{
class TListaToolBar;
class wxXmlListCtrl;
class wxXmlVirtListCtrl;

namespace ListBaseActions
{
// The toolbar, the list and a centred "Zamknij" button in a grid whose list
// row grows; returns the grid for the owner to set.
wxSizer* CreateLayout(wxWindow* owner, int listId, TListaToolBar*& toolbar, wxXmlVirtListCtrl*& list,
                      wxButton*& closeButton);
// False, after "Żadna linia nie została wybrana", when no row is selected.
bool RequireSelectedRow(wxXmlVirtListCtrl* list, wxWindow* parent);
void AddThenSelectLast(wxXmlVirtListCtrl* list, const std::function<void()>& add);
void EditThenReselect(wxXmlVirtListCtrl* list, wxWindow* parent, const std::function<void()>& edit);
void DeleteThenReselect(wxXmlVirtListCtrl* list, wxWindow* parent, const std::function<void()>& remove);
// Builds the swap command with the selected row's id and its neighbour's,
// sends it as a write, re-runs the list and selects the neighbour. Nothing
// happens at the end of the list.
void MoveRow(wxXmlVirtListCtrl* list, int step, wxString& command,
             const std::function<void(long selectedId, long otherId)>& build);
// The attributes an exchange of two rows' places names besides their ids:
// the change counter (ZMIANA_NR) each row was read with, ZMIANA_NR1 of the
// first and ZMIANA_NR2 of the second, as markup for FormatCommand.
wxString ExchangeCounters(wxXmlListCtrl* list, long firstId, long secondId);
// Whether the window still offers a tool: with no toolbar every tool is,
// otherwise the tool must be there (by its id or the page's base + id) and
// enabled.
bool ToolOffered(wxToolBar* toolbar, int id, int idBase = 0);
// Enter, Delete and Insert on the list: Enter and Delete act only on a
// selected row. Delete and Insert stand for the delete and add tools and are
// refused with them; Enter likewise for enterTool (0: no tool). False for any
// other key.
bool HandleListKey(wxXmlVirtListCtrl* list, wxToolBar* toolbar, int idBase, int keyCode, int enterTool,
                   const std::function<void()>& enter, const std::function<void()>& remove,
                   const std::function<void()>& add);
} // namespace ListBaseActions
} // namespace szk
