// A class's number of pupils typed into the group data dialog of the group
// tree opened from the main window, saved, and read back when the class is
// opened again from the tree.
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandIds.h"
#include "school/TFGrupa.h"
#include "school/TFKategoria.h"
#include "shell/TMain.h"
#include "tests/controls/KeyInput.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ModalAnswers.h"
#include <gtest/gtest.h>
#include <wx/testing.h>

namespace szk
{
namespace
{
void Press(wxWindow& window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

class MainWindowClassCountTest : public test::FreshProgramTest
{
};

TEST_F(MainWindowClassCountTest, TypedCountReadsBackAsTyped)
{
    // Typed, then shown when the class opens again; nothing typed saves 0.
    const struct
    {
        const char* typed;
        const char* shown;
    } cases[] = {{"0", "0"}, {"", "0"}, {"25", "25"}, {"1234", "1234"}};
    for (const auto& c : cases)
    {
        wxString shown = "?", typedShown = "?";
        wxTEST_DIALOG(Press(*main, CmdGroupTree),
                      test::ExpectAnswered<TFGrupa>(
                          [&](TFGrupa& tree)
                          {
                              EXPECT_TRUE(tree.SelectById(1));
                              Press(tree, TFGrupa::CmdAddChild);
                              Press(tree, TFGrupa::CmdEdit);
                              return wxID_CANCEL;
                          }),
                      test::ExpectAnswered<TFKategoria>(
                          [&](TFKategoria& dialog)
                          {
                              dialog.GetNameField()->SetValue(wxString("Klasa ") + c.typed);
                              test::TypeText(dialog.GetCountField(), c.typed);
                              typedShown = dialog.GetCountField()->GetValue();
                              EXPECT_TRUE(dialog.Save());
                              return dialog.GetReturnCode();
                          }),
                      test::ExpectAnswered<TFKategoria>(
                          [&](TFKategoria& dialog)
                          {
                              shown = dialog.GetCountField()->GetValue();
                              return wxID_CANCEL;
                          }));
        EXPECT_EQ(wxString(c.typed), typedShown) << c.typed;
        EXPECT_EQ(wxString(c.shown), shown) << c.typed;
    }
}
} // namespace
} // namespace szk
