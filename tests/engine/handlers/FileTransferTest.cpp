// A file of the server's file folder delivered into a file the client made
// in the temporary folder; names leaving the folder and targets outside the
// temporary folder are refused.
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

} // namespace
} // namespace szk::engine::test
