// Throughput of the table answer recordset: text-mode and node-mode walks
// against the toolkit's XML document, sorting and filtering of the row index.
// Needs a display (run under xvfb-run): filtering many rows shows progress.
// Each case at 10k, 100k and 300k rows; ours ÷ baseline is the median of the
// ratios of interleaved repetitions.
#include "bench/core/RatioReporter.h"
#include "core/DllCom.h"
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
// Shared by BenchSizes, which registers a run for each size, and by the report loop in main, so a
// size added here is both measured and printed.
constexpr int kBenchSizes[] = {10000, 100000, 300000};

// One generated table in every form the cases need. The four texts hold the same rows, and
// names[i] and numbers[i] repeat the NAZWISKO and NR cells of row i, so the std::sort and vector
// baselines work on the very values the recordset sees.
struct BenchData
{
    wxString head;     // SDATA with PAR and DESC, rows outside
    wxString rowsText; // the rows of the text-row answer
    wxString document; // the same table as one DATA document
    wxString answer;   // the same table as an engine's answer
    std::vector<wxString> names;
    std::vector<long> numbers;
};

// Builds the table on the first call for a row count and hands out the cached one afterwards. A
// std::map never moves its elements, so references held by the cases stay valid while other sizes
// are added. Callers reach it outside timed code, because a first call generates the whole table.
const BenchData& Data(int rows)
{
    static std::map<int, BenchData> made;
    if (const auto it = made.find(rows); it != made.end())
        return it->second;
    // The entry is filled in place through this reference, which saves copying texts of many
    // megabytes into the map.
    BenchData& d = made[rows];
    {
        // Two of the 25 surnames, Kowalski and Kowalczyk, begin with Kow, so the filter cases keep
        // about 8% of the rows, some 800 of 10000. Changing the list changes the work of both the
        // filter and the sort cases.
        const wchar_t* surnames[] = {
            L"Kowalski",  L"Nowak",       L"Wiśniewski", L"Wójcik",     L"Kowalczyk",
            L"Kamiński",  L"Lewandowski", L"Zieliński",  L"Szymański",  L"Woźniak",
            L"Dąbrowski", L"Kozłowski",   L"Jankowski",  L"Mazur",      L"Kwiatkowski",
            L"Krawczyk",  L"Piotrowski",  L"Grabowski",  L"Nowakowski", L"Pawłowski",
            L"Michalski", L"Król",        L"Łukasik",    L"Ślusarczyk", L"Żak"};
        const wchar_t* firstNames[] = {L"Anna", L"Jan", L"Małgorzata", L"Piotr", L"Ewa", L"Łukasz", L"Zofia"};
        const wchar_t* cities[] = {L"Kraków", L"Łódź", L"Wrocław", L"Gdańsk", L"Poznań", L"Warszawa"};
        // The fixed seed gives every run of a build the same rows. No draw depends on the row
        // count, so a smaller table is also the beginning of a larger one.
        std::mt19937 rng(2026);
        // Ten columns, in the order in which the loop below writes the cells. The COLS value, this
        // list and the cells must change together, and the sort and filter cases refer to NAZWISKO
        // and NR by these names.
        const wxString desc = "<DESC><td type=\"3\">ID_KLIENT</td><td type=\"1\">NAZWISKO</td><td "
                              "type=\"1\">IMIE</td><td type=\"1\">PESEL</td><td type=\"1\">DATA_UR</td><td "
                              "type=\"7\">KWOTA</td><td type=\"1\">MIASTO</td><td type=\"1\">ULICA</td><td "
                              "type=\"4\">NR</td><td type=\"1\">UWAGI</td></DESC>";
        const wxString par = wxString::Format("<PAR ROWS=\"%d\" COLS=\"10\"/>", rows);
        d.rowsText.reserve(size_t(rows) * 160);
        for (int i = 0; i < rows; ++i)
        {
            // About one name in four gets a suffix, as in Kowalski-37. That allows at most 25 *
            // 101 = 2525 different texts, so even the smallest table has many equal sort keys.
            const wxString name = wxString(surnames[rng() % std::size(surnames)]) +
                                  (rng() % 4 == 0 ? wxString::Format("-%d", int(rng() % 100)) : wxString());
            // Drawn once and kept, since the same value goes into numbers here and into the NR
            // cell further down. With 100000 possible values, 300000 rows are bound to contain
            // repeats.
            const long nr = long(rng() % 100000);
            d.names.push_back(name);
            d.numbers.push_back(nr);
            // The eleven-digit cell is computed in 64 bits: a 32-bit draw times 7919 stays below
            // 3.5e13, and the remainder is zero-padded to full width. Days stop at 28 so that each
            // month gets a valid date. The last cell is empty in about four rows of five and
            // otherwise carries an entity, which gives the readers both empty cells and text to
            // unescape.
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
        // The rows are left out here because text mode receives rowsText as a separate argument to
        // Attach.
        d.head = "<SDATA>" + par + desc + "<STRD/></SDATA>";
        d.document = "<?xml version=\"1.0\" encoding=\"windows-1250\"?><DATA>" + par + desc + "<TABLE>" +
                     d.rowsText + "</TABLE></DATA>";
        // Wraps the same PAR, DESC and TABLE as document, so the adapter case differs from node
        // mode by the envelope and not by the data.
        d.answer = "<?xml version=\"1.0\" encoding=\"windows-1250\"?><RESULT><HEADER><STATUS>OK</STATUS>"
                   "</HEADER><DATA>" +
                   par + desc + "<TABLE>" + d.rowsText + "</TABLE></DATA></RESULT>";
    }
    return d;
}

double BenchMegabytes(const wxString& text)
{
    return double(text.length()) / 1e6; // characters, one byte each on the wire
}

// Times Attach, the walk and the recordset's destruction; the small head is parsed once
// beforehand. Attach gets a raw pointer, so head is declared before the recordsets and outlives
// each of them.
void BM_TextModeWalk(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const BenchData& d = Data(rows);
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
        // Counting gives the walk a result that is used, and the comparison below turns a walk
        // that missed or repeated rows into a failed run instead of a flattering time.
        for (rs.First(); !rs.Eof(); rs.Next())
            ++n;
        if (n != rows)
            state.SkipWithError("row count");
    }
    // Characters of the rows text per pass; the head is not counted.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.rowsText.length()));
}

