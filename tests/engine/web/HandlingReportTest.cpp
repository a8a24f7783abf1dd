// The handling reports of web enrolments, enquiries and leavers: the work
// of one operator, every operator's activity and the enrolments'
// effectiveness by city, each within the operator's own cities and under
// the right of its side-tree item.
#include "../../support/StandInSite.h"
#include "../handlers/HandlerFixture.h"
#include "core/HandlerSupport.h"

namespace szk::engine::test
{
namespace
{
class HandlingReportTest : public HandlerFixture
{
protected:
    // The site is started once for the suite and shared by its tests, while the fixture object
    // itself is made anew for each test.
    static void SetUpTestSuite() { site = new szk::test::StandInSite; }
    static void TearDownTestSuite()
    {
        delete site;
        // Cleared so that a repeated run of the suite in one process never meets a dangling
        // pointer.
        site = nullptr;
    }
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-prepared database.
        ASSERT_TRUE(site->Started());
        // The site's address, key and certificate are given as the database is opened, ahead of
        // the downloads below that need them.
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + " WWW_ADRES=\"" + site->Address() + "\" WWW_HASLO=\"" +
                         szk::test::StandInSite::Key() + "\" WWW_CA=\"" + site->File("ca.pem") + "\"/>")
                        .ok());
        // The tests find what is entered under this login by asking for ID_OPERATOR 1.
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        // The downloads cover December 2026, the same range the effectiveness test later asks for.
        for (const char* family : {"ZAPIS", "KONTAKT"})
            ASSERT_TRUE(
                Send(std::string("<") + family +
                     " TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"2026-12-01\" DATA_KONIEC=\"2026-12-31\"/>")
                    .ok());
        // Commands take the local ids, which are known only after the download, so they are looked
        // up by the site's own numbers.
        anna = Scalar("SELECT ID_ZAPIS FROM ZAPIS WHERE ID_WWW = 501");
        ewa = Scalar("SELECT ID_ZAPIS FROM ZAPIS WHERE ID_WWW = 503");
        piotr = Scalar("SELECT ID_KONTAKT FROM KONTAKT WHERE ID_WWW = 801");
    }
    // The text is pasted into an XML attribute as it stands, so a caller must escape it already.
    // The value of what also decides the column in the activity report: "VoIP" counts as a call,
    // "Komentarz" among the others.
    static Reply Entry(const char* table, const std::string& id, const std::string& what,
                       const std::string& text)
    {
        return Send(std::string("<HISTORIA_DODAJ TABELA=\"") + table + "\" ID_ELEMENT=\"" + id +
                    "\" OPIS=\"" + what + "\" OPIS_D=\"" + text + "\"/>");
    }
    // Both days default to today, evaluated at each call, because the entries are dated when the
    // test makes them. The range includes both its ends, or a single day would find nothing. The
    // argument more is raw attribute text.
    static Reply Report(const std::string& family, const std::string& kind, const std::string& more = "",
                        const std::string& from = TodayText(), const std::string& to = TodayText())
    {
        return Send("<" + family + " TYP_AKCJI=\"" + kind + "\" DATA_OD=\"" + from + "\" DATA_DO=\"" + to +
                    "\" " + more + "/>");
    }
    // The search is for exact text, so an expectation that includes the cell tags ties a number to
    // its neighbours in the row.
    static bool Shows(const Reply& r, const std::string& text)
    {
        return std::string(r.data().text().get()).find(text) != std::string::npos;
    }

    // An operator serving Kraków only, with the rights given, logged in.
    void KrakowOperator(const std::vector<long>& rights)
    {
        // Everything up to the last line is done under the caller's login; afterwards each command
        // runs as jan.
        const long long jan = AddOperator("jan", "haslo");
        Reply city =
            Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Krak&#243;w\" PRZESTRZEN=\"GRUPA\"/>");
        ASSERT_TRUE(city.ok()) << city.raw;
        const std::string id = std::to_string(jan);
        // The edit hands back the ZMIANA_NR read from the operator just before; the inner Send
        // completes before the outer one starts.
        Reply cities = Send("<OPERATOR_EDYTUJ ID_OPERATOR=\"" + id + "\" ZMIANA_NR=\"" +
                            Send("<OPERATOR_DANE ID_OPERATOR=\"" + id + "\"/>").field("ZMIANA_NR") +
                            "\"><KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"1\"/><KATEGORIA ID=\"" +
                            std::to_string(city.id()) + "\"/></KTG_LISTA></OPERATOR_EDYTUJ>");
        ASSERT_TRUE(cities.ok()) << cities.raw;
        // Control and rights are both in place before jan logs in, so none of his commands runs
        // without them.
        SwitchRightsControlOn();
        SaveOwnRights(jan, rights);
        ASSERT_TRUE(LogIn("jan", "haslo").ok());
    }

    static inline szk::test::StandInSite* site = nullptr;
    std::string anna, ewa, piotr;
};

