/*
 * Checks how grade codes turn into display text and pass states, and how entered text turns into
 * the stored value. Small in-memory tables are built as XML, attached to a recordset and passed to
 * the functions that read rows. Display text and pass state are tested both from plain type and
 * value strings and from a recordset's current row, with the same expected result. The lookup
 * tests search a table by subject and part, first unfiltered and then filtered. The last tests
 * cover the entry side and confirm that an entered grade is shown again as expected.
 */
#include "core/GradeCodes.h"

#include "core/TEngineRecordset.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/xml/xml.h>

using namespace szk;

namespace
{
// A table answer of the given columns (all text) and rows.
struct TableAnswer
{
    // Owns the XML tree that rs is attached to through a raw pointer. It is declared before rs so
    // that it is destroyed after it; swapping the two would free the tree while rs still exists.
    std::unique_ptr<wxXmlNode> node;
    TEngineRecordset rs;

    TableAnswer(const std::vector<wxString>& columns, const std::vector<std::vector<wxString>>& rows)
    {
        wxString text =
            wxString::Format("<DATA><PAR ROWS=\"%zu\" COLS=\"%zu\"/><DESC>", rows.size(), columns.size());
        for (const wxString& c : columns)
            text << "<td type=\"1\">" << c << "</td>";
        text << "</DESC><TABLE>";
        for (const auto& row : rows)
        {
            text << "<tr>";
            // Cell text is escaped so that characters such as & or < cannot break the XML. An
            // empty string becomes an empty td element, which keeps the later cells in their
            // columns.
            for (const wxString& cell : row)
                text << (cell.empty() ? wxString("<td/>") : "<td>" + XmlEscape(cell) + "</td>");
            text << "</tr>";
        }
        text << "</TABLE></DATA>";
        node = ParseXmlText(text);
        rs.Attach(node.get());
        rs.SetFilter("");
    }
};

// A table of one grade row, the row current.
struct OneGrade : TableAnswer
{
    OneGrade(const wxString& type, const wxString& stored)
        : TableAnswer({"ID_PRZEDMIOT", "PRZEDM_TYP", "TYP_OCENY", "OCENA"}, {{"7", "1", type, stored}})
    {
        // The recordset overloads take no row argument and read the current row, so the only row
        // must be made current here.
        rs.FirstSorted();
    }
};
} // namespace

TEST(GradeCodes, DisplayTextByTypeAndStoredValue)
{
    struct Case
    {
        const wchar_t* type;
        const wchar_t* stored;
        const wchar_t* shown;
    };
    // The same stored number reads differently by type: 100 is X for types 1 and 2, while type 5
    // holds hundredths, so 7550 shows as 75.50. An empty value gives empty text, a single space or
    // 0.00 depending on the type. Type text is matched exactly: " 1" and "01" do not count as 1,
    // and the stored value comes back unchanged.
    const Case cases[] = {
        {L"1", L"100", L"X"},
        {L"1", L"101", L"NK"},
        {L"1", L"103", L"TERMIN_DOD"},
        {L"1", L"5", L"5"},
        {L"1", L"102", L"102"},
        {L"1", L"", L""},
        {L"2", L"1", L"Z"},
        {L"2", L"0", L"N"},
        {L"2", L"100", L"X"},
        {L"2", L"101", L"NK"},
        {L"2", L"103", L"TERMIN_DOD"},
        {L"2", L"7", L" "},
        {L"8", L"1", L"T"},
        {L"8", L"0", L"N"},
        {L"8", L"", L" "},
        {L"5", L"7550", L"75.50"},
        {L"5", L"", L"0.00"},
        {L"5", L"9999", L"99.99"},
        {L"4", L"17", L"17"},
        {L"6", L"12", L"12"},
        {L" 1", L"100", L"100"},
        {L"01", L"101", L"101"},
        {L"9", L"abc", L"abc"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GradeDisplayTextOf(c.type, c.stored), c.shown) << c.type << " / " << c.stored;
        OneGrade t(c.type, c.stored);
        EXPECT_EQ(GradeDisplayText(t.rs), c.shown) << c.type << " / " << c.stored;
    }
}

