// Numbering counters: the list of a type, a counter by id and by key name,
// additions, changes and deletions with their checks, rights and the write
// switch.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class CountersTest : public HandlerFixture
{
protected:
    static std::string Save(const std::string& child)
    {
        return "<LICZNIK TYP_AKCJI=\"ZAPIS\" >" + child + "</LICZNIK>";
    }

    static std::string New(const std::string& desc, const std::string& format, const std::string& value,
                           int type, int options = 0)
    {
        return Save("<LICZNIK_NOWY OPIS=\"" + desc + "\" FORMAT=\"" + format + "\" WARTOSC=\"" + value +
                    "\" TYP=\"" + std::to_string(type) + "\" OPCJE=\"" + std::to_string(options) + "\"/>");
    }

    // The change, with the change counter read as the counter dialog reads it.
    static std::string Edit(const std::string& name, const std::string& desc, const std::string& format,
                            const std::string& value, int type, int options)
    {
        const std::string counter =
            Send("<LICZNIK TYP_AKCJI=\"DANE\" NAZWA=\"" + name + "\"/>").field("ZMIANA_NR");
        return Save("<LICZNIK_EDYTUJ NAZWA=\"" + name + "\" ZMIANA_NR=\"" + counter + "\" OPIS=\"" + desc +
                    "\" FORMAT=\"" + format + "\" WARTOSC=\"" + value + "\" TYP=\"" + std::to_string(type) +
                    "\" OPCJE=\"" + std::to_string(options) + "\"/>");
    }

    static std::string Remove(const std::string& id)
    {
        return "<LICZNIK TYP_AKCJI=\"ZAPIS\"><LICZNIK_USUN ID_LICZNIK=\"" + id + "\"/></LICZNIK>";
    }

    static Reply List(int type)
    {
        return Send("<LICZNIK TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"" + std::to_string(type) + "\"/>");
    }

    // Adds a counter; its id.
    std::string AddCounter(const std::string& desc, int type, const std::string& format = "%d",
                           const std::string& value = "0", int options = 0)
    {
        Reply r = Send(New(desc, format, value, type, options));
        EXPECT_TRUE(r.ok()) << r.raw;
        return Scalar("SELECT max(ID_LICZNIK) FROM SZK_LICZNIK");
    }
};

TEST_F(CountersTest, AddedCountersAreListedByTypeAndReadByIdOrName)
{
    std::string kp = AddCounter("Kasa główna", 3, "KP/%d/2024", "15", 1);
    std::string kw = AddCounter("Wypłaty", 4);
    AddCounter("Druga kasa", 3, "K2/%d", "0");

    Reply list = List(3);
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "OPIS"), (std::vector<std::string>{"Kasa główna", "Druga kasa"}));
    EXPECT_EQ(Column(list, "FORMAT"), (std::vector<std::string>{"KP/%d/2024", "K2/%d"}));
    EXPECT_EQ(Column(list, "WARTOSC"), (std::vector<std::string>{"15", "0"}));
    EXPECT_EQ(Column(list, "OPCJE"), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(Column(list, "ID_LICZNIK")[0], kp);
    EXPECT_EQ(Column(List(4), "ID_LICZNIK"), (std::vector<std::string>{kw}));
    EXPECT_EQ(List(1).rows(), 0);

    Reply byId = Send("<LICZNIK TYP_AKCJI=\"DANE\" ID_LICZNIK=\"" + kp + "\"/>");
    ASSERT_TRUE(byId.ok()) << byId.raw;
    const std::string name = byId.field("NAZWA");
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(byId.field("TYP"), "3");
    EXPECT_EQ(byId.field("OPCJE"), "1");
    EXPECT_EQ(byId.field("OPIS"), "Kasa główna");
    EXPECT_EQ(byId.field("FORMAT"), "KP/%d/2024");
    EXPECT_EQ(byId.field("WARTOSC"), "15");

    Reply byName = Send("<LICZNIK TYP_AKCJI=\"DANE\" NAZWA=\"" + name + "\"/>");
    ASSERT_TRUE(byName.ok()) << byName.raw;
    EXPECT_EQ(byName.field("ID_LICZNIK"), kp);
    // Every counter has its own key name.
    EXPECT_EQ(Scalar("SELECT count(DISTINCT NAZWA) FROM SZK_LICZNIK"), "3");

    EXPECT_FALSE(Send("<LICZNIK TYP_AKCJI=\"DANE\" ID_LICZNIK=\"999\"/>").ok());
    EXPECT_FALSE(Send("<LICZNIK TYP_AKCJI=\"DANE\" NAZWA=\"' OR 1=1 --\"/>").ok());
}

