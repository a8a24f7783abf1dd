// Opening, creating and upgrading the database, the write block and log-in.
#include "EngineApi.h"
#include "EngineFixture.h"
#include "core/Schema.h"
#include "core/SqliteStorage.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <chrono>

namespace szk::engine::test
{

namespace
{

Answer CountRows(Context& ctx, const Request&)
{
    Query q(ctx, "SELECT count(*) FROM PROBA");
    return IdFromQuery(q);
}

const Handler kHandlers[] = {{"TEST_ODCZYT", nullptr, &CountRows, kRead | AnyOperator()}};
const Registrar kRegistrar(kHandlers);

} // namespace

class DatabaseTest : public EngineFixture
{
};

TEST_F(DatabaseTest, OpenedWithoutSchemaUntilCreated)
{
    std::string fresh = (dir_ / "nowa.fdb").string();
    ASSERT_TRUE(Send("<BAZA_OTWORZ PLIK_BAZY=\"" + fresh + "\" SERWER=\"\" PORT=\"\"/>").ok());
    EXPECT_FALSE(std::filesystem::exists(fresh));
    Reply r = Send("<PROBA_LISTA/>");
    EXPECT_EQ(r.desc(), "Baza danych nie została utworzona");
    EXPECT_EQ(Send("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + Md5("tajne") + "\"/>").desc(),
              "Baza danych nie została utworzona");

    // No built-in administrator: the password is required.
    EXPECT_EQ(Send("<BAZA_UTWORZ PLIK_BAZY=\"" + fresh + "\" ADMIN_USER=\"szef\"/>").status(), "ERR");
    EXPECT_FALSE(std::filesystem::exists(fresh));

    ASSERT_TRUE(Send("<BAZA_UTWORZ PLIK_BAZY=\"" + fresh + "\" ADMIN_USER=\"szef\" ADMIN_HASLO=\"" +
                     Md5("x") + "\"/>")
                    .ok());
    std::string stored = Scalar(fresh, "SELECT HASLO FROM OPERATOR");
    EXPECT_EQ(stored.find(Md5("x")), std::string::npos) << "the digest is not stored as it stands";

    // Created again: nothing changes.
    ASSERT_TRUE(Send("<BAZA_UTWORZ PLIK_BAZY=\"" + fresh + "\" ADMIN_USER=\"inny\" ADMIN_HASLO=\"" +
                     Md5("y") + "\"/>")
                    .ok());
    EXPECT_EQ(Scalar(fresh, "SELECT group_concat(USER_NAME) FROM OPERATOR"), "szef");

    // Nothing but the database commands runs before log-in.
    ASSERT_TRUE(Send("<BAZA_OTWORZ PLIK_BAZY=\"" + fresh + "\"/>").ok());
    EXPECT_EQ(Send("<OPERATOR_LISTA/>").desc(), "Operator nie jest zalogowany");
    EXPECT_EQ(Send("<BAZA_ZAMKNIJ/>").status(), "OK");
    EXPECT_EQ(Send("<OPERATOR_LISTA/>").desc(), "Baza danych nie jest otwarta");
}

TEST_F(DatabaseTest, FrameworkLogIn)
{
    Send("<BAZA_OTWORZ " + Where() + " ZMIANA_BAZY=\"0\"/>");
    Engine& e = Engine::instance();
    e.session() = Session();
    Context ctx(e, e.storage());
    pugi::xml_document doc;
    doc.load_string(("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + Md5("zle") + "\"/>").c_str());
    EXPECT_THROW(LoginOperator(ctx, Request(doc.first_child())), EngineError);
    EXPECT_FALSE(e.session().loggedIn());
    doc.load_string(("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + Md5("tajne") + "\"/>").c_str());
    EXPECT_TRUE(LoginOperator(ctx, Request(doc.first_child())).ok());
    EXPECT_EQ(e.session().operatorId, 1);
    // A database created while logged in elsewhere starts without an operator.
    Send("<BAZA_UTWORZ " + WhereOther("inna") + " ADMIN_USER=\"x\" ADMIN_HASLO=\"" + Md5("x") + "\"/>");
    EXPECT_FALSE(e.session().loggedIn());
    Send("<BAZA_OTWORZ " + Where() + "/>");
    ASSERT_TRUE(Send("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + Md5("tajne") + "\"/>").ok());
    // A switch to a database where the operator has no account goes back.
    Reply refused = Send("<BAZA_OTWORZ " + WhereOther("dod") + " ZMIANA_BAZY=\"1\"/>");
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(e.session().operatorId, 1);
    EXPECT_EQ(e.currentPath(), OwnPath());
    // Where the same name and password log in, the session moves over.
    Send("<BAZA_UTWORZ " + WhereOther("dod2") + " ADMIN_USER=\"admin\" ADMIN_HASLO=\"" + Md5("tajne") +
         "\"/>");
    Send("<BAZA_OTWORZ " + Where() + "/>");
    ASSERT_TRUE(Send("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + Md5("tajne") + "\"/>").ok());
    EXPECT_TRUE(Send("<BAZA_OTWORZ " + WhereOther("dod2") + " ZMIANA_BAZY=\"1\"/>").ok());
    EXPECT_TRUE(e.session().loggedIn());
    // Without the switch another database ends the session.
    Send("<BAZA_OTWORZ " + Where() + "/>");
    EXPECT_FALSE(e.session().loggedIn());
}

// A password changed during the session is the one a switch to another
// database (a copy made after the change) proves.
TEST_F(DatabaseTest, SwitchAfterThePasswordChange)
{
    Engine& e = Engine::instance();
    Send("<BAZA_UTWORZ " + WhereOther("kopia") + " ADMIN_USER=\"admin\" ADMIN_HASLO=\"" + Md5("nowe") +
         "\"/>");
    Send("<BAZA_OTWORZ " + Where() + "/>");
    ASSERT_TRUE(Send("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + Md5("tajne") + "\"/>").ok());
    EXPECT_FALSE(Send("<BAZA_OTWORZ " + WhereOther("kopia") + " ZMIANA_BAZY=\"1\"/>").ok());
    ASSERT_TRUE(Send("<OPERATOR_HASLO_ZMIEN HASLO=\"" + Md5("nowe") + "\"/>").ok());
    Reply moved = Send("<BAZA_OTWORZ " + WhereOther("kopia") + " ZMIANA_BAZY=\"1\"/>");
    EXPECT_TRUE(moved.ok()) << moved.raw;
    EXPECT_TRUE(e.session().loggedIn());
    EXPECT_NE(e.currentPath(), OwnPath());
}

TEST_F(DatabaseTest, WriteBlock)
{
    ASSERT_TRUE(Send("<PROBA_NOWY NAZWISKO=\"A\"/>").ok());
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    for (const char* w :
         {"<PROBA_NOWY NAZWISKO=\"B\"/>", "<PROBA_EDYTUJ ID_PROBA=\"1\" IMIE=\"C\"/>",
          "<PROBA_SKASUJ ID_PROBA=\"1\"/>", "<TRANSAKCJA TYP=\"X\"><PROBA_NOWY/></TRANSAKCJA>"})
        EXPECT_EQ(Send(w).desc(), "Zapis do bazy danych nie jest możliwy") << w;
    EXPECT_EQ(Send("<PROBA_LISTA/>").rows(), 1);
    EXPECT_EQ(Send("<TEST_ODCZYT/>").id(), 1) << "reading handlers still run";
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());
    EXPECT_TRUE(Send("<PROBA_NOWY NAZWISKO=\"B\"/>").ok());
}

