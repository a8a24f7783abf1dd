// Accommodation places through the real engine: added from the main
// window's "Miejsca zakwaterowania" page, then changed from a date so that
// the engine keeps the earlier company data as a historical version.
#include "controls/SessionDatePicker.h"
#include "controls/TFXmlWybor.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/EngineExecute.h"
#include "forms/TFTypEdycji.h"
#include "forms/TPDaneFirma.h"
#include "forms/TPListaMiejsceZakw.h"
#include "lists/TListaToolBarBase.h"
#include "people/TFMiejsceZakw.h"
#include "shell/TMain.h"
#include "tests/support/ListHeaders.h"
#include "tests/support/MadeAheadRoad.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealClicks.h"
#include "tests/support/RealDialogSteps.h"
#include "tests/support/RealDialogs.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WholeTexts.h"
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/datectrl.h>
#include <wx/display.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Each test gets what the base fixture sets up, an open configuration store and one branch already
// in the accommodation tree. The tests hand that branch's id to the dialog, because a place is
// refused without a branch, and later look for the same id in the saved rows.
class AccommodationPlacesTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or a fatal failure in the base returns only from the base's own SetUp, so it has
        // to be checked here before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        // A boarding house under the accommodation tree's top (3), as its element dialog adds it.
        ASSERT_TRUE(
            EngineSetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"3\" NAZWA=\"Bursa\" PRZESTRZEN=\"ZAKWATER\"  "
                        "OPIS=\"\" TYP=\"0\" ILOSC=\"0\" STATUS1=\"0\" ></GRUPA>",
                        house, true, false));
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that returned early, when the store was not opened yet.
        if (config.IsOpen())
            config.Close();
        // The base goes down last, the reverse of SetUp.
        RealEngineTest::TearDown();
    }
    TempConfigStore config;
    // Filled by EngineSetId in SetUp with the id of the new branch. It stays 0 when that step was
    // not reached.
    long house = 0;
};
} // namespace

