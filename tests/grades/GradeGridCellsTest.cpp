// The grade sheet's own cell texts and stored values as tables, the column
// descriptors made from subject rows, the spreadsheet page of the grid and
// the grade toolbar's tools by rights and preview mode.
#include "core/PrintoutViewerHook.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"
#include "grades/grid/TGradeColumn.h"
#include "grades/grid/TOcenyToolbar.h"
#include "grades/grid/TPOcenyGrupa.h"
#include "grades/grid/wxGrid1.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

using namespace szk;

namespace
{
// A table answer of the given columns and rows, attached to the recordset.
std::unique_ptr<wxXmlNode> GradeCellsTable(TEngineRecordset& rs, const std::vector<wxString>& columns,
                                           const std::vector<std::vector<wxString>>& rows)
{
    // The text built here has a PAR element with both counts, a DESC with one td per column and a
    // TABLE with one tr per row. Cells go through XmlEscape but column names do not, so they must
    // be free of markup characters.
    wxString text =
        wxString::Format("<DATA><PAR ROWS=\"%zu\" COLS=\"%zu\"/><DESC>", rows.size(), columns.size());
    for (const wxString& c : columns)
        text << "<td type=\"1\">" << c << "</td>";
    text << "</DESC><TABLE>";
    for (const auto& row : rows)
    {
        text << "<tr>";
        // An empty cell becomes a bare td element instead of an empty pair, which is how the tests
        // feed in an absent grade.
        for (const wxString& cell : row)
            text << (cell.empty() ? wxString("<td/>") : "<td>" + XmlEscape(cell) + "</td>");
        text << "</tr>";
    }
    auto node = ParseXmlText(text + "</TABLE></DATA>");
    // Text that does not parse leaves the recordset unattached and returns null. Otherwise the
    // returned pointer still owns the node, so a caller keeps it in a local for as long as it
    // reads the recordset.
    if (node)
        rs.Attach(node.get());
    return node;
}

// Gives each test a new frame as the parent of its widgets. The tests create those with new and
// never delete them, because a wxWidgets parent destroys its children along with itself.
class GradeGridCellsTest : public ::testing::Test
{
protected:
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "arkusz"); }
    void TearDown() override { frame->Destroy(); }
    wxFrame* frame = nullptr;
};

// Checks the way from stored value to shown text. Type 5 is stored in hundredths, so 9550 shows as
// 95.50 and 7 as 0.07. Unknown values differ by type: 7 under type 2 gives a single space, while x
// under type 8 and 102 under type 1 pass through unchanged.
TEST_F(GradeGridCellsTest, CellTextOfStoredGrades)
{
    const struct
    {
        const char* type;
        const char* stored;
        const char* shown;
    } cases[] = {
        {"1", "100", "X"}, {"1", "101", "NK"},  {"1", "103", "TERMIN_DOD"},
        {"1", "5", "5"},   {"1", "102", "102"}, {"0", "101", "NK"},
        {"2", "1", "Z"},   {"2", "0", "N"},     {"2", "100", "X"},
        {"2", "101", " "}, {"2", "7", " "},     {"5", "9550", "95.50"},
        {"5", "", ""},     {"5", "7", "0.07"},  {"8", "1", "T"},
        {"8", "0", "N"},   {"8", "x", "x"},     {"4", "17", "17"},
        {"6", "31", "31"},
    };
    auto* sheet = new TPOcenyGrupa(frame);
    for (const auto& c : cases)
    {
        TEngineRecordset row;
        auto table = GradeCellsTable(row, {"TYP_OCENY", "OCENA"}, {{c.type, c.stored}});
        // Moves to the single row of the table, since GradeCellText reads from the recordset's
        // current row.
        row.First();
        EXPECT_EQ(sheet->GradeCellText(row), wxString::FromUTF8(c.shown)) << c.type << "/" << c.stored;
    }
}

