// Statements of financial operations: OPERACJA_HLISTA lists the money
// operations of a day or a range of days, OPERACJA_SUMY totals them by
// kind. Both take the day as DATA or ZAKRES_DAT_OD/DO (either end may be
// empty), TRYB 1 (entry day) or 2 (operation day), the group as
// ID_KATEGORIA or ID_KLIENT_KATEGORIA (0: the whole school; a group takes
// its subgroups' pupils), ID_OPERATOR (0: all), KONTO ("" all accounts) and
// the kinds as TYP or a TYPY list. Cancelled operations are listed marked
// and never summed; every sum is whole grosze.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "finance/PaymentBooking.h"

#include <algorithm>
#include <map>
#include <vector>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
// Ends the recursive walk over subgroups in ReadOperations even if the WYZEJ links form a loop,
// which UNION ALL would otherwise follow without end. Groups more than this many levels below the
// asked one are not reached.
constexpr int kMaxGroupDepth = 32;
constexpr std::int64_t kByEntryDay = 1;
constexpr std::int64_t kByOperationDay = 2;

// The kinds a statement may name, in the order sums are shown.
constexpr const char* kKinds[] = {kOpCashPayment, kOpTransferPayment, kOpPayout,
                                  kOpArrears,     kOpWriteOff,        kOpCarried};

// What a request asks for, after checking. from and to are inclusive days kept as ISO text, so
// that both C++ and SQL can compare them as strings; an empty one leaves that end open.
struct Filter
{
    std::string from, to;
    std::vector<std::string> kinds; // empty: every money operation
    std::int64_t category = 0, operatorId = 0, mode = kByOperationDay;
    std::string account;
};

// Gives the kind back unchanged or throws. Totals counts the kinds of kKinds alone, so a kind let
// through without being there would be listed but missing from the sums.
std::string ValidKind(const std::string& kind)
{
    for (const char* k : kKinds)
    {
        if (kind == k)
            return kind;
    }
    throw EngineError("Niepoprawny rodzaj operacji: " + kind);
}

// Any single right of kRightsOperationStatements is enough; the error comes only when the operator
// holds none of them. Administrators, and everyone while rights control is off, pass before a
// right is looked up.
void RequireStatementRight(Context& ctx)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s) || !RightsControlOn(ctx))
        return;
    if (std::none_of(std::begin(kRightsOperationStatements), std::end(kRightsOperationStatements),
                     [&](std::int64_t right) { return OperatorHasRight(ctx, s.operatorId, right); }))
        throw EngineError(kMsgNoRight);
}

Filter ReadFilter(Context& ctx, const Request& req)
{
    // Comes before the parameters are read, so an operator without the right hears about that and
    // not about a wrong date. Both handlers pass through here, which makes this the one place for
    // the check.
    RequireStatementRight(ctx);
    Filter f;
    // DATA, when present, wins over the range, which is then not read. It sets both ends to one
    // day, so the rest of the code needs no separate case for a single day.
    if (req.has("DATA"))
    {
        const std::optional<std::string> day = DayToIso(req.attr("DATA"));
        if (!day)
            throw EngineError("Należy podać datę operacji");
        f.from = f.to = *day;
    }
    else
    {
        if (!RequestDayRange(req, f.from, f.to))
            throw EngineError("Niepoprawny zakres dat");
        if (f.from.empty() && f.to.empty())
            throw EngineError("Musi być podana przynajmniej jedna data: początkowa lub końcowa");
        // Compared as text, which orders days correctly as long as both are YYYY-MM-DD:
        // "2024-02-01" is greater than "2024-01-31". Equal ends are allowed and mean one day.
        if (!f.from.empty() && !f.to.empty() && f.from > f.to)
            throw EngineError("Data końcowa musi być późniejsza lub taka sama jak data początkowa");
    }
    f.mode = req.attrInt("TRYB", kByOperationDay);
    if (f.mode != kByEntryDay && f.mode != kByOperationDay)
        throw EngineError("Niepoprawny tryb zestawienia");
    // When both attributes come, ID_KATEGORIA is the one used.
    f.category = req.has("ID_KATEGORIA") ? req.attrInt("ID_KATEGORIA") : req.attrInt("ID_KLIENT_KATEGORIA");
    f.operatorId = req.attrInt("ID_OPERATOR");
    f.account = req.attr("KONTO");
    if (!req.attr("TYP").empty())
        f.kinds.push_back(ValidKind(req.attr("TYP")));
    // TYP and the TYPY list are merged. A kind named in both is kept once, because Title looks for
    // exactly one kind: a doubled cash payment would lose the title "Wpłaty".
    for (const std::string& kind : req.childList("TYPY", "TYP"))
    {
        if (std::find(f.kinds.begin(), f.kinds.end(), kind) == f.kinds.end())
            f.kinds.push_back(ValidKind(kind));
    }
    return f;
}

