// The site's enrolments and enquiries downloaded into the database and
// listed for the handling windows: overlapping downloads store each record
// once, the list keeps to the operator's cities and hides the contact data
// from an operator without its right.
#include "../../support/StandInSite.h"
#include "../handlers/HandlerFixture.h"

#include <atomic>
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
class WebEnrolmentsTest : public HandlerFixture
{
protected:
    static void SetUpTestSuite() { site = new szk::test::StandInSite; }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }
    void SetUp() override
    {
        HandlerFixture::SetUp();
        ASSERT_TRUE(site->Started());
        OpenWithSite(site->Address());
    }
    // The database opened as the workstation's entry names the site.
    void OpenWithSite(const std::string& address)
    {
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + " WWW_ADRES=\"" + address + "\" WWW_HASLO=\"" +
                         szk::test::StandInSite::Key() + "\" WWW_CA=\"" + site->File("ca.pem") + "\"/>")
                        .ok());
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
    }
    static Reply Download(const std::string& family, const std::string& from, const std::string& to)
    {
        return Send("<" + family + " TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"" + from + "\" DATA_KONIEC=\"" +
                    to + "\"/>");
    }
    // What the site is asked to do (zachowanie.json of web_site.py); empty: as usual.
    static void Steer(const std::string& json)
    {
        if (json.empty())
            std::filesystem::remove(site->File("zachowanie.json"));
        else
            std::ofstream(site->File("zachowanie.json")) << json;
    }
    // Waits until the site has had one more download request than before.
    static bool SiteAsked(std::size_t before)
    {
        for (int i = 0; i < 500; ++i)
        {
            if (Downloads() > before)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    static std::size_t Downloads()
    {
        const std::string log = site->Requests();
        std::size_t n = 0;
        for (std::size_t at = log.find("/api/pobranie"); at != std::string::npos;
             at = log.find("/api/pobranie", at + 1))
            ++n;
        return n;
    }
    void TearDown() override
    {
        Steer("");
        HandlerFixture::TearDown();
    }
    static inline szk::test::StandInSite* site = nullptr;
};

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST_F(WebEnrolmentsTest, OverlappingDownloadsStoreEachRecordOnce)
{
    Reply first = Download("ZAPIS", "2026-12-01", "2026-12-02");
    ASSERT_TRUE(first.ok()) << first.raw;
    EXPECT_NE(first.raw.find("Pobrano nowych rekord"), std::string::npos) << first.raw;
    const std::string firstRows = Scalar("SELECT MAX(ID_ZAPIS) FROM ZAPIS");
    ASSERT_TRUE(Download("ZAPIS", "2026-12-02", "2026-12-31").ok());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ZAPIS"), "3");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ZAPIS WHERE ID_WWW IN (501, 502) AND ID_ZAPIS <= " + firstRows),
              "2");
    ASSERT_TRUE(Download("KONTAKT", "", "").ok());
    EXPECT_EQ(Scalar("SELECT NAZWISKO_IMIE || '|' || TRESC FROM KONTAKT"),
              "Wiśniewski Piotr|Proszę o kontakt");
    // Refused cleanly: a bad day, a site refusing the key, no site set.
    EXPECT_FALSE(Download("ZAPIS", "1.12.2026", "").ok());
    OpenWithSite("");
    Reply unset = Download("ZAPIS", "2026-12-01", "2026-12-31");
    EXPECT_NE(unset.raw.find("Nie ustawiono adresu serwisu WWW"), std::string::npos) << unset.raw;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ZAPIS"), "3");
}

// A record with a field over its bound is left out and counted; one at the
// bound (counted in characters) is stored.
TEST_F(WebEnrolmentsTest, ARecordWithAFieldOverItsBoundIsLeftOut)
{
    Reply r = Download("ZAPIS", "2025-06-10", "2025-06-10");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(r.desc(), "Pobrano nowych rekordów: 1; pominięto rekordów z polem dłuższym niż dopuszczalne "
                        "(NAZWISKO): 1");
    EXPECT_EQ(Scalar("SELECT ID_WWW FROM ZAPIS"), "505");
    EXPECT_EQ(Scalar("SELECT length(KIERUNEK) FROM ZAPIS"), "250");
}

