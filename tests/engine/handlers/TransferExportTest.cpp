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
        // Two learners of "Technikum/1A" (the second one's status changed
        // since), one of "Liceum", and a guardian.
        technikum = AddGroup("1", "Technikum");
        const std::string firstClass = AddGroup(technikum, "1A");
        liceum = AddGroup("1", "Liceum");
        anna = NewClient("Nowak", "Anna", "05210100001", firstClass, 3);
        jan = NewClient("Kowal &amp; Syn", "Jan", "05210100002", liceum, 3);
        ewa = NewClient("Wiśniewska", "Ewa", "", firstClass, 3);
        ASSERT_TRUE(
            Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + ewa + "\" STATUS=\"7\" DATA2=\"2024-06-28\"/>").ok());
        NewClient("Opiekun", "Adam", "", "0", 11);
    }

    // A new client as the record windows save him; his id.
    std::string NewClient(const std::string& surname, const std::string& name, const std::string& pesel,
                          const std::string& group, int kind)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname + "\" IMIE=\"" + name +
                       "\" PESEL=\"" + pesel + "\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group + "\" TYP=\"" +
                       std::to_string(kind) + "\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : std::string();
    }
    std::string PersonOf(const std::string& client)
    {
        return Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>").field("ID_DANE");
    }
    // The export's entries "client:change", joined by "|".
    static std::string Entries(std::initializer_list<std::pair<std::string, const char*>> entries)
    {
        std::string out;
        for (const auto& [client, change] : entries)
            out += (out.empty() ? "" : "|") + client + ":" + change;
        return out;
    }

    std::string technikum, liceum, anna, jan, ewa;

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
              Entries({{anna, "N"}, {jan, "N"}, {ewa, "N"}}));
    pugi::xml_node second = file.child("ZRQ").find_child_by_attribute("UCZEN", "ID_KLIENT", jan.c_str());
    EXPECT_STREQ(second.attribute("NAZWISKO").value(), "Kowal & Syn");
    EXPECT_STREQ(second.attribute("GRUPA").value(), "Szkoła/Liceum");
    EXPECT_FALSE(LastExport().empty());

    // Sent again unchanged; the status list and the group's subtree narrow it.
    EXPECT_EQ(
        Export("WEDLUG_CZASU=\"0\" NOWE=\"0\" ZMIENIONE=\"0\"", "<STATUSY><STATUS WARTOSC=\"1\"/></STATUSY>"),
        Entries({{anna, "B"}, {jan, "B"}}));
    EXPECT_EQ(Export("WEDLUG_CZASU=\"0\" NOWE=\"0\" ZMIENIONE=\"0\"",
                     "<ID_KATEGORIA WARTOSC=\"" + technikum + "\"/>"),
              Entries({{anna, "B"}, {ewa, "B"}}));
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

    // Time passing, played by backdating what the first export kept; then one
    // learner changed and one added.
    Sql("UPDATE SZK_EKSPORT_ZRQ SET DODANO = '2020-01-01 00:00:00', ZMIENIONO = '2020-01-01 00:00:00'");
    ASSERT_TRUE(SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"" + PersonOf(anna) + "\" IMIE=\"Anna Maria\"/>").ok());
    const std::string ola = NewClient("Zając", "Ola", "", liceum, 3);
    const std::string attrs = "CZAS_OD=\"01-06-2024 12:00\" WEDLUG_CZASU=\"1\" ";
    EXPECT_EQ(Export(attrs + "NOWE=\"0\" ZMIENIONE=\"1\""), Entries({{anna, "Z"}}));
    EXPECT_EQ(Export(attrs + "NOWE=\"1\" ZMIENIONE=\"0\""), Entries({{ola, "N"}}));
    EXPECT_EQ(Export(attrs + "NOWE=\"1\" ZMIENIONE=\"1\""), Entries({{anna, "Z"}, {ola, "N"}}));
    EXPECT_FALSE(
        Send("<EKSPORT_ZRQ CZAS_OD=\"wczoraj\" WEDLUG_CZASU=\"1\" NOWE=\"1\" ZMIENIONE=\"1\"/>").ok());
}

// Tab, line feed and return in a field reach the file as references, which
// a reader keeps (as they stand it would read spaces).
TEST_F(TransferExportTest, ControlCharactersInFieldsAreEscapedInTheFile)
{
    Reply edited = SendEdit("<OSOBA_EDYTUJ ID_OSOBA=\"" + PersonOf(anna) +
                            "\" NAZWISKO=\"Now&#9;ak\" IMIE=\"An&#10;na&#13;\"/>");
    ASSERT_TRUE(edited.ok()) << edited.raw;
    pugi::xml_document file;
    EXPECT_EQ(Export("WEDLUG_CZASU=\"0\" NOWE=\"1\" ZMIENIONE=\"1\"", "", &file),
              Entries({{anna, "N"}, {jan, "N"}, {ewa, "N"}}));
    pugi::xml_node learner = file.child("ZRQ").find_child_by_attribute("UCZEN", "ID_KLIENT", anna.c_str());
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
