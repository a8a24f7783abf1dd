// The personal changes of learners' records over a day: every kind of status
// change the report offers finds its entries, none ticked finds them all.
#include "HandlerFixture.h"

#include <ctime>

namespace szk::engine::test
{
namespace
{
// Makes its own learners through the command interface, gives each a status change or a
// certificate, and then looks for their surnames in the page that the day's history list returns.
// Learner yields the client id that the later commands need, so it comes before ChangeStatus and
// the certificate requests. The report is asked for the current local date, so it covers the
// entries the test has just written. Both tests check what must be absent as well as what must be
// present, so a filter that is ignored fails them too.
class PersonalChangesReportTest : public HandlerFixture
{
protected:
    static std::string Learner(const char* surname)
    {
        Reply r = Send(std::string("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"") + surname +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"0\" TYP=\"3\" ID_DANE=\"0\" "
                       "STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
    // Only the status varies; the date and description sent with it are the same for every
    // learner.
    static void ChangeStatus(const std::string& client, int status)
    {
        Reply r = Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + client + "\" STATUS=\"" +
                       std::to_string(status) + "\" DATA2=\"05-09-2024\" STAT_OPIS=\"0\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
    }
    // The argument is a ready run of OPIS elements. An empty string leaves OPISY without children,
    // which is how the report is asked for with no kind ticked.
    static std::string Report(const std::string& kinds)
    {
        Reply r = Send("<HISTORIA_HLISTA_KLIENT TABELA=\"KLIENT\" DATA_WPISU=\"" + TodayForOperator() +
                       "\" ID_KATEGORIA=\"0\" WPISAL=\"0\" NABOR=\"0\"><OPISY>" + kinds +
                       "</OPISY><TYPY><TYP ID=\"3\"/></TYPY></HISTORIA_HLISTA_KLIENT>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.data().child_value();
    }
    static std::string TodayForOperator() { return LocalTime(0, "%d-%m-%Y"); }
};

TEST_F(PersonalChangesReportTest, EachStatusKindFindsItsChanges)
{
    // The surnames are in mixed case and the kinds in capitals. As find is case-sensitive, a
    // kind's caption repeated on the page cannot pass for a surname.
    const struct
    {
        const char* surname;
        int status;
        const char* kind;
    } cases[] = {
        {"Usuniety", 2, "Zmiana statusu: USUNIĘTY"}, {"Zablokowany", 3, "Zmiana statusu: ZABLOKOWANY"},
        {"Wydalony", 5, "Zmiana statusu: WYDALONY"}, {"Absolwent", 7, "Zmiana statusu: ABSOLWENT"},
        {"Urlopowany", 10, "Zmiana statusu: URLOP"},
    };
    // All five changes are in place before the first report, so each filtered page has four others
    // to leave out.
    for (const auto& c : cases)
        ChangeStatus(Learner(c.surname), c.status);
    for (const auto& c : cases)
    {
        const std::string page = Report(std::string("<OPIS WARTOSC=\"") + c.kind + "\" />");
        // Both loops take references into the same array, so equal addresses mean the same case:
        // its surname must be there, the other four must not.
        for (const auto& other : cases)
            EXPECT_EQ(page.find(other.surname) != std::string::npos, &other == &c) << c.kind << "\n" << page;
    }
    const std::string all = Report("");
    for (const auto& c : cases)
        EXPECT_NE(all.find(c.surname), std::string::npos) << all;
}
// Certificates of the day by their kind; a pupil's history of one kind.
TEST_F(PersonalChangesReportTest, CertificatesByTheirKind)
{
    const std::string zus = Learner("Zusowy");
    const std::string wku = Learner("Wojskowy");
    // The certificate is sent with a suffixed type such as ZUS_ZATW, while the filters below use
    // the bare ZUS.
    for (const auto& [client, kind] : {std::pair{zus, "ZUS"}, std::pair{wku, "WKU"}})
    {
        Reply r = Send("<ZASWIADCZENIE TYP=\"" + std::string(kind) + "_ZATW\" ID_KLIENT=\"" + client +
                       "\"><TEKST>Tekst</TEKST></ZASWIADCZENIE>");
        ASSERT_TRUE(r.ok()) << r.raw;
    }
    auto certificates = [](const std::string& kinds)
    {
        Reply r = Send("<HISTORIA_HLISTA_KLIENT TABELA=\"KLIENT*ZASW\" DATA_WPISU=\"" + TodayForOperator() +
                       "\" ID_KATEGORIA=\"0\" WPISAL=\"0\" NABOR=\"0\" NR_SZABLONU=\"2\"><OPISY_D>" + kinds +
                       "</OPISY_D><TYPY><TYP ID=\"3\"/></TYPY></HISTORIA_HLISTA_KLIENT>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::string(r.data().child_value());
    };
    const std::string onlyZus = certificates("<OPIS_D WARTOSC=\"ZUS\" />");
    EXPECT_NE(onlyZus.find("Zusowy"), std::string::npos) << onlyZus;
    EXPECT_EQ(onlyZus.find("Wojskowy"), std::string::npos) << onlyZus;
    const std::string both = certificates("");
    EXPECT_NE(both.find("Wojskowy"), std::string::npos) << both;

    Reply own = Send("<HISTORIA_HLISTA TABELA=\"KLIENT*ZASW\" ID_ELEMENT=\"" + wku +
                     "\" OPIS_D=\"WKU\" NR_SZABLONU=\"2\"/>");
    ASSERT_TRUE(own.ok()) << own.raw;
    EXPECT_NE(std::string(own.data().child_value()).find("WKU"), std::string::npos);
    // The pupil has a certificate, but of the other kind, so the answer is the page's text for no
    // entries.
    Reply none = Send("<HISTORIA_HLISTA TABELA=\"KLIENT*ZASW\" ID_ELEMENT=\"" + wku +
                      "\" OPIS_D=\"ZUS\" NR_SZABLONU=\"2\"/>");
    EXPECT_NE(std::string(none.data().child_value()).find("Brak wpisów"), std::string::npos);
}
} // namespace
} // namespace szk::engine::test
