// Record openers, page links and the person searches of the main window,
// against a scripted engine.
#include "commands/TTree_menu.h"
#include "core/CommandIds.h"
#include "core/TSessionOperator.h"
#include "lists/AuiWindow.h"
#include "school/TFGrupa.h"
#include "school/TFGrupaLista.h"
#include "shell/THtmlPrzeglad.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/testing.h>
#include <wx/toolbar.h>

using namespace szk;
using namespace szk::test;

namespace
{
// The tests run a real main window against a scripted engine. Unless a test scripts a reply,
// Answer builds it, and for a page command it returns the command's own text as the page.
// Comparing a page with a command therefore shows which request filled it. Opening a link, a
// record or a tree item also changes the window's current ids, the side tree's branch and the side
// panel, and the tests read those back. Tests that send commands first put the engine in place
// with a ScopedMainEngine, which ends before TearDown closes the window.
class MainWindowRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The temporary store is opened before the window is built and closed after the window is
        // gone, so the window never outlives the configuration it was created with.
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
        engine.SetResponder([this](const wxString& command) { return Answer(command); });
        // These two are not members of the window, so a value from an earlier test would still be
        // there when the next one checks what was recorded.
        LastMenuCommandId = 0;
        LastMenuCommandLabel.clear();
    }
    void TearDown() override
    {
        test::CloseTestMainWindow(main);
        config.Close();
    }

    // Pages name their command; a client's record names its group and account.
    wxString Answer(const wxString& request)
    {
        // Skips the XML declaration in front of the command. The request must have one: without it
        // Find gives -1, Mid(1) drops the opening bracket and no StartsWith below can match.
        const wxString command = request.Mid(request.Find("?>") + 2);
        // Every client gets unit 17 and account 9, the numbers the opener test expects in
        // clientUnitId and clientAccountId. The trailing space keeps longer command names that
        // begin the same way from matching.
        if (command.StartsWith("<KLIENT_DANE "))
            return OkData("<KLIENT><ID_KATEGORIA>17</ID_KATEGORIA><ID_RACHUNEK>9</ID_RACHUNEK></KLIENT>");
        if (command.StartsWith("<JEDNOSTKA_DANE "))
            return OkData("<ID>3</ID><PARINT2>4</PARINT2>");
        // One sub-group row or an empty table, chosen when the request arrives, so a test can flip
        // subGroups between two calls. ROWS has to agree with the rows in TABLE.
        if (command.StartsWith("<KATEGORIA_LISTA "))
            return OkData(
                wxString::Format("<PAR ROWS=\"%d\" COLS=\"2\"/><DESC><td type=\"3\">ID_KATEGORIA</td>"
                                 "<td type=\"1\">NAZWA</td></DESC><TABLE>%s</TABLE>",
                                 subGroups ? 1 : 0, subGroups ? "<tr><td>41</td><td>1a</td></tr>" : ""));
        // The echo that the page checks rest on. CDATA lets the command's own brackets pass as
        // text. The match also covers the side panel's _HDANE_P and the _HLISTA_DATA commands.
        if (command.Contains("_HDANE") || command.Contains("_HLISTA"))
            return OkData("<![CDATA[" + command + "]]>");
        // As the engine: no reminder of the person to show.
        if (command.StartsWith("<INFO TYP_AKCJI=\"SPRAWDZ\""))
            return ErrAnswer(wxString::FromUTF8("Brak przypomnień"));
        return OkAnswer();
    }
    wxString PageHtml() const { return main->GetStartPage()->GetHtml(); }
    // Counts commands, not occurrences: a command holding the part twice adds one. A short part
    // also matches longer names, so "KLIENT_HDANE" counts the _HDANE_P panel requests too.
    size_t Sent(const wxString& part) const
    {
        size_t count = 0;
        for (const wxString& c : engine.Commands())
            count += c.Contains(part) ? 1 : 0;
        return count;
    }

    test::TempConfigStore config;
    TMain* main = nullptr;
    // Read by Answer on each KATEGORIA_LISTA request.
    bool subGroups = false;
    ScriptedEngine engine;
};
} // namespace

