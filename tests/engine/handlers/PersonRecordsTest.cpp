// Person records: the PESEL check, the save of a person with its client in
// one transaction, partial edits, the history chain, the black list on every
// write road, the duplicate searches and the change of a client's person.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Sends XML messages to the engine and checks both the replies and the rows they leave in the
// database. The usual path is AddPupil, which saves a person and its client together and returns
// the client's id, then PersonOf, which follows ID_DANE to the person, then Field, which reads one
// stored column past the engine's own read messages. BlackList prepares the entries that person
// saves are checked against. Several tests compare exact row counts in OSOBA and KLIENT, so they
// rely on starting with no persons or clients of their own kind left over.
class PersonRecordsTest : public HandlerFixture
{
protected:
    std::string Field(long long person, const char* column)
    {
        // The column text goes into the SELECT as it stands, so an SQL expression works too: the
        // upgrade test passes three columns joined with '|' to compare them in one go.
        return Scalar(std::string("SELECT ") + column +
                      " FROM OSOBA WHERE ID_OSOBA = " + std::to_string(person));
    }

    // A pupil (client kind 3) of a new person; the client's id.
    long long AddPupil(const std::string& personAttributes)
    {
        // The attributes are pasted in unescaped, so the caller must pass text already fit for
        // XML. ID_DANE="0" on the client stands for the person created just before it in the same
        // transaction, which is why the person element comes first.
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\"/><OSOBA_NOWA " +
                       personAttributes +
                       " STATUS=\"1\"/><KLIENT_NOWY TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/>"
                       "</TRANSAKCJA>");
        // EXPECT and not ASSERT, because a fatal googletest assertion needs a function returning
        // void. A failed save therefore returns 0 and the test runs on, so callers that depend on
        // the id check it against 0 themselves.
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::stoll(r.data().child_value()) : 0;
    }

    // A PESEL put on the black list as its window adds it; the entry's id.
    static std::string BlackList(const std::string& pesel, const std::string& note)
    {
        // Both arguments land inside XML attributes without escaping; a note with angle brackets
        // has to arrive as entities. The returned id lets a test remove the entry again or look
        // for it in the history.
        Reply r = Send("<PARAMETR_NOWY GRUPA=\"CZARNA_LST\" NAZWA=\"" + pesel + "\" OPIS=\"" + note + "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : std::string();
    }

    long long PersonOf(long long client)
    {
        // The client row points to its person through ID_DANE. std::stoll throws on text that is
        // not a number, so the client must exist.
        return std::stoll(Scalar("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(client)));
    }
};

// The month digits carry the century: 1900s as they are, plus 20 for the 2000s, 40 for the 2100s,
// 60 for the 2200s and 80 for the 1800s. So 92 in 99923101237 is December 1899 and 27 in
// 02270803624 is July 2002.
TEST_F(PersonRecordsTest, PeselCheckFollowsTheOfficialRule)
{
    struct Case
    {
        const char* pesel;
        const char* answer;
    };
    // The refused dates carry a correct check digit, so nothing but the date can fail them:
    // 00022901455 sums to 75, giving check digit 5. For the checksum case the first ten digits of
    // 02070803628 weighted 1, 3, 7, 9 and so on sum to 132, so the last digit must be 8 and 7 is
    // refused.
    const Case cases[] = {
        {"44051401359", "1"},  // 1944
        {"02070803628", "1"},  // 8 July 1902
        {"02270803624", "1"},  // 8 July 2002
        {"99923101237", "1"},  // 31 December 1899
        {"01410100014", "1"},  // 1 January 2101
        {"00610100013", "1"},  // 1 January 2200
        {"00222901451", "1"},  // 29 February 2000
        {"00022901455", "0"},  // 29 February 1900 does not exist
        {"02130100014", "0"},  // month 13
        {"02070803627", "0"},  // checksum
        {"0207080362", "0"},   // ten digits
        {"020708036281", "0"}, // twelve
        {"0207080362a", "0"},  // a letter
        {"02070803628 ", "0"}, // a blank
        {"", "0"},
    };
    for (const Case& c : cases)
    {
        // A number that breaks the rule is still a successful message: the verdict is the text 1
        // or 0 in the reply's data, so ok() alone would not tell the cases apart.
        Reply r = Send(std::string("<PESEL_SPRAWDZ WARTOSC=\"") + c.pesel + "\"/>");
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(std::string(r.data().child_value()), c.answer) << c.pesel;
    }
}

TEST_F(PersonRecordsTest, PersonAndClientAreSavedInOneTransactionAndReadBack)
{
    // The windows' field names differ from the columns: TELEFON1 is stored as TELEFON, TELEFON2 as
    // TEL_KOM and E_MAIL as EMAIL. The birth date is sent day first, and the citizenship is left
    // blank on purpose.
    const long long client =
        AddPupil("NAZWISKO=\"Kowalska\" IMIE=\"Anna\" PESEL=\"02270803624\" "
                 "DATA_URODZENIA=\"08-07-2002\" TELEFON1=\"123\" TELEFON2=\"600100200\" "
                 "TELEFON3=\"9\" E_MAIL=\"a@b.pl\" WYS_SMS=\"1\" WYS_TELEFON=\"\" "
                 "AK_GMINA=\"Gmina K\" PLEC=\"113\" OBYWATELSTWO=\"\" ZAKLAD_PRACY=\"Huta\"");
    ASSERT_NE(client, 0);
    const long long person = PersonOf(client);
    ASSERT_NE(person, 0);
    // Dates are stored year first whatever order they arrive in, so 08-07-2002 becomes 2002-07-08.
    EXPECT_EQ(Field(person, "DATA_URODZENIA"), "2002-07-08");
    EXPECT_EQ(Field(person, "TELEFON"), "123");
    EXPECT_EQ(Field(person, "TEL_KOM"), "600100200");
    EXPECT_EQ(Field(person, "EMAIL"), "a@b.pl");
    // A blank citizenship is stored as 0, not as an empty text.
    EXPECT_EQ(Field(person, "OBYWATELSTWO"), "0");
    EXPECT_EQ(Field(person, "STATUS"), "1");
    // The client takes the transaction's kind when it names none.
    ASSERT_TRUE(
        Send("<TRANSAKCJA TYP=\"WYCHOWANEK\"><OSOBA_NOWA NAZWISKO=\"Mały\"/><KLIENT_NOWY ID_DANE=\"0\"/>"
             "</TRANSAKCJA>")
            .ok());
    // The join goes through the surname because the reply's id was not kept; 10 is the kind stored
    // for a WYCHOWANEK transaction.
    EXPECT_EQ(
        Scalar("SELECT k.TYP FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE o.NAZWISKO = 'Mały'"),
        "10");

    // Reading back uses the windows' names again, so this checks the mapping in the other
    // direction from the column checks above.
    Reply r = Send("<OSOBA_DANE ID_OSOBA=\"" + std::to_string(person) + "\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(r.field("NAZWISKO"), "Kowalska");
    EXPECT_EQ(r.field("TELEFON1"), "123");
    EXPECT_EQ(r.field("TELEFON2"), "600100200");
    EXPECT_EQ(r.field("TELEFON3"), "9");
    EXPECT_EQ(r.field("E_MAIL"), "a@b.pl");
    EXPECT_EQ(r.field("WYS_SMS"), "1");
    EXPECT_EQ(r.field("AK_GMINA"), "Gmina K");
    EXPECT_EQ(r.field("ID_OSOBA_HIST"), "0");

    // Another occurrence's dialog writes only what it shows: the workplace stays.
    ASSERT_TRUE(SendEdit("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_EDYTUJ ID_OSOBA=\"" + std::to_string(person) +
                         "\" NAZWISKO=\"Kowalska-Nowak\" STATUS=\"1\"/></TRANSAKCJA>")
                    .ok());
    // The edit names the surname and the status alone; the workplace and first name saved earlier
    // must survive, since a missing field means unchanged and not blank.
    EXPECT_EQ(Field(person, "NAZWISKO"), "Kowalska-Nowak");
    EXPECT_EQ(Field(person, "ZAKLAD_PRACY"), "Huta");
    EXPECT_EQ(Field(person, "IMIE"), "Anna");

    // A value sent under the alias wins over one under the stored name,
    // wherever each of them is sent.
    const long long both = PersonOf(AddPupil("NAZWISKO=\"Lis\" EMAIL=\"own@b.pl\" TELEFON=\"1\" "
                                             "TELEFON1=\"2\" TEL_KOM=\"3\""));
    // EMAIL and TEL_KOM came without their aliases and are stored as sent. The phone came under
    // both names, 1 as TELEFON and 2 as TELEFON1, and the alias gives 2.
    EXPECT_EQ(Field(both, "EMAIL"), "own@b.pl");
    EXPECT_EQ(Field(both, "TELEFON"), "2");
    EXPECT_EQ(Field(both, "TEL_KOM"), "3");
    const std::string id = std::to_string(both);
    ASSERT_TRUE(SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"" + id +
                         "\" EMAIL=\"x@b.pl\"><E_MAIL>a@b.pl</E_MAIL>"
                         "<POLE NAZWA=\"TELEFON2\" WARTOSC=\"4\"/></OSOBA_EDYTUJ>")
                    .ok());
    EXPECT_EQ(Field(both, "EMAIL"), "a@b.pl");
    // TELEFON2 arrives alone here and replaces the 3 stored before.
    EXPECT_EQ(Field(both, "TEL_KOM"), "4");
}

// A record's values of every length (the short ones are copied as words)
// come back whole between their own tags, the fields around them too.
TEST_F(PersonRecordsTest, ValuesOfEveryLengthComeBackWhole)
{
    // The lengths sit on and next to 4, 8 and 16, where a copy by words changes its path, with the
    // empty value and one just past 32 added.
    for (std::size_t size : {0u, 1u, 3u, 4u, 7u, 8u, 9u, 15u, 16u, 17u, 33u})
    {
        std::string remarks;
        // Running letters make a shifted, repeated or cut piece visible, which a single repeated
        // letter would hide. At 33 characters the alphabet starts over after z and ends at g.
        for (std::size_t k = 0; k < size; ++k)
            remarks += static_cast<char>('a' + k % 26);
        const long long person =
            PersonOf(AddPupil("NAZWISKO=\"Nowak\" STANOWISKO=\"kierownik\" UWAGI=\"" + remarks + "\""));
        ASSERT_NE(person, 0);
        Reply r = Send("<OSOBA_DANE ID_OSOBA=\"" + std::to_string(person) + "\"/>");
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(r.field("UWAGI"), remarks) << size;
        // The neighbouring fields are read as well, since a copy that runs too far or stops short
        // could damage them while the tested value still looks right.
        EXPECT_EQ(r.field("STANOWISKO"), "kierownik") << size;
        EXPECT_EQ(r.field("ID_OSOBA_HIST"), "0") << size;
        EXPECT_EQ(r.field("NAZWISKO"), "Nowak") << size;
    }
}

// The chain has one current row with STATUS 1 and ID_OSOBA_HIST 0, and past rows with STATUS -1
// whose ID_OSOBA_HIST holds the current row's id. The current row keeps its id through a dated
// change, so clients pointing to it need no update.
TEST_F(PersonRecordsTest, DatedChangeKeepsThePastVersionAndOnlyPastVersionsAreDeleted)
{
    // The starting date matters later: the past version must keep 2020-01-01 while the current one
    // moves to the date of the change.
    const long long person =
        PersonOf(AddPupil("NAZWISKO=\"Nowak\" IMIE=\"Jan\" A_ULICA=\"Polna\" DATA_AKT=\"2020-01-01\""));
    const std::string id = std::to_string(person);

    // A correction changes the version in place.
    ASSERT_TRUE(
        SendEdit("<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"1\" DATA=\"\"/><OSOBA_EDYTUJ ID_OSOBA=\"" +
                 id + "\" A_ULICA=\"Polna 2\" STATUS=\"1\"/></TRANSAKCJA>")
            .ok());
    // TYP_EDYCJI 1 is a correction, so the street is overwritten and no second row appears.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "1");

    // A dated change keeps what was in force until then.
    ASSERT_TRUE(
        SendEdit("<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"2\" DATA=\"01-09-2024\"/><OSOBA_EDYTUJ "
                 "ID_OSOBA=\"" +
                 id + "\" A_ULICA=\"Leśna\" STATUS=\"-1\" ID_OSOBA_HIST=\"7\"/></TRANSAKCJA>")
            .ok());
    // TYP_EDYCJI 2 writes the new street and the change date into the same row. The STATUS -1 and
    // ID_OSOBA_HIST 7 sent along are ignored; taking them would cut the current version out of its
    // own chain.
    EXPECT_EQ(Field(person, "A_ULICA"), "Leśna");
    EXPECT_EQ(Field(person, "DATA_AKT"), "2024-09-01");
    EXPECT_EQ(Field(person, "STATUS"), "1"); // the chain is the engine's
    EXPECT_EQ(Field(person, "ID_OSOBA_HIST"), "0");
    // Exactly one past row is expected at this point, so the lookup must run before the hand-made
    // version below adds another.
    const std::string past = Scalar("SELECT ID_OSOBA FROM OSOBA WHERE ID_OSOBA_HIST = " + id);
    // The copy holds Polna 2, the corrected street, and not the Polna first entered, because the
    // correction replaced that value in place.
    EXPECT_EQ(
        Scalar("SELECT STATUS || '|' || A_ULICA || '|' || DATA_AKT FROM OSOBA WHERE ID_OSOBA = " + past),
        "-1|Polna 2|2020-01-01");

    // A past version added by hand joins the chain.
    Reply added = Send("<OSOBA_NOWA ID_OSOBA_HIST=\"" + id +
                       "\" STATUS=\"-1\" DATA_AKT=\"2010-05-01\" NAZWISKO=\"Nowak\" A_ULICA=\"Stara\"/>");
    ASSERT_TRUE(added.ok()) << added.raw;
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT"), "1"); // no client of its own

    Reply list = Send("<OSOBA_LISTA ID_OSOBA_HIST=\"" + id + "\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    // The list runs from the current version back in time: 2024-09-01, then 2020-01-01, then
    // 2010-05-01.
    EXPECT_EQ(Column(list, "A_ULICA"), (std::vector<std::string>{"Leśna", "Polna 2", "Stara"}));
    EXPECT_EQ(Column(list, "STATUS"), (std::vector<std::string>{"1", "-1", "-1"}));

    // A past version may not hang on another past version.
    EXPECT_FALSE(Send("<OSOBA_NOWA ID_OSOBA_HIST=\"" + past + "\" STATUS=\"-1\" NAZWISKO=\"X\"/>").ok());

    // The current version is refused through both message forms, OSOBA_SKASUJ and OSOBA with
    // TYP_AKCJI; a check in just one of them would leave the other open.
    Reply refused = Send("<OSOBA_SKASUJ ID_OSOBA=\"" + id + "\"/>");
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.desc(), "Nie można usunąć bieżącej wersji danych osoby");
    EXPECT_FALSE(Send("<OSOBA TYP_AKCJI=\"SKASUJ\" ID_OSOBA=\"" + id + "\"/>").ok());
    ASSERT_TRUE(Send("<OSOBA_SKASUJ ID_OSOBA=\"" + past + "\"/>").ok());
    // Three versions less the deleted one: the current row and the one from 2010 remain.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "2");
    EXPECT_EQ(Field(person, "NAZWISKO"), "Nowak");
}

TEST_F(PersonRecordsTest, BlackListedPeselIsRefusedOnEveryWriteRoad)
{
    BlackList("44051401359", "dłużnik");
    // This entry is added and removed at once, so the table knows the number but no longer
    // enforces it; a save with it is tried near the end.
    ASSERT_TRUE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + BlackList("02070803628", "dawny") + "\"/>").ok());
    const long long person = PersonOf(AddPupil("NAZWISKO=\"Nowak\" PESEL=\"02270803624\""));
    const std::string id = std::to_string(person);
    // The same number comes as an attribute, padded with blanks, as POLE, as a child element,
    // through the other save messages, in an edit and inside a transaction. A new way of writing a
    // person belongs in this list.
    const std::string roads[] = {
        "<OSOBA_NOWA NAZWISKO=\"A\" PESEL=\"44051401359\"/>",
        "<OSOBA_NOWA NAZWISKO=\"A\" PESEL=\" 44051401359 \"/>",
        "<OSOBA TYP_AKCJI=\"DODAJ\" NAZWISKO=\"A\" PESEL=\"44051401359\"/>",
        "<OSOBA_NOWA NAZWISKO=\"A\"><POLE NAZWA=\"PESEL\" WARTOSC=\"44051401359\"/></OSOBA_NOWA>",
        "<OSOBA_NOWA NAZWISKO=\"A\"><PESEL>44051401359</PESEL></OSOBA_NOWA>",
        "<OSOBA_ZAPISZ NAZWISKO=\"A\" PESEL=\"44051401359\"/>",
        "<OSOBA_EDYTUJ ID_OSOBA=\"" + id + "\" PESEL=\"44051401359\"/>",
        "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"A\" PESEL=\"44051401359\"/>"
        "<KLIENT_NOWY TYP=\"3\" ID_DANE=\"0\"/></TRANSAKCJA>",
    };
    for (const std::string& road : roads)
    {
        Reply r = SendEdit(road);
        EXPECT_FALSE(r.ok()) << road;
        EXPECT_EQ(r.desc(), "Zapis danych nie jest możliwy, należy skontaktować się z rezydentem") << road;
    }
    // One row means that no refused road left a person behind, the transaction with its client
    // included.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "1");
    EXPECT_EQ(Field(person, "PESEL"), "02270803624");
    // An entry no longer in force refuses nothing.
    EXPECT_TRUE(Send("<OSOBA_NOWA NAZWISKO=\"B\" PESEL=\"02070803628\"/>").ok());

    // A stored person black-listed afterwards cannot be edited either.
    BlackList("02270803624", "");
    // The edit sends no PESEL at all, so the refusal has to come from the number already stored
    // for the person.
    EXPECT_FALSE(SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"" + id + "\" IMIE=\"Jan\"/>").ok());
}

