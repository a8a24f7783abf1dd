#include "admin/ProgramUpdate.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"

namespace szk
{
const wxString ProgramIdentifier = "VEXON_K_1.2";
const wxString ProgramVersionText = "4.85";

bool CheckNewVersion()
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<WERSJA_DANE PROGRAM=\"%s\" />", ProgramIdentifier)))
        return false;
    return query.GetField("SYMBOL") != ProgramVersionText;
}
} // namespace szk