// One row prepared for printing: day and who are already the text shown. kind stays the stored
// TYP, since Totals compares it with kKinds and the caption is made only when the row is written.
struct Operation
{
    std::string day, kind, number, description, party, account, who;
    Grosze amount = 0;
    bool reversed = false;
};

std::vector<Operation> ReadOperations(Context& ctx, const Filter& f)
{
    // The entry time is cut to its first ten characters, the day, so that it compares with from
    // and to just as DATA does. The same expression serves for the column, the range and the
    // order.
    const std::string day = f.mode == kByEntryDay ? "substr(o.CZAS_WPISU, 1, 10)" : "o.DATA";
    std::string kinds;
    const std::vector<std::string> asked =
        f.kinds.empty() ? std::vector<std::string>(std::begin(kKinds), std::end(kKinds)) : f.kinds;
    // The kinds take the placeholders from ?6 on, after the five fixed ones: two kinds give "?6,
    // ?7". The binding loop below must count from the same 6.
    for (std::size_t i = 0; i < asked.size(); ++i)
        kinds += (i == 0 ? "?" : ", ?") + std::to_string(6 + i);
    // sub holds the asked group and the groups below it, LVL being the depth. The LEFT JOINs keep
    // operations that have no state, client or person; such a row drops out only when an account
    // or a group is asked for. A person's name comes from OSOBA, and where that gives none NAZWA1
    // is taken. Within a day rows are ordered by ID_OPERACJA.
    std::string sql = "WITH RECURSIVE sub(ID, LVL) AS (SELECT CAST(?1 AS BIGINT), 0 UNION ALL "
                      "SELECT k.ID_KATEGORIA, sub.LVL + 1 FROM KATEGORIA k JOIN sub ON k.WYZEJ = sub.ID "
                      "WHERE sub.LVL < " +
                      std::to_string(kMaxGroupDepth) + ") SELECT " + day +
                      " AS DZIEN, o.TYP, o.DOKUMENT, coalesce(o.INFO1, '') AS INFO1, o.OPIS, "
                      "o.ZLECENIODAWCA, o.BENEFICJENT, o.KWOTA, o.STORNO, "
                      "o.ID_OPERATOR, coalesce(s.KONTO, '') AS KONTO, "
                      "coalesce(trim(os.NAZWISKO || ' ' || os.IMIE), kl.NAZWA1, '') AS OSOBA "
                      "FROM OPERACJA o LEFT JOIN STAN s ON s.ID_STAN = o.ID_STAN "
                      "LEFT JOIN KLIENT kl ON kl.ID_KLIENT = o.ID_KLIENT "
                      "LEFT JOIN OSOBA os ON kl.TYP NOT IN (" +
                      KindSqlList(kCompanyDataKinds) +
                      ") AND os.ID_OSOBA = kl.ID_DANE "
                      "WHERE o.TYP IN (" +
                      kinds + ") AND (?2 = '' OR " + day + " >= ?2) AND (?3 = '' OR " + day +
                      " <= ?3) AND (?4 = 0 OR o.ID_OPERATOR = ?4) AND (?5 = '' OR s.KONTO = ?5) "
                      "AND (?1 = 0 OR kl.ID_KATEGORIA IN (SELECT ID FROM sub)) "
                      "ORDER BY 1, o.ID_OPERACJA";
    Query q(ctx, sql);
    // ?1 to ?5 each occur more than once in the text but are bound once, because they are
    // numbered. A value of 0 or '' switches its condition off inside the SQL.
    q.bind(1, f.category).bind(2, f.from).bind(3, f.to).bind(4, f.operatorId).bind(5, f.account);
    for (std::size_t i = 0; i < asked.size(); ++i)
        q.bind(static_cast<int>(6 + i), asked[i]);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    // Names already looked up, by operator id, so OperatorName runs once for each operator and not
    // once for each row.
    std::map<std::int64_t, std::string> operators;
    std::vector<Operation> out;
    while (q.step())
    {
        Operation o;
        o.day = DayText(q.text("DZIEN"), dayFirst);
        o.kind = q.text("TYP");
        o.number = OperationDocumentText(q.text("DOKUMENT"), q.text("INFO1"));
        o.description = q.text("OPIS");
        o.party = q.text("OSOBA");
        // With no client name the other side of the operation is shown: for a payout the one who
        // received the money, for other kinds the one who ordered it.
        if (o.party.empty())
            o.party = o.kind == kOpPayout ? q.text("BENEFICJENT") : q.text("ZLECENIODAWCA");
        o.account = q.text("KONTO");
        o.amount = q.integer("KWOTA");
        o.reversed = q.integer("STORNO") != 0;
        const std::int64_t who = q.integer("ID_OPERATOR");
        auto known = operators.find(who);
        if (known == operators.end())
            known = operators.emplace(who, OperatorName(ctx, who)).first;
        o.who = known->second;
        out.push_back(std::move(o));
    }
    return out;
}

