// "Maksymalna ilość uczniów dla grupy według ścieżki" from the side tree of
// the administration branch, on the real engine: limits added with their
// checks, moved, changed and deleted as an operator does it.
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "leavers/TFLista_MaxIloscUczniowWgSciezki.h"
#include "leavers/TFMaxIloscUczniowWgSciezki.h"
#include "lists/TListaToolBarBase.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ShownMainWindowTest.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Opens the administration branch of the side tree, so the tests can find the limits item in the
// tree.
class PupilLimitsWindowTest : public ShownMainWindowTest
{
protected:
    void SetUp() override
    {
        ShownMainWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before main is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        main->GetSideTree()->ShowBranch(BranchAdministration, 0);
    }
};

// ProcessWindowEvent runs the handler before it returns. Any dialog the tool opens is therefore
// answered and closed inside this call, and the list can be read on the next line.
void UseLimitsTool(wxWindow& window, int id)
{
    wxCommandEvent click(wxEVT_MENU, id);
    window.ProcessWindowEvent(click);
}

// Sends the button's event instead of ending the dialog, so the dialog's own checks run and may
// refuse, leaving it open for another try.
void PressLimitOk(wxWindow& window)
{
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    window.ProcessWindowEvent(press);
}

// Expectations are met in the order given, also by windows opened from inside an earlier answer:
// the list window comes first, then each dialog and box its tools raise. The hook keeps pointers
// to the expectations, so they must outlive run(); temporaries in the caller's argument list do.
template <class Run, class... Expected> void ExpectLimitsWindows(Run run, const Expected&... expected)
{
    wxTestingModalHook hook(__FILE__, __LINE__, "ExpectModals");
    (hook.AddExpectation(expected), ...);
    run();
    hook.CheckUnmetExpectations();
}

// Gives the masks from the top row down, so comparing two results compares the order of the rows.
// The column is looked up by name and does not depend on its position.
std::vector<wxString> ShownMasks(const wxXmlVirtListCtrl& list)
{
    std::vector<wxString> masks;
    for (long r = 0; r < list.GetItemCount(); ++r)
        masks.push_back(list.GetCellText(r, list.FindColumn("MASKA_SCIEZKI")));
    return masks;
}

// Fills the limit's dialog and presses "Ok".
auto FillLimit(const wxString& mask, const wxString& maximum, const wxString& text = wxEmptyString)
{
    // Captured by value: the answer runs only when the dialog opens, long after the arguments of
    // FillLimit are gone.
    return [=](TFMaxIloscUczniowWgSciezki& dialog)
    {
        dialog.GetMaskField()->ChangeValue(mask);
        dialog.GetMaximumField()->SetValue(maximum);
        dialog.GetDescriptionField()->ChangeValue(text);
        PressLimitOk(dialog);
        // The answer is the code the dialog itself set on the press, not a fixed wxID_OK.
        return static_cast<int>(dialog.GetReturnCode());
    };
}

