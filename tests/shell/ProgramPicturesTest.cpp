// Every picture the program's sources name is in pics/: a full name
// ("pics\\add.png") as it stands, a bare name ("cancel.png") under each
// folder prefix ("pics\\size22\\") its source joins names to, and never
// in a source without one. The texts the sources show carry none of the
// misspellings and English titles users met.
#include "BuildPaths.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The string literals of a C++ source, escapes undone; comments, character
// literals and raw strings' delimiters are left out.
std::vector<std::string> StringLiterals(const std::string& text)
{
    // Adjacent literals aren't joined as a compiler would join them: "pics\\" "add.png" gives two
    // entries, in the order of the source.
    std::vector<std::string> out;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const char c = text[i];
        // A line comment moves i to its newline, a block comment to its closing slash, and the
        // loop's own ++i then steps past. An unterminated comment sets i to n, which ends the
        // scan.
        if (c == '/' && i + 1 < n && text[i + 1] == '/')
            i = text.find('\n', i) == std::string::npos ? n : text.find('\n', i);
        else if (c == '/' && i + 1 < n && text[i + 1] == '*')
            i = text.find("*/", i + 2) == std::string::npos ? n : text.find("*/", i + 2) + 1;
        else if (c == '\'')
        {
            // Skipping character literals keeps a quote such as '"' from opening a string and
            // shifting every later literal. A backslash takes the next character with it, so '\''
            // doesn't end too early.
            for (++i; i < n && text[i] != '\''; ++i)
                if (text[i] == '\\')
                    ++i;
        }
        else if (c == 'R' && i + 1 < n && text[i + 1] == '"')
        {
            const std::size_t open = text.find('(', i);
            // The closing mark is built from the delimiter between the quote and the parenthesis.
            // For R"(a"b)" the delimiter is empty, so the text ends at )" and the inner quote
            // stays in the literal.
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = text.find(close, open);
            out.push_back(text.substr(open + 1, end - open - 1));
            i = end + close.size() - 1;
        }
        else if (c == '"')
        {
            std::string literal;
            for (++i; i < n && text[i] != '"'; ++i)
            {
                if (text[i] == '\\' && i + 1 < n)
                    ++i;
                literal += text[i];
            }
            out.push_back(literal);
        }
        else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
        {
            // A whole word, so that a name ending in R is not a raw string.
            while (i + 1 < n &&
                   (std::isalnum(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '_') &&
                   !(text[i + 1] == 'R' && i + 2 < n && text[i + 2] == '"'))
                ++i;
        }
    }
    return out;
}

std::string Slashed(std::string path)
{
    // Forward slashes work as separators on every platform std::filesystem supports, while the
    // sources' backslashes would be part of a file name outside Windows.
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}
} // namespace

