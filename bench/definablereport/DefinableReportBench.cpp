// Statistics and reports over a generated database, logged in for real:
//  - the definable report ("Raport definiowany") with 15 columns ticked and
//    two condition rows, from the dialog's OK (its command and description
//    built) to the filled list page ("Raport", shown first and filled in
//    the background as the main window shows it), next to the same RAPORT
//    TYP="DEFINIOWANY" command alone as a raw engine call;
// (The SIO export of the teaching staff has a benchmark of its own: bench_sio_export.)
// The sides take turns in going first (a first round warms both and is not
// counted); ours ÷ baseline is the median of the rounds' ratios with their
// spread (min–max).
//
//   bench_definable_report [RUNS] [PERSONS ...]     (5 runs; 10k, 100k and 300k persons by default)
//
// Each size has its database in the temp folder's szk-definable-report-bench
// (persons by scripts/generate-test-persons.py), made once and reused. Needs
// a display (xvfb-run -a).
#include "bench/support/DefinableReportFill.h"
#include "bench/support/GuiBenchSupport.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/TEngineQuery.h"
#include "reports/definable/TFRaportDef.h"
#include "reports/definable/TPRapFiltr.h"
#include "reports/definable/TPRapKolumny.h"
#include "shell/TPListWindow.h"

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/utils.h>

namespace
{
using ReportBenchClock = std::chrono::steady_clock;

double ReportBenchMs(ReportBenchClock::time_point since)
{
    return std::chrono::duration<double, std::milli>(ReportBenchClock::now() - since).count();
}

int ReportBenchFailed(const char* what)
{
    std::fprintf(stderr, "failed: %s: %s\n", what, szk::LastEngineMessage.utf8_str().data());
    return 2;
}

using szk::bench::Sides;

int DefinableReport(wxFrame* frame, int runs)
{
    Sides sides;
    long rows = 0;
    wxString command;
    std::vector<double> queried;
    for (int round = 0; round <= runs; ++round)
    {
        // The dialog filled before the timing starts, as the user does.
        auto* dialog = new szk::TFRaportDef(frame);
        if (!szk::bench::FillDefinableReportDialog(*dialog))
            return ReportBenchFailed("the dialog's columns and conditions");
        const bool oursFirst = round % 2 == 0;
        double ours = 0, alone = 0;
        for (int side = 0; side < 2; ++side)
        {
            if ((side == 0) == oursFirst)
            {
                // From OK to the page, as the opener shows it.
                const auto t0 = ReportBenchClock::now();
                command = dialog->BuildReportCommand();
                const wxString header = dialog->GetFilterDescription();
                auto* page = new szk::TPListWindow(frame);
                // Shown first and filled as the list page of the main
                // window is.
                page->SetSize(frame->GetClientSize());
                page->SetHeader(_("Raport definiowany"), header);
                const bool loaded = page->LoadShowingProgress(command) == szk::TProgressStrip::Outcome::Done;
                page->GetList()->Update();
                ours = ReportBenchMs(t0);
                rows = page->GetList()->GetItemCount();
                page->Destroy();
                wxYield();
                if (!loaded)
                    return ReportBenchFailed("the report page");
            }
            else if ((alone = szk::bench::TimeCommands(
                          {command.empty() ? dialog->BuildReportCommand() : command})) < 0)
                return ReportBenchFailed("RAPORT DEFINIOWANY");
        }
        dialog->Destroy();
        wxYield();
        // The step the page takes first: the command through the client's
        // query (answer parsed).
        const auto t0 = ReportBenchClock::now();
        szk::TEngineQuery query;
        if (!query.Execute(command, false, false))
            return ReportBenchFailed("RAPORT DEFINIOWANY");
        if (round > 0)
        {
            sides.add(ours, alone);
            queried.push_back(ReportBenchMs(t0));
        }
    }
    std::printf("  the report lists %ld pupils\n", rows);
    sides.print("definable report, 15 columns, two conditions (target within 1.5x)",
                "from OK to the page (command, page, list filled)", "RAPORT DEFINIOWANY alone (raw call)");
    std::printf("    of which the command through the client's query (answer parsed) %.1f ms\n",
                szk::bench::Median(queried));
    return 0;
}

int ReportBenchMain(int argc, char** argv)
{
    std::printf("reports, ours against the baseline in the same run; sides alternate, the first round\n"
                "not counted; wall time\n");
    wxFrame* frame = nullptr;
    return szk::bench::RunAtSizes(
        argc, argv,
        [&](long persons, int runs)
        {
            if (!frame)
            {
                frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1200, 800));
                frame->Show();
                for (int i = 0; i < 20; ++i)
                {
                    wxYield();
                    wxMilliSleep(10);
                }
            }
            const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                               "szk-definable-report-bench" /
                                               ("persons-" + std::to_string(persons) + ".fdb");
            if (!szk::bench::OpenBenchDatabase(file, persons, 7))
                return ReportBenchFailed("database");
            std::printf("-- %ld persons\n", persons);
            if (const int rc = DefinableReport(frame, runs); rc != 0)
                return rc;
            std::fflush(stdout);
            return szk::bench::RunCommand("<BAZA_ZAMKNIJ/>") ? 0 : ReportBenchFailed("close");
        });
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, ReportBenchMain);
}
