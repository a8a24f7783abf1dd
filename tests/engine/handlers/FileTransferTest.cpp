// A file of the server's file folder delivered into a file the client made
// in the temporary folder; names leaving the folder and targets outside the
// temporary folder are refused. A server database's folder is the one the
// workstation's configuration names (FOLDER_PLIKOW of BAZA_OTWORZ).
#include "HandlerFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace szk::engine::test
{
namespace
{

// Exercises the PLIK command in both directions and judges it by the bytes on disk. WYSLIJ copies
// a file of the folder "pliki" under dir_ into a client file, and ODBIERZ copies a client file
// into that folder. Each test lays out its files directly, sends commands through the fixture and
// reads the target back, because a refusal has to show both in the reply and in unchanged content.
// With a server database the folder must be named when the database is opened, and a log-in has to
// follow, so the set-up does both before a test begins.
class FileTransferTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // A fatal assertion leaves only the function it stands in, so the base set-up can fail or
        // skip and still return here. Without this check the commands below would run on a fixture
        // that is not ready.
        if (OnServer() && !HasFailure() && !IsSkipped())
        {
            // The folder travels as an attribute of BAZA_OTWORZ, so the database is opened again
            // to name it. The log-in comes second because opening with another folder ends the
            // session.
            ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + Folder((dir_ / "pliki").string()) + "/>").ok());
            ASSERT_TRUE(LogIn("admin", "tajne").ok());
        }
    }
    // The leading space lets the result be appended straight after Where(). An empty argument
    // still yields the attribute, with an empty value, which the "no folder" case relies on.
    static std::string Folder(const std::string& folder) { return " FOLDER_PLIKOW=\"" + folder + "\""; }
    // A path that cannot be opened gives an empty string, the same as an empty file. Tests that
    // expect "" therefore create the target first.
    std::string Read(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names are pasted in without XML escaping, so callers must pass paths free of quotes,
    // ampersands and angle brackets.
    static std::string Command(const std::string& client, const std::string& server)
    {
        return "<PLIK AKCJA=\"WYSLIJ\" PLIK_KLIENT=\"" + client + "\" PLIK_SERWER=\"" + server + "\"/>";
    }
};

TEST_F(FileTransferTest, ServerFileIsDeliveredIntoTheClientsFile)
{
    const std::filesystem::path folder = dir_ / "pliki" / "img";
    std::filesystem::create_directories(folder);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before any command is sent.
    std::ofstream(folder / "logo.png", std::ios::binary) << "PNGDATA";
    std::ofstream(dir_ / "tajne.txt") << "secret";
    // The link has an ordinary name inside the folder while its content lies outside, so looking
    // at the name alone cannot tell it from a proper picture.
    std::filesystem::create_symlink(dir_ / "tajne.txt", folder / "link.png");
    const std::string target = (dir_ / "img-target.png").string();
    // The target has to exist before the transfer. The "nowy.png" case below sends the same source
    // to a name nobody created and expects a refusal.
    std::ofstream(target) << "";

    // The name sent is img\logo.png with one backslash, and it has to find img/logo.png on disk.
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
        // The successful transfer left PNGDATA in the target, so it is emptied before each case.
        // Otherwise the comparison with "" would fail whatever the command did.
        std::ofstream(target, std::ios::trunc) << "";
        Reply reply = Send(r.command);
        EXPECT_FALSE(reply.ok()) << r.why;
        EXPECT_EQ(Read(target), "") << r.why;
    }
}