// A refused save is undone, yet its history entry must remain. The entry therefore cannot share
// the fate of the transaction that is rolled back.
TEST_F(PersonRecordsTest, RefusedBlackListSavesStayOnRecordAndAreListed)
{
    // The note is sent as entities, so the stored text holds real angle brackets; the checks below
    // rely on that difference.
    const std::string entry = BlackList("44051401359", "dłużnik &lt;b&gt;");
    for (const char* road : {"<OSOBA_NOWA NAZWISKO=\"A\" PESEL=\"44051401359\"/>",
                             "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"A\" PESEL=\"44051401359\"/>"
                             "<KLIENT_NOWY TYP=\"3\" ID_DANE=\"0\"/></TRANSAKCJA>"})
        EXPECT_FALSE(Send(road).ok()) << road;
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "0");
    // Folding the rows with count and min lets one value carry the whole check: two attempts, the
    // black list entry's id, and the note unescaped in the stored description.
    EXPECT_EQ(
        Scalar("SELECT count(*) || '|' || min(ID_ELEMENT) || '|' || min(OPIS) || '|' || min(OPIS_D) FROM "
               "HISTORIA WHERE TABELA = 'CZARNA_LST'"),
        "2|" + entry + "|Próba zapisu|Pesel: 44051401359, dłużnik <b>");

    Reply page = Send("<HISTORIA_HLISTA TABELA=\"CZARNA_LST\" ZAKRES_DAT_OD=\"2000-01-01\" "
                      "ZAKRES_DAT_DO=\"2999-12-31\" NR_SZABLONU=\"5\"/>");
    ASSERT_TRUE(page.ok()) << page.raw;
    EXPECT_NE(page.raw.find("Czarna lista - próby zapisu osób"), std::string::npos);
    // In the page the brackets must be entities again, or the note would turn into markup.
    EXPECT_NE(page.raw.find("44051401359 (dłużnik &lt;b&gt;)"), std::string::npos) << page.raw;
    // The attempts were recorded at the time of the test run, so asking for a day in 2001 must
    // leave them out.
    EXPECT_EQ(Send("<HISTORIA_HLISTA TABELA=\"CZARNA_LST\" DATA_WPISU=\"2001-01-01\" NR_SZABLONU=\"5\"/>")
                  .raw.find("Próba zapisu"),
              std::string::npos);
}

