/*
 * Switches GTK's print backends for a scope by changing the process-wide default settings, and
 * uses that switch to find the name of the file printer. Scopes must nest, as each puts back the
 * value it found.
 */
#include "tests/support/PrintBackends.h"
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <string>

namespace szk::test
{
namespace
{
gboolean PrintBackendsFileOne(GtkPrinter* printer, gpointer data)
{
    if (!gtk_printer_is_virtual(printer))
        return FALSE;
    *static_cast<std::string*>(data) = gtk_printer_get_name(printer);
    // TRUE ends the enumeration, so the first virtual printer's name is kept.
    return TRUE;
}
} // namespace

ScopedPrintBackends::ScopedPrintBackends(const char* backends)
{
    GtkSettings* settings = gtk_settings_get_default();
    // g_object_get hands over a copy of the string, freed in the destructor.
    g_object_get(settings, "gtk-print-backends", &previous, nullptr);
    g_object_set(settings, "gtk-print-backends", backends, nullptr);
}

ScopedPrintBackends::~ScopedPrintBackends()
{
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", previous, nullptr);
    g_free(previous);
}

const char* FilePrinterName()
{
    // Looked up on the first call only; the static string keeps the returned pointer valid.
    static const std::string name = []
    {
        ScopedPrintBackends onlyFile("file");
        std::string found;
        // The file service answers at once: waiting cannot hang.
        gtk_enumerate_printers(&PrintBackendsFileOne, &found, nullptr, TRUE);
        return found;
    }();
    return name.c_str();
}
} // namespace szk::test
