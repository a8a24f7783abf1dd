// The group data dialog: loading an element with what it inherits, the
// promotion page's rules, the checks of OK and the command it sends; and, on
// the real engine, the main window's road from "Lista kierunków/grup" to a
// new group that the group chooser then offers.
#include "admin/dictionaries/TFParamListaDefTyp.h"
#include "controls/MyTreeCtrl.h"
#include "controls/SessionDatePicker.h"
#include "controls/TFXmlWybor.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CategoryLists.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "forms/TPAtrybuty.h"
#include "lists/MyTreeCtrl_1.h"
#include "lists/TPWyborGrupy.h"
#include "lists/TWyborGrupy.h"
#include "school/GroupDataStatement.h"
#include "school/GroupSymbolText.h"
#include "school/TFGrupa.h"
#include "school/TFKategoria.h"
#include "school/TPKalendarzSzk.h"
#include "shell/TMain.h"
#include "shell/TPListWindow.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace GroupDataDialogTests
{
// A table answer of text columns.
wxString Table(const std::vector<wxString>& columns, const std::vector<std::vector<wxString>>& rows)
{
    // The PAR counts come from the vectors themselves, so they match what follows. Row widths are
    // not checked: a row shorter than the column list gives an answer with missing cells. Column
    // names and cells go in as they are, without escaping, so test values must not contain "<" or
    // "&".
    wxString text = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"%zu\"/><DESC>", rows.size(), columns.size());
    for (const wxString& column : columns)
        text += "<td type=\"1\">" + column + "</td>";
    text += "</DESC><TABLE>";
    for (const auto& row : rows)
    {
        text += "<tr>";
        for (const wxString& cell : row)
            text += "<td>" + cell + "</td>";
        text += "</tr>";
    }
    return OkData(text + "</TABLE>");
}

// An answer of one record: each map entry becomes an element named by its key. The map is sorted,
// so the fields come in key order and each only once, whatever order a test lists them in. Values
// are not escaped here either.
wxString Record(const std::map<wxString, wxString>& fields)
{
    wxString text = "<GRUPA>";
    for (const auto& [name, value] : fields)
        text += "<" + name + ">" + value + "</" + name + ">";
    return OkData(text + "</GRUPA>");
}

// Tests of TFKategoria against an engine made of text answers. Two sources feed it: the responder
// set in SetUp answers the routine reads, and Expect in a test scripts the answer to a save.
// Elements use fixed ids: 10 is the parent, 11 the edited element and 12 its sibling.
class GroupDataDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scope is held by a pointer so that TearDown can end it at a known moment, while the
        // engine it was given still exists.
        scope = std::make_unique<ScopedMainEngine>(engine);
        // The tests here start with the option at 0. The rights test switches it to 1 for one
        // dialog and must set it back before the next one.
        SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw></OPCJE>");
        // Commands not scripted by a test: the siblings 1A(11) and 1B(12)
        // of Technikum(10), no curricula.
        engine.SetResponder(
            [this](const wxString& command)
            {
                // The lambda holds this, not a copy of the text, so each read returns what
                // ExpectElement stored last. That lets a test change the element between the load
                // and a later read by the same dialog.
                if (command.Contains("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"11\"/>"))
                    return element;
                // Columns but no rows: the scripted tests have no attributes, so the GRUPA command
                // they compare has nothing between its opening and closing tags.
                if (command.Contains("TYP_AKCJI=\"LISTA_ATRYBUTOW\""))
                    return Table({"ID_PARAMETR", "NAZWA", "OPIS", "TYP", "OPCJE", "PAR_WARTOSC_TEKST",
                                  "PAR_WARTOSC_INT"},
                                 {});
                // The list holds 11 itself as well. Loading 11 leaves 12 and the empty item in the
                // sibling combo, two entries; a new element sees both and the empty one, three.
                // The "0" in MA_POTOMKA says that neither has children.
                if (command.Contains("<KATEGORIA_LISTA WYZEJ="))
                    return Table({"ID_KATEGORIA", "NAZWA", "MA_POTOMKA"},
                                 {{"11", "1A", "0"}, {"12", "1B", "0"}});
                // Empty unless a test fills curricula before Load. An empty list is what makes the
                // dialog show its note on the curriculum page.
                if (command.Contains("PRZEDM_LISTA TYP_AKCJI=\"LISTA\""))
                    return Table({"ID_PRZEDM_LISTA", "OPIS"}, curricula);
                // Curriculum 8 can be read by its id even while the list above is empty. So a test
                // can show the description "Plan technikum" and the note at the same time.
                if (command.Contains("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"8\"/>"))
                    return Record({{"ID", "8"}, {"OPIS", "Plan technikum"}});
                // Only type 3 is answered with counters. A request for another type would fall
                // through to the error at the end.
                if (command.Contains("<LICZNIK TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"3\"/>"))
                    return Table({"ID_LICZNIK", "OPIS", "FORMAT", "WARTOSC"},
                                 {{"4", "Kasa 1", "KP1/%d", "7"}, {"6", "Kasa 2", "KP2/%d", "0"}});
                // Matches the second row of the list above, the one the counter test takes.
                // Choosing the first row, id 4, would need an answer of its own.
                if (command.Contains("<LICZNIK TYP_AKCJI=\"DANE\" ID_LICZNIK=\"6\"/>"))
                    return Record({{"ID_LICZNIK", "6"}, {"OPIS", "Kasa 2"}, {"FORMAT", "KP2/%d"}});
                // The parent's fields are chosen for the checks. "T  " must count as a one-letter
                // name in spite of its trailing blanks. "/2" has a year and no length, while
                // "4_R/" above it has a length and no year, so a new element has to take the two
                // from different fields.
                if (command.Contains("<KATEGORIA_DANE ID_KATEGORIA=\"10\""))
                    return Record({{"NAZWA", "T  "},
                                   {"PELNA_NAZWA", "Technikum"},
                                   {"SYMBOL", "/2"},
                                   {"SYMBOL_WYZEJ", "4_R/"},
                                   {"SCIEZKA", "Szkoła/T"},
                                   {"WYZEJ", "1"}});
                // With no calendar set, both ids are 0, which stands for none found; the save
                // command then carries no calendar part.
                if (command.Contains("<KALENDARZ_SZK TYP_AKCJI=\"ZNAJDZ\""))
                    return calendar.empty() ? Record({{"ID_KATEGORIA", "0"}, {"ID_KALENDARZ_SZK", "0"}})
                                            : calendar;
                // The name the scheme proposes for the next child of 10. It is seen in the name
                // field only when rights control is on.
                if (command.Contains("<KATEGORIA_NAZWA_SCHEMAT WYZEJ=\"10\"/>"))
                    return Record({{"NAZWA_SCHEMAT", "C"}});
                // Gives the path of the promotion target. The tests with kind 4 rely on it, since
                // the element itself carries only the target's id, 12.
                if (command.Contains("<KATEGORIA_DANE ID_KATEGORIA=\"12\""))
                    return Record({{"SCIEZKA", "Szkoła/T/1B"}, {"WYZEJ", "10"}});
                // A command that no line above knows gets an error, so a new query in the dialog
                // shows up as a failed load or save instead of passing unnoticed.
                return ErrAnswer("nieoczekiwane polecenie");
            });
    }
    // Ends the scope before the fixture's members are destroyed.
    void TearDown() override { scope.reset(); }

    // The element 11 below 10 as the engine answers it from now on, with the
    // given fields over the usual ones.
    void ExpectElement(std::map<wxString, wxString> fields)
    {
        // The usual element: symbol "3_R/2" under "4_R/1", promoted to sibling 12 by rule 1,
        // counter 5 for type 3, inactive through STATUS1, and without children. A test names only
        // the fields that differ.
        std::map<wxString, wxString> all = {
            {"NAZWA", "1A"},           {"PELNA_NAZWA", "Technikum 1A"},
            {"SYMBOL", "3_R/2"},       {"SYMBOL_WYZEJ", "4_R/1"},
            {"TYP_POWIAZANIA", "1"},   {"POWIAZANA", "12"},
            {"MA_POTOMKA", "0"},       {"ILOSC_NADRZEDNE", "120"},
            {"ILOSC", "30"},           {"LICZNIK3", "5"},
            {"LICZ3_FORMAT", "KP/%d"}, {"LICZ3_NAD_FORMAT", "KP/%d"},
            {"PARINT3", "0"},          {"STATUS1", "1"},
            {"OPIS", "klasa"},
        };
        // Assignment by key replaces a usual field or adds a new one, so {"PARINT3", "44"} changes
        // the default "0" and {"PARTXT2", "U-77"} is added.
        for (const auto& [name, value] : fields)
            all[name] = value;
        // Only the stored answer changes. A dialog already loaded keeps its values until it reads
        // again, which is how the tests play the other workstation.
        element = Record(all);
    }

    // A save of the element refused as changed by another workstation,
    // answered "Tak" (read again): the text of the box listing what was typed.
    wxString SaveRefusedAsChangedByAnother(TFKategoria& dialog)
    {
        // The text is matched as a part of the command, up to the id, so the refusal applies
        // whatever values the dialog sends.
        engine.Expect("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"11\"", ErrAnswer(kChangedByAnotherMessage));
        wxString listed;
        // Two boxes must come, in this order: the question about the change, answered "Tak", and
        // then the box that lists the typed values. Save returns false even though the user agreed
        // to read again, because nothing was stored.
        wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                      ExpectAnswered<wxMessageDialog>(
                          [&listed](wxMessageDialog* box)
                          {
                              // The text is copied while the box exists; the pointer must not be
                              // used after the handler returns.
                              listed = box->GetMessage();
                              return wxID_OK;
                          }));
        return listed;
    }

    // Declared before the scope and therefore destroyed after it, so the scope does not outlive
    // the engine it refers to.
    ScriptedEngine engine;
    // The full answer text for element 11. It stays empty until ExpectElement is called, so a test
    // must call that before it loads 11.
    wxString element;
    // The calendar found for the element; none when empty.
    wxString calendar;
    // Rows of id and description, in the order of the two columns the responder names.
    std::vector<std::vector<wxString>> curricula;
    std::unique_ptr<ScopedMainEngine> scope;
};

