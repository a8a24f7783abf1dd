/*
 * Runs the dictionary loader and its "id$text" choice lists against a scripted engine that hands
 * back prepared answers and records the commands sent. LoadDictionaries reads one parameter table,
 * splits it by group into lists and global values, then sends further commands for the school year
 * and the pupil books. A ScopedMainEngine has to be in force around these calls, because they take
 * no engine argument. The results live in globals, so the fixture clears the ones it can after
 * each test.
 */
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <vector>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
struct DictionariesRow
{
    const char* group;
    const char* name;
    const char* id;
    // The one field converted from UTF-8 when the table is built, so Polish letters belong here
    // and not in the other fields.
    const char* text;
    const char* number;
};

// Parameter table answer with the columns of PARAMETR_LISTA.
wxString DictionariesParameterTable(const std::vector<DictionariesRow>& rows)
{
    // ROWS comes from the vector's size, and the six columns stand in the order in which the cells
    // are written below.
    wxString s = wxString::Format(
        "<PAR ROWS=\"%zu\" COLS=\"6\"/><DESC><td type=\"37\">GRUPA</td><td type=\"37\">NAZWA</td>"
        "<td type=\"3\">ID_PARAMETR</td><td type=\"3\">ID_WLASNE</td><td type=\"37\">WARTOSC_TEKST</td>"
        "<td type=\"3\">WARTOSC_INT</td></DESC><TABLE>",
        rows.size());
    // ID_WLASNE counts 1, 2, 3 in the order of the rows given, across groups.
    int own = 0;
    for (const auto& r : rows)
        s << "<tr><td>" << r.group << "</td><td>" << r.name << "</td><td>" << r.id << "</td><td>" << ++own
          << "</td><td>" << wxString::FromUTF8(r.text) << "</td><td>" << r.number << "</td></tr>";
    return OkData(s + "</TABLE>");
}

wxArrayString DictionariesList(std::initializer_list<const char*> items)
{
    wxArrayString list;
    for (const char* item : items)
        list.Add(wxString::FromUTF8(item));
    return list;
}

// The comparison signs are escaped because the condition travels inside an XML attribute.
const char* const DictionariesLoadCommand =
    "<PARAMETR_LISTA STATUS=\"1\" KOLEJNOSC=\"GRUPA,ID_WLASNE\" WARUNEK_SQL=\"(GRUPA &lt;&gt; 'OPCJE' and "
    "GRUPA &lt;&gt; 'FORMA_REKLAM')\"/>";

class DictionariesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SessionOperator = TSessionOperator();
        // This number comes back as ID_KLIENT="5" in the command that asks for the operator's own
        // book list.
        SessionOperator.id = 5;
    }
    void TearDown() override
    {
        ScopedMainEngine scope(engine);
        // Empty text drops the options a test has set, so the next one starts with F10 as its
        // search key again.
        OperatorOptions.LoadFromText("");
        SystemOptions.LoadFromText("");
        SessionOperator = TSessionOperator();
        SessionDateFormat = wxString();
        SchoolYear = wxString();
        BookingDate = wxString();
        PupilBookList.Clear();
        SemesterSettlements = 0;
    }
    void SetOptions(TOptions& options, const wxString& inner)
    {
        // Scopes nest: OwnBookListOrEveryBook calls this with one already open and goes on using
        // the engine afterwards, so the inner scope must put back what it found.
        ScopedMainEngine scope(engine);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(options.LoadFromText("<OPCJE>" + inner + "</OPCJE>"));
    }

    ScriptedEngine engine;
};
} // namespace

