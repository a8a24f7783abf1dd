// Ids of deleted records are never handed out again, on both back ends and
// on a database file an older build made.
#include "HandlerFixture.h"

#include "core/Schema.h"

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
    const std::string contents =
        "SELECT group_concat(name || ':' || (SELECT count(*) FROM pragma_table_info(name)), ',') FROM "
        "(SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name)";
    const std::string objects = "SELECT group_concat(type || ' ' || name, ',') FROM (SELECT type, name FROM "
                                "sqlite_master WHERE type IN ('index', 'trigger', 'view') ORDER BY name)";
    const std::string ids =
        "SELECT (SELECT group_concat(ID_KATEGORIA) FROM KATEGORIA) || '|' || (SELECT "
        "group_concat(ID_KLIENT) FROM KLIENT) || '|' || (SELECT group_concat(ID_OSOBA) FROM "
        "OSOBA) || '|' || (SELECT group_concat(ID_TERMINARZ || ':' || KWOTA) FROM TERMINARZ) "
        "|| '|' || (SELECT group_concat(ID_WZORZEC || ':' || OPIS) FROM WZORZEC) || '|' || "
        "(SELECT group_concat(ID_KTG_LISTA_POZ) FROM KTG_LISTA_POZ)";
    // Parents and their children (a parent's drop would cascade).
    const auto rows = [&]
    {
        std::string out;
        for (const char* table :
             {"KATEGORIA", "KTG_LISTA", "KTG_LISTA_POZ", "KLIENT", "OSOBA", "SZK_KLIENT_KTG", "STAN",
              "TERMINARZ", "OPERACJA", "WZORZEC", "PARAM_LISTA", "PARAM_LISTA_POZ", "PRAWA", "PRAWO"})
            out += std::string(table) + "=" + Scalar(std::string("SELECT count(*) FROM ") + table) + " ";
        return out;
    };
    Send("<BAZA_ZAMKNIJ/>");
    // What an older build's schema made: the same tables, keys without
    // AUTOINCREMENT.
    Sql("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = replace(sql, ' AUTOINCREMENT', '') WHERE "
        "type = 'table'; PRAGMA writable_schema=OFF; DELETE FROM sqlite_sequence; PRAGMA user_version=1;");
    ASSERT_EQ(Scalar("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%AUTOINCREMENT%'"), "0");
    const std::string tablesBefore = Scalar(contents), objectsBefore = Scalar(objects),
                      idsBefore = Scalar(ids);
    const std::string rowsBefore = rows();
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());

    EXPECT_EQ(Scalar("PRAGMA user_version"), std::to_string(SchemaVersion()));
    EXPECT_EQ(Scalar(contents), tablesBefore);
    EXPECT_EQ(Scalar(objects), objectsBefore);
    EXPECT_EQ(Scalar(ids), idsBefore);
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_EQ(Scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Scalar("PRAGMA foreign_key_check"), "");
    EXPECT_EQ(Scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name LIKE '%_SZK_PRZED_%'"),
              "0");
    // The pupil reads as before.
    EXPECT_EQ(Send("<KLIENT_DANE ID_KLIENT=\"" + pupil.client + "\"/>").field("ID_DANE"), pupil.person);
    ExpectNoIdComesBack();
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
