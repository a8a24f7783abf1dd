// Statistics and reports over a generated database, logged in for real:
//  - the definable report ("Raport definiowany") with 15 columns ticked and
//    two condition rows, from the dialog's OK (its command and description
//    built) to the filled list page ("Raport", shown first and filled in
//    the background as the main window shows it), next to the same RAPORT
//    TYP="DEFINIOWANY" command alone as a raw engine call;
//  - the SIO export of the teaching staff (every active teacher of the
//    database: 5% of the persons) as the user makes it: the report's engine
//    command through the client's query, its data kept, the school's file
//    of the same teachers read, filled, written to a temporary file, synced
//    and renamed over it; next to the same work bare: the engine's reads for
//    the command (caught by SQLite's statement trace, prepared once on its
//    connection) and the file read, each teacher's promotion grade set, saved
//    to a temporary file, synced and renamed, by pugixml.
// The sides take turns in going first (a first round warms both and is not
// counted); ours ÷ baseline is the median of the rounds' ratios with their
// spread (min–max).
//
//   bench_definable_report [RUNS] [PERSONS ...]     (5 runs; 10k, 100k and 300k persons by default)
//
// Each size has its database in the temp folder's szk-definable-report-bench
// (persons by scripts/generate-test-persons.py), made once and reused. Needs
// a display (xvfb-run -a).
#include "bench/support/CaughtStatements.h"
#include "bench/support/GuiBenchSupport.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/TEngineQuery.h"
#include "reports/definable/TFRaportDef.h"
#include "reports/definable/TPRapFiltr.h"
#include "reports/definable/TPRapKolumny.h"
#include "reports/sio/SioFileWriter.h"
#include "reports/sio/SioReportPage.h"
#include "shell/TPListWindow.h"

#include <fcntl.h>
#include <fstream>
#include <pugixml.hpp>
#include <unistd.h>
#include <unordered_map>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/utils.h>

namespace
{
using ReportBenchClock = std::chrono::steady_clock;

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
                // Shown first and filled as the list page of the main
                // window is.
                page->SetSize(frame->GetClientSize());
                page->SetHeader(_("Raport definiowany"), header);
                const bool loaded = page->LoadShowingProgress(command) == szk::TProgressStrip::Outcome::Done;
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

// The report's data as the teachers' page keeps it; empty when the command
// failed.
std::string SioTeachersData()
{
    szk::TEngineQuery query;
    if (!query.Execute("<RAPORT TYP=\"SIO_NAUCZYCIELE\" ID_GRUPA=\"0\" FORMAT=\"XML\"/>", false, true))
        return {};
    return szk::SioReportDataText(query.FindNode("DANE"));
}

// The column of a report table's DESC row with the caption, -1 when none.
int SioColumn(const pugi::xml_node& n1, const char* caption)
{
    int i = 0;
    for (pugi::xml_node td : n1.child("DESC").children("td"))
    {
        if (std::strcmp(td.text().get(), caption) == 0)
            return i;
        ++i;
    }
    return -1;
}

// The teaching staff's SIO export over the database's teachers.
int SioExport(int runs)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         "szk-definable-report-bench" / ("sio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "szkola.xml").string();
    // The school's file of the report's teachers, and their promotion
    // grades as the bare side sets them, from one report made beforehand.
    pugi::xml_document report;
    if (!report.load_string(SioTeachersData().c_str()))
        return ReportBenchFailed("RAPORT SIO_NAUCZYCIELE");
    const pugi::xml_node n1 = report.child("DANE").child("N1");
    const int peselColumn = SioColumn(n1, "PESEL"), gradeColumn = SioColumn(n1, "STOPIEN_AWANSU");
    std::string file = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<spis rodzajSpisu=\"") +
                       report.child("DANE").child("DATA_RAPORTU").attribute("DATA").value() +
                       "\">\n <przekroje/>\n <kadraPedagogiczna>\n";
    std::unordered_map<std::string, std::string> grades;
    for (pugi::xml_node tr : n1.child("TABLE").children("tr"))
    {
        std::vector<std::string> cells;
        for (pugi::xml_node td : tr.children("td"))
            cells.push_back(td.text().get());
        if (peselColumn < 0 || gradeColumn < 0 || int(cells.size()) <= std::max(peselColumn, gradeColumn) ||
            cells[peselColumn].empty())
            continue;
        grades[cells[peselColumn]] =
            szk::SioFileWriter::ConvertTeacherValue("STOPIEN_AWANSU", cells[gradeColumn]);
        file += "  <n1 pesel=\"" + cells[peselColumn] + "\" plec=\"k\" stAwansu=\"1\"><n2/></n1>\n";
    }
    file += "  <inne/>\n </kadraPedagogiczna>\n</spis>\n";
    if (grades.empty())
        return ReportBenchFailed("no teacher with a PESEL in the SIO report");
    const auto restore = [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << file; };
    Sides sides;
    for (int round = 0; round <= runs; ++round)
    {
        // The engine's reads for the command, caught before the timing.
        szk::bench::CaughtStatements reads;
        if (!reads.Catch([] { return !SioTeachersData().empty(); }))
            return ReportBenchFailed("the report's reads not caught");
        const bool oursFirst = round % 2 == 0;
        double ours = 0, bare = 0;
        for (int side = 0; side < 2; ++side)
        {
            restore();
            if ((side == 0) == oursFirst)
            {
                const auto t0 = ReportBenchClock::now();
                szk::SioFileWriter writer(SioTeachersData());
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
                std::size_t bytes = 0;
                reads.Run(bytes);
                pugi::xml_document doc;
                if (!doc.load_file(path.c_str()))
                    return ReportBenchFailed("bare pugixml");
                for (pugi::xml_node n : doc.child("spis").child("kadraPedagogiczna").children("n1"))
                    if (const auto known = grades.find(n.attribute("pesel").value()); known != grades.end())
                        n.attribute("stAwansu").set_value(known->second.c_str());
                const std::string temporary = path + ".tmp";
                if (!doc.save_file(temporary.c_str()))
                    return ReportBenchFailed("bare pugixml");
                const int fd = ::open(temporary.c_str(), O_RDONLY);
                if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0 ||
                    ::rename(temporary.c_str(), path.c_str()) != 0)
                    return ReportBenchFailed("bare sync and rename");
                bare = ReportBenchMs(t0);
            }
        }
        if (round > 0)
            sides.add(ours, bare);
    }
    std::filesystem::remove_all(folder);
    const std::string what =
        "SIO export of the teaching staff, " + std::to_string(grades.size()) + " teachers (target within 2x)";
    sides.print(what.c_str(), "the report's command, its data, ExportTeachers",
                "its reads bare, pugixml load, set, save, sync");
    return 0;
}

int ReportBenchMain(int argc, char** argv)
{
    szk::bench::CaughtStatements::Install();
    std::printf("reports, ours against the baseline in the same run; sides alternate, the first round\n"
                "not counted; wall time\n");
    wxFrame* frame = nullptr;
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
            if (const int rc = SioExport(runs); rc != 0)
                return rc;
            std::fflush(stdout);
            return szk::bench::RunCommand("<BAZA_ZAMKNIJ/>") ? 0 : ReportBenchFailed("close");
        });
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, ReportBenchMain);
}
