// Operations on learners' records: merging duplicate person records (and
// the filters it refuses), the search by e-mail, admission with book
// numbers, the register-book change, deleting learners' data and cases.
#include "HandlerFixture.h"

#include <algorithm>

namespace szk::engine::test
{
namespace
{

// Each test sends XML commands through Send, then compares the reply's status or description with
// the expected text and reads the tables through Scalar to see what was really written. SetUp
// seeds five learner records before every test. c_ and p_ hold their client and person ids at
// matching positions, so c_[1] and p_[1] are the same learner. Refusals are paired with a check
// that the data stayed as it was, and later steps in a test often build on the rows left by
// earlier ones.
class LearnerRecordsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Ewa Nowak twice (p1 with a PESEL, p2 without), a namesake born
        // another day (p3), Jan Nowak with another PESEL but Ewa's birth day
        // (p4), another person without a first name (p5); candidates in 1A.
        // Saved by the group tree and the pupil window, one record each.
        group_ = AddGroup("1", "1A");
        // The person argument is raw attribute text, pasted into the command as it stands. Status
        // "11" is a candidate and "1" an admitted pupil: the admission test turns the one into the
        // other. An empty number leaves the learner out of the register book.
        const auto pupil = [this](const char* surname, const char* first, const std::string& person,
                                  const std::string& status, const std::string& number)
        {
            return AddPerson("UCZEN", surname, first,
                             "TYP=\"3\" STATUS=\"" + status + "\" ID_KATEGORIA=\"" + group_ +
                                 "\" INDEKS3=\"" + number + "\"",
                             "", person);
        };
        // A braced list is evaluated left to right, so the records are added in the order written,
        // which the indices of c_ and p_ rely on. The three e-mails differ only in the character
        // after "ewa" ("_", "%", "x"), so a search treating the typed text as a pattern would find
        // too many.
        for (const Added& a :
             {pupil("Nowak", "Ewa",
                    "PESEL=\"05210112345\" DATA_URODZENIA=\"2005-01-01\" EMAIL=\"ewa_n@szkola.pl\"", "1",
                    "KS_1"),
              pupil("NOWAK", "Ewa", "DATA_URODZENIA=\"2005-01-01\" EMAIL=\"ewa%n@szkola.pl\"", "11", ""),
              pupil("Nowak", "Ewa", "DATA_URODZENIA=\"2006-02-02\" EMAIL=\"ewaxn@szkola.pl\"", "11", ""),
              pupil("Nowak", "", "PESEL=\"05210154321\" DATA_URODZENIA=\"2005-01-01\"", "1", "KS_2"),
              pupil("Nowak", "", "PESEL=\"05210199999\" DATA_URODZENIA=\"2005-01-01\"", "1", "")})
        {
            c_.push_back(a.client);
            p_.push_back(a.person);
        }
    }

    std::string group_;
    // Clients and persons in the order above (c_[0] is the first record's).
    std::vector<std::string> c_, p_;

    // The filter goes in as XML, unescaped, so a caller can leave it empty or choose its elements.
    // The survivor is the person record that remains after the merge.
    static std::string Merge(const std::string& survivor, const std::string& filter)
    {
        return "<TRANSAKCJA TYP=\"SCAL_DANE\" PESEL=\"\" ID_OSOBA=\"" + survivor + "\" ><FILTR>" + filter +
               "</FILTR><POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>";
    }
    // Values are not escaped here: a quote must be passed as &quot;. The tests pass the birth date
    // both as 2005-01-01 and as 01-01-2005.
    static std::string ByName(const std::string& surname, const std::string& name, const std::string& born)
    {
        return "<_NAZWISKO WARTOSC=\"" + surname + "\"/><_IMIE WARTOSC=\"" + name +
               "\"/><DATA_URODZENIA WARTOSC=\"" + born + "\"/>";
    }
    // The persons of the clients, in the order the clients were added.
    std::string Persons()
    {
        // Joining with '' turns the id into text, and the inner query fixes the order before the
        // ids are concatenated. After a merge the surviving id appears once for each client that
        // points to it.
        return Scalar(
            "SELECT group_concat(x, ',') FROM (SELECT ID_DANE || '' AS x FROM KLIENT ORDER BY ID_KLIENT)");
    }
};

