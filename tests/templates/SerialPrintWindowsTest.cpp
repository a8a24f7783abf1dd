// A serial printout on the real engine: a serial template with a required
// field and a condition run for a group; the persons the engine offers are
// ticked, the printout shown and printed, and only then are envelopes
// offered. A printout not printed offers none and keeps the dialog open.
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/PrintoutViewerHook.h"
#include "core/SharedHelpers.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "lists/TFWyborOsob.h"
#include "lists/TPWybGrupy.h"
#include "lists/TPWyborOsob.h"
#include "people/TFKoperta.h"
#include "reports/ReportPreviewFrame.h"
#include "reports/myReport.h"
#include "shell/TFPrint.h"
#include "shell/TMain.h"
#include "templates/serial/SerialPrintouts.h"
#include "templates/serial/TFWydrSer.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ShippedTemplates.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// The fixture gives each test a group with three persons, one serial template and a shown main
// window. Setup stops at the first failed assertion, and googletest still calls TearDown after
// that, so the cleanup has to cope with a fixture that is only partly built.
class SerialPrintWindowsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the code below would go on to use an engine that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The date format is a global that outlasts the test, so its value is kept here for
        // TearDown to put back.
        keptFormat = SessionDateFormat;
        SessionDateFormat = "dd-mm-yyyy";
        SystemOptions.LoadFromText("<OPCJE/>");
        config.Open();
        group = AddGroupThroughDialog(1, "3C");
        ASSERT_GT(group, 0);
        ASSERT_TRUE(LoadDictionaries());
        RegisterPrintoutViewer(); // as at start-up
        for (const char* surname : {"Kowalski", "Nowak", "Zając"})
        {
            // Each person is created and entered in the group by one command, with the group's id
            // as ID_KATEGORIA. The surname literals are UTF-8 bytes, so they go through FromUTF8
            // or the letters of Zając would be garbled.
            long id = 0;
            ASSERT_TRUE(query.SetId(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" "
                                                  "IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" "
                                                  "ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                                  wxString::FromUTF8(surname), group),
                                    id));
        }
        // This test brings its own templates of the kind: the shipped ones go.
        ASSERT_TRUE(DeleteTemplatesOfKind("s.uczen"));
        // As the template editor saves it.
        ASSERT_TRUE(query.SetId(
            "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"s.uczen\" ID_KATEGORIA=\"0\" "
            "ID_OPERATOR=\"0\" "
            "OPIS=\"Zaproszenie\" FORMAT=\"1\" HISTORIA=\"0\" KOPERTA=\"1\" PARINT1=\"0\" "
            "ID_WZORZEC_SER=\"0\" "
            "PAPID=\"0\"/><TEKST><![CDATA[<p>{{IMIE}} {{NAZWISKO}}: {{POWOD}}</p>]]></TEKST>"
            "<POLA><![CDATA[<POLA><POLE><NAZWA>POWOD</NAZWA><OPIS>Powód</OPIS><WYMAGANE>T</WYMAGANE></POLE>"
            "</POLA>]]></POLA><WARUNEK><![CDATA[NAZWISKO <> 'Nowak']]></WARUNEK></WZORZEC>",
            templateId));
        // The window comes last, so it starts on a finished database, and a failed assertion above
        // leaves main null.
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
    }
    void TearDown() override
    {
        // The window goes first, while the hooks, the options, the config and the engine it may
        // use are still in place.
        if (main)
            CloseTestMainWindow(main);
        // The hooks are reached through free functions and outlast the fixture. Emptying them
        // keeps a viewer set during this test from being called by a later one.
        PrintoutViewerHook().Set(nullptr);
        PrintoutResultViewerHook().Set(nullptr);
        PrintoutSettingsViewerHook().Set(nullptr);
        PrintoutSettingsResultViewerHook().Set(nullptr);
        SystemOptions.LoadFromText("<OPCJE/>");
        SessionDateFormat = keptFormat;
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // Sends the button event straight to the dialog and returns only when its handler has
    // finished, including any modal windows the handler opens. Callers can therefore read the
    // dialog's return code or last result on the next line.
    static void Press(wxDialog& dialog, int id)
    {
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(press);
    }

    // The persons offered, every one ticked.
    static auto EveryoneTicked(wxArrayString& offered)
    {
        // The lambda runs later, when the chooser comes up, and writes through the reference, so
        // the caller's array must outlive the wxTEST_DIALOG statement.
        return ExpectAnswered<TFWyborOsob>(
            [&offered](TFWyborOsob& chooser)
            {
                wxCheckListBox* list = chooser.GetPanel()->GetList();
                for (unsigned i = 0; i < list->GetCount(); ++i)
                {
                    offered.Add(list->GetString(i));
                    list->Check(i);
                }
                return wxID_OK;
            });
    }

    wxString keptFormat;
    TempConfigStore config;
    TEngineQuery query;
    long group = 0, templateId = 0;
    // Stays null until SetUp reaches its end; TearDown uses that to tell whether there is a window
    // to close.
    TMain* main = nullptr;
};
} // namespace