// Splitting and joining are checked together because they are not exact opposites: a symbol comes
// back with its slash even if it had none.
TEST_F(GroupDataDialogTest, SymbolSplitsAndJoinsAsTheDialogShowsIt)
{
    // "3_R/2" gives length 3, unit R and year 2. The slash is written on every rebuild, so "3_R"
    // becomes "3_R/" and an empty symbol becomes "/". The underscore appears only where there is a
    // length with its unit, as "/2" shows. An unknown unit such as X is kept and not rejected.
    const struct
    {
        const char* symbol;
        const char* length;
        const char* unit;
        const char* year;
        const char* rebuilt;
    } cases[] = {
        {"3_R/2", "3", "R", "2", "3_R/2"}, {"/2", "", "", "2", "/2"},
        {"3_X/2", "3", "X", "2", "3_X/2"}, {"", "", "", "", "/"},
        {"3_R", "3", "R", "", "3_R/"},     {"12_K/", "12", "K", "", "12_K/"},
    };
    for (const auto& c : cases)
    {
        const GroupSymbolParts parts = SplitGroupSymbol(c.symbol);
        EXPECT_EQ(parts.length, c.length) << c.symbol;
        EXPECT_EQ(parts.unit, c.unit) << c.symbol;
        EXPECT_EQ(parts.year, c.year) << c.symbol;
        EXPECT_EQ(BuildGroupSymbol(parts), c.rebuilt) << c.symbol;
    }
}

// Follows one element from the engine's answer through the fields to the save command, with
// nothing typed between, so that a field lost or altered on the way shows up in the final
// comparison.
TEST_F(GroupDataDialogTest, LoadsAnElementWithWhatItInheritsAndSavesItUnchanged)
{
    // The title passed in is different on purpose: the dialog must show its own.
    TFKategoria dialog(nullptr, wxID_ANY, "inny tytuł");
    EXPECT_EQ(dialog.GetTitle(), "Dane kierunku/grupy");
    EXPECT_EQ(dialog.GetNotebook()->GetPageCount(), 6u);
    EXPECT_EQ(dialog.GetNotebook()->GetPageText(TFKategoria::PageCurriculum), "Plan nauczania");
    // The radio without a promotion stays hidden until an element with kind 5 is loaded.
    EXPECT_FALSE(dialog.GetPromotionRadio(TFKategoria::ID_RADIO_NONE)->IsShown());

    ExpectElement({});
    // The first argument is the element and the second its parent; 0 as the first means a new
    // element.
    ASSERT_TRUE(dialog.Load(11, 10));
    EXPECT_EQ(dialog.GetIdLabel()->GetLabel(), "Id: 11");
    EXPECT_EQ(dialog.GetNameField()->GetValue(), "1A");
    EXPECT_EQ(dialog.GetFullNameField()->GetValue(), "Technikum 1A");
    EXPECT_EQ(dialog.GetLengthField()->GetEnteredText(), "3");
    EXPECT_EQ(dialog.GetUnitBox()->GetValue(), "Rok");
    EXPECT_EQ(dialog.GetYearField()->GetEnteredText(), "2");
    // Comes from SYMBOL_WYZEJ, here "4_R/1": the 4 with the unit's caption in this label, the 1 in
    // the year label. The element's own "3_R/2" goes to the editable fields.
    EXPECT_EQ(dialog.GetInheritedLengthLabel()->GetLabel(), "4 (Rok)");
    EXPECT_EQ(dialog.GetInheritedYearLabel()->GetLabel(), "1");
    EXPECT_EQ(dialog.GetInheritedCountLabel()->GetLabel(), "120");
    // STATUS1 is "1" in the usual element, which ticks the inactive box.
    EXPECT_TRUE(dialog.IsInactive());
    EXPECT_EQ(dialog.GetCounterId(3), 5);
    EXPECT_EQ(dialog.GetCounterFormatField(3)->GetValue(), "KP/%d");
    // The sibling combo: the other children of the parent and the empty item.
    EXPECT_EQ(dialog.GetSiblingBox()->GetCount(), 2u);
    EXPECT_EQ(dialog.GetSiblingBox()->GetSelectedId(), 12);
    EXPECT_TRUE(dialog.GetPromotionRadio(TFKategoria::ID_RADIO_SIBLING)->GetValue());
    // No curriculum exists yet: the page says why.
    EXPECT_TRUE(dialog.GetCurriculumNote()->IsShown());
    // MA_POTOMKA is "0", so the page stays open; the next test loads an element with children and
    // finds it locked.
    EXPECT_TRUE(dialog.GetNotebook()->GetPage(TFKategoria::PagePromotion)->IsEnabled());
    // Runs only with the environment variable set, to the path of the picture. The dialog is
    // hidden again so that the rest of the test goes on as without it.
    if (const char* path = std::getenv("SZK_SCREENSHOT"))
    {
        dialog.Show();
        SaveWindowScreenshot(&dialog, path);
        dialog.Hide();
    }

    // The whole text is compared, double blanks and empty attributes included, so a change in the
    // order or spacing of the attributes fails here. ILOSC is the element's own 30, not the
    // inherited 120, and no calendar part appears because none was found.
    EXPECT_EQ(
        dialog.BuildSaveCommand(),
        "<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"11\" WYZEJ=\"10\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" "
        "TWORZY_NAZWE=\"0\" SYMBOL=\"3_R/2\" TYP_POWIAZANIA=\"1\" POWIAZANA=\"12\" OPIS=\"klasa\" TYP=\"0\" "
        "ILOSC=\"30\"  PARINT1=\"0\" PARTXT1=\"\" PARTXT2=\"\" PARINT2=\"0\"  PARINT3=\"0\" PARINT4=\"0\" "
        "LICZNIK1=\"0\" LICZNIK2=\"0\" LICZNIK3=\"5\" LICZNIK4=\"0\" STATUS1=\"1\" ZMIANA_NR=\"\"></GRUPA>");
    // Only the start is scripted, since the complete text was compared just above.
    engine.Expect("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"11\"", OkAnswer());
    EXPECT_TRUE(dialog.Save());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    // Proves that the scripted save was really sent; a dialog that returned true without asking
    // the engine would leave it waiting.
    EXPECT_TRUE(engine.ScriptDone());
}