// The callbacks copy what they see into locals, which are compared after the window has closed.
// The expectations after the first one answer the dialogs and boxes raised by the tools used in
// the first callback, so their order must follow the order of those calls.
TEST_F(PupilLimitsWindowTest, LimitsKeptFromTheAdministrationBranch)
{
    // The item is offered, not greyed.
    TTree_menu& tree = *main->GetSideTree();
    EXPECT_TRUE(tree.IsItemUsable(FindSideTreeItem(tree, tree.GetRootItem(), TreeAdminMaxPupilsPerPath)));
    std::vector<wxString> added, moved, changed;
    std::string addedOrders;
    long selectedAfterMove = -1;
    ExpectLimitsWindows(
        [&] { EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeAdminMaxPupilsPerPath)); },
        ExpectAnswered<TFLista_MaxIloscUczniowWgSciezki>(
            [&](TFLista_MaxIloscUczniowWgSciezki& window)
            {
                wxXmlVirtListCtrl& list = *window.GetList();
                // The orders checked below, "1,2,3" among them, rest on starting with no limits.
                EXPECT_EQ(list.GetItemCount(), 0);
                UseLimitsTool(window, ListToolAdd);
                UseLimitsTool(window, ListToolAdd);
                UseLimitsTool(window, ListToolAdd);
                added = ShownMasks(list);
                // Each new limit after the others: the order decides which one wins.
                addedOrders =
                    Scalar("SELECT group_concat(ID_WLASNE, ',') FROM (SELECT ID_WLASNE FROM PARAMETR "
                           "WHERE GRUPA = 'MAX_IL_UCZ' ORDER BY ID_PARAMETR)");
                // Rows count from 0, so this is "*". Moving it up turns "ŁÓDŹ*", "*",
                // "*TECHNIKUM*" into "*", "ŁÓDŹ*", "*TECHNIKUM*".
                list.SelectRow(1);
                UseLimitsTool(window, ListToolUp);
                moved = ShownMasks(list);
                selectedAfterMove = list.GetSelectedIndex();
                // This must also raise no box: an extra one would be matched against the next
                // expectation, the edit dialog, and fail the test.
                UseLimitsTool(window, ListToolUp); // the first row: nothing
                // No row is selected anew: the edit relies on the selection having followed "*" to
                // row 0.
                UseLimitsTool(window, ListToolEdit);
                changed = ShownMasks(list);
                // Row 1 is now "ŁÓDŹ*". Its deletion raises the last expected box, which is
                // answered with wxID_YES.
                list.SelectRow(1);
                UseLimitsTool(window, ListToolDelete);
                return wxID_CANCEL;
            }),
        // The first one is refused twice before it is complete.
        ExpectAnswered<TFMaxIloscUczniowWgSciezki>(
            [](TFMaxIloscUczniowWgSciezki& dialog)
            {
                // With both fields empty the mask is asked for first. With the mask given and the
                // maximum still missing, the second press asks for the maximum, and the third
                // press goes through.
                PressLimitOk(dialog);
                dialog.GetMaskField()->ChangeValue(L"ŁÓDŹ*");
                PressLimitOk(dialog);
                return FillLimit(L"ŁÓDŹ*", "30", L"Łódź")(dialog);
            }),
        BoxStartingWith(L"Podaj wartość maski ścieżki"), BoxStartingWith(L"Podaj maksymalną ilość uczniów"),
        BoxStartingWith(L"Wartość została dodana"),
        ExpectAnswered<TFMaxIloscUczniowWgSciezki>(FillLimit("*", "0")),
        BoxStartingWith(L"Wartość została dodana"),
        ExpectAnswered<TFMaxIloscUczniowWgSciezki>(FillLimit("*TECHNIKUM*", "25")),
        BoxStartingWith(L"Wartość została dodana"),
        // "*" moved up, then edited where it stands.
        ExpectAnswered<TFMaxIloscUczniowWgSciezki>(
            [](TFMaxIloscUczniowWgSciezki& dialog)
            {
                // Shows that the edit opened the moved limit and not the one that stood in row 0
                // before. A maximum of 0 was accepted and comes back as "0", not as an empty
                // field.
                EXPECT_EQ(dialog.GetMaskField()->GetValue(), "*");
                EXPECT_EQ(dialog.GetMaximumField()->GetEnteredText(), "0");
                return FillLimit("*", "500", L"wszystkie")(dialog);
            }),
        BoxStartingWith(L"Dane zostały zmienione"), BoxStartingWith(L"Czy usunąć wybrany zapis?", wxID_YES));
    EXPECT_EQ(added, (std::vector<wxString>{L"ŁÓDŹ*", "*", "*TECHNIKUM*"}));
    // Read in the order of insertion and before the move, so it shows the position each limit got
    // when it was added.
    EXPECT_EQ(addedOrders, "1,2,3");
    EXPECT_EQ(moved, (std::vector<wxString>{"*", L"ŁÓDŹ*", "*TECHNIKUM*"}));
    EXPECT_EQ(selectedAfterMove, 0);
    // Changing the maximum and the description leaves the limit in its place.
    EXPECT_EQ(changed, moved);
    // The inner SELECT sorts, so the text is joined in the order of the positions. "ŁÓDŹ*" was
    // deleted and is missing here, which leaves "*" with its edited 500 before "*TECHNIKUM*" with
    // 25.
    EXPECT_EQ(
        Scalar("SELECT group_concat(WARTOSC_TEKST || '=' || WARTOSC_INT, ';') FROM (SELECT * FROM PARAMETR "
               "WHERE GRUPA = 'MAX_IL_UCZ' AND STATUS = 1 ORDER BY ID_WLASNE)"),
        "*=500;*TECHNIKUM*=25");
}
} // namespace

