// The SIO export of the teaching staff (every active teacher of a generated
// database: 5% of the persons) as the user makes it: the report's engine
// command through the client's query, its data kept, the school's file of
// the same teachers read, filled, written to a temporary file, synced and
// renamed over it; next to the same work bare: the engine's reads for the
// command (caught by SQLite's statement trace, prepared once on its
// connection) and the file read, each teacher's promotion grade set, saved
// to a temporary file, synced and renamed, by pugixml. Then the filling of
// the file alone (what the user waits for after "Zapisz") next to one start
// of the minimal frame (bench_minimal_frame). The sides take turns in going
// first (a first round warms both and is not counted); ours ÷ baseline is
// the median of the rounds' ratios with their spread (min–max).
//
//   bench_sio_export [RUNS] [PERSONS ...]     (5 runs; 10k, 100k and 300k persons by default)
//
// Each size has its database in the temp folder's szk-sio-export-bench
// (persons by scripts/generate-test-persons.py), made once and reused. Needs
// a display (xvfb-run -a).
#include "bench/support/CaughtStatements.h"
#include "bench/support/GuiBenchSupport.h"
#include "bench/support/LastPaint.h"
#include "core/TEngineQuery.h"
#include "reports/sio/SioFileWriter.h"

#include <fcntl.h>
#include <fstream>
#include <pugixml.hpp>
#include <unistd.h>
#include <unordered_map>

namespace
{
using SioBenchClock = std::chrono::steady_clock;

double SioBenchMs(SioBenchClock::time_point since)
{
    return std::chrono::duration<double, std::milli>(SioBenchClock::now() - since).count();
}

int SioBenchFailed(const char* what)
{
    std::fprintf(stderr, "failed: %s: %s\n", what, szk::LastEngineMessage.utf8_str().data());
    return 2;
}

// As the teachers' page sends it (its HTML made by the page).
constexpr const char* kSioTeachersCommand =
    "<RAPORT TYP=\"SIO_NAUCZYCIELE\" ID_GRUPA=\"0\" HTML=\"0\" FORMAT=\"XML\"/>";

// The report's data as the teachers' page keeps it; empty when the command
// failed.
std::string SioTeachersData()
{
    szk::TEngineQuery query;
    if (!query.Execute(kSioTeachersCommand, false, true))
        return {};
    return szk::SioFileWriter::DataText(query.FindNode("DANE"));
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

int SioExport(int runs)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "szk-sio-export-bench" /
                                         ("sio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "szkola.xml").string();
    // The school's file of the report's teachers, and their promotion
    // grades as the bare side sets them, from one report made beforehand.
    pugi::xml_document report;
    if (!report.load_string(SioTeachersData().c_str()))
        return SioBenchFailed("RAPORT SIO_NAUCZYCIELE");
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
        return SioBenchFailed("no teacher with a PESEL in the SIO report");
    const auto restore = [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << file; };
    static szk::bench::PaintWatch watch;
    szk::bench::Sides sides, filled;
    std::vector<double> command, queried, written;
    std::string data;
    for (int round = 0; round <= runs; ++round)
    {
        // The engine's reads for the command, caught before the timing.
        szk::bench::CaughtStatements reads;
        if (!reads.Catch([] { return !SioTeachersData().empty(); }))
            return SioBenchFailed("the report's reads not caught");
        const bool oursFirst = round % 2 == 0;
        double ours = 0, bare = 0, fill = 0, query = 0;
        for (int side = 0; side < 2; ++side)
        {
            restore();
            if ((side == 0) == oursFirst)
            {
                const auto t0 = SioBenchClock::now();
                data = SioTeachersData();
                query = SioBenchMs(t0);
                const auto t1 = SioBenchClock::now();
                szk::SioFileWriter writer(data);
                if (!writer.ExportTeachers(wxString::FromUTF8(path)))
                {
                    std::fprintf(stderr, "SIO export: %s\n", writer.GetError().utf8_str().data());
                    return 2;
                }
                fill = SioBenchMs(t1);
                ours = SioBenchMs(t0);
            }
            else
            {
                const auto t0 = SioBenchClock::now();
                std::size_t bytes = 0;
                reads.Run(bytes);
                pugi::xml_document doc;
                if (!doc.load_file(path.c_str()))
                    return SioBenchFailed("bare pugixml");
                for (pugi::xml_node n : doc.child("spis").child("kadraPedagogiczna").children("n1"))
                    if (const auto known = grades.find(n.attribute("pesel").value()); known != grades.end())
                        n.attribute("stAwansu").set_value(known->second.c_str());
                const std::string temporary = path + ".tmp";
                if (!doc.save_file(temporary.c_str()))
                    return SioBenchFailed("bare pugixml");
                const int fd = ::open(temporary.c_str(), O_RDONLY);
                if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0 ||
                    ::rename(temporary.c_str(), path.c_str()) != 0)
                    return SioBenchFailed("bare sync and rename");
                bare = SioBenchMs(t0);
            }
        }
        const double raw = szk::bench::TimeCommands({kSioTeachersCommand});
        const double minimal = szk::bench::MinimalFrameStartMs(watch);
        if (raw < 0 || minimal < 0)
            return SioBenchFailed("the raw command or the minimal frame");
        if (round > 0)
        {
            sides.add(ours, bare);
            filled.add(fill, minimal);
            command.push_back(raw);
            queried.push_back(query);
            written.push_back(fill);
        }
    }
    std::filesystem::remove_all(folder);
    const std::string what =
        "SIO export of the teaching staff, " + std::to_string(grades.size()) + " teachers (target within 2x)";
    sides.print(what.c_str(), "the report's command, its data, ExportTeachers",
                "its reads bare, pugixml load, set, save, sync");
    std::printf(
        "    of which: the command raw %.1f ms, through the client's query with its data kept %.1f ms, "
        "the file filled %.1f ms\n",
        szk::bench::Median(command), szk::bench::Median(queried), szk::bench::Median(written));
    filled.print("the file filled (after Zapisz) against one start of the minimal frame", "ExportTeachers",
                 "bench_minimal_frame start");
    return 0;
}

int SioBenchMain(int argc, char** argv)
{
    szk::bench::CaughtStatements::Install();
    std::printf("SIO export, ours against the baseline in the same run; sides alternate, the first round\n"
                "not counted; wall time\n");
    return szk::bench::RunAtSizes(argc, argv,
                                  [&](long persons, int runs)
                                  {
                                      const std::filesystem::path file =
                                          std::filesystem::temp_directory_path() / "szk-sio-export-bench" /
                                          ("persons-" + std::to_string(persons) + ".fdb");
                                      if (!szk::bench::OpenBenchDatabase(file, persons, 7))
                                          return SioBenchFailed("database");
                                      std::printf("-- %ld persons\n", persons);
                                      if (const int rc = SioExport(runs); rc != 0)
                                          return rc;
                                      std::fflush(stdout);
                                      return szk::bench::RunCommand("<BAZA_ZAMKNIJ/>")
                                                 ? 0
                                                 : SioBenchFailed("close");
                                  });
}
} // namespace

int main(int argc, char** argv)
{
    return szk::bench::RunGuiBench(argc, argv, SioBenchMain);
}
