// Throughput of the table answer recordset: text-mode and node-mode walks
// against the toolkit's XML document, sorting and filtering of the row index.
// Needs a display (run under xvfb-run): filtering many rows shows progress.
#include "core/ProgramAllocator.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "core/XmlTextHelpers.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace
{
constexpr int BenchRows = 100000;

struct BenchData
{
    wxString head;     // SDATA with PAR and DESC, rows outside
    wxString rowsText; // the rows of the text-row answer
    wxString document; // the same table as one DATA document
    std::vector<wxString> names;
    std::vector<long> numbers;
};

const BenchData& Data()
{
    static const BenchData data = []
    {
        BenchData d;
        const wchar_t* surnames[] = {
            L"Kowalski",  L"Nowak",       L"Wiśniewski", L"Wójcik",     L"Kowalczyk",
            L"Kamiński",  L"Lewandowski", L"Zieliński",  L"Szymański",  L"Woźniak",
            L"Dąbrowski", L"Kozłowski",   L"Jankowski",  L"Mazur",      L"Kwiatkowski",
            L"Krawczyk",  L"Piotrowski",  L"Grabowski",  L"Nowakowski", L"Pawłowski",
            L"Michalski", L"Król",        L"Łukasik",    L"Ślusarczyk", L"Żak"};
        const wchar_t* firstNames[] = {L"Anna", L"Jan", L"Małgorzata", L"Piotr", L"Ewa", L"Łukasz", L"Zofia"};
        const wchar_t* cities[] = {L"Kraków", L"Łódź", L"Wrocław", L"Gdańsk", L"Poznań", L"Warszawa"};
        std::mt19937 rng(2026);
        const wxString desc = "<DESC><td type=\"3\">ID_KLIENT</td><td type=\"1\">NAZWISKO</td><td "
                              "type=\"1\">IMIE</td><td type=\"1\">PESEL</td><td type=\"1\">DATA_UR</td><td "
                              "type=\"7\">KWOTA</td><td type=\"1\">MIASTO</td><td type=\"1\">ULICA</td><td "
                              "type=\"4\">NR</td><td type=\"1\">UWAGI</td></DESC>";
        const wxString par = wxString::Format("<PAR ROWS=\"%d\" COLS=\"10\"/>", BenchRows);
        d.rowsText.reserve(size_t(BenchRows) * 160);
        for (int i = 0; i < BenchRows; ++i)
        {
            const wxString name = wxString(surnames[rng() % std::size(surnames)]) +
                                  (rng() % 4 == 0 ? wxString::Format("-%d", int(rng() % 100)) : wxString());
            const long nr = long(rng() % 100000);
            d.names.push_back(name);
            d.numbers.push_back(nr);
            d.rowsText << "<tr><td>" << (i + 1) << "</td><td>" << name << "</td><td>"
                       << firstNames[rng() % std::size(firstNames)] << "</td><td>"
                       << wxString::Format("%011llu", (unsigned long long)(rng()) * 7919ULL % 100000000000ULL)
                       << "</td><td>"
                       << wxString::Format("%04d-%02d-%02d", 1990 + int(rng() % 20), 1 + int(rng() % 12),
                                           1 + int(rng() % 28))
                       << "</td><td>" << wxString::Format("%d,%02d", int(rng() % 5000), int(rng() % 100))
                       << "</td><td>" << cities[rng() % std::size(cities)] << "</td><td>ul. Długa "
                       << int(rng() % 200) << "</td><td>" << nr << "</td><td>"
                       << (rng() % 5 == 0 ? wxString("Uwaga &amp; zaległość") : wxString()) << "</td></tr>\n";
        }
        d.head = "<SDATA>" + par + desc + "<STRD/></SDATA>";
        d.document = "<?xml version=\"1.0\" encoding=\"windows-1250\"?><DATA>" + par + desc + "<TABLE>" +
                     d.rowsText + "</TABLE></DATA>";
        return d;
    }();
    return data;
}

double BenchMegabytes(const wxString& text)
{
    return double(text.length()) / 1e6; // characters, one byte each on the wire
}

void BM_TextModeWalk(benchmark::State& state)
{
    const BenchData& d = Data();
    std::unique_ptr<wxXmlNode> head = szk::ParseXmlText(d.head);
    {
        szk::TEngineRecordset warm; // first touch of the memory stays out of the figures
        warm.Attach(head.get(), d.rowsText);
    }
    for (auto _ : state)
    {
        szk::TEngineRecordset rs;
        rs.Attach(head.get(), d.rowsText);
        int n = 0;
        for (rs.First(); !rs.Eof(); rs.Next())
            ++n;
        if (n != BenchRows)
            state.SkipWithError("row count");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.rowsText.length()));
}

