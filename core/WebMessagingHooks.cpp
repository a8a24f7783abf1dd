/*
 * Holds the two messaging slots, each a function-local static built on first call.
 */
#include "core/WebMessagingHooks.h"

namespace szk
{
WebSmsDialog& WebSmsHook()
{
    static WebSmsDialog dialog("WebSmsDialog");
    return dialog;
}

SchoolMailDialog& SchoolMailHook()
{
    static SchoolMailDialog dialog("SchoolMailDialog");
    return dialog;
}
} // namespace szk
