// Register lists (KL_LISTA): class registers saved and read back in list
// order, one active register of a group and period, struck-off persons and
// earlier occurrences, the check against other registers, deleting and
// restoring under the rights, attendance lists found by day whatever the
// date format, charged and locked monthly lists, and the mapped filters.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

constexpr const char* kNoRight = "Brak uprawnień do wykonania tej operacji";

class RegisterListsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Direction 11 with groups 12 and 13; pupils 101, 102 (on leave) and
        // 104 (struck off the school) in 12, 103 in 13.
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(11, 1, 1, 2, 'GRUPA', 'Technikum'), (12, 11, 1, 3, 'GRUPA', '1A'), "
            "(13, 11, 1, 3, 'GRUPA', '1B');"
            "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) VALUES (1, 'Nowak', 'Ewa'), (2, 'Adamska', 'Ola'), "
            "(3, 'Zieliński', 'Jan'), (4, 'Kowal', 'Piotr');"
            "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA) VALUES "
            "(101, 1, 3, 1, 12), (102, 2, 3, 10, 12), (103, 3, 3, 1, 13), (104, 4, 3, 4, 12)");
        current = std::stoll(Field(Send("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"12\"/>"), "ID_OKRES"));
    }

    static std::string Field(const Reply& r, const char* name)
    {
        pugi::xpath_node n = r.data().select_node((std::string(".//") + name).c_str());
        return n ? n.node().child_value() : "";
    }

    static std::string Save(const std::string& body)
    {
        return "<KL_LISTA TYP_AKCJI=\"ZAPIS\">" + body + "</KL_LISTA>";
    }

    static std::string New(long long group, long long period, int kind, const std::string& more = "")
    {
        return "<KL_LISTA_NOWA ID_OKRES=\"" + std::to_string(period) + "\" ID_KATEGORIA=\"" +
               std::to_string(group) + "\" TYP=\"" + std::to_string(kind) + "\" STATUS=\"1\" " + more + "/>";
    }

    static std::string Person(const std::string& id, const std::string& status, int position = 9)
    {
        return "<KLIENT ID_KLIENT=\"" + id + "\" POZYCJA=\"" + std::to_string(position) + "\" STATUS=\"" +
               status + "\" NAZWISKO=\"x\" IMIE=\"y\"/>";
    }

    std::string ListId(long long group, long long period, int kind = 1)
    {
        return Scalar(
            "SELECT max(ID_KL_LISTA) FROM SZK_KL_LISTA WHERE ID_KATEGORIA = " + std::to_string(group) +
            " AND ID_OKRES = " + std::to_string(period) + " AND TYP = " + std::to_string(kind));
    }

    // A class register of group 12 in the period with the given persons; its id.
    std::string Register(long long period, const std::string& persons, const std::string& description = "1A")
    {
        Reply r = Send(Save(New(12, period, 1, "OPIS=\"" + description + "\"") + persons));
        EXPECT_TRUE(r.ok()) << r.raw;
        return ListId(12, period);
    }

    void OperatorWithRights(std::initializer_list<int> rights)
    {
        long long op = AddOperator("jnowak", "haslo1");
        std::string sql =
            "INSERT INTO OPCJA (ZAKRES, ID_OPERATOR, NAZWA, WARTOSC) VALUES ('S', 0, "
            "'BezpKontrolaPraw', '1'); INSERT INTO PRAWA (ID_PRAWA, TYP, ID_OPERATOR) VALUES (10, 1, " +
            std::to_string(op) + ");";
        for (int right : rights)
            sql += "INSERT INTO PRAWO (ID_PRAWA, ID_PRAWO, WARTOSC) VALUES (10, " + std::to_string(right) +
                   ", 1);";
        Sql(sql);
        ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    }

    long long current = 0;
};