// Each block loads a fresh dialog, so no radio, path or lock is left over from the block before.
TEST_F(GroupDataDialogTest, LoadedRulesAndParentsShapeThePromotionPage)
{
    {
        // Kind 5 shows the otherwise hidden radio; sub-elements lock the page.
        TFKategoria dialog(nullptr);
        // Three deviations in one element: kind 5, children, and a unit X the combo does not know.
        // The last leaves the combo with no selection and does not fail the load.
        ExpectElement({{"TYP_POWIAZANIA", "5"}, {"MA_POTOMKA", "1"}, {"SYMBOL", "3_X/2"}});
        ASSERT_TRUE(dialog.Load(11, 10));
        EXPECT_TRUE(dialog.GetPromotionRadio(TFKategoria::ID_RADIO_NONE)->IsShown());
        EXPECT_EQ(dialog.GetPromotionKind(), 5);
        EXPECT_FALSE(dialog.GetNotebook()->GetPage(TFKategoria::PagePromotion)->IsEnabled());
        EXPECT_EQ(dialog.GetUnitBox()->GetSelection(), wxNOT_FOUND);
    }
    // Kinds that no radio stands for fall back to rule 1, the same branch.
    for (const char* kind : {"0", "7"})
    {
        TFKategoria dialog(nullptr);
        ExpectElement({{"TYP_POWIAZANIA", kind}});
        ASSERT_TRUE(dialog.Load(11, 10));
        EXPECT_EQ(dialog.GetPromotionKind(), 1) << kind;
    }
    {
        // Kind 4 with its target's path.
        TFKategoria dialog(nullptr);
        // The target stays the usual 12, so the dialog asks for its path and gets "Szkoła/T/1B"
        // from the responder.
        ExpectElement({{"TYP_POWIAZANIA", "4"}});
        ASSERT_TRUE(dialog.Load(11, 10));
        EXPECT_EQ(dialog.GetPromotionKind(), 4);
        EXPECT_EQ(dialog.GetGraduatePathField()->GetValue(), L"Szkoła/T/1B");

        // Switching to the any-group rule moves the path and keeps the target;
        // the same-branch rule forgets it.
        dialog.GetPromotionRadio(TFKategoria::ID_RADIO_ANY)->SetValue(true);
        // SetValue on a radio button sends no event in wxWidgets, so the test calls the handler
        // itself after setting the button.
        dialog.ChooseAnyGroupRule();
        EXPECT_EQ(dialog.GetAnyPathField()->GetValue(), L"Szkoła/T/1B");
        EXPECT_EQ(dialog.GetGraduatePathField()->GetValue(), "");
        EXPECT_EQ(dialog.GetTargetGroupId(), 12);
        // No radio is set first this time: the handler has to move the rule to 1 on its own. The
        // target id becomes 0, as rule 1 takes its sibling from the combo.
        dialog.OnSiblingChosen();
        EXPECT_EQ(dialog.GetPromotionKind(), 1);
        EXPECT_EQ(dialog.GetTargetGroupId(), 0);
        EXPECT_EQ(dialog.GetAnyPathField()->GetValue(), "");
    }
    {
        // A new element: the parent's data, its own year over the length it
        // inherits; no inherited counters or count.
        TFKategoria dialog(nullptr);
        // Nothing is read for an element here, only for the parent 10. The length is the "4_R/"
        // from above the parent and the year is the 2 of the parent's own "/2".
        ASSERT_TRUE(dialog.Load(0, 10));
        EXPECT_EQ(dialog.GetIdLabel()->GetLabel(), "Id: 0");
        EXPECT_EQ(dialog.GetFullNameField()->GetValue(), "Technikum");
        EXPECT_EQ(dialog.GetInheritedLengthLabel()->GetLabel(), "4 (Rok)");
        EXPECT_EQ(dialog.GetInheritedYearLabel()->GetLabel(), "2");
        // The placeholder of a label without a value; the parent's answer has no count.
        EXPECT_EQ(dialog.GetInheritedCountLabel()->GetLabel(), "____");
        // Both children of 10 and the empty item: a new element has no id that would be left out
        // of the list.
        EXPECT_EQ(dialog.GetSiblingBox()->GetCount(), 3u);
        EXPECT_EQ(dialog.GetPromotionKind(), 1);
    }
}

// The SIO profession: saved as stored while its page was never turned to;
// on the page the whole list, the stored id selected, the chosen one saved.
TEST_F(GroupDataDialogTest, SioProfessionIsChosenFromTheWholeList)
{
    TFKategoria dialog(nullptr);
    ExpectElement({{"PARINT3", "44"}});
    ASSERT_TRUE(dialog.Load(11, 10));
    // The command is built before the page is opened, so 44 can come only from the loaded data and
    // not from a combo.
    EXPECT_TRUE(dialog.BuildSaveCommand().Contains("PARINT3=\"44\"")) << dialog.BuildSaveCommand();
    // SetSelection sends the page events, which ChangeSelection would not do; the dialog depends
    // on them to make and fill the page.
    dialog.GetNotebook()->SetSelection(TFKategoria::PageCurriculum);
    wxComboBox* professions = dialog.GetProfessionBox();
    // The entries run from 0 to 350, so the last index is 350, and the save below is expected to
    // carry just that number.
    EXPECT_EQ(professions->GetCount(), 351u);
    EXPECT_EQ(professions->GetStringSelection(), "Technik informatyk");
    // A selection made by code. The dialog reads the combo when it builds the command, so no event
    // is needed for the new choice to count.
    professions->SetSelection(350);
    EXPECT_TRUE(dialog.BuildSaveCommand().Contains("PARINT3=\"350\"")) << dialog.BuildSaveCommand();
}