// Follows one place through three saves: added by the page's tool, corrected in place, then
// changed from a date. After each save the engine's tables are read directly, so the result does
// not rest on what the dialog shows.
TEST_F(AccommodationPlacesTest, PlaceIsAddedFromItsPageAndChangedFromADate)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    // The event is handled before ProcessWindowEvent returns, so the new page is already the
    // notebook's selected one on the next lines.
    wxCommandEvent open(wxEVT_MENU, CmdAccommodationPlaces);
    main->ProcessWindowEvent(open);
    wxAuiNotebook* notebook = main->GetNotebook();
    // The cast gives null when another kind of page is selected, which is why the pointer is
    // asserted before its first use.
    auto* page = dynamic_cast<TPListaMiejsceZakw*>(notebook->GetPage(notebook->GetSelection()));
    ASSERT_NE(page, nullptr);

    // Opens the same record dialog that the later tests reach through 15600 + ListToolAdd.
    wxCommandEvent add(wxEVT_MENU, 15601);
    // The expectation stands in for the operator: its lambda runs where the modal dialog would
    // wait, and the value it returns is what the page gets back as the dialog's result.
    wxTEST_DIALOG(page->ProcessWindowEvent(add),
                  ExpectAnswered<TFMiejsceZakw>(
                      [this](TFMiejsceZakw& place)
                      {
                          // A dialog answered by an expectation is not put on the screen. It is
                          // shown by hand and events are pumped so that its controls have their
                          // real sizes before cut texts are looked for.
                          place.Show();
                          wxYield();
                          EXPECT_EQ(CutTexts(&place), std::vector<std::string>{});
                          TPDaneFirma* company = place.GetCompanyPage();
                          company->GetShortNameCtrl()->SetValue("B1");
                          company->GetNameCtrl()->SetValue("Bursa Nr 1");
                          company->GetSeatTownCtrl()->SetValue("Radom");
                          company->GetSeatStreetCtrl()->SetValue("Lipowa 2");
                          // No branch yet: refused.
                          bool saved = true;
                          // The flag starts as true, so the check below passes only if Save really
                          // returned false. The other fields are filled by now, which leaves the
                          // missing branch as the reason for the refusal.
                          wxTEST_DIALOG(saved = place.Save(),
                                        ExpectBox(L"Brak określenia związanej gałęzi drzewa", L"Błąd"));
                          EXPECT_FALSE(saved);
                          // The refused dialog keeps what was typed, so adding the branch is
                          // enough for the second Save.
                          place.SetBranch(house);
                          return place.Save() ? wxID_OK : wxID_CANCEL;
                      }));
    // Asserted rather than expected, because the cell text and the id below are read from row 0.
    ASSERT_EQ(page->GetList()->GetItemCount(), 1);
    EXPECT_EQ(page->GetList()->GetCellText(0, page->GetList()->FindColumn("NAZWA1")), "Bursa Nr 1");
    const long placeId = page->GetList()->GetIdAt(0);
    // The two columns are joined into one text: with a branch id of 12 the answer is "15|12". The
    // 15 is the same kind that SetCompanyKind gets below.
    EXPECT_EQ(
        Scalar(("SELECT TYP || '|' || ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = " + std::to_string(placeId))
                   .c_str()),
        "15|" + std::to_string(house));

    // A corrected name replaces the current data; then a changed name, as a
    // change from a date: the old data stay as a version.
    {
        // A new dialog in each block makes LoadPlace read the record from the engine, so nothing
        // typed in an earlier dialog can carry over.
        TFMiejsceZakw place(nullptr);
        place.SetCompanyKind(15);
        ASSERT_TRUE(place.LoadPlace(placeId));
        place.GetCompanyPage()->GetNameCtrl()->SetValue("Bursa Nr 1 im. Kopernika");
        bool saved = false;
        // Saving changed data of an existing place first asks how to store the change. OK without
        // touching the question takes its preset answer, which replaces the current data.
        wxTEST_DIALOG(saved = place.Save(),
                      ExpectAnswered<TFTypEdycji>([](TFTypEdycji&) { return wxID_OK; }));
        EXPECT_TRUE(saved);
        // The text matched ends at the opening quote of DATA, so the date that is sent may be any.
        EXPECT_TRUE(place.GetSentCommand().Contains("<TYP_EDYCJI WARTOSC=\"1\" DATA=\""))
            << place.GetSentCommand();
        // A kept version would add a second entry after a comma. The single entry with status 1
        // shows that the old name was overwritten and no version was made.
        EXPECT_EQ(Scalar("SELECT group_concat(NAZWA1 || ':' || STATUS, ',') FROM DANE_FIRMA WHERE TYP = 15"),
                  "Bursa Nr 1 im. Kopernika:1");
    }
    {
        TFMiejsceZakw place(nullptr);
        place.SetCompanyKind(15);
        ASSERT_TRUE(place.LoadPlace(placeId));
        // The branch was not set again in the dialog that saved the correction, so this shows that
        // such a save leaves it as it was.
        EXPECT_EQ(place.GetBranchId(), house);
        place.GetCompanyPage()->GetNameCtrl()->SetValue("Bursa Nowa");
        bool saved = false;
        wxTEST_DIALOG(saved = place.Save(),
                      ExpectAnswered<TFTypEdycji>(
                          [](TFTypEdycji& question)
                          {
                              // This time the operator picks the change from a date and gives 1
                              // January 2024, so the old data must survive as a row of their own.
                              question.GetChangeOption()->SetValue(true);
                              question.GetDateField()->SetValue(wxDateTime(1, wxDateTime::Jan, 2024));
                              return wxID_OK;
                          }));
        EXPECT_TRUE(saved);
    }
    // The inner query orders the rows by id to give the joined text a fixed order. The lower id
    // carries the new name with status 1, and the old name stands in a later row with status -1.
    EXPECT_EQ(Scalar("SELECT group_concat(NAZWA1 || ':' || STATUS, ',') FROM (SELECT NAZWA1, STATUS FROM "
                     "DANE_FIRMA WHERE TYP = 15 ORDER BY ID_DANE_FIRMA) x"),
              "Bursa Nowa:1,Bursa Nr 1 im. Kopernika:-1");

    test::CloseTestMainWindow(main);
}

