// What the main window opens of the class registers of its current group:
// the registers of all periods, the current register edited, printed or
// made anew, the persons of the current registers as a page, and one
// register browsed (by a page's link or from a pupil's register lists).
#pragma once

class wxWindow;

namespace szk
{
class MainWindowHost;

void OpenRegisterLists(wxWindow* parent, long groupId);
void OpenCurrentRegisterList(wxWindow* parent, long groupId);
void NewRegisterList(wxWindow* parent, long groupId);
void PrintCurrentRegisterList(wxWindow* parent, long groupId);
void BrowseRegisterList(wxWindow* parent, long listId);
// The page of the persons on the registers of the group and its subgroups
// in the period (0: the group's current one), shown as the current page.
void ShowCurrentRegisterPersons(MainWindowHost& host, long groupId, long periodId);
} // namespace szk