TEST(GradeCodes, ChosenSubjectShowsTheElementName)
{
    TableAnswer elements({"ID_KATEGORIA", "NAZWA"}, {{"3", L"Fizyka"}, {"12", L"Język polski"}});
    elements.rs.SetSort("ID_KATEGORIA");
    for (const wxString type : {L"6", L"7"})
    {
        OneGrade t(type, "12");
        EXPECT_EQ(GradeDisplayText(t.rs, &elements.rs), L"Język polski");
        EXPECT_EQ(GradeDisplayText(t.rs), L"12");
    }
    // No element has the ID 44, so the stored number itself is shown.
    OneGrade missing("6", "44");
    EXPECT_EQ(GradeDisplayText(missing.rs, &elements.rs), L"44");
    // Other types never consult the elements.
    OneGrade scale("1", "3");
    // The stored 3 is also the ID of Fizyka, so a wrong lookup would show that name here.
    EXPECT_EQ(GradeDisplayText(scale.rs, &elements.rs), L"3");
}

TEST(GradeCodes, PassStates)
{
    struct Case
    {
        const wchar_t* type;
        const wchar_t* stored;
        int state;
    };
    // Percentages pass from 5000, that is 50.00, while 4999 still fails. Code 101 gives a state of
    // its own for type 1 but counts as no grade for type 2. A blank value means no grade, whereas
    // unreadable text such as abc in a percentage counts as failed.
    const Case cases[] = {
        {L"1", L"1", kPassStateFailed},          {L"1", L"2", kPassStatePassed},
        {L"1", L"6", kPassStatePassed},          {L"1", L"100", kPassStatePassed},
        {L"1", L"101", kPassStateNotClassified}, {L"1", L"103", kPassStateAdditionalTerm},
        {L"1", L" ", kPassStateNoGrade},         {L"1", L"", kPassStateNoGrade},
        {L"2", L"0", kPassStateFailed},          {L"2", L"1", kPassStatePassed},
        {L"2", L"100", kPassStatePassed},        {L"2", L"101", kPassStateNoGrade},
        {L"2", L"", kPassStateNoGrade},          {L" 2", L"0", kPassStateFailed},
        {L"5", L"4999", kPassStateFailed},       {L"5", L"5000", kPassStatePassed},
        {L"5", L"", kPassStateNoGrade},          {L"5", L"abc", kPassStateFailed},
        {L"x", L"1", kPassStateFailed},          {L"4", L"17", kPassStatePassed},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GradePassStateOf(c.type, c.stored), c.state) << c.type << " / " << c.stored;
        OneGrade t(c.type, c.stored);
        EXPECT_EQ(GradePassState(t.rs), c.state) << c.type << " / " << c.stored;
    }
}

TEST(GradeCodes, LookUpsTakeTheFirstRowOfSubjectAndPartAlongTheFilteredIndex)
{
    TableAnswer t({"ID_KLIENT", "ID_PRZEDMIOT", "PRZEDM_TYP", "TYP_OCENY", "OCENA"},
                  {{"1", "7", "1", "1", "101"},
                   {"1", "7", "3", "2", "0"},
                   {"2", "7", "1", "1", "4"},
                   {"2", "100007", "1", "5", "9550"}});
    // Two rows match subject 7 and the subject part, with 101 for client 1 and 4 for client 2; the
    // earlier one wins.
    EXPECT_EQ(FindGradeText("7", kGradePartSubject, t.rs), L"NK");
    EXPECT_EQ(FindGradePassState("7", kGradePartSubject, t.rs), kPassStateNotClassified);
    EXPECT_EQ(FindGradeText("7", kGradePartOralExam, t.rs), L"N");
    EXPECT_EQ(FindGradePassState("7", kGradePartOralExam, t.rs), kPassStateFailed);
    // The offset subject ID has to come to 100007 to reach the last row, whose 9550 shows as
    // 95.50.
    EXPECT_EQ(FindGradeText(wxString::Format("%ld", 7 + kSubjectAttendanceIdOffset), kGradePartSubject, t.rs),
              L"95.50");
    EXPECT_EQ(FindGradeText("8", kGradePartSubject, t.rs), L"");
    EXPECT_EQ(FindGradePassState("8", kGradePartSubject, t.rs), kPassStateNoGrade);
    EXPECT_EQ(FindGradeText("7", kGradePartCredit, t.rs), L"");

    t.rs.SetFilter("ID_KLIENT:2");
    EXPECT_EQ(FindGradeText("7", kGradePartSubject, t.rs), L"4");
    // The lookup leaves the recordset on the row it found, so other fields of that row can be read
    // straight afterwards.
    EXPECT_EQ(t.rs.GetField("ID_KLIENT"), L"2");
    // The oral exam row belongs to client 1 and is now filtered out, so the earlier failed state
    // becomes no grade.
    EXPECT_EQ(FindGradePassState("7", kGradePartOralExam, t.rs), kPassStateNoGrade);
}

