/*
 * Checks marketing types and items kept in PARAMETR before a save or removal, and the owner of a
 * survey's list. Request values are merged with stored ones, so a partial edit is judged as the
 * whole record it will become. A failed check throws EngineError. Only RecordSurveyDay writes, and
 * it needs the id of the list it describes.
 */
#include "leavers/MarketingInformation.h"

#include "core/Charset.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

namespace szk::engine
{
namespace
{
constexpr std::size_t kMaxText = 100;

// The request's value of a column, or the stored one when it names none.
std::string ValueOf(Context& ctx, const Request& req, std::int64_t self, const char* column)
{
    // A column sent empty still counts as named, so an edit cannot hide a cleared text behind the
    // stored one.
    if (req.has(column) || self == 0)
        return req.attr(column);
    // The column name is joined into the SQL because a placeholder can bind only values; callers
    // must pass fixed names, never request text.
    Query q(ctx, std::string("SELECT ") + column + " FROM PARAMETR WHERE ID_PARAMETR = ?");
    q.bind(1, self);
    return q.step() ? q.text(0) : std::string();
}

void CheckText(std::string_view text, const char* missing, const char* tooLong)
{
    // An empty text and one of blanks only both give npos, so both count as missing.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw EngineError(missing);
    // The limit is compared with Utf8Chars, not the byte size; exactly 100 passes and 101 is
    // refused.
    if (Utf8Chars(text) > kMaxText)
        throw EngineError(tooLong);
}
} // namespace

bool IsMarketingGroup(std::string_view group)
{
    return group == kMarketingTypeGroup || group == kMarketingItemGroup;
}

void CheckMarketingParameter(Context& ctx, const Request& req, std::string_view group, std::int64_t self)
{
    if (self != 0)
    {
        // An inactive record is reported as not found, so it cannot be edited through this check.
        Query stored(ctx, "SELECT GRUPA FROM PARAMETR WHERE ID_PARAMETR = ? AND STATUS = 1");
        stored.bind(1, self);
        if (!stored.step())
            throw EngineError(kMsgNotFound);
        if (stored.text(0) != group || (req.has("GRUPA") && req.attr("GRUPA") != group))
            throw EngineError("Nie można przenieść parametru do innej grupy");
    }
    // Writing another status here would skip CheckMarketingRemoval, which guards types still in
    // use.
    if (req.has("STATUS") && req.attrInt("STATUS") != 1)
        throw EngineError("Parametr usuwa się poleceniem PARAMETR_USUN");
    const std::string options = ValueOf(ctx, req, self, "OPCJE");
    if (!options.empty() && options != "0" && options != "1")
        throw EngineError("Niepoprawna wartość OPCJE");
    if (group == kMarketingTypeGroup)
    {
        CheckText(ValueOf(ctx, req, self, "WARTOSC_TEKST"), "Określ opis typu",
                  "Opis typu jest dłuższy niż 100 znaków");
        CheckText(ValueOf(ctx, req, self, "OPIS"), "Określ opis stosowany na ankiecie",
                  "Opis stosowany na ankiecie jest dłuższy niż 100 znaków");
        return;
    }
    CheckText(ValueOf(ctx, req, self, "WARTOSC_TEKST"), "Podaj opis", "Opis jest dłuższy niż 100 znaków");
    Query type(ctx, "SELECT 1 FROM PARAMETR WHERE ID_PARAMETR = ? AND GRUPA = ? AND STATUS = 1");
    // An edit that leaves WARTOSC_INT out checks the stored type again, so it is refused once that
    // type is no longer active.
    type.bind(1, TextToInt(ValueOf(ctx, req, self, "WARTOSC_INT"))).bind(2, kMarketingTypeGroup);
    if (!type.step())
        throw EngineError("Nie znaleziono typu informacji marketingowej");
}

void CheckMarketingRemoval(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT 1 FROM PARAMETR WHERE GRUPA = ? AND WARTOSC_INT = ? AND STATUS = 1");
    q.bind(1, kMarketingItemGroup).bind(2, id);
    if (q.step())
        throw EngineError("Typ ma zdefiniowane informacje marketingowe - należy je najpierw usunąć");
}

void CheckMarketingListOwner(Context& ctx, std::int64_t kind, std::int64_t owner)
{
    const char* sql = nullptr;
    const char* missing = nullptr;
    switch (kind)
    {
    case kGroupRestrictionListKind:
        sql = "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'";
        missing = "Nie znaleziono grupy";
        break;
    case kSurveyAnswerListKind:
    case kTakenAnswerListKind:
        sql = "SELECT 1 FROM KLIENT WHERE ID_KLIENT = ?";
        missing = "Nie znaleziono osoby, której dotyczy ankieta";
        break;
    // Other kinds, such as kCityProfessionListKind (8), get no owner check here.
    default:
        return;
    }
    Query q(ctx, sql);
    q.bind(1, owner);
    // An owner of zero or less is refused before the query is stepped.
    if (owner <= 0 || !q.step())
        throw EngineError(missing);
}

void RecordSurveyDay(Context& ctx, std::int64_t kind, std::int64_t list)
{
    // A group's restriction list (kind 3) is no person's answer, so it gets no day or operator
    // row.
    if (kind != kSurveyAnswerListKind && kind != kTakenAnswerListKind)
        return;
    Query q(ctx, "INSERT INTO ANKIETA_DZIEN (ID_PARAM_LISTA, DATA) VALUES (?, ?)");
    q.bind(1, list).bind(2, TodayText()).exec();
    Query who(ctx, "INSERT INTO SZK_ANKIETA_OPERATOR (ID_PARAM_LISTA, ID_OPERATOR) VALUES (?, ?)");
    who.bind(1, list).bind(2, ctx.session().operatorId).exec();
}

bool SeesAllStatistics(Context& ctx)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s))
        return true;
    return RightsControlOn(ctx) && OperatorHasRight(ctx, s.operatorId, kRightAllStatistics);
}
} // namespace szk::engine
