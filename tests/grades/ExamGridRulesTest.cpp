// Rules of the exam result grids as tables: the stored value of a cell
// text, the matura and vocational columns with their codes, the codes that
// follow their subject through a changed subject list, the pupils' labels
// and the printout page.
#include "grades/exams/ExamGridRules.h"
#include "core/GradeCodes.h"
#include "grades/exams/TFHistWynikiNauczania.h"

#include <gtest/gtest.h>

using namespace szk;

// Calls the exam grid functions directly, without a window or an engine, and compares what they
// return with small tables of expected values. The tests share no state and can run in any order.
// The column codes link several of them: the column lists fix which code stands where, and the
// test of moves shows how those codes change when the subjects are reordered.
TEST(ExamGridRules, CellTextBecomesTheStoredValue)
{
    // A small lookup that knows one language and one subject. It writes the id and returns true
    // when found; false makes the conversion keep the text as typed.
    const auto names = [](int type, const wxString& text, wxString& value)
    {
        if (type == kGradeTypeLanguageChoice && text == L"angielski")
            value = "77";
        else if (type == kGradeTypeSubjectChoice && text == L"fizyka")
            value = "88";
        else
            return false;
        return true;
    };
    // Percentages are stored in hundredths, with a comma or a point: 12,5 gives 1250. Further
    // digits are rounded, so 0.125 is 12.5 hundredths and becomes 13, while 99.994 is 9999.4 and
    // becomes 9999. Letters are matched by case: T is stored as 1, but a small t stays as typed.
    const struct
    {
        const wchar_t* text;
        int type;
        const wchar_t* stored;
    } cases[] = {
        {L" ", kGradeTypeScale, L""},
        {L"", kGradeTypePercent, L""},
        {L"12,5", kGradeTypePercent, L"1250"},
        {L"12.5", kGradeTypePercent, L"1250"},
        {L"0.125", kGradeTypePercent, L"13"},
        {L"99.994", kGradeTypePercent, L"9999"},
        {L"Z", kGradeTypePassFail, L"1"},
        {L"N", kGradeTypePassFail, L"0"},
        {L"N", kGradeTypeYesNo, L"0"},
        {L"T", kGradeTypeYesNo, L"1"},
        {L"t", kGradeTypeYesNo, L"t"},
        {L"5", kGradeTypeScale, L"5"},
        // The shown special grades go back as their stored codes.
        {L"X", kGradeTypeScale, L"100"},
        {L"NK", kGradeTypeScale, L"101"},
        {L"TERMIN_DOD", kGradeTypePassFail, L"103"},
        {L"37", kGradeTypeWhole, L"37"},
        {L"angielski", kGradeTypeLanguageChoice, L"77"},
        {L"fizyka", kGradeTypeSubjectChoice, L"88"},
        // A name of the other list, or none, is kept as typed.
        {L"fizyka", kGradeTypeLanguageChoice, L"fizyka"},
        {L"1234", kGradeTypeSubjectChoice, L"1234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExamCellToValue(c.text, c.type, names), c.stored) << c.text << " type " << c.type;
}

TEST(ExamGridRules, MaturaHasThirtyFiveColumnsWithTheirCodes)
{
    const auto& columns = MaturaColumns();
    // Fatal on purpose, because the table below indexes columns up to 34.
    ASSERT_EQ(columns.size(), 35u);
    std::vector<long> codes;
    for (const auto& c : columns)
        codes.push_back(c.code);
    // Code 35 stands at index 9, between codes 9 and 10. Before it the code is the index plus one;
    // after it the two are equal, so column 2 has code 3 and column 25 has code 25.
    std::vector<long> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 35};
    for (long code = 10; code <= 34; ++code)
        expected.push_back(code);
    EXPECT_EQ(codes, expected);
    const struct
    {
        int column;
        const wchar_t* caption;
        int type;
        int width;
    } cases[] = {{0, L"Zgłoszony", kGradeTypeYesNo, 80},
                 {2, L"j.polski pisemny", kGradeTypePercent, 80},
                 {8, L"sem.VI", kGradeTypeScale, 80},
                 {9, L"język obcy", kGradeTypeLanguageChoice, 80},
                 {10, L"j.obcy ustny", kGradeTypeWhole, 80},
                 {14, L"sem.III", kGradeTypeScale, 80},
                 {25, L"wybrany przedmiot", kGradeTypeSubjectChoice, 150},
                 {33, L"frekwencja", kGradeTypePercent, 80},
                 {34, L"udział-fakultety", kGradeTypeYesNo, 80}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(columns[c.column].caption, c.caption) << c.column;
        EXPECT_EQ(columns[c.column].gradeType, c.type) << c.column;
        EXPECT_EQ(columns[c.column].width, c.width) << c.column;
    }
    // The codes start at 101 and take three numbers per part: 101 + 3 * part + term. Part 1 with
    // term 2 gives 106, and part 3 with term 2 gives 112.
    EXPECT_EQ(MaturaTermCode(0, 0), 101);
    EXPECT_EQ(MaturaTermCode(1, 2), 106);
    EXPECT_EQ(MaturaTermCode(3, 2), 112);
}

TEST(ExamGridRules, VocationalColumnsFollowTheSubjects)
{
    std::vector<TExamSubject> three{{11, "A", 1}, {12, "B", 2}, {13, "C", 4}};
    std::vector<long> codes;
    for (const auto& c : VocationalColumns(three))
        codes.push_back(c.code);
    // Code 45 leads, then come four blocks with one code per subject, each block ten higher than
    // the last, and codes 41 to 44 close the row. Index 5 is therefore code 12, the second subject
    // in the second block.
    EXPECT_EQ(codes, (std::vector<long>{45, 1, 2, 3, 11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43, 44}));
    const auto columns = VocationalColumns(three);
    EXPECT_EQ(columns[5].caption, L"sem.II\nB");
    EXPECT_EQ(columns[5].gradeType, 2);
    EXPECT_EQ(columns[15].caption, L"średnia\nfrekwencja");
    EXPECT_EQ(columns[15].gradeType, kGradeTypePercent);

    std::vector<TExamSubject> twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.push_back({100L + i, wxString::Format("S%d", i), 1});
    // Only ten subjects get columns: 4 * 10 + 5 fixed ones make 45, although twelve were given.
    // With no subjects the five fixed columns remain.
    EXPECT_EQ(VocationalColumns(twelve).size(), 45u);
    EXPECT_EQ(VocationalColumns({}).size(), 5u);
}

TEST(ExamGridRules, ResultsMoveWithTheirSubject)
{
    // B and A swap places, C leaves, D comes.
    const auto moves = VocationalCodeMoves({11, 12, 13}, {12, 11, 14});
    // Subject 11 goes from first to second place, so its codes 1, 11 and 31 become 2, 12 and 32.
    // Subject 13 is gone, and its codes 3 and 23 map to 0.
    const struct
    {
        long from;
        long to;
    } cases[] = {{1, 2}, {2, 1}, {3, 0}, {11, 12}, {12, 11}, {23, 0}, {31, 32}, {32, 31}};
    for (const auto& c : cases)
    {
        // Checked first because at() throws for a missing key.
        ASSERT_TRUE(moves.count(c.from)) << c.from;
        EXPECT_EQ(moves.at(c.from), c.to) << c.from;
    }
    // Fixed columns are not moved; a subject pushed past the tenth place loses its column.
    EXPECT_FALSE(moves.count(41));
    EXPECT_FALSE(moves.count(45));
    // Subject 99 is put in front and moves the others by one. Code 39 is the ninth subject in the
    // fourth block and becomes 40; code 40 is the tenth, now in eleventh place, and becomes 0.
    std::vector<long> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, shifted{99, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const auto pushed = VocationalCodeMoves(ten, shifted);
    EXPECT_EQ(pushed.at(1), 2);
    EXPECT_EQ(pushed.at(10), 0);
    EXPECT_EQ(pushed.at(39), 40);
    EXPECT_EQ(pushed.at(40), 0);
}

TEST(ExamGridRules, LabelsStatusesAndThePrintout)
{
    EXPECT_EQ(ExamRowLabel(0, L"Nowak", L"Anna"), L"1. Nowak Anna");
    // The status is compared as text: 2 alone counts, while 02 and a 2 after a space do not.
    for (const auto& [status, struck] :
         {std::pair<const wchar_t*, bool>{L"2", true}, {L"02", false}, {L" 2", false}, {L"1", false}})
        EXPECT_EQ(IsStruckOffStatus(status), struck) << status;
    // The lists end with a blank entry, which lets a grade be taken back.
    EXPECT_EQ(ExamChoiceEntries(kGradeTypeScale), L"1,2,3,4,5,6, ");
    EXPECT_EQ(ExamChoiceEntries(kGradeTypePassFail), L"Z,N, ");
    EXPECT_EQ(ExamChoiceEntries(kGradeTypeYesNo), L"T,N, ");

    // The row label is split into a number cell and a name cell. The name has its angle brackets
    // escaped and its spaces made non-breaking, an empty result still gets its cell, and a line
    // break in a caption becomes a space.
    const wxString page =
        ExamGridPrintPage(L"Wyniki", L"Rok", {L"egzamin\npisemny", L"b"},
                          {L"1. Kowal <Jan>", L"2. Nowak Anna"}, {{L"5", L"X"}, {L"", L"3"}});
    EXPECT_NE(page.Find(L"<td NOWRAP>1</td><td NOWRAP>Kowal&nbsp;&lt;Jan&gt;</td><td NOWRAP>5</td>"),
              wxNOT_FOUND)
        << page;
    EXPECT_NE(page.Find(L"<td NOWRAP>2</td><td NOWRAP>Nowak&nbsp;Anna</td><td NOWRAP></td>"), wxNOT_FOUND);
    EXPECT_NE(page.Find(L"<th NOWRAP>egzamin pisemny</th>"), wxNOT_FOUND) << page;
}

TEST(ExamGridRules, HistoryKindsAndTheirCertificateTool)
{
    // The last column is 1 where a certificate can be printed, 0 where it can't, and -1 for a kind
    // that is not known, whose name is empty.
    const struct
    {
        const wchar_t* stored;
        const wchar_t* shown;
        int certificate;
    } cases[] = {{L"1", L"Oceny semestralne", 1},
                 {L"2", L"Matura", 0},
                 {L"3", L"Egzaminy zawodowe", 0},
                 {L"4", L"Do świadectwa", 1},
                 {L"5", L"Klasyfikacja semestralna", 0},
                 {L"6", L"Klasyfikacja końcowa", 1},
                 {L"9", L"", -1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(TFHistWynikiNauczania::FormatCell("TYP", c.stored), c.shown) << c.stored;
        EXPECT_EQ(TFHistWynikiNauczania::CertificateAllowed(wxAtoi(c.stored)), c.certificate) << c.stored;
    }
    // The year is kept and the 2 after it is shown as the name of the term.
    EXPECT_EQ(TFHistWynikiNauczania::FormatCell("OKRES", L"2025/2026 2"), L"2025/2026 wiosenny");
}
