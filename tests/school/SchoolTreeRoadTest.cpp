// A new user's road through the school's structure on the real engine, from
// the main window's menu: a school with a direction and two classes built
// with the tree's "+" tool, the classes taking a pupil's move and a promotion
// rule; the school calendar saved with its group in one OK and inherited
// below it; a new accommodation element shown under its collapsed parent.
#include "controls/MyTreeCtrl.h"
#include "controls/SessionDatePicker.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandIds.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "enrolment/TFPrzenies.h"
#include "forms/TPStudent.h"
#include "school/TFGrupa.h"
#include "school/TFGrupaToolbar.h"
#include "school/TFKategoria.h"
#include "school/TFZakwKategoria.h"
#include "school/TFZakwStruktura.h"
#include "school/TFZakwStrukturaToolbar.h"
#include "school/TPKalendarzSzk.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PupilThroughForm.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <functional>
#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/notebook.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace SchoolTreeRoadTests
{
// The question asked when a new element would land at the top of the tree. It is compared as a
// whole, so a changed word or line break in the dialog's text has to be repeated here.
const wchar_t* const kTopLevelQuestion =
    L"Nowy element będzie gałęzią główną drzewa (szkołą), a gałąź główna nie może być grupą docelową "
    L"przeniesienia ani promocji uczniów.\nKierunek lub klasę dodaje się pod szkołą: wybierz szkołę i użyj "
    L"„Dodaj podrzędny” (+).\n\nCzy dodać nową gałąź główną?";

// Sends a command event straight to a window, as a menu, tool or button would. ProcessWindowEvent
// returns after the handlers have run, including dialogs they open, so a caller can read the new
// state on the next line. The sender is set for handlers that look at the event's object.
void Press(wxWindow& window, wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

// The command of the toolbar's first tool, the one with the "+" picture.
int PlusTool(wxToolBar* toolbar)
{
    // Found by position and not by command, so that comparing the result with CmdAddChild proves
    // which tool stands first.
    return toolbar->GetToolByPos(0)->GetId();
}

// Reads the parent from the data attached to the tree item. Without such data it gives -1, which
// matches none of the expected parents, so the comparison fails instead of the test crashing.
long ParentOf(MyTreeCtrl* tree, long id)
{
    auto* data = dynamic_cast<MyTreeItemData*>(tree->GetItemData(tree->FindItemById(id)));
    return data ? data->GetParentId() : -1;
}

// The group data dialog of a new element: named, more done, saved.
ExpectAnswered<TFKategoria> SavesGroup(const wxString& name, std::function<void(TFKategoria&)> more = {})
{
    // The name and the extra step are captured by value, because the returned expectation runs
    // after this function has ended.
    return ExpectAnswered<TFKategoria>(
        [name, more](TFKategoria* dialog)
        {
            dialog->GetNameField()->SetValue(name);
            // Calling an empty std::function throws, so the default argument has to be tested
            // first. The extra step comes after the name and before Save, so what it fills in goes
            // into the same save.
            if (more)
                more(*dialog);
            EXPECT_TRUE(dialog->Save()) << name;
            // The code that Save left in the dialog is passed on, so the opener sees the real
            // outcome and not a fixed OK.
            return dialog->GetReturnCode();
        });
}

// Picker 0 is the start of autumn, 1 the start of spring and 2 the end of the year. An invalid
// wxDateTime clears its picker, which the calendar test uses to take dates away.
void SetDates(TPKalendarzSzk* page, const wxDateTime& autumn, const wxDateTime& spring, const wxDateTime& end)
{
    page->GetPicker(0)->SetValue(autumn);
    page->GetPicker(1)->SetValue(spring);
    page->GetPicker(2)->SetValue(end);
}

// Gives each test a main window on the real engine, with dates, options and the operator's group
// lists set to known values. Those are globals shared by the whole program, so their earlier
// values are kept in the fixture.
class SchoolTreeRoadTest : public RealEngineTest
{
protected:
    // The main window is made last, after the dictionaries, options and config store are in place.
    // A null main therefore tells TearDown that this function stopped early.
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both globals are copied before they are overwritten, so that TearDown can put them back.
        savedFormat = SessionDateFormat;
        savedBooking = BookingDate;
        SessionDateFormat = "dd-mm-yyyy";
        // Today's date written in the format set one line above; the two patterns must agree, as
        // "dd-mm-yyyy" does with "%d-%m-%Y".
        BookingDate = wxDateTime::Today().Format("%d-%m-%Y");
        ASSERT_TRUE(LoadDictionaries());
        ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw></OPCJE>"));
        // The operator's two lists are kept and then emptied, so the tests do not depend on what
        // an earlier test left in them.
        keptHandled = SessionOperator.groupsHandled;
        keptServed = SessionOperator.accommodationHandled;
        SessionOperator.groupsHandled.clear();
        SessionOperator.accommodationHandled.clear();
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
    }
    // Undoes SetUp when the main window was made. The window is closed first, while the config
    // store and the formats it ran with are still in place, and the engine goes last.
    void TearDown() override
    {
        if (main)
        {
            CloseTestMainWindow(main);
            config.Close();
            SessionDateFormat = savedFormat;
            BookingDate = savedBooking;
            SessionOperator.groupsHandled = keptHandled;
            SessionOperator.accommodationHandled = keptServed;
            SystemOptions.LoadFromText("<OPCJE/>");
        }
        RealEngineTest::TearDown();
    }
    // Returns after the command's dialog has been answered, so the dialogs it opens must be
    // expected around this call.
    void Menu(int id) { Press(*main, wxEVT_MENU, id); }

    TempConfigStore config;
    TMain* main = nullptr;
    wxString savedFormat, savedBooking, keptHandled, keptServed;
};

// Builds the classes, moves a pupil between them and then links them for promotion. Each stage
// uses the ids that the first one caught from the tree's selection.
TEST_F(SchoolTreeRoadTest, PlusBuildsSchoolDirectionAndClassesThatTakePupilsAndPromotion)
{
    long direction = 0, first = 0, second = 0;
    // The tree dialog is expected first; the three group dialogs open one after another from the
    // presses inside its answer, so they are listed in the order of those presses.
    wxTEST_DIALOG(Menu(CmdGroupTree),
                  ExpectAnswered<TFGrupa>(
                      [&](TFGrupa* dialog)
                      {
                          MyTreeCtrl* tree = dialog->GetTree();
                          const int plus = PlusTool(dialog->GetToolbar());
                          EXPECT_EQ(plus, TFGrupa::CmdAddChild);
                          EXPECT_EQ(dialog->GetToolbar()->GetToolShortHelp(plus), L"Dodaj podrzędny");
                          // On the tree's root "+" would make a second school: the
                          // operator is told how to add a class, and "Nie" adds nothing.
                          EXPECT_EQ(dialog->GetSelectedText(), L"Lista kierunków i grup");
                          // This inner expectation covers a single press. Being registered last it
                          // is asked first, so the question does not use up one of the group
                          // dialogs expected outside.
                          wxTEST_DIALOG(Press(*dialog, wxEVT_MENU, plus),
                                        ExpectBox(kTopLevelQuestion, "Pytanie", wxID_NO));
                          // False counts the direct children alone. Finding just the one school
                          // shows that the answer "Nie" added no second branch.
                          EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 1u);

                          // "+" on the school, "+" on the new direction, then a class
                          // beside the first: each new item selected where it belongs.
                          EXPECT_TRUE(dialog->SelectById(1));
                          // The press returns once the group dialog is answered and saved, so the
                          // selected id read next is that of the new item.
                          Press(*dialog, wxEVT_MENU, plus);
                          direction = dialog->GetSelectedId();
                          // No selection is made in between: "+" works on the direction because
                          // adding it also selected it. Had the school stayed selected, 1A would
                          // get parent 1 and the check below would fail.
                          Press(*dialog, wxEVT_MENU, plus);
                          first = dialog->GetSelectedId();
                          EXPECT_EQ(dialog->GetSelectedText(), "1A");
                          // With 1A selected, a sibling takes 1A's own parent, so 1B must land
                          // under the direction and not under 1A.
                          Press(*dialog, wxEVT_MENU, TFGrupa::CmdAddSibling);
                          second = dialog->GetSelectedId();
                          EXPECT_EQ(dialog->GetSelectedText(), "1B");
                          EXPECT_EQ(ParentOf(tree, direction), 1);
                          EXPECT_EQ(ParentOf(tree, first), direction);
                          EXPECT_EQ(ParentOf(tree, second), direction);
                          // Each group was saved by its own dialog, so leaving the tree with
                          // Cancel does not take them back.
                          return wxID_CANCEL;
                      }),
                  SavesGroup("Technikum"), SavesGroup("1A"), SavesGroup("1B"));
    // Zero would mean that the tree gave no id; the rest of the test uses both ids, so it stops
    // here.
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    TEngineQuery query;
    ASSERT_TRUE(query.Execute(wxString::Format("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", second), false));
    // The path comes from the engine, so it confirms the whole chain of parents independently of
    // what the tree shows.
    EXPECT_EQ(query.GetField("SCIEZKA"), L"Szkoła/Technikum/1B");

    // A pupil of 1A moves to 1B.
    const long pupil = AddPupilThroughForm(main, first, BookingDate, "Kowalska", "Ewa");
    ASSERT_GT(pupil, 0);
    // The group whose pupils are offered for moving; it is set directly in place of a click in the
    // side tree.
    main->currentGroupId = first;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupMovePupils)),
                  ExpectAnswered<TFPrzenies>(
                      [&](TFPrzenies& dialog)
                      {
                          EXPECT_EQ(dialog.GetPupilList()->GetCount(), 1u);
                          // Ticking from code sends no event, so the dialog has to read the ticks
                          // when OK is pressed.
                          dialog.GetPupilList()->Check(0);
                          EXPECT_TRUE(dialog.SetTargetGroup(second));
                          // OK goes through the dialog's own handler. The message about the moved
                          // pupil opens during this press, which is why it is the last one
                          // expected.
                          Press(dialog, wxEVT_BUTTON, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(L"Przeniesiono uczniów: 1\nNowa grupa: Szkoła/Technikum/1B"));
    // The pupil's own row must point to 1B; the message alone would not prove that the move was
    // stored.
    EXPECT_EQ(
        Scalar(wxString::Format("SELECT ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = %ld", pupil).utf8_str()),
        std::to_string(second));

    // 1A's pupils are promoted into 1B, its sibling.
    wxTEST_DIALOG(Menu(CmdGroupTree),
                  ExpectAnswered<TFGrupa>(
                      [&](TFGrupa* dialog)
                      {
                          EXPECT_TRUE(dialog->SelectById(first));
                          // The group dialog opens and is answered inside this press, so the rule
                          // is already saved when the tree is closed.
                          Press(*dialog, wxEVT_MENU, TFGrupa::CmdEdit);
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFKategoria>(
                      [&](TFKategoria* dialog)
                      {
                          dialog->GetSiblingBox()->SelectId(second);
                          EXPECT_EQ(dialog->GetSiblingBox()->GetSelectedId(), second);
                          // The sibling was selected from code, so the handler for a choice is
                          // called by hand before saving.
                          dialog->OnSiblingChosen();
                          EXPECT_TRUE(dialog->Save());
                          return dialog->GetReturnCode();
                      }));
    ASSERT_TRUE(
        query.Execute(wxString::Format("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", first), false));
    // The rule is kept with the group that the pupils leave: 1A is read, and its linked group is
    // 1B.
    EXPECT_EQ(query.GetField("TYP_POWIAZANIA"), "1");
    EXPECT_EQ(query.GetFieldLongOrZero("POWIAZANA"), second);
}

// Follows one calendar from its first save through inheritance and refusal to removal. The last
// check relies on the class having saved no dates of its own.
TEST_F(SchoolTreeRoadTest, CalendarIsSavedWithItsGroupAndShownInheritedBelowIt)
{
    // The three dates rise in time, which the dialog demands. The refused sets below are made by
    // leaving out or repeating one of them.
    const wxDateTime autumn(1, wxDateTime::Sep, 2027), spring(14, wxDateTime::Feb, 2028),
        end(23, wxDateTime::Jun, 2028);
    long direction = 0, group = 0;
    wxTEST_DIALOG(
        Menu(CmdGroupTree),
        ExpectAnswered<TFGrupa>(
            [&](TFGrupa* dialog)
            {
                EXPECT_TRUE(dialog->SelectById(1));
                Press(*dialog, wxEVT_MENU, TFGrupa::CmdAddChild);
                direction = dialog->GetSelectedId();
                Press(*dialog, wxEVT_MENU, TFGrupa::CmdAddChild);
                group = dialog->GetSelectedId();
                // Adding 1A left it selected, so the direction has to be selected again; otherwise
                // Edit would open the class.
                EXPECT_TRUE(dialog->SelectById(direction));
                Press(*dialog, wxEVT_MENU, TFGrupa::CmdEdit);
                return wxID_CANCEL;
            }),
        // A new direction: no calendar above it; its own dates go with it.
        SavesGroup("Technikum",
                   [&](TFKategoria& dialog)
                   {
                       TPKalendarzSzk* page = dialog.GetCalendarPage();
                       // Empty because the school above has no calendar, so there is nothing to
                       // inherit.
                       EXPECT_EQ(page->GetSourceText()->GetValue(), "");
                       EXPECT_EQ(page->GetShownDate(0)->GetValue(), "");
                       // Set before SavesGroup calls Save, so the group and its calendar are
                       // stored by one save.
                       SetDates(page, autumn, spring, end);
                   }),
        // A new class below it: the direction's dates, inherited, read-only.
        SavesGroup("1A",
                   [&](TFKategoria& dialog)
                   {
                       TPKalendarzSzk* page = dialog.GetCalendarPage();
                       // Names the group that the dates come from, not the group being added.
                       EXPECT_EQ(page->GetSourceText()->GetValue(), L"Szkoła/Technikum");
                       EXPECT_EQ(page->GetShownDate(0)->GetValue(), "01-09-2027");
                       EXPECT_EQ(page->GetShownDate(1)->GetValue(), "14-02-2028");
                       EXPECT_EQ(page->GetShownDate(2)->GetValue(), "23-06-2028");
                       EXPECT_FALSE(page->GetShownDate(0)->IsEnabled());
                       // Inherited dates appear in the read-only fields while the pickers stay
                       // empty. That gives an empty calendar command, so saving the class does not
                       // store a copy of the direction's dates.
                       EXPECT_FALSE(page->GetPicker(0)->GetValue().IsValid());
                       EXPECT_EQ(page->GetCalendarCommand(), "");
                   }),
        // The direction again: its own calendar; refused dates keep the
        // dialog open on the page, cleared dates remove the calendar.
        ExpectAnswered<TFKategoria>(
            [&](TFKategoria* dialog)
            {
                TPKalendarzSzk* page = dialog->GetCalendarPage();
                // With a calendar of its own, the group shows this word in place of a path, and
                // its dates are in the pickers, ready to change.
                EXPECT_EQ(page->GetSourceText()->GetValue(), L"Bieżąca");
                EXPECT_EQ(page->GetPicker(1)->GetValue(), spring);
                // Each row breaks one rule: spring is left out, spring equals autumn, or the end
                // equals spring. The equal dates show that the later date must be strictly later.
                const struct
                {
                    wxDateTime a, b, c;
                    const wchar_t* message;
                } refused[] = {
                    {autumn, wxDateTime(), end,
                     L"Wszystkie daty w kalendarzu muszą być określone.\n\nNie została podana data "
                     L"rozpoczęcia semestru wiosennego."},
                    {autumn, autumn, end,
                     L"Data rozpoczęcia semestru wiosennego musi być późniejsza niż data rozpoczęcia "
                     L"semestru jesiennego"},
                    {autumn, spring, spring,
                     L"Data końca roku szkolnego wiosennego musi być późniejsza niż data rozpoczęcia "
                     L"semestru wiosennego"},
                };
                for (const auto& r : refused)
                {
                    SetDates(page, r.a, r.b, r.c);
                    // The data page is selected before each try, so finding the calendar page
                    // afterwards proves that the refused Save switched to it.
                    dialog->GetNotebook()->SetSelection(TFKategoria::PageData);
                    wxTEST_DIALOG(EXPECT_FALSE(dialog->Save()), ExpectBox(r.message, L"Błąd"));
                    EXPECT_EQ(dialog->GetNotebook()->GetSelection(), TFKategoria::PageCalendar);
                }
                // One empty date is refused, but three empty dates are accepted and mean that the
                // group has no calendar.
                SetDates(page, wxDateTime(), wxDateTime(), wxDateTime());
                EXPECT_TRUE(dialog->Save());
                return dialog->GetReturnCode();
            }));
    ASSERT_NE(group, 0);
    TEngineQuery query;
    // Asked for the class, which inherits. The query still succeeds and gives 0, so no calendar is
    // left at the class or above it.
    ASSERT_TRUE(query.Execute(
        wxString::Format("<KALENDARZ_SZK TYP_AKCJI=\"ZNAJDZ\" ID_KATEGORIA=\"%ld\" />", group), false));
    EXPECT_EQ(query.GetFieldLongOrZero("ID_KATEGORIA"), 0);
}

// Adds a building and then a room, collapsing the building in between, because a new item under a
// collapsed parent would be out of sight unless the tree opens it.
TEST_F(SchoolTreeRoadTest, NewAccommodationElementIsShownUnderItsCollapsedParent)
{
    wxTEST_DIALOG(Menu(CmdAccommodationStructure),
                  ExpectAnswered<TFZakwStruktura>(
                      [&](TFZakwStruktura* dialog)
                      {
                          MyTreeCtrl* tree = dialog->GetTree();
                          const int plus = PlusTool(dialog->GetToolbar());
                          EXPECT_EQ(plus, TFZakwStruktura::CmdAddChild);
                          EXPECT_TRUE(dialog->SelectById(3));
                          // Each press takes the next expected element dialog, so the first adds
                          // the building and the second the room.
                          Press(*dialog, wxEVT_MENU, plus);
                          const long building = dialog->GetSelectedId();
                          // The building collapsed, then a room added under it.
                          tree->Collapse(tree->FindItemById(building));
                          // The parent is selected again after the collapse, so that "+" puts the
                          // room under the building.
                          EXPECT_TRUE(dialog->SelectById(building));
                          Press(*dialog, wxEVT_MENU, plus);
                          const long room = dialog->GetSelectedId();
                          const wxTreeItemId item = tree->FindItemById(room);
                          EXPECT_TRUE(item.IsOk());
                          EXPECT_EQ(tree->GetSelection(), item);
                          // Both levels are checked, since the room can be seen only when the
                          // building and element 3 above it are open.
                          EXPECT_TRUE(tree->IsExpanded(tree->FindItemById(building)));
                          EXPECT_TRUE(tree->IsExpanded(tree->FindItemById(3)));
                          EXPECT_EQ(tree->GetItemText(item), L"Pokój 1");
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFZakwKategoria>(
                      [](TFZakwKategoria* dialog)
                      {
                          // ChangeValue, unlike SetValue, sends no text event, so Save has to take
                          // the name from the field itself.
                          dialog->GetNameField()->ChangeValue("Budynek A");
                          EXPECT_TRUE(dialog->Save());
                          return dialog->GetReturnCode();
                      }),
                  ExpectAnswered<TFZakwKategoria>(
                      [](TFZakwKategoria* dialog)
                      {
                          dialog->GetNameField()->ChangeValue(L"Pokój 1");
                          EXPECT_TRUE(dialog->Save());
                          return dialog->GetReturnCode();
                      }));
}
} // namespace SchoolTreeRoadTests