TEST_F(MainWindowRecordsTest, LinksOpenTheirRecordOrNothing)
{
    ScopedMainEngine scope(engine);
    struct Case
    {
        const char* address;
        bool opened;
        const char* page; // sent page command, when opened
        long recordedId;  // 0: nothing recorded
        const char* label;
    };
    // The number is taken whatever its parameter is called, as x=12 shows, and the link's name is
    // matched and recorded in upper case. An unknown name with a good number is still recorded,
    // though it opens nothing. A missing, empty, space-led or partly numeric value ("12x") is
    // refused before anything is recorded.
    const Case cases[] = {
        {"DANE_STUDENTA?ID_KLIENT=5", true, "<KLIENT_HDANE ID_KLIENT=\"5\"/>", 5, "LINK/DANE_STUDENTA"},
        {"dane_nauczyciela?x=12", true, "<KLIENT_HDANE ID_KLIENT=\"12\"/>", 12, "LINK/DANE_NAUCZYCIELA"},
        {"DANE_OPERATORA?ID=2", true, "<OPERATOR_HDANE ID_OPERATOR=\"2\"/>", 2, "LINK/DANE_OPERATORA"},
        {"NIEZNANY?ID=7", false, nullptr, 7, "LINK/NIEZNANY"},
        {"DANE_STUDENTA?ID=12x", false, nullptr, 0, nullptr},
        {"DANE_STUDENTA?ID=", false, nullptr, 0, nullptr},
        {"DANE_STUDENTA", false, nullptr, 0, nullptr},
        {"DANE_STUDENTA?ID= 5", false, nullptr, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.address);
        // Reset for each case, or a case that expects 0 and an empty label would see what the
        // previous link recorded.
        LastMenuCommandId = 0;
        LastMenuCommandLabel.clear();
        // Also the index of the first command this link will send, which must be the page command
        // itself, ahead of any request for the record's data.
        const size_t before = engine.Commands().size();
        EXPECT_EQ(c.opened, main->OpenLink(c.address));
        if (c.page)
        {
            ASSERT_GT(engine.Commands().size(), before);
            EXPECT_EQ(c.page, engine.Commands()[before]);
            EXPECT_EQ(c.page, PageHtml());
        }
        else
            EXPECT_EQ(before, engine.Commands().size());
        EXPECT_EQ(c.recordedId, LastMenuCommandId);
        EXPECT_EQ(c.label ? wxString(c.label) : wxString(), LastMenuCommandLabel);
    }
}

TEST_F(MainWindowRecordsTest, OpenersSetTheRecordBranchAndPanel)
{
    ScopedMainEngine scope(engine);
    // The page comes first, then the client's record supplies 17 and 9, and unit 17 is in turn
    // asked for once.
    main->ShowPupil(5);
    EXPECT_EQ("<KLIENT_HDANE ID_KLIENT=\"5\"/>", PageHtml());
    EXPECT_EQ(5, main->currentClientId);
    EXPECT_EQ(17, main->clientUnitId);
    EXPECT_EQ(9, main->clientAccountId);
    EXPECT_EQ(BranchPupil, main->GetSideTree()->GetBranchId());
    EXPECT_EQ(1u, Sent("<JEDNOSTKA_DANE ID_KATEGORIA=\"17\"/>"));
    EXPECT_EQ("<KLIENT_HDANE_P ID_KLIENT=\"5\"/>", main->GetSidePanel()->GetHtml());

    // A guardian keeps the pupil's unit and account.
    main->ShowGuardian(8);
    EXPECT_EQ(8, main->currentClientId);
    EXPECT_EQ(17, main->clientUnitId);
    EXPECT_EQ(BranchGuardian, main->GetSideTree()->GetBranchId());

    // Given a value beforehand so that the check below proves that opening an operator clears it.
    main->currentCashDeskId = 4;
    main->ShowOperator(2);
    EXPECT_EQ(0, main->currentCashDeskId);
    EXPECT_EQ(2, main->currentOperatorId);
    EXPECT_EQ(BranchOperator, main->GetSideTree()->GetBranchId());
    EXPECT_EQ("<OPERATOR_HDANE_P ID_OPERATOR=\"2\"/>", main->GetSidePanel()->GetHtml());

    main->ShowGroup(40, false);
    EXPECT_EQ(40, main->currentGroupId);
    EXPECT_EQ(BranchGroup, main->GetSideTree()->GetBranchId());
    EXPECT_EQ("<KATEGORIA_HDANE ID_KATEGORIA=\"40\" NR_SZABLONU=\"1\"/>", main->GetSidePanel()->GetHtml());
    main->ShowAccommodationUnit(41, true);
    EXPECT_EQ(BranchAccommodationElement, main->GetSideTree()->GetBranchId());
    // The accommodation unit uses template 2 where the group used template 1, and here the start
    // page is checked instead of the side panel.
    EXPECT_EQ("<KATEGORIA_HDANE ID_KATEGORIA=\"41\" NR_SZABLONU=\"2\"/>", PageHtml());

    // A failed page command changes nothing.
    engine.Expect("KLIENT_HDANE", ErrAnswer("Nie znaleziono klienta"));
    // The scripted error takes the place of the fixture's echo for this one request. The window
    // reports it in a message box, which has to be answered for ShowPupil to return.
    wxTEST_DIALOG(main->ShowPupil(6), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("engine error"));
    EXPECT_NE(6, main->currentClientId);
    EXPECT_EQ(BranchAccommodationElement, main->GetSideTree()->GetBranchId());
}

