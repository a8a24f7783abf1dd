// The cost-document report: the list and the summary by type groups of real
// documents, the report's own filters, sums to the grosz and the register's
// rights (without 1710 only one's own documents).
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Works through engine commands alone: SetUp creates the city, types and companies, AddDocument
// enters documents against them, and Report returns the page text that the tests search for
// numbers, names and sums.
class CostDocumentReportTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first, as the commands below need the engine it prepares. The order
        // of the rest matters too: water and gas carry the id of media, and contractor carries
        // that of krakow.
        HandlerFixture::SetUp();
        // The main branch Kraków, as the group tree adds it.
        krakow = N(Id("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Kraków\" PRZESTRZEN=\"GRUPA\"/>"));
        media = Id("<PARAMETR_NOWY GRUPA=\"DOK_KOSZT_GR\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Media\"/>");
        water =
            Id("<PARAMETR_NOWY GRUPA=\"DOK_KOSZT\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Woda &amp; ścieki\" "
               "WARTOSC_INT=\"" +
               N(media) + "\"/>");
        gas =
            Id("<PARAMETR_NOWY GRUPA=\"DOK_KOSZT\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Gaz\" WARTOSC_INT=\"" +
               N(media) + "\"/>");
        // Has no WARTOSC_INT, so this type belongs to no group and its documents land under "(bez
        // grupy)" in the summary.
        chalk = Id("<PARAMETR_NOWY GRUPA=\"DOK_KOSZT\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Kreda\"/>");
        organ = Id("<DANE_FIRMA_NOWE TYP=\"1\" SKROT=\"ZS\" NAZWA1=\"Zespół Szkół\"/>");
        other = Id("<DANE_FIRMA_NOWE TYP=\"1\" SKROT=\"G\" NAZWA1=\"Gmina\"/>");
        contractor = Id("<TRANSAKCJA TYP=\"FIRMA\"><FIRMA_NOWA SKROT=\"BUD\" NAZWA1=\"Budowa &amp; Remont\" "
                        "TYP=\"2\" BEZ_KONTROLI=\"1\" BEZ_KONTROLI_ADRESU=\"1\"/><KLIENT_NOWY PODTYP=\"2\"/>"
                        "<FIRMA_KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"5\"/>"
                        "<KATEGORIA ID=\"" +
                        krakow + "\"/></FIRMA_KTG_LISTA></TRANSAKCJA>");
    }

    // Uses EXPECT because the ASSERT macros can't be used in a function that returns a value.
    // After a failed command the test goes on with id 0.
    long long Id(const std::string& command)
    {
        Reply r = Send(command);
        EXPECT_TRUE(r.ok()) << command << "\n" << r.raw;
        return r.ok() ? r.id() : 0;
    }

    static std::string N(long long v) { return std::to_string(v); }

    // The date serves as both DATA and DOKUMENT_DATA. The arguments are pasted into the XML
    // unescaped, so they must hold no quotes or ampersands. One scan goes along, and wn is the
    // company the document is charged to, which the report can filter by.
    long long AddDocument(long long type, const std::string& date, const std::string& amount,
                          const std::string& number, long long wn)
    {
        return Id(
            "<OPERACJA_NOWA ID_PARAMETR=\"" + N(type) + "\" DATA=\"" + date + "\" DOKUMENT_DATA=\"" + date +
            "\" DOKUMENT=\"" + number + "\" OPIS=\"Opłata\" TYP=\"DOK_KOSZT\" ID_KATEGORIA=\"" + krakow +
            "\" KWOTA=\"" + amount + "\" ID_KLIENT_WN=\"" + N(wn) + "\" ID_KLIENT_MA=\"" + N(contractor) +
            "\"><TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"5\" TYP_INT=\"0\"><TEKST><![CDATA[/9j/4AAQ]]>"
            "</TEKST></TEKST_NOWY></TEKST></OPERACJA_NOWA>");
    }

    std::string Report(const std::string& tail)
    {
        // The range is March 2024 and the city Kraków, so a test places a document inside or
        // outside the report by its date alone. The tail adds attributes and must not repeat those
        // already given here.
        Reply r = Send("<FINANSE TYP_AKCJI=\"DOKUMENTY_KOSZTOWE_RAPORT\" ZAKRES_DAT_OD=\"01-03-2024\" "
                       "ZAKRES_DAT_DO=\"31-03-2024\" LISTA_KATEGORII=\"" +
                       krakow + "\" LISTA_PARAMETROW=\"\" " + tail + " KOLEJNOSC=\"DATA\" />");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.data().child_value();
    }

    long long media = 0, water = 0, gas = 0, chalk = 0, organ = 0, other = 0, contractor = 0;
    std::string krakow;
};

