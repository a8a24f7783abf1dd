// The accommodation element page reached from the group menu on the real
// engine: the element chosen in the accommodation picker, then its branch's
// edit, residents' status change, candidates' admission and history of
// changes; the structure's editor from the same menu.
#include "controls/wxCheckedListCtrl.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/TSessionOperator.h"
#include "lists/TWyborZakwStruktura.h"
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
#include <wx/treectrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
class AccommodationMenuTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        dates = std::make_unique<SessionDatesScope>("yyyy-mm-dd", "2024-09-05");
        config.Open();
        // House 30 with room 31: residents 201 and 202, candidate 203.
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(30, 0, 3, 1, 'ZAKWATER', 'Bursa'), (31, 30, 3, 2, 'ZAKWATER', 'Pokój 1');"
            "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) VALUES (1, 'Nowak', 'Ewa'), (2, 'Zając', 'Jan'), "
            "(3, 'Kos', 'Adam');"
            "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA, DATA2) VALUES "
            "(201, 1, 16, 1, 31, '2023-09-01'), (202, 2, 16, 1, 31, '2023-09-01'), "
            "(203, 3, 16, 11, 31, '2024-06-01')");
        ASSERT_TRUE(LoadDictionaries());
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
    }
    void TearDown() override
    {
        if (main)
        {
            CloseTestMainWindow(main);
            delete AccommodationPickerInstance();
        }
        if (config.IsOpen())
            config.Close();
        dates.reset();
        RealEngineTest::TearDown();
    }

    void Menu(long id)
    {
        ASSERT_NE(main->GetMenuBar()->FindItem(id), nullptr) << id;
        EXPECT_TRUE(main->GetMenuBar()->IsEnabled(id)) << id;
        wxCommandEvent command(wxEVT_MENU, id);
        main->ProcessWindowEvent(command);
    }

    void Activate(long id) { EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), id)) << id; }

    std::unique_ptr<SessionDatesScope> dates;
    TempConfigStore config;
    TMain* main = nullptr;
};
} // namespace

TEST_F(AccommodationMenuTest, ElementChosenFromTheMenuOpensItsBranchWindows)
{
    wxTEST_DIALOG(Menu(CmdAccommodationOperations),
                  ExpectAnswered<TWyborZakwStruktura>(
                      [](TWyborZakwStruktura& picker)
                      {
                          EXPECT_TRUE(picker.SelectItem(30));
                          // Outside a real modal loop its EndModal only complains.
                          wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(&picker);
                          picker.ProcessWindowEvent(ok);
                          wxSetAssertHandler(handler);
                          return picker.GetSelectedId() == 30 ? wxID_OK : wxID_CANCEL;
                      }));
    ASSERT_EQ(BranchAccommodationElement, main->GetSideTree()->GetBranchId());
    EXPECT_EQ(main->GetCurrentRecord(CurrentRecord::Group), 30);
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains("Bursa"));

    wxTEST_DIALOG(Activate(TreeElementEdit), ExpectAnswered<TFZakwKategoria>(
                                                 [](TFZakwKategoria& dialog)
                                                 {
                                                     EXPECT_EQ(dialog.GetName(), "Bursa");
                                                     return wxID_CANCEL;
                                                 }));
    wxTEST_DIALOG(Activate(TreeElementResidentsStatus),
                  ExpectAnswered<TFZakwZmStatus>(
                      [](TFZakwZmStatus& dialog)
                      {
                          EXPECT_EQ(dialog.GetResidentList()->GetItemCount(), 2);
                          return wxID_CANCEL;
                      }));
    wxTEST_DIALOG(Activate(TreeElementAdmitCandidates),
                  ExpectAnswered<TFZakwPrzyjecieKandydatow>(
                      [](TFZakwPrzyjecieKandydatow& dialog)
                      {
                          EXPECT_EQ(dialog.GetCandidateList()->GetItemCount(), 1);
                          EXPECT_EQ(dialog.GetCandidateList()->GetItemText(0, 1), "Kos Adam");
                          return wxID_CANCEL;
                      }));
    wxTEST_DIALOG(Activate(TreeElementChangesOfDay), ExpectAnswered<TFZakwRapHistZmian>(
                                                         [](TFZakwRapHistZmian& dialog)
                                                         {
                                                             EXPECT_EQ(dialog.GetElementId(), 30);
                                                             return wxID_CANCEL;
                                                         }));
}

TEST_F(AccommodationMenuTest, StructureFromTheMenuShowsTheTree)
{
    wxTEST_DIALOG(Menu(CmdAccommodationStructure), ExpectAnswered<TFZakwStruktura>(
                                                       [](TFZakwStruktura& dialog)
                                                       {
                                                           EXPECT_TRUE(dialog.SelectById(31));
                                                           return wxID_CANCEL;
                                                       }));
}
