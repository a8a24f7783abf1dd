/*
 * Checks what leaves the program when a list is exported: CSV fields, HTML tables, XML documents,
 * and the page handed to a spreadsheet. The first tests feed the text helpers directly; the later
 * ones load lists, mostly with answers built by Table, and compare the exports of their models.
 * For the spreadsheet menu, the list's page is written to a temporary Windows-1250 file, whose
 * path goes to the engine and on to the started program. A hidden key column stays out of the
 * exports, and tests that change the global settings put them back.
 */
#include "controls/ListExports.h"
#include "controls/ListModelExports.h"
#include "controls/wxXmlGridTable.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/LocalConfig.h"
#include "core/TEngineRecordset.h"
#include "core/XmlHelpers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>

using namespace szk;
using namespace szk::test;

namespace listexportstest
{
// Builds an engine answer the way a list expects it: row and column counts, the column
// descriptions, then the rows. desc is taken as finished markup, while cells are plain text and
// are escaped here, so "A&B" can be given as it reads. cols is not worked out from desc; the
// caller keeps the two in step.
wxString Table(const wxString& desc, int cols, const std::vector<std::vector<wxString>>& rows)
{
    wxString text = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"%d\"/><DESC>", rows.size(), cols);
    text << desc << "</DESC><TABLE>";
    for (const auto& row : rows)
    {
        text << "<tr>";
        for (const wxString& cell : row)
            text << "<td>" << XmlEscape(cell) << "</td>";
        text << "</tr>";
    }
    return OkData(text + "</TABLE>");
}

