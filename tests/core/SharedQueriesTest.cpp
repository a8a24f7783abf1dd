/*
 * Checks the shared classes that ask the engine for groups, accommodation places, branch
 * parameters, operator branches and the web register, along with two font helpers. Each query test
 * scripts the answers, calls the class and compares its fields, its rows or the number of
 * requests. Several classes remember what they loaded, so the tests also cover repeated and failed
 * loads. The web register takes its settings from the main engine but counts grades through
 * SecondEngineAdapter, which a small guard replaces for one scope.
 */
#include "core/SharedQueries.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <vector>
#include <wx/choice.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// A table answer; columns "A,B", rows of cells.
wxString SharedQueriesTable(const wxString& columns, const std::vector<std::vector<wxString>>& rows)
{
    // Column names are split at commas, so a name can't contain one. Cells are inserted unescaped,
    // and a test that needs a special character writes the entity itself.
    const wxArrayString names = wxSplit(columns, ',');
    wxString t = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"%zu\"/><DESC>", rows.size(), names.size());
    for (const wxString& n : names)
        t += "<td type=\"1\">" + n + "</td>";
    t += "</DESC><TABLE>";
    for (const auto& r : rows)
    {
        t += "<tr>";
        for (const wxString& c : r)
            t += "<td>" + c + "</td>";
        t += "</tr>";
    }
    return OkData(t + "</TABLE>");
}

// The record holds no id of its own, so the group's id has to come from the request. The school
// and person kinds are not in it either.
const char* const SharedQueriesGroupData =
    "<GALAZ>2</GALAZ><NAZWA>1A</NAZWA><PELNA_NAZWA>Klasa 1A</PELNA_NAZWA>"
    "<SCIEZKA>Szkoła/Technikum informatyczne/1A</SCIEZKA><SYMBOL_KS>T</SYMBOL_KS>"
    "<DLUGOSC_NAUKI>5</DLUGOSC_NAUKI><JEDNOSTKA_NAUKI>lata</JEDNOSTKA_NAUKI>"
    "<ROK_SEMESTR>1</ROK_SEMESTR><ILOSC_NADRZEDNE>40</ILOSC_NADRZEDNE>"
    "<ILOSC_NADRZ_GRUPA>2</ILOSC_NADRZ_GRUPA>";
} // namespace

TEST(SharedQueriesTest, GroupDataAndKindsFromItsPath)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    // The client's category, 17, becomes the group id of the second command.
    engine.Expect("<KLIENT_DANE ID_KLIENT=\"31\"/>", OkData("<ID_KATEGORIA>17</ID_KATEGORIA>"))
        .Expect("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"17\"/>", OkData(SharedQueriesGroupData));
    TGroupInfo group;
    ASSERT_TRUE(group.LoadForClient(31));
    EXPECT_EQ(17, group.id);
    EXPECT_EQ(2, group.branchId);
    EXPECT_EQ("Klasa 1A", group.fullName);
    EXPECT_EQ(5, group.studyLength);
    EXPECT_EQ("lata", group.studyUnit);
    EXPECT_EQ(40, group.pupilLimit);
    EXPECT_EQ(2, group.limitHolder);
    EXPECT_EQ(8, group.schoolKind);
    EXPECT_EQ(3, group.personKind);

    engine.Answer(ErrAnswer("Brak grupy"));
    // A failed load must leave the object as it was, so the id is still 17 and not 18.
    wxTEST_DIALOG(EXPECT_FALSE(group.Load(18)), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_EQ(17, group.id);
    EXPECT_EQ("1A", group.name);
}

