// The data of directions and groups: a school built from an empty database
// and read back with what each element inherits, the checks of a save, and
// the rights on the tree and on single fields.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class GroupDataTest : public HandlerFixture
{
protected:
    // A new element with the given further attributes.
    static std::string Add(long long parent, const std::string& name, const std::string& more = "")
    {
        return "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(parent) + "\" NAZWA=\"" + name +
               "\" PRZESTRZEN=\"GRUPA\" " + more + " ></GRUPA>";
    }
    static std::string Edit(long long id, const std::string& more)
    {
        return "<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + std::to_string(id) + "\" " + more +
               "></GRUPA>";
    }
    static std::string Data(long long id)
    {
        return "<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"" + std::to_string(id) + "\"/>";
    }
    // The element's page in the main window.
    std::string Page(long long id)
    {
        return Send("<KATEGORIA_HDANE ID_KATEGORIA=\"" + std::to_string(id) + "\" />").data().child_value();
    }
    long long NewId(const std::string& command)
    {
        Reply r = Send(command);
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }
    long long Counter(int type, const std::string& desc, const std::string& format)
    {
        Reply r =
            Send("<LICZNIK TYP_AKCJI=\"ZAPIS\"><LICZNIK_NOWY TYP=\"" + std::to_string(type) + "\" OPIS=\"" +
                 desc + "\" FORMAT=\"" + format + "\" WARTOSC=\"0\" OPCJE=\"0\"/></LICZNIK>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::stoll(Scalar("SELECT max(ID_LICZNIK) FROM SZK_LICZNIK"));
    }
};

// The length comes from the school, the year from the class between them.
TEST_F(GroupDataTest, InheritedLengthAndYearComeEachFromTheNearestHolder)
{
    const long long school = NewId(Add(1, "Liceum", "SYMBOL=\"3_R/\""));
    const long long grade = NewId(Add(school, "1A", "SYMBOL=\"/1\""));
    const long long group = NewId(Add(grade, "a", "SYMBOL=\"/\""));
    ASSERT_NE(group, 0);
    EXPECT_EQ(Send(Data(grade)).field("SYMBOL_WYZEJ"), "3_R/");
    EXPECT_EQ(Send(Data(group)).field("SYMBOL_WYZEJ"), "3_R/1");
    EXPECT_EQ(Send(Data(school)).field("SYMBOL_WYZEJ"), "");
}

// "/" is what the group data dialog sends when nothing is entered: kept as
// the empty symbol of a new database's school, so that the school's save
// with nothing changed changes nothing and no page shows a bare "/".
TEST_F(GroupDataTest, SymbolNamingNothingIsKeptEmpty)
{
    EXPECT_TRUE(SendEdit(Edit(1, "NAZWA=\"Szkoła\" SYMBOL=\"/\"")).ok());
    const long long group = NewId(Add(1, "1A", "SYMBOL=\"/\""));
    const long long year = NewId(Add(1, "1B", "SYMBOL=\"/1\""));
    const struct
    {
        long long id;
        const char* symbol;
    } cases[] = {{1, ""}, {group, ""}, {year, "/1"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Send(Data(c.id)).field("SYMBOL"), c.symbol) << c.id;
        const std::string page = Page(c.id);
        EXPECT_EQ(page.find(">Symbol<") != std::string::npos, *c.symbol != 0) << page;
    }
}

TEST_F(GroupDataTest, SchoolBuiltFromEmptyDatabaseReadsBackWithInheritedData)
{
    const long long certificates = Counter(1, "Zaświadczenia", "Z/%d");
    // The curriculum as its editor saves it.
    const Reply plan =
        Send("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"4\" OPIS=\"Plan technikum\"/>"
             "</PRZEDM_LISTA>");
    ASSERT_TRUE(plan.ok()) << plan.raw;
    const std::string planId = std::to_string(plan.id());

    // Szkoła(1) > Technikum > 1A, 1B; 1A > A
    const long long direction =
        NewId(Add(1, "Technikum",
                  "TWORZY_NAZWE=\"1\" SYMBOL=\"4_R/\" PARINT1=\"1\" PARTXT1=\"TI\" "
                  "LICZNIK1=\"" +
                      std::to_string(certificates) + "\" PARINT2=\"" + planId + "\" ILOSC=\"120\""));
    const long long first = NewId(Add(direction, "1A", "TWORZY_NAZWE=\"1\" SYMBOL=\"4_R/1\" ILOSC=\"30\""));
    const long long second = NewId(Add(
        direction, "1B", "SYMBOL=\"/1\" TYP_POWIAZANIA=\"1\" POWIAZANA=\"" + std::to_string(first) + "\""));
    const long long sub = NewId(
        Add(first, "A", "TYP_POWIAZANIA=\"4\" POWIAZANA=\"" + std::to_string(second) + "\" STATUS1=\"1\""));
    ASSERT_NE(sub, 0);

    Reply a = Send(Data(sub));
    ASSERT_TRUE(a.ok()) << a.raw;
    EXPECT_EQ(a.field("NAZWA"), "A");
    EXPECT_EQ(a.field("PELNA_NAZWA"), "Technikum 1A");
    EXPECT_EQ(a.field("SCIEZKA"), "Szkoła/Technikum/1A/A");
    EXPECT_EQ(a.field("SYMBOL_WYZEJ"), "4_R/1");
    EXPECT_EQ(a.field("ILOSC_NADRZEDNE"), "30");
    EXPECT_EQ(a.field("SYMBOL_KS"), "TI");
    EXPECT_EQ(a.field("LICZ1_NAD_OPIS"), "Zaświadczenia");
    EXPECT_EQ(a.field("LICZ1_NAD_FORMAT"), "Z/%d");
    EXPECT_EQ(a.field("LICZ1_OPIS"), "");
    EXPECT_EQ(a.field("PLAN_NAUCZANIA"), planId);
    EXPECT_EQ(a.field("PARINT2"), "0");
    EXPECT_EQ(a.field("TYP_POWIAZANIA"), "4");
    EXPECT_EQ(a.field("POWIAZANA"), std::to_string(second));
    EXPECT_EQ(a.field("STATUS1"), "1");
    EXPECT_EQ(a.field("MA_POTOMKA"), "0");

    Reply d = Send(Data(direction));
    EXPECT_EQ(d.field("MA_POTOMKA"), "1");
    EXPECT_EQ(d.field("LICZ1_OPIS"), "Zaświadczenia");
    EXPECT_EQ(d.field("LICZNIK1"), std::to_string(certificates));
    EXPECT_EQ(Scalar("SELECT DLUGOSC_NAUKI || JEDNOSTKA_NAUKI || '|' || ROK_SEMESTR FROM KATEGORIA WHERE "
                     "ID_KATEGORIA = " +
                     std::to_string(first)),
              "4R|1");
    EXPECT_EQ(Send(Data(second)).field("POWIAZANA"), std::to_string(first));

    // The tree as the dialogs list it, and the curriculum the page offers.
    Reply children = Send("<KATEGORIA_LISTA WYZEJ=\"" + std::to_string(direction) + "\" />");
    EXPECT_EQ(Column(children, "NAZWA"), (std::vector<std::string>{"1A", "1B"}));
    EXPECT_EQ(Column(children, "MA_POTOMKA"), (std::vector<std::string>{"1", "0"}));
    Reply plans = Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"4\"/>");
    EXPECT_EQ(Column(plans, "OPIS"), std::vector<std::string>{"Plan technikum"});
    EXPECT_EQ(Send("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"" + planId + "\"/>").field("ID"),
              planId);

    // The statement of the whole tree, in the tree's order.
    Reply statement = Send("<GRUPA_DRZEWO TYP_AKCJI=\"LISTA\"/>");
    ASSERT_TRUE(statement.ok()) << statement.raw;
    EXPECT_EQ(Column(statement, "NAZWA_F"), (std::vector<std::string>{"Szkoła", "    Technikum", "        1A",
                                                                      "            A", "        1B"}));
    EXPECT_EQ(Column(statement, "JEDNOSTKA_NAUKI")[1], "Rok");
    EXPECT_EQ(Column(statement, "PLAN_NAUCZANIA")[1], "Plan technikum");
    EXPECT_EQ(Column(statement, "SYMBOL_KSIEGI_UCZNIOW_AUTO")[1], "TI");
    EXPECT_EQ(Column(statement, "LZAS_OPIS")[1], "Zaświadczenia");
    EXPECT_EQ(Column(statement, "ILOSC")[2], "30");

    // The check of the tree: every element in place, two with sub-elements
    // besides the school.
    Reply check = Send("<TRANSAKCJA TYP=\"SPRAWDZ_MA_POTOMKA\"/>");
    ASSERT_TRUE(check.ok()) << check.raw;
    EXPECT_NE(check.raw.find("Sprawdzono elementów drzewa kierunków i grup: 5"), std::string::npos)
        << check.raw;
    EXPECT_NE(check.raw.find("(MA_POTOMKA = 1): 3"), std::string::npos) << check.raw;
    EXPECT_NE(check.raw.find("nadrzędnym: 0"), std::string::npos) << check.raw;

    // An edit keeps what it does not name; clearing the promotion target
    // with a rule that has none.
    ASSERT_TRUE(
        SendEdit(Edit(sub, "TYP_POWIAZANIA=\"3\" POWIAZANA=\"" + std::to_string(second) + "\"")).ok());
    Reply edited = Send(Data(sub));
    EXPECT_EQ(edited.field("POWIAZANA"), "0");
    EXPECT_EQ(edited.field("STATUS1"), "1");
    EXPECT_EQ(
        Send("<KATEGORIA_NAZWA_SCHEMAT WYZEJ=\"" + std::to_string(first) + "\"/>").field("NAZWA_SCHEMAT"),
        "B");
}