// Reads in binary mode, so line ends and Windows-1250 bytes reach the comparison unchanged.
std::string ReadBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    char buffer[4096];
    size_t n;
    while ((n = file.Read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    return bytes;
}

TEST(ListExports, CsvFieldsAreQuotedAndFormulasMadeInert)
{
    struct Case
    {
        const char* cell;
        const char* field;
    };
    // Two steps show in the results. A field starting with =, +, -, @, tab or carriage return gets
    // an apostrophe in front unless it is a plain number: +7 passes, +48 600 does not. A field
    // holding a semicolon, quote or line break is put in quotes, with inner quotes doubled. =A1;B1
    // needs both, and the apostrophe has to end up inside the quotes, as the first character of
    // the field's content.
    const Case cases[] = {
        {"", ""},
        {"Kowalski Jan", "Kowalski Jan"},
        {"a;b", "\"a;b\""},
        {"powiedział \"tak\"", "\"powiedział \"\"tak\"\"\""},
        {"dwie\nlinie", "\"dwie\nlinie\""},
        {"=1+2", "'=1+2"},
        {"+48 600", "'+48 600"},
        {"-x", "'-x"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"=A1;B1", "\"'=A1;B1\""},
        {"-12,50", "-12,50"}, // plain numbers stay numbers
        {"+7", "+7"},
        {"a=b", "a=b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListExportCsvField(wxString::FromUTF8(c.cell)), wxString::FromUTF8(c.field)) << c.cell;
    EXPECT_EQ(ListExportCsvLine({"", "", "X"}), ";;X\r\n");
    EXPECT_EQ(ListExportCsvLine({}), "\r\n");
}

TEST(ListExports, HtmlCellsAreEscapedAndBlanksKept)
{
    EXPECT_EQ(ListExportHtmlText("dwa słowa"), wxString::FromUTF8("dwa&nbsp;słowa"));
    EXPECT_EQ(ListExportHtmlText("  "), "&nbsp;&nbsp;");
    // The ampersand of the text is escaped while the one in the blank's entity is not, so the
    // blanks must not be replaced ahead of the escaping.
    EXPECT_EQ(ListExportHtmlText("A&B <b>\"x\""), "A&amp;B&nbsp;&lt;b&gt;&quot;x&quot;");
    EXPECT_EQ(ListExportHtmlRow({"", "a b"}), "<tr><td NOWRAP></td><td NOWRAP>a&nbsp;b</td></tr>\r\n");
    EXPECT_EQ(ListExportHtmlTableHead({"Imię", "A<B"}),
              wxString::FromUTF8("<font size=-2><table BORDER CELLSPACING=0  ><tr><th NOWRAP>Imię</th><th "
                                 "NOWRAP>A&lt;B</th></tr>\r\n"));
    // The charset named here has to agree with the bytes ListExportWriteTempFile writes, or Polish
    // letters would show wrongly.
    EXPECT_EQ(ListExportHtmlPage("T"),
              "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\"> <html><head>   <meta "
              "http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">   "
              "<title>_raport</title></head><body>&nbsp;<!--NAGLOWEK-->T</body></html>");
}

// A page handed to the spreadsheet tells it what each cell holds: a
// formula or an identifier stays the text it is, a day is a day, an amount
// keeps its two decimals; other cells are left as they are.
TEST(ListExports, SpreadsheetPageMarksWhatTheSpreadsheetWouldChange)
{
    // Says "text" twice, once for each kind of suite, so a marked text cell has two @ signs; the
    // count in the speed check relies on that.
    const std::string text = " sdnum=\"1045;1045;@\" style=\"mso-number-format:'\\@'\"";
    struct Case
    {
        const char* cell;
        std::string attributes;
    };
    // Tags, leading blanks and an entity for the equals sign do not hide a formula. Digits become
    // text where a number would lose something, as with leading zeros or long identifiers; 12345
    // and -12 stay unmarked. A day must exist, so 31-02-2005 becomes text. The three spellings of
    // 6 December 2005 share the value 38692, the days since 30 December 1899, and differ only in
    // display format. Amounts need two decimals: 0,10 is marked, 0,1 is not, and a point or inner
    // blank is normalised, giving -1234,50.
    const Case cases[] = {
        {"=HYPERLINK(&quot;http://evil.example/&quot;;&quot;Nowak", text},
        {"<b>=cmd|' /C calc'!A0</b>", text},
        {"  +1+1", text},
        {"&#61;1+1", text},
        {"&#0;=1", ""},
        {"@SUM(1)", text},
        {"05320612348", text},
        {"98031578911", text},
        {"123-456-32-18", text},
        {"01-234", text},
        {"61 1090 1014 0000 0712 1981 2874", text},
        {"600123456", text},
        {"+48600123456", text},
        {"1/2026", text},
        {"12/05/2026", text},
        {"06-12-2005",
         " sdval=\"38692\" sdnum=\"1045;1045;D.MM.YYYY\" style=\"mso-number-format:'Short Date'\""},
        {"6.12.2005",
         " sdval=\"38692\" sdnum=\"1045;1045;D.MM.YYYY\" style=\"mso-number-format:'Short Date'\""},
        {"2005-12-06",
         " sdval=\"38692\" sdnum=\"1045;1045;YYYY-MM-DD\" style=\"mso-number-format:'Short Date'\""},
        {"0,10",
         " sdval=\"0,10\" sdnum=\"1045;1045;# ##0,00\" style=\"mso-number-format:'\\#\\,\\#\\#0\\.00'\""},
        {"-1&nbsp;234.50",
         " sdval=\"-1234,50\" sdnum=\"1045;1045;# ##0,00\" style=\"mso-number-format:'\\#\\,\\#\\#0\\.00'\""},
        {"Nowak", ""},
        {"-12", ""},
        {"12345", ""},
        {"31-02-2005", text},
        {"0,1", ""},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        const wxString cell = wxString::FromUTF8(c.cell);
        EXPECT_EQ(ListExportCellAttributes(cell).utf8_string(), c.attributes) << c.cell;
        EXPECT_EQ(ListExportSpreadsheetPage("<table><tr><td NOWRAP>" + cell + "</td><TH>x</TH></tr></table>"),
                  "<table><tr><td NOWRAP" + wxString::FromUTF8(c.attributes) + ">" + cell +
                      "</td><TH>x</TH></tr></table>")
            << c.cell;
    }
    // A whole list's page is marked in one pass (100 000 cells well within a
    // second on any machine; a pass per cell would take minutes).
    wxString rows;
    for (int r = 0; r < 20000; ++r)
        rows << ListExportHtmlRow({"Nowak", "05320612348", "06-12-2005", "0,10", "x"});
    const auto started = std::chrono::steady_clock::now();
    const wxString marked =
        ListExportSpreadsheetPage(ListExportHtmlPage(ListExportHtmlTableHead({"a"}) + rows));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    // The date and amount formats hold no @, so the count comes from the identifier column alone:
    // 20 000 cells with two each.
    EXPECT_EQ(marked.Freq('@'), 2u * 20000u) << "the PESEL of every row, marked for both kinds of suite";
    // A cell without its end tag ends at the next cell; one already marked is left.
    EXPECT_EQ(ListExportSpreadsheetPage("<TR><TD class=\"a>b\">007<td sdnum=\"x\">007</table>"),
              "<TR><TD class=\"a>b\"" + wxString::FromUTF8(text) + ">007<td sdnum=\"x\">007</table>");
}

// The office suite itself reads the page as the program hands it over
// (where the suite is installed; python3-openpyxl reads what it made of it).
TEST(ListExports, TheOfficeSuiteKeepsTheMarkedCellsAsTheyAre)
{
    if (std::system("command -v soffice >/dev/null 2>&1") != 0 ||
        std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "the office suite (soffice) or python3-openpyxl is not installed";
    const wxString table = ListExportHtmlTableHead({"Nazwisko", "PESEL", "Urodzony", "Kwota"}) +
                           ListExportHtmlRow({"=HYPERLINK(\"http://evil.example/\";\"Nowak", "05320612348",
                                              "06-12-2005", "0,10"}) +
                           ListExportHtmlRow({"+1+1", "09212145620", "2009-01-21", "1 234,50"}) +
                           ListExportHtmlTableEnd();
    const wxString page =
        ListExportWriteTempFile(ListExportSpreadsheetPage(ListExportHtmlPage(table)), "vex_", "html");
    ASSERT_FALSE(page.empty());
    const wxString folder = wxFileName(page).GetPath();
    // HOME and the suite's profile point into the temporary folder, so the user's own settings
    // neither affect the result nor change. The input filter is named because an HTML file would
    // otherwise open as a text document, not a sheet.
    const std::string convert = "cd '" + folder.utf8_string() + "' && HOME='" + folder.utf8_string() +
                                "' soffice --headless -env:UserInstallation=file://" + folder.utf8_string() +
                                "/profil --infilter='HTML (StarCalc)' --convert-to xlsx '" +
                                page.utf8_string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(convert.c_str()), 0) << convert;
    wxFileName sheet(page);
    sheet.SetExt("xlsx");
    const wxString out = folder + "/cells.txt";
    // Each cell is written as type, value and number format. Rows before the third are left out,
    // as the records begin there, below the heading.
    const std::string read = "/usr/bin/python3 -c \"import openpyxl, sys\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                             "with open(sys.argv[2], 'w', encoding='utf-8') as f:\n"
                             "    for row in ws.iter_rows(min_row=3):\n"
                             "        f.write('|'.join(c.data_type + ':' + str(c.value) + ':' + "
                             "c.number_format for c in row) + '\\n')\n"
                             "\" '" +
                             sheet.GetFullPath().utf8_string() + "' '" + out.utf8_string() + "'";
    ASSERT_EQ(std::system(read.c_str()), 0) << read;
    // Type s is text, d a day and n a number. The formula lookalikes must come back as s, and 0,10
    // as the number 0.1 whose format shows two decimals.
    EXPECT_EQ(ReadBytes(out),
              "s:=HYPERLINK(\"http://evil.example/\";\"Nowak:[$-415]@|s:05320612348:[$-415]@|"
              "d:2005-12-06 00:00:00:[$-415]d/mm/yyyy|n:0.1:[$-415]#,##0.00\n"
              "s:+1+1:[$-415]@|s:09212145620:[$-415]@|d:2009-01-21 00:00:00:[$-415]yyyy\\-mm\\-dd|"
              "n:1234.5:[$-415]#,##0.00\n");
}

TEST(ListExports, TempFilesArePrivateUniqueAndWindows1250)
{
    // Six letters become six bytes, as Windows-1250 has one byte for each; UTF-8 would need ten.
    const wxString a = ListExportWriteTempFile(wxString::FromUTF8("zażółć"), "vex_", "html");
    const wxString b = ListExportWriteTempFile("x", "vex_", "html");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    const wxFileName name(a);
    EXPECT_TRUE(name.GetFullName().StartsWith("vex_"));
    EXPECT_EQ(name.GetExt(), "html");
    EXPECT_EQ(ReadBytes(a), std::string("za\xbf\xf3\xb3\xe6"));
    struct stat fileStat, dirStat;
    ASSERT_EQ(stat(a.fn_str(), &fileStat), 0);
    ASSERT_EQ(stat(name.GetPath().fn_str(), &dirStat), 0);
    // No permission bit may be set for group or others; the folder must be open to its owner
    // alone.
    EXPECT_EQ(fileStat.st_mode & 0077, 0u);
    EXPECT_EQ(dirStat.st_mode & 0777, 0700u);
    EXPECT_NE(name.GetPath(), wxFileName::GetTempDir());
}

// The list, the virtual list and the grid table show one table through the
// same list model: the same columns, key, filter and exports.
TEST(ListExports, ThreeViewsOfOneTableAgree)
{
    ScriptedEngine engine;
    ScopedMainEngine scoped{engine};
    const wxString answer =
        Table("<td type=\"3\">ID</td><td type=\"1\">NAZWISKO</td><td type=\"1\">UWAGI</td>", 3,
              {{"7", "Kowal", "=1+2"}, {"8", "Nowak", "a;b"}, {"9", "Kowalska", ""}});
    // Each load and the plain query get the same answer, so a difference in the results can only
    // come from the views.
    engine.SetResponder([&answer](const wxString&) { return answer; });
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "lista");
    auto* list = new wxXmlListCtrl(frame, wxID_ANY);
    auto* virtualList = new wxXmlVirtListCtrl(frame, wxID_ANY);
    ASSERT_TRUE(list->LoadWithKey("<L/>", "ID"));
    ASSERT_TRUE(virtualList->LoadWithKey("<L/>", "ID"));
    TEngineQuery query;
    ASSERT_TRUE(query.Execute("<L/>"));
    // The grid is fed from the recordset and that from the query, so both are declared first and
    // outlive it.
    TEngineRecordset recordset;
    recordset.AttachQuery(query);
    wxXmlGridTable grid;
    grid.AttachRecordsetWithKey(&recordset, "ID");
    grid.Rebuild();

    const wxString csv = "NAZWISKO;UWAGI\r\nKowal;'=1+2\r\nNowak;\"a;b\"\r\nKowalska;\r\n";
    EXPECT_EQ(ListModelCsv(list->GetModel()), csv);
    EXPECT_EQ(ListModelCsv(virtualList->GetModel()), csv);
    EXPECT_EQ(ListModelCsv(grid.GetModel()), csv);
    EXPECT_EQ(ListModelHtmlTable(virtualList->GetModel()), ListModelHtmlTable(list->GetModel()));
    EXPECT_EQ(ListModelHtmlTable(grid.GetModel()), ListModelHtmlTable(list->GetModel()));

    // The filter is a column and a pattern, matched without regard to case: kowal* takes Kowal and
    // Kowalska, ids 7 and 9, and drops Nowak.
    list->SetRowFilter("NAZWISKO:kowal*");
    virtualList->SetRowFilter("NAZWISKO:kowal*");
    grid.SetRowFilter("NAZWISKO:kowal*");
    EXPECT_EQ(list->GetIdList(), "7,9");
    EXPECT_EQ(virtualList->GetIdList(), "7,9");
    EXPECT_EQ(grid.GetIdList(), "7,9");
    EXPECT_EQ(ListModelCsvRows(grid.GetModel()), ListModelCsvRows(list->GetModel()));
    delete frame;
}

// Gives each test a loaded list with a hidden ID key and two rows that strain the exports: an
// ampersand, a double blank and an empty amount. The frame owns the list; TearDown deletes it
// while the scripted engine is still there, as members go later.
class ListExportsListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "lista");
        list = new wxXmlListCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        engine.Expect("", Table("<td type=\"3\">ID</td><td type=\"1\">NAZWA</td><td type=\"7\">KWOTA</td>", 3,
                                {{"7", "A&B", "1,5"}, {"8", "dwa  słowa", ""}}));
        EXPECT_TRUE(list->LoadWithKey("<L/>", "ID"));
    }
    void TearDown() override { delete frame; }

    ScriptedEngine engine;
    ScopedMainEngine scoped{engine};
    wxFrame* frame = nullptr;
    wxXmlListCtrl* list = nullptr;
};

