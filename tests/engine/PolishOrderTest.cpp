// The Polish order of surnames on its hard cases: the letters with and
// without their marks, case, spaces, hyphens and digits; the same in C++
// and in a list sorted by the database (SQLite and the server alike).
#include "EngineFixture.h"
#include "core/PolishCollation.h"

#include <unicode/ucasemap.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace szk::engine::test
{

namespace
{

// In order, no two equal.
const std::vector<std::string> kOrdered = {
    "Adamczyk",   "Azarewicz",     "Ąbecki",
    "Cwalina",    "Czarnecki",     "Ćwik",
    "Dabrowski",  "Dąbek",         "Dąbrowska",
    "Dąbrowski",  "de Tramecourt", "Dębski",
    "Gorski",     "Górecki",       "Górski",
    "Klasa 10",   "Klasa 1A",      "Klasa 1B",
    "Klasa 2",    "Klasa A",       "Kolodziej",
    "Kołacz",     "Kołodziej",     "Lis",
    "Lizak",      "Łabędź",        "Łukasik",
    "Mennicki",   "Męczyński",     "nowacki",
    "Nowak",      "Nowak Jan",     "Nowak-Jeziorańska",
    "NOWAKOWSKA", "Nowakowski",    "Nowicki",
    "Sikora",     "Szulc",         "Śliwa",
    "Ślusarczyk", "Tomczak",       "Zych",
    "Zzyzx",      "Źrebiec",       "żak",
    "Żukowski",
};

// Alike but for the case: next to each other, in byte order (capitals
// first), as the server's deterministic collation has them.
const std::pair<const char*, const char*> kAlike[] = {
    {"KOWALSKI", "Kowalski"}, {"ŁÓDŹ", "łódź"}, {"ŻAK", "żak"}, {"ŚLIWA", "śliwa"}, {"ĄĆĘŃÓ", "ąćęńó"},
};

} // namespace

TEST(PolishOrderTest, HardCasesCompare)
{
    for (std::size_t i = 0; i + 1 < kOrdered.size(); ++i)
    {
        EXPECT_LT(PolishCompare(kOrdered[i], kOrdered[i + 1]), 0) << kOrdered[i] << " / " << kOrdered[i + 1];
        EXPECT_GT(PolishCompare(kOrdered[i + 1], kOrdered[i]), 0) << kOrdered[i + 1] << " / " << kOrdered[i];
    }
    for (const auto& [a, b] : kAlike)
    {
        EXPECT_LT(PolishCompare(a, b), 0) << a << " / " << b;
        EXPECT_GT(PolishCompare(b, a), 0) << b << " / " << a;
        EXPECT_EQ(PolishCompare(b, b), 0) << b;
    }
    std::vector<std::string> sorted(kOrdered.rbegin(), kOrdered.rend());
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string& x, const std::string& y) { return PolishCompare(x, y) < 0; });
    EXPECT_EQ(sorted, kOrdered);
}

// Texts that first differ in printable ASCII are ordered by a table of
// their own, without the collator: in the collator's order.
TEST(PolishOrderTest, AsciiDifferencesAsTheCollatorHasThem)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("pl_PL", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    ucol_setStrength(collator, UCOL_SECONDARY);
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    auto expectCollatorOrder = [&](const std::string& a, const std::string& b)
    {
        UErrorCode s = U_ZERO_ERROR;
        int order = ucol_strcollUTF8(collator, a.data(), static_cast<std::int32_t>(a.size()), b.data(),
                                     static_cast<std::int32_t>(b.size()), &s);
        if (order == 0)
            order = a.compare(b);
        EXPECT_EQ(sign(PolishCompare(a, b)), sign(order)) << a << " / " << b;
    };
    std::string printable;
    for (char c = ' '; c <= '~'; ++c)
        printable += c;
    for (char x : printable)
        for (char y : printable)
            expectCollatorOrder(std::string(1, x), std::string(1, y));
    // Prefixes, case, the characters that sort apart from byte order, Polish
    // letters and a combining ogonek (a + U+0328 is ą).
    const std::vector<std::string> alphabet = {" ", "_", "-", ".", "0", "9", "A",        "a",   "Z",
                                               "z", "$", "~", "ą", "Ó", "ż", "\xCC\xA8", "\x01"};
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    auto text = [&]
    {
        std::string s;
        for (std::uint32_t n = next() % 6; n > 0; --n)
            s += alphabet[next() % alphabet.size()];
        return s;
    };
    for (int i = 0; i < 20000; ++i)
    {
        expectCollatorOrder(text(), text());
        const std::string same = text();
        expectCollatorOrder(same + text(), same + text());
    }
    ucol_close(collator);
}

