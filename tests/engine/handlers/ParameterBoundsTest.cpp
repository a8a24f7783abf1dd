// What an operator holding the choice lists' right stores in parameters,
// which every workstation reads at start-up, and in the lists of parameters:
// texts of a value's length, values and groups of a bounded number, however
// the command carries them.
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"

namespace szk::engine::test
{
namespace
{

std::string Repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

class ParameterBoundsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        const long long op = AddOperator("slowniki", "haslo");
        SwitchRightsControlOn();
        // The choice lists' editor, the attributes' definitions and the group
        // tree's editor (a group's attributes).
        SaveOwnRights(op, {16, 1503, 14});
        ASSERT_TRUE(LogIn("slowniki", "haslo").ok());
    }
    std::string Count(const std::string& group)
    {
        return Scalar("SELECT count(*) FROM PARAMETR WHERE GRUPA = '" + group + "' AND STATUS = 1");
    }
};

// A value's text and description keep 100 characters (Polish letters count
// as one), sent as an attribute, as an element or in a save of several.
TEST_F(ParameterBoundsTest, TextsOfValuesKeepAHundredCharacters)
{
    const std::string most = Repeat("ż", 100), over = Repeat("ż", 100) + "x";
    const int shipped = std::stoi(Count("FZATRUD"));
    Reply kept = Send("<PARAMETR_NOWY GRUPA=\"FZATRUD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"" + most + "\"/>");
    ASSERT_TRUE(kept.ok()) << kept.raw;
    const std::string id = std::to_string(kept.id());
    const std::string counter = Scalar("SELECT ZMIANA_NR FROM PARAMETR WHERE ID_PARAMETR = " + id);
    const std::string refused[] = {
        "<PARAMETR_NOWY GRUPA=\"FZATRUD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"" + over + "\"/>",
        "<PARAMETR_NOWY GRUPA=\"FZATRUD\" NAZWA=\"EL_LISTY\"><WARTOSC_TEKST>" + over +
            "</WARTOSC_TEKST></PARAMETR_NOWY>",
        "<PARAMETR_NOWY GRUPA=\"FZATRUD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"a\" OPIS=\"" + over + "\"/>",
        "<PARAMETR_NOWY GRUPA=\"FZATRUD\" NAZWA=\"" + Repeat("n", 101) + "\" WARTOSC_TEKST=\"a\"/>",
        "<PARAMETR_NOWY GRUPA=\"" + Repeat("G", 51) + "\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"a\"/>",
        "<PARAMETR TYP_AKCJI=\"DODAJ\" GRUPA=\"FZATRUD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"" + over + "\"/>",
        "<PARAMETR_EDYTUJ ID_PARAMETR=\"" + id + "\" ZMIANA_NR=\"" + counter +
            "\" GRUPA=\"FZATRUD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"" + over + "\"/>",
        "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"FZATRUD\" NAZWA=\"EL_LISTY\" "
        "WARTOSC_TEKST=\"b\"/><PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"FZATRUD\" NAZWA=\"EL_LISTY\" "
        "WARTOSC_TEKST=\"" +
            over + "\"/></PARAMETRY_ZAPISZ>",
    };
    for (const std::string& command : refused)
    {
        Reply r = Send(command);
        EXPECT_FALSE(r.ok()) << command.substr(0, 120);
        EXPECT_NE(r.desc().find("najwyżej"), std::string::npos) << r.desc();
    }
    EXPECT_EQ(Count("FZATRUD"), std::to_string(shipped + 1));
    EXPECT_EQ(Scalar("SELECT count(*) FROM PARAMETR WHERE GRUPA LIKE 'GGG%'"), "0");
    EXPECT_EQ(Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = " + id), most);
}

// One list holds at most 5000 active values: a save of many stops there whole,
// a value past it is refused; and no more than 500 groups are made.
TEST_F(ParameterBoundsTest, ValuesAndGroupsHaveABoundedNumber)
{
    std::string values;
    for (int i = 0; i < 5000; ++i)
        values += "<PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"z" +
                  std::to_string(i) + "\"/>";
    Reply stored = Send("<PARAMETRY_ZAPISZ GRUPA=\"ZAWOD\" ZMIANA_NR=\"" +
                        Send("<PARAMETRY_DANE GRUPA=\"ZAWOD\"/>").field("ZMIANA_NR") +
                        "\"><GRUPA_SKASUJ GRUPA=\"ZAWOD\"/>" + values + "</PARAMETRY_ZAPISZ>");
    ASSERT_TRUE(stored.ok()) << stored.desc();
    EXPECT_EQ(Count("ZAWOD"), "5000");
    Reply past = Send("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Nowy\"/>");
    EXPECT_EQ(past.desc(), "Lista parametrów może mieć najwyżej 5000 pozycji");
    EXPECT_FALSE(Send("<PARAMETRY_ZAPISZ>" + values + "</PARAMETRY_ZAPISZ>").ok());
    EXPECT_EQ(Count("ZAWOD"), "5000");
    // A value deleted makes room again.
    const std::string first =
        Scalar("SELECT min(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'ZAWOD' AND STATUS = 1");
    ASSERT_TRUE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + first + "\"/>").ok());
    EXPECT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Nowy\"/>").ok());

    // Only an administrator makes a group no window keeps.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    const int groups = std::stoi(Scalar("SELECT count(DISTINCT GRUPA) FROM PARAMETR"));
    for (int i = groups; i < 500; ++i)
    {
        Reply r = Send("<PARAMETR_NOWY GRUPA=\"G" + std::to_string(i) +
                       "\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"a\"/>");
        ASSERT_TRUE(r.ok()) << i << " " << r.desc();
    }
    Reply refused = Send("<PARAMETR_NOWY GRUPA=\"G_NOWA\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"a\"/>");
    EXPECT_EQ(refused.desc(), "Nie można utworzyć kolejnej grupy parametrów: jest ich już 500");
    EXPECT_EQ(Count("G_NOWA"), "0");
    EXPECT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"G499\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"b\"/>").ok());
}