TEST_F(ListExportsListTest, CsvAndHtmlOfShownColumns)
{
    EXPECT_EQ(ListModelCsv(list->GetModel()),
              wxString::FromUTF8("NAZWA;KWOTA\r\nA&B;1,5\r\ndwa  słowa;\r\n"));
    EXPECT_EQ(ListModelHtmlTable(list->GetModel()),
              wxString::FromUTF8("<font size=-2><table BORDER CELLSPACING=0  ><tr><th NOWRAP>NAZWA</th><th "
                                 "NOWRAP>KWOTA</th></tr>\r\n"
                                 "<tr><td NOWRAP>A&amp;B</td><td NOWRAP>1,5</td></tr>\r\n"
                                 "<tr><td NOWRAP>dwa&nbsp;&nbsp;słowa</td><td NOWRAP></td></tr>\r\n"
                                 "</table></font>"));
    EXPECT_TRUE(ListModelHtmlPage(list->GetModel()).EndsWith("</table></font></body></html>"));
}

TEST_F(ListExportsListTest, RowDocumentAndColumnDescription)
{
    // An empty amount still gives its element, so each row has the same fields.
    EXPECT_EQ(ListModelSqlResultXml(list->GetModel()),
              wxString::FromUTF8("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"
                                 "<SQL_RESULT>\r\n"
                                 "<ROW>\r\n  <NAZWA>A&amp;B</NAZWA>\r\n  <KWOTA>1,5</KWOTA>\r\n</ROW>\r\n"
                                 "<ROW>\r\n  <NAZWA>dwa  słowa</NAZWA>\r\n  <KWOTA></KWOTA>\r\n</ROW>\r\n"
                                 "</SQL_RESULT>\r\n"));
    // The hidden key column is not described: descriptions match the cells.
    EXPECT_EQ(ListModelTableXml(list->GetModel()),
              wxString::FromUTF8("<COLS>\n"
                                 "<COL>\n<NAME>NAZWA</NAME>\n<CURR_NAME>NAZWA</CURR_NAME>\n"
                                 "<TRANSLATED>NAZWA</TRANSLATED>\n<TYPE>1</TYPE>\n</COL>\n"
                                 "<COL>\n<NAME>KWOTA</NAME>\n<CURR_NAME>KWOTA</CURR_NAME>\n"
                                 "<TRANSLATED>KWOTA</TRANSLATED>\n<TYPE>7</TYPE>\n</COL>\n"
                                 "</COLS>\n<ROWS>"
                                 "<ROW>\n<TD>A&amp;B</TD>\n<TD>1,5</TD>\n</ROW>\n"
                                 "<ROW>\n<TD>dwa  słowa</TD>\n<TD></TD>\n</ROW>\n"
                                 "</ROWS>"));
}