TEST_F(RegisterListsTest, ClassRegisterIsStoredInListOrderAndReadBack)
{
    const std::string id = Register(current, Person("102", "1", 5) + Person("101", "2", 5),
                                    "Dziennik &quot;A&quot; &amp; &lt;b&gt;");
    Reply head = Send("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"" + id + "\"/>");
    ASSERT_TRUE(head.ok()) << head.raw;
    EXPECT_EQ(Field(head, "OPIS"), "Dziennik \"A\" & <b>");
    EXPECT_EQ(Field(head, "ID_KATEGORIA"), "12");
    EXPECT_EQ(Field(head, "STATUS"), "1");

    // Positions run 1 to n in the order sent, whatever the positions said.
    Reply persons = Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"" + id + "\"/>");
    ASSERT_TRUE(persons.ok()) << persons.raw;
    EXPECT_EQ(Column(persons, "ID_KLIENT"), (std::vector<std::string>{"102", "101"}));
    EXPECT_EQ(Column(persons, "POZYCJA"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(persons, "STATUS"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(persons, "NAZWISKO"), (std::vector<std::string>{"Adamska", "Nowak"}));
    EXPECT_EQ(Column(persons, "KL_STATUS"), (std::vector<std::string>{"10", "1"}));

    Reply found = Send("<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"12\" ID_OKRES=\"" +
                       std::to_string(current) + "\" TYP=\"1\" STATUS=\"1\"/>");
    EXPECT_EQ(found.data().text().as_string(), id);
    Reply none = Send("<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"13\" ID_OKRES=\"" + std::to_string(current) +
                      "\" TYP=\"1\" STATUS=\"1\"/>");
    EXPECT_EQ(std::string(none.data().text().as_string()), "0");

    // The empty table of a new list still carries the columns.
    Reply empty = Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"-1\"/>");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(std::distance(empty.data().child("DESC").children("td").begin(),
                            empty.data().child("DESC").children("td").end()),
              7);
    EXPECT_TRUE(Column(empty, "ID_KLIENT").empty());
}

TEST_F(RegisterListsTest, HeaderRulesRefuseWhatCannotBeARegister)
{
    const std::string period = std::to_string(current);
    Register(current, Person("101", "1"));
    const struct
    {
        std::string command, error;
    } cases[] = {
        {Save(New(12, current, 1, "OPIS=\"drugi\"") + Person("102", "1")),
         "Lista dziennikowa grupy dla tego okresu szkolnego już istnieje"},
        {Save(New(13, current, 1, "OPIS=\"  \"") + Person("103", "1")), "Podaj opis dziennika"},
        {Save(New(13, 0, 1, "OPIS=\"x\"") + Person("103", "1")), "Niepoprawny okres szkolny"},
        {Save(New(99, current, 1, "OPIS=\"x\"") + Person("103", "1")), "Nie znaleziono grupy"},
        {Save(New(13, current, 8, "OPIS=\"x\"")), "Nieznany rodzaj listy"},
        {Save(Person("103", "1")), "Lista osób musi następować po nagłówku listy"},
        {Save(New(13, current, 1, "OPIS=\"x\"") + Person("103", "1") + Person("103", "2")),
         "Osoba występuje na liście więcej niż raz"},
        {Save(New(13, current, 1, "OPIS=\"x\"") + Person("103", "3")), "Niepoprawny stan osoby na liście"},
        {Save(New(13, current, 1, "OPIS=\"x\"") + Person("999", "1")), "Nie znaleziono osoby"},
        {Save(New(13, current, 1, "OPIS=\"x\"") + Person("-103", "1")),
         "Wcześniejsze wystąpienie osoby na liście musi być skreślone"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Send(c.command).desc(), c.error) << c.command;
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KL_LISTA"), "1");
    // Another period of the same group is a register of its own.
    Reply other = Send(Save(New(12, 102000, 1, "OPIS=\"stary\"") + Person("101", "1")));
    EXPECT_TRUE(other.ok()) << other.raw;
}

TEST_F(RegisterListsTest, StruckOffPersonComesBackAsAFurtherOccurrenceUnderRight1721)
{
    const std::string id = Register(current, Person("101", "1") + Person("102", "1"));
    const std::string edit = "<KL_LISTA_EDYTUJ ID_KL_LISTA=\"" + id + "\" ID_OKRES=\"" +
                             std::to_string(current) +
                             "\" ID_KATEGORIA=\"12\" TYP=\"1\" STATUS=\"1\" OPIS=\"1A\"/>";
    // Struck off, then removed: the list keeps what was sent.
    ASSERT_TRUE(Send(Save(edit + Person("101", "2") + Person("102", "1"))).ok());
    ASSERT_TRUE(Send(Save(edit + Person("102", "1"))).ok());
    EXPECT_EQ(Scalar("SELECT group_concat(ID_KLIENT || ':' || STATUS, ',') FROM SZK_KL_LISTA_OSOBA"),
              "102:1");
    ASSERT_TRUE(Send(Save(edit + Person("102", "2") + Person("101", "1"))).ok());

    OperatorWithRights({});
    const std::string again = Save(edit + Person("-102", "2") + Person("101", "1") + Person("102", "1"));
    EXPECT_EQ(Send(again).desc(), kNoRight);
    Sql("INSERT INTO PRAWO (ID_PRAWA, ID_PRAWO, WARTOSC) VALUES (10, 1721, 1)");
    ASSERT_TRUE(Send(again).ok());
    Sql("DELETE FROM PRAWO WHERE ID_PRAWO = 1721");
    // An occurrence stored already needs the right no more.
    ASSERT_TRUE(Send(again).ok());
    Reply persons = Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"" + id + "\"/>");
    EXPECT_EQ(Column(persons, "ID_KLIENT"), (std::vector<std::string>{"-102", "101", "102"}));
    EXPECT_EQ(Column(persons, "NAZWISKO"), (std::vector<std::string>{"Adamska", "Nowak", "Adamska"}));

    // A learner's registers name both occurrences.
    Reply mine = Send("<KL_LISTA WARIANT=\"DZIENNIK\" TYP_AKCJI=\"LISTA\" ID_KLIENT=\"102\"/>");
    EXPECT_EQ(Column(mine, "POZYCJA"), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Column(mine, "SCIEZKA").at(0), "Szkoła/Technikum/1A");
}

