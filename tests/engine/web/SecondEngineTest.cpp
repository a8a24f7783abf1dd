// The second engine library as the client loads it: the web site's
// enrolments, details and status changes over HTTPS from the stand-in site,
// and the ways a transfer fails.
#include "../../support/StandInSite.h"
#include "BuildPaths.h"

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{
using Call = const char* (*)(const char*);

// windows-1250 bytes of the Polish letters the tests use.
const std::string kKrakow = "Krak\xf3w";

// Both suites share one loaded library and its settings, which outlive a single call, so a test
// that changes the settings affects what runs after it until Configure is called again. The
// library and the site are made once per suite, and the settings are put back before each test.
class SecondEngineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // RTLD_NOW resolves the symbols at load, so a missing one fails here with a dlerror text
        // instead of at a later call. RTLD_LOCAL keeps the library's names out of the lookup of
        // other libraries.
        library = dlopen((std::string(SZK_BUILD_DIR) + "/libszkengine2.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        // A failed dlsym leaves a null pointer, which SetUp catches before a test calls through
        // it.
        command = reinterpret_cast<Call>(dlsym(library, "Akcja"));
        progress = reinterpret_cast<Call>(dlsym(library, "InformacjaZwrotna"));
        site = new szk::test::StandInSite;
    }
    static void TearDownTestSuite()
    {
        delete site;
        // The derived fixture inherits these suite functions, so they run again for its suite and
        // build a new site there.
        site = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(command && progress);
        ASSERT_TRUE(site->Started());
        // Undoes whatever the previous test left in the library, such as an empty address or a
        // wrong key.
        Configure(site->File("ca.pem"));
    }

    // The answer is copied into a string at once, so a later call cannot change what the test
    // holds.
    static std::string Send(const std::string& text) { return command(text.c_str()); }
    static bool Ok(const std::string& answer)
    {
        return answer.find("<STATUS>OK</STATUS>") != std::string::npos;
    }
    // The defaults are evaluated at each call, so site must already exist. A fatal failure inside
    // returns from Configure only, and the caller goes on.
    static void Configure(const std::string& ca, const std::string& key = szk::test::StandInSite::Key(),
                          const std::string& address2 = site->Address(), int timeout = 20)
    {
        ASSERT_TRUE(Ok(Send("<USTAWIENIA_WWW ADRES_1=\"\" ADRES_2=\"" + address2 + "\" KLUCZ=\"" + key +
                            "\" CA=\"" + ca + "\" LIMIT_CZASU=\"" + std::to_string(timeout) + "\"/>")));
    }
    // The city goes into the attribute as it stands: the caller passes windows-1250 bytes and
    // escapes XML characters himself. The parameter site is the address number and hides the
    // fixture's member of that name.
    static std::string List(const std::string& city, int site = 2)
    {
        return Send("<?xml version=\"1.0\" encoding=\"windows-1250\"?><LISTA  MIASTO=\"" + city +
                    "\" STATUS_ID=\"4\" DATA_START=\"2026-11-01\" DATA_KONIEC=\"2026-12-31\" SRW_ADRES=\"" +
                    std::to_string(site) + "\"/>");
    }

    static inline void* library = nullptr;
    static inline Call command = nullptr;
    static inline Call progress = nullptr;
    static inline szk::test::StandInSite* site = nullptr;
};

TEST_F(SecondEngineTest, ListsDetailsAndStatusChangeReachTheSite)
{
    const std::string list = List(kKrakow);
    ASSERT_TRUE(Ok(list)) << list;
    EXPECT_NE(list.find("<PAR ROWS=\"3\" COLS=\"7\"/>"), std::string::npos) << list;
    EXPECT_NE(list.find("<td type=\"1\">ID</td><td type=\"1\">NAZWISKO</td>"), std::string::npos);
    // The site's UTF-8 comes back in windows-1250.
    EXPECT_NE(list.find("<td>Technik us\xb3ug</td>"), std::string::npos) << list;
    // The city left here as the single byte F3 for its accented letter, and the site must have
    // received it as UTF-8, the two bytes C3 B3.
    EXPECT_NE(site->Requests().find("\"miasto\": \"Kraków\", \"status\": 4"), std::string::npos)
        << site->Requests();

    const std::string details = Send("<DANE  ID=\"101\" SRW_ADRES=\"2\"/>");
    ASSERT_TRUE(Ok(details)) << details;
    EXPECT_NE(details.find("<REKORD><IMIE>Anna</IMIE><NAZWISKO>Kowalska</NAZWISKO>"), std::string::npos)
        << details;
    EXPECT_NE(details.find("<FORMY_REKLAMY><PAR ROWS=\"1\""), std::string::npos) << details;

    EXPECT_TRUE(Ok(Send("<STATUS_ZMIEN ID=\"101\" STATUS=\"2\" ID_VEXON=\"55\" SRW_ADRES=\"2\"/>")));
    // ID_VEXON travels as id_klient, and the three values are sent as JSON numbers, without
    // quotes.
    EXPECT_NE(site->Requests().find("{\"id\": 101, \"status\": 2, \"id_klient\": 55}"), std::string::npos);

    const std::string missing =
        Send("<STATUS_ZMIEN ID=\"999\" STATUS=\"2\" ID_VEXON=\"55\" SRW_ADRES=\"2\"/>");
    // The site's own refusal text is passed on behind a prefix naming the source.
    EXPECT_NE(missing.find("<STATUS>ERR</STATUS><DESC>Serwis WWW: Nie znaleziono zapisu</DESC>"),
              std::string::npos)
        << missing;
    // A value with quotes stays one value of the request.
    EXPECT_TRUE(Ok(List("Krak&quot;\xf3w")));
    // The XML entity is decoded to a plain quote first, then escaped with a backslash for JSON.
    EXPECT_NE(site->Requests().find("\"miasto\": \"Krak\\\"ów\""), std::string::npos) << site->Requests();
}

TEST_F(SecondEngineTest, FailuresEndCleanlyWithTheirReason)
{
    struct Case
    {
        const char* name;
        std::string ca, key, address;
        int timeout;
        // The city can also pick the site's behaviour: the deep answer row differs from a good
        // request in its city alone.
        std::string city;
        int site;
        // A part of the expected text in windows-1250. Literals are split after a hex escape where
        // the next letter is b, c or d, which would otherwise be read as another hex digit.
        const char* reason;
    };
    const std::string address = site->Address();
    const std::string plain = "http://" + address.substr(8);
    const Case cases[] = {
        {"another CA", site->File("ca-other.pem"), site->Key(), address, 20, kKrakow, 2, "certyfikat"},
        {"system CAs only", "", site->Key(), address, 20, kKrakow, 2, "certyfikat"},
        {"wrong key", site->File("ca.pem"), "zly", address, 20, kKrakow, 2, "Niepoprawny klucz"},
        {"slow site", site->File("ca.pem"), site->Key(), address, 1, "Wolne", 2, "w wyznaczonym czasie"},
        {"deep answer", site->File("ca.pem"), site->Key(), address, 20,
         "G\xb3\xea"
         "bokie",
         2, "zbyt zagnie"},
        {"unset site", site->File("ca.pem"), site->Key(), address, 20, kKrakow, 1, "Nie ustawiono adresu"},
        {"unknown site", site->File("ca.pem"), site->Key(), address, 20, kKrakow, 7, "Nieznany adres"},
        {"plain http elsewhere", site->File("ca.pem"), site->Key(), "http://example.org/", 20, kKrakow, 2,
         "https://"},
        // Plain http to this machine is let through (the site itself speaks TLS).
        {"plain http here", site->File("ca.pem"), site->Key(), plain, 20, kKrakow, 2,
         "B\xb3\xb9"
         "d po\xb3\xb9"
         "czenia"},
    };
    for (const Case& c : cases)
    {
        // Every row sets all four settings, so none inherits those of the row before.
        Configure(c.ca, c.key, c.address, c.timeout);
        const std::string answer = List(c.city, c.site);
        EXPECT_NE(answer.find("<STATUS>ERR</STATUS>"), std::string::npos) << c.name << ": " << answer;
        // The reason is checked besides the status, so a row failing for some other cause does not
        // pass.
        EXPECT_NE(answer.find(c.reason), std::string::npos) << c.name << ": " << answer;
    }
    // The program's dictionaries are taken whatever the site's settings.
    Configure(site->File("ca.pem"), site->Key(), "");
    EXPECT_TRUE(Ok(Send("<LISTA_PARAMETROW TYP=\"PLEC\"><PAR WARTOSC=\"K\" ID=\"1\"/></LISTA_PARAMETROW>")));
    // Malformed and unknown commands are refused.
    EXPECT_FALSE(Ok(Send("<LISTA")));
    EXPECT_FALSE(Ok(Send("<SKASUJ_WSZYSTKO/>")));
    EXPECT_FALSE(Ok(Send("<DANE ID=\"0\" SRW_ADRES=\"2\"/>")));
}
} // namespace
} // namespace szk::engine::test

