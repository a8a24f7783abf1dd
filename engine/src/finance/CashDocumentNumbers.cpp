/*
 * Picks the counter for a cash document and takes a number from it, or finds the desk a booking
 * scheme prescribes. CashDocumentCounter and SchemeDesk both start from the scheme of the state's
 * account and walk the client's groups upwards from the nearest one. TakeCashDocumentNumber then
 * advances the counter's row, or for an earlier year searches the printed documents, and builds
 * the text with FormatCounterValue. The counter row and the documents in OPERACJA are shared by
 * all writers, so choosing, taking and storing a number belong in one write.
 */
#include "finance/CashDocumentNumbers.h"

#include "core/HandlerSupport.h"
#include "finance/PaymentBooking.h"

#include <algorithm>
#include <vector>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
// Ends the walk up the groups even if their WYZEJ links form a circle.
constexpr int kMaxGroupDepth = 64;
constexpr std::int64_t kCounterActive = 1;
constexpr std::int64_t kCounterYearlyReset = 1;
constexpr std::int64_t kCounterMax = 999999;

const char* Prefix(CashDocumentKind kind)
{
    return kind == CashDocumentKind::Receipt ? "KP" : "KW";
}

// Schemes and groups store only a counter's id, so the kind and status are checked here before the
// id is used. An id of 0 or less counts as no counter.
bool ActiveCounterOfKind(Context& ctx, std::int64_t counter, CashDocumentKind kind)
{
    if (counter <= 0)
        return false;
    Query q(ctx, "SELECT 1 FROM SZK_LICZNIK WHERE ID_LICZNIK = ? AND STATUS = ? AND TYP = ?");
    q.bind(1, counter).bind(2, kCounterActive).bind(3, static_cast<std::int64_t>(kind));
    return q.step();
}

// The client's group and the groups above it, nearest first.
std::vector<std::int64_t> GroupPath(Context& ctx, std::int64_t client)
{
    std::vector<std::int64_t> path;
    if (client <= 0)
        return path;
    Query k(ctx, "SELECT ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = ?");
    k.bind(1, client);
    std::int64_t group = k.step() ? k.integer(0) : 0;
    // One prepared query serves the whole climb: each pass stores the current group, then reads
    // its parent. A parent of 0 or a missing row ends the path.
    Query up(ctx, "SELECT WYZEJ FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    while (group > 0 && static_cast<int>(path.size()) < kMaxGroupDepth)
    {
        path.push_back(group);
        up.statement().reset();
        up.bind(1, group);
        group = up.step() ? up.integer(0) : 0;
    }
    return path;
}

// The active scheme the account of the state names for the kind, 0 without.
std::int64_t SchemeOf(Context& ctx, CashDocumentKind kind, std::int64_t state)
{
    if (state <= 0)
        return 0;
    // The column differs by kind and a column name cannot be bound, so it is joined in from two
    // fixed literals. The join on the scheme table drops an account whose scheme id is 0, unknown
    // or inactive.
    Query q(ctx, std::string("SELECT k.") +
                     (kind == CashDocumentKind::Receipt ? "ID_SZABLON_WPLATA" : "ID_SZABLON_WYPLATA") +
                     " FROM STAN s JOIN KONTO k ON k.KONTO = s.KONTO JOIN SZK_SZABLON_KS sz ON "
                     "sz.ID_SZABLON_KS = k." +
                     (kind == CashDocumentKind::Receipt ? "ID_SZABLON_WPLATA" : "ID_SZABLON_WYPLATA") +
                     " WHERE s.ID_STAN = ? AND sz.STATUS = 1");
    q.bind(1, state);
    return q.step() ? q.integer(0) : 0;
}

// The row goes in under a temporary name because the final one contains its id, known only after
// the insert: id 12 becomes "LICZNIK_12". The value starts at 0, so the first document gets 1.
std::int64_t MadeCounter(Context& ctx, CashDocumentKind kind)
{
    Query q(ctx, "INSERT INTO SZK_LICZNIK (NAZWA, TYP, OPIS, FORMAT, WARTOSC, OPCJE) "
                 "VALUES ('LICZNIK_NOWY', ?, ?, '%d', 0, ?)");
    q.bind(1, static_cast<std::int64_t>(kind))
        .bind(2, std::string("Dokumenty ") + Prefix(kind))
        .bind(3, kCounterYearlyReset)
        .exec();
    const std::int64_t id = ctx.db().lastInsertId();
    Query name(ctx, "UPDATE SZK_LICZNIK SET NAZWA = ? WHERE ID_LICZNIK = ?");
    name.bind(1, "LICZNIK_" + std::to_string(id)).bind(2, id).exec();
    return id;
}
} // namespace SZK_LOCAL
} // namespace