TEST_F(HandlingReportTest, OperatorAndActivityCountTheWorkOfTheDays)
{
    // Anna gets a call, a comment and a status change, Ewa one comment: 4 entries on 2 persons, as
    // each person counts once however many entries they have.
    ASSERT_TRUE(Entry("ZAPIS", anna, "VoIP", "Wykonanie połączenia").ok());
    // The parser turns the entities into real angle brackets, so the report has to escape them
    // again on output.
    ASSERT_TRUE(Entry("ZAPIS", anna, "Komentarz", "Oddzwoni &lt;jutro&gt;").ok());
    // No Entry is needed here: changing the status writes its own history entry, the fourth in the
    // count below.
    Reply status = Send("<ZAPIS TYP_AKCJI=\"ZAPIS\"><ZAPIS_STATUS ID_ZAPIS=\"" + anna +
                        "\" STATUS=\"3\" DATA_NAST_KONTAKT=\"\" ZMIANA_NR=\"" +
                        Send("<ZAPIS TYP_AKCJI=\"DANE\" ID_ZAPIS=\"" + anna + "\"/>").field("ZMIANA_NR") +
                        "\"/></ZAPIS>");
    ASSERT_TRUE(status.ok()) << status.raw;
    ASSERT_TRUE(Entry("ZAPIS", ewa, "Komentarz", "Brak odpowiedzi").ok());
    ASSERT_TRUE(Entry("KONTAKT", piotr, "Komentarz", "Kontakt").ok());

    Reply own = Report("ZAPIS", "RAPORT_OPERATOR", "ID_OPERATOR=\"1\"");
    ASSERT_TRUE(own.ok()) << own.data().text().get();
    EXPECT_TRUE(Shows(own, "Liczba wpisów: 4, liczba obsłużonych osób: 2")) << own.data().text().get();
    EXPECT_TRUE(Shows(own, "Kowalska Anna"));
    EXPECT_TRUE(Shows(own, "Zmiana statusu"));
    // Texts the operators typed are escaped.
    EXPECT_TRUE(Shows(own, "Oddzwoni &lt;jutro&gt;")) << own.data().text().get();
    EXPECT_FALSE(Shows(own, "<jutro>"));
    // The enquiry's comment is not an enrolment's; days without work list none.
    EXPECT_FALSE(Shows(own, "Kontakt</td>"));
    // A range without entries is still a successful report, with zeros.
    Reply before = Report("ZAPIS", "RAPORT_OPERATOR", "ID_OPERATOR=\"1\"", "2026-01-01", "2026-01-31");
    ASSERT_TRUE(before.ok()) << before.raw;
    EXPECT_TRUE(Shows(before, "Liczba wpisów: 0, liczba obsłużonych osób: 0"));

    Reply activity = Report("ZAPIS", "RAPORT_AKTYWNOSC");
    ASSERT_TRUE(activity.ok()) << activity.data().text().get();
    // Status changes 1, calls 1, other 2, persons 2.
    EXPECT_TRUE(Shows(activity, "<td align=\"right\">1</td><td align=\"right\">1</td><td "
                                "align=\"right\">2</td><td align=\"right\">2</td>"))
        << activity.data().text().get();
    // The columns are as above, status changes, calls, others, persons; Piotr's single comment
    // gives 0, 0, 1, 1.
    Reply contacts = Report("KONTAKT", "RAPORT_AKTYWNOSC");
    ASSERT_TRUE(contacts.ok()) << contacts.data().text().get();
    EXPECT_TRUE(Shows(contacts, "<td align=\"right\">0</td><td align=\"right\">0</td><td "
                                "align=\"right\">1</td><td align=\"right\">1</td>"))
        << contacts.data().text().get();

    // Refused: no operator, an unknown one, a range backwards or not a day.
    EXPECT_FALSE(Report("ZAPIS", "RAPORT_OPERATOR").ok());
    EXPECT_FALSE(Report("KONTAKT", "RAPORT_OPERATOR", "ID_OPERATOR=\"999\"").ok());
    // The message is checked too, so that a refusal for another reason does not pass.
    EXPECT_NE(Report("ZAPIS", "RAPORT_AKTYWNOSC", "", "2026-12-02", "2026-12-01").desc().find("Data końcowa"),
              std::string::npos);
    EXPECT_FALSE(Report("ZAPIS", "RAPORT_AKTYWNOSC", "", "wczoraj").ok());
}

