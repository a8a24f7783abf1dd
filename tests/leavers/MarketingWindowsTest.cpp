// Marketing information on the real engine, from the main window as an
// operator works: the definitions under "Ustawienia", the survey of a new
// pupil, the reports of the side tree, the change of a learner's recruitment
// period and the professions of a city.
#include "controls/TFDaty1.h"
#include "controls/TFXmlWybor.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "leavers/TFFormaReklamySt.h"
#include "leavers/TFFormaReklamyTyp.h"
#include "leavers/TFFormaReklamyTypy.h"
#include "leavers/TFFormyReklZestWybrana.h"
#include "leavers/TFFormyReklamy.h"
#include "leavers/TFFormyReklamyGr.h"
#include "leavers/TFFormyReklamyPar.h"
#include "leavers/TFMiastaZawodyKonf.h"
#include "leavers/TFMiastoZawodyKonf.h"
#include "leavers/TFNaborZmiana.h"
#include "leavers/TFZovMarketRap.h"
#include "leavers/TPFormyReklamyAnkieta.h"
#include "leavers/TPFormyReklamyDefi.h"
#include "leavers/TPFormyReklamyWybor.h"
#include "lists/TFGToolbar.h"
#include "lists/TListaToolBarBase.h"
#include "lists/TPWybGrupy.h"
#include "lists/TPWyborDat.h"
#include "lists/TPrawaToolbar.h"
#include "school/TFAktywneMiasto.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PupilThroughForm.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ShownMainWindowTest.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Drives the marketing windows by sending them the events of their tools and buttons, while a
// queue of expected answers replies to each dialog and message box in the order they open. The
// fixture first creates a city with one group through the dialogs and, unless told otherwise,
// stores that city in a list by an engine command. Tests then add their definitions through
// windows or direct engine commands, and compare what the windows show, what the main page prints
// and what the database holds. The data must be in place before a window opens, and results
// gathered inside dialog handlers are checked after the windows close.
class MarketingWindowsTest : public ShownMainWindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up may skip or fail, and a fatal failure inside it returns only from the
        // base method. Without the check below, the dialogs would be driven on a main window that
        // may not be ready.
        ShownMainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A city, active as the office keeps it, with one group.
        city = AddGroupThroughDialog(0, "Opole");
        // The id returned for the city is the parent of the new group, just as 0 above puts the
        // city at the top level.
        group = AddGroupThroughDialog(city, "1A");
        ASSERT_GT(group, 0);
        if (!activeCity)
            return;
        // Stores a list holding just this city. The derived fixture returns before this point, so
        // its tests start with a city that exists but is in no such list.
        Write(wxString::Format("<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"6\" ID_ELEMENT=\"0\"/>"
                               "<KATEGORIA ID=\"%ld\"/></KTG_LISTA>",
                               city));
    }

    // A command as the windows send it.
    static void Write(const wxString& command)
    {
        // A fatal assertion leaves only this function, so the calling test runs on after a refused
        // command; the failure text carries both the command and the engine's message to show
        // where it began.
        TEngineQuery q;
        ASSERT_TRUE(q.ExecuteWrite(command, false)) << command << LastEngineMessage;
    }
    std::string NewType(const char* text)
    {
        // The text enters the attributes unescaped, so callers must pass text that is valid inside
        // an XML attribute. It serves as the name and, with a question mark added, as the
        // description: "Skąd wiesz" gives "Skąd wiesz?".
        Write(wxString::Format("<PARAMETR_NOWY GRUPA=\"FORMA_R_TYP\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"%s\" "
                               "OPIS=\"%s?\" OPCJE=\"0\"/>",
                               text, text));
        // The id is read back as the highest one in the group, which holds as long as ids grow and
        // nothing else adds a type between the two calls.
        return Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'FORMA_R_TYP'");
    }
    std::string NewItem(const std::string& type, const char* text, int restricted = 0)
    {
        // WARTOSC_INT carries the id of the type and so ties the item to it; the type has to be
        // created first with NewType.
        Write(
            wxString::Format("<PARAMETR_NOWY GRUPA=\"FORMA_REKLAM\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"%s\" "
                             "WARTOSC_INT=\"%s\" OPCJE=\"%d\"/>",
                             text, type, restricted));
        return Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'FORMA_REKLAM'");
    }
    static void SystemOption(const char* name, const char* value)
    {
        // The option is written for operator 0 and then the options are loaded again, because the
        // windows work from the SystemOptions held in memory and not from the row just stored.
        Write(wxString::Format(
            "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"0\"><SYSTEM_OPCJE %s=\"%s\"/></OPCJE>", name, value));
        ASSERT_TRUE(LoadSystemOptions(SystemOptions, SessionOperator.id));
    }

    // Both ids stay 0 until SetUp fills them; the group lies under the city.
    long city = 0;
    long group = 0;
    // Read once, inside SetUp, so a test body that changes it has no effect.
    bool activeCity = true;
};