TEST(SharedQueriesTest, PupilLimitByPathMask)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.Answer(OkData(SharedQueriesGroupData));
    TGroupInfo group;
    ASSERT_TRUE(group.Load(17));
    // Masks are tried in row order against the whole path, ignoring case. "*LICEUM*" does not fit
    // and the row with limit 0 does not count. "*TECHNIK?M*" fits "Technikum", so its 30 is taken
    // and the later 25 is not reached. The group itself, 17, then becomes the holder of the limit.
    engine.Expect("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"MAX_IL_UCZ\" KOLEJNOSC=\"ID_WLASNE\"/>",
                  SharedQueriesTable(
                      "WARTOSC_TEKST,WARTOSC_INT",
                      {{"*LICEUM*", "50"}, {"*technik*", "0"}, {"*TECHNIK?M*", "30"}, {"*TECHNIK*", "25"}}));
    EXPECT_TRUE(group.CheckCapacity());
    EXPECT_EQ(30, group.pupilLimit);
    EXPECT_EQ(17, group.limitHolder);

    // No matching row: the values from the load stay.
    group.pupilLimit = 40;
    group.limitHolder = 2;
    // "1A" is the group's name but not its whole path, and without asterisks a mask doesn't match
    // a part.
    engine.Answer(SharedQueriesTable("WARTOSC_TEKST,WARTOSC_INT", {{"1A", "10"}}));
    EXPECT_TRUE(group.CheckCapacity());
    EXPECT_EQ(40, group.pupilLimit);
    EXPECT_EQ(2, group.limitHolder);
}

TEST(SharedQueriesTest, AccommodationPlace)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    // The place limit comes from ILOSC_NADRZEDNE, as it does for a group.
    engine.Expect("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"4\"/>",
                  OkData("<GALAZ>1</GALAZ><NAZWA>Pokój 4</NAZWA><SCIEZKA>Bursa/Pokój 4</SCIEZKA>"
                         "<ILOSC_NADRZEDNE>3</ILOSC_NADRZEDNE>"));
    TAccommodationInfo place;
    ASSERT_TRUE(place.Load(4));
    EXPECT_EQ(4, place.id);
    EXPECT_EQ(L"Pokój 4", place.name);
    EXPECT_EQ(3, place.pupilLimit);
}

class SharedQueriesChoice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame is the parent of the choice and destroys it too, so TearDown needs only one
        // call.
        frame = new wxFrame(nullptr, wxID_ANY, "trades");
        choice = new wxChoice(frame, wxID_ANY);
        trades.SetControl(choice);
    }
    void TearDown() override { frame->Destroy(); }
    wxString Trades()
    {
        // With mask 7 only values sharing a bit with it are shown: 5 and 1 do, while 8 and the
        // empty cell do not. That leaves Informatyk and Mechanik.
        return SharedQueriesTable("ID_PARAMETR,WARTOSC_TEKST,PAR_WARTOSC_INT", {{"11", "Informatyk", "5"},
                                                                                {"12", "Kucharz", "8"},
                                                                                {"13", "Fryzjer", ""},
                                                                                {"14", "Mechanik", "1"}});
    }

    wxFrame* frame = nullptr;
    wxChoice* choice = nullptr;
    TBranchParamChoice trades;
};

TEST_F(SharedQueriesChoice, BranchIsLoadedOnceAndFilteredByMask)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.Expect("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_KLIENT=\"3\" TYP=\"8\"/>", Trades());
    trades.Load(3, 7);
    // The same branch and mask again must not cost a second request.
    trades.Load(3, 7);
    EXPECT_EQ(1u, engine.Requests().size());
    ASSERT_EQ(2u, choice->GetCount());
    EXPECT_EQ("Informatyk", choice->GetString(0));
    EXPECT_EQ("Mechanik", choice->GetString(1));
    EXPECT_TRUE(choice->IsEnabled());
    EXPECT_EQ((std::vector<wxString>{"11$Informatyk", "14$Mechanik"}), trades.GetChoiceItems());

    // Nothing is selected yet, so the id is 0 and the attribute is empty.
    EXPECT_EQ(0, trades.GetSelectedId());
    EXPECT_EQ("", trades.GetAttribute("ZAWOD"));
    choice->SetSelection(1);
    // Entry 1 of the choice is row 3 of the table, because two rows were filtered out; the id must
    // follow the shown entry and not the row number. The attribute starts with a space, so it can
    // be appended directly to a command.
    EXPECT_EQ(14, trades.GetSelectedId());
    EXPECT_EQ(" ZAWOD=\"14\"", trades.GetAttribute("ZAWOD"));
}