TEST_F(GroupDataTest, SaveChecksAsTheDialogDoes)
{
    const long long direction = NewId(Add(1, "T"));
    const long long group = NewId(Add(direction, "1A"));
    const long long wku = Counter(2, "WKU", "W/%d");
    const std::string other = std::to_string(group);
    const struct
    {
        std::string attributes;
        const char* error; // nullptr: accepted
    } cases[] = {
        {"NAZWA=\" \"", "Pole <Nazwa> jest wymagane i musi być wypełnione"},
        {"NAZWA=\"" + std::string(61, 'x') + "\"", "Nazwa może mieć najwyżej 60 znaków"},
        {"NAZWA=\"xy\" SYMBOL=\"3_/2\"",
         "Jeżeli podana jest długość nauki musi być również określona jednostka"},
        {"NAZWA=\"xy\" SYMBOL=\"3_X/2\"", "Niepoprawny symbol długości i roku/semestru nauki"},
        {"NAZWA=\"xy\" SYMBOL=\"3_R\"", "Niepoprawny symbol długości i roku/semestru nauki"},
        {"NAZWA=\"xy\" SYMBOL=\"/2\"", nullptr},
        {"NAZWA=\"xy\" SYMBOL=\"/\"", nullptr},
        {"NAZWA=\"xy\" SYMBOL=\"12_K/10\"", nullptr},
        {"NAZWA=\"xy\" PARINT1=\"1\" PARTXT1=\"\"",
         "Jeżeli zaznaczona jest automatyczna księga uczniów, to musi być również podany jej symbol"},
        {"NAZWA=\"xy\" PARINT1=\"0\" PARTXT1=\"T_I\"",
         "Znak podkreślenia \"_\" nie jest dopuszczalny w symbolu automatycznej księgi uczniów"},
        {"NAZWA=\"xy\" TYP_POWIAZANIA=\"2\" POWIAZANA=\"0\"",
         "Jako sposób promocji zostało wybrane przeniesienie do innej grupy, ale grupa docelowa nie została "
         "określona"},
        {"NAZWA=\"xy\" TYP_POWIAZANIA=\"4\" POWIAZANA=\"0\"",
         "Jako sposób promocji została wybrana zmiana statusu na <Absolwent> i przeniesienie do innej "
         "grupy,\nale grupa docelowa nie została określona "},
        {"NAZWA=\"xy\" TYP_POWIAZANIA=\"2\" POWIAZANA=\"2\"", "Grupa docelowa promocji nie istnieje"},
        {"NAZWA=\"xy\" TYP_POWIAZANIA=\"6\"", "Niepoprawny sposób promocji"},
        {"NAZWA=\"xy\" TYP_POWIAZANIA=\"1\" POWIAZANA=\"" + std::to_string(direction) + "\"",
         "Grupa docelowa promocji musi leżeć w tej samej gałęzi"},
        {"NAZWA=\"xy\" TYP_POWIAZANIA=\"1\" POWIAZANA=\"" + other + "\"", nullptr},
        {"NAZWA=\"xy\" TYP_POWIAZANIA=\"0\"", nullptr},
        {"NAZWA=\"xy\" LICZNIK1=\"" + std::to_string(wku) + "\"",
         "Wybrany licznik nie istnieje albo jest innego rodzaju"},
        {"NAZWA=\"xy\" LICZNIK2=\"" + std::to_string(wku) + "\"", nullptr},
        {"NAZWA=\"xy\" PARINT2=\"5\"", "Wybrany plan nauczania nie istnieje"},
        {"NAZWA=\"xy\" PARINT3=\"351\"", "Niepoprawny zawód dla raportu SIO"},
        {"NAZWA=\"xy\" ILOSC=\"10000\"", "Ilość uczniów musi być liczbą od 0 do 9999"},
        {"NAZWA=\"xy\" PARTXT2=\"12345678901\"", "Zbyt długa wartość pola"},
    };
    for (const auto& c : cases)
    {
        const std::string command = "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(direction) +
                                    "\" PRZESTRZEN=\"GRUPA\" " + c.attributes + "></GRUPA>";
        Reply r = Send(command);
        if (c.error)
            EXPECT_EQ(r.desc(), c.error) << c.attributes;
        else
            EXPECT_TRUE(r.ok()) << c.attributes << " " << r.raw;
    }
    // A one-letter name under a one-letter parent only when adding.
    EXPECT_EQ(Send(Add(direction, "B")).desc(),
              "Dodanie podgrupy o nazwie jednoliterowej nie jest możliwe dla "
              "grupy nadrzędnej, która ma również nazwę jednoliterową");
    EXPECT_TRUE(Send(Add(group, "B")).ok());
    // An edit is checked with its stored values: a book without a symbol.
    EXPECT_TRUE(SendEdit(Edit(group, "PARINT1=\"1\" PARTXT1=\"KS\"")).ok());
    EXPECT_EQ(SendEdit(Edit(group, "PARTXT1=\"\"")).desc(),
              "Jeżeli zaznaczona jest automatyczna księga uczniów, to musi być również podany jej symbol");
    // A stored symbol of an older form and its parts stay through an edit
    // that does not send one.
    Sql("UPDATE KATEGORIA SET SYMBOL = '3/1', DLUGOSC_NAUKI = 3, ROK_SEMESTR = 1 WHERE ID_KATEGORIA = " +
        std::to_string(group));
    EXPECT_TRUE(SendEdit(Edit(group, "OPIS=\"opis\"")).ok());
    EXPECT_EQ(Scalar("SELECT SYMBOL || '|' || DLUGOSC_NAUKI || '|' || ROK_SEMESTR FROM KATEGORIA WHERE "
                     "ID_KATEGORIA = " +
                     std::to_string(group)),
              "3/1|3|1");
    // Accommodation elements keep their own, looser rules.
    EXPECT_TRUE(
        Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"3\" NAZWA=\"\" PRZESTRZEN=\"ZAKWATER\"></GRUPA>").ok());
}