TEST(DictionariesChoiceTest, ItemsKeepTextAfterTheFirstDollar)
{
    wxArrayString list;
    AddChoiceItem(list, 15, "Kobieta");
    // Only the first dollar separates: this entry becomes "3$a$b$c", with id 3 and text "a$b$c".
    AddChoiceItem(list, 3, "a$b$c");
    list.Add("0$");
    list.Add("bez znaku");
    EXPECT_EQ("15$Kobieta", list[0]);
    EXPECT_EQ("3$a$b$c", list[1]);
    EXPECT_EQ("a$b$c", ChoiceItemText(list[1]));
    EXPECT_EQ("3", ChoiceItemIdText(list[1]));
    EXPECT_EQ("", ChoiceItemText(list[3]));

    // Id 0 has several meanings: the blank entry, an entry without a dollar, and a position
    // outside the list. A caller cannot tell them apart by the id alone.
    EXPECT_EQ(15, ChoiceIdAt(list, 0));
    EXPECT_EQ(3, ChoiceIdAt(list, 1));
    EXPECT_EQ(0, ChoiceIdAt(list, 2)) << "0$";
    EXPECT_EQ(0, ChoiceIdAt(list, 3)) << "no dollar";
    EXPECT_EQ(0, ChoiceIdAt(list, -1));
    EXPECT_EQ(0, ChoiceIdAt(list, 4)) << "past the end";

    EXPECT_EQ(1, FindChoiceIndex(list, 3));
    // The blank entry is found first, ahead of "bez znaku", whose id also reads as 0.
    EXPECT_EQ(2, FindChoiceIndex(list, 0));
    EXPECT_EQ(-1, FindChoiceIndex(list, 99));
    EXPECT_EQ(-1, FindChoiceIndex(wxArrayString(), 0));
}

TEST(DictionariesChoiceTest, ComboPositionsFollowTheList)
{
    wxFrame frame(nullptr, wxID_ANY, "test");
    auto* combo = new wxChoice(&frame, wxID_ANY);
    // An old item that must be gone after filling, or the count below would be 4.
    combo->Append("stare");
    const wxArrayString list = DictionariesList({"1$Kobieta", "2$Mężczyzna", "0$"});
    FillComboFromChoices(list, combo);
    ASSERT_EQ(3u, combo->GetCount());
    EXPECT_EQ("Kobieta", combo->GetString(0));
    EXPECT_EQ(wxString::FromUTF8("Mężczyzna"), combo->GetString(1));
    EXPECT_EQ("", combo->GetString(2));
    // The list index equals the combo position, so picking the second line gives id 2.
    EXPECT_EQ(2, ChoiceIdAt(list, 1));
}

TEST(DictionariesChoiceTest, SchoolYearLabel)
{
    // The label's second year is the code's year plus one, 2019 to 2020. A trailing underscore
    // with no semester reads like the bare year.
    const struct
    {
        const char* code;
        const char* label;
    } cases[] = {{"", ""}, {"2019", "2019/2020"}, {"2019_", "2019/2020"}, {"2019_2", "2019/2020 semestr 2"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.label, FormatSchoolYear(c.code)) << c.code;
}

TEST_F(DictionariesTest, SearchKeyIsTheOptionOrF10)
{
    EXPECT_EQ(WXK_F10, SearchAcceleratorKeyCode()) << "no options loaded";
    SetOptions(OperatorOptions, "<KlawiszWyszukiwanieOsob>0</KlawiszWyszukiwanieOsob>");
    EXPECT_EQ(WXK_F10, SearchAcceleratorKeyCode());
    // The option stores a bare key number, so the toolkit's value for F10 is pinned here; under
    // another numbering a stored option would mean another key.
    EXPECT_EQ(349, WXK_F10);
    SetOptions(OperatorOptions,
               wxString::Format("<KlawiszWyszukiwanieOsob>%d</KlawiszWyszukiwanieOsob>", WXK_F3));
    EXPECT_EQ(WXK_F3, SearchAcceleratorKeyCode());
}

TEST_F(DictionariesTest, SearchKeyPressesOk)
{
    // Asks the window's accelerator table directly with a hand-made key event; GetCommand answers
    // -1 when no entry fits.
    const auto commandOf = [](wxWindow& window, int key)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        return window.GetAcceleratorTable()->GetCommand(event);
    };
    wxFrame frame(nullptr, wxID_ANY, "test");
    SetSearchAccelerator(&frame);
    EXPECT_EQ(wxID_OK, commandOf(frame, WXK_F10));
    SetOptions(OperatorOptions,
               wxString::Format("<KlawiszWyszukiwanieOsob>%d</KlawiszWyszukiwanieOsob>", WXK_F3));
    SetSearchAccelerator(&frame);
    EXPECT_EQ(wxID_OK, commandOf(frame, WXK_F3));
    // Setting the accelerator again replaces the table, so the former key stops working.
    EXPECT_EQ(-1, commandOf(frame, WXK_F10));
}