// The promotion's sibling, the counters and the calendar, their pages never
// turned to: saved as read, and shown as read when turned to.
TEST_F(GroupDataDialogTest, PagesNotTurnedToAreSavedAsRead)
{
    // The dates are formatted by the same function for the answer and for the expected command, so
    // the test does not depend on how a date is written.
    const wxString autumn = FormatDate(wxDateTime(1, wxDateTime::Sep, 2027));
    const wxString spring = FormatDate(wxDateTime(14, wxDateTime::Feb, 2028));
    const wxString end = FormatDate(wxDateTime(23, wxDateTime::Jun, 2028));
    // ID_KATEGORIA is the loaded element itself, and the page then names its source "Bieżąca". The
    // id 3, not 0, makes the save carry an EDYTUJ for the calendar.
    calendar = Record({{"ID_KATEGORIA", "11"},
                       {"ID_KALENDARZ_SZK", "3"},
                       {"SEM_JESIENNY", autumn},
                       {"SEM_WIOSENNY", spring},
                       {"KONIEC_ROKU", end}});
    TFKategoria dialog(nullptr);
    ExpectElement({});
    ASSERT_TRUE(dialog.Load(11, 10));
    // Taken before any page is turned to and compared again at the end of the test: making the
    // pages must not change what is saved.
    const wxString command = dialog.BuildSaveCommand();
    EXPECT_TRUE(command.Contains("TYP_POWIAZANIA=\"1\" POWIAZANA=\"12\"")) << command;
    EXPECT_TRUE(command.Contains("LICZNIK3=\"5\"")) << command;
    EXPECT_TRUE(command.Contains(FormatCommand("<KALENDARZ_SZK TYP_AKCJI=\"EDYTUJ\" ID_KALENDARZ_SZK=\"3\" "
                                               "SEM_JESIENNY=\"%s\" SEM_WIOSENNY=\"%s\" KONIEC_ROKU=\"%s\"/>",
                                               autumn, spring, end)))
        << command;
    // The checks must also work on loaded values, while the controls of these pages do not exist
    // yet.
    EXPECT_TRUE(dialog.Validate());

    dialog.GetNotebook()->SetSelection(TFKategoria::PagePromotion);
    EXPECT_EQ(dialog.GetSiblingBox()->GetStringSelection(), "1B");
    dialog.GetNotebook()->SetSelection(TFKategoria::PageCounters);
    EXPECT_EQ(dialog.GetCounterFormatField(3)->GetValue(), "KP/%d");
    dialog.GetNotebook()->SetSelection(TFKategoria::PageCalendar);
    EXPECT_EQ(dialog.GetCalendarPage()->GetSourceText()->GetValue(), wxString(L"Bieżąca"));
    // Picker 1 is the second of the three dates, the start of the spring term.
    EXPECT_EQ(FormatDate(dialog.GetCalendarPage()->GetPicker(1)->GetValue()), spring);
    // The pages now exist and the values come through their controls; the text must still be
    // identical to the one built from the data alone.
    EXPECT_EQ(dialog.BuildSaveCommand(), command);
}

// Another workstation changed the counter and the description after the
// dialog was shown; the counters page was made later, as the user turned to
// it: the refused save lists only the name typed here.
TEST_F(GroupDataDialogTest, PageMadeLaterIsNotListedAsTypedAfterAnotherSave)
{
    // The order matters: load, show, open the page, type, then change the engine's answer. Opening
    // the page after InitDialog is the point, because its controls go from missing to filled
    // without the user typing anything.
    TFKategoria dialog(nullptr);
    ExpectElement({});
    ASSERT_TRUE(dialog.Load(11, 10));
    // Stands in for showing the dialog, when wxWidgets also calls it. What is typed is judged
    // against the state from this moment.
    dialog.InitDialog();
    dialog.GetNotebook()->SetSelection(TFKategoria::PageCounters);
    ASSERT_EQ(dialog.GetCounterFormatField(3)->GetValue(), "KP/%d");
    dialog.GetNameField()->SetValue("1A typed");
    // From here on the engine answers as if another workstation had saved. The dialog still shows
    // "KP/%d" until the refused save makes it read again.
    ExpectElement({{"LICZ3_FORMAT", "KP9/%d"}, {"OPIS", "inna klasa"}});
    const wxString listed = SaveRefusedAsChangedByAnother(dialog);
    EXPECT_TRUE(listed.Contains("1A typed")) << listed;
    // Looks for the common start "KP", so it catches both the old format and the new "KP9/%d".
    EXPECT_FALSE(listed.Contains("KP")) << listed;
    // After "Tak" the open page shows what the other workstation stored.
    EXPECT_EQ(dialog.GetCounterFormatField(3)->GetValue(), "KP9/%d");
}

// The promotion's rule with its target and the curriculum page's fields,
// their pages never turned to: saved as read, shown as read when turned to,
// and not listed as typed when another workstation changed them meanwhile.
TEST_F(GroupDataDialogTest, PromotionAndCurriculumNotTurnedToAreSavedAsRead)
{
    // A copy, not a reference: the next line empties the shared list, which has to be put back at
    // the end of the test.
    const wxArrayString keptTrades = DictionaryChoices("OHP_ZAW");
    DictionaryChoices("OHP_ZAW") = wxArrayString();
    // Two entries with ids unlike their positions, so a combo that saved the index instead of the
    // id would fail: "Mechanik" is entry 1 but must be saved as 202.
    AddChoiceItem(DictionaryChoices("OHP_ZAW"), 201, L"Kucharz");
    AddChoiceItem(DictionaryChoices("OHP_ZAW"), 202, L"Mechanik");
    // PARINT2 is the element's own curriculum and PLAN_NAUCZANIA the one in force. Both are 8
    // here, so both fields on the page show the same description.
    const std::map<wxString, wxString> read = {
        {"TYP_POWIAZANIA", "4"}, {"PARINT2", "8"},   {"PLAN_NAUCZANIA", "8"},
        {"PARTXT2", "U-77"},     {"PARINT4", "202"},
    };
    // Kept outside the blocks: the first dialog builds it without opening a page, and the second
    // must build the same text after opening both.
    wxString command;
    {
        TFKategoria dialog(nullptr);
        ExpectElement(read);
        ASSERT_TRUE(dialog.Load(11, 10));
        EXPECT_TRUE(dialog.Validate());
        command = dialog.BuildSaveCommand();
        EXPECT_TRUE(command.Contains("TYP_POWIAZANIA=\"4\" POWIAZANA=\"12\"")) << command;
        EXPECT_TRUE(command.Contains("PARTXT2=\"U-77\" PARINT2=\"8\"  PARINT3=\"0\" PARINT4=\"202\""))
            << command;
    }
    {
        TFKategoria dialog(nullptr);
        ExpectElement(read);
        ASSERT_TRUE(dialog.Load(11, 10));
        // Kind 4 must fill only its own path field. The any-group path stays empty and the radio
        // of kind 5 stays hidden.
        dialog.GetNotebook()->SetSelection(TFKategoria::PagePromotion);
        EXPECT_TRUE(dialog.GetPromotionRadio(TFKategoria::ID_RADIO_GRADUATE_MOVED)->GetValue());
        EXPECT_FALSE(dialog.GetPromotionRadio(TFKategoria::ID_RADIO_NONE)->IsShown());
        EXPECT_EQ(dialog.GetGraduatePathField()->GetValue(), L"Szkoła/T/1B");
        EXPECT_EQ(dialog.GetAnyPathField()->GetValue(), "");
        dialog.GetNotebook()->SetSelection(TFKategoria::PageCurriculum);
        EXPECT_EQ(dialog.GetOwnCurriculumField()->GetValue(), "Plan technikum");
        EXPECT_EQ(dialog.GetEffectiveCurriculumField()->GetValue(), "Plan technikum");
        // No curriculum exists yet: the note says where they are made.
        EXPECT_TRUE(dialog.GetCurriculumNote()->IsShown());
        // The dialog has no getters for these two controls, so they are found by their window
        // names, which are the names of the fields they save. The page must have been opened
        // first, or the search finds nothing.
        auto* unit = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("PARTXT2", &dialog));
        auto* trade = dynamic_cast<wxComboBox*>(wxWindow::FindWindowByName("PARINT4", &dialog));
        ASSERT_TRUE(unit && trade);
        EXPECT_EQ(unit->GetValue(), "U-77");
        EXPECT_EQ(trade->GetStringSelection(), "Mechanik");
        EXPECT_EQ(dialog.BuildSaveCommand(), command);
    }
    {
        // Saved without turning to them, refused: another workstation wrote
        // the unit's id; only the name typed here is listed.
        TFKategoria dialog(nullptr);
        ExpectElement(read);
        ASSERT_TRUE(dialog.Load(11, 10));
        dialog.InitDialog();
        dialog.GetNameField()->SetValue("1A typed");
        // A copy of the first answer with one field changed, so whatever the dialog lists or shows
        // differently comes from PARTXT2 alone.
        std::map<wxString, wxString> other = read;
        other["PARTXT2"] = "U-99";
        ExpectElement(other);
        const wxString listed = SaveRefusedAsChangedByAnother(dialog);
        EXPECT_TRUE(listed.Contains("1A typed")) << listed;
        // The old "U-77" was never shown in a control, so it must not be reported as typed by this
        // user.
        EXPECT_FALSE(listed.Contains("U-77")) << listed;
        // Opened only after the second read, so the page has to be filled from the newer data.
        dialog.GetNotebook()->SetSelection(TFKategoria::PageCurriculum);
        auto* unit = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("PARTXT2", &dialog));
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->GetValue(), "U-99");
    }
    // The list is shared by the whole process, so later tests would otherwise see the two made-up
    // trades.
    DictionaryChoices("OHP_ZAW") = keptTrades;
}