namespace szk::engine::test
{
namespace
{
// Adds a fresh folder for each test to the shared library and site.
class SecondEngineFilesTest : public SecondEngineTest
{
protected:
    void SetUp() override
    {
        SecondEngineTest::SetUp();
        // A writable array is needed because mkdtemp puts the unique name over the X characters.
        // The folder it makes is open to its owner only, which the download requires of its
        // target.
        char folder[] = "/tmp/szk-get-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        dir = folder;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static std::string GetUrl(const std::string& url, const std::string& path)
    {
        return Send("<GET_URL URL=\"" + url + "\" PLIK=\"" + path + "\" />");
    }
    static std::string Read(const std::string& path)
    {
        // A file that cannot be opened reads as an empty string, so the size checks fail on it.
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::string dir;
};

TEST_F(SecondEngineFilesTest, ASiteFileGoesIntoAPrivateFolderOnly)
{
    const std::string url = site->Address() + "pliki/swiadectwo.png";
    const std::string into = dir + "/vex_1.png";
    const std::string fetched = GetUrl(url, into);
    ASSERT_TRUE(Ok(fetched)) << fetched;
    const std::string bytes = Read(into);
    EXPECT_EQ(bytes.size(), 8u + 256u);
    EXPECT_TRUE(bytes.starts_with("\x89PNG"));
    // Declares a zeroed variable, not a new type; the word struct is needed because stat is also a
    // function.
    struct stat info
    {
    };
    ASSERT_EQ(::stat(into.c_str(), &info), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Refused: another address, a way out of the site, a missing file, a
    // path not absolute, with "..", in a folder others may write, a link, a
    // file that exists (the one fetched above too).
    std::filesystem::create_symlink(dir + "/elsewhere", dir + "/link.png");
    std::ofstream(dir + "/stary.png") << "stary";
    const struct
    {
        // The row with ".." leads back into the same private folder, since substr(5) drops
        // "/tmp/", so only the dots can be the cause of its refusal.
        std::string url, path;
        // Texts are cut before the first Polish letter, so they compare as plain ASCII.
        const char* reason;
    } refused[] = {
        {"https://example.org/pliki/swiadectwo.png", dir + "/a.png", "nie nale"},
        {site->Address() + "pliki/../api/lista", dir + "/b.png", "nie nale"},
        {site->Address() + "pliki/brak.png", dir + "/c.png", "Nie ma takiego pliku"},
        {url, "vex_1.png", "Niepoprawna nazwa pliku"},
        {url, dir + "/../" + dir.substr(5) + "/d.png", "Niepoprawna nazwa pliku"},
        {url, "/tmp/szk-any.png", "Niepoprawna nazwa pliku"},
        {url, dir + "/link.png", "Plik docelowy ju"},
        {url, dir + "/stary.png", "Plik docelowy ju"},
        {url, into, "Plik docelowy ju"},
    };
    for (const auto& r : refused)
    {
        const std::string answer = GetUrl(r.url, r.path);
        EXPECT_FALSE(Ok(answer)) << r.url << " " << r.path;
        EXPECT_NE(answer.find(r.reason), std::string::npos) << r.path << ": " << answer;
    }
    // The link points at a name that does not exist; writing through it would have created that
    // file.
    EXPECT_FALSE(std::filesystem::exists(dir + "/elsewhere"));
    EXPECT_EQ(Read(dir + "/stary.png"), "stary");
    EXPECT_EQ(Read(into).size(), 8u + 256u);
    // A download the site answers with an error leaves no empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir + "/c.png"));
}

TEST_F(SecondEngineFilesTest, TheRegistersGradesAreCountedByItsService)
{
    // The service address and the password go with each call, so every refusal below needs only
    // one changed argument.
    const auto count = [](const std::string& service, const std::string& password, int id)
    {
        return Send("<DZN_OCENY_ILOSC USLUGA=\"" + service + "\" UZYTKOWNIK=\"dziennik\" HASLO=\"" +
                    password + "\"  ID_DZIENNIK=\"" + std::to_string(id) + "\"/>");
    };
    const std::string service = site->Address() + "dziennik/";
    const std::string seven = count(service, "tajne-dzn", 15);
    ASSERT_TRUE(Ok(seven)) << seven;
    EXPECT_NE(seven.find("<ILOSC_OCEN>7</ILOSC_OCEN>"), std::string::npos) << seven;
    // The address works without its closing slash too, and a register with no grades gives a count
    // of 0, not an error.
    EXPECT_NE(count(site->Address() + "dziennik", "tajne-dzn", 16).find("<ILOSC_OCEN>0</ILOSC_OCEN>"),
              std::string::npos);
    EXPECT_NE(count(service, "zle", 15).find("Niepoprawny u"), std::string::npos);
    EXPECT_NE(count("", "tajne-dzn", 15).find("Nie ustawiono adresu us"), std::string::npos);
    // The demand for https holds for this service's address as well as for the site's.
    EXPECT_NE(count("http://example.org/dziennik/", "tajne-dzn", 15).find("https://"), std::string::npos);
}
} // namespace
} // namespace szk::engine::test
