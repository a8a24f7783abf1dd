// Envelopes through the real engine: the side tree's "Koperta" of a pupil
// asks the size, the engine lays the envelope out as a page document and
// the report writer previews it on the envelope's paper, in landscape.
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/PrintDocumentHook.h"
#include "core/ProgramTempFolder.h"
#include "core/TEngineQuery.h"
#include "people/TFKoperta.h"
#include "reports/ReportDocumentHandler.h"
#include "reports/ReportPreviewFrame.h"
#include "reports/myReport.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PdfFacts.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <wx/radiobox.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
std::string RunTool(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}

// Pages and page size of a PDF file, as "pages|width x height".
std::string PdfPages(const wxString& pdf)
{
    const std::string info = RunTool("pdfinfo '" + std::string(pdf.utf8_str()) + "'");
    const size_t pages = info.find("Pages:");
    const size_t size = info.find("Page size:");
    if (pages == std::string::npos || size == std::string::npos)
        return info;
    const size_t from = info.find_first_not_of(' ', size + 10);
    const size_t to = info.find(" pts", from);
    return std::to_string(std::stoi(info.substr(pages + 6))) + "|" + info.substr(from, to - from);
}

ReportPreviewFrame* FindPreview()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<ReportPreviewFrame*>(window); frame && !frame->IsBeingDeleted())
            return frame;
    return nullptr;
}

class EnvelopeTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        Sql("INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE, A_ULICA, A_NR_DOMU, A_NR_LOKALU, A_KOD, "
            "A_MIEJSCOWOSC) "
            "VALUES (1, 'Nowak <&>', 'Ewa', 'Długa', '5', '2', '26-600', 'Radom'), "
            "(2, 'Lis', 'Jan', '', '', '', '25-001', 'Kielce'); "
            "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS) VALUES (5, 1, 3, 1), (6, 2, 16, 1)");
        ASSERT_TRUE(LoadDictionaries());
        RegisterReportWriter(); // as at start-up
    }
    void TearDown() override
    {
        PrintDocumentHook().Set(nullptr);
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    TempConfigStore config;
};

TEST_F(EnvelopeTest, APupilsEnvelopeFromTheSideTreeIsPreviewedAndPrintsToPdfInLandscape)
{
    ASSERT_TRUE(PrintDocumentHook().IsSet());
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->currentClientId = 5;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilEnvelope)),
                  ExpectAnswered<TFKoperta>(
                      [](TFKoperta& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), "Rodzaj koperty");
                          EXPECT_EQ(dialog.kindChoice->GetSelection(), 0);
                          dialog.kindChoice->SetSelection(2);
                          EXPECT_TRUE(dialog.Confirm());
                          EXPECT_EQ(dialog.GetEnvelopeKind(), 7);
                          return wxID_OK;
                      }));
    ReportPreviewFrame* preview = FindPreview();
    ASSERT_NE(preview, nullptr);
    auto* report = dynamic_cast<myReport*>(preview->GetWriter());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetPageCount(), 1);
    const wxString pdf = ProgramTempFile("koperta", "pdf");
    ASSERT_TRUE(report->PrintToFile(pdf));
    // A4 turned on its side: wider than high.
    EXPECT_EQ(PdfPages(pdf), "1|841.89 x 595.276");
    const std::string text = RunTool("pdftotext '" + std::string(pdf.utf8_str()) + "' -");
    EXPECT_NE(text.find("Ewa Nowak <&>"), std::string::npos) << text;
    EXPECT_NE(text.find("Długa 5/2"), std::string::npos) << text;
    EXPECT_NE(text.find("26-600 Radom"), std::string::npos) << text;
    const test::PdfFacts facts = test::ReadPdfFacts(pdf);
    EXPECT_FALSE(facts.fonts.empty());
    EXPECT_TRUE(facts.notEmbedded.empty()) << facts.notEmbedded.front();
    EXPECT_EQ(test::FirstMissingInOrder(facts.text, {"Ewa Nowak <&>", "Długa 5/2", "26-600 Radom"}), "");
    preview->Close(true);
    test::CloseTestMainWindow(main);
}

TEST_F(EnvelopeTest, ChooseOnlyAndTheListFormGiveOnePagePerPersonOnTheSmallEnvelope)
{
    // Choose-only: the size comes back and nothing is sent.
    auto* dialog = new TFKoperta(nullptr);
    dialog->SetChooseOnly();
    dialog->kindChoice->SetSelection(1);
    EXPECT_TRUE(dialog->Confirm());
    EXPECT_EQ(dialog->GetEnvelopeKind(), 6);
    dialog->Destroy();

    TEngineQuery query;
    ASSERT_TRUE(query.Execute(TFKoperta::EnvelopeListCommand(
        "<LISTA><KLIENT ID_KLIENT=\"5\" /><KLIENT ID_KLIENT=\"6\" /><KLIENT ID_KLIENT=\"5\" /></LISTA>", 5)));
    myReport report(nullptr);
    ASSERT_TRUE(report.BuildFromText(query.GetText()));
    EXPECT_EQ(report.GetPageCount(), 2);
    const wxString pdf = ProgramTempFile("koperty", "pdf");
    ASSERT_TRUE(report.PrintToFile(pdf));
    // 161 x 114 mm in points.
    EXPECT_EQ(PdfPages(pdf), "2|456.378 x 323.15");
    // Every line of every page, not only the first of each.
    const std::string text = RunTool("pdftotext '" + std::string(pdf.utf8_str()) + "' -");
    EXPECT_NE(text.find("25-001 Kielce"), std::string::npos) << text;
    EXPECT_NE(text.find("26-600 Radom"), std::string::npos) << text;

    // An unknown size and a person who does not exist are refused.
    wxTEST_DIALOG(EXPECT_FALSE(query.Execute(TFKoperta::EnvelopeCommand(5, 9))), BoxStartingWith(""));
    wxTEST_DIALOG(EXPECT_FALSE(query.Execute(TFKoperta::EnvelopeCommand(99, 5))), BoxStartingWith(""));
}
} // namespace