TEST_F(LearnerRecordsTest, MergeRefusesFiltersBeyondThePerson)
{
    // The expected texts also pin the order of the checks. The PESEL 05210112345 finds only p1:
    // with p3 as survivor the answer is that the survivor is not among those found, and only with
    // p1 itself is it that there is nothing to merge.
    const struct
    {
        std::string survivor, filter, error;
    } refused[] = {
        {p_[0], "", "Brak warunku wyszukania danych do scalenia"},
        {p_[0], "<PESEL WARTOSC=\"\"/>", "Brak numeru PESEL"},
        {p_[0], ByName("Nowak", "Ewa", ""), "Brak daty urodzenia"},
        {p_[0], ByName("", "Ewa", "2005-01-01"), "Brak nazwiska"},
        // A pattern is no pattern: "%" and "_" find only themselves.
        {p_[0], ByName("Now%", "Ewa", "2005-01-01"),
         "Wybrane dane osobowe nie należą do wyszukanych wystąpień osoby"},
        {p_[0], ByName("Nowa_", "Ewa", "2005-01-01"),
         "Wybrane dane osobowe nie należą do wyszukanych wystąpień osoby"},
        // An empty first name finds only the records without one (p4 and p5),
        // not Ewa's.
        {p_[0], ByName("Nowak", "", "2005-01-01"),
         "Wybrane dane osobowe nie należą do wyszukanych wystąpień osoby"},
        // Records of another person (another PESEL) in the filter.
        {p_[3], ByName("Nowak", "", "2005-01-01"),
         "Warunek scalenia obejmuje dane osobowe innych osób - scalenie nie jest możliwe"},
        {p_[2], "<PESEL WARTOSC=\"05210112345\"/>",
         "Wybrane dane osobowe nie należą do wyszukanych wystąpień osoby"},
        {p_[0], "<PESEL WARTOSC=\"05210112345\"/>", "Tylko jedne dane osobowe. Scalanie danych jest zbędne"},
        // The value is compared whole, quotes and all.
        {p_[0], ByName("Nowak&quot; OR &quot;1", "Ewa", "2005-01-01"),
         "Wybrane dane osobowe nie należą do wyszukanych wystąpień osoby"},
    };
    // Taken before the loop, so one comparison afterwards shows that none of the refused merges
    // moved a client to another person.
    const std::string before = Persons();
    for (const auto& c : refused)
    {
        Reply r = Send(Merge(c.survivor, c.filter));
        EXPECT_EQ(r.status(), "ERR") << c.filter;
        EXPECT_EQ(r.desc(), c.error) << c.filter;
    }
    EXPECT_EQ(Persons(), before);
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "5");

    // Ewa's two records (either letter case of the surname) become one; the
    // namesake born another day stays; the PESEL stays with the person.
    Reply ok = Send(Merge(p_[1], ByName("nowak", "EWA", "01-01-2005")));
    ASSERT_TRUE(ok.ok()) << ok.raw;
    // Both of Ewa's clients remain and now share p2; only the person record p1 is gone, which
    // brings OSOBA from 5 to 4.
    EXPECT_EQ(Persons(), p_[1] + "," + p_[1] + "," + p_[2] + "," + p_[3] + "," + p_[4]);
    EXPECT_EQ(Scalar("SELECT PESEL FROM OSOBA WHERE ID_OSOBA = " + p_[1]), "05210112345");
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "4");
}

TEST_F(LearnerRecordsTest, EmailSearchTakesPercentAndUnderscoreAsTyped)
{
    // Turns the reply into 1-based positions in p_, sorted so that the order of the reply does not
    // matter. A person not in p_ would come out as 6, because find then returns the end of the
    // five, and so would fail the comparison.
    const auto found = [this](const std::string& typed)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"STUDENT_LISTA\" RODZAJ_LISTY=\"3\"><_EMAIL WARTOSC=\"" + typed +
                       "\"/><TYPY><TYP WARTOSC=\"3\"/></TYPY></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        std::vector<std::string> found;
        for (const std::string& person : Column(r, "ID_OSOBA"))
            found.push_back(std::to_string(std::find(p_.begin(), p_.end(), person) - p_.begin() + 1));
        std::sort(found.begin(), found.end());
        std::string which;
        for (const std::string& n : found)
            which += (which.empty() ? "" : ",") + n;
        return which;
    };
    // As a LIKE pattern, "ewa_n" would match all three addresses, and so would "ewa%n" below.
    EXPECT_EQ(found("ewa_n"), "1");
    EXPECT_EQ(found("ewa%n"), "2");
    // The search ignores letter case and matches any part of the address. The fourth and fifth
    // records have no e-mail, so even "szkola.pl" finds three.
    EXPECT_EQ(found("EWAXN@"), "3");
    EXPECT_EQ(found("%"), "2");
    EXPECT_EQ(found("szkola.pl"), "1,2,3");
}