TEST_F(GroupDataDialogTest, CountersAndCurriculumAreChosenAndCleared)
{
    // Set before Load, so the dialog finds a curriculum and hides the note.
    curricula = {{"8", "Plan technikum"}};
    TFKategoria dialog(nullptr);
    // Only the curriculum in force is given. The element has none of its own, so the "Plan
    // technikum" shown at first is not yet something this element would save.
    ExpectElement({{"PLAN_NAUCZANIA", "8"}});
    ASSERT_TRUE(dialog.Load(11, 10));
    EXPECT_FALSE(dialog.GetCurriculumNote()->IsShown());
    EXPECT_EQ(dialog.GetEffectiveCurriculumField()->GetValue(), "Plan technikum");

    // Each counter button is wide enough for its caption and the frame.
    dialog.GetNotebook()->SetSelection(2);
    for (int type = 1; type <= 4; ++type)
    {
        const wxButton* button = dialog.GetCounterButton(type);
        EXPECT_GE(button->GetSize().x, button->GetBestSize().x) << button->GetLabel();
    }

    // "Wydruk KP" lists the counters of type 3; the second is taken.
    wxCommandEvent counterPress(wxEVT_BUTTON, TFKategoria::ID_COUNTER1 + 2);
    wxTEST_DIALOG(dialog.ProcessWindowEvent(counterPress), ExpectAnswered<TFXmlWybor>(
                                                               [](TFXmlWybor* chooser)
                                                               {
                                                                   // Rows count from 0, so this is "Kasa 2" with id 6,
                                                                   // replacing the loaded counter 5.
                                                                   chooser->GetList()->SelectRow(1);
                                                                   return wxID_OK;
                                                               }));
    EXPECT_EQ(dialog.GetCounterId(3), 6);
    EXPECT_EQ(dialog.GetCounterDescriptionField(3)->GetValue(), "Kasa 2");
    dialog.ClearCounter(3);
    EXPECT_EQ(dialog.GetCounterId(3), 0);
    EXPECT_EQ(dialog.GetCounterFormatField(3)->GetValue(), "");

    // Here the real button event is sent, so the chooser opens through the dialog's own handler.
    wxCommandEvent curriculumPress(wxEVT_BUTTON, TFKategoria::ID_CURRICULUM);
    wxTEST_DIALOG(dialog.ProcessWindowEvent(curriculumPress), ExpectAnswered<TFXmlWybor>(
                                                                  [](TFXmlWybor* chooser)
                                                                  {
                                                                      chooser->GetList()->SelectRow(0);
                                                                      return wxID_OK;
                                                                  }));
    EXPECT_EQ(dialog.GetCurriculumId(), 8);
    EXPECT_EQ(dialog.GetOwnCurriculumField()->GetValue(), "Plan technikum");
    // The chosen 8 must reach the command as the element's own curriculum, in PARINT2.
    EXPECT_TRUE(dialog.BuildSaveCommand().Contains("PARINT2=\"8\"  PARINT3=\"0\""))
        << dialog.BuildSaveCommand();
    // Cleared: none of its own, the one in force still shown.
    dialog.ClearCurriculum();
    EXPECT_EQ(dialog.GetCurriculumId(), 0);
    EXPECT_EQ(dialog.GetEffectiveCurriculumField()->GetValue(), "Plan technikum");
    // Checks the counter cleared earlier: an empty counter is saved as 0, not left out, so the
    // engine drops the old 5.
    EXPECT_TRUE(dialog.BuildSaveCommand().Contains("LICZNIK3=\"0\"")) << dialog.BuildSaveCommand();
}

// Loads the same new element twice, first with rights control and then without, so each difference
// between the two dialogs comes from the option and the rights.
TEST_F(GroupDataDialogTest, RightsNarrowTheDialogAndTheLastLevelIsNamedByTheScheme)
{
    // Rights and options are global, so the rights are copied here and put back once the
    // restricted dialog is gone.
    const TRights kept = SessionRights;
    ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>1</BezpKontrolaPraw></OPCJE>"));
    // With these two granted, the length can be edited while the name, year, counters, curriculum,
    // inactive box, promotion and calendar are closed.
    SessionRights.granted = {1472, 1354};
    SessionRights.denied.clear();
    {
        TFKategoria dialog(nullptr);
        ASSERT_TRUE(dialog.Load(0, 10));
        EXPECT_FALSE(dialog.GetNameField()->IsEnabled());
        // The field is closed to the user, and the dialog fills it with the engine's proposal,
        // "C".
        EXPECT_EQ(dialog.GetNameField()->GetValue(), "C");
        EXPECT_TRUE(dialog.GetLengthField()->IsEnabled());
        EXPECT_FALSE(dialog.GetYearField()->IsEnabled());
        EXPECT_FALSE(dialog.GetCounterButton(1)->IsEnabled());
        EXPECT_FALSE(dialog.GetCurriculumButton()->IsEnabled());
        EXPECT_FALSE(dialog.GetInactiveBox()->IsEnabled());
        EXPECT_FALSE(dialog.GetNotebook()->GetPage(TFKategoria::PagePromotion)->IsEnabled());
        // Without "Edycja kalendarza" the save leaves the calendar alone.
        EXPECT_FALSE(dialog.GetCalendarPage()->GetPicker(0)->IsEnabled());
        // A value can be set by code even in a disabled picker. So there is a date to save here,
        // and its absence from the command comes from the missing right.
        dialog.GetCalendarPage()->GetPicker(0)->SetValue(wxDateTime(1, wxDateTime::Sep, 2027));
        EXPECT_FALSE(dialog.BuildSaveCommand().Contains("KALENDARZ_SZK"));
    }
    SessionRights = kept;
    ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw></OPCJE>"));
    TFKategoria open(nullptr);
    ASSERT_TRUE(open.Load(0, 10));
    EXPECT_TRUE(open.GetNameField()->IsEnabled());
    // Without rights control no name is proposed and the user types one.
    EXPECT_EQ(open.GetNameField()->GetValue(), "");
    EXPECT_TRUE(open.GetYearField()->IsEnabled());
    EXPECT_TRUE(open.GetCalendarPage()->GetPicker(0)->IsEnabled());
}

