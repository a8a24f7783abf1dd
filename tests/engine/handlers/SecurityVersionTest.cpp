// The version record and the upload of a version package: administrators
// only, a bare file name inside the version folder.
#include "HandlerFixture.h"

#include <fstream>
#include <iterator>

namespace szk::engine::test
{

// Checks how a version package reaches the version folder and how the version record is set and
// read back, by sending command text to the engine and judging the replies. Two roads are covered:
// PLIK followed by WERSJA_USTAW, where the upload has to come before the record that names the
// file, and SERWER_AKTUALIZUJ, which takes the program and version from the package's own header.
// On both roads WERSJA_DANE reads the result. Tests start with an administrator's rights and log
// in as another operator near the end, because the new login holds for the commands after it.
class SecurityVersionTest : public HandlerFixture
{
};

TEST_F(SecurityVersionTest, RecordAndUploadForAdministratorsOnly)
{
    // A program without a record: an answer with an empty version.
    Reply none = Send("<WERSJA_DANE PROGRAM=\"INNY\" />");
    ASSERT_TRUE(none.ok()) << none.raw;
    EXPECT_EQ(none.field("SYMBOL"), "");

    const std::string local = (std::filesystem::temp_directory_path() / "szk-wersja-test.pkg").string();
    std::ofstream(local) << "pakiet";
    // Each call sends the same local file and changes only the name asked for on the server, so a
    // differing outcome comes from that name or from who is logged in.
    const auto upload = [&local](const std::string& server) {
        return Send("<PLIK AKCJA=\"ODBIERZ\" PLIK_KLIENT=\"" + local + "\" PLIK_SERWER=\"" + server +
                    "\" />");
    };
    // Names that would leave the version folder, or are no bare name (a bare
    // name alone is a file sent by "Wyślij plik": FileTransferTest).
    for (const char* hostile : {"WERSJE\\..\\baza.fdb", "..\\x.pkg", "/tmp/x.pkg", "WERSJE\\a\\b.pkg",
                                "INNE\\x.pkg", "WERSJE\\.ukryty", "WERSJE\\a b.pkg"})
        EXPECT_FALSE(upload(hostile).ok()) << hostile;
    EXPECT_FALSE(Send("<WERSJA_USTAW PROGRAM=\"P\" SYMBOL=\"5.0\" PLIK=\"..\\baza.fdb\"/>").ok());
    // The record names only a file that is there.
    EXPECT_FALSE(Send("<WERSJA_USTAW PROGRAM=\"P\" SYMBOL=\"5.0\" PLIK=\"brak.pkg\"/>").ok());

    // These steps need an upload that succeeds. A server database is left out here;
    // ServerUpdateTest first gives it a file folder.
    if (!OnServer())
    {
        Reply sent = upload("WERSJE\\p-5.0.pkg");
        ASSERT_TRUE(sent.ok()) << sent.raw;
        // The upload names the folder as well, WERSJE\p-5.0.pkg, while the record takes the bare
        // p-5.0.pkg.
        Reply set = Send("<WERSJA_USTAW PROGRAM=\"P\" SYMBOL=\"5.0\" PLIK=\"p-5.0.pkg\"/>");
        ASSERT_TRUE(set.ok()) << set.raw;
        Reply read = Send("<WERSJA_DANE PROGRAM=\"P\" />");
        EXPECT_EQ(read.field("SYMBOL"), "5.0");
        EXPECT_EQ(read.field("PLIK"), "p-5.0.pkg");
    }

    // From here the session is jnowak's: upload and WERSJA_USTAW are refused, reading the record
    // is not. On a file database p-5.0.pkg exists by now, so a missing file cannot explain the
    // second refusal.
    AddOperator("jnowak", "haslo1");
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    EXPECT_FALSE(upload("WERSJE\\q.pkg").ok());
    EXPECT_FALSE(Send("<WERSJA_USTAW PROGRAM=\"P\" SYMBOL=\"6.0\" PLIK=\"p-5.0.pkg\"/>").ok());
    EXPECT_TRUE(Send("<WERSJA_DANE PROGRAM=\"P\" />").ok());
    std::filesystem::remove(local);
}

TEST_F(SecurityVersionTest, VersionIsDigitsAndSingleDotsOnly)
{
    // Each symbol breaks the form in one way: a sign, an empty part beside a dot, a blank, a comma
    // or a letter.
    for (const char* symbol : {"-1.5", "+2.0", "1..2", ".5", "5.", " 5.0", "5.0 ", "1,5", "0x10", "5.0a"})
    {
        Reply r = Send(std::string("<WERSJA_USTAW PROGRAM=\"P\" SYMBOL=\"") + symbol + "\" PLIK=\"p.pkg\"/>");
        EXPECT_FALSE(r.ok()) << symbol;
        // No p.pkg has been uploaded at this point, so a refusal alone would prove little; the
        // reply's text shows that the symbol was the reason.
        EXPECT_NE(r.desc().find("tylko cyfry"), std::string::npos) << symbol << ": " << r.desc();
    }
    EXPECT_FALSE(Send("<WERSJA_USTAW PROGRAM=\"P\" SYMBOL=\"\" PLIK=\"p.pkg\"/>").ok());
    if (OnServer())
        return;
    const std::string local = (std::filesystem::temp_directory_path() / "szk-wersja-cyfry.pkg").string();
    std::ofstream(local) << "pakiet";
    ASSERT_TRUE(
        Send("<PLIK AKCJA=\"ODBIERZ\" PLIK_KLIENT=\"" + local + "\" PLIK_SERWER=\"WERSJE\\p.pkg\" />").ok());
    std::filesystem::remove(local);
    // Parts may have several digits and there may be more than two of them; the symbol comes back
    // as the same text.
    Reply set = Send("<WERSJA_USTAW PROGRAM=\"P\" SYMBOL=\"10.0.12\" PLIK=\"p.pkg\"/>");
    ASSERT_TRUE(set.ok()) << set.raw;
    EXPECT_EQ(Send("<WERSJA_DANE PROGRAM=\"P\" />").field("SYMBOL"), "10.0.12");
}

} // namespace szk::engine::test

