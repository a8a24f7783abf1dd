/*
 * Holds the single chooser slot, created on first call and shared by callers.
 */
#include "controls/QuantityDefinitionChooserHook.h"

namespace szk
{
QuantityDefinitionChooser& QuantityDefinitionChooserHook()
{
    static QuantityDefinitionChooser chooser("QuantityDefinitionChooser");
    return chooser;
}
} // namespace szk
