// ZMIANA_ROKU ROK TYP_ZMIANY: the working school year for this log-in (1),
// the operator's own year (2), its removal (3) or the system's year (4,
// administrators only). The log-in then works in the year it chose (or,
// after the removal, in the system's).
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

namespace szk::engine
{

namespace
{

// Changes the school year at one of three levels and, except on removal, ends by setting the
// session's year to the same value. Removal is served first because it needs no year in the
// request; the other kinds must pass the range and shape checks before anything is written. The
// session is the state shared with the rest of the engine, so each path updates it after its
// database work.
constexpr const char* kMsgBadYear = "Niepoprawny rok szkolny";

enum SchoolYearChange : std::int64_t
{
    ChangeForSession = 1,
    ChangeForOperator = 2,
    RemoveOperatorYear = 3,
    ChangeForSystem = 4
};

// "YYYY" or "YYYY_1" / "YYYY_2".
bool SchoolYearShape(std::string_view year)
{
    // The length is tested first so that the indexing below stays in range. "2024_1" passes,
    // "2024_3" fails on its last digit and "02024" on its length.
    if (year.size() != 4 && year.size() != 6)
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (year[i] < '0' || year[i] > '9')
            return false;
    if (year[0] == '0')
        return false;
    return year.size() == 4 || (year[4] == '_' && (year[5] == '1' || year[5] == '2'));
}

Answer ZmianaRoku(Context& ctx, const Request& req)
{
    Session& s = ctx.session();
    const std::int64_t kind = req.attrInt("TYP_ZMIANY");
    const std::string year = req.attr("ROK");
    if (kind == RemoveOperatorYear)
    {
        Query q(ctx, "DELETE FROM OPCJA WHERE ZAKRES = 'O' AND ID_OPERATOR = ? AND NAZWA = 'Rok_szkolny'");
        q.bind(1, s.operatorId).exec();
        // Without this the log-in would go on in the year it held before the row was deleted.
        s.schoolYear.clear();
        return Answer::Ok();
    }
    if (kind < ChangeForSession || kind > ChangeForSystem)
        throw EngineError("Niepoprawny typ zmiany roku szkolnego");
    if (!SchoolYearShape(year))
        throw EngineError(kMsgBadYear);
    if (kind == ChangeForOperator)
    {
        Query q(ctx,
                "INSERT INTO OPCJA (ZAKRES, ID_OPERATOR, NAZWA, WARTOSC) VALUES ('O', ?, 'Rok_szkolny', ?) "
                "ON CONFLICT (ZAKRES, ID_OPERATOR, NAZWA) DO UPDATE SET WARTOSC = excluded.WARTOSC");
        q.bind(1, s.operatorId).bind(2, year).exec();
    }
    else if (kind == ChangeForSystem)
    {
        // The handler is registered once for every kind, so the system-wide change needs a check
        // of its own.
        if (!IsAdministrator(s))
            throw EngineError("Tylko administrator może zmienić rok szkolny na stałe");
        Query q(ctx,
                "UPDATE PARAMETR SET WARTOSC_TEKST = ? WHERE GRUPA = 'GLOBAL' AND NAZWA = 'Rok_szkolny'");
        q.bind(1, year).exec();
        // No row changed means the parameter does not exist yet, so it is inserted.
        if (ctx.db().changes() == 0)
        {
            Query add(
                ctx,
                "INSERT INTO PARAMETR (GRUPA, ID_WLASNE, NAZWA, OPIS, WARTOSC_TEKST, WARTOSC_INT, STATUS) "
                "VALUES ('GLOBAL', 1, 'Rok_szkolny', 'Bieżący rok szkolny', ?, 0, 1)");
            add.bind(1, year).exec();
        }
    }
    // Reached by kinds 1, 2 and 4; for kind 1 this is the whole change.
    s.schoolYear = year;
    return Answer::Ok();
}

const Handler kHandlers[] = {
    {"ZMIANA_ROKU", nullptr, &ZmianaRoku,
     kWrite | ReadsInsideWrite(RightOf(kRightSchoolYearChange, kRightAdminSchoolYearChange))},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
