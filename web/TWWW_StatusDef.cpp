/*
 * Adapts the shared status form to web records; an empty given-name field in the handling kind
 * selects the refusal text about contacts instead of enrolments.
 */
#include "web/TWWW_StatusDef.h"

#include "web/TWWW_Obsluga.h"

namespace szk
{
StatusListKind WebStatusListKind(const WebHandlingKind& kind)
{
    return {kind.statusGroup, kind.family,
            *kind.givenNameField ? L"Statusu nie można usunąć - istnieją zapisy z tym statusem"
                                 : L"Statusu nie można usunąć - istnieją kontakty z tym statusem",
            true};
}

TWWW_StatusDef::TWWW_StatusDef(wxWindow* parent, const WebHandlingKind& kind)
    : TFStatusDef(parent, WebStatusListKind(kind))
{
}
} // namespace szk
