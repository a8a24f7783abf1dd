// The type of a new pupil follows the school built in the group tree: a
// primary school's new pupil starts as "Uczeń", its class keeps or sets that
// type whichever is chosen first, and a type the class refuses is not saved.
#include "commands/TTree_menu.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "enrolment/TFStudent.h"
#include "forms/TPOsoba.h"
#include "forms/TPUczen.h"
#include "school/TFGrupa.h"
#include "school/TFKategoria.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Hands the window a command event as if its menu item or button had been used. ProcessWindowEvent
// runs the handlers before it returns, so a dialog opened by the command has been answered and
// closed by the time Press comes back.
void Press(wxWindow& window, wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

// Fills a field by its name, picking the entry in a combo box and typing into a text control. The
// ASSERT returns from this helper alone, so after an unknown field name the calling lambda still
// runs on to its next step.
void Set(TPOsoba* panel, const char* field, const wxString& value)
{
    wxWindow* w = panel->FindField(field);
    ASSERT_NE(w, nullptr) << field;
    if (auto* combo = dynamic_cast<wxComboBox*>(w))
        combo->SetSelection(combo->FindString(value));
    else if (auto* text = dynamic_cast<wxTextCtrl*>(w))
        text->SetValue(value);
}

// The group named and, with a branch type, that type chosen in "Typ gałęzi".
ExpectAnswered<TFKategoria> SavesGroup(const wxString& name, const wxString& type = wxString())
{
    // The strings are captured by value because the lambda runs later, when the dialog opens, and
    // by then the arguments of SavesGroup are gone.
    return ExpectAnswered<TFKategoria>(
        [name, type](TFKategoria& dialog)
        {
            dialog.GetNameField()->SetValue(name);
            if (!type.empty())
            {
                wxComboBox* types = dialog.GetTypeBox();
                // The search is case-sensitive, so "Szkoła podstawowa" has to match the entry's
                // capitals as well. The check is an EXPECT because ASSERT returns without a value,
                // which a lambda giving back a return code cannot do.
                const int at = types->FindString(type, true);
                EXPECT_NE(at, wxNOT_FOUND) << type;
                types->SetSelection(at);
                // SetSelection sends no event, so the one a user's choice would raise is made and
                // processed by hand; otherwise the dialog's handler would not learn of the new
                // type before Save.
                wxCommandEvent chosen(wxEVT_COMBOBOX, types->GetId());
                chosen.SetEventObject(types);
                types->GetEventHandler()->ProcessEvent(chosen);
            }
            EXPECT_TRUE(dialog.Save()) << name;
            return dialog.GetReturnCode();
        });
}

// Chooses a type as a user would: the selection first, then the combo box event that SetSelection
// leaves out. The event carries the text too, for a handler that reads it from there and not from
// the control.
void Choose(TPUczen* pupil, const wchar_t* type)
{
    pupil->typeList->SetSelection(pupil->typeList->FindString(type));
    wxCommandEvent chosen(wxEVT_COMBOBOX, pupil->typeList->GetId());
    chosen.SetEventObject(pupil->typeList);
    chosen.SetString(type);
    pupil->typeList->GetEventHandler()->ProcessEvent(chosen);
}

// Runs the real main window and dialogs on the real engine. The tests build their schools through
// the group tree, then open the new-pupil dialog and look at the type it proposes.
class PupilTypeOfSchoolTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that function alone, so it has to be
        // asked about here before the rest relies on the engine.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The date format is a global shared with other tests, so it is kept for TearDown. The
        // form set here is the one the admission date "01-09-2026" is typed in below.
        keptFormat = SessionDateFormat;
        SessionDateFormat = "dd-mm-yyyy";
        SystemOptions.LoadFromText("<OPCJE/>");
        config.Open();
        ASSERT_TRUE(LoadDictionaries());
    }

    void TearDown() override
    {
        // Destroy() on a frame puts off its deletion. Handling the pending events here lets the
        // main window go before the format, the configuration and the engine fixture are taken
        // down.
        wxTheApp->ProcessPendingEvents();
        SessionDateFormat = keptFormat;
        config.Close();
        RealEngineTest::TearDown();
    }

    // The school and one class under it, added in the group tree; the class id.
    long BuildSchool(TMain& main, const wxString& school, const wxString& type = wxString())
    {
        long group = 0;
        // The answers are listed in the order the dialogs open: the tree, then the school's dialog
        // and the class's, both opened from inside the tree's lambda while it is still up.
        wxTEST_DIALOG(Press(main, wxEVT_MENU, CmdGroupTree),
                      ExpectAnswered<TFGrupa>(
                          [&](TFGrupa& tree)
                          {
                              EXPECT_TRUE(tree.SelectById(1));
                              Press(tree, wxEVT_MENU, TFGrupa::CmdAddChild);
                              // The second add goes under the element just added, since the tree
                              // moves its selection there. With school "SP nr 5" the result is 1,
                              // "SP nr 5", "1A", and the id read next is that of "1A".
                              Press(tree, wxEVT_MENU, TFGrupa::CmdAddChild);
                              group = tree.GetSelectedId();
                              // Cancel just closes the tree; both groups were saved by their own
                              // dialogs. Had the tree not been answered, group would still be 0,
                              // which the tests check for.
                              return wxID_CANCEL;
                          }),
                      SavesGroup(school, type), SavesGroup("1A"));
        return group;
    }

    wxString keptFormat;
    TempConfigStore config;
};
} // namespace

