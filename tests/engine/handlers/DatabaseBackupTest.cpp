// Backups and restores of the open database, names confined to the folders
// of the database settings, the check of an additional database.
#include "HandlerFixture.h"

#include "BuildPaths.h"
#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>

namespace szk::engine::test
{
namespace
{

namespace fs = std::filesystem;

// Fixture for both kinds of store: OnServer() tells whether the open database lives on a
// PostgreSQL server or is an SQLite file. It gives a test two empty folders, saves them in the
// settings and notes restored server databases, so that TearDown can drop them.
class DatabaseBackupTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // The base SetUp may have failed or skipped the test, and its assertion returns from that
        // method alone. Without this check the code below would go on and send settings with no
        // database ready.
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
        // Server databases outlive the test's folder, so they are dropped by name. IF EXISTS
        // covers names noted for a restore that was refused, and FORCE ends sessions still
        // connected. In a file run the list is empty.
        for (const std::string& db : restored_)
            AdminServerSql("postgres", "DROP DATABASE IF EXISTS " + db + " WITH (FORCE)");
        HandlerFixture::TearDown();
    }

    fs::path Dir() const { return dir_; }

    // As the database settings dialog saves them.
    void SaveFolders(const std::string& backups, const std::string& databases)
    {
        // The paths go into the XML attributes as they are, without escaping, so they must hold no
        // quote, ampersand or angle bracket. Both folders are sent in one save.
        Reply r =
            Send(SettingsSave("BAZA_DANYCH", "<PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_KOPII\" "
                                             "WARTOSC_TEKST=\"" +
                                                 backups +
                                                 "\"/><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" "
                                                 "NAZWA=\"FOLDER_BAZ_DOD\" WARTOSC_TEKST=\"" +
                                                 databases + "\"/>"));
        ASSERT_TRUE(r.ok()) << r.raw;
    }

    // A restored database's name, dropped after the test on the server.
    std::string RestoredName(const std::string& stem)
    {
        if (!OnServer())
            return stem + ".fdb";
        // The process id keeps test processes on the same server apart: stem "nowa" in process
        // 4711 gives szk_odtw_4711_nowa. The id between underscores is also what the database
        // count in RestoreReplacesNoDatabaseItDidNotMake looks for.
        std::string db = "szk_odtw_" + std::to_string(::getpid()) + "_" + stem;
        // Noted before the caller sends the restore, so a database left by a restore that fails
        // half-way is dropped as well.
        restored_.push_back(db);
        return db;
    }

    std::string RestoredScalar(const std::string& name, const std::string& sql)
    {
        // On the server the name is the database itself; as a file it is relative to the folder of
        // additional databases, so a full path must not be passed here.
        return OnServer() ? ServerSql(name, sql) : Scalar((databases_ / name).string(), sql);
    }

    // A restore of k.bac over the database name names (NADPISZ).
    static Reply Replace(const std::string& name)
    {
        // Some tests pass names with quotes in them, which would end the attribute early. For
        // example in"na.fdb is sent as in&quot;na.fdb; apostrophes, semicolons and spaces go
        // through unchanged.
        std::string attr;
        for (char c : name)
            attr += c == '"' ? std::string("&quot;") : c == '&' ? std::string("&amp;") : std::string(1, c);
        return Send("<BAZA_ODTWORZ PLIK_KOPII=\"k.bac\" PLIK_BAZY=\"" + attr +
                    "\" NADPISZ=\"1\" OPCJE=\"\"/>");
    }

    // A database of the server as it stands: its oid, "" when there is none.
    static std::string Oid(const std::string& db)
    {
        // PostgreSQL gives a database a new oid when it is created, so an equal oid before and
        // after shows that the database was not dropped and made again under its old name. The
        // name is put between apostrophes and must not contain one.
        return ServerSql("postgres", "SELECT oid FROM pg_database WHERE datname = '" + db + "'");
    }

    fs::path backups_, databases_;
    std::vector<std::string> restored_;
};

// A fingerprint of the operators: their count, then the surname lengths weighted by id. Two
// operators named Nowak with ids 1 and 2 give 5*1 + 5*2, so "2:15". The coalesce turns the NULL
// sum of an empty table into 0.
constexpr const char* kChecksum =
    "SELECT count(*) || ':' || coalesce(sum(length(NAZWISKO) * ID_OPERATOR), 0) FROM OPERATOR";