TEST_F(LearnerRecordsTest, AdmissionChecksBookNumbersAndIsUndone)
{
    // The group is sent as "0", yet the reply names 1A, where the candidate already is. DATA2 is
    // typed day first and is read back below from DATA1 as 2024-09-01.
    const auto admit = [](const std::string& client, const std::string& number)
    {
        return Send("<TRANSAKCJA TYP=\"PRZYJECIE_UCZNIA\" ID_KLIENT=\"" + client +
                    "\" DATA2=\"01-09-2024\" INDEKS3=\"" + number + "\" ID_KATEGORIA=\"0\"/>");
    };
    // KS_1 belongs to the first record. The refusal must leave the candidate as it was, since the
    // same client is admitted with KS_3 below.
    Reply taken = admit(c_[1], "KS_1");
    EXPECT_EQ(taken.desc(), "Numer KS_1 w księdze uczniów jest już zajęty");
    EXPECT_EQ(admit(c_[0], "KS_9").desc(), "Osoba nie jest kandydatem");
    Reply ok = admit(c_[1], "KS_3");
    ASSERT_TRUE(ok.ok()) << ok.raw;
    EXPECT_EQ(ok.desc(), "Przyjęto do: Szkoła/1A");
    EXPECT_EQ(
        Scalar("SELECT STATUS || '|' || INDEKS3 || '|' || DATA1 FROM KLIENT WHERE ID_KLIENT = " + c_[1]),
        "1|KS_3|2024-09-01");
    // The undo restores all three columns that the admission changed: status 11 again, with the
    // number and the date empty.
    ASSERT_TRUE(Send("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"" + c_[1] + "\" />").ok());
    EXPECT_EQ(
        Scalar("SELECT STATUS || '|' || INDEKS3 || '|' || DATA1 FROM KLIENT WHERE ID_KLIENT = " + c_[1]),
        "11||");
}

TEST_F(LearnerRecordsTest, RegisterBookChangeKeepsNumbersUnique)
{
    const auto change = [](const std::string& symbol, const std::string& client)
    {
        const std::string list = "<KLIENT ID_KLIENT=\"" + client + "\" />";
        return Send("<TRANSAKCJA TYP=\"ZM_KS_UCZNIOW\" SYMBOL_KSIEGI=\"" + symbol + "\"><LISTA>" + list +
                    "</LISTA></TRANSAKCJA>");
    };
    // A symbol of blanks alone counts as none. "_" is refused in a symbol because it separates the
    // symbol from the number, as in KS_1.
    EXPECT_EQ(change("  ", c_[0]).desc(), "Podaj symbol księgi uczniów");
    EXPECT_EQ(change("A_B", c_[0]).desc(), "Symbol księgi nie może zawierać znaku \"_\"");
    // KS_1 becomes NOWA_1. The fourth pupil, who has KS_2, would get NOWA_2, so the test first
    // gives that number to the fifth pupil to force a clash.
    ASSERT_TRUE(change("NOWA", c_[0]).ok());
    EXPECT_EQ(Scalar("SELECT INDEKS3 FROM KLIENT WHERE ID_KLIENT = " + c_[0]), "NOWA_1");
    // The number typed in another pupil's record.
    Reply typed = SendEdit("<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_EDYTUJ ID_KLIENT=\"" + c_[4] +
                           "\" INDEKS3=\"NOWA_2\"/></TRANSAKCJA>");
    ASSERT_TRUE(typed.ok()) << typed.raw;
    EXPECT_EQ(change("NOWA", c_[3]).desc(), "Numer NOWA_2 w księdze uczniów jest już zajęty");
    // The refused change leaves the pupil in the old book with the old number.
    EXPECT_EQ(Scalar("SELECT INDEKS3 FROM KLIENT WHERE ID_KLIENT = " + c_[3]), "KS_2");
}