TEST_F(WebEnrolmentsTest, ListKeepsToCitiesDaysAndContactRights)
{
    ASSERT_TRUE(Download("ZAPIS", "2026-12-01", "2026-12-31").ok());
    auto list = [](const std::string& cities, const std::string& to = "2026-12-31")
    {
        return Send("<ZAPIS TYP_AKCJI=\"LISTA_ZAREJESTROWANI\" STATUS=\"1\" LISTA_MIAST=\"" + cities +
                    "\" DATA_OD=\"2026-12-01\" DATA_DO=\"" + to + "\"/>");
    };
    Reply all = list("");
    ASSERT_TRUE(all.ok()) << all.raw;
    EXPECT_EQ(all.rows(), 3);
    EXPECT_EQ(list("Krak&#243;w").rows(), 2);
    // The whole last day counts.
    EXPECT_EQ(list("", "2026-12-02").rows(), 2);
    EXPECT_FALSE(list("", "31-12-2026").ok());

    // An operator of Kraków without the contact right under rights control.
    Reply city = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Krak&#243;w\" PRZESTRZEN=\"GRUPA\"/>");
    ASSERT_TRUE(city.ok()) << city.raw;
    // Saved with the cities he serves, as the operator window saves him.
    ASSERT_TRUE(
        Send("<OPERATOR_NOWY USER_NAME=\"jan\" HASLO=\"" + Md5("haslo") +
             "\" IMIE=\"Jan\" NAZWISKO=\"Nowak\" TYP=\"0\" STATUS=\"1\"><KTG_LISTA TYP_AKCJI=\"ZAPIS\">"
             "<KTG_LISTA_NOWA TYP=\"1\"/><KATEGORIA ID=\"" +
             std::to_string(city.id()) + "\"/></KTG_LISTA></OPERATOR_NOWY>")
            .ok());
    const long long jan = std::stoll(Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = 'jan'"));
    SwitchRightsControlOn();
    SaveOwnRights(jan, {68});
    ASSERT_TRUE(LogIn("jan", "haslo").ok());
    Reply own = list("");
    ASSERT_TRUE(own.ok()) << own.raw;
    EXPECT_EQ(own.rows(), 2);
    EXPECT_EQ(own.raw.find("E_MAIL"), std::string::npos) << own.raw;
    EXPECT_EQ(own.raw.find("600100"), std::string::npos) << own.raw;
    // Another city asked for gives nothing of it.
    EXPECT_EQ(list("Warszawa").rows(), 0);
    // Without the download's right the download is refused.
    EXPECT_FALSE(Download("ZAPIS", "2026-12-01", "2026-12-31").ok());
    EXPECT_FALSE(
        Send("<KONTAKT TYP_AKCJI=\"LISTA_ZAREJESTROWANI\" STATUS=\"1\" LISTA_MIAST=\"\" DATA_OD=\"\"/>")
            .ok());
}

// New records tell the operators linked to their city, while the kind's
// options have it on, at most once within the options' gap.
TEST_F(WebEnrolmentsTest, NewRecordsTellTheCitysOperatorsOncePerGap)
{
    std::string city[2];
    for (int i : {0, 1})
    {
        Reply r = Send(std::string("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"") +
                       (i == 0 ? "Krak&#243;w" : "Warszawa") + "\" PRZESTRZEN=\"GRUPA\"/>");
        ASSERT_TRUE(r.ok()) << r.raw;
        city[i] = std::to_string(r.id());
    }
    const std::string ewa = std::to_string(AddOperator("ewa", "haslo"));
    for (const auto& [branch, kind] : {std::pair{city[0], 1}, {city[1], 1}, {city[0], 6}})
        ASSERT_TRUE(Send("<OPERATOR_KTG TYP_AKCJI=\"DODAJ\" ID_OPERATOR=\"" + ewa + "\" ID_KATEGORIA=\"" +
                         branch + "\" TYP=\"" + std::to_string(kind) + "\"/>")
                        .ok());
    const auto options = [](const char* group, int active, int gap)
    {
        ASSERT_TRUE(
            Send(SettingsSave(group, std::string("<PARAMETR_ZAPISZ GRUPA=\"") + group +
                                         "\" NAZWA=\"PowiadamianieAktywne\" WARTOSC_INT=\"" +
                                         std::to_string(active) + "\"/><PARAMETR_ZAPISZ GRUPA=\"" + group +
                                         "\" NAZWA=\"CzasMiedzyPowiadomieniami\" WARTOSC_INT=\"" +
                                         std::to_string(gap) + "\"/>"))
                .ok());
    };
    const auto told = [&]
    { return Scalar("SELECT COUNT(*) FROM SZYBKA_WIADOMOSC WHERE ID_OPERATOR = " + ewa); };
    // Off: Warszawa's new enrolment tells nobody.
    options("WWW_OPCJE", 0, 60);
    ASSERT_TRUE(Download("ZAPIS", "2026-12-02", "2026-12-02").ok());
    EXPECT_EQ(told(), "0");
    // On: Kraków's first tells; its next within the hour does not, nor a
    // download bringing nothing new.
    options("WWW_OPCJE", 1, 60);
    Reply first = Download("ZAPIS", "2026-12-01", "2026-12-01");
    ASSERT_TRUE(first.ok()) << first.raw;
    EXPECT_EQ(first.desc(), "Pobrano nowych rekordów: 1");
    EXPECT_EQ(told(), "1");
    EXPECT_EQ(Scalar("SELECT TEKST FROM SZYBKA_WIADOMOSC"), "Nowe zapisy ze strony WWW (Kraków): 1");
    ASSERT_TRUE(Download("ZAPIS", "2026-12-01", "2026-12-03").ok());
    ASSERT_TRUE(Download("ZAPIS", "2026-12-01", "2026-12-31").ok());
    EXPECT_EQ(told(), "1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ZAPIS"), "3");
    // The enquiries keep their own options and links.
    options("KONTAKT_OPC", 1, 0);
    ASSERT_TRUE(Download("KONTAKT", "2026-12-01", "2026-12-31").ok());
    EXPECT_EQ(told(), "2");
    EXPECT_EQ(Scalar("SELECT max(TEKST) FROM SZYBKA_WIADOMOSC"), "Nowe zapisy ze strony WWW (Kraków): 1");
    EXPECT_EQ(Scalar("SELECT min(TEKST) FROM SZYBKA_WIADOMOSC"), "Nowe kontakty ze strony WWW (Kraków): 1");
}

// The site is asked with nothing of the database held: another
// workstation's write goes through at once while this download waits for a
// slow site, and the download then stores its records.
TEST_F(WebEnrolmentsTest, ASlowSiteHoldsNoOtherWorkstationsWrite)
{
    Steer(R"({"/api/pobranie": {"czekaj": 6}})");
    const std::size_t before = Downloads();
    Send("<BAZA_ZAMKNIJ/>");
    const pid_t child = ::fork();
    if (child == 0)
    {
        const bool in =
            Send("<BAZA_OTWORZ " + Where() + " WWW_ADRES=\"" + site->Address() + "\" WWW_HASLO=\"" +
                 szk::test::StandInSite::Key() + "\" WWW_CA=\"" + site->File("ca.pem") + "\"/>")
                .ok() &&
            LogIn("admin", "tajne").ok();
        const bool ok = in && Download("ZAPIS", "2026-12-01", "2026-12-31").ok();
        Send("<BAZA_ZAMKNIJ/>");
        ::_exit(ok ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    ASSERT_TRUE(SiteAsked(before));
    // The log-in writes too: timed with the write.
    const auto start = Clock::now();
    OpenWithSite(site->Address());
    Reply write = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Radom\" PRZESTRZEN=\"GRUPA\"/>");
    const long long spent = MsSince(start);
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(write.ok()) << write.raw;
    EXPECT_LT(spent, 3000) << "the write waited for the other workstation's download";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ZAPIS"), "3");
}

// A STOP ends a download the site does not answer within about a second,
// nothing stored; a download sent again under its write key is answered
// from the key without asking the site twice.
TEST_F(WebEnrolmentsTest, StopEndsAHangingDownloadAndAKeyedOneRunsOnce)
{
    Steer(R"({"/api/pobranie": {"czekaj": 30}})");
    const std::size_t before = Downloads();
    std::atomic<bool> done{false};
    Reply stopped;
    std::thread worker(
        [&]
        {
            stopped = Download("ZAPIS", "2026-12-01", "2026-12-31");
            done = true;
        });
    const bool asked = SiteAsked(before);
    const auto stopAt = Clock::now();
    InformacjaZwrotna("STOP");
    while (!done && MsSince(stopAt) < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const long long spent = MsSince(stopAt);
    worker.join();
    ASSERT_TRUE(asked);
    EXPECT_LT(spent, 1500);
    EXPECT_EQ(stopped.desc(), "Przerwano na żądanie użytkownika");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ZAPIS"), "0");

    Steer("");
    const std::string keyed = "<ZAPIS TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"2026-12-01\" "
                              "DATA_KONIEC=\"2026-12-31\" KLUCZ_ZAPISU=\"pobranie-1\"/>";
    Reply first = Send(keyed);
    ASSERT_TRUE(first.ok()) << first.raw;
    const std::size_t asks = Downloads();
    Reply again = Send(keyed);
    EXPECT_EQ(again.desc(), first.desc());
    EXPECT_EQ(Downloads(), asks);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ZAPIS"), "3");
    // The site's refusal and a connection dropped are told, nothing stored.
    for (const char* steer : {R"({"/api/pobranie": {"kod": 503}})", R"({"/api/pobranie": {"zerwij": true}})"})
    {
        Steer(steer);
        Reply refused = Download("KONTAKT", "", "");
        EXPECT_FALSE(refused.ok()) << steer;
        EXPECT_NE(refused.desc().find("WWW"), std::string::npos) << refused.raw;
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KONTAKT"), "0");
}
} // namespace
} // namespace szk::engine::test