TEST_F(PupilTypeOfSchoolTest, PrimarySchoolPupilIsUczenInEitherOrderAndSluchaczIsRefused)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    // No branch type is given, so the kind of school can come from its name alone.
    const long group = BuildSchool(*main, L"Szkoła Podstawowa nr 3");
    ASSERT_GT(group, 0);

    wxTEST_DIALOG(Press(*main, wxEVT_MENU, CmdPupilNew),
                  ExpectAnswered<TFStudent>(
                      [&](TFStudent& d)
                      {
                          TPUczen* pupil = d.GetPupilPanel();
                          // Nothing has been chosen yet: the type comes from the one school in the
                          // tree, before the pupil has a class.
                          EXPECT_EQ(pupil->typeList->GetValue(), L"Uczeń");
                          // A type chosen first is put right by the class, with a word.
                          Choose(pupil, L"Słuchacz");
                          // The inner wxTEST_DIALOG answers the box that SetGroup opens while the
                          // pupil dialog itself is still being answered by the outer one.
                          wxTEST_DIALOG(pupil->SetGroup(group),
                                        BoxStartingWith(L"Typ zmieniony z „Słuchacz” na „Uczeń”"));
                          EXPECT_EQ(pupil->typeList->GetValue(), L"Uczeń");
                          // A type chosen after the class is checked against it on OK.
                          TPOsoba* person = d.GetPersonPanel();
                          Set(person, "IMIE", "Ola");
                          Set(person, "NAZWISKO", "Zielińska");
                          Set(person, "A_ULICA", "Polna 7");
                          Set(person, "A_MIEJSCOWOSC", "Lublin");
                          // The number agrees with the other fields: 08 21 05 is 5 January 2008,
                          // as 20 is added to the month for births from 2000, and the even tenth
                          // digit, 4, marks a woman. The check digit 5 fits as well.
                          Set(person, "PESEL", "08210501245");
                          Set(person, "PLEC", "Kobieta");
                          pupil->admissionDate->SetValue("01-09-2026");
                          Choose(pupil, L"Słuchacz");
                          wxTEST_DIALOG(Press(d, wxEVT_BUTTON, wxID_OK),
                                        BoxStartingWith(L"Typ ucznia nie jest zgodny"));
                          // The refusal must come before anything is written: not even the
                          // personal data may be left behind by the failed OK.
                          EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA WHERE NAZWISKO = 'Zielińska'"), "0");
                          Choose(pupil, L"Uczeń");
                          // No box is expected this time, so one appearing here would fail the
                          // test. The same dialog is used again, which shows that a refused OK
                          // leaves the entered data in place.
                          Press(d, wxEVT_BUTTON, wxID_OK);
                          return d.GetReturnCode();
                      }));
    // The type is stored with the KLIENT row and the surname with OSOBA, joined by ID_DANE. The
    // "3" is the stored form of "Uczeń", so the type corrected last is the one saved.
    EXPECT_EQ(Scalar("SELECT k.TYP FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
                     "WHERE o.NAZWISKO = 'Zielińska'"),
              "3");
    main->Destroy();
}