TEST_F(RegisterListsTest, CheckFindsPersonsOnAnotherActiveRegisterOfThePeriod)
{
    const std::string first = Register(current, Person("101", "1") + Person("102", "2"), "Pierwszy");
    auto check = [&](const std::string& list, const std::string& persons)
    {
        Reply r = Send("<KL_LISTA TYP_AKCJI=\"KONTROLA\" ID_KL_LISTA=\"" + list + "\" ID_OKRES=\"" +
                       std::to_string(current) + "\" TYP=\"1\" >" + persons + "</KL_LISTA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r;
    };
    Reply conflicts =
        check("0", "<KLIENT ID_KLIENT=\"101\" /><KLIENT ID_KLIENT=\"102\" /><KLIENT ID_KLIENT=\"103\" />");
    EXPECT_EQ(Column(conflicts, "NAZWISKO"), (std::vector<std::string>{"Nowak"}));
    EXPECT_EQ(Column(conflicts, "OPIS"), (std::vector<std::string>{"Pierwszy"}));
    EXPECT_EQ(Column(conflicts, "SCIEZKA"), (std::vector<std::string>{"Szkoła/Technikum/1A"}));
    EXPECT_EQ(Column(conflicts, "ID_OKRES"), (std::vector<std::string>{std::to_string(current)}));
    // The list itself is no conflict, nor a deleted one.
    EXPECT_TRUE(Column(check(first, "<KLIENT ID_KLIENT=\"101\" />"), "NAZWISKO").empty());
    ASSERT_TRUE(Send(Save("<KL_LISTA_USUN  ID_KL_LISTA=\"" + first + "\" />")).ok());
    EXPECT_TRUE(Column(check("0", "<KLIENT ID_KLIENT=\"101\" />"), "NAZWISKO").empty());
}

TEST_F(RegisterListsTest, DeletingRestoringAndEditingHistoricalRegistersNeedTheirRights)
{
    const std::string old = Register(102000, Person("101", "1"), "stary");
    const std::string now = Register(current, Person("101", "1"), "obecny");
    const std::string editOld =
        Save("<KL_LISTA_EDYTUJ ID_KL_LISTA=\"" + old +
             "\" ID_OKRES=\"102000\" ID_KATEGORIA=\"12\" TYP=\"1\" STATUS=\"1\" OPIS=\"x\"/>" +
             Person("101", "1"));
    const std::string editNow =
        Save("<KL_LISTA_EDYTUJ ID_KL_LISTA=\"" + now + "\" ID_OKRES=\"" + std::to_string(current) +
             "\" ID_KATEGORIA=\"12\" TYP=\"1\" STATUS=\"1\" OPIS=\"y\"/>" + Person("101", "1"));
    const std::string remove = Save("<KL_LISTA_USUN  ID_KL_LISTA=\"" + old + "\" />");
    const std::string restore = Save("<KL_LISTA_STATUS_ZMIEN  ID_KL_LISTA=\"" + old + "\" STATUS=\"1\"/>");
    OperatorWithRights({});
    EXPECT_EQ(Send(editOld).desc(), kNoRight);
    EXPECT_TRUE(Send(editNow).ok());
    EXPECT_EQ(Send(remove).desc(), kNoRight);
    Sql("INSERT INTO PRAWO (ID_PRAWA, ID_PRAWO, WARTOSC) VALUES (10, 1699, 1), (10, 1700, 1)");
    EXPECT_TRUE(Send(editOld).ok());
    ASSERT_TRUE(Send(remove).ok());
    EXPECT_EQ(Scalar("SELECT STATUS FROM SZK_KL_LISTA WHERE ID_KL_LISTA = " + old), "2");

    // Deleted lists are listed only when every status is asked for.
    const std::string list =
        "<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"12\" KOLEJNOSC=\"OKRES\" TYP=\"1\"";
    EXPECT_EQ(Column(Send(list + " STATUS=\"1\"/>"), "ID_KL_LISTA"), (std::vector<std::string>{now}));
    Reply all = Send(list + " />");
    EXPECT_EQ(Column(all, "ID_KL_LISTA"), (std::vector<std::string>{old, now}));
    EXPECT_EQ(Column(all, "OKRES").at(0), "Rok szkolny 2000/2001 semestr 1");

    EXPECT_EQ(Send(restore).desc(), kNoRight);
    Sql("INSERT INTO PRAWO (ID_PRAWA, ID_PRAWO, WARTOSC) VALUES (10, 1701, 1)");
    ASSERT_TRUE(Send(restore).ok());
    EXPECT_EQ(Scalar("SELECT STATUS FROM SZK_KL_LISTA WHERE ID_KL_LISTA = " + old), "1");

    // A deleted register cannot come back beside another active one.
    ASSERT_TRUE(Send(Save("<KL_LISTA_USUN  ID_KL_LISTA=\"" + now + "\" />")).ok());
    Register(current, Person("102", "1"), "nowy");
    EXPECT_EQ(Send(Save("<KL_LISTA_STATUS_ZMIEN  ID_KL_LISTA=\"" + now + "\" STATUS=\"1\"/>")).desc(),
              "Lista dziennikowa grupy dla tego okresu szkolnego już istnieje");
}

TEST_F(RegisterListsTest, AttendanceDayIsOneListWhateverTheDateFormat)
{
    const std::string period = std::to_string(current);
    ASSERT_TRUE(Send(Save(New(12, current, 9, "OPIS=\"obecni 1 z 2\" DATA=\"15-01-2025\"") +
                          Person("101", "1") + Person("102", "0")))
                    .ok());
    EXPECT_EQ(Send(Save(New(12, current, 9, "OPIS=\"\" DATA=\"2025-01-15\"") + Person("101", "1"))).desc(),
              "Lista frekwencji dla wybranej daty jest już zapisana");
    EXPECT_EQ(Send(Save(New(12, current, 9, "OPIS=\"\" DATA=\"31-02-2025\""))).desc(),
              "Niepoprawna data listy frekwencji");
    EXPECT_EQ(Send(Save(New(12, current, 9, "OPIS=\"\" DATA=\"2025-01-16\"") + Person("101", "2"))).desc(),
              "Niepoprawna wartość frekwencji");
    ASSERT_TRUE(Send(Save(New(12, current, 9, "OPIS=\"\" DATA=\"2025-01-14\"") + Person("101", "1"))).ok());
    // Another group keeps its own list of the day.
    ASSERT_TRUE(Send(Save(New(13, current, 9, "OPIS=\"\" DATA=\"15-01-2025\"") + Person("103", "1"))).ok());

    Reply days = Send("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"12\" ID_OKRES=\"" + period +
                      "\" TYP=\"9\" KOLEJNOSC=\"DATA\"/>");
    EXPECT_EQ(Column(days, "DATA"), (std::vector<std::string>{"14-01-2025", "15-01-2025"}));
    Sql("INSERT INTO OPCJA (ZAKRES, ID_OPERATOR, NAZWA, WARTOSC) VALUES ('O', 1, 'FormatDat', '2')");
    days = Send("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"12\" ID_OKRES=\"" + period +
                "\" TYP=\"9\" KOLEJNOSC=\"DATA\"/>");
    EXPECT_EQ(Column(days, "DATA"), (std::vector<std::string>{"2025-01-14", "2025-01-15"}));

    // Monthly lists keep hundredths of a per cent and stand on the month's first day.
    ASSERT_TRUE(Send(Save(New(12, current, 10, "OPIS=\"\" DATA=\"2025-01-20\"") + Person("101", "9550") +
                          Person("102", "")))
                    .ok());
    const std::string month = ListId(12, current, 10);
    EXPECT_EQ(Field(Send("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"" + month + "\"/>"), "DATA"),
              "2025-01-01");
    Reply values = Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"" + month + "\"/>");
    EXPECT_EQ(Column(values, "WARTOSC"), (std::vector<std::string>{"9550", ""}));
    EXPECT_EQ(Send(Save(New(12, current, 10, "OPIS=\"\" DATA=\"01-01-2025\""))).desc(),
              "Lista frekwencji dla wybranego miesiąca jest już zapisana");
    EXPECT_EQ(
        Send(Save(New(12, current, 10, "OPIS=\"\" DATA=\"2025-02-01\"") + Person("101", "10001"))).desc(),
        "Niepoprawna wartość frekwencji");
}

