// The checks of a group grade-sheet run: for each of 35 pupils with 20
// stored grade-sheet elements, whether a semestral half may be printed and
// where (TGradeSheetJob::CheckSection), timed against the element lists the
// checks read, run alone. In databases of the given numbers of generated
// persons (10k, 100k and 300k by default).
//
//   bench_grade_sheet_run [RUNS] [PERSONS ...]
//
// Works on databases in the temp folder; needs a display.
#include "bench/support/GuiBenchSupport.h"
#include "core/Reconnect.h"
#include "core/SchoolPeriod.h"
#include "core/SharedHelpers.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "grades/gradesheet/TGradeSheetJob.h"
#include "grades/gradesheet/TGradeSheetSection.h"

namespace
{
using RunBenchClock = std::chrono::steady_clock;

constexpr int kRunBenchPupils = 35;
// Counts the title page too: each pupil gets 1 title page and 19 semestral halves.
constexpr int kRunBenchElements = 20;

double RunBenchMs(RunBenchClock::time_point a, RunBenchClock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Sends one command that makes a record and gives its id; a failed command gives 0, which the
// callers take as failure.
long RunBenchId(const wxString& command)
{
    szk::TEngineQuery q;
    long id = 0;
    return q.SetId(command, id, false) ? id : 0;
}

// A group of 35 pupils, a grade-sheet form template, and 20 semestral
// halves stored for each pupil as a run stores them.
bool RunBenchPrepare(long& group, long& sheet, std::vector<long>& pupils)
{
    group = RunBenchId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"Klasa arkuszy\" PRZESTRZEN=\"GRUPA\" >"
                       "</GRUPA>");
    // The template text holds two sections, named again in POLA; the elements stored below refer
    // to them by the same names in SEKCJA.
    sheet = RunBenchId(
        "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.arkusz_ocen\" ID_KATEGORIA=\"0\" "
        "ID_OPERATOR=\"0\" "
        "OPIS=\"Arkusz\" FORMAT=\"4\" HISTORIA=\"0\" KOPERTA=\"0\" PARINT1=\"0\" ID_WZORZEC_SER=\"0\" "
        "PAPID=\"9\" /><TEKST><![CDATA[{{#sekcja StronaTytulowa}}<RAPORT></RAPORT>{{/sekcja}}"
        "{{#sekcja WynikiKlasyfikacjiSemestralnej}}<RAPORT></RAPORT>{{/sekcja}}]]></TEKST>"
        "<POLA><![CDATA[<SEKCJA NAZWA=\"StronaTytulowa\"/><SEKCJA "
        "NAZWA=\"WynikiKlasyfikacjiSemestralnej\"/>]]>"
        "</POLA><WARUNEK><![CDATA[]]></WARUNEK></WZORZEC>");
    if (group == 0 || sheet == 0)
        return false;
    for (int i = 1; i <= kRunBenchPupils; ++i)
    {
        const long pupil = RunBenchId(
            szk::FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Anna\"/>"
                               "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" "
                               "STATUS=\"1\"/></TRANSAKCJA>",
                               wxString::Format("Uczennica%02d", i), group));
        if (pupil == 0)
            return false;
        pupils.push_back(pupil);
        // Each pupil's elements are gathered into one string and saved by a single command, so 35
        // pupils take 35 saves. The title page comes first, on page 1 and with period 0.
        wxString elements = szk::FormatCommand(
            "<ELEMENT_NOWY ID_WZORZEC=\"%ld\" SEKCJA=\"StronaTytulowa\" OPIS=\"Strona tytułowa\" "
            "ID_UCZEN=\"%ld\" STRONA=\"1\" ILOSC_STRON=\"1\" ID_OKRES=\"0\"><TEKST><![CDATA[x]]></TEKST>"
            "</ELEMENT_NOWY>",
            sheet, pupil);
        // Starts at 1 because the title page is already the first element. Two halves share a page
        // and no period repeats: e=1 gives page 2 and (1990, 2), e=2 page 2 and (1991, 1), e=3
        // page 3 and (1991, 2), up to e=19 with page 11 and (1999, 2).
        for (int e = 1; e < kRunBenchElements; ++e)
            elements += szk::FormatCommand(
                "<ELEMENT_NOWY ID_WZORZEC=\"%ld\" SEKCJA=\"WynikiKlasyfikacjiSemestralnej\" OPIS=\"Semestr\" "
                "ID_UCZEN=\"%ld\" STRONA=\"%d\" ILOSC_STRON=\"1\" "
                "ID_OKRES=\"%ld\"><TEKST><![CDATA[x]]></TEKST>"
                "</ELEMENT_NOWY>",
                sheet, pupil, 1 + (e + 1) / 2, szk::MakeSchoolPeriod(1990 + e / 2, 1 + e % 2));
        if (!szk::bench::RunCommand("<ARKUSZ_OCEN TYP_AKCJI=\"ZAPIS\">" + elements + "</ARKUSZ_OCEN>"))
            return false;
    }
    // Loaded last, once the new template is stored.
    return szk::LoadTemplateList(szk::TemplateTable, 1);
}

