// Teachers' staff data: cost centres mapped to groups (TEKST_ID), the first
// sheet of a spreadsheet file read as a table, and the rows of staff data
// that update a teacher or add one, each serving its cost centre's group.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Exercises the cost-centre commands, the spreadsheet commands and the staff-data import end to
// end: each test sends XML commands and checks both the reply and the rows left in the database.
// SetUp picks two group ids that the tests splice into commands and queries. Within a test the
// steps build on each other, since later checks rely on the rows and change counters that earlier
// commands left behind, so reordering them changes what is proved.
class StaffImportTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // The lowest and highest ids serve as two different groups. With a single category both
        // would be equal, and the checks that tell one group from the other would prove nothing.
        group = Scalar("SELECT min(ID_KATEGORIA) FROM KATEGORIA");
        other = Scalar("SELECT max(ID_KATEGORIA) FROM KATEGORIA");
    }

    static Reply Staff(const std::string& header, const std::string& line, const std::string& toGroup)
    {
        // The texts go into the XML unescaped, so a line may hold double quotes but must not hold
        // a bare & or <.
        return Send("<IMPORT TYP=\"NAUCZYCIEL_KADRY\"><NAGLOWEK>" + header + "</NAGLOWEK><LINIA>" + line +
                    "</LINIA><GRUPA>" + toGroup + "</GRUPA></IMPORT>");
    }

    // Kept as text because they are joined straight into XML attributes and SQL.
    std::string group, other;
};

TEST_F(StaffImportTest, CostCentresMapNamesToGroups)
{
    // min() over an empty table yields NULL, so stop here rather than send commands with no group.
    ASSERT_NE(group, "");
    Reply added = Send("<TEKST_ID TYP_AKCJI=\"DODAJ\" TEKST=\"Dział &quot;A&quot; &lt;&amp;&gt;\" TYP=\"1\" "
                       "ID_ELEMENT=\"" +
                       group + "\"/>");
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string id = std::to_string(added.id());
    Reply found =
        Send("<TEKST_ID TYP_AKCJI=\"LISTA\" TEKST=\"Dział &quot;A&quot; &lt;&amp;&gt;\" TYP=\"1\" />");
    ASSERT_TRUE(found.ok()) << found.raw;
    EXPECT_EQ(Column(found, "ID_ELEMENT"), std::vector<std::string>{group});
    EXPECT_FALSE(Column(found, "SCIEZKA").front().empty());
    // "Dział" is only the beginning of the stored name, so zero rows shows that LISTA compares the
    // whole name.
    EXPECT_EQ(Send("<TEKST_ID TYP_AKCJI=\"LISTA\" TEKST=\"Dział\" TYP=\"1\" />").rows(), 0);

    Reply one = Send("<TEKST_ID TYP_AKCJI=\"DANE\" ID_TEKST_ID=\"" + id + "\"/>");
    EXPECT_EQ(one.field("TEKST"), "Dział \"A\" <&>");

    struct Case
    {
        std::string command;
        const char* why;
    };
    // The third case names the other group, yet is refused: a cost centre's name may be mapped
    // only once, whichever group it points to.
    const Case refused[] = {
        {"<TEKST_ID TYP_AKCJI=\"DODAJ\" TEKST=\" \" TYP=\"1\" ID_ELEMENT=\"" + group + "\"/>",
         "Wprowadź nazwę stanowiska kosztowego"},
        {"<TEKST_ID TYP_AKCJI=\"DODAJ\" TEKST=\"B\" TYP=\"1\" ID_ELEMENT=\"0\"/>",
         "Przypisana grupa nie została wybrana"},
        {"<TEKST_ID TYP_AKCJI=\"DODAJ\" TEKST=\"Dział &quot;A&quot; &lt;&amp;&gt;\" TYP=\"1\" ID_ELEMENT=\"" +
             other + "\"/>",
         "Stanowisko kosztowe o tej nazwie jest już przypisane do grupy"},
        {"<TEKST_ID TYP_AKCJI=\"DODAJ\" TEKST=\"B\" TYP=\"2\" ID_ELEMENT=\"" + group + "\"/>",
         "Nieobsługiwany rodzaj tekstu"},
    };
    for (const Case& c : refused)
        EXPECT_EQ(Send(c.command).desc(), c.why) << c.command;

    // An edit names the counter its read answered: one without it, or one
    // read before another workstation's edit, is refused and the other's kept.
    const auto edit = [&](const std::string& counter, const std::string& name, const std::string& to)
    {
        // The counter is a complete attribute with its own leading space, so an empty string
        // leaves the attribute out altogether.
        return Send("<TEKST_ID TYP_AKCJI=\"EDYTUJ\" ID_TEKST_ID=\"" + id + "\"" + counter + " TEKST=\"" +
                    name + "\" TYP=\"1\" ID_ELEMENT=\"" + to + "\"/>");
    };
    const std::string read = " ZMIANA_NR=\"" + one.field("ZMIANA_NR") + "\"";
    EXPECT_EQ(edit("", "Dział C", group).desc(), kMsgNoChangeCounter);
    // This save uses up the counter held in read, which makes the next edit with it stale. The
    // macro is needed because a fatal failure inside a helper returns only from that helper.
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return edit(read, "Dział B", other).ok(); }));
    EXPECT_EQ(edit(read, "Dział C", group).desc(), kMsgChangedByAnother);
    // No WHERE is needed, as the refused additions left a single row.
    EXPECT_EQ(Scalar("SELECT TEKST || '|' || ID_ELEMENT FROM TEKST_ID"), "Dział B|" + other);
    const std::string again =
        " ZMIANA_NR=\"" +
        Send("<TEKST_ID TYP_AKCJI=\"DANE\" ID_TEKST_ID=\"" + id + "\"/>").field("ZMIANA_NR") + "\"";
    EXPECT_NE(again, read);
    // The name and group are unchanged here, so an entry's own name does not count as a duplicate
    // when it is edited.
    ASSERT_TRUE(edit(again, "Dział B", other).ok());

    // Changes need the staff-data import's right while rights control is on.
    const long long op = AddOperator("sekretarz", "haslo");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "sekretarz", "haslo", {});
    EXPECT_EQ(Send("<TEKST_ID TYP_AKCJI=\"USUN\" ID_TEKST_ID=\"" + id + "\"/>").desc(),
              "Brak uprawnień do wykonania tej operacji");
    // Listing still works without the right; only the change was refused.
    EXPECT_EQ(Send("<TEKST_ID TYP_AKCJI=\"LISTA\" TYP=\"1\" />").rows(), 1);
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_TRUE(Send("<TEKST_ID TYP_AKCJI=\"USUN\" ID_TEKST_ID=\"" + id + "\"/>").ok());
    EXPECT_EQ(Scalar("SELECT count(*) FROM TEKST_ID"), "0");
}

