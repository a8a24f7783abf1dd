// A web enrolment saved as a new learner: the link is kept in the learner's
// own transaction, once per enrolment of a site; the site is told of it
// after the commit, and again later while it cannot be reached.
#include "../../support/StandInSite.h"
#include "../handlers/HandlerFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{
class WebImportTest : public HandlerFixture
{
protected:
    // The values go into the XML as they stand, so a caller passes them already escaped; files is
    // a whole PLIKI_POLACZENIE element or empty. KIERUNEK and MIASTO carry an entity and a
    // character reference, so the stored row shows whether they were decoded.
    Reply SaveLearner(const std::string& surname, const std::string& webId, const std::string& site = "2",
                      const std::string& files = "")
    {
        return Send("<TRANSAKCJA TYP=\"SLUCHACZ\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                    "\" IMIE=\"Anna\"/><KLIENT_NOWY ID_KATEGORIA=\"1\" TYP=\"6\" ID_DANE=\"0\" STATUS=\"1\"/>"
                    "<ZAPIS_WWW ID_ZAPIS=\"" +
                    webId + "\" SRW_ADRES=\"" + site + "\" NAZWISKO=\"" + surname +
                    "\" IMIE=\"Anna\" E_MAIL=\"anna@example.org\" "
                    "TELEFON1=\"600100101\" TELEFON2=\"\" KIERUNEK=\"Technik &quot;IT&quot;\" "
                    "MIASTO=\"Krak&#243;w\"/>" +
                    files + "</TRANSAKCJA>");
    }
    // The database entry names the school's old site (its files are the
    // school's); the current one is unset, so the status notices of the
    // site's enrolments wait and nothing is fetched.
    void OpenWithSite()
    {
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + " WWW_ADRES1=\"" + kSite + "\"/>").ok());
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
    }
    // url becomes an attribute value and must be escaped by the caller. The default type 8 is the
    // kind of link LinkedUrls lists; another kind is refused in a learner's save.
    static std::string File(const std::string& id, const std::string& url, const std::string& type = "8")
    {
        return "<DODAJ ID_ELEMENT2=\"" + id + "\" TYP=\"" + type + "\" OPIS=\"" + url + "\" />\n";
    }
    static std::string Files(const std::string& rows)
    {
        return "<PLIKI_POLACZENIE>" + rows + "</PLIKI_POLACZENIE>";
    }
    // Reads the links back through the engine's list command, not the table, so the operator
    // logged in needs a right to list them. ID_ELEMENT1 is the learner, while ID_ELEMENT2 in File
    // is the site's file id.
    static std::vector<std::string> LinkedUrls(long long client)
    {
        return Column(Send("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"8\" ID_ELEMENT1=\"" +
                           std::to_string(client) + "\"/>"),
                      "FILEURL");
    }
    // Ends in a slash, so a file's address is made by appending a relative path. The wrong
    // addresses further down vary its scheme, its host and its path in turn.
    static constexpr const char* kSite = "https://www.szkola.example/zapisy/";
};

// Uniqueness goes by the pair of number and site: 101 of site 2 is taken by the first save, 101 of
// site 1 is still free, and these two are the rows counted at the end.
TEST_F(WebImportTest, OneEnrolmentMakesOneLearner)
{
    Reply first = SaveLearner("Kowalska", "101");
    ASSERT_TRUE(first.ok()) << first.raw;
    // The entity must have become a plain quote and the character reference the letter ó. No WHERE
    // is needed, as this is the only row so far.
    EXPECT_EQ(Scalar("SELECT ID_KLIENT || '|' || KIERUNEK || '|' || MIASTO FROM SZK_WWW_ZAPIS_IMPORT"),
              std::to_string(first.id()) + "|Technik \"IT\"|Kraków");
    // The look-up in the other direction, from the enrolment to the learner made of it.
    EXPECT_EQ(Send("<ZAPIS_WWW_KLIENT ID_ZAPIS=\"101\" SRW_ADRES=\"2\"/>").id(), first.id());

    // The same enrolment again: refused, and the whole learner with it.
    const std::string clients = Scalar("SELECT COUNT(*) FROM KLIENT");
    Reply again = SaveLearner("Kowalska", "101");
    EXPECT_FALSE(again.ok());
    EXPECT_NE(again.raw.find("zosta"), std::string::npos) << again.raw;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KLIENT"), clients);

    // The old site's enrolment of the same number is another enrolment.
    EXPECT_TRUE(SaveLearner("Nowak", "101", "1").ok());
    // Each pair is wrong in one value only: the numbers 0 and -4 with a valid site, then site 3
    // with a number not yet used.
    for (const auto& [id, site] : {std::pair{"0", "2"}, std::pair{"-4", "2"}, std::pair{"102", "3"}})
        EXPECT_FALSE(SaveLearner("Zieli", id, site).ok()) << id << " " << site;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SZK_WWW_ZAPIS_IMPORT"), "2");
}