// A school whose office has not chosen its cities yet.
class MarketingWithoutCitiesTest : public MarketingWindowsTest
{
protected:
    // The constructor runs before SetUp, so the flag is already cleared when SetUp decides about
    // the city list. Clearing it in an overridden SetUp after the base call would be too late.
    MarketingWithoutCitiesTest() { activeCity = false; }
};

// Hands the tool's event straight to the window and returns once its handler has finished,
// including any dialogs opened on the way. As a command event it also climbs to parent windows if
// the given one does not handle it. The result is dropped, so an id that nobody handles shows only
// through later checks.
void UseTool(wxWindow& window, int id)
{
    wxCommandEvent click(wxEVT_MENU, id);
    window.ProcessWindowEvent(click);
}

// Works like UseTool with a button event. No real button is clicked, so its enabled state plays no
// part. Sent with wxID_OK to a dialog, it runs the dialog's own confirmation, and the tests then
// read GetReturnCode to pass on the code that it set.
void PressButton(wxWindow& window, int id)
{
    wxCommandEvent press(wxEVT_BUTTON, id);
    window.ProcessWindowEvent(press);
}

// Runs an action that may open several modal windows. The expectations form one flat queue: a
// window opened from inside another's handler takes the next entry, so they are listed by time of
// opening and not by nesting. A window that does not match the next entry fails the test.
template <class Run, class... Expected> void ExpectWindows(Run run, const Expected&... expected)
{
    // The hook catches modal windows only while this object lives, so it has to exist before the
    // action starts.
    wxTestingModalHook hook(__FILE__, __LINE__, "ExpectModals");
    (hook.AddExpectation(expected), ...);
    run();
    // Catches the opposite case, where a listed window never opened.
    hook.CheckUnmetExpectations();
}

// Reads one column from top to bottom, found by its field name, so comparing the result checks the
// order of the rows as well as their texts.
std::vector<wxString> Cells(const wxXmlListCtrl& list, const char* field)
{
    std::vector<wxString> cells;
    for (long r = 0; r < list.GetItemCount(); ++r)
        cells.push_back(list.GetCellText(r, list.FindColumn(field)));
    return cells;
}
} // namespace

TEST(MarketingRules, RestrictedViewCellAndGroupLimitRefusal)
{
    // Only the lowest bit decides: 1 and 3 have it set and give "TAK", while 2 does not and gives
    // "NIE". A different field name passes its value through unchanged, as the fourth check shows.
    EXPECT_EQ(FormatRestrictedView("OGR_WIDOK_STATYSTYK", "1"), "TAK");
    EXPECT_EQ(FormatRestrictedView("OGR_WIDOK_STATYSTYK", "3"), "TAK");
    EXPECT_EQ(FormatRestrictedView("OGR_WIDOK_STATYSTYK", "2"), "NIE");
    EXPECT_EQ(FormatRestrictedView("WARTOSC_TEKST", "1"), "1");
    // An empty text means there is still room. With a limit of 30, a count of 29 passes but 30 is
    // already refused, since one more would exceed it. A limit of 0 means no limit, so 100 passes.
    EXPECT_TRUE(GroupLimitRefusal(29, 30).empty());
    EXPECT_TRUE(GroupLimitRefusal(100, 0).empty());
    const wxString full = GroupLimitRefusal(30, 30);
    EXPECT_NE(full.Find(L"w wybranej grupie: 30\nMaksymalna ilość: 30\n"), wxNOT_FOUND) << full;
    // The second flag is worth 4 and the third 2; all three give 7, which leaves 1 for the first.
    // The professions test below finds the same values in the database for grid columns 2 and 3.
    EXPECT_EQ(ProfessionBits(false, true, false), 4);
    EXPECT_EQ(ProfessionBits(false, false, true), 2);
    EXPECT_EQ(ProfessionBits(true, true, true), 7);
}