TEST_F(PersonRecordsTest, DuplicateSearchFindsOtherOccurrencesAndHonoursExclusions)
{
    const long long pupil = AddPupil("NAZWISKO=\"Łęcka\" IMIE=\"Izabela\" PESEL=\"02270803624\" "
                                     "DOWOD_OSOBISTY=\"abc123456\" DATA_URODZENIA=\"2002-07-08\"");
    const long long person = PersonOf(pupil);
    // The same person as a guardian, and a resident of another person.
    ASSERT_TRUE(Send("<TRANSAKCJA TYP=\"OPIEKUN\"><KLIENT_NOWY TYP=\"11\" ID_DANE=\"" +
                     std::to_string(person) + "\"/></TRANSAKCJA>")
                    .ok());
    // The guardian was saved with an existing person's id in ID_DANE, so two clients now share one
    // person and a search by that person's data has to return both.
    const long long guardian = std::stoll(Scalar("SELECT ID_KLIENT FROM KLIENT WHERE TYP = 11"));
    ASSERT_TRUE(Send("<TRANSAKCJA TYP=\"MIESZKANIEC\"><OSOBA_NOWA NAZWISKO=\"ŁĘCKA\" IMIE=\"izabela\" "
                     "A_ULICA=\"Polna\"/><KLIENT_NOWY TYP=\"16\" ID_DANE=\"0\"/></TRANSAKCJA>")
                    .ok());

    // Wraps the criteria in the FILTR element of the client list. A search passes its exclusions
    // in the same place, through WARUNEK_SQL.
    auto search = [](const std::string& criteria)
    {
        return Send("<TRANSAKCJA TYP=\"KLIENT_LISTA\" DANE_GRUPY=\"1\"><FILTR>" + criteria +
                    "<WSZYSCY WARTOSC=\"1\"/></FILTR><POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>");
    };
    Reply byPesel = search("<PESEL WARTOSC=\"02270803624\"/>");
    ASSERT_TRUE(byPesel.ok()) << byPesel.raw;
    EXPECT_EQ(Column(byPesel, "ID_KLIENT"),
              (std::vector<std::string>{std::to_string(pupil), std::to_string(guardian)}));
    EXPECT_EQ(Column(byPesel, "ID_OSOBA")[0], std::to_string(person));
    // The birth day in the operator's format, whichever it is.
    EXPECT_EQ(Column(byPesel, "DATA_URODZENIA"), (std::vector<std::string>{"08-07-2002", "08-07-2002"}));
    // Year first, as the operator's options dialog saves it.
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><USTAWIENIA FormatDat=\"2\"/></OPCJE>").ok());
    // The same search now answers in the other order, so the format is taken from the operator's
    // options at the time of the call and not from the stored text.
    EXPECT_EQ(Column(search("<PESEL WARTOSC=\"02270803624\"/>"), "DATA_URODZENIA"),
              (std::vector<std::string>{"2002-07-08", "2002-07-08"}));

    // The condition names the pupil's client and not the person, so the guardian, who shares that
    // person, stays on the list.
    Reply excluded = search("<PESEL WARTOSC=\"02270803624\"/><WARUNEK_SQL WARTOSC=\"k.ID_KLIENT &lt;&gt; " +
                            std::to_string(pupil) + "\"/>");
    EXPECT_EQ(Column(excluded, "ID_KLIENT"), (std::vector<std::string>{std::to_string(guardian)}));
    // The number was sent in small letters and is excluded in capitals. The condition is on the
    // person, so both of its clients drop out and the list is empty.
    EXPECT_TRUE(
        Column(search("<DOWOD_OSOBISTY WARTOSC=\"abc123456\"/><WARUNEK_SQL WARTOSC=\"o.DOWOD_OSOBISTY "
                      "NOT LIKE 'ABC123456'\"/>"),
               "ID_KLIENT")
            .empty());

    // Names compare whole, without regard to case; the birth date narrows.
    EXPECT_EQ(
        Column(search("<_NAZWISKO WARTOSC=\"łęcka\"/><_IMIE WARTOSC=\"IZABELA\"/>"), "ID_KLIENT").size(), 3u);
    // Three clients match the whole surname, yet its first four letters match none: the comparison
    // is not by prefix.
    EXPECT_EQ(Column(search("<_NAZWISKO WARTOSC=\"Łęck\"/><_IMIE WARTOSC=\"Izabela\"/>"), "ID_KLIENT").size(),
              0u);
    // The resident was saved without a birth date, so the date leaves the pupil and the guardian.
    EXPECT_EQ(Column(search("<_NAZWISKO WARTOSC=\"Łęcka\"/><_IMIE WARTOSC=\"Izabela\"/>"
                            "<DATA_URODZENIA WARTOSC=\"08-07-2002\"/>"),
                     "ID_KLIENT")
                  .size(),
              2u);

    // The residents' search lists residents only, its criteria directly inside.
    Reply residents =
        Send("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" DANE_GRUPY=\"1\"  RODZAJ_LISTY=\"3\">"
             "<_NAZWISKO WARTOSC=\"Łęcka\"/><_IMIE WARTOSC=\"Izabela\"/><_IMIE2 WARTOSC=\"\"/>"
             "<_A_MIEJSCOWOSC WARTOSC=\"\"/><_A_ULICA WARTOSC=\"POLNA\"/><_A_NR_DOMU WARTOSC=\"\"/>"
             "<WSZYSCY WARTOSC=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(residents.ok()) << residents.raw;
    // The pupil and guardian have the same name, but the list gives kind 16 alone. POLNA also
    // finds the street saved as Polna, and the blank criteria narrow nothing.
    EXPECT_EQ(Column(residents, "TYP"), (std::vector<std::string>{"16"}));

    // Exclusions are conditions of the engine's grammar, never SQL.
    Reply injected =
        search("<PESEL WARTOSC=\"02270803624\"/><WARUNEK_SQL WARTOSC=\"1=1; DELETE FROM OSOBA\"/>");
    EXPECT_FALSE(injected.ok());
    // Both persons are still there, so the text after the semicolon was not run.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "2");
    // No criterion finds nothing.
    EXPECT_TRUE(Column(search(""), "ID_KLIENT").empty());
}

