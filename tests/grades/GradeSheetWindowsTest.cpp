// A pupil's grade sheet through its dialog on the real engine: the title
// page and the semestral and final halves printed into PDF files land on
// the pages and halves the rules give, a full page withholds the
// complement, the last element is regenerated and deleted; and from the
// main window's side tree "Wydruk arkusza ocen" prints the title page and a
// semestral half, also through the print dialog's "Print to File" on a
// workstation without a printer.
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/HelpViewerHook.h"
#include "core/ProgramTempFolder.h"
#include "core/SharedHelpers.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "forms/TFOkresSzkolny.h"
#include "forms/templateprint/TFUstWydrukForm.h"
#include "grades/gradesheet/TFArkuszOcen.h"
#include "grades/gradesheet/TFArkuszOcenSekcja.h"
#include "grades/gradesheet/TGradeSheetJob.h"
#include "lists/TPrintToolbar.h"
#include "reports/ReportDocumentHandler.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PdfFacts.h"
#include "tests/support/PrintBackends.h"
#include "tests/support/RealDialogSteps.h"
#include "tests/support/RealDialogs.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ShippedTemplates.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

using namespace szk;
using namespace szk::test;

namespace gradesheet_windows_test
{
// Each section in its own report; the halves placed by POLOWA.
const char* kSheetText =
    "{{#sekcja StronaTytulowa}}<RAPORT><POLE x='20' y='20' s='120' w='6'>Arkusz ocen {{NAZWISKO}}</POLE>"
    "</RAPORT>{{/sekcja}}"
    "{{#sekcja WynikiKlasyfikacjiSemestralnej}}<RAPORT><POLE x='20' y='{{jesli(POLOWA = 2, 150, 30)}}' "
    "s='120' "
    "w='6'>Semestr {{ID_OKRES}} strona {{STRONA}}</POLE></RAPORT>{{/sekcja}}"
    "{{#sekcja WynikiKlasyfikacjiKoncowej}}<RAPORT><POLE x='20' y='150' s='120' w='6'>Koniec strona "
    "{{STRONA}}"
    "</POLE></RAPORT>{{/sekcja}}"
    "{{#sekcja WynikiKlasyfikacjiKoncowejDopelnienie}}<RAPORT><POLE x='20' y='150'>XXX</POLE></RAPORT>"
    "{{/sekcja}}";
// Names the same four sections that kSheetText defines as sekcja blocks. SetUp stores this string
// as the template's POLA and kSheetText as its TEKST, so a section added to or renamed in one has
// to follow in the other.
const char* kSheetFields =
    "<SEKCJA NAZWA=\"StronaTytulowa\"/><SEKCJA NAZWA=\"WynikiKlasyfikacjiSemestralnej\"/>"
    "<SEKCJA NAZWA=\"WynikiKlasyfikacjiKoncowej\"/>"
    "<SEKCJA NAZWA=\"WynikiKlasyfikacjiKoncowejDopelnienie\"/>";

// Reads a PDF back as plain text: pdftotext gets "-" as its output, so the text comes through the
// pipe. If the command cannot run, the result is an empty string and no error is raised here; the
// callers' find() then gives npos and their expectation fails, which is why most of them also
// stream the text into the failure message.
std::string SheetPdfText(const wxString& pdf)
{
    std::string out;
    if (FILE* pipe = popen(("pdftotext '" + std::string(pdf.utf8_str()) + "' -").c_str(), "r"))
    {
        char buffer[4096];
        size_t got = 0;
        // fread returns 0 at the end of the output, and a short read is appended with its real
        // length, so text longer than the 4096-byte buffer is gathered over several rounds.
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}

// Sends the tool event straight to the toolbar's handler, so no mouse or shown window is needed.
// The event is processed synchronously: the call returns after the handler and the modal dialogs
// it opened have ended, so the callers wrap it in wxTEST_DIALOG with the answers. Sending the
// event does not look at whether the tool is enabled; tests that care ask GetToolEnabled
// themselves.
void PressSheetTool(TFArkuszOcen& sheet, int id)
{
    wxCommandEvent event(wxEVT_TOOL, id);
    sheet.GetToolbar()->GetEventHandler()->ProcessEvent(event);
}

// Fixture with one pupil, Nowak, and one form template of the grade-sheet kind, so the dialog has
// exactly one template to choose by itself. Tests that need a second template add it and load the
// list again. The print answers collect their output paths in pdfs, which the tests then read back
// as text.
class GradeSheetWindowsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be checked here before the engine is used. After this return main is still null,
        // which TearDown allows for.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(LoadDictionaries());
        RegisterReportWriter();
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
        // SessionOperator is global and outlives the test; the old id is kept so that TearDown can
        // put it back.
        keptOperator = SessionOperator.id;
        SessionOperator.id = 1;
        TEngineQuery query;
        ASSERT_TRUE(
            query.SetId("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Ewa\"/>"
                        "<KLIENT_NOWY ID_KATEGORIA=\"0\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                        pupil));
        // This test brings its own templates of the kind: the shipped ones go.
        ASSERT_TRUE(DeleteTemplatesOfKind("u.arkusz_ocen"));
        // As the template editor saves a form template of the grade-sheet kind.
        ASSERT_TRUE(query.SetId(
            wxString::Format("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.arkusz_ocen\" "
                             "ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" OPIS=\"Arkusz liceum\" FORMAT=\"4\" "
                             "HISTORIA=\"0\" KOPERTA=\"0\" PARINT1=\"0\" ID_WZORZEC_SER=\"0\" PAPID=\"9\" />"
                             "<TEKST><![CDATA[%s]]></TEKST><POLA><![CDATA[%s]]></POLA>"
                             "<WARUNEK><![CDATA[]]></WARUNEK><POMOC_TEKST><TEKST TYP_AKCJI=\"ZAPIS\">"
                             "<TEKST_NOWY TYP=\"7\" ID_ELEMENT=\"0\" ><TEKST><![CDATA[Jak drukować arkusz]]>"
                             "</TEKST></TEKST_NOWY>"
                             "</TEKST></POMOC_TEKST></WZORZEC>",
                             kSheetText, kSheetFields),
            sheetTemplate));
        // Loaded after the insert, so that the list the dialog chooses from already holds the new
        // template.
        ASSERT_TRUE(LoadTemplateList(TemplateTable, 1));
    }
    void TearDown() override
    {
        SessionOperator.id = keptOperator;
        if (main)
        {
            // The window goes first, while the configuration and the engine it was opened with are
            // still there; the base TearDown comes last. Both steps are skipped when SetUp stopped
            // before the window was made.
            CloseTestMainWindow(main);
            config.Close();
        }
        RealEngineTest::TearDown();
    }

    // The print-position dialog prints into a new PDF file.
    ExpectAnswered<TFUstWydrukForm> PrintToFile()
    {
        // The lambda runs when the dialog would be shown, not when PrintToFile() is called, so the
        // path is added to pdfs at the moment of printing. It captures this, so the answer must
        // not outlive the fixture.
        return ExpectAnswered<TFUstWydrukForm>(
            [this](TFUstWydrukForm& form)
            {
                // Each print gets its own path, and the paths stay in print order: pdfs[0] is the
                // first element printed in the test, pdfs.back() the latest.
                const wxString pdf = ProgramTempFile("arkusz", "pdf");
                pdfs.push_back(pdf);
                form.SetOutputFile(pdf);
                // The caller sees the dialog closed with OK only if the print was really done; any
                // other outcome looks like a cancelled dialog, so the element would be missing
                // from the list and the test would notice.
                return form.PrintDirect(form.GetDocument()) == PrintOutcome::Printed ? wxID_OK : wxID_CANCEL;
            });
    }

    // The section choice: the section, the semester (0 current, 1 previous,
    // 2 chosen), "Ok".
    static ExpectAnswered<TFArkuszOcenSekcja> Choose(int section, int semester)
    {
        return ExpectAnswered<TFArkuszOcenSekcja>(
            [section, semester](TFArkuszOcenSekcja& choice)
            {
                // The semester is chosen by its position in the combo, the section by its id, so
                // the sections on offer may vary from call to call without changing the answer.
                choice.GetSemesterCombo()->SetSelection(semester);
                choice.GetSectionCombo()->SelectId(section);
                // Confirms that the section was there to be selected. Without this the test would
                // go on with another choice and fail later, at a page or section name that says
                // less about the cause.
                EXPECT_EQ(choice.GetSectionCombo()->GetSelectedId(), section);
                wxCommandEvent ok(wxEVT_BUTTON, TFArkuszOcenSekcja::kOkId);
                // The dialog's own handler takes the "Ok", so its checks run as for a user. For a
                // chosen semester it opens the period dialog from within this call, which is why
                // Period() stands right after Choose() in the list of answers.
                choice.ProcessWindowEvent(ok);
                return choice.GetReturnCode();
            });
    }

    // Answers the period dialog with a typed year and a list position. Position 0 is the first
    // semester: Period("2019", 0) comes back as period 102019 in the sheet's ID_OKRES column, the
    // semester digit leading and the year at the end.
    static ExpectAnswered<TFOkresSzkolny> Period(const wxString& year, int semester)
    {
        return ExpectAnswered<TFOkresSzkolny>(
            [year, semester](TFOkresSzkolny& dialog)
            {
                dialog.GetYearField()->SetValue(year);
                dialog.GetSemesterList()->SetSelection(semester);
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                dialog.ProcessWindowEvent(ok);
                return dialog.GetReturnCode();
            });
    }

    // Collects one column over all rows, in list order. It walks the list's own recordset and
    // leaves it at the end, so a test selects a row again with SelectRow before it presses a tool
    // that works on a row.
    static std::vector<wxString> Cells(TFArkuszOcen& dialog, const char* column)
    {
        std::vector<wxString> out;
        TEngineRecordset* rows = dialog.GetList()->GetRecordset();
        for (rows->First(); !rows->Eof(); rows->Next())
            out.push_back(rows->GetField(column, TFieldNameKind::Original));
        return out;
    }

    TempConfigStore config;
    TMain* main = nullptr;
    long keptOperator = 0;
    long pupil = 0;
    long sheetTemplate = 0;
    // Paths of the printed files in print order; a regenerated element adds a new path and does
    // not replace its old one.
    std::vector<wxString> pdfs;
};

// Fills a sheet element by element and checks after each stage what the rules made of it. The
// steps depend on each other: page 3 can only be full, and the final results can only be the last
// element, because of the prints before them.
TEST_F(GradeSheetWindowsTest, HalvesAndFinalLandOnTheirPagesAndTheLastElementIsRedoneAndDeleted)
{
    // The dialog is not shown modally here; its tools are pressed directly, so only the dialogs it
    // opens in turn need answers.
    TFArkuszOcen dialog(main);
    ASSERT_TRUE(dialog.SetPupil(pupil));
    EXPECT_EQ(dialog.GetTemplateCombo()->GetSelectedId(), sheetTemplate);
    const long current = dialog.GetCurrentPeriod();
    const long previous = dialog.GetPreviousPeriod();
    // The title page is listed with period 0, so a missing period of 0 could not be told from it
    // in the ID_OKRES check below.
    ASSERT_NE(current, 0);
    ASSERT_NE(previous, 0);

    // The title page, then the first half for the previous semester.
    wxTEST_DIALOG(PressSheetTool(dialog, ListToolAdd),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("the title page question"), PrintToFile());
    // Answers are used in the order the dialogs appear: first the section choice, then the print.
    // With the title page on page 1 this half opens page 2.
    wxTEST_DIALOG(PressSheetTool(dialog, ListToolAdd),
                  Choose(kSectionSemesterHalf, TFArkuszOcenSekcja::kPreviousSemester), PrintToFile());
    // A chosen semester goes onto page 2 again, as its second half.
    wxTEST_DIALOG(PressSheetTool(dialog, ListToolAdd),
                  Choose(kSectionSemesterHalf, TFArkuszOcenSekcja::kChosenSemester), Period("2019", 0),
                  PrintToFile(), wxExpectModal<wxMessageDialog>(wxYES).Describe("page 2 again"));
    // The current semester opens page 3; the final results take its second half.
    wxTEST_DIALOG(PressSheetTool(dialog, ListToolAdd),
                  Choose(kSectionSemesterHalf, TFArkuszOcenSekcja::kCurrentSemester), PrintToFile());
    // The question about page 3 stands after the print in the list because it comes once the print
    // dialog has closed. The same order holds for page 2 above.
    wxTEST_DIALOG(PressSheetTool(dialog, ListToolAdd),
                  Choose(kSectionFinalHalf, TFArkuszOcenSekcja::kCurrentSemester), PrintToFile(),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("page 3 again"));

    // Five elements on three pages: the title page alone on 1, two semestral halves on 2, then a
    // semestral half and the final results sharing 3.
    EXPECT_EQ(Cells(dialog, "STRONA"), (std::vector<wxString>{"1", "2", "2", "3", "3"}));
    // The suffix is the half of the page: #1 the upper, #2 the lower. Semestral halves alternate
    // #1, #2, #1, and the final results, printed when page 3 has its upper half taken, get #2.
    EXPECT_EQ(Cells(dialog, "SEKCJA"),
              (std::vector<wxString>{"StronaTytulowa", "WynikiKlasyfikacjiSemestralnej#1",
                                     "WynikiKlasyfikacjiSemestralnej#2", "WynikiKlasyfikacjiSemestralnej#1",
                                     "WynikiKlasyfikacjiKoncowej#2"}));
    // The title page belongs to no period and holds 0. The two elements of page 3 share the
    // current period, one as its semestral half and one as its final results.
    EXPECT_EQ(Cells(dialog, "ID_OKRES"),
              (std::vector<wxString>{"0", wxString::Format("%ld", previous), "102019",
                                     wxString::Format("%ld", current), wxString::Format("%ld", current)}));
    // A fatal check, since the lines below index up to pdfs[4].
    ASSERT_EQ(pdfs.size(), 5u);
    EXPECT_NE(SheetPdfText(pdfs[0]).find("Arkusz ocen Nowak"), std::string::npos) << SheetPdfText(pdfs[0]);
    // The third print is the chosen semester: finding both numbers shows that the template was
    // filled with the period from the period dialog and with the page the sheet worked out, not
    // with the current semester.
    EXPECT_NE(SheetPdfText(pdfs[2]).find("Semestr 102019 strona 2"), std::string::npos)
        << SheetPdfText(pdfs[2]);
    EXPECT_NE(SheetPdfText(pdfs[4]).find("Koniec strona 3"), std::string::npos) << SheetPdfText(pdfs[4]);

    // Page 3 is full: its complement is not offered.
    wxTEST_DIALOG(PressSheetTool(dialog, ListToolAdd),
                  ExpectAnswered<TFArkuszOcenSekcja>(
                      [](TFArkuszOcenSekcja& choice)
                      {
                          // The combo is searched entry by entry for the complement's id;
                          // cancelling afterwards leaves the sheet with its five elements.
                          wxComboBoxId& offer = *choice.GetSectionCombo();
                          for (unsigned i = 0; i < offer.GetCount(); ++i)
                              EXPECT_NE(offer.IdAt(int(i)), kSectionFinalComplement);
                          return int(wxID_CANCEL);
                      }));

    // The whole page 2 again: both halves in one document, nothing stored.
    dialog.GetList()->SelectRow(1);
    // Rows count from 0, so row 1 is the upper half of page 2; selecting one half is enough to get
    // the whole page.
    wxTEST_DIALOG(PressSheetTool(dialog, TFArkuszOcen::kReprintPageTool),
                  ExpectAnswered<TFUstWydrukForm>(
                      [](TFUstWydrukForm& form)
                      {
                          int reports = 0;
                          // Each section of kSheetText yields its own RAPORT, so counting those
                          // nodes at the top of the document counts the halves: two for page 2.
                          // Other nodes add 0.
                          for (const wxXmlNode* n = form.GetDocument()->GetChildren(); n; n = n->GetNext())
                              reports += n->GetName() == "RAPORT";
                          EXPECT_EQ(reports, 2);
                          return int(wxID_CANCEL);
                      }));

    // Only the last element or a note goes; the last one is regenerated in place.
    dialog.GetList()->SelectRow(2);
    // Row 2 is the lower half of page 2, neither the last element nor a note, so a message answers
    // the tool and no question about deleting comes up.
    wxTEST_DIALOG(PressSheetTool(dialog, ListToolDelete),
                  BoxStartingWith(wxString::FromUTF8("Usunięcie elementu wybranego typu")));
    dialog.GetList()->SelectRow(4);
    // Row 4 is the final results, the last of the five. Regenerating asks first and then prints
    // like a new element, so pdfs gets a sixth path.
    wxTEST_DIALOG(PressSheetTool(dialog, ListToolEdit),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("regenerate"), PrintToFile());
    // The section, the page and the period of the row have to stay as they were: regenerating
    // prints again into the same place and must not move on to page 4.
    EXPECT_EQ(Cells(dialog, "SEKCJA").back(), "WynikiKlasyfikacjiKoncowej#2");
    EXPECT_EQ(Cells(dialog, "STRONA").back(), "3");
    EXPECT_EQ(Cells(dialog, "ID_OKRES").back(), wxString::Format("%ld", current));
    EXPECT_NE(SheetPdfText(pdfs.back()).find("Koniec strona 3"), std::string::npos);
    // The edit named the counter its row was read with, which moved on.
    EXPECT_EQ(Cells(dialog, "ZMIANA_NR").back(), "1");
    // Selected anew, because the calls of Cells above have moved the recordset through all the
    // rows.
    dialog.GetList()->SelectRow(4);
    // Two boxes follow each other: the question, then the notice that the data was deleted.
    // Afterwards page 3 keeps its semestral half alone.
    wxTEST_DIALOG(PressSheetTool(dialog, ListToolDelete),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("delete"),
                  BoxStartingWith(wxString::FromUTF8("Dane zostały usunięte")));
    EXPECT_EQ(Cells(dialog, "STRONA"), (std::vector<wxString>{"1", "2", "2", "3"}));
}

// Follows the ways in which the print tool ends without printing: no template chosen, a template
// of the wrong format, and a period dialog that is cancelled. Between them one title page is
// printed, so that the last case has a section to choose.
TEST_F(GradeSheetWindowsTest, RefusedTemplateAndCancelledSemesterPrintNothing)
{
    long htmlTemplate = 0;
    TEngineQuery query;
    ASSERT_TRUE(
        query.SetId("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.arkusz_ocen\" ID_KATEGORIA=\"0\" "
                    "ID_OPERATOR=\"0\" OPIS=\"Arkusz HTML\" FORMAT=\"1\" HISTORIA=\"0\" KOPERTA=\"0\" "
                    "PARINT1=\"0\" ID_WZORZEC_SER=\"0\" /><TEKST><![CDATA[<p>{{NAZWISKO}}</p>]]></TEKST>"
                    "<POLA><![CDATA[<SEKCJA NAZWA=\"StronaTytulowa\"/>]]></POLA></WZORZEC>",
                    htmlTemplate));
    // The fixture loaded the list before this second template existed; without loading it again
    // the dialog would still see one template and choose it.
    ASSERT_TRUE(LoadTemplateList(TemplateTable, 1));
    TFArkuszOcen dialog(main);
    ASSERT_TRUE(dialog.SetPupil(pupil));
    // Two templates: none is chosen for the operator.
    wxTEST_DIALOG(PressSheetTool(dialog, ListToolAdd), BoxStartingWith("Wybierz rodzaj wzorca arkusza ocen"));
    // A template that is not a form is refused when chosen, before anything prints.
    dialog.GetTemplateCombo()->SelectId(htmlTemplate);
    wxTEST_DIALOG(PressSheetTool(dialog, ListToolAdd),
                  BoxStartingWith(wxString::FromUTF8("Wybrany wzorzec nie jest wzorcem formularza")));
    // The refusal leaves the combo open for another choice and the list empty. The combo is locked
    // once the first element is stored, as checked below.
    EXPECT_TRUE(dialog.GetTemplateCombo()->IsEnabled());
    EXPECT_EQ(dialog.GetList()->GetItemCount(), 0);

    dialog.GetTemplateCombo()->SelectId(sheetTemplate);
    wxTEST_DIALOG(PressSheetTool(dialog, ListToolAdd),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("the title page question"), PrintToFile());
    // The title page is now stored, and the rest of the sheet has to come from the same template.
    EXPECT_FALSE(dialog.GetTemplateCombo()->IsEnabled());
    // "Wybrany" semester cancelled: nothing printed, the choice stays open.
    int choiceEnd = -1;
    wxTEST_DIALOG(PressSheetTool(dialog, ListToolAdd),
                  ExpectAnswered<TFArkuszOcenSekcja>(
                      [&choiceEnd](TFArkuszOcenSekcja& choice)
                      {
                          // Choose() is not used here, because the test needs the return code the
                          // dialog has after its "Ok" was pressed, apart from the code that
                          // finally closes it.
                          choice.GetSemesterCombo()->SetSelection(TFArkuszOcenSekcja::kChosenSemester);
                          choice.GetSectionCombo()->SelectId(kSectionSemesterHalf);
                          wxCommandEvent ok(wxEVT_BUTTON, TFArkuszOcenSekcja::kOkId);
                          choice.ProcessWindowEvent(ok);
                          // Read after the period dialog was answered with Cancel, which happens
                          // inside the ProcessWindowEvent above. If the choice had accepted the
                          // "Ok" all the same, its return code would be kOkId.
                          choiceEnd = choice.GetReturnCode();
                          // The choice is still open at this point, so the test closes it as a
                          // user would, with Cancel.
                          return int(wxID_CANCEL);
                      }),
                  ExpectAnswered<TFOkresSzkolny>([](TFOkresSzkolny&) { return int(wxID_CANCEL); }));
    EXPECT_NE(choiceEnd, TFArkuszOcenSekcja::kOkId);
    EXPECT_EQ(Cells(dialog, "SEKCJA"), std::vector<wxString>{"StronaTytulowa"});
    // The one path is the title page's; neither the refused template nor the cancelled semester
    // reached the print dialog.
    EXPECT_EQ(pdfs.size(), 1u);
}

// The viewer is replaced by a hook that records what it is asked to show, so the test opens no
// window. One viewer for repeated presses shows as the same window id, and the same page, in both
// calls.
TEST_F(GradeSheetWindowsTest, HelpToolShowsTheTemplatesHelpInOneViewer)
{
    std::vector<std::pair<int, wxString>> shown;
    HelpViewerHook().Set(
        [&shown](wxWindow*, int id, const wxString&, const wxString& html)
        {
            shown.emplace_back(id, html);
            // No viewer window is made, so the hook has none to hand back.
            return static_cast<wxWindow*>(nullptr);
        });
    TFArkuszOcen dialog(main);
    ASSERT_TRUE(dialog.SetPupil(pupil));
    EXPECT_TRUE(dialog.GetToolbar()->GetToolEnabled(TFArkuszOcen::kHelpTool));
    PressSheetTool(dialog, TFArkuszOcen::kHelpTool);
    PressSheetTool(dialog, TFArkuszOcen::kHelpTool);
    // Taken off before the fatal check below: the hook refers to the local vector, and a return
    // from there would leave it pointing at a vector that is gone.
    HelpViewerHook().Set(nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, kGradeSheetHelpWindowId);
    // Compares the whole pair, so both the window id and the page's text have to match.
    EXPECT_EQ(shown[1], shown[0]);
    // The fixture stored the help as a plain line of text; the viewer has to receive it as an HTML
    // page.
    EXPECT_TRUE(shown[0].second.Contains("<html>")) << shown[0].second;
}

// Drives the job without the sheet dialog, in the order it needs: choose and load the template,
// set the pupil, period and section, call CheckSection, then PrintSection. CheckSection works out
// the page, the element name and the message that the getters return, so it is called again after
// each change of section or period.
TEST_F(GradeSheetWindowsTest, GroupJobChecksAndPrintsPupilAfterPupil)
{
    TGradeSheetJob job;
    ASSERT_TRUE(job.LoadTemplates(0));
    // One template, because SetUp removed the shipped ones of this kind; Item(0) is then the
    // fixture's own.
    ASSERT_EQ(job.GetTemplates().GetCount(), 1u);
    job.SetTemplate(job.GetTemplates().Item(0).id);
    ASSERT_TRUE(job.LoadTemplate());
    job.SetPupil(pupil);
    job.SetPeriod(102026);
    // Without a title page only a preview, placed as after one: nothing stored.
    job.SetSection(kSectionSemesterHalf);
    // A missing title page does not make the check fail: it returns true and marks the section as
    // preview only, so the answer has to be read together with IsPreviewOnly.
    EXPECT_TRUE(job.CheckSection());
    EXPECT_TRUE(job.IsPreviewOnly());
    EXPECT_EQ(job.GetMessage(),
              wxString::FromUTF8("Brak strony tytułowej - tylko podgląd, wydruk nie zostanie zapisany"));
    EXPECT_EQ(job.GetPage(), 2);
    // A cancelled print dialog makes PrintSection return false, which tells the caller that no
    // element was added.
    wxTEST_DIALOG(EXPECT_FALSE(job.PrintSection(main)),
                  ExpectAnswered<TFUstWydrukForm>([](TFUstWydrukForm&) { return int(wxID_CANCEL); }));

    job.SetSection(kSectionTitlePage);
    ASSERT_TRUE(job.CheckSection());
    EXPECT_FALSE(job.IsPreviewOnly());
    EXPECT_EQ(job.GetMessage(), wxString::FromUTF8("Włóż pustą kartkę"));
    wxTEST_DIALOG(EXPECT_TRUE(job.PrintSection(main)), PrintToFile());
    job.SetSection(kSectionSemesterHalf);
    ASSERT_TRUE(job.CheckSection());
    // Still the upper half of page 2: had the preview been stored, the half would already count as
    // printed for this period.
    EXPECT_EQ(job.GetElementName(), "WynikiKlasyfikacjiSemestralnej#1");
    EXPECT_EQ(job.GetPage(), 2);
    wxTEST_DIALOG(EXPECT_TRUE(job.PrintSection(main)), PrintToFile());
    // The same section for the same period a second time is refused, and here the message gives
    // the reason instead of an instruction about paper.
    EXPECT_FALSE(job.CheckSection());
    EXPECT_EQ(job.GetMessage(),
              wxString::FromUTF8(
                  "Sekcja \"Wyniki klasyfikacji semestralnej - połowa strona\" była już wydrukowana dla "
                  "podanego okresu szkolnego"));
    // The other semester of the same year makes the section printable again. It takes the free
    // lower half, so the message now asks for page 2 to be put back in and not for an empty sheet.
    job.SetPeriod(202026);
    ASSERT_TRUE(job.CheckSection());
    EXPECT_EQ(job.GetElementName(), "WynikiKlasyfikacjiSemestralnej#2");
    EXPECT_EQ(job.GetMessage(), wxString::FromUTF8("Włóż strone nr 2"));
    // The lower half was checked but not printed, so the latest file is still the upper half, with
    // period 102026.
    EXPECT_NE(SheetPdfText(pdfs.back()).find("Semestr 102026 strona 2"), std::string::npos);
}

TEST_F(GradeSheetWindowsTest, SideTreePrintsTheTitlePageAndASemestralHalf)
{
    main->ShowPupil(pupil);
    std::vector<wxString> pages;
    // The sheet is modal here, so its answer comes first and the dialogs that its two presses open
    // take the following answers while it is still running: the question and a print for the first
    // press, the section choice and a print for the second.
    wxTEST_DIALOG(ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilGradeSheet)),
                  ExpectAnswered<TFArkuszOcen>(
                      [&](TFArkuszOcen& dialog)
                      {
                          PressSheetTool(dialog, ListToolAdd);
                          PressSheetTool(dialog, ListToolAdd);
                          // Read while the dialog exists; after the call its list is gone, so the
                          // pages are carried out in a variable.
                          pages = Cells(dialog, "STRONA");
                          EXPECT_EQ(dialog.GetList()->GetItemCount(), 2);
                          return TFArkuszOcen::kCloseId;
                      }),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("the title page question"), PrintToFile(),
                  Choose(kSectionSemesterHalf, TFArkuszOcenSekcja::kCurrentSemester), PrintToFile());
    EXPECT_EQ(pages, (std::vector<wxString>{"1", "2"}));
}