TEST_F(GroupDataTest, RightsGuardTheTreeAndSingleFields)
{
    const long long direction = NewId(Add(1, "Liceum"));
    const long long group = NewId(Add(direction, "1A", "ILOSC=\"30\""));
    const long long op = AddOperator("sekretarka", "haslo");
    SwitchRightsControlOn();
    // She works in the group tree's editor ("Lista kierunków/grup"); the
    // administrator gives her more rights as the test goes.
    std::vector<long> rights{14};
    const auto give = [&](std::initializer_list<long> more)
    {
        rights.insert(rights.end(), more);
        SaveOwnRights(op, rights);
        ASSERT_TRUE(LogIn("sekretarka", "haslo").ok());
    };
    give({});
    const std::string refused = "Brak uprawnień do wykonania tej operacji";

    EXPECT_EQ(SendEdit(Edit(group, "NAZWA=\"1a\"")).desc(), refused);
    give({1349});
    EXPECT_TRUE(SendEdit(Edit(group, "NAZWA=\"1a\"")).ok());
    // A field of its own right: unchanged passes, changed is refused.
    EXPECT_TRUE(SendEdit(Edit(group, "ILOSC=\"30\"")).ok());
    EXPECT_EQ(SendEdit(Edit(group, "ILOSC=\"31\"")).desc(), refused);
    EXPECT_EQ(SendEdit(Edit(group, "SYMBOL=\"3_R/\"")).desc(), refused);
    give({1405, 1354});
    EXPECT_TRUE(SendEdit(Edit(group, "ILOSC=\"31\" SYMBOL=\"3_R/\"")).ok());
    EXPECT_EQ(SendEdit(Edit(group, "SYMBOL=\"3_R/2\"")).desc(), refused);

    // Adding: on the last level with 1471, anywhere with 1350.
    EXPECT_EQ(Send(Add(direction, "1B")).desc(), "Brak praw do dodawania grup na poziomie innym niż ostatni");
    give({1471});
    EXPECT_TRUE(Send(Add(direction, "1B")).ok());
    EXPECT_EQ(Send(Add(1, "Technikum")).desc(), "Brak praw do dodawania grup na poziomie innym niż ostatni");
    // The naming scheme of the last level.
    give({1472});
    EXPECT_EQ(Send(Add(group, "X")).desc(), "Nazwa gałęzi na ostatnim poziomie jest nadawana wg schematu");
    EXPECT_TRUE(Send(Add(group, "A")).ok());
    give({1350});
    EXPECT_TRUE(Send(Add(1, "Technikum")).ok());

    // Editing a parent needs 1352; deleting 1351.
    EXPECT_EQ(SendEdit(Edit(direction, "OPIS=\"x\"")).desc(),
              "Brak praw do edycji gałęzi które posiadają elementy podrzędne");
    const long long leaf = std::stoll(Scalar("SELECT max(ID_KATEGORIA) FROM KATEGORIA"));
    EXPECT_EQ(Send("<GRUPA TYP_AKCJI=\"USUN\" ID_KATEGORIA=\"" + std::to_string(leaf) + "\"/>").desc(),
              refused);
    give({1351});
    EXPECT_TRUE(Send("<GRUPA TYP_AKCJI=\"USUN\" ID_KATEGORIA=\"" + std::to_string(leaf) + "\"/>").ok());
}

} // namespace
} // namespace szk::engine::test
