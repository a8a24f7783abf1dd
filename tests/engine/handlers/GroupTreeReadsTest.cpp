// The reports and lists of a group's tree read its learners and teachers
// through the categories' indexes, whatever the number of persons
// elsewhere: on the database file no statement they run walks the kinds'
// index or scans the clients or the teachers, and the
// condition they share seeks the categories' index on the server too. The
// occurrence analysis finds the other records of the group's persons by
// their PESEL, else by their person record.
#include "HandlerFixture.h"

#include "core/Engine.h"
#include "core/HandlerSupport.h"
#include "core/SqliteStorage.h"

#include <cstring>
#include <sqlite3.h>

namespace szk::engine::test
{
namespace
{

class GroupTreeReadsTest : public HandlerFixture
{
protected:
    std::string Learner(const std::string& group, const std::string& person, const char* status = "1")
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\">" + person + "<KLIENT_NOWY ID_KATEGORIA=\"" + group +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"" + status + "\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
    static std::string Person(const char* surname, const char* more = "")
    {
        return std::string("<OSOBA_NOWA NAZWISKO=\"") + surname + "\" IMIE=\"Jan\" " + more + "/>";
    }

    // The reads (SELECT, WITH) the command ran on the database file, with
    // their values.
    static std::vector<std::string> ReadsOf(const std::string& command)
    {
        auto* file = dynamic_cast<SqliteStorage*>(Engine::instance().storage());
        EXPECT_NE(file, nullptr);
        std::vector<std::string> reads;
        const auto caught = [](unsigned, void* to, void* statement, void*) -> int
        {
            char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
            if (sql && (std::strncmp(sql, "SELECT", 6) == 0 || std::strncmp(sql, "WITH", 4) == 0))
                static_cast<std::vector<std::string>*>(to)->push_back(sql);
            sqlite3_free(sql);
            return 0;
        };
        sqlite3_trace_v2(file->handle(), SQLITE_TRACE_STMT, caught, &reads);
        Reply r = Send(command);
        sqlite3_trace_v2(file->handle(), 0, nullptr, nullptr);
        EXPECT_TRUE(r.ok()) << command << "\n" << r.raw;
        return reads;
    }

    static std::string PlanOf(const std::string& sql)
    {
        Query q(*Engine::instance().storage(), "EXPLAIN QUERY PLAN " + sql);
        std::string plan;
        while (q.step())
            plan += q.text(3) + "\n";
        return plan;
    }

