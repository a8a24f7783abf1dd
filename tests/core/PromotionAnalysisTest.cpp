/*
 * Tests the decision whether a pupil is promoted, working from subject, grade and attendance
 * tables built in memory. Each case's rows are turned into an XML answer, attached to a recordset
 * and passed to TPromotionAnalysis, whose result, state and failing subjects are compared with the
 * expected ones. Every case runs twice, once on the recordsets and once on subjects and grades
 * read beforehand, and both ways must agree. Separate tests cover the counters and the state
 * texts.
 */
#include "core/TPromotionAnalysis.h"

#include "core/TEngineRecordset.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace szk;

namespace
{
using Rows = std::vector<std::vector<wxString>>;

// A table answer with text columns, attached to its own recordset.
struct Table
{
    // Builds the answer as text and parses it, so the recordset gets the same node structure as
    // from an XML reply. Cells are escaped, column names are not, so these must be plain.
    Table(const std::vector<wxString>& columns, const Rows& rows)
    {
        wxString text =
            wxString::Format("<DATA><PAR ROWS=\"%zu\" COLS=\"%zu\"/><DESC>", rows.size(), columns.size());
        for (const wxString& c : columns)
            text << "<td type=\"1\">" << c << "</td>";
        text << "</DESC><TABLE>";
        for (const auto& row : rows)
        {
            text << "<tr>";
            for (const wxString& cell : row)
                text << "<td>" << XmlEscape(cell) << "</td>";
            text << "</tr>";
        }
        text << "</TABLE></DATA>";
        node = ParseXmlText(text);
        rs.Attach(node.get());
    }
    // Declared before the recordset, which is given only a raw pointer to it: members are
    // destroyed in reverse order, so the node outlives the recordset.
    std::unique_ptr<wxXmlNode> node;
    TEngineRecordset rs;
};

// Subject() fills its values by position, so the order here and there must change together.
const std::vector<wxString> kSubjectColumns = {
    "ID_PRZEDMIOT",         "OCENA_PROMOCJA", "FREKWENCJA",          "ZALICZENIE",
    "ZAL_PROMOCJA",         "EGZAMIN",        "EGZAMIN_PROMOCJA",    "EGZAMIN_PISEMNY",
    "EGZ_PISEMNY_PROMOCJA", "EGZAMIN_LACZNA", "EGZ_LACZNA_PROMOCJA", "PRACA_KONCOWA",
    "PRACA_PROMOCJA"};

// A subject counting for promotion by its grade; attendance and credit as given.
std::vector<wxString> Subject(const wxString& id, const wxString& attendance = "0",
                              const wxString& credit = "0", const wxString& creditCounts = "0")
{
    // The eight closing zeros switch off the exam and final work columns, so no case here
    // exercises them.
    return {id, "1", attendance, credit, creditCounts, "0", "0", "0", "0", "0", "0", "0", "0"};
}

// Same order as the values in Grade().
const std::vector<wxString> kGradeColumns = {"ID_KLIENT", "ID_PRZEDMIOT", "PRZEDM_TYP",    "TYP_OCENY",
                                             "OCENA",     "OCENA_OPIS",   "ID_OCENA_LISTA"};

// The default pupil is the 7 that the tests analyse; rows of another pupil serve to show that they
// are left out.
std::vector<wxString> Grade(const wxString& subject, const wxString& stored, const wxString& part = "1",
                            const wxString& type = "1", const wxString& pupil = "7")
{
    // The last value, 70, is the grade line id that CountsAndGradeLine expects back.
    return {pupil, subject, part, type, stored, "", "70"};
}

// One row of the decision table: the input tables, the overall attendance switch and the expected
// outcome for pupil 7.
struct Case
{
    const char* name;
    Rows subjects;
    Rows grades;
    long overallSwitch;
    Rows attendance; // empty: no attendance table
    int result;
    // Compared only when promotion is not granted, so the 1 in the granted cases is not checked.
    int state;
    // Expected in ascending order whatever the order of the rows: "two fails" lists subject 3
    // before 1 and expects {1, 3}.
    std::vector<long> failing;
};

// The cases also pin down which reason wins when several apply. Low overall attendance (state 2)
// comes before low subject attendance (3), that before an unclassified grade (4), and a fail (6)
// before an additional term (5). The failing list is kept apart from the state: in "NK beats a
// fail" the state is 4, yet subject 2 is still listed. Subject 1's attendance is a grade row with
// subject 100001 and type 5, where 4999 is below half and 5000 is enough.
const Case kCases[] = {
    {"no grade rows", {Subject("1")}, {Grade("1", "5", "1", "1", "8")}, 0, {}, -1, 1, {}},
    {"all passed", {Subject("1"), Subject("2")}, {Grade("1", "5"), Grade("2", "100")}, 0, {}, 1, 1, {}},
    {"one fail", {Subject("1"), Subject("2")}, {Grade("1", "1"), Grade("2", "4")}, 0, {}, 3, 6, {1}},
    {"two fails", {Subject("3"), Subject("1")}, {Grade("3", "1"), Grade("1", "1")}, 0, {}, 3, 7, {1, 3}},
    {"three fails",
     {Subject("1"), Subject("2"), Subject("3")},
     {Grade("1", "1"), Grade("2", "1"), Grade("3", "1")},
     0,
     {},
     0,
     8,
     {1, 2, 3}},
    {"NK beats a fail", {Subject("1"), Subject("2")}, {Grade("1", "101"), Grade("2", "1")}, 0, {}, 0, 4, {2}},
    {"missing grade", {Subject("1"), Subject("2")}, {Grade("1", "5")}, 0, {}, -1, 1, {}},
    {"blank grade is missing", {Subject("1")}, {Grade("1", " ")}, 0, {}, -1, 1, {}},
    {"fail beats additional term",
     {Subject("1"), Subject("2")},
     {Grade("1", "1"), Grade("2", "103")},
     0,
     {},
     3,
     6,
     {1, 2}},
    {"additional term only", {Subject("1")}, {Grade("1", "103")}, 0, {}, 3, 5, {1}},
    {"subject attendance below half",
     {Subject("1", "1")},
     {Grade("1", "5"), Grade("100001", "4999", "1", "5")},
     0,
     {},
     0,
     3,
     {}},
    {"subject attendance at half",
     {Subject("1", "1")},
     {Grade("1", "5"), Grade("100001", "5000", "1", "5")},
     0,
     {},
     1,
     1,
     {}},
    {"X skips the attendance", {Subject("1", "1")}, {Grade("1", "100")}, 0, {}, 1, 1, {}},
    {"attendance without a value", {Subject("1", "1")}, {Grade("1", "5")}, 0, {}, -1, 1, {}},
    {"attendance beats NK and fails",
     {Subject("1", "1"), Subject("2")},
     {Grade("1", "101"), Grade("100001", "1000", "1", "5"), Grade("2", "1")},
     0,
     {},
     0,
     3,
     {2}},
    {"credit not counting is not looked at",
     {Subject("1", "0", "1", "0")},
     {Grade("1", "5")},
     0,
     {},
     1,
     1,
     {}},
    {"credit counting and failed",
     {Subject("1", "0", "1", "1")},
     {Grade("1", "5"), Grade("1", "0", "2", "2")},
     0,
     {},
     3,
     6,
     {1}},
    {"credit counting and missing", {Subject("1", "0", "1", "1")}, {Grade("1", "5")}, 0, {}, -1, 1, {}},
    {"overall attendance: none", {Subject("1")}, {Grade("1", "5")}, 1, {{"7", "-1"}}, -1, 1, {}},
    {"overall attendance: no row", {Subject("1")}, {Grade("1", "5")}, 1, {{"8", "90"}}, -1, 1, {}},
    {"overall attendance low",
     {Subject("1", "1")},
     {Grade("1", "5"), Grade("100001", "1000", "1", "5")},
     1,
     {{"7", "45"}},
     0,
     2,
     {}},
    {"overall attendance ignored with the switch off",
     {Subject("1")},
     {Grade("1", "5")},
     0,
     {{"7", "45"}},
     1,
     1,
     {}},
    {"other pupils' grades are left out",
     {Subject("1")},
     {Grade("1", "1", "1", "1", "17"), Grade("1", "5")},
     0,
     {},
     1,
     1,
     {}},
    {"pupils' rows interleaved",
     {Subject("1"), Subject("2")},
     {Grade("1", "1"), Grade("1", "5", "1", "1", "17"), Grade("2", "1"), Grade("1", "5")},
     0,
     {},
     3,
     7,
     {1, 2}},
};

class PromotionDecision : public ::testing::TestWithParam<Case>
{
};
} // namespace