TEST_F(SharedQueriesChoice, CategoryLeadsToItsBranchAndZeroClears)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    // The category is first resolved to branch 3, whose parameters are then loaded. Setting the
    // same category again sends neither command.
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"17\"/>", OkData("<GALAZ>3</GALAZ>"))
        .Expect("ID_KLIENT=\"3\"", Trades());
    trades.SetCategory(17);
    trades.SetCategory(17);
    EXPECT_EQ(2u, engine.Requests().size());
    EXPECT_EQ(2u, choice->GetCount());
    // The filter affects only the choice; the recordset keeps all four rows.
    EXPECT_EQ(4, trades.GetRows().GetRowCount()); // rows still readable

    // Category 0 empties and disables the choice and resets the branch.
    trades.SetCategory(0);
    EXPECT_EQ(0u, choice->GetCount());
    EXPECT_FALSE(choice->IsEnabled());
    EXPECT_EQ(0, trades.GetBranchId());
}

TEST_F(SharedQueriesChoice, FailedLoadShowsNoEntriesOfTheFormerBranch)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.Answer(Trades()).Answer(ErrAnswer("Brak")).Answer(Trades());
    trades.Load(3, 7);
    ASSERT_EQ(2u, choice->GetCount());
    // The entries of branch 3 must not stay visible under branch 4, where the user could pick a
    // wrong id.
    wxTEST_DIALOG(trades.Load(4, 7), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_EQ(0u, choice->GetCount());
    EXPECT_FALSE(choice->IsEnabled());
    // Asked again for the same branch, since nothing was loaded for it.
    trades.Load(4, 7);
    EXPECT_EQ(3u, engine.Requests().size());
    EXPECT_EQ(2u, choice->GetCount());
}

namespace
{
wxString SharedQueriesBranches(const std::vector<std::vector<wxString>>& rows)
{
    return SharedQueriesTable("ID_KATEGORIA,NAZWA", rows);
}
} // namespace

TEST(SharedQueriesTest, OperatorWithOwnBranches)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.Expect("<KTG_LISTA TYP_AKCJI=\"LISTA_GALEZI\" ID_ELEMENT=\"6\" TYP=\"1\" />",
                  SharedQueriesBranches({{"2", L"Kraków"}, {"3", "Tarnów"}}));
    // Ids and names are joined with commas in row order, ready to be used as lists.
    TOperatorBranches branches;
    ASSERT_TRUE(branches.Load(6));
    EXPECT_TRUE(branches.HasOwnBranches());
    EXPECT_EQ("2,3", branches.GetIds());
    EXPECT_EQ(L"Kraków,Tarnów", branches.GetNames());
}

TEST(SharedQueriesTest, OperatorWithoutBranchesSeesActiveThenAll)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    const long savedId = SessionOperator.id;
    SessionOperator.id = 9;
    // Load without an id uses that of the session operator. When the operator has no branches, the
    // next command supplies the rows, but GetNames stays empty because they are not the operator's
    // own.
    engine.Expect("ID_ELEMENT=\"9\" TYP=\"1\"", SharedQueriesBranches({}))
        .Expect("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"0\" TYP=\"6\"/>",
                SharedQueriesBranches({{"2", L"Kraków"}}));
    TOperatorBranches branches;
    ASSERT_TRUE(branches.Load());
    EXPECT_FALSE(branches.HasOwnBranches());
    EXPECT_EQ(1, branches.GetRows().GetRowCount());
    EXPECT_EQ("", branches.GetNames());

    // With both earlier lists empty, a third command lists the groups directly below the root. Its
    // rows are readable, while GetIds still gives an empty text.
    engine.Answer(SharedQueriesBranches({}))
        .Answer(SharedQueriesBranches({}))
        .Expect("<KATEGORIA_LISTA WYZEJ=\"0\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"NAZWA\" STATUS=\"1\"/>",
                SharedQueriesBranches({{"2", "A"}, {"4", "B"}}));
    ASSERT_TRUE(branches.Load());
    EXPECT_EQ(2, branches.GetRows().GetRowCount());
    EXPECT_EQ("", branches.GetIds());
    SessionOperator.id = savedId;
}