// The program reads the file without a map while it starts: a file opened
// meanwhile is read by copies, and mapping it later (at once, no command
// running) reads the same rows through the map.
TEST_F(DatabaseTest, FileReadWithoutAMapUntilMapped)
{
    if (OnServer())
        GTEST_SKIP() << "a server's database is no file";
    struct Mapped
    {
        ~Mapped() { MapowaniePlikuBazy(1); }
    } restore;
    auto mapSize = []
    {
        auto* storage = dynamic_cast<SqliteStorage*>(Engine::instance().storage());
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(storage->handle(), "PRAGMA mmap_size", -1, &stmt, nullptr);
        sqlite3_int64 size = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return size;
    };
    EXPECT_GT(mapSize(), 0) << "mapped as opened";
    ASSERT_TRUE(Send("<PROBA_NOWY NAZWISKO=\"A\"/>").ok());

    MapowaniePlikuBazy(0);
    EXPECT_EQ(mapSize(), 0) << "the file open drops its map";
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    EXPECT_EQ(mapSize(), 0) << "nor is a file opened meanwhile mapped";
    ASSERT_TRUE(Send("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + Md5("tajne") + "\"/>").ok());
    ASSERT_TRUE(Send("<PROBA_NOWY NAZWISKO=\"B\"/>").ok());
    EXPECT_EQ(Send("<TEST_ODCZYT/>").id(), 2);

    MapowaniePlikuBazy(1);
    EXPECT_EQ(mapSize(), 268435456);
    EXPECT_EQ(Send("<TEST_ODCZYT/>").id(), 2);
    ASSERT_TRUE(Send("<PROBA_NOWY NAZWISKO=\"C\"/>").ok());
    EXPECT_EQ(Send("<PROBA_LISTA/>").rows(), 3);
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    EXPECT_EQ(mapSize(), 268435456);
}

