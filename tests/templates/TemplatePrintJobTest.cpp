// Form printouts through the print-position dialog: one print's paper,
// shifts and scale into a PDF through GTK printing, and a printout that was
// not printed is never recorded.
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/PrintDocumentHook.h"
#include "core/PrintoutViewerHook.h"
#include "core/ProgramTempFolder.h"
#include "core/TEngineQuery.h"
#include "core/XmlTextHelpers.h"
#include "forms/templateprint/TFUstWydrukForm.h"
#include "forms/templateprint/TTemplatePrint.h"
#include "lists/TPrintToolbar.h"
#include "reports/ReportDocumentHandler.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PdfFacts.h"
#include "tests/support/RealEngine.h"
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <wx/filefn.h>
#include <wx/testing.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
// Returns what the command writes to its standard output, or an empty string if it cannot be
// started. The exit code is not looked at, so a failed tool shows itself only by output the
// callers cannot parse.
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

// Page size in whole millimetres, as pdfinfo reports it in points.
std::set<int> PageMm(const wxString& pdf)
{
    // The set has no order, so a page matches whether it is upright or turned. A size that cannot
    // be read gives an empty set, which equals no expected size.
    const std::string info = RunTool("pdfinfo '" + std::string(pdf.utf8_str()) + "'");
    double w = 0, h = 0;
    const size_t at = info.find("Page size:");
    if (at == std::string::npos || std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h) != 2)
        return {};
    // There are 72 points and 25.4 mm to an inch: 595 x 842 points give 209.9 x 297.04, rounded to
    // 210 x 297.
    return {int(std::lround(w / 72 * 25.4)), int(std::lround(h / 72 * 25.4))};
}

// The word's top left corner in points (pdftotext -bbox).
bool WordAt(const wxString& pdf, const std::string& word, double& x, double& y)
{
    const std::string page = RunTool("pdftotext -bbox '" + std::string(pdf.utf8_str()) + "' -");
    // Finds the word's text first and then steps back to the nearest opening tag, which holds its
    // coordinates. Only a whole word matches, and the first one on the page is taken.
    const size_t end = page.find(">" + word + "</word>");
    const size_t start = end == std::string::npos ? end : page.rfind("<word", end);
    return start != std::string::npos &&
           std::sscanf(page.c_str() + start, "<word xMin=\"%lf\" yMin=\"%lf\"", &x, &y) == 2;
}

// The caller owns the tree and must keep it alive while a dialog prints it, because the dialogs
// are handed a plain pointer.
std::unique_ptr<wxXmlNode> Document(const wxString& text)
{
    auto root = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "DATA");
    EXPECT_TRUE(ParseXmlString(text, *root));
    return root;
}

// The second field has Polish letters, so the embedded fonts and the extracted text are checked
// for more than plain ASCII.
const wxString kForm = wxString::FromUTF8("<DATA><RAPORT><MARGINES x='10' y='10'/><FONT rozmiar='12'/>"
                                          "<POLE x='30' y='40' s='80' w='6'>Kowalski</POLE>"
                                          "<POLE x='30' y='50' s='80' w='6'>Łódź, ul. Źródlana 5</POLE>"
                                          "</RAPORT></DATA>");

class TemplatePrintJobTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // The report writer is registered after the engine is up and before any test prints.
        RegisterReportWriter();
    }

    long NewTemplate()
    {
        TEngineQuery q;
        long id = 0;
        EXPECT_TRUE(q.SetId("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" OPIS=\"Umowa\" "
                            "ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" FORMAT=\"4\" HISTORIA=\"0\" KOPERTA=\"0\" "
                            "PARINT1=\"0\" ID_WZORZEC_SER=\"0\"/><TEKST><![CDATA[t]]></TEKST></WZORZEC>",
                            id));
        return id;
    }

    // The id starts at -1, so a query that leaves it alone cannot pass for "nothing recorded",
    // which is 0.
    long HelpTextOf(long templateId)
    {
        TEngineQuery q;
        long id = -1;
        EXPECT_TRUE(
            q.GetId(FormatCommand("<TEKST TYP_AKCJI=\"ID\" ID_ELEMENT=\"%ld\" TYP=\"7\"/>", templateId), id));
        return id;
    }
};

