/*
 * Moves hidden GTK top-level windows into one shared window group and takes each out again when it
 * is realized or shown. A modal dialog's start and each idle event lead to ParkHiddenWindows,
 * which picks the windows and hands them to Park. Park connects Unpark to both signals, and Unpark
 * undoes the move once.
 */
#include "controls/ParkedWindows.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

namespace szk
{
namespace
{
GtkWindowGroup* ParkingGroup()
{
    static GtkWindowGroup* const group = gtk_window_group_new();
    return group;
}

// Back to the default group as the window is realized (before any of its
// controls is) or shown (a window realized before: a modal one then holds
// its grab in the parking group, taken again in the default one).
void Unpark(GtkWidget* widget, gpointer)
{
    GtkWindow* window = GTK_WINDOW(widget);
    // Either signal may come first, so both handlers go at once; a later Park connects them anew.
    g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(&Unpark), nullptr);
    if (!gtk_window_has_group(window) || gtk_window_get_group(window) != ParkingGroup())
        return;
    // Read before the removal, because leaving a group drops the window's grab there.
    const bool grabbed = gtk_widget_has_grab(widget);
    gtk_window_group_remove_window(ParkingGroup(), window);
    if (grabbed && gtk_widget_get_visible(widget))
        gtk_grab_add(widget);
}

void Park(GtkWindow* window)
{
    gtk_window_group_add_window(ParkingGroup(), window);
    g_signal_connect(window, "realize", G_CALLBACK(&Unpark), nullptr);
    g_signal_connect(window, "show", G_CALLBACK(&Unpark), nullptr);
}

class ParkingHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        ParkHiddenWindows(dialog);
        // wxID_NONE lets the dialog run as usual.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};
} // namespace

void ParkHiddenWindows(const wxWindow* except)
{
    const GtkWidget* kept = except ? except->GetHandle() : nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at; at = at->next)
    {
        auto* window = static_cast<GtkWindow*>(at->data);
        auto* widget = GTK_WIDGET(window);
        // Skipping windows that have a group also passes over those already parked, so Unpark is
        // never connected twice.
        if (widget == kept || gtk_widget_get_visible(widget) || gtk_window_has_group(window) ||
            gtk_widget_has_grab(widget) || gtk_widget_in_destruction(widget))
            continue;
        Park(window);
    }
    // Frees just the list; the windows in it aren't owned here.
    g_list_free(windows);
}

void StartParkingHiddenWindows()
{
    static bool started = false;
    // Without an application object the flag stays unset, so a later call can still start the
    // parking.
    if (started || !wxTheApp)
        return;
    started = true;
    static ParkingHook hook;
    hook.Register();
    wxTheApp->Bind(wxEVT_IDLE,
                   [](wxIdleEvent& event)
                   {
                       event.Skip();
                       ParkHiddenWindows();
                   });
}

bool IsWindowParked(const wxWindow* window)
{
    auto* gtkWindow = GTK_WINDOW(window->GetHandle());
    return gtk_window_has_group(gtkWindow) && gtk_window_get_group(gtkWindow) == ParkingGroup();
}
} // namespace szk
