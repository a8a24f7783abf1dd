/*
 * Sends quick messages about new records to the operators linked to a branch. Both entry points
 * read the options first and stop when notices are off, then find the main branch and hand it to
 * one shared routine. That routine picks the operators who are due, writes their messages and
 * stores the time per operator, branch and kind, which the next call compares with the gap. No
 * transaction is opened here, so keeping message and time together is up to the caller.
 */
#include "web/QuickNotifications.h"

#include "core/HandlerSupport.h"
#include "web/PhoneCallRule.h"

#include <algorithm>
#include <vector>

namespace szk::engine::web
{
namespace
{
constexpr std::size_t kMostCityChars = 80;
constexpr int kMostGap = 9999;

struct Options
{
    bool active = false;
    int gap = 0; // minutes
};

Options ReadOptions(Context& ctx, std::int64_t kind)
{
    // If a name occurs twice, the row with the highest ID_PARAMETR wins. With no rows, notices
    // stay off.
    Query q(ctx, "SELECT NAZWA, WARTOSC_INT FROM PARAMETR WHERE GRUPA = ? AND STATUS = 1 AND NAZWA IN "
                 "('PowiadamianieAktywne', 'CzasMiedzyPowiadomieniami') ORDER BY ID_PARAMETR");
    q.bind(1, kind == kNotifyContacts ? "KONTAKT_OPC" : "WWW_OPCJE");
    Options o;
    while (q.step())
    {
        const std::int64_t value = q.isNull(1) ? 0 : q.integer(1);
        if (q.text(0) == "PowiadamianieAktywne")
            o.active = value != 0;
        else
            o.gap = static_cast<int>(std::clamp<std::int64_t>(value, 0, kMostGap));
    }
    return o;
}

std::string CutChars(const std::string& text, std::size_t most)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // Counts UTF-8 characters by skipping continuation bytes, so a letter is never split:
        // "Łódź" cut to 2 gives "Łó", four bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == most)
            return text.substr(0, i);
    }
    return text;
}

// A quick message to each active operator told about the branch's records
// of the kind, unless he was told within the gap.
void Tell(Context& ctx, std::int64_t kind, const Options& options, std::int64_t branch,
          const std::string& text)
{
    const std::string now = NowText();
    // Times in this form compare as text. With a gap of 30 at 10:00:00, an operator told at
    // 09:30:00 is due again and one told at 09:30:01 is skipped.
    const std::string since = MinutesBefore(now, options.gap);
    Query told(ctx, "SELECT k.ID_OPERATOR, p.CZAS FROM OPERATOR_KTG k "
                    "JOIN OPERATOR o ON o.ID_OPERATOR = k.ID_OPERATOR AND o.STATUS = 1 "
                    "LEFT JOIN SZK_POWIADOMIENIE p ON p.ID_OPERATOR = k.ID_OPERATOR AND "
                    "p.ID_KATEGORIA = k.ID_KATEGORIA AND p.TYP = k.TYP "
                    "WHERE k.TYP = ? AND k.ID_KATEGORIA = ? ORDER BY k.ID_OPERATOR_KTG");
    told.bind(1, kind).bind(2, branch);
    // Collected first, because the loop below writes to SZK_POWIADOMIENIE, which the query is
    // still reading.
    std::vector<std::int64_t> due;
    while (told.step())
    {
        const std::string last = told.isNull(1) ? std::string() : told.text(1);
        // Within the gap since the last notice (0: every new record tells).
        if (!last.empty() && options.gap > 0 && last > since)
            continue;
        due.push_back(told.integer(0));
    }
    for (std::int64_t op : due)
    {
        Query message(ctx, "INSERT INTO SZYBKA_WIADOMOSC (ID_OPERATOR, ID_OPERATOR_OD, TEKST, DATA_WPISU) "
                           "VALUES (?, ?, ?, ?)");
        message.bind(1, op).bind(2, ctx.session().operatorId).bind(3, text).bind(4, now).exec();
        // Keeps one row per operator, branch and kind, so the newest time replaces the last.
        Query mark(ctx, "INSERT INTO SZK_POWIADOMIENIE (ID_OPERATOR, ID_KATEGORIA, TYP, CZAS) VALUES "
                        "(?, ?, ?, ?) ON CONFLICT (ID_OPERATOR, ID_KATEGORIA, TYP) DO UPDATE SET CZAS = "
                        "excluded.CZAS");
        mark.bind(1, op).bind(2, branch).bind(3, kind).bind(4, now).exec();
    }
}
} // namespace

void NotifyNewRecords(Context& ctx, std::int64_t kind, const std::map<std::string, int>& newPerCity)
{
    const Options options = ReadOptions(ctx, kind);
    if (!options.active)
        return;
    for (const auto& [city, count] : newPerCity)
    {
        if (city.empty())
            continue;
        Query branches(ctx, "SELECT ID_KATEGORIA FROM KATEGORIA WHERE WYZEJ = 0 AND rtrim(NAZWA) = ? "
                            "ORDER BY ID_KATEGORIA");
        branches.bind(1, city);
        // Several main branches may share a name; each is told and has its own gap.
        std::vector<std::int64_t> ids;
        while (branches.step())
            ids.push_back(branches.integer(0));
        const std::string text = std::string(kind == kNotifyEnrolments ? "Nowe zapisy ze strony WWW"
                                                                       : "Nowe kontakty ze strony WWW") +
                                 " (" + CutChars(city, kMostCityChars) + "): " + std::to_string(count);
        for (std::int64_t branch : ids)
            Tell(ctx, kind, options, branch, text);
    }
}

void NotifyNewLeaver(Context& ctx, std::int64_t group)
{
    const Options options = ReadOptions(ctx, kNotifyLeavers);
    if (!options.active || group == 0)
        return;
    Query branch(ctx, "SELECT b.ID_KATEGORIA, b.NAZWA FROM KATEGORIA g JOIN KATEGORIA b ON b.ID_KATEGORIA = "
                      "g.GALAZ WHERE g.ID_KATEGORIA = ?");
    branch.bind(1, group);
    // A group whose GALAZ leads to no category tells nobody.
    if (!branch.step())
        return;
    const std::int64_t id = branch.integer(0);
    const std::string name = branch.text(1);
    Tell(ctx, kNotifyLeavers, options, id,
         "Nowy odchodzący słuchacz (" + CutChars(name, kMostCityChars) + ")");
}
} // namespace szk::engine::web