// A shift or scale typed wrong (shown red) is not printed as the number it
// begins with: the print is refused with the field named, the dialog stays
// open and nothing is recorded.
TEST_F(GradeSheetWindowsTest, FieldsHoldingNoNumberAreNotPrinted)
{
    main->ShowPupil(pupil);
    // Presses the form's own print tool, unlike PrintToFile(), which calls PrintDirect: the check
    // of the typed fields is to run as it does for a user.
    const auto pressPrint = [](TFUstWydrukForm& form)
    {
        wxCommandEvent print(wxEVT_TOOL, wxID_OK);
        form.ProcessWindowEvent(print);
    };
    long rows = -1;
    wxTEST_DIALOG(
        ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilGradeSheet)),
        ExpectAnswered<TFArkuszOcen>(
            [&](TFArkuszOcen& dialog)
            {
                PressSheetTool(dialog, ListToolAdd);
                rows = dialog.GetList()->GetItemCount();
                return TFArkuszOcen::kCloseId;
            }),
        wxExpectModal<wxMessageDialog>(wxYES).Describe("the title page question"),
        ExpectAnswered<TFUstWydrukForm>(
            [&](TFUstWydrukForm& form)
            {
                form.SetOutputFile(ProgramTempFile("arkusz", "pdf"));
                // The second character is the letter O, not a zero. Read up to the first wrong
                // character this would be a scale of 5.
                form.GetScaleCtrl()->SetValue("5O");
                pressPrint(form);
                // Put right again, so that the second press gets past the scale and is stopped by
                // the shift. "1,5 mm" begins with a number as well, so it tests the same rule.
                form.GetScaleCtrl()->SetValue("100");
                form.GetShiftXCtrl()->SetValue("1,5 mm");
                pressPrint(form);
                // A return code of 0 means that neither press ended the dialog.
                EXPECT_EQ(form.GetReturnCode(), 0) << "still open";
                EXPECT_FALSE(form.IsSaved());
                return int(wxID_CANCEL);
            }),
        BoxStartingWith(wxString::FromUTF8("Pole <Powiększenie / zmniejszenie> musi zawierać liczbę")),
        BoxStartingWith(wxString::FromUTF8("Pole <Poziomo> musi zawierać liczbę")));
    // Counted after the print was given up: the title page the user agreed to is not in the list.
    EXPECT_EQ(rows, 0);
}