// The merge window picks its search by the person's citizenship: the
// identifying data name it as the dictionary does, empty when none is set.
TEST_F(PersonRecordsTest, IdentifyingDataNameTheCitizenship)
{
    // A person stores the dictionary entry's id, while the replies give its text. The id is looked
    // up because it is assigned by the dictionary.
    const std::string foreign = Scalar(
        "SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'OBYWATELSTWO' AND WARTOSC_TEKST = 'ukraińskie'");
    const long long abroad = AddPupil(
        "NAZWISKO=\"Ivanova\" IMIE=\"Olena\" DATA_URODZENIA=\"01-01-2005\" OBYWATELSTWO=\"" + foreign + "\"");
    const long long home = AddPupil("NAZWISKO=\"Nowak\" IMIE=\"Ewa\" PESEL=\"02270803624\"");
    // The second client was saved without a citizenship and must answer with an empty text.
    // std::pair turns both literals into const char*, which gives the two elements the one type
    // this list needs.
    for (const auto& [client, citizenship] : {std::pair{abroad, "ukraińskie"}, std::pair{home, ""}})
    {
        Reply r = Send("<PELNE_DANE TYP_AKCJI=\"DANE_WIDOK\" ID_KLIENT=\"" + std::to_string(client) + "\"/>");
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(r.field("OBYWATELSTWO"), citizenship) << client;
    }
    // The search by name and birth date lists it too.
    Reply byName =
        Send("<TRANSAKCJA TYP=\"KLIENT_LISTA\" Z_WIDOKU=\"1\" DANE_GRUPY=\"1\"><FILTR><_NAZWISKO "
             "WARTOSC=\"Ivanova\"/><_IMIE WARTOSC=\"Olena\"/><DATA_URODZENIA WARTOSC=\"01-01-2005\"/>"
             "</FILTR><POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>");
    ASSERT_TRUE(byName.ok()) << byName.raw;
    EXPECT_EQ(Column(byName, "OBYWATELSTWO"), (std::vector<std::string>{"ukraińskie"}));
}