TEST(GradeCodes, EntryChoicesPerType)
{
    // The last choice is a single space, which GradeStoredValue turns into an empty stored value.
    EXPECT_EQ(GradeEntryChoices(kGradeTypeScale), L"1,2,3,4,5,6,X,NK,TERMIN_DOD, ");
    EXPECT_EQ(GradeEntryChoices(kGradeTypePassFail), L"Z,N,X, ");
    EXPECT_EQ(GradeEntryChoices(kGradeTypeYesNo), L"T,N, ");
    EXPECT_EQ(GradeEntryChoices(kGradeTypeWhole), L"");
    EXPECT_EQ(GradeEntryChoices(kGradeTypePercent), L"");
}

TEST(GradeCodes, StoredValueOfAnEnteredText)
{
    struct Case
    {
        const wchar_t* entered;
        int type;
        const wchar_t* stored;
    };
    // Percentages accept a comma or a dot and are stored as hundredths, with halves rounded up:
    // 0,125 gives 12.5 and then 13. A tiny negative entry gives 0, since floor(-0.1 + 0.5) is 0. X
    // is recognised before the number rule, so it gives 100 even for a percentage.
    const Case cases[] = {
        {L" ", kGradeTypeScale, L""},
        {L"", kGradeTypePercent, L""},
        {L"X", kGradeTypeScale, L"100"},
        {L"NK", kGradeTypeScale, L"101"},
        {L"TERMIN_DOD", kGradeTypePassFail, L"103"},
        {L"X", kGradeTypePercent, L"100"},
        {L"12,345", kGradeTypePercent, L"1235"},
        {L"95.5", kGradeTypePercent, L"9550"},
        {L"95,50", kGradeTypePercent, L"9550"},
        // 1.005 is 1.00499... in binary: floor(100.4999... + 0.5) is 100.
        {L"1.005", kGradeTypePercent, L"100"},
        {L"0,125", kGradeTypePercent, L"13"},
        {L"2.675", kGradeTypePercent, L"268"},
        {L"abc", kGradeTypePercent, L"0"},
        {L"-0,001", kGradeTypePercent, L"0"},
        {L"100", kGradeTypePercent, L"10000"},
        {L"Z", kGradeTypePassFail, L"1"},
        {L"N", kGradeTypePassFail, L"0"},
        {L"T", kGradeTypeYesNo, L"1"},
        {L"N", kGradeTypeYesNo, L"0"},
        {L"4", kGradeTypeScale, L"4"},
        {L"250", kGradeTypeWhole, L"250"},
        // The number rule comes first: "Z" in a percentage column is no number.
        {L"Z", kGradeTypePercent, L"0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GradeStoredValue(c.entered, c.type), c.stored) << c.entered << " / " << c.type;
}

TEST(GradeCodes, EnteredThenShownRoundTrips)
{
    const wchar_t* scale[] = {L"1", L"2", L"3", L"4", L"5", L"6", L"X", L"NK", L"TERMIN_DOD"};
    for (const wchar_t* g : scale)
        EXPECT_EQ(GradeDisplayTextOf("1", GradeStoredValue(g, kGradeTypeScale)), g);
    for (const wchar_t* g : {L"Z", L"N", L"X"})
        EXPECT_EQ(GradeDisplayTextOf("2", GradeStoredValue(g, kGradeTypePassFail)), g);
    for (const wchar_t* g : {L"T", L"N"})
        EXPECT_EQ(GradeDisplayTextOf("8", GradeStoredValue(g, kGradeTypeYesNo)), g);
    // A percentage does not return as typed: 75,5 is stored as 7550 and shown with a dot and two
    // decimals.
    EXPECT_EQ(GradeDisplayTextOf("5", GradeStoredValue("75,5", kGradeTypePercent)), L"75.50");
}