TEST(ProgramPictures, EveryPictureTheSourcesNameExists)
{
    const fs::path root = SZK_SOURCE_DIR;
    const std::set<std::string> skipped = {"build", "tests", "bench", "engine", "pdf", "pics", "scripts"};
    // The three patterns don't overlap: this one needs a folder and an extension, prefix must end
    // in a slash, and bare allows no slash at all. An extension alone, ".png", matches none of
    // them because something has to stand before the dot.
    const std::regex picture(R"(^pics[\\/].+\.(png|jpg|jpeg|gif|bmp)$)", std::regex::icase);
    const std::regex prefix(R"(^pics[\\/](.*[\\/])?$)");
    const std::regex bare(R"(^[A-Za-z0-9_+.-]+\.(png|jpg)$)", std::regex::icase);
    std::vector<std::string> missing;
    int named = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    {
        const std::string name = it->path().filename().string();
        // The names are skipped only directly under the root; a folder called "tests" deeper down
        // would still be scanned. The "build" prefix also covers names such as "build-debug".
        if (it->is_directory() && it.depth() == 0 &&
            (skipped.count(name) || name.starts_with(".") || name.starts_with("build")))
        {
            // Without this the iterator would go into the folder at its next step, as continue
            // alone only passes over the folder's own entry.
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        const std::vector<std::string> literals = StringLiterals(text.str());
        // The prefixes are gathered in a pass of their own, so a bare name is joined to a folder
        // even when that folder's literal comes later in the source.
        std::vector<std::string> prefixes;
        for (const std::string& literal : literals)
            if (std::regex_match(literal, prefix))
                prefixes.push_back(Slashed(literal));
        const std::string source = fs::relative(it->path(), root).string();
        for (const std::string& literal : literals)
        {
            std::vector<std::string> paths;
            if (std::regex_match(literal, picture))
                paths.push_back(Slashed(literal));
            else if (std::regex_match(literal, bare))
            {
                // A bare name in a source that joins it to no folder is read
                // from the working folder, where no picture is.
                if (prefixes.empty())
                    missing.push_back(source + ": " + literal + " (no folder)");
                // The scan can't tell which folder a name is joined to at run time, so it asks for
                // all: with "pics/size16/" and "pics/size22/" in the source, "cancel.png" must be
                // in both.
                for (const std::string& folder : prefixes)
                    paths.push_back(folder + literal);
            }
            for (const std::string& path : paths)
            {
                // Counts paths checked, not distinct pictures: one bare name under two prefixes
                // adds 2, and a picture named in two sources counts twice.
                ++named;
                if (!fs::is_regular_file(root / path))
                    missing.push_back(source + ": " + path);
            }
        }
    }
    // With a wrong root or a broken scan nothing would be missing and the test would pass; the
    // lower bound makes that fail.
    EXPECT_GT(named, 50) << "the scan finds the pictures the sources name";
    std::string list;
    // Collected into one message, so a single run shows every missing picture with its source.
    for (const std::string& one : missing)
        list += one + "\n";
    EXPECT_TRUE(missing.empty()) << list;
}

// Each client source's literals, by the source's path under the tree.
std::vector<std::pair<std::string, std::vector<std::string>>> ClientLiterals()
{
    const fs::path root = SZK_SOURCE_DIR;
    const std::set<std::string> skipped = {"build", "tests", "bench", "engine", "pdf", "pics", "scripts"};
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    // The same walk and the same skipped folders as in the picture test; a folder added to one
    // list needs adding to the other for both to cover the same sources.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && it.depth() == 0 &&
            (skipped.count(name) || name.starts_with(".") || name.starts_with("build")))
        {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        // A source without literals still gets an entry, with an empty vector, so the number of
        // entries is the number of sources read.
        out.emplace_back(fs::relative(it->path(), root).string(), StringLiterals(text.str()));
    }
    return out;
}

TEST(ProgramTexts, NoMisspelledOrEnglishCaptions)
{
    // Pieces of texts users met, each wrong wherever it stands.
    const std::vector<std::string> wrong = {
        "kórych",           "Żadnia",      "uruchomienien", "Wprowadź haslo", "Powtórz haslo", "Save As",
        "Loading a report", "All Files (", "Any file (",    "HTML file (",    "Text file ("};
    std::string found;
    int sources = 0;
    for (const auto& [source, literals] : ClientLiterals())
    {
        ++sources;
        for (const std::string& literal : literals)
            for (const std::string& piece : wrong)
                if (literal.find(piece) != std::string::npos)
                    found += source + ": \"" + literal + "\"\n";
    }
    EXPECT_GT(sources, 100) << "the scan reads the client's sources";
    EXPECT_TRUE(found.empty()) << found;
}

TEST(ProgramPictures, TheScanReadsLiteralsOutsideComments)
{
    // Once the compiler has undone its escapes, the text holds a commented-out path, a prefix
    // ending in a backslash, a block comment, a quote as a character literal, a raw string with a
    // quote inside, and a wide string. Only the prefix, the raw string and the wide one may come
    // out.
    const std::vector<std::string> literals =
        StringLiterals("// \"pics\\\\x.png\"\nf(\"pics\\\\size22\\\\\" + n); /* \"y.png\" */ g('\"', "
                       "R\"(a\"b)\", L\"z.png\");");
    const std::vector<std::string> expected = {"pics\\size22\\", "a\"b", "z.png"};
    EXPECT_EQ(expected, literals);
}
