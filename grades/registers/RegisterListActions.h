// What the two register-list windows of a group do alike with the selected
// list: view, edit, delete and print it.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
class wxXmlListCtrl;

namespace RegisterListActions
{
// "Linia nie została wybrana" and false when no row is selected.
bool RequireSelection(wxWindow* parent, long listId);
void View(wxWindow* parent, long listId);
// True when the list was saved.
bool Edit(wxWindow* parent, long listId);
// Asks first; true when the list was deleted.
bool Delete(wxWindow* parent, long listId);
void Print(wxWindow* parent, long listId);
} // namespace RegisterListActions

// The web e-register's grade check before a register is deleted: true when
// the list may be deleted as far as that service is concerned.
bool CheckWebRegisterGrades(long listId);
} // namespace szk