// On a workstation without a printer the title page goes to a file through
// the print dialog's "Print to File": it is recorded, and the grade pages
// are offered next without the note of a missing title page, and print the
// same way.
TEST_F(GradeSheetWindowsTest, TitlePagePrintedToAFileThroughThePrintDialogLetsTheGradePagesFollow)
{
    ScopedPrintBackends onlyFile("file");
    // Without a file printer the print dialog steps below have nothing to choose, so the test
    // stops here with a clear cause.
    ASSERT_STRNE(FilePrinterName(), "");
    main->ShowPupil(pupil);
    ScopedRealDialogs real;
    using Steps = RealDialogSteps;
    // Names the toolbar as the event's source and sends the event from it, so it travels up to the
    // dialog as a real click would.
    const auto press = [](wxToolBar* toolbar, int id)
    {
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(toolbar);
        toolbar->ProcessWindowEvent(event);
    };
    const wxString titlePdf = ProgramTempNewPath("tytulowa", "pdf");
    const wxString gradesPdf = ProgramTempNewPath("oceny", "pdf");
    bool titleFormPrints = false, gradesFormPrints = false;
    wxString note;
    std::vector<long> offered;
    std::vector<wxString> pages;
    // Each step pairs a condition with an action, and they are taken in order: a step waits until
    // its dialog is on top. The actions look the dialog up again, as the condition hands over no
    // pointer. They write into the locals above by reference, so those have to outlive the run.
    std::vector<Steps::Step> steps{
        // "Drukuj" of the sheet; "Tak" to the title page.
        {[] { return Steps::TopModal<TFArkuszOcen>() != nullptr; },
         [&] { press(Steps::TopModal<TFArkuszOcen>()->GetToolbar(), ListToolAdd); }, true},
        {[] { return !NativeMessageBoxButtonText(NativeResponseYes).empty(); },
         [] { AnswerNativeMessageBox(NativeResponseYes); }},
        // The print-position dialog's "Drukuj".
        {[] { return Steps::TopModal<TFUstWydrukForm>() != nullptr; },
         [&]
         {
             auto* form = Steps::TopModal<TFUstWydrukForm>();
             // Noted before the press, since the form closes when the print succeeds.
             titleFormPrints = !form->IsPreviewOnly() && form->GetToolbar()->GetToolEnabled(wxID_OK);
             press(form->GetToolbar(), wxID_OK);
         }},
    };
    for (Steps::Step& step : Steps::PrintToFile(titlePdf))
        steps.push_back(std::move(step));
    // The sheet is on top again once the print and its dialogs are done; this second press finds a
    // title page and goes to the section choice.
    steps.push_back({[] { return Steps::TopModal<TFArkuszOcen>() != nullptr; },
                     [&] { press(Steps::TopModal<TFArkuszOcen>()->GetToolbar(), ListToolAdd); }, true});
    // The section choice: the semestral half is offered with no note.
    steps.push_back({[] { return Steps::TopModal<TFArkuszOcenSekcja>() != nullptr; },
                     [&]
                     {
                         auto* choice = Steps::TopModal<TFArkuszOcenSekcja>();
                         // A hidden note may still have a label, so the text counts only while the
                         // note is shown; an empty string then means that the user saw none.
                         note = choice->GetNote()->IsShown() ? choice->GetNote()->GetLabel() : wxString();
                         for (unsigned i = 0; i < choice->GetSectionCombo()->GetCount(); ++i)
                             offered.push_back(choice->GetSectionCombo()->IdAt(i));
                         choice->GetSemesterCombo()->SetSelection(TFArkuszOcenSekcja::kCurrentSemester);
                         choice->GetSectionCombo()->SelectId(kSectionSemesterHalf);
                         wxCommandEvent ok(wxEVT_BUTTON, TFArkuszOcenSekcja::kOkId);
                         choice->ProcessWindowEvent(ok);
                     }});
    steps.push_back({[] { return Steps::TopModal<TFUstWydrukForm>() != nullptr; },
                     [&]
                     {
                         auto* form = Steps::TopModal<TFUstWydrukForm>();
                         gradesFormPrints =
                             !form->IsPreviewOnly() && form->GetToolbar()->GetToolEnabled(wxID_OK);
                         press(form->GetToolbar(), wxID_OK);
                     }});
    for (Steps::Step& step : Steps::PrintToFile(gradesPdf))
        steps.push_back(std::move(step));
    // "Zamknij" once both are listed.
    steps.push_back({[]
                     {
                         auto* sheet = Steps::TopModal<TFArkuszOcen>();
                         // The sheet alone being on top is not enough: it may be so before the
                         // second element is listed. Waiting for two rows keeps the step from
                         // closing it early.
                         return sheet && sheet->GetList()->GetItemCount() == 2;
                     },
                     [&]
                     {
                         auto* sheet = Steps::TopModal<TFArkuszOcen>();
                         pages = Cells(*sheet, "STRONA");
                         wxCommandEvent close(wxEVT_BUTTON, TFArkuszOcen::kCloseId);
                         sheet->ProcessWindowEvent(close);
                     },
                     true});
    // Taken before the vector is moved from, after which its size says nothing.
    const std::size_t count = steps.size();
    {
        RealDialogSteps user(std::move(steps));
        ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilGradeSheet));
        // Opening the sheet returns once it is closed, and by then all the steps have to be done.
        // A smaller number shows how far the run got before a dialog failed to appear.
        EXPECT_EQ(user.Done(), count);
    }
    EXPECT_TRUE(titleFormPrints);
    EXPECT_TRUE(gradesFormPrints);
    EXPECT_EQ(note, "");
    EXPECT_TRUE(std::find(offered.begin(), offered.end(), kSectionSemesterHalf) != offered.end());
    EXPECT_EQ(pages, (std::vector<wxString>{"1", "2"}));
    EXPECT_NE(SheetPdfText(titlePdf).find("Arkusz ocen Nowak"), std::string::npos) << SheetPdfText(titlePdf);
    // The current semester depends on the day of the run, so only the fixed word is looked for.
    EXPECT_NE(SheetPdfText(gradesPdf).find("Semestr"), std::string::npos) << SheetPdfText(gradesPdf);
}

