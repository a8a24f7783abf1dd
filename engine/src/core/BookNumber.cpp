/*
 * Splits stored register-book numbers and refuses one already held in KLIENT.
 */
#include "core/BookNumber.h"
#include "core/EngineCore.h"

namespace szk::engine
{
BookNumber SplitBookNumber(const std::string& stored)
{
    const std::size_t sep = stored.find('_');
    if (sep == std::string::npos)
        return {std::string(), stored};
    // Only the first "_" separates: "A_12_3" gives "A" and "12_3".
    return {stored.substr(0, sep), stored.substr(sep + 1)};
}

void RequireFreeBookNumber(Context& ctx, const std::string& number, std::int64_t client)
{
    if (number.empty())
        return;
    // The whole stored text is compared, so "A_12" and "B_12" don't clash; the client's own row is
    // left out.
    Query q(ctx, "SELECT 1 FROM KLIENT WHERE INDEKS3 = ? AND ID_KLIENT <> ? AND TYP <> 2");
    q.bind(1, number).bind(2, client);
    if (q.step())
        throw EngineError("Numer " + number + " w księdze uczniów jest już zajęty");
}
} // namespace szk::engine