// The choice lists' right writes the choice lists, not the global settings
// every workstation reads at start-up (the school year among them) nor the
// dictionaries the program ships that no window edits, by any command.
TEST_F(ParameterBoundsTest, TheChoiceListsRightKeepsToTheChoiceLists)
{
    const std::string year = Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'GLOBAL' AND NAZWA = "
                                    "'Rok_szkolny'");
    const std::string sex = Scalar("SELECT min(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'PLEC'");
    const auto counter = [this](const std::string& id)
    { return Scalar("SELECT ZMIANA_NR FROM PARAMETR WHERE ID_PARAMETR = " + id); };
    const std::string before = Scalar("SELECT count(*) FROM PARAMETR WHERE STATUS = 1");
    const std::string schoolYear = Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = " + year);
    const std::string refused[] = {
        "<PARAMETR_USUN GRUPA=\"GLOBAL\"/>",
        "<PARAMETR_NOWY GRUPA=\"GLOBAL\" NAZWA=\"Rok_szkolny\" WARTOSC_TEKST=\"1999_1\"/>",
        "<PARAMETR_EDYTUJ ID_PARAMETR=\"" + year + "\" ZMIANA_NR=\"" + counter(year) +
            "\" WARTOSC_TEKST=\"1999_1\"/>",
        "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"GLOBAL\" NAZWA=\"Rok_szkolny\" "
        "WARTOSC_TEKST=\"1999_1\"/></PARAMETRY_ZAPISZ>",
        "<PARAMETR_NOWY GRUPA=\"PLEC\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Inna\"/>",
        "<PARAMETR_EDYTUJ ID_PARAMETR=\"" + sex + "\" ZMIANA_NR=\"" + counter(sex) +
            "\" GRUPA=\"FZATRUD\" WARTOSC_TEKST=\"Inna\"/>",
        "<PARAMETR_USUN ID_PARAMETR=\"" + sex + "\"/>",
        "<PARAMETRY_ZAPISZ><GRUPA_SKASUJ GRUPA=\"WOJEWODZTWO\"/></PARAMETRY_ZAPISZ>",
        "<PARAMETR_NOWY GRUPA=\"ODCH_STAT\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Nowy\"/>",
    };
    for (const std::string& command : refused)
        EXPECT_EQ(Send(command).desc(), kMsgNoRight) << command;
    EXPECT_EQ(Scalar("SELECT count(*) FROM PARAMETR WHERE STATUS = 1"), before);
    EXPECT_EQ(Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = " + year), schoolYear);
    EXPECT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"FZATRUD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Staż\"/>").ok());
}

