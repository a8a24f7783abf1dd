// Pages per second: an XML print document of 200 pages of tables read by the
// template report and exported to PDF through GTK printing, next to the
// toolkit's HTML printout of the same rows exported the same way. The two
// run in turn for a few rounds (the first argument, 3 by default); ours ÷
// baseline is the median of the rounds' ratios of the time per page.
#include "bench/support/BenchCommon.h"
#include "core/ProgramTempFolder.h"
#include "reports/myReport.h"
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtk/gtk.h>
#include <vector>
#include <wx/app.h>
#include <wx/dcgraph.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/html/htmprint.h>
#include <wx/init.h>

namespace
{
constexpr int kPages = 200;
constexpr int kRows = 40;

// Page breaks go between tables, so 200 pages take 199 breaks. The pupil number runs on across
// pages: row 0 of page 1 is pupil 40, as in row 40 of the HTML.
wxString Document()
{
    wxString xml = "<DOKUMENT><STRONA rozmiar='A4'/><RAPORT><MARGINES x='0' y='0'/>";
    for (int page = 0; page < kPages; ++page)
    {
        if (page > 0)
            xml += "<KONIEC_STRONY/>";
        xml += "<TABELA x='15' y='20' w='6.5' k='45'>";
        for (int row = 0; row < kRows; ++row)
            xml += wxString::Format("<TR><POLE>Uczeń %d</POLE><POLE>Klasa %d</POLE><POLE>%d,50 zł</POLE>"
                                    "<POLE>2026-12-%02d</POLE></TR>",
                                    page * kRows + row, row % 8 + 1, row * 10, row % 28 + 1);
        xml += "</TABELA>";
    }
    return xml + "</RAPORT></DOKUMENT>";
}

// One table of 200 * 40 = 8000 rows without page breaks; the toolkit's printout divides it into
// pages itself, so the page count may differ from the report's. The amount starts again after 40
// rows, as in the document: row 41 has 10,50.
wxString Html()
{
    wxString html = "<html><body><table border=0>";
    for (int row = 0; row < kPages * kRows; ++row)
        html += wxString::Format(
            "<tr><td>Uczeń %d</td><td>Klasa %d</td><td>%d,50 zł</td><td>2026-12-%02d</td></tr>", row,
            row % 8 + 1, (row % kRows) * 10, row % 28 + 1);
    return html + "</table></body></html>";
}

// Carries the printout through the untyped data pointer of the GTK signals. It does not own it;
// both live in HtmlToPdf until the print run is over.
struct HtmlRun
{
    wxHtmlPrintout* printout;
};

// Handler of begin-print: sets the printout up for A4 and finds the page count. Device context and
// sizes must be set before OnPreparePrinting, which lays the text out with them.
void BeginHtml(GtkPrintOperation* operation, GtkPrintContext* context, gpointer data)
{
    auto* run = static_cast<HtmlRun*>(data);
    wxGraphicsContext* graphics = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(
        gtk_print_context_get_cairo_context(context));
    // The printout keeps the pointer after this function returns, so the context must outlive the
    // call. It is freed when the next run begins, and DrawHtml sets its own in the meantime.
    static wxGCDC* dc = nullptr;
    delete dc;
    dc = new wxGCDC(graphics);
    run->printout->SetDC(dc);
    run->printout->SetPageSizeMM(210, 297);
    // One pixel is one point, 1/72 inch: 210 mm gives 595 and 297 mm gives 841 after cutting off
    // the fraction. The printer resolution of 72 below must agree with this.
    run->printout->SetPageSizePixels(int(210 / 25.4 * 72), int(297 / 25.4 * 72));
    run->printout->SetPPIScreen(96, 96);
    run->printout->SetPPIPrinter(72, 72);
    run->printout->SetPaperRectPixels(wxRect(0, 0, int(210 / 25.4 * 72), int(297 / 25.4 * 72)));
    run->printout->OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    run->printout->GetPageInfo(&minPage, &maxPage, &from, &to);
    gtk_print_operation_set_n_pages(operation, maxPage);
}

// Handler of draw-page, called once for each page. GTK counts pages from 0 and the printout from
// 1. The context is local, so it is taken back from the printout before it goes out of scope.
void DrawHtml(GtkPrintOperation*, GtkPrintContext* context, gint page, gpointer data)
{
    auto* run = static_cast<HtmlRun*>(data);
    wxGraphicsContext* graphics = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(
        gtk_print_context_get_cairo_context(context));
    wxGCDC dc(graphics);
    run->printout->SetDC(&dc);
    run->printout->OnPrintPage(page + 1);
    run->printout->SetDC(nullptr);
}

int HtmlToPdf(const wxString& path)
{
    wxHtmlPrintout printout("bench");
    printout.SetHtmlText(Html());
    HtmlRun run{&printout};
    GtkPrintOperation* operation = gtk_print_operation_new();
    // A provisional count, as GTK wants one before drawing starts; BeginHtml puts the real number
    // in its place.
    gtk_print_operation_set_n_pages(operation, 1);
    gtk_print_operation_set_export_filename(operation, path.utf8_str());
    g_signal_connect(operation, "begin-print", G_CALLBACK(BeginHtml), &run);
    g_signal_connect(operation, "draw-page", G_CALLBACK(DrawHtml), &run);
    // Exports without a dialog and returns when the export is done, so the handlers can use the
    // local printout and run.
    gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, nullptr);
    int pages = 0;
    // Read before the unref, which may free the operation.
    g_object_get(operation, "n-pages", &pages, nullptr);
    g_object_unref(operation);
    return pages;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

using szk::bench::Median;

} // namespace

