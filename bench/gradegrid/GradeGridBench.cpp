// The grade grid of a group of 35 pupils and 20 subjects: a stored grade
// list opened for editing as the grade-list window opens it (its kept
// dialog loaded and shown), from the user's event to the last paint, next to
// one start of the minimal frame (bench_minimal_frame) and to the engine
// commands the opening sends, run alone, in the same rounds; and the list
// opened into the grid and saved again, each timed, next to those commands. The list opens into the
// grade-list dialog the grade-list window keeps between openings (emptied first, as the window does; the list
// it held was dropped, untimed, when it closed), and, beside it, into a sheet made for it. In databases of
// the given numbers of generated persons (10k, 100k and 300k by default).
//
//   bench_grade_grid [RUNS] [PERSONS ...]
//
// Works on databases in the temp folder; needs a display.
#include "bench/support/GuiBenchSupport.h"
#include "bench/support/LastPaint.h"
#include "core/Reconnect.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "grades/gradelists/TFOcenyGrupa1.h"
#include "grades/grid/TPOcenyGrupa.h"
#include "grades/grid/wxGrid1.h"
#include <algorithm>

namespace
{
using GradeBenchClock = std::chrono::steady_clock;

constexpr int kGradeBenchPupils = 35;
constexpr int kGradeBenchSubjects = 20;

double GradeBenchMs(GradeBenchClock::time_point a, GradeBenchClock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

long GradeBenchId(const wxString& command)
{
    szk::TEngineQuery q;
    long id = 0;
    return q.SetId(command, id, false) ? id : 0;
}

struct GradeBenchGroup
{
    long group = 0, period = 0, registerList = 0, gradeList = 0;
};

// A group with its register and subject list, and a grade list with every
// grade filled, saved through the grid.
bool GradeBenchPrepare(GradeBenchGroup& g)
{
    g.group =
        GradeBenchId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"Klasa testowa\" PRZESTRZEN=\"GRUPA\" >"
                     "</GRUPA>");
    g.period = szk::GetCurrentSchoolPeriod(g.group);
    if (g.group == 0 || g.period == 0)
        return false;
    wxString persons;
    for (int i = 1; i <= kGradeBenchPupils; ++i)
    {
        const long pupil =
            GradeBenchId(szk::FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" "
                                            "IMIE=\"Anna\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" "
                                            "TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                            wxString::Format("Uczennica%02d", i), g.group));
        if (pupil == 0)
            return false;
        persons += szk::FormatCommand(
            "<KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"%d\" STATUS=\"1\" NAZWISKO=\"x\" IMIE=\"y\"/>", pupil, i);
    }
    if (!szk::bench::RunCommand(
            szk::FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" "
                               "ID_KATEGORIA=\"%ld\" TYP=\"1\" STATUS=\"1\" OPIS=\"1A\"/>",
                               g.period, g.group) +
            persons + "</KL_LISTA>"))
        return false;
    szk::TEngineQuery reg;
    if (!reg.GetId(
            szk::FormatCommand(
                "<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" TYP=\"1\" STATUS=\"1\"/>",
                g.group, g.period),
            g.registerList, false))
        return false;
    wxString lines;
    for (int s = 1; s <= kGradeBenchSubjects; ++s)
    {
        const long subject = GradeBenchId(
            szk::FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>",
                               wxString::Format("Przedmiot %02d", s)));
        if (subject == 0)
            return false;
        lines += szk::FormatCommand(
            "<PRZEDMIOT ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" "
            "OCENA_PROMOCJA=\"1\" ZAL_OCENA=\"1\" EGZAMIN_OCENA=\"1\" EGZ_PISEMNY_OCENA=\"1\" "
            "EGZ_LACZNA_OCENA=\"1\" PRACA_OCENA=\"1\" LICZBA=\"2\" FREKWENCJA=\"0\"/>",
            subject);
    }
    if (!szk::bench::RunCommand(
            szk::FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"%ld\"/>"
                               "<PRZEDM_LISTA_NOWA TYP=\"3\" PARINT1=\"1\" ID_OKRES=\"%ld\"/>",
                               g.group, g.period) +
            lines + "</PRZEDM_LISTA>"))
        return false;
    {
        wxDialog host(nullptr, wxID_ANY, "Oceny");
        auto* sheet = new szk::TPOcenyGrupa(&host);
        if (!sheet->InitNewList(g.registerList, g.group, g.period, szk::kGradeListSemesterGrades, 0))
            return false;
        szk::wxGrid1* grid = sheet->GetGrid();
        for (int r = 0; r < grid->GetNumberRows(); ++r)
        {
            grid->SetCellValue(r, 0, wxString::Format("%d", 60 + r));
            for (int c = 1; c < grid->GetNumberCols(); ++c)
                grid->SetCellValue(r, c, wxString::Format("%d", 1 + (r + c) % 6));
        }
        szk::TEngineQuery save;
        if (!save.ExecuteWrite(sheet->BuildSaveCommand(), false))
            return false;
    }
    szk::TEngineQuery id;
    return id.GetId(szk::FormatCommand("<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" "
                                       "TYP=\"2\" STATUS=\"1\"/>",
                                       g.group, g.period),
                    g.gradeList, false) &&
           g.gradeList != 0;
}