// Right 1 lets jan save the learner, while 1008 does not let ewa. Her refused try comes first and
// names the same enrolment, so his success also shows that it did not use the number up.
TEST_F(WebImportTest, RightsControlAsksForTheRightsOfTheNewLearner)
{
    const long long jan = AddOperator("jan", "haslo");
    const long long ewa = AddOperator("ewa", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(jan, {1});
    SaveOwnRights(ewa, {1008});
    ASSERT_TRUE(LogIn("ewa", "haslo").ok());
    EXPECT_FALSE(Send("<ZAPIS_WWW_KLIENT ID_ZAPIS=\"101\"/>").ok());
    EXPECT_FALSE(SaveLearner("Kowalska", "101").ok());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SZK_WWW_ZAPIS_IMPORT"), "0");
    ASSERT_TRUE(LogIn("jan", "haslo").ok());
    Reply saved = SaveLearner("Kowalska", "101");
    EXPECT_TRUE(saved.ok()) << saved.raw;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SZK_WWW_ZAPIS_IMPORT"), "1");
}
TEST_F(WebImportTest, TheCandidatesFilesAreLinkedToTheNewLearner)
{
    OpenWithSite();
    const std::string url1 = std::string(kSite) + "pliki/skan.pdf";
    // The ampersand is escaped for the XML, but the stored link must hold a plain one, so the
    // expected address is spelled out below instead of reusing url2.
    const std::string url2 = std::string(kSite) + "pliki/a&amp;b.png";
    Reply saved = SaveLearner("Kowalska", "101", "2", Files(File("7", url1) + File("9", url2)));
    ASSERT_TRUE(saved.ok()) << saved.raw;
    EXPECT_EQ(LinkedUrls(saved.id()), (std::vector<std::string>{url1, std::string(kSite) + "pliki/a&b.png"}));
    EXPECT_EQ(Column(Send("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"8\" ID_ELEMENT1=\"" +
                          std::to_string(saved.id()) + "\"/>"),
                     "FILEID"),
              (std::vector<std::string>{"7", "9"}));
    // An empty block links nothing.
    Reply empty = SaveLearner("Nowak", "102", "2", Files(""));
    ASSERT_TRUE(empty.ok()) << empty.raw;
    EXPECT_TRUE(LinkedUrls(empty.id()).empty());
}

// Each case sends a good file together with a wrong one, so a refusal shows that the good link
// does not survive alone. All of them reuse enrolment 101, which stays free only as long as every
// save is refused whole.
TEST_F(WebImportTest, AWrongFileRefusesTheWholeLearner)
{
    OpenWithSite();
    const std::string good = File("7", std::string(kSite) + "pliki/skan.pdf");
    // Sameness goes by the file id: "the same file twice" repeats id 7 with another address.
    const struct
    {
        const char* why;
        std::string files;
    } cases[] = {
        {"another site", File("8", "https://inny.example/zapisy/pliki/x.pdf")},
        {"a site's address as a prefix of another host", File("8", "https://www.szkola.example.evil/x.pdf")},
        {"climbing out of the site", File("8", std::string(kSite) + "pliki/../../admin/x.pdf")},
        {"plain http", File("8", "http://www.szkola.example/zapisy/pliki/x.pdf")},
        {"another kind of link", File("8", std::string(kSite) + "pliki/x.pdf", "3")},
        {"no file id", File("", std::string(kSite) + "pliki/x.pdf")},
        {"a file id that is no number", File("8;1", std::string(kSite) + "pliki/x.pdf")},
        {"no URL", File("8", "")},
        {"a URL too long", File("8", std::string(kSite) + std::string(2100, 'a') + ".pdf")},
        {"the same file twice", File("7", std::string(kSite) + "pliki/y.pdf")},
        {"another element", "<USUN ID_ELEMENT2=\"8\" TYP=\"8\" OPIS=\"" + std::string(kSite) + "a.pdf\"/>"},
    };
    const std::string clients = Scalar("SELECT COUNT(*) FROM KLIENT");
    for (const auto& c : cases)
    {
        Reply r = SaveLearner("Kowalska", "101", "2", Files(good + c.files));
        EXPECT_FALSE(r.ok()) << c.why;
    }
    // The 101 files have ids and addresses of their own and the form of the good one, so what is
    // wrong with them is their number.
    std::string many;
    for (int i = 1; i <= 101; ++i)
        many += File(std::to_string(i), std::string(kSite) + "pliki/" + std::to_string(i) + ".pdf");
    EXPECT_FALSE(SaveLearner("Kowalska", "101", "2", Files(many)).ok()) << "too many files";
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KLIENT"), clients);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM POLACZENIE WHERE TYP = 8"), "0");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SZK_WWW_ZAPIS_IMPORT"), "0");
    // Outside a learner's transaction there is no learner to link to.
    EXPECT_FALSE(Send(Files(good)).ok());
    EXPECT_FALSE(Send("<PLIKI_POLACZENIE ID_KLIENT=\"999\">" + good + "</PLIKI_POLACZENIE>").ok());
    // With no site set, no file is the school's.
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_FALSE(SaveLearner("Kowalska", "101", "2", Files(good)).ok());
}