// Each case starts from a valid new element, spoils or completes one thing, and tries to save. A
// refusal must show its message and send nothing; a success must send the symbol the fields make.
TEST_F(GroupDataDialogTest, OkRefusesWhatTheChecksRefuseAndSendsNothing)
{
    const struct
    {
        std::function<void(TFKategoria&)> enter;
        const wchar_t* message; // nullptr: saved
        const char* symbol = nullptr;
    } cases[] = {
        {[](TFKategoria& d) { d.GetNameField()->SetValue(""); },
         L"Pole <Nazwa> jest wymagane i musi być wypełnione"},
        {[](TFKategoria& d) { d.GetNameField()->SetValue("A"); },
         L"Dodanie podgrupy o nazwie jednoliterowej nie jest możliwe dla grupy nadrzędnej, która ma również "
         L"nazwę "
         L"jednoliterową"},
        {[](TFKategoria& d) { d.GetLengthField()->SetValue("3"); },
         L"Jeżeli podana jest długość nauki musi być również określona jednostka"},
        {[](TFKategoria& d) { d.GetAutoBookBox()->SetValue(true); },
         L"Jeżeli zaznaczona jest automatyczna księga uczniów, to musi być również podany jej symbol"},
        {[](TFKategoria& d) { d.GetBookSymbolField()->SetValue("T_I"); },
         L"Znak podkreślenia \"_\" nie jest dopuszczalny w symbolu automatycznej księgi uczniów"},
        {[](TFKategoria& d)
         {
             // The rule is chosen without a target, the one thing this case leaves out.
             d.GetPromotionRadio(TFKategoria::ID_RADIO_ANY)->SetValue(true);
             d.ChooseAnyGroupRule();
         },
         L"Jako sposób promocji zostało wybrane przeniesienie do innej grupy, ale grupa docelowa nie została "
         L"określona"},
        {[](TFKategoria& d)
         {
             d.GetPromotionRadio(TFKategoria::ID_RADIO_GRADUATE_MOVED)->SetValue(true);
             d.ChooseGraduateMovedRule();
         },
         L"Jako sposób promocji została wybrana zmiana statusu na <Absolwent> i przeniesienie do innej "
         L"grupy,\nale "
         L"grupa docelowa nie została określona "},
        {[](TFKategoria& d) { d.GetYearField()->SetValue("2"); }, nullptr, "/2"},
        {[](TFKategoria& d)
         {
             // Entry 1 of the unit combo is "Rok", stored as R, so 3, R and 2 make "3_R/2". The
             // length without a unit is one of the refused cases above.
             d.GetLengthField()->SetValue("3");
             d.GetUnitBox()->SetSelection(1);
             d.GetYearField()->SetValue("2");
         },
         nullptr, "3_R/2"},
        {[](TFKategoria&) {}, nullptr, "/"},
    };
    for (const auto& c : cases)
    {
        TFKategoria dialog(nullptr);
        ASSERT_TRUE(dialog.Load(0, 10));
        // A two-character name passes both name checks, so only what the case itself enters can
        // cause a refusal. It comes before enter, because some cases replace it.
        dialog.GetNameField()->SetValue("2C");
        c.enter(dialog);
        // Counted after Load, whose own queries are in the list too; what is checked is that the
        // refused save adds none.
        const size_t sent = engine.Commands().size();
        if (c.message)
        {
            wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()), ExpectBox(c.message, L"Błąd"));
            EXPECT_EQ(engine.Commands().size(), sent) << c.message;
            continue;
        }
        // The defaults for a new element are rule 1 and no target. The part of the command holding
        // the symbol is what the script waits for, and 21 is the id the engine gives the new
        // element.
        engine.Expect(wxString::Format("SYMBOL=\"%s\" TYP_POWIAZANIA=\"1\" POWIAZANA=\"0\"", c.symbol),
                      OkData("21"));
        EXPECT_TRUE(dialog.Save()) << c.symbol;
        // The dialog takes over the new id, so its caller can find the added element.
        EXPECT_EQ(dialog.GetGroupId(), 21);
        const wxString command = engine.Commands().back();
        EXPECT_TRUE(
            command.StartsWith("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"10\" NAZWA=\"2C\" PRZESTRZEN=\"GRUPA\""))
            << command;
        // A new element ends without the ZMIANA_NR that an edited one sends, having no earlier
        // version to compare.
        EXPECT_TRUE(command.EndsWith("STATUS1=\"0\" ></GRUPA>")) << command;
    }
    EXPECT_TRUE(engine.ScriptDone());
}

// Drives the same dialog through the main window on the real engine. Commands are sent as events,
// and wxTEST_DIALOG supplies the answers for the modal dialogs they open, in the order in which
// those appear.
class GroupDataRealEngineTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // Returning from the base SetUp does not stop this one, so a skipped or failed start has
        // to be checked here. main then stays null, and TearDown relies on that.
        if (IsSkipped() || HasFailure())
            return;
        // The configuration is opened before the main window is made and closed only after that
        // window is gone.
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
    }
    void TearDown() override
    {
        // Null when SetUp stopped early; there is then no window to close and the configuration
        // was not opened, but the base still has to clean up.
        if (main)
        {
            test::CloseTestMainWindow(main);
            config.Close();
        }
        RealEngineTest::TearDown();
    }
    // The event is handled before the call returns. A command that opens a modal dialog therefore
    // comes back only when the dialog is closed, and has to be wrapped in wxTEST_DIALOG.
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(main);
        main->ProcessWindowEvent(event);
    }
    static void TreeCommand(TFGrupa& tree, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(&tree);
        tree.ProcessWindowEvent(event);
    }
    // "Grupa/Operacje": the group chosen and OK; the text of its page.
    wxString OpenGroupPage(long group)
    {
        // OK is sent as an event and the picker's own return code is passed on, so a picker that
        // refuses the choice is not reported as accepted.
        wxTEST_DIALOG(Menu(CmdGroupOperations), ExpectAnswered<TWyborGrupy>(
                                                    [group](TWyborGrupy& picker)
                                                    {
                                                        EXPECT_TRUE(picker.SelectGroup(group));
                                                        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                                                        ok.SetEventObject(&picker);
                                                        picker.ProcessWindowEvent(ok);
                                                        return picker.GetReturnCode();
                                                    }));
        EXPECT_EQ(main->GetCurrentRecord(CurrentRecord::Group), group);
        return main->GetStartPage()->GetHtml();
    }
    // The side tree's "Edycja" of the shown group: the dialog, what more
    // does, its "OK"; the text of the page shown again.
    wxString EditFromSideTree(long editCommand, std::function<void(TFKategoria&)> more = {})
    {
        // The dialog opens, is confirmed and closes within this one call, so the page read
        // afterwards is the one shown after the edit.
        wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), editCommand)) << editCommand,
                      ExpectAnswered<TFKategoria>(
                          [more](TFKategoria& dialog)
                          {
                              // An empty function counts as false, so leaving out the argument
                              // means pressing OK with nothing changed.
                              if (more)
                                  more(dialog);
                              wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                              ok.SetEventObject(&dialog);
                              dialog.ProcessWindowEvent(ok);
                              return dialog.GetReturnCode();
                          }));
        return main->GetStartPage()->GetHtml();
    }
    // A fresh query each time, so the result is what the engine stored and not what a dialog or
    // page still holds.
    static wxString StoredSymbol(long group)
    {
        TEngineQuery query;
        EXPECT_TRUE(query.Execute(wxString::Format("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", group),
                                  false));
        return query.GetField("SYMBOL");
    }

    TempConfigStore config;
    // Stays null until SetUp has got past the checks of the base class.
    TMain* main = nullptr;
};

