// The grade list's save command built from plain values: new and stored
// lists, the attendance figure, per-subject attendance ids, escaping of every
// text, descriptions only where they are given.
#include "grades/grid/GradeListSaveCommand.h"

#include <gtest/gtest.h>

using namespace szk;

namespace
{
// One case of the table below. The stored flag picks the header, while present and absent hold
// pieces of text that the finished command must and must not contain, so a case names just the
// parts it is about.
struct GradeSaveCase
{
    const char* what;
    bool stored;
    wxString attendance;
    TGradeListGrade grade;
    std::vector<wxString> present;
    std::vector<wxString> absent;
};

TGradeListHeader GradeSaveHeader(bool stored)
{
    TGradeListHeader h;
    // With zero ids and an empty counter the command must create its lists with the _NOWA
    // elements; the ids 77 and 88 turn these into _EDYTUJ elements, and the counter 3 goes out as
    // ZMIANA_NR.
    h.gradeListId = stored ? 77 : 0;
    h.registerListId = 5;
    h.groupId = 10;
    h.periodCode = 102025;
    h.ownSubjectListId = stored ? 88 : 0;
    h.parentSubjectListId = 9;
    h.hasAttendanceColumn = 1;
    h.changeCounter = stored ? "3" : "";
    return h;
}

TEST(GradeGridSaveCommand, TableOfCases)
{
    TGradeListGrade scale{31, 1, 1, "5", "opis"};
    // A per-subject attendance figure of 95.50 is held times 100, as 9550. It is saved under
    // 100031, which is 31 + 100000, so it cannot be mixed up with the grade of subject 31 itself.
    TGradeListGrade percent{31, 1, 5, "9550", ""};
    TGradeListGrade x{31, 1, 1, "100", "zwolniony & \"inne\""};
    // An overall attendance of 87.5 is written as it stands, while an empty one goes out as -1.
    // The first two cases cover one form each.
    const GradeSaveCase cases[] = {
        {"new list",
         false,
         "87.5",
         scale,
         {"<KL_LISTA_NOWA TYP=\"2\" ID_KATEGORIA=\"10\" ID_OKRES=\"102025\" NADRZEDNA=\"5\" "
          "ID_ZAWOD=\"0\"/>\n",
          "<PRZEDM_LISTA_NOWA TYP=\"5\" ID_OKRES=\"102025\" PARINT1=\"1\" NADRZEDNA=\"9\" />\n",
          "FREKWENCJA=\"87.5\" SPRAWOWANIE=\"\" ",
          "<OCENA ID_PRZEDMIOT=\"31\" PRZEDM_TYP=\"1\" OCENA=\"5\" TYP_OCENY=\"1\" OCENA_OPIS=\"opis\"/>\n"},
         {"LISTA_OCEN_EDYTUJ", "KL_LISTA_EDYTUJ"}},
        {"stored list",
         true,
         "",
         scale,
         {"<KL_LISTA_EDYTUJ ID_KL_LISTA=\"77\" TYP=\"2\" ID_KATEGORIA=\"10\"",
          "ID_ZAWOD=\"0\" ZMIANA_NR=\"3\"/>",
          "<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"88\" TYP=\"5\" ID_KLIENT=\"77\" ID_OKRES=\"102025\" "
          "PARINT1=\"1\" NADRZEDNA=\"9\" />\n",
          "</PRZEDM_LISTA>\n<LISTA_OCEN_EDYTUJ "
          "ID_KL_LISTA=\"77\" ZMIANA_NR=\"3\"/>\n<OCENA_LISTA_NOWA",
          "FREKWENCJA=\"-1\""},
         {"KL_LISTA_NOWA"}},
        {"per-subject attendance",
         false,
         "",
         percent,
         {"<OCENA ID_PRZEDMIOT=\"100031\" PRZEDM_TYP=\"1\" OCENA=\"9550\" TYP_OCENY=\"5\" OCENA_OPIS=\"\"/>"},
         {"<OCENA ID_PRZEDMIOT=\"31\""}},
        {"escaped description",
         false,
         "",
         x,
         {"OCENA=\"100\" TYP_OCENY=\"1\" OCENA_OPIS=\"zwolniony &amp; &quot;inne&quot;\""},
         {"\"inne\""}},
    };
    for (const GradeSaveCase& c : cases)
    {
        TGradeListRow row;
        row.person = {"501", "1", "Kowal & <Syn>", "Jan \"J\"", "2"};
        row.attendance = c.attendance;
        row.certificate = {{"OSIAGNIECIA1", "1 < 2 & 3"}, {"EGZAMIN_DATA", "15-06-2026"}};
        row.grades = {c.grade};
        const wxString elements = BuildGradeListSubjectElement({{"ID_PRZEDMIOT", "31"}, {"NAZWA", "x"}});
        const wxString text =
            BuildGradeListSaveCommand(GradeSaveHeader(c.stored), {row.person}, elements, {row});
        EXPECT_TRUE(text.StartsWith("<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\">\n"))
            << c.what;
        EXPECT_TRUE(text.EndsWith("/>\n</OCENA_LISTA>")) << c.what;
        for (const wxString& p : c.present)
            EXPECT_NE(text.Find(p), wxNOT_FOUND) << c.what << ": " << p << "\n" << text;
        for (const wxString& a : c.absent)
            EXPECT_EQ(text.Find(a), wxNOT_FOUND) << c.what << ": " << a;
        // The person's texts are escaped in both places; the date stands as given.
        EXPECT_NE(text.Find("NAZWISKO=\"Kowal &amp; &lt;Syn&gt;\" IMIE=\"Jan &quot;J&quot;\""), wxNOT_FOUND);
        EXPECT_NE(text.Find("OSIAGNIECIA1=\"1 &lt; 2 &amp; 3\""), wxNOT_FOUND);
        EXPECT_NE(text.Find("EGZAMIN_DATA=\"15-06-2026\""), wxNOT_FOUND);
        // The certificate attribute that ends the person's line was not given a value here, yet it
        // must still be written, empty.
        EXPECT_NE(text.Find("EGZAMIN_8_KLASA=\"\" />\n"), wxNOT_FOUND) << c.what;
    }
}

TEST(GradeGridSaveCommand, RowsComeInOrderWithEveryColumn)
{
    TGradeListHeader header = GradeSaveHeader(false);
    header.rowType = 4;
    TGradeListRow first, second;
    first.person = {"1", "1", "A", "A", "1"};
    second.person = {"2", "2", "B", "B", "1"};
    // Two grades share subject 31 and differ in their PRZEDM_TYP and TYP_OCENY, and two have no
    // text at all. Neither may make a line disappear.
    first.grades = {{31, 1, 1, "4", ""}, {31, 2, 2, "", ""}, {32, 6, 1, "", ""}};
    second.grades = first.grades;
    const wxString rows = BuildGradeRows(header, {first, second});
    size_t lines = 0;
    for (wxChar ch : rows)
        lines += ch == '\n';
    // Each person gives one line and each of that person's grades another, the empty ones
    // included: 2 * (1 + 3) = 8.
    EXPECT_EQ(lines, 8u);
    EXPECT_LT(rows.Find("ID_KLIENT=\"1\""), rows.Find("ID_KLIENT=\"2\""));
    EXPECT_NE(rows.Find("TYP=\"4\" STATUS=\"1\""), wxNOT_FOUND);
    // A person without certificate data writes all 62 attributes empty.
    EXPECT_EQ(GradeListCertificateAttributes().size(), 62u);
    EXPECT_NE(rows.Find("SPRAWOWANIE=\"\" ID_PRZEDM_ROZSZ1=\"\""), wxNOT_FOUND);
    // A subject line carries its 23 fields, missing ones empty; its hours
    // (LICZBA) stay with the grade list's own subject list.
    const wxString subject =
        BuildGradeListSubjectElement({{"ID_PRZEDMIOT", "-3"}, {"TYP_OCENY", "5"}, {"LICZBA", "30"}});
    // The order of the attributes comes from the field list and not from the pairs passed in:
    // LICZBA is given last but stands second, and TYP_ZAJEC, which was not given, still takes its
    // place as an empty text.
    EXPECT_TRUE(
        subject.StartsWith("<PRZEDMIOT ID_PRZEDMIOT=\"-3\" LICZBA=\"30\" TYP_ZAJEC=\"\" TYP_OCENY=\"5\""))
        << subject;
    EXPECT_TRUE(subject.EndsWith(" FREKWENCJA=\"\"/>\n"));
    EXPECT_EQ(GradeListSubjectFields().size(), 23u);
}
} // namespace