// The walk alone over a recordset attached once.
void BM_TextModeWalkOnly(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const BenchData& d = Data(rows);
    std::unique_ptr<wxXmlNode> head = szk::ParseXmlText(d.head);
    szk::TEngineRecordset rs;
    rs.Attach(head.get(), d.rowsText);
    for (auto _ : state)
    {
        int n = 0;
        // First goes back to the start, so each pass walks the whole table again on the one
        // recordset.
        for (rs.First(); !rs.Eof(); rs.Next())
            ++n;
        if (n != rows)
            state.SkipWithError("row count");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.rowsText.length()));
}

// A text-row answer attached and its full index built, as a list shows it:
// every row copied out of the text.
void BM_TextModeIndex(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const BenchData& d = Data(rows);
    std::unique_ptr<wxXmlNode> head = szk::ParseXmlText(d.head);
    for (auto _ : state)
    {
        szk::TEngineRecordset rs;
        rs.Attach(head.get(), d.rowsText);
        // An empty filter must let every row into the index, which the count below checks.
        rs.SetFilter(wxString());
        if (rs.GetIndexCount() != rows)
            state.SkipWithError("row count");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.rowsText.length()));
}

// Parsing, walking and freeing the tree all fall inside the timed pass, as parsing and freeing do
// for the wxXmlDocument baseline.
void BM_NodeModeParseAndWalk(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const BenchData& d = Data(rows);
    szk::ParseXmlText(d.document).reset(); // warm-up
    for (auto _ : state)
    {
        // Declared before the recordset, so the recordset is destroyed first and never outlives
        // the nodes it was given.
        std::unique_ptr<wxXmlNode> root = szk::ParseXmlText(d.document);
        szk::TEngineRecordset rs(root.get());
        int n = 0;
        for (rs.First(); !rs.Eof(); rs.Next())
            ++n;
        if (n != rows)
            state.SkipWithError("row count");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.document.length()));
}

