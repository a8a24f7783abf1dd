/*
 * Keeps a one-time fill on the GTK combo box itself and runs it at the first press on the arrow,
 * scroll, popup or keyboard move. The record hangs on the widget as object data, so it is deleted
 * with the widget, and each signal handler receives it as its user data. The handlers stay
 * connected for good and end in Run, which does nothing once the fill is spent.
 */
#include "controls/ChoiceFirstPopup.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr const char* kKey = "szk-first-popup";

struct Pending
{
    std::function<void()> fill;
    GtkComboBox* box = nullptr;
};

void Run(Pending* pending)
{
    // The handlers still fire after the list is filled; those calls end here.
    if (!pending->fill)
        return;
    // Moved out and cleared before the call, so a signal that the fill itself sets off finds
    // nothing to run a second time.
    const std::function<void()> fill = std::move(pending->fill);
    pending->fill = nullptr;
    fill();
    gtk_combo_box_set_button_sensitivity(pending->box, GTK_SENSITIVITY_AUTO);
}

gboolean OnPress(GtkWidget*, GdkEvent* event, gpointer data)
{
    if (event->type == GDK_BUTTON_PRESS || event->type == GDK_TOUCH_BEGIN)
        Run(static_cast<Pending*>(data));
    // FALSE lets the press go on to the button, which then opens the list just filled.
    return FALSE;
}

gboolean OnScroll(GtkWidget*, GdkEvent*, gpointer data)
{
    Run(static_cast<Pending*>(data));
    return FALSE;
}

void OnPopup(GtkComboBox*, gpointer data)
{
    Run(static_cast<Pending*>(data));
}

void OnMove(GtkComboBox*, GtkScrollType, gpointer data)
{
    Run(static_cast<Pending*>(data));
}

// The arrow is a toggle button inside the box's own children; a press
// reaches its "event" before the button's handlers open the list.
void WatchArrow(GtkWidget* widget, gpointer data)
{
    if (GTK_IS_TOGGLE_BUTTON(widget))
        g_signal_connect(widget, "event", G_CALLBACK(OnPress), data);
    else if (GTK_IS_CONTAINER(widget) && !GTK_IS_ENTRY(widget))
        gtk_container_forall(GTK_CONTAINER(widget), WatchArrow, data);
}
} // namespace SZK_LOCAL
} // namespace

void CallBeforeFirstPopup(wxWindow* box, std::function<void()> fill)
{
    GtkWidget* widget = box ? box->GetHandle() : nullptr;
    if (!widget || !GTK_IS_COMBO_BOX(widget))
    {
        // No GTK combo box to watch, so the rows are put in at once rather than never.
        if (fill)
            fill();
        return;
    }
    auto* pending = static_cast<SZK_LOCAL::Pending*>(g_object_get_data(G_OBJECT(widget), SZK_LOCAL::kKey));
    // Only the first call for a widget connects the signals; a later one reuses the record, so no
    // handler is doubled.
    if (!pending)
    {
        pending = new SZK_LOCAL::Pending;
        pending->box = GTK_COMBO_BOX(widget);
        g_object_set_data_full(G_OBJECT(widget), SZK_LOCAL::kKey, pending,
                               [](gpointer data) { delete static_cast<SZK_LOCAL::Pending*>(data); });
        g_signal_connect(widget, "popup", G_CALLBACK(SZK_LOCAL::OnPopup), pending);
        g_signal_connect(widget, "move-active", G_CALLBACK(SZK_LOCAL::OnMove), pending);
        g_signal_connect(widget, "scroll-event", G_CALLBACK(SZK_LOCAL::OnScroll), pending);
        gtk_container_forall(GTK_CONTAINER(widget), SZK_LOCAL::WatchArrow, pending);
    }
    pending->fill = std::move(fill);
    // An empty list's arrow refuses clicks otherwise.
    gtk_combo_box_set_button_sensitivity(pending->box, GTK_SENSITIVITY_ON);
}

void RunFirstPopupFill(wxWindow* box)
{
    GtkWidget* widget = box ? box->GetHandle() : nullptr;
    if (!widget)
        return;
    if (auto* pending =
            static_cast<SZK_LOCAL::Pending*>(g_object_get_data(G_OBJECT(widget), SZK_LOCAL::kKey)))
        SZK_LOCAL::Run(pending);
}
} // namespace szk
