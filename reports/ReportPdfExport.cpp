/*
 * Exports a report to PDF by running a GTK print operation. ExportReportToPdf sets up the paper
 * and the page count, then GTK calls DrawPdfPage for the pages in turn, where a wxGCDC over GTK's
 * cairo context lets the writer draw as on any other wxDC. The writer's current page moves along
 * with the export.
 */
#include "reports/ReportPdfExport.h"
#include "reports/wxReportWriter.h"
#include <gtk/gtk.h>
#include <memory>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

namespace szk
{
namespace
{
struct ExportRun
{
    wxReportWriter* writer;
};

void DrawPdfPage(GtkPrintOperation*, GtkPrintContext* context, gint page, gpointer data)
{
    auto* run = static_cast<ExportRun*>(data);
    cairo_t* cairo = gtk_print_context_get_cairo_context(context);
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
    if (!cairo || !renderer)
        return;
    wxGraphicsContext* graphics = renderer->CreateContextFromNativeContext(cairo);
    if (!graphics)
        return;
    wxGCDC dc(graphics);
    // The objects are laid out in screen units (96 per inch); the page is
    // in points.
    const double scale = gtk_print_context_get_dpi_x(context) / 96.0;
    // At 72 dpi the scale is 0.75, so 96 units, one inch, become 72 points.
    dc.SetUserScale(scale, scale);
    // GTK counts pages from 0, the writer from 1.
    run->writer->SetCurrentPage(page + 1);
    run->writer->DrawPage(dc);
}
} // namespace

bool ExportReportToPdf(wxReportWriter& writer, const wxString& path, const wxSize& paperMm)
{
    const int pages = writer.GetPageCount();
    if (pages <= 0 || path.empty())
        return false;
    GtkPrintOperation* operation = gtk_print_operation_new();
    GtkPageSetup* setup = gtk_page_setup_new();
    GtkPaperSize* paper =
        gtk_paper_size_new_custom("szk-report", "report", paperMm.x, paperMm.y, GTK_UNIT_MM);
    gtk_page_setup_set_paper_size(setup, paper);
    gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_PORTRAIT);
    // Zero margins, with the full page in use, put the origin at the paper's corner, so GTK adds
    // no offset of its own.
    for (auto side : {&gtk_page_setup_set_top_margin, &gtk_page_setup_set_bottom_margin,
                      &gtk_page_setup_set_left_margin, &gtk_page_setup_set_right_margin})
        (*side)(setup, 0, GTK_UNIT_MM);
    gtk_print_operation_set_default_page_setup(operation, setup);
    gtk_print_operation_set_use_full_page(operation, TRUE);
    gtk_print_operation_set_unit(operation, GTK_UNIT_POINTS);
    gtk_print_operation_set_n_pages(operation, pages);
    gtk_print_operation_set_export_filename(operation, path.utf8_str());
    // A local is enough here, because gtk_print_operation_run returns only after the export;
    // asynchronous runs are off by default.
    ExportRun run{&writer};
    g_signal_connect(operation, "draw-page", G_CALLBACK(DrawPdfPage), &run);
    GError* error = nullptr;
    const GtkPrintOperationResult result =
        gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, &error);
    if (error)
        g_error_free(error);
    gtk_paper_size_free(paper);
    g_object_unref(setup);
    g_object_unref(operation);
    return result == GTK_PRINT_OPERATION_RESULT_APPLY && wxFileExists(path);
}
} // namespace szk
