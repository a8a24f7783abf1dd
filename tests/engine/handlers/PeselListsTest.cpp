// The black list and the PESEL exceptions: entries kept once per number,
// the look-up by number, the checks on every spelling of a write and the
// rights of the lists' windows.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class PeselListsTest : public HandlerFixture
{
protected:
    static Reply Add(const std::string& group, const std::string& number, const std::string& text)
    {
        return Send("<PARAMETR_NOWY GRUPA=\"" + group + "\" NAZWA=\"" + number + "\" OPIS=\"" + text +
                    "\"/>");
    }
    // The entry's change counter as its dialog reads it.
    static std::string Counter(const std::string& id)
    {
        return Send("<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>").field("ZMIANA_NR");
    }
};

TEST_F(PeselListsTest, EntriesAreFoundByNumberAndKeptOncePerGroup)
{
    Reply added = Add("CZARNA_LST", "44051401359", "Kowalski &amp; &quot;Jan&quot;");
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string id = std::to_string(added.id());

    Reply found = Send("<PARAMETR_DANE GRUPA=\"CZARNA_LST\" NAZWA=\"44051401359\"/>");
    ASSERT_TRUE(found.ok()) << found.raw;
    EXPECT_EQ(found.field("ID"), id);
    EXPECT_EQ(found.field("ID_PARAMETR"), id);
    EXPECT_EQ(found.field("OPIS"), "Kowalski & \"Jan\"");
    EXPECT_FALSE(Send("<PARAMETR_DANE GRUPA=\"CZARNA_LST\" NAZWA=\"02070803628\"/>").ok());

    // The same number once per list, in each list.
    EXPECT_EQ(Add("CZARNA_LST", "44051401359", "Inny").desc(),
              "Istnieje już inna pozycja czarnej listy z tym samym numerem Pesel");
    EXPECT_TRUE(Add("PESEL", "44051401359", "").ok());
    EXPECT_EQ(Add("PESEL", "44051401359", "x").desc(),
              "Istnieje już inny wyjątek numeru PESEL z tą samą wartością");

    // Editing keeps its own number; another entry's number is refused.
    Reply other = Add("CZARNA_LST", "02070803628", "Nowak");
    ASSERT_TRUE(other.ok()) << other.raw;
    EXPECT_TRUE(Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + id + "\" ZMIANA_NR=\"" + Counter(id) +
                     "\" GRUPA=\"CZARNA_LST\" NAZWA=\"44051401359\" OPIS=\"Zmieniony\"/>")
                    .ok());
    EXPECT_FALSE(Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + std::to_string(other.id()) + "\" ZMIANA_NR=\"" +
                      Counter(std::to_string(other.id())) +
                      "\" GRUPA=\"CZARNA_LST\" NAZWA=\"44051401359\" OPIS=\"\"/>")
                     .ok());

    // A removed entry frees its number.
    ASSERT_TRUE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + id + "\"/>").ok());
    EXPECT_FALSE(Send("<PARAMETR_DANE GRUPA=\"CZARNA_LST\" NAZWA=\"44051401359\"/>").ok());
    EXPECT_TRUE(Add("CZARNA_LST", "44051401359", "Znowu").ok());
    Reply list = Send("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"CZARNA_LST\" KOLEJNOSC=\"NAZWA\"/>");
    EXPECT_EQ(Column(list, "NAZWA"), (std::vector<std::string>{"02070803628", "44051401359"}));
}

TEST_F(PeselListsTest, EveryWriteSpellingChecksTheNumber)
{
    const char* refused[] = {
        "<PARAMETR_NOWY GRUPA=\"PESEL\" NAZWA=\"1234567890\"/>",
        "<PARAMETR_NOWA GRUPA=\"CZARNA_LST\" NAZWA=\"1234567890a\"/>",
        "<PARAMETR TYP_AKCJI=\"DODAJ\" GRUPA=\"CZARNA_LST\" NAZWA=\"\"/>",
        "<PARAMETR TYP_AKCJI=\"ZAPISZ\" GRUPA=\"PESEL\" NAZWA=\"123456789012\"/>",
        "<PARAMETR_ZAPISZ GRUPA=\"CZARNA_LST\" NAZWA=\"44051401359\"/>",
    };
    for (const char* command : refused)
        EXPECT_FALSE(Send(command).ok()) << command;
    EXPECT_EQ(Scalar("SELECT count(*) FROM PARAMETR WHERE GRUPA IN ('PESEL', 'CZARNA_LST')"), "0");

    Reply added = Add("PESEL", "44051401359", "");
    ASSERT_TRUE(added.ok()) << added.raw;
    // An entry cannot be moved out of its list, nor rewritten by the parameter save.
    const std::string id = std::to_string(added.id());
    const std::string counter = "\" ZMIANA_NR=\"" + Counter(id);
    EXPECT_FALSE(
        Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + id + counter + "\" GRUPA=\"GLOBAL\" NAZWA=\"x\"/>").ok());
    EXPECT_FALSE(Send("<PARAMETR_ZAPISZ ID_PARAMETR=\"" + id + counter + "\" NAZWA=\"1\"/>").ok());
    EXPECT_EQ(Scalar("SELECT NAZWA FROM PARAMETR WHERE ID_PARAMETR = " + id), "44051401359");
    // Other groups are written as before.
    EXPECT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"ST_SKRESL\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"x\"/>").ok());
}

TEST_F(PeselListsTest, WritesNeedTheListsRightWhileRightsAreControlled)
{
    Reply added = Add("CZARNA_LST", "44051401359", "Kowalski");
    ASSERT_TRUE(added.ok()) << added.raw;
    const std::string id = std::to_string(added.id());
    long long op = AddOperator("sekretarz", "haslo");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "sekretarz", "haslo", {});

    EXPECT_EQ(Add("CZARNA_LST", "02070803628", "").desc(), "Brak uprawnień do wykonania tej operacji");
    EXPECT_EQ(Send("<PARAMETR_USUN ID_PARAMETR=\"" + id + "\"/>").desc(),
              "Brak uprawnień do wykonania tej operacji");
    EXPECT_EQ(Send("<PARAMETR TYP_AKCJI=\"SKASUJ\" ID_PARAMETR=\"" + id + "\"/>").desc(),
              "Brak uprawnień do wykonania tej operacji");
    EXPECT_TRUE(Send("<PARAMETR_DANE GRUPA=\"CZARNA_LST\" NAZWA=\"44051401359\"/>").ok());

    // The black list's right does not open the exceptions.
    LogInWithOwnRights(op, "sekretarz", "haslo", {1752});
    EXPECT_TRUE(Add("CZARNA_LST", "02070803628", "").ok());
    EXPECT_FALSE(Add("PESEL", "02070803628", "").ok());
    EXPECT_TRUE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + id + "\"/>").ok());
}

} // namespace
} // namespace szk::engine::test
