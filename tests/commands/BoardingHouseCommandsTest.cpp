// The boarding-house operations of the side tree: the command each sends and
// the page it shows.
#include "commands/BoardingHouseCommands.h"
#include "core/CommandIds.h"
#include "core/TSessionOperator.h"
#include "school/AccommodationOpeners.h"
#include "school/TFZakwKategoria.h"
#include "school/TFZakwRapHistZmian.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <functional>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Gives each test a main window and a scripted engine. The engine only stands in for the main one
// while a test holds a ScopedMainEngine, which ends with the test body and so before TearDown
// closes the window.
class BoardingHouseCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
    }
    void TearDown() override
    {
        // The window is closed while its configuration store is still open, the reverse of the
        // order in SetUp.
        test::CloseTestMainWindow(main);
        config.Close();
    }
    wxString Page() const { return main->GetStartPage()->GetHtml(); }

    test::TempConfigStore config;
    TMain* main = nullptr;
    ScriptedEngine engine;
};
} // namespace

TEST_F(BoardingHouseCommandsTest, EachOperationSendsItsCommandAndShowsThePage)
{
    ScopedMainEngine scope(engine);
    // Each row pairs a call with the full command it must send. The two resident lists differ in
    // more than the list number: kind 2 goes out with GEN_ETAPAMI 0 and kind 5 with GEN_ETAPAMI 1,
    // while the print list carries neither attribute and has kind 6.
    const struct
    {
        std::function<void(TMainFrame&)> run;
        const char* command;
    } cases[] = {
        {[](TMainFrame& m) { ShowAccommodationElementPage(m, 40); },
         "<KATEGORIA_HDANE ID_KATEGORIA=\"40\" NR_SZABLONU=\"2\"/>"},
        {[](TMainFrame& m) { ShowAccommodationElementHistory(m, 40); },
         "<HISTORIA_HLISTA TABELA=\"GRUPA\" ID_ELEMENT=\"40\" NR_SZABLONU=\"3\"/>"},
        {[](TMainFrame& m) { ShowResidentHistory(m, 7); },
         "<HISTORIA_HLISTA TABELA=\"KLIENT\" ID_ELEMENT=\"7\"/>"},
        {[](TMainFrame& m) { ShowResidentStatusHistory(m, 7); },
         "<HISTORIA_HLISTA_DATA TABELA=\"KLIENT\" ID_ELEMENT=\"7\" TYP=\"Status\" STATUS=\"1\"/>"},
        {[](TMainFrame& m) { ShowElementResidentList(m, 40, 2); },
         "<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" GEN_ETAPAMI=\"0\" RODZAJ_LISTY=\"2\"><ID_KATEGORIA "
         "WARTOSC=\"40\"/><TYPY><TYP WARTOSC=\"16\"/></TYPY><STATUS WARTOSC=\"1\"/><RODZAJ_LISTY "
         "WARTOSC=\"2\"/></TRANSAKCJA>"},
        {[](TMainFrame& m) { ShowElementResidentList(m, 40, 5); },
         "<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" GEN_ETAPAMI=\"1\" RODZAJ_LISTY=\"5\"><ID_KATEGORIA "
         "WARTOSC=\"40\"/><TYPY><TYP WARTOSC=\"16\"/></TYPY><STATUS WARTOSC=\"1\"/><RODZAJ_LISTY "
         "WARTOSC=\"5\"/></TRANSAKCJA>"},
        {[](TMainFrame& m) { ShowElementResidentPrintList(m, 40); },
         "<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\"><ID_KATEGORIA WARTOSC=\"40\"/><TYPY><TYP "
         "WARTOSC=\"16\"/></TYPY>"
         "<STATUS WARTOSC=\"1\"/><RODZAJ_LISTY WARTOSC=\"6\"/></TRANSAKCJA>"},
    };
    // Numbers the pages, so that each case has its own text and a page left over from the case
    // before cannot pass for the new one.
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        const wxString html = wxString::Format("<p>strona %d</p>", ++n);
        // The answer has to be scripted before the operation runs, as the command is sent from
        // within it.
        engine.Expect(c.command, OkData("<![CDATA[" + html + "]]>"));
        c.run(*main);
        EXPECT_TRUE(engine.ScriptDone());
        // The script also accepts a mere part of a command, as the failing case below shows with
        // "HISTORIA_HLISTA". This comparison is what holds the whole text to the expected one.
        EXPECT_EQ(c.command, engine.Commands().back());
        EXPECT_EQ(html, Page());
    }

    // A failed command leaves the page as it was.
    engine.Expect("HISTORIA_HLISTA", ErrAnswer("Brak danych"));
    wxTEST_DIALOG(ShowResidentHistory(*main, 7),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("engine error"));
    // n still has the value of the last case, 7, so the page must read "strona 7" after the error
    // box.
    EXPECT_EQ(wxString::Format("<p>strona %d</p>", n), Page());
}