TEST_F(FileTransferTest, HostileTargetsAndSourcesLeaveEveryFileAsItWas)
{
    namespace fs = std::filesystem;
    fs::create_directories(dir_ / "pliki" / "img");
    fs::create_directories(dir_ / "poza");
    std::ofstream(dir_ / "pliki" / "img" / "logo.png") << "PNGDATA";
    std::ofstream(dir_ / "poza" / "sekret.txt") << "sekret";
    // This file shares its name with the picture in the folder but holds other bytes, so a
    // transfer that followed "poza-link" would find something to deliver.
    std::ofstream(dir_ / "poza" / "logo.png") << "SEKRET";
    std::ofstream(dir_ / "cel.png") << "stary";
    // A hard link looks like a plain file of the temporary folder, yet writing into it would
    // change poza/sekret.txt as well. Only its link count of two gives it away.
    fs::create_hard_link(dir_ / "poza" / "sekret.txt", dir_ / "dowiazanie.txt");
    fs::create_symlink(dir_ / "poza" / "sekret.txt", dir_ / "link.txt");
    fs::create_symlink(dir_ / "poza", dir_ / "katalog-link");
    fs::create_symlink(dir_ / "poza", dir_ / "pliki" / "poza-link");
    fs::create_directories(dir_ / "folder");
    // Opening a FIFO normally waits for the other end, and nobody opens the other end here. That
    // is why every case below is also timed.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir_ / "pliki" / "fifo.png").c_str(), 0600), 0);
    const std::string target = (dir_ / "cel.png").string();

    struct Case
    {
        std::string target, server, why;
    };
    // In each case one side is wrong and the other is valid, either the existing picture as the
    // source or cel.png as the target, so the refusal can be put down to the reason given.
    std::vector<Case> cases = {
        {(dir_ / "dowiazanie.txt").string(), "img/logo.png", "a target of two links"},
        {(dir_ / "link.txt").string(), "img/logo.png", "a target that is a link"},
        {(dir_ / "katalog-link" / "sekret.txt").string(), "img/logo.png", "a target through a linked folder"},
        {(dir_ / "folder" / ".." / "poza" / "sekret.txt").string(), "img/logo.png", "a target with .."},
        {(dir_ / "fifo").string(), "img/logo.png", "a FIFO as the target"},
        {(dir_ / "folder").string(), "img/logo.png", "a folder as the target"},
        {(dir_ / "pliki" / "img" / "logo.png").string(), "img/logo.png", "the source as the target"},
        {target, "fifo.png", "a FIFO as the source"},
        {target, "img", "a folder as the source"},
        {target, "poza-link/logo.png", "a source through a linked folder"},
    };
    if (!OnServer())
    {
        cases.push_back({OwnPath(), "img/logo.png", "the database file"});
        cases.push_back({OwnPath() + "-wal", "img/logo.png", "the database's journal"});
    }
    // Every file of the test's folder, but the database's that change on
    // their own, with its content.
    auto files = [&]()
    {
        std::map<std::string, std::string> out;
        // The iterator does not descend into linked folders by default, so the files of "poza" are
        // counted once, under their real path.
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir_))
        {
            // is_regular_file follows links, so the separate is_symlink test is what drops
            // link.txt. FIFOs drop out too, as reading one would block. The prefix comparison
            // leaves out the database file and the names that extend it, such as the one ending in
            // "-wal".
            if (e.is_regular_file() && !e.is_symlink() && e.path().string().rfind(OwnPath(), 0) != 0)
                out[e.path().string()] = Read(e.path().string());
        }
        return out;
    };
    const std::map<std::string, std::string> before = files();
    // The database file is left out of the map, so its size is compared instead. For a server
    // database the zero is not used.
    const std::uintmax_t databaseSize = OnServer() ? 0 : fs::file_size(OwnPath());
    for (const Case& c : cases)
    {
        const auto start = std::chrono::steady_clock::now();
        Reply reply = Send(Command(c.target, c.server));
        EXPECT_FALSE(reply.ok()) << c.why;
        EXPECT_FALSE(reply.desc().empty()) << c.why;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.why;
        // The whole map is compared, so a write that lands in some other file of the folder, or a
        // file that appears or vanishes, fails the case as well.
        EXPECT_EQ(files(), before) << c.why;
    }
    if (!OnServer())
    {
        EXPECT_EQ(fs::file_size(OwnPath()), databaseSize);
    }
    EXPECT_TRUE(LogIn("admin", "tajne").ok()) << "the database still answers";
    // The same target and source that took part in refused cases now succeed together, replacing
    // "stary" with PNGDATA. This shows that the refusals came from the other half of each pair.
    EXPECT_TRUE(Send(Command(target, "img/logo.png")).ok());
    EXPECT_EQ(Read(target), "PNGDATA");
}