std::string Heading(Context& ctx, const Filter& f)
{
    std::string text;
    // Two equal ends, from DATA or from a range of one day, read as a day. Otherwise only the ends
    // that are set are written: an empty to gives "Okres: od" and the first day.
    if (f.from == f.to)
        text = "Dzień: " + DayForOperator(ctx, f.from);
    else
    {
        text = "Okres:";
        if (!f.from.empty())
            text += " od " + DayForOperator(ctx, f.from);
        if (!f.to.empty())
            text += " do " + DayForOperator(ctx, f.to);
    }
    std::string html = "<p>" + HtmlEscape(text);
    html += "<br>" + HtmlEscape(f.mode == kByEntryDay ? "Według daty wpisu" : "Według daty operacji");
    html += "<br>" + HtmlEscape(f.account.empty() ? std::string("Konto: wszystkie") : "Konto: " + f.account);
    if (f.category != 0)
        html += "<br>" + HtmlEscape("Grupa: " + CategoryPathText(ctx, f.category));
    if (f.operatorId != 0)
        html += "<br>" + HtmlEscape("Operator: " + OperatorName(ctx, f.operatorId));
    return html + "</p>\r\n";
}

// A title of its own goes to a filter of exactly one of these three kinds. No kind, several kinds
// or another single kind give the caller's text.
std::string Title(const Filter& f, const char* whole)
{
    if (f.kinds.size() == 1 && f.kinds[0] == kOpCashPayment)
        return "Wpłaty";
    if (f.kinds.size() == 1 && f.kinds[0] == kOpTransferPayment)
        return "Wpłaty przelewem";
    if (f.kinds.size() == 1 && f.kinds[0] == kOpPayout)
        return "Wypłaty";
    return whole;
}

// Sum and count of each kind, cancelled operations left out, in the order
// of kKinds.
std::vector<std::pair<std::string, std::pair<int, Grosze>>> Totals(const std::vector<Operation>& ops)
{
    std::vector<std::pair<std::string, std::pair<int, Grosze>>> totals;
    // Going by kKinds and not by the operations fixes the order of the result. Cash payments of
    // 100,00 and 20,00 with a cancelled one of 50,00 give a count of 2 and a sum of 120,00.
    for (const char* kind : kKinds)
    {
        int count = 0;
        Grosze sum = 0;
        for (const Operation& o : ops)
        {
            if (!o.reversed && o.kind == kind)
            {
                ++count;
                sum += o.amount;
            }
        }
        // A kind without counted operations gets no row, even if cancelled ones of that kind are
        // listed above.
        if (count > 0)
            totals.push_back({kind, {count, sum}});
    }
    return totals;
}

// Escapes the text itself, so callers pass it raw; markup handed in would show as characters.
std::string Cell(std::string_view text, bool right = false)
{
    return std::string(right ? "<td align=\"right\">" : "<td>") + HtmlEscape(text) + "</td>";
}
} // namespace SZK_LOCAL

