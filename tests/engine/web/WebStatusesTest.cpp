// The statuses of web enrolments and enquiries: codes above the predefined
// ones, names unique among active and inactive statuses, the predefined
// ones and those records hold kept, every road of the parameter writes
// checked, the handling window's right under rights control.
#include "../handlers/HandlerFixture.h"

namespace szk::engine::test
{
namespace
{
class WebStatusesTest : public HandlerFixture
{
protected:
    static Reply Add(const std::string& group, const std::string& name, int inactive = 0)
    {
        return Send("<PARAMETR_NOWY GRUPA=\"" + group + "\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"" + name +
                    "\" OPIS=\"\" OPCJE=\"" + std::to_string(inactive) + "\" WARTOSC_INT=\"1\"/>");
    }
    std::string Counter(long long id)
    {
        return Scalar("SELECT ZMIANA_NR FROM PARAMETR WHERE ID_PARAMETR = " + std::to_string(id));
    }
    Reply Edit(long long id, const std::string& extra)
    {
        return Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + std::to_string(id) + "\" ZMIANA_NR=\"" + Counter(id) +
                    "\" GRUPA=\"ZAPIS_STAT\" NAZWA=\"EL_LISTY\" " + extra + "/>");
    }
    long long Predefined(const std::string& group, int code)
    {
        return std::stoll(Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = '" + group +
                                 "' AND ID_WLASNE = " + std::to_string(code)));
    }
};