TEST_F(DatabaseTest, OlderSchemaIsUpgradedOnOpen)
{
    Send("<BAZA_ZAMKNIJ/>");
    if (OnServer())
    {
        // The version is the comment of SZK_SCHEMAT; an older server form
        // also had a column of another type.
        Sql("ALTER TABLE OPERATOR DROP COLUMN OBSLUGA_ZAKW; COMMENT ON TABLE SZK_SCHEMAT IS '1';"
            "ALTER TABLE OPERATOR ALTER COLUMN OBSLUGA_GRUP DROP DEFAULT, ALTER COLUMN OBSLUGA_GRUP "
            "TYPE BIGINT USING 7, ALTER COLUMN OBSLUGA_GRUP SET DEFAULT 0");
    }
    else
        Sql("ALTER TABLE OPERATOR DROP COLUMN OBSLUGA_ZAKW; PRAGMA user_version=1;");
    ASSERT_EQ(Scalar("SELECT count(*) FROM pragma_table_info('OPERATOR') WHERE name='OBSLUGA_ZAKW'"), "0");
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    EXPECT_EQ(Scalar("SELECT count(*) FROM pragma_table_info('OPERATOR') WHERE name='OBSLUGA_ZAKW'"), "1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM PROBA"), "0"); // tables of others stay
    if (OnServer())
    {
        EXPECT_EQ(Scalar("SELECT obj_description('szk_schemat'::regclass, 'pg_class')"),
                  std::to_string(PgSchemaVersion()));
        EXPECT_EQ(
            Scalar("SELECT data_type || ':' || OBSLUGA_GRUP FROM OPERATOR, information_schema.columns "
                   "WHERE ID_OPERATOR = 1 AND table_name = 'operator' AND column_name = 'obsluga_grup'"),
            "text:7");
        ASSERT_TRUE(Send("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + Md5("tajne") + "\"/>").ok());
        EXPECT_TRUE(Send("<PROBA_NOWY NAZWISKO=\"Po\"/>").ok());
    }
    else
        EXPECT_EQ(Scalar("PRAGMA user_version"), std::to_string(SchemaVersion()));
}