// The page shown makes its record dialog while it first idles: its first
// "Dodaj" opens that one.
// The filter button reads "Zakończ filtrowanie" while the list is filtered:
// it is wide enough for that label from the start.
TEST_F(AccommodationPlacesTest, FilterButtonFitsBothItsLabels)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    wxCommandEvent open(wxEVT_MENU, CmdAccommodationPlaces);
    main->ProcessWindowEvent(open);
    auto* page = dynamic_cast<TPListaMiejsceZakw*>(main->GetNotebook()->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    wxButton* button = page->GetFilterButton();
    EXPECT_EQ(button->GetLabel(), "Filtruj");
    {
        // A real button with the longer label under the same parent tells the width needed, its
        // borders and padding included. The block ends the probe before the main window closes,
        // because a parent deletes the children it still has.
        wxButton probe(button->GetParent(), wxID_ANY, wxString(L"Zakończ filtrowanie"));
        EXPECT_GE(button->GetSize().x, probe.GetBestSize().x);
    }
    test::CloseTestMainWindow(main);
}

TEST_F(AccommodationPlacesTest, PageMakesItsDialogAheadBeforeTheFirstDodaj)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    wxCommandEvent open(wxEVT_MENU, CmdAccommodationPlaces);
    main->ProcessWindowEvent(open);
    auto* page = dynamic_cast<TPListaMiejsceZakw*>(main->GetNotebook()->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    // No record dialog has been opened before this press in the test, so one that is ready must
    // come from the page's own idling and not from the closing of an earlier dialog.
    InTheOneMadeAhead<TFMiejsceZakw>(
        [page]
        {
            wxCommandEvent add(wxEVT_MENU, 15600 + ListToolAdd);
            page->ProcessWindowEvent(add);
        },
        [](TFMiejsceZakw&) { return int(wxID_CANCEL); });
    test::CloseTestMainWindow(main);
}

// "Dodaj" of the page twice: once a dialog has closed the next is made ahead
// while the program idles and shown as a fresh one, saving the same rows;
// "Edytuj" shows its place alone in the one made ahead.
TEST_F(AccommodationPlacesTest, DialogMadeAheadIsTheSameAsAFreshOne)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    wxCommandEvent open(wxEVT_MENU, CmdAccommodationPlaces);
    main->ProcessWindowEvent(open);
    auto* page = dynamic_cast<TPListaMiejsceZakw*>(main->GetNotebook()->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    // Makes a road for the tool at the given offset. The page pointer and the offset are captured
    // by value, because the returned function is called after this one has ended.
    const auto tool = [page](int offset) -> Road
    {
        return [page, offset]
        {
            wxCommandEvent press(wxEVT_MENU, 15600 + offset);
            page->ProcessWindowEvent(press);
        };
    };
    // Both dialogs are filled alike except for the short name, "B1" in the fresh one and "B2" in
    // the one made ahead, so that their rows can be told apart afterwards.
    MadeAheadAsFresh<TFMiejsceZakw>(tool(ListToolAdd),
                                    [this](TFMiejsceZakw& place, bool ahead)
                                    {
                                        TPDaneFirma* company = place.GetCompanyPage();
                                        company->GetShortNameCtrl()->SetValue(ahead ? "B2" : "B1");
                                        company->GetNameCtrl()->SetValue("Bursa Nr 1");
                                        company->GetSeatTownCtrl()->SetValue("Radom");
                                        company->GetSeatStreetCtrl()->SetValue("Lipowa 2");
                                        place.SetBranch(house);
                                        return place.Save() ? wxID_OK : wxID_CANCEL;
                                    });
    // Joins the client to its data through ID_DANE and leaves the short name out of the answer, as
    // that is the one field meant to differ.
    const auto rows = [this](const char* shortName)
    {
        return Scalar((std::string("SELECT k.TYP || '|' || k.ID_KATEGORIA || '|' || d.NAZWA1 || '|' || "
                                   "d.A_MIEJSCOWOSC || '|' || d.STATUS FROM KLIENT k JOIN DANE_FIRMA d ON "
                                   "d.ID_DANE_FIRMA = k.ID_DANE WHERE d.SKROT = '") +
                       shortName + "'")
                          .c_str());
    };
    // The first check fixes the whole text, such as "15|12|Bursa Nr 1|Radom|1" for a branch id of
    // 12. Without it the comparison below would also pass for two equally wrong answers.
    EXPECT_EQ(rows("B1"), "15|" + std::to_string(house) + "|Bursa Nr 1|Radom|1");
    EXPECT_EQ(rows("B1"), rows("B2"));

    wxXmlVirtListCtrl* list = page->GetList();
    ASSERT_EQ(list->GetItemCount(), 2);
    // The edit tool works on the selected row. The id and the short name are read from the list
    // first, so the check does not depend on which of the two places is listed second.
    list->SelectRow(1);
    const long second = list->GetIdAt(1);
    const wxString shortName = list->GetCellText(1, list->FindColumn("SKROT"));
    InTheOneMadeAhead<TFMiejsceZakw>(tool(ListToolEdit),
                                     [&](TFMiejsceZakw& place)
                                     {
                                         EXPECT_EQ(place.GetClientId(), second);
                                         // A dialog made ahead existed before this row was chosen,
                                         // so its fields must come from the load at the click.
                                         EXPECT_EQ(place.GetCompanyPage()->GetShortNameCtrl()->GetValue(),
                                                   shortName);
                                         EXPECT_EQ(place.GetBranchId(), house);
                                         return int(wxID_CANCEL);
                                     });
    test::CloseTestMainWindow(main);
}

