#include "controls/PrinterCheck.h"
#include "core/ModalInputLock.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr guint kWaitMs = 3000;

// Outlives the wait: the enumeration may report after it, or never.
struct Search
{
    GMainLoop* loop = nullptr; // null once the wait is over
    bool anyWillDo = false;    // a virtual printer counts too
    bool found = false;
    bool virtualOnly = false; // only virtual printers came so far
    bool finished = false;
};

gboolean OnPrinter(GtkPrinter* printer, gpointer data)
{
    auto* search = static_cast<Search*>(data);
    if (gtk_printer_is_virtual(printer) && !search->anyWillDo)
    {
        search->virtualOnly = true;
        return FALSE;
    }
    search->found = true;
    if (search->loop)
        g_main_loop_quit(search->loop);
    return TRUE;
}

void OnDone(gpointer data)
{
    auto* search = static_cast<Search*>(data);
    search->finished = true;
    if (search->loop)
        g_main_loop_quit(search->loop);
    else
        delete search;
}

gboolean OnTimeout(gpointer data)
{
    // Kept until removed after the wait, so its removal always finds it.
    g_main_loop_quit(static_cast<GMainLoop*>(data));
    return G_SOURCE_CONTINUE;
}
} // namespace SZK_LOCAL
} // namespace

bool PrinterAvailable(wxWindow* parent, bool withDialog)
{
    auto* search = new SZK_LOCAL::Search;
    search->anyWillDo = withDialog;
    bool found = false;
    bool virtualOnly = false;
    {
        // Nothing of the program runs while the service is asked (the
        // lock made first gives a running dialog its input back last).
        ModalInputLock keepLock;
        wxWindowDisabler disabler;
        wxBusyCursor busy;
        GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
        search->loop = loop;
        gtk_enumerate_printers(&SZK_LOCAL::OnPrinter, search, &SZK_LOCAL::OnDone, FALSE);
        const guint timer = g_timeout_add(SZK_LOCAL::kWaitMs, &SZK_LOCAL::OnTimeout, loop);
        if (!search->found && !search->finished)
            g_main_loop_run(loop);
        g_source_remove(timer);
        found = search->found;
        virtualOnly = search->virtualOnly;
        search->loop = nullptr;
        g_main_loop_unref(loop);
        // A search still running frees itself when it ends.
        if (search->finished)
            delete search;
    }
    if (!found && virtualOnly)
        wxMessageBox(_(L"Nie znaleziono drukarki: wydruk bezpośredni wymaga drukarki, a usługa drukowania "
                       L"ma tylko wydruk do pliku, wybierany w oknie wydruku („Drukuj”).\n"
                       L"Wydruk nie został wykonany."),
                     _(L"Błąd"), wxOK | wxICON_WARNING, parent);
    else if (!found)
        wxMessageBox(_(L"Nie znaleziono drukarki: usługa drukowania nie odpowiada lub nie ma w niej "
                       L"żadnej drukarki.\nWydruk nie został wykonany."),
                     _(L"Błąd"), wxOK | wxICON_WARNING, parent);
    return found;
}
} // namespace szk