TEST_F(StaffImportTest, ASheetIsReadAsATableOfItsFirstRowsColumns)
{
    const std::string path = dir_.string() + "/kadry.xlsx";
    ASSERT_TRUE(Send("<ARKUSZ_KALK TYP_AKCJI=\"ZAPISZ\" PLIK=\"" + path +
                     "\"><COLS><COL><NAME>PESEL</NAME></COL><COL><NAME>NAZWA_STANOWISKA_KOSZTOWEGO</NAME>"
                     "</COL></COLS><ROWS><ROW><TD>02070803628</TD><TD>Dział &lt;A&gt;; &amp;</TD></ROW>"
                     "<ROW><TD></TD><TD>B</TD></ROW></ROWS></ARKUSZ_KALK>")
                    .ok());
    Reply sheet = Send("<ARKUSZ_KALK TYP_AKCJI=\"DANE\" PLIK=\"" + path + "\" />");
    ASSERT_TRUE(sheet.ok()) << sheet.raw;
    // The column names are not counted: two ROW elements give two rows.
    EXPECT_EQ(sheet.rows(), 2);
    EXPECT_EQ(Column(sheet, "NAZWA_STANOWISKA_KOSZTOWEGO"), (std::vector<std::string>{"Dział <A>; &", "B"}));
    // The leading zero survives, so the number is read as text, and the empty cell stays as an
    // empty value in its row.
    EXPECT_EQ(Column(sheet, "PESEL"), (std::vector<std::string>{"02070803628", ""}));

    // Only spreadsheet files that exist are read.
    for (const std::string& bad : {dir_.string() + "/brak.xls", std::string("kadry.xls"), dir_.string()})
        EXPECT_FALSE(Send("<ARKUSZ_KALK TYP_AKCJI=\"DANE\" PLIK=\"" + bad + "\" />").ok()) << bad;
}