TEST_P(PromotionDecision, ResultStateAndFailingSubjects)
{
    const Case& c = GetParam();
    Table subjects(kSubjectColumns, c.subjects);
    Table grades(kGradeColumns, c.grades);
    // Built even for a case without attendance rows; what tells the analysis that there is no such
    // table is the null pointer passed below.
    Table attendance({"ID_KLIENT", "FREKWENCJA"}, c.attendance);
    TPromotionAnalysis analysis;
    const int result = analysis.Analyse(7, c.overallSwitch, subjects.rs, grades.rs,
                                        c.attendance.empty() ? nullptr : &attendance.rs);
    EXPECT_EQ(c.result, result) << c.name;
    // A granted promotion needs no reason, so its state is left unchecked here, though the two
    // ways of reading are still compared on it below.
    if (result != kPromotionGranted)
    {
        EXPECT_EQ(c.state, analysis.state) << c.name;
    }
    EXPECT_EQ(c.failing, analysis.failingSubjects) << c.name;
    // No filter is left on the grade rows.
    EXPECT_TRUE(grades.rs.GetFilter().empty()) << c.name;

    // The same with the grades read once for every pupil of the list.
    const TPromotionAnalysis::GradeRows byPupil = TPromotionAnalysis::ReadGrades(grades.rs);
    // A new object, so nothing left from the first analysis can make the second one agree.
    TPromotionAnalysis shared;
    EXPECT_EQ(result, shared.Analyse(7, c.overallSwitch, TPromotionAnalysis::ReadSubjects(subjects.rs),
                                     grades.rs, byPupil, c.attendance.empty() ? nullptr : &attendance.rs))
        << c.name;
    EXPECT_EQ(analysis.state, shared.state) << c.name;
    EXPECT_EQ(analysis.failingSubjects, shared.failingSubjects) << c.name;
    // The cases hold no expected grade line, so here it is only compared between the two ways.
    EXPECT_EQ(analysis.gradeLineId, shared.gradeLineId) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, PromotionDecision, ::testing::ValuesIn(kCases));