TEST_F(ListExportsListTest, ColumnDescriptionOfRenamedAndMissingFields)
{
    // No load follows, yet the checks find this table, so the column setters below must fetch the
    // data again; a responder serves as many of those requests as there are.
    engine.SetResponder(
        [](const wxString&) {
            return Table("<td type=\"3\">ID_OKRES</td><td type=\"1\">NAZWA</td>", 2, {{"5", "Rok"}});
        });
    AcceptAllDialogs boxes; // the missing key and listed fields are reported
    list->SetColumnAliases("ID_OKRES:OKRES");
    list->SetColumnCaption("NAZWA", "Nazwa okresu");
    // BRAK is not in the answer: it is described as P3, after its third place, with type 0, and
    // its cell is empty.
    list->SetColumns("OKRES,NAZWA,BRAK");
    const wxString xml = ListModelTableXml(list->GetModel());
    EXPECT_TRUE(xml.StartsWith("<COLS>\n<COL>\n<NAME>ID_OKRES</NAME>\n<CURR_NAME>OKRES</CURR_NAME>\n"
                               "<TRANSLATED>OKRES</TRANSLATED>\n<TYPE>3</TYPE>\n</COL>\n"
                               "<COL>\n<NAME>NAZWA</NAME>\n<CURR_NAME>NAZWA</CURR_NAME>\n"
                               "<TRANSLATED>Nazwa okresu</TRANSLATED>\n<TYPE>1</TYPE>\n</COL>\n"
                               "<COL>\n<NAME>P3</NAME>\n<CURR_NAME>BRAK</CURR_NAME>\n"
                               "<TRANSLATED>BRAK</TRANSLATED>\n<TYPE>0</TYPE>\n</COL>\n</COLS>\n<ROWS>"))
        << xml;
    EXPECT_TRUE(xml.EndsWith("<ROW>\n<TD>5</TD>\n<TD>Rok</TD>\n<TD></TD>\n</ROW>\n</ROWS>")) << xml;
    EXPECT_GT(boxes.count, 0);
}