// With value 42, "%05d" gives "00042", "A%4d" gives "A  42" and "A" without a "%" gives "A42". A
// value wider than the width is printed whole.
std::string FormatCounterValue(std::string_view format, std::int64_t value)
{
    const std::size_t at = format.find('%');
    if (at == std::string_view::npos)
        return std::string(format) + std::to_string(value);
    std::size_t end = at + 1;
    const bool zeros = end < format.size() && format[end] == '0';
    std::size_t width = 0;
    // The bound on width stops the reading of digits before the number can overflow.
    while (end < format.size() && format[end] >= '0' && format[end] <= '9' && width < 100)
        width = width * 10 + static_cast<std::size_t>(format[end++] - '0');
    if (end < format.size() && format[end] == 'd')
        ++end;
    else
    {
        // Without a closing "d" only the "%" itself is replaced and the digits stay as text: "%5x"
        // with 7 gives "75x".
        end = at + 1;
        width = 0;
    }
    std::string number = std::to_string(value);
    if (number.size() < width)
        number.insert(0, width - number.size(), zeros ? '0' : ' ');
    return std::string(format.substr(0, at)) + number + std::string(format.substr(end));
}

std::int64_t CashDocumentCounter(Context& ctx, CashDocumentKind kind, std::int64_t state, std::int64_t client)
{
    const std::vector<std::int64_t> path = SZK_LOCAL::GroupPath(ctx, client);
    if (const std::int64_t scheme = SZK_LOCAL::SchemeOf(ctx, kind, state); scheme != 0)
    {
        Query link(
            ctx,
            "SELECT ID_LICZNIK FROM SZK_SZABLON_KS_LICZNIK WHERE ID_SZABLON_KS = ? AND ID_KATEGORIA = ?");
        for (std::int64_t group : path)
        {
            link.statement().reset();
            link.bind(1, scheme).bind(2, group);
            // An unusable counter does not end this search: the next group up may still link a
            // usable one.
            if (link.step() && SZK_LOCAL::ActiveCounterOfKind(ctx, link.integer(0), kind))
                return link.integer(0);
        }
    }
    {
        Query own(ctx, std::string("SELECT ") +
                           (kind == CashDocumentKind::Receipt ? "LICZNIK3" : "LICZNIK4") +
                           " FROM KATEGORIA WHERE ID_KATEGORIA = ?");
        for (std::int64_t group : path)
        {
            own.statement().reset();
            own.bind(1, group);
            if (own.step() && own.integer(0) != 0)
            {
                if (SZK_LOCAL::ActiveCounterOfKind(ctx, own.integer(0), kind))
                    return own.integer(0);
                // Here the nearest group that names a counter decides. If that counter is inactive
                // or of the other kind, the groups above are not asked and the first active
                // counter is used.
                break;
            }
        }
    }
    Query first(ctx, "SELECT min(ID_LICZNIK) FROM SZK_LICZNIK WHERE STATUS = ? AND TYP = ?");
    first.bind(1, SZK_LOCAL::kCounterActive).bind(2, static_cast<std::int64_t>(kind));
    // min() returns a row even when no counter matches, so the value is tested as well as the
    // step.
    if (first.step() && first.integer(0) > 0)
        return first.integer(0);
    return SZK_LOCAL::MadeCounter(ctx, kind);
}

// Only an active additional desk counts; a group whose linked desk is inactive is passed over in
// favour of the next one up.
std::int64_t SchemeDesk(Context& ctx, CashDocumentKind kind, std::int64_t state, std::int64_t client)
{
    const std::int64_t scheme = SZK_LOCAL::SchemeOf(ctx, kind, state);
    if (scheme == 0)
        return 0;
    Query link(ctx, "SELECT s.ID_STAN FROM SZK_SZABLON_KS_KASA s JOIN SZK_KASA k ON k.ID_STAN = s.ID_STAN "
                    "WHERE s.ID_SZABLON_KS = ? AND s.ID_KATEGORIA = ? AND k.STATUS = 1 AND k.TYP = 2");
    for (std::int64_t group : SZK_LOCAL::GroupPath(ctx, client))
    {
        link.statement().reset();
        link.bind(1, scheme).bind(2, group);
        if (link.step())
            return link.integer(0);
    }
    return 0;
}

