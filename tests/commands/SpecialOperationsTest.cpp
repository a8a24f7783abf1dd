// The special operations of the administration branch: asked first, then one
// command, the report shown in the current page.
#include "core/CommandIds.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Works with the operations the main window registers itself, so the wiring of the side tree is
// covered along with the commands.
class SpecialOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
    }
    void TearDown() override
    {
        // Closes the window before its configuration store, the reverse of SetUp.
        test::CloseTestMainWindow(main);
        config.Close();
    }

    test::TempConfigStore config;
    TMain* main = nullptr;
    ScriptedEngine engine;
};
} // namespace

TEST_F(SpecialOperationsTest, EachOperationAsksThenSendsItsCommand)
{
    ScopedMainEngine scope(engine);
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();

    // "No" sends nothing.
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeSemesterSettlements)),
                  ExpectBox(L"Czy ustawić tryb rozliczeń płatności na semastralny?", "Pytanie", wxID_NO));
    // Dispatch returns true although the answer is "No": the result tells that an operation was
    // found and started, not that it was carried out.
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeCheckGroupHasChildren)),
                  ExpectBox(L"Czy uruchomić operację?", "Pytanie", wxID_NO));
    // Nothing has been scripted so far either, so the question must come before the first command.
    EXPECT_TRUE(engine.Commands().empty());

    // This operation saves a parameter and gets a plain confirmation, with no report to show, so
    // the page is not checked after it.
    engine.Expect("<PARAMETR_ZAPISZ GRUPA=\"GLOBAL\" NAZWA=\"Rozliczenia_semestr\" WARTOSC_INT=\"1\"/>",
                  OkAnswer());
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeSemesterSettlements)),
                  ExpectBox(L"Czy ustawić tryb rozliczeń płatności na semastralny?", "Pytanie", wxID_YES));
    engine.Expect("<TRANSAKCJA TYP=\"SPRAWDZ_MA_POTOMKA\"/>",
                  OkData("<![CDATA[<html><body>raport drzewa</body></html>]]>"));
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeCheckGroupHasChildren)),
                  ExpectBox(L"Czy uruchomić operację?", "Pytanie", wxID_YES));
    // Looks for the report's own text only, as the answer is a complete HTML document.
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains("raport drzewa"));
    engine.Expect("<TRANSAKCJA TYP=\"PRZYPISZ_PLEC\"/>",
                  OkData("<![CDATA[<html><body>raport PESEL</body></html>]]>"));
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeAssignSexFromPesel)),
                  ExpectBox(L"Czy uruchomić operację?", "Pytanie", wxID_YES));
    // The text differs from the first report, so a page that was not replaced would be noticed.
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains("raport PESEL"));
    // All three scripted commands were used up, one for each "Yes".
    EXPECT_TRUE(engine.ScriptDone());
}
