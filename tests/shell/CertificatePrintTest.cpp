// "Zaświadczenia/Zwykłe/Wydanie" of a pupil's page on the real engine: the
// remark asked, the certificate shown unnumbered; a print that never starts
// numbers nothing (no print service; "Print to File" only, the print
// dialog cancelled); the number is given as the print begins (after the print
// dialog's OK), so a certificate another workstation prints meanwhile takes
// its own, and the paper shows the one in the history; a print that fails
// after the number is given says so, and the next print takes the same
// number. On the system's print server too, when it is installed.
#include "commands/SideTreeDispatcher.h"
#include "controls/TFGetText.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "shell/TFPrintPrev.h"
#include "shell/TFPrintZasw.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PdfPrint.h"
#include "tests/support/PrintBackends.h"
#include "tests/support/PrintServer.h"
#include "tests/support/RealDialogs.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <gtk/gtkunixprint.h>
#include <optional>
#include <vector>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/printdlg.h>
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
    // The printed certificate kept last in the history: its description and text.
    std::string LastKept(const char* column)
    {
        return Scalar((std::string("SELECT ") + column +
                       " FROM HISTORIA WHERE TABELA = 'KLIENT*ZASW' ORDER BY ID_HISTORIA DESC LIMIT 1")
                          .c_str());
    }

    // A printer standing in for the toolkit's: the print dialog (when shown)
    // answered with OK, the printout printed onto the pages of a PDF file as
    // a printer prints it; the text of those pages kept, the print answered
    // with printerWorks.
    void StandInPrinter(TFPrintZasw& viewer)
    {
        viewer.GetPrinting()->printerOutput = [this](wxPrintDialogData&, wxPrintout& printout, bool prompt)
        {
            prompts.push_back(prompt);
            const wxString pdf = wxFileName::CreateTempFileName("zasw") + ".pdf";
            const bool printed = test::PrintToPdf(printout, pdf, wxSize(210, 297));
            pages.push_back(printed ? test::PdfText(pdf) : wxString());
            wxRemoveFile(pdf);
            wxRemoveFile(pdf.BeforeLast('.'));
            return printed && printerWorks;
        };
    }
    // The shown certificate's remark asked and answered, the viewer ready.
    bool Prepare(TFPrintZasw& viewer)
    {
        viewer.SetPagePreset(3, 1);
        bool prepared = false;
        wxTEST_DIALOG(prepared = viewer.PrepareCertificate(TreePupilCertificateOrdinary, pupil),
                      test::ExpectAnswered<TFGetText>([](TFGetText&) { return int(wxID_OK); }));
        return prepared;
    }
    // The number printed on a page ("Nr n/yyyy"); empty when none.
    static wxString PrintedNumber(const wxString& page)
    {
        const int at = page.Find("Nr ");
        return at == wxNOT_FOUND ? wxString() : page.Mid(at + 3).BeforeFirst('\n').Trim().Trim(false);
    }

    std::vector<bool> prompts;
    std::vector<wxString> pages;
    bool printerWorks = true;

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
                          // Shown, it has no number yet: only its mark.
                          EXPECT_TRUE(viewer.GetHtml().Contains("#NUMER#")) << viewer.GetHtml();
                          wxCommandEvent print(wxEVT_TOOL, wxID_OK);
                          wxCommandEvent direct(wxEVT_TOOL, TFPrint::ToolPrintDirect);
                          // No print service: the print never starts, nothing is numbered.
                          std::optional<test::ScopedPrintBackends> backends(std::in_place, "");
                          wxTEST_DIALOG(viewer.ProcessWindowEvent(print),
                                        test::BoxStartingWith(L"Nie znaleziono drukarki: usługa"));
                          // Only "Print to File": "Drukuj" reaches the print dialog (cancelled
                          // there, nothing is numbered); a direct print, which cannot choose a
                          // file, is told it needs a printer.
                          backends.emplace("file");
                          wxTEST_DIALOG(viewer.ProcessWindowEvent(print),
                                        test::ExpectAnswered<wxPrintDialogBase>(
                                            [](wxPrintDialogBase&) { return int(wxID_CANCEL); }));
                          wxTEST_DIALOG(viewer.ProcessWindowEvent(direct),
                                        test::BoxStartingWith(
                                            L"Nie znaleziono drukarki: wydruk bezpośredni wymaga drukarki"));
                          backends.emplace("");
                          wxTEST_DIALOG(viewer.ProcessWindowEvent(direct),
                                        test::BoxStartingWith(L"Nie znaleziono drukarki: usługa"));
                          backends.reset();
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
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilCertificateOrdinary)),
                  test::ExpectAnswered<TFGetText>([](TFGetText&) { return int(wxID_OK); }),
                  test::ExpectAnswered<TFPrintZasw>(
                      [&](TFPrintZasw& viewer)
                      {
                          StandInPrinter(viewer);
                          // Numbered, then the printer fails: the number is told.
                          printerWorks = false;
                          wxCommandEvent direct(wxEVT_TOOL, TFPrint::ToolPrintDirect);
                          wxTEST_DIALOG(viewer.ProcessWindowEvent(direct),
                                        test::BoxStartingWith(L"Zaświadczenie otrzymało numer "));
                          EXPECT_EQ(Numbered(), "1");
                          EXPECT_FALSE(viewer.GetNumber().empty());
                          // Printed again: the same number, no second one.
                          wxTEST_DIALOG(EXPECT_FALSE(viewer.Print()),
                                        test::BoxContaining(L"numer się nie zmieni"));
                          printerWorks = true;
                          EXPECT_TRUE(viewer.Print());
                          EXPECT_EQ(Numbered(), "1");
                          return int(wxID_OK);
                      }));
    ASSERT_EQ(pages.size(), 3u);
    if (pages[0].empty())
        GTEST_SKIP() << "no PDF output or pdftotext here";
    const wxString number = PrintedNumber(pages[0]);
    EXPECT_TRUE(number.StartsWith("1/")) << pages[0];
    EXPECT_EQ(PrintedNumber(pages[1]), number);
    EXPECT_EQ(PrintedNumber(pages[2]), number);
    EXPECT_NE(LastKept("OPIS").find(" nr " + number.ToStdString()), std::string::npos) << LastKept("OPIS");
}