// An adapter whose engine call hands back a ready answer (the copy stands
// for the widening of the engine's bytes).
class BenchCannedEngine : public szk::DllCom
{
public:
    explicit BenchCannedEngine(const wxString& answer) : answer(answer) {}
    // Ignores the command and returns a copy of the stored text, so a timed Execute includes
    // copying the whole answer.
    wxString CallCommand(const wxString&) override { return answer; }

private:
    // A reference, so the string must outlive the engine; the one passed in belongs to the table
    // cached by Data.
    const wxString& answer;
};

// The same table as an engine answer read by the adapter (envelope checked,
// payload cut, rows read) and walked by a recordset.
void BM_AdapterAnswerAndWalk(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const BenchData& d = Data(rows);
    BenchCannedEngine engine(d.answer);
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    wxString command = "<LISTA/>";
    engine.Execute(command, answer, text, false); // warm-up
    for (auto _ : state)
    {
        // The previous pass's tree is freed inside the timed loop, so each pass pays for one
        // release as node mode does. The recordset that read that tree ended with its pass, before
        // this point.
        answer.reset();
        // Set anew because Execute takes a variable it could alter; each pass then starts from the
        // same command.
        command = "<LISTA/>";
        if (!engine.Execute(command, answer, text, false))
            state.SkipWithError("answer");
        szk::TEngineRecordset rs(answer.get());
        int n = 0;
        for (rs.First(); !rs.Eof(); rs.Next())
            ++n;
        if (n != rows)
            state.SkipWithError("row count");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.answer.length()));
}

// The baseline of four comparisons. It parses without walking the rows, so those ratios set our
// parsing or attaching plus a walk or an index against a bare parse.
void BM_WxXmlDocumentParse(benchmark::State& state)
{
    const BenchData& d = Data(int(state.range(0)));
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
        // Loading consumes the stream, so each pass needs a new one over the same text.
        wxStringInputStream in(text);
        wxXmlDocument doc;
        if (!doc.Load(in))
            state.SkipWithError("parse");
    }
    // Counts the characters of the original document, although the renamed encoding makes the
    // parsed text seven shorter, so the throughput has the same basis as node mode.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.document.length()));
}

// A node-mode recordset over a parsed document, prepared before the timed loop. The member order
// matters: root is built before rs takes its pointer and destroyed after it.
struct BenchSortFixture
{
    explicit BenchSortFixture(int rows) : root(szk::ParseXmlText(Data(rows).document)), rs(root.get()) {}
    std::unique_ptr<wxXmlNode> root;
    szk::TEngineRecordset rs;
};

void BM_SortTextColumn(benchmark::State& state)
{
    BenchSortFixture f(int(state.range(0)));
    // The untimed return to answer order makes each pass sort from the same start. Otherwise
    // passes after the first would ask for an order already in force.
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
        // std::sort works in place, so each pass needs a fresh unsorted copy, made while the clock
        // is stopped.
        std::vector<wxString> values = Data(int(state.range(0))).names;
        state.ResumeTiming();
        // Testing for below zero makes equal names compare false both ways, which std::sort
        // requires of its comparison.
        std::sort(values.begin(), values.end(),
                  [](const wxString& a, const wxString& b) { return szk::PolishStrCompare(a, b) < 0; });
        benchmark::DoNotOptimize(values.data());
    }
}

