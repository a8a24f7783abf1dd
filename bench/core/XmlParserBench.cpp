// The client's parser of engine answers (ParseXmlText, core/XmlTextHelpers)
// against pugixml on table answers of 10k, 100k and 300k rows: both build
// the same wxXmlNode tree the recordsets read; pugixml's parse alone is
// measured too, as the bound of what it could give. Ours ÷ baseline at
// each size: the median of the ratios of interleaved repetitions.
#include "bench/core/RatioReporter.h"
#include "core/XmlTextHelpers.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>
#include <random>
#include <wx/init.h>

namespace
{
// A DATA answer as the engine sends a person list: PAR, DESC and the rows.
const wxString& Answer(int rows)
{
    // Texts are made once per row count and shared by the benchmarks. A std::map does not move its
    // values as it grows, so the reference returned for 10000 rows stays valid when 300000 rows
    // are added.
    static std::map<int, wxString> made;
    wxString& text = made[rows];
    if (!text.empty())
        return text;
    const wchar_t* surnames[] = {L"Kowalski", L"Nowak",      L"Wiśniewski", L"Wójcik",    L"Kowalczyk",
                                 L"Kamiński", L"Zieliński",  L"Dąbrowski",  L"Król",      L"Łukasik",
                                 L"Żak",      L"Ślusarczyk", L"Mazur",      L"Pawłowski", L"Grabowski"};
    const wchar_t* firstNames[] = {L"Anna", L"Jan", L"Małgorzata", L"Piotr", L"Ewa", L"Łukasz", L"Zofia"};
    const wchar_t* cities[] = {L"Kraków", L"Łódź", L"Wrocław", L"Gdańsk", L"Poznań", L"Warszawa"};
    std::mt19937 rng(2026);
    text.reserve(size_t(rows) * 200);
    text << "<?xml version=\"1.0\" encoding=\"windows-1250\"?><DATA>"
         << wxString::Format("<PAR ROWS=\"%d\" COLS=\"10\"/>", rows)
         << "<DESC><td type=\"3\">ID_KLIENT</td><td type=\"1\">NAZWISKO</td><td type=\"1\">IMIE</td>"
            "<td type=\"1\">PESEL</td><td type=\"1\">DATA_UR</td><td type=\"7\">KWOTA</td>"
            "<td type=\"1\">MIASTO</td><td type=\"1\">ULICA</td><td type=\"4\">NR</td>"
            "<td type=\"1\">UWAGI</td></DESC><TABLE>";
    for (int i = 0; i < rows; ++i)
    {
        // The eleven digits are a draw below 2^32 times 7919, at most about 3.4e13, which fits 64
        // bits, reduced below 1e11 and padded with zeros. Days stop at 28 so that the date exists
        // in any month. About one row in five gets an entity and one in fifty a CDATA section.
        text << "<tr><td>" << (i + 1) << "</td><td>" << surnames[rng() % std::size(surnames)] << "</td><td>"
             << firstNames[rng() % std::size(firstNames)] << "</td><td>"
             << wxString::Format("%011llu", (unsigned long long)(rng()) * 7919ULL % 100000000000ULL)
             << "</td><td>"
             << wxString::Format("%04d-%02d-%02d", 1990 + int(rng() % 20), 1 + int(rng() % 12),
                                 1 + int(rng() % 28))
             << "</td><td>" << wxString::Format("%d,%02d", int(rng() % 5000), int(rng() % 100)) << "</td><td>"
             << cities[rng() % std::size(cities)] << "</td><td>ul. Długa " << int(rng() % 200) << "</td><td>"
             << int(rng() % 100000) << "</td><td>"
             << (rng() % 5 == 0 ? wxString("Uwaga &amp; zaległość") : wxString())
             << (rng() % 50 == 0 ? wxString("<![CDATA[<b>notatka</b>]]>") : wxString()) << "</td></tr>\n";
    }
    text << "</TABLE></DATA>";
    return text;
}

// pugixml keeps its tree in UTF-8 when char_t is char, whatever the input encoding was. The
// conversion skips validation, so pass it strings from a pugixml tree, not raw input.
wxString FromPugi(const pugi::char_t* text)
{
    return wxString::FromUTF8Unchecked(text);
}

// The pugixml tree as the tree ParseXmlText makes: elements with their
// attributes in order, texts with an empty name, CDATA sections.
wxXmlNode* ToNodes(const pugi::xml_node& element)
{
    // Recursion follows the depth of the elements, not their number. The caller owns the returned
    // node, which owns the attributes and children hung on it.
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, FromPugi(element.name()));
    wxXmlAttribute* lastAttribute = nullptr;
    for (const pugi::xml_attribute& a : element.attributes())
    {
        auto* attribute = new wxXmlAttribute(FromPugi(a.name()), FromPugi(a.value()));
        if (lastAttribute)
            lastAttribute->SetNext(attribute);
        else
            node->SetAttributes(attribute);
        lastAttribute = attribute;
    }
    wxXmlNode* last = nullptr;
    for (const pugi::xml_node& child : element.children())
    {
        wxXmlNode* made = nullptr;
        switch (child.type())
        {
        case pugi::node_element:
            made = ToNodes(child);
            break;
        case pugi::node_pcdata:
            made = new wxXmlNode(wxXML_TEXT_NODE, wxString(), FromPugi(child.value()));
            break;
        case pugi::node_cdata:
            made = new wxXmlNode(wxXML_CDATA_SECTION_NODE, wxString(), FromPugi(child.value()));
            break;
        default:
            break;
        }
        if (made)
        {
            // With last still null the node becomes the first child, which wxXmlNode permits while
            // it has no children. Later ones go after the remembered tail; AddChild would walk the
            // list to its end for each row, quadratic work over 300000 rows.
            node->InsertChildAfter(made, last);
            last = made;
        }
    }
    return node;
}