TEST_F(PersonRecordsTest, ClientMovesToAnotherCurrentPerson)
{
    const long long a = AddPupil("NAZWISKO=\"A\"");
    const long long b = AddPupil("NAZWISKO=\"B\"");
    const std::string pa = std::to_string(PersonOf(a)), pb = std::to_string(PersonOf(b));
    // POPRZEDNIE states which person the caller believes the client has, and NOWE the one to move
    // to.
    auto change = [&](const std::string& before, const std::string& after)
    {
        return Send("<TRANSAKCJA TYP=\"UCZEN\"><ZMIANA_ID_OSOBA ID_KLIENT=\"" + std::to_string(a) +
                    "\" POPRZEDNIE=\"" + before + "\" NOWE=\"" + after + "\"/></TRANSAKCJA>");
    };
    EXPECT_FALSE(change(pb, pb).ok()); // the client does not point there
    // The old person is right this time, so the refusal is due to the new one, whose id belongs to
    // nobody. Both refusals come before the real move, while the client still points to its first
    // person.
    EXPECT_FALSE(change(pa, "999").ok());
    Reply moved = change(pa, pb);
    ASSERT_TRUE(moved.ok()) << moved.raw;
    EXPECT_EQ(std::to_string(PersonOf(a)), pb);
}

TEST_F(PersonRecordsTest, OlderPersonTableIsUpgradedWithCurrentVersions)
{
    // The test rewrites the schema with SQLite statements on the database file, which a server
    // does not offer.
    if (OnServer())
        GTEST_SKIP() << "upgrades of an older schema are the file's";
    const long long client = AddPupil("NAZWISKO=\"Stary\" PESEL=\"02270803624\"");
    const long long person = PersonOf(client);
    // The engine closes the database first, so the schema is changed behind it and read afresh
    // when it is opened again.
    Send("<BAZA_ZAMKNIJ/>");
    // The person table as an older build left it: no window makes it.
    Sql("DROP INDEX OSOBA_HIST; DROP INDEX OSOBA_DOWOD; ALTER TABLE OSOBA DROP COLUMN ID_OSOBA_HIST; "
        "ALTER TABLE OSOBA DROP COLUMN STATUS; ALTER TABLE OSOBA DROP COLUMN DOWOD_OSOBISTY; "
        "ALTER TABLE OSOBA DROP COLUMN ZAKLAD_PRACY; PRAGMA user_version=1;");
    // Reopening has to bring back the dropped columns; user_version 1 marks the schema as old. The
    // indexes went before the columns because SQLite refuses to drop a column that is indexed. The
    // login is repeated for the new session.
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The rebuilt columns must make an old row a current version: status 1, no link to another row
    // and an empty document number. Otherwise searches and edits could pass it over.
    EXPECT_EQ(Field(person, "STATUS || '|' || ID_OSOBA_HIST || '|' || DOWOD_OSOBISTY"), "1|0|");
    Reply found =
        Send("<TRANSAKCJA TYP=\"KLIENT_LISTA\" DANE_GRUPY=\"1\"><FILTR><PESEL WARTOSC=\"02270803624\"/>"
             "</FILTR></TRANSAKCJA>");
    EXPECT_EQ(Column(found, "ID_KLIENT"), (std::vector<std::string>{std::to_string(client)}));
    // Writes to a column that was missing until the upgrade.
    EXPECT_TRUE(
        SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"" + std::to_string(person) + "\" ZAKLAD_PRACY=\"Huta\"/>").ok());
}