TEST_F(HandlingReportTest, LeaversReportTheirOwnEntries)
{
    Reply city = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Łódź\" PRZESTRZEN=\"GRUPA\"/>");
    ASSERT_TRUE(city.ok()) << city.raw;
    Reply group = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(city.id()) +
                       "\" NAZWA=\"LO 1\" PRZESTRZEN=\"GRUPA\"/>");
    ASSERT_TRUE(group.ok()) << group.raw;
    // The pupil is placed in a group below the city, and the transaction returns the id used as
    // the client's from here on.
    Reply pupil = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Lis\" IMIE=\"Adam\"/><KLIENT_NOWY "
                       "ID_KATEGORIA=\"" +
                       std::to_string(group.id()) + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    ASSERT_TRUE(pupil.ok()) << pupil.raw;
    const std::string client = std::to_string(pupil.id());
    // Moving the pupil to status 4 is what creates the ODCHODZACY row read next.
    ASSERT_TRUE(Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + client + "\" STATUS=\"4\" DATA2=\"" + TodayText() +
                     "\" STAT_OPIS=\"0\"/>")
                    .ok());
    // A leaver's entries hang on the row's ID_HISTORIA, not on the client's id; max picks the
    // latest row.
    const std::string leaver = Scalar("SELECT max(ID_HISTORIA) FROM ODCHODZACY WHERE ID_KLIENT = " + client);
    ASSERT_TRUE(Entry("ODCHODZACY", leaver, "VoIP", "Wykonanie połączenia").ok());
    Reply own = Report("ODCHODZACY", "RAPORT_OPERATOR", "ID_OPERATOR=\"1\"");
    ASSERT_TRUE(own.ok()) << own.data().text().get();
    EXPECT_TRUE(Shows(own, "Lis Adam")) << own.data().text().get();
    // Only the call is counted; the status change that made the pupil a leaver is not.
    EXPECT_TRUE(Shows(own, "Liczba wpisów: 1, liczba obsłużonych osób: 1"));
    Reply activity = Report("ODCHODZACY", "RAPORT_AKTYWNOSC");
    ASSERT_TRUE(activity.ok()) << activity.data().text().get();
    EXPECT_TRUE(Shows(activity, "Razem"));
    // The effectiveness is the enrolments' alone.
    EXPECT_FALSE(Report("ODCHODZACY", "RAPORT_EFEKTYWNOSC").ok());
    EXPECT_FALSE(Report("KONTAKT", "RAPORT_EFEKTYWNOSC").ok());
}