TEST_F(GroupDataRealEngineTest, GroupAddedAndEditedFromTheMenuIsOfferedByTheGroupChooser)
{
    // One attribute defined for groups, a text "Profil", as its definition
    // dialog adds it.
    {
        // The definition must exist before the group dialogs open, since their attribute grids
        // have one row for each definition. The block closes this dialog before the menu is used.
        TFParamListaDefTyp definition(nullptr);
        ASSERT_TRUE(definition.LoadDefinition(0));
        definition.GetDescriptionField()->SetValue("Profil");
        definition.GetMoreField()->SetValue("profil klasy");
        wxTEST_DIALOG(EXPECT_TRUE(definition.Save()), BoxStartingWith(L"Parametr został dodany"));
    }
    // Set inside the tree's handler and needed afterwards for the queries, so they live outside
    // it.
    long direction = 0, group = 0;
    // Makes the answer for one group dialog. The name and the function are captured by value
    // because the handler runs later, when the dialog opens.
    const auto fillAndSave = [](const wxString& name, std::function<void(TFKategoria&)> more = {})
    {
        return ExpectAnswered<TFKategoria>(
            [name, more](TFKategoria* dialog)
            {
                dialog->GetNameField()->SetValue(name);
                if (more)
                    more(*dialog);
                EXPECT_TRUE(dialog->Save());
                return dialog->GetReturnCode();
            });
    };
    // The tree stays open while three group dialogs open on top of it. The answers after the
    // tree's are used in turn: "Technikum" for the first add, "1A" for the second, and the last
    // for the edit. A changed order of commands needs the same change in the answers.
    wxTEST_DIALOG(Menu(CmdGroupTree),
                  ExpectAnswered<TFGrupa>(
                      [&](TFGrupa* tree)
                      {
                          EXPECT_FALSE(tree->GetChooseButton()->IsShown());
                          // "Dodaj podrzędny" under the school, then under the new direction.
                          EXPECT_TRUE(tree->SelectById(1));
                          // Returns after the nested dialog has been saved and closed; the tree
                          // then has the new element selected, which is how its id is learned.
                          TreeCommand(*tree, TFGrupa::CmdAddChild);
                          direction = tree->GetSelectedId();
                          EXPECT_TRUE(tree->SelectById(direction));
                          TreeCommand(*tree, TFGrupa::CmdAddChild);
                          group = tree->GetSelectedId();
                          EXPECT_EQ(tree->GetSelectedText(), "1A");
                          // "Edytuj" the group: a new name, its length of study, inactive.
                          EXPECT_TRUE(tree->SelectById(group));
                          TreeCommand(*tree, TFGrupa::CmdEdit);
                          EXPECT_EQ(tree->GetSelectedText(), "1A informatyczna");
                          // The mark stands for the inactive state set in the edit, so it shows
                          // that the tree was refreshed after the save.
                          EXPECT_TRUE(tree->GetTree()->IsItemMarked(tree->GetTree()->FindItemById(group)));
                          // Closing with cancel loses nothing, as each group dialog has already
                          // sent its own save.
                          return wxID_CANCEL;
                      }),
                  fillAndSave("Technikum", [](TFKategoria& d) { d.GetFormsNameBox()->SetValue(true); }),
                  fillAndSave("1A",
                              [](TFKategoria& d)
                              {
                                  // The new group's attribute is stored with the group.
                                  wxGrid* grid = d.GetAttributesPanel()->grid;
                                  // ASSERT_EQ needs a function returning void, as this lambda
                                  // does. It leaves only the lambda, so the grid is not touched
                                  // when the row is missing, while the save after it still runs.
                                  ASSERT_EQ(grid->GetNumberRows(), 1);
                                  EXPECT_EQ(grid->GetRowLabelValue(0), "Profil");
                                  grid->SetCellValue(0, 0, "informatyczny");
                              }),
                  ExpectAnswered<TFKategoria>(
                      [](TFKategoria* dialog)
                      {
                          EXPECT_EQ(dialog->GetNameField()->GetValue(), "1A");
                          // The direction had its box for forming names ticked and the group did
                          // not, so the full name is the direction's alone. It stays "Technikum"
                          // after the group is renamed too.
                          EXPECT_EQ(dialog->GetFullNameField()->GetValue(), "Technikum");
                          dialog->GetNameField()->SetValue("1A informatyczna");
                          dialog->GetLengthField()->SetValue("4");
                          dialog->GetUnitBox()->SetSelection(1);
                          dialog->GetYearField()->SetValue("1");
                          dialog->GetInactiveBox()->SetValue(true);
                          // The value typed when the group was added comes back from the engine in
                          // this new dialog.
                          EXPECT_EQ(dialog->GetAttributesPanel()->grid->GetCellValue(0, 0), "informatyczny");
                          EXPECT_TRUE(dialog->Save());
                          return dialog->GetReturnCode();
                      }));
    // Without both ids the queries below would ask for element 0.
    ASSERT_NE(direction, 0);
    ASSERT_NE(group, 0);

    // Read back as the engine keeps it.
    TEngineQuery query;
    ASSERT_TRUE(
        query.Execute(wxString::Format("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", group), false));
    EXPECT_EQ(query.GetField("NAZWA"), "1A informatyczna");
    // Length 4, unit entry 1 and year 1 entered in the edit make this symbol.
    EXPECT_EQ(query.GetField("SYMBOL"), "4_R/1");
    EXPECT_EQ(query.GetField("WYZEJ"), wxString::Format("%ld", direction));
    EXPECT_EQ(query.GetField("STATUS1"), "1");
    EXPECT_EQ(query.GetField("PELNA_NAZWA"), "Technikum");

    // The group chooser of "Grupa/Operacje" offers it.
    wxTEST_DIALOG(Menu(CmdGroupOperations), ExpectAnswered<TWyborGrupy>(
                                                [&](TWyborGrupy* picker)
                                                {
                                                    EXPECT_TRUE(picker->SelectGroup(group));
                                                    MyTreeCtrl_1* tree = picker->GetPanel()->GetTreeCtrl();
                                                    EXPECT_EQ(tree->GetItemText(tree->GetSelection()),
                                                              "1A informatyczna");
                                                    // Cancelled, because only the offer is being tested;
                                                    // the group is shown directly in the next step.
                                                    return wxID_CANCEL;
                                                }));

    // The group's branch of the side tree: "Edycja" opens its data and shows
    // the page again; the person lists come into the page.
    main->ShowGroup(group, false);
    // Checks that these commands can be used while a group is shown, before two kinds of them are
    // dispatched.
    for (long id : {TreeGroupEdit, TreeGroupWithSubgroupsEdit, TreeKindergartenGroupEdit,
                    TreeKindergartenGroupWithSubgroupsEdit, TreeGroupPersonsOverview, TreeGroupPersonsPrint,
                    TreeGroupWithSubgroupsPersonsTogether, TreeGroupWithSubgroupsPersonsByGroups,
                    TreeKindergartenGroupWardsOverview, TreeKindergartenGroupWithSubgroupsPersonsPrint})
        EXPECT_TRUE(main->GetSideTreeDispatcher().IsAvailable(id)) << id;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupEdit)),
                  ExpectAnswered<TFKategoria>(
                      [](TFKategoria* dialog)
                      {
                          EXPECT_EQ(dialog->GetNameField()->GetValue(), "1A informatyczna");
                          EXPECT_EQ(dialog->GetUnitBox()->GetValue(), "Rok");
                          dialog->GetDescriptionField()->SetValue("klasa pierwsza");
                          dialog->GetAttributesPanel()->grid->SetCellValue(0, 0, "matematyczny");
                          EXPECT_TRUE(dialog->Save());
                          return dialog->GetReturnCode();
                      }));
    // The page was made again after the dialog closed, without another call from the test.
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains("1A informatyczna"));
    ASSERT_TRUE(
        query.Execute(wxString::Format("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", group), false));
    EXPECT_EQ(query.GetField("OPIS"), "klasa pierwsza");
    TPAtrybuty attributes(main);
    // Read through a separate panel, so the value cannot come from the grid of the dialog that
    // wrote it.
    ASSERT_TRUE(attributes.LoadAttributes(group));
    EXPECT_EQ(attributes.grid->GetCellValue(0, 0), "matematyczny");
    TPAtrybuty ofDirection(main);
    // The direction has the same attribute defined but no value: values belong to one element and
    // do not pass up from its children.
    ASSERT_TRUE(ofDirection.LoadAttributes(direction));
    EXPECT_EQ(ofDirection.grid->GetCellValue(0, 0), "");
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupPersonsOverview));
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupPersonsPrint));

    // "Grupa/Zestawienie danych grup": the tree with the group's data.
    const size_t pages = main->GetNotebook()->GetPageCount();
    // The statement opens as one more notebook page. The count taken before is therefore also the
    // index of the new page.
    Menu(CmdGroupDataSummary);
    ASSERT_EQ(main->GetNotebook()->GetPageCount(), pages + 1);
    EXPECT_EQ(main->GetNotebook()->GetPageText(pages), "Grupy");
    auto* statement = dynamic_cast<TPListWindow*>(main->GetNotebook()->GetPage(pages));
    ASSERT_TRUE(statement);
    const wxString text = statement->GetText();
    EXPECT_TRUE(text.Contains("1A informatyczna")) << text;
    EXPECT_TRUE(text.Contains("klasa pierwsza")) << text;
}

