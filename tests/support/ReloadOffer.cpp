/*
 * Runs a save that should be refused and answers its two message boxes in the order they must
 * come.
 */
#include "tests/support/ReloadOffer.h"

#include "core/EngineExecute.h"
#include "tests/support/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace szk::test
{
void ExpectReloadOffered(const std::function<bool()>& save, const wxString& typedLine)
{
    // Starts as true, so the last check passes only when save itself returned false.
    bool saved = true;
    wxTEST_DIALOG(saved = save(), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                  ExpectAnswered<wxMessageDialog>(
                      [&](wxMessageDialog& box)
                      {
                          // The line breaks on both sides demand a whole line: "Name: Jan" does
                          // not match "Name: Janina".
                          EXPECT_TRUE(box.GetMessage().Contains(L"\n" + typedLine + L"\n"))
                              << box.GetMessage();
                          return wxID_OK;
                      }));
    EXPECT_FALSE(saved);
}
} // namespace szk::test