// "Organ prowadzący" of a place opened by "Dodaj": the chooser's header
// speaks the operator's words, not the answer's field names.
TEST_F(AccommodationPlacesTest, GoverningBodyChooserShowsCaptions)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    wxCommandEvent open(wxEVT_MENU, CmdAccommodationPlaces);
    main->ProcessWindowEvent(open);
    auto* page = dynamic_cast<TPListaMiejsceZakw*>(main->GetNotebook()->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    // Declared outside the lambdas because both dialogs have ended by the time the captions are
    // compared.
    std::vector<wxString> headers;
    wxCommandEvent add(wxEVT_MENU, 15600 + ListToolAdd);
    wxTEST_DIALOG(page->ProcessWindowEvent(add),
                  ExpectAnswered<TFMiejsceZakw>(
                      [&headers](TFMiejsceZakw& place)
                      {
                          wxCommandEvent choose(wxEVT_BUTTON, 2);
                          // The chooser opens while the place dialog is still being answered, so
                          // it needs an expectation of its own, nested in the outer one.
                          wxTEST_DIALOG(place.ProcessWindowEvent(choose),
                                        ExpectAnswered<TFXmlWybor>(
                                            [&headers](TFXmlWybor& chooser)
                                            {
                                                headers = ShownListHeaders(chooser.GetList());
                                                return int(wxID_CANCEL);
                                            }));
                          return int(wxID_CANCEL);
                      }));
    EXPECT_EQ(headers, (std::vector<wxString>{L"Skrót", L"Nazwa", L"Miejscowość", L"Ulica"}));
    test::CloseTestMainWindow(main);
}