// Types, items and a group's restriction kept in "Ustawienia/Informacje
// marketingowe"; the items' order moves with the selection.
TEST_F(MarketingWindowsTest, DefinitionsKeptFromTheSettingsMenu)
{
    // Quotes, an ampersand and angle brackets would break a command or a label built without
    // escaping. The text is compared in the item window and again in the database.
    const wxString hard = L"Skąd \"wiesz\" & <to>";
    // The starting values differ from the expected ones, so a handler that never ran cannot pass
    // the checks at the end.
    int typesShown = -1;
    std::vector<wxString> order, restrictedCells;
    long selectedAfterMove = -1;
    long restrictions = -1;
    wxString imported;
    // The handler of the main window comes first and stays open while the later entries are used
    // up. Each refusal box stands after the handler that causes it, because it opens while that
    // handler is running.
    ExpectWindows([&] { PickMenuCommand(*main, CmdMarketingInfo); },
                  ExpectAnswered<TFFormyReklamy>(
                      [&](TFFormyReklamy& window)
                      {
                          TPFormyReklamyDefi& page = *window.GetDefinitions();
                          EXPECT_EQ(page.GetTypeId(), 0) << "no type yet";
                          // There is no item to edit, so this uses up the first box in the queue,
                          // "Linia nie została wybrana".
                          UseTool(page, ListToolEdit);
                          PressButton(page, TPFormyReklamyDefi::EditTypesId);
                          // Counted after the types window has closed, so it shows that the combo
                          // picked up the type added there.
                          typesShown = static_cast<int>(page.GetTypeCombo()->GetCount());
                          // The two calls open the item window twice: the first adds "Plakat", the
                          // second "Znajomi" with the restriction ticked. That is why the cells
                          // read below are "NIE" and then "TAK".
                          UseTool(page, ListToolAdd);
                          UseTool(page, ListToolAdd);
                          restrictedCells = Cells(*page.GetList(), "OGR_WIDOK_STATYSTYK");
                          // Row 0 is "Plakat". Moving it down gives "Znajomi", "Plakat" and leaves
                          // row 1 selected, so a repeated press goes on moving the same item.
                          page.GetList()->SelectRow(0);
                          UseTool(page, ListToolDown);
                          order = Cells(*page.GetList(), "WARTOSC_TEKST");
                          selectedAfterMove = page.GetList()->GetSelectedIndex();
                          UseTool(page, ListToolDown); // the last row: nothing
                          // The event goes to the list's parent, because a command event climbs
                          // only upwards and would not reach a toolbar handler beside the list.
                          UseTool(*window.GetRestrictions()->GetParent(), ListToolAdd);
                          restrictions = window.GetRestrictions()->GetItemCount();
                          // Another restriction imported from the first.
                          UseTool(*window.GetRestrictions()->GetParent(), ListToolAdd);
                          // Cancelling here undoes nothing: the child windows have already written
                          // their own records, which the queries at the end still find.
                          return wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Linia nie została wybrana"),
                  ExpectAnswered<TFFormaReklamyTypy>(
                      [&](TFFormaReklamyTypy& types)
                      {
                          UseTool(types, ListToolEdit);
                          UseTool(types, ListToolAdd);
                          // The type window opened by the tool has closed by now, so the list must
                          // already show the new line.
                          EXPECT_EQ(types.GetList()->GetItemCount(), 1);
                          return wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Żadna linia nie została wybrana"),
                  ExpectAnswered<TFFormaReklamyTyp>(
                      [&](TFFormaReklamyTyp& type)
                      {
                          type.GetDescription()->SetValue(hard);
                          // Only the name is filled in, so the save is refused and the window
                          // stays usable. The next save, with the survey text added, succeeds and
                          // shows the box "Parametr został dodany".
                          EXPECT_FALSE(type.Save());
                          type.GetSurveyText()->SetValue(L"Skąd wiesz o szkole?");
                          return type.Save() ? wxID_OK : wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Określ opis stosowany na ankiecie"),
                  BoxStartingWith(L"Parametr został dodany"),
                  ExpectAnswered<TFFormyReklamyPar>(
                      [&](TFFormyReklamyPar& item)
                      {
                          EXPECT_EQ(item.GetTypeLine()->GetLabel(), hard);
                          item.GetDescription()->SetValue("Plakat");
                          return item.Save() ? wxID_OK : wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Parametr został dodany"),
                  ExpectAnswered<TFFormyReklamyPar>(
                      [&](TFFormyReklamyPar& item)
                      {
                          item.GetDescription()->SetValue("Znajomi");
                          item.GetRestricted()->SetValue(true);
                          return item.Save() ? wxID_OK : wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Parametr został dodany"),
                  ExpectAnswered<TFFormyReklamyGr>(
                      [&](TFFormyReklamyGr& restriction)
                      {
                          // The attempts meet the three boxes queued below in turn: no group, then
                          // a group with nothing ticked, then the tool used while no panel is
                          // ticked. After TickAll the save succeeds without a box.
                          EXPECT_FALSE(restriction.Save()) << "no group";
                          restriction.GetGroup()->SetGroup(group);
                          EXPECT_FALSE(restriction.Save()) << "nothing ticked";
                          UseTool(restriction, 3);
                          restriction.GetSurvey()->TickAll();
                          return restriction.Save() ? wxID_OK : wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Podaj grupę"), BoxStartingWith(L"Nie zaznaczono żadnego pola"),
                  BoxStartingWith(L"Żaden panel wyboru nie jest zaznaczony"),
                  ExpectAnswered<TFFormyReklamyGr>(
                      [&](TFFormyReklamyGr& restriction)
                      {
                          // The new restriction starts empty although one is already stored, so
                          // the answers read after the import can come only from the restriction
                          // picked in the next window.
                          EXPECT_TRUE(restriction.GetSurvey()->GetAnswers().empty());
                          UseTool(restriction, PrawaToolImportProfile);
                          imported = restriction.GetSurvey()->GetAnswers();
                          // Cancelled after the import, so this second restriction must leave no
                          // trace in the database.
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFXmlWybor>(
                      [](TFXmlWybor& picker)
                      {
                          // The one line offered is the restriction saved a moment ago.
                          EXPECT_EQ(1, picker.GetList()->GetItemCount());
                          picker.GetList()->SelectRow(0);
                          return wxID_OK;
                      }));
    // Both items the first restriction holds are ticked.
    EXPECT_EQ(2, imported.Freq('<')) << imported;
    EXPECT_EQ(typesShown, 1);
    EXPECT_EQ(restrictedCells, (std::vector<wxString>{"NIE", "TAK"}));
    EXPECT_EQ(order, (std::vector<wxString>{"Znajomi", "Plakat"}));
    EXPECT_EQ(selectedAfterMove, 1) << "the moved item stays selected";
    EXPECT_EQ(restrictions, 1);
    EXPECT_EQ(Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = 'FORMA_R_TYP'"), hard.utf8_string());
    // Two positions belong to the first restriction, one for each item. Had the cancelled one been
    // stored too, there would be more.
    EXPECT_EQ(Scalar("SELECT count(*) FROM PARAM_LISTA_POZ p JOIN PARAM_LISTA l ON l.ID_PARAM_LISTA = "
                     "p.ID_PARAM_LISTA WHERE l.TYP = 3"),
              "2");
}

// With the option on, a new pupil is asked the group's survey; a cancelled
// survey saves nothing, a confirmed one is stored with the pupil. The votes
// and the chosen item's report then show on the main page.
TEST_F(MarketingWindowsTest, NewPupilAnswersTheSurveyAndTheReportsCountIt)
{
    const std::string type = NewType("Skąd wiesz");
    NewItem(type, "Plakat");
    const std::string radio = NewItem(type, "Radio");
    // Must be set before the first pupil is added, as the survey is asked only with this option
    // on.
    SystemOption("RejestracjaFormyReklamy", "1");
    // Taken as a baseline, so the check after the cancelled survey does not depend on how many
    // persons the set-up left.
    const std::string persons = Scalar("SELECT count(*) FROM OSOBA");
    // The reports run from the day read before the survey was saved to the
    // day their dialogs offer: a run across midnight still counts it.
    const wxDateTime surveyDay = wxDateTime::Today();

    long cancelled = -1;
    ExpectWindows([&] { cancelled = AddPupilThroughForm(main, group, "01-09-2025", "Anulowana", "Ewa"); },
                  ExpectAnswered<TFFormaReklamySt>([](TFFormaReklamySt&) { return wxID_CANCEL; }));
    // The helper returns 0 when no pupil was saved; the starting -1 shows that the value really
    // came from it.
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), persons);

    long saved = 0;
    ExpectWindows([&] { saved = AddPupilThroughForm(main, group, "01-09-2025", "Ankietowana", "Ewa"); },
                  ExpectAnswered<TFFormaReklamySt>(
                      [](TFFormaReklamySt& survey)
                      {
                          // One type gives one panel, with its items as the lines of a check list.
                          const auto& panels = survey.GetSurvey()->GetPanels();
                          EXPECT_EQ(panels.size(), 1u);
                          // An EXPECT does not stop the handler, so this return keeps the code
                          // below from indexing an empty vector. The casts to int give each return
                          // of the lambda the same type, which its deduced return type requires.
                          if (panels.empty())
                              return static_cast<int>(wxID_CANCEL);
                          // Labels count from 1 and list positions from 0, so position 1 reads "2.
                          // Radio".
                          EXPECT_EQ(panels[0]->GetList()->GetString(1), "2. Radio");
                          // With nothing ticked, the first press only brings up the box and the
                          // survey stays open. After the tick, the second press closes it and sets
                          // the return code.
                          PressButton(survey, wxID_OK);
                          panels[0]->GetList()->Check(1);
                          PressButton(survey, wxID_OK);
                          return static_cast<int>(survey.GetReturnCode());
                      }),
                  BoxStartingWith(L"Nie zaznaczono żadnego pola"));
    ASSERT_GT(saved, 0);
    // The stored answer must be the id of "Radio", found through the list that belongs to this
    // pupil.
    EXPECT_EQ(Scalar(("SELECT p.ID_PARAMETR FROM PARAM_LISTA l JOIN PARAM_LISTA_POZ p ON p.ID_PARAM_LISTA = "
                      "l.ID_PARAM_LISTA WHERE l.TYP = 4 AND l.ID_KLIENT = " +
                      std::to_string(saved))
                         .c_str()),
              radio);

    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeMarketingVotes)),
                  ExpectAnswered<TFZovMarketRap>(
                      [surveyDay](TFZovMarketRap& dialog)
                      {
                          dialog.GetDates()->SetDateFrom(surveyDay);
                          // Refused with the box queued below; the dialog stays open, so a type
                          // can be ticked and the report run with OK.
                          EXPECT_FALSE(dialog.RunReport()) << "no type ticked";
                          dialog.GetTypes()->Check(0);
                          // Opened from the general branch, the dialog has no group set. The same
                          // dialog opened from the group's branch further down must show the
                          // group's id.
                          EXPECT_EQ(dialog.GetGroup()->GetGroupId(), 0);
                          PressButton(dialog, wxID_OK);
                          return static_cast<int>(dialog.GetReturnCode());
                      }),
                  BoxStartingWith(L"Nie zaznaczono żadnego typu informacji"));
    // The cancelled survey must not be counted, which leaves one.
    EXPECT_NE(main->GetCurrentPageHtml().Find("Liczba ankiet: 1"), wxNOT_FOUND);

    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeMarketingChosenItem)),
                  ExpectAnswered<TFFormyReklZestWybrana>(
                      [surveyDay](TFFormyReklZestWybrana& dialog)
                      {
                          dialog.GetDates()->SetDateFrom(surveyDay);
                          EXPECT_EQ(dialog.GetItems()->GetItemCount(), 2);
                          EXPECT_FALSE(dialog.RunReport()) << "no item chosen";
                          // Row 1 is "Radio", the item the pupil ticked, so her surname must
                          // appear in the report.
                          dialog.GetItems()->SelectRow(1);
                          PressButton(dialog, wxID_OK);
                          return static_cast<int>(dialog.GetReturnCode());
                      }),
                  BoxStartingWith(L"Wybierz informację marketingową"));
    EXPECT_NE(main->GetCurrentPageHtml().Find("Ankietowana"), wxNOT_FOUND);

    // On the group's branch the group is fixed.
    main->currentGroupId = group;
    // The dispatcher takes the group from the main window, so currentGroupId has to be set before
    // this call.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupMarketingVotesFlat)),
                  ExpectAnswered<TFZovMarketRap>(
                      [this, surveyDay](TFZovMarketRap& dialog)
                      {
                          dialog.GetDates()->SetDateFrom(surveyDay);
                          EXPECT_EQ(dialog.GetGroup()->GetGroupId(), group);
                          EXPECT_FALSE(dialog.GetGroup()->GetButton()->IsEnabled());
                          dialog.GetTypes()->Check(0);
                          PressButton(dialog, wxID_OK);
                          return static_cast<int>(dialog.GetReturnCode());
                      }));
    EXPECT_NE(main->GetCurrentPageHtml().Find("Liczba ankiet: 1"), wxNOT_FOUND);

    // The surveys of today, each linked to its printout.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeSurveyList)),
                  ExpectAnswered<TFDaty1>([](TFDaty1&) { return static_cast<int>(wxID_OK); }));
    EXPECT_NE(main->GetCurrentPageHtml().Find("DANE_ANKIETY?ID="), wxNOT_FOUND);
    EXPECT_NE(main->GetCurrentPageHtml().Find("Ankietowana"), wxNOT_FOUND);

    // "Eksport danych" / "Definicja informacji marketingowych" writes the definitions to a file.
    const wxString path = wxFileName::CreateTempFileName("szk-def");
    // The branch is shown first so that the item to activate is present in the tree.
    main->GetSideTree()->ShowBranch(BranchAdministration, 0);
    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeAdminExportMarketingDefinitions)),
        SaveAs(path));
    // A name typed without an extension is written with ".xml".
    wxString written;
    // Converted from UTF-8, as the checks below compare Polish letters.
    wxFFile(path + ".xml", "rb").ReadAll(&written, wxConvUTF8);
    EXPECT_TRUE(written.Contains(L"<TYP ID=\"" + wxString(type) + L"\" NAZWA=\"Skąd wiesz\"")) << written;
    EXPECT_TRUE(written.Contains(L"NAZWA=\"Radio\"")) << written;
    // Creating the temporary name also creates an empty file under it, so there are two files to
    // remove.
    wxRemoveFile(path);
    wxRemoveFile(path + ".xml");
}

// "Zmiana naboru" of a learner's side tree moves the learner within the
// group's limit.
TEST_F(MarketingWindowsTest, LearnerMovedToAnotherRecruitmentPeriod)
{
    Write("<OKRES TYP_AKCJI=\"ZAPIS\"><OKRES_NOWY DATA1=\"2026-03-01\" DATA2=\"2026-08-31\" OPIS=\"Wiosna\" "
          "BIEZACY=\"0\" TYP=\"4\"/></OKRES>");
    Write("<OKRES TYP_AKCJI=\"ZAPIS\"><OKRES_NOWY DATA1=\"2026-09-01\" DATA2=\"2027-01-31\" OPIS=\"Jesień\" "
          "BIEZACY=\"0\" TYP=\"4\"/></OKRES>");
    const long pupil = AddPupilThroughForm(main, group, "01-09-2025", "Nowak", "Jan");
    ASSERT_GT(pupil, 0);
    // The change of period works on the main window's current client, so it is set here in place
    // of choosing the learner in the tree.
    main->currentClientId = pupil;
    const std::string autumn = Scalar("SELECT ID_OKRES FROM NABOR WHERE OPIS = 'Jesień'");
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeRecruitmentChange)),
                  ExpectAnswered<TFNaborZmiana>(
                      [](TFNaborZmiana& dialog)
                      {
                          EXPECT_EQ(dialog.GetPeriods()->GetItemCount(), 2);
                          // No period is selected yet, so this meets the first box and changes
                          // nothing.
                          EXPECT_FALSE(dialog.Save());
                          // The row is found by its description, so the test does not depend on
                          // the order in which the periods are listed.
                          for (long r = 0; r < dialog.GetPeriods()->GetItemCount(); ++r)
                              if (dialog.GetPeriods()->GetCellText(
                                      r, dialog.GetPeriods()->FindColumn("OPIS")) == L"Jesień")
                                  dialog.GetPeriods()->SelectRow(r);
                          PressButton(dialog, wxID_OK);
                          return static_cast<int>(dialog.GetReturnCode());
                      }),
                  BoxStartingWith(L"Nowy nabór nie został określony"),
                  BoxStartingWith(L"Przypisany nabór został zmieniony"));
    EXPECT_EQ(Scalar(("SELECT ID_OKRES FROM KLIENT WHERE ID_KLIENT = " + std::to_string(pupil)).c_str()),
              autumn);

    // A limit of 1 by the group's path: the period holding a pupil refuses
    // the next one.
    const long second = AddPupilThroughForm(main, group, "01-09-2025", "Kowal", "Jan");
    ASSERT_GT(second, 0);
    // The path "*" covers the test's group and WARTOSC_INT is the limit. Both this and the option
    // come after the first learner's move, which therefore ran without the check.
    Write("<PARAMETR_NOWY GRUPA=\"MAX_IL_UCZ\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"*\" WARTOSC_INT=\"1\" "
          "OPIS=\"\"/>");
    SystemOption("KontrolaIlosciKandydatow", "1");
    main->currentClientId = second;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeRecruitmentChange)),
                  ExpectAnswered<TFNaborZmiana>(
                      [](TFNaborZmiana& dialog)
                      {
                          for (long r = 0; r < dialog.GetPeriods()->GetItemCount(); ++r)
                              if (dialog.GetPeriods()->GetCellText(
                                      r, dialog.GetPeriods()->FindColumn("OPIS")) == L"Jesień")
                                  dialog.GetPeriods()->SelectRow(r);
                          // "Jesień" already holds one learner and the limit is 1, so the move is
                          // refused by the rule that turns away 30 of 30. The number at the end of
                          // the box is the present count, not the count after the move.
                          EXPECT_FALSE(dialog.Save());
                          return wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Ilość kandydatów i aktywnych słuchaczy w wybranej grupie: 1"));
    // The refusal must come before the write, so the second learner's period is still a different
    // one.
    EXPECT_NE(Scalar(("SELECT ID_OKRES FROM KLIENT WHERE ID_KLIENT = " + std::to_string(second)).c_str()),
              autumn);
}

// "Ustawienia/Zawody dla miasta": a city's professions marked by school type
// and saved once as new, then as an edit of the same list.
TEST_F(MarketingWindowsTest, ProfessionsOfACityMarkedBySchoolType)
{
    Write("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Kucharz\"/>");
    // Opens the professions of the first city, clears the row for "Kucharz", marks one column and
    // saves. The second argument says whether that column should be empty on opening, which checks
    // what the previous save left behind.
    auto mark = [&](int column, bool expectEmpty)
    {
        ExpectWindows([&] { PickMenuCommand(*main, CmdCityProfessions); },
                      ExpectAnswered<TFMiastaZawodyKonf>(
                          [&](TFMiastaZawodyKonf& cities)
                          {
                              EXPECT_GT(cities.GetList()->GetItemCount(), 0);
                              cities.GetList()->SelectRow(0);
                              // Opens the grid for the selected city while the list of cities is
                              // still open, so its handler is the next entry in the queue.
                              UseTool(cities, ListToolPreview);
                              return wxID_CANCEL;
                          }),
                      ExpectAnswered<TFMiastoZawodyKonf>(
                          [&](TFMiastoZawodyKonf& city)
                          {
                              // Inside this handler "city" is the dialog and hides the fixture's
                              // id of the same name.
                              wxGrid* grid = city.GetGrid();
                              int row = -1;
                              for (int r = 0; r < grid->GetNumberRows(); ++r)
                                  if (grid->GetCellValue(r, 0) == "Kucharz")
                                      row = r;
                              EXPECT_GE(row, 0);
                              // Without a matching row the grid would be addressed with -1, so the
                              // handler leaves early after reporting the failure.
                              if (row < 0)
                                  return static_cast<int>(wxID_CANCEL);
                              EXPECT_EQ(grid->GetCellValue(row, column).empty(), expectEmpty);
                              grid->ClearSelection();
                              // Each SelectBlock replaces the previous selection, so the tool
                              // clears one cell at a time. Afterwards the row has no mark whatever
                              // an earlier run saved, and the next save must be refused.
                              for (int c = 1; c <= 3; ++c)
                              {
                                  grid->SelectBlock(row, c, row, c);
                                  UseTool(city, FGToolUncheckAll);
                              }
                              EXPECT_FALSE(city.Save()) << "no mark";
                              grid->SelectBlock(row, column, row, column);
                              UseTool(city, FGToolCheckAll);
                              PressButton(city, wxID_OK);
                              return static_cast<int>(city.GetReturnCode());
                          }),
                      BoxStartingWith(L"Nie zaznaczono żadnej pozycji na liście"));
    };
    // The first save marks column 2, stored as 4, the value ProfessionBits gives for its second
    // flag alone.
    mark(2, true);
    EXPECT_EQ(
        Scalar("SELECT p.PAR_WARTOSC_INT FROM PARAM_LISTA_POZ p JOIN PARAM_LISTA l ON l.ID_PARAM_LISTA = "
               "p.ID_PARAM_LISTA WHERE l.TYP = 8"),
        "4");
    // Column 3 is still empty, as only column 2 was marked before. The new value must be 2; a mark
    // left in column 2 would make it 6.
    mark(3, true);
    // The second save must change the existing list, not add another for the same city.
    EXPECT_EQ(Scalar("SELECT count(*) FROM PARAM_LISTA WHERE TYP = 8"), "1");
    EXPECT_EQ(
        Scalar("SELECT p.PAR_WARTOSC_INT FROM PARAM_LISTA_POZ p JOIN PARAM_LISTA l ON l.ID_PARAM_LISTA = "
               "p.ID_PARAM_LISTA WHERE l.TYP = 8"),
        "2");
}

// Without a city "Zawody dla miasta" points to the window that makes them
// and, once one is chosen there, lists it.
TEST_F(MarketingWithoutCitiesTest, ProfessionsWindowOffersTheActiveBranchesFirst)
{
    // "Nie" leaves nothing open.
    ExpectWindows([&] { PickMenuCommand(*main, CmdCityProfessions); },
                  BoxStartingWith(L"Nie określono żadnego miasta", wxID_NO));
    long listed = -1;
    int chosen = 0;
    // The same command, now answered "Tak", opens the choice of branches and then, without a
    // further command, the list of cities.
    ExpectWindows([&] { PickMenuCommand(*main, CmdCityProfessions); },
                  BoxContaining(L"Lista aktywnych gałęzi głównych", wxID_YES),
                  ExpectAnswered<TFAktywneMiasto>(
                      [&](TFAktywneMiasto& branches)
                      {
                          // Nothing is ticked because this fixture stored no list of cities in
                          // SetUp.
                          EXPECT_EQ(0, branches.GetList()->GetCheckedCount());
                          branches.GetList()->CheckAll(true);
                          // Read before saving, while the ticks are still on the screen, to be
                          // compared with the number of cities listed afterwards.
                          chosen = branches.GetList()->GetCheckedCount();
                          return branches.Save() ? wxID_OK : wxID_CANCEL;
                      }),
                  ExpectAnswered<TFMiastaZawodyKonf>(
                      [&](TFMiastaZawodyKonf& cities)
                      {
                          listed = cities.GetList()->GetItemCount();
                          return wxID_CANCEL;
                      }));
    // Without this check, no branches and no cities would also count as equal.
    EXPECT_GT(chosen, 0);
    EXPECT_EQ(chosen, listed);
}