TEST_F(DictionariesTest, SingleParameterRead)
{
    ScopedMainEngine scope(engine);
    engine.Answer(OkData("<PARAMETR><WARTOSC_TEKST>2024-11-05</WARTOSC_TEKST></PARAMETR>"))
        .Answer(ErrAnswer("brak parametru"));
    EXPECT_EQ("2024-11-05", ReadParameterText("GLOBAL", "Data_ksiegowania"));
    // Starts non-empty to prove that the failed read really hands back empty text.
    wxString missing = "x";
    // The engine's error opens a modal box, which would hold up the test if it were not expected
    // here. The quote in the name must reach the command as an entity.
    wxTEST_DIALOG(missing = ReadParameterText("GLOBAL", "Brak\""), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_EQ("", missing);
    const auto commands = engine.Commands();
    ASSERT_EQ(2u, commands.size());
    EXPECT_EQ("<PARAMETR_DANE GRUPA=\"GLOBAL\" NAZWA=\"Data_ksiegowania\"/>", commands[0]);
    EXPECT_EQ("<PARAMETR_DANE GRUPA=\"GLOBAL\" NAZWA=\"Brak&quot;\"/>", commands[1]);
}

TEST_F(DictionariesTest, LoadFillsEveryListAndTheGlobalValues)
{
    // Must be set before loading: the booking date arrives as 2024-11-05 and is turned into this
    // format as it is stored.
    SessionDateFormat = "dd-mm-yyyy";
    ScopedMainEngine scope(engine);
    engine
        .Expect("<PARAMETR_LISTA", DictionariesParameterTable({
                                       {"GLOBAL", "Data_ksiegowania", "1", "2024-11-05", "0"},
                                       {"GLOBAL", "Rok_szkolny", "2", "2024/2025", "0"},
                                       {"GLOBAL", "Rozliczenia_semestr", "3", "", "1"},
                                       {"PLEC", "", "12", "Kobieta", "0"},
                                       {"PLEC", "", "11", "Mężczyzna", "0"},
                                       {"SZKOLA_TYP", "", "21", "Technikum", "0"},
                                       {"SZKOLA_TYP", "", "22", "Średnia", "0"},
                                       {"SZKOLA_TYP", "", "23", "Szkoła policealna", "0"},
                                       {"ZAWOD", "", "52", "Technik", "0"},
                                       {"ZAWOD", "", "51", "Murarz", "0"},
                                       {"WOJEWODZTWO", "", "31", "śląskie", "0"},
                                       {"WOJEWODZTWO", "", "32", "łódzkie $ lodz", "0"},
                                   }))
        .Expect("<ROK_SZKOLNY/>", OkAnswer())
        .Expect("TYP_AKCJI=\"ID\"", OkData("0"))
        .Expect("KS_UCZN", DictionariesParameterTable({{"KS_UCZN", "", "41", "Księga A", "0"}}));
    // The answer "0" to the third command means the operator has no book list, so the fourth asks
    // for every book.
    ASSERT_TRUE(LoadDictionaries());

    const auto commands = engine.Commands();
    ASSERT_EQ(4u, commands.size());
    EXPECT_EQ(DictionariesLoadCommand, commands[0]);
    EXPECT_EQ("<PARAM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"5\" TYP=\"2\" STATUS=\"1\"/>", commands[2]);
    EXPECT_EQ("<PARAMETR_LISTA GRUPA=\"KS_UCZN\" STATUS=\"1\" KOLEJNOSC=\"WARTOSC_TEKST\"/>", commands[3]);

    // Not ordered by id: 12 stays ahead of 11. The blank "0$" entry closes the list.
    EXPECT_EQ(DictionariesList({"12$Kobieta", "11$Mężczyzna", "0$"}), DictionaryChoices("PLEC"));
    EXPECT_EQ(DictionariesList({"23$Szkoła policealna", "22$Średnia", "21$Technikum", "0$"}),
              DictionaryChoices("SZKOLA_TYP"))
        << "Polish alphabetical order: S, Ś, T";
    // Kept in answer order, though ł comes before ś in the alphabet, unlike the school types
    // above, which are sorted by text.
    EXPECT_EQ(DictionariesList({"31$śląskie", "32$łódzkie $ lodz", "0$"}), DictionaryChoices("WOJEWODZTWO"));
    EXPECT_EQ(DictionariesList({"51$Murarz", "52$Technik", "0$"}), DictionaryChoices("ZAWOD"))
        << "two lists by text whose texts interleave";
    // A known group without rows still offers the blank entry, while a group that is no dictionary
    // gives an empty list.
    EXPECT_EQ(DictionariesList({"0$"}), DictionaryChoices("DEPOZYT_TYP"));
    EXPECT_TRUE(DictionaryChoices("GLOBAL").empty()) << "not a dictionary";

    EXPECT_EQ("2024/2025", SchoolYear);
    EXPECT_EQ("05-11-2024", BookingDate);
    EXPECT_EQ(1, SemesterSettlements);
    // The book list gets no blank entry, unlike the dictionaries.
    EXPECT_EQ(DictionariesList({"41$Księga A"}), PupilBookList);
}

TEST_F(DictionariesTest, FailedLoadChangesNothing)
{
    ScopedMainEngine scope(engine);
    engine.Answer(DictionariesParameterTable({{"PLEC", "", "1", "K", "0"}}))
        .Answer(OkAnswer())
        .Answer(OkData("0"))
        .Answer(DictionariesParameterTable({}));
    ASSERT_TRUE(LoadDictionaries());
    // Set by hand after a good load, so that both a list and a global value are there to survive
    // the failed one.
    SchoolYear = "2023/2024";
    engine.Answer(ErrAnswer("awaria"));
    bool ok = true;
    wxTEST_DIALOG(ok = LoadDictionaries(), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_FALSE(ok);
    EXPECT_EQ(DictionariesList({"1$K", "0$"}), DictionaryChoices("PLEC"));
    EXPECT_EQ("2023/2024", SchoolYear);
}

TEST_F(DictionariesTest, OwnBookListOrEveryBook)
{
    ScopedMainEngine scope(engine);
    engine.Answer(OkData("8"))
        .Answer(OkData(
            "<PAR ROWS=\"2\" COLS=\"2\"/><DESC><td type=\"3\">ID_PARAMETR</td><td "
            "type=\"37\">WARTOSC_TEKST</td></DESC>"
            "<TABLE><tr><td>44</td><td>Księga B</td></tr><tr><td>41</td><td>Księga A</td></tr></TABLE>"));
    // The answer "8" names the operator's own list, so its members are fetched by that id and kept
    // in the order received, B before A.
    LoadPupilBookList();
    auto commands = engine.Commands();
    ASSERT_EQ(2u, commands.size());
    EXPECT_EQ(
        "<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_PARAM_LISTA=\"8\" KOLEJNOSC=\"WARTOSC_TEKST\"/>",
        commands[1]);
    EXPECT_EQ(DictionariesList({"44$Księga B", "41$Księga A"}), PupilBookList);

    // Only automatic books: the list is not loaded at all.
    SetOptions(SystemOptions, "<TylkoKsUczniowAuto>1</TylkoKsUczniowAuto>");
    engine.Answer(DictionariesParameterTable({})).Answer(OkAnswer());
    ASSERT_TRUE(LoadDictionaries());
    // Two commands from before plus the parameter table and the school year; neither book command
    // was sent.
    EXPECT_EQ(4u, engine.Commands().size());
    EXPECT_TRUE(engine.ScriptDone());
}
