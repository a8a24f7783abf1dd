// The leaver statuses, each defined in TFOO_StatusDef.
#pragma once

#include "forms/TFStatusy.h"

namespace szk
{
class TFOO_Statusy : public TFStatusy
{
public:
    explicit TFOO_Statusy(wxWindow* parent);

protected:
    std::unique_ptr<TFStatusDef> NewDefinition() override;
};
} // namespace szk
