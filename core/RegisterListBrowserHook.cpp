/*
 * Holds the one shared browser slot, created on first call.
 */
#include "core/RegisterListBrowserHook.h"

namespace szk
{
RegisterListBrowser& RegisterListBrowserHook()
{
    static RegisterListBrowser browser("RegisterListBrowser");
    return browser;
}
} // namespace szk
