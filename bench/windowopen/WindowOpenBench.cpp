// The pupil's record dialog, the definable report dialog and the group
// e-mail dialog (its first opening apart) opened from the main window's side
// tree as the operator opens them, over a generated database: the time from
// the item's dispatch to the dialog shown and painted, the engine calls made
// meanwhile, and a minimal frame (one frame with one HTML window) built and
// painted in the same run.
//
//   [SZK_BENCH_ONLY=NAME] bench_window_open [RUNS] [PERSONS ...]
//
// SZK_BENCH_ONLY keeps the dialogs whose name begins with NAME; SZK_BENCH_COUNT
// prints each dialog's count of windows.
#include "bench/support/GuiBenchSupport.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/MainWindowHost.h"
#include "core/TSessionOperator.h"
#include "shell/TMain.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

namespace
{
namespace SZK_LOCAL
{
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The thread's processor time, ms: steadier than the wall clock on a loaded
// machine (the X server's share left out).
double CpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The adapter with the time spent in the engine library added up.
class TimedAdapter : public szk::DllCom
{
public:
    double engineMs = 0;
    wxString CallCommand(const wxString& request) override
    {
        const auto t0 = Clock::now();
        wxString answer = DllCom::CallCommand(request);
        engineMs += Since(t0);
        return answer;
    }
};

void Paint(wxWindow* window)
{
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->Yield(true);
        window->Update();
    }
}

int Count(wxWindow* window)
{
    int n = 1;
    for (wxWindow* child : window->GetChildren())
        n += Count(child);
    return n;
}

// A record or report dialog shown and painted, then cancelled; message boxes
// are answered.
class OpenTimer : public wxModalDialogHook
{
public:
    Clock::time_point start;
    double startCpu = 0;
    double shownMs = -1, shownCpuMs = -1;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxMessageDialogBase*>(dialog) || shownMs >= 0)
            return wxID_CANCEL;
        dialog->Show();
        Paint(dialog);
        shownMs = Since(start);
        shownCpuMs = CpuNow() - startCpu;
        if (std::getenv("SZK_BENCH_COUNT"))
            std::fprintf(stderr, "%s: %d windows\n", dialog->GetTitle().utf8_str().data(), Count(dialog));
        dialog->Hide();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Wall and processor time.
std::pair<double, double> MinimalFrameMs()
{
    const auto t0 = Clock::now();
    const double c0 = CpuNow();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Minimal", wxDefaultPosition, wxSize(800, 600));
    auto* html = new wxHtmlWindow(frame);
    html->SetPage("<html><body><h1>Start</h1><p>Strona startowa</p></body></html>");
    frame->Show();
    Paint(frame);
    const std::pair<double, double> ms{Since(t0), CpuNow() - c0};
    frame->Destroy();
    wxTheApp->Yield(true);
    return ms;
}

long Scalar(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    long out = 0;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        out = long(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

struct Figures
{
    std::vector<double> shown, cpu, engine;
};

int AtSize(TimedAdapter& adapter, long persons, int runs)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "szk-window-open-bench" /
                                       ("persons-" + std::to_string(persons) + ".fdb");
    if (!szk::bench::OpenBenchDatabase(file, persons, 11) || !szk::LoadDictionaries())
        return 2;
    const std::string path = file.string();
    const long pupil = Scalar(path, "SELECT ID_KLIENT FROM KLIENT WHERE TYP = 3 AND STATUS = 1 "
                                    "ORDER BY ID_KLIENT LIMIT 1 OFFSET 77");
    const long group = Scalar(path, "SELECT ID_KATEGORIA FROM KLIENT WHERE TYP = 3 AND STATUS = 1 "
                                    "GROUP BY ID_KATEGORIA ORDER BY count(*) DESC LIMIT 1");
    auto* main = new szk::TMain(nullptr, wxID_ANY);
    main->SetSize(wxSize(1280, 800));
    main->Show();
    Paint(main);
    main->currentOperatorId = szk::SessionOperator.id;
    // The pupil's page first, as the operator reaches the pupil's record.
    main->ShowRecordPage(szk::RecordPage::Pupil, pupil);
    Paint(main);

    OpenTimer timer;
    timer.Register();
    std::map<std::string, Figures> figures;
    std::vector<double> minimal, minimalCpu;
    const std::pair<const char*, long> items[] = {{"Dane ucznia", szk::TreePupilEdit},
                                                  {"Raport definiowany", szk::TreeDefinableReport},
                                                  {"E-mail do grupy", szk::TreeGroupMail},
                                                  {"E-mail do rodzicow grupy", szk::TreeGroupParentsMail}};
    const char* only = std::getenv("SZK_BENCH_ONLY");
    for (int run = 0; run <= runs; ++run)
    {
        const auto [frame, frameCpu] = MinimalFrameMs();
        if (run > 0)
        {
            minimal.push_back(frame);
            minimalCpu.push_back(frameCpu);
        }
        for (const auto& [name, item] : items)
        {
            if (only && !wxString::FromUTF8(name).StartsWith(wxString::FromUTF8(only)))
                continue;
            main->currentGroupId = group;
            main->currentClientId = pupil;
            adapter.engineMs = 0;
            timer.shownMs = -1;
            timer.start = Clock::now();
            timer.startCpu = CpuNow();
            main->GetSideTreeDispatcher().Dispatch(item);
            if (timer.shownMs < 0)
            {
                std::fprintf(stderr, "%s did not open\n", name);
                return 1;
            }
            // The first round is the session's first opening.
            const std::string key = run == 0 ? std::string(name) + " (first)" : std::string(name);
            figures[key].shown.push_back(timer.shownMs);
            figures[key].cpu.push_back(timer.shownCpuMs);
            figures[key].engine.push_back(adapter.engineMs);
            wxTheApp->Yield(true);
        }
    }
    timer.Unregister();
    std::printf("-- %ld persons (pupil %ld, group %ld), median of %d, ms (wall, this thread's cpu)\n",
                persons, pupil, group, runs);
    std::printf("  %-34s %8.1f %8.1f\n", "minimal frame, in this process", szk::bench::Median(minimal),
                szk::bench::Median(minimalCpu));
    for (const auto& [name, f] : figures)
        std::printf("  %-34s %8.1f %8.1f shown, %7.1f engine\n", name.c_str(), szk::bench::Median(f.shown),
                    szk::bench::Median(f.cpu), szk::bench::Median(f.engine));
    main->Destroy();
    wxTheApp->Yield(true);
    szk::bench::RunCommand("<BAZA_ZAMKNIJ/>");
    return 0;
}

int BenchMain(int argc, char** argv)
{
    const wxString settings = wxFileName::CreateTempFileName("szk-window-open");
    delete wxConfigBase::Set(new wxFileConfig("", "", settings, "", wxCONFIG_USE_LOCAL_FILE));
    static TimedAdapter adapter;
    szk::MainEngineAdapter = &adapter;
    const int rc = szk::bench::RunAtSizes(
        argc, argv, [&](long persons, int runs) { return AtSize(adapter, persons, runs); });
    wxRemoveFile(settings);
    return rc;
}
} // namespace SZK_LOCAL
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, SZK_LOCAL::BenchMain);
}
