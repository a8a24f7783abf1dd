// The accommodation element page reached from the group menu on the real
// engine: the element chosen in the accommodation picker, then its branch's
// edit, residents' status change, candidates' admission and history of
// changes; the structure's editor from the same menu.
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TSessionOperator.h"
#include "forms/TPOsoba.h"
#include "lists/TWyborZakwStruktura.h"
#include "people/TFMieszkaniec.h"
#include "school/TFZakwKategoria.h"
#include "school/TFZakwPrzyjecieKandydatow.h"
#include "school/TFZakwRapHistZmian.h"
#include "school/TFZakwStruktura.h"
#include "school/TFZakwZmStatus.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Sets up a house with one room, two residents and a candidate, then a shown main window, and
// leaves each test to walk the menu and side tree. Windows open as they would for the user, but
// ExpectAnswered catches them and runs the test's own function on the dialog, whose result stands
// for the button pressed.
class AccommodationMenuTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // An ASSERT in the base SetUp leaves only that function, so its failure has to be looked
        // for here before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Pins the session date and its format, so the records below do not depend on the day the
        // test runs. It lives until TearDown resets it.
        dates = std::make_unique<SessionDatesScope>("yyyy-mm-dd", "2024-09-05");
        config.Open();
        // A house with a room, as the structure's editor adds them; two
        // residents and a candidate, as the resident dialog saves them.
        house = AddElement(0, "Bursa");
        room = AddElement(house, L"Pokój 1");
        ASSERT_GT(room, 0);
        AddResident(L"Nowak", "Ewa", "2023-09-01");
        AddResident(L"Zając", "Jan", "2023-09-01");
        // Kos resigns and applies again: a candidate, as the status dialog makes one.
        const long kos = AddResident(L"Kos", "Adam", "2024-06-01");
        // The order matters: 6 is the resignation and 11 the new application, after which Kos
        // counts as a candidate and no longer as a resident.
        for (const long status : {6L, 11L})
            ASSERT_TRUE(EngineExecuteWrite(
                FormatCommand("<MIESZKANIEC_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"%ld\" DATA2=\"%s\"/>",
                              kos, status, "2024-06-01"),
                true, false));
        ASSERT_TRUE(LoadDictionaries());
        // Made last, when the records and dictionaries it may read are in place.
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
    }
    void TearDown() override
    {
        // SetUp may have stopped before any of these were made, so the window and the store are
        // checked first.
        if (main)
        {
            CloseTestMainWindow(main);
            // The picker is reached through a shared instance, so it is removed here and the next
            // test does not meet this one's; deleting a null pointer does nothing.
            delete AccommodationPickerInstance();
        }
        if (config.IsOpen())
            config.Close();
        dates.reset();
        RealEngineTest::TearDown();
    }

    void Menu(long id) { PickMenuCommand(*main, id); }

    void Activate(long id) { EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), id)) << id; }

    // "Zakwaterowanie" from the group menu, the element chosen in its picker.
    void ChooseThroughMenu(long element)
    {
        // The menu command opens the picker, the function selects the element and presses OK by an
        // event, and by the time the macro returns the main window has taken the choice.
        wxTEST_DIALOG(Menu(CmdAccommodationOperations),
                      ExpectAnswered<TWyborZakwStruktura>(
                          [element](TWyborZakwStruktura& picker)
                          {
                              EXPECT_TRUE(picker.SelectItem(element));
                              // Outside a real modal loop its EndModal only complains.
                              wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
                              wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                              ok.SetEventObject(&picker);
                              picker.ProcessWindowEvent(ok);
                              // Put back at once, so that asserts from the rest of the test are
                              // still reported.
                              wxSetAssertHandler(handler);
                              // OK is answered only when the picker really holds the element;
                              // otherwise the choice is cancelled and the caller's checks fail.
                              return picker.GetSelectedId() == element ? wxID_OK : wxID_CANCEL;
                          }));
    }

    // The command the element dialog sends for a new element; its id.
    static long AddElement(long parent, const wxString& name)
    {
        // Stays 0 when the write fails, which the ASSERT_GT on the room in SetUp catches.
        long id = 0;
        EXPECT_TRUE(EngineSetId(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"%s\" "
                                              "PRZESTRZEN=\"ZAKWATER\"  OPIS=\"\" TYP=\"0\" ILOSC=\"0\" "
                                              "STATUS1=\"0\" ></GRUPA>",
                                              parent, name),
                                id, true, false))
            << name;
        return id;
    }

    // A resident of the room saved through the resident dialog.
    long AddResident(const wxString& surname, const wxString& name, const wxString& admitted)
    {
        TFMieszkaniec dialog(nullptr);
        // Fields are found by their name in the panel and filled through wxTextCtrl; a missing or
        // different control fails the test with that name instead of crashing.
        for (const auto& [field, value] : {std::pair<const char*, wxString>{"NAZWISKO", surname},
                                           {"IMIE", name},
                                           {"A_ULICA", L"Długa"},
                                           {"A_MIEJSCOWOSC", L"Kraków"}})
        {
            auto* text = dynamic_cast<wxTextCtrl*>(dialog.GetPersonPanel()->FindField(field));
            if (!text)
                ADD_FAILURE() << field;
            else
                text->ChangeValue(value);
        }
        // The place is the fixture's room, so SetUp has to add the room before any resident.
        dialog.SetPlace(room);
        dialog.GetAdmissionDate()->SetValue(admitted);
        // The dialog is not shown: OK reaches its handler as an event, and a client id other than
        // 0 tells that the save went through.
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        dialog.ProcessWindowEvent(press);
        EXPECT_NE(dialog.GetClientId(), 0) << surname;
        return dialog.GetClientId();
    }

    long house = 0, room = 0;
    std::unique_ptr<SessionDatesScope> dates;
    TempConfigStore config;
    TMain* main = nullptr;
};
} // namespace

