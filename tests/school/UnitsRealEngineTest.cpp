// School units through the real engine: the main window's "Jednostki" page,
// a unit added from it with its branch, school type and dates, its
// historical records, and the page kept by the main window.
#include "admin/choicelists/TFEdList_szkola.h"
#include "admin/choicelists/TFSzkolaTyp.h"
#include "controls/MyDatePicker.h"
#include "controls/SessionDatePicker.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "forms/TFListaJednostekDlg.h"
#include "forms/TFTypEdycji.h"
#include "forms/TPDaneFirma.h"
#include "forms/TPJednostkaWybor.h"
#include "forms/TPListaJednostek.h"
#include "lists/TListaToolBarBase.h"
#include "school/TFJednostka.h"
#include "school/TFJednostkaHist.h"
#include "school/TFJednostkaHistLista.h"
#include "shell/TMain.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/MadeAheadRoad.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WholeTexts.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/treectrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Prepares what a unit needs before it can be saved: a group to serve as its branch and a school
// type. The tests open the "Jednostki" page from the main window, save units through its dialog
// and compare the list, the reopened dialogs and the database rows. Two of them also follow the
// hidden dialog that is prepared while the program idles.
class UnitsRealEngineTest : public RealEngineTest
{
protected:
    // The steps build on each other: the town gives the parent for the branch, and both the branch
    // and the type id are kept for the tests.
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        // A branch of its own, Radom, with the group Liceum, as the group
        // tree adds them; the school type Liceum as its own dialog adds it.
        long town = 0;
        // Parent 0 puts the town at the top of the tree, beside the school and not under it.
        ASSERT_TRUE(EngineSetId(
            "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Radom\" PRZESTRZEN=\"GRUPA\"/>", town, false));
        // The branch is the group Liceum and not the town, so its path in the units list reads
        // "Radom/Liceum".
        branch = AddGroupThroughDialog(town, "Liceum");
        ASSERT_GT(branch, 0);
        TFSzkolaTyp type(nullptr);
        // Id 0 opens the dialog for a new record; the real id is available after the save and is
        // read below.
        ASSERT_TRUE(type.Load(0, "SZKOLA_TYP"));
        type.GetDescription()->SetValue("Liceum");
        type.GetKind()->SelectId(2);
        wxTEST_DIALOG(EXPECT_TRUE(type.SaveRecord()), BoxStartingWith(L"Nowy typ szkoły został utworzony"));
        schoolType = type.GetRecordId();
        // Loaded last, so that nothing read here is older than the group and the type just saved.
        ASSERT_TRUE(LoadDictionaries());
    }
    // The config store is open only if SetUp got past its early return, so a skipped run closes
    // nothing of its own.
    void TearDown() override
    {
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }
    TempConfigStore config;
    long branch = 0, schoolType = 0;
};

// Gives one column from top to bottom. The column is looked up by field name, so the tests do not
// depend on the column order, and the vector keeps the row order for comparison.
std::vector<wxString> UnitsCells(wxXmlListCtrl* list, const wxString& field)
{
    std::vector<wxString> out;
    for (long r = 0; r < list->GetItemCount(); ++r)
        out.push_back(list->GetCellText(r, list->FindColumn(field)));
    return out;
}

// The new unit filled in the branch with the school type, then saved.
int UnitsFill(TFJednostka& unit, long branch, long schoolType)
{
    // The expected answer runs in place of ShowModal, so the dialog is not on screen yet. It is
    // shown and its pending events are run before the texts are checked for being cut off.
    unit.Show();
    wxYield();
    EXPECT_EQ(CutTexts(&unit), std::vector<std::string>{});

    TPDaneFirma* company = unit.GetCompanyPage();
    company->GetShortNameCtrl()->SetValue("LO1");
    company->GetNameCtrl()->SetValue("Liceum Nr 1");
    company->GetSeatTownCtrl()->SetValue("Radom");
    company->GetSeatStreetCtrl()->SetValue("Lipowa 2");
    // The branch and the type come from the fixture, so the list can be checked for their names
    // and not just for their ids.
    unit.SetBranch(branch);
    unit.GetSchoolTypeCtrl()->SelectId(schoolType);
    // Picker 0 is the first date of link 1 and is stored in CZAS1; the other pickers stay empty.
    unit.GetDatePicker(0)->SetValue(wxDateTime(1, wxDateTime::Sep, 2020));
    if (const char* shot = std::getenv("SZK_SCREENSHOT"))
        SaveWindowScreenshot(&unit, shot);
    // A failed save is answered with Cancel, so the page gets no false success and the row count
    // checked by the test shows it.
    return unit.Save() ? wxID_OK : wxID_CANCEL;
}
} // namespace