// wxTEST_DIALOG expects the listed windows in exactly this order and fails on a missing or an
// extra one. The list itself thus proves that the envelope question comes after the print window.
TEST_F(SerialPrintWindowsTest, GroupPrintoutIsPrintedForTheTickedPersonsThenEnvelopesAreOffered)
{
    wxArrayString offered;
    wxString printed;
    bool result = false;
    wxTEST_DIALOG(
        result = RunSerialTemplate(main, templateId, group),
        ExpectAnswered<TFWydrSer>(
            [this](TFWydrSer& dialog)
            {
                EXPECT_EQ(dialog.GetTitle(), "Wydruk seryjny");
                EXPECT_EQ(dialog.GetGroupPanel()->GetGroupId(), group);
                // The required field first.
                wxTEST_DIALOG(Press(dialog, wxID_OK),
                              BoxStartingWith(L"Pole <Powód> jest wymagane i musi być wypełnione"));
                // The input is found by the field's NAZWA from the template, not by its label
                // Powód. The ampersand is typed on purpose, to check further down that it is
                // escaped in the HTML.
                dynamic_cast<wxTextCtrl*>(dialog.FindWindow("POWOD"))->SetValue(L"zebranie & wywiadówka");
                // With the field filled, this press opens the persons' chooser and the print
                // window, both answered by the outer expectations before Press returns.
                Press(dialog, wxID_OK);
                // Passes on the code the dialog ended with instead of a fixed wxID_OK, so a dialog
                // that did not accept the press is not reported as accepted.
                return dialog.GetReturnCode();
            }),
        EveryoneTicked(offered),
        ExpectAnswered<TFPrint>(
            [&printed](TFPrint& viewer)
            {
                printed = viewer.GetHtml();
                return wxID_OK;
            }),
        BoxStartingWith(L"Czy drukować koperty dla wygenerowanych wydruków seryjnych?"));
    EXPECT_TRUE(result);
    // The condition left Nowak out; the others in the order by name.
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_TRUE(offered[0].Contains("Kowalski"));
    EXPECT_TRUE(offered[1].Contains(L"Zając"));
    // The template text {{IMIE}} {{NAZWISKO}}: {{POWOD}} becomes "Jan Kowalski: zebranie &amp;
    // wywiadówka": the first two come from the person, the last from the dialog.
    EXPECT_TRUE(printed.Contains(L"<p>Jan Kowalski: zebranie &amp; wywiadówka</p>")) << printed;
    EXPECT_TRUE(printed.Contains(L"<p>Jan Zając: zebranie &amp; wywiadówka</p>")) << printed;
    EXPECT_FALSE(printed.Contains("Nowak")) << printed;
}

// The group's "Koperta": the persons' chooser shows its status list whole
// beside the tick tools, inside the window.
TEST_F(SerialPrintWindowsTest, GroupEnvelopesChooserShowsItsStatusListWhole)
{
    main->ShowGroup(group, false);
    bool seen = false;
    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupEnvelopes)),
        ExpectAnswered<TFKoperta>([](TFKoperta& dialog) { return dialog.Confirm() ? wxID_OK : wxID_CANCEL; }),
        ExpectAnswered<TFWyborOsob>(
            [&seen](TFWyborOsob& chooser)
            {
                wxChoice* status = chooser.GetPanel()->GetStatusChoice();
                seen = status->IsShown();
                // The status list need not be a direct child of the chooser, so its position is
                // taken through screen coordinates into the chooser's client area.
                const wxRect at(chooser.ScreenToClient(status->GetScreenPosition()), status->GetSize());
                // GetRight is the last column inside the rectangle: a list at x 100 and 80 wide
                // gives 179.
                EXPECT_LE(at.GetRight(), chooser.GetClientSize().x);
                // A choice narrower than its best size would cut off its longer entries.
                EXPECT_GE(status->GetSize().x, status->GetBestSize().x);
                return wxID_CANCEL;
            }));
    EXPECT_TRUE(seen);
}