TEST_F(HandlingReportTest, EffectivenessKeepsToTheOperatorsCitiesAndRights)
{
    // The range selects the enrolments by their own December dates, while the call entered below
    // carries the day of the run and still counts. Report is static, so nothing is captured.
    const auto effectiveness = [](const std::string& cities)
    {
        return Report("ZAPIS", "RAPORT_EFEKTYWNOSC", "LISTA_MIAST=\"" + cities + "\"", "2026-12-01",
                      "2026-12-31");
    };
    ASSERT_TRUE(Entry("ZAPIS", anna, "VoIP", "Wykonanie połączenia").ok());
    Reply all = effectiveness("");
    ASSERT_TRUE(all.ok()) << all.data().text().get();
    // Kraków: 2 enrolments, 1 handled and called; Warszawa 1; together 3.
    EXPECT_TRUE(Shows(all, "Krak\xC3\xB3w</td><td align=\"right\">2</td><td align=\"right\">1</td><td "
                           "align=\"right\">1</td><td align=\"right\">0</td><td align=\"right\">0,0%"))
        << all.data().text().get();
    EXPECT_TRUE(Shows(all, "Warszawa</td><td align=\"right\">1</td>"));
    EXPECT_TRUE(Shows(all, "Razem</td><td align=\"right\">3</td>"));
    Reply one = effectiveness("Warszawa");
    ASSERT_TRUE(one.ok()) << one.raw;
    // The escapes are the UTF-8 bytes of the Polish letter; the closing tag limits the match to a
    // table cell.
    EXPECT_FALSE(Shows(one, "Krak\xC3\xB3w</td>"));

    // An operator of Kraków never sees another city, nor the whole school.
    KrakowOperator({1696});
    // The same request as the administrator's, now sent by jan: the single right saved for him is
    // enough for this report.
    Reply own = effectiveness("");
    ASSERT_TRUE(own.ok()) << own.data().text().get();
    EXPECT_TRUE(Shows(own, "Krak\xC3\xB3w</td><td align=\"right\">2</td>")) << own.data().text().get();
    EXPECT_FALSE(Shows(own, "Warszawa</td>"));
    // Naming a city outside his own is not an error: the report succeeds, leaves the city out and
    // totals 0.
    Reply other = effectiveness("Warszawa");
    ASSERT_TRUE(other.ok()) << other.raw;
    EXPECT_FALSE(Shows(other, "Warszawa</td>"));
    EXPECT_TRUE(Shows(other, "Razem</td><td align=\"right\">0</td>"));
    // The reports of other items are refused to him.
    for (const auto& [family, kind] : {std::pair{"ZAPIS", "RAPORT_OPERATOR"},
                                       {"ZAPIS", "RAPORT_AKTYWNOSC"},
                                       {"KONTAKT", "RAPORT_OPERATOR"},
                                       {"KONTAKT", "RAPORT_AKTYWNOSC"},
                                       {"ODCHODZACY", "RAPORT_OPERATOR"},
                                       {"ODCHODZACY", "RAPORT_AKTYWNOSC"}})
        EXPECT_FALSE(Report(family, kind, "ID_OPERATOR=\"1\"").ok()) << family << kind;
}

TEST_F(HandlingReportTest, AnOperatorOfACitySeesTheWorkOnItsRecordsOnly)
{
    ASSERT_TRUE(Entry("ZAPIS", anna, "Komentarz", "Kraków").ok());
    // This is the id of a third enrolment, in Warszawa, and not the operator jan whom
    // KrakowOperator adds.
    const std::string jan = Scalar("SELECT ID_ZAPIS FROM ZAPIS WHERE ID_WWW = 502");
    ASSERT_TRUE(Entry("ZAPIS", jan, "Komentarz", "Warszawa").ok());
    KrakowOperator({1511, 1512});
    // Jan asks about the administrator's work. Two entries exist, but only the one on the Kraków
    // enrolment is counted, giving 1 entry and 1 person.
    Reply own = Report("ZAPIS", "RAPORT_OPERATOR", "ID_OPERATOR=\"1\"");
    ASSERT_TRUE(own.ok()) << own.data().text().get();
    EXPECT_TRUE(Shows(own, "Liczba wpisów: 1, liczba obsłużonych osób: 1")) << own.data().text().get();
    // The total row is checked, 0 status changes, 0 calls and 1 other, so the hidden entry must
    // not leak into the sums either.
    EXPECT_TRUE(Shows(Report("ZAPIS", "RAPORT_AKTYWNOSC"),
                      "Razem</td><td align=\"right\">0</td><td "
                      "align=\"right\">0</td><td align=\"right\">1</td>"));
}
} // namespace
} // namespace szk::engine::test
