/*
 * Feeds the leavers' parameter group, texts and options to the shared status form through one
 * StatusListKind object, built on first use.
 */
#include "leavers/TFOO_StatusDef.h"

#include "leavers/LeaverRules.h"

namespace szk
{
const StatusListKind& LeaverStatusListKind()
{
    static const StatusListKind kind{kLeaverStatusGroup, "ODCHODZACY",
                                     L"Statusu nie można usunąć - istnieją pozycje z tym statusem", false};
    return kind;
}

TFOO_StatusDef::TFOO_StatusDef(wxWindow* parent) : TFStatusDef(parent, LeaverStatusListKind()) {}
} // namespace szk