TEST_F(CertificatePrintTest, PrintDialogPrintsWithTheNumberGivenAtPrintingNotAtShowing)
{
    TFPrintZasw viewer(main);
    ASSERT_TRUE(Prepare(viewer));
    StandInPrinter(viewer);
    EXPECT_EQ(Numbered(), "0");
    // Meanwhile another workstation prints a certificate: it takes number 1.
    ASSERT_TRUE(OtherWorkstation(FormatCommand("<ZASWIADCZENIE TYP=\"ZWYKLE_ZATW\" ID_KLIENT=\"%ld\"><TEKST>"
                                               "%s</TEKST></ZASWIADCZENIE>",
                                               pupil, wxString("<p>Nr #NUMER#</p>"))));
    EXPECT_EQ(Numbered(), "1");
    // "Drukuj", the print dialog's OK: the certificate is numbered 2 then,
    // and the paper says so as the history does.
    wxCommandEvent print(wxEVT_TOOL, wxID_OK);
    viewer.ProcessWindowEvent(print);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(prompts[0]);
    EXPECT_EQ(viewer.GetReturnCode(), wxID_OK);
    EXPECT_EQ(Numbered(), "2");
    EXPECT_TRUE(viewer.GetNumber().StartsWith("2/")) << viewer.GetNumber();
    EXPECT_NE(LastKept("OPIS").find(" nr " + viewer.GetNumber().ToStdString()), std::string::npos);
    const std::string kept = LastKept("TEKST");
    EXPECT_NE(kept.find("Nr " + viewer.GetNumber().ToStdString()), std::string::npos) << kept;
    EXPECT_EQ(kept.find("#NUMER#"), std::string::npos) << kept;
    if (pages[0].empty())
        GTEST_SKIP() << "no PDF output or pdftotext here";
    EXPECT_EQ(PrintedNumber(pages[0]), viewer.GetNumber()) << pages[0];
}

