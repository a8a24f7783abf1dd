// The administrator's server tools on the real engine, opened from the side
// tree's administration branch: direct SQL, the console, the server's
// activity lists, the operations-log review and the structure update's log.
#include "admin/server/MonitoredTaskStatus.h"
#include "admin/server/ServerListFile.h"
#include "admin/server/TFKonsola.h"
#include "admin/server/TFLog.h"
#include "admin/server/TFLogOperPrzeglad.h"
#include "admin/server/TFMonZadanieStan.h"
#include "admin/server/TFMonZadanieStatus.h"
#include "admin/server/TFMonitoringZadanie.h"
#include "admin/server/TFSerwerAktywnosc.h"
#include "admin/server/TFSqlDirect.h"
#include "admin/server/TMonitoringZadan.h"
#include "admin/server/TMonitoringZadanUstawienia.h"
#include "admin/server/mzXmlVirtListCtrl.h"
#include "controls/TFLogList.h"
#include "controls/TFXmlWybor.h"
#include "controls/wxImportListCtrl.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineLibrary.h"
#include "core/SessionLoad.h"
#include "core/TEngineQuery.h"
#include "core/XmlTextHelpers.h"
#include "forms/TPMailKontoWybor.h"
#include "forms/TPTabMailAdresaci.h"
#include "lists/TPWyborDat.h"
#include "lists/TPWyborOperatora.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ListHeaders.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/statbox.h>
#include <wx/textdlg.h>