// Set against two baselines: plain longs, which need no conversion at all, and the cell texts,
// which are converted on every comparison.
void BM_SortIntegerColumn(benchmark::State& state)
{
    BenchSortFixture f(int(state.range(0)));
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
        std::vector<long> values = Data(int(state.range(0))).numbers;
        state.ResumeTiming();
        std::sort(values.begin(), values.end());
        benchmark::DoNotOptimize(values.data());
    }
}

// The integer column's cell texts, compared by the column's rule (whole
// numbers as numbers, otherwise as texts) on every comparison.
void BM_StdSortIntegerTexts(benchmark::State& state)
{
    // Converted once before the loop, so the timed part holds the comparisons and not the making
    // of the texts.
    std::vector<wxString> texts;
    for (long n : Data(int(state.range(0))).numbers)
        texts.push_back(szk::LongToStr(n));
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<wxString> values = texts;
        state.ResumeTiming();
        std::sort(values.begin(), values.end(),
                  [](const wxString& a, const wxString& b)
                  {
                      // x and y are read only after both conversions succeed. By this rule 9 comes
                      // before 10, while as texts 10 would come first.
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
    BenchSortFixture f(int(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        f.rs.Attach(f.root.get()); // empties the index, keeps the filter text
        state.ResumeTiming();
        // Runs on an index emptied by Attach, so the filter has to be worked out again although
        // its text is the same on every pass.
        f.rs.SetFilter("NAZWISKO:Kow*");
        benchmark::DoNotOptimize(f.rs.GetIndexCount());
    }
}

// The same test over a vector of the column's texts.
void BM_FilterKowVector(benchmark::State& state)
{
    const std::vector<wxString>& names = Data(int(state.range(0))).names;
    // Matches is case-sensitive and must cover the whole string, hence the upper case on both
    // sides and the closing star: KOW* accepts KOWALSKI-37 but not KOZŁOWSKI. The pattern is
    // converted once, each name inside the timed loop.
    const wxString pattern = szk::StrToUpper("Kow*");
    for (auto _ : state)
    {
        int n = 0;
        for (const wxString& name : names)
            n += szk::StrToUpper(name).Matches(pattern);
        benchmark::DoNotOptimize(n);
    }
}

// Every case at each size, half a second a repetition.
void BenchSizes(benchmark::internal::Benchmark* b)
{
    // The argument reaches a case as state.range(0) and becomes part of its run name, as in
    // BM_FilterKow/10000.
    for (int rows : kBenchSizes)
        b->Arg(rows);
    b->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

// Registration uses the function's name, and kBenchComparisons repeats these names as strings the
// compiler cannot check, so renaming a case means changing both places.
BENCHMARK(BM_TextModeWalk)->Apply(BenchSizes);
BENCHMARK(BM_TextModeWalkOnly)->Apply(BenchSizes);
BENCHMARK(BM_TextModeIndex)->Apply(BenchSizes);
BENCHMARK(BM_NodeModeParseAndWalk)->Apply(BenchSizes);
BENCHMARK(BM_AdapterAnswerAndWalk)->Apply(BenchSizes);
BENCHMARK(BM_WxXmlDocumentParse)->Apply(BenchSizes);
BENCHMARK(BM_SortTextColumn)->Apply(BenchSizes);
BENCHMARK(BM_StdSortTextVector)->Apply(BenchSizes);
BENCHMARK(BM_SortIntegerColumn)->Apply(BenchSizes);
BENCHMARK(BM_StdSortIntegerVector)->Apply(BenchSizes);
BENCHMARK(BM_StdSortIntegerTexts)->Apply(BenchSizes);
BENCHMARK(BM_FilterKow)->Apply(BenchSizes);
BENCHMARK(BM_FilterKowVector)->Apply(BenchSizes);

// The comparisons printed per size: ours against its baseline.
struct BenchComparison
{
    const char* what;
    // Name of a registered case without its size; main passes the size to the reporter separately.
    // The same holds for base.
    const char* ours;
    const char* oursText;
    const char* base;
    const char* baseText;
    // Text printed after the ratio, empty where there is no goal. Nothing compares the ratio with
    // it, so a missed target does not change the exit code.
    const char* target;
};

// A case may stand in several rows; it is still measured once per size and its figures are reused.
constexpr BenchComparison kBenchComparisons[] = {
    {"text mode", "BM_TextModeWalk", "attach + walk", "BM_WxXmlDocumentParse", "wxXmlDocument parse",
     " (target <= 0.33)"},
    {"text mode index", "BM_TextModeIndex", "attach + index", "BM_WxXmlDocumentParse", "wxXmlDocument parse",
     ""},
    {"node mode", "BM_NodeModeParseAndWalk", "parse + walk", "BM_WxXmlDocumentParse", "wxXmlDocument parse",
     ""},
    {"adapter answer", "BM_AdapterAnswerAndWalk", "answer read + walk", "BM_WxXmlDocumentParse",
     "wxXmlDocument parse", ""},
    {"text sort", "BM_SortTextColumn", "index", "BM_StdSortTextVector", "std::sort of the texts",
     " (target <= 2)"},
    {"integer sort", "BM_SortIntegerColumn", "index", "BM_StdSortIntegerVector", "std::sort of the numbers",
     " (target <= 2)"},
    {"integer sort", "BM_SortIntegerColumn", "index", "BM_StdSortIntegerTexts", "std::sort of the cell texts",
     ""},
    {"filter NAZWISKO:Kow*", "BM_FilterKow", "index", "BM_FilterKowVector", "the same test over the texts",
     " (target <= 3)"},
};
} // namespace

int main(int argc, char** argv)
{
    // The program's own allocator set-up keeps freed memory: in a virtual
    // machine first-touch page faults would swamp every figure.
    szk::SetUpProgramAllocator();
    szk::KeepFreedMemory();
    // Must come before wxEntryStart, which then initialises this instance. The toolkit takes
    // ownership, and wxEntryCleanup deletes it.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    // Built after wxEntryStart, which takes argc by reference and may change it. The count below
    // leaves out the vector's last element: four elements mean three arguments.
    std::vector<char*> args = szk::bench::WithInterleavedRepetitions(argc, argv, 5);
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    std::printf("allocator keeps freed memory (no first-touch page faults in the timed loops)\n");
    szk::bench::RatioReporter reporter;
    // The reporter stands in for the default console output and collects the times that the loop
    // below looks up.
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Times are medians; every ratio is ours / baseline (below 1: ours faster).
    for (int rows : kBenchSizes)
    {
        const std::string n = std::to_string(rows);
        // Normally the cached table. For a size no case has used, it is generated here just to
        // print the text lengths.
        const BenchData& d = Data(rows);
        const auto seconds = [&](const char* name) { return reporter.Seconds(name, n); };
        // The median of the per-repetition ratios, so it can differ from the quotient of the two
        // printed times. Ours of 10, 12, 20 against 10, 6, 20 gives ratios 1, 2, 1 and a median of
        // 1, while the median times give 12 / 10 = 1.2.
        const auto ratio = [&](const char* ours, const char* base) { return reporter.Ratio(ours, base, n); };
        std::printf("\n%d rows x 10 columns, rows text %.1f MB, document %.1f MB\n", rows,
                    BenchMegabytes(d.rowsText), BenchMegabytes(d.document));
        for (const BenchComparison& c : kBenchComparisons)
        {
            // A pair is printed only when both sides have a positive time; otherwise the line is
            // left out and the report goes on.
            if (seconds(c.ours) <= 0 || seconds(c.base) <= 0)
                continue;
            std::printf("  %s: %s %.1f ms, %s %.1f ms: ours / baseline %.2f%s\n", c.what, c.oursText,
                        seconds(c.ours) * 1e3, c.baseText, seconds(c.base) * 1e3, ratio(c.ours, c.base),
                        c.target);
        }
    }

    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
