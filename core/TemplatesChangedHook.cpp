/*
 * Hands out the one shared TemplatesChanged hook, created on first use.
 */
#include "core/TemplatesChangedHook.h"

namespace szk
{
TemplatesChanged& TemplatesChangedHook()
{
    static TemplatesChanged changed("TemplatesChanged");
    return changed;
}
} // namespace szk
