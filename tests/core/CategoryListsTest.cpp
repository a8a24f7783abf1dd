/*
 * Tests the category lists read from the engine and the school kinds derived from group names. A
 * list sends its query on the first load and then answers from memory until it is marked out of
 * date, so the tests count requests as well as results. The scripted answers are small trees of
 * id, parent id and name, from which paths and the schools' person kind are worked out. Global
 * lists outlive a test, so a test using one marks it out of date before and after.
 */
#include "core/CategoryLists.h"
#include "core/TEngineRecordset.h"
#include "tests/support/ScriptedEngine.h"
#include <array>
#include <gtest/gtest.h>
#include <vector>
#include <wx/msgdlg.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Rows of ID_KATEGORIA, WYZEJ, NAZWA.
wxString CategoryListsTree(const std::vector<std::array<const char*, 3>>& rows)
{
    // ROWS is taken from the rows given, so an empty vector still makes a successful answer, a
    // table with no rows.
    wxString table = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"3\"/><DESC><td type=\"3\">ID_KATEGORIA</td>"
                                      "<td type=\"3\">WYZEJ</td><td type=\"1\">NAZWA</td></DESC><TABLE>",
                                      rows.size());
    for (const auto& r : rows)
        table += wxString::Format("<tr><td>%s</td><td>%s</td><td>%s</td></tr>", r[0], r[1], r[2]);
    return OkData(table + "</TABLE>");
}

// Two shapes in one tree: 17 leads through 5 to the top branch 2, whose parent is 0, while 8 and 9
// name each other as parent and never reach a top.
const std::vector<std::array<const char*, 3>> CategoryListsRows = {
    {"2", "0", "Szkoła"}, {"5", "2", "Technikum"}, {"17", "5", "1A"},
    {"8", "9", "Pętla"},  {"9", "8", "Pętla 2"},
};
} // namespace

TEST(CategoryListsTest, LoadedListIsReusedUntilMarkedOutOfDate)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    TListaGrup list;
    // Load without arguments asks for the short list with WYZEJ="-1"; the load further down passes
    // 5 and true, which changes both the parent and the command's name.
    engine.Expect("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>",
                  CategoryListsTree(CategoryListsRows));
    EXPECT_TRUE(list.Load());
    EXPECT_TRUE(list.IsLoaded());
    EXPECT_TRUE(list.GetLoadTime().IsValid());
    // Loaded: neither another top nor counts send anything.
    EXPECT_TRUE(list.Load(5, true));
    EXPECT_EQ(1u, engine.Requests().size());

    list.MarkOutOfDate();
    engine.Expect(
        "<KATEGORIA_LISTA_ILOSCI WYZEJ=\"5\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>",
        CategoryListsTree(CategoryListsRows));
    EXPECT_TRUE(list.Load(5, true));
    EXPECT_EQ(2u, engine.Requests().size());
}

TEST(CategoryListsTest, SpacesOfTheListKinds)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    TListaZakwaterowanie places;
    TListaKategoria subjects("PRZEDMIOT");
    // An empty tree counts as a successful load. The second pattern also pins WYZEJ="0", so an
    // explicit 0 must not be taken for the default -1.
    engine.Expect("PRZESTRZEN=\"ZAKWATER\"", CategoryListsTree({}))
        .Expect("<KATEGORIA_LISTA_SKR WYZEJ=\"0\" PRZESTRZEN=\"PRZEDMIOT\"", CategoryListsTree({}));
    EXPECT_TRUE(places.Load());
    EXPECT_TRUE(subjects.Load(0));
    EXPECT_TRUE(engine.ScriptDone());
}

TEST(CategoryListsTest, FailedLoadAsksAgainNextTime)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    TListaGrup list;
    engine.Answer(ErrAnswer("Brak połączenia"));
    // The failure must leave the list unloaded; if it were remembered as loaded and empty, the
    // next Load would send nothing and the groups would stay missing.
    wxTEST_DIALOG(EXPECT_FALSE(list.Load()), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_FALSE(list.IsLoaded());
    engine.Answer(CategoryListsTree(CategoryListsRows));
    EXPECT_TRUE(list.Load());
    EXPECT_EQ(2u, engine.Requests().size());
}