// OPERACJA_HLISTA: one row per operation with the sums of each kind.
Answer OperacjaHlista(Context& ctx, const Request& req)
{
    const SZK_LOCAL::Filter f = SZK_LOCAL::ReadFilter(ctx, req);
    const std::vector<SZK_LOCAL::Operation> ops = SZK_LOCAL::ReadOperations(ctx, f);
    std::string body = SZK_LOCAL::Heading(ctx, f);
    // An empty result is still a full page with its heading, so the reader sees which filter found
    // nothing.
    if (ops.empty())
        return Answer::Html(
            HtmlPage(SZK_LOCAL::Title(f, "Zestawienie operacji finansowych"), body + "<p>Brak operacji</p>"));
    body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Lp.</th><th>Data</th>"
            "<th>Dokument</th><th>Rodzaj</th><th>Osoba</th><th>Konto</th><th>Opis</th><th>Wprowadził</th>"
            "<th>Kwota</th></tr>\r\n";
    int n = 0;
    for (const SZK_LOCAL::Operation& o : ops)
    {
        // A cancelled operation keeps its amount in the last column, so adding the column by hand
        // can give more than the sums below it.
        body += "<tr>" + SZK_LOCAL::Cell(std::to_string(++n), true) + SZK_LOCAL::Cell(o.day) +
                SZK_LOCAL::Cell(o.number) +
                SZK_LOCAL::Cell(OperationKindCaption(o.kind) + (o.reversed ? " (stornowana)" : "")) +
                SZK_LOCAL::Cell(o.party) + SZK_LOCAL::Cell(o.account) + SZK_LOCAL::Cell(o.description) +
                SZK_LOCAL::Cell(o.who) + SZK_LOCAL::Cell(MoneyForReader(o.amount), true) + "</tr>\r\n";
    }
    // The caption spans eight of the nine columns to put the sum under Kwota; a column added to
    // the header changes this number as well.
    for (const auto& [kind, total] : SZK_LOCAL::Totals(ops))
        body += "<tr><th colspan=\"8\" align=\"right\">" +
                HtmlEscape("Razem: " + OperationKindCaption(kind)) + "</th>" +
                SZK_LOCAL::Cell(MoneyForReader(total.second), true) + "</tr>\r\n";
    body += "</table>";
    return Answer::Html(HtmlPage(SZK_LOCAL::Title(f, "Zestawienie operacji finansowych"), body));
}

// OPERACJA_SUMY: the count and sum of each kind; with cash and transfer
// payments both asked, their total too.
Answer OperacjaSumy(Context& ctx, const Request& req)
{
    const SZK_LOCAL::Filter f = SZK_LOCAL::ReadFilter(ctx, req);
    // Goes through the same filter and query as OperacjaHlista, so for one request the sums here
    // match those under the list.
    const auto totals = SZK_LOCAL::Totals(SZK_LOCAL::ReadOperations(ctx, f));
    std::string body = SZK_LOCAL::Heading(ctx, f);
    body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Rodzaj</th>"
            "<th>Liczba operacji</th><th>Kwota</th></tr>\r\n";
    Grosze paidIn = 0;
    int payments = 0;
    for (const auto& [kind, total] : totals)
    {
        body += "<tr>" + SZK_LOCAL::Cell(OperationKindCaption(kind)) +
                SZK_LOCAL::Cell(std::to_string(total.first), true) +
                SZK_LOCAL::Cell(MoneyForReader(total.second), true) + "</tr>\r\n";
        // payments counts kinds, not operations. It reaches 2 only when cash and transfer payments
        // both have a row, meaning at least one operation each that is not cancelled; with one of
        // them alone the joint total would repeat its row.
        if (kind == kOpCashPayment || kind == kOpTransferPayment)
        {
            paidIn += total.second;
            ++payments;
        }
    }
    if (payments == 2)
        body += "<tr><th align=\"left\" colspan=\"2\">Wpłaty razem</th>" +
                SZK_LOCAL::Cell(MoneyForReader(paidIn), true) + "</tr>\r\n";
    if (totals.empty())
        body += "<tr><td colspan=\"3\">Brak operacji</td></tr>\r\n";
    body += "</table>";
    return Answer::Html(HtmlPage("Sumy operacji finansowych", body));
}

// The statements are opened by the items of the "Zestawienia" nodes.
constexpr AccessRule kOperationStatementsRule =
    RightOf(kRightOperatorStatements, kRightSchoolFinanceStatements, kRightGroupFinanceStatements,
            kRightSubgroupFinanceStatements, kRightKindergartenFinanceStatements,
            kRightKindergartenSubgroupFinanceStatements);

// Both requests carry the same access rule; the check in ReadFilter comes on top of it when a
// handler runs.
const Handler kOperationStatementHandlers[] = {
    {"OPERACJA_HLISTA", nullptr, &OperacjaHlista, kRead | kOperationStatementsRule},
    {"OPERACJA_SUMY", nullptr, &OperacjaSumy, kRead | kOperationStatementsRule},
};

const Registrar kOperationStatementRegistrar(kOperationStatementHandlers);

} // namespace

} // namespace szk::engine