// The envelope question is not among the expected windows, so its appearance would fail the test.
TEST_F(SerialPrintWindowsTest, PrintoutNotPrintedOffersNoEnvelopesAndKeepsTheDialogOpen)
{
    wxArrayString offered;
    int ended = 0;
    wxTEST_DIALOG(RunSerialTemplate(main, templateId, group),
                  ExpectAnswered<TFWydrSer>(
                      [&ended](TFWydrSer& dialog)
                      {
                          dynamic_cast<wxTextCtrl*>(dialog.FindWindow("POWOD"))->SetValue("x");
                          Press(dialog, wxID_OK);
                          // Read right after the press, before the lambda's own answer, to show
                          // whether the dialog ended itself.
                          ended = dialog.GetReturnCode();
                          // The cancelled print window's answer is handed back to the dialog as
                          // its last result.
                          EXPECT_EQ(dialog.GetLastResult(), wxID_CANCEL);
                          // The dialog is still open at this point, so the test has to dismiss it.
                          return wxID_CANCEL;
                      }),
                  EveryoneTicked(offered), ExpectAnswered<TFPrint>([](TFPrint&) { return wxID_CANCEL; }));
    EXPECT_NE(ended, wxID_OK);
}

TEST_F(SerialPrintWindowsTest, SerialTemplateItemOfTheSideTreeOpensTheDialogForThatTemplate)
{
    // The side tree's template items come from the list read at log-in.
    ASSERT_TRUE(LoadTemplateList(TemplateTable, SessionOperator.id));
    main->GetSideTree()->ShowBranch(BranchReports, 0);
    // The tree item's id is 11000 plus the template's id, so template 7 would be item 11007.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), 11000 + templateId)),
                  ExpectAnswered<TFWydrSer>(
                      [](TFWydrSer& dialog)
                      {
                          EXPECT_TRUE(dialog.HasTemplate());
                          EXPECT_NE(dialog.FindWindow("POWOD"), nullptr);
                          // Opened from the tree, the dialog has no group yet, unlike the runs
                          // that pass one to RunSerialTemplate.
                          EXPECT_EQ(dialog.GetGroupPanel()->GetGroupId(), 0);
                          return wxID_CANCEL;
                      }));
}

// The envelopes after a printed serial printout: the sizes offered in the
// envelope dialog (every one shown), the large one chosen, one envelope page
// a ticked person.
TEST_F(SerialPrintWindowsTest, EnvelopesOfAPrintedPrintoutAreChosenInTheEnvelopeDialog)
{
    wxArrayString offered;
    wxTEST_DIALOG(RunSerialTemplate(main, templateId, group),
                  ExpectAnswered<TFWydrSer>(
                      [](TFWydrSer& dialog)
                      {
                          dynamic_cast<wxTextCtrl*>(dialog.FindWindow("POWOD"))->SetValue("x");
                          Press(dialog, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  EveryoneTicked(offered), ExpectAnswered<TFPrint>([](TFPrint&) { return wxID_OK; }),
                  BoxStartingWith(L"Czy drukować koperty dla wygenerowanych wydruków seryjnych?", wxID_YES),
                  ExpectAnswered<TFKoperta>(
                      [](TFKoperta& dialog)
                      {
                          wxRadioBox* kinds = dialog.kindChoice;
                          EXPECT_EQ(kinds->GetCount(), 3u);
                          EXPECT_EQ(kinds->GetString(2), L"Duża A4");
                          EXPECT_GE(kinds->GetSize().y, kinds->GetBestSize().y);
                          // SetSelection sends no event in wxWidgets, so the choice is carried by
                          // the control's state alone when Confirm runs.
                          kinds->SetSelection(2);
                          return dialog.Confirm() ? wxID_OK : wxID_CANCEL;
                      }));
    ASSERT_EQ(offered.size(), 2u);
    ReportPreviewFrame* preview = nullptr;
    // The preview is not a modal window, so no expectation catches it and it is looked up among
    // the top-level windows. Frames already waiting for deletion are passed over.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<ReportPreviewFrame*>(window); frame && !frame->IsBeingDeleted())
            preview = frame;
    ASSERT_NE(preview, nullptr);
    auto* report = dynamic_cast<myReport*>(preview->GetWriter());
    ASSERT_NE(report, nullptr);
    // Kowalski and Zając were ticked, which makes two pages.
    EXPECT_EQ(report->GetPageCount(), 2);
    // The forced close cannot be vetoed, and it takes the preview away before TearDown closes the
    // main window.
    preview->Close(true);
}
