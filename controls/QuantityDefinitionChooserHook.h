// The chooser of quantity-report definitions, which the definition selection
// panel uses but the reports folder builds: filled by that folder at
// start-up. An unset slot leaves the panel's choosing button disabled.
#pragma once
#include "core/LateBound.h"

class wxWindow;

namespace szk
{
// Shows the definitions to choose one; the chosen id, 0 when none was chosen.
using QuantityDefinitionChooser = LateBound<long(wxWindow* parent)>;
QuantityDefinitionChooser& QuantityDefinitionChooserHook();
} // namespace szk