// The record window's save of a learner: the type chosen there (the
// transaction's kind) is stored, so the next edit sees it; a guardian edited
// in a learner's transaction keeps its kind.
TEST_F(PersonRecordsTest, LearnerEditStoresTheChosenType)
{
    const GroupPupil p = AddGroupWithPupil();
    auto save = [&](const std::string& kind, const std::string& client, const std::string& person)
    {
        // The change counter is read right before each save and sent back as ZMIANA_NR, since the
        // saves follow one another on the same client and an earlier value could be out of date.
        const std::string counter = Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("ZMIANA_NR");
        return Send("<TRANSAKCJA TYP=\"" + kind +
                    "\"><TYP_EDYCJI WARTOSC=\"1\" DATA=\"\"/><KLIENT_EDYTUJ ID_KLIENT=\"" + client +
                    "\" ID_DANE=\"" + person + "\" OPIS=\"\" ZMIANA_NR=\"" + counter + "\"/></TRANSAKCJA>");
    };
    // Each expected kind differs from the one before, 9, 12, then 3, so a save that left the kind
    // alone would fail at the next step.
    const struct
    {
        const char* transaction;
        const char* stored;
    } cases[] = {{"KURSANT", "9"}, {"SLUCHACZ_KKZ", "12"}, {"UCZEN", "3"}};
    for (const auto& c : cases)
    {
        const Reply r = save(c.transaction, p.client, p.person);
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(Send("<KLIENT_DANE ID_KLIENT=\"" + p.client + "\"/>").field("TYP"), c.stored)
            << c.transaction;
    }

    Reply g = Send("<TRANSAKCJA TYP=\"OPIEKUN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Ewa\"/>"
                   "<KLIENT_NOWY ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(g.ok()) << g.raw;
    const std::string guardian = std::to_string(g.id());
    const std::string data = Send("<KLIENT_DANE ID_KLIENT=\"" + guardian + "\"/>").field("ID_DANE");
    // Fixes the starting point: the guardian got kind 11 from its transaction, as its client
    // element names none.
    EXPECT_EQ(Send("<KLIENT_DANE ID_KLIENT=\"" + guardian + "\"/>").field("TYP"), "11");
    // The same KURSANT save turned the learner into kind 9; here it must succeed and still leave
    // 11.
    const Reply r = save("KURSANT", guardian, data);
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Send("<KLIENT_DANE ID_KLIENT=\"" + guardian + "\"/>").field("TYP"), "11");
}

} // namespace
} // namespace szk::engine::test
