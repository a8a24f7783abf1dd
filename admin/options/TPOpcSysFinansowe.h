// System options page "Finansowe": cash-document numbering, arrears
// warnings, payment defaults and the monthly attendance fee.
#pragma once
#include "admin/options/OptionRowsPage.h"

namespace szk
{
class TPOpcSysFinansowe : public OptionRowsPage
{
public:
    explicit TPOpcSysFinansowe(wxWindow* parent);

    bool Validate() override;
};
} // namespace szk
