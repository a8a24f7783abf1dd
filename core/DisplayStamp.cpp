#include "core/DisplayStamp.h"

#include <gtk/gtk.h>
#include <wx/version.h>

namespace szk
{
std::string ToolkitVersionStamp()
{
    return "wx " wxVERSION_NUM_DOT_STRING " gtk " + std::to_string(gtk_get_major_version()) + '.' +
           std::to_string(gtk_get_minor_version()) + '.' + std::to_string(gtk_get_micro_version());
}

std::string DisplayScaleStamp()
{
    GdkScreen* screen = gdk_screen_get_default();
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
    if (!monitor && display && gdk_display_get_n_monitors(display) > 0)
        monitor = gdk_display_get_monitor(display, 0);
    return "scale " + std::to_string(monitor ? gdk_monitor_get_scale_factor(monitor) : 1) + ' ' +
           std::to_string(screen ? gdk_screen_get_resolution(screen) : 0.0) + '\n';
}
} // namespace szk
