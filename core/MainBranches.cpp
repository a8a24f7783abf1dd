#include "core/MainBranches.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"

namespace szk
{
bool QueryActiveMainBranches(TEngineQuery& query)
{
    return query.Execute(
        FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", 0L, 6),
        true, false);
}

bool QueryMainBranches(TEngineQuery& query)
{
    return query.Execute(FormatCommand("<KATEGORIA_LISTA WYZEJ=\"%ld\" PRZESTRZEN=\"%s\" KOLEJNOSC=\"NAZWA\" "
                                       "STATUS=\"%d\"/>",
                                       0L, "GRUPA", 1),
                         true, false);
}
} // namespace szk