// The walk alone over a recordset attached once.
void BM_TextModeWalkOnly(benchmark::State& state)
{
    const BenchData& d = Data();
    std::unique_ptr<wxXmlNode> head = szk::ParseXmlText(d.head);
    szk::TEngineRecordset rs;
    rs.Attach(head.get(), d.rowsText);
    for (auto _ : state)
    {
        int n = 0;
        for (rs.First(); !rs.Eof(); rs.Next())
            ++n;
        if (n != BenchRows)
            state.SkipWithError("row count");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.rowsText.length()));
}

void BM_NodeModeParseAndWalk(benchmark::State& state)
{
    const BenchData& d = Data();
    szk::ParseXmlText(d.document).reset(); // warm-up
    for (auto _ : state)
    {
        std::unique_ptr<wxXmlNode> root = szk::ParseXmlText(d.document);
        szk::TEngineRecordset rs(root.get());
        int n = 0;
        for (rs.First(); !rs.Eof(); rs.Next())
            ++n;
        if (n != BenchRows)
            state.SkipWithError("row count");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.document.length()));
}

void BM_WxXmlDocumentParse(benchmark::State& state)
{
    const BenchData& d = Data();
    // The toolkit's parser reads bytes: the same text as UTF-8, declared so.
    wxString text = d.document;
    text.Replace("windows-1250", "UTF-8");
    {
        wxStringInputStream in(text);
        wxXmlDocument warm;
        warm.Load(in);
    }
    for (auto _ : state)
    {
        wxStringInputStream in(text);
        wxXmlDocument doc;
        if (!doc.Load(in))
            state.SkipWithError("parse");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.document.length()));
}

struct BenchSortFixture
{
    std::unique_ptr<wxXmlNode> root = szk::ParseXmlText(Data().document);
    szk::TEngineRecordset rs{root.get()};
};

void BM_SortTextColumn(benchmark::State& state)
{
    BenchSortFixture f;
    for (auto _ : state)
    {
        state.PauseTiming();
        f.rs.SetSort(""); // answer order again
        state.ResumeTiming();
        f.rs.SetSort("NAZWISKO");
    }
}

void BM_StdSortTextVector(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<wxString> values = Data().names;
        state.ResumeTiming();
        std::sort(values.begin(), values.end(),
                  [](const wxString& a, const wxString& b) { return szk::PolishStrCompare(a, b) < 0; });
        benchmark::DoNotOptimize(values.data());
    }
}

void BM_SortIntegerColumn(benchmark::State& state)
{
    BenchSortFixture f;
    for (auto _ : state)
    {
        state.PauseTiming();
        f.rs.SetSort("");
        state.ResumeTiming();
        f.rs.SetSort("NR");
    }
}

void BM_StdSortIntegerVector(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<long> values = Data().numbers;
        state.ResumeTiming();
        std::sort(values.begin(), values.end());
        benchmark::DoNotOptimize(values.data());
    }
}

// The integer column's cell texts, compared by the column's rule (whole
// numbers as numbers, otherwise as texts) on every comparison.
void BM_StdSortIntegerTexts(benchmark::State& state)
{
    std::vector<wxString> texts;
    for (long n : Data().numbers)
        texts.push_back(szk::LongToStr(n));
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<wxString> values = texts;
        state.ResumeTiming();
        std::sort(values.begin(), values.end(),
                  [](const wxString& a, const wxString& b)
                  {
                      long long x, y;
                      if (szk::IsWholeNumber(a, &x) && szk::IsWholeNumber(b, &y))
                          return x < y;
                      return szk::PolishStrCompare(a, b) < 0;
                  });
        benchmark::DoNotOptimize(values.data());
    }
}

void BM_FilterKow(benchmark::State& state)
{
    BenchSortFixture f;
    for (auto _ : state)
    {
        state.PauseTiming();
        f.rs.Attach(f.root.get()); // empties the index, keeps the filter text
        state.ResumeTiming();
        f.rs.SetFilter("NAZWISKO:Kow*");
        benchmark::DoNotOptimize(f.rs.GetIndexCount());
    }
}