TEST_F(BoardingHouseCommandsTest, SideTreeRunsThemForTheRecordInView)
{
    ScopedMainEngine scope(engine);
    // Dispatch is given a command id and no record, so the operations take their record from these
    // two fields: 40 must turn up as the GRUPA element and 7 as the KLIENT one.
    main->currentGroupId = 40;
    main->currentResidentId = 7;
    engine.Expect("<HISTORIA_HLISTA TABELA=\"GRUPA\" ID_ELEMENT=\"40\" NR_SZABLONU=\"3\"/>",
                  OkData("<![CDATA[<p>historia</p>]]>"));
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeRoomHistory));
    engine.Expect("<HISTORIA_HLISTA_DATA TABELA=\"KLIENT\" ID_ELEMENT=\"7\"",
                  OkData("<![CDATA[<p>status</p>]]>"));
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeResidentStatusHistory));
    // The second page has replaced "historia", which shows that both operations write to the same
    // page.
    EXPECT_EQ("<p>status</p>", Page());
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(BoardingHouseCommandsTest, EditingAnElementNeedsItToBeAServedPlace)
{
    ScopedMainEngine scope(engine);
    // The operator is a global shared with other tests, so its places are kept here and put back
    // further down.
    const wxString served = SessionOperator.accommodationHandled;
    // With the list "3,12", place 1 is a useful refusal: its digit occurs in the text, yet it is
    // not an entry. A search for the bare digits would let it through.
    SessionOperator.accommodationHandled = "3,12";
    for (long refused : {1L, 13L})
    {
        wxTEST_DIALOG(EditAccommodationElement(*main, refused),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("outside the served places"));
    }
    // The refusal comes before the engine is asked for anything, so the message box is all that
    // happens.
    EXPECT_TRUE(engine.Commands().empty());

    // A served place opens its data; cancelling leaves the page as it was.
    main->GetStartPage()->SetHtml("<p>pokój</p>");
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"12\"/>",
                  OkData("<KATEGORIA><ID_KATEGORIA>12</ID_KATEGORIA><WYZEJ>3</WYZEJ><NAZWA>Pokój 12</NAZWA>"
                         "<PRZESTRZEN>ZAKWATER</PRZESTRZEN></KATEGORIA>"));
    // Answers further commands the form may send while it opens, with the same data whatever the
    // command says.
    engine.SetResponder([](const wxString&) { return OkData("<KATEGORIA><WYZEJ>0</WYZEJ></KATEGORIA>"); });
    wxTEST_DIALOG(EditAccommodationElement(*main, 12),
                  wxExpectDismissableModal<TFZakwKategoria>(wxID_CANCEL));
    EXPECT_EQ("<p>pokój</p>", Page());
    // The EXPECT checks above do not leave the test when they fail, so the old value is restored
    // after a failed check too.
    SessionOperator.accommodationHandled = served;

    // Only asks whether the main window has registered an operation for these ids; none of them is
    // run.
    for (long id : {TreeElementEdit, TreeRoomEdit, TreeElementResidentsStatus, TreeElementAdmitCandidates,
                    TreePupilGroupHistory, TreePupilRegisterLists})
        EXPECT_TRUE(main->GetSideTreeDispatcher().IsAvailable(id)) << id;
}

namespace
{
// The report window as the side tree opens it, run as a press of "Ok" would.
class RunsChangesReport : public wxExpectModalBase<TFZakwRapHistZmian, RunsChangesReport>
{
protected:
    // Called in place of showing the window, and its result becomes the answer of the modal call.
    // The place text comes from the SCIEZKA the engine returned, and the button is off because the
    // element was given by the caller. A report that fails to run ends as Cancel.
    int OnInvoked(TFZakwRapHistZmian* report) const override
    {
        EXPECT_EQ(report->GetElementId(), 40);
        EXPECT_EQ(report->GetEnteredBy(), 0);
        EXPECT_EQ(report->GetPlaceText()->GetValue(), L"Bursa / Pokój 1");
        EXPECT_FALSE(report->GetPlaceButton()->IsEnabled());
        return report->RunReport() ? wxID_OK : wxID_CANCEL;
    }
};
} // namespace

TEST_F(BoardingHouseCommandsTest, ChangesReportShowsItsPageInTheCurrentPage)
{
    ScopedMainEngine scope(engine);
    main->GetStartPage()->SetHtml("<p>pokój</p>");

    // Cancelled: nothing is asked for and the page stays.
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"40\"/>", OkData(L"<SCIEZKA>Bursa / Pokój 1</SCIEZKA>"));
    wxTEST_DIALOG(ShowElementChangesReport(*main, 40, 0),
                  wxExpectDismissableModal<TFZakwRapHistZmian>(wxID_CANCEL));
    // The single command is the one that reads the element's path for the window; the report
    // itself has not been requested.
    EXPECT_EQ(engine.Commands().size(), 1u);
    EXPECT_EQ(L"<p>pokój</p>", Page());

    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"40\"/>", OkData(L"<SCIEZKA>Bursa / Pokój 1</SCIEZKA>"));
    engine.Expect("<HISTORIA_HLISTA_KLIENT TABELA=\"KLIENT\" DATA_WPISU=",
                  OkData("<![CDATA[<p>zmiany</p>]]>"));
    wxTEST_DIALOG(ShowElementChangesReport(*main, 40, 0), RunsChangesReport());
    EXPECT_TRUE(engine.ScriptDone());
    // The scripted text ends at DATA_WPISU=, so the end of the command, with the element and the
    // person who entered the change, is checked separately here.
    EXPECT_TRUE(engine.Commands().back().Contains("ID_KATEGORIA=\"40\" WPISAL=\"0\" >"));
    EXPECT_EQ("<p>zmiany</p>", Page());

    // Without an element nothing is read and "Miejsce" stays enabled.
    const size_t sent = engine.Commands().size();
    // Nothing is scripted for this call. The count must stay at the value taken just before, 3:
    // one command from the cancelled run and two from the completed one.
    wxTEST_DIALOG(ShowElementChangesReport(*main, 0, 0),
                  wxExpectDismissableModal<TFZakwRapHistZmian>(wxID_CANCEL));
    EXPECT_EQ(engine.Commands().size(), sent);
}
