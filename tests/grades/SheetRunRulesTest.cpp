// The organisation sheet's rules (indented names, subtrees, the stored
// definition written and read back, the save and build commands) and the
// group run's pupil list command.
#include "core/PupilListFilter.h"
#include "grades/sheetrun/GroupRunSteps.h"
#include "grades/sheetrun/OrganisationSheetRules.h"
#include <gtest/gtest.h>
#include <wx/log.h>

using namespace szk;

// The indent is six spaces for a level, so level 1 starts after 6 spaces and level 2 after 12.
// Level 0 shows a dash in the brackets instead of its number.
TEST(OrganisationSheetRules, IndentedNameByLevel)
{
    const struct
    {
        // Levels 0 to 6 give a name. On either side of that range, at 7 and at -1, the result is
        // an empty string.
        long level;
        const char* expected;
    } cases[] = {
        {0, "[-] 1A"},
        {1, "      [1] 1A"},
        {2, "            [2] 1A"},
        {6, "                                    [6] 1A"},
        {7, ""},
        {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndentedGroupName(c.level, "1A"), c.expected) << c.level;
}

// SubtreeRows gives a half-open range of row numbers: the first row below the given one, and the
// row where its subtree has ended.
TEST(OrganisationSheetRules, SubtreeEndsAtTheFirstRowNotDeeper)
{
    // Row 1 has level 1: rows 2 and 3 are deeper, row 4 is back at level 1, so the range is 2 to
    // 4. Row 4 takes rows 5 and 6 and stops at row 7.
    const std::vector<long> levels{0, 1, 2, 2, 1, 2, 3, 1};
    const struct
    {
        // A row with nothing below it gives an empty range, first equal to end: row 2 gives 3, 3,
        // and the last row, 7, gives 8, 8, which is the number of rows.
        std::size_t row, first, end;
    } cases[] = {{0, 1, 8}, {1, 2, 4}, {2, 3, 3}, {4, 5, 7}, {5, 6, 7}, {7, 8, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(SubtreeRows(levels, c.row), std::make_pair(c.first, c.end)) << c.row;
}

TEST(OrganisationSheetRules, DefinitionWrittenEscapedAndReadBackIntact)
{
    // The caption holds a quote, both markup characters, the end mark of a CDATA section and a
    // letter beyond ASCII, so one round trip covers the escaping and the encoding.
    const wxString caption = wxString::FromUTF8("Klasy \"pierwsze\" < 2 & ]]> końcowe");
    // The fields are given in the order the document writes them: group, level, column mark,
    // counted mark, caption. The first row's counted mark is empty and has to be written as an
    // empty attribute.
    const std::vector<OrganisationSheetRow> rows{{"7", "0", "1", "", caption}, {"9", "1", "0", "1", "1B"}};
    const wxString document = OrganisationSheetDocument(rows);
    EXPECT_TRUE(
        document.StartsWith("<?xml version=\"1.0\" encoding=\"windows-1250\" ?><ARKUSZ_ORGANIZACYJNY>"));
    // The save command below puts this document inside a CDATA section, which a raw end mark in a
    // caption would close too early.
    EXPECT_FALSE(document.Contains("]]>"));
    EXPECT_TRUE(document.Contains(wxString::FromUTF8("<GRUPA ID_KATEGORIA=\"7\" POZIOM=\"0\" NAGLOWEK=\"1\" "
                                                     "WLICZAC=\"\" OPIS=\"Klasy &quot;pierwsze&quot; &lt; "
                                                     "2 &amp; ]]&gt; końcowe\" />")));
    const std::vector<OrganisationSheetRow> back = ReadOrganisationSheet(document);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].caption, caption);
    EXPECT_EQ(back[0].column, "1");
    EXPECT_EQ(back[1].counted, "1");
    // The comparison covers order and length as well: the same two groups swapped, or one of them
    // left out, count as a different structure.
    EXPECT_TRUE(SameGroups(back, {"7", "9"}));
    EXPECT_FALSE(SameGroups(back, {"9", "7"}));
    EXPECT_FALSE(SameGroups(back, {"7"}));
    // Missing attributes read as "0"; a text that does not parse has no rows.
    const std::vector<OrganisationSheetRow> bare =
        ReadOrganisationSheet("<ARKUSZ_ORGANIZACYJNY><GRUPA/></ARKUSZ_ORGANIZACYJNY>");
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].group, "0");
    EXPECT_EQ(bare[0].caption, "0");
    {
        // The parser reports broken text through the log. The log is silenced for this block
        // alone.
        wxLogNull quiet;
        EXPECT_TRUE(ReadOrganisationSheet("<ARKUSZ_ORGANIZACYJNY><GRUPA").empty());
    }
    // An empty grid stores the bare element.
    EXPECT_EQ(OrganisationSheetBuildCommand(5, {}),
              "<PRZEDM_LISTA TYP_AKCJI=\"ARKUSZ_ORGANIZACYJNY\" ID_KATEGORIA=\"5\" "
              "><ARKUSZ_ORGANIZACYJNY></ARKUSZ_ORGANIZACYJNY></PRZEDM_LISTA>");
    // A text number of 0 selects the command for a new text, which carries no change counter.
    EXPECT_TRUE(OrganisationSheetSaveCommand(0, 1, "", 5, 102025, rows)
                    .StartsWith("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"3\" ID_ELEMENT=\"5\" "
                                "ID_OKRES=\"102025\"><TEKST><![CDATA[<?xml"));
    // A number other than 0 selects the edit command, with the text's number and the change
    // counter read earlier, here 12 and 4.
    EXPECT_TRUE(
        OrganisationSheetSaveCommand(12, 1, "4", 5, 102025, rows)
            .StartsWith("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_EDYTUJ ID_TEKST=\"12\" ZMIANA_NR=\"4\" TYP=\"3\" "
                        "ID_ELEMENT=\"5\" STATUS=\"1\"><TEKST><![CDATA["));
}