TEST_F(AccommodationMenuTest, ElementChosenFromTheMenuOpensItsBranchWindows)
{
    ChooseThroughMenu(house);
    // The element's kind decides the branch: a house opens this one, a room
    // BranchAccommodationRoom.
    ASSERT_EQ(BranchAccommodationElement, main->GetSideTree()->GetBranchId());
    EXPECT_EQ(main->GetCurrentRecord(CurrentRecord::Group), house);
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains("Bursa"));

    wxTEST_DIALOG(Activate(TreeElementEdit), ExpectAnswered<TFZakwKategoria>(
                                                 [](TFZakwKategoria& dialog)
                                                 {
                                                     EXPECT_EQ(dialog.GetElementName(), "Bursa");
                                                     return wxID_CANCEL;
                                                 }));
    wxTEST_DIALOG(Activate(TreeElementResidentsStatus),
                  ExpectAnswered<TFZakwZmStatus>(
                      [](TFZakwZmStatus& dialog)
                      {
                          // The two residents live in the room below the house, so the list
                          // reaches down the tree; Kos is a candidate and is left out.
                          EXPECT_EQ(dialog.GetResidentList()->GetItemCount(), 2);
                          return wxID_CANCEL;
                      }));
    wxTEST_DIALOG(Activate(TreeElementAdmitCandidates),
                  ExpectAnswered<TFZakwPrzyjecieKandydatow>(
                      [](TFZakwPrzyjecieKandydatow& dialog)
                      {
                          // Kos alone: the two residents are not offered for admission.
                          EXPECT_EQ(dialog.GetCandidateList()->GetItemCount(), 1);
                          EXPECT_EQ(dialog.GetCandidateList()->GetItemText(0, 1), "Kos Adam");
                          return wxID_CANCEL;
                      }));
    wxTEST_DIALOG(Activate(TreeElementChangesOfDay), ExpectAnswered<TFZakwRapHistZmian>(
                                                         [this](TFZakwRapHistZmian& dialog)
                                                         {
                                                             EXPECT_EQ(dialog.GetElementId(), house);
                                                             return wxID_CANCEL;
                                                         }));
}

TEST_F(AccommodationMenuTest, StructureFromTheMenuShowsTheTree)
{
    wxTEST_DIALOG(Menu(CmdAccommodationStructure), ExpectAnswered<TFZakwStruktura>(
                                                       [this](TFZakwStruktura& dialog)
                                                       {
                                                           EXPECT_TRUE(dialog.SelectById(room));
                                                           return wxID_CANCEL;
                                                       }));
}

TEST_F(AccommodationMenuTest, RoomSavedInactiveWithMorePlacesShowsItOnItsPageAndHeader)
{
    ChooseThroughMenu(room);
    ASSERT_EQ(main->GetCurrentRecord(CurrentRecord::Group), room);
    // The search minds the case, so this cannot be met by "Nieaktywna", which has a small a.
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains("Aktywna"));

    wxTEST_DIALOG(Activate(TreeRoomEdit), ExpectAnswered<TFZakwKategoria>(
                                              [](TFZakwKategoria& dialog)
                                              {
                                                  // Save is called in the answer itself; if it is
                                                  // refused, Cancel is returned and the checks on the
                                                  // page below fail.
                                                  dialog.GetCapacityField()->SetValue("3");
                                                  dialog.GetInactiveBox()->SetValue(true);
                                                  return dialog.Save() ? wxID_OK : wxID_CANCEL;
                                              }));
    // Read again after the dialog, since the earlier text came from the page before the save.
    const wxString page = main->GetStartPage()->GetHtml();
    EXPECT_TRUE(page.Contains("Nieaktywna")) << page;
    EXPECT_TRUE(page.Contains("Wolne miejsca")) << page;
    const wxString header = main->GetSidePanel()->GetHtml();
    EXPECT_TRUE(header.Contains("liczba miejsc: 3")) << header;
    // The side tree keeps the room's branch.
    EXPECT_EQ(BranchAccommodationRoom, main->GetSideTree()->GetBranchId());
    EXPECT_EQ(main->GetCurrentRecord(CurrentRecord::Group), room);
}
