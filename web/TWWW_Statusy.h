// The statuses of web enrolments or enquiries, each defined in
// TWWW_StatusDef.
#pragma once

#include "forms/TFStatusy.h"

namespace szk
{
struct WebHandlingKind;

class TWWW_Statusy : public TFStatusy
{
public:
    TWWW_Statusy(wxWindow* parent, const WebHandlingKind& kind);

protected:
    std::unique_ptr<TFStatusDef> NewDefinition() override;

private:
    const WebHandlingKind& handling;
};
} // namespace szk