TEST(PupilListFilter, CriteriaInOrderAndOnlyWhenGiven)
{
    const wxString head =
        "<TRANSAKCJA TYP=\"KLIENT_LISTA\" DANE_FINANSOWE=\"0\"><FILTR><GRUPA WARTOSC=\"12\"/>";
    const wxString tail = "</FILTR><POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>";
    const struct
    {
        // The values are the group, the status, the period and the extra conditions. A status or
        // period of 0 and an empty list of conditions add nothing to the command.
        PupilListFilter filter;
        const char* criteria;
    } cases[] = {
        {{12, 1, 0, {}}, "<STATUS WARTOSC=\"1\"/>"},
        {{12, 4, 3, {}}, "<STATUS WARTOSC=\"4\"/><OKRES WARTOSC=\"3\"/>"},
        {{12, 0, 0, {}}, ""},
        {{12, 1, 0, {"E_MAIL like '%@%' and WYS_MAIL=1", "k.ID_KLIENT <> 5"}},
         "<STATUS WARTOSC=\"1\"/><WARUNEK_SQL WARTOSC=\"E_MAIL like '%@%' and WYS_MAIL=1\"/>"
         "<WARUNEK_SQL WARTOSC=\"k.ID_KLIENT &lt;&gt; 5\"/>"},
        {{12, 0, 0, {"NAZWISKO = 'a\"b'"}}, "<WARUNEK_SQL WARTOSC=\"NAZWISKO = 'a&quot;b'\"/>"},
    };
    // The whole command is compared, so a criterion out of order fails as surely as a missing one.
    for (const auto& c : cases)
        EXPECT_EQ(PupilListCommand(c.filter), head + c.criteria + tail) << c.criteria;
}

TEST(GroupRunSteps, SectionsWithoutAPeriod)
{
    // Of the sections 0 to 21, those from 11 to 14 and from 16 to 21 take a period; 0 to 10 and 15
    // do not.
    for (int section = 0; section < 22; ++section)
        EXPECT_EQ(GroupRunSectionTakesPeriod(section), section > 10 && section != 15) << section;
}

TEST(GroupRunSteps, NextWaitingRowSkipsUntickedAndRefusedRows)
{
    // Rows: ticks and whether the check admits the pupil.
    const struct
    {
        const char* what;
        std::vector<bool> ticked, admitted;
        // The search starts at the row after "from", so -1 begins at row 0. When no row is left
        // the result is the number of rows: from 0 in a list of three, row 1 is unticked, row 2
        // refused, and the answer is 3.
        long from, expected;
        std::vector<wxString> notes;
    } cases[] = {
        {"the first ticked",
         {false, true, true},
         {true, true, true},
         -1,
         1,
         {wxString::FromUTF8("Pominięte"), "", ""}},
        {"a refused one noted",
         {true, true},
         {false, true},
         -1,
         1,
         {
             "nie",
             "",
         }},
        {"past the last",
         {true, false, true},
         {true, true, false},
         0,
         3,
         {"", wxString::FromUTF8("Pominięte"), "nie"}},
        {"an empty list", {}, {}, -1, 0, {}},
        {"after the last row", {true}, {true}, 0, 1, {""}},
    };
    for (const auto& c : cases)
    {
        // A row the search does not reach, or the row it stops at, keeps its empty note.
        std::vector<wxString> notes(c.ticked.size());
        const long next = NextWaitingRow(
            c.from, long(c.ticked.size()), [&](long row) { return bool(c.ticked[size_t(row)]); },
            [&](long row, wxString& reason)
            {
                // The reason is filled in for admitted pupils too. Their notes must still stay
                // empty, so a reason counts only together with a refusal.
                reason = "nie";
                return bool(c.admitted[size_t(row)]);
            },
            [&](long row, const wxString& note) { notes[size_t(row)] = note; });
        EXPECT_EQ(next, c.expected) << c.what;
        EXPECT_EQ(notes, c.notes) << c.what;
    }
}
