// Payments from outside through the engine: a bank statement decoded into
// its credits, malformed statements and file lines refused whole.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{
const char* const kStatement = ":20:REF1\n"
                               ":25:/PL61109010140000071219812874\n"
                               ":28C:00012/001\n"
                               ":60F:C240130PLN1000,00\n"
                               ":61:2401300131CN150,00NTRFNONREF//BR1\n"
                               ":86:020~20Czesne Jan~21 Kowalski~27Anna Kowalska~29Warszawa\n"
                               ":61:240131DN50,00NTRFNONREF\n"
                               ":86:Opłata <bankowa> & ]]>\n"
                               ":61:240131C200,NTRF123//BR2\n"
                               ":86:Wpłata & za <marzec>\n"
                               ":62F:C240131PLN1300,00";

class PaymentImportTest : public HandlerFixture
{
protected:
    // As the import window sends a statement: CDATA opened on its own line.
    static Reply Decode(std::string statement)
    {
        for (std::size_t at = statement.find("]]>"); at != std::string::npos; at = statement.find("]]>", at))
            statement.replace(at, 3, "<-CEND->");
        return Send("<BANK_WYCIAG TYP_AKCJI=\"DEKODUJ\" FORMAT=\"MT940\">\n<TRESC><![CDATA[\n" + statement +
                    "]]></TRESC>\n</BANK_WYCIAG>");
    }
};

TEST_F(PaymentImportTest, StatementDecodesIntoItsCredits)
{
    Reply r = Decode(kStatement);
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "Kwota"), (std::vector<std::string>{"150,00", "200,00"}));
    EXPECT_EQ(Column(r, "TytulOperacji"),
              (std::vector<std::string>{"Czesne Jan Kowalski", "Wpłata & za <marzec>"}));
    EXPECT_EQ(Column(r, "NazwaKontrahenta"), (std::vector<std::string>{"Anna Kowalska", ""}));
    EXPECT_EQ(Column(r, "AdresKontrahenta"), (std::vector<std::string>{"Warszawa", ""}));
    EXPECT_EQ(Column(r, "DataKsiegowania"), (std::vector<std::string>{"31-01-2024", "31-01-2024"}));
    EXPECT_EQ(Column(r, "Status"), (std::vector<std::string>{"1", "1"}));
}

TEST_F(PaymentImportTest, MalformedStatementIsRefusedNamingItsLine)
{
    std::string unbalanced = kStatement;
    unbalanced.replace(unbalanced.find("1300,00"), 7, "1300,01");
    for (const auto& [text, says] :
         {std::pair<std::string, std::string>{unbalanced, "linia 11: saldo końcowe"},
          {std::string(kStatement).substr(0, 120), "nie ma salda końcowego"}})
    {
        Reply r = Decode(text);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.desc().find(says), std::string::npos) << r.desc();
    }
    EXPECT_FALSE(Send("<BANK_WYCIAG TYP_AKCJI=\"DEKODUJ\" FORMAT=\"MT942\"><TRESC/></BANK_WYCIAG>").ok());
}

TEST_F(PaymentImportTest, FileLinesAreCheckedBeforeAnyIsBooked)
{
    Reply r = Send("<IMPORT TYP=\"WPLATA_SPRAWDZ\"><FORMAT>1</FORMAT>"
                   "<LINIA NR=\"2\">80010100018;czesne;05-01-2024;99,99</LINIA>"
                   "<LINIA NR=\"3\"></LINIA>"
                   "<LINIA NR=\"4\">80010100018;czesne &amp; &lt;x&gt;;05-01-2024;12.345,67</LINIA>"
                   "</IMPORT>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "NR"), std::vector<std::string>{"4"});
    EXPECT_EQ(Column(r, "LINIA"), std::vector<std::string>{"80010100018;czesne & <x>;05-01-2024;12.345,67"});
    EXPECT_EQ(Column(r, "OPIS"), std::vector<std::string>{"niepoprawna kwota \"12.345,67\""});
}
} // namespace
} // namespace szk::engine::test
