// The matura results grid of a group of 35 pupils: a stored list opened
// into the grid and saved again, each timed, next to the engine commands the
// two send, run alone. In databases of the given numbers of generated
// persons (10k, 100k and 300k by default).
//
//   bench_exam_grid [RUNS] [PERSONS ...]
//
// Works on databases in the temp folder; needs a display.
#include "bench/support/GuiBenchSupport.h"
#include "core/Reconnect.h"
#include "core/SchoolPeriod.h"
#include "core/SubjectListKinds.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "grades/exams/TFMaturaGrupa.h"
#include "grades/grid/wxGrid1.h"
#include "grades/maturadecl/MaturaListCommands.h"
#include <algorithm>

namespace
{
using ExamBenchClock = std::chrono::steady_clock;

// Sets the number of rows, as one pupil is added for each. The 35 after the "x" in the printed
// report is fixed text and does not follow this constant.
constexpr int kExamBenchPupils = 35;

// Subtracts the first point from the second, so the earlier one goes first. The double duration
// keeps fractions of a millisecond, e.g. 1500 microseconds give 1.5.
double ExamBenchMs(ExamBenchClock::time_point a, ExamBenchClock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Runs a command that yields an id and folds a failed call into 0, so callers have a single value
// to test.
long ExamBenchId(const wxString& command)
{
    szk::TEngineQuery q;
    long id = 0;
    return q.SetId(command, id, false) ? id : 0;
}

// Ids filled step by step by ExamBenchPrepare and read by the timed commands. Zero means not found
// yet. registerList is the pupils' list the grid is first opened from, maturaList the results list
// that its save creates.
struct ExamBenchGroup
{
    long group = 0, period = 0, registerList = 0, maturaList = 0, subjects = 0, languages = 0;
};

// A group with its register, the school's matura lists and a matura list
// with every cell filled, saved through the grid.
bool ExamBenchPrepare(ExamBenchGroup& g)
{
    g.group =
        ExamBenchId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"Klasa maturalna\" PRZESTRZEN=\"GRUPA\" >"
                    "</GRUPA>");
    g.period = szk::GetCurrentSchoolPeriod(g.group);
    if (g.group == 0 || g.period == 0)
        return false;
    wxString persons;
    // Counts from 1 because i serves both as the name's suffix and as the pupil's POZYCJA in the
    // register. The KLIENT elements are gathered here and sent together in one list command after
    // the loop.
    for (int i = 1; i <= kExamBenchPupils; ++i)
    {
        const long pupil =
            ExamBenchId(szk::FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" "
                                           "IMIE=\"Anna\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" "
                                           "TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                           wxString::Format("Maturzystka%02d", i), g.group));
        if (pupil == 0)
            return false;
        persons += szk::FormatCommand("<KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"%d\" STATUS=\"1\"/>", pupil, i);
    }
    if (!szk::bench::RunCommand(
            szk::FormatCommand("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" "
                               "ID_KATEGORIA=\"%ld\" TYP=\"1\" STATUS=\"1\" OPIS=\"4A\"/>",
                               g.period, g.group) +
            persons + "</KL_LISTA>"))
        return false;
    szk::TEngineQuery reg;
    // The save above is checked for success only, so the register's id is asked for with the same
    // group, period, type and status it was saved with.
    if (!reg.GetId(
            szk::FormatCommand(
                "<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" TYP=\"1\" STATUS=\"1\"/>",
                g.group, g.period),
            g.registerList, false))
        return false;
    // lists[0] takes the subjects "Przedmiot 7-1" to "7-6", lists[1] the languages "Przedmiot 9-1"
    // to "9-6". The cells filled further down type two of these names, so a change of the pattern
    // has to be made there too.
    std::vector<long> lists[2];
    for (int k = 0; k < 2; ++k)
        for (int s = 1; s <= 6; ++s)
        {
            const long subject = ExamBenchId(
                szk::FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>",
                                   wxString::Format("Przedmiot %d-%d", k == 0 ? 7 : 9, s)));
            if (subject == 0)
                return false;
            lists[k].push_back(subject);
        }
    if (!szk::bench::RunCommand(
            szk::MaturaListsSaveCommand(szk::MaturaListSavePart(szk::SubjectListMatura, 0, "", lists[0]),
                                        szk::MaturaListSavePart(szk::SubjectListLanguages, 0, "", lists[1]))))
        return false;
    szk::TEngineQuery ids;
    // The results of these two calls are not tested. The ids start at 0, and the check for zero
    // below ends the preparation if either was not found.
    ids.GetId(szk::MaturaListIdCommand(szk::SubjectListMatura), g.subjects, false);
    ids.GetId(szk::MaturaListIdCommand(szk::SubjectListLanguages), g.languages, false);
    if (g.subjects == 0 || g.languages == 0)
        return false;
    {
        szk::TFMaturaGrupa grid(nullptr);
        // Opened by register, group and period, because this new group has no saved matura list
        // yet. The timed rounds open the stored list by its own id instead.
        if (!grid.SetGroupPeriod(g.registerList, g.group, g.period))
            return false;
        szk::wxGrid1* cells = grid.GetGrid();
        for (int r = 0; r < cells->GetNumberRows(); ++r)
            for (int c = 0; c < cells->GetNumberCols(); ++c)
            {
                // The column's grade type decides what text is typed. Type 5 gets a value by row,
                // from 40.5 in row 0 to 74.5 in row 34; types 6 and 7 get names from the lists
                // saved above; the remaining types get 1 to 6, e.g. row 4, column 3 gives 1 + 7 %
                // 6 = 2.
                const int type = grid.GetColumns().Item(c)->gradeType;
                grid.TypeCell(r, c,
                              type == 8   ? wxString("T")
                              : type == 5 ? wxString::Format("%d.5", 40 + r)
                              : type == 6 ? wxString("Przedmiot 7-2")
                              : type == 7 ? wxString("Przedmiot 9-3")
                                          : wxString::Format("%d", 1 + (r + c) % 6));
            }
        if (!grid.Save())
            return false;
    }
    // Finds the list the grid has just saved by the register it belongs to. Both a successful call
    // and a non-zero id are needed, as all the timed commands depend on it.
    szk::TEngineQuery id;
    return id.GetId(szk::FormatCommand("<OCENA_LISTA TYP_AKCJI=\"UNIKALNOSC\" ID_KL_LISTA=\"%ld\" TYP=\"3\" "
                                       "ID_ZAWOD=\"0\"/>",
                                       g.registerList),
                    g.maturaList, false) &&
           g.maturaList != 0;
}

// Prepares one database size, times the rounds and prints the results. Returns 0 when all rounds
// succeeded and 2 as soon as a step fails, without printing partial medians.
int ExamBenchAt(long persons, int runs)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "szk-examgrid-bench" /
                                       ("persons-" + std::to_string(persons) + ".fdb");
    // Starts from a new database on each run, so groups and lists from an earlier run do not add
    // up. Removing a file that does not exist is no error.
    std::filesystem::remove(file);
    if (!szk::bench::OpenBenchDatabase(file, persons, 3941))
        return 2;
    // Has to be filled before the command texts below are made, since they copy the ids in once.
    ExamBenchGroup g;
    if (!ExamBenchPrepare(g))
        return 2;

