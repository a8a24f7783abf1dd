#include "controls/ContractorChooserHook.h"

namespace szk
{
ContractorChooser& ContractorChooserHook()
{
    static ContractorChooser chooser;
    return chooser;
}
} // namespace szk