TEST_F(TemplatePrintJobTest, FormGoesOnItsOwnPaperShiftedAndTheNextReportIsA4)
{
    // One document serves all three prints, so any difference between the files comes from the
    // settings alone.
    const auto document = Document(kForm);
    PrinterSettings envelope;
    envelope.PAPID = 6; // 114 x 224 mm
    envelope.valid = true;
    const wxString plain = ProgramTempFile("plain", "pdf");
    const wxString shifted = ProgramTempFile("shifted", "pdf");
    {
        TFUstWydrukForm dialog(nullptr);
        dialog.ApplyPageSettings(envelope);
        dialog.SetOutputFile(plain);
        ASSERT_EQ(dialog.PrintDirect(document.get()), PrintOutcome::Printed);
    }
    {
        TFUstWydrukForm dialog(nullptr);
        dialog.ApplyPageSettings(envelope);
        dialog.SetOutputFile(shifted);
        // Both a decimal comma and a plain whole number are entered, and a negative shift moves
        // the print to the left. ChangeValue sends no change event, so the shifts are taken from
        // the controls when printing.
        dialog.GetShiftXCtrl()->ChangeValue("-5,00");
        dialog.GetShiftYCtrl()->ChangeValue("3");
        ASSERT_EQ(dialog.PrintDirect(document.get()), PrintOutcome::Printed);
    }
    EXPECT_EQ(PageMm(plain), (std::set<int>{114, 224}));
    const test::PdfFacts facts = test::ReadPdfFacts(plain);
    EXPECT_FALSE(facts.fonts.empty());
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(facts.notEmbedded.empty()) << facts.notEmbedded.front();
    EXPECT_EQ(test::FirstMissingInOrder(facts.text, {"Kowalski", "Łódź,", "Źródlana"}), "") << facts.text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(WordAt(plain, "Kowalski", x0, y0));
    ASSERT_TRUE(WordAt(shifted, "Kowalski", x1, y1));
    // One millimetre is about 2.83 points, so -5 mm is -14.17 points and 3 mm is 8.50. Comparing
    // the two prints cancels out margins and the field's own position; half a point, about 0.18
    // mm, is left for rounding.
    const double mm = 72 / 25.4;
    EXPECT_NEAR(x1 - x0, -5 * mm, 0.5);
    EXPECT_NEAR(y1 - y0, 3 * mm, 0.5);

    // The envelope was this print's own: the next report without a page
    // set-up of its own is A4.
    const wxString next = ProgramTempFile("next", "pdf");
    PrintJobOptions plainJob;
    plainJob.pdfFile = next;
    ASSERT_EQ(RunPrintJob(nullptr, *document, PrintDocumentAction::PrintDirect, plainJob),
              PrintOutcome::Printed);
    EXPECT_EQ(PageMm(next), (std::set<int>{210, 297}));
}

