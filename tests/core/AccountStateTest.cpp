/*
 * Checks that finding an account state's id takes two chained commands: the holder's id is
 * exchanged for an account number, which then goes into the query for the state, and a failure of
 * either gives 0.
 */
#include "core/AccountState.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

TEST(AccountStateTest, HolderZeroSendsNothing)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    EXPECT_EQ(0, GetAccountStateId(0, "200", "2024"));
    EXPECT_TRUE(engine.Requests().empty());
}

TEST(AccountStateTest, AccountNumberThenStateId)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    // The number arrives XML-escaped, is R&44 once read, and has to be escaped again for the
    // second command.
    engine.Expect("<RACHUNEK_DANE ID_RACHUNEK=\"44\"/>", OkData("<RACHUNEK>R&amp;44</RACHUNEK>"))
        .Expect("<STAN_ID RACHUNEK=\"R&amp;44\" KONTO=\"200\" UWAGA=\"2024_2\"/>", OkData("91"));
    EXPECT_EQ(91, GetAccountStateId(44, "200", "2024_2"));
    EXPECT_TRUE(engine.ScriptDone());
}

TEST(AccountStateTest, EitherFailureGivesZero)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    // One answer is enough here: once the first command fails, the second has no account number to
    // ask with.
    engine.Answer(ErrAnswer("Brak rachunku"));
    wxTEST_DIALOG(EXPECT_EQ(0, GetAccountStateId(44, "200", "2024")), wxExpectModal<wxMessageDialog>(wxOK));

    engine.Answer(OkData("<RACHUNEK>R</RACHUNEK>")).Answer(ErrAnswer("Brak stanu"));
    wxTEST_DIALOG(EXPECT_EQ(0, GetAccountStateId(44, "200", "2024")), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_TRUE(engine.ScriptDone());
}
