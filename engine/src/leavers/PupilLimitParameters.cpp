/*
 * Checks a pupil limit kept in PARAMETR before it is stored, throwing EngineError at the first
 * rule broken. The operator's right comes first, then the record's group and status, then the
 * mask, maximum and description. Columns the request leaves out are read from the stored record,
 * so an edit of one field still checks the others.
 */
#include "leavers/PupilLimitParameters.h"

#include "core/Charset.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

namespace szk::engine
{
namespace
{
constexpr std::size_t kMaxText = kMaxPupilLimitText;
constexpr std::size_t kMaxDigits = 3;

std::string ValueOf(Context& ctx, const Request& req, std::int64_t self, const char* column)
{
    if (req.has(column) || self == 0)
        return req.attr(column);
    Query q(ctx, std::string("SELECT ") + column + " FROM PARAMETR WHERE ID_PARAMETR = ?");
    q.bind(1, self);
    return q.step() ? q.text(0) : std::string();
}
} // namespace

bool IsPupilLimitGroup(std::string_view group)
{
    return group == kPupilLimitGroup;
}

void CheckPupilLimitParameter(Context& ctx, const Request& req, std::int64_t self)
{
    // Checked before any read, so an operator without the right does not learn whether the record
    // exists.
    RequireOperatorRight(ctx, kRightMaxPupilsPerPath);
    if (self != 0)
    {
        Query stored(ctx, "SELECT GRUPA FROM PARAMETR WHERE ID_PARAMETR = ? AND STATUS = 1");
        stored.bind(1, self);
        if (!stored.step())
            throw EngineError(kMsgNotFound);
        if (stored.text(0) != kPupilLimitGroup || (req.has("GRUPA") && req.attr("GRUPA") != kPupilLimitGroup))
            throw EngineError("Nie można przenieść parametru do innej grupy");
    }
    if (req.has("STATUS") && req.attrInt("STATUS") != 1)
        throw EngineError("Parametr usuwa się poleceniem PARAMETR_USUN");
    const std::string mask = ValueOf(ctx, req, self, "WARTOSC_TEKST");
    if (mask.find_first_not_of(" \t\r\n") == std::string::npos)
        throw EngineError("Podaj wartość maski ścieżki");
    if (Utf8Chars(mask) > kMaxText)
        throw EngineError("Maska ścieżki jest dłuższa niż 200 znaków");
    // Kept as text so that an empty value can be told apart from 0, which is an accepted maximum.
    const std::string maximum = ValueOf(ctx, req, self, "WARTOSC_INT");
    if (maximum.empty())
        throw EngineError("Podaj maksymalną ilość uczniów");
    // "999" and "007" pass; "1000" has four characters, and "-5" or " 12" holds a character that
    // is no digit.
    if (maximum.size() > kMaxDigits || maximum.find_first_not_of("0123456789") != std::string::npos)
        throw EngineError("Maksymalna ilość uczniów musi być liczbą od 0 do 999");
    // Unlike the mask, the description may be empty.
    if (Utf8Chars(ValueOf(ctx, req, self, "OPIS")) > kMaxText)
        throw EngineError("Opis jest dłuższy niż 200 znaków");
}
} // namespace szk::engine