// A thread swaps the target, a folder on its way and a folder of the source
// between a file or folder and a link out while the transfers run: no write
// lands outside and nothing from outside is delivered.
TEST_F(FileTransferTest, LinksSwappedDuringTheTransferAreNeverFollowed)
{
    namespace fs = std::filesystem;
    const fs::path race = dir_ / "wyscig", outside = dir_ / "poza";
    fs::create_directories(race / "d");
    fs::create_directories(outside);
    fs::create_directories(dir_ / "pliki" / "img");
    fs::create_directories(dir_ / "pliki-zapas" / "img");
    // The two outside files differ in letter case on purpose: "sekret" lies where a misdirected
    // write would land, "SEKRET" where a misdirected read would fetch from.
    std::ofstream(outside / "cel.png") << "sekret";
    std::ofstream(outside / "logo.png") << "SEKRET";
    std::ofstream(dir_ / "pliki" / "img" / "logo.png") << "PNGDATA";
    std::ofstream(race / "cel.png") << "";
    std::ofstream(race / "d" / "cel.png") << "";

    std::atomic<bool> done{false};
    std::thread swapper(
        [&]()
        {
            // The error_code overloads keep a failed step from throwing, since an exception
            // leaving the thread's function would end the whole process. The next round simply
            // tries again.
            std::error_code ec;
            const fs::path img = dir_ / "pliki" / "img", saved = dir_ / "pliki-zapas" / "img-real";
            while (!done)
            {
                // The target: a link out, then a file again.
                fs::create_symlink(outside / "cel.png", race / "cel.tmp", ec);
                // A rename replaces the name in one step, so cel.png is at every moment either the
                // link or a file. The link is first made under another name because create_symlink
                // fails on one that exists.
                fs::rename(race / "cel.tmp", race / "cel.png", ec);
                std::ofstream(race / "cel.new") << "";
                fs::rename(race / "cel.new", race / "cel.png", ec);
                // A folder on the target's way.
                fs::rename(race / "d", race / "d-real", ec);
                // A folder cannot be replaced by a link in one step, so "d" is moved away first
                // and is missing for a moment. Transfers may meet the folder, the link or nothing.
                fs::create_symlink(outside, race / "d", ec);
                std::this_thread::yield();
                // Removing a link deletes only the link, so the files of "poza" stay for the
                // checks at the end.
                fs::remove(race / "d", ec);
                fs::rename(race / "d-real", race / "d", ec);
                // A folder on the source's way.
                fs::rename(img, saved, ec);
                // The real folder waits in "pliki-zapas", beside the served folder, so while the
                // link stands the picture has no name inside "pliki".
                fs::create_symlink(outside, img, ec);
                std::this_thread::yield();
                fs::remove(img, ec);
                fs::rename(saved, img, ec);
            }
        });
    // A refusal is a proper outcome while the names are changing, so the 600 transfers (300 rounds
    // of two targets) are counted instead of asserted one by one.
    int delivered = 0;
    for (int i = 0; i < 300; ++i)
    {
        for (const fs::path& target : {race / "cel.png", race / "d" / "cel.png"})
        {
            Reply reply = Send(Command(target.string(), "img/logo.png"));
            if (reply.ok())
                ++delivered;
            // This read may itself go through a link and return "sekret", which proves nothing.
            // Only "SEKRET" would mean that the outside source was delivered.
            EXPECT_NE(Read(target.string()), "SEKRET");
        }
    }
    // The flag is tested only at the top of the loop, so the last round runs to its end and puts
    // the real file and folders back. The checks below need that and must wait for the join.
    done = true;
    swapper.join();
    EXPECT_EQ(Read((outside / "cel.png").string()), "sekret");
    EXPECT_EQ(Read((outside / "logo.png").string()), "SEKRET");
    for (const fs::path& target : {race / "cel.png", race / "d" / "cel.png"})
    {
        const std::string content = Read(target.string());
        // Empty is allowed because the thread may have put a new file in place after the last
        // delivery. A part of the content, such as "PNGD", is not.
        EXPECT_TRUE(content.empty() || content == "PNGDATA") << content;
    }
    // Only "d" and names ending in .png may remain. A leftover cel.tmp or cel.new fails by its
    // extension, and "d-real" fails because it has none and is not "d".
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(race))
        EXPECT_EQ(e.path().extension(), e.path().filename() == "d" ? "" : ".png")
            << "left behind: " << e.path();
    // If every transfer had been refused, the checks above would pass without having tested
    // anything.
    EXPECT_GT(delivered, 0);
}