TEST_F(WebStatusesTest, CodesNamesAndPredefinedStatuses)
{
    // Three predefined statuses in each group; a new one gets the next code
    // whatever code it asks for.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PARAMETR WHERE GRUPA = 'KONTAKT_STAT' AND ID_WLASNE <= 3"), "3");
    Reply first = Send("<PARAMETR_NOWY GRUPA=\"ZAPIS_STAT\" NAZWA=\"EL_LISTY\" ID_WLASNE=\"2\" "
                       "WARTOSC_TEKST=\"Oddzwonić\" OPCJE=\"7\"/>");
    ASSERT_TRUE(first.ok()) << first.raw;
    EXPECT_EQ(Scalar("SELECT ID_WLASNE || '|' || OPCJE FROM PARAMETR WHERE ID_PARAMETR = " +
                     std::to_string(first.id())),
              "4|1");
    Reply second = Add("ZAPIS_STAT", "Umówiony");
    ASSERT_TRUE(second.ok()) << second.raw;
    EXPECT_EQ(Scalar("SELECT ID_WLASNE FROM PARAMETR WHERE ID_PARAMETR = " + std::to_string(second.id())),
              "5");
    // Names: required, unique against the inactive ones too, not across groups.
    EXPECT_EQ(Add("ZAPIS_STAT", "Oddzwonić").desc(), "Istnieje już inny status z podaną nazwą");
    EXPECT_EQ(Add("ZAPIS_STAT", "Nowy").desc(), "Istnieje już inny status z podaną nazwą");
    // Whatever the case of the letters, Polish ones too; an edit as well.
    for (const char* other : {"NOWY", "oddzwonić", "ODDZWONIĆ", "przyjęty"})
        EXPECT_EQ(Add("ZAPIS_STAT", other).desc(), "Istnieje już inny status z podaną nazwą") << other;
    EXPECT_EQ(Edit(second.id(), "WARTOSC_TEKST=\"ODDZWONIĆ\"").desc(),
              "Istnieje już inny status z podaną nazwą");
    // A name the status dialog gives a meaning keeps its spelling.
    const std::pair<const char*, const char*> fixed[] = {{"nie odbiera", "Nie odbiera"},
                                                         {"WYSŁANY E-MAIL", "Wysłany e-mail"},
                                                         {"brak kontaktu - 3 próby", "Brak kontaktu"}};
    for (const auto& [typed, spelling] : fixed)
    {
        EXPECT_EQ(Add("ZAPIS_STAT", typed).desc(),
                  std::string("Nazwa statusu o stałym znaczeniu musi być zapisana dokładnie tak: ") +
                      spelling);
        EXPECT_EQ(Add("KONTAKT_STAT", typed).desc(),
                  std::string("Nazwa statusu o stałym znaczeniu musi być zapisana dokładnie tak: ") +
                      spelling);
    }
    EXPECT_TRUE(Add("ODCH_STAT", "nie odbiera").ok());
    EXPECT_FALSE(Add("ZAPIS_STAT", "").ok());
    EXPECT_TRUE(Add("KONTAKT_STAT", "Oddzwonić").ok());
    EXPECT_EQ(Edit(second.id(), "WARTOSC_TEKST=\"Oddzwonić\"").desc(),
              "Istnieje już inny status z podaną nazwą");
    // A change keeps the code and the group; the name may stay its own.
    Reply same =
        Edit(second.id(), "ID_WLASNE=\"5\" WARTOSC_TEKST=\"Umówiony\" OPIS=\"spotkanie\" OPCJE=\"0\"");
    ASSERT_TRUE(same.ok()) << same.raw;
    EXPECT_EQ(Scalar("SELECT OPIS FROM PARAMETR WHERE ID_PARAMETR = " + std::to_string(second.id())),
              "spotkanie");
    EXPECT_FALSE(Edit(second.id(), "ID_WLASNE=\"9\" WARTOSC_TEKST=\"Umówiony\"").ok());
    EXPECT_FALSE(Send("<PARAMETR_EDYTUJ ID_PARAMETR=\"" + std::to_string(second.id()) + "\" ZMIANA_NR=\"" +
                      Counter(second.id()) + "\" GRUPA=\"KONTAKT_STAT\" WARTOSC_TEKST=\"X\"/>")
                     .ok());

    // The predefined ones are neither changed nor deleted, by any road.
    const long long fresh = Predefined("ZAPIS_STAT", 1);
    const std::string id = std::to_string(fresh);
    EXPECT_FALSE(Edit(fresh, "ID_WLASNE=\"1\" WARTOSC_TEKST=\"Inny\"").ok());
    for (const std::string& road :
         {"<PARAMETR_USUN ID_PARAMETR=\"" + id + "\"/>",
          "<PARAMETR TYP_AKCJI=\"SKASUJ\" ID_PARAMETR=\"" + id + "\"/>",
          "<PARAMETR_ZAPISZ ID_PARAMETR=\"" + id + "\" ZMIANA_NR=\"" + Counter(fresh) +
              "\" WARTOSC_TEKST=\"X\"/>",
          std::string("<PARAMETRY_ZAPISZ><GRUPA_SKASUJ GRUPA=\"ZAPIS_STAT\"/></PARAMETRY_ZAPISZ>"),
          std::string("<PARAMETR_ZAPISZ GRUPA=\"ZAPIS_STAT\" NAZWA=\"EL_LISTY\" ID_WLASNE=\"1\" "
                      "WARTOSC_TEKST=\"X\"/>")})
        EXPECT_FALSE(Send(road).ok()) << road;
    EXPECT_EQ(Scalar("SELECT WARTOSC_TEKST || STATUS FROM PARAMETR WHERE ID_PARAMETR = " + id), "Nowy1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PARAMETR WHERE GRUPA = 'ZAPIS_STAT'"), "5");

    // An unused status goes; the usage count is a named read.
    Reply count = Send("<ZAPIS TYP_AKCJI=\"STATUS_ILOSC\" STATUS=\"4\"/>");
    ASSERT_TRUE(count.ok()) << count.raw;
    EXPECT_EQ(count.field("ILOSC"), "0") << count.raw;
    ASSERT_TRUE(Send("<PARAMETR_USUN ID_PARAMETR=\"" + std::to_string(first.id()) + "\"/>").ok());
    EXPECT_EQ(Send("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"ZAPIS_STAT\" KOLEJNOSC=\"id_wlasne\" "
                   "WARUNEK_SQL=\"OPCJE=0\"/>")
                  .rows(),
              4);
}

TEST_F(WebStatusesTest, HandlingWindowRightUnderRightsControl)
{
    const long long jan = AddOperator("jan", "haslo");
    const long long ewa = AddOperator("ewa", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(jan, {68});
    SaveOwnRights(ewa, {99});
    ASSERT_TRUE(LogIn("jan", "haslo").ok());
    EXPECT_TRUE(Add("ZAPIS_STAT", "Oddzwonić").ok());
    EXPECT_FALSE(Add("KONTAKT_STAT", "Oddzwonić").ok());
    EXPECT_TRUE(Send("<ZAPIS TYP_AKCJI=\"STATUS_ILOSC\" STATUS=\"1\"/>").ok());
    EXPECT_FALSE(Send("<KONTAKT TYP_AKCJI=\"STATUS_ILOSC\" STATUS=\"1\"/>").ok());
    ASSERT_TRUE(LogIn("ewa", "haslo").ok());
    EXPECT_FALSE(Send("<PARAMETR_USUN ID_PARAMETR=\"" +
                      Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE WARTOSC_TEKST = 'Oddzwonić'") + "\"/>")
                     .ok());
    EXPECT_TRUE(Add("KONTAKT_STAT", "Oddzwonić").ok());
}
} // namespace
} // namespace szk::engine::test
