// Printout templates in the engine: the record and the lists of a kind,
// filling a template for a pupil, a group and a certificate, the field
// scripts and the rights of each road.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class TemplatesTest : public HandlerFixture
{
protected:
    // A new template record with its text and field definitions; its id.
    long long SaveTemplate(const std::string& key, const std::string& description, int format,
                           const std::string& text, const std::string& fields = "",
                           const std::string& more = "")
    {
        Reply r = Send("<WZORZEC_NOWY NAZWA=\"" + key + "\" ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" OPIS=\"" +
                       description + "\" FORMAT=\"" + std::to_string(format) +
                       "\" HISTORIA=\"0\" KOPERTA=\"0\" PARINT1=\"0\" ID_WZORZEC_SER=\"0\" STATUS=\"1\" " +
                       more + "><TEKST><![CDATA[" + text + "]]></TEKST><POLA><![CDATA[" + fields +
                       "]]></POLA></WZORZEC_NOWY>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    long long Group(const std::string& name)
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // A pupil added as the new-pupil window adds one; the client id.
    long long Pupil(long long group, const std::string& surname, const std::string& name,
                    const std::string& more = "")
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname + "\" IMIE=\"" + name +
                       "\" " + more + "/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(group) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // Rights control on and an ordinary operator logged in with the rights
    // given (a number above 20000 given negative is a printout lock).
    void LogInOrdinary(const std::string& user, std::initializer_list<long long> rights)
    {
        const long long id = AddOperator(user, "haslo");
        std::string list = "<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"1\" ID_OPERATOR=\"" +
                           std::to_string(id) + "\"/>";
        for (long long r : rights)
            list += r > 0 ? "<PRAWO ID=\"" + std::to_string(r) + "\" WARTOSC=\"1\"/>"
                          : "<PRAWO ID=\"" + std::to_string(-r) + "\" WARTOSC=\"4353\"/>";
        ASSERT_TRUE(Send(list + "</PRAWA>").ok());
        ASSERT_TRUE(
            Send(
                "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
                .ok());
        ASSERT_TRUE(LogIn(user, "haslo").ok());
    }

    static std::string Dane(long long id)
    {
        return "<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"" + std::to_string(id) + "\"/>";
    }
};

TEST_F(TemplatesTest, RecordAndListOfAKind)
{
    const long long a = SaveTemplate("u.uczen", "Zaświadczenie &amp; zgoda", 0, "<p>]]<-CEND-></p>");
    const long long b = SaveTemplate("u.uczen", "Arkusz", 4, "<DATA/>");
    SaveTemplate("u.grupa", "Lista grupy", 1, "x");

    Reply one = Send(Dane(a));
    ASSERT_TRUE(one.ok()) << one.raw;
    EXPECT_EQ(one.field("NAZWA"), "u.uczen");
    EXPECT_EQ(one.field("OPIS"), "Zaświadczenie & zgoda");
    EXPECT_EQ(one.field("TEKST"), "<p>]]]]></p>");
    for (const char* f : {"FORMAT",
                          "POLA",
                          "WARUNEK",
                          "ID_KATEGORIA",
                          "ID_OPERATOR",
                          "HISTORIA",
                          "KOPERTA",
                          "PARINT1",
                          "ID_WZORZEC_SER",
                          "ID_PRZEDM_LISTA",
                          "ML",
                          "MP",
                          "MG",
                          "MD",
                          "PAPID",
                          "PAPX",
                          "PAPY",
                          "PAPORIENT",
                          "PAPPODAJ",
                          "DRUKARKA",
                          "FONT",
                          "ILOSCKOP",
                          "UST_UZYT_BLOKUJ",
                          "ID_ZAWOD"})
        EXPECT_TRUE(one.data().first_child().child(f)) << f;
    EXPECT_FALSE(Send(Dane(9999)).ok());

    Reply list =
        Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"u.uczen\" STATUS=\"1\" KOLEJNOSC=\"upper(w.opis)\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "ID_WZORZEC"), (std::vector<std::string>{std::to_string(b), std::to_string(a)}));
    EXPECT_EQ(Column(list, "GRUPA"), (std::vector<std::string>{"Wszystkie", "Wszystkie"}));
    EXPECT_EQ(Column(list, "OPERATOR"), (std::vector<std::string>{"Wszyscy", "Wszyscy"}));

    // The order names a known sort; SQL in its place is refused.
    EXPECT_FALSE(Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"u.uczen\" STATUS=\"1\" KOLEJNOSC=\"1; DELETE "
                      "FROM WZORZEC\"/>")
                     .ok());
}

TEST_F(TemplatesTest, LockedTemplateIsNeitherListedNorRead)
{
    const long long a = SaveTemplate("u.uczen", "Pierwszy", 1, "a");
    const long long b = SaveTemplate("u.uczen", "Drugi", 1, "b");
    LogInOrdinary("jnowak", {1328, -(20000 + b)});
    Reply list = Send("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"u.uczen\" STATUS=\"1\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "ID_WZORZEC"), (std::vector<std::string>{std::to_string(a)}));
    EXPECT_TRUE(Send(Dane(a)).ok());
    EXPECT_FALSE(Send(Dane(b)).ok());
}

TEST_F(TemplatesTest, KindItemIsNeededToReadATemplate)
{
    const long long a = SaveTemplate("u.uczen", "Pierwszy", 1, "a");
    LogInOrdinary("jnowak", {1329});
    EXPECT_FALSE(Send(Dane(a)).ok());
}

} // namespace
} // namespace szk::engine::test
