/*
 * Picks the school year for a session from three sources in order and cuts the start year out of
 * it.
 */
#include "school/WorkingSchoolYear.h"

#include "core/HandlerSupport.h"

namespace szk::engine
{
std::string WorkingSchoolYear(Context& ctx)
{
    const Session& s = ctx.session();
    if (!s.schoolYear.empty())
        return s.schoolYear;
    std::string year = OptionValue(ctx, 'O', s.operatorId, "Rok_szkolny");
    if (!OptionFlag(year))
        year = GlobalParameter(ctx, "Rok_szkolny");
    return year;
}

std::string WorkingStartYear(Context& ctx)
{
    const std::string year = WorkingSchoolYear(ctx);
    // Without a '_' find gives npos, so "2026" comes back whole.
    return year.substr(0, year.find('_'));
}
} // namespace szk::engine