// Without a title page a grade page is shown as it would stand after one:
// a preview with the print tool greyed, nothing printed or stored.
TEST_F(GradeSheetWindowsTest, SideTreePreviewsAGradePageWithoutATitlePage)
{
    main->ShowPupil(pupil);
    wxString note;
    std::vector<long> offered;
    bool previewOnly = false, printGreyed = false;
    const auto previewed = ExpectAnswered<TFUstWydrukForm>(
        [&](TFUstWydrukForm& form)
        {
            previewOnly = form.IsPreviewOnly();
            // IsPreviewOnly is the form's own state, the greyed tool what the user sees of it;
            // both are noted and checked after the run.
            printGreyed = !form.GetToolbar()->GetToolEnabled(wxID_OK);
            form.SetOutputFile(ProgramTempFile("arkusz", "pdf"));
            // Called past the greyed tool on purpose: the form itself has to refuse the print,
            // even with an output file set.
            EXPECT_EQ(form.PrintDirect(form.GetDocument()), PrintOutcome::Cancelled);
            return wxID_CANCEL;
        });
    const auto chosen = ExpectAnswered<TFArkuszOcenSekcja>(
        [&](TFArkuszOcenSekcja& choice)
        {
            note = choice.GetNote()->IsShown() ? choice.GetNote()->GetLabel() : wxString();
            for (unsigned i = 0; i < choice.GetSectionCombo()->GetCount(); ++i)
                offered.push_back(choice.GetSectionCombo()->IdAt(i));
            // The semester combo is left as it opened; the test is about the missing title page,
            // not about the period.
            choice.GetSectionCombo()->SelectId(kSectionSemesterHalf);
            wxCommandEvent ok(wxEVT_BUTTON, TFArkuszOcenSekcja::kOkId);
            choice.ProcessWindowEvent(ok);
            return choice.GetReturnCode();
        });
    int rows = -1;
    wxTEST_DIALOG(ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilGradeSheet)),
                  ExpectAnswered<TFArkuszOcen>(
                      [&](TFArkuszOcen& dialog)
                      {
                          PressSheetTool(dialog, ListToolAdd);
                          rows = dialog.GetList()->GetItemCount();
                          return TFArkuszOcen::kCloseId;
                      }),
                  wxExpectModal<wxMessageDialog>(wxNO).Describe("the title page question"), chosen,
                  previewed);
    EXPECT_EQ(note,
              wxString::FromUTF8("Brak strony tytułowej - tylko podgląd, wydruk nie zostanie zapisany"));
    EXPECT_TRUE(std::find(offered.begin(), offered.end(), kSectionSemesterHalf) != offered.end());
    // The title page was just declined, so the choice does not offer it again.
    EXPECT_TRUE(std::find(offered.begin(), offered.end(), kSectionTitlePage) == offered.end());
    EXPECT_TRUE(previewOnly);
    EXPECT_TRUE(printGreyed);
    EXPECT_EQ(rows, 0) << "a preview stores no element";
    EXPECT_TRUE(pdfs.empty());
    // Asks the table itself, as the row count above shows only what the dialog had listed.
    EXPECT_EQ(
        Scalar(("SELECT count(*) FROM SZK_ARKUSZ_OCEN WHERE ID_UCZEN = " + std::to_string(pupil)).c_str()),
        "0");
}

