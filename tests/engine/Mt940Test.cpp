/*
 * Feeds bank statement texts and single payment lines to their parsers and compares the credits,
 * payments or errors that come back. Statement() builds a balanced sample whose line ends, number
 * and closing balance can be varied, and Titles() flattens decoded credits into one string for
 * comparison. The tables of details are run once for each of four subfield separators. Malformed
 * input has to fail with a line number and a telling phrase, while ParsePaymentLine returns its
 * error inside the result.
 */
#include "finance/Mt940.h"
#include "finance/PaymentLines.h"

#include <gtest/gtest.h>

namespace
{
using szk::engine::DecodeMt940;
using szk::engine::Mt940Credit;
using szk::engine::Mt940Error;

// One statement of two credits and a debit, its lines joined by eol.
std::string Statement(const std::string& eol = "\n", const std::string& number = "00012/001",
                      const std::string& closing = "C240131PLN1300,00")
{
    // The amounts have to add up, because the decoder checks the closing balance: 1000,00 + 150,00
    // - 50,00 + 200,00 = 1300,00. The array makes twelve text lines, adjacent literals counting as
    // one, and the refusal test relies on those positions. In the first :61: line the date 240130
    // is followed by 0131, and the expected day is 2024-01-31, so the second date wins.
    const char* lines[] = {
        ":20:REF1",
        ":25:/PL61109010140000071219812874",
        ":28C:"
        "",
        ":60F:C240130PLN1000,00",
        ":61:2401300131CN150,00NTRFNONREF//BR1",
        ":86:020~00TRANS~20Czesne styczen Jan~21 Kowalski~27Anna Kowalska~28ul. Polna 1~29"
        "00-001 Warszawa~30109010",
        ":61:240131DN50,00NTRFNONREF",
        ":86:Opłata bankowa",
        ":61:240131C200,NTRF123//BR2",
        ":86:Wpłata za",
        "marzec Ewa Lis",
        ":62F:"
        "",
    };
    std::string text;
    for (std::string line : lines)
    {
        // The bare tag marks the place that an argument completes, which leaves the other lines
        // the same in all variants.
        if (line == ":28C:")
            line += number;
        if (line == ":62F:")
            line += closing;
        // The line end goes in front of a line, except while the text is still empty, so the
        // statement ends without one.
        text += (text.empty() ? "" : eol) + line;
    }
    return text;
}

// Joins title, name, address, day and amount with bars, so that a single comparison covers all
// these fields and a failure shows which one differs.
std::string Titles(const std::vector<Mt940Credit>& credits)
{
    std::string out;
    for (const Mt940Credit& c : credits)
        out += c.title + "|" + c.senderName + "|" + c.senderAddress + "|" + c.day + "|" +
               szk::engine::MoneyToText(c.amount) + ";";
    return out;
}

TEST(Mt940Test, DecodesCreditsOfEveryStatementWhateverTheLineEnds)
{
    // The debit of 50,00 is absent. The second credit has details without subfields: its two lines
    // are joined by a space into the title, and name and address stay empty.
    const std::string expected =
        "Czesne styczen Jan Kowalski|Anna Kowalska|ul. Polna 1 00-001 Warszawa|2024-01-31|150.00;"
        "Wpłata za marzec Ewa Lis|||2024-01-31|200.00;";
    // Line ends would be invisible in a failure message, so their character codes are printed. For
    // a single character the second code is the terminating 0.
    for (const char* eol : {"\n", "\r\n", "\r"})
        EXPECT_EQ(Titles(DecodeMt940(Statement(eol))), expected) << int(eol[0]) << int(eol[1]);

    // Two statements, the second in a transmission envelope.
    const std::string two = Statement() + "\n{1:F01BANKPLPWAXXX0000000000}{2:I940BANKPLPWXXXXN}{4:\n" +
                            Statement("\n", "00013/001") + "\n-}\n";
    const std::vector<Mt940Credit> credits = DecodeMt940(two);
    ASSERT_EQ(credits.size(), 4u);
    EXPECT_EQ(credits[0].ordinal, 1);
    // The ordinal is 3, not 2, because the debit between the two credits is counted as well.
    EXPECT_EQ(credits[1].ordinal, 3);
    // The reference is what follows the NTRF code, including the part after the slashes.
    EXPECT_EQ(credits[1].reference, "123//BR2");
    EXPECT_EQ(credits[2].statement, "00013/001");
    // These two credits come from identical lines in statements 00012/001 and 00013/001, so the
    // statement number has to enter the key.
    EXPECT_NE(credits[0].key(), credits[2].key());
    // The same credit decoded from a shorter text keeps its key, so the key does not depend on
    // what follows the statement.
    EXPECT_EQ(credits[0].key(), DecodeMt940(Statement()).front().key());
}

TEST(Mt940Test, SplitsDetailsAtEachSeparator)
{
    for (const char separator : {'~', '<', '^', '+'})
    {
        std::string details = "020~20Rata 1~21 Nowak~32Jan Nowak~33 junior~27ul. Długa 5";
        for (char& c : details)
            c = c == '~' ? separator : c;
        // Opening 0,00 plus 10,50 equals the closing 10,50, so the balance check passes and the
        // details alone decide the result.
        const std::string text =
            ":20:X\n:25:A\n:28C:1\n:60F:C240101PLN0,00\n:61:240102C10,50NTRFREF\n:86:" + details +
            "\n:62F:C240102PLN10,50";
        const std::vector<Mt940Credit> credits = DecodeMt940(text);
        ASSERT_EQ(credits.size(), 1u) << separator;
        EXPECT_EQ(credits[0].title, "Rata 1 Nowak");
        EXPECT_EQ(credits[0].senderName, "Jan Nowak junior");
        // Subfield 27 is read as the address here because 32 and 33 already gave the name. Without
        // them 27 is the name, as some rows of the next test show.
        EXPECT_EQ(credits[0].senderAddress, "ul. Długa 5");
        EXPECT_EQ(credits[0].amount, 1050);
    }
}

// The payer's address from the subfields of the transaction details, for
// every separator the import accepts.
TEST(Mt940Test, PayerAddressFromTheDetailSubfields)
{
    // The two digits after a separator are the subfield code and the value follows at once:
    // "~2900-001" is subfield 29 with the value 00-001, and "~6331-000" is 63 with 31-000.
    struct Case
    {
        const char* details; // '~' stands for the separator
        const char* name;
        const char* address;
    } cases[] = {
        // Name in 32-33, address in 62-63 (ING, mBank).
        {"020~00PRZELEW~20Czesne~32Jan Nowak~33 junior~38PL61109010140000071219812874~62ul. Długa 5~6300-950 "
         "Warszawa",
         "Jan Nowak junior", "ul. Długa 5 00-950 Warszawa"},
        // The address subfields win over what follows the name.
        {"020~20Czesne~27Jan Nowak~28ul. Stara 1~62ul. Nowa 2~63Kraków", "Jan Nowak", "ul. Nowa 2 Kraków"},
        // Only 63 given.
        {"020~20Czesne~32Ewa Lis~6331-000 Kraków", "Ewa Lis", "31-000 Kraków"},
        // Name and address in 27-29 and 60 (PKO).
        {"020~20Czesne~27Anna Maj~28ul. Polna 1~2900-001~60Warszawa", "Anna Maj",
         "ul. Polna 1 00-001 Warszawa"},
        // Separator first, no code.
        {"~20Czesne~32Piotr Kos~62Rynek 3", "Piotr Kos", "Rynek 3"},
        // No address at all.
        {"020~20Czesne~32Piotr Kos", "Piotr Kos", ""},
    };
    for (const char separator : {'~', '<', '^', '+'})
        for (const Case& c : cases)
        {
            std::string details = c.details;
            // Works on a copy, so the table keeps its placeholder for the next separator.
            for (char& ch : details)
                ch = ch == '~' ? separator : ch;
            const std::string text =
                ":20:X\n:25:A\n:28C:1\n:60F:C240101PLN0,00\n:61:240102C10,50NTRFREF\n:86:" + details +
                "\n:62F:C240102PLN10,50";
            const std::vector<Mt940Credit> credits = DecodeMt940(text);
            ASSERT_EQ(credits.size(), 1u) << details;
            EXPECT_EQ(credits[0].title, "Czesne") << details;
            EXPECT_EQ(credits[0].senderName, c.name) << details;
            EXPECT_EQ(credits[0].senderAddress, c.address) << details;
        }
}

TEST(Mt940Test, RefusesMalformedTextsNamingTheLine)
{
    struct Case
    {
        std::string text;
        int line;
        const char* says;
    } cases[] = {
        {Statement("\n", "1", "C240131PLN1300,01"), 12, "nie zgadza"},
        {Statement().substr(0, Statement().rfind('\n')), 11, "nie ma salda końcowego"},
        {Statement().substr(0, Statement().find(":61:240131C200")), 8, "nie ma salda końcowego"},
        {":20:X\n:25:A\n:28C:1\n:60F:C240101PLN12.345,67\n:62F:C240101PLN0,00", 4, "niepoprawna kwota"},
        {":20:X\n:60F:C240101PLN0,00\n:61:240102C12.345,67NTRF\n:62F:C240102PLN12345,67", 3,
         "niepoprawna kwota"},
        {":20:X\n:60F:C240101PLN0,00\n:61:240102C1,234NTRF\n:62F:C240102PLN1,23", 3, "niepoprawna kwota"},
        {":20:X\n:60F:C240101PLN0,00\n:61:241302C1,00NTRF\n:62F:C240102PLN1,00", 3, "data"},
        {":20:X\n:61:240102C1,00NTRF\n:62F:C240102PLN1,00", 2, "przed saldem otwarcia"},
        {"tekst\n:20:X", 1, "oczekiwano"},
        {"", 1, "nie zawiera wyciągu"},
        {":20:X\n:60F:C240101PLN0,00\n:20:Y", 3, "nie ma salda końcowego"},
    };
    for (const Case& c : cases)
    {
        try
        {
            DecodeMt940(c.text);
            // Records the failure without leaving the test, so the remaining rows are still tried.
            ADD_FAILURE() << "accepted: " << c.text;
        }
        catch (const Mt940Error& e)
        {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(PaymentLinesTest, ReadsEachLayoutAndNamesWhatIsWrong)
{
    // Layout 0 splits at '#', the others shown at ';'. Layout 2 takes pairs of date and amount
    // after the first field, so one line can give two payments, and a date without its amount is
    // an error.
    struct Case
    {
        int format;
        const char* line;
        const char* payments; // "day amount;" or the error's beginning
    } cases[] = {
        {0, "KOWALSKI JAN czesne#150,50#05-01-2024", "2024-01-05 150.50;"},
        {0, "KOWALSKI JAN#150#2024.01.05", "2024-01-05 150.00;"},
        {0, "KOWALSKI JAN#150", "oczekiwano"},
        {0, "A#12.345,67#05-01-2024", "niepoprawna kwota"},
        {1, "\"8001 0100 018\";czesne;05/01/2024;99,99;;", "2024-01-05 99.99;"},
        {1, "80010100018;czesne;05-01-2024", "oczekiwano"},
        {1, "80010100018;czesne;31-02-2024;10", "niepoprawna data"},
        {2, "80010100018;05-01-2024;10;06-02-2024;20,5", "2024-01-05 10.00;2024-02-06 20.50;"},
        {2, "80010100018;05-01-2024;10;06-02-2024", "oczekiwano"},
        {2, "80010100018;05-01-2024;0", "kwota musi"},
        {3, "Jan;Kowalski;05-01-2024;1e5", "niepoprawna kwota"},
        {3, "Jan;Kowalski;05-01-2024;33,33", "2024-01-05 33.33;"},
        {3, "\"Jan;Kowalski;05-01-2024;1", "niezamknięty"},
        {4, "x", "nieznany format"},
    };
    for (const Case& c : cases)
    {
        const szk::engine::PaymentLine parsed = szk::engine::ParsePaymentLine(c.format, c.line);
        std::string got = parsed.error;
        // Payments are added behind the error text, so a row that expects a payment fails as soon
        // as an error is reported.
        for (const auto& p : parsed.payments)
            got += p.day + " " + szk::engine::MoneyToText(p.amount) + ";";
        // With position 0, rfind can match at the very start alone, which makes this a prefix
        // test: the table needs just the beginning of an error.
        EXPECT_EQ(got.rfind(c.payments, 0), 0u) << c.format << " " << c.line << " -> " << got;
    }
}
} // namespace
