// A curriculum of 40 subjects: its editor made and loaded, and its save, each
// timed next to the engine commands they send, run alone.
//
//   bench_curricula [RUNS]
//
// Works on a fresh database in the temp folder; needs a display.
#include "bench/support/GuiBenchSupport.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/EngineExecute.h"
#include "core/Reconnect.h"
#include "core/TEngineRecordset.h"
#include "grades/curricula/CurriculumCommands.h"
#include "grades/curricula/TFPlanNauczania.h"
#include <wx/app.h>
#include <wx/textctrl.h>

namespace
{
using CurriculumBenchClock = std::chrono::steady_clock;
constexpr int kCurriculumBenchSubjects = 40;

double CurriculumBenchMs(CurriculumBenchClock::time_point a, CurriculumBenchClock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The first child's text of an answer's DATA read as an id, 0 when none.
long CurriculumBenchNewId(const wxString& command)
{
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    wxString sent = command;
    long id = 0;
    if (szk::MainEngineAdapter->Execute(sent, answer, text, false, false))
        szk::ReadAnswerId(answer.get(), id);
    return id;
}

int CurriculumBenchMain(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    if (!szk::LoadEngineLibrary(SZK_ENGINE_LIBRARY))
    {
        std::fprintf(stderr, "engine library not loaded: %s\n", SZK_ENGINE_LIBRARY);
        return 2;
    }
    szk::WritesAllowed = true;
    szk::ReconnectWaitSeconds = -1;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "szk-curricula-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const wxString path = wxString::FromUTF8((dir / "curricula.fdb").string());
    if (!szk::bench::RunCommand(szk::FormatCommand("<BAZA_OTWORZ PLIK_BAZY=\"%s\"/>", path)) ||
        !szk::bench::RunCommand(
            szk::FormatCommand("<BAZA_UTWORZ PLIK_BAZY=\"%s\" ADMIN_USER=\"%s\" ADMIN_HASLO=\"%s\"/>", path,
                               szk::bench::kBenchUser, szk::EngineMd5Digest(szk::bench::kBenchUser))) ||
        !szk::bench::RunCommand(
            szk::FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" "
                               "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"bench\"/>",
                               szk::bench::kBenchUser, szk::EngineMd5Digest(szk::bench::kBenchUser))))
        return 2;

    // 40 subjects and a curriculum of all of them, with hours.
    wxString rows;
    for (int i = 1; i <= kCurriculumBenchSubjects; ++i)
    {
        const long subject = CurriculumBenchNewId(
            szk::FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>",
                               wxString::Format("Przedmiot %02d", i)));
        if (subject == 0)
            return 2;
        rows += szk::CurriculumRowElement(wxString::Format("%ld", subject), wxString::Format("%d", i * 10));
    }
    if (!szk::bench::RunCommand(szk::CurriculumSaveCommand(0, "Plan", rows)))
        return 2;
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    wxString listCommand = szk::CurriculumListCommand(szk::SubjectListCurriculum);
    if (!szk::MainEngineAdapter->Execute(listCommand, answer, text, false, false))
        return 2;
    szk::TEngineRecordset curricula;
    curricula.Attach(answer.get());
    curricula.First();
    const long plan = std::atol(curricula.GetField("ID_PRZEDM_LISTA").utf8_str());
    if (plan == 0)
        return 2;

    const std::vector<wxString> openCommands = {szk::CurriculumHeaderCommand(plan),
                                                szk::CurriculumRowsInStoredOrderCommand(plan)};
    wxString saveCommand;
    std::vector<double> openMs, openEngineMs, saveMs, saveEngineMs;
    for (int i = 0; i < runs; ++i)
    {
        {
            szk::TFPlanNauczania editor(nullptr);
            wxTheApp->Yield(true);
            const auto t0 = CurriculumBenchClock::now();
            if (!editor.Load(plan))
                return 2;
            const auto t1 = CurriculumBenchClock::now();
            if (!editor.Save())
                return 2;
            const auto t2 = CurriculumBenchClock::now();
            openMs.push_back(CurriculumBenchMs(t0, t1));
            saveMs.push_back(CurriculumBenchMs(t1, t2));
            saveCommand =
                szk::CurriculumSaveCommand(plan, editor.GetDescription()->GetValue(),
                                           szk::CurriculumRowElements(*editor.GetList()->GetRecordset()));
        }
        auto t0 = CurriculumBenchClock::now();
        for (const wxString& command : openCommands)
            if (!szk::bench::RunCommand(command))
                return 2;
        const auto t1 = CurriculumBenchClock::now();
        if (!szk::bench::RunCommand(saveCommand))
            return 2;
        openEngineMs.push_back(CurriculumBenchMs(t0, t1));
        saveEngineMs.push_back(CurriculumBenchMs(t1, CurriculumBenchClock::now()));
    }
    const double open = szk::bench::Median(openMs), openEngine = szk::bench::Median(openEngineMs),
                 save = szk::bench::Median(saveMs), saveEngine = szk::bench::Median(saveEngineMs);
    std::printf("curriculum of %d subjects: opened %.2f ms, its engine commands alone %.2f ms (x%.2f); "
                "saved %.2f ms, its engine command alone %.2f ms (x%.2f)\n",
                kCurriculumBenchSubjects, open, openEngine, open / openEngine, save, saveEngine,
                save / saveEngine);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, CurriculumBenchMain);
}