// A new database's own grade sheets: from the pupil's side tree, the
// primary school's sheet prints the title page and a semestral half.
class ShippedGradeSheetTest : public RealEngineTest
{
protected:
    // Unlike GradeSheetWindowsTest it keeps the templates that came with the database, and it puts
    // the pupil into a class. The order of the steps and the early return follow the same reasons
    // as there.
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(LoadDictionaries());
        RegisterReportWriter();
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
        keptOperator = SessionOperator.id;
        SessionOperator.id = 1;
        // A class of the school's tree, as the tree's "+" makes it.
        const long group = AddGroupThroughDialog(1, "4B");
        // The pupil below is stored with this id as category, so without a class there is nothing
        // to go on with.
        ASSERT_GT(group, 0);
        TEngineQuery query;
        // The place of birth and the class are given because the title page prints both, and the
        // test looks for them in its text.
        ASSERT_TRUE(query.SetId(
            FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Wiśniewska\" "
                          "IMIE=\"Ala\" MIEJSCE_URODZENIA=\"Gdynia\"/><KLIENT_NOWY "
                          "ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                          group),
            pupil));
        ASSERT_TRUE(LoadTemplateList(TemplateTable, 1));
    }
    void TearDown() override
    {
        SessionOperator.id = keptOperator;
        if (main)
        {
            // As in the other fixture, the window is closed before its configuration and the
            // engine.
            CloseTestMainWindow(main);
            config.Close();
        }
        RealEngineTest::TearDown();
    }

    ExpectAnswered<TFUstWydrukForm> PrintToFile()
    {
        // Prints into a new file and records its path at the moment the dialog appears; pdfs[0] is
        // the title page and pdfs[1] the semestral half.
        return ExpectAnswered<TFUstWydrukForm>(
            [this](TFUstWydrukForm& form)
            {
                const wxString pdf = ProgramTempFile("arkusz", "pdf");
                pdfs.push_back(pdf);
                form.SetOutputFile(pdf);
                return form.PrintDirect(form.GetDocument()) == PrintOutcome::Printed ? wxID_OK : wxID_CANCEL;
            });
    }

    static ExpectAnswered<TFArkuszOcenSekcja> Choose(int section, int semester)
    {
        // Runs the choice through its own "Ok" handler and returns the code that handler set, so a
        // refused choice is not passed off as accepted.
        return ExpectAnswered<TFArkuszOcenSekcja>(
            [section, semester](TFArkuszOcenSekcja& choice)
            {
                choice.GetSemesterCombo()->SetSelection(semester);
                choice.GetSectionCombo()->SelectId(section);
                wxCommandEvent ok(wxEVT_BUTTON, TFArkuszOcenSekcja::kOkId);
                choice.ProcessWindowEvent(ok);
                return choice.GetReturnCode();
            });
    }

    TempConfigStore config;
    TMain* main = nullptr;
    long keptOperator = 0;
    long pupil = 0;
    std::vector<wxString> pdfs;
};