// Upper case as ICU's Polish case mapping has it: texts of ASCII alone (made
// without ICU) and texts with Polish letters, marks and other scripts.
TEST(PolishOrderTest, UpperCaseAsIcuHasIt)
{
    UErrorCode status = U_ZERO_ERROR;
    UCaseMap* map = ucasemap_open("pl", 0, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    auto icuUpper = [&](const std::string& text)
    {
        std::string out(text.size() * 3 + 16, '\0');
        UErrorCode s = U_ZERO_ERROR;
        const std::int32_t n = ucasemap_utf8ToUpper(map, out.data(), static_cast<std::int32_t>(out.size()),
                                                    text.data(), static_cast<std::int32_t>(text.size()), &s);
        out.resize(static_cast<std::size_t>(n));
        return out;
    };
    std::string ascii;
    for (int c = 1; c < 0x80; ++c)
        ascii += static_cast<char>(c);
    for (const std::string& text :
         {std::string(), ascii, std::string("kod_ucznia 1a"), std::string("łódź żółć"), std::string("Straße"),
          std::string("a\u0328b"), std::string("ǆ i ǉ")})
        EXPECT_EQ(PolishUpper(text), icuUpper(text)) << text;
    // Texts of ASCII and the Polish letters (upper-cased without ICU) among
    // letters and marks that need it, one text into the same room after
    // another.
    const std::vector<std::string> alphabet = {
        "a", "Z", " ", "-", "1", "ą", "ć",        "ę",    "ł",        "ń",
        "ó", "ś", "ź", "ż", "Ą", "Ć", "Ę",        "Ł",    "Ń",        "Ó",
        "Ś", "Ź", "Ż", "é", "ß", "ǆ", "\xCC\xA8", "\xC4", "\xC5\x80", "\xE2\x82\xAC"};
    std::uint32_t seed = 4321;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    std::string room;
    for (int i = 0; i < 5000; ++i)
    {
        std::string text;
        for (std::uint32_t n = next() % 8; n > 0; --n)
            text += alphabet[next() % alphabet.size()];
        PolishUpper(text, room);
        EXPECT_EQ(room, icuUpper(text)) << text;
    }
    ucasemap_close(map);
}

// LIKE folds the case of ASCII and Polish letters, over ASCII texts (read
// byte by byte) and texts beyond it alike.
TEST(PolishOrderTest, LikeFoldsCaseOverEveryText)
{
    const struct
    {
        const char* pattern;
        const char* text;
        char32_t escape;
        bool matches;
    } cases[] = {
        {"KOW%", "Kowalski", 0, true},
        {"KOW%", "Nowak", 0, false},
        {"%SKI", "kowalski", 0, true},
        {"%SKI", "kowalska", 0, false},
        {"_OWAL%", "Kowal", 0, true},
        {"K%L%I", "Kowalski", 0, true},
        {"K%L%I", "Kowalska", 0, false},
        {"%", "", 0, true},
        {"_", "", 0, false},
        {"", "", 0, true},
        {"A!%", "a%", U'!', true},
        {"A!%", "ab", U'!', false},
        {"A!_B", "a_b", U'!', true},
        {"ŻÓŁĆ", "żółć", 0, true},
        {"ŻAK%", "Żakowski", 0, true},
        {"ZAK%", "Żakowski", 0, false},
        {"%ŃSKA", "Jeziorańska", 0, true},
        {"_AK", "Żak", 0, true},
        {"_AK", "Zak", 0, true},
        {"ÉCOLE", "école", 0, false},
        {"KOW%", "Kowalczyk-Ślęzak", 0, true},
        {"%Ś%", "Kowalczyk-ślęzak", 0, true},
        {"A!%Ą", "a%ą", U'!', true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PolishLike(c.pattern, c.text, c.escape), c.matches) << c.pattern << " " << c.text;
}

class PolishOrderListTest : public EngineFixture
{
};

TEST_F(PolishOrderListTest, ListSortedByTheDatabase)
{
    // Sent in reverse, so that the order of the rows is the sort's own.
    for (auto it = kOrdered.rbegin(); it != kOrdered.rend(); ++it)
        ASSERT_TRUE(Send("<PROBA_NOWY NAZWISKO=\"" + *it + "\"/>").ok()) << *it;
    Reply list = Send("<PROBA_LISTA KOLEJNOSC=\"NAZWISKO\"/>");
    ASSERT_TRUE(list.ok()) << list.raw;
    int column = 0;
    for (pugi::xml_node td : list.data().child("DESC").children("td"))
    {
        if (std::string(td.child_value()) == "NAZWISKO")
            break;
        ++column;
    }
    std::vector<std::string> names;
    for (pugi::xml_node tr : list.data().child("TABLE").children("tr"))
    {
        pugi::xml_node td = tr.first_child();
        for (int k = 0; k < column; ++k)
            td = td.next_sibling();
        names.push_back(td.child_value());
    }
    EXPECT_EQ(names, kOrdered);
}

} // namespace szk::engine::test
