// "Uczeń/Obsługa zapisów ze strony WWW" in the main window: the downloaded
// enrolments of the status chosen, the days and the city, the statuses'
// names in the list, the filter, and one window of the kind at a time.
#include "controls/SessionDatePicker.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/StandInSite.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "web/TWWW_Obsluga.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
class WebHandlingTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(site.Started());
        // As the program at its start: the library next to the executable.
        ASSERT_TRUE(LoadSecondEngineLibrary());
        // The database opened again as the workstation's entry names the site.
        LocalSettings.dbFile = databasePath;
        LocalSettings.webAddress = site.Address();
        LocalSettings.webCaFile = site.File("ca.pem");
        LocalSettings.webKey = StandInSite::Key();
        TEngineQuery open;
        ASSERT_TRUE(open.Execute(BuildOpenDatabaseCommand(), false));
        ASSERT_TRUE(open.Execute(FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" "
                                               "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"\"/>",
                                               AdminUser(), EngineMd5Digest(AdminPassword())),
                                 false));
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(50, 0, 1, 1, 'GRUPA', 'Kraków'), (52, 0, 1, 1, 'GRUPA', 'Warszawa')");
    }
    void TearDown() override
    {
        LocalSettings.webAddress.clear();
        LocalSettings.webCaFile.clear();
        LocalSettings.webKey.clear();
        RealEngineTest::TearDown();
    }
    static void Press(wxWindow* window, int id)
    {
        wxCommandEvent press(wxEVT_BUTTON, id);
        window->ProcessWindowEvent(press);
    }
    StandInSite site;
};

TEST_F(WebHandlingTest, ListsTheChosenStatusDaysAndCity)
{
    TEngineQuery q;
    ASSERT_TRUE(q.ExecuteWrite(
        "<ZAPIS TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"2026-12-01\" DATA_KONIEC=\"2026-12-31\"/>", false));
    ASSERT_TRUE(q.ExecuteWrite("<PARAMETR_NOWY GRUPA=\"ZAPIS_STAT\" NAZWA=\"EL_LISTY\" "
                               "WARTOSC_TEKST=\"Oddzwonić\" OPIS=\"\" OPCJE=\"0\" WARTOSC_INT=\"0\"/>",
                               false));
    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->BuildCommandBars();
    main->Show();

    PickMenuCommand(*main, CmdPupilWebEnrolments);
    auto* window = wxDynamicCast(wxWindow::FindWindowById(32001), TWWW_Obsluga);
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsShown());
    // The statuses in their codes' order, the first chosen and listed.
    wxComboBox* statuses = window->GetStatusCombo();
    ASSERT_EQ(4u, statuses->GetCount());
    EXPECT_EQ(L"Nowy", statuses->GetString(0));
    EXPECT_EQ(L"Oddzwonić", statuses->GetString(3));
    EXPECT_EQ(0, statuses->GetSelection());
    EXPECT_TRUE(window->GetList()->GetCommand().Contains("STATUS=\"1\"")) << window->GetList()->GetCommand();
    EXPECT_EQ(L"Nowy", window->GetStatusName("1"));
    EXPECT_EQ(L"NIEZNANY STATUS", window->GetStatusName("9"));
    // Every city branch of the school, none chosen.
    EXPECT_EQ(wxString(), window->GetCityCombo()->GetString(0));
    EXPECT_NE(wxNOT_FOUND, window->GetCityCombo()->FindString(L"Kraków"));
    EXPECT_NE(wxNOT_FOUND, window->GetCityCombo()->FindString(L"Warszawa"));
    EXPECT_EQ(wxString(), window->BuildCityList());

    window->GetStartPicker()->SetValue(wxDateTime(1, wxDateTime::Dec, 2026));
    window->GetEndPicker()->SetValue(wxDateTime(31, wxDateTime::Dec, 2026));
    Press(window, TWWW_Obsluga::RefreshButtonId);
    EXPECT_EQ(3, window->GetList()->GetItemCount());
    window->GetCityCombo()->SetStringSelection(L"Kraków");
    Press(window, TWWW_Obsluga::RefreshButtonId);
    EXPECT_EQ(2, window->GetList()->GetItemCount());
    // Another status: none of the records holds it.
    statuses->SetSelection(3);
    Press(window, TWWW_Obsluga::RefreshButtonId);
    EXPECT_EQ(0, window->GetList()->GetItemCount());
    EXPECT_TRUE(window->GetList()->GetCommand().Contains("STATUS=\"4\"")) << window->GetList()->GetCommand();
    // Days the wrong way round send nothing.
    statuses->SetSelection(0);
    window->GetEndPicker()->SetValue(wxDateTime(30, wxDateTime::Nov, 2026));
    wxTEST_DIALOG(Press(window, TWWW_Obsluga::RefreshButtonId),
                  BoxStartingWith(L"Data końcowa musi być późniejsza"));
    EXPECT_EQ(0, window->GetList()->GetItemCount());
    window->GetEndPicker()->SetValue(wxDateTime(31, wxDateTime::Dec, 2026));
    Press(window, TWWW_Obsluga::RefreshButtonId);
    ASSERT_EQ(2, window->GetList()->GetItemCount());

    // The filter: a criterion and a value are needed; the surname's start.
    wxTEST_DIALOG(Press(window, TWWW_Obsluga::FilterButtonId), BoxStartingWith(L"Wybierz kryterium"));
    window->GetFilterField()->SetStringSelection(L"Nazwisko");
    wxTEST_DIALOG(Press(window, TWWW_Obsluga::FilterButtonId), BoxStartingWith(L"Podaj wartość"));
    window->GetFilterText()->ChangeValue("zIEL");
    Press(window, TWWW_Obsluga::FilterButtonId);
    EXPECT_EQ(1, window->GetList()->GetItemCount());
    EXPECT_FALSE(window->GetFilterText()->IsEnabled());
    EXPECT_EQ(L"Zakończ filtrowanie", window->GetFilterButton()->GetLabel());
    Press(window, TWWW_Obsluga::FilterButtonId);
    EXPECT_EQ(2, window->GetList()->GetItemCount());
    EXPECT_TRUE(window->GetFilterText()->IsEnabled());

    // The command again brings the same window, as it stands.
    PickMenuCommand(*main, CmdPupilWebEnrolments);
    EXPECT_EQ(window, wxWindow::FindWindowById(32001));
    EXPECT_EQ(2, window->GetList()->GetItemCount());
    window->Destroy();
    wxTheApp->ProcessIdle();
    test::CloseTestMainWindow(main);
}
} // namespace
