// The version record and the upload of a version package: administrators
// only, a bare file name inside the version folder.
#include "HandlerFixture.h"

#include <fstream>

namespace szk::engine::test
{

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

    if (!OnServer())
    {
        Reply sent = upload("WERSJE\\p-5.0.pkg");
        ASSERT_TRUE(sent.ok()) << sent.raw;
        Reply set = Send("<WERSJA_USTAW PROGRAM=\"P\" SYMBOL=\"5.0\" PLIK=\"p-5.0.pkg\"/>");
        ASSERT_TRUE(set.ok()) << set.raw;
        Reply read = Send("<WERSJA_DANE PROGRAM=\"P\" />");
        EXPECT_EQ(read.field("SYMBOL"), "5.0");
        EXPECT_EQ(read.field("PLIK"), "p-5.0.pkg");
    }

    AddOperator("jnowak", "haslo1");
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    EXPECT_FALSE(upload("WERSJE\\q.pkg").ok());
    EXPECT_FALSE(Send("<WERSJA_USTAW PROGRAM=\"P\" SYMBOL=\"6.0\" PLIK=\"p-5.0.pkg\"/>").ok());
    EXPECT_TRUE(Send("<WERSJA_DANE PROGRAM=\"P\" />").ok());
    std::filesystem::remove(local);
}

TEST_F(SecurityVersionTest, VersionIsDigitsAndSingleDotsOnly)
{
    for (const char* symbol : {"-1.5", "+2.0", "1..2", ".5", "5.", " 5.0", "5.0 ", "1,5", "0x10", "5.0a"})
    {
        Reply r = Send(std::string("<WERSJA_USTAW PROGRAM=\"P\" SYMBOL=\"") + symbol + "\" PLIK=\"p.pkg\"/>");
        EXPECT_FALSE(r.ok()) << symbol;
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
    Reply set = Send("<WERSJA_USTAW PROGRAM=\"P\" SYMBOL=\"10.0.12\" PLIK=\"p.pkg\"/>");
    ASSERT_TRUE(set.ok()) << set.raw;
    EXPECT_EQ(Send("<WERSJA_DANE PROGRAM=\"P\" />").field("SYMBOL"), "10.0.12");
}

} // namespace szk::engine::test