// The day must begin with its four-digit year. A "%d" counter standing at 41 in 2026 gives a
// receipt of 2026-03-05 the number "KP 42/2026"; with the yearly reset, the first one of 2027 is
// "KP 1/2027".
std::string TakeCashDocumentNumber(Context& ctx, CashDocumentKind kind, std::int64_t counter,
                                   const std::string& day)
{
    const std::string prefix = std::string(SZK_LOCAL::Prefix(kind)) + " ";
    const std::string suffix = "/" + day.substr(0, 4);
    const std::int64_t year = TextToInt(day.substr(0, 4));
    std::string format, description;
    bool earlierYear = false;
    {
        Query q(ctx, "SELECT WARTOSC, ROK, OPCJE, OPIS, FORMAT FROM SZK_LICZNIK WHERE ID_LICZNIK = ?");
        q.bind(1, counter);
        if (!q.step())
            throw EngineError("Nie znaleziono licznika dokumentów " + std::string(SZK_LOCAL::Prefix(kind)));
        format = q.text("FORMAT");
        description = q.text("OPIS");
        // Only a counter reset every year takes the separate path. One that runs on through the
        // years numbers an older document with its next value, and its ROK stays as it is.
        earlierYear = (q.integer("OPCJE") & SZK_LOCAL::kCounterYearlyReset) != 0 && q.integer("ROK") > year;
    }
    Query used(ctx, "SELECT 1 FROM OPERACJA WHERE DOKUMENT = ? AND TYP IN (?, ?)");
    const auto isUsed = [&](const std::string& number)
    {
        used.statement().reset();
        used.bind(1, number).bind(2, kOpCashPayment).bind(3, kOpPayout);
        return used.step();
    };
    if (earlierYear)
    {
        // A document of a year the counter has left: after the highest
        // number of the counter's form printed in that year, the counter kept
        // for its own year.
        const std::size_t mark = format.find('%');
        std::size_t tail = mark == std::string::npos ? format.size() : mark + 1;
        while (tail < format.size() && format[tail] >= '0' && format[tail] <= '9')
            ++tail;
        if (tail < format.size() && format[tail] == 'd')
            ++tail;
        // Splits the format around its placeholder: "%d" for a receipt of 2025 gives the head "KP
        // " and the rest "/2025". Without a "%" the whole format is head.
        const std::string head = prefix + format.substr(0, std::min(mark, format.size()));
        const std::string rest = (tail < format.size() ? format.substr(tail) : std::string()) + suffix;
        Query printed(ctx, "SELECT DOKUMENT FROM OPERACJA WHERE DOKUMENT LIKE ? AND TYP IN (?, ?)");
        printed.bind(1, head + "%" + rest).bind(2, kOpCashPayment).bind(3, kOpPayout);
        std::int64_t value = 0;
        while (printed.step())
        {
            const std::string text = printed.text(0);
            // LIKE reads any "%" or "_" in the format as a wildcard, so the match is repeated
            // exactly. The length test keeps head and rest from overlapping and leaves at least
            // one character between them.
            if (text.size() <= head.size() + rest.size() || !text.starts_with(head) || !text.ends_with(rest))
                continue;
            const std::string digits = text.substr(head.size(), text.size() - head.size() - rest.size());
            std::int64_t n = 0;
            // Text that is not a plain number is ignored. With "KP 7/2025", "KP 12/2025" and "KP
            // 12a/2025" printed, value ends at 12 and 13 is tried next.
            if (digits.size() <= 9 && ParseStrictInteger(digits, n))
                value = std::max(value, n);
        }
        std::string number;
        do
            number = prefix + FormatCounterValue(format, ++value) + suffix;
        while (isUsed(number));
        return number;
    }
    // One statement: a second writer waits for this one's row and reads its
    // value. A number already printed (typed back into the counter, or
    // given before the counters numbered documents) is passed over.
    Query next(ctx,
               "UPDATE SZK_LICZNIK SET WARTOSC = CASE WHEN (OPCJE & ?1) <> 0 AND ROK < ?2 THEN 1 "
               "ELSE WARTOSC + 1 END, ROK = CASE WHEN ROK < ?2 THEN ?2 ELSE ROK END WHERE ID_LICZNIK = ?3 "
               "AND (WARTOSC < ?4 OR ((OPCJE & ?1) <> 0 AND ROK < ?2))");
    Query value(ctx, "SELECT WARTOSC FROM SZK_LICZNIK WHERE ID_LICZNIK = ?");
    // Each pass raises the counter, so the loop ends with a free number or at the maximum. A
    // yearly counter restarts only on the first pass, which also moves ROK to the document's year;
    // later passes add 1. A counter standing at the maximum can still restart in a new year.
    for (;;)
    {
        next.statement().reset();
        next.bind(1, SZK_LOCAL::kCounterYearlyReset)
            .bind(2, year)
            .bind(3, counter)
            .bind(4, SZK_LOCAL::kCounterMax);
        next.exec();
        // The row was found above, so no changed row means that the counter is at its maximum and
        // has no new year to restart in.
        if (ctx.db().changes() == 0)
            throw EngineError("Licznik dokumentów \"" + description + "\" osiągnął najwyższą wartość");
        value.statement().reset();
        value.bind(1, counter);
        value.step();
        const std::string number = prefix + FormatCounterValue(format, value.integer(0)) + suffix;
        if (!isUsed(number))
            return number;
    }
}

// Taking a number can advance the counter, so call this once for a document and not to preview its
// number.
std::string NextCashDocumentNumber(Context& ctx, CashDocumentKind kind, const std::string& day,
                                   std::int64_t state, std::int64_t client)
{
    return TakeCashDocumentNumber(ctx, kind, CashDocumentCounter(ctx, kind, state, client), day);
}

} // namespace szk::engine
