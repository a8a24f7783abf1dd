/*
 * Works through a list of ready/act steps from a GLib timeout of 50 ms on the default main
 * context, which modal loops run as well. A tick looks only at the step numbered next and acts
 * once that step is ready. An act may open a modal dialog and return only after it closes; ticks
 * inside that dialog's loop go on with the following steps. After 30 seconds the ticks cancel
 * dialogs instead.
 */
#include "tests/support/RealDialogSteps.h"
#include "tests/support/PrintBackends.h"
#include "tests/support/RealDialogs.h"
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/time.h>

namespace szk::test
{
RealDialogSteps::RealDialogSteps(std::vector<Step> steps) : steps(std::move(steps))
{
    started = wxGetLocalTimeMillis();
    source = g_timeout_source_new(50);
    // GLib blocks a source while its own callback runs unless it may recurse; without this, an act
    // that opens a modal dialog would stop the steps meant to answer it.
    g_source_set_can_recurse(source, TRUE);
    g_source_set_callback(source, reinterpret_cast<GSourceFunc>(&RealDialogSteps::Tick), this, nullptr);
    g_source_attach(source, nullptr);
}

RealDialogSteps::~RealDialogSteps()
{
    // Destroying detaches the timer, so no later tick gets a dangling this; the unref then drops
    // the reference held since creation.
    g_source_destroy(source);
    g_source_unref(source);
}

GtkPrintUnixDialog* RealDialogSteps::PrintDialog()
{
    GtkPrintUnixDialog* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item && !found; item = item->next)
        if (GTK_IS_PRINT_UNIX_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
            found = GTK_PRINT_UNIX_DIALOG(item->data);
    g_list_free(windows);
    return found;
}

std::vector<RealDialogSteps::Step> RealDialogSteps::PrintToFile(const wxString& pdf, bool* offeredAll)
{
    return std::vector<Step>{
        {[] { return PrintDialog() != nullptr; },
         [pdf, offeredAll]
         {
             GtkPrintUnixDialog* dialog = PrintDialog();
             GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
             if (offeredAll)
                 *offeredAll = gtk_print_settings_get_print_pages(settings) == GTK_PRINT_PAGES_ALL;
             gchar* uri = g_filename_to_uri(pdf.utf8_str(), nullptr, nullptr);
             gtk_print_settings_set_printer(settings, FilePrinterName());
             gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
             gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
             gtk_print_unix_dialog_set_settings(dialog, settings);
             g_free(uri);
             // The dialog hands out a settings object the caller owns, so it is released here,
             // after it was given back to the dialog.
             g_object_unref(settings);
         }},
        {[]
         {
             // GTK may list its printers some time after the dialog appears, so OK waits until the
             // file printer is really the selected one.
             GtkPrintUnixDialog* dialog = PrintDialog();
             GtkPrinter* printer = dialog ? gtk_print_unix_dialog_get_selected_printer(dialog) : nullptr;
             return printer && wxString::FromUTF8(gtk_printer_get_name(printer)) ==
                                   wxString::FromUTF8(FilePrinterName());
         },
         [] { gtk_dialog_response(GTK_DIALOG(PrintDialog()), GTK_RESPONSE_OK); }}};
}

int RealDialogSteps::Tick(void* data)
{
    auto* self = static_cast<RealDialogSteps*>(data);
    if (self->givenUp || wxGetLocalTimeMillis() - self->started > 30000)
    {
        self->GiveUp();
        return G_SOURCE_CONTINUE;
    }
    if (self->next >= self->steps.size())
        return G_SOURCE_CONTINUE;
    const Step& step = self->steps[self->next];
    if ((step.fromTop && self->running > 0) || !step.ready())
        return G_SOURCE_CONTINUE;
    // Advanced before act, because ticks nested in act would otherwise run the same step again.
    // While act runs, running is at least 1 and holds back fromTop steps.
    ++self->next;
    ++self->running;
    step.act();
    --self->running;
    return G_SOURCE_CONTINUE;
}

void RealDialogSteps::GiveUp()
{
    // Only the first call reports; later ticks keep cancelling, since closing one dialog can leave
    // an outer one open.
    if (!givenUp)
        ADD_FAILURE() << "dialog step " << next << " did not come up";
    givenUp = true;
    constexpr int kCancel = -6;
    if (GtkPrintUnixDialog* print = PrintDialog())
        gtk_dialog_response(GTK_DIALOG(print), kCancel);
    else if (!AnswerNativeMessageBox(kCancel))
        if (auto* dialog = TopModal<wxDialog>())
            dialog->EndModal(wxID_CANCEL);
}
} // namespace szk::test