TEST_F(DatabaseBackupTest, BackupWhileAnotherWorkstationWritesRestoresTheSameRows)
{
    for (int i = 0; i < 40; ++i)
        AddOperator("op" + std::to_string(i), "haslo" + std::to_string(i));
    // Another workstation keeps adding pairs of citizenships in one save each,
    // as the choice-list editor's "Dodaj wiele elementów" sends them.
    std::atomic<bool> stop{false};
    // Counts finished saves for the main thread, which polls it while the writer runs; hence the
    // atomics.
    std::atomic<int> written{0};
    std::atomic<bool> finished{false};
    std::thread writer(
        [&]
        {
            // The limit of 2000 ends the thread even if stop is not set; normally the writer
            // leaves after the save under way when stop is seen.
            for (int i = 0; !stop && i < 2000; ++i)
            {
                // Both halves travel in one save, so a consistent copy holds an even number of
                // these rows. Round 0 writes paraa0 and parab0, and both match the 'para%' pattern
                // used below.
                std::string pair;
                for (const char* half : {"a", "b"})
                    pair += "<PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"OBYWATELSTWO\" NAZWA=\"EL_LISTY\" "
                            "WARTOSC_TEKST=\"para" +
                            std::string(half) + std::to_string(i) + "\" WARTOSC_INT=\"0\" STATUS=\"1\"/>";
                if (OtherWorkstation("<PARAMETRY_ZAPISZ>" + pair + "</PARAMETRY_ZAPISZ>") != 0)
                    break;
                ++written;
            }
            // Set on each way out of the loop, a failed save included. The main thread waits for
            // 20 saves and would wait forever if the writer gave up earlier without saying so.
            finished = true;
        });
    // Twenty finished saves put at least 40 rows into the database before the backup starts, with
    // the writer normally still at work during it.
    while (written < 20 && !finished)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (written < 20)
    {
        // FAIL returns from the test, and destroying a thread that is still joinable ends the
        // whole process, so the join comes first. It cannot block for long: this branch is reached
        // once finished is set.
        writer.join();
        FAIL() << "the other workstation's saves failed";
    }
    Reply backup = Send("<BAZA_BACKUP PLIK=\"" + backups_.string() + "\\kopia.bac\" OPCJE=\"\"/>");
    // The writer is stopped and joined before the first ASSERT on the backup, because an early
    // return would destroy a running thread.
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
        // WAL mode is recorded in an SQLite file and would come back on opening the copy, with
        // -wal and -shm files beside it. "delete" is the mode that needs no such companions.
        EXPECT_EQ(Scalar((backups_ / "kopia.bac").string(), "PRAGMA journal_mode"), "delete");
    }

    std::string name = RestoredName("odtworzona");
    Reply restore = Send("<BAZA_ODTWORZ PLIK_KOPII=\"kopia.bac\" PLIK_BAZY=\"" + databases_.string() + "/" +
                         name + "\" OPCJE=\"\"/>");
    ASSERT_TRUE(restore.ok()) << restore.raw;
    // The source can be read now, after the writer's later saves, because those added parameters
    // and left the operators behind kChecksum alone.
    EXPECT_EQ(RestoredScalar(name, kChecksum), Scalar(kChecksum));
    const std::string ours = " FROM PARAMETR WHERE GRUPA = 'OBYWATELSTWO' AND WARTOSC_TEKST LIKE 'para%'";
    // An odd count would mean that the copy caught one half of a save without the other.
    std::string pairs = RestoredScalar(name, "SELECT count(*) % 2" + ours);
    EXPECT_EQ(pairs, "0");
    int copied = std::stoi(RestoredScalar(name, "SELECT count(*)" + ours));
    // The 20 saves known to be finished before the backup was sent, two rows to a save, must be in
    // the copy; later ones may or may not be.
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
    // The size is compared as well as the reply, since a refusal could still have emptied or
    // rewritten the earlier copy.
    EXPECT_FALSE(Send("<BAZA_BACKUP PLIK=\"kopia.bac\" OPCJE=\"\"/>").ok());
    EXPECT_EQ(fs::file_size(backups_ / "kopia.bac"), size);
}

// What a file dialog showing the database's folder does: it opens each
// file of the folder, reads its beginning to tell its kind and closes it.
void LookAtTheFilesOf(const fs::path& folder)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    {
        if (!entry.is_regular_file())
            continue;
        // On POSIX systems closing a descriptor drops the record locks the process holds on that
        // file, even those taken through another descriptor. SQLite locks its files that way, so
        // this plain open and close inside the test's own process is what could make other
        // processes think the database is unused.
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0) << entry.path();
        char head[4096];
        // Zero bytes read is accepted, because a file in the folder may be empty; a failed read is
        // what counts as an error.
        EXPECT_GE(::read(fd, head, sizeof head), 0);
        ::close(fd);
    }
}