// Checks the opposite way, from typed text to stored value. Under type 5 a comma works as the
// decimal sign and the result is rounded to hundredths: 12,345 is 1234.5 hundredths and becomes
// 1235. 1.005 gives 100, which fits a double lying just below that number. Text that is no number
// gives 0, but a blank under type 1 stays empty.
TEST_F(GradeGridCellsTest, StoredValueOfTypedCells)
{
    const struct
    {
        int type;
        const char* typed;
        const char* stored;
    } cases[] = {
        {1, "NK", "101"},    {1, "X", "100"},       {1, "TERMIN_DOD", "103"},
        {1, " ", ""},        {1, "", ""},           {1, "4", "4"},
        {2, "Z", "1"},       {2, "N", "0"},         {8, "T", "1"},
        {5, "95.5", "9550"}, {5, "12,345", "1235"}, {5, "1.005", "100"},
        {5, "abc", "0"},     {4, "12", "12"},
    };
    auto* sheet = new TPOcenyGrupa(frame);
    wxGrid1* grid = sheet->GetGrid();
    grid->AppendCols(1);
    grid->AppendRows(1);
    for (const auto& c : cases)
    {
        // The descriptors are kept apart from the grid's own columns, so the list is refilled for
        // each case to leave exactly one descriptor, at index 0, matching grid column 0.
        sheet->columns.Clear();
        sheet->columns.Add(new TGradeColumn(31, 1, c.type, 1, nullptr));
        grid->SetCellValue(0, 0, wxString::FromUTF8(c.typed));
        EXPECT_EQ(sheet->CellStoredValue(0, 0), wxString::FromUTF8(c.stored)) << c.type << "/" << c.typed;
    }
    // Overall attendance: none, below half and at least half; none without the column.
    EXPECT_EQ(sheet->AttendanceState(0), 1);
    // Before this flag is set the state is 1 even though the cell still holds 12 from the last
    // case above. Afterwards the cell's number decides, with 50 itself counting as enough.
    sheet->hasAttendanceColumn = 1;
    for (const auto& [typed, state] : {std::pair<const char*, int>{"", -1}, {"49,9", 0}, {"50", 1}})
    {
        grid->SetCellValue(0, 0, typed);
        EXPECT_EQ(sheet->AttendanceState(0), state) << typed;
    }
}

TEST_F(GradeGridCellsTest, DescriptorsFromSubjectRows)
{
    TEngineRecordset subjects;
    auto table = GradeCellsTable(subjects,
                                 {"ID_PRZEDMIOT", "TYP_OCENY", "OCENA_PROMOCJA", "ZAL_OCENA", "ZAL_PROMOCJA",
                                  "PRACA_OCENA", "PRACA_PROMOCJA"},
                                 {{"31", "5", "1", "", "1", "4", "0"}});
    subjects.First();
    TGradeColumn grade, credit, paper;
    // The second argument selects which pair of fields is read from the same row: 1 takes
    // TYP_OCENY and OCENA_PROMOCJA, 2 the ZAL_ pair and 6 the PRACA_ pair. With 1 the ID 31
    // becomes 100031, with 2 it stays 31, and the empty ZAL_OCENA gives type 0.
    grade.InitFromSubject(subjects, 1);
    EXPECT_EQ(grade.subjectId, 100031);
    EXPECT_EQ(grade.gradeType, 5);
    EXPECT_EQ(grade.countsForPromotion, 1);
    EXPECT_EQ(grade.subjectRow, subjects.GetCurrentRow());
    credit.InitFromSubject(subjects, 2);
    EXPECT_EQ(credit.subjectId, 31);
    EXPECT_EQ(credit.gradeType, 0);
    EXPECT_EQ(credit.countsForPromotion, 1);
    paper.InitFromSubject(subjects, 6);
    EXPECT_EQ(paper.gradeType, 4);
    EXPECT_EQ(paper.countsForPromotion, 0);
}

TEST_F(GradeGridCellsTest, SpreadsheetPageEscapesLabelsAndCells)
{
    auto* grid = new wxGrid1(frame, wxID_ANY);
    grid->CreateGrid(0, 0);
    grid->AppendRows(1);
    grid->SetRowLabelValue(0, "1. Kowal & <Syn>");
    // No columns: the header "Dane" and the row labels alone.
    wxString page = grid->BuildHtmlTable();
    EXPECT_NE(page.Find("<tr><th NOWRAP>Dane</th></tr>\n<tr><td "
                        "NOWRAP>1.&nbsp;Kowal&nbsp;&amp;&nbsp;&lt;Syn&gt;</td></tr>"),
              wxNOT_FOUND)
        << page;
    grid->AppendCols(1);
    grid->SetColLabelValue(0, "A\"<script>");
    grid->SetCellValue(0, 0, "<b>5</b>");
    page = grid->BuildHtmlTable();
    EXPECT_EQ(page.Find("<script>"), wxNOT_FOUND);
    EXPECT_EQ(page.Find("<b>"), wxNOT_FOUND);
    EXPECT_NE(page.Find("<th>A&quot;&lt;script&gt;</th>"), wxNOT_FOUND) << page;
    EXPECT_TRUE(page.EndsWith("</table></body></html>"));

    // Row-label fonts follow the rows after they are cleared and added again.
    wxFont struck = wxFont(wxFontInfo(11).Strikethrough()), plain = *wxNORMAL_FONT;
    // Fonts belong to rows by the order of adding. Without the clearing below, the plain font
    // would be the second entry and row 0 would remain struck through.
    grid->AddRowLabelFont(&struck);
    EXPECT_TRUE(grid->GetRowLabelFont(0).GetStrikethrough());
    grid->ClearRowLabelFonts();
    grid->AddRowLabelFont(&plain);
    EXPECT_FALSE(grid->GetRowLabelFont(0).GetStrikethrough());
}