TEST_F(ListExportsListTest, EmptyListGivesCaptionsAlone)
{
    // The list was loaded with key ID in SetUp; the plain Load keeps it hidden, so NAZWA is the
    // only caption.
    engine.Expect("", Table("<td type=\"3\">ID</td><td type=\"1\">NAZWA</td>", 2, {}));
    ASSERT_TRUE(list->Load("<PUSTA/>"));
    EXPECT_EQ(ListModelCsv(list->GetModel()), "NAZWA\r\n");
    EXPECT_EQ(ListModelSqlResultXml(list->GetModel()),
              "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<SQL_RESULT>\r\n</SQL_RESULT>\r\n");
    EXPECT_TRUE(ListModelTableXml(list->GetModel()).EndsWith("</COLS>\n<ROWS></ROWS>"));
}

TEST_F(ListExportsListTest, SpreadsheetMenuWritesPageAndAsksEngine)
{
    // The settings are global; they are copied here and put back right after the menu event,
    // before an ASSERT could leave the test early.
    const TLocalSettings saved = LocalSettings;
    LocalSettings.spreadsheet = 2;
    LocalSettings.calcAutodetect = 0;
    LocalSettings.calcPath = "/opt/calc \"x\"";
    engine.Expect("PROGRAM_ZEWN", OkAnswer());
    wxCommandEvent menu(wxEVT_MENU, 1001);
    menu.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(menu);
    LocalSettings = saved;
    // The first command is the load from SetUp, the second the request to start the program.
    ASSERT_EQ(engine.Commands().size(), 2u);
    const wxString sent = engine.Commands()[1];
    ASSERT_TRUE(sent.StartsWith("<PROGRAM_ZEWN TYP=\"ARKUSZ\" PLIK=\"")) << sent;
    EXPECT_TRUE(sent.EndsWith("\" ID_PROGRAM=\"2\" AUTODETEKCJA=\"0\" SCIEZKA=\"/opt/calc &quot;x&quot;\"/>"))
        << sent;
    // Three quotes come before the path: two around ARKUSZ and the one opening PLIK; the path runs
    // to the next quote.
    const wxString path = sent.AfterFirst('"').AfterFirst('"').AfterFirst('"').BeforeFirst('"');
    EXPECT_TRUE(path.EndsWith(".html")) << path;
    // No cell here would be marked for the spreadsheet, 1,5 having one decimal only, so the file
    // must equal the plain page.
    wxString expected = ListModelHtmlPage(list->GetModel());
    EXPECT_EQ(ReadBytes(path), std::string(expected.mb_str(wxCSConv("windows-1250"))));
}
} // namespace listexportstest

