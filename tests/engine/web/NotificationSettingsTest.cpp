// The quick notifications of web enrolments, enquiries and leavers: the two
// options of each kind saved together and read back, and the operators told
// per city and kind, kept only for the cities the keeper's list offers and
// under the right of the kind.
#include "../handlers/HandlerFixture.h"
#include "core/HandlerSupport.h"

namespace szk::engine::test
{
namespace
{
class NotificationSettingsTest : public HandlerFixture
{
protected:
    // As the options dialogs save them.
    static Reply SaveOptions(const std::string& group, int active, int minutes)
    {
        return Send(SettingsSave(group, "<PARAMETR_ZAPISZ GRUPA=\"" + group +
                                            "\" NAZWA=\"PowiadamianieAktywne\" WARTOSC_INT=\"" +
                                            std::to_string(active) + "\"/><PARAMETR_ZAPISZ GRUPA=\"" + group +
                                            "\" NAZWA=\"CzasMiedzyPowiadomieniami\" WARTOSC_INT=\"" +
                                            std::to_string(minutes) + "\"/>"));
    }
    static std::string Option(const std::string& group, const std::string& name)
    {
        return Send("<PARAMETR_DANE GRUPA=\"" + group + "\" NAZWA=\"" + name + "\"/>").field("WARTOSC_INT");
    }
    // A main branch of the group tree, added as the tree window adds one.
    static std::string City(const std::string& name)
    {
        Reply r =
            Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"" + name + "\" PRZESTRZEN=\"GRUPA\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
    // An operator serving the cities, saved as the operator window saves one.
    long long ServingOperator(const std::string& user, const std::vector<std::string>& cities)
    {
        std::string served = "<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"1\"/>";
        for (const std::string& c : cities)
            served += "<KATEGORIA ID=\"" + c + "\"/>";
        Reply r = Send("<OPERATOR_NOWY USER_NAME=\"" + user + "\" HASLO=\"" + Md5("haslo") +
                       "\" IMIE=\"Ewa\" NAZWISKO=\"" + user + "\" TYP=\"0\" STATUS=\"1\">" + served +
                       "</KTG_LISTA></OPERATOR_NOWY>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::stoll(Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = '" + user + "'"));
    }
    static Reply Link(long long op, const std::string& city, int type)
    {
        return Send("<OPERATOR_KTG TYP_AKCJI=\"DODAJ\" ID_OPERATOR=\"" + std::to_string(op) +
                    "\" ID_KATEGORIA=\"" + city + "\" TYP=\"" + std::to_string(type) + "\"/>");
    }
    static Reply Links(const std::string& city, int type)
    {
        return Send("<OPERATOR_KTG TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"" + city + "\" TYP=\"" +
                    std::to_string(type) + "\"/>");
    }
};

TEST_F(NotificationSettingsTest, OptionsOfEachKindSavedTogetherUnderTheirRights)
{
    EXPECT_EQ(Send("<PARAMETR_LISTA GRUPA=\"KONTAKT_OPC\"/>").rows(), 0);
    ASSERT_TRUE(SaveOptions("WWW_OPCJE", 1, 15).ok());
    ASSERT_TRUE(SaveOptions("KONTAKT_OPC", 0, 0).ok());
    // Saved again: the same two parameters, no new ones.
    ASSERT_TRUE(SaveOptions("WWW_OPCJE", 1, 9999).ok());
    EXPECT_EQ(Send("<PARAMETR_LISTA GRUPA=\"WWW_OPCJE\"/>").rows(), 2);
    EXPECT_EQ(Option("WWW_OPCJE", "PowiadamianieAktywne"), "1");
    EXPECT_EQ(Option("WWW_OPCJE", "CzasMiedzyPowiadomieniami"), "9999");
    EXPECT_EQ(Option("KONTAKT_OPC", "PowiadamianieAktywne"), "0");

    // Under rights control each kind's options need their own right; the
    // leavers' window keeps the enrolments' group under its right.
    const long long enrolments = AddOperator("zapisy", "haslo");
    const long long contacts = AddOperator("kontakty", "haslo");
    const long long leavers = AddOperator("odchodzacy", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(enrolments, {1776});
    SaveOwnRights(contacts, {1790});
    SaveOwnRights(leavers, {1703});
    ASSERT_TRUE(LogIn("zapisy", "haslo").ok());
    EXPECT_TRUE(SaveOptions("WWW_OPCJE", 0, 5).ok());
    EXPECT_EQ(SaveOptions("KONTAKT_OPC", 1, 5).desc(), kMsgNoRight);
    ASSERT_TRUE(LogIn("kontakty", "haslo").ok());
    EXPECT_TRUE(SaveOptions("KONTAKT_OPC", 1, 30).ok());
    EXPECT_EQ(SaveOptions("WWW_OPCJE", 1, 5).desc(), kMsgNoRight);
    ASSERT_TRUE(LogIn("odchodzacy", "haslo").ok());
    EXPECT_TRUE(SaveOptions("WWW_OPCJE", 1, 20).ok());
    EXPECT_EQ(Option("WWW_OPCJE", "CzasMiedzyPowiadomieniami"), "20");
    EXPECT_EQ(Option("KONTAKT_OPC", "CzasMiedzyPowiadomieniami"), "30");
}

TEST_F(NotificationSettingsTest, RecipientsPerCityAndKind)
{
    const std::string krakow = City("Krak&#243;w"), opole = City("Opole");
    const long long ewa = ServingOperator("Zielińska", {krakow});
    ASSERT_TRUE(Send("<OPERATOR_NOWY USER_NAME=\"nieaktywny\" HASLO=\"" + Md5("haslo") +
                     "\" IMIE=\"Jan\" NAZWISKO=\"Nowak\" TYP=\"0\" STATUS=\"2\"/>")
                    .ok());
    const long long idle =
        std::stoll(Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = 'nieaktywny'"));

    Reply added = Link(ewa, krakow, 1);
    ASSERT_TRUE(added.ok()) << added.raw;
    EXPECT_EQ(Link(ewa, krakow, 1).desc(), "Wybrany operator jest już na liście");
    // The same operator for another kind, or another city.
    EXPECT_TRUE(Link(ewa, krakow, 6).ok());
    EXPECT_TRUE(Link(ewa, opole, 1).ok());
    for (const Reply& refused : {Link(idle, krakow, 1), Link(ewa, krakow, 2), Link(ewa, "99999", 1),
                                 Link(ewa, "0", 1), Link(99999, krakow, 1)})
        EXPECT_FALSE(refused.ok()) << refused.raw;
    Reply listed = Links(krakow, 1);
    ASSERT_TRUE(listed.ok()) << listed.raw;
    EXPECT_EQ(Column(listed, "ID_OPERATOR"), std::vector<std::string>{std::to_string(ewa)});
    EXPECT_EQ(Column(listed, "NAZWISKO"), std::vector<std::string>{"Zielińska"});
    EXPECT_EQ(Column(listed, "USER_NAME"), std::vector<std::string>{"Zielińska"});
    EXPECT_EQ(Column(listed, "ID_OPERATOR_KTG"), std::vector<std::string>{std::to_string(added.id())});
    EXPECT_EQ(Links(krakow, 5).rows(), 0);
    EXPECT_FALSE(Links(krakow, 7).ok());

    const std::string remove =
        "<OPERATOR_KTG TYP_AKCJI=\"SKASUJ\" ID_OPERATOR_KTG=\"" + std::to_string(added.id()) + "\"/>";
    ASSERT_TRUE(Send(remove).ok());
    EXPECT_EQ(Links(krakow, 1).rows(), 0);
    EXPECT_FALSE(Send(remove).ok());
    EXPECT_EQ(Links(krakow, 6).rows(), 1);

    // A keeper serving Kraków keeps Kraków's links only; the enquiries' links
    // need the enquiries' right.
    SwitchRightsControlOn();
    SaveOwnRights(ewa, {1703});
    ASSERT_TRUE(LogIn("Zielińska", "haslo").ok());
    EXPECT_TRUE(Link(ewa, krakow, 5).ok());
    EXPECT_EQ(Link(ewa, opole, 5).desc(), "Miasto nie należy do miast operatora");
    EXPECT_FALSE(Send("<OPERATOR_KTG TYP_AKCJI=\"SKASUJ\" ID_OPERATOR_KTG=\"" +
                      Column(Links(opole, 1), "ID_OPERATOR_KTG").at(0) + "\"/>")
                     .ok());
    EXPECT_EQ(Links(krakow, 6).desc(), kMsgNoRight);
    EXPECT_EQ(Link(ewa, krakow, 6).desc(), kMsgNoRight);
    EXPECT_TRUE(Send("<OPERATOR_LISTA STATUS=\"1\"/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_EQ(Links(opole, 1).rows(), 1);
}

// A keeper who serves no city keeps those of the active main branches.
TEST_F(NotificationSettingsTest, WithoutOwnCitiesTheActiveMainBranches)
{
    const std::string krakow = City("Krak&#243;w"), opole = City("Opole");
    Reply active =
        Send("<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"6\" ID_ELEMENT=\"0\"/><KATEGORIA ID=\"" +
             opole + "\"/></KTG_LISTA>");
    ASSERT_TRUE(active.ok()) << active.raw;
    const long long jan = AddOperator("jan", "haslo");
    ASSERT_TRUE(LogIn("jan", "haslo").ok());
    EXPECT_TRUE(Link(jan, opole, 6).ok());
    EXPECT_EQ(Link(jan, krakow, 6).desc(), "Miasto nie należy do miast operatora");
}
} // namespace
} // namespace szk::engine::test
