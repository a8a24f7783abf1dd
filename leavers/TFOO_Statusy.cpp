/*
 * Plugs the leavers' list kind and their own definition dialog into the shared status list.
 */
#include "leavers/TFOO_Statusy.h"

#include "leavers/TFOO_StatusDef.h"

namespace szk
{
TFOO_Statusy::TFOO_Statusy(wxWindow* parent) : TFStatusy(parent, LeaverStatusListKind()) {}

std::unique_ptr<TFStatusDef> TFOO_Statusy::NewDefinition()
{
    return std::make_unique<TFOO_StatusDef>(this);
}
} // namespace szk
