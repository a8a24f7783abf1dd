// The person links of the main window's pages through the real engine: a
// person with one record opens it at once, a person with several lets the
// operator pick one from the list of its records.
#include "controls/wxXmlListCtrl.h"
#include "forms/TFOsobaWystapienia.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include <gtest/gtest.h>
#include <wx/testing.h>

using namespace szk;

namespace
{
class MainWindowPersonLinksTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        Sql("INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) VALUES (51, 'Adamska', 'Ewa'), (52, 'Zawada', "
            "'Jan');"
            "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS) VALUES (61, 51, 3, 1), (62, 51, 3, 2), "
            "(63, 52, 10, 1)");
    }
    void TearDown() override
    {
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }
    test::TempConfigStore config;
};

TEST_F(MainWindowPersonLinksTest, PersonLinksOpenTheOnlyRecordOrThePickedOne)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    int rows = 0;
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink("DANE_OSOBY?ID=51")), test::ExpectAnswered<TFOsobaWystapienia>(
                                                                       [&rows](TFOsobaWystapienia& dialog)
                                                                       {
                                                                           rows = dialog.list->GetItemCount();
                                                                           dialog.list->SelectRow(1);
                                                                           return wxID_OK;
                                                                       }));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(main->currentClientId, 62);

    EXPECT_TRUE(main->OpenLink("DANE_OSOBY_WYCH?ID=52"));
    EXPECT_EQ(main->currentClientId, 63);

    // Cancelled: nothing else is opened.
    wxTEST_DIALOG(main->OpenLink("DANE_OSOBY?ID=51"),
                  test::ExpectAnswered<TFOsobaWystapienia>([](TFOsobaWystapienia&) { return wxID_CANCEL; }));
    EXPECT_EQ(main->currentClientId, 63);
    main->Destroy();
}
} // namespace
