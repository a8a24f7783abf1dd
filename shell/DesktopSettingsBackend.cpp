#include "shell/DesktopSettingsBackend.h"

#include <glib.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The bus the settings service answers on: named in the environment, the
// user's runtime folder's socket, or one the bus launcher starts.
bool SessionBusReachable()
{
    const gchar* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return true;
    if (const gchar* runtime = g_getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    {
        gchar* socket = g_build_filename(runtime, "bus", nullptr);
        const bool found = g_file_test(socket, G_FILE_TEST_EXISTS);
        g_free(socket);
        if (found)
            return true;
    }
    gchar* launcher = g_find_program_in_path("dbus-launch");
    const bool launchable = launcher != nullptr;
    g_free(launcher);
    return launchable;
}
} // namespace SZK_LOCAL
} // namespace

void KeepDesktopSettingsWithoutSessionBus()
{
    const gchar* chosen = g_getenv("GSETTINGS_BACKEND");
    if ((chosen && *chosen) || SZK_LOCAL::SessionBusReachable())
        return;
    g_setenv("GSETTINGS_BACKEND", "memory", FALSE);
}
} // namespace szk