// Returns 0 when the size was measured and 2 as soon as a step of the preparation or an engine
// command fails.
int RunBenchAt(long persons, int runs)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "szk-gradesheetrun-bench" /
                                       ("persons-" + std::to_string(persons) + ".fdb");
    // Each run starts without the earlier file, so groups and pupils of a previous run don't add
    // up; a file that isn't there is no error.
    std::filesystem::remove(file);
    if (!szk::bench::OpenBenchDatabase(file, persons, 4144))
        return 2;
    long group = 0, sheet = 0;
    std::vector<long> pupils;
    if (!RunBenchPrepare(group, sheet, pupils))
        return 2;
    szk::TGradeSheetJob job;
    if (!job.LoadTemplates(group))
        return 2;
    // The id must be set before LoadTemplate, which takes no argument and works on the job's own
    // state.
    job.SetTemplate(sheet);
    if (!job.LoadTemplate())
        return 2;
    // Template, section and period stay the same for the whole group, so they are set once,
    // outside the timing; the timed loop changes only the pupil.
    job.SetSection(szk::kSectionSemesterHalf);
    job.SetPeriod(szk::GetCurrentSchoolPeriod(group));
    // The commands are put together beforehand, so the engine side's time holds no formatting.
    std::vector<wxString> lists;
    for (long pupil : pupils)
        lists.push_back(szk::FormatCommand("<ARKUSZ_OCEN TYP_AKCJI=\"LISTA\" ID_UCZEN=\"%ld\" />", pupil));

    // The sides take turns in going first.
    szk::bench::Sides sides;
    for (int i = 0; i < runs; ++i)
    {
        double check = 0, engine = 0;
        // Times one pass over the whole group, not one pupil; the same job object is reused for
        // all 35.
        const auto checks = [&]
        {
            const auto t0 = RunBenchClock::now();
            for (long pupil : pupils)
            {
                job.SetPupil(pupil);
                job.CheckSection();
            }
            check = RunBenchMs(t0, RunBenchClock::now());
        };
        // One list command per pupil, in the same pupil order as the checks. A failed command ends
        // the pass before engine is set, and the caller then drops the round.
        const auto alone = [&]
        {
            const auto t0 = RunBenchClock::now();
            for (const wxString& command : lists)
                if (!szk::bench::RunCommand(command))
                    return false;
            engine = RunBenchMs(t0, RunBenchClock::now());
            return true;
        };
        // Odd rounds run the checks first, even rounds the engine commands: with 5 runs the engine
        // side leads in rounds 0, 2 and 4. Round 0 is counted like the others.
        if (i % 2)
            checks();
        if (!alone())
            return 2;
        if (i % 2 == 0)
            checks();
        // The checks' time goes first and the engine's second, the order of the two labels given
        // to print.
        sides.add(check, engine);
    }
    const std::string what = std::to_string(persons) + " persons, group run checks of " +
                             std::to_string(kRunBenchPupils) + " pupils with " +
                             std::to_string(kRunBenchElements) + " elements";
    sides.print(what.c_str(), "the run's checks", "their engine commands alone");
    return 0;
}

int RunBenchMain(int argc, char** argv)
{
    // Set once, before the first database is opened, so every size runs under the same operator
    // id.
    szk::SessionOperator.id = 1;
    return szk::bench::RunAtSizes(argc, argv, RunBenchAt);
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, RunBenchMain);
}
