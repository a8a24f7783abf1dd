// Payments from outside: BANK_WYCIAG TYP_AKCJI="DEKODUJ" FORMAT="MT940"
// decodes a bank statement into its credits (a transfer booked before comes
// with Status "0"); IMPORT TYP="WPLATA_SPRAWDZ" lists the malformed lines of
// a payment file before any of them is booked.
#include "../Mt940.h"
#include "../PaymentLines.h"
#include "../RightNumbers.h"
#include "HandlerSupport.h"

#include <set>

namespace szk::engine
{
namespace
{
namespace SZK_LOCAL
{
bool Booked(Context& ctx, const std::string& key)
{
    Query q(ctx, "SELECT 1 FROM SZK_PRZELEW_ZAKSIEGOWANY WHERE KLUCZ = ?");
    q.bind(1, key);
    return q.step();
}
} // namespace SZK_LOCAL

Answer DecodeStatement(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightImportPayments);
    if (req.attr("FORMAT") != "MT940")
        throw EngineError("Nieznany format wyciągu bankowego");
    std::vector<Mt940Credit> credits;
    try
    {
        // The statement starts on the line after the section's opening.
        std::string text = req.child("TRESC").text();
        text.erase(0, text.rfind("\r\n", 0) == 0 ? 2 : text.rfind("\n", 0) == 0 ? 1 : 0);
        credits = DecodeMt940(text);
    }
    catch (const Mt940Error& e)
    {
        throw EngineError(std::string("Wyciąg bankowy jest niepoprawny, nic nie zaimportowano: ") + e.what());
    }
    TableWriter table({{"DataKsiegowania"},
                       {"Kwota"},
                       {"TytulOperacji"},
                       {"NazwaKontrahenta"},
                       {"AdresKontrahenta"},
                       {"Status"},
                       {"Klucz"}});
    std::set<std::string> seen;
    for (const Mt940Credit& c : credits)
    {
        const std::string key = c.key();
        const bool fresh = seen.insert(key).second && !SZK_LOCAL::Booked(ctx, key);
        table.beginRow();
        table.cell(DayForOperator(ctx, c.day));
        table.cell(MoneyForReader(c.amount));
        table.cell(c.title);
        table.cell(c.senderName);
        table.cell(c.senderAddress);
        table.cell(fresh ? "1" : "0");
        table.cell(key);
        table.endRow();
    }
    return table.finish();
}

// FORMAT and the LINIA children (attribute NR: the line's number in the
// file) -> table NR, OPIS of the malformed lines; blank lines pass.
Answer CheckPaymentLines(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightImportPayments);
    const std::int64_t format = TextToInt(req.childValue("FORMAT"), -1);
    if (format < 0 || format >= kPaymentLineFormats)
        throw EngineError("Nieznany format pliku importu");
    TableWriter table({{"NR", kTypeInteger}, {"LINIA"}, {"OPIS"}});
    for (const Request& line : req.children("LINIA"))
    {
        const std::string text = line.text();
        if (text.find_first_not_of(" \t\r\n") == std::string::npos)
            continue;
        const PaymentLine parsed = ParsePaymentLine(int(format), text);
        if (parsed.error.empty())
            continue;
        table.beginRow();
        table.cell(line.attr("NR"));
        table.cell(text);
        table.cell(parsed.error);
        table.endRow();
    }
    return table.finish();
}

const Handler kHandlers[] = {
    {"BANK_WYCIAG", "DEKODUJ", &DecodeStatement, kRead},
    {"IMPORT", "WPLATA_SPRAWDZ", &CheckPaymentLines, kRead},
};

const Registrar kRegistrar(kHandlers);
} // namespace
} // namespace szk::engine
