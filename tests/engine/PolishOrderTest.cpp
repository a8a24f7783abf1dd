// The Polish order of surnames on its hard cases: the letters with and
// without their marks, case, spaces, hyphens and digits; the same in C++
// and in a list sorted by the database (SQLite and the server alike).
#include "EngineFixture.h"
#include "core/PolishCollation.h"

#include <algorithm>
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
