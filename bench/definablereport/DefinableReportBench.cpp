// Statistics and reports over a generated database, logged in for real:
//  - the definable report ("Raport definiowany") with 15 columns ticked and
//    two condition rows, from the dialog's OK (its command and description
//    built) to the filled list page ("Raport"), next to the same RAPORT
//    TYP="DEFINIOWANY" command alone as a raw engine call;
//  - the SIO export of the teaching staff into a file of 5,000 rows (read,
//    filled in memory, written to a temporary file, synced and renamed over
//    it) next to a bare pugixml load and save of the same file.
// The sides take turns in going first (a first round warms both and is not
// counted); ours ÷ baseline is the median of the rounds' ratios with their
// spread (min–max).
//
//   bench_definable_report [RUNS] [PERSONS ...]     (5 runs; 10k, 100k and 300k persons by default)
//
// Each size has its database in the temp folder's szk-definable-report-bench
// (persons by scripts/generate-test-persons.py), made once and reused. Needs
// a display (xvfb-run -a).
#include "bench/support/GuiBenchSupport.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/TEngineQuery.h"
#include "reports/definable/TFRaportDef.h"
#include "reports/definable/TPRapFiltr.h"
#include "reports/definable/TPRapKolumny.h"
#include "reports/sio/SioFileWriter.h"
#include "shell/TPListWindow.h"

#include <fstream>
#include <pugixml.hpp>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/utils.h>

namespace
{
using ReportBenchClock = std::chrono::steady_clock;
constexpr int kSioRows = 5000;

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

// A condition row's field chosen by its label, as the user picks it.
bool ChooseField(wxChoice* choice, const wxString& label)
{
    const int index = choice->FindString(label);
    if (index == wxNOT_FOUND)
        return false;
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->ProcessWindowEvent(event);
    return true;
}

// The dialog as the user leaves it before OK: 15 columns, two conditions
// that every pupil meets.
bool FillDialog(szk::TFRaportDef& dialog)
{
    for (const char* field : {"INDEKS1", "TYP", "STATUS", "DATA1", "ID_KLIENT"})
        if (auto* box = dialog.GetClientPage()->GetBox(field))
            box->SetValue(true);
        else
            return std::fprintf(stderr, "no column %s\n", field), false;
    for (const char* field : {"NAZWISKO", "IMIE", "IMIE2", "DATA_URODZENIA", "MIEJSCE_URODZENIA", "PESEL",
                              "PLEC", "TELEFON2", "A_KOD", "A_MIEJSCOWOSC"})
        if (auto* box = dialog.GetPersonPage()->GetBox(field))
            box->SetValue(true);
        else
            return std::fprintf(stderr, "no column %s\n", field), false;
    szk::TPRapFiltr* filter = dialog.GetFilterPage();
    if (!ChooseField(filter->GetFieldChoice(0), "Nazwisko") ||
        !ChooseField(filter->GetFieldChoice(1), wxString::FromUTF8("Miejscowość")))
        return std::fprintf(stderr, "no condition field\n"), false;
    filter->GetOperatorChoice(0)->SetStringSelection("niezgodne z");
    filter->GetValueField(0)->SetValue("xyz*");
    filter->GetOperatorChoice(1)->SetStringSelection("<>");
    filter->GetValueField(1)->SetValue("Zzz");
    return true;
}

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
        if (!FillDialog(*dialog))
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
                const bool loaded = page->Load(command, true, true);
                page->SetHeader(_("Raport definiowany"), header);
                page->SetSize(frame->GetClientSize());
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

// The teaching staff's SIO export: a file of 5,000 n1 rows and the report
// of the same 5,000 teachers.
int SioExport(int runs)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         "szk-definable-report-bench" / ("sio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "szkola.xml").string();
    std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<spis rodzajSpisu=\"30 wrzesień\">\n"
                       " <przekroje/>\n"
                       " <kadraPedagogiczna>\n";
    std::string report = "<DANE><DATA_RAPORTU DATA=\"30 wrzesień\"/><N1><PAR ROWS=\"" +
                         std::to_string(kSioRows) +
                         "\"/><DESC><td>PESEL</td><td>PLEC</td><td>ROK_URODZENIA</td><td>STOPIEN_AWANSU</td>"
                         "</DESC><TABLE>";
    static const char* const kGrades[] = {"Nauczyciel stażysta", "Nauczyciel kontraktowy",
                                          "Nauczyciel mianowany", "Nauczyciel dyplomowany"};
    for (int i = 0; i < kSioRows; ++i)
    {
        char pesel[16];
        std::snprintf(pesel, sizeof pesel, "7%010d", i * 37);
        file += std::string("  <n1 pesel=\"") + pesel + "\" plec=\"k\" stAwansu=\"1\"><n2/></n1>\n";
        report += std::string("<tr><td>") + pesel + "</td><td>" + (i % 3 ? "Kobieta" : "Mężczyzna") +
                  "</td><td>" + std::to_string(1960 + i % 40) + "</td><td>" + kGrades[i % 4] + "</td></tr>";
    }
    file += "  <inne/>\n </kadraPedagogiczna>\n</spis>\n";
    report += "</TABLE></N1></DANE>";
    const auto restore = [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << file; };
    Sides sides;
    for (int round = 0; round <= runs; ++round)
    {
        const bool oursFirst = round % 2 == 0;
        double ours = 0, bare = 0;
        for (int side = 0; side < 2; ++side)
        {
            restore();
            if ((side == 0) == oursFirst)
            {
                const auto t0 = ReportBenchClock::now();
                szk::SioFileWriter writer(report);
                if (!writer.ExportTeachers(wxString::FromUTF8(path)))
                {
                    std::fprintf(stderr, "SIO export: %s\n", writer.GetError().utf8_str().data());
                    return 2;
                }
                ours = ReportBenchMs(t0);
            }
            else
            {
                const auto t0 = ReportBenchClock::now();
                pugi::xml_document doc;
                if (!doc.load_file(path.c_str()) || !doc.save_file(path.c_str()))
                    return ReportBenchFailed("bare pugixml");
                bare = ReportBenchMs(t0);
            }
        }
        if (round > 0)
            sides.add(ours, bare);
    }
    std::filesystem::remove_all(folder);
    sides.print("SIO export of the teaching staff into a 5,000-row file (target within 2x)",
                "SioFileWriter::ExportTeachers", "bare pugixml load_file + save_file");
    return 0;
}

int ReportBenchMain(int argc, char** argv)
{
    std::printf("reports, ours against the baseline in the same run; sides alternate, the first round\n"
                "not counted; wall time\n");
    wxFrame* frame = nullptr;
    bool sioDone = false;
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
            // The file's rows do not depend on the persons: once.
            if (!sioDone)
            {
                sioDone = true;
                if (const int rc = SioExport(runs); rc != 0)
                    return rc;
            }
            std::fflush(stdout);
            return szk::bench::RunCommand("<BAZA_ZAMKNIJ/>") ? 0 : ReportBenchFailed("close");
        });
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, ReportBenchMain);
}