namespace listexportstest
{
class ListExportsRealEngineTest : public szk::test::RealEngineTest
{
};

TEST_F(ListExportsRealEngineTest, SpreadsheetMenuStartsTheChosenProgramOnTheListPage)
{
    // The call creates a file to claim the name, which must go before a folder can take it.
    const wxString folder = wxFileName::CreateTempFileName("szk-calc");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
    const std::string noted = (folder + "/noted.txt").utf8_string();
    const std::string program = (folder + "/calc").utf8_string();
    FILE* script = std::fopen(program.c_str(), "w");
    ASSERT_NE(script, nullptr);
    // The path is written to a second file and then renamed, so the waiting loop never finds
    // noted.txt half written. The doubled %% leaves a single one in the script.
    std::fprintf(script, "#!/bin/sh\nprintf '%%s' \"$1\" > '%s.tmp'\nmv '%s.tmp' '%s'\n", noted.c_str(),
                 noted.c_str(), noted.c_str());
    // Closed before it is started: the text has to be on file, and the system can refuse to run a
    // file still open for writing.
    std::fclose(script);
    ::chmod(program.c_str(), 0755);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "lista");
    auto* list = new wxXmlListCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    ASSERT_TRUE(list->Load("<OPERATOR_LISTA STATUS=\"1\"/>"));
    const TLocalSettings saved = LocalSettings;
    LocalSettings.spreadsheet = 2;
    LocalSettings.calcAutodetect = 0;
    LocalSettings.calcPath = wxString::FromUTF8(program);
    wxCommandEvent menu(wxEVT_MENU, 1001);
    menu.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(menu);
    LocalSettings = saved;

    // The program runs on its own after the event returns, so wait up to 100 times 50 ms, five
    // seconds in all.
    for (int i = 0; i < 100 && !wxFileExists(wxString::FromUTF8(noted)); ++i)
        wxMilliSleep(50);
    // The script writes no line end after the path, so the content can be used as a file name as
    // it stands.
    const std::string handed = ReadBytes(wxString::FromUTF8(noted));
    ASSERT_FALSE(handed.empty()) << "the chosen program was not started";
    const std::string page = ReadBytes(wxString::FromUTF8(handed));
    EXPECT_NE(page.find("USER_NAME"), std::string::npos) << page;
    EXPECT_NE(page.find("admin"), std::string::npos) << page;
    delete frame;
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
} // namespace listexportstest