TEST(PromotionAnalysis, CountsAndGradeLine)
{
    // Each counter but one gets exactly one hit. Subject 1 has a failing grade 1, attendance 4000
    // below half and a credit of 103, an additional term; subject 2 has 101, not classified;
    // subject 3 has an empty grade, missing. Only the missing attendance count stays 0.
    Table subjects(kSubjectColumns, {Subject("1", "1", "1", "1"), Subject("2"), Subject("3")});
    Table grades(kGradeColumns, {Grade("1", "1"), Grade("100001", "4000", "1", "5"),
                                 Grade("1", "103", "2", "1"), Grade("2", "101"), Grade("3", "")});
    TPromotionAnalysis analysis;
    // Undecided despite the fail and the low attendance: with a grade missing the data are
    // incomplete.
    EXPECT_EQ(kPromotionUndecided, analysis.Analyse(7, 0, subjects.rs, grades.rs, nullptr));
    EXPECT_EQ(1, analysis.failCount);
    EXPECT_EQ(1, analysis.additionalTermCount);
    EXPECT_EQ(1, analysis.notClassifiedCount);
    EXPECT_EQ(1, analysis.missingCount);
    EXPECT_EQ(1, analysis.attendanceFailCount);
    EXPECT_EQ(0, analysis.attendanceMissingCount);
    EXPECT_EQ(70, analysis.gradeLineId);
    // Subject 1 has both a fail and an additional term but is listed once.
    EXPECT_EQ(std::vector<long>{1}, analysis.failingSubjects);
}

// The numbers are the states expected in the cases above. 0 gives an empty text, and 9, just past
// the last known state, gives the text for an unknown one.
TEST(PromotionAnalysis, StateTexts)
{
    EXPECT_EQ("", PromotionStateText(0));
    EXPECT_EQ("Niepełne dane", PromotionStateText(1));
    EXPECT_EQ("Frekwencja ogólna", PromotionStateText(2));
    EXPECT_EQ("Frekwencja przedmiotu", PromotionStateText(3));
    EXPECT_EQ("Nieklasyfikowany", PromotionStateText(4));
    EXPECT_EQ("Termin dodatkowy", PromotionStateText(5));
    EXPECT_EQ("Jedna ocena niedostateczna", PromotionStateText(6));
    EXPECT_EQ("Dwie oceny niedostateczne", PromotionStateText(7));
    EXPECT_EQ("Trzy lub więcej ocen niedostatecznych", PromotionStateText(8));
    EXPECT_EQ("Nieznany", PromotionStateText(9));
}