TEST_F(RegisterListsTest, ChargedOrLockedMonthlyListsAreNotDeleted)
{
    // Period 2024/2025 spring; booking date 2025-04-12, lock day 10.
    Sql("INSERT INTO OPCJA (ZAKRES, ID_OPERATOR, NAZWA, WARTOSC) VALUES ('S', 0, "
        "'DzienBlokadyFrekwencjiMies', "
        "'10')");
    ASSERT_TRUE(Send("<ZAMKNIECIE_DNIA DATA=\"12-04-2025\"/>").ok());
    for (const char* day : {"2025-02-01", "2025-03-01", "2025-04-01"})
        ASSERT_TRUE(Send(Save(New(12, 202024, 10, std::string("OPIS=\"\" DATA=\"") + day + "\"") +
                              Person("101", "9000")))
                        .ok());
    auto id = [&](const char* day)
    { return Scalar(std::string("SELECT ID_KL_LISTA FROM SZK_KL_LISTA WHERE DATA = '") + day + "'"); };
    auto purge = [&](const std::string& list)
    { return Send(Save("<KL_LISTA_SKASUJ ID_KL_LISTA=\"" + list + "\"/>")).desc(); };
    const std::string edit = "<KL_LISTA_EDYTUJ ID_KL_LISTA=\"" + id("2025-03-01") +
                             "\" ID_OKRES=\"202024\" ID_KATEGORIA=\"12\" TYP=\"10\" STATUS=\"1\" OPIS=\"\" "
                             "DATA=\"2025-03-01\"/>" +
                             Person("101", "8000");
    // March is past its lock day, February long locked; April stays open.
    EXPECT_EQ(purge(id("2025-03-01")), "Nie można usunąć listy frekwencji - lista jest zablokowana");
    EXPECT_EQ(purge(id("2025-02-01")), "Nie można usunąć listy frekwencji - lista jest zablokowana");
    EXPECT_EQ(Send(Save(edit)).desc(), "Lista frekwencji jest zablokowana - edycja nie jest możliwa");
    ASSERT_TRUE(Send("<ZAMKNIECIE_DNIA DATA=\"2025-04-10\"/>").ok());
    EXPECT_TRUE(Send(Save(edit)).ok());

    Sql("UPDATE SZK_KL_LISTA SET PARINT = 1 WHERE DATA = '2025-04-01'");
    EXPECT_EQ(purge(id("2025-04-01")), "Nie można usunąć listy frekwencji - naliczono już opłaty");
    Sql("UPDATE SZK_KL_LISTA SET PARINT = 0");
    EXPECT_EQ(purge(id("2025-04-01")), "");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KL_LISTA_OSOBA"), "2");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KL_LISTA"), "2");
}