std::unique_ptr<wxXmlNode> ParseWithPugixml(const wxString& text)
{
    pugi::xml_document document;
    const wchar_t* chars = text.wc_str();
    // The size is in bytes, hence the factor sizeof(wchar_t). The encoding is named outright
    // because the text is already wide characters, though its declaration says windows-1250.
    // parse_default drops text of white space alone, so the line break after a row makes no node.
    if (!document.load_buffer(chars, text.length() * sizeof(wchar_t), pugi::parse_default,
                              pugi::encoding_wchar))
        return nullptr;
    return std::unique_ptr<wxXmlNode>(ToNodes(document.document_element()));
}

// Counts the node, its following siblings and all below them; null gives 0. Siblings are walked in
// the loop, so a long table does not deepen the stack. A tr with two td, one of them holding a
// text, gives 1 + 2 + 1 = 4.
size_t CountNodes(const wxXmlNode* node)
{
    size_t count = 0;
    for (; node; node = node->GetNext())
        count += 1 + CountNodes(node->GetChildren());
    return count;
}

void BM_OwnParser(benchmark::State& state)
{
    // Making the text stays outside the timed loop; freeing the tree at the end of an iteration is
    // inside it.
    const wxString& text = Answer(int(state.range(0)));
    for (auto _ : state)
    {
        std::unique_ptr<wxXmlNode> root = szk::ParseXmlText(text);
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.length()));
}

void BM_PugixmlToNodes(benchmark::State& state)
{
    const wxString& text = Answer(int(state.range(0)));
    for (auto _ : state)
    {
        std::unique_ptr<wxXmlNode> root = ParseWithPugixml(text);
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.length()));
}

// pugixml's own tree only, no wxXmlNode: what no caller could use as it is.
void BM_PugixmlParseOnly(benchmark::State& state)
{
    const wxString& text = Answer(int(state.range(0)));
    const wchar_t* chars = text.wc_str();
    for (auto _ : state)
    {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(chars, text.length() * sizeof(wchar_t),
                                                      pugi::parse_default, pugi::encoding_wchar));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.length()));
}

// The registrations and the table in main share these sizes: main finds a result by function name
// and size, as in BM_OwnParser/10000.
constexpr int kSizes[] = {10000, 100000, 300000};
BENCHMARK(BM_OwnParser)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlToNodes)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParseOnly)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    // Both parsers must give the same tree.
    for (int rows : {10000})
    {
        const std::unique_ptr<wxXmlNode> own = szk::ParseXmlText(Answer(rows));
        const std::unique_ptr<wxXmlNode> other = ParseWithPugixml(Answer(rows));
        // The numbers of nodes are compared, not names, attributes or texts. A null tree from
        // either parser also ends the program here.
        if (!own || !other || CountNodes(own.get()) != CountNodes(other.get()))
        {
            std::fprintf(stderr, "the parsers' trees differ\n");
            return EXIT_FAILURE;
        }
    }
    std::vector<char*> args = szk::bench::WithInterleavedRepetitions(argc, argv, 7);
    // The closing null pointer is not counted: with no arguments given, args holds the program
    // name, two added flags and the null, so count is 3.
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    szk::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%8s %12s %12s %12s %16s %16s\n", "rows", "ours ms", "pugixml ms", "parse ms",
                "ours / pugixml", "ours / parse");
    for (int rows : kSizes)
    {
        const std::string arg = std::to_string(rows);
        const double ours = reporter.Seconds("BM_OwnParser", arg);
        // A size left out by a benchmark filter has no times, so its row is skipped.
        if (ours == 0)
            continue;
        // The ratio need not equal the quotient of the printed medians: times 1, 2, 9 against 1,
        // 4, 3 have medians 2 and 3, yet the rounds give 1, 0.5 and 3, so the ratio is 1.
        std::printf("%8d %12.2f %12.2f %12.2f %16.2f %16.2f\n", rows, ours * 1e3,
                    reporter.Seconds("BM_PugixmlToNodes", arg) * 1e3,
                    reporter.Seconds("BM_PugixmlParseOnly", arg) * 1e3,
                    reporter.Ratio("BM_OwnParser", "BM_PugixmlToNodes", arg),
                    reporter.Ratio("BM_OwnParser", "BM_PugixmlParseOnly", arg));
    }
    benchmark::Shutdown();
    return 0;
}
