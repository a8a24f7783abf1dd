/*
 * Holds the accounting rules that need no window: the text of a statement command, the limits of a
 * payout, and the conversion between school-year items and keys. The command text comes from two
 * tables, one for a single date and one for a range, both indexed by the value of
 * OperationStatement. The functions keep no state between calls.
 */
#include "finance/accounting/AccountingRules.h"

#include "core/CommandText.h"
#include "core/Dictionaries.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The first school year the fixed choice offers.
constexpr long kFirstFixedYear = 2005;

// The order must follow OperationStatement, as the enum value is the index. Every template takes
// the date, category, operator, mode and account in that order. The third is left open for the
// list of types added after it.
const wchar_t* kSingle[] = {
    L"<OPERACJA_HLISTA DATA=\"%s\" ID_KATEGORIA=\"%ld\" ID_OPERATOR=\"%ld\" TRYB=\"%ld\" KONTO=\"%s\"/>",
    L"<OPERACJA_SUMY DATA=\"%s\" ID_KATEGORIA=\"%ld\" ID_OPERATOR=\"%ld\" TRYB=\"%ld\" KONTO=\"%s\"/>",
    L"<OPERACJA_SUMY DATA=\"%s\" ID_KLIENT_KATEGORIA=\"%ld\" ID_OPERATOR=\"%ld\" TRYB=\"%ld\" KONTO=\"%s\">",
    L"<OPERACJA_HLISTA DATA=\"%s\" TYP=\"Wpłata\"  ID_KLIENT_KATEGORIA=\"%ld\" ID_OPERATOR=\"%ld\" "
    L"TRYB=\"%ld\" KONTO=\"%s\"/>",
    L"<OPERACJA_HLISTA DATA=\"%s\" TYP=\"Wpłata_przelew\" ID_KLIENT_KATEGORIA=\"%ld\" ID_OPERATOR=\"%ld\" "
    L"TRYB=\"%ld\" KONTO=\"%s\"/>",
    L"<OPERACJA_HLISTA DATA=\"%s\" TYP=\"Wypłata\" ID_KLIENT_KATEGORIA=\"%ld\" ID_OPERATOR=\"%ld\" "
    L"TRYB=\"%ld\" KONTO=\"%s\"/>",
};

// Same order as kSingle, but each template takes two dates in front, so six values in all.
const wchar_t* kRange[] = {
    L"<OPERACJA_HLISTA ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\" ID_KATEGORIA=\"%ld\" ID_OPERATOR=\"%ld\" "
    L"TRYB=\"%ld\" KONTO=\"%s\"/>",
    L"<OPERACJA_SUMY ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\" ID_KLIENT_KATEGORIA=\"%ld\" "
    L"ID_OPERATOR=\"%ld\" TRYB=\"%ld\" KONTO=\"%s\"/>",
    L"<OPERACJA_SUMY ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\" ID_KLIENT_KATEGORIA=\"%ld\" "
    L"ID_OPERATOR=\"%ld\" TRYB=\"%ld\" KONTO=\"%s\">",
    L"<OPERACJA_HLISTA ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\" TYP=\"Wpłata\" ID_KLIENT_KATEGORIA=\"%ld\" "
    L"ID_OPERATOR=\"%ld\" TRYB=\"%ld\" KONTO=\"%s\"/>",
    L"<OPERACJA_HLISTA ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\" TYP=\"Wpłata_przelew\" "
    L"ID_KLIENT_KATEGORIA=\"%ld\" ID_OPERATOR=\"%ld\" TRYB=\"%ld\" KONTO=\"%s\"/>",
    L"<OPERACJA_HLISTA ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\" TYP=\"Wypłata\" ID_KLIENT_KATEGORIA=\"%ld\" "
    L"ID_OPERATOR=\"%ld\" TRYB=\"%ld\" KONTO=\"%s\"/>",
};

// Supplies the child elements and the closing tag for the third template of either table.
constexpr wchar_t kPaymentPayoutTypes[] = L"<TYPY><TYP WARTOSC=\"Wpłata\"/><TYP WARTOSC=\"Wpłata_przelew\"/>"
                                          L"<TYP WARTOSC=\"Wypłata\"/></TYPY></OPERACJA_SUMY>";
} // namespace SZK_LOCAL
} // namespace

wxString OperationStatementCommand(OperationStatement statement, const StatementChoice& c)
{
    // Payments, for example, has the value 3 and picks the fourth template.
    const auto index = static_cast<std::size_t>(statement);
    wxString command = c.range ? FormatCommand(SZK_LOCAL::kRange[index], c.from, c.to, c.category,
                                               c.operatorId, c.mode, c.account)
                               : FormatCommand(SZK_LOCAL::kSingle[index], c.date, c.category, c.operatorId,
                                               c.mode, c.account);
    if (statement == OperationStatement::PaymentPayoutSums)
        command += SZK_LOCAL::kPaymentPayoutTypes;
    return command;
}

Grosze PayoutPreset(Grosze overpaid)
{
    // A negative balance is a debt, so it presets 0 as well.
    return overpaid > 0 ? overpaid : 0;
}

PayoutAmountCheck CheckPayoutAmount(Grosze amount, Grosze overpaid)
{
    // With 5000 overpaid, 5000 passes, 5001 is AboveOverpayment and 0 is NotAboveZero. With
    // nothing overpaid, every amount above zero is refused.
    if (amount <= 0)
        return PayoutAmountCheck::NotAboveZero;
    return amount > overpaid ? PayoutAmountCheck::AboveOverpayment : PayoutAmountCheck::WithinOverpayment;
}

wxString SchoolYearKeyOfItem(const wxString& item)
{
    // In "2005/2006 semestr 2" the year is "2005", the text after the first blank is "semestr 2"
    // and after the second "2", which gives "2005_2". "Bieżący" has neither slash nor blank and
    // gives an empty key.
    const int slash = item.Find('/', true);
    const wxString year = slash == wxNOT_FOUND ? wxString() : item.Left(slash);
    const int blank = item.Find(' ');
    wxString rest = blank == wxNOT_FOUND ? wxString() : item.Mid(blank + 1);
    if (rest.empty())
        return year;
    const int second = rest.Find(' ');
    rest = second == wxNOT_FOUND ? wxString() : rest.Mid(second + 1);
    return wxString::Format("%s_%s", year, rest);
}

wxArrayString FixedSchoolYearItems(const wxString& currentYear)
{
    wxArrayString items;
    items.Add(_(L"Bieżący"));
    long year = 0;
    // Only the first four characters count, so "2026_1" gives 2026. Text that is no number falls
    // back to 2005, which leaves a single year in the list.
    if (!currentYear.Left(4).ToLong(&year))
        year = SZK_LOCAL::kFirstFixedYear;
    // From 2007 this adds the years of 2007, 2006 and 2005, newest first.
    for (long y = year; y >= SZK_LOCAL::kFirstFixedYear; --y)
        items.Add(FormatSchoolYear(wxString::Format("%ld", y)));
    return items;
}
} // namespace szk
