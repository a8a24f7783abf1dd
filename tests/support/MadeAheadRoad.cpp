/*
 * Adds a citizenship value by way of the main window's menu, with nested dialog expectations
 * standing in for the user.
 */
#include "tests/support/MadeAheadRoad.h"

#include "admin/choicelists/TFEdList_szkola.h"
#include "core/CommandIds.h"
#include "shell/TMain.h"

#include <wx/textdlg.h>
#include <wx/treectrl.h>

namespace szk::test
{
void AddCitizenshipThroughParameterLists(TMain& main, const wxString& value)
{
    wxCommandEvent listsMenu(wxEVT_MENU, CmdParameterLists);
    // The outer expectation answers the lists window opened by the menu event. Its callback runs
    // while that window is open, so the text prompt raised by AddValue needs an expectation of its
    // own inside it.
    wxTEST_DIALOG(main.ProcessWindowEvent(listsMenu),
                  ExpectAnswered<TFEdList_szkola>(
                      [&](TFEdList_szkola& lists)
                      {
                          const wxTreeItemId node = lists.FindGroupNode("OBYWATELSTWO");
                          EXPECT_TRUE(node.IsOk());
                          // The selection comes before AddValue, so that the new value goes to the
                          // citizenship group.
                          lists.GetTree()->SelectItem(node);
                          wxTEST_DIALOG(lists.AddValue(), ExpectAnswered<wxTextEntryDialog>(
                                                              [&](wxTextEntryDialog& prompt)
                                                              {
                                                                  prompt.SetValue(value);
                                                                  return wxID_OK;
                                                              }));
                          return wxID_OK;
                      }));
}
} // namespace szk::test
