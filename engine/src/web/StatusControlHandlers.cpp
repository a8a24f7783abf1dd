// The status-change control: the status changes of web enrolments, leavers
// or enquiries to the statuses asked for, within a range of days and the
// operator's cities, each with the time of the record's newest call within
// the period before the change (empty when there was none).
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "web/PhoneCallRule.h"
#include "web/WebCities.h"

namespace szk::engine
{
namespace
{
struct ControlKind
{
    std::int64_t type;   // TYP of the request
    const char* table;   // TABELA of the log and the history
    const char* group;   // parameter group of the statuses
    const char* records; // the records' own table
    const char* key;
    const char* cityJoin; // what the record's city needs joined
    const char* city;     // the record's city
    bool noCityShown;     // a record with no city is shown to every operator
};

// A leaver's city is the main branch of the group the learner left.
constexpr ControlKind kKinds[] = {
    {0, "ZAPIS", "ZAPIS_STAT", "ZAPIS", "ID_ZAPIS", "", "r.MIASTO", true},
    {1, "ODCHODZACY", "ODCH_STAT", "ODCHODZACY", "ID_HISTORIA",
     " LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = r.ID_KATEGORIA LEFT JOIN KATEGORIA b ON b.ID_KATEGORIA = "
     "g.GALAZ",
     "coalesce(b.NAZWA, '')", false},
    {2, "KONTAKT", "KONTAKT_STAT", "KONTAKT", "ID_KONTAKT", "", "r.MIASTO", true},
};

constexpr std::size_t kMostStatuses = 500;

std::string DayOrEmpty(const Request& req, const char* name)
{
    const std::string text = req.attr(name);
    if (text.empty())
        return {};
    const auto day = DayToIso(text);
    if (!day)
        throw EngineError("Niepoprawna data");
    return *day;
}

std::string TimeForOperator(Context& ctx, const std::string& stored)
{
    if (stored.size() < 10)
        return stored;
    return DayForOperator(ctx, stored) + stored.substr(10);
}

// ZAPIS TYP_AKCJI="KONTROLA_ZMIANY_STATUSU" DATA_OD DATA_DO CZAS_WSTECZ
// ("hh:mm") TYP LISTA_MIAST with STATUS WARTOSC (the statuses' names).
Answer Control(Context& ctx, const Request& req)
{
    const ControlKind* kind = nullptr;
    for (const ControlKind& k : kKinds)
    {
        if (req.attr("TYP") == std::to_string(k.type))
            kind = &k;
    }
    if (!kind)
        throw EngineError("Nieznany rodzaj rekordów do kontroli");
    const int minutes = web::PeriodMinutes(req.attr("CZAS_WSTECZ"));
    if (minutes < 0)
        throw EngineError("Podaj okres czasu dla analizy połączeń telefonicznych");
    const std::string from = DayOrEmpty(req, "DATA_OD");
    const std::string to = DayOrEmpty(req, "DATA_DO");
    if (!from.empty() && !to.empty() && to < from)
        throw EngineError("Data końcowa musi być późniejsza lub taka sama jak data początkowa");
    std::vector<std::int64_t> codes;
    const std::vector<Request> statuses = req.children();
    if (statuses.size() > kMostStatuses)
        throw EngineError("Zbyt wiele statusów");
    for (const Request& status : statuses)
    {
        if (status.name() != "STATUS")
            throw EngineError("Niepoprawny element: " + std::string(status.name()));
        Query code(ctx,
                   "SELECT ID_WLASNE FROM PARAMETR WHERE GRUPA = ? AND WARTOSC_TEKST = ? AND STATUS = 1");
        code.bind(1, kind->group).bind(2, status.attr("WARTOSC"));
        while (code.step())
            codes.push_back(code.integer(0));
    }
    const web::CityFilter cities = web::CitiesOf(ctx, req);

    const std::vector<Column> columns = {{"ID_HISTORIA", kTypeInteger}, {"CZAS_WPISU", kTypeText},
                                         {"OPIS", kTypeText},           {"OPIS_D", kTypeText},
                                         {"USER_NAME", kTypeText},      {"NAZWISKO", kTypeText},
                                         {"IMIE", kTypeText},           {"CZAS_POLACZENIA", kTypeText},
                                         {"TABELA", kTypeText},         {"ID_ELEMENT", kTypeInteger}};
    std::vector<Row> rows;
    if (codes.empty())
        return Answer::Table(columns, rows);

    std::string sql =
        std::string("SELECT z.ID_HISTORIA, z.DATA_WPISU, coalesce(h.OPIS, ''), "
                    "coalesce(h.OPIS_D, ''), coalesce(o.USER_NAME, ''), coalesce(o.NAZWISKO, ''), "
                    "coalesce(o.IMIE, ''), z.ID_ELEMENT FROM WWW_ZMIANA_STATUSU z JOIN ") +
        kind->records + " r ON r." + kind->key + " = z.ID_ELEMENT" + kind->cityJoin +
        " LEFT JOIN HISTORIA h ON h.ID_HISTORIA = z.ID_HISTORIA "
        "LEFT JOIN OPERATOR o ON o.ID_OPERATOR = z.WPISAL WHERE z.TABELA = ? AND z.STATUS IN (";
    for (std::size_t i = 0; i < codes.size(); ++i)
        sql += i == 0 ? "?" : ", ?";
    sql += ")";
    if (!from.empty())
        sql += " AND substr(z.DATA_WPISU, 1, 10) >= ?";
    if (!to.empty())
        sql += " AND substr(z.DATA_WPISU, 1, 10) <= ?";
    if (cities.restricted)
    {
        sql += std::string(" AND ") + kind->city + " IN (" + (kind->noCityShown ? "''" : "NULL");
        for (std::size_t i = 0; i < cities.cities.size(); ++i)
            sql += ", ?";
        sql += ")";
    }
    sql += " ORDER BY z.DATA_WPISU, z.ID_WWW_ZMIANA_STATUSU";
    Query q(ctx, sql);
    int at = 1;
    q.bind(at++, kind->table);
    for (std::int64_t code : codes)
        q.bind(at++, code);
    if (!from.empty())
        q.bind(at++, from);
    if (!to.empty())
        q.bind(at++, to);
    for (const std::string& city : cities.cities)
        q.bind(at++, city);
    while (q.step())
    {
        const std::string changed = q.text(1);
        const std::int64_t element = q.integer(7);
        Query call(ctx, "SELECT max(DATA_WPISU) FROM HISTORIA WHERE TABELA = ? AND ID_ELEMENT = ? AND "
                        "STATUS = 1 AND OPIS = 'VoIP' AND DATA_WPISU >= ? AND DATA_WPISU <= ?");
        call.bind(1, kind->table)
            .bind(2, element)
            .bind(3, web::MinutesBefore(changed, minutes))
            .bind(4, changed);
        std::string called;
        if (call.step() && !call.isNull(0))
            called = TimeForOperator(ctx, call.text(0));
        rows.push_back({q.text(0), TimeForOperator(ctx, changed), q.text(2), q.text(3), q.text(4), q.text(5),
                        q.text(6), called, kind->table, std::to_string(element)});
    }
    return Answer::Table(columns, rows);
}

const Handler kHandlers[] = {
    {"ZAPIS", "KONTROLA_ZMIANY_STATUSU", &Control, kRead | RightOf(kRightWebStatusChangeControl)},
};
const Registrar kRegistrar(kHandlers);
} // namespace
} // namespace szk::engine