int main(int argc, char** argv)
{
    // The texts here are UTF-8 literals.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    wxApp::SetInstance(new wxApp);
    // The toolkit gets no arguments: the rounds are the benchmark's.
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const wxString folder = wxFileName::GetTempDir();
    // Built once, before the clocks start, and read anew by the report in each round.
    const wxString document = Document();
    // Time per page of each side, the sides taking turns in going first.
    szk::bench::Sides perPage;
    std::vector<double> readTimes;
    int reportPages = 0, htmlPages = 0;
    bool saved = true;
    for (int round = 0; round < rounds; ++round)
    {
        double reportSeconds = 0, htmlSeconds = 0;
        const auto ours = [&]
        {
            const auto start = std::chrono::steady_clock::now();
            auto* report = new szk::myReport(nullptr);
            report->BuildFromText(document);
            // The reading time is a part of the report's total, as both are measured from the same
            // start.
            readTimes.push_back(Seconds(start));
            // PrintToFile stands left of && so that it runs even after an earlier round has
            // failed; saved stays false from the first failure on.
            saved = report->PrintToFile(folder + "/bench-report.pdf") && saved;
            reportSeconds = Seconds(start);
            reportPages = report->GetPageCount();
            // Destroy can leave the deletion for idle time, and no event loop runs here, so
            // ProcessIdle lets the report go before the next measurement.
            report->Destroy();
            wxTheApp->ProcessIdle();
        };
        const auto html = [&]
        {
            const auto start = std::chrono::steady_clock::now();
            htmlPages = HtmlToPdf(folder + "/bench-html.pdf");
            htmlSeconds = Seconds(start);
        };
        // Round 0 starts with the report and round 1 with the HTML, so an advantage of going first
        // or second does not stay with one side.
        if (round % 2)
        {
            html();
            ours();
        }
        else
        {
            ours();
            html();
        }
        // A side without pages would mean a division by zero, so such a round is left out. Times
        // are in milliseconds per page: 2 s for 200 pages is 10.
        if (reportPages > 0 && htmlPages > 0)
            perPage.add(reportSeconds / reportPages * 1000, htmlSeconds / htmlPages * 1000);
    }
    const std::string what = "PDF export, report writer " + std::to_string(reportPages) +
                             " pages, HTML printing " + std::to_string(htmlPages) + " pages" +
                             (saved ? "" : " (PDF not written)");
    perPage.print(what.c_str(), "report writer, per page", "the toolkit's HTML printing, per page");
    // Median over the rounds, in seconds for the whole document, unlike the per-page figures above
    // it.
    std::printf("    of which the document read %.2f s\n", Median(readTimes));
    wxRemoveFile(folder + "/bench-report.pdf");
    wxRemoveFile(folder + "/bench-html.pdf");
    // std::_Exit does not promise to flush the standard streams, so the results could be lost when
    // stdout is a pipe or a file.
    std::fflush(stdout);
    // The run ends here, without the toolkit's clean-up: the private
    // temporary folder goes first.
    szk::RemoveProgramTempFolder();
    std::_Exit(saved ? 0 : 1);
}
