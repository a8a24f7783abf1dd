// "Zaświadczenia/Zwykłe/Wydanie" of a pupil's page on the real engine: the
// remark asked, the certificate shown; a print that never starts numbers
// nothing; the approval numbers it and fills every "#NUMER#"; a print that
// fails after the number is given says so, and the next print takes the
// same number.
#include "commands/SideTreeDispatcher.h"
#include "controls/TFGetText.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "shell/TFPrintPrev.h"
#include "shell/TFPrintZasw.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <vector>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;

namespace
{
class CertificatePrintTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        TEngineQuery query;
        ASSERT_TRUE(query.GetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>",
                                group, false));
        ASSERT_TRUE(query.GetId(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" "
                                              "IMIE=\"Piotr\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" "
                                              "ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                              group),
                                pupil, false));
        main = new TMain(nullptr, wxID_ANY);
    }
    void TearDown() override
    {
        if (main)
        {
            test::CloseTestMainWindow(main);
            config.Close();
        }
        RealEngineTest::TearDown();
    }

    std::string Numbered() { return Scalar("SELECT count(*) FROM HISTORIA WHERE TABELA = 'KLIENT*ZASW'"); }

    test::TempConfigStore config;
    TMain* main = nullptr;
    long group = 0, pupil = 0;
};
} // namespace

TEST_F(CertificatePrintTest, PrintedCertificateIsNumberedOnlyWhenPrinted)
{
    main->currentClientId = pupil;
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    EXPECT_TRUE(tree.IsAvailable(TreePupilCertificateOrdinary));

    // "Anuluj" at the remark: nothing shown.
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreePupilCertificateOrdinary)),
                  test::ExpectAnswered<TFGetText>([](TFGetText&) { return int(wxID_CANCEL); }));

    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreePupilCertificateOrdinary)),
                  test::ExpectAnswered<TFGetText>(
                      [](TFGetText& ask)
                      {
                          ask.GetTextField()->SetValue("do banku \"A&B\"");
                          return int(wxID_OK);
                      }),
                  test::ExpectAnswered<TFPrintZasw>(
                      [this](TFPrintZasw& viewer)
                      {
                          EXPECT_EQ(viewer.GetClientId(), pupil);
                          EXPECT_TRUE(viewer.GetHtml().Contains("Piotr Nowak")) << viewer.GetHtml();
                          EXPECT_TRUE(viewer.GetHtml().Contains("do banku &quot;A&amp;B&quot;"))
                              << viewer.GetHtml();
                          // No printer: the print never starts and nothing is numbered.
                          wxCommandEvent print(wxEVT_TOOL, wxID_OK);
                          wxTEST_DIALOG(viewer.ProcessWindowEvent(print),
                                        test::BoxStartingWith(L"Nie znaleziono drukarki"));
                          EXPECT_EQ(Numbered(), "0");
                          wxCommandEvent direct(wxEVT_TOOL, TFPrint::ToolPrintDirect);
                          wxTEST_DIALOG(viewer.ProcessWindowEvent(direct),
                                        test::BoxStartingWith(L"Nie znaleziono drukarki"));
                          EXPECT_EQ(Numbered(), "0");
                          // The approval numbers the text in every place of its mark.
                          wxString text = "<p>nr #NUMER#</p><p>#NUMER#</p>";
                          EXPECT_TRUE(viewer.Approve(text));
                          EXPECT_EQ(Numbered(), "1");
                          EXPECT_FALSE(text.Contains("#NUMER#")) << text;
                          const wxString number = text.AfterFirst(' ').BeforeFirst('<');
                          EXPECT_TRUE(number.StartsWith("1/")) << text;
                          EXPECT_EQ(text, "<p>nr " + number + "</p><p>" + number + "</p>");
                          EXPECT_EQ(viewer.GetHtml(), text);
                          return int(wxID_CANCEL);
                      }));
    EXPECT_EQ(Numbered(), "1");
}

TEST_F(CertificatePrintTest, APrintFailedAfterTheNumberIsToldAndPrintedAgainWithIt)
{
    main->currentClientId = pupil;
    std::vector<wxString> sent;
    bool printerWorks = false;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilCertificateOrdinary)),
                  test::ExpectAnswered<TFGetText>([](TFGetText&) { return int(wxID_OK); }),
                  test::ExpectAnswered<TFPrintZasw>(
                      [&](TFPrintZasw& viewer)
                      {
                          viewer.GetPrinting()->printerOutput = [&](const wxPrintDialogData&, wxPrintout*)
                          {
                              sent.push_back(viewer.GetHtml());
                              return printerWorks;
                          };
                          // Numbered, then the printer fails: the number is told.
                          wxCommandEvent direct(wxEVT_TOOL, TFPrint::ToolPrintDirect);
                          wxTEST_DIALOG(viewer.ProcessWindowEvent(direct),
                                        test::BoxStartingWith(L"Zaświadczenie otrzymało numer "));
                          EXPECT_EQ(Numbered(), "1");
                          EXPECT_FALSE(viewer.GetNumber().empty());
                          // Printed again (the print dialog's OK): the same number, no second one.
                          printerWorks = false;
                          wxTEST_DIALOG(EXPECT_FALSE(viewer.Print()),
                                        test::BoxContaining(L"numer się nie zmieni"));
                          printerWorks = true;
                          EXPECT_TRUE(viewer.Print());
                          EXPECT_EQ(Numbered(), "1");
                          return int(wxID_OK);
                      }));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1], sent[0]);
    EXPECT_EQ(sent[2], sent[0]);
    EXPECT_FALSE(sent[0].Contains("#NUMER#")) << sent[0];
}