// ewa may save a learner (1) but not link files, which takes jan's 1798. Her save with files is
// refused whole, so the next one without them can still use enrolment 101.
TEST_F(WebImportTest, LinkingTheFilesAsksForTheCandidatesFilesRight)
{
    const long long jan = AddOperator("jan", "haslo");
    const long long ewa = AddOperator("ewa", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(jan, {1, 1798});
    SaveOwnRights(ewa, {1});
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + " WWW_ADRES1=\"" + kSite + "\"/>").ok());
    const std::string files = Files(File("7", std::string(kSite) + "pliki/skan.pdf"));
    ASSERT_TRUE(LogIn("ewa", "haslo").ok());
    EXPECT_FALSE(SaveLearner("Kowalska", "101", "2", files).ok());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SZK_WWW_ZAPIS_IMPORT"), "0");
    EXPECT_TRUE(SaveLearner("Kowalska", "101").ok()) << "without files the right is not needed";
    ASSERT_TRUE(LogIn("jan", "haslo").ok());
    Reply saved = SaveLearner("Nowak", "102", "2", files);
    ASSERT_TRUE(saved.ok()) << saved.raw;
    // jan is still logged in, so 1798 is enough for listing as well; ewa later lists with 1797.
    EXPECT_EQ(LinkedUrls(saved.id()).size(), 1u);
    // Listing them asks for one of the files' rights too.
    const std::string list =
        "<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"8\" ID_ELEMENT1=\"" + std::to_string(saved.id()) + "\"/>";
    ASSERT_TRUE(LogIn("ewa", "haslo").ok());
    EXPECT_FALSE(Send(list).ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    SaveOwnRights(ewa, {1, 1797});
    ASSERT_TRUE(LogIn("ewa", "haslo").ok());
    EXPECT_EQ(Send(list).rows(), 1);
}

