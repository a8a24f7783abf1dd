/*
 * Holds the one shared slot, made at the first call.
 */
#include "controls/ContractorChooserHook.h"

namespace szk
{
ContractorChooser& ContractorChooserHook()
{
    static ContractorChooser chooser("ContractorChooser");
    return chooser;
}
} // namespace szk