// Enter on a row shows the place once (the toolkit's activation of the same
// key does not show it again); the dialog is centred on the screen, not on
// the page, whether made at the click or ahead.
TEST_F(AccommodationPlacesTest, EnterShowsThePlaceOnceAndTheDialogIsCentred)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    wxCommandEvent open(wxEVT_MENU, CmdAccommodationPlaces);
    main->ProcessWindowEvent(open);
    auto* page = dynamic_cast<TPListaMiejsceZakw*>(main->GetNotebook()->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    const auto press = [page](int offset)
    {
        wxCommandEvent tool(wxEVT_MENU, 15600 + offset);
        page->ProcessWindowEvent(tool);
    };
    // Compares the margins left and right of the dialog. On a screen 1920 wide, a dialog 800 wide
    // at 560 has its right edge at 1359, so the margins are 560 and 561. The tolerance of 2 covers
    // that inclusive edge and rounding.
    const auto centred = [](wxDialog& dialog)
    {
        const wxRect screen = wxDisplay(&dialog).GetClientArea();
        const wxRect shown = dialog.GetScreenRect();
        EXPECT_LE(std::abs(shown.GetLeft() - (screen.GetWidth() - shown.GetRight())), 2)
            << shown.GetLeft() << " " << shown.GetWidth() << " on " << screen.GetWidth();
    };
    wxTEST_DIALOG(press(ListToolAdd), ExpectAnswered<TFMiejsceZakw>(
                                          [&](TFMiejsceZakw& place)
                                          {
                                              centred(place);
                                              TPDaneFirma* company = place.GetCompanyPage();
                                              company->GetShortNameCtrl()->SetValue("B1");
                                              company->GetNameCtrl()->SetValue("Bursa Nr 1");
                                              company->GetSeatTownCtrl()->SetValue("Radom");
                                              company->GetSeatStreetCtrl()->SetValue("Lipowa 2");
                                              place.SetBranch(house);
                                              return place.Save() ? wxID_OK : wxID_CANCEL;
                                          }));
    ASSERT_EQ(page->GetList()->GetItemCount(), 1);
    page->GetList()->SelectRow(0);
    // Gives the page idle time to make its next dialog, so the preview is checked for centring
    // after such a pause too.
    IdleAWhile();
    wxTEST_DIALOG(press(ListToolPreview), ExpectAnswered<TFMiejsceZakw>(
                                              [&](TFMiejsceZakw& place)
                                              {
                                                  centred(place);
                                                  // A preview has nothing to save, so its OK button is
                                                  // hidden and Cancel is the way out.
                                                  EXPECT_FALSE(place.FindWindow(wxID_OK)->IsShown());
                                                  return int(wxID_CANCEL);
                                              }));
    // Enter on the row, pressed for real: the place is shown once.
    {
        int views = 0;
        const auto closeView = [&views]
        {
            ++views;
            test::RealDialogSteps::TopModal<TFMiejsceZakw>()->EndModal(wxID_CANCEL);
        };
        // TopModal can give null while no such dialog is open, hence the test before asking
        // whether it is on the screen.
        const auto viewShown = []
        {
            auto* view = test::RealDialogSteps::TopModal<TFMiejsceZakw>();
            return view && view->IsShownOnScreen();
        };
        test::ScopedRealDialogs real;
        // Two equal steps are given although one view is expected: a second view would be closed
        // and counted as well, instead of waiting for an answer.
        test::RealDialogSteps user({{viewShown, closeView}, {viewShown, closeView}});
        // The list needs the focus and a selected row before the key is sent, since the simulated
        // key goes to whatever window has the focus.
        test::ClickAt(page->GetList());
        page->GetList()->SetFocus();
        page->GetList()->SelectRow(0);
        wxUIActionSimulator().Char(WXK_RETURN);
        EXPECT_TRUE(test::PumpUntil([&views] { return views > 0; }));
        // The result is not checked: this wait only gives a second view the time to appear, so
        // that the count of 1 below means something.
        test::PumpUntil([&views] { return views > 1; });
        EXPECT_EQ(views, 1);
    }
    // Edits the place once after an idle pause and once without one.
    for (bool idle : {true, false})
    {
        if (idle)
            IdleAWhile();
        wxTEST_DIALOG(press(ListToolEdit),
                      ExpectAnswered<TFMiejsceZakw>(
                          [&](TFMiejsceZakw& place)
                          {
                              centred(place);
                              // The place was last shown as a preview, so this also shows that the
                              // hidden OK button does not carry over to an edit.
                              EXPECT_TRUE(place.FindWindow(wxID_OK)->IsShown()) << "idle " << idle;
                              EXPECT_TRUE(place.GetCompanyPage()->GetShortNameCtrl()->IsEnabled());
                              EXPECT_EQ(place.GetCompanyPage()->GetShortNameCtrl()->GetValue(), "B1");
                              return int(wxID_CANCEL);
                          }));
    }
    test::CloseTestMainWindow(main);
}
