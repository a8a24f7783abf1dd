/*
 * Reads a parameter back after its write and throws when the stored row, or the group it now
 * belongs to, breaks a bound. Checking the stored row covers columns the request left out as well
 * as those it sent. The counts therefore include the new row, and the caller has to run the check
 * before its commit, since nothing here undoes the write.
 */
#include "admin/ParameterBounds.h"

#include "core/Charset.h"
#include "core/HandlerSupport.h"
#include "core/ParameterGroupRights.h"
#include "finance/CostDocumentTypes.h"
#include "leavers/MarketingInformation.h"
#include "leavers/PupilLimitParameters.h"
#include "reports/QuantityDefinitions.h"
#include "web/WebStatuses.h"

#include <string>

namespace szk::engine
{

namespace
{

bool NamedOnlyGroup(const std::string& group)
{
    return group == "BAZA_DANYCH" || group == "CZARNA_LST" || group == "PESEL";
}

// The groups some window of the program writes; no window makes another.
bool KnownGroup(const std::string& group)
{
    return IsWindowParameterGroup(group) || NamedOnlyGroup(group) || IsCostTypeParameterGroup(group) ||
           IsMarketingGroup(group) || IsPupilLimitGroup(group) || IsQuantityDefinitionGroup(group) ||
           IsWebStatusGroup(group);
}

std::string TooLong(const char* field, std::size_t most)
{
    return std::string("Pole ") + field + " parametru może mieć najwyżej " + std::to_string(most) + " znaków";
}

} // namespace

void CheckStoredParameter(Context& ctx, std::int64_t id, std::size_t textMost)
{
    Query q(ctx, "SELECT GRUPA, NAZWA, OPIS, WARTOSC_TEKST, STATUS FROM PARAMETR WHERE ID_PARAMETR = ?");
    q.bind(1, id);
    if (!q.step())
        return;
    const std::string group = q.text(0);
    // Replaces even a textMost the caller passed in.
    if (NamedOnlyGroup(group))
        textMost = kMaxNamedOnlyTextChars;
    const struct
    {
        const char* field;
        std::size_t most;
    } kFields[] = {{"GRUPA", kMaxParameterGroupChars},
                   {"NAZWA", kMaxParameterNameChars},
                   {"OPIS", textMost},
                   {"WARTOSC_TEKST", textMost}};
    // The index serves both the query's columns and kFields, so the first four selected columns
    // must keep the order of kFields.
    for (int i = 0; i < 4; ++i)
    {
        if (Utf8Chars(q.text(i)) > kFields[i].most)
            throw EngineError(TooLong(kFields[i].field, kFields[i].most));
    }
    if (!KnownGroup(group) && !IsAdministrator(ctx.session()))
        throw EngineError("Nieznana grupa parametrów: " + group);
    // An inactive row can still be saved in a group that is already full.
    const bool active = q.integer(4) == 1;
    Query count(ctx, "SELECT count(*), coalesce(sum(CASE WHEN STATUS = 1 THEN 1 ELSE 0 END), 0) FROM "
                     "PARAMETR WHERE GRUPA = ?");
    count.bind(1, group);
    count.step();
    // The saved row is already counted, so the 5000th active value passes and the 5001st is
    // refused.
    if (active && count.integer(1) > kMaxGroupParameters)
        throw EngineError("Lista parametrów może mieć najwyżej " + std::to_string(kMaxGroupParameters) +
                          " pozycji");
    // The first row of a group makes a new group.
    if (count.integer(0) == 1)
    {
        // The new group is counted too: the 500th passes, the 501st throws. Editing a group's only
        // row also comes here.
        Query groups(ctx, "SELECT count(DISTINCT GRUPA) FROM PARAMETR");
        groups.step();
        if (groups.integer(0) > kMaxParameterGroups)
            throw EngineError("Nie można utworzyć kolejnej grupy parametrów: jest ich już " +
                              std::to_string(kMaxParameterGroups));
    }
}

} // namespace szk::engine