// A school whose name says nothing of its kind is a primary school by its
// branch type: its new pupil starts as "Uczeń", and its class sets "Uczeń"
// over a type chosen first.
TEST_F(PupilTypeOfSchoolTest, PrimarySchoolByBranchTypeTakesUczen)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    // The type's text must be the entry of the "Typ gałęzi" list exactly, with its small "p",
    // because SavesGroup looks it up with case.
    const long group = BuildSchool(*main, L"SP nr 5", L"Szkoła podstawowa");
    ASSERT_GT(group, 0);
    wxTEST_DIALOG(Press(*main, wxEVT_MENU, CmdPupilNew),
                  ExpectAnswered<TFStudent>(
                      [&](TFStudent& d)
                      {
                          TPUczen* pupil = d.GetPupilPanel();
                          EXPECT_EQ(pupil->typeList->GetValue(), L"Uczeń");
                          Choose(pupil, L"Słuchacz");
                          // The class has no branch type of its own here; the correction has to
                          // find the type on the school above it.
                          wxTEST_DIALOG(pupil->SetGroup(group),
                                        BoxStartingWith(L"Typ zmieniony z „Słuchacz” na „Uczeń”"));
                          EXPECT_EQ(pupil->typeList->GetValue(), L"Uczeń");
                          return wxID_CANCEL;
                      }));
    main->Destroy();
}

// A school added as a main branch of its own, beside the top one, is a
// primary school by its branch type too.
TEST_F(PupilTypeOfSchoolTest, PrimarySchoolAsAMainBranchTakesUczen)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    long group = 0;
    wxTEST_DIALOG(Press(*main, wxEVT_MENU, CmdGroupTree),
                  ExpectAnswered<TFGrupa>(
                      [&](TFGrupa& tree)
                      {
                          EXPECT_TRUE(tree.SelectById(1));
                          // Adding beside the top element asks first whether a main branch is
                          // meant; the Yes among the answers below lets the school's dialog open.
                          // The next add then puts the class under the new school.
                          Press(tree, wxEVT_MENU, TFGrupa::CmdAddSibling);
                          Press(tree, wxEVT_MENU, TFGrupa::CmdAddChild);
                          group = tree.GetSelectedId();
                          return wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Nowy element będzie gałęzią główną", wxID_YES),
                  SavesGroup(L"SP 1", L"Szkoła podstawowa"), SavesGroup("1a"));
    ASSERT_GT(group, 0);
    // Goes from the class to its parent and reads that one's own parent: "0" means the school
    // stands at the top. Under element 1 it would have read "1", and the test would prove nothing
    // new.
    EXPECT_EQ(Scalar(wxString::Format("SELECT p.WYZEJ FROM KATEGORIA g JOIN KATEGORIA p ON p.ID_KATEGORIA = "
                                      "g.WYZEJ WHERE g.ID_KATEGORIA = %ld",
                                      group)),
              "0");
    wxTEST_DIALOG(Press(*main, wxEVT_MENU, CmdPupilNew),
                  ExpectAnswered<TFStudent>(
                      [&](TFStudent& d)
                      {
                          EXPECT_EQ(d.GetPupilPanel()->typeList->GetValue(), L"Uczeń");
                          return wxID_CANCEL;
                      }));
    main->Destroy();
}

// Schools of different kinds name no single type: the list's first stays.
// The side tree's new-pupil item, named for any school, opens the dialog.
TEST_F(PupilTypeOfSchoolTest, SchoolsOfDifferentKindsKeepTheFirstType)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    ASSERT_GT(BuildSchool(*main, L"Szkoła Podstawowa nr 3"), 0);
    // Both schools are added under element 1, each by its own opening of the group tree. A primary
    // school and one for adults now disagree on the type.
    ASSERT_GT(BuildSchool(*main, L"Liceum dla dorosłych"), 0);
    TTree_menu* tree = main->GetSideTree();
    // The branch is shown before the search, so that the item for a new pupil is there to be
    // found.
    tree->ShowBranch(BranchPupilOperations, 0);
    const wxTreeItemId item = FindSideTreeItem(*tree, tree->GetRootItem(), TreePupilNew);
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(tree->GetItemText(item), L"Nowy uczeń");
    tree->SelectItem(item);
    // Selecting an item does not activate it, so the double-click's event is made by hand for the
    // same item and given to the tree's handler.
    wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
    wxTEST_DIALOG(tree->GetEventHandler()->ProcessEvent(activated),
                  ExpectAnswered<TFStudent>(
                      [](TFStudent& d)
                      {
                          EXPECT_EQ(d.GetPupilPanel()->typeList->GetValue(), L"Słuchacz");
                          return wxID_CANCEL;
                      }));
    main->Destroy();
}
