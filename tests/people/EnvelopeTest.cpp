// Envelopes through the real engine: the side tree's "Koperta" of a pupil
// asks the size, the engine lays the envelope out as a page document and
// the report writer previews it on the envelope's paper, in landscape.
#include "core/CommandIds.h"
#include "core/CommandText.h"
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
#include "tests/support/PersonThroughCommand.h"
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
// Runs the command through the shell and returns what it wrote to standard output. The exit status
// is not passed on, so a tool that cannot run shows up in the callers as text their checks do not
// find.
std::string RunTool(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        size_t got = 0;
        // The byte count from fread drives the append, so output longer than the 4096-byte buffer
        // is gathered piece by piece.
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}

// Pages and page size of a PDF file, as "pages|width x height".
std::string PdfPages(const wxString& pdf)
{
    // The single quotes keep a path with spaces one argument for the shell.
    const std::string info = RunTool("pdfinfo '" + std::string(pdf.utf8_str()) + "'");
    const size_t pages = info.find("Pages:");
    const size_t size = info.find("Page size:");
    // Without either label the raw output is returned, so the failed comparison shows what pdfinfo
    // said instead.
    if (pages == std::string::npos || size == std::string::npos)
        return info;
    // "Page size:" is ten characters long, so the search starts right behind the label and skips
    // the padding. From "841.89 x 595.276 pts (A4)" the part before " pts" is kept.
    const size_t from = info.find_first_not_of(' ', size + 10);
    const size_t to = info.find(" pts", from);
    // "Pages:" is six characters long; stoi skips the blanks after it and stops at the line's end.
    return std::to_string(std::stoi(info.substr(pages + 6))) + "|" + info.substr(from, to - from);
}

// The preview is not handed back by the command that opens it, so it is looked up among the
// top-level windows. One already on its way to deletion may still be listed and is passed over;
// null means that none is open.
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
        // A skip or a fatal failure in the base SetUp returns only from that method, so it has to
        // be asked about here.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        // A pupil and a resident with their addresses, saved by their record
        // windows' transactions.
        ewa =
            AddPersonThroughCommand("UCZEN", "Nowak <&>", "Ewa", "TYP=\"3\" STATUS=\"1\"",
                                    wxString::FromUTF8("A_ULICA=\"Długa\" A_NR_DOMU=\"5\" A_NR_LOKALU=\"2\" "
                                                       "A_KOD=\"26-600\" A_MIEJSCOWOSC=\"Radom\""));
        jan = AddPersonThroughCommand("MIESZKANIEC", "Lis", "Jan", "STATUS=\"1\"",
                                      "A_KOD=\"25-001\" A_MIEJSCOWOSC=\"Kielce\"");
        // Zero stands for a person who was not saved.
        ASSERT_TRUE(ewa && jan);
        ASSERT_TRUE(LoadDictionaries());
        RegisterReportWriter(); // as at start-up
    }
    void TearDown() override
    {
        // Takes back what RegisterReportWriter set, so no later test finds the writer through the
        // hook. TearDown also runs after a SetUp that stopped early, hence the check of the store
        // below.
        PrintDocumentHook().Set(nullptr);
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    TempConfigStore config;
    long ewa = 0, jan = 0;
};

TEST_F(EnvelopeTest, APupilsEnvelopeFromTheSideTreeIsPreviewedAndPrintsToPdfInLandscape)
{
    ASSERT_TRUE(PrintDocumentHook().IsSet());
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    // Has to be set before the dispatch, which passes nothing but the command's id.
    main->currentClientId = ewa;
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilEnvelope)),
                  ExpectAnswered<TFKoperta>(
                      [](TFKoperta& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), "Rodzaj koperty");
                          EXPECT_EQ(dialog.kindChoice->GetSelection(), 0);
                          // The choice's position is not the kind itself: position 2 comes back as
                          // kind 7 here, and position 1 as kind 6 in the next test.
                          dialog.kindChoice->SetSelection(2);
                          EXPECT_TRUE(dialog.Confirm());
                          EXPECT_EQ(dialog.GetEnvelopeKind(), 7);
                          return wxID_OK;
                      }));
    // The preview outlives the dispatch as an ordinary frame, so it is looked for once the size
    // dialog has been answered.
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
    // The surname carries markup characters on purpose: they must reach the paper as text, through
    // both the engine's document and the report writer.
    EXPECT_NE(text.find("Ewa Nowak <&>"), std::string::npos) << text;
    EXPECT_NE(text.find("Długa 5/2"), std::string::npos) << text;
    EXPECT_NE(text.find("26-600 Radom"), std::string::npos) << text;
    const test::PdfFacts facts = test::ReadPdfFacts(pdf);
    EXPECT_FALSE(facts.fonts.empty());
    // The message is built only when the expectation fails, that is with a non-empty list, so
    // front() has an element to return.
    EXPECT_TRUE(facts.notEmbedded.empty()) << facts.notEmbedded.front();
    // The searches above accept the three lines in any order; this one asks for name, street and
    // town from top to bottom.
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
    // Ewa is listed twice around Jan. Three entries must still give two pages, one for each
    // person.
    ASSERT_TRUE(query.Execute(TFKoperta::EnvelopeListCommand(
        FormatCommand("<LISTA><KLIENT ID_KLIENT=\"%ld\" /><KLIENT ID_KLIENT=\"%ld\" /><KLIENT "
                      "ID_KLIENT=\"%ld\" /></LISTA>",
                      ewa, jan, ewa),
        5)));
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
    wxTEST_DIALOG(EXPECT_FALSE(query.Execute(TFKoperta::EnvelopeCommand(ewa, 9))), BoxStartingWith(""));
    wxTEST_DIALOG(EXPECT_FALSE(query.Execute(TFKoperta::EnvelopeCommand(999999, 5))), BoxStartingWith(""));
}
} // namespace