TEST_F(MainWindowRecordsTest, BackGoesOnePageAtATime)
{
    ScopedMainEngine scope(engine);
    wxToolBar* toolbar = main->GetToolBar();
    // The Back tool must exist before its enabled state can be read below.
    main->BuildToolBar(toolbar);
    toolbar->Realize();
    // The starting point is set by hand, without engine commands: branch, page and panel. The last
    // step back must bring all three of them back.
    main->GetSideTree()->ShowBranch(BranchPupilOperations, 0);
    main->GetStartPage()->SetHtml("<p>lista</p>");
    main->GetSidePanel()->SetPage(TMain::MakeCaptionPage("Lista", wxString()));
    const wxString listPanel = main->GetSidePanel()->GetHtml();

    // The list, two pupils and a guardian opened one from another.
    ASSERT_NE(nullptr, toolbar->FindById(CmdBack));
    main->ShowPupil(5);
    EXPECT_TRUE(toolbar->GetToolEnabled(CmdBack));
    main->ShowPupil(6);
    main->ShowGuardian(7);
    EXPECT_EQ(7, main->currentClientId);

    // Each "Powrót" goes back one page, with the record the side tree works on.
    wxCommandEvent back(wxEVT_MENU, CmdBack);
    struct Step
    {
        const char* page;
        long branch;
        long client;
    };
    // Pages come back in reverse order of opening. From guardian 7 the steps lead to pupil 6,
    // pupil 5 and then the list, where no client is current and the id is 0.
    const Step steps[] = {
        {"<KLIENT_HDANE ID_KLIENT=\"6\"/>", BranchPupil, 6},
        {"<KLIENT_HDANE ID_KLIENT=\"5\"/>", BranchPupil, 5},
        {"<p>lista</p>", BranchPupilOperations, 0},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.page);
        // An unchanged count after the step shows that the page and its panel were restored from
        // what the window kept, not requested again.
        const size_t pages = Sent("KLIENT_HDANE");
        main->ProcessWindowEvent(back);
        EXPECT_EQ(step.page, PageHtml());
        EXPECT_EQ(step.branch, main->GetSideTree()->GetBranchId());
        EXPECT_EQ(step.client, main->currentClientId);
        EXPECT_EQ(pages, Sent("KLIENT_HDANE"));
    }
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Powrót do poprzedniej strony"), LastMenuCommandLabel);
    EXPECT_EQ(listPanel, main->GetSidePanel()->GetHtml());
    EXPECT_FALSE(toolbar->GetToolEnabled(CmdBack));

    // Nothing left to go back to: the tree stays as it is.
    main->GetSideTree()->ShowBranch(BranchAdministration, 0);
    main->ProcessWindowEvent(back);
    EXPECT_EQ(1226, main->GetSideTree()->GetBranchId());
    EXPECT_EQ("<p>lista</p>", PageHtml());
}