#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Opens the main window on the real engine with the administrator as service operator and the
// administration branch unfolded, so a test can start each tool by its command id as the operator
// does. The helpers read lists and files back as plain texts for comparison.
class ServerToolsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // An early end of the base SetUp does not end this one, so it has to be asked for before
        // the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A fixed date format and day keep the session's dates the same whenever the tests run. It
        // is held by pointer so that TearDown can end it before the base class takes over.
        dates = std::make_unique<SessionDatesScope>("yyyy-mm-dd", "2024-09-05");
        config.Open();
        ASSERT_TRUE(LoadDictionaries());
        // The administrator makes himself the service operator in his record.
        TEngineQuery self;
        // The record is read first for its change number, ZMIANA_NR. The edit below has to send it
        // back, and the engine refuses a save whose number is out of date.
        ASSERT_TRUE(self.Execute(wxT("<OPERATOR_DANE ID_OPERATOR=\"1\"/>"), false));
        ASSERT_TRUE(
            TEngineQuery().ExecuteWrite(wxT("<OPERATOR_EDYTUJ ID_OPERATOR=\"1\" SERWIS=\"1\" ZMIANA_NR=\"") +
                                            self.GetField("ZMIANA_NR") + "\"/>",
                                        false));
        // The log-in comes after the edit, so that the session is loaded from a record already
        // marked for service.
        ASSERT_TRUE(LoadOperatorSession(AdminUser(), 1));
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
        // The branch is unfolded here because Activate looks its items up in the side tree.
        main->GetSideTree()->ShowBranch(BranchAdministration, 0);
    }
    void TearDown() override
    {
        if (main)
        {
            // Consoles and logs stay open on their own beside the main window, so they are closed
            // here. Destroy on a top-level window only queues its deletion, so the list can be
            // walked meanwhile.
            for (wxWindow* w : wxTopLevelWindows)
                if (dynamic_cast<TFKonsola*>(w) || dynamic_cast<TFLog*>(w))
                    w->Destroy();
            CloseTestMainWindow(main);
        }
        // SetUp may have stopped before the store was opened.
        if (config.IsOpen())
            config.Close();
        dates.reset();
        RealEngineTest::TearDown();
    }

    // A failure prints the command id, since the same helper serves every tool.
    void Activate(long id) { EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), id)) << id; }

    template <class Frame> std::vector<Frame*> Frames() const
    {
        std::vector<Frame*> out;
        // Collects the open windows of one class. Those already waiting for deletion are left out,
        // so a window closed earlier does not count.
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* f = dynamic_cast<Frame*>(w); f && !f->IsBeingDeleted())
                out.push_back(f);
        return out;
    }

    // Reads one column from top to bottom. A field the list does not have, and one standing at
    // column 0, both give an empty vector, so a wrong field name shows up as a failed comparison.
    static std::vector<wxString> ColumnTexts(const wxXmlListCtrl& list, const wxString& field)
    {
        std::vector<wxString> out;
        const int column = list.FindColumn(field);
        for (long row = 0; column > 0 && row < list.GetItemCount(); ++row)
            out.push_back(list.GetCellText(row, column));
        return out;
    }

    static std::string FileText(const wxString& path)
    {
        // Binary mode keeps the line ends as they were written, which matters where a test
        // compares the carriage return too.
        std::ifstream in(path.fn_str(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::unique_ptr<SessionDatesScope> dates;
    TempConfigStore config;
    // Stays null until SetUp gets that far; TearDown relies on it.
    TMain* main = nullptr;
};

// Covers the rules that need no engine. In the CDATA case the text holds "]]]]>": its last three
// characters would close the section and become "<-CEND->", the two brackets before them stay.
// Blanks are cut only at the front, so the one at the end is still there in the command.
TEST(ServerToolsRules, QueryTestAndFileFormat)
{
    // Only the first letters count, in any case and after any blanks. "Selected" and "WITHOUT"
    // therefore pass as queries too: the test picks how the statement is sent and is no check of
    // its grammar. An empty text is not a query.
    struct
    {
        const char* text;
        bool query;
    } statements[] = {
        {" \t\r\n select 1", true}, {"With x as (select 1) select * from x", true}, {"Selected", true},
        {"WITHOUT", true},          {"update OSOBA set IMIE = 'x'", false},         {"", false},
    };
    for (const auto& c : statements)
        EXPECT_EQ(c.query, TFSqlDirect::IsQuery(c.text)) << c.text;
    // Leading blanks go; a CDATA end inside the text cannot close the section.
    EXPECT_EQ("<SQL><TRESC><![CDATA[select ']]<-CEND->' ]]></TRESC></SQL>",
              TFSqlDirect::CommandOf("\n select ']]]]>' "));

    // The ending picks the format and its case matters, so ".TXT" becomes a page. A folder named
    // "txt" does not count, and ".xml" is taken only where that format is offered. Everything else
    // falls back to a page.
    struct
    {
        const char* path;
        bool xmlOffered;
        ListFileFormat format;
    } files[] = {
        {"/tmp/a.txt", true, ListFileFormat::Text}, {"/tmp/a.TXT", true, ListFileFormat::Html},
        {"/tmp/a.xml", true, ListFileFormat::Xml},  {"/tmp/a.xml", false, ListFileFormat::Html},
        {"/tmp/txt/a", true, ListFileFormat::Html}, {"/tmp/a.html", false, ListFileFormat::Html},
    };
    for (const auto& c : files)
        EXPECT_EQ(c.format, ListFileFormatOf(c.path, c.xmlOffered)) << c.path;
    // The console's command is escaped as an attribute.
    EXPECT_EQ("<KONSOLA POLECENIE=\"a&quot;b&lt;c&amp;\"/>", TFKonsola::CommandOf("a\"b<c&"));
}

TEST_F(ServerToolsTest, SqlQueryFromTheSideTreeListsTheRowsAndSavesThem)
{
    // The temporary name comes with an empty file, which must go before the folder can be made in
    // its place.
    const wxString folder = wxFileName::CreateTempFileName("szk-sql");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
    const wxString xml = folder + "/wynik.xml", text = folder + "/wynik.txt";
    // The tool opens its dialog modally, so the macro meets it with the expectation given and the
    // lambda plays the operator. Its return value is what the modal call gives back to the tool.
    wxTEST_DIALOG(Activate(TreeAdminSqlQuery),
                  ExpectAnswered<TFSqlDirect>(
                      [&](TFSqlDirect& dialog)
                      {
                          dialog.GetStatementField()->SetValue("\n  select USER_NAME, IMIE from OPERATOR");
                          EXPECT_TRUE(dialog.Execute());
                          // The test database has a single operator, so the whole column is one
                          // name.
                          EXPECT_EQ(std::vector<wxString>{"admin"},
                                    ColumnTexts(*dialog.GetResultList(), "USER_NAME"));
                          // The same rows are saved twice without a new query; the ending of the
                          // chosen name decides the format.
                          wxTEST_DIALOG(EXPECT_TRUE(dialog.SaveToFile()), test::SaveAs(xml));
                          wxTEST_DIALOG(EXPECT_TRUE(dialog.SaveToFile()), test::SaveAs(text));

                          // A query that would change data is refused; the rows stay.
                          dialog.GetStatementField()->SetValue(
                              "with x as (select 1 as id) delete from OPERATOR where ID_OPERATOR in "
                              "(select id from x)");
                          // The statement begins with "with", so the window takes it for a query
                          // and sends it as one. The engine then finds the delete in it and
                          // refuses, and the rows of the earlier query are left in the list.
                          wxTEST_DIALOG(EXPECT_FALSE(dialog.Execute()),
                                        BoxStartingWith("Zapytanie nie może zmieniać danych"));
                          EXPECT_EQ(1, dialog.GetResultList()->GetItemCount());
                          return wxID_CANCEL;
                      }));
    EXPECT_NE(FileText(xml).find("<SQL_RESULT>"), std::string::npos) << FileText(xml);
    EXPECT_NE(FileText(xml).find("admin"), std::string::npos);
    // Found at position 0, so the file has nothing before its heading: the field names joined by
    // semicolons and a line ended by CR and LF, then the row.
    EXPECT_EQ(0u, FileText(text).find("USER_NAME;IMIE\r\nadmin;"));
    // Asked from the database itself, to show that the refused delete removed nobody.
    EXPECT_EQ("1", Scalar("SELECT COUNT(*) FROM OPERATOR"));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// Rows saved as a page are opened in a spreadsheet: an identifier with a
// leading zero and a text that reads as a formula are marked as text.
TEST_F(ServerToolsTest, SqlRowsSavedAsAPageKeepIdentifiersAndFormulasAsText)
{
    const wxString folder = wxFileName::CreateTempFileName("szk-sql");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
    const wxString page = folder + "/wynik.html";
    // The dialog is never shown here. Its methods are called directly, so no modal answer is
    // needed for the window itself.
    TFSqlDirect dialog(main);
    dialog.GetStatementField()->SetValue("select '02211512345' as PESEL, '=1+2' as WZOR, 'Ala' as IMIE");
    ASSERT_TRUE(dialog.Execute());
    wxTEST_DIALOG(EXPECT_TRUE(dialog.SaveToFile()), test::SaveAs(page));
    const std::string html = FileText(page);
    // The attributes have to stand in the cell's tag right before its text, which is why the
    // search joins them with ">" and the value. Changing their order or spacing in the page breaks
    // this test.
    const std::string text = " sdnum=\"1045;1045;@\" style=\"mso-number-format:'\\@'\"";
    for (const char* cell : {"02211512345", "=1+2"})
        EXPECT_NE(html.find(text + ">" + cell), std::string::npos) << cell << "\n" << html;
    EXPECT_NE(html.find(">Ala"), std::string::npos) << html;
    // An ordinary word must not carry the mark, or the test would also pass with every cell marked
    // as text.
    EXPECT_EQ(html.find(text + ">Ala"), std::string::npos) << html;
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

TEST_F(ServerToolsTest, SqlChangeClearsTheListAndIsRefusedWhileWritesAreOff)
{
    TFSqlDirect dialog(main);
    // A query first, so that there are rows for the change to clear.
    dialog.GetStatementField()->SetValue("select USER_NAME from OPERATOR");
    ASSERT_TRUE(dialog.Execute());
    dialog.GetStatementField()->SetValue("update OPERATOR set IMIE = 'Ala' where USER_NAME = 'admin'");
    // One row fits the condition, hence the 1 in the message; the count comes with the engine's
    // answer.
    wxTEST_DIALOG(EXPECT_TRUE(dialog.Execute()), BoxStartingWith("Polecenie wykonane, zmienione wiersze: 1"));
    // Rows of an earlier query could be taken for the result of the change, so the list is emptied
    // and at most one column is left.
    EXPECT_EQ(0, dialog.GetResultList()->GetItemCount());
    EXPECT_LE(dialog.GetResultList()->GetColumnCount(), 1);
    EXPECT_EQ("Ala", Scalar("SELECT IMIE FROM OPERATOR WHERE USER_NAME = 'admin'"));

    // The block is set in the engine, not in the window, so the refusal below shows the window
    // passing on what the engine says.
    TEngineQuery block;
    ASSERT_TRUE(block.Execute("<BAZA_BLOKUJ_ZAPIS/>", false));
    dialog.GetStatementField()->SetValue("update OPERATOR set IMIE = 'Ola'");
    wxTEST_DIALOG(EXPECT_FALSE(dialog.Execute()), BoxStartingWith("Zapis do bazy danych nie jest możliwy"));
    // Reading still works while writes are blocked. "Ala" in the answer also proves that the
    // update to "Ola" was not carried out.
    dialog.GetStatementField()->SetValue("select IMIE from OPERATOR");
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(std::vector<wxString>{"Ala"}, ColumnTexts(*dialog.GetResultList(), "IMIE"));
    // The block is lifted by the same query object that set it, so the engine is not left refusing
    // writes.
    ASSERT_TRUE(block.Execute("<BAZA_ODBLOKUJ_ZAPIS/>", false));
}

// Goes from an empty command, through answers added and replaced, to commands the engine does not
// know. The result field is watched throughout, as it has to keep earlier answers unless a new one
// really arrives.
TEST_F(ServerToolsTest, ConsoleAnswersItsFixedCommandsOnly)
{
    // Opened twice on purpose: each activation gives a new window and does not bring the first one
    // back.
    Activate(TreeAdminRemoteConsole);
    Activate(TreeAdminRemoteConsole);
    const std::vector<TFKonsola*> consoles = Frames<TFKonsola>();
    ASSERT_EQ(2u, consoles.size());
    TFKonsola& console = *consoles.front();

    // The field is still empty, so the window asks for a command.
    wxTEST_DIALOG(EXPECT_FALSE(console.Execute()), BoxStartingWith("Wprowadź polecenie"));
    console.GetCommandField()->SetValue("czas");
    ASSERT_TRUE(console.Execute());
    // The same command again, to show that answers are added below each other. With a line for
    // each answer the field holds two line ends.
    ASSERT_TRUE(console.Execute());
    const wxString twice = console.GetResultField()->GetValue();
    EXPECT_TRUE(twice.StartsWith("Czas serwera: ")) << twice;
    EXPECT_EQ(2, twice.Freq('\n')) << twice;

    // With the box ticked the next answer replaces the old ones, so the field now starts with the
    // new text.
    console.GetClearBox()->SetValue(true);
    // Capitals and blanks around the word do not matter to the command, and the field keeps what
    // was typed, blanks included.
    console.GetCommandField()->SetValue(" POMOC ");
    ASSERT_TRUE(console.Execute());
    EXPECT_TRUE(console.GetResultField()->GetValue().StartsWith("Polecenia:"));
    EXPECT_EQ(" POMOC ", console.GetCommandField()->GetValue());

    // A shell command, an SQL statement and a substitution are all unknown here. "czas; ls" shows
    // that the whole text has to match and a known word at its start is not enough.
    for (const char* outside : {"ls", "rm -rf /", "czas; ls", "select 1", "$(id)"})
    {
        console.GetCommandField()->SetValue(outside);
        wxTEST_DIALOG(EXPECT_FALSE(console.Execute()), BoxStartingWith("Nieznane polecenie konsoli"));
    }
    // The clear box is still ticked, yet the last good answer stands: a refused command does not
    // empty the field.
    EXPECT_TRUE(console.GetResultField()->GetValue().StartsWith("Polecenia:"));
}

TEST_F(ServerToolsTest, ConnectionsListFiltersByOperatorAndEndsNoProcessOnAFile)
{
    wxTEST_DIALOG(Activate(TreeAdminConnectionList),
                  ExpectAnswered<TFSerwerAktywnosc>(
                      [&](TFSerwerAktywnosc& window)
                      {
                          wxXmlListCtrl& list = *window.GetList();
                          const std::vector<wxString> operators = ColumnTexts(list, "OPERATOR");
                          EXPECT_FALSE(operators.empty());
                          // Every connection here is the administrator's, so a filter that fits
                          // must show this full number again and one that does not must show none.
                          const long all = list.GetItemCount();

                          // No criterion, then no value: the caption stays.
                          wxTEST_DIALOG(EXPECT_FALSE(window.OnFilter()),
                                        BoxStartingWith("Wybierz kryterium filtrowania"));
                          // Position 1 is the operator. With a criterion chosen but no value the
                          // window still refuses, and the caption stays "Filtruj" because no
                          // filter was set.
                          window.GetCriterion()->SetSelection(1);
                          wxTEST_DIALOG(EXPECT_FALSE(window.OnFilter()),
                                        BoxStartingWith("Podaj wartość filtru"));
                          EXPECT_EQ("Filtruj", window.GetFilterButton()->GetLabel());

                          // The value is matched from the start of the name in any case, so "ADM"
                          // finds "admin" but "dm" does not. A leading asterisk lets the match
                          // begin anywhere, so "*dm" finds it.
                          struct
                          {
                              const char* value;
                              long rows;
                          } filters[] = {{"ADM", all}, {"*dm", all}, {"dm", 0}, {"zzz", 0}};
                          for (const auto& f : filters)
                          {
                              window.GetFilterValue()->SetValue(f.value);
                              // One method serves both ways: the first call sets the filter and
                              // locks the value, the second takes it off. Each round ends with the
                              // full list, so the next value starts from the same state.
                              EXPECT_TRUE(window.OnFilter());
                              EXPECT_EQ(f.rows, list.GetItemCount()) << f.value;
                              EXPECT_FALSE(window.GetFilterValue()->IsEnabled());
                              EXPECT_TRUE(window.OnFilter());
                              EXPECT_EQ(all, list.GetItemCount());
                              EXPECT_EQ("Filtruj", window.GetFilterButton()->GetLabel());
                          }

                          // With no row selected the question is not even asked.
                          wxTEST_DIALOG(EXPECT_FALSE(window.OnEndProcess()),
                                        BoxStartingWith("Żadna linia nie została wybrana"));
                          list.SelectRow(0);
                          // Two boxes in this order: the operator confirms, then the engine
                          // refuses, since a database kept in a file has no other process to end.
                          wxTEST_DIALOG(EXPECT_FALSE(window.OnEndProcess()),
                                        wxExpectModal<wxMessageDialog>(wxYES).Describe("question"),
                                        BoxStartingWith("Na bazie w pliku nie ma innej"));
                          return wxID_CANCEL;
                      }));
    wxTEST_DIALOG(Activate(TreeAdminServerActivity),
                  ExpectAnswered<TFSerwerAktywnosc>(
                      [&](TFSerwerAktywnosc& window)
                      {
                          // The log-in still open and the write the set-up made in it.
                          EXPECT_EQ((std::vector<wxString>{"OPERATOR_EDYTUJ", "Logowanie"}),
                                    ColumnTexts(*window.GetList(), "TYP_AKCJI"));
                          EXPECT_EQ((std::vector<wxString>{"Wykonana", "Otwarta"}),
                                    ColumnTexts(*window.GetList(), "STATUS"));
                          const std::vector<wxString> process = ColumnTexts(*window.GetList(), "PROCES");
                          // The edit was made within the log-in still shown as open, so both rows
                          // must name the same process.
                          EXPECT_EQ(process.front(), process.back()) << "the write's session";
                          EXPECT_EQ((std::vector<wxString>{"Operator", "Operacja", "Szczegóły", "Początek",
                                                           "Koniec", "Czas trwania", "Proces", "Status"}),
                                    ListHeaders(window.GetList()));
                          EXPECT_TRUE(window.Refresh());
                          return wxID_CANCEL;
                      }));
}

// Goes through the dialog's checks in their order, the operator first and the dates second, and
// then opens the rows. Each refusal has to leave the dialog usable, as the same object is pressed
// again after it.
TEST_F(ServerToolsTest, OperationsLogReviewShowsTheOperatorsLogInsAndGoesBack)
{
    wxTEST_DIALOG(Activate(TreeAdminOperationsLog),
                  ExpectAnswered<TFLogOperPrzeglad>(
                      [&](TFLogOperPrzeglad& dialog)
                      {
                          wxTEST_DIALOG(EXPECT_FALSE(dialog.OnOk()),
                                        BoxStartingWith("Określ operatora, którego operacje"));
                          // Chosen by id, without the chooser's list; the user name is then read
                          // back to show that the panel looked it up.
                          dialog.GetOperatorChooser()->SetOperator(1);
                          EXPECT_EQ("admin", dialog.GetOperatorChooser()->GetUserName());
                          // Reversed dates: only the date message, nothing sent.
                          dialog.GetDates()->SetDateFrom(wxDateTime::Today() + wxDateSpan::Day());
                          wxTEST_DIALOG(EXPECT_FALSE(dialog.OnOk()),
                                        BoxStartingWith("Data końcowa musi być późniejsza"));
                          // Back to a single day. It takes in both operations the set-up has just
                          // made, so the rows are known beforehand.
                          dialog.GetDates()->SetDateFrom(wxDateTime::Today());
                          // Outside a real modal loop its EndModal only complains.
                          wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
                          wxTEST_DIALOG(
                              EXPECT_TRUE(dialog.OnOk()),
                              ExpectAnswered<TFSerwerAktywnosc>(
                                  [&](TFSerwerAktywnosc& rows)
                                  {
                                      // Newest first: the write to the operator's record, then the
                                      // log-in it was made in.
                                      EXPECT_EQ((std::vector<wxString>{"admin", "admin"}),
                                                ColumnTexts(*rows.GetList(), "OPERATOR"));
                                      EXPECT_EQ((std::vector<wxString>{"OPERATOR_EDYTUJ", "Logowanie"}),
                                                ColumnTexts(*rows.GetList(), "TYP_AKCJI"));
                                      // Its days and times are shown whole.
                                      wxListCtrl* log = rows.GetList();
                                      for (const char* field : {"CZAS_START", "CZAS_KONIEC"})
                                      {
                                          const int column = rows.GetList()->FindColumn(field);
                                          EXPECT_GE(column, 0) << field;
                                          // An ASSERT cannot leave a lambda that returns a value,
                                          // so a missing column is reported above and skipped
                                          // here, before its number is used.
                                          if (column < 0)
                                              continue;
                                          const wxString shown = rows.GetList()->GetCellText(0, column);
                                          EXPECT_FALSE(shown.empty()) << field;
                                          // Strictly wider than the text, because a cell draws it
                                          // with a margin and an equal width would cut the end
                                          // off.
                                          EXPECT_GT(log->GetColumnWidth(column), log->GetTextExtent(shown).x)
                                              << field << ": " << shown;
                                      }
                                      // Its buttons show their captions whole, the
                                      // filter's under both of its captions.
                                      rows.GetCriterion()->SetSelection(1);
                                      rows.GetFilterValue()->ChangeValue("adm");
                                      // Sizes are checked before the filter is switched. The first
                                      // round sees the caption "Filtruj" and the second the one
                                      // put there while the filter is on; the last call takes the
                                      // filter off again.
                                      for (int round = 0; round < 2; ++round)
                                      {
                                          rows.Layout();
                                          for (wxWindow* child : rows.GetChildren())
                                              if (auto* button = wxDynamicCast(child, wxButton))
                                                  EXPECT_GE(button->GetSize().x, button->GetBestSize().x)
                                                      << button->GetLabel();
                                          EXPECT_TRUE(rows.OnFilter());
                                      }
                                      return wxID_CANCEL;
                                  }));
                          wxSetAssertHandler(handler);
                          return wxID_OK;
                      }));
}

// The operator chosen through "Operator" is shown whole on the screen, and
// the lines of both boxes stay clear of their controls.
TEST_F(ServerToolsTest, OperationsLogReviewShowsTheChosenOperatorWholeInsideItsBoxes)
{
    wxTEST_DIALOG(
        Activate(TreeAdminOperationsLog),
        ExpectAnswered<TFLogOperPrzeglad>(
            [&](TFLogOperPrzeglad& dialog)
            {
                // The window is really shown and its events are run, as the sizes measured below
                // are settled only once it has been laid out on the screen.
                dialog.Show();
                wxYield();
                TPWyborOperatora& chooser = *dialog.GetOperatorChooser();
                // 14 is the id of the chooser's button "Operator"; the panel's own handler opens
                // the list.
                wxCommandEvent press(wxEVT_BUTTON, 14);
                wxTEST_DIALOG(chooser.ProcessWindowEvent(press),
                              ExpectAnswered<TFXmlWybor>(
                                  [](TFXmlWybor& list)
                                  {
                                      // Column 3 holds the user name. Selecting by name and not by
                                      // row keeps the test working if the list is sorted
                                      // differently.
                                      for (long i = 0; i < list.GetList()->GetItemCount(); ++i)
                                          if (list.GetList()->GetCellText(i, 3) == "admin")
                                              list.GetList()->SelectRow(i);
                                      return int(wxID_OK);
                                  }));
                wxYield();
                EXPECT_EQ(1, chooser.GetOperatorId());
                wxTextCtrl* shown = chooser.GetTextCtrl();
                EXPECT_EQ("admin (Administrator Administrator)", shown->GetValue());
                // The width of the text alone is not enough: GetSizeFromTextSize adds the field's
                // borders and margins, giving the size at which the whole name is visible.
                const int needed = shown->GetSizeFromTextSize(shown->GetTextExtent(shown->GetValue()).x).x;
                EXPECT_GE(shown->GetSize().x, needed);
                EXPECT_GE(shown->GetSize().x, 200);
                // The field lies inside the window's client area.
                const wxPoint end =
                    dialog.ScreenToClient(shown->ClientToScreen(wxPoint(shown->GetSize().x, 0)));
                EXPECT_LE(end.x, dialog.GetClientSize().x);
                // The controls of each box keep off its side and bottom lines.
                for (wxWindow* panel :
                     {static_cast<wxWindow*>(&chooser), static_cast<wxWindow*>(dialog.GetDates())})
                    for (wxWindow* child : panel->GetChildren())
                    {
                        auto* box = wxDynamicCast(child, wxStaticBox);
                        // Only the boxes are looked into. Any other child gives an empty list, so
                        // the loop is skipped and the box pointer is not used while null.
                        for (wxWindow* control : box ? box->GetChildren() : wxWindowList())
                        {
                            const wxRect r = control->GetRect();
                            // Five pixels are kept on the left, the right and the bottom. The top
                            // is left out, as the box's caption stands there.
                            EXPECT_GE(r.x, 5)
                                << box->GetLabel() << " " << control->GetClassInfo()->GetClassName();
                            EXPECT_LE(r.GetRight() + 5, box->GetClientSize().x - 1) << box->GetLabel();
                            EXPECT_LE(r.GetBottom() + 5, box->GetClientSize().y - 1) << box->GetLabel();
                        }
                    }
                // Shown by hand above and not by a modal loop, so it is also hidden by hand before
                // the answer is returned.
                dialog.Hide();
                return wxID_CANCEL;
            }));
}

// "Debugowanie SQL": after the question the engine switches its SQL log and
// A file dialog answered with the path (the native dialog takes it in only
// once its events ran).
test::ExpectAnswered<wxFileDialog> ChooseFile(const wxString& path)
{
    // The path is captured by value, because the returned object runs its lambda later, when the
    // file dialog opens.
    return test::ExpectAnswered<wxFileDialog>(
        [path](wxFileDialog& d)
        {
            szk::test::TakeFilePath(d, path);
            return wxID_OK;
        });
}

// "Wyślij plik" puts the chosen file into the database's file folder and
// "Pobierz plik" brings it back where the operator saves it.
TEST_F(ServerToolsTest, FileSentToTheServerComesBack)
{
    // The files are made beside the test's database, so they go to the folder this run already has
    // for itself.
    const wxFileName database(databasePath);
    const wxString local = database.GetPath() + "/cennik.txt";
    // The temporary stream closes at the end of the line, so the file is complete before the tool
    // sends it.
    std::ofstream(local.utf8_string()) << "ceny";
    wxTEST_DIALOG(Activate(TreeAdminSendFile), ChooseFile(local));
    // The engine keeps sent files in "pliki" beside the database. Finding the file there shows
    // that it was really sent, before the way back is tried.
    const wxString served = database.GetPath() + "/pliki/cennik.txt";
    ASSERT_TRUE(wxFileExists(served)) << served;

    const wxString saved = database.GetPath() + "/pobrany.txt";
    // Two dialogs in this order: the name on the server, then the place to save to. The name is
    // given without a folder, as the engine looks in its own.
    wxTEST_DIALOG(Activate(TreeAdminFetchFile),
                  test::ExpectAnswered<wxTextEntryDialog>(
                      [](wxTextEntryDialog& entry)
                      {
                          entry.SetValue("cennik.txt");
                          return wxID_OK;
                      }),
                  ChooseFile(saved));
    std::ifstream in(saved.utf8_string());
    std::string text;
    in >> text;
    EXPECT_EQ(text, "ceny");
}

// says which way; "Nie" sends nothing.
TEST_F(ServerToolsTest, SqlDebuggingSwitchedAfterTheQuestion)
{
    // Only the question is expected, so a message after "Nie" would fail the test. The next step
    // reports the log as switched on, which shows that this answer did not already switch it.
    wxTEST_DIALOG(
        Activate(TreeAdminSqlDebug),
        test::BoxStartingWith(wxString::FromUTF8("Czy przełączyć rejestrację zapytań SQL?"), wxID_NO));
    wxTEST_DIALOG(
        Activate(TreeAdminSqlDebug),
        test::BoxStartingWith(wxString::FromUTF8("Czy przełączyć rejestrację zapytań SQL?"), wxID_YES),
        test::BoxStartingWith(wxString::FromUTF8("Rejestracja zapytań SQL została włączona")));
    // The same command switches back, so the engine ends the test with the log off, as it was
    // found.
    wxTEST_DIALOG(
        Activate(TreeAdminSqlDebug),
        test::BoxStartingWith(wxString::FromUTF8("Czy przełączyć rejestrację zapytań SQL?"), wxID_YES),
        test::BoxStartingWith(wxString::FromUTF8("Rejestracja zapytań SQL została wyłączona")));
}

// "Aktualizuj serwer" publishes a package sent by "Wyślij plik" as the
// program version; a name not sent is refused with the engine's reason.
TEST_F(ServerToolsTest, ServerUpdatePublishesASentPackage)
{
    const wxFileName database(databasePath);
    const wxString local = database.GetPath() + "/wersja-9.1.pkg";
    // The package is put together by hand: three header lines, an empty line, the archive's text
    // and 64 filler bytes. The program's name here is the one the record is read back by below, so
    // the two must stay the same.
    std::ofstream(local.utf8_string(), std::ios::binary)
        << "SZKPKG1\nPROGRAM VEXON_K_1.2\nWERSJA 9.1\n\narchiwum" << std::string(64, 's');
    wxTEST_DIALOG(Activate(TreeAdminSendFile), ChooseFile(local));
    // Builds the answer to the dialog asking for a file name, also checking its title. The name is
    // captured by value, since the answer is used only after this function has returned.
    const auto named = [](const wxString& name)
    {
        return test::ExpectAnswered<wxTextEntryDialog>(
            [name](wxTextEntryDialog& entry)
            {
                EXPECT_EQ(entry.GetTitle(), "Pobranie pliku");
                entry.SetValue(name);
                return wxID_OK;
            });
    };
    // This file was not sent, so the engine has nothing to publish. It goes first, while no
    // version has been published by this test.
    wxTEST_DIALOG(Activate(TreeAdminServerUpdate), named("brak.pkg"),
                  test::BoxStartingWith(wxString::FromUTF8("Nie znaleziono pliku brak.pkg")));
    wxTEST_DIALOG(Activate(TreeAdminServerUpdate), named("wersja-9.1.pkg"),
                  test::BoxStartingWith(wxString::FromUTF8("Opublikowano wersję 9.1")));
    // Read back through a separate query, so the record itself is checked and not only the message
    // about it.
    TEngineQuery version;
    ASSERT_TRUE(version.Execute("<WERSJA_DANE PROGRAM=\"VEXON_K_1.2\" />", false));
    EXPECT_EQ(version.GetField("SYMBOL"), "9.1");
    EXPECT_EQ(version.GetField("PLIK"), "wersja-9.1.pkg");
}

// Each start opens a log window of its own and leaves the earlier one open. The database is
// already up to date, so the log says so and still names the tables it went through, OPERATOR
// among them.
TEST_F(ServerToolsTest, StructureUpdatesOpenALogWindowEach)
{
    Activate(TreeAdminStructureUpdate);
    Activate(TreeAdminStructureUpdate);
    const std::vector<TFLog*> logs = Frames<TFLog>();
    ASSERT_EQ(2u, logs.size());
    const wxString text = logs.front()->GetTextField()->GetValue();
    EXPECT_NE(wxNOT_FOUND, text.Find("Struktura bazy danych jest aktualna")) << text;
    EXPECT_NE(wxNOT_FOUND, text.Find("OPERATOR: ")) << text;
}
} // namespace

namespace
{
// Presses a dialog's button as the operator does; outside a real modal loop
// its EndModal only complains.
void Press(wxWindow& dialog, int id)
{
    // The old handler is kept and put back after the press, so only the assertion made by EndModal
    // outside a modal loop is silenced.
    wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
    wxCommandEvent press(wxEVT_BUTTON, id);
    // The event names the dialog as its source, as the button's own event object is not needed by
    // the handler.
    press.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(press);
    wxSetAssertHandler(handler);
}

// The windows are nested: the states open the settings, and these open the task's dialog. Each
// lambda answers one window, and the checks after an inner call see what the closed window left in
// the outer one.
TEST_F(ServerToolsTest, TaskMonitoringDefinesATaskAndSwitchesItOff)
{
    wxTEST_DIALOG(
        Activate(TreeAdminTaskMonitoring),
        ExpectAnswered<TMonitoringZadan>(
            [&](TMonitoringZadan& states)
            {
                EXPECT_EQ(0, states.GetList()->GetItemCount());
                wxTEST_DIALOG(
                    states.OpenSettings(),
                    ExpectAnswered<TMonitoringZadanUstawienia>(
                        [&](TMonitoringZadanUstawienia& settings)
                        {
                            wxTEST_DIALOG(settings.Add(),
                                          ExpectAnswered<TFMonitoringZadanie>(
                                              [&](TFMonitoringZadanie& task)
                                              {
                                                  // Nothing named: refused, the dialog stays.
                                                  wxTEST_DIALOG(Press(task, wxID_OK),
                                                                BoxStartingWith("Podaj symbol zadania"));
                                                  // The dialog refused an empty symbol and stayed
                                                  // open, so the same object is filled in and pressed
                                                  // again.
                                                  task.GetSymbol()->SetValue("KOPIA");
                                                  task.GetTaskName()->SetValue("Kopia nocna");
                                                  // Hours and minutes, so 02:05 stands for 125
                                                  // minutes. The state window at the end has to show
                                                  // it as 02:05 again.
                                                  task.GetIdleTime()->SetValue("02:05");
                                                  task.GetCheckTime()->SetValue("06:30");
                                                  Press(task, wxID_OK);
                                                  return wxID_OK;
                                              }));
                            // The list has to be loaded anew after the dialog closes, without the
                            // test asking for it.
                            EXPECT_EQ(1, settings.GetList()->GetItemCount());
                            // The status by its word, not its code.
                            EXPECT_EQ(_("Aktywne"), settings.GetList()->GetCellText(
                                                        0, settings.GetList()->FindColumn("STATUS")));
                            return wxID_OK;
                        }));
                mzXmlVirtListCtrl& list = *states.GetStatesList();
                EXPECT_EQ(1, list.GetItemCount());
                // The lines below read row 0, and an ASSERT cannot leave a lambda that returns a
                // value, so a wrong count ends the walk here.
                if (list.GetItemCount() != 1)
                    return wxID_CANCEL;
                // Polish captions with their letters, not the fields' names.
                EXPECT_EQ((std::vector<wxString>{
                              "Symbol", "Nazwa zadania", "Status", wxString::FromUTF8("Czas rozpoczęcia"),
                              wxString::FromUTF8("Czas zakończenia"), "Czas ostatniej operacji"}),
                          ShownListHeaders(&list));
                const int status = list.FindColumn("STATUS");
                EXPECT_EQ(_("Aktywne"), list.ShownText(0, status));
                // A task in its normal state has no colour of its own; grey appears only after it
                // is switched off.
                EXPECT_FALSE(list.RowColour(0).IsOk());

                list.SelectRow(0);
                wxTEST_DIALOG(
                    states.ChangeStatus(),
                    ExpectAnswered<TFMonZadanieStatus>(
                        [&](TFMonZadanieStatus& change)
                        {
                            EXPECT_EQ(_("Aktywne"), change.GetStatusText());
                            // The window offers one operation, the one that follows from the
                            // present status. For an active task that is switching it off.
                            EXPECT_EQ(_(L"Wyłączenie zadania"), change.GetOperationText());
                            // No keeps it open and sends nothing.
                            wxTEST_DIALOG(Press(change, wxID_OK), wxExpectModal<wxMessageDialog>(wxNO));
                            wxTEST_DIALOG(Press(change, wxID_OK), wxExpectModal<wxMessageDialog>(wxYES));
                            return wxID_OK;
                        }));
                // The new status is read from the same list, which therefore has to be loaded
                // again once the change is saved.
                EXPECT_EQ(_(L"Wyłączone"), list.ShownText(0, status));
                EXPECT_EQ(wxColour(192, 192, 192), list.RowColour(0));

                // Selected again for the next tool, so the test does not depend on the selection
                // outliving the reload.
                list.SelectRow(0);
                wxTEST_DIALOG(states.ViewState(),
                              ExpectAnswered<TFMonZadanieStan>(
                                  [&](TFMonZadanieStan& state)
                                  {
                                      // The fields are asked for by the engine's names but give
                                      // the text shown to the operator, so the status is a word
                                      // and the idle time is in hours and minutes.
                                      EXPECT_EQ("02:05", state.GetShown("MAX_CZAS_BEZCZYNNOSCI"));
                                      EXPECT_EQ(_(L"Wyłączone"), state.GetShown("STATUS"));
                                      EXPECT_EQ("06:30", state.GetShown("CZAS_SPRAWDZENIA"));
                                      EXPECT_EQ("Kopia nocna", state.GetShown("NAZWA_ZADANIA"));
                                      return wxID_CANCEL;
                                  }));
                return wxID_CANCEL;
            }));
}

// The recipients panel of a monitored task: an operator with an address
// once, stored with the task's save, shown and removed on its edit.
TEST_F(ServerToolsTest, TaskMonitoringKeepsItsMailRecipients)
{
    // The first text holds a quote and a second attribute. Passed as an XML fragment it is not
    // escaped, so it ends the surname after "Nowak" and adds the mail field to the command. The
    // user name is the part before the quote in small letters: "nowak", and "bezadresu" where
    // there is no quote.
    for (const char* who : {"Nowak\" E_MAIL=\"nowak@szkola.example", "Bezadresu"})
        ASSERT_TRUE(TEngineQuery().ExecuteWrite(FormatCommand(
            "<OPERATOR_NOWY USER_NAME=\"%s\" HASLO=\"%s\" IMIE=\"Jan\" NAZWISKO=\"%s\" TYP=\"0\" "
            "STATUS=\"1\"/>",
            wxString(who).BeforeFirst('"').Lower(), EngineMd5Digest("Haslo1234"), XmlFragment{who})));
    // Chooses the operator of that surname in the chooser the tool opens.
    // The chooser's answer: the operator of that surname.
    const auto pick = [](const wxString& surname)
    {
        return ExpectAnswered<TFXmlWybor>(
            [surname](TFXmlWybor& chooser)
            {
                for (long i = 0; i < chooser.GetList()->GetItemCount(); ++i)
                    if (chooser.GetList()->GetCellText(i, 0) == surname ||
                        chooser.GetList()->GetCellText(i, 1) == surname)
                        chooser.GetList()->SelectRow(i);
                return int(wxID_OK);
            });
    };
    // Receives the new account's id from the engine, which the panel and the stored task are
    // compared with later.
    long account = 0;
    ASSERT_TRUE(
        TEngineQuery().GetId("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" ADRES_E_MAIL=\"serwer@szkola.example\" "
                             "NAZWA_KONTA=\"Serwer\" ADRES_SERWERA=\"127.0.0.1\" PORT=\"25\" "
                             "SZYFROWANIE=\"0\" UZYTKOWNIK=\"szkola\" HASLO=\"sekret\" DO_WIADOMOSCI=\"\" "
                             "DO_WIADOMOSCI_UKRYTE=\"\"><PODPIS></PODPIS></MAIL_KONTO>",
                             account));
    // One event is used for every press of the panel's add tool.
    wxCommandEvent add(wxEVT_TOOL, TPTabMailAdresaci::ID_ADD);
    // Counts the links of type 11, which are the stored recipients. It is a lambda, so each call
    // asks the database again.
    const auto stored = [&] { return Scalar("SELECT count(*) FROM POLACZENIE WHERE TYP = 11"); };
    wxTEST_DIALOG(
        Activate(TreeAdminTaskMonitoring),
        ExpectAnswered<TMonitoringZadan>(
            [&](TMonitoringZadan& states)
            {
                wxTEST_DIALOG(
                    states.OpenSettings(),
                    ExpectAnswered<TMonitoringZadanUstawienia>(
                        [&](TMonitoringZadanUstawienia& settings)
                        {
                            wxTEST_DIALOG(
                                settings.Add(),
                                ExpectAnswered<TFMonitoringZadanie>(
                                    [&](TFMonitoringZadanie& task)
                                    {
                                        task.GetSymbol()->SetValue("RAPORT");
                                        task.GetTaskName()->SetValue("Raport nocny");
                                        TPTabMailAdresaci& panel = *task.GetRecipients();
                                        // The operator is found in the list but has no mail
                                        // address, so he is refused and the panel stays empty.
                                        wxTEST_DIALOG(panel.ProcessWindowEvent(add), pick("Bezadresu"),
                                                      BoxStartingWith("Wybrany operator nie posiada"));
                                        // The same person is chosen twice. The first time he is
                                        // added; the second is refused with a message, which
                                        // leaves the one row counted below.
                                        wxTEST_DIALOG(panel.ProcessWindowEvent(add), pick("Nowak"));
                                        wxTEST_DIALOG(
                                            panel.ProcessWindowEvent(add), pick("Nowak"),
                                            BoxStartingWith(wxString::FromUTF8("Wybrany operator jest już")));
                                        EXPECT_EQ(panel.GetList()->GetItemCount(), 1);
                                        // The sending account, chosen by its button.
                                        wxCommandEvent choose(wxEVT_BUTTON,
                                                              task.GetAccount()->GetCaptionButton()->GetId());
                                        choose.SetEventObject(task.GetAccount()->GetCaptionButton());
                                        wxTEST_DIALOG(
                                            task.GetAccount()->GetCaptionButton()->ProcessWindowEvent(choose),
                                            pick("Serwer"));
                                        EXPECT_EQ(task.GetAccount()->GetValue(), account);
                                        // Recipients are kept in the panel until this press; the
                                        // task's save is what stores them.
                                        Press(task, wxID_OK);
                                        return wxID_OK;
                                    }));
                            EXPECT_EQ(stored(), "1");
                            EXPECT_EQ(Scalar("SELECT ID_MAIL_KONTO FROM MONITORING"),
                                      std::to_string(account));
                            settings.GetList()->SelectRow(0);
                            wxTEST_DIALOG(
                                settings.Edit(),
                                ExpectAnswered<TFMonitoringZadanie>(
                                    [&](TFMonitoringZadanie& task)
                                    {
                                        TPTabMailAdresaci& panel = *task.GetRecipients();
                                        // A new dialog is opened for the edit, so the name shown
                                        // here was read back from the database and not kept from
                                        // the first one.
                                        EXPECT_EQ(panel.GetList()->GetItemText(0), "Nowak Jan");
                                        EXPECT_EQ(task.GetAccount()->GetDisplayText(),
                                                  "Serwer (serwer@szkola.example)");
                                        wxCommandEvent remove(wxEVT_TOOL, TPTabMailAdresaci::ID_REMOVE);
                                        // Nothing is selected yet, so the tool only gives its
                                        // message and the recipient stays.
                                        wxTEST_DIALOG(panel.ProcessWindowEvent(remove),
                                                      BoxStartingWith(wxString::FromUTF8("Żadna linia")));
                                        panel.GetList()->SetItemState(0, wxLIST_STATE_SELECTED,
                                                                      wxLIST_STATE_SELECTED);
                                        // Takes the row out of the panel alone; the stored link
                                        // goes with the save that follows.
                                        panel.ProcessWindowEvent(remove);
                                        Press(task, wxID_OK);
                                        return wxID_OK;
                                    }));
                            // Another workstation edits the task while the dialog is open:
                            // this one's save is refused and the other's name stays.
                            settings.GetList()->SelectRow(0);
                            wxTEST_DIALOG(
                                settings.Edit(),
                                ExpectAnswered<TFMonitoringZadanie>(
                                    [&](TFMonitoringZadanie& task)
                                    {
                                        const std::string id = Scalar("SELECT ID_MONITORING FROM MONITORING");
                                        // The second query stands for the other workstation. It
                                        // reads the present change number and saves with it, so
                                        // its edit is accepted, while the dialog still holds the
                                        // number it was opened with.
                                        TEngineQuery read, other;
                                        EXPECT_TRUE(read.Execute(
                                            "<MONITORING TYP_AKCJI=\"DANE\" ID_MONITORING=\"" + id + "\"/>"));
                                        EXPECT_TRUE(other.ExecuteWrite(
                                            "<MONITORING TYP_AKCJI=\"ZAPIS\"><ZADANIE AKCJA=\"EDYTUJ\" "
                                            "ID_MONITORING=\"" +
                                            id + "\" ZMIANA_NR=\"" + read.GetField("ZMIANA_NR") +
                                            "\" ID_MAIL_KONTO=\"0\" SYMBOL=\"RAPORT\" "
                                            "NAZWA_ZADANIA=\"Drugie\"/>"
                                            "<MAIL_OPERATOR/></MONITORING>"));
                                        // The dialog's name differs from the one already saved, so
                                        // the database shows below which of the two was kept.
                                        task.GetTaskName()->SetValue("Pierwsze");
                                        wxTEST_DIALOG(
                                            Press(task, wxID_OK),
                                            BoxStartingWith(L"Dane zostały zmienione przez innego"));
                                        // The refused save leaves the dialog open, and it is given
                                        // up here as the operator would do it.
                                        return wxID_CANCEL;
                                    }));
                            // "Pierwsze" was refused, so the name given by the other workstation
                            // has to be there.
                            EXPECT_EQ(Scalar("SELECT NAZWA_ZADANIA FROM MONITORING"), "Drugie");
                            return wxID_OK;
                        }));
                return wxID_CANCEL;
            }));
    EXPECT_EQ(stored(), "0") << "the emptied list replaces the stored one";
}

// The texts and times the monitoring windows share. Codes 1 and 2 and an empty one all read as
// active, 3 as switched off and 4 as an alarm, so a task without a status is shown as working.
TEST(ServerToolsRules, MonitoredTaskTextsAndTimes)
{
    for (const auto& [code, shown] : std::vector<std::pair<wxString, wxString>>{{"1", _("Aktywne")},
                                                                                {"2", _("Aktywne")},
                                                                                {"", _("Aktywne")},
                                                                                {"3", _(L"Wyłączone")},
                                                                                {"4", _("Alarm")}})
        EXPECT_EQ(shown, MonitoredTaskListText(code)) << code;
    MonitoredTaskChange change;
    // Confirming an alarm takes the task from code 4 to code 1, active again.
    EXPECT_TRUE(MonitoredTaskChangeOf(4, change));
    EXPECT_EQ(1, change.target);
    EXPECT_EQ(_("Zatwierdzenie alarmu"), change.operation);
    // For a code with no operation the function answers false, so a caller has to look at the
    // result before using the change.
    EXPECT_FALSE(MonitoredTaskChangeOf(7, change));
    // Hours are not cut at a day: 6000 minutes are 100 hours and appear as 100:00. Both parts have
    // at least two digits, so 90 minutes become 01:30.
    for (const auto& [minutes, text] : std::vector<std::pair<long, wxString>>{
             {0, "00:00"}, {90, "01:30"}, {600, "10:00"}, {6000, "100:00"}})
        EXPECT_EQ(text, IdleMinutesText(minutes));
    // The way back: two hours of 60 minutes and 5 more give 125.
    EXPECT_EQ(125, IdleMinutesOf("02:05"));
    // An empty field counts as no idle time and not as an error.
    EXPECT_EQ(0, IdleMinutesOf(""));
}
} // namespace

namespace
{
// Loads an engine answer into the list and checks the rows' colours. Only "OK" in capitals counts
// as success: the second row says "ok" and is shaded like the one with an error.
TEST(ServerToolsRules, LogListShadesEveryResultButOk)
{
    wxXmlNode answer;
    ASSERT_TRUE(ParseXmlString("<DATA><PAR ROWS=\"3\" COLS=\"3\"/><DESC><td type=\"1\">DANE</td><td "
                               "type=\"1\">WYNIK</td><td type=\"1\">OPIS</td></DESC><TABLE>"
                               "<tr><td>Nowak Jan</td><td>OK</td><td>Wysłano</td></tr>"
                               "<tr><td>Kos Ewa</td><td>ok</td><td>Wysłano</td></tr>"
                               "<tr><td>Zając Ola</td><td>BŁĄD</td><td>Brak numeru</td></tr></TABLE></DATA>",
                               answer));
    TFLogList log(nullptr);
    log.LoadResults(&answer);
    wxImportListCtrl& list = *log.GetList();
    ASSERT_EQ(3, list.GetItemCount());
    // Column 0 is the row's number, counted from 1, so row 2 shows "3". The answer's fields start
    // at column 1, which puts the description, its third field, at column 3.
    EXPECT_EQ("3", list.GetCell(2, 0));
    EXPECT_EQ(wxString::FromUTF8("Zając Ola"), list.GetCell(2, 1));
    EXPECT_EQ("Brak numeru", list.GetCell(2, 3));
    // Only the shading is ruled out here, as the plain background depends on the system's theme.
    EXPECT_NE(wxColour(255, 228, 228), list.GetItemBackgroundColour(0));
    for (long row : {1L, 2L})
        EXPECT_EQ(wxColour(255, 228, 228), list.GetItemBackgroundColour(row)) << row;

    // An answer without columns has no result field to look for. It has to load as an empty list
    // all the same.
    wxXmlNode empty;
    ASSERT_TRUE(
        ParseXmlString("<DATA><PAR ROWS=\"0\" COLS=\"0\"/><DESC></DESC><TABLE></TABLE></DATA>", empty));
    TFLogList none(nullptr);
    none.LoadResults(&empty);
    EXPECT_EQ(0, none.GetList()->GetItemCount());
}
} // namespace