namespace
{
// A move of a row on an order another workstation changed while the list
// was shown is refused, and the other workstation's order stays.
TEST_F(PupilLimitsWindowTest, MoveOnAnOrderChangedElsewhereIsRefused)
{
    // Reads the order from the database itself, to be compared with what the open list still
    // shows.
    const auto stored = [this]
    {
        return Scalar("SELECT group_concat(WARTOSC_TEKST, ';') FROM (SELECT WARTOSC_TEKST FROM PARAMETR "
                      "WHERE GRUPA = 'MAX_IL_UCZ' AND STATUS = 1 ORDER BY ID_WLASNE)");
    };
    std::vector<wxString> shown;
    ExpectLimitsWindows(
        [&] { EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeAdminMaxPupilsPerPath)); },
        ExpectAnswered<TFLista_MaxIloscUczniowWgSciezki>(
            [&](TFLista_MaxIloscUczniowWgSciezki& window)
            {
                wxXmlVirtListCtrl& list = *window.GetList();
                for (int i = 0; i < 3; ++i)
                    UseLimitsTool(window, ListToolAdd);
                // The starting point for both sides: the open list has read this order, and the
                // change below happens behind it.
                EXPECT_EQ(ShownMasks(list), (std::vector<wxString>{"A*", "B*", "C*"}));
                // Another workstation moves "C*" above "B*" with the counters it read.
                const auto id = [this](const std::string& mask)
                {
                    // The mask is enough to find the row, because this test adds each mask once.
                    return Scalar(("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'MAX_IL_UCZ' AND "
                                   "WARTOSC_TEKST = '" +
                                   mask + "'")
                                      .c_str());
                };
                // The change counter travels with the move. Both are read just before the other
                // workstation's command is sent, so that command is accepted, while the open
                // window still works from its earlier reading.
                const auto counter = [this](const std::string& parameter) {
                    return Scalar(
                        ("SELECT ZMIANA_NR FROM PARAMETR WHERE ID_PARAMETR = " + parameter).c_str());
                };
                const std::string b = id("B*"), c = id("C*");
                EXPECT_TRUE(OtherWorkstation(wxString::FromUTF8(
                    "<PARAMETR_ZMIEN_KOLEJNOSC ID_PARAMETR1=\"" + c + "\" ID_PARAMETR2=\"" + b +
                    "\" ZMIANA_NR1=\"" + counter(c) + "\" ZMIANA_NR2=\"" + counter(b) + "\"/>")));
                // Here "B*" still shows second: moved up, it would pass "C*".
                list.SelectRow(1);
                // Raises the last expected box, the one about data changed by another operator.
                UseLimitsTool(window, ListToolUp);
                shown = ShownMasks(list);
                return wxID_CANCEL;
            }),
        ExpectAnswered<TFMaxIloscUczniowWgSciezki>(FillLimit("A*", "10")),
        BoxStartingWith(L"Wartość została dodana"),
        ExpectAnswered<TFMaxIloscUczniowWgSciezki>(FillLimit("B*", "20")),
        BoxStartingWith(L"Wartość została dodana"),
        ExpectAnswered<TFMaxIloscUczniowWgSciezki>(FillLimit("C*", "30")),
        BoxStartingWith(L"Wartość została dodana"),
        BoxStartingWith(L"Dane zostały zmienione przez innego operatora po ich odczytaniu"));
    // The stored order is the other workstation's and holds nothing of the refused move. The list,
    // for its part, was neither reordered nor loaded again.
    EXPECT_EQ(stored(), "A*;C*;B*");
    EXPECT_EQ(shown, (std::vector<wxString>{"A*", "B*", "C*"})) << "the list as it was shown";
}
} // namespace