// Under rights control with the naming scheme, a new element of the tree's
// last level is a class: "Oddział" among a new database's branch types.
TEST_F(GroupDataRealEngineTest, LastLevelElementIsAClassOfTheBranchTypes)
{
    // The class "1T" is added without children, which makes the level below the direction the last
    // one. That is the condition for the type proposed in the dialog.
    long direction = 0, group = 0;
    TEngineQuery added;
    ASSERT_TRUE(added.SetId(
        "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"Technikum\" PRZESTRZEN=\"GRUPA\"/>", direction));
    ASSERT_TRUE(added.SetId(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"1T\" "
                                          "PRZESTRZEN=\"GRUPA\"/>",
                                          direction),
                            group));
    // Read after the database is ready, so the branch types the dialog offers are those of this
    // database.
    ASSERT_TRUE(LoadDictionaries());
    const TRights kept = SessionRights;
    ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>1</BezpKontrolaPraw></OPCJE>"));
    SessionRights.granted = {1472, 1350};
    SessionRights.denied.clear();
    long type = 0;
    {
        TFKategoria dialog(nullptr);
        ASSERT_TRUE(dialog.Load(0, direction));
        EXPECT_EQ(dialog.GetTypeBox()->GetValue(), wxString::FromUTF8("Oddział"));
        type = dialog.GetTypeBox()->GetSelectedId();
        // The proposed type must also be saved, not only shown; the blanks around it keep the
        // match from hitting a longer attribute name ending in TYP.
        EXPECT_TRUE(dialog.BuildSaveCommand().Contains(wxString::Format(" TYP=\"%ld\" ", type)))
            << dialog.BuildSaveCommand();
    }
    SessionRights = kept;
    ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw></OPCJE>"));
    // 0 is what is saved when no type is set, so the id of "Oddział" has to be something else.
    EXPECT_NE(type, 0);
}

// Opens and confirms the dialog without typing and expects the same page, so that loading and
// saving do not invent data. The same is then checked with a symbol present and after it is
// removed.
TEST_F(GroupDataRealEngineTest, OkWithNothingChangedLeavesTheGroupPageAsItWas)
{
    main->Show();
    main->BuildCommandBars();
    // A class under the school and a subgroup under it, only named.
    long klass = 0, subgroup = 0;
    const auto named = [](const wxString& name)
    {
        return ExpectAnswered<TFKategoria>(
            [name](TFKategoria& dialog)
            {
                dialog.GetNameField()->SetValue(name);
                EXPECT_TRUE(dialog.Save());
                return dialog.GetReturnCode();
            });
    };
    wxTEST_DIALOG(Menu(CmdGroupTree),
                  ExpectAnswered<TFGrupa>(
                      [&](TFGrupa& tree)
                      {
                          EXPECT_TRUE(tree.SelectById(1));
                          TreeCommand(tree, TFGrupa::CmdAddChild);
                          klass = tree.GetSelectedId();
                          // No new selection is needed: the class just added is selected, so the
                          // subgroup goes under it.
                          TreeCommand(tree, TFGrupa::CmdAddChild);
                          subgroup = tree.GetSelectedId();
                          return wxID_CANCEL;
                      }),
                  named("1A"), named("1A gr. 1"));
    ASSERT_NE(klass, 0);
    ASSERT_NE(subgroup, 0);

    // An element with children is edited through the branch for groups with subgroups, one without
    // through the plain group branch. The school's root, the class and the subgroup cover three
    // levels.
    const struct
    {
        long id;
        long edit;
    } elements[] = {
        {1, TreeGroupWithSubgroupsEdit}, {klass, TreeGroupWithSubgroupsEdit}, {subgroup, TreeGroupEdit}};
    for (const auto& element : elements)
    {
        SCOPED_TRACE(element.id);
        const wxString before = OpenGroupPage(element.id);
        // Nothing entered names no symbol.
        EXPECT_FALSE(before.Contains(">Symbol<")) << before;
        // Compared as UTF-8 strings, so a failure prints readable text.
        EXPECT_EQ(EditFromSideTree(element.edit).utf8_string(), before.utf8_string());
        // A new element with these fields left empty sends "/" as its symbol, as the scripted test
        // shows; the engine must read it back as no symbol at all.
        EXPECT_EQ(StoredSymbol(element.id).utf8_string(), "");
    }

    // A length, its unit and a year typed: the page shows the symbol they
    // make and the length; emptied again, neither.
    OpenGroupPage(klass);
    const wxString typed = EditFromSideTree(TreeGroupWithSubgroupsEdit,
                                            [](TFKategoria& dialog)
                                            {
                                                dialog.GetLengthField()->SetValue("4");
                                                dialog.GetUnitBox()->SetSelection(1);
                                                dialog.GetYearField()->SetValue("1");
                                            });
    EXPECT_TRUE(typed.Contains(">Symbol</th><td>4_R/1<")) << typed;
    // The unit by its caption, as the dialog names it.
    EXPECT_TRUE(typed.Contains(">Okres nauki</th><td>4 (Rok)<")) << typed;
    EXPECT_EQ(StoredSymbol(klass).utf8_string(), "4_R/1");
    // The same check as in the loop, now with a length, unit and year: loading splits "4_R/1" into
    // three fields and saving must join them without a change.
    EXPECT_EQ(EditFromSideTree(TreeGroupWithSubgroupsEdit).utf8_string(), typed.utf8_string());
    const wxString emptied = EditFromSideTree(TreeGroupWithSubgroupsEdit,
                                              [](TFKategoria& dialog)
                                              {
                                                  dialog.GetLengthField()->SetValue("");
                                                  // Clears the unit together with the length. The
                                                  // symbol then has neither part, and the page drops
                                                  // both rows.
                                                  dialog.GetUnitBox()->SetSelection(wxNOT_FOUND);
                                                  dialog.GetYearField()->SetValue("");
                                              });
    EXPECT_FALSE(emptied.Contains(">Symbol<")) << emptied;
    EXPECT_FALSE(emptied.Contains(">Okres nauki<")) << emptied;
    EXPECT_EQ(StoredSymbol(klass).utf8_string(), "");
}

TEST(GroupDataStatementTest, CellsShowAsTheStatementReadsThem)
{
    // Three kinds of columns. The subject lists show "tak" for a positive id and nothing for 0 or
    // -1. The length hides only its 0. The profession is looked up by id: 44 has a name, while
    // "abc", 0 and 351, one past the last entry, show nothing. Other columns pass through, so OPIS
    // keeps its "0", and so does the lower-case name, since names are matched by exact case.
    const struct
    {
        const char* column;
        const char* value;
        const char* shown;
    } cases[] = {
        {"LISTA_PRZEDMIOTOW", "12", "tak"},
        {"LISTA_PRZEDMIOTOW", "0", ""},
        {"LISTA_PRZEDM_KONCOWA", "-1", ""},
        {"DLUGOSC_NAUKI", "0", ""},
        {"DLUGOSC_NAUKI", "4", "4"},
        {"ILOSC", "30", "30"},
        {"ZAWOD_SIO", "abc", ""},
        {"ZAWOD_SIO", "0", ""},
        {"ZAWOD_SIO", "44", "Technik informatyk"},
        {"ZAWOD_SIO", "351", ""},
        {"OPIS", "0", "0"},
        {"dlugosc_nauki", "0", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatGroupDataCell(c.column, c.value), c.shown) << c.column << " " << c.value;
}
} // namespace GroupDataDialogTests
