/*
 * Gathers what the poppler tools report about a PDF into one PdfFacts and checks word order in a
 * text. ReadPdfFacts runs the tools through the shell and parses their printed lines. A tool that
 * fails ends it early with read still false, so a caller must look at read before the other
 * fields.
 */
#include "tests/support/PdfFacts.h"
#include <cstdio>
#include <sstream>

namespace szk::test
{
namespace
{
namespace SZK_LOCAL
{
// True only when the command could be started and ended with code 0; out then holds its whole
// standard output.
bool Run(const std::string& command, std::string& out)
{
    out.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    return pclose(pipe) == 0;
}

// For the shell: a'b becomes 'a'\''b', so blanks and quotes in the path stay part of one word.
std::string Quoted(const wxString& path)
{
    std::string out = "'";
    for (char c : path.utf8_string())
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
} // namespace SZK_LOCAL
} // namespace

PdfFacts ReadPdfFacts(const wxString& pdf)
{
    PdfFacts facts;
    const std::string file = SZK_LOCAL::Quoted(pdf);
    std::string info, fonts;
    if (!SZK_LOCAL::Run("pdfinfo " + file + " 2>/dev/null", info) ||
        !SZK_LOCAL::Run("pdffonts " + file + " 2>/dev/null", fonts) ||
        !SZK_LOCAL::Run("pdftotext -enc UTF-8 " + file + " - 2>/dev/null", facts.text))
        return facts;
    std::istringstream infoLines(info);
    for (std::string line; std::getline(infoLines, line);)
    {
        if (line.rfind("Pages:", 0) == 0)
            facts.pages = std::stoi(line.substr(6));
        double w = 0, h = 0;
        if (line.rfind("Page size:", 0) == 0 && std::sscanf(line.c_str() + 10, "%lf x %lf", &w, &h) == 2)
        {
            // Points to millimetres: a width of 595.276 gives about 210.
            facts.widthMm = w * 25.4 / 72.0;
            facts.heightMm = h * 25.4 / 72.0;
        }
    }
    // Below the two heading lines: name, type, encoding, emb, sub, uni, object, generation.
    std::istringstream fontLines(fonts);
    std::string line;
    std::getline(fontLines, line);
    std::getline(fontLines, line);
    while (std::getline(fontLines, line))
    {
        std::istringstream words(line);
        std::vector<std::string> word;
        for (std::string w; words >> w;)
            word.push_back(w);
        if (word.size() < 6)
            continue;
        facts.fonts.push_back(word.front());
        // Counted from the end because a type such as "CID TrueType" is two words: in nine words
        // ending "yes yes yes 12 0", index 4 is emb.
        if (word[word.size() - 5] != "yes")
            facts.notEmbedded.push_back(word.front());
    }
    facts.read = true;
    return facts;
}

std::string FirstMissingInOrder(const std::string& text, const std::vector<std::string>& words)
{
    size_t from = 0;
    for (const std::string& word : words)
    {
        const size_t at = text.find(word, from);
        if (at == std::string::npos)
            return word;
        // The search goes on behind the match, so a word listed twice must occur twice.
        from = at + word.size();
    }
    return {};
}
} // namespace szk::test