// The choice lists are a fixed set: no road makes a group of its own, nor
// moves a value into one.
TEST_F(ParameterBoundsTest, NoGroupOutsideTheFixedSetIsMade)
{
    const std::string job = Scalar("SELECT min(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'ZAWOD'");
    const std::string counter = Scalar("SELECT ZMIANA_NR FROM PARAMETR WHERE ID_PARAMETR = " + job);
    const std::string before = Scalar("SELECT count(DISTINCT GRUPA) || '|' || count(*) FROM PARAMETR");
    for (const std::string& command :
         {std::string("<PARAMETR_NOWY GRUPA=\"ZZ_NOWA\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"a\"/>"),
          std::string(
              "<PARAMETR TYP_AKCJI=\"DODAJ\" GRUPA=\"ZZ_NOWA\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"a\"/>"),
          std::string("<PARAMETR_ZAPISZ GRUPA=\"ZZ_NOWA\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"a\"/>"),
          std::string(
              "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" "
              "WARTOSC_TEKST=\"b\"/><PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"ZZ_NOWA\" "
              "NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"a\"/></PARAMETRY_ZAPISZ>"),
          "<PARAMETR_EDYTUJ ID_PARAMETR=\"" + job + "\" ZMIANA_NR=\"" + counter +
              "\" GRUPA=\"ZZ_NOWA\" WARTOSC_TEKST=\"a\"/>"})
    {
        EXPECT_EQ(Send(command).desc(), "Nieznana grupa parametrów: ZZ_NOWA") << command;
    }
    EXPECT_EQ(Scalar("SELECT count(DISTINCT GRUPA) || '|' || count(*) FROM PARAMETR"), before);
    EXPECT_EQ(Scalar("SELECT GRUPA FROM PARAMETR WHERE ID_PARAMETR = " + job), "ZAWOD");
    // Every list of the editor takes a value.
    for (const char* group : {"FZATRUD", "ST_URLOP", "GRUPA_TYP", "OHP_ZAW", "KS_UCZN"})
        EXPECT_TRUE(Send(std::string("<PARAMETR_NOWY GRUPA=\"") + group +
                         "\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Nowa\"/>")
                        .ok())
            << group;

    // Another parameter window's right writes its own group, not a choice list.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    const long long other = AddOperator("atrybuty", "haslo");
    SaveOwnRights(other, {1503});
    ASSERT_TRUE(LogIn("atrybuty", "haslo").ok());
    EXPECT_EQ(Send("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Inny\"/>").desc(),
              kMsgNoRight);
    EXPECT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"ATRYBUT_GR\" NAZWA=\"el_listy\" WARTOSC_INT=\"1\" "
                     "WARTOSC_TEKST=\"Profil\"/>")
                    .ok());
}

// A group's attributes: a text value keeps 100 characters, one list 5000
// items.
TEST_F(ParameterBoundsTest, AListOfParametersIsBounded)
{
    Reply attribute = Send("<PARAMETR_NOWY GRUPA=\"ATRYBUT_GR\" NAZWA=\"el_listy\" WARTOSC_INT=\"1\" "
                           "WARTOSC_TEKST=\"Profil\"/>");
    ASSERT_TRUE(attribute.ok()) << attribute.raw;
    const std::string item = "<PARAMETR ID=\"" + std::to_string(attribute.id()) + "\" PAR_WARTOSC_TEKST=\"";
    const std::string head =
        "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_ZAPISZ TYP=\"6\" ID_KLIENT=\"1\"/>";
    Reply kept = Send(head + item + Repeat("ą", 100) + "\"/></PARAM_LISTA>");
    ASSERT_TRUE(kept.ok()) << kept.raw;
    const std::string counter = " ZMIANA_NR=\"" +
                                Scalar("SELECT ZMIANA_NR FROM PARAM_LISTA WHERE ID_KLIENT = 1 AND TYP = 6") +
                                "\"/>";
    const std::string named =
        "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_ZAPISZ TYP=\"6\" ID_KLIENT=\"1\"" + counter;
    EXPECT_FALSE(Send(named + item + Repeat("ą", 101) + "\"/></PARAM_LISTA>").ok());
    EXPECT_FALSE(Send(named + Repeat(item + "x\"/>", 5001) + "</PARAM_LISTA>").ok());
    EXPECT_EQ(Send("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_KLIENT=\"1\" TYP=\"6\"/>").rows(), 1);
    EXPECT_TRUE(Send(named + Repeat(item + "x\"/>", 3) + "</PARAM_LISTA>").ok());
}

} // namespace
} // namespace szk::engine::test
