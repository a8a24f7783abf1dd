// The transfer-file export: the learners chosen by status and group, the
// Base64 payload of the file, and the export by time that takes only what
// was added or changed since the last one.
#include "HandlerFixture.h"

#include <nettle/base64.h>

namespace szk::engine::test
{
namespace
{

class TransferExportTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(10, 1, 1, 2, 'GRUPA', 'Technikum'), (11, 10, 1, 3, 'GRUPA', '1A'), (20, 1, 1, 2, 'GRUPA', "
            "'Liceum')");
        Sql("INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE, PESEL) VALUES (1, 'Nowak', 'Anna', '05210100001'),"
            "(2, 'Kowal & Syn', 'Jan', '05210100002'), (3, 'Wiśniewska', 'Ewa', ''), (4, 'Opiekun', 'Adam', "
            "'')");
        Sql("INSERT INTO KLIENT (ID_KLIENT, ID_DANE, ID_KATEGORIA, TYP, STATUS) VALUES (101, 1, 11, 3, 1),"
            "(102, 2, 20, 3, 1), (103, 3, 11, 3, 7), (104, 4, 0, 11, 1)");
    }

    static std::string Decode(const std::string& b64)
    {
        base64_decode_ctx ctx;
        base64_decode_init(&ctx);
        std::string out(BASE64_DECODE_LENGTH(b64.size()), '\0');
        std::size_t length = out.size();
        EXPECT_TRUE(base64_decode_update(&ctx, &length, reinterpret_cast<std::uint8_t*>(out.data()),
                                         b64.size(), b64.c_str()));
        EXPECT_TRUE(base64_decode_final(&ctx));
        out.resize(length);
        return out;
    }

    // ID_KLIENT:ZMIANA of the exported learners, "|"-joined; the file parsed.
    static std::string Export(const std::string& attrs, const std::string& children = "",
                              pugi::xml_document* file = nullptr)
    {
        Reply r = Send("<EKSPORT_ZRQ " + attrs + ">" + children + "</EKSPORT_ZRQ>");
        EXPECT_TRUE(r.ok()) << r.raw;
        pugi::xml_document doc;
        pugi::xml_document& d = file ? *file : doc;
        EXPECT_TRUE(d.load_string(Decode(r.data().text().get()).c_str()));
        std::string out;
        for (pugi::xml_node u : d.child("ZRQ").children("UCZEN"))
            out += (out.empty() ? "" : "|") + std::string(u.attribute("ID_KLIENT").value()) + ":" +
                   u.attribute("ZMIANA").value();
        return out;
    }

    std::string LastExport()
    {
        return Send("<PARAMETR_DANE GRUPA=\"EKSPORT\" NAZWA=\"EKSPORT_ZRQ\"/>").field("WARTOSC_TEKST");
    }
};

TEST_F(TransferExportTest, LearnersChosenByStatusAndGroupGoOut)
{
    pugi::xml_document file;
    EXPECT_EQ(Export("CZAS_OD=\"\" WEDLUG_CZASU=\"0\" NOWE=\"1\" ZMIENIONE=\"1\"", "", &file),
              "101:N|102:N|103:N");
    pugi::xml_node second = file.child("ZRQ").find_child_by_attribute("UCZEN", "ID_KLIENT", "102");
    EXPECT_STREQ(second.attribute("NAZWISKO").value(), "Kowal & Syn");
    EXPECT_STREQ(second.attribute("GRUPA").value(), "Szkoła/Liceum");
    EXPECT_FALSE(LastExport().empty());

    // Sent again unchanged; the status list and the group's subtree narrow it.
    EXPECT_EQ(
        Export("WEDLUG_CZASU=\"0\" NOWE=\"0\" ZMIENIONE=\"0\"", "<STATUSY><STATUS WARTOSC=\"1\"/></STATUSY>"),
        "101:B|102:B");
    EXPECT_EQ(Export("WEDLUG_CZASU=\"0\" NOWE=\"0\" ZMIENIONE=\"0\"", "<ID_KATEGORIA WARTOSC=\"10\"/>"),
              "101:B|103:B");
    EXPECT_FALSE(Send("<EKSPORT_ZRQ WEDLUG_CZASU=\"0\"><STATUSY><STATUS WARTOSC=\"1) OR (1=1\"/></STATUSY>"
                      "</EKSPORT_ZRQ>")
                     .ok());
}