    // The commands the grid sends to open the list, and its save, made once.
    const std::vector<wxString> openCommands = {
        szk::FormatCommand("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"%ld\"/>", g.maturaList),
        "<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"-1\" TYP=\"7\"/>",
        szk::FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>",
                           g.subjects),
        "<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"-1\" TYP=\"9\"/>",
        szk::FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>",
                           g.languages),
        "<KATEGORIA_LISTA PRZESTRZEN=\"PRZEDMIOT\"/>",
        szk::FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"%ld\"/>", g.maturaList),
        szk::FormatCommand("<OCENA_LISTA TYP_AKCJI=\"LISTA_ROZW\" ID_KL_LISTA=\"%ld\"/>", g.maturaList),
        szk::FormatCommand("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"%ld\"/>", g.maturaList),
    };
    // The save the window would send now: it names the list's current
    // change counter, so it is made anew (untimed) before each timed save.
    auto currentSave = [&g]() -> wxString
    {
        // Opens a grid of its own to build the command. An empty text tells the caller that the
        // list could not be opened.
        szk::TFMaturaGrupa grid(nullptr);
        return grid.SetRegisterList(g.maturaList) ? grid.BuildSaveCommand() : wxString();
    };

    std::vector<double> madeMs, openMs, saveMs, engineOpenMs, engineSaveMs, openRatio, saveRatio;
    for (int i = 0; i < runs; ++i)
    {
        // Written by the window lambda through its reference capture, and read after both sides
        // have run.
        double open = 0, save = 0;
        auto window = [&]() -> bool
        {
            // Handles pending events before the clock starts, so that work left from the previous
            // round is not counted as opening.
            wxTheApp->Yield(true);
            auto t0 = ExamBenchClock::now();
            szk::TFMaturaGrupa grid(nullptr);
            const auto made = ExamBenchClock::now();
            if (!grid.SetRegisterList(g.maturaList))
                return false;
            auto t1 = ExamBenchClock::now();
            madeMs.push_back(ExamBenchMs(t0, made));
            if (!grid.Save())
                return false;
            // Taken before the grid goes out of scope, so destroying the window is in neither
            // time. Opening runs from t0 and thus includes making the window: 20 ms to make and 50
            // ms to load count as 70.
            auto t2 = ExamBenchClock::now();
            open = ExamBenchMs(t0, t1);
            save = ExamBenchMs(t1, t2);
            return true;
        };
        // Stays at -1 until measured. The engine side succeeds only with both times above zero,
        // which also keeps the ratios below from dividing by zero.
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
        // Reached only when both sides succeeded, so the same index means the same round in each
        // of these vectors.
        openMs.push_back(open);
        saveMs.push_back(save);
        engineOpenMs.push_back(engineOpen);
        engineSaveMs.push_back(engineSave);
        // The ratio is taken within each round, where both sides ran close together, e.g. 60 ms
        // against 40 ms gives 1.5. Its median can differ from the ratio of the two medians
        // printed.
        openRatio.push_back(open / engineOpen);
        saveRatio.push_back(save / engineSave);
    }
    // Gives the median with the lowest and highest value, e.g. 1.10, 1.20 and 1.50 become "1.20
    // (1.10-1.50)". Needs at least one round, because the iterators are dereferenced.
    auto spread = [](const std::vector<double>& v)
    {
        return wxString::Format("%.2f (%.2f-%.2f)", szk::bench::Median(v),
                                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    };
    std::printf(
        "%ld persons, matura grid %d x 35 (medians of %d rounds): window made %.2f ms, opened (made and "
        "loaded) %.2f ms, its engine calls alone %.2f ms; saved %.2f ms, its engine call alone %.2f ms\n"
        "  open ÷ engine calls: %s; save ÷ engine call: %s\n",
        persons, kExamBenchPupils, runs, szk::bench::Median(madeMs), szk::bench::Median(openMs),
        szk::bench::Median(engineOpenMs), szk::bench::Median(saveMs), szk::bench::Median(engineSaveMs),
        spread(openRatio).utf8_str().data(), spread(saveRatio).utf8_str().data());
    szk::bench::Sides open, save;
    for (std::size_t i = 0; i < openMs.size(); ++i)
    {
        // Pairs the times round by round, the window's first, in the order of the labels passed to
        // print.
        open.add(openMs[i], engineOpenMs[i]);
        save.add(saveMs[i], engineSaveMs[i]);
    }
    open.print("matura grid opened (window made and loaded)", "window", "its engine calls alone");
    save.print("matura grid saved", "window's save", "its engine call alone");
    return 0;
}

int ExamBenchMain(int argc, char** argv)
{
    return szk::bench::RunAtSizes(argc, argv, ExamBenchAt);
}
} // namespace

int main(int argc, char** argv)
{
    // Started through the GUI helper because the rounds create windows and call wxTheApp, which
    // need a running wx application.
    return szk::bench::RunGuiBench(argc, argv, ExamBenchMain);
}