int GradeBenchAt(long persons, int runs)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "szk-gradegrid-bench" /
                                       ("persons-" + std::to_string(persons) + ".fdb");
    std::filesystem::remove(file);
    if (!szk::bench::OpenBenchDatabase(file, persons, 3940))
        return 2;
    GradeBenchGroup g;
    if (!GradeBenchPrepare(g))
        return 2;

    // The commands the grid sends to open the list, and its save, made once.
    long ownList = 0;
    {
        szk::TEngineQuery q;
        q.GetId(szk::FormatCommand(
                    "<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"5\" ID_OKRES=\"%ld\"/>",
                    g.gradeList, g.period),
                ownList, false);
    }
    long groupList = 0;
    {
        szk::TEngineQuery q;
        q.GetId(szk::FormatCommand(
                    "<GRUPA TYP_AKCJI=\"ID_LISTA_PRZEDMIOTOW\" ID_KATEGORIA=\"%ld\" TYP_LISTY=\"3\" "
                    "ID_OKRES=\"%ld\"/>",
                    g.group, g.period),
                groupList, false);
    }
    const std::vector<wxString> openCommands = {
        szk::FormatCommand("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"%ld\"/>", g.gradeList),
        szk::FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"5\" ID_OKRES=\"%ld\"/>",
                           g.gradeList, g.period),
        szk::FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", ownList),
        szk::FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>",
                           ownList),
        szk::FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"%ld\"/>", g.gradeList),
        szk::FormatCommand("<OCENA_LISTA TYP_AKCJI=\"LISTA_ROZW\" ID_KL_LISTA=\"%ld\"/>", g.gradeList),
        szk::FormatCommand("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"%ld\"/>", g.gradeList),
        szk::FormatCommand("<GRUPA TYP_AKCJI=\"ID_LISTA_PRZEDMIOTOW\" ID_KATEGORIA=\"%ld\" TYP_LISTY=\"3\" "
                           "ID_OKRES=\"%ld\"/>",
                           g.group, g.period),
        szk::FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>",
                           groupList),
    };
    // The save the window would send now: it names the list's current
    // change counter, so it is made anew (untimed) before each timed save.
    auto currentSave = [&g]() -> wxString
    {
        wxDialog host(nullptr, wxID_ANY, "Oceny");
        auto* sheet = new szk::TPOcenyGrupa(&host);
        return sheet->OpenList(g.gradeList) ? sheet->BuildSaveCommand() : wxString();
    };

    // The kept dialog, made once (its making timed once) as the grade-list
    // window makes it at its first editing.
    const auto madeStart = GradeBenchClock::now();
    szk::TFOcenyGrupa1 kept(nullptr);
    const double keptMadeMs = GradeBenchMs(madeStart, GradeBenchClock::now());
    if (!kept.LoadGradeList(g.gradeList))
        return 2;
    kept.Release();

    static szk::bench::PaintWatch watch;
    szk::bench::LastPaintDialogHook hook(watch);
    hook.Register();
    szk::bench::Sides paintedMinimal, paintedEngine;
    std::vector<double> madeMs, freshMs, openMs, saveMs, engineOpenMs, engineSaveMs;
    std::vector<double> openRatio, freshRatio, saveRatio;
    for (int i = 0; i < runs; ++i)
    {
        // The user's opening of the list for editing to its last paint, and
        // one start of the minimal frame, taking turns.
        double painted = -1, minimal = -1;
        const auto paint = [&]
        {
            painted = hook.Time(
                [&]
                {
                    kept.Reset();
                    if (kept.LoadGradeList(g.gradeList))
                        kept.ShowModal();
                });
            kept.Release();
        };
        if (i % 2)
        {
            minimal = szk::bench::MinimalFrameStartMs(watch);
            paint();
        }
        else
        {
            paint();
            minimal = szk::bench::MinimalFrameStartMs(watch);
        }
        if (painted < 0 || minimal < 0)
            return 2;
        double open = 0, fresh = 0, save = 0;
        auto window = [&]() -> bool
        {
            wxTheApp->Yield(true);
            auto t0 = GradeBenchClock::now();
            kept.Reset();
            if (!kept.LoadGradeList(g.gradeList))
                return false;
            auto t1 = GradeBenchClock::now();
            szk::TEngineQuery query;
            if (!query.ExecuteWrite(kept.GetSheet()->BuildSaveCommand(), false))
                return false;
            auto t2 = GradeBenchClock::now();
            open = GradeBenchMs(t0, t1);
            save = GradeBenchMs(t1, t2);
            // Closed: the window drops the list (untimed, as the user has left it).
            kept.Release();
            // The same list into a sheet made for it.
            wxDialog host(nullptr, wxID_ANY, "Oceny");
            wxTheApp->Yield(true);
            auto f0 = GradeBenchClock::now();
            auto* sheet = new szk::TPOcenyGrupa(&host);
            const auto made = GradeBenchClock::now();
            if (!sheet->OpenList(g.gradeList))
                return false;
            auto f1 = GradeBenchClock::now();
            madeMs.push_back(GradeBenchMs(f0, made));
            fresh = GradeBenchMs(f0, f1);
            return true;
        };
        double engineOpen = -1, engineSave = -1;
        auto engine = [&]() -> bool
        {
            engineOpen = szk::bench::TimeCommands(openCommands);
            const wxString saveCommand = currentSave();
            engineSave = saveCommand.empty() ? -1 : szk::bench::TimeCommands({saveCommand});
            return engineOpen > 0 && engineSave > 0;
        };
        // Sides alternate which goes first.
        if (!(i % 2 ? engine() && window() : window() && engine()))
            return 2;
        paintedMinimal.add(painted, minimal);
        paintedEngine.add(painted, engineOpen);
        openMs.push_back(open);
        freshMs.push_back(fresh);
        saveMs.push_back(save);
        engineOpenMs.push_back(engineOpen);
        engineSaveMs.push_back(engineSave);
        openRatio.push_back(open / engineOpen);
        freshRatio.push_back(fresh / engineOpen);
        saveRatio.push_back(save / engineSave);
    }
    auto spread = [](const std::vector<double>& v)
    {
        return wxString::Format("%.2f (%.2f-%.2f)", szk::bench::Median(v),
                                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    };
    std::printf("%ld persons, grade grid %d x %d (medians of %d rounds): kept dialog made once %.2f ms, "
                "opened in it %.2f ms, its engine calls alone %.2f ms; saved %.2f ms, its engine call alone "
                "%.2f ms; a sheet made %.2f ms, made and opened %.2f ms\n"
                "  open (kept dialog) ÷ engine calls: %s; made and opened ÷ engine calls: %s; save ÷ engine "
                "call: %s\n",
                persons, kGradeBenchPupils, kGradeBenchSubjects, runs, keptMadeMs, szk::bench::Median(openMs),
                szk::bench::Median(engineOpenMs), szk::bench::Median(saveMs),
                szk::bench::Median(engineSaveMs), szk::bench::Median(madeMs), szk::bench::Median(freshMs),
                spread(openRatio).utf8_str().data(), spread(freshRatio).utf8_str().data(),
                spread(saveRatio).utf8_str().data());
    paintedMinimal.print("the list opened for editing, the user's event to the last paint",
                         "kept dialog loaded and shown, to its last paint", "bench_minimal_frame start");
    paintedEngine.print("the same against the engine calls of the opening", "to its last paint",
                        "its engine calls alone (raw calls)");
    hook.Unregister();
    return 0;
}

int GradeBenchMain(int argc, char** argv)
{
    return szk::bench::RunAtSizes(argc, argv, GradeBenchAt);
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, GradeBenchMain, false);
}