// "Wyślij plik" puts a file under its bare name into the folder and
// "Pobierz plik" takes it back; hidden files (the key of the stored
// passwords) go neither way, and only bare names are sent.
TEST_F(FileTransferTest, SentFileComesBackAndHiddenFilesStayOnTheServer)
{
    namespace fs = std::filesystem;
    fs::create_directories(dir_ / "pliki");
    std::ofstream(dir_ / "pliki" / ".klucz_hasel", std::ios::binary) << "KLUCZ";
    std::ofstream(dir_ / "cennik.xls", std::ios::binary) << "XLSDATA";
    const std::string source = (dir_ / "cennik.xls").string();
    // Only the server's name varies, the client's file is the same each time. The action is named
    // from the server's side: ODBIERZ receives, WYSLIJ sends.
    const auto upload = [&](const std::string& server) {
        return Send("<PLIK AKCJA=\"ODBIERZ\" PLIK_KLIENT=\"" + source + "\" PLIK_SERWER=\"" + server +
                    "\"/>");
    };

    Reply sent = upload("cennik.xls");
    ASSERT_TRUE(sent.ok()) << sent.raw;
    EXPECT_EQ(Read((dir_ / "pliki" / "cennik.xls").string()), "XLSDATA");
    const std::string target = (dir_ / "pobrany.xls").string();
    std::ofstream(target) << "";
    ASSERT_TRUE(Send(Command(target, "cennik.xls")).ok());
    EXPECT_EQ(Read(target), "XLSDATA");

    // In turn: a hidden name, a hidden name in a subfolder, a plain name in a subfolder, a step up
    // written with a backslash, and a bare name holding a space and a non-ASCII letter.
    for (const char* name : {".klucz_hasel", "img/.ukryty", "a/b.xls", "..\\x.xls", "zła nazwa.xls"})
        EXPECT_FALSE(upload(name).ok()) << name;
    EXPECT_EQ(Read((dir_ / "pliki" / ".klucz_hasel").string()), "KLUCZ");
    std::ofstream(target, std::ios::trunc) << "";
    EXPECT_FALSE(Send(Command(target, ".klucz_hasel")).ok());
    EXPECT_EQ(Read(target), "");

    // Under rights control the item's right is needed.
    const long long anna = AddOperator("anna", "haslo1");
    // Right 1239, which the next test uses for fetching, does not allow sending. Swapping it for
    // 1238 and logging in again makes the identical upload pass.
    SaveOwnRights(anna, {1239});
    SwitchRightsControlOn();
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    EXPECT_FALSE(upload("inny.xls").ok());
    SaveOwnRights(anna, {1238});
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    EXPECT_TRUE(upload("inny.xls").ok());
}

