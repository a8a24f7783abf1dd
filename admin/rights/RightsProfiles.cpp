/*
 * Lists rights profiles for choice fields and decides which of them the logged-in operator may
 * manage, by comparing administration levels. Both list functions send their own command through
 * AppendChoices. The two checks are chained: CanManageOperator finds the operator's profile and
 * hands it to IsProfileBelowOwnLevel. A failed read adds no items or refuses.
 */
#include "admin/rights/RightsProfiles.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Adds to the items already there without clearing them. The caller's query is used when given, so
// its answer outlives the call; otherwise a local one serves.
void AppendChoices(wxArrayString& items, const wxString& command, TEngineQuery* given)
{
    TEngineQuery own;
    TEngineQuery& query = given ? *given : own;
    if (!query.Execute(command))
        return;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
        items.Add(wxString::Format("%ld$%s", StrToLong(rows.GetField("ID_PRAWA")), rows.GetField("OPIS")));
}
} // namespace SZK_LOCAL
} // namespace

long OwnAdminLevel()
{
    return SessionOperator.IsAdministrator() ? AdminLevelTop : SessionRights.adminLevel;
}

void ListRightsProfiles(wxArrayString& items, int kind, TEngineQuery* query)
{
    SZK_LOCAL::AppendChoices(
        items, FormatCommand("<PRAWA TYP_AKCJI=\"LISTA\" TYP=\"%d\" STATUS=\"%d\" />", kind, 1), query);
}

void ListRightsProfilesBelowLevel(wxArrayString& items, int kind, TEngineQuery* query)
{
    SZK_LOCAL::AppendChoices(
        items,
        FormatCommand("<PRAWA TYP_AKCJI=\"LISTA\" TYP=\"%d\" STATUS=\"%d\" POZIOM_ADM=\"%ld\"/>", kind, 1,
                      OwnAdminLevel()),
        query);
}

bool IsProfileBelowOwnLevel(long profileId)
{
    if (profileId == 0)
        return true;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PRAWA TYP_AKCJI=\"DANE\" ID_PRAWA=\"%ld\"/>", profileId)))
        return false;
    // The comparison is strict: an operator of level 3 manages a profile of level 2 but not one of
    // level 3.
    return query.GetFieldLongOrZero("POZIOM_ADM") < OwnAdminLevel();
}

bool CanManageOperator(long operatorId)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", operatorId)))
        return false;
    // An operator without a profile gives 0 here, which counts as manageable.
    return IsProfileBelowOwnLevel(query.GetFieldLongOrZero("PROFIL_PRAW"));
}
} // namespace szk