TEST_F(MainWindowRecordsTest, GroupPreviewGoesToTheGroup)
{
    ScopedMainEngine scope(engine);
    // Opens the group link and closes the modal preview with the given answer. The link counts as
    // opened whichever answer is given; only the answer 1 moves the window on to the group.
    const auto preview = [this](int answer)
    {
        wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink("GRUPA_PRZEGLAD?ID=40")),
                      wxExpectDismissableModal<THtmlPrzeglad>(answer).Describe("group preview"));
    };
    // "Zamknij" leaves the window as it was.
    main->GetStartPage()->SetHtml("<p>lista</p>");
    preview(wxID_OK);
    EXPECT_EQ("<p>lista</p>", PageHtml());
    EXPECT_EQ(0, main->currentGroupId);

    // "Przejdź do edycji": the group's page with the branch of a single
    // group, or of a group with sub-groups.
    struct Case
    {
        bool subGroups;
        long branch;
    };
    // The flag decides the engine's sub-group list, and that list decides the branch: no rows give
    // BranchGroup, one row gives BranchGroupWithSubgroups.
    for (const Case c : {Case{false, BranchGroup}, Case{true, BranchGroupWithSubgroups}})
    {
        subGroups = c.subGroups;
        // The panel command differs from the page command by NR_SZABLONU, so this count leaves the
        // page request out. One more afterwards means that the panel was loaded once per preview.
        const size_t panels = Sent("<KATEGORIA_HDANE ID_KATEGORIA=\"40\" NR_SZABLONU=\"1\"/>");
        preview(1);
        EXPECT_EQ("<KATEGORIA_HDANE ID_KATEGORIA=\"40\"/>", PageHtml());
        EXPECT_EQ(40, main->currentGroupId);
        EXPECT_EQ(c.branch, main->GetSideTree()->GetBranchId());
        EXPECT_EQ(panels + 1, Sent("<KATEGORIA_HDANE ID_KATEGORIA=\"40\" NR_SZABLONU=\"1\"/>"));
    }
    // Three previews but two lists: the preview that was just closed never asked for sub-groups.
    EXPECT_EQ(2u, Sent("<KATEGORIA_LISTA WYZEJ=\"40\" PRZESTRZEN=\"GRUPA\"/>"));
}

TEST_F(MainWindowRecordsTest, SideTreeCasesOpenTheCurrentRecord)
{
    ScopedMainEngine scope(engine);
    // The ids are set directly, without opening a record, because the tree's commands read the
    // current id at the moment they are dispatched.
    main->currentTeacherId = 33;
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeTeacherOverview));
    EXPECT_EQ("<KLIENT_HDANE ID_KLIENT=\"33\"/>", PageHtml());
    EXPECT_EQ(BranchTeacher, main->GetSideTree()->GetBranchId());
    main->currentGroupId = 40;
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupOverview));
    // The comparison is exact, including the space before the slash, which the command sent from
    // the group preview does not have.
    EXPECT_EQ("<KATEGORIA_HDANE ID_KATEGORIA=\"40\" />", PageHtml());
    // Creating a pupil opens the record dialog.
    EXPECT_TRUE(main->GetSideTreeDispatcher().IsAvailable(TreePupilNew));

    // History pages of the current records go to the current page.
    main->currentClientId = 5;
    main->currentOperatorId = 2;
    // Pupil and guardian commands both work on currentClientId, hence 5 in both rows, while the
    // teacher, operator and group rows use their own ids: 33, 2 and 40. The last row is reused as
    // pages[4] at the end of the test, so its position matters.
    const struct
    {
        long id;
        const char* command;
    } pages[] = {
        {TreePupilHistory, "<HISTORIA_HLISTA TABELA=\"KLIENT\" ID_ELEMENT=\"5\"/>"},
        {TreeGuardianStatusHistory,
         "<HISTORIA_HLISTA_DATA TABELA=\"KLIENT\" ID_ELEMENT=\"5\" TYP=\"Status\" STATUS=\"1\"/>"},
        {TreeTeacherHistory, "<HISTORIA_HLISTA TABELA=\"KLIENT\" ID_ELEMENT=\"33\"/>"},
        {TreeOperatorHistory, "<HISTORIA_HLISTA TABELA=\"OPERATOR\" ID_ELEMENT=\"2\"/>"},
        {TreeKindergartenGroupWithSubgroupsHistory,
         "<HISTORIA_HLISTA TABELA=\"GRUPA\" ID_ELEMENT=\"40\" NR_SZABLONU=\"3\"/>"},
    };
    for (const auto& page : pages)
    {
        SCOPED_TRACE(page.id);
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(page.id));
        EXPECT_EQ(page.command, PageHtml());
        EXPECT_EQ(0, main->GetNotebook()->GetSelection());
    }
    // The group's list printouts and status change open their dialogs.
    for (long id :
         {TreeGroupWithSubgroupsPupilList, TreeGroupPupilListFixedType, TreeGroupRegisterListFixedType,
          TreeGroupWithSubgroupsRegisterList, TreeKindergartenGroupWardListFixedType,
          TreeKindergartenGroupRegisterListFixedType, TreeKindergartenGroupWithSubgroupsWardList,
          TreeKindergartenGroupWithSubgroupsRegisterList, TreeGroupStatusChange,
          TreeGroupWithSubgroupsStatusChange, TreeKindergartenGroupStatusChange,
          TreeKindergartenGroupWithSubgroupsStatusChange, TreeCounters})
        EXPECT_TRUE(main->GetSideTreeDispatcher().IsAvailable(id)) << id;
    // A marker page: cancelling the printout dialog must leave it untouched.
    main->GetStartPage()->SetHtml("<p>grupa</p>");
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupWithSubgroupsPupilList)),
                  wxExpectDismissableModal<TFGrupaLista>(wxID_CANCEL));
    EXPECT_EQ("<p>grupa</p>", PageHtml());

    // The group history is re-run after its entries change.
    main->GetStartPage()->SetHtml("<p>stara</p>");
    // The stored command is still that of the last history page dispatched above, as the cancelled
    // dialog in between did not replace it.
    main->RunStoredCommand();
    EXPECT_EQ(pages[4].command, PageHtml());
}