TEST_F(LearnerRecordsTest, DeletingDataRemovesTheRecordsForGood)
{
    // The last pupil has a payment schedule, saved by its dialog.
    Reply schedule = Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"" + c_[4] +
                          "\"/><STAN_NOWY KONTO=\"200\" UWAGA=\"2024\"/><OPERACJA DATA=\"01-09-2024\" "
                          "OPIS=\"Terminarz\"/><TERMINARZ_NOWY TYP=\"1\" DATA=\"10-10-2024\" KWOTA=\"300\"/>"
                          "</TRANSAKCJA>");
    // Without the saved schedule the last pupil could be deleted too, and the refusal below would
    // have no cause.
    ASSERT_TRUE(schedule.ok()) << schedule.raw;
    // The first client listed could be deleted and the second could not. The whole list must be
    // refused, so c_[2] is still there afterwards and goes only when sent alone.
    EXPECT_EQ(Send("<TRANSAKCJA TYP=\"USUN_DANYCH_UCZNIOW\"><LISTA><KLIENT ID_KLIENT=\"" + c_[2] +
                   "\" /><KLIENT ID_KLIENT=\"" + c_[4] + "\" /></LISTA></TRANSAKCJA>")
                  .desc(),
              "Osoba ma zapisy finansowe - usunięcie jej danych nie jest możliwe");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT WHERE ID_KLIENT = " + c_[2]), "1");
    ASSERT_TRUE(Send("<TRANSAKCJA TYP=\"USUN_DANYCH_UCZNIOW\"><LISTA><KLIENT ID_KLIENT=\"" + c_[2] +
                     "\" /></LISTA></TRANSAKCJA>")
                    .ok());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT WHERE ID_KLIENT = " + c_[2]), "0");
    // This was the person's only client, so the person record goes with it, as does the group
    // membership checked next.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA WHERE ID_OSOBA = " + p_[2]), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KLIENT_KTG WHERE ID_KLIENT = " + c_[2]), "0");
}

// Learners' records are deleted by the learners' windows: their rights
// delete no resident's record.
TEST_F(LearnerRecordsTest, DeletingDataNeedsTheRightOfThePersonsKind)
{
    const std::string resident = AddPerson("MIESZKANIEC", "Lokator", "Ewa", "TYP=\"16\" STATUS=\"1\"").client;
    const auto remove = [](const std::string& client)
    {
        return Send("<TRANSAKCJA TYP=\"USUN_DANYCH_UCZNIOW\"><LISTA><KLIENT ID_KLIENT=\"" + client +
                    "\"/></LISTA></TRANSAKCJA>");
    };
    // Reads the table instead of trusting the reply, so a refusal that deleted the record anyway
    // would show.
    const auto kept = [this](const std::string& client)
    { return Scalar("SELECT count(*) FROM KLIENT WHERE ID_KLIENT = " + client) == "1"; };
    struct Case
    {
        long right;
        std::string client;
        bool deleted;
    };
    // The resident must outlast both refusals because the administrator deletes that record at the
    // end. Right 1358 appears twice: it fails on the resident and succeeds on a learner, so the
    // kind of person decides.
    const Case cases[] = {{1358, resident, false}, {1648, resident, false}, {1358, c_[2], true}};
    const long long op = AddOperator("usuwajacy", "haslo");
    SwitchRightsControlOn();
    for (const Case& c : cases)
    {
        // A failed log-in ends the test here; otherwise the deletion would run in the previous
        // session and its result would say nothing about this right.
        ASSERT_NO_FATAL_FAILURE(LogInWithOwnRights(op, "usuwajacy", "haslo", {c.right}));
        const Reply r = remove(c.client);
        EXPECT_EQ(r.ok(), c.deleted) << c.right << " " << c.client << ": " << r.raw;
        EXPECT_EQ(kept(c.client), !c.deleted) << c.right << " " << c.client;
    }
    // The administrator's deletion succeeds, which shows that the resident's record was kept for
    // lack of rights and not for some obstacle in its data.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_TRUE(remove(resident).ok());
    EXPECT_FALSE(kept(resident));
}