// The same saves with the current site the stand-in of web_site.py.
class SiteStatusNoticeTest : public WebImportTest
{
protected:
    // One site serves the whole suite and SetUp does not clear its request log, so a test that
    // wants only new requests has to note the log's length first.
    static void SetUpTestSuite() { site = new szk::test::StandInSite; }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }
    // Steering left by an earlier test is removed before the first command that could reach the
    // site. Started is asserted here, before the address is used, because SetUpTestSuite only
    // constructs the site.
    void SetUp() override
    {
        WebImportTest::SetUp();
        ASSERT_TRUE(site->Started());
        Steer("");
        ASSERT_TRUE(Send(OpenCommand()).ok());
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
    }
    // Runs after a failed test too, so a site told to cut or delay its answers does not stay so
    // for the next one.
    void TearDown() override
    {
        Steer("");
        WebImportTest::TearDown();
    }
    std::string OpenCommand() const
    {
        return "<BAZA_OTWORZ " + Where() + " WWW_ADRES=\"" + site->Address() + "\" WWW_HASLO=\"" +
               szk::test::StandInSite::Key() + "\" WWW_CA=\"" + site->File("ca.pem") + "\"/>";
    }
    // An empty text removes the file, and removing an absent one is no error. The temporary stream
    // is closed at the end of its statement, so the steering is complete before the next request.
    static void Steer(const std::string& json)
    {
        if (json.empty())
            std::filesystem::remove(site->File("zachowanie.json"));
        else
            std::ofstream(site->File("zachowanie.json")) << json;
    }
    // How many times the site was told of the enrolment (with its learner).
    static int Told(const std::string& webId, long long learner)
    {
        const std::string log = site->Requests();
        // The log is searched for the exact text of a notice, so one with another status or
        // learner is not counted.
        const std::string line = "\"path\": \"/api/status_zmien\", \"body\": {\"id\": " + webId +
                                 ", \"status\": 2, \"id_klient\": " + std::to_string(learner) + "}";
        int n = 0;
        // Searching on from at + 1 steps past the match just found; from at itself, find would
        // return the same place without end.
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++n;
        return n;
    }
    // A download also sends the waiting notices again, which is what the tests call it for.
    static Reply Download()
    {
        return Send(
            "<ZAPIS TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"2026-12-01\" DATA_KONIEC=\"2026-12-31\"/>");
    }
    static inline szk::test::StandInSite* site = nullptr;
};

// Told at once after the commit; a site out of reach is told at the next
// download, once; a site's refusal stands and is not sent again.
TEST_F(SiteStatusNoticeTest, TheSiteIsToldAfterTheCommitAndAgainWhenItWasOutOfReach)
{
    // The save succeeds in all three cases below and only desc() differs: empty when the site took
    // the notice, a promise to send it again when the connection broke, the site's own words when
    // it refused.
    Reply told = SaveLearner("Kowalska", "101");
    ASSERT_TRUE(told.ok()) << told.raw;
    EXPECT_EQ(told.desc(), "");
    EXPECT_EQ(Told("101", told.id()), 1);

    // The site logs the request and then breaks off, so Told already gives 1 while the engine
    // still holds the notice as unsent.
    Steer(R"({"/api/status_zmien": {"zerwij": true}})");
    Reply later = SaveLearner("Nowak", "102");
    ASSERT_TRUE(later.ok()) << later.raw;
    EXPECT_GT(later.id(), 0);
    EXPECT_NE(later.desc().find("zostanie wysłana ponownie"), std::string::npos) << later.raw;
    EXPECT_EQ(Told("102", later.id()), 1);
    Steer("");
    ASSERT_TRUE(Download().ok());
    // Two are the broken attempt and the repeat. The second download must leave it at 2, since the
    // answered notice no longer waits.
    EXPECT_EQ(Told("102", later.id()), 2);
    ASSERT_TRUE(Download().ok());
    EXPECT_EQ(Told("102", later.id()), 2);
    EXPECT_EQ(Told("101", told.id()), 1);

    // An enrolment the site does not know: refused, not sent again.
    Reply refused = SaveLearner("Zielińska", "999");
    ASSERT_TRUE(refused.ok()) << refused.raw;
    EXPECT_NE(refused.desc().find("Nie znaleziono zapisu"), std::string::npos) << refused.raw;
    ASSERT_TRUE(Download().ok());
    EXPECT_EQ(Told("999", refused.id()), 1);
}