TEST_F(CostDocumentReportTest, ListAndGroupSummarySumTheDocumentsToTheGrosz)
{
    AddDocument(water, "05-03-2024", "100.10", "W/1", organ);
    AddDocument(gas, "06-03-2024", "0.20", "G/1", other);
    AddDocument(chalk, "07-03-2024", "12.05", "K/1", other);
    // Dated one day after the range ends, with an amount that would visibly change the total if it
    // were counted.
    AddDocument(chalk, "01-04-2024", "999.99", "K/2", other);

    const std::string list = Report("");
    EXPECT_NE(list.find("W/1"), std::string::npos) << list;
    // The entity is searched for in its escaped form, because the page text taken out of the reply
    // still carries its own escaping.
    EXPECT_NE(list.find("Woda &amp; ścieki"), std::string::npos);
    EXPECT_NE(list.find("Zespół Szkół"), std::string::npos);
    EXPECT_NE(list.find("Budowa &amp; Remont"), std::string::npos);
    EXPECT_EQ(list.find("K/2"), std::string::npos);
    // 100.10 + 0.20 + 12.05 = 112.35. Amounts go in with a point and are printed with a comma.
    EXPECT_NE(list.find("112,35"), std::string::npos);
    // KOLEJNOSC is DATA, so the document of 5 March stands before that of 6 March.
    EXPECT_LT(list.find("W/1"), list.find("G/1"));

    const std::string summary = Report("TYP_RAPORTU=\"GRUPY\"");
    EXPECT_NE(summary.find("Media"), std::string::npos) << summary;
    // Water and gas together: 100.10 + 0.20 = 100.30. Chalk's 12.05 stays out of the group but is
    // still part of the total 112,35.
    EXPECT_NE(summary.find("100,30"), std::string::npos);
    EXPECT_NE(summary.find("(bez grupy)"), std::string::npos);
    EXPECT_NE(summary.find("112,35"), std::string::npos);

    // The group filter takes the id of the group parameter, not of a type, and the total follows
    // the filter: 100,30 instead of 112,35.
    const std::string mediaOnly = Report("TYP_GRUPA=\"" + N(media) + "\"");
    EXPECT_NE(mediaOnly.find("G/1"), std::string::npos);
    EXPECT_EQ(mediaOnly.find("K/1"), std::string::npos);
    EXPECT_NE(mediaOnly.find("100,30"), std::string::npos);
    const std::string byOrgan = Report("ID_KLIENT_WN=\"" + N(organ) + "\"");
    EXPECT_NE(byOrgan.find("W/1"), std::string::npos);
    EXPECT_EQ(byOrgan.find("G/1"), std::string::npos);

    for (const char* bad : {"LISTA_PARAMETROW=\"1;DROP\"", "TYP_GRUPA=\"1 OR 1\"", "KOLEJNOSC=\"DATA; x\""})
    {
        // Sent directly, since Report expects success. An identifier list, a single identifier and
        // a sort order must each be refused when anything follows the valid part.
        Reply r = Send(std::string("<FINANSE TYP_AKCJI=\"DOKUMENTY_KOSZTOWE_RAPORT\" ") + bad + "/>");
        EXPECT_FALSE(r.ok()) << bad;
    }
}

TEST_F(CostDocumentReportTest, WithoutRight1710OnlyOnesOwnDocumentsAreReported)
{
    // Entered before anna logs in, so it belongs to another operator. Its date, city and type
    // would otherwise put it in her report.
    AddDocument(chalk, "07-03-2024", "12.05", "ADMIN/1", organ);
    const long long anna = AddOperator("anna", "haslo1");
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    // She holds the menu items of the documents and of their report.
    ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"1\" ID_OPERATOR=\"" + N(anna) +
                     "\"/><PRAWO ID=\"83\" WARTOSC=\"1\"/><PRAWO ID=\"84\" WARTOSC=\"1\"/></PRAWA>")
                    .ok());
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    AddDocument(chalk, "08-03-2024", "1.00", "ANNA/1", organ);

    // Whatever ID_OPERATOR says.
    for (const std::string tail : {"", "ID_OPERATOR=\"1\""})
    {
        const std::string page = Report(tail);
        EXPECT_NE(page.find("ANNA/1"), std::string::npos) << page;
        // Asking for operator 1 must not widen the page: her own document stays and the other one
        // stays out.
        EXPECT_EQ(page.find("ADMIN/1"), std::string::npos) << tail;
    }
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The same query under admin shows both documents, so it was the missing right, not a date or
    // city filter, that hid ADMIN/1 from anna.
    const std::string all = Report("");
    EXPECT_NE(all.find("ANNA/1"), std::string::npos);
    EXPECT_NE(all.find("ADMIN/1"), std::string::npos);
}

} // namespace
} // namespace szk::engine::test
