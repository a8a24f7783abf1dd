// Pupils imported line by line: the header names the person's columns, a
// refused line says why and writes nothing, quotes and markup in the values
// arrive as typed, and a PESEL of the black list is refused and recorded.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Drives the import command one line at a time and checks both the reply and the rows left in the
// tables. Pupil tests go through Import, which builds the request from a header, a line and the
// group picked in SetUp; teacher and e-mail imports write out their own requests. A refused line
// still gets a successful reply and carries its verdict in WYNIK and OPIS, while a locked database
// or a missing right fails the whole command and shows in desc(). Steps within a test build on the
// rows of earlier ones, so their order matters.
class ImportTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, as the query below relies on what the fixture prepares.
        HandlerFixture::SetUp();
        group = Scalar("SELECT min(ID_KATEGORIA) FROM KATEGORIA");
    }

    // The header and the line escaped as the client sends them.
    Reply Import(const std::string& header, const std::string& line, const std::string& toGroup = "")
    {
        // An empty toGroup means the default group; "0" is not empty, so it reaches the engine as
        // no group chosen.
        return Send("<IMPORT TYP=\"UCZEN\" FORMAT=\"0\"><NAGLOWEK>" + Escape(header) + "</NAGLOWEK><LINIA>" +
                    Escape(line) + "</LINIA><GRUPA>" + (toGroup.empty() ? group : toGroup) +
                    "</GRUPA><KSIEGA>A</KSIEGA><DATA_PRZYJECIA>01-09-2024</DATA_PRZYJECIA>"
                    "<ID_OKRES>0</ID_OKRES></IMPORT>");
    }

    static std::string Escape(const std::string& text)
    {
        std::string out;
        // Going character by character keeps the ampersand of an entity just written from being
        // escaped again. Quotes may stay, since the values travel as element text and not as
        // attributes.
        for (char c : text)
            out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
        return out;
    }

    std::string group;
};

TEST_F(ImportTest, LinesBecomePupilsOrSayWhyNot)
{
    // Without a group in the table the later refusals would be about the group and not about the
    // line.
    ASSERT_NE(group, "");
    const std::string header = "Nazwisko;Imię;PESEL;Miejscowość;Nieznana";
    // Inside a quoted field a doubled quote stands for one, so the surname becomes O'Brien "<b>".
    // The x falls under a column the import does not know, which does not stop the line.
    Reply ok = Import(header, "\"O'Brien \"\"<b>\"\"\";Ewa & Jan;44051401359;Kraków;x\r\n");
    ASSERT_TRUE(ok.ok()) << ok.raw;
    EXPECT_EQ(ok.field("WYNIK"), "OK");
    EXPECT_EQ(ok.field("DANE"), "O'Brien \"<b>\" Ewa & Jan");
    // No column gives the birth date: it comes from the PESEL, where 440514 reads as 1944-05-14.
    EXPECT_EQ(Scalar("SELECT NAZWISKO || '|' || IMIE || '|' || A_MIEJSCOWOSC || '|' || DATA_URODZENIA FROM "
                     "OSOBA WHERE PESEL = '44051401359'"),
              "O'Brien \"<b>\"|Ewa & Jan|Kraków|1944-05-14");
    // The admission date was sent as 01-09-2024 and is stored year first.
    EXPECT_EQ(Scalar("SELECT k.TYP || '|' || k.ID_KATEGORIA || '|' || k.DATA1 FROM KLIENT k JOIN OSOBA o ON "
                     "o.ID_OSOBA = k.ID_DANE WHERE o.PESEL = '44051401359'"),
              "3|" + group + "|2024-09-01");

    struct Case
    {
        const char* line;
        const char* why;
    };
    // Each line breaks one rule. 44051401358 differs from the valid number only in its check
    // digit, which must be 9; the last case needs the pupil imported above.
    const Case refused[] = {
        {"Nowak;Adam", "liczba pól (2) różni się od nagłówka (5)"},
        {"\"Nowak;Adam;;;", "niezamknięty cudzysłów"},
        {";Adam;;;", "brak nazwiska lub imienia"},
        {"Nowak;Adam;44051401358;;", "niepoprawny numer PESEL"},
        {"Nowak;Adam;44051401359;;", "uczeń o tym numerze PESEL już istnieje"},
    };
    for (const Case& c : refused)
    {
        Reply r = Import(header, c.line);
        // The command itself succeeds even when its line is refused.
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(r.field("WYNIK"), "BŁĄD") << c.line;
        EXPECT_EQ(r.field("OPIS"), c.why) << c.line;
    }
    EXPECT_EQ(Import(header, "Nowak;Adam;;;", "0").field("OPIS"), "nie wybrano grupy");
    // A place longer than its column keeps is refused naming it.
    EXPECT_EQ(Import(header, "Nowak;Adam;;" + std::string(251, 'x') + ";").field("OPIS"),
              "Pole „Miejscowość” może mieć najwyżej 250 znaków");
    // Only the first pupil is there. This count must precede the two imports below, which add
    // persons.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "1");

    // Tabs and commas separate as well.
    EXPECT_EQ(Import("NAZWISKO\tIMIE", "Lis\tOla").field("WYNIK"), "OK");
    EXPECT_EQ(Import("NAZWISKO,IMIE", "Lis,Ala").field("WYNIK"), "OK");
}