// Goes the user's way from the side tree with a shipped template: picks the sheet by name, prints
// two elements, then checks the text, the fonts and the paper of the files.
TEST_F(ShippedGradeSheetTest, PrimarySchoolSheetPrintsTheTitlePageAndASemestralHalf)
{
    main->ShowPupil(pupil);
    wxArrayString offered;
    wxTEST_DIALOG(ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilGradeSheet)),
                  ExpectAnswered<TFArkuszOcen>(
                      [&](TFArkuszOcen& dialog)
                      {
                          wxComboBoxId* combo = dialog.GetTemplateCombo();
                          offered = combo->GetStrings();
                          // Each sheet's name shown whole once chosen.
                          for (const wxString& name : offered)
                              EXPECT_LE(combo->GetSizeFromTextSize(combo->GetTextExtent(name)).GetWidth(),
                                        combo->GetSize().GetWidth())
                                  << name;
                          // The user picks the primary school's sheet.
                          combo->SetStringSelection(wxString::FromUTF8("Arkusz ocen - szkoła podstawowa"));
                          // Setting the selection from code sends no event in wxWidgets, so one is
                          // made by hand for the dialog to learn of the pick as it would from a
                          // user.
                          wxCommandEvent picked(wxEVT_COMBOBOX, combo->GetId());
                          picked.SetEventObject(combo);
                          combo->ProcessWindowEvent(picked);
                          PressSheetTool(dialog, ListToolAdd);
                          PressSheetTool(dialog, ListToolAdd);
                          EXPECT_EQ(dialog.GetList()->GetItemCount(), 2);
                          return TFArkuszOcen::kCloseId;
                      }),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("the title page question"), PrintToFile(),
                  Choose(kSectionSemesterHalf, TFArkuszOcenSekcja::kCurrentSemester), PrintToFile());
    // The number of grade sheets in a new database; a sheet added to or taken from the shipped
    // ones changes it.
    EXPECT_EQ(offered.size(), 6u);
    ASSERT_EQ(pdfs.size(), 2u);
    const std::string title = SheetPdfText(pdfs[0]);
    EXPECT_NE(title.find("ARKUSZ OCEN UCZNIA"), std::string::npos) << title;
    EXPECT_NE(title.find("Wiśniewska"), std::string::npos) << title;
    EXPECT_NE(title.find("Gdynia"), std::string::npos) << title;
    // The class line names the pupil's class.
    EXPECT_NE(title.find("4B"), std::string::npos) << title;
    const std::string half = SheetPdfText(pdfs[1]);
    EXPECT_NE(half.find("Wyniki klasyfikacji"), std::string::npos) << half;
    // Poppler's tools read the file whole: its fonts embedded, the page
    // of the sheet's paper.
    for (const wxString& pdf : pdfs)
    {
        const test::PdfFacts facts = test::ReadPdfFacts(pdf);
        // Fatal, because the facts below mean nothing if the file could not be read.
        ASSERT_TRUE(facts.read);
        EXPECT_FALSE(facts.fonts.empty());
        // The message after << is evaluated only when the check fails, that is when the list has
        // an entry, so front() is not called on an empty one.
        EXPECT_TRUE(facts.notEmbedded.empty()) << facts.notEmbedded.front();
        // A4 upright, 210 by 297 mm, with 1 mm allowed for the rounding between PDF points and
        // millimetres.
        EXPECT_NEAR(facts.widthMm, 210, 1);
        EXPECT_NEAR(facts.heightMm, 297, 1);
    }
    // The heading has to come before the surname in the extracted text, which the separate find()
    // calls above do not show. An empty result means that nothing was missing or out of order.
    EXPECT_EQ(test::FirstMissingInOrder(title, {"ARKUSZ OCEN UCZNIA", "Wiśniewska"}), "") << title;
}
} // namespace gradesheet_windows_test
