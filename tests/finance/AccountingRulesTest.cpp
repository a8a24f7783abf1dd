// The accounting windows' rules as tables: the statement commands, the
// payout's preset and limits, the school-year key of a choice item and the
// fixed years, and the arrears-carry commands.
#include "finance/accounting/AccountingRules.h"
#include "finance/accounting/ArrearsCarryCommand.h"
#include <gtest/gtest.h>

using namespace szk;

// Checks the accounting rules as plain functions, with no engine or window: the inputs go in from
// a table and the result is compared whole. The statement commands are compared as exact text, so
// the order of attributes, their names and the spaces between them all count.
TEST(AccountingRulesTest, StatementCommandForms)
{
    StatementChoice day;
    day.date = "15-12-2026";
    day.category = 12;
    day.operatorId = 3;
    day.mode = 1;
    // The quote inside the account must come out as &quot; or it would end the KONTO attribute
    // early.
    day.account = "2\"00";
    // Copied with its single date still set, so the range rows also show that DATA gives way to
    // the two range attributes.
    StatementChoice range = day;
    range.range = true;
    range.from = "01-12-2026";
    // An open end is still written, as an empty ZAKRES_DAT_DO.
    range.to = "";
    const struct
    {
        OperationStatement statement;
        // A reference is enough, because day and range outlive the table.
        const StatementChoice& choice;
        const wchar_t* expected;
    } cases[] = {
        {OperationStatement::Operations, day,
         L"<OPERACJA_HLISTA DATA=\"15-12-2026\" ID_KATEGORIA=\"12\" ID_OPERATOR=\"3\" TRYB=\"1\" "
         L"KONTO=\"2&quot;00\"/>"},
        {OperationStatement::Operations, range,
         L"<OPERACJA_HLISTA ZAKRES_DAT_OD=\"01-12-2026\" ZAKRES_DAT_DO=\"\" ID_KATEGORIA=\"12\" "
         L"ID_OPERATOR=\"3\" "
         L"TRYB=\"1\" KONTO=\"2&quot;00\"/>"},
        {OperationStatement::OperationSums, day,
         L"<OPERACJA_SUMY DATA=\"15-12-2026\" ID_KATEGORIA=\"12\" ID_OPERATOR=\"3\" TRYB=\"1\" "
         L"KONTO=\"2&quot;00\"/>"},
        {OperationStatement::OperationSums, range,
         L"<OPERACJA_SUMY ZAKRES_DAT_OD=\"01-12-2026\" ZAKRES_DAT_DO=\"\" ID_KLIENT_KATEGORIA=\"12\" "
         L"ID_OPERATOR=\"3\" TRYB=\"1\" KONTO=\"2&quot;00\"/>"},
        {OperationStatement::PaymentPayoutSums, day,
         L"<OPERACJA_SUMY DATA=\"15-12-2026\" ID_KLIENT_KATEGORIA=\"12\" ID_OPERATOR=\"3\" TRYB=\"1\" "
         L"KONTO=\"2&quot;00\"><TYPY><TYP WARTOSC=\"Wpłata\"/><TYP WARTOSC=\"Wpłata_przelew\"/>"
         L"<TYP WARTOSC=\"Wypłata\"/></TYPY></OPERACJA_SUMY>"},
        {OperationStatement::Payments, day,
         L"<OPERACJA_HLISTA DATA=\"15-12-2026\" TYP=\"Wpłata\"  ID_KLIENT_KATEGORIA=\"12\" ID_OPERATOR=\"3\" "
         L"TRYB=\"1\" KONTO=\"2&quot;00\"/>"},
        {OperationStatement::Payments, range,
         L"<OPERACJA_HLISTA ZAKRES_DAT_OD=\"01-12-2026\" ZAKRES_DAT_DO=\"\" TYP=\"Wpłata\" "
         L"ID_KLIENT_KATEGORIA=\"12\" ID_OPERATOR=\"3\" TRYB=\"1\" KONTO=\"2&quot;00\"/>"},
        {OperationStatement::TransferPayments, day,
         L"<OPERACJA_HLISTA DATA=\"15-12-2026\" TYP=\"Wpłata_przelew\" ID_KLIENT_KATEGORIA=\"12\" "
         L"ID_OPERATOR=\"3\" TRYB=\"1\" KONTO=\"2&quot;00\"/>"},
        {OperationStatement::Payouts, range,
         L"<OPERACJA_HLISTA ZAKRES_DAT_OD=\"01-12-2026\" ZAKRES_DAT_DO=\"\" TYP=\"Wypłata\" "
         L"ID_KLIENT_KATEGORIA=\"12\" ID_OPERATOR=\"3\" TRYB=\"1\" KONTO=\"2&quot;00\"/>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OperationStatementCommand(c.statement, c.choice), wxString(c.expected));
}

TEST(AccountingRulesTest, PayoutPresetAndLimits)
{
    // The preset is the overpayment itself but never below zero: 3001 stays 3001, while -500
    // becomes 0. Amounts are whole grosze, so 3001 is 30,01 zł.
    const struct
    {
        Grosze overpaid, preset;
    } presets[] = {{3001, 3001}, {0, 0}, {-500, 0}};
    for (const auto& p : presets)
        EXPECT_EQ(PayoutPreset(p.overpaid), p.preset) << p.overpaid;
    // The limit includes the overpayment: of 3000, an amount of 3000 passes and 3001 does not.
    // Zero and negative amounts have their own result, so the two refusals can be worded
    // differently.
    const struct
    {
        Grosze amount, overpaid;
        PayoutAmountCheck check;
    } checks[] = {
        {0, 3000, PayoutAmountCheck::NotAboveZero},         {-1, 3000, PayoutAmountCheck::NotAboveZero},
        {1, 0, PayoutAmountCheck::AboveOverpayment},        {3001, 3000, PayoutAmountCheck::AboveOverpayment},
        {3000, 3000, PayoutAmountCheck::WithinOverpayment}, {1, 3000, PayoutAmountCheck::WithinOverpayment},
    };
    for (const auto& c : checks)
        EXPECT_EQ(CheckPayoutAmount(c.amount, c.overpaid), c.check) << c.amount << " " << c.overpaid;
}

TEST(AccountingRulesTest, SchoolYearKeyOfItemsAndFixedYears)
{
    // The key is the starting year, with the semester's number after an underscore when the item
    // names one. The current year's item and an empty one both give an empty key.
    const struct
    {
        const wchar_t* item;
        const char* key;
    } cases[] = {
        {L"Bieżący", ""},
        {L"2006/2007", "2006"},
        {L"2005/2006 semestr 1", "2005_1"},
        {L"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SchoolYearKeyOfItem(c.item), c.key) << wxString(c.item);

    // The semester in "2026_1" is dropped. The years 2026 down to 2005 make 22 items, and the
    // current year's item in front makes 23.
    const wxArrayString years = FixedSchoolYearItems("2026_1");
    ASSERT_EQ(years.size(), 23u);
    EXPECT_EQ(years[0], wxString::FromUTF8("Bieżący"));
    EXPECT_EQ(years[1], "2026/2027");
    EXPECT_EQ(years.Last(), "2005/2006");
    // An item made by the list must convert back to the year it was made from.
    EXPECT_EQ(SchoolYearKeyOfItem(years[1]), "2026");
}

TEST(AccountingRulesTest, ArrearsCarryCommands)
{
    // The ampersand in the account is escaped, the second argument becomes WSZYSTKIE and the third
    // the pupil's id.
    EXPECT_EQ(
        PupilArrearsCarryCommand("2&0", 1, 7),
        "<TRANSAKCJA TYP=\"PRZEPISZ_ZALEGLOSC\" KONTO=\"2&amp;0\" WSZYSTKIE=\"1\"><KLIENT ID_KLIENT=\"7\"/>"
        "</TRANSAKCJA>");
    // The group form differs from the pupil's only in the inner element.
    EXPECT_EQ(GroupArrearsCarryCommand("200", 0, 12),
              "<TRANSAKCJA TYP=\"PRZEPISZ_ZALEGLOSC\" KONTO=\"200\" WSZYSTKIE=\"0\"><GRUPA ID_GRUPA=\"12\"/>"
              "</TRANSAKCJA>");
    EXPECT_EQ(ArrearsCarryModes()[0], "Tylko z poprzedniego roku");
}