// Takes one unit through adding, reopening, correcting, a historical record and the picker. Later
// blocks use the name changed in the earlier ones, so their order is fixed.
TEST_F(UnitsRealEngineTest, UnitIsAddedFromTheMainWindowsPageAndKeepsItsHistory)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    // Kept in a variable because the same command is sent again at the end.
    wxCommandEvent open(wxEVT_MENU, CmdUnits);
    main->ProcessWindowEvent(open);
    wxAuiNotebook* notebook = main->GetNotebook();
    // Gives null when the selected page is of another type, and the assertion then stops the test
    // before the page is used.
    auto* page = dynamic_cast<TPListaJednostek*>(notebook->GetPage(notebook->GetSelection()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(notebook->GetPageText(notebook->GetSelection()), "Jednostki");
    EXPECT_EQ(page->GetList()->GetItemCount(), 0);

    wxCommandEvent add(wxEVT_MENU, 15001);
    wxTEST_DIALOG(page->ProcessWindowEvent(add),
                  ExpectAnswered<TFJednostka>([this](TFJednostka& unit)
                                              { return UnitsFill(unit, branch, schoolType); }));
    // Fatal, because the id is read from row 0 further down.
    ASSERT_EQ(page->GetList()->GetItemCount(), 1);
    EXPECT_EQ(UnitsCells(page->GetList(), "NAZWA1"), (std::vector<wxString>{"Liceum Nr 1"}));
    EXPECT_EQ(UnitsCells(page->GetList(), "GRUPA_SCIEZKA"), (std::vector<wxString>{"Radom/Liceum"}));
    EXPECT_EQ(UnitsCells(page->GetList(), "TYP_SZKOLY"), (std::vector<wxString>{"Liceum"}));
    const long unitId = page->GetList()->GetIdAt(0);
    // The date is stored as year-month-day, whatever format the dialog shows.
    EXPECT_EQ(Scalar("SELECT CZAS1 FROM POLACZENIE WHERE TYP = 6 AND ID_ELEMENT2 = 1"), "2020-09-01");

    // Opened again: the dialog shows what was saved.
    {
        TFJednostka unit(nullptr);
        // Kind 7 is set before loading because this dialog is made directly and not by the page;
        // the company row is looked up under the same number below.
        unit.SetCompanyKind(7);
        ASSERT_TRUE(unit.LoadUnit(unitId));
        EXPECT_EQ(unit.GetBranchId(), branch);
        EXPECT_EQ(unit.GetSchoolTypeCtrl()->GetSelectedId(), schoolType);
        EXPECT_TRUE(unit.GetDatePicker(0)->GetValueText().Contains("2020"));
        // The date that was left empty must come back empty and not as some default day.
        EXPECT_FALSE(unit.GetDatePicker(1)->GetValue().IsValid());

        // A renamed unit saved as a correction: the record is changed in place.
        unit.GetCompanyPage()->GetNameCtrl()->SetValue("Liceum Nr 1 im. Reja");
        bool saved = false;
        // Saving a changed unit asks what kind of edit it is. The question is accepted as it
        // opens, and the sent command then holds kind 1, the correction.
        wxTEST_DIALOG(saved = unit.Save(), ExpectAnswered<TFTypEdycji>([](TFTypEdycji&) { return wxID_OK; }));
        EXPECT_TRUE(saved);
        EXPECT_TRUE(unit.GetSentCommand().Contains("<TYP_EDYCJI WARTOSC=\"1\" DATA=\""))
            << unit.GetSentCommand();
        // All rows of kind 7 are joined into one text, so a single entry proves that the
        // correction added no second row.
        EXPECT_EQ(Scalar("SELECT group_concat(NAZWA1 || ':' || STATUS, ',') FROM DANE_FIRMA WHERE TYP = 7"),
                  "Liceum Nr 1 im. Reja:1");
    }

    // A historical record made from the current data.
    {
        TFJednostkaHistLista history(nullptr);
        ASSERT_TRUE(history.LoadUnit(unitId));
        EXPECT_EQ(UnitsCells(history.GetList(), "STATUS"), (std::vector<wxString>{L"Bieżący"}));
        // Two dialogs in turn: the record to fill in, and the notice that appears after its save.
        wxTEST_DIALOG(history.Add(),
                      ExpectAnswered<TFJednostkaHist>(
                          [](TFJednostkaHist& hist)
                          {
                              hist.GetCompanyPage()->GetNameCtrl()->SetValue("Liceum dawne");
                              hist.GetDateField()->SetValue(wxDateTime(1, wxDateTime::Sep, 1999));
                              return hist.Save() ? wxID_OK : wxID_CANCEL;
                          }),
                      ExpectBox(L"Dane zostały zapisane", "Informacja"));
        // The current record stays first and the historical one comes after it, which the next
        // selection relies on.
        EXPECT_EQ(UnitsCells(history.GetList(), "STATUS"),
                  (std::vector<wxString>{L"Bieżący", "Historyczny"}));
        EXPECT_EQ(UnitsCells(history.GetList(), "NAZWA1"),
                  (std::vector<wxString>{"Liceum Nr 1 im. Reja", "Liceum dawne"}));
        // Row 0 is the current record, which must be refused; the expected error box is the whole
        // answer.
        history.GetList()->SelectRow(0);
        wxTEST_DIALOG(history.Delete(),
                      ExpectBox(L"Usunięcie bieżącego rekordu danych nie jest możliwe", L"Błąd"));
    }

    // The unit picker: its chooser hosts the same page; a chosen row is shown.
    {
        // A local object with the main window as its parent. It has to go at the end of this
        // block, before the window is closed, because a parent window deletes the children it
        // still has.
        TPJednostkaWybor picker(main, 20001);
        wxCommandEvent click(wxEVT_BUTTON, picker.GetCaptionButton()->GetId());
        click.SetEventObject(picker.GetCaptionButton());
        wxTEST_DIALOG(picker.GetCaptionButton()->ProcessWindowEvent(click),
                      ExpectAnswered<TFListaJednostekDlg>(
                          [](TFListaJednostekDlg& chooser)
                          {
                              EXPECT_EQ(chooser.GetTitle(), "Jednostki");
                              // Selecting the row is enough: the answer OK makes the chooser take
                              // it as the choice.
                              chooser.GetPage()->GetList()->SelectRow(0);
                              return wxID_OK;
                          }));
        // The picker keeps the unit's id and also gives the branch of that unit, so both are
        // checked.
        EXPECT_EQ(picker.GetValue(), unitId);
        EXPECT_EQ(picker.GetGroupId(), branch);
        // The two spaces at the end are part of the label's text and have to match.
        EXPECT_EQ(picker.GetValueLabel()->GetLabelText(), "Liceum Nr 1 im. Reja  ");
        EXPECT_EQ(picker.GetSecondLabel()->GetLabelText(), "Radom, Lipowa 2");
    }

    // The menu command again selects the kept page.
    notebook->SetSelection(0);
    // Another page was selected just before, so the command has to bring this one back. The
    // pointers are compared, which a second page of the same kind would fail.
    main->ProcessWindowEvent(open);
    EXPECT_EQ(notebook->GetPage(notebook->GetSelection()), page);

    test::CloseTestMainWindow(main);
}

// The page shown makes its record dialog while it first idles: its first
// "Dodaj" opens that one.
TEST_F(UnitsRealEngineTest, PageMakesItsDialogAheadBeforeTheFirstDodaj)
{
    // The window is really shown, because the dialog is made ahead while the program idles with
    // the page on screen.
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    wxCommandEvent open(wxEVT_MENU, CmdUnits);
    main->ProcessWindowEvent(open);
    auto* page = dynamic_cast<TPListaJednostek*>(main->GetNotebook()->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    // The helper takes the action that opens the dialog and the answer to give. The answer is
    // converted to int because wxID_CANCEL is an enumerator.
    InTheOneMadeAhead<TFJednostka>(
        [page]
        {
            // A toolbar command is the base 15000 plus the number of the tool.
            wxCommandEvent add(wxEVT_MENU, 15000 + ListToolAdd);
            page->ProcessWindowEvent(add);
        },
        [](TFJednostka&) { return int(wxID_CANCEL); });
    test::CloseTestMainWindow(main);
}

// "Dodaj" of the "Jednostki" page twice: once a dialog has closed the next is
// made ahead while the program idles (not while the main window is hidden)
// and shown as a fresh one, saving the same rows; "Edytuj" shows its unit
// alone in the one made ahead; a school type added through "Listy
// parametrów" meanwhile shows in the next one.
TEST_F(UnitsRealEngineTest, DialogMadeAheadIsTheSameAsAFreshOne)
{
    // Uses one main window throughout, so each part begins with what the last one left: two saved
    // units, then a used-up waiting dialog, then a list with a row selected.
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    wxCommandEvent open(wxEVT_MENU, CmdUnits);
    main->ProcessWindowEvent(open);
    auto* page = dynamic_cast<TPListaJednostek*>(main->GetNotebook()->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    // Returns the press as a function to be run later, possibly more than once. The page and the
    // number are captured by value because they must outlive this call, and each run makes a new
    // event.
    const auto tool = [page](int offset) -> Road
    {
        return [page, offset]
        {
            wxCommandEvent press(wxEVT_MENU, 15000 + offset);
            page->ProcessWindowEvent(press);
        };
    };
    // Both runs fill in the same values except the short name, so any other difference in the
    // saved rows comes from the dialog itself.
    const auto save = [this](TFJednostka& unit, const char* shortName)
    {
        TPDaneFirma* company = unit.GetCompanyPage();
        company->GetShortNameCtrl()->SetValue(shortName);
        company->GetNameCtrl()->SetValue("Liceum Nr 1");
        company->GetSeatTownCtrl()->SetValue("Radom");
        company->GetSeatStreetCtrl()->SetValue("Lipowa 2");
        unit.SetBranch(branch);
        unit.GetSchoolTypeCtrl()->SelectId(schoolType);
        unit.GetDatePicker(0)->SetValue(wxDateTime(1, wxDateTime::Sep, 2020));
        unit.GetDatePicker(3)->SetValue(wxDateTime(2, wxDateTime::Sep, 2020));
        return unit.Save() ? wxID_OK : wxID_CANCEL;
    };
    // The flag says whether the dialog was made ahead. LO2 marks that one and LO1 the fresh one,
    // which lets the edit below tell the two units apart.
    MadeAheadAsFresh<TFJednostka>(tool(ListToolAdd), [&](TFJednostka& unit, bool ahead)
                                  { return save(unit, ahead ? "LO2" : "LO1"); });
    wxXmlVirtListCtrl* list = page->GetList();
    ASSERT_EQ(list->GetItemCount(), 2);
    // Joins five cells of a row with the unit's link dates from the database. The short name is
    // left out on purpose, as it is the one value that differs.
    const auto row = [&](long r)
    {
        wxString cells;
        for (const char* field : {"NAZWA1", "A_MIEJSCOWOSC", "A_ULICA", "GRUPA_SCIEZKA", "TYP_SZKOLY"})
            cells += list->GetCellText(r, list->FindColumn(field)) + "|";
        // COALESCE turns an empty date into empty text; a null would otherwise make the whole
        // joined entry null and drop it from the result.
        return cells +
               Scalar(wxString::Format("SELECT group_concat(ID_ELEMENT2 || ':' || COALESCE(CZAS1, '') || "
                                       "'-' || COALESCE(CZAS2, ''), ',') FROM POLACZENIE WHERE TYP = 6 "
                                       "AND ID_ELEMENT1 = %ld",
                                       list->GetIdAt(r))
                          .utf8_str());
    };
    // Picker 0 gives link 1 its first date, "1:2020-09-01-", and picker 3 gives link 2 its second
    // date, "2:-2020-09-02". The dash parts the two dates, so an empty side still shows.
    EXPECT_EQ(row(0), "Liceum Nr 1|Radom|Lipowa 2|Radom/Liceum|Liceum|1:2020-09-01-,2:-2020-09-02");
    EXPECT_EQ(row(0), row(1));

    // None is made while the main window is hidden.
    IdleAWhile();
    wxWindow* waiting = HiddenWindowOf<TFJednostka>();
    // A waiting dialog must be there first; otherwise finding none after the window is hidden
    // would prove nothing.
    ASSERT_NE(waiting, nullptr);
    // Opening and cancelling uses up the waiting dialog while the window is still shown, so one
    // found later would have been made while it was hidden.
    wxTEST_DIALOG(tool(ListToolAdd)(), ExpectAnswered<TFJednostka>([](TFJednostka&) { return wxID_CANCEL; }));
    main->Hide();
    IdleAWhile();
    EXPECT_EQ(HiddenWindowOf<TFJednostka>(), nullptr);
    // Shown again before the edit, which expects a dialog to have been made ahead.
    main->Show();

    // Row 1 is the second unit, LO2. Its id is kept to check that the prepared dialog loaded this
    // unit and not the other.
    list->SelectRow(1);
    const long second = list->GetIdAt(1);
    InTheOneMadeAhead<TFJednostka>(tool(ListToolEdit),
                                   [&](TFJednostka& unit)
                                   {
                                       EXPECT_EQ(unit.GetUnitId(), second);
                                       EXPECT_EQ(unit.GetCompanyPage()->GetShortNameCtrl()->GetValue(),
                                                 "LO2");
                                       // The set date and the empty date are both checked, so
                                       // values left from an earlier use of the dialog would be
                                       // noticed.
                                       EXPECT_TRUE(unit.GetDatePicker(3)->GetValueText().Contains("2020"));
                                       EXPECT_FALSE(unit.GetDatePicker(1)->GetValue().IsValid());
                                       return int(wxID_CANCEL);
                                   });

    // Adds a school type the way a user would, three dialogs deep: the parameter lists, the type's
    // own dialog and the notice after its save. Each inner dialog is expected inside the answer to
    // the one around it.
    const auto addSchoolType = [main]
    {
        wxCommandEvent listsMenu(wxEVT_MENU, CmdParameterLists);
        wxTEST_DIALOG(main->ProcessWindowEvent(listsMenu),
                      ExpectAnswered<TFEdList_szkola>(
                          [](TFEdList_szkola& lists)
                          {
                              // AddValue works on the selected list, so the school types have to
                              // be selected first.
                              lists.GetTree()->SelectItem(lists.FindGroupNode("SZKOLA_TYP"));
                              wxTEST_DIALOG(lists.AddValue(),
                                            ExpectAnswered<TFSzkolaTyp>(
                                                [](TFSzkolaTyp& type)
                                                {
                                                    type.GetDescription()->SetValue(L"Technikum leśne");
                                                    type.GetKind()->SelectId(2);
                                                    wxTEST_DIALOG(type.Save(),
                                                                  ExpectBox(L"Nowy typ szkoły został "
                                                                            L"utworzony",
                                                                            "Informacja"));
                                                    // Passes on what Save set, so AddValue learns
                                                    // whether the type was really added.
                                                    return type.GetReturnCode();
                                                }));
                              return wxID_OK;
                          }));
    };
    // A dialog prepared before the change would offer the old types. The last function looks for
    // the new name in the next dialog, where wxNOT_FOUND would mean that its list is out of date.
    ChangeShowsInTheNext<TFJednostka>(
        tool(ListToolAdd), addSchoolType,
        [](TFJednostka& unit)
        { return unit.GetSchoolTypeCtrl()->FindString(L"Technikum leśne") != wxNOT_FOUND; });
    test::CloseTestMainWindow(main);
}
