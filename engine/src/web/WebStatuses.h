// The statuses of web enrolments and enquiries: parameters of the groups
// ZAPIS_STAT and KONTAKT_STAT (NAZWA "EL_LISTY", the code in ID_WLASNE, the
// name in WARTOSC_TEKST, OPCJE 1 inactive, WARTOSC_INT 1 a call first).
#pragma once

#include "core/EngineCore.h"

#include <string_view>

namespace szk::engine
{
bool IsWebStatusGroup(std::string_view group);
// PARAMETR_NOWY, PARAMETR_EDYTUJ and PARAMETR_USUN/SKASUJ of such a group.
Answer WebStatusNew(Context& ctx, const Request& req);
Answer WebStatusEdit(Context& ctx, const Request& req);
Answer WebStatusRemove(Context& ctx, const Request& req);
} // namespace szk::engine