TEST_F(TransferExportTest, AnExportByTimeTakesWhatWasAddedOrChangedSince)
{
    Export("WEDLUG_CZASU=\"0\" NOWE=\"1\" ZMIENIONE=\"1\"");
    const std::string since = LastExport();
    ASSERT_EQ(since.size(), 19u) << since;
    // Nothing since: the file holds no learner.
    EXPECT_EQ(Export("CZAS_OD=\"" + since + "\" WEDLUG_CZASU=\"1\" NOWE=\"1\" ZMIENIONE=\"1\""), "");

    // Backdate what the first export kept, then change one learner and add one.
    Sql("UPDATE SZK_EKSPORT_ZRQ SET DODANO = '2020-01-01 00:00:00', ZMIENIONO = '2020-01-01 00:00:00'");
    Sql("UPDATE OSOBA SET IMIE = 'Anna Maria' WHERE ID_OSOBA = 1");
    Sql("INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) VALUES (5, 'Zając', 'Ola')");
    Sql("INSERT INTO KLIENT (ID_KLIENT, ID_DANE, ID_KATEGORIA, TYP, STATUS) VALUES (105, 5, 20, 3, 1)");
    const std::string attrs = "CZAS_OD=\"01-06-2024 12:00\" WEDLUG_CZASU=\"1\" ";
    EXPECT_EQ(Export(attrs + "NOWE=\"0\" ZMIENIONE=\"1\""), "101:Z");
    EXPECT_EQ(Export(attrs + "NOWE=\"1\" ZMIENIONE=\"0\""), "105:N");
    EXPECT_EQ(Export(attrs + "NOWE=\"1\" ZMIENIONE=\"1\""), "101:Z|105:N");
    EXPECT_FALSE(
        Send("<EKSPORT_ZRQ CZAS_OD=\"wczoraj\" WEDLUG_CZASU=\"1\" NOWE=\"1\" ZMIENIONE=\"1\"/>").ok());
}

// Tab, line feed and return in a field reach the file as references, which
// a reader keeps (as they stand it would read spaces).
TEST_F(TransferExportTest, ControlCharactersInFieldsAreEscapedInTheFile)
{
    Reply edited = SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"1\" NAZWISKO=\"Now&#9;ak\" IMIE=\"An&#10;na&#13;\"/>");
    ASSERT_TRUE(edited.ok()) << edited.raw;
    pugi::xml_document file;
    EXPECT_EQ(Export("WEDLUG_CZASU=\"0\" NOWE=\"1\" ZMIENIONE=\"1\"", "", &file), "101:N|102:N|103:N");
    pugi::xml_node learner = file.child("ZRQ").find_child_by_attribute("UCZEN", "ID_KLIENT", "101");
    EXPECT_STREQ(learner.attribute("NAZWISKO").value(), "Now\tak");
    EXPECT_STREQ(learner.attribute("IMIE").value(), "An\nna\r");
    Reply r = Send("<EKSPORT_ZRQ WEDLUG_CZASU=\"0\" NOWE=\"1\" ZMIENIONE=\"1\"/>");
    const std::string text = Decode(r.data().text().get());
    EXPECT_NE(text.find("NAZWISKO=\"Now&#9;ak\""), std::string::npos) << text;
    EXPECT_EQ(text.find('\t'), std::string::npos);
}

TEST_F(TransferExportTest, TheExportNeedsItsRightUnderRightsControl)
{
    long long op = AddOperator("sekretarz", "haslo");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "sekretarz", "haslo", {});
    const std::string command = "<EKSPORT_ZRQ WEDLUG_CZASU=\"0\" NOWE=\"1\" ZMIENIONE=\"1\"/>";
    EXPECT_EQ(Send(command).desc(), "Brak uprawnień do wykonania tej operacji");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SZK_EKSPORT_ZRQ"), "0");
    LogInWithOwnRights(op, "sekretarz", "haslo", {1723});
    EXPECT_TRUE(Send(command).ok());
}

} // namespace
} // namespace szk::engine::test