TEST(SharedQueriesTest, WebRegisterSettingsAndEscapedServiceAttributes)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    // Scripted before the object is created, since the constructor reads the settings. Texts come
    // from WARTOSC_TEKST and the switch from WARTOSC_INT.
    engine.Expect(
        "<PARAMETR_LISTA GRUPA=\"INT_E_DZN\"/>",
        SharedQueriesTable("NAZWA,WARTOSC_TEKST,WARTOSC_INT", {{"KontrolaOcenUsuwanieDziennika", "", "1"},
                                                               {"AdresUslugi", "https://e.example/api", "0"},
                                                               {"Uzytkownik", "szkola", "0"},
                                                               {"Haslo", "a&amp;b\"c", "0"}}));
    TWebRegisterService service;
    EXPECT_TRUE(service.settingsLoaded);
    EXPECT_TRUE(service.gradeControl);
    EXPECT_EQ("szkola", service.userName);
    // The cell is decoded to a&b"c when read, then escaped again for the attribute, where a bare
    // quote would end the value early.
    EXPECT_EQ("USLUGA=\"https://e.example/api\" UZYTKOWNIK=\"szkola\" HASLO=\"a&amp;b&quot;c\" ",
              service.GetServiceAttributes());
}

TEST(SharedQueriesTest, WebRegisterWithoutSettings)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    // An answer without rows is no engine error, but the settings count as not loaded.
    engine.Answer(SharedQueriesTable("NAZWA,WARTOSC_TEKST,WARTOSC_INT", {}));
    TWebRegisterService service;
    EXPECT_FALSE(service.settingsLoaded);
    EXPECT_FALSE(service.gradeControl);
}

TEST(SharedQueriesTest, StrikeOutFieldOfAFontDescription)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"0;-13;0;0;0;400;0;0;0;238;3;2;1;34;Arial", "0;-13;0;0;0;400;0;0;1;238;3;2;1;34;Arial"},
        {"0;-13;0;0;0;400;0;0;1;238;3;2;1;34;Arial", "0;-13;0;0;0;400;0;0;1;238;3;2;1;34;Arial"},
        {"0;;;;;;;;0;;Tahoma;", "0;;;;;;;;1;;Tahoma"},
        {"0;1", "0;1;;;;;;;1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, StrikeOutFontDescription(c.in)) << c.in;
}

namespace
{
// Puts a scripted second engine in place for one scope.
struct SharedQueriesSecondEngine
{
    explicit SharedQueriesSecondEngine(DllCom& engine) : previous(SecondEngineAdapter)
    {
        // Only the address is kept, so the engine has to outlive this guard.
        SecondEngineAdapter = &engine;
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    ~SharedQueriesSecondEngine() { SecondEngineAdapter = previous; }
    DllCom* previous;
};
} // namespace

TEST(SharedQueriesTest, WebRegisterGradeCountThroughTheSecondEngine)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.Answer(
        SharedQueriesTable("NAZWA,WARTOSC_TEKST,WARTOSC_INT",
                           {{"AdresUslugi", "adr", "0"}, {"Uzytkownik", "u", "0"}, {"Haslo", "p", "0"}}));
    TWebRegisterService service;
    service.registerId = 15;

    ScriptedEngine second;
    // Declared after the engine, so it is destroyed first and the global pointer never refers to a
    // dead engine.
    SharedQueriesSecondEngine secondScope(second);
    // The two spaces before ID_DZIENNIK are expected: the service attributes already end with one.
    second.Expect("<DZN_OCENY_ILOSC USLUGA=\"adr\" UZYTKOWNIK=\"u\" HASLO=\"p\"  ID_DZIENNIK=\"15\"/>",
                  OkData("<ILOSC_OCEN>3</ILOSC_OCEN>"));
    ASSERT_TRUE(service.CountGrades());
    // The answer stays readable through request after the call has returned.
    EXPECT_EQ(3, service.request->GetFieldLong("ILOSC_OCEN"));

    second.Answer(ErrAnswer("Brak dostępu"));
    wxTEST_DIALOG(EXPECT_FALSE(service.CountGrades()),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("web service error"));
    // The main engine saw only the settings request, so both counts went to the second engine.
    EXPECT_EQ(1u, engine.Requests().size());
}

TEST(SharedQueriesTest, StrikethroughFont)
{
    wxFont font(wxFontInfo(10));
    // The font is changed in place, with no new one returned.
    SetFontStrikethrough(font);
    EXPECT_TRUE(font.GetStrikethrough());
}