TEST_F(ImportTest, TeachersServeTheChosenGroup)
{
    const std::string command = "<IMPORT TYP=\"NAUCZYCIEL\"><NAGLOWEK>NAZWISKO;IMIE;PESEL</NAGLOWEK><LINIA>"
                                "Kos;Anna;02070803628</LINIA><GRUPA>" +
                                group + "</GRUPA><DATA_PRZYJECIA>2024-09-01</DATA_PRZYJECIA></IMPORT>";
    Reply r = Send(command);
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(r.field("OPIS"), "dodano nauczyciela");
    // A teacher's group is read from KLIENT_GRUPA, not from KLIENT as for a pupil, and the
    // admission date becomes the date of employment.
    EXPECT_EQ(
        Scalar("SELECT k.TYP || '|' || g.ID_KATEGORIA || '|' || n.DATA_ZATRUDNIENIA FROM KLIENT k JOIN "
               "NAUCZYCIEL n ON n.ID_KLIENT = k.ID_KLIENT JOIN KLIENT_GRUPA g ON g.ID_KLIENT = k.ID_KLIENT"),
        "0|" + group + "|2024-09-01");
    EXPECT_EQ(Send(command).field("OPIS"), "nauczyciel o tym numerze PESEL już istnieje");
    // A pupil with the same number is another occurrence and does not stop the teacher.
    EXPECT_EQ(Import("NAZWISKO;IMIE;PESEL", "Kos;Anna;02070803628").field("WYNIK"), "OK");
}

TEST_F(ImportTest, TeachersWorkAddressesByNumberOrName)
{
    // The two databases describe their columns differently; lower() makes the server's answer
    // independent of the case in which it keeps names.
    const std::string has =
        OnServer()
            ? Scalar("SELECT count(*) FROM information_schema.columns WHERE lower(table_name) = 'osoba' "
                     "AND lower(column_name) = 'zp_mail'")
            : Scalar("SELECT count(*) FROM pragma_table_info('OSOBA') WHERE name = 'ZP_MAIL'");
    // Adding a column that exists would fail. The default fills rows already there and inserts
    // that do not name the column.
    if (has == "0")
        Sql("ALTER TABLE OSOBA ADD COLUMN ZP_MAIL TEXT NOT NULL DEFAULT ''");
    // The two Lis Jan have no PESEL, so neither counts as a duplicate, and they make the name
    // ambiguous for the check below.
    for (const char* line : {"Kos;Anna;02070803628", "Lis;Jan;", "Lis;Jan;"})
        ASSERT_EQ(Send("<IMPORT TYP=\"NAUCZYCIEL\"><NAGLOWEK>NAZWISKO;IMIE;PESEL</NAGLOWEK><LINIA>" +
                       std::string(line) + "</LINIA><GRUPA>" + group +
                       "</GRUPA><DATA_PRZYJECIA>2024-09-01</DATA_PRZYJECIA></IMPORT>")
                      .field("WYNIK"),
                  "OK");
    // Nothing is escaped here, so headers and lines must be free of markup characters.
    const auto mail = [](const std::string& header, const std::string& line)
    {
        return Send("<IMPORT TYP=\"NAUCZYCIEL_MAIL\"><NAGLOWEK>" + header + "</NAGLOWEK><LINIA>" + line +
                    "</LINIA></IMPORT>");
    };
    Reply ok = mail("PESEL;E-mail", "02070803628;anna.kos@szkola.pl");
    ASSERT_TRUE(ok.ok()) << ok.raw;
    EXPECT_EQ(ok.field("DANE"), "Kos Anna");
    EXPECT_EQ(ok.field("WYNIK"), "OK");
    EXPECT_EQ(Scalar("SELECT ZP_MAIL FROM OSOBA WHERE PESEL = '02070803628'"), "anna.kos@szkola.pl");
    // Without a PESEL column the surname and name find the teacher, and the new address replaces
    // the old one.
    EXPECT_EQ(mail("NAZWISKO;IMIE;ZP_MAIL", "Kos;Anna;a.k@szkola.pl").field("WYNIK"), "OK");
    EXPECT_EQ(mail("NAZWISKO;IMIE;ZP_MAIL", "Lis;Jan;j@szkola.pl").field("OPIS"),
              "więcej niż jeden nauczyciel o tym nazwisku i imieniu");
    EXPECT_EQ(mail("PESEL;MAIL", "44051401359;x@szkola.pl").field("OPIS"), "nie znaleziono nauczyciela");
    EXPECT_EQ(mail("PESEL;MAIL", "02070803628;nie-adres").field("OPIS"), "niepoprawny adres e-mail");
    // The address set by name is still there, so the malformed one overwrote nothing.
    EXPECT_EQ(Scalar("SELECT ZP_MAIL FROM OSOBA WHERE PESEL = '02070803628'"), "a.k@szkola.pl");
}

TEST_F(ImportTest, BlackListedNumbersAreRefusedAndRecorded)
{
    // The entry's NAZWA holds the barred number. It is a valid PESEL, so the refusal below cannot
    // come from the check digit.
    ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"CZARNA_LST\" NAZWA=\"44051401359\" OPIS=\"Kowalski\"/>").ok());
    Reply r = Import("NAZWISKO;IMIE;PESEL", "Kowalski;Jan;44051401359");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(r.field("OPIS"), "osoba znajduje się na czarnej liście");
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM HISTORIA WHERE TABELA = 'CZARNA_LST'"), "1");
}

TEST_F(ImportTest, TheImportNeedsItsRightAndWrites)
{
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    EXPECT_EQ(Import("NAZWISKO;IMIE", "Lis;Ola").desc(), "Zapis do bazy danych nie jest możliwy");
    // Writing is opened again so that the next refusal can only come from the missing right.
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());
    const long long op = AddOperator("sekretarz", "haslo");
    SwitchRightsControlOn();
    // The empty list lets the operator log in while holding no right at all.
    LogInWithOwnRights(op, "sekretarz", "haslo", {});
    EXPECT_EQ(Import("NAZWISKO;IMIE", "Lis;Ola").desc(), "Brak uprawnień do wykonania tej operacji");
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "0");
}

} // namespace
} // namespace szk::engine::test
