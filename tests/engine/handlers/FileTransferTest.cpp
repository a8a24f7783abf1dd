// A file of the server's file folder delivered into a file the client made
// in the temporary folder; names leaving the folder and targets outside the
// temporary folder are refused. A server database's folder is the one the
// workstation's configuration names (FOLDER_PLIKOW of BAZA_OTWORZ).
#include "HandlerFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace szk::engine::test
{
namespace
{

class FileTransferTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        if (OnServer() && !HasFailure() && !IsSkipped())
        {
            ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + Folder((dir_ / "pliki").string()) + "/>").ok());
            ASSERT_TRUE(LogIn("admin", "tajne").ok());
        }
    }
    static std::string Folder(const std::string& folder) { return " FOLDER_PLIKOW=\"" + folder + "\""; }
    std::string Read(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::string Command(const std::string& client, const std::string& server)
    {
        return "<PLIK AKCJA=\"WYSLIJ\" PLIK_KLIENT=\"" + client + "\" PLIK_SERWER=\"" + server + "\"/>";
    }
};

TEST_F(FileTransferTest, ServerFileIsDeliveredIntoTheClientsFile)
{
    const std::filesystem::path folder = dir_ / "pliki" / "img";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "logo.png", std::ios::binary) << "PNGDATA";
    std::ofstream(dir_ / "tajne.txt") << "secret";
    std::filesystem::create_symlink(dir_ / "tajne.txt", folder / "link.png");
    const std::string target = (dir_ / "img-target.png").string();
    std::ofstream(target) << "";

    Reply sent = Send(Command(target, "img\\logo.png"));
    ASSERT_TRUE(sent.ok()) << sent.raw;
    EXPECT_EQ(Read(target), "PNGDATA");

    struct Refused
    {
        std::string command, why;
    } refused[] = {
        {Command(target, "..\\tajne.txt"), "a name leaving the folder"},
        {Command(target, (dir_ / "tajne.txt").string()), "an absolute server name"},
        {Command(target, "img/link.png"), "a link out of the folder"},
        {Command(target, "img/brak.png"), "a missing file"},
        {Command((dir_ / "nowy.png").string(), "img/logo.png"), "a target the client did not make"},
        {Command("/etc/hostname", "img/logo.png"), "a target outside the temporary folder"},
        {Command("wzgledny.png", "img/logo.png"), "a relative target"},
    };
    for (const Refused& r : refused)
    {
        std::ofstream(target, std::ios::trunc) << "";
        Reply reply = Send(r.command);
        EXPECT_FALSE(reply.ok()) << r.why;
        EXPECT_EQ(Read(target), "") << r.why;
    }
}

TEST_F(FileTransferTest, ServerDatabaseUsesOnlyItsConfiguredFolder)
{
    if (!OnServer())
        GTEST_SKIP() << "a server database only";
    std::filesystem::create_directories(dir_ / "pliki");
    std::ofstream(dir_ / "pliki" / "a.txt") << "A";
    const std::string target = (dir_ / "a-target.txt").string();
    std::ofstream(target) << "";

    // Another folder is another place: the session opened before ends.
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + Folder("/") + "/>").ok());
    EXPECT_FALSE(Send(Command(target, "etc/hostname")).ok());
    EXPECT_EQ(Read(target), "");

    struct Case
    {
        std::string folder, why;
    } unconfigured[] = {{"", "no folder"}, {"pliki", "a relative folder"}};
    for (const Case& c : unconfigured)
    {
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + Folder(c.folder) + "/>").ok()) << c.why;
        ASSERT_TRUE(LogIn("admin", "tajne").ok()) << c.why;
        Reply reply = Send(Command(target, "a.txt"));
        EXPECT_FALSE(reply.ok()) << c.why;
        EXPECT_NE(reply.desc().find("folderu"), std::string::npos) << c.why << ": " << reply.raw;
        EXPECT_EQ(Read(target), "") << c.why;
    }
}

} // namespace
} // namespace szk::engine::test