TEST_F(TemplatePrintJobTest, OnlyAPrintedFormIsRecorded)
{
    const long templateId = NewTemplate();
    ASSERT_GT(templateId, 0);
    const auto document = Document(kForm);
    // The same command is given to each dialog below. It saves a text of type 7 for the template,
    // which is what HelpTextOf looks for.
    const wxString record =
        FormatCommand("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"7\" ID_ELEMENT=\"%ld\" >"
                      "<TEKST><![CDATA[wydrukowano]]></TEKST></TEKST_NOWY></TEKST>",
                      templateId);
    const wxString pdf = ProgramTempFile("form", "pdf");
    wxRemoveFile(pdf); // made empty by the temporary folder; a print makes it again

    {
        // "Nie" to the question: nothing printed, nothing recorded, 5101.
        TFUstWydrukForm dialog(nullptr);
        // This print starts from the toolbar, not from PrintDirect, so the dialog must be given
        // the document beforehand.
        dialog.SetDocument(document.get());
        dialog.SetOutputFile(pdf);
        dialog.SetQuestion("Czy drukować?");
        dialog.SetSaveCommand(record);
        wxTEST_DIALOG(
            {
                wxCommandEvent print(wxEVT_TOOL, wxID_OK);
                dialog.Show();
                dialog.GetToolbar()->GetEventHandler()->ProcessEvent(print);
            },
            wxExpectModal<wxMessageDialog>(wxNO).Describe("the question"));
        EXPECT_FALSE(dialog.IsSaved());
        EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    }
    EXPECT_FALSE(wxFileExists(pdf));
    {
        // Writes switched off: refused before the printer is reached.
        TFUstWydrukForm dialog(nullptr);
        dialog.SetOutputFile(pdf);
        dialog.SetSaveCommand(record);
        // This switch is shared by the whole program, so it is turned back on before the outcome
        // is checked and the later cases can write again.
        WritesAllowed = false;
        // Starts as the wrong answer, so the check below passes only if PrintDirect really
        // returned Cancelled.
        PrintOutcome outcome = PrintOutcome::Printed;
        wxTEST_DIALOG(outcome = dialog.PrintDirect(document.get()),
                      test::BoxStartingWith(wxString::FromUTF8("Zapis do bazy danych nie jest możliwy")));
        WritesAllowed = true;
        EXPECT_EQ(outcome, PrintOutcome::Cancelled);
    }
    EXPECT_FALSE(wxFileExists(pdf));
    {
        // A print that fails records nothing.
        TFUstWydrukForm dialog(nullptr);
        // The folder "brak" does not exist, so the PDF cannot be created and the print itself
        // fails.
        dialog.SetOutputFile(ProgramTempFolder() + "/brak/folderu.pdf");
        dialog.SetSaveCommand(record);
        EXPECT_EQ(dialog.PrintDirect(document.get()), PrintOutcome::Failed);
        EXPECT_FALSE(dialog.IsSaved());
    }
    // Asked once after all three attempts: neither the refusal, the switched-off writes nor the
    // failed print left a text behind.
    EXPECT_EQ(HelpTextOf(templateId), 0);
    {
        // The same file and command as before, now with a print that succeeds. It shows that the
        // command works and that the earlier cases recorded nothing because nothing was printed.
        TFUstWydrukForm dialog(nullptr);
        dialog.SetOutputFile(pdf);
        dialog.SetSaveCommand(record);
        EXPECT_EQ(dialog.PrintDirect(document.get()), PrintOutcome::Printed);
        EXPECT_TRUE(dialog.IsSaved());
    }
    EXPECT_NE(HelpTextOf(templateId), 0);
}
// The viewer's print cannot be driven here: it answers as the operator's
// print dialog would, and only a printed printout reaches the history.
TEST_F(TemplatePrintJobTest, HistoryFollowsOnlyAPrintedHtmlPrintout)
{
    long pupil = 0, templateId = 0;
    {
        TEngineQuery q;
        ASSERT_TRUE(
            q.SetId("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Ewa\"/>"
                    "<KLIENT_NOWY ID_KATEGORIA=\"0\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                    pupil));
        // HISTORIA is 1 here, so this template keeps a history, and its text prints the surname so
        // that the right pupil can be recognised.
        ASSERT_TRUE(
            q.SetId("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" OPIS=\"Karta\" "
                    "ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" FORMAT=\"1\" HISTORIA=\"1\" KOPERTA=\"0\" "
                    "PARINT1=\"0\" ID_WZORZEC_SER=\"0\"/><TEKST><![CDATA[<p>{{NAZWISKO}}</p>]]></TEKST>"
                    "</WZORZEC>",
                    templateId));
    }
    // Counts the pupil's rows in the template's own history table, named by the id padded to five
    // digits: template 42 has W00042. An answer without a TABLE node counts as zero rows.
    const auto entries = [&]
    {
        TEngineQuery q;
        EXPECT_TRUE(q.Execute(
            wxString::Format("<HISTORIA_LISTA TABELA=\"W%05ld\" ID_ELEMENT=\"%ld\"/>", templateId, pupil)));
        const wxXmlNode* table = q.FindNode("TABLE");
        int rows = 0;
        for (const wxXmlNode* row = table ? table->GetChildren() : nullptr; row; row = row->GetNext())
            ++rows;
        return rows;
    };
    // Both viewers below hold this by reference, so the loop changes their answer without setting
    // them again.
    int answer = wxID_CANCEL;
    wxString shown;
    PrintoutResultViewerHook().Set(
        [&](wxWindow*, const wxString& html, int, int)
        {
            shown = html;
            return answer;
        });
    // Both hooks are set, so the printout is caught whether or not it comes with printer settings.
    PrintoutSettingsResultViewerHook().Set(
        [&](wxWindow*, const wxString& html, const PrinterSettings&)
        {
            shown = html;
            return answer;
        });
    // Cancel must come first: the row written after OK stays, and a later cancelled run would then
    // count one instead of none.
    for (int result : {wxID_CANCEL, wxID_OK})
    {
        answer = result;
        TTemplatePrint job(templateId, nullptr);
        ASSERT_TRUE(job.IsLoaded());
        job.SetElementId(pupil);
        // Emptied before each run, so the first run's text cannot satisfy the second run's check.
        shown.clear();
        // Print returns true even when the viewer is cancelled, so its result does not tell
        // whether anything was printed; only the history does.
        EXPECT_TRUE(job.Print());
        EXPECT_TRUE(shown.Contains("Nowak")) << shown;
        EXPECT_EQ(entries(), result == wxID_OK ? 1 : 0);
    }
    // The viewers refer to local variables of this test, so they are taken out before those go.
    PrintoutResultViewerHook().Set(nullptr);
    PrintoutSettingsResultViewerHook().Set(nullptr);
}
} // namespace
} // namespace szk
