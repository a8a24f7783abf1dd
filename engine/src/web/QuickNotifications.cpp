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
    Query q(ctx, "SELECT NAZWA, WARTOSC_INT FROM PARAMETR WHERE GRUPA = ? AND STATUS = 1 AND NAZWA IN "
                 "('PowiadamianieAktywne', 'CzasMiedzyPowiadomieniami') ORDER BY ID_PARAMETR");
    q.bind(1, kind == kNotifyEnrolments ? "WWW_OPCJE" : "KONTAKT_OPC");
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
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == most)
            return text.substr(0, i);
    }
    return text;
}
} // namespace

void NotifyNewRecords(Context& ctx, std::int64_t kind, const std::map<std::string, int>& newPerCity)
{
    const Options options = ReadOptions(ctx, kind);
    if (!options.active || newPerCity.empty())
        return;
    const std::string now = NowText();
    const std::string since = MinutesBefore(now, options.gap);
    for (const auto& [city, count] : newPerCity)
    {
        if (city.empty())
            continue;
        Query told(ctx, "SELECT k.ID_OPERATOR, k.ID_KATEGORIA, p.CZAS FROM OPERATOR_KTG k "
                        "JOIN KATEGORIA c ON c.ID_KATEGORIA = k.ID_KATEGORIA "
                        "JOIN OPERATOR o ON o.ID_OPERATOR = k.ID_OPERATOR AND o.STATUS = 1 "
                        "LEFT JOIN SZK_POWIADOMIENIE p ON p.ID_OPERATOR = k.ID_OPERATOR AND "
                        "p.ID_KATEGORIA = k.ID_KATEGORIA AND p.TYP = k.TYP "
                        "WHERE k.TYP = ? AND c.WYZEJ = 0 AND rtrim(c.NAZWA) = ? ORDER BY k.ID_OPERATOR_KTG");
        told.bind(1, kind).bind(2, city);
        struct Due
        {
            std::int64_t op, branch;
        };
        std::vector<Due> due;
        while (told.step())
        {
            const std::string last = told.isNull(2) ? std::string() : told.text(2);
            // Within the gap since the last notice (0: every download tells).
            if (!last.empty() && options.gap > 0 && last > since)
                continue;
            due.push_back({told.integer(0), told.integer(1)});
        }
        const std::string text = std::string(kind == kNotifyEnrolments ? "Nowe zapisy ze strony WWW"
                                                                       : "Nowe kontakty ze strony WWW") +
                                 " (" + CutChars(city, kMostCityChars) + "): " + std::to_string(count);
        for (const Due& d : due)
        {
            Query message(ctx,
                          "INSERT INTO SZYBKA_WIADOMOSC (ID_OPERATOR, ID_OPERATOR_OD, TEKST, DATA_WPISU) "
                          "VALUES (?, ?, ?, ?)");
            message.bind(1, d.op).bind(2, ctx.session().operatorId).bind(3, text).bind(4, now).exec();
            Query mark(ctx, "INSERT INTO SZK_POWIADOMIENIE (ID_OPERATOR, ID_KATEGORIA, TYP, CZAS) VALUES "
                            "(?, ?, ?, ?) ON CONFLICT (ID_OPERATOR, ID_KATEGORIA, TYP) DO UPDATE SET CZAS = "
                            "excluded.CZAS");
            mark.bind(1, d.op).bind(2, d.branch).bind(3, kind).bind(4, now).exec();
        }
    }
}
} // namespace szk::engine::web
