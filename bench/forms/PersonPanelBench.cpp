// The full personal-data panel over a generated database of persons: the
// time to open it filled from the engine (the person read once, as a record
// dialog reads it, and the person, e-mail and workplace panels filled from
// that answer) and to save it (the checks and the person element written in
// a transaction), next to the same engine calls made alone through the
// adapter; once with the panels on a shown frame and once in a dialog not
// shown yet. At 10k, 100k and 300k persons unless --count names the sizes;
// the engine calls alone are sent as texts made before their timing.
//
//   bench_person_panel [--dir DIR] [--count N]... [--runs R] [--clock wall|cpu]
//
// A database of each size is created once in DIR (default: the temp folder's
// szk-person-panel-bench) and filled by scripts/generate-test-persons.py;
// later runs reuse it while it holds at least N persons. Needs a display
// (see person-panel-bench.sh).
#include "bench/support/GuiBenchSupport.h"
#include "controls/wxXmlBoolComboBox.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/EngineLibrary.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "forms/PersonPanelOwner.h"
#include "forms/TFOsoba.h"
#include "forms/TPEmail.h"
#include "forms/TPZakladPracy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <time.h>
#include <vector>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/xml/xml.h>

namespace
{
// Milliseconds on the wall clock, or on the thread's processor clock (less
// sensitive to a loaded machine; the X server's share is left out).
bool panelBenchCpuClock = false;

double PanelBenchNow()
{
    timespec t{};
    clock_gettime(panelBenchCpuClock ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Persons of pupils spread over the file: person and client ids.
std::vector<std::pair<long, long>> PanelBenchSample(const std::string& path, int n)
{
    std::vector<std::pair<long, long>> out;
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "SELECT k.ID_DANE, k.ID_KLIENT FROM KLIENT k WHERE k.TYP = 3 "
                           "ORDER BY (k.ID_KLIENT * 7919) % 100003 LIMIT ?1",
                           -1, &s, nullptr) == SQLITE_OK)
    {
        sqlite3_bind_int(s, 1, n);
        while (sqlite3_step(s) == SQLITE_ROW)
            out.emplace_back(long(sqlite3_column_int64(s, 0)), long(sqlite3_column_int64(s, 1)));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// Builds, opens and saves the panels under the parent for each sampled
// person and prints the medians next to the engine calls alone.
bool PanelBenchPass(wxWindow* parent, const std::vector<std::pair<long, long>>& sample)
{
    std::vector<double> build, open, openEngine, paint, save, saveEngine;
    for (const auto& [person, client] : sample)
    {
        // The engine call of opening alone: the person read once.
        const wxString read = szk::FormatCommand("<OSOBA_DANE ID_OSOBA=\"%ld\"/>", person);
        double t0 = PanelBenchNow();
        szk::bench::RunCommand(read);
        openEngine.push_back(PanelBenchNow() - t0);

        // The panels are built beforehand, as the record dialog builds them before it loads.
        t0 = PanelBenchNow();
        auto* panel = new szk::TFOsoba(parent, wxID_ANY);
        auto* email = new szk::TPEmail(parent, wxID_ANY);
        auto* work = new szk::TPZakladPracy(parent, wxID_ANY);
        build.push_back(PanelBenchNow() - t0);
        wxTheApp->Yield();
        t0 = PanelBenchNow();
        const bool loaded = szk::LoadPanelsFromPerson(*panel, person, client, work, email);
        open.push_back(PanelBenchNow() - t0);
        if (!loaded)
            return false;
        // What the operator sees before saving: the filled panels painted.
        t0 = PanelBenchNow();
        wxTheApp->Yield();
        parent->Update();
        paint.push_back(PanelBenchNow() - t0);
        // The operator answers the consents the generated data leave open.
        for (const char* consent : {"WYS_TELEFON", "WYS_SMS"})
            if (auto* box = dynamic_cast<szk::wxXmlBoolComboBox*>(panel->FindField(consent));
                box && box->IsEnabled() && box->GetState() < 0)
                box->SetValueText("0");
        wxTheApp->Yield();
        parent->Update();

        t0 = PanelBenchNow();
        panel->CapitaliseIfRequired();
        const bool valid = panel->ValidatePersonData();
        const wxString command = szk::FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"1\" "
                                                    "DATA=\"\"/><%s %s %s STATUS=\"1\" /></TRANSAKCJA>",
                                                    szk::XmlFragment{panel->GetSaveElement()},
                                                    szk::XmlFragment{work->GetAttributes()},
                                                    szk::XmlFragment{email->GetAttributes()});
        const bool saved = szk::bench::RunCommand(command);
        save.push_back(PanelBenchNow() - t0);
        if (!saved)
            return false;
        if (!valid)
            std::fprintf(stderr, "person %ld did not pass the checks\n", person);
        const wxString pesel = panel->GetAnswerField("PESEL");
        const wxString counterRead = panel->GetAnswerField("ZMIANA_NR");
        panel->Destroy();
        email->Destroy();
        work->Destroy();
        wxTheApp->Yield();

        // The engine calls of saving alone, without the panels: the PESEL
        // check, the exception list and the same transaction again, with
        // the change counter as the panel's save left it (a save the engine
        // refuses would do less than the panel's).
        wxString again = command;
        if (!counterRead.empty())
        {
            szk::TEngineQuery now;
            if (!now.Execute(szk::FormatCommand("<OSOBA_DANE ID_OSOBA=\"%ld\"/>", person), false, false))
                return false;
            again.Replace(szk::FormatCommand("ZMIANA_NR=\"%s\"", counterRead),
                          szk::FormatCommand("ZMIANA_NR=\"%s\"", now.GetField("ZMIANA_NR")));
        }
        const wxString peselCheck = szk::FormatCommand("<PESEL_SPRAWDZ WARTOSC=\"%s\"/>", pesel);
        std::unique_ptr<wxXmlNode> answer;
        wxString text, exception = szk::FormatCommand("<PARAMETR_DANE GRUPA=\"PESEL\" NAZWA=\"%s\"/>", pesel);
        t0 = PanelBenchNow();
        szk::bench::RunCommand(peselCheck);
        szk::MainEngineAdapter->Execute(exception, answer, text, false, false);
        const bool savedAgain = szk::bench::RunCommand(again);
        saveEngine.push_back(PanelBenchNow() - t0);
        if (!savedAgain)
            return false;
    }
    // Person by person, the panel's side before its engine calls alone.
    szk::bench::Sides openSides, saveSides;
    for (std::size_t i = 0; i < open.size() && i < openEngine.size(); ++i)
        openSides.add(open[i], openEngine[i]);
    for (std::size_t i = 0; i < save.size() && i < saveEngine.size(); ++i)
        saveSides.add(save[i], saveEngine[i]);
    const std::string where =
        parent->IsShown() ? "panels on a shown frame" : "panels in a dialog not shown yet";
    std::printf("%s: build %.2f, paint after opening %.2f\n", where.c_str(), szk::bench::Median(build),
                szk::bench::Median(paint));
    openSides.print((where + ", opened").c_str(), "panels filled", "their engine calls alone");
    saveSides.print((where + ", saved").c_str(), "the panel's checks and save", "their engine calls alone");
    return true;
}

int PanelBenchMain(int argc, char** argv)
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "szk-person-panel-bench";
    std::vector<long> counts;
    int runs = 21;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (!std::strcmp(argv[i], "--dir"))
            dir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--count"))
            counts.push_back(std::atol(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--clock"))
            panelBenchCpuClock = !std::strcmp(argv[i + 1], "cpu");
        else if (!std::strcmp(argv[i], "--runs"))
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    if (!szk::LoadEngineLibrary(SZK_ENGINE_LIBRARY))
    {
        std::fprintf(stderr, "engine library not loaded: %s\n", SZK_ENGINE_LIBRARY);
        return 2;
    }
    szk::WritesAllowed = true;
    szk::ReconnectWaitSeconds = -1;
    szk::SessionDateFormat = "dd-mm-yyyy";
    if (counts.empty())
        counts = {10000, 100000, 300000};
    // The panels on a shown frame (a reload while the operator sees them)
    // and in a dialog not shown yet (a record dialog loads before it shows).
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Osoba", wxDefaultPosition, wxSize(1100, 800));
    frame->Show();
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Osoba", wxDefaultPosition, wxSize(1100, 800));
    wxTheApp->Yield();
    for (long count : counts)
    {
        const std::filesystem::path file = dir / ("persons-" + std::to_string(count) + ".fdb");
        if (!szk::bench::OpenBenchDatabase(file, count, 11) || !szk::LoadDictionaries())
            return 2;
        const auto sample = PanelBenchSample(file.string(), runs);
        if (sample.empty())
        {
            std::fprintf(stderr, "no pupils in %s\n", file.c_str());
            return 2;
        }
        std::printf("%ld persons in %s; median of %zu persons, ms (%s clock)\n",
                    szk::bench::PersonCount(file.string()), file.c_str(), sample.size(),
                    panelBenchCpuClock ? "thread cpu" : "wall");
        for (wxWindow* parent : {static_cast<wxWindow*>(frame), static_cast<wxWindow*>(dialog)})
            if (!PanelBenchPass(parent, sample))
                return 1;
        szk::bench::RunCommand("<BAZA_ZAMKNIJ/>");
    }
    std::fflush(stdout);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, PanelBenchMain);
}
