// The rights dialog of an operator whose every item is marked: the window
// made and the operator's rights loaded (about 630 items on 13 pages), each
// timed, next to the engine commands the load sends, run alone. Then an operator's log-in with the
// rights load, with rights control on and off.
//
//   bench_rights_dialog [RUNS]
//
// Works on a fresh database in the temp folder; needs a display.
#include "admin/rights/TFPrawa.h"
#include "admin/rights/TRightsList.h"
#include "bench/support/GuiBenchSupport.h"
#include "core/Reconnect.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include <wx/app.h>

namespace
{
using RightsBenchClock = std::chrono::steady_clock;

double RightsBenchMs(RightsBenchClock::time_point a, RightsBenchClock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

long RightsBenchOperator(const char* user)
{
    wxString sent = szk::FormatCommand("<OPERATOR_DANE_UN USER_NAME=\"%s\"/>", wxString(user));
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    if (!szk::MainEngineAdapter->Execute(sent, answer, text, false, false))
        return 0;
    const wxXmlNode* node = answer.get();
    while (node && node->GetName() != "ID_OPERATOR")
        node = node->GetChildren() ? node->GetChildren() : node->GetNext();
    long id = 0;
    if (node)
        node->GetNodeContent().ToLong(&id);
    return id;
}

bool RightsBenchLogIn(const char* user)
{
    return szk::bench::RunCommand(
        szk::FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" NUMER_MAC=\"\" "
                           "NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"bench\"/>",
                           wxString(user), szk::EngineMd5Digest(user)));
}

// Log-in, system options and the rights as the client loads them at log-in.
double RightsBenchLogInMs(long id)
{
    const auto t0 = RightsBenchClock::now();
    if (!RightsBenchLogIn("jan"))
        return -1;
    szk::SessionOperator.id = id;
    szk::SessionOperator.type = 0;
    szk::LoadSystemOptions(szk::SystemOptions, id);
    if (!szk::SessionRights.Load())
        return -1;
    return RightsBenchMs(t0, RightsBenchClock::now());
}

int RightsBenchMain(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    if (!szk::LoadEngineLibrary(SZK_ENGINE_LIBRARY))
    {
        std::fprintf(stderr, "engine library not loaded: %s\n", SZK_ENGINE_LIBRARY);
        return 2;
    }
    szk::WritesAllowed = true;
    szk::ReconnectWaitSeconds = -1;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "szk-rights-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const wxString path = wxString::FromUTF8((dir / "rights.fdb").string());
    if (!szk::bench::RunCommand(szk::FormatCommand("<BAZA_OTWORZ PLIK_BAZY=\"%s\"/>", path)) ||
        !szk::bench::RunCommand(
            szk::FormatCommand("<BAZA_UTWORZ PLIK_BAZY=\"%s\" ADMIN_USER=\"%s\" ADMIN_HASLO=\"%s\"/>", path,
                               szk::bench::kBenchUser, szk::EngineMd5Digest(szk::bench::kBenchUser))) ||
        !RightsBenchLogIn(szk::bench::kBenchUser))
        return 2;
    if (!szk::bench::RunCommand(szk::FormatCommand("<OPERATOR_NOWY USER_NAME=\"jan\" HASLO=\"%s\" "
                                                   "IMIE=\"Jan\" NAZWISKO=\"Nowak\" TYP=\"0\" STATUS=\"1\"/>",
                                                   szk::EngineMd5Digest("jan"))))
        return 2;
    const long jan = RightsBenchOperator("jan");

    // Every item marked and stored through the dialog.
    std::size_t items = 0;
    {
        szk::TFPrawa dialog(nullptr);
        if (!dialog.LoadOperator(jan))
            return 2;
        for (const auto& list : dialog.GetSectionLists())
        {
            list->CheckAll();
            items += std::size_t(list->GetItemCount());
        }
        if (!dialog.Save())
            return 2;
    }

    // The commands the dialog sends for an operator, made once.
    const std::vector<wxString> commands = {
        szk::FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", jan),
        szk::FormatCommand("<PRAWA TYP_AKCJI=\"DANE\" ID_OPERATOR=\"%ld\" TYP=\"1\"/>", jan),
        wxString("<WZORZEC TYP_AKCJI=\"LISTA\" STATUS=\"1\"/>"),
        szk::FormatCommand("<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_OPERATOR=\"%ld\" TYP=\"1\"/>", jan)};
    // The sides take turns in going first.
    szk::bench::Sides loaded, madeAndLoaded;
    for (int i = 0; i < runs; ++i)
    {
        double create = 0, load = 0, engine = 0;
        const auto window = [&]
        {
            const auto t0 = RightsBenchClock::now();
            szk::TFPrawa dialog(nullptr);
            // The new window's pending events belong to making it (the
            // load's first engine call would handle them otherwise).
            wxTheApp->Yield(true);
            const auto t1 = RightsBenchClock::now();
            if (!dialog.LoadOperator(jan))
                return false;
            const auto t2 = RightsBenchClock::now();
            create = RightsBenchMs(t0, t1);
            load = RightsBenchMs(t1, t2);
            return true;
        };
        const auto alone = [&]
        {
            const auto t0 = RightsBenchClock::now();
            for (const wxString& command : commands)
                if (!szk::bench::RunCommand(command))
                    return false;
            engine = RightsBenchMs(t0, RightsBenchClock::now());
            return true;
        };
        if (!(i % 2 ? alone() && window() : window() && alone()))
            return 2;
        loaded.add(load, engine);
        madeAndLoaded.add(create + load, engine);
    }
    const std::string what = "rights dialog of " + std::to_string(items) + " items";
    loaded.print((what + ", loaded").c_str(), "the operator's rights loaded", "its engine commands alone");
    madeAndLoaded.print((what + ", made and loaded").c_str(), "window made and loaded",
                        "its engine commands alone");

    // Rounds of control off and on in turn, each first every other round.
    const auto setControl = [](const char* control)
    {
        return RightsBenchLogIn(szk::bench::kBenchUser) &&
               szk::bench::RunCommand(
                   wxString::Format("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE "
                                    "BezpKontrolaPraw=\"%s\"/></OPCJE>",
                                    control));
    };
    szk::bench::Sides control;
    for (int i = 0; i < runs; ++i)
    {
        double on = -1, off = -1;
        for (int side = 0; side < 2; ++side)
        {
            const bool turnOn = (side == 0) == (i % 2 == 0);
            if (!setControl(turnOn ? "1" : "0"))
                return 2;
            (turnOn ? on : off) = RightsBenchLogInMs(jan);
        }
        if (on < 0 || off < 0)
            return 2;
        control.add(on, off);
    }
    control.print("log-in with the rights load", "rights control on", "rights control off");
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, RightsBenchMain);
}
