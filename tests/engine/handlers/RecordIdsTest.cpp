// Ids of deleted records are never handed out again, on both back ends and
// on a database file an older build made.
#include "HandlerFixture.h"

#include "core/Schema.h"

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{

class RecordIdsTest : public HandlerFixture
{
protected:
    static long long Number(const std::string& text) { return text.empty() ? 0 : std::stoll(text); }

    static std::string AddTemplate(const std::string& description)
    {
        // As the template editor saves a new one.
        Reply r =
            Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" ID_KATEGORIA=\"0\" "
                 "ID_OPERATOR=\"0\" OPIS=\"" +
                 description +
                 "\" FORMAT=\"1\" KOPERTA=\"0\" PARINT1=\"0\" ID_WZORZEC_SER=\"0\"/><TEKST><![CDATA[x]]>"
                 "</TEKST><POLA><![CDATA[]]></POLA></WZORZEC>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    static Reply DeleteTemplate(const std::string& id)
    {
        return Send("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_USUN ID_WZORZEC=\"" + id + "\"/></WZORZEC>");
    }

    static Reply DeletePupils(const std::vector<std::string>& clients)
    {
        std::string list;
        for (const std::string& c : clients)
            list += "<KLIENT ID_KLIENT=\"" + c + "\" />";
        return Send("<TRANSAKCJA TYP=\"USUN_DANYCH_UCZNIOW\"><LISTA>" + list + "</LISTA></TRANSAKCJA>");
    }

    // The instalments of a pupil's settlement account as the schedule
    // dialog saves them: rows replaces the old ones; their ids.
    std::vector<std::string> SaveSchedule(const std::string& client, const std::string& rows)
    {
        if (state_.empty())
        {
            Reply r =
                Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"" + client +
                     "\"/><STAN_NOWY KONTO=\"200\" UWAGA=\"2026\"/><OPERACJA DATA=\"01-09-2026\" "
                     "OPIS=\"Terminarz\"/>" +
                     rows + "</TRANSAKCJA>");
            EXPECT_TRUE(r.ok()) << r.raw;
            state_ = r.field("ID_STAN");
        }
        else
        {
            const std::string counter =
                Send("<STAN_DANE ID_STAN=\"" + state_ + "\" TYP_KONTA=\"-1\"/>").field("ZMIANA_NR");
            Reply r = Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT ID_KLIENT=\"" + client +
                           "\"/><STAN ID_STAN=\"" + state_ + "\" ZMIANA_NR=\"" + counter +
                           "\"/><OPERACJA DATA=\"02-09-2026\" OPIS=\"Edycja\"/>" + rows + "</TRANSAKCJA>");
            EXPECT_TRUE(r.ok()) << r.raw;
        }
        return Column(Send("<TERMINARZ_LISTA ID_STAN=\"" + state_ + "\"/>"), "ID_TERMINARZ");
    }

    static std::string Instalment(const std::string& amount)
    {
        return "<TERMINARZ_NOWY TYP=\"1\" DATA=\"01-10-2026\" KWOTA=\"" + amount + "\"/>";
    }

    // Of each kind the newest record is deleted and another added: every
    // id added is above every id deleted.
    void ExpectNoIdComesBack()
    {
        const std::string g1 = AddGroup("1", "1A"), g2 = AddGroup("1", "1B");
        const auto pupilOf = [](const std::string& group)
        { return "ID_KATEGORIA=\"" + group + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\""; };
        ASSERT_TRUE(Send("<GRUPA TYP_AKCJI=\"USUN\" ID_KATEGORIA=\"" + g2 + "\"/>").ok());
        EXPECT_GT(Number(AddGroup("1", "1C")), Number(g2)) << "group";

        const Added a = AddPerson("UCZEN", "Nowak", "Anna", pupilOf(g1));
        const Added b = AddPerson("UCZEN", "Nowak", "Jan", pupilOf(g1));
        Reply removed = DeletePupils({b.client});
        ASSERT_TRUE(removed.ok()) << removed.raw;
        const Added c = AddPerson("UCZEN", "Nowak", "Ewa", pupilOf(g1));
        EXPECT_GT(Number(c.client), Number(b.client)) << "pupil";
        EXPECT_GT(Number(c.person), Number(b.person)) << "person";

        state_.clear();
        const std::vector<std::string> first = SaveSchedule(a.client, Instalment("10") + Instalment("20"));
        ASSERT_EQ(first.size(), 2u);
        const std::vector<std::string> again = SaveSchedule(a.client, Instalment("15"));
        ASSERT_EQ(again.size(), 1u);
        EXPECT_GT(Number(again[0]), std::max(Number(first[0]), Number(first[1]))) << "instalment";

        AddTemplate("Pierwszy");
        const std::string t2 = AddTemplate("Drugi");
        ASSERT_TRUE(DeleteTemplate(t2).ok());
        EXPECT_GT(Number(AddTemplate("Trzeci")), Number(t2)) << "template";
    }

    // What an older file holds, read before its upgrade.
    struct OlderFile
    {
        std::string tables, objects, ids, rows;
    };
    static constexpr const char* kContents =
        "SELECT group_concat(name || ':' || (SELECT count(*) FROM pragma_table_info(name)), ',') FROM "
        "(SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name)";
    static constexpr const char* kObjects =
        "SELECT group_concat(type || ' ' || name, ',') FROM (SELECT type, name FROM "
        "sqlite_master WHERE type IN ('index', 'trigger', 'view') ORDER BY name)";
    static constexpr const char* kIds =
        "SELECT (SELECT group_concat(ID_KATEGORIA) FROM KATEGORIA) || '|' || (SELECT "
        "group_concat(ID_KLIENT) FROM KLIENT) || '|' || (SELECT group_concat(ID_OSOBA) FROM "
        "OSOBA) || '|' || (SELECT group_concat(ID_TERMINARZ || ':' || KWOTA) FROM TERMINARZ) "
        "|| '|' || (SELECT group_concat(ID_WZORZEC || ':' || OPIS) FROM WZORZEC) || '|' || "
        "(SELECT group_concat(ID_KTG_LISTA_POZ) FROM KTG_LISTA_POZ)";
    // Parents and their children (a parent's drop would cascade).
    std::string Rows()
    {
        std::string out;
        for (const char* table :
             {"KATEGORIA", "KTG_LISTA", "KTG_LISTA_POZ", "KLIENT", "OSOBA", "SZK_KLIENT_KTG", "STAN",
              "TERMINARZ", "OPERACJA", "WZORZEC", "PARAM_LISTA", "PARAM_LISTA_POZ", "PRAWA", "PRAWO"})
            out += std::string(table) + "=" + Scalar(std::string("SELECT count(*) FROM ") + table) + " ";
        return out;
    }

    // The database closed and made what an older build's schema made: the
    // same tables, keys without AUTOINCREMENT.
    OlderFile MakeOlderFile()
    {
        Send("<BAZA_ZAMKNIJ/>");
        Sql("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = replace(sql, ' AUTOINCREMENT', '') "
            "WHERE type = 'table'; PRAGMA writable_schema=OFF; DELETE FROM sqlite_sequence; PRAGMA "
            "user_version=1;");
        EXPECT_EQ(Scalar("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%AUTOINCREMENT%'"), "0");
        return {Scalar(kContents), Scalar(kObjects), Scalar(kIds), Rows()};
    }

    // Every table, index, trigger, view, row and id as before, the file sound.
    void ExpectKept(const OlderFile& before)
    {
        EXPECT_EQ(Scalar(kContents), before.tables);
        EXPECT_EQ(Scalar(kObjects), before.objects);
        EXPECT_EQ(Scalar(kIds), before.ids);
        EXPECT_EQ(Rows(), before.rows);
        EXPECT_EQ(Scalar("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(Scalar("PRAGMA foreign_key_check"), "");
    }

    std::string state_;
};

TEST_F(RecordIdsTest, NoDeletedIdIsHandedOutAgain)
{
    ExpectNoIdComesBack();
}

// A file of an older build (integer keys without AUTOINCREMENT) with
// records made through the windows' commands: the upgrade keeps every row,
// id, index and trigger, and from then on no deleted id comes back.
TEST_F(RecordIdsTest, OlderFileKeepsItsRecordsAndIdsAndHandsNoneOutAgain)
{
    if (OnServer())
        GTEST_SKIP() << "a server's sequences never went back (DatabaseTest)";
    const GroupPupil pupil = AddGroupWithPupil();
    SaveSchedule(pupil.client, Instalment("10") + Instalment("20"));
    AddTemplate("Stary");
    const OlderFile before = MakeOlderFile();
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());

    EXPECT_EQ(Scalar("PRAGMA user_version"), std::to_string(SchemaVersion()));
    ExpectKept(before);
    EXPECT_EQ(Scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name LIKE '%_SZK_PRZED_%'"),
              "0");
    // The pupil reads as before.
    EXPECT_EQ(Send("<KLIENT_DANE ID_KLIENT=\"" + pupil.client + "\"/>").field("ID_DANE"), pupil.person);
    ExpectNoIdComesBack();
}

// The upgrade of an older file tells its progress table by table; a
// process killed half-way through it leaves the older file whole, and the
// next opening upgrades it.
TEST_F(RecordIdsTest, UpgradeKilledHalfWayLeavesTheOlderFileWhole)
{
    if (OnServer())
        GTEST_SKIP() << "a database file's upgrade";
    const GroupPupil pupil = AddGroupWithPupil();
    SaveSchedule(pupil.client, Instalment("10"));
    const OlderFile before = MakeOlderFile();

    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const std::string open = "<BAZA_OTWORZ " + Where() + "/>";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The opening upgrades; its progress goes to the pipe as it changes,
        // then its end.
        ::close(pipe[0]);
        std::thread(
            [out = pipe[1]]
            {
                std::string last;
                for (;;)
                {
                    const std::string now = InformacjaZwrotna("");
                    if (now != last && !now.empty() && ::write(out, (now + "\n").data(), now.size() + 1) < 0)
                        ::_exit(1);
                    last = now;
                    ::usleep(200);
                }
            })
            .detach();
        Akcja(Utf8ToCp1250(open).c_str());
        const std::string end = "koniec\n";
        ::_exit(::write(pipe[1], end.data(), end.size()) < 0 ? 1 : 0);
    }
    ::close(pipe[1]);
    std::string told, line;
    char c = 0;
    bool killed = false;
    while (::read(pipe[0], &c, 1) == 1)
    {
        if (c != '\n')
        {
            line += c;
            continue;
        }
        told += line + "\n";
        if (line.find("tabela 3 z ") != std::string::npos)
        {
            killed = ::kill(child, SIGKILL) == 0;
            break;
        }
        line.clear();
    }
    ::close(pipe[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(killed) << told;
    EXPECT_NE(told.find("Aktualizacja bazy danych: tabela 1 z "), std::string::npos) << told;

    EXPECT_EQ(Scalar("PRAGMA user_version"), "1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%AUTOINCREMENT%'"), "0");
    ExpectKept(before);
    EXPECT_EQ(Scalar("SELECT count(*) FROM sqlite_master WHERE name LIKE '%_SZK_PRZED_%'"), "0");

    ASSERT_TRUE(Send(open).ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_EQ(Scalar("PRAGMA user_version"), std::to_string(SchemaVersion()));
    ExpectKept(before);
    EXPECT_EQ(Send("<KLIENT_DANE ID_KLIENT=\"" + pupil.client + "\"/>").field("ID_DANE"), pupil.person);
}

// Every table of a new file with an integer key of its own keys it by
// AUTOINCREMENT (a table added later without it would reuse ids).
TEST_F(RecordIdsTest, EveryIntegerKeyOfANewFileIsAutoincrement)
{
    if (OnServer())
        GTEST_SKIP() << "a server's identity columns";
    EXPECT_EQ(Scalar("SELECT group_concat(m.name) FROM sqlite_master m WHERE m.type = 'table' AND m.name NOT "
                     "LIKE 'sqlite_%' AND m.name NOT LIKE 'PROBA%' AND (SELECT count(*) FROM "
                     "pragma_table_info(m.name) WHERE pk > 0) = 1 AND EXISTS (SELECT 1 FROM "
                     "pragma_table_info(m.name) WHERE pk = 1 AND upper(type) = 'INTEGER') AND m.sql NOT LIKE "
                     "'%AUTOINCREMENT%'"),
              "");
}

} // namespace
} // namespace szk::engine::test