TEST_F(DatabaseBackupTest, OtherProgramsOnTheFileAfterAFileDialogLoseNothing)
{
    if (OnServer())
        GTEST_SKIP() << "a database file";
    const auto save = [](const std::string& user, const std::string& password)
    {
        return Send("<OPERATOR_NOWY USER_NAME=\"" + user + "\" HASLO=\"" + Md5(password) +
                    "\" IMIE=\"Jan\" NAZWISKO=\"Nowak\" TYP=\"0\" STATUS=\"1\"/>")
            .ok();
    };
    // With all seven weekdays set, the automatic backup further down is due whatever its date.
    ASSERT_TRUE(Send("<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"KOPIA_DNI_TYGODNIA\" "
                     "WARTOSC_TEKST=\"1234567\"/></PARAMETRY_ZAPISZ>")
                    .ok());
    EXPECT_TRUE(save("przed", "haslo1"));
    LookAtTheFilesOf(Dir());
    // The log must exist at this point, or finding it after the other processes have finished
    // would show nothing.
    ASSERT_TRUE(fs::exists(path_ + "-wal"));

    // The engine tool meanwhile: a read, a save and the nightly backup.
    EXPECT_EQ(OtherWorkstation("<OPERATOR_LISTA STATUS=\"1\"/>",
                               {"SZKENGINE_USER=przed", "SZKENGINE_PASSWORD=haslo1"}),
              0);
    // This save is made by another process while the database stays open here. SQLite removes the
    // log when the last connection closes, so a process that sees no lock of the program would
    // take itself for the last and delete the log under it.
    EXPECT_EQ(OtherWorkstation("<OPERATOR_NOWY USER_NAME=\"narzedzie\" HASLO=\"" + Md5("haslo2") +
                               "\" IMIE=\"Ewa\" NAZWISKO=\"Nowak\" TYP=\"0\" STATUS=\"1\"/>"),
              0);
    EXPECT_EQ(OtherWorkstation("<BAZA_BACKUP_AUTO DATA=\"2026-12-15\"/>"), 0);
    // The program's log stays where every process finds it.
    EXPECT_TRUE(fs::exists(path_ + "-wal"));
    // The shared-memory file indexes the log. If it were removed and made anew, the program and a
    // later process could each work with a different one and miss the other's saves.
    EXPECT_TRUE(fs::exists(path_ + "-shm"));

    // The program saves afterwards, and each side sees the other's saves.
    EXPECT_TRUE(save("po", "haslo3"));
    Reply tools = Send("<OPERATOR_DANE_UN USER_NAME=\"narzedzie\"/>");
    EXPECT_EQ(tools.field("NAZWISKO"), "Nowak") << tools.raw;
    // Logging in as the operator just saved here shows that the other process sees that row,
    // password included.
    EXPECT_EQ(OtherWorkstation("<OPERATOR_LISTA STATUS=\"1\"/>",
                               {"SZKENGINE_USER=po", "SZKENGINE_PASSWORD=haslo3"}),
              0);
    // The same round again, now that other processes have opened and closed the file in between.
    LookAtTheFilesOf(Dir());
    EXPECT_TRUE(save("ostatni", "haslo4"));
    EXPECT_EQ(OtherWorkstation("<OPERATOR_LISTA STATUS=\"1\"/>",
                               {"SZKENGINE_USER=ostatni", "SZKENGINE_PASSWORD=haslo4"}),
              0);

    const std::string copy = (backups_ / "baza_2026-12-15.bac").string();
    // The integrity check walks the copy's pages and answers "ok" when it finds no damage. Two
    // operators are expected because "po" and "ostatni" were added after the automatic backup.
    EXPECT_EQ(Scalar(copy, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Scalar(copy, "SELECT count(*) FROM OPERATOR WHERE USER_NAME IN ('przed', 'narzedzie')"), "2");
    // The program's connection is closed first, so the last two checks read what really remains in
    // the file, with the saves of both sides: three made here and one by the tool.
    Send("<BAZA_ZAMKNIJ/>");
    EXPECT_EQ(Scalar(path_, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Scalar(path_, "SELECT count(*) FROM OPERATOR WHERE USER_NAME IN ('przed', 'narzedzie', 'po', "
                            "'ostatni')"),
              "4");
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
    // The folder for restored databases is moved to the one holding the open database. Its name
    // then lies within the allowed folder, so being outside cannot be the reason for the refusal.
    SaveFolders(backups_.string(), fs::path(OwnPath()).parent_path().string());
    std::string before = Scalar(kChecksum);
    // Added after the backup, so the open database now differs from k.bac. Had the restore gone
    // through, this operator would be gone and the fingerprint would equal the earlier one.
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
    // The link's target does not exist yet. A backup that followed the link would create x.bac in
    // the outer folder, and the emptiness check after the loop would show it.
    fs::create_symlink(outside / "x.bac", backups_ / "link.bac");
    fs::create_symlink(outside, backups_ / "katalog");
    // The list mixes parent steps with both kinds of separator, absolute paths, and paths that
    // begin with the allowed folder and then leave it, which a comparison of beginnings alone
    // would accept. The two links look like plain names inside the folder.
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
    // The replies alone would not show a file written before the refusal, so the folder itself is
    // looked at.
    EXPECT_TRUE(fs::is_empty(outside));
    // Through a link the restore reads nothing from outside either.
    ASSERT_TRUE(Send("<BAZA_BACKUP PLIK=\"k.bac\" OPCJE=\"\"/>").ok());
    // The link now leads to a genuine backup, so a missing or unreadable file cannot explain the
    // refusal that follows.
    fs::copy_file(backups_ / "k.bac", outside / "x.bac");
    EXPECT_FALSE(
        Send("<BAZA_ODTWORZ PLIK_KOPII=\"link.bac\" PLIK_BAZY=\"" + RestoredName("z") + "\" OPCJE=\"\"/>")
            .ok());
    // Without the folders set nothing is written anywhere.
    SaveFolders("", "");
    EXPECT_FALSE(Send("<BAZA_BACKUP PLIK=\"k2.bac\" OPCJE=\"\"/>").ok());
}

TEST_F(DatabaseBackupTest, RestoreReplacesNoDatabaseItDidNotMake)
{
    ASSERT_TRUE(Send("<BAZA_BACKUP PLIK=\"k.bac\" OPCJE=\"\"/>").ok());
    if (!OnServer())
    {
        // Files of another school beside the restored ones, whatever their names.
        const std::string victims[] = {"inna.fdb", "in\"na.fdb", "inna baza.fdb", "inna;DROP.fdb", "x'y.fdb"};
        for (const std::string& name : victims)
        {
            // A real SQLite database with a marker row, made directly and not through the program.
            // Reading 7 back afterwards shows that the contents survived, not merely a file of
            // that name.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((databases_ / name).c_str(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE ofiara (x); INSERT INTO ofiara VALUES (7)", nullptr,
                                   nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
            Reply r = Replace(name);
            EXPECT_FALSE(r.ok()) << name;
            // The wording is checked because a refusal for a bad name or a missing copy would also
            // be an error reply; here it has to be about where the database came from.
            EXPECT_NE(r.desc().find("nie została utworzona przez odtworzenie"), std::string::npos)
                << r.desc();
            EXPECT_EQ(Scalar((databases_ / name).string(), "SELECT x FROM ofiara"), "7") << name;
        }
        // Its own restore is replaced; the same name made anew by someone else is not.
        ASSERT_TRUE(Send("<BAZA_ODTWORZ PLIK_KOPII=\"k.bac\" PLIK_BAZY=\"nowa.fdb\" OPCJE=\"\"/>").ok());
        EXPECT_TRUE(Replace("nowa.fdb").ok());
        // The rename puts a different file in place of the restored one under the same name.
        // Remembering the name alone would therefore let the replacement through.
        fs::copy_file(databases_ / "inna.fdb", databases_ / "obca.fdb");
        fs::rename(databases_ / "obca.fdb", databases_ / "nowa.fdb");
        EXPECT_FALSE(Replace("nowa.fdb").ok());
        EXPECT_EQ(Scalar((databases_ / "nowa.fdb").string(), "SELECT x FROM ofiara"), "7");
        return;
    }
    // The server's own database holds a table of the test, another school's
    // database (not made by a restore of this one) a table of its own.
    const std::string table = "szk_ofiara_" + std::to_string(::getpid());
    // An empty answer from the SQL helpers stands for success here. The table gives the server's
    // own database contents that would be lost if it were replaced.
    ASSERT_EQ(AdminServerSql("postgres", "CREATE TABLE IF NOT EXISTS " + table + " (x int)"), "");
    WhereOther("inna");
    const std::string other = database_ + "_inna";
    ASSERT_EQ(ServerSql(other, "CREATE TABLE ofiara (x int); INSERT INTO ofiara VALUES (7)"), "");
    const std::string victims[] = {"postgres", "template1", "template0", database_, other};
    // The oids are taken before the first attempt and stay the reference for the whole test.
    std::map<std::string, std::string> oids;
    for (const std::string& db : victims)
        oids[db] = Oid(db);
    // Databases of the server but those of test processes running beside this one.
    const std::string countSql = "SELECT count(*) FROM pg_database WHERE datname NOT LIKE 'szk\\_%' OR "
                                 "datname LIKE '%\\_" +
                                 std::to_string(::getpid()) + "\\_%'";
    // In LIKE a bare underscore matches one character, so it is escaped. In process 4711 the count
    // takes in postgres and szk_odtw_4711_nowa but leaves out szk_odtw_4712_nowa, which a parallel
    // run may create or drop at that moment.
    std::string count = ServerSql("postgres", countSql);
    // Oids reveal a database made again, the two tables reveal changed contents, and the count
    // reveals a database lost or left over. It captures by reference, so a later change of count
    // is taken into account.
    const auto survived = [&](const std::string& after)
    {
        for (const std::string& db : victims)
            EXPECT_EQ(Oid(db), oids[db]) << db << " after " << after;
        EXPECT_EQ(AdminServerSql("postgres", "SELECT count(*) FROM " + table), "0") << after;
        EXPECT_EQ(ServerSql(other, "SELECT x FROM ofiara"), "7") << after;
        EXPECT_EQ(ServerSql("postgres", countSql), count) << after;
    };
    // PostgreSQL folds an unquoted name to lower case, so the upper-case spelling could reach the
    // same database if it were put into SQL without quotes.
    std::string upper = other;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Different spellings that could end up meaning an existing database: other letter case, the
    // .fdb ending, a folder in front, quotes around the name, or further SQL after it.
    const std::string spellings[] = {"postgres",
                                     "POSTGRES",
                                     "Postgres",
                                     "postgres.fdb",
                                     databases_.string() + "/postgres",
                                     "template1",
                                     "template0",
                                     database_,
                                     database_ + ".fdb",
                                     other,
                                     other + ".fdb",
                                     upper,
                                     databases_.string() + "\\" + other,
                                     "\"" + other + "\"",
                                     other + ";",
                                     other + "; DROP DATABASE postgres",
                                     "\"postgres\"",
                                     "inna baza",
                                     other + "'",
                                     "x\" WITH TEMPLATE " + other};
    for (const std::string& name : spellings)
    {
        // The state is examined after each spelling, so a failure points to the name that caused
        // it.
        EXPECT_FALSE(Replace(name).ok()) << name;
        survived(name);
    }

    // Its own restore is replaced; the same name made anew outside the
    // program (another oid, no mark) is not.
    const std::string made = RestoredName("nowa");
    ASSERT_TRUE(Send("<BAZA_ODTWORZ PLIK_KOPII=\"k.bac\" PLIK_BAZY=\"" + made + "\" OPCJE=\"\"/>").ok());
    const std::string first = Oid(made);
    Reply again = Replace(made);
    ASSERT_TRUE(again.ok()) << again.raw;
    // A changed oid proves that the database was really replaced, and not left as it was behind a
    // successful reply.
    EXPECT_NE(Oid(made), first);
    EXPECT_EQ(ServerSql(made, "SELECT count(*) FROM OPERATOR"), Scalar("SELECT count(*) FROM OPERATOR"));
    ASSERT_EQ(AdminServerSql("postgres", "DROP DATABASE " + made + " WITH (FORCE)"), "");
    ASSERT_EQ(ServerSql("postgres", "CREATE DATABASE " + made), "");
    // The value 8 tells this database apart from the other one, whose row holds 7.
    ASSERT_EQ(ServerSql(made, "CREATE TABLE ofiara (x int); INSERT INTO ofiara VALUES (8)"), "");
    EXPECT_FALSE(Replace(made).ok());
    EXPECT_EQ(ServerSql(made, "SELECT x FROM ofiara"), "8");

    // What another school's restore made is that school's.
    const std::string school = WhereOther("szkola_b");
    // The second school is created through the program itself, so its restore is genuine but
    // belongs to another database than the one that will later ask for the replacement.
    Send("<BAZA_ZAMKNIJ/>");
    ASSERT_TRUE(
        Send("<BAZA_UTWORZ " + school + " ADMIN_USER=\"admin\" ADMIN_HASLO=\"" + Md5("tajne") + "\"/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The settings are stored in the database, so the new one needs the folders saved again before
    // it can make a backup.
    SaveFolders(backups_.string(), databases_.string());
    ASSERT_TRUE(Send("<BAZA_BACKUP PLIK=\"b.bac\" OPCJE=\"\"/>").ok());
    const std::string theirs = RestoredName("szkoly_b");
    ASSERT_TRUE(Send("<BAZA_ODTWORZ PLIK_KOPII=\"b.bac\" PLIK_BAZY=\"" + theirs + "\" OPCJE=\"\"/>").ok());
    const std::string theirsOid = Oid(theirs);
    // The second school and its restore have added databases to the server, so the count is taken
    // anew before survived compares it again.
    count = ServerSql("postgres", countSql);
    Send("<BAZA_ZAMKNIJ/>");
    // Back in the first school, where k.bac is a valid backup; what stands in the way of the
    // replacement is that the target came from the other school's restore.
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_FALSE(Replace(theirs).ok());
    EXPECT_EQ(Oid(theirs), theirsOid);
    survived("another school's restore");
    // It lies in the server's own database, where dropping the test's databases would not remove
    // it.
    AdminServerSql("postgres", "DROP TABLE IF EXISTS " + table);
}

TEST_F(DatabaseBackupTest, OrdinaryOwnerAccountReplacesOnlyWhatItsRestoreMade)
{
    if (!OnServer())
        GTEST_SKIP() << "server accounts only";
    const std::string role = "szk_wl_" + std::to_string(::getpid());
    const std::string school = role + "_szkola", other = role + "_inna";
    // A destructor does this work because a failed ASSERT leaves the test early. The order
    // matters: the program's connection is closed first, and the databases go before the role,
    // since PostgreSQL does not drop a role that still owns databases.
    struct Cleanup
    {
        // A reference and not a copy, because RestoredName adds to the list after this object is
        // made.
        const std::vector<std::string>& restored;
        std::string role, school, other;
        ~Cleanup()
        {
            Send("<BAZA_ZAMKNIJ/>");
            for (const std::string& db : restored)
                AdminServerSql("postgres", "DROP DATABASE IF EXISTS " + db + " WITH (FORCE)");
            for (const std::string& db : {school, other})
                AdminServerSql("postgres", "DROP DATABASE IF EXISTS " + db + " WITH (FORCE)");
            AdminServerSql("postgres", "DROP ROLE IF EXISTS " + role);
        }
    } cleanup{restored_, role, school, other};
    // CREATEDB without superuser rights lets the account create databases and drop those it owns,
    // and little beyond that.
    ASSERT_EQ(AdminServerSql("postgres", "CREATE ROLE " + role + " LOGIN CREATEDB"), "");
    ASSERT_EQ(AdminServerSql("postgres", "CREATE DATABASE " + school + " OWNER " + role), "");
    // Another school kept under the same server account.
    ASSERT_EQ(AdminServerSql("postgres", "CREATE DATABASE " + other + " OWNER " + role), "");
    // The role owns this database and its table, so the server itself would let it drop them. The
    // refusal below therefore has to come from the program and not from missing server rights.
    ASSERT_EQ(AdminServerSql(other,
                             "CREATE TABLE ofiara (x int); INSERT INTO ofiara VALUES (7); ALTER TABLE ofiara "
                             "OWNER TO " +
                                 role),
              "");
    Send("<BAZA_ZAMKNIJ/>");
    const std::string where = "PLIK_BAZY=\"" + school + "\" SERWER=\"" + TestEnv("SZK_PG_HOST") +
                              "\" PORT=\"" + TestEnv("SZK_PG_PORT") + "\" SERWER_USER=\"" + role + "\"";
    // The program fills the empty database that was created for the role, connecting as that role;
    // later backups and restores run with its limited rights.
    Reply made =
        Send("<BAZA_UTWORZ " + where + " ADMIN_USER=\"admin\" ADMIN_HASLO=\"" + Md5("tajne") + "\"/>");
    ASSERT_TRUE(made.ok()) << made.raw;
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    SaveFolders(backups_.string(), databases_.string());
    Reply backup = Send("<BAZA_BACKUP PLIK=\"k.bac\" OPCJE=\"\"/>");
    ASSERT_TRUE(backup.ok()) << backup.raw;
    const std::string victims[] = {"postgres", "template1", school, other};
    std::map<std::string, std::string> oids;
    for (const std::string& db : victims)
        oids[db] = Oid(db);
    for (const std::string& name : {std::string("postgres"), std::string("template1"), school, other,
                                    other + ".fdb", "\"" + other + "\""})
        EXPECT_FALSE(Replace(name).ok()) << name;
    for (const std::string& db : victims)
        EXPECT_EQ(Oid(db), oids[db]) << db;
    EXPECT_EQ(AdminServerSql(other, "SELECT x FROM ofiara"), "7");

    const std::string restored = RestoredName("wlasciciel");
    Reply first = Send("<BAZA_ODTWORZ PLIK_KOPII=\"k.bac\" PLIK_BAZY=\"" + restored + "\" OPCJE=\"\"/>");
    ASSERT_TRUE(first.ok()) << first.raw;
    Reply again = Replace(restored);
    EXPECT_TRUE(again.ok()) << again.raw;
    // The admin account was created with the school's database, so finding it shows that the
    // replaced database holds the backup's rows.
    EXPECT_EQ(AdminServerSql(restored, "SELECT count(*) FROM OPERATOR WHERE USER_NAME = 'admin'"), "1");
}

TEST_F(DatabaseBackupTest, CopiesLeftByAKilledRunGoAtTheNextBackupAndOpening)
{
    // As a run killed part-way leaves them: modified before this process began.
    const auto leftBehind = [](const fs::path& path)
    {
        // The temporary stream closes at the end of this statement, before the time is set back.
        // The other way round, the writing would give the file the present time again.
        std::ofstream(path) << "część kopii";
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    const fs::path stale[] = {backups_ / ".szk-niepelna-0123abcd.tmp", backups_ / ".szk-4711.tmp",
                              databases_ / ".szk-niepelna-77.tmp",
                              databases_ / ".szk-niepelna-77.tmp-journal"};
    for (const fs::path& path : stale)
        leftBehind(path);
    // Kept: files of others, a copy being written now, one a running copy holds.
    const fs::path kept[] = {backups_ / "kopia.tmp", backups_ / ".szk-zeszyt.txt",
                             backups_ / ".szk-niepelna-inny.tmp"};
    for (const fs::path& path : kept)
        leftBehind(path);
    // The name fits the pattern of the stale copies but the file is new, so its modification time
    // is what must spare it.
    const fs::path fresh = backups_ / ".szk-niepelna-teraz.tmp";
    std::ofstream(fresh) << "kopia w toku";
    // This file has both the name and the age of a leftover, so the lock alone sets it apart. An
    // flock lock belongs to the opened file, so it also holds against a second open within this
    // same process.
    int held = ::open(kept[2].c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    Reply backup = Send("<BAZA_BACKUP PLIK=\"k.bac\" OPCJE=\"\"/>");
    ASSERT_TRUE(backup.ok()) << backup.raw;
    for (const fs::path& path : stale)
        EXPECT_FALSE(fs::exists(path)) << path;
    for (const fs::path& path : kept)
        EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::exists(fresh));
    ::close(held);

    // One leftover in each folder is put back, to show that opening a database clears them too,
    // without a backup being made.
    leftBehind(stale[0]);
    leftBehind(stale[2]);
    Send("<BAZA_ZAMKNIJ/>");
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    EXPECT_FALSE(fs::exists(stale[0]));
    EXPECT_FALSE(fs::exists(stale[2]));
    // The earlier close released the lock, and nothing else protected this file.
    EXPECT_FALSE(fs::exists(kept[2])) << "no longer held";
}

TEST_F(DatabaseBackupTest, CheckOfAnAdditionalDatabaseAndItsReport)
{
    ASSERT_TRUE(Send("<BAZA_BACKUP PLIK=\"k.bac\" OPCJE=\"\"/>").ok());
    std::string name = RestoredName("dodatkowa");
    ASSERT_TRUE(Send("<BAZA_ODTWORZ PLIK_KOPII=\"k.bac\" PLIK_BAZY=\"" + name + "\" OPCJE=\"\"/>").ok());
    EXPECT_TRUE(Send("<BAZA_DOD_SPRAWDZ PLIK=\"" + databases_.string() + "\\" + name + "\"/>").ok());
    // DODATKOWY_OPIS names no file and gives the report of the check made just before, so it has
    // to be sent before another check.
    EXPECT_NE(Send("<DODATKOWY_OPIS/>").raw.find("Baza danych jest poprawna"), std::string::npos);

    Reply missing = Send("<BAZA_DOD_SPRAWDZ PLIK=\"brak.fdb\"/>");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(Send("<DODATKOWY_OPIS/>").raw.find("Błąd"), std::string::npos);
    if (!OnServer())
    {
        // The file exists inside the allowed folder, so the check has to look at its contents to
        // refuse it.
        std::ofstream(databases_ / "tekst.fdb") << "to nie jest baza danych";
        EXPECT_FALSE(Send("<BAZA_DOD_SPRAWDZ PLIK=\"tekst.fdb\"/>").ok());
    }
}

TEST_F(DatabaseBackupTest, AutomaticBackupFollowsTheScheduleOfTheSettings)
{
    // As the settings dialog saves them: Tuesday and Friday, the 10th and
    // the month's end.
    ASSERT_TRUE(Send(SettingsSave(
                         "BAZA_DANYCH",
                         "<PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"KOPIA_DZIEN\" "
                         "WARTOSC_INT=\"10\"/><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"KOPIA_MIESIAC\" "
                         "WARTOSC_INT=\"1\"/><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" "
                         "NAZWA=\"KOPIA_DNI_TYGODNIA\" WARTOSC_TEKST=\"0200500\"/>"))
                    .ok());
    // In "0200500" the 2 and the 5 stand at their own places, with Monday first. The 10th of
    // December is a Thursday and the 30th of November a Monday, so neither is due by its weekday;
    // the day of the month and the month's end must account for them.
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
        // A day that is not due is no error: the reply is still ok, and its text tells whether a
        // copy was made.
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(d.due, r.raw.find("Kopia wykonana poprawnie") != std::string::npos) << d.day;
        made += d.due;
    }
    // Four of the six days are due, so exactly four files must be there; an extra one would be a
    // copy on a wrong day or a leftover.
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
    // The 15th already has its dated copy, but the weekday name is a new one, so a copy is made
    // again. The 22nd is a Tuesday too and falls on the same name, hence one file more than before
    // and not two.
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
    // Server and password are saved in one transaction. The password contains a quote, sent as
    // &quot;, so that it does not end the attribute.
    const auto settings = [](const std::string& server)
    {
        return Send("<TRANSAKCJA TYP=\"BAZA_DANYCH\">" +
                    SettingsSave(
                        "BAZA_DANYCH",
                        "<PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" "
                        "NAZWA=\"KOPIA_DNI_TYGODNIA\" WARTOSC_TEKST=\"1234567\"/><PARAMETR_ZAPISZ "
                        "GRUPA=\"BAZA_DANYCH\" NAZWA=\"FTP_WYKONAJ\" WARTOSC_INT=\"1\"/><PARAMETR_ZAPISZ "
                        "GRUPA=\"BAZA_DANYCH\" NAZWA=\"FTP_SERWER\" WARTOSC_TEKST=\"" +
                            server + "\"/>") +
                    "<BAZA_FTP_HASLO_ZAPISZ HASLO=\"tajne&quot;ftp\"/></TRANSAKCJA>")
            .ok();
    };
    // Another scheme than FTP would let the settings write anywhere.
    ASSERT_TRUE(settings("file://" + (Dir() / "poza").string()));
    // The settings accept the address, and the refusal comes when the copy is to be sent. The
    // cases use different dates, since a date already copied would just be reported as done.
    Reply other = Send("<BAZA_BACKUP_AUTO DATA=\"2026-12-14\"/>");
    EXPECT_FALSE(other.ok());
    EXPECT_NE(other.desc().find("ftp://"), std::string::npos) << other.raw;
    EXPECT_FALSE(fs::exists(Dir() / "poza"));

    // Port 1 on the local machine normally has no listener, so the connection is refused at once
    // without a wait for a timeout.
    ASSERT_TRUE(settings("127.0.0.1:1"));
    Reply refused = Send("<BAZA_BACKUP_AUTO DATA=\"2026-12-15\"/>");
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.desc().find("nie została przesłana"), std::string::npos) << refused.raw;
    std::string base = OnServer() ? database_ : "baza";
    // The copy is made before it is sent, and a failed sending must not cost the user the local
    // file.
    EXPECT_TRUE(fs::exists(backups_ / (base + "_2026-12-15.bac")));
    // The password is no parameter any read answers.
    EXPECT_EQ(Send("<PARAMETR_LISTA GRUPA=\"BAZA_DANYCH\"/>").raw.find("tajne"), std::string::npos);
}

// An FTP server that takes one log-in and refuses it: the user and the
// password it was sent.
class FtpLogInStandIn
{
public:
    FtpLogInStandIn()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        // On failure the port stays 0 and no thread is started, which is why the destructor and
        // heard() ask whether there is a thread to join.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread(
            [this]
            {
                const int c = ::accept(listener_, nullptr, nullptr);
                if (c < 0)
                    return;
                // MSG_NOSIGNAL keeps a client that has already hung up from ending the test
                // process with SIGPIPE.
                const auto say = [c](const char* line)
                { return ::send(c, line, std::strlen(line), MSG_NOSIGNAL); };
                say("220 ftp\r\n");
                char buf[512];
                // Counts line ends and not reads, since one read may bring half a line or two
                // lines. The first complete line gets the request for a password, the second ends
                // the loop, and so does a client that hangs up.
                for (int lines = 0; lines < 2;)
                {
                    const ssize_t got = ::read(c, buf, sizeof buf);
                    if (got <= 0)
                        break;
                    heard_.append(buf, std::size_t(got));
                    for (ssize_t i = 0; i < got; ++i)
                        if (buf[i] == '\n' && ++lines == 1)
                            say("331 password\r\n");
                }
                say("530 refused\r\n");
                ::close(c);
            });
    }
    ~FtpLogInStandIn()
    {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        if (thread_.joinable())
            thread_.join();
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    // Once the log-in was tried.
    std::string heard()
    {
        ::shutdown(listener_, SHUT_RDWR);
        // The shutdown before this wakes an accept still waiting, so the join does not hang when
        // no client came. After the join the text can be read without a lock, and a second call
        // returns the same text.
        if (thread_.joinable())
            thread_.join();
        return heard_;
    }

private:
    int listener_ = -1, port_ = 0;
    std::thread thread_;
    // Written by the thread alone until it is joined; heard() reads it after that.
    std::string heard_;
};

// The FTP password goes only to the server and user it was stored for,
// whichever road changes the server after it (the settings window, or one
// parameter saved by its id).
TEST_F(DatabaseBackupTest, TheFtpPasswordGoesOnlyToTheServerItWasStoredFor)
{
    FtpLogInStandIn school, other;
    ASSERT_TRUE(
        Send("<TRANSAKCJA TYP=\"BAZA_DANYCH\">" +
             SettingsSave("BAZA_DANYCH",
                          "<PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"KOPIA_DNI_TYGODNIA\" "
                          "WARTOSC_TEKST=\"1234567\"/><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" "
                          "NAZWA=\"FTP_WYKONAJ\" WARTOSC_INT=\"1\"/><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" "
                          "NAZWA=\"FTP_UZYTKOWNIK\" WARTOSC_TEKST=\"szkola\"/><PARAMETR_ZAPISZ "
                          "GRUPA=\"BAZA_DANYCH\" NAZWA=\"FTP_SERWER\" WARTOSC_TEKST=\"" +
                              school.address() + "\"/>") +
             "<BAZA_FTP_HASLO_ZAPISZ HASLO=\"Sekret-123\"/></TRANSAKCJA>")
            .ok());
    Send("<BAZA_BACKUP_AUTO DATA=\"2026-12-14\"/>");
    EXPECT_NE(school.heard().find("PASS Sekret-123"), std::string::npos) << school.heard();

    // The server's parameter saved alone, by its id as its list reads it.
    Reply list = Send("<PARAMETR_LISTA GRUPA=\"BAZA_DANYCH\"/>");
    // The two columns come from the same list, so equal positions belong to the same parameter,
    // and the place of FTP_SERWER among the names gives its id.
    const std::vector<std::string> ids = Column(list, "ID_PARAMETR"), names = Column(list, "NAZWA");
    const auto at = std::find(names.begin(), names.end(), "FTP_SERWER");
    ASSERT_NE(at, names.end()) << list.raw;
    const std::string id = ids[std::size_t(at - names.begin())];
    Reply moved = Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + id + "\" ZMIANA_NR=\"" +
                       Send("<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>").field("ZMIANA_NR") +
                       "\" WARTOSC_TEKST=\"" + other.address() + "\"/>");
    ASSERT_TRUE(moved.ok()) << moved.raw;
    // A new date, so that a fresh copy is made and sent and not reported as already done.
    Send("<BAZA_BACKUP_AUTO DATA=\"2026-12-15\"/>");
    const std::string heard = other.heard();
    // The user name proves that the log-in reached the second server, so the missing password is
    // not just the result of no connection.
    EXPECT_NE(heard.find("USER szkola"), std::string::npos) << heard;
    EXPECT_EQ(heard.find("Sekret-123"), std::string::npos) << heard;
}

TEST_F(DatabaseBackupTest, OrdinaryOperatorNeedsTheRightsAndWritesMustBeOpen)
{
    // Switches on the checking of rights, so that the empty set of rights given to the next
    // operator has an effect.
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    SaveOwnRights(AddOperator("zwykly", "haslo"), {});
    ASSERT_TRUE(LogIn("zwykly", "haslo").ok());
    EXPECT_FALSE(Send("<BAZA_BACKUP PLIK=\"k.bac\" OPCJE=\"\"/>").ok());
    EXPECT_FALSE(Send("<BAZA_ODTWORZ PLIK_KOPII=\"k.bac\" PLIK_BAZY=\"x.fdb\" OPCJE=\"\"/>").ok());
    EXPECT_FALSE(Send("<BAZA_BACKUP_AUTO DATA=\"2026-12-15\"/>").ok());
    EXPECT_FALSE(Send("<BAZA_FTP_HASLO_ZAPISZ HASLO=\"x\"/>").ok());
    // Besides being refused, the commands must have left no file behind.
    EXPECT_TRUE(fs::is_empty(backups_));
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    // The administrator is logged in again, so this refusal comes from the block on writing and
    // not from rights. The same command succeeds once the block is lifted.
    EXPECT_FALSE(Send("<BAZA_BACKUP PLIK=\"k.bac\" OPCJE=\"\"/>").ok());
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());
    EXPECT_TRUE(Send("<BAZA_BACKUP PLIK=\"k.bac\" OPCJE=\"\"/>").ok());
}

} // namespace
} // namespace szk::engine::test
