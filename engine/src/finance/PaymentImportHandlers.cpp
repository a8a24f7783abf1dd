// Payments from outside: BANK_WYCIAG TYP_AKCJI="DEKODUJ" FORMAT="MT940"
// decodes a bank statement into its credits (a transfer booked before comes
// with Status "0"); IMPORT TYP="WPLATA_SPRAWDZ" lists the malformed lines of
// a payment file before any of them is booked; IMPORT TYP="WPLATA" books one
// file line (FORMAT 0 to 3, LINIA, KOLEJNY: which of the file's equal lines
// it is, 1 when left out; a line booked before is refused) or one transfer
// (FORMAT 4: KWOTA, DATA, INFO1 and KLUCZ, the transfer's key, booked once
// only) for the payer
// ID_KLIENT on the account state ID_STAN, answering DANE, WYNIK ("OK" when
// booked) and OPIS. A decoded credit names in ID_KLIENT the learner whose
// account number its title carries (0: none found).
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "finance/Mt940.h"
#include "finance/PaymentBooking.h"
#include "finance/PaymentLines.h"

#include <algorithm>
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
constexpr const char* Refused = "BŁĄD";
// A learner's account number: its holder's id in eight digits.
constexpr std::size_t kAccountNumberDigits = 8;
constexpr std::size_t kIbanDigits = 26;

// The key first: a transfer or file line booked before, here or at another
// workstation at the same moment, is never booked again. False when the key
// was there.
bool MarkBooked(Context& ctx, const std::string& key)
{
    Query mark(ctx, "INSERT INTO SZK_PRZELEW_ZAKSIEGOWANY (KLUCZ, ID_OPERATOR, DATA_WPISU) VALUES (?, ?, ?) "
                    "ON CONFLICT DO NOTHING RETURNING ID_PRZELEW");
    mark.bind(1, key).bind(2, ctx.session().operatorId).bind(3, NowText());
    if (!mark.step())
        return false;
    while (mark.step())
    {
    }
    return true;
}

// A payment file's line: its format, the line as read (ends of line and
// blanks around it aside) and which of the file's equal lines it is (a
// second equal line of one file is a payment of its own).
std::string LineKey(std::int64_t format, std::int64_t occurrence, const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t\r\n");
    const std::size_t last = line.find_last_not_of(" \t\r\n");
    const std::string text =
        first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    return "LINIA|" + std::to_string(format) + "|" + std::to_string(occurrence) + "|" + text;
}

Answer Result(const std::string& who, const std::string& outcome, const std::string& why)
{
    return Answer::Record({{"DANE", who}, {"WYNIK", outcome}, {"OPIS", why}}, "IMPORT");
}

// "NAZWISKO IMIE" of a learner; empty when the client is none.
std::string LearnerName(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT k.TYP, o.NAZWISKO, o.IMIE FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
                 "WHERE k.ID_KLIENT = ?");
    q.bind(1, client);
    if (!q.step())
        return {};
    const std::int64_t kind = q.integer(0);
    if (std::none_of(std::begin(kLearnerKinds), std::end(kLearnerKinds),
                     [&](ClientKind k) { return Code(k) == kind; }))
        return {};
    return q.text(1) + " " + q.text(2);
}

bool StateOfClient(Context& ctx, std::int64_t state, std::int64_t client)
{
    Query q(ctx, "SELECT 1 FROM STAN s JOIN RACHUNEK r ON r.RACHUNEK = s.RACHUNEK JOIN KLIENT k ON "
                 "k.ID_RACHUNEK = r.ID_RACHUNEK WHERE s.ID_STAN = ? AND k.ID_KLIENT = ? AND s.STATUS = 1");
    q.bind(1, state).bind(2, client);
    return q.step();
}

// Numbers a transfer's title may carry a learner's account number in: each
// run of at least eight digits, and an account number written in groups
// (26 digits and more with single blanks between them); the last eight
// digits of each.
std::vector<std::string> AccountNumberCandidates(const std::string& title)
{
    std::vector<std::string> found;
    const auto take = [&found](const std::string& digits, std::size_t least)
    {
        if (digits.size() >= least)
            found.push_back(digits.substr(digits.size() - kAccountNumberDigits));
    };
    std::string run, grouped;
    for (std::size_t i = 0; i <= title.size(); ++i)
    {
        const char c = i < title.size() ? title[i] : ' ';
        if (c >= '0' && c <= '9')
        {
            run += c;
            grouped += c;
            continue;
        }
        take(run, kAccountNumberDigits);
        run.clear();
        const bool joins = c == ' ' && i + 1 < title.size() && title[i + 1] >= '0' && title[i + 1] <= '9' &&
                           !grouped.empty();
        if (!joins)
        {
            take(grouped, kIbanDigits);
            grouped.clear();
        }
    }
    return found;
}