// A database of a build that let a record added after a delete take the
// deleted one's id and counter (a file: the highest id + 1; a server: every
// upgrade set its sequences back to the highest id + 1): opened, a save read
// before the delete is refused under the new record, upgraded again or not.
TEST_F(DatabaseTest, UpgradedDatabaseRefusesAStaleSaveUnderAReusedId)
{
    const auto upgrade = [&](const char* older)
    {
        Send("<BAZA_ZAMKNIJ/>");
        Sql(std::string(older) +
            (OnServer() ? "COMMENT ON TABLE SZK_SCHEMAT IS '1'" : "PRAGMA user_version=1"));
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
        ASSERT_TRUE(Send("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"" + Md5("tajne") + "\"/>").ok());
    };
    // The older build's file kept no numbers of deleted rows; an earlier
    // server build read one on every insert, under the predicate locks of
    // its serializable writes.
    ASSERT_NO_FATAL_FAILURE(upgrade(
        OnServer() ? "CREATE FUNCTION SZK_NUMER_ZMIANY_NOWY() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                     "PERFORM NR FROM SZK_NUMER_ZMIANY; RETURN NEW; END $$; CREATE TRIGGER "
                     "SZK_PARAMETR_NR_NOWY BEFORE INSERT ON PARAMETR FOR EACH ROW EXECUTE FUNCTION "
                     "SZK_NUMER_ZMIANY_NOWY();"
                   : "DROP TRIGGER SZK_PARAMETR_NR_USUN; DROP TRIGGER SZK_PARAMETR_NR_NOWY; DROP TABLE "
                     "SZK_NUMER_ZMIANY;"));
    if (OnServer())
        EXPECT_EQ(Scalar("SELECT count(*) FROM pg_trigger WHERE tgname LIKE 'szk_%_nr_nowy'"), "0");
    const auto add = [&](const char* value)
    {
        Reply r = Send(std::string("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"") +
                       value + "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    };
    const auto read = [&](const std::string& id, const char* field)
    { return Send("<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>").field(field); };
    const std::string id = add("Stary");
    const std::string counter = read(id, "ZMIANA_NR");
    ASSERT_TRUE(Send("<PARAMETR_SKASUJ ID_PARAMETR=\"" + id + "\"/>").ok());
    ASSERT_NO_FATAL_FAILURE(upgrade(""));
    const std::string added = add("Nowy");
    EXPECT_FALSE(Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + id + "\" ZMIANA_NR=\"" + counter +
                      "\" GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Zapis stary\"/>")
                     .ok());
    EXPECT_EQ(read(added, "WARTOSC_TEKST"), "Nowy");
    // Neither hands an id out again (RecordIdsTest: an older file's keys).
    EXPECT_NE(added, id);
}

// A database on a path that is no regular file is neither opened nor made,
// and nothing is left beside it.
TEST_F(DatabaseTest, PathThatIsNoRegularFileIsRefusedWithoutJournals)
{
    if (OnServer())
        GTEST_SKIP() << "a database file only";
    namespace fs = std::filesystem;
    fs::create_directories(dir_ / "folder.fdb");
    ASSERT_EQ(::mkfifo((dir_ / "fifo.fdb").c_str(), 0600), 0);
    fs::create_symlink(dir_ / "brak" / "nic.fdb", dir_ / "link.fdb");
    const std::string admin = " ADMIN_USER=\"a\" ADMIN_HASLO=\"" + Md5("a") + "\"/>";
    for (const char* name : {"folder.fdb", "fifo.fdb", "link.fdb"})
    {
        const std::string path = (dir_ / name).string();
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& command :
             {"<BAZA_UTWORZ PLIK_BAZY=\"" + path + "\"" + admin, "<BAZA_OTWORZ PLIK_BAZY=\"" + path + "\"/>"})
        {
            Reply r = Send(command);
            EXPECT_EQ(r.status(), "ERR") << command;
            EXPECT_EQ(r.desc().rfind("Wskazana ścieżka bazy danych nie jest zwykłym plikiem", 0), 0u)
                << r.desc();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << name;
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(fs::exists(fs::symlink_status(path + suffix))) << name << suffix;
    }
    EXPECT_FALSE(fs::exists(dir_ / "brak")) << "nothing made through the link";
    EXPECT_TRUE(fs::is_empty(dir_ / "folder.fdb"));
}

TEST_F(DatabaseTest, NotADatabaseFile)
{
    std::string junk = (dir_ / "smieci.fdb").string();
    {
        std::FILE* f = std::fopen(junk.c_str(), "wb");
        std::fputs("to nie jest baza danych, tylko tekst o długości ponad sto bajtów........................",
                   f);
        std::fclose(f);
    }
    Reply r = Send("<BAZA_OTWORZ PLIK_BAZY=\"" + junk + "\"/>");
    EXPECT_EQ(r.status(), "ERR");
    // The database's own text stays in the log.
    EXPECT_EQ(r.desc(), "Plik bazy danych jest uszkodzony lub nie jest bazą danych");
    EXPECT_EQ(Send("<PROBA_LISTA/>").desc(), "Baza danych nie jest otwarta");
}

} // namespace szk::engine::test