TEST_F(MainWindowRecordsTest, AreasClearThePageAndShowTheirBranch)
{
    ScopedMainEngine scope(engine);
    main->GetStartPage()->SetHtml("<p>stara</p>");
    wxCommandEvent reports(wxEVT_MENU, CmdReportOperations);
    // The area's command empties the start page itself; only the side panel receives a caption.
    main->ProcessWindowEvent(reports);
    EXPECT_EQ(BranchReports, main->GetSideTree()->GetBranchId());
    EXPECT_TRUE(PageHtml().empty());
    EXPECT_TRUE(main->GetSidePanel()->GetHtml().Contains("Raporty"));
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Raport/Operacje"), LastMenuCommandLabel);
}

TEST_F(MainWindowRecordsTest, MenuCommandsOpenTheirTreeWindows)
{
    ScopedMainEngine scope(engine);
    // An empty list is enough for the window to open. The expected text is just the beginning of
    // the command, so attributes after PRZESTRZEN do not matter.
    engine.Expect("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" STATUS=\"0\" PRZESTRZEN=\"PRZEDMIOT\"",
                  OkData("<PAR ROWS=\"0\" COLS=\"2\"/><DESC><td type=\"3\">ID_KATEGORIA</td><td "
                         "type=\"1\">NAZWA</td></DESC><TABLE></TABLE>"));
    wxCommandEvent subjects(wxEVT_MENU, CmdSubjectList);
    wxTEST_DIALOG(main->ProcessWindowEvent(subjects), wxExpectDismissableModal<TFGrupa>(wxID_CANCEL));
    // Proves that the scripted list was really requested, not merely that some window opened.
    EXPECT_TRUE(engine.ScriptDone());
    EXPECT_EQ(CmdSubjectList, LastMenuCommandId);
    EXPECT_EQ(wxString::FromUTF8("Menu górne- Ustawienia/Lista przedmiotów"), LastMenuCommandLabel);
    for (long id : {CmdGroupTree, CmdSubjectList, CmdInactiveSubjectList})
        EXPECT_TRUE(TMain::HasCommandHandler(id)) << id;
}

// Needs no fixture, since MakeCaptionPage is static and works without a window or an engine.
TEST(MainWindowCaptionPage, ReplacesEveryPlaceholder)
{
    const wxString page = TMain::MakeCaptionPage(wxString::FromUTF8("Wybór osoby"), "Nagłówek");
    EXPECT_TRUE(page.Contains(wxString::FromUTF8("<font size=+1>Wybór osoby</font>")));
    // Only the ASCII start is compared, because this heading is passed as a narrow literal without
    // FromUTF8 and its Polish letters depend on the locale's conversion.
    EXPECT_TRUE(page.Contains("<font size=-1>Nag"));
    // Neither caption contains these capitals, so finding them would mean that a placeholder was
    // left in the page.
    EXPECT_FALSE(page.Contains("OPIS"));
    EXPECT_FALSE(page.Contains("NAGLOWEK"));
}