TEST_F(StaffImportTest, RowsUpdateATeacherOrAddOneServingTheGroup)
{
    // Creates the teacher whose PESEL the staff rows below match.
    ASSERT_EQ(Send("<IMPORT TYP=\"NAUCZYCIEL\"><NAGLOWEK>NAZWISKO;IMIE;PESEL</NAGLOWEK><LINIA>Kos;Anna;"
                   "02070803628</LINIA><GRUPA>" +
                   group + "</GRUPA><DATA_PRZYJECIA>2024-09-01</DATA_PRZYJECIA></IMPORT>")
                  .field("WYNIK"),
              "OK");
    // Seven columns, mixing labels with a raw field name; refusals report the field name, such as
    // STOPIEN_AWANSU for "Stopień awansu".
    const std::string header = "PESEL;Nazwisko;Imię;Wykształcenie;Stopień awansu;Data zatrudnienia;"
                               "NAZWA_STANOWISKA_KOSZTOWEGO";
    Reply updated = Staff(header, "02070803628;Kos;Anna;wyższe \"mgr\";3;01-02-2020;Dział A", other);
    ASSERT_TRUE(updated.ok()) << updated.raw;
    EXPECT_EQ(updated.field("WYNIK"), "OK");
    EXPECT_EQ(updated.field("OPIS"), "zaktualizowano dane kadrowe");
    // Must run before the second teacher is added, because the query has no WHERE. The day comes
    // first in the input: 01-02-2020 is stored as 2020-02-01.
    EXPECT_EQ(
        Scalar("SELECT WYKSZTALCENIE || '|' || STOPIEN_AWANSU || '|' || DATA_ZATRUDNIENIA FROM NAUCZYCIEL"),
        "wyższe \"mgr\"|3|2020-02-01");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT_GRUPA WHERE ID_KATEGORIA = " + other), "1");

    // With no PESEL the row is taken by surname and first name, and as no Lis exists yet a teacher
    // is added.
    Reply added = Staff(header, ";Lis;Jan;średnie;;15-03-2021;Dział B", group);
    ASSERT_TRUE(added.ok()) << added.raw;
    EXPECT_EQ(added.field("OPIS"), "dodano nauczyciela");
    EXPECT_EQ(Scalar("SELECT n.DATA_ZATRUDNIENIA || '|' || n.WYKSZTALCENIE || '|' || g.ID_KATEGORIA FROM "
                     "NAUCZYCIEL n JOIN KLIENT k ON k.ID_KLIENT = n.ID_KLIENT JOIN OSOBA o ON o.ID_OSOBA = "
                     "k.ID_DANE JOIN KLIENT_GRUPA g ON g.ID_KLIENT = k.ID_KLIENT WHERE o.NAZWISKO = 'Lis'"),
              "2021-03-15|średnie|" + group);

    struct Case
    {
        const char* line;
        const char* why;
        std::string toGroup;
    };
    // Each line breaks one rule: a grade that is not a number, a day February lacks, group 0, no
    // identifying data, and 2 fields against the header's 7.
    const Case refused[] = {
        {"02070803628;Kos;Anna;x;trzy;;A", "niepoprawna wartość pola STOPIEN_AWANSU", group},
        {"02070803628;Kos;Anna;x;;31-02-2020;A",
         "niepoprawna data zatrudnienia \"31-02-2020\" (oczekiwano DD.MM.RRRR, DD-MM-RRRR lub RRRR-MM-DD)",
         group},
        {"02070803628;Kos;Anna;x;;;A", "nie wybrano grupy", "0"},
        {";;;x;;;A", "brak numeru PESEL lub nazwiska i imienia", group},
        {"02070803628;Kos", "liczba pól (2) różni się od nagłówka (7)", group},
    };
    for (const Case& c : refused)
    {
        Reply r = Staff(header, c.line, c.toGroup);
        // A refused row still gets a successful reply; the reason is in OPIS, whereas a missing
        // right fails the whole command.
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(r.field("OPIS"), c.why) << c.line;
    }
    // Several refused lines carried "x" as the education, so the old value shows that none of them
    // was partly written.
    EXPECT_EQ(Scalar("SELECT WYKSZTALCENIE FROM NAUCZYCIEL n JOIN KLIENT k ON k.ID_KLIENT = n.ID_KLIENT JOIN "
                     "OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE o.PESEL = '02070803628'"),
              "wyższe \"mgr\"");

    const long long op = AddOperator("sekretarz", "haslo");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "sekretarz", "haslo", {});
    EXPECT_EQ(Staff(header, "02070803628;Kos;Anna;x;;;A", group).desc(),
              "Brak uprawnień do wykonania tej operacji");
}

} // namespace
} // namespace szk::engine::test
