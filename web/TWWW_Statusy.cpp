/*
 * Specialises the shared status list for web records; the handling kind, held by reference, must
 * outlive the window.
 */
#include "web/TWWW_Statusy.h"

#include "web/TWWW_StatusDef.h"

namespace szk
{
TWWW_Statusy::TWWW_Statusy(wxWindow* parent, const WebHandlingKind& kind)
    : TFStatusy(parent, WebStatusListKind(kind)), handling(kind)
{
}

std::unique_ptr<TFStatusDef> TWWW_Statusy::NewDefinition()
{
    return std::make_unique<TWWW_StatusDef>(this, handling);
}
} // namespace szk