TEST_F(GradeGridCellsTest, ToolbarToolsByRightsAndPreview)
{
    // Both values are globals shared with other tests, so they are saved here and put back at the
    // end.
    const bool keptControl = RightsControl;
    const int keptType = SessionOperator.type;
    SessionOperator.type = 0;
    for (bool control : {true, false})
    {
        // Must be set before the toolbar is created, as the constructor already decides which
        // tools to leave out.
        RightsControl = control;
        auto* bar = new TOcenyToolbar(frame, wxID_ANY);
        // Without rights 1732 and 1896 under rights control, tools 10 and 12 are missing.
        EXPECT_EQ(bar->FindById(GradeToolEditSubjects) != nullptr, !control);
        EXPECT_EQ(bar->FindById(GradeToolExport) != nullptr, !control);
        EXPECT_EQ(bar->GetToolsCount(), control ? 7u : 9u);
        // Has to come before SetPreviewMode, because adding tools has no effect afterwards, as the
        // last check in the loop shows.
        bar->AddFinalClassificationTools();
        bar->SetPreviewMode();
        // Preview keeps the list-type tools next to 3, 6 and 12.
        for (int kept : {GradeToolAdditionalData, GradeToolViewSubjects, GradeToolFillFinalGrades,
                         GradeToolAnalyseFinalGrades})
            EXPECT_NE(bar->FindById(kept), nullptr) << kept;
        for (int gone : {GradeToolRefreshPersons, GradeToolRefreshSubjects, GradeToolEditSubjects,
                         GradeToolSerialAdditionalData, GradeToolSerialGrades, GradeToolGradeDescription})
            EXPECT_EQ(bar->FindById(gone), nullptr) << gone;
        // Nothing is added in preview mode.
        bar->AddSemesterGradesTools();
        EXPECT_EQ(bar->FindById(GradeToolCopyGrades), nullptr);
        bar->Destroy();
    }
    RightsControl = keptControl;
    SessionOperator.type = keptType;
}
} // namespace

namespace
{
TEST_F(GradeGridCellsTest, PrintoutHasOneEscapedRowPerPupil)
{
    auto* sheet = new TPOcenyGrupa(frame);
    wxGrid1* grid = sheet->GetGrid();
    grid->AppendCols(3);
    grid->AppendRows(2);
    grid->SetCellValue(0, 0, "87.5");
    grid->SetCellValue(0, 1, "5");
    grid->SetCellValue(1, 2, "<NK>");
    // The hook outlives this test, while the function set below captures locals by reference. The
    // former function must therefore be put back before the test returns.
    const PrintoutViewer::Function kept = PrintoutViewerHook().Get();
    wxString page;
    int preset = 0, copies = 0;
    // Stands in for the viewer and records what PrintGrid passes on. If it were never called,
    // preset would stay 0 and the check for 7 would fail.
    PrintoutViewerHook().Set(
        [&](wxWindow*, const wxString& html, int pagePreset, int copyCount)
        {
            page = html;
            preset = pagePreset;
            copies = copyCount;
        });
    sheet->PrintGrid();
    PrintoutViewerHook().Set(kept);
    EXPECT_EQ(preset, 7);
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(page.StartsWith("<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\">"));
    EXPECT_NE(page.Find("charset=windows-1250"), wxNOT_FOUND);
    EXPECT_NE(page.Find("<table WIDTH=\"100%\" BGCOLOR=\"#000000\" >"), wxNOT_FOUND);
    // Row 0 starts with its number, 1, then the plain cell 87.5 and the right-aligned cell 5.
    EXPECT_NE(page.Find("<tr BGCOLOR=\"#FFFFFF\"><td NOWRAP><font size=-1>1</font></td><td><font "
                        "size=-1>87.5</font></td><td ALIGN=RIGHT NOWRAP><font size=-1>5</font></td>"),
              wxNOT_FOUND)
        << page;
    EXPECT_NE(page.Find("<font size=-1>&lt;NK&gt;</font>"), wxNOT_FOUND);
    EXPECT_EQ(page.Find("<NK>"), wxNOT_FOUND);
}
} // namespace