    static bool Has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(GroupTreeReadsTest, TheReportsOfAGroupSeekTheCategoriesIndex)
{
    const std::string school = AddGroup("1", "Szkoła");
    const std::string year = AddGroup(school, "Klasa 1");
    const std::string a = AddGroup(year, "1A");
    Learner(a, Person("Nowak", "PESEL=\"44051401359\""));
    Learner(year, Person("Kowal"));
    const std::string other = AddGroup("1", "Kurs");
    for (int i = 0; i < 40; ++i)
        Learner(other, Person("Inny"));

    if (OnServer())
    {
        // The shared condition: the tree's categories as values.
        Storage& db = *Engine::instance().storage();
        Context ctx(Engine::instance(), &db);
        const std::string sql = "EXPLAIN SELECT k.ID_KLIENT FROM KLIENT k WHERE k.STATUS = 1 AND " +
                                GroupTreeClientsSql(ctx, "k", kLearnerKinds, std::stoll(year));
        EXPECT_TRUE(Has(sql, " IN (" + year + ", " + a + ")")) << sql;
        db.execScript("SET enable_seqscan = off");
        std::string plan;
        {
            Query q(db, sql);
            while (q.step())
                plan += q.text(0) + "\n";
        }
        db.execScript("SET enable_seqscan = on");
        EXPECT_TRUE(Has(plan, "klient_kategoria")) << plan;
        EXPECT_FALSE(Has(plan, "klient_typ")) << plan;
        return;
    }
    const std::string y = "\"" + year + "\"";
    for (const std::string& command : {
             "<RAPORT TYP=\"ANALIZA_WYSTAPIEN\" FORMAT=\"HTML\"><STATUS WARTOSC=\"1\"/><ID_KATEGORIA "
             "WARTOSC=" +
                 y + "/></RAPORT>",
             "<RAPORT TYP=\"KESTRIO\" ID_GRUPA=" + y + " FORMAT=\"XML\"/>",
             "<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=" + y + "/>",
             "<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=" + y + "/>",
             "<RAPORT TYP=\"SIO_BRAK_INFO_PROMOCJA\" ID_GRUPA=" + y + "/>",
             "<RAPORT TYP=\"ZAL_PROGRAMOWE\" ID_KATEGORIA=" + y + "/>",
             "<RAPORT TYP=\"ZAWODY\" ID_GRUPA=" + y + "/>",
             "<RAPORT TYP=\"ABSOLWENCI\" ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"\" ID_KATEGORIA=" + y + "/>",
             "<TRANSAKCJA TYP=\"TERMINARZ_WPLAT_LISTA_BRAK\" KONTO=\"200\"><GRUPA ID_GRUPA=" + y +
                 "/></TRANSAKCJA>",
             "<RAPORT TYP=\"ZALEGLOSCI\" KONTO=\"200\" ROK_SZKOLNY=\"\" ZAKRES=\"1\" ID_GRUPA=" + y + "/>",
             "<RAPORT TYP=\"SIO_NAUCZYCIELE\" ID_GRUPA=" + y + " FORMAT=\"XML\"/>",
             "<TRANSAKCJA TYP=\"STUDENT_LISTA\"><ID_KATEGORIA WARTOSC=" + y +
                 "/><TYPY><TYP WARTOSC=\"3\"/></TYPY><STATUS WARTOSC=\"1\"/><RODZAJ_LISTY WARTOSC=\"2\"/>"
                 "</TRANSAKCJA>",
         })
    {
        int learnerReads = 0;
        for (const std::string& sql : ReadsOf(command))
        {
            if (!Has(sql, "KLIENT k"))
                continue;
            ++learnerReads;
            const std::string plan = PlanOf(sql);
            EXPECT_FALSE(Has(plan, "KLIENT_TYP")) << command << "\n" << sql << "\n" << plan;
            EXPECT_FALSE(Has(plan, "SCAN k")) << command << "\n" << sql << "\n" << plan;
            EXPECT_FALSE(Has(plan, "SCAN n")) << command << "\n" << sql << "\n" << plan;
        }
        EXPECT_GT(learnerReads, 0) << command;
    }
}

TEST_F(GroupTreeReadsTest, TheSchoolsListsOfMarkedOrUnassignedLearnersStartFromThem)
{
    const std::string a = AddGroup("1", "1A");
    const std::string marked = Learner(a, Person("Znaczony"));
    ASSERT_TRUE(Send("<DANE_DOD_NOWE ID_KLIENT=\"" + marked +
                     "\" STATUS=\"1\" POWTARZA_ROK=\"1\" PRZEDLUZENIE_SESJI=\"1\" MA_ZAL_PROGRAMOWE=\"1\" "
                     "ZAL_PROGRAMOWE=\"fizyka\"/>")
                    .ok());
    for (int i = 0; i < 40; ++i)
        Learner(a, Person("Inny"));
    for (const char* kind : {"POWTARZAJACY", "PRZEDLUZENIE_SESJI", "ZAL_PROGRAMOWE"})
    {
        Reply r = Send(std::string("<RAPORT TYP=\"") + kind + "\" ID_KATEGORIA=\"0\"/>");
        EXPECT_TRUE(Has(r.raw, "Znaczony") && !Has(r.raw, "Inny")) << r.raw;
    }
    if (OnServer())
        return;
    // The whole school and one group: the marks' partial indexes, never
    // every learner of the kinds.
    for (const std::string& group : {std::string("0"), a})
        for (const auto& [kind, index] : {std::pair{"POWTARZAJACY", "DANE_DOD_POWTARZA_ROK"},
                                          {"PRZEDLUZENIE_SESJI", "DANE_DOD_PRZEDLUZENIE_SESJI"},
                                          {"ZAL_PROGRAMOWE", "DANE_DOD_MA_ZAL_PROGRAMOWE"}})
        {
            const std::string command =
                std::string("<RAPORT TYP=\"") + kind + "\" ID_KATEGORIA=\"" + group + "\"/>";
            bool seen = false;
            for (const std::string& sql : ReadsOf(command))
            {
                if (!Has(sql, "FROM KLIENT"))
                    continue;
                const std::string plan = PlanOf(sql);
                seen = seen || Has(plan, index);
                // A seek of the kinds' index by a client's id is no walk.
                for (const char* walk : {"KLIENT_TYP (TYP=?)", "KLIENT_TYP (TYP=? AND STATUS=?)", "SCAN k",
                                         "SCAN kl", "SCAN d", "SCAN SZK_BRAK_PROMOCJI"})
                    EXPECT_FALSE(Has(plan, walk)) << command << "\n" << sql << "\n" << plan;
            }
            EXPECT_TRUE(seen) << command;
        }
    // The learners without a group: the learners of group 0 only (each
    // group, status and kind one seek, not the group's other clients); the
    // school's repeated learners: the clients that may share a person only
    // (two person records of one PESEL here).
    Learner("0", Person("Bezgrupy"));
    for (int i = 0; i < 2; ++i)
        Learner(a, Person("Dwukrotny", "PESEL=\"44051401359\""));
    for (const auto& [command, index] :
         {std::pair{"<RAPORT TYP=\"NIEPRZYPISANI\"/>",
                    "KLIENT_KATEGORIA_TYP (ID_KATEGORIA=? AND STATUS=? AND TYP=?)"},
          {"<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=\"0\"/>", "KLIENT_DANE (ID_DANE=?)"}})
    {
        int reads = 0;
        for (const std::string& sql : ReadsOf(command))
        {
            if (!Has(sql, "FROM KLIENT k "))
                continue;
            ++reads;
            const std::string plan = PlanOf(sql);
            EXPECT_TRUE(Has(plan, index)) << sql << "\n" << plan;
            EXPECT_FALSE(Has(plan, "KLIENT_TYP (TYP=? AND STATUS=?)") || Has(plan, "SCAN k")) << sql << "\n"
                                                                                              << plan;
        }
        EXPECT_EQ(reads, 1) << command;
    }
}

TEST_F(GroupTreeReadsTest, TheSchoolsPromotionTableCountsEachGroupsActiveLearnersFromAnIndex)
{
    const std::string a = AddGroup("1", "1A");
    const std::string sub = AddGroup(a, "1A-1");
    Learner(a, Person("Czynny"));
    Learner(a, Person("Czynny"));
    Learner(a, Person("Kandydat"), "11");
    Learner(a, Person("Skreslony"), "4");
    Learner(sub, Person("Czynny"));
    const std::string command = "<RAPORT TYP=\"TAB_PROMOCJI\" ID_KATEGORIA=\"0\"/>";
    Reply table = Send(command);
    ASSERT_TRUE(table.ok()) << table.raw;
    // Each group's row ends with its own active learners.
    const auto countOf = [&table](const std::string& path)
    {
        const std::size_t at = table.raw.find("<td>" + path + "</td>");
        if (at == std::string::npos)
            return std::string("no row");
        const std::size_t end = table.raw.find("</tr>", at);
        const std::size_t cell = table.raw.rfind("<td>", end);
        return table.raw.substr(cell + 4, table.raw.find("</td>", cell) - cell - 4);
    };
    EXPECT_EQ(countOf("Szkoła/1A"), "2") << table.raw;
    EXPECT_EQ(countOf("Szkoła/1A/1A-1"), "1") << table.raw;
    if (OnServer())
        return;
    // On the database file the counts of the table and of the group tree
    // never read a client's row.
    for (const std::string& counting :
         {command, std::string("<KATEGORIA_LISTA_ILOSCI WYZEJ=\"-1\" PRZESTRZEN=\"GRUPA\"/>")})
    {
        int counts = 0;
        for (const std::string& sql : ReadsOf(counting))
        {
            if (!Has(sql, "FROM KLIENT"))
                continue;
            ++counts;
            const std::string plan = PlanOf(sql);
            EXPECT_TRUE(Has(plan, "COVERING INDEX KLIENT_KATEGORIA_TYP")) << sql << "\n" << plan;
            EXPECT_FALSE(Has(plan, "SCAN c") || Has(plan, "KLIENT_TYP")) << sql << "\n" << plan;
        }
        EXPECT_GT(counts, 0) << counting;
    }
}

// The group's page, its panel and the count of its learners count the
// active learners of the group and the groups below it alone; on the
// database file each of their reads of the clients seeks the categories'
// index, never every learner of the kinds.
TEST_F(GroupTreeReadsTest, TheGroupPageAndItsCountsReadTheGroupAlone)
{
    const std::string year = AddGroup("1", "Klasa 1");
    const std::string a = AddGroup(year, "1A");
    const std::string b = AddGroup(year, "1B");
    Learner(year, Person("Rocznik"));
    Learner(a, Person("Adamski"));
    Learner(a, Person("Bednarz"));
    Learner(a, Person("Skreslony"), "4");
    Learner(b, Person("Cichy"));
    const std::string other = AddGroup("1", "Kurs");
    for (int i = 0; i < 30; ++i)
        Learner(other, Person("Inny"));

    const std::string page = "<KATEGORIA_HDANE ID_KATEGORIA=\"" + year + "\"/>";
    const std::string panel = "<KATEGORIA_HDANE ID_KATEGORIA=\"" + a + "\" NR_SZABLONU=\"1\"/>";
    const std::string count = "<GRUPA TYP_AKCJI=\"ILOSC_UCZNIOW\" ID_KATEGORIA=\"" + year +
                              "\" ID_OKRES=\"0\"><STATUS WARTOSC=\"1\"/></GRUPA>";
    const Reply shown = Send(page);
    ASSERT_TRUE(shown.ok()) << shown.raw;
    const std::string html = shown.data().child_value();
    EXPECT_TRUE(Has(html, "Liczba aktywnych uczniów</th><td>4<")) << html;
    for (const auto& [group, n] : {std::pair{"1A", "2"}, {"1B", "1"}})
        EXPECT_TRUE(Has(html, std::string(group) + "</a></td><td>" + n + "<")) << group << "\n" << html;
    EXPECT_FALSE(Has(html, "Inny")) << html;
    EXPECT_TRUE(Has(std::string(Send(panel).data().child_value()), "aktywnych uczniów: 2"));
    EXPECT_EQ(Send(count).id(), 4);
    if (OnServer())
    {
        // The server's planner as over many clients (no sequential scan):
        // the panel and the count read fewer clients' index entries than
        // the other group alone holds.
        Storage& db = *Engine::instance().storage();
        const auto clientEntriesRead = [&db]
        {
            db.execScript("SELECT pg_stat_force_next_flush()");
            db.execScript("SELECT pg_stat_clear_snapshot()");
            Query q(db, "SELECT coalesce(sum(idx_tup_read), -1) FROM pg_stat_user_indexes WHERE relname = "
                        "'klient'");
            return q.step() ? q.integer(0) : -1;
        };
        db.execScript("SET enable_seqscan = off");
        const std::int64_t before = clientEntriesRead();
        for (const std::string& command : {panel, count})
            EXPECT_TRUE(Send(command).ok()) << command;
        const std::int64_t after = clientEntriesRead();
        db.execScript("SET enable_seqscan = on");
        EXPECT_GE(before, 0);
        EXPECT_LT(after - before, 30);
        return;
    }
    for (const std::string& command : {page, panel, count})
    {
        int reads = 0;
        for (const std::string& sql : ReadsOf(command))
        {
            if (!Has(sql, "FROM KLIENT"))
                continue;
            ++reads;
            const std::string plan = PlanOf(sql);
            EXPECT_TRUE(Has(plan, "KLIENT_KATEGORIA_TYP")) << command << "\n" << sql << "\n" << plan;
            EXPECT_FALSE(Has(plan, "KLIENT_TYP") || Has(plan, "SCAN c") || Has(plan, "SCAN KLIENT"))
                << command << "\n"
                << sql << "\n"
                << plan;
        }
        EXPECT_GT(reads, 0) << command;
    }
}

TEST_F(GroupTreeReadsTest, OccurrenceAnalysisFindsTheOtherRecordsByPeselOrPerson)
{
    const std::string a = AddGroup("1", "1A");
    const std::string sub = AddGroup(a, "1A-1");
    const std::string b = AddGroup("1", "2B");
    // The same PESEL in two person records, one of them in a subgroup.
    Learner(sub, Person("Pesel", "PESEL=\"44051401359\""));
    Learner(b, Person("Pesel", "PESEL=\"44051401359\""), "2");
    // One person without a PESEL with two learner records.
    const std::string first = Learner(a, Person("Bezpesel"));
    const std::string person = Scalar("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + first);
    Reply second = Send("<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_NOWY ID_KATEGORIA=\"" + b +
                        "\" TYP=\"3\" ID_DANE=\"" + person + "\" STATUS=\"4\"/></TRANSAKCJA>");
    ASSERT_TRUE(second.ok()) << second.raw;
    // Two persons without a PESEL are two persons.
    Learner(a, Person("Osobny"));
    Learner(b, Person("Osobny"));

    Reply r = Send("<RAPORT TYP=\"ANALIZA_WYSTAPIEN\" FORMAT=\"HTML\"><STATUS WARTOSC=\"1\"/><ID_KATEGORIA "
                   "WARTOSC=\"" +
                   a + "\"/></RAPORT>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string page = r.raw;
    const auto rows = [&page](const std::string& what)
    {
        int n = 0;
        for (std::size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(rows("<td>Pesel</td>"), 2) << page;
    EXPECT_EQ(rows("<td>Bezpesel</td>"), 2) << page;
    EXPECT_EQ(rows("<td>Osobny</td>"), 0) << page;
    EXPECT_TRUE(Has(page, "Szkoła/2B")) << page;
    EXPECT_TRUE(Has(page, "Szkoła/1A/1A-1")) << page;

    // Of the other group, with its inactive records: the person of the
    // record with status 2 only.
    Reply other =
        Send("<RAPORT TYP=\"ANALIZA_WYSTAPIEN\" FORMAT=\"HTML\"><STATUS WARTOSC=\"2\"/><ID_KATEGORIA "
             "WARTOSC=\"" +
             b + "\"/></RAPORT>");
    ASSERT_TRUE(other.ok()) << other.raw;
    EXPECT_EQ(std::string(other.raw).find("<td>Bezpesel</td>"), std::string::npos) << other.raw;
    EXPECT_TRUE(Has(other.raw, "<td>Pesel</td>")) << other.raw;
}

} // namespace
} // namespace szk::engine::test