namespace szk::engine::test
{
namespace
{
// "Aktualizuj serwer": a package sent by "Wyślij plik" into the server's
// file folder, published as the program version; a server database keeps
// its files in the folder its workstation names.
class ServerUpdateTest : public HandlerFixture
{
protected:
    // A server database is opened again with a file folder inside the test's own directory, and
    // the administrator then logs in again. The guard is needed because a failed ASSERT or a skip
    // in the base SetUp returns only from that method, not from this one.
    void SetUp() override
    {
        HandlerFixture::SetUp();
        if (OnServer() && !HasFailure() && !IsSkipped())
        {
            ASSERT_TRUE(
                Send("<BAZA_OTWORZ " + Where() + " FOLDER_PLIKOW=\"" + (dir_ / "pliki").string() + "\"/>")
                    .ok());
            ASSERT_TRUE(LogIn("admin", "tajne").ok());
        }
    }

    // Builds a header of three lines, a blank line that ends it, and 72 bytes of content:
    // "archiwum" and 64 letters. The refused bez-podpisu.pkg has the same kind of header with
    // nothing after the blank line.
    static std::string Package(const std::string& program, const std::string& version)
    {
        return "SZKPKG1\nPROGRAM " + program + "\nWERSJA " + version + "\n\narchiwum" + std::string(64, 's');
    }

    Reply SendFile(const std::string& name, const std::string& bytes)
    {
        const std::string local = (dir_ / ("lokalny-" + name)).string();
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the command names the file.
        std::ofstream(local, std::ios::binary) << bytes;
        return Send("<PLIK AKCJA=\"ODBIERZ\" PLIK_KLIENT=\"" + local + "\" PLIK_SERWER=\"" + name + "\" />");
    }

    // The text in more is pasted in as it stands, so it must start with a space and hold whole
    // attributes, such as PROGRAM="INNY".
    static Reply Update(const std::string& name, const std::string& more = "")
    {
        return Send("<SERWER_AKTUALIZUJ PLIK=\"" + name + "\"" + more + " />");
    }
};

TEST_F(ServerUpdateTest, SentPackageIsPublishedAsTheVersion)
{
    const std::string package = Package("VEXON_K_1.2", "9.1");
    ASSERT_TRUE(SendFile("wersja-9.1.pkg", package).ok());
    Reply done = Update("wersja-9.1.pkg", " PROGRAM=\"VEXON_K_1.2\"");
    ASSERT_TRUE(done.ok()) << done.raw;
    EXPECT_NE(done.desc().find("9.1"), std::string::npos) << done.desc();
    Reply version = Send("<WERSJA_DANE PROGRAM=\"VEXON_K_1.2\" />");
    EXPECT_EQ(version.field("SYMBOL"), "9.1");
    EXPECT_EQ(version.field("PLIK"), "wersja-9.1.pkg");
    // Publishing puts the package into WERSJE under the same name, byte for byte.
    std::ifstream in(dir_ / "pliki" / "WERSJE" / "wersja-9.1.pkg", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), package);

    // All three files are accepted when sent; their content is judged only when they are to be
    // published.
    ASSERT_TRUE(SendFile("tekst.txt", "zwykły tekst").ok());
    ASSERT_TRUE(SendFile("zla-wersja.pkg", Package("VEXON_K_1.2", "9.x")).ok());
    ASSERT_TRUE(SendFile("bez-podpisu.pkg", "SZKPKG1\nPROGRAM VEXON_K_1.2\nWERSJA 9.2\n\n").ok());
    // Each row carries a piece of the expected reply, so a refusal for some other reason fails
    // too. The last row names a good package that only the PROGRAM attribute rules out.
    const struct
    {
        std::string name, more, why;
    } refused[] = {
        {"brak.pkg", "", "Nie znaleziono"},
        {"WERSJE\\wersja-9.1.pkg", "", "bez folderów"},
        {"..\\baza.fdb", "", "bez folderów"},
        {".klucz_hasel", "", "bez folderów"},
        {"tekst.txt", "", "nie jest pakietem"},
        {"bez-podpisu.pkg", "", "nie jest pakietem"},
        {"zla-wersja.pkg", "", "oznaczenie wersji"},
        {"wersja-9.1.pkg", " PROGRAM=\"INNY\"", "innego programu"},
    };
    for (const auto& r : refused)
    {
        Reply reply = Update(r.name, r.more);
        EXPECT_FALSE(reply.ok()) << r.name;
        EXPECT_NE(reply.desc().find(r.why), std::string::npos) << r.name << ": " << reply.desc();
    }
    EXPECT_EQ(Send("<WERSJA_DANE PROGRAM=\"VEXON_K_1.2\" />").field("SYMBOL"), "9.1");

    // An administrator's operation, with or without rights control.
    ASSERT_TRUE(SendFile("wersja-9.2.pkg", Package("VEXON_K_1.2", "9.2")).ok());
    // The 9.2 package was sent while the administrator was logged in, so the refusal below is
    // about the operator and not about a missing file.
    AddOperator("jnowak", "haslo1");
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    EXPECT_FALSE(Update("wersja-9.2.pkg").ok());
    EXPECT_EQ(Send("<WERSJA_DANE PROGRAM=\"VEXON_K_1.2\" />").field("SYMBOL"), "9.1");
}
} // namespace
} // namespace szk::engine::test