// The one learner whose account number the title carries; 0 for none or
// more than one.
std::int64_t LearnerByAccountNumber(Context& ctx, const std::string& title)
{
    std::set<std::int64_t> learners;
    Query q(ctx, "SELECT k.ID_KLIENT, k.TYP FROM RACHUNEK r JOIN KLIENT k ON k.ID_RACHUNEK = r.ID_RACHUNEK "
                 "WHERE r.RACHUNEK = ? AND r.STATUS = 1");
    for (const std::string& number : AccountNumberCandidates(title))
    {
        q.statement().reset();
        q.bind(1, number);
        while (q.step())
            if (std::any_of(std::begin(kLearnerKinds), std::end(kLearnerKinds),
                            [&](ClientKind k) { return Code(k) == q.integer(1); }))
                learners.insert(q.integer(0));
    }
    return learners.size() == 1 ? *learners.begin() : 0;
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
                       {"Klucz"},
                       {"ID_KLIENT", kTypeInteger}});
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
        table.cell(std::to_string(SZK_LOCAL::LearnerByAccountNumber(ctx, c.title)));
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

Answer ImportPayment(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightImportPayments);
    const std::int64_t format = TextToInt(req.childValue("FORMAT"), -1);
    const std::int64_t client = TextToInt(req.childValue("ID_KLIENT"));
    const std::int64_t state = TextToInt(req.childValue("ID_STAN"));
    const bool transfer = format == kPaymentLineFormats;
    if (format < 0 || format > kPaymentLineFormats)
        throw EngineError("Nieznany format pliku importu");
    const std::string line = transfer ? req.childValue("INFO1") : req.childValue("LINIA");
    const std::string who = SZK_LOCAL::LearnerName(ctx, client);
    if (who.empty())
        return SZK_LOCAL::Result(line, SZK_LOCAL::Refused, "płatnik nie jest uczniem");
    if (!SZK_LOCAL::StateOfClient(ctx, state, client))
        return SZK_LOCAL::Result(who, SZK_LOCAL::Refused, "konto rozliczeniowe nie należy do płatnika");

    PaymentLine parsed;
    std::string key;
    if (transfer)
    {
        key = req.childValue("KLUCZ");
        const std::optional<Grosze> amount = ParseMoney(req.childValue("KWOTA"));
        const std::optional<std::string> day = DayToIso(req.childValue("DATA"));
        if (key.empty() || !amount || *amount <= 0 || !day)
            return SZK_LOCAL::Result(who, SZK_LOCAL::Refused, "niepełne dane przelewu");
        if (!SZK_LOCAL::MarkBooked(ctx, key))
            return SZK_LOCAL::Result(who, SZK_LOCAL::Refused, "przelew został już zaimportowany");
        parsed.payments.push_back({*day, *amount});
        parsed.description = line;
    }
    else
    {
        parsed = ParsePaymentLine(int(format), line);
        if (!parsed.error.empty())
            return SZK_LOCAL::Result(who, SZK_LOCAL::Refused, parsed.error);
        const std::int64_t occurrence = TextToInt(req.childValue("KOLEJNY"), 1);
        if (occurrence < 1)
            return SZK_LOCAL::Result(who, SZK_LOCAL::Refused, "niepoprawny numer powtórzenia wiersza");
        key = SZK_LOCAL::LineKey(format, occurrence, line);
        if (!SZK_LOCAL::MarkBooked(ctx, key))
            return SZK_LOCAL::Result(who, SZK_LOCAL::Refused, "wiersz pliku został już zaimportowany");
    }
    std::string booked;
    std::int64_t operation = 0;
    for (const LinePayment& p : parsed.payments)
    {
        PupilPayment payment;
        payment.client = client;
        payment.state = state;
        payment.kind = kPaymentTransfer;
        payment.amount = p.amount;
        payment.day = p.day;
        payment.description = "Import płatności";
        payment.info1 = parsed.description;
        operation = BookPupilPayment(ctx, payment);
        booked += (booked.empty() ? "" : ", ") + MoneyForReader(p.amount) + " zł z dnia " +
                  DayForOperator(ctx, p.day);
    }
    Query link(ctx, "UPDATE SZK_PRZELEW_ZAKSIEGOWANY SET ID_OPERACJA = ? WHERE KLUCZ = ?");
    link.bind(1, operation).bind(2, key).exec();
    return SZK_LOCAL::Result(who, "OK", "zaksięgowano wpłatę " + booked);
}

const Handler kHandlers[] = {
    {"IMPORT", "WPLATA", &ImportPayment, kWrite | ReadsInsideWrite(RightOf(kRightImportPayments))},
    {"BANK_WYCIAG", "DEKODUJ", &DecodeStatement, kRead | RightOf(kRightImportPayments)},
    {"IMPORT", "WPLATA_SPRAWDZ", &CheckPaymentLines, kRead | RightOf(kRightImportPayments)},
};

const Registrar kRegistrar(kHandlers);
} // namespace
} // namespace szk::engine