// Under rights control a file of the folder is fetched with "Pobierz
// plik"'s right; without it only what a workstation fetches on its own: the
// version the server offers and a report's pictures.
TEST_F(FileTransferTest, OnlyTheOfferedVersionAndPicturesAreFetchedWithoutTheRight)
{
    namespace fs = std::filesystem;
    std::ofstream(dir_ / "szk.pkg", std::ios::binary) << "PAKIET";
    std::ofstream(dir_ / "cennik.xls", std::ios::binary) << "XLSDATA";
    std::ofstream(dir_ / "logo.PNG", std::ios::binary) << "PNGDATA";
    // The lambda returns nothing because ASSERT_TRUE can only be used in a function without a
    // result.
    const auto upload = [&](const char* local, const std::string& server)
    {
        Reply r = Send("<PLIK AKCJA=\"ODBIERZ\" PLIK_KLIENT=\"" + (dir_ / local).string() +
                       "\" PLIK_SERWER=\"" + server + "\"/>");
        ASSERT_TRUE(r.ok()) << r.raw;
    };
    upload("szk.pkg", "WERSJE\\szk.pkg");
    // The same package is stored under two names, so the offered and the other version differ in
    // nothing but the name.
    upload("szk.pkg", "WERSJE\\stara.pkg");
    upload("cennik.xls", "cennik.xls");
    upload("logo.PNG", "logo.PNG");
    ASSERT_TRUE(Send("<WERSJA_USTAW PROGRAM=\"VEXON_K_1.2\" SYMBOL=\"4.86\" PLIK=\"szk.pkg\"/>").ok());

    const long long anna = AddOperator("anna", "haslo1");
    SwitchRightsControlOn();
    const std::string target = (dir_ / "pobrany").string();
    const struct
    {
        const char* server;
        const char* bytes; // nullptr: refused
    } withoutRight[] = {
        {"WERSJE\\szk.pkg", "PAKIET"}, {"logo.PNG", "PNGDATA"}, {"cennik.xls", nullptr},
        {"WERSJE/stara.pkg", nullptr}, {"brak.xls", nullptr}, // a missing file told as a file of another's
    };
    // Anna holds only the right to send, so what she fetches here comes through the exceptions for
    // the offered version and pictures.
    LogInWithOwnRights(anna, "anna", "haslo1", {1238});
    for (const auto& c : withoutRight)
    {
        std::ofstream(target, std::ios::trunc) << "";
        Reply r = Send(Command(target, c.server));
        EXPECT_EQ(r.ok(), c.bytes != nullptr) << c.server << "\n" << r.raw;
        EXPECT_EQ(Read(target), c.bytes ? c.bytes : "") << c.server;
        if (!c.bytes)
        {
            // The missing brak.xls has to get the same words as the existing cennik.xls, so the
            // reply does not reveal which names exist.
            EXPECT_EQ(r.desc(), "Brak uprawnień do wykonania tej operacji") << c.server;
        }
    }

    // With 1239 in place of 1238, the two existing files refused above are delivered.
    LogInWithOwnRights(anna, "anna", "haslo1", {1239});
    for (const char* server : {"cennik.xls", "WERSJE/stara.pkg"})
    {
        std::ofstream(target, std::ios::trunc) << "";
        EXPECT_TRUE(Send(Command(target, server)).ok()) << server;
        EXPECT_NE(Read(target), "") << server;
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
    // No log-in follows the reopening, so the old session must not carry over. Under the folder
    // "/" this name would lead to /etc/hostname.
    EXPECT_FALSE(Send(Command(target, "etc/hostname")).ok());
    EXPECT_EQ(Read(target), "");

    struct Case
    {
        std::string folder, why;
    } unconfigured[] = {{"", "no folder"}, {"pliki", "a relative folder"}};
    for (const Case& c : unconfigured)
    {
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + Folder(c.folder) + "/>").ok()) << c.why;
        // Logging in first rules out a missing session as the cause, which leaves the folder as
        // the reason for the refusal.
        ASSERT_TRUE(LogIn("admin", "tajne").ok()) << c.why;
        Reply reply = Send(Command(target, "a.txt"));
        EXPECT_FALSE(reply.ok()) << c.why;
        // The refusal says where the workstation names the folder.
        for (const char* where : {"folderu", "szkola.ini", "pliki="})
            EXPECT_NE(reply.desc().find(where), std::string::npos) << c.why << ": " << reply.raw;
        EXPECT_EQ(Read(target), "") << c.why;
    }
}

} // namespace
} // namespace szk::engine::test