TEST_F(RegisterListsTest, MembersOrdersAndFiltersAreMappedNeverRun)
{
    Reply members = Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB_UTWORZ\" ID_KATEGORIA=\"12\" ID_OKRES=\"" +
                         std::to_string(current) + "\"/>");
    ASSERT_TRUE(members.ok()) << members.raw;
    EXPECT_EQ(Column(members, "ID_KLIENT"), (std::vector<std::string>{"102", "101"}));
    EXPECT_EQ(Column(members, "STATUS"), (std::vector<std::string>{"1", "1"}));
    EXPECT_TRUE(
        Column(Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB_UTWORZ\" ID_KATEGORIA=\"-1\"/>"), "ID_KLIENT").empty());

    const std::string id = Register(current, Person("101", "1") + Person("102", "2"));
    const struct
    {
        std::string filter;
        std::vector<std::string> ids; // empty with refused: the filter is refused
        bool refused;
    } filters[] = {
        {"p.ID_KLIENT=102", {"102"}, false},
        {"ID_KLIENT=101 OR ID_KLIENT=102", {"101", "102"}, false},
        {"p.ID_KLIENT=101; DELETE FROM SZK_KL_LISTA", {}, true},
        {"p.ID_KLIENT IN (SELECT ID_KLIENT FROM KLIENT)", {}, true},
        {"o.HASLO='x'", {}, true},
        {"NAZWISKO='x'", {}, true},
    };
    for (const auto& f : filters)
    {
        std::string text = f.filter;
        for (std::string::size_type at = 0; (at = text.find('\'', at)) != std::string::npos; at += 6)
            text.replace(at, 1, "&apos;");
        Reply r =
            Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"" + id + "\" FILTR=\"" + text + "\"/>");
        EXPECT_EQ(r.ok(), !f.refused) << f.filter << r.raw;
        if (!f.refused)
            EXPECT_EQ(Column(r, "ID_KLIENT"), f.ids) << f.filter;
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KL_LISTA"), "1");

    for (const char* order : {"OKRES", "OPIS", "DATA", "opis"})
        EXPECT_TRUE(Send(std::string("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"12\" KOLEJNOSC=\"") +
                         order + "\"/>")
                        .ok())
            << order;
    for (const char* order : {"OPIS DESC", "upper(opis)", "1", "ID_KL_LISTA;DROP TABLE SZK_KL_LISTA"})
        EXPECT_EQ(Send(std::string("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"12\" KOLEJNOSC=\"") + order +
                       "\"/>")
                      .desc(),
                  "Niedozwolona kolejność listy")
            << order;
    EXPECT_EQ(
        Send("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"11\" CZY_PODRZEDNE=\"1\" LISTA_TYPOW=\"1,x\"/>")
            .desc(),
        "Niepoprawna lista rodzajów list");
    Reply sub =
        Send("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"11\" CZY_PODRZEDNE=\"1\" LISTA_TYPOW=\"2,1\"/>");
    EXPECT_EQ(Column(sub, "ID_KL_LISTA"), (std::vector<std::string>{id}));
}

TEST_F(RegisterListsTest, PagesOfTheRegistersEscapeTheirTexts)
{
    const std::string id = Register(current, Person("101", "1") + Person("102", "2"), "<i>1A</i>");
    Reply print = Send("<KL_LISTA TYP_AKCJI=\"WYDRUK\" ID_KL_LISTA=\"" + id + "\"/>");
    ASSERT_TRUE(print.ok()) << print.raw;
    const std::string page = print.data().text().as_string();
    EXPECT_NE(page.find("&lt;i&gt;1A"), std::string::npos);
    EXPECT_NE(page.find("Adamska"), std::string::npos);
    EXPECT_NE(page.find("skreślony"), std::string::npos);

    Reply overview = Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" NADRZEDNA=\"11\" ID_OKRES=\"" +
                          std::to_string(current) + "\" TYP=\"1\" STATUS=\"1\" FORMAT=\"9\"/>");
    ASSERT_TRUE(overview.ok()) << overview.raw;
    const std::string html = overview.data().text().as_string();
    EXPECT_NE(html.find("Szkoła/Technikum/1A - &lt;i&gt;1A"), std::string::npos);
    EXPECT_NE(html.find("Nowak"), std::string::npos);
}

} // namespace
} // namespace szk::engine::test
