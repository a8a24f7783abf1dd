// A serial printout of a group of 500 pupils: from the serial dialog's "Ok"
// (the person list asked, every person ticked, the printout asked) to the
// HTML handed to the printout viewer, timed next to the engine's WYDRUK_SER
// command for the same persons alone, prepared once outside the timing. In
// databases of the given numbers of generated persons (10k, 100k and 300k
// by default).
//
//   bench_serial_print [RUNS] [PERSONS ...]
//
// Works on databases in the temp folder; needs a display.
#include "bench/support/GuiBenchSupport.h"
#include "core/PrintoutViewerHook.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "lists/TFWyborOsob.h"
#include "lists/TPWyborOsob.h"
#include "templates/serial/TFWydrSer.h"
#include <wx/checklst.h>

namespace
{
using SerialBenchClock = std::chrono::steady_clock;

constexpr int kSerialBenchPupils = 500;

double SerialBenchMs(SerialBenchClock::time_point a, SerialBenchClock::time_point b)
{
    // A floating-point count keeps the part below a millisecond: 1500 µs gives 1.5.
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Runs a command that yields an id. A failed command gives 0, so the callers need only one test,
// against 0, before they build on the id.
long SerialBenchId(const wxString& command)
{
    szk::TEngineQuery q;
    long id = 0;
    return q.SetId(command, id, false) ? id : 0;
}

// The person chooser answered at once: everybody ticked, "Ok".
class TickingEverybody : public wxModalDialogHook
{
protected:
    // wxWidgets calls this at the start of ShowModal. wxID_NONE lets the dialog open as usual;
    // another value becomes ShowModal's result and the dialog is never shown, so the run does not
    // wait for a user.
    int Enter(wxDialog* dialog) override
    {
        auto* chooser = dynamic_cast<szk::TFWyborOsob*>(dialog);
        if (!chooser)
            return wxID_NONE;
        wxCheckListBox* list = chooser->GetPanel()->GetList();
        // Check() sends no event, so the ticks are set straight in the list, which must already be
        // filled when the hook is entered.
        for (unsigned i = 0; i < list->GetCount(); ++i)
            list->Check(i);
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// Benchmarks one database size: builds the group, pupils and template, then times both sides in
// each round. Returns 0 when every round succeeded and 2 at the first failure, without printing
// figures.
int SerialBenchAt(long persons, int runs)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "szk-serialprint-bench" /
                                       ("persons-" + std::to_string(persons) + ".fdb");
    // A file left by an earlier run would already hold a group, pupils and a template; a missing
    // file is no error here.
    std::filesystem::remove(file);
    if (!szk::bench::OpenBenchDatabase(file, persons, 4243))
        return 2;
    const long group = SerialBenchId(
        "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"Klasa seryjna\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
    if (group == 0)
        return 2;
    wxString list = "<LISTA>";
    for (int i = 1; i <= kSerialBenchPupils; ++i)
    {
        // One transaction adds the person and its client entry under the group's id. The number is
        // padded to three digits, so pupil 7 is "Uczennica007" and the names sort in the order of
        // creation.
        const long pupil = SerialBenchId(szk::FormatCommand(
            "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Anna\" A_MIEJSCOWOSC=\"Radom\"/>"
            "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
            wxString::Format("Uczennica%03d", i), group));
        if (pupil == 0)
            return 2;
        list += szk::FormatCommand("<KLIENT ID_KLIENT=\"%ld\" />", pupil);
    }
    list += "</LISTA>";
    // The template's one field of its own, POWOD, defaults to "zebranie", the value printCommand
    // passes, so both sides print the same text.
    const long templateId = SerialBenchId(
        "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"s.uczen\" ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" "
        "OPIS=\"Zaproszenie\" FORMAT=\"1\" HISTORIA=\"0\" KOPERTA=\"0\" PARINT1=\"0\" ID_WZORZEC_SER=\"0\" "
        "PAPID=\"0\"/><TEKST><![CDATA[<h3>Zaproszenie</h3><p>{{IMIE}} {{NAZWISKO}}, {{A_MIEJSCOWOSC}}: "
        "{{POWOD}} {{DZIS}}</p>]]></TEKST><POLA><![CDATA[<POLA><POLE><NAZWA>POWOD</NAZWA><OPIS>Powód</OPIS>"
        "<DOMYSLNIE>zebranie</DOMYSLNIE></POLE></POLA>]]></POLA><WARUNEK><![CDATA[]]></WARUNEK></WZORZEC>");
    if (templateId == 0)
        return 2;
    // Only the opening tag goes through FormatCommand; the finished list of 500 KLIENT elements is
    // appended as it stands.
    const wxString printCommand =
        szk::FormatCommand("<WZORZEC TYP_AKCJI=\"WYDRUK_SER\" ID=\"%ld\" >", templateId) +
        "<POLA><POLE NAZWA=\"POWOD\" WARTOSC=\"zebranie\"/></POLA>" + list + "</WZORZEC>";

    std::size_t shownLength = 0;
    szk::PrintoutResultViewerHook().Set(
        [&shownLength](wxWindow*, const wxString& html, int, int)
        {
            shownLength = html.length();
            return int(wxID_OK);
        });
    TickingEverybody ticking;
    ticking.Register();
    wxString listCommand;
    {
        // This dialog serves only to build the person list command from the loaded template and
        // group; it is gone before the rounds begin.
        szk::TFWydrSer dialog(nullptr);
        if (!dialog.LoadTemplate(templateId, group))
            return 2;
        listCommand = dialog.BuildPersonListCommand();
    }
    // The sides take turns in going first.
    szk::bench::Sides sides;
    std::vector<double> listMs;
    for (int i = 0; i < runs; ++i)
    {
        double ours = -1, engine = -1;
        const auto window = [&]
        {
            // A new dialog for each round, made and loaded before t0, so neither step counts in
            // the time.
            szk::TFWydrSer dialog(nullptr);
            if (!dialog.LoadTemplate(templateId, group))
                return false;
            // Cleared so that the length left by an earlier round cannot pass the check below.
            shownLength = 0;
            const auto t0 = SerialBenchClock::now();
            dialog.OnOk();
            const auto t1 = SerialBenchClock::now();
            if (shownLength == 0 || dialog.GetLastResult() != wxID_OK)
            {
                std::fprintf(stderr, "the printout did not reach the viewer\n");
                return false;
            }
            ours = SerialBenchMs(t0, t1);
            return true;
        };
        const auto alone = [&]
        {
            const auto t0 = SerialBenchClock::now();
            if (!szk::bench::RunCommand(printCommand))
                return false;
            const auto t1 = SerialBenchClock::now();
            // The engine's time is taken before the list command runs; that one is measured from
            // t1 and kept apart in listMs.
            engine = SerialBenchMs(t0, t1);
            if (!szk::bench::RunCommand(listCommand))
                return false;
            listMs.push_back(SerialBenchMs(t1, SerialBenchClock::now()));
            return true;
        };
        // Even rounds run the window first, odd ones the engine. A failing side stops the chain,
        // so sides only receives complete pairs.
        if (!(i % 2 ? alone() && window() : window() && alone()))
            return 2;
        sides.add(ours, engine);
    }
    ticking.Unregister();
    szk::PrintoutResultViewerHook().Set(nullptr);
    const std::string what = std::to_string(persons) + " persons, serial printout of " +
                             std::to_string(kSerialBenchPupils) + " pupils";
    sides.print(what.c_str(), "from Ok to the viewer", "WYDRUK_SER alone (raw call)");
    std::printf("    the person list WYDRUK_SER_LISTA alone %.2f ms\n", szk::bench::Median(listMs));
    return 0;
}

int SerialBenchMain(int argc, char** argv)
{
    return szk::bench::RunAtSizes(argc, argv, SerialBenchAt);
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, SerialBenchMain);
}
