// The person links of the main window's pages through the real engine: a
// person with one record opens it at once, a person with several lets the
// operator pick one from the list of its records.
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "forms/TFOsobaWystapienia.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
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
        // Ewa Adamska in two pupil records, the second struck off, and Jan
        // Zawada a ward, saved by their record windows' transactions.
        const long first = test::AddPersonThroughCommand("UCZEN", "Adamska", "Ewa", "TYP=\"3\" STATUS=\"1\"",
                                                         "PESEL=\"02270803624\"");
        ASSERT_GT(first, 0);
        ewa = Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(first)).c_str());
        ASSERT_TRUE(
            EngineSetId(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_NOWY ID_DANE=\"%s\" TYP=\"3\" "
                                      "STATUS=\"1\"/></TRANSAKCJA>",
                                      wxString(ewa)),
                        second, false));
        ASSERT_TRUE(EngineExecuteWrite(FormatCommand(
            "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"4\" DATA2=\"2024-09-01\" STAT_OPIS=\"0\"/>",
            second)));
        ward = test::AddPersonThroughCommand("WYCHOWANEK", "Zawada", "Jan", "TYP=\"10\" STATUS=\"1\"");
        ASSERT_GT(ward, 0);
        jan = Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(ward)).c_str());
    }
    void TearDown() override
    {
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }
    test::TempConfigStore config;
    std::string ewa, jan;
    long second = 0, ward = 0;
};

TEST_F(MainWindowPersonLinksTest, PersonLinksOpenTheOnlyRecordOrThePickedOne)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    int rows = 0;
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink("DANE_OSOBY?ID=" + wxString(ewa))),
                  test::ExpectAnswered<TFOsobaWystapienia>(
                      [&rows](TFOsobaWystapienia& dialog)
                      {
                          rows = dialog.list->GetItemCount();
                          // The PESEL is shown whole.
                          EXPECT_EQ(dialog.list->GetCellText(0, 3), "02270803624");
                          EXPECT_GE(dialog.list->GetColumnWidth(3),
                                    dialog.list->GetTextExtent("02270803624").x);
                          dialog.list->SelectRow(1);
                          return wxID_OK;
                      }));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(main->currentClientId, second);

    EXPECT_TRUE(main->OpenLink("DANE_OSOBY_WYCH?ID=" + wxString(jan)));
    EXPECT_EQ(main->currentClientId, ward);

    // Cancelled: nothing else is opened.
    wxTEST_DIALOG(main->OpenLink("DANE_OSOBY?ID=" + wxString(ewa)),
                  test::ExpectAnswered<TFOsobaWystapienia>([](TFOsobaWystapienia&) { return wxID_CANCEL; }));
    EXPECT_EQ(main->currentClientId, ward);
    main->Destroy();
}
} // namespace