TEST(CategoryListsTest, PathsUpToTheBranch)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    TListaGrup list;
    engine.Answer(CategoryListsTree(CategoryListsRows));
    ASSERT_TRUE(list.Load());
    // The path starts with the id itself and follows the parents until 0: 17 has parent 5, 5 has
    // parent 2, 2 has parent 0. An id not in the list gives an empty path.
    EXPECT_EQ("17,5,2", list.GetPath(17));
    EXPECT_EQ("2", list.GetPath(2));
    EXPECT_EQ("", list.GetPath(99));
    // A parent chain that loops ends instead of running forever.
    EXPECT_EQ("8,9", list.GetPath(8));
}

TEST(CategoryListsTest, GlobalListsAreSeparateInstances)
{
    // The casts to void* let the addresses be compared whatever the types of the two lists are.
    EXPECT_NE(static_cast<void*>(&GroupList), static_cast<void*>(&GroupCountList));
    EXPECT_EQ("GRUPA", GroupCountList.GetSpace());
    EXPECT_EQ("ZAKWATER", AccommodationCountList.GetSpace());
}

// The schools' person kind follows the group list read again (a school
// another workstation added under the top branch).
TEST(CategoryListsTest, SchoolsKindFollowsTheListReadAgain)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    // An earlier test may have left the global list loaded, and then the scripted tree would not
    // be asked for.
    GroupList.MarkOutOfDate();
    engine.Answer(CategoryListsTree({{"1", "0", "Szkoły"}, {"5", "1", "Technikum"}}));
    EXPECT_EQ(SchoolsPersonKind(), 3);
    // The repeated call is answered from the loaded list, which is why four calls make three
    // requests in the end.
    EXPECT_EQ(SchoolsPersonKind(), 3);
    GroupList.MarkOutOfDate();
    engine.Answer(CategoryListsTree({{"1", "0", "Szkoły"}, {"6", "1", "Szkoła policealna"}}));
    EXPECT_EQ(SchoolsPersonKind(), 6);
    GroupList.MarkOutOfDate();
    engine.Answer(
        CategoryListsTree({{"1", "0", "Szkoły"}, {"5", "1", "Technikum"}, {"6", "1", "Szkoła policealna"}}));
    EXPECT_EQ(SchoolsPersonKind(), 0) << "two kinds of school: none chosen";
    EXPECT_EQ(engine.Requests().size(), 3u);
    // Leaves the list to be read again, so this test's tree does not reach a later one.
    GroupList.MarkOutOfDate();
}

TEST(CategoryListsTest, SchoolKindAndPersonKindFromGroupType)
{
    // The two results vary independently: two of the "Liceum" rows share school kind 2 but differ
    // in person kind, 6 and 3. A text can also give a person kind with no school kind, as "Szkoła
    // Podstawowa" does with 0 and 3.
    const struct
    {
        const wchar_t* text;
        int school;
        int person;
    } cases[] = {
        {L"Liceum dla dorosłych", 2, 6},
        {L"Liceum plastyczne", 2, 3},
        {L"Liceum dla młodzieży", 7, 3},
        {L"Technikum", 8, 3},
        {L"Szkoła branżowa", 6, 14},
        {L"Liceum KKZ", 3, 12},
        {L"szkoła policealna / technik", 1, 6},
        {L"Szkoła jednoroczna", 4, 13},
        {L"Kurs językowy", 5, 9},
        {L"Szkoła Podstawowa nr 5 / 1A", 0, 3},
        {L"Przedszkole", 0, 0},
        {L"", 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.school, SchoolKindFromGroupType(c.text)) << wxString(c.text);
        EXPECT_EQ(c.person, SchoolCodeFromGroupType(c.text)) << wxString(c.text);
    }
}
