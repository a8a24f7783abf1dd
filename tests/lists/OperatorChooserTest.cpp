/*
 * Tests the operator chooser panel against scripted engine answers. An operator gets in either by
 * id through SetOperator or by a button press that opens a modal list, and both ways read the
 * operator's data with a second kind of command that fills the text and user name. The list dialog
 * is answered by an expectation object instead of a user.
 */
#include "controls/TFXmlWybor.h"
#include "controls/wxXmlListCtrl.h"
#include "lists/TPWyborOperatora.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
wxString OperatorChooserData(const char* user, const char* surname, const char* name)
{
    return OkData(wxString::Format("<USER_NAME>%s</USER_NAME><NAZWISKO>%s</NAZWISKO><IMIE>%s</IMIE>", user,
                                   wxString::FromUTF8(surname), name));
}

// Picks the list's row and answers with the code.
class OperatorChooserPick : public wxExpectModalBase<TFXmlWybor, OperatorChooserPick>
{
public:
    // The row is a list index, not an operator id.
    OperatorChooserPick(int row, int code) : row(row), code(code) {}

protected:
    // Runs in place of the modal loop, and its result becomes that of ShowModal. The row is
    // selected first so that the choice is in place when the caller goes on.
    int OnInvoked(TFXmlWybor* dialog) const override
    {
        dialog->GetList()->SelectRow(row);
        return code;
    }

private:
    int row;
    int code;
};

struct OperatorChooserTest : ::testing::Test
{
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    // Declared before the panel, which needs it as its parent; members are initialised in this
    // order.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    TPWyborOperatora* panel = new TPWyborOperatora(frame);
    ~OperatorChooserTest() override { frame->Destroy(); }

    // The list dialog opens and closes within this call, so the new choice can be checked right
    // after it.
    void Press()
    {
        wxCommandEvent click(wxEVT_BUTTON, 14);
        panel->ProcessWindowEvent(click);
    }
};

// Row 0 is operator 4 and row 1 is operator 9.
const char* const OperatorChooserList =
    "<PAR ROWS=\"2\" COLS=\"4\"/><DESC><td type=\"3\">ID</td><td type=\"1\">NAZWISKO</td>"
    "<td type=\"1\">IMIE</td><td type=\"1\">USER_NAME</td></DESC><TABLE>"
    "<tr><td>4</td><td>Nowak</td><td>Jan</td><td>jnowak</td></tr>"
    "<tr><td>9</td><td>Lis</td><td>Ewa</td><td>elis</td></tr></TABLE>";
} // namespace

TEST_F(OperatorChooserTest, PresetShowsUserAndNameAndZeroKeepsIt)
{
    EXPECT_EQ(panel->GetOperatorId(), 0);
    EXPECT_EQ(panel->GetTextCtrl()->GetValue(), "");
    EXPECT_EQ(panel->GetUserName(), "");

    engine.Expect("<OPERATOR_DANE ID_OPERATOR=\"7\"/>", OperatorChooserData("akow", "Kowalska", "Anna"));
    panel->SetOperator(7);
    EXPECT_EQ(panel->GetOperatorId(), 7);
    EXPECT_EQ(panel->GetTextCtrl()->GetValue(), "akow (Kowalska Anna)");
    EXPECT_EQ(panel->GetUserName(), "akow");

    // No answer is queued for this call: 0 asks the engine nothing and keeps operator 7.
    panel->SetOperator(0);
    EXPECT_EQ(panel->GetOperatorId(), 7);

    // A failed read shows a message and leaves the id, the text and the user name together at
    // operator 7.
    engine.Expect("<OPERATOR_DANE ID_OPERATOR=\"8\"/>", ErrAnswer("Brak operatora"));
    wxTEST_DIALOG(panel->SetOperator(8), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(panel->GetOperatorId(), 7);
    EXPECT_EQ(panel->GetTextCtrl()->GetValue(), "akow (Kowalska Anna)");
    EXPECT_EQ(panel->GetUserName(), "akow");
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(OperatorChooserTest, ListOfActiveOperatorsThenReadById)
{
    engine.Expect("<OPERATOR_LISTA STATUS=\"1\" />", OkData(OperatorChooserList));
    engine.Expect("<OPERATOR_DANE ID_OPERATOR=\"9\"/>", OperatorChooserData("elis", "Lis", "Ewa"));
    // Row 1 yields only the id 9. The user name comes from the second command.
    wxTEST_DIALOG(Press(), OperatorChooserPick(1, wxID_OK));
    EXPECT_EQ(panel->GetOperatorId(), 9);
    EXPECT_EQ(panel->GetUserName(), "elis");

    // Cancel leaves the choice.
    engine.Expect("<OPERATOR_LISTA STATUS=\"1\" />", OkData(OperatorChooserList));
    // Row 0 is selected but Cancel wins, and no second command is expected for operator 4.
    wxTEST_DIALOG(Press(), OperatorChooserPick(0, wxID_CANCEL));
    EXPECT_EQ(panel->GetOperatorId(), 9);
    EXPECT_TRUE(engine.ScriptDone());
}
