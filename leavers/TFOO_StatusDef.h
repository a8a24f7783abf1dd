// One leaver status; the predefined ones may be renamed.
#pragma once

#include "forms/TFStatusDef.h"

namespace szk
{
// The leavers' status list (parameter group ODCH_STAT).
const StatusListKind& LeaverStatusListKind();

class TFOO_StatusDef : public TFStatusDef
{
public:
    explicit TFOO_StatusDef(wxWindow* parent);
};
} // namespace szk