BENCHMARK(BM_TextModeWalk)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_TextModeWalkOnly)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_NodeModeParseAndWalk)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WxXmlDocumentParse)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SortTextColumn)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_StdSortTextVector)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SortIntegerColumn)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_StdSortIntegerVector)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_StdSortIntegerTexts)->Unit(benchmark::kMillisecond)->MinTime(2);
// The same test over a vector of the column's texts.
void BM_FilterKowVector(benchmark::State& state)
{
    const std::vector<wxString>& names = Data().names;
    const wxString pattern = szk::StrToUpper("Kow*");
    for (auto _ : state)
    {
        int n = 0;
        for (const wxString& name : names)
            n += szk::StrToUpper(name).Matches(pattern);
        benchmark::DoNotOptimize(n);
    }
}

BENCHMARK(BM_FilterKow)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FilterKowVector)->Unit(benchmark::kMillisecond)->MinTime(2);

// Console output plus the time per iteration of every run, for the ratios.
class BenchRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred)
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime() / 1e3; // ms -> s
    }
    std::map<std::string, double> seconds;
};
} // namespace

int main(int argc, char** argv)
{
    // The program's own allocator set-up keeps freed memory: in a virtual
    // machine first-touch page faults would swamp every figure.
    szk::SetUpProgramAllocator();
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    const BenchData& d = Data();
    std::printf("allocator keeps freed memory (no first-touch page faults in the timed loops)\n");
    std::printf("table: %d rows x 10 columns, rows text %.1f MB, document %.1f MB\n", BenchRows,
                BenchMegabytes(d.rowsText), BenchMegabytes(d.document));
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto& s = reporter.seconds;
    auto has = [&](const char* a, const char* b) { return s.count(a) && s.count(b); };
    std::printf("\n");
    if (s.count("BM_TextModeWalk"))
        std::printf("text mode attach + walk:      %8.1f MB/s\n",
                    BenchMegabytes(d.rowsText) / s["BM_TextModeWalk"]);
    if (s.count("BM_NodeModeParseAndWalk"))
        std::printf("node mode parse + walk:       %8.1f MB/s\n",
                    BenchMegabytes(d.document) / s["BM_NodeModeParseAndWalk"]);
    if (s.count("BM_WxXmlDocumentParse"))
        std::printf("wxXmlDocument parse:          %8.1f MB/s\n",
                    BenchMegabytes(d.document) / s["BM_WxXmlDocumentParse"]);
    if (has("BM_TextModeWalk", "BM_WxXmlDocumentParse"))
        std::printf("text mode / wxXmlDocument:    %8.2fx (target >= 3)\n",
                    (BenchMegabytes(d.rowsText) / s["BM_TextModeWalk"]) /
                        (BenchMegabytes(d.document) / s["BM_WxXmlDocumentParse"]));
    if (has("BM_NodeModeParseAndWalk", "BM_WxXmlDocumentParse"))
        std::printf("node mode / wxXmlDocument:    %8.2fx\n",
                    s["BM_WxXmlDocumentParse"] / s["BM_NodeModeParseAndWalk"]);
    if (has("BM_SortTextColumn", "BM_StdSortTextVector"))
        std::printf("text sort: index %.1f ms, std::sort of the texts %.1f ms, ratio %.2f (target <= 2)\n",
                    s["BM_SortTextColumn"] * 1e3, s["BM_StdSortTextVector"] * 1e3,
                    s["BM_SortTextColumn"] / s["BM_StdSortTextVector"]);
    if (has("BM_SortIntegerColumn", "BM_StdSortIntegerVector"))
        std::printf(
            "integer sort: index %.1f ms, std::sort of the numbers %.1f ms, ratio %.2f (target <= 2)\n",
            s["BM_SortIntegerColumn"] * 1e3, s["BM_StdSortIntegerVector"] * 1e3,
            s["BM_SortIntegerColumn"] / s["BM_StdSortIntegerVector"]);
    if (has("BM_SortIntegerColumn", "BM_StdSortIntegerTexts"))
        std::printf("integer sort: index %.1f ms, std::sort of the cell texts %.1f ms, ratio %.2f\n",
                    s["BM_SortIntegerColumn"] * 1e3, s["BM_StdSortIntegerTexts"] * 1e3,
                    s["BM_SortIntegerColumn"] / s["BM_StdSortIntegerTexts"]);
    if (s.count("BM_FilterKow"))
        std::printf("filter NAZWISKO:Kow*: %.1f ms over %d rows\n", s["BM_FilterKow"] * 1e3, BenchRows);
    if (has("BM_FilterKow", "BM_FilterKowVector"))
        std::printf("filter NAZWISKO:Kow*: index %.1f ms, the same test over the texts %.1f ms, ratio %.2f "
                    "(target <= 3)\n",
                    s["BM_FilterKow"] * 1e3, s["BM_FilterKowVector"] * 1e3,
                    s["BM_FilterKow"] / s["BM_FilterKowVector"]);

    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
