// Backups and restores of the open database, names confined to the folders
// of the database settings, the check of an additional database.
#include "HandlerFixture.h"

#include "BuildPaths.h"
#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace szk::engine::test
{
namespace
{

namespace fs = std::filesystem;

class DatabaseBackupTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        backups_ = Dir() / "kopie";
        databases_ = Dir() / "bazy";
        fs::create_directories(backups_);
        fs::create_directories(databases_);
        SaveFolders(backups_.string(), databases_.string());
    }

    void TearDown() override
    {
        for (const std::string& db : restored_)
            ServerSql("postgres", "DROP DATABASE IF EXISTS " + db + " WITH (FORCE)");
        HandlerFixture::TearDown();
    }

    fs::path Dir() const { return dir_; }

    // One command of another workstation: the engine tool, logged in as the
    // administrator, on this test's database; its exit code.
    int OtherWorkstation(const std::string& command) const
    {
        std::vector<std::string> vars = {"SZKENGINE_USER=admin", "SZKENGINE_PASSWORD=tajne"};
        if (OnServer())
        {
            vars.push_back(std::string("SZKENGINE_SERVER=") + TestEnv("SZK_PG_HOST"));
            vars.push_back(std::string("SZKENGINE_PORT=") + TestEnv("SZK_PG_PORT"));
            vars.push_back(std::string("SZKENGINE_SERVER_USER=") + TestEnv("SZK_PG_USER"));
        }
        std::vector<char*> env;
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        for (std::string& v : vars)
            env.push_back(v.data());
        env.push_back(nullptr);
        std::string tool = std::string(SZK_BUILD_DIR) + "/engine/szkengine-cli";
        std::string database = OnServer() ? database_ : path_;
        std::string text = command;
        char* argv[] = {tool.data(), database.data(), text.data(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int rc = posix_spawn(&pid, tool.c_str(), &quiet, nullptr, argv, env.data());
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        if (rc != 0 || waitpid(pid, &status, 0) < 0)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // As the database settings dialog saves them.
    void SaveFolders(const std::string& backups, const std::string& databases)
    {
        Reply r = Send(
            "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_KOPII\" "
            "WARTOSC_TEKST=\"" +
            backups + "\"/><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_BAZ_DOD\" WARTOSC_TEKST=\"" +
            databases + "\"/></PARAMETRY_ZAPISZ>");
        ASSERT_TRUE(r.ok()) << r.raw;
    }

    // A restored database's name, dropped after the test on the server.
    std::string RestoredName(const std::string& stem)
    {
        if (!OnServer())
            return stem + ".fdb";
        std::string db = "szk_odtw_" + std::to_string(::getpid()) + "_" + stem;
        restored_.push_back(db);
        return db;
    }

    std::string RestoredScalar(const std::string& name, const std::string& sql)
    {
        return OnServer() ? ServerSql(name, sql) : Scalar((databases_ / name).string(), sql);
    }

    fs::path backups_, databases_;
    std::vector<std::string> restored_;
};

constexpr const char* kChecksum =
    "SELECT count(*) || ':' || coalesce(sum(length(NAZWISKO) * ID_OPERATOR), 0) FROM OPERATOR";

TEST_F(DatabaseBackupTest, BackupWhileAnotherWorkstationWritesRestoresTheSameRows)
{
    for (int i = 0; i < 40; ++i)
        AddOperator("op" + std::to_string(i), "haslo" + std::to_string(i));
    // Another workstation keeps adding pairs of citizenships in one save each,
    // as the choice-list editor's "Dodaj wiele elementów" sends them.
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::atomic<bool> finished{false};
    std::thread writer(
        [&]
        {
            for (int i = 0; !stop && i < 2000; ++i)
            {
                std::string pair;
                for (const char* half : {"a", "b"})
                    pair += "<PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"OBYWATELSTWO\" NAZWA=\"EL_LISTY\" "
                            "WARTOSC_TEKST=\"para" +
                            std::string(half) + std::to_string(i) + "\" WARTOSC_INT=\"0\" STATUS=\"1\"/>";
                if (OtherWorkstation("<PARAMETRY_ZAPISZ>" + pair + "</PARAMETRY_ZAPISZ>") != 0)
                    break;
                ++written;
            }
            finished = true;
        });
    while (written < 20 && !finished)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (written < 20)
    {
        writer.join();
        FAIL() << "the other workstation's saves failed";
    }
    Reply backup = Send("<BAZA_BACKUP PLIK=\"" + backups_.string() + "\\kopia.bac\" OPCJE=\"\"/>");
    stop = true;
    writer.join();
    ASSERT_TRUE(backup.ok()) << backup.raw;
    EXPECT_NE(backup.raw.find("Kopia wykonana poprawnie"), std::string::npos);
    ASSERT_TRUE(fs::exists(backups_ / "kopia.bac"));
    // Nothing but the finished file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(backups_), fs::directory_iterator{}), 1);
    // A file that stands alone: no write-ahead log of the source's kept.
    if (!OnServer())
    {
        EXPECT_EQ(Scalar((backups_ / "kopia.bac").string(), "PRAGMA journal_mode"), "delete");
    }

    std::string name = RestoredName("odtworzona");
    Reply restore = Send("<BAZA_ODTWORZ PLIK_KOPII=\"kopia.bac\" PLIK_BAZY=\"" + databases_.string() + "/" +
                         name + "\" OPCJE=\"\"/>");
    ASSERT_TRUE(restore.ok()) << restore.raw;
    EXPECT_EQ(RestoredScalar(name, kChecksum), Scalar(kChecksum));
    const std::string ours = " FROM PARAMETR WHERE GRUPA = 'OBYWATELSTWO' AND WARTOSC_TEKST LIKE 'para%'";
    std::string pairs = RestoredScalar(name, "SELECT count(*) % 2" + ours);
    EXPECT_EQ(pairs, "0");
    int copied = std::stoi(RestoredScalar(name, "SELECT count(*)" + ours));
    EXPECT_GE(copied, 40);

    // The restored database is not overwritten unless asked, the open one never.
    Reply again = Send("<BAZA_ODTWORZ PLIK_KOPII=\"kopia.bac\" PLIK_BAZY=\"" + name + "\" OPCJE=\"\"/>");
    EXPECT_FALSE(again.ok());
    EXPECT_NE(again.desc().find("już istnieje"), std::string::npos) << again.raw;
    EXPECT_TRUE(
        Send("<BAZA_ODTWORZ PLIK_KOPII=\"kopia.bac\" PLIK_BAZY=\"" + name + "\" NADPISZ=\"1\" OPCJE=\"\"/>")
            .ok());
    // A second backup under the same name is refused and leaves the first.
    auto size = fs::file_size(backups_ / "kopia.bac");
    EXPECT_FALSE(Send("<BAZA_BACKUP PLIK=\"kopia.bac\" OPCJE=\"\"/>").ok());
    EXPECT_EQ(fs::file_size(backups_ / "kopia.bac"), size);
}

TEST_F(DatabaseBackupTest, RestoreNeverReplacesTheOpenDatabase)
{
    if (OnServer())
    {
        ASSERT_TRUE(Send("<BAZA_BACKUP PLIK=\"k.bac\" OPCJE=\"\"/>").ok());
        Reply r = Send("<BAZA_ODTWORZ PLIK_KOPII=\"k.bac\" PLIK_BAZY=\"" + database_ +
                       "\" NADPISZ=\"1\" OPCJE=\"\"/>");
        EXPECT_FALSE(r.ok());
        return;
    }
    ASSERT_TRUE(Send("<BAZA_BACKUP PLIK=\"k.bac\" OPCJE=\"\"/>").ok());
    SaveFolders(backups_.string(), fs::path(OwnPath()).parent_path().string());
    std::string before = Scalar(kChecksum);
    AddOperator("pozniej", "haslo");
    Reply r = Send("<BAZA_ODTWORZ PLIK_KOPII=\"k.bac\" PLIK_BAZY=\"" +
                   fs::path(OwnPath()).filename().string() + "\" NADPISZ=\"1\" OPCJE=\"\"/>");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(Scalar(kChecksum), before);
    EXPECT_EQ(Scalar("SELECT count(*) FROM OPERATOR WHERE USER_NAME = 'pozniej'"), "1");
}

TEST_F(DatabaseBackupTest, NamesOutsideTheFoldersAreRefused)
{
    fs::path outside = Dir() / "poza";
    fs::create_directories(outside);
    fs::create_symlink(outside / "x.bac", backups_ / "link.bac");
    fs::create_symlink(outside, backups_ / "katalog");
    const std::string hostile[] = {
        "",
        "..",
        ".",
        "../x.bac",
        "..\\x.bac",
        "/tmp/x.bac",
        (outside / "x.bac").string(),
        backups_.string() + "/../x.bac",
        backups_.string() + "\\..\\x.bac",
        "katalog/x.bac",
        "link.bac",
        "a\nb.bac",
    };
    for (const std::string& name : hostile)
    {
        Reply r = Send("<BAZA_BACKUP PLIK=\"" + name + "\" OPCJE=\"\"/>");
        EXPECT_FALSE(r.ok()) << name;
        Reply in = Send("<BAZA_ODTWORZ PLIK_KOPII=\"" + name + "\" PLIK_BAZY=\"x\" OPCJE=\"\"/>");
        EXPECT_FALSE(in.ok()) << name;
        Reply out = Send("<BAZA_ODTWORZ PLIK_KOPII=\"k.bac\" PLIK_BAZY=\"" + name + "\" OPCJE=\"\"/>");
        EXPECT_FALSE(out.ok()) << name;
        EXPECT_FALSE(Send("<BAZA_DOD_SPRAWDZ PLIK=\"" + name + "\"/>").ok()) << name;
    }
    EXPECT_TRUE(fs::is_empty(outside));
    // Through a link the restore reads nothing from outside either.
    ASSERT_TRUE(Send("<BAZA_BACKUP PLIK=\"k.bac\" OPCJE=\"\"/>").ok());
    fs::copy_file(backups_ / "k.bac", outside / "x.bac");
    EXPECT_FALSE(
        Send("<BAZA_ODTWORZ PLIK_KOPII=\"link.bac\" PLIK_BAZY=\"" + RestoredName("z") + "\" OPCJE=\"\"/>")
            .ok());
    // Without the folders set nothing is written anywhere.
    SaveFolders("", "");
    EXPECT_FALSE(Send("<BAZA_BACKUP PLIK=\"k2.bac\" OPCJE=\"\"/>").ok());
}

TEST_F(DatabaseBackupTest, CheckOfAnAdditionalDatabaseAndItsReport)
{
    ASSERT_TRUE(Send("<BAZA_BACKUP PLIK=\"k.bac\" OPCJE=\"\"/>").ok());
    std::string name = RestoredName("dodatkowa");
    ASSERT_TRUE(Send("<BAZA_ODTWORZ PLIK_KOPII=\"k.bac\" PLIK_BAZY=\"" + name + "\" OPCJE=\"\"/>").ok());
    EXPECT_TRUE(Send("<BAZA_DOD_SPRAWDZ PLIK=\"" + databases_.string() + "\\" + name + "\"/>").ok());
    EXPECT_NE(Send("<DODATKOWY_OPIS/>").raw.find("Baza danych jest poprawna"), std::string::npos);

    Reply missing = Send("<BAZA_DOD_SPRAWDZ PLIK=\"brak.fdb\"/>");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(Send("<DODATKOWY_OPIS/>").raw.find("Błąd"), std::string::npos);
    if (!OnServer())
    {
        std::ofstream(databases_ / "tekst.fdb") << "to nie jest baza danych";
        EXPECT_FALSE(Send("<BAZA_DOD_SPRAWDZ PLIK=\"tekst.fdb\"/>").ok());
    }
}

TEST_F(DatabaseBackupTest, AutomaticBackupFollowsTheScheduleOfTheSettings)
{
    // As the settings dialog saves them: Tuesday and Friday, the 10th and
    // the month's end.
    ASSERT_TRUE(Send("<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"KOPIA_DZIEN\" "
                     "WARTOSC_INT=\"10\"/><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"KOPIA_MIESIAC\" "
                     "WARTOSC_INT=\"1\"/><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"KOPIA_DNI_TYGODNIA\" "
                     "WARTOSC_TEKST=\"0200500\"/></PARAMETRY_ZAPISZ>")
                    .ok());
    const struct
    {
        const char* day;
        bool due;
    } days[] = {
        {"2026-12-14", false}, // Monday
        {"2026-12-16", false}, // Wednesday
        {"2026-12-15", true},  // Tuesday
        {"2026-12-10", true},  // the 10th
        {"2026-11-30", true},  // month end
        {"2026-12-31", true},  // month end
    };
    int made = 0;
    for (const auto& d : days)
    {
        Reply r = Send(std::string("<BAZA_BACKUP_AUTO DATA=\"") + d.day + "\"/>");
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(d.due, r.raw.find("Kopia wykonana poprawnie") != std::string::npos) << d.day;
        made += d.due;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(backups_), fs::directory_iterator{}), made);
    std::string base = OnServer() ? database_ : "baza";
    EXPECT_TRUE(fs::exists(backups_ / (base + "_2026-12-15.bac")));
    // Once a day.
    Reply again = Send("<BAZA_BACKUP_AUTO DATA=\"2026-12-15\"/>");
    EXPECT_NE(again.raw.find("już wykonana"), std::string::npos) << again.raw;

    // Named after the weekday: next week's copy replaces this week's.
    ASSERT_TRUE(Send("<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"TRYB_TYGODNIOWY\" "
                     "WARTOSC_INT=\"1\"/></PARAMETRY_ZAPISZ>")
                    .ok());
    ASSERT_TRUE(Send("<BAZA_BACKUP_AUTO DATA=\"2026-12-15\"/>").ok());
    AddOperator("tydzien", "haslo");
    ASSERT_TRUE(Send("<BAZA_BACKUP_AUTO DATA=\"2026-12-22\"/>").ok());
    EXPECT_EQ(std::distance(fs::directory_iterator(backups_), fs::directory_iterator{}), made + 1);
    if (!OnServer())
        EXPECT_EQ(Scalar((backups_ / "baza_wtorek.bac").string(),
                         "SELECT count(*) FROM OPERATOR WHERE USER_NAME = 'tydzien'"),
                  "1");
}

TEST_F(DatabaseBackupTest, AutomaticCopySentByFtpReportsAFailedSendingAndKeepsTheCopy)
{
    const auto settings = [](const std::string& server)
    {
        return Send(
                   "<TRANSAKCJA TYP=\"BAZA_DANYCH\"><PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" "
                   "NAZWA=\"KOPIA_DNI_TYGODNIA\" WARTOSC_TEKST=\"1234567\"/><PARAMETR_ZAPISZ "
                   "GRUPA=\"BAZA_DANYCH\" NAZWA=\"FTP_WYKONAJ\" WARTOSC_INT=\"1\"/><PARAMETR_ZAPISZ "
                   "GRUPA=\"BAZA_DANYCH\" NAZWA=\"FTP_SERWER\" WARTOSC_TEKST=\"" +
                   server +
                   "\"/></PARAMETRY_ZAPISZ><BAZA_FTP_HASLO_ZAPISZ HASLO=\"tajne&quot;ftp\"/></TRANSAKCJA>")
            .ok();
    };
    // Another scheme than FTP would let the settings write anywhere.
    ASSERT_TRUE(settings("file://" + (Dir() / "poza").string()));
    Reply other = Send("<BAZA_BACKUP_AUTO DATA=\"2026-12-14\"/>");
    EXPECT_FALSE(other.ok());
    EXPECT_NE(other.desc().find("ftp://"), std::string::npos) << other.raw;
    EXPECT_FALSE(fs::exists(Dir() / "poza"));

    ASSERT_TRUE(settings("127.0.0.1:1"));
    Reply refused = Send("<BAZA_BACKUP_AUTO DATA=\"2026-12-15\"/>");
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.desc().find("nie została przesłana"), std::string::npos) << refused.raw;
    std::string base = OnServer() ? database_ : "baza";
    EXPECT_TRUE(fs::exists(backups_ / (base + "_2026-12-15.bac")));
    // The password is no parameter any read answers.
    EXPECT_EQ(Send("<PARAMETR_LISTA GRUPA=\"BAZA_DANYCH\"/>").raw.find("tajne"), std::string::npos);
}

TEST_F(DatabaseBackupTest, OrdinaryOperatorNeedsTheRightsAndWritesMustBeOpen)
{
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    AddOperator("zwykly", "haslo");
    ASSERT_TRUE(LogIn("zwykly", "haslo").ok());
    EXPECT_FALSE(Send("<BAZA_BACKUP PLIK=\"k.bac\" OPCJE=\"\"/>").ok());
    EXPECT_FALSE(Send("<BAZA_ODTWORZ PLIK_KOPII=\"k.bac\" PLIK_BAZY=\"x.fdb\" OPCJE=\"\"/>").ok());
    EXPECT_FALSE(Send("<BAZA_BACKUP_AUTO DATA=\"2026-12-15\"/>").ok());
    EXPECT_FALSE(Send("<BAZA_FTP_HASLO_ZAPISZ HASLO=\"x\"/>").ok());
    EXPECT_TRUE(fs::is_empty(backups_));
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    EXPECT_FALSE(Send("<BAZA_BACKUP PLIK=\"k.bac\" OPCJE=\"\"/>").ok());
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());
    EXPECT_TRUE(Send("<BAZA_BACKUP PLIK=\"k.bac\" OPCJE=\"\"/>").ok());
}

} // namespace
} // namespace szk::engine::test