// The learner is committed before the site is asked: another workstation
// writes and reads him while the site is slow to answer.
TEST_F(SiteStatusNoticeTest, ASlowSiteHoldsNoOtherWorkstationsWrite)
{
    // The delay has to outlast the 3000 ms bound at the end, or a write that did wait would pass
    // unnoticed.
    Steer(R"({"/api/status_zmien": {"czekaj": 6}})");
    const std::size_t before = site->Requests().size();
    // Closed before the fork, so that the child inherits no open database; each process then opens
    // its own, as two workstations would.
    Send("<BAZA_ZAMKNIJ/>");
    const pid_t child = ::fork();
    if (child == 0)
    {
        // A failed assertion in the child would be recorded only in its own copy of the test, so
        // the outcome travels in the exit status.
        const bool ok =
            Send(OpenCommand()).ok() && LogIn("admin", "tajne").ok() && SaveLearner("Kowalska", "101").ok();
        // The child closes the database itself, since _exit runs no destructors and no teardown.
        // That also leaves the shared site to the parent.
        Send("<BAZA_ZAMKNIJ/>");
        ::_exit(ok ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    // Waits at most 500 * 20 ms = 10 s for the child's notice to reach the log. From then on the
    // child is waiting for its answer, which is when the parent's write has to be tried.
    for (int i = 0; i < 500 && site->Requests().find("/api/status_zmien", before) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The log-in writes too: timed with the write.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Send(OpenCommand()).ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    Reply write = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Radom\" PRZESTRZEN=\"GRUPA\"/>");
    const auto spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // Read before waitpid, so the child's learner is seen without waiting for the child to end.
    const std::string learners = Scalar("SELECT COUNT(*) FROM SZK_WWW_ZAPIS_IMPORT");
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(write.ok()) << write.raw;
    EXPECT_LT(spent.count(), 3000) << "the write waited for the other workstation's site";
    EXPECT_EQ(learners, "1");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The enrolment's texts kept with the link are bounded like a typed text:
// a longer one refuses the learner's whole save.
TEST_F(WebImportTest, AnEnrolmentsTextsOverTheirBoundRefuseTheSave)
{
    // The longest text accepted: one letter more is refused, while MIASTO at exactly this length
    // is saved.
    const std::string most(65535, 'a');
    const struct
    {
        const char* field;
        // An empty refusal marks the case that must succeed.
        std::string value, refusal;
    } cases[] = {
        {"KIERUNEK", most + "a", "Pole „Kierunek” może mieć najwyżej 65535 znaków"},
        {"E_MAIL", most + "a", "Pole „E-mail” może mieć najwyżej 65535 znaków"},
        {"MIASTO", most, ""},
    };
    // Each case gets an enrolment number of its own, 301 to 303, so none is refused as a repeated
    // one. learners runs 0, 0, 1 over the cases.
    int id = 300, learners = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        const Reply r =
            Send("<TRANSAKCJA TYP=\"SLUCHACZ\"><OSOBA_NOWA NAZWISKO=\"Kowalska\" IMIE=\"Anna\"/>"
                 "<KLIENT_NOWY ID_KATEGORIA=\"1\" TYP=\"6\" ID_DANE=\"0\" STATUS=\"1\"/>"
                 "<ZAPIS_WWW ID_ZAPIS=\"" +
                 std::to_string(++id) + "\" SRW_ADRES=\"2\" NAZWISKO=\"Kowalska\" IMIE=\"Anna\" " + c.field +
                 "=\"" + c.value + "\"/></TRANSAKCJA>");
        if (c.refusal.empty())
            EXPECT_TRUE(r.ok()) << r.raw.substr(0, 300);
        else
            EXPECT_EQ(r.desc(), c.refusal) << r.raw.substr(0, 300);
        learners += c.refusal.empty() ? 1 : 0;
        EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_WWW_ZAPIS_IMPORT"), std::to_string(learners));
        // TYP 6 is the type given in KLIENT_NOWY above; a refused text must leave neither the link
        // nor the client.
        EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT WHERE TYP = 6"), std::to_string(learners));
    }
}
} // namespace
} // namespace szk::engine::test