TEST_F(CountersTest, EditKeysByNameAndDeleteLeavesTheListsButKeepsTheRecord)
{
    std::string id = AddCounter("Zaświadczenia", 1, "Z/%d", "7");
    std::string name = Scalar("SELECT NAZWA FROM SZK_LICZNIK WHERE ID_LICZNIK = " + id);

    Reply edited = Send(Edit(name, "Zaświadczenia szkolne", "ZS/%d/&lt;r&gt;", "12", 1, 1));
    ASSERT_TRUE(edited.ok()) << edited.raw;
    Reply data = Send("<LICZNIK TYP_AKCJI=\"DANE\" ID_LICZNIK=\"" + id + "\"/>");
    EXPECT_EQ(data.field("OPIS"), "Zaświadczenia szkolne");
    EXPECT_EQ(data.field("FORMAT"), "ZS/%d/<r>");
    EXPECT_EQ(data.field("WARTOSC"), "12");
    EXPECT_EQ(data.field("OPCJE"), "1");
    EXPECT_EQ(data.field("NAZWA"), name);

    EXPECT_EQ(Send(Edit("LICZNIK_X", "A", "%d", "1", 1, 0)).desc(), "Nie znaleziono licznika");

    Reply removed = Send(Remove(id));
    ASSERT_TRUE(removed.ok()) << removed.raw;
    EXPECT_EQ(List(1).rows(), 0);
    EXPECT_EQ(Scalar("SELECT STATUS FROM SZK_LICZNIK WHERE ID_LICZNIK = " + id), "2");
    EXPECT_TRUE(Send("<LICZNIK TYP_AKCJI=\"DANE\" ID_LICZNIK=\"" + id + "\"/>").ok());
    // Deleted: neither deleted again nor changed.
    EXPECT_EQ(Send(Remove(id)).desc(), "Nie znaleziono licznika");
    EXPECT_EQ(Send(Edit(name, "A", "%d", "1", 1, 0)).desc(), "Nie znaleziono licznika");
}

TEST_F(CountersTest, BadValuesAreRefusedAndNothingOfTheSaveIsKept)
{
    struct Case
    {
        std::string desc, format, value;
        int type;
        const char* message;
    };
    const std::string longDesc(101, 'a');
    const Case cases[] = {
        {"", "%d", "1", 1, "Podaj opis licznika"},
        {"  ", "%d", "1", 1, "Podaj opis licznika"},
        {longDesc, "%d", "1", 1, "Opis licznika może mieć najwyżej 100 znaków"},
        {"A", "", "1", 1, "Podaj format licznika"},
        {"A", std::string(51, '%'), "1", 1, "Format licznika może mieć najwyżej 50 znaków"},
        {"A", "KP/2024", "1", 3, "Format licznika nie zawiera symbolu kodującego numer"},
        {"A", "%d", "", 1, "Podaj bieżącą wartość licznika"},
        {"A", "%d", "1x", 1, "Podaj bieżącą wartość licznika"},
        {"A", "%d", "-3", 1, "Bieżąca wartość licznika nie może być mniejsza od zera"},
        {"A", "%d", "1000000", 1, "Bieżąca wartość licznika może mieć najwyżej sześć cyfr"},
        {"A", "%d", "1", 0, "Niepoprawny typ licznika"},
        {"A", "%d", "1", 5, "Niepoprawny typ licznika"},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(New(c.desc, c.format, c.value, c.type));
        EXPECT_EQ(r.desc(), c.message) << c.desc << "|" << c.format << "|" << c.value;
    }
    // 100 Polish letters fit; six digits with leading zeros fit.
    std::string polish;
    for (int i = 0; i < 100; ++i)
        polish += "ż";
    EXPECT_TRUE(Send(New(polish, "%d", "000999999", 1)).ok());

    // A later child's refusal takes back the earlier ones.
    Reply r = Send(Save("<LICZNIK_NOWY OPIS=\"B\" FORMAT=\"%d\" WARTOSC=\"0\" TYP=\"2\" OPCJE=\"0\"/>"
                        "<LICZNIK_USUN ID_LICZNIK=\"999\"/>"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_LICZNIK"), "1");
    EXPECT_EQ(Send(Save("")).desc(), "Niepoprawny format polecenia");
    EXPECT_EQ(Send(Save("<LICZNIK_KASUJ ID_LICZNIK=\"1\"/>")).desc(), "Niepoprawny format polecenia");
    // The counter table is not reachable by the generic commands.
    EXPECT_FALSE(Send("<SZK_LICZNIK_USUN ID_SZK_LICZNIK=\"1\"/>").ok());
    EXPECT_FALSE(Send("<LICZNIK_NOWY OPIS=\"C\" FORMAT=\"%d\" WARTOSC=\"0\" TYP=\"2\"/>").ok());
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_LICZNIK"), "1");
}

TEST_F(CountersTest, WritesNeedTheCountersRightAndWritesOn)
{
    std::string id = AddCounter("Kasa", 3);
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    EXPECT_EQ(Send(New("B", "%d", "0", 3)).desc(), "Zapis do bazy danych nie jest możliwy");
    EXPECT_TRUE(List(3).ok());
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());

    // An operator without the right 1341 while the rights are controlled.
    long long op = AddOperator("kasjer", "haslo");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "kasjer", "haslo", {});
    EXPECT_EQ(Send(Remove(id)).desc(), "Brak uprawnień do wykonania tej operacji");
    EXPECT_TRUE(List(3).ok());
    EXPECT_EQ(Scalar("SELECT STATUS FROM SZK_LICZNIK WHERE ID_LICZNIK = " + id), "1");

    LogInWithOwnRights(op, "kasjer", "haslo", {1341});
    EXPECT_TRUE(Send(Remove(id)).ok());
}

} // namespace
} // namespace szk::engine::test