TEST_F(CertificatePrintTest, HistoryNamesThePrintedCertificatesKindByItsCaption)
{
    TFPrintZasw viewer(main);
    ASSERT_TRUE(Prepare(viewer));
    StandInPrinter(viewer);
    wxCommandEvent print(wxEVT_TOOL, wxID_OK);
    viewer.ProcessWindowEvent(print);
    ASSERT_EQ(Numbered(), "1");
    main->currentClientId = pupil;
    ASSERT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilCertificateHistory));
    const wxString page = main->GetStartPage()->GetHtml();
    EXPECT_TRUE(page.Contains(wxString::FromUTF8("<td>Zwykłe</td>"))) << page;
    EXPECT_FALSE(page.Contains("ZWYKLE")) << page;
}

namespace
{
// Presses the print dialog's "Drukuj" once it shows the printer selected.
gboolean CertificatePrintAnswerDialog(gpointer data)
{
    auto* answered = static_cast<bool*>(data);
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
    {
        if (!GTK_IS_PRINT_UNIX_DIALOG(item->data) || !gtk_widget_get_visible(GTK_WIDGET(item->data)))
            continue;
        GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(item->data));
        if (printer && wxString::FromUTF8(gtk_printer_get_name(printer)) == test::PrintServer::Printer)
        {
            gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_OK);
            *answered = true;
        }
    }
    g_list_free(windows);
    return *answered ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}
} // namespace

TEST_F(CertificatePrintTest, PrintedOnThePrintServerThroughTheDialogAndDirectly)
{
    test::PrintServer server;
    if (!server.Started())
        GTEST_SKIP() << server.Problem().ToStdString();
    TFPrintZasw viewer(main);
    ASSERT_TRUE(Prepare(viewer));
    viewer.GetPrinting()->GetPrintData()->SetPrinterName(test::PrintServer::Printer);
    test::ScopedRealDialogs real;
    // "Drukuj" and the print dialog's own "Drukuj".
    bool answered = false;
    const guint timer = g_timeout_add(100, &CertificatePrintAnswerDialog, &answered);
    wxCommandEvent print(wxEVT_TOOL, wxID_OK);
    viewer.ProcessWindowEvent(print);
    if (!answered)
        g_source_remove(timer);
    EXPECT_TRUE(answered);
    EXPECT_EQ(viewer.GetReturnCode(), wxID_OK);
    EXPECT_EQ(Numbered(), "1");
    const wxString first = server.TakeJobText();
    EXPECT_EQ(PrintedNumber(first), viewer.GetNumber()) << first;
    EXPECT_TRUE(first.Contains("Piotr Nowak")) << first;

    // "Drukuj bezpośrednio" of the next certificate: no dialog, the next number.
    TFPrintZasw next(main);
    ASSERT_TRUE(Prepare(next));
    next.GetPrinting()->GetPrintData()->SetPrinterName(test::PrintServer::Printer);
    wxCommandEvent direct(wxEVT_TOOL, TFPrint::ToolPrintDirect);
    next.ProcessWindowEvent(direct);
    EXPECT_EQ(next.GetReturnCode(), wxID_OK);
    EXPECT_EQ(Numbered(), "2");
    EXPECT_TRUE(next.GetNumber().StartsWith("2/")) << next.GetNumber();
    const wxString second = server.TakeJobText();
    EXPECT_EQ(PrintedNumber(second), next.GetNumber()) << second;

    // A print given up as it begins sends the printer nothing.
    TFPrint plain(main);
    plain.SetHtml("<html><body><p>Nie do druku</p></body></html>");
    plain.GetPrinting()->GetPrintData()->SetPrinterName(test::PrintServer::Printer);
    bool asked = false;
    plain.GetPrinting()->beforePrint = [&asked](wxString&) { return !(asked = true); };
    EXPECT_FALSE(plain.PrintDirect());
    EXPECT_TRUE(asked);
    EXPECT_EQ(server.TakeJobText(3), "");
}
