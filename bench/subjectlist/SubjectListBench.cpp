// A group's subject list of 40 subjects opened as the user opens it
// ("Przedmioty" of the group: the kept window loaded and shown), from the
// user's event to the last paint, next to one start of the minimal frame
// (bench_minimal_frame) and to the engine commands the window sends, run
// alone, in the same rounds; and its window made and the list opened in it,
// and the list opened in the kept window, timed next to those commands. In
// databases of the given numbers of generated persons (10k, 100k and 300k by
// default).
//
//   bench_subject_list [RUNS] [PERSONS ...]
//
// Works on databases in the temp folder; needs a display.
#include "bench/support/GuiBenchSupport.h"
#include "bench/support/LastPaint.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "grades/subjectlists/SubjectListOpeners.h"
#include "grades/subjectlists/TFPrzedmiotLista.h"
#include <algorithm>
#include <wx/app.h>

namespace
{
using SubjectListBenchClock = std::chrono::steady_clock;

constexpr int kSubjectListBenchSubjects = 40;
constexpr int kSubjectListBenchType = 3;

double SubjectListBenchMs(SubjectListBenchClock::time_point a, SubjectListBenchClock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

long SubjectListBenchId(const wxString& command)
{
    szk::TEngineQuery q;
    long id = 0;
    return q.SetId(command, id, false) ? id : 0;
}

// A group with its subject list of every subject, as the list window saves it.
bool SubjectListBenchPrepare(long& group, long& period)
{
    group = SubjectListBenchId(
        "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"Klasa testowa\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
    period = szk::GetCurrentSchoolPeriod(group);
    if (group == 0 || period == 0)
        return false;
    wxString lines;
    for (int s = 1; s <= kSubjectListBenchSubjects; ++s)
    {
        const long subject = SubjectListBenchId(
            szk::FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>",
                               wxString::Format("Przedmiot %02d", s)));
        if (subject == 0)
            return false;
        lines += szk::FormatCommand(
            "<PRZEDMIOT ID_PRZEDMIOT=\"%ld\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" OCENA_PROMOCJA=\"1\" "
            "ZAL_OCENA=\"1\" EGZAMIN_OCENA=\"1\" EGZ_PISEMNY_OCENA=\"1\" EGZ_LACZNA_OCENA=\"1\" "
            "PRACA_OCENA=\"1\" LICZBA=\"2\" FREKWENCJA=\"0\"/>",
            subject);
    }
    return szk::bench::RunCommand(
        szk::FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"%ld\"/>"
                           "<PRZEDM_LISTA_NOWA TYP=\"%d\" PARINT1=\"1\" ID_OKRES=\"%ld\"/>",
                           group, kSubjectListBenchType, period) +
        lines + "</PRZEDM_LISTA>");
}

// The kept window's opening, a function of its own for profiles.
[[gnu::noinline]] bool SubjectListBenchKeptOpen(long group, long period, szk::TFPrzedmiotLista*& editor)
{
    editor = &szk::TFPrzedmiotLista::Kept(nullptr);
    return editor->OpenGroupList(group, period, kSubjectListBenchType) &&
           editor->GetList()->GetItemCount() == kSubjectListBenchSubjects;
}

int SubjectListBenchAt(long persons, int runs)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "szk-subjectlist-bench" /
                                       ("persons-" + std::to_string(persons) + ".fdb");
    std::filesystem::remove(file);
    if (!szk::bench::OpenBenchDatabase(file, persons, 3940))
        return 2;
    long group = 0, period = 0;
    if (!SubjectListBenchPrepare(group, period))
        return 2;
    long listId = 0;
    {
        szk::TEngineQuery q;
        if (!q.GetId(szk::FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\" "
                                        "ID_OKRES=\"%ld\" STATUS=\"1\"/>",
                                        group, kSubjectListBenchType, period),
                     listId, false) ||
            listId == 0)
            return 2;
    }
    // The commands the window sends to open the group's list, made once.
    const std::vector<wxString> openCommands = {
        szk::FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\" ID_OKRES=\"%ld\" "
                           "STATUS=\"1\"/>",
                           group, kSubjectListBenchType, period),
        szk::FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", listId),
        szk::FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_KLIENT=\"%ld\" TYP=\"%d\" "
                           "ID_OKRES=\"%ld\" STATUS=\"1\"/>",
                           group, kSubjectListBenchType, period),
    };

    static szk::bench::PaintWatch watch;
    szk::bench::LastPaintDialogHook hook(watch);
    hook.Register();
    szk::bench::Sides paintedMinimal, paintedEngine;
    std::vector<double> madeMs, openMs, keptMs, engineMs, ratio, loadRatio, keptRatio;
    for (int i = 0; i < runs; ++i)
    {
        // The user's opening to its last paint, and one start of the minimal
        // frame, taking turns.
        double painted = -1, minimal = -1;
        const auto paint = [&] { painted = hook.Time([&] { szk::OpenCurrentSubjectList(nullptr, group); }); };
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
        double open = 0, made = 0;
        auto window = [&]() -> bool
        {
            wxTheApp->Yield(true);
            const auto t0 = SubjectListBenchClock::now();
            auto* editor = new szk::TFPrzedmiotLista(nullptr);
            const auto t1 = SubjectListBenchClock::now();
            const bool loaded = editor->OpenGroupList(group, period, kSubjectListBenchType) &&
                                editor->GetList()->GetItemCount() == kSubjectListBenchSubjects;
            const auto t2 = SubjectListBenchClock::now();
            editor->Destroy();
            wxTheApp->Yield(true);
            made = SubjectListBenchMs(t0, t1);
            open = SubjectListBenchMs(t0, t2);
            return loaded;
        };
        // The opening the side tree makes: the kept window, made clean.
        double keptOpen = 0;
        auto kept = [&]() -> bool
        {
            wxTheApp->Yield(true);
            const auto t0 = SubjectListBenchClock::now();
            szk::TFPrzedmiotLista* editor = nullptr;
            const bool loaded = SubjectListBenchKeptOpen(group, period, editor);
            const auto t1 = SubjectListBenchClock::now();
            editor->Release();
            wxTheApp->Yield(true);
            keptOpen = SubjectListBenchMs(t0, t1);
            return loaded;
        };
        double engine = -1;
        auto engineAlone = [&]() -> bool
        {
            engine = szk::bench::TimeCommands(openCommands);
            return engine > 0;
        };
        // Sides alternate which goes first.
        if (!(i % 2 ? engineAlone() && window() && kept() : kept() && window() && engineAlone()))
            return 2;
        paintedMinimal.add(painted, minimal);
        paintedEngine.add(painted, engine);
        madeMs.push_back(made);
        openMs.push_back(open);
        engineMs.push_back(engine);
        ratio.push_back(open / engine);
        loadRatio.push_back((open - made) / engine);
        keptMs.push_back(keptOpen);
        keptRatio.push_back(keptOpen / engine);
    }
    auto spread = [](const std::vector<double>& v)
    {
        return wxString::Format("%.2f (%.2f-%.2f)", szk::bench::Median(v),
                                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    };
    std::printf("%ld persons, group's subject list of %d (medians of %d rounds): window made %.2f ms, "
                "opened (made and loaded) %.2f ms, its engine calls alone %.2f ms\n"
                "  open ÷ engine calls: %s; loaded into the made window ÷ engine calls: %s\n"
                "  opened in the kept window %.2f ms ÷ engine calls: %s (the first opening builds it)\n",
                persons, kSubjectListBenchSubjects, runs, szk::bench::Median(madeMs),
                szk::bench::Median(openMs), szk::bench::Median(engineMs), spread(ratio).utf8_str().data(),
                spread(loadRatio).utf8_str().data(), szk::bench::Median(keptMs),
                spread(keptRatio).utf8_str().data());
    paintedMinimal.print("the group's list opened by the user, to the last paint",
                         "kept window loaded and shown, to its last paint", "bench_minimal_frame start");
    paintedEngine.print("the same against the engine calls of the opening", "to its last paint",
                        "its engine calls alone (raw calls)");
    hook.Unregister();
    return 0;
}

int SubjectListBenchMain(int argc, char** argv)
{
    return szk::bench::RunAtSizes(argc, argv, SubjectListBenchAt);
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, SubjectListBenchMain, false);
}