TEST_F(LearnerRecordsTest, CasesTakeTheSessionOperatorAndEscapeTheirText)
{
    // Two separate dictionaries: the state's id is used further down as a type, to show that an id
    // existing only in the other dictionary is refused.
    const std::string kind = AddChoice("SPRAWA_TYP", "Rozmowa"), state = AddChoice("SPRAWA_STAN", "Otwarta");
    const std::string self = Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = 'admin'");
    // The operator 999 in the command must be ignored in favour of the one logged in. Parsing the
    // XML turns the description into literal <b> tags, which the page has to escape again.
    Reply saved =
        Send("<SPRAWA TYP_AKCJI=\"ZAPIS\"><SPRAWA_NOWA ID_KLIENT=\"" + c_[0] +
             "\" ID_OPERATOR=\"999\" TYP=\"" + kind +
             "\" "
             "STAN=\"" +
             state + "\" OPIS=\"&lt;b&gt;pilne&lt;/b&gt;\" TERMIN_REALIZACJI=\"2024-10-01\"/></SPRAWA>");
    ASSERT_TRUE(saved.ok()) << saved.raw;
    const std::string id = saved.data().child_value();
    EXPECT_EQ(Scalar("SELECT ID_OPERATOR FROM SPRAWA WHERE ID_SPRAWA = " + id), self);
    // Other spellings of the write are no way round it.
    for (const std::string& other :
         {"<SPRAWA TYP_AKCJI=\"NOWY\" ID_KLIENT=\"" + c_[0] + "\" ID_OPERATOR=\"999\"/>",
          std::string("<SPRAWA_ZAPISZ ID_SPRAWA=\"1\" ID_OPERATOR=\"999\"/>")})
        EXPECT_EQ(Send(other).status(), "ERR") << other;
    EXPECT_EQ(Scalar("SELECT count(*) FROM SPRAWA WHERE ID_OPERATOR = 999"), "0");
    EXPECT_EQ(Send("<SPRAWA TYP_AKCJI=\"ZAPIS\"><SPRAWA_NOWA ID_KLIENT=\"" + c_[0] + "\" TYP=\"" + state +
                   "\"/></SPRAWA>")
                  .desc(),
              "Niepoprawny typ sprawy");

    Reply page = Send("<SPRAWA TYP_AKCJI=\"HLISTA\" ID_KLIENT=\"" + c_[0] +
                      "\" TYP=\"0\" STAN=\"0\" DATA_OD=\"\" "
                      "DATA_DO=\"\" NR_SZABLONU=\"1\" />");
    ASSERT_TRUE(page.ok());
    // Reading the node already undoes the XML escaping, so any &lt; still in this text is the
    // page's own HTML escaping.
    const std::string html = page.data().child_value();
    EXPECT_NE(html.find("&lt;b&gt;pilne"), std::string::npos);
    EXPECT_EQ(html.find("<b>pilne"), std::string::npos);
    EXPECT_NE(html.find("SPRAWA_EDYTUJ?ID_SPRAWA=" + id), std::string::npos);
    EXPECT_NE(html.find("SPRAWA_KASUJ?ID_SPRAWA=" + id), std::string::npos);
    Reply read = Send("<SPRAWA TYP_AKCJI=\"DANE\" ID_SPRAWA=\"" + id + "\"/>");
    EXPECT_EQ(read.field("TYP"), kind);
    Reply removed = Send("<SPRAWA TYP_AKCJI=\"ZAPIS\"><SPRAWA_USUN ID_SPRAWA=\"" + id + "\"/></SPRAWA>");
    ASSERT_TRUE(removed.ok()) << removed.raw;
    // An empty table also shows that the refused writes above left no case behind.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SPRAWA"), "0");
}

} // namespace
} // namespace szk::engine::test

namespace szk::engine::test
{
namespace
{
// With rights control on, each operation needs the right of its command.
TEST_F(LearnerRecordsTest, OperationsNeedTheirRights)
{
    const long long op = AddOperator("sekretarz", "haslo");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "sekretarz", "haslo", {});
    // This PESEL finds one record only, which an operator with the right would be told. Getting
    // the refusal for lack of rights instead shows that rights are checked before the filter.
    const std::string merge = Merge(p_[0], "<PESEL WARTOSC=\"05210112345\"/>");
    const std::string bookChange = "<TRANSAKCJA TYP=\"ZM_KS_UCZNIOW\" SYMBOL_KSIEGI=\"NK\"><LISTA><KLIENT "
                                   "ID_KLIENT=\"" +
                                   c_[0] + "\" /></LISTA></TRANSAKCJA>";
    const std::string move =
        "<TRANSAKCJA TYP=\"KLIENT_ZMIANA_KATEGORII\"><KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"" + c_[0] +
        "\" "
        "ID_KATEGORIA=\"1\" PROMUJ=\"0\"/></TRANSAKCJA>";
    for (const std::string& command : {merge, bookChange, move})
        EXPECT_EQ(Send(command).desc(), "Brak uprawnień do wykonania tej operacji") << command;
    EXPECT_EQ(Scalar("SELECT INDEKS3 FROM KLIENT WHERE ID_KLIENT = " + c_[0]), "KS_1");
    // The same operator and the same command as before, now with right 1347 alone, so that right
    // is what makes the difference.
    LogInWithOwnRights(op, "sekretarz", "haslo", {1347});
    EXPECT_TRUE(Send(bookChange).ok());
}
} // namespace
} // namespace szk::engine::test
