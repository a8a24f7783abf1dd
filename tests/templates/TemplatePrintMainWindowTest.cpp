// The main window runs a pupil's user template from its side-tree item:
// the required extra field is asked, and the printout shows the pupil and
// the value typed; a printed template's history items list the printout.
#include "controls/TFDaty1.h"
#include "core/CommandIds.h"
#include "core/CommandRegistry.h"
#include "core/CommandText.h"
#include "core/HelpViewerHook.h"
#include "core/ProgramTempFolder.h"
#include "core/SessionLoad.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "forms/templateprint/TFUstWydrukForm.h"
#include "forms/templateprint/TFWydrukDefPola.h"
#include "lists/AuiWindow.h"
#include "lists/TPrintToolbar.h"
#include "shell/TFPrint.h"
#include "shell/TMain.h"
#include "templates/editor/TFWzorzec.h"
#include "templates/editor/TPWzorzecLista.h"
#include "templates/editor/TWzorzecListaTB.h"
#include "templates/editor/TemplateKindTree.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PdfFacts.h"
#include "tests/support/RealClicks.h"
#include "tests/support/RealDialogSteps.h"
#include "tests/support/RealDialogs.h"
#include <gtest/gtest.h>
#include <vector>
#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/regex.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

namespace szk
{
namespace
{
// Sends one command to the engine and hands back the id from its answer. A failing command is
// recorded with its text, but the caller goes on, so tests check the result with ASSERT_GT before
// using it.
long NewId(const wxString& command)
{
    TEngineQuery q;
    long id = 0;
    EXPECT_TRUE(q.SetId(command, id, true, false)) << command;
    return id;
}

// Both helpers work through the real windows: one opens the editor from the template list, the
// other fills it in and saves. The editor they handle is a child of the list page, so that page
// must stay open meanwhile.
class TemplatePrintMainWindowTest : public test::FreshProgramTest
{
protected:
    // "Wzorce wydruku" → kind "Uczeń" of the user templates → "Dodaj": the
    // text, a description and one required field, saved; the template's id.
    long AddPupilTemplateInTheEditor()
    {
        // No editor gives id 0, which the callers' ASSERT_GT turns into a stop before anything is
        // printed.
        TFWzorzec* editor = OpenNewPupilTemplate();
        if (!editor)
            return 0;
        // NAZWISKO and IMIE are filled from the pupil's record, while NUMER is declared in the
        // fields text below and has to be asked from the user.
        editor->GetTemplateTextCtrl()->SetValue(L"<p>{{NAZWISKO}} {{IMIE}}: {{NUMER}}</p>");
        editor->GetDescriptionCtrl()->SetValue(L"Umowa");
        // NAZWA is both the placeholder's name and the window name the tests look the input up by;
        // OPIS is the caption quoted in the message about an empty field; WYMAGANE makes that
        // message appear.
        editor->GetFieldsCtrl()->SetValue(
            L"<POLA><POLE><NAZWA>NUMER</NAZWA><OPIS>Numer umowy</OPIS><WYMAGANE>T</WYMAGANE></POLE></POLA>");
        wxCommandEvent save(wxEVT_BUTTON, TFWzorzec::IdSave);
        save.SetEventObject(editor->FindWindow(TFWzorzec::IdSave));
        editor->ProcessWindowEvent(save);
        // Read between the save and the close: the id exists only once the template is stored, and
        // the editor must not be touched after Close(true).
        const long id = editor->GetTemplateId();
        editor->Close(true);
        return id;
    }

    // "Wzorce wydruku" → kind "Uczeń" of the user templates → "Dodaj": the editor.
    TFWzorzec* OpenNewPupilTemplate()
    {
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePrintTemplates));
        wxAuiNotebook* notebook = main->GetNotebook();
        // The dispatched item must have left the template list as the selected page; with any
        // other page the cast gives null and the helper gives up.
        auto* page = dynamic_cast<TPWzorzecLista*>(notebook->GetPage(notebook->GetSelection()));
        if (!page)
            return nullptr;
        wxTreeCtrl* tree = page->GetKindTree();
        const wxTreeItemId item = FindTemplateKindItem(*tree, 29);
        if (!item.IsOk())
            return nullptr;
        tree->SelectItem(item);
        // SelectItem alone sends no activation event, so the double click or Return of a user is
        // sent separately.
        wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
        tree->GetEventHandler()->ProcessEvent(activated);
        wxCommandEvent add(wxEVT_TOOL, TWzorzecListaTB::ToolAdd);
        add.SetEventObject(page);
        page->ProcessWindowEvent(add);
        TFWzorzec* editor = nullptr;
        // An editor closed earlier can stay among the children until its delayed deletion, hence
        // the check for windows being deleted. If several are left, the last one found is taken.
        for (wxWindow* child : page->GetChildren())
            if (auto* found = dynamic_cast<TFWzorzec*>(child); found && !found->IsBeingDeleted())
                editor = found;
        return editor;
    }
};

TEST_F(TemplatePrintMainWindowTest, PupilTemplateAsksItsRequiredFieldAndShowsThePrintout)
{
    // The group comes first because its id goes into the pupil's ID_KATEGORIA.
    const long group =
        NewId(L"<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
    // One transaction stores the person and the client. The id returned is the client's, the same
    // one the main window holds as currentClientId once the pupil is opened.
    const long pupil =
        NewId(FormatCommand(L"<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" IMIE=\"Jan\"/>"
                            L"<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/>"
                            L"</TRANSAKCJA>",
                            group));
    const long templateId = AddPupilTemplateInTheEditor();
    ASSERT_GT(pupil, 0);
    ASSERT_GT(templateId, 0);

    main->ShowRecordPage(RecordPage::Pupil, pupil); // the pupil opened
    ASSERT_EQ(main->currentClientId, pupil);
    // The item's command id is a base plus the template's id, so template 12 is dispatched as
    // RecordPrintout + 12. The dialog opens inside Dispatch, so its answer has to be prepared
    // around the call.
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(long(TemplateItems::RecordPrintout) + templateId)),
        test::ExpectAnswered<TFWydrukDefPola>(
            [](TFWydrukDefPola& fields)
            {
                EXPECT_EQ(fields.GetTitle(), "Dodatkowe informacje");
                // Validate shows its message box itself while the outer dialog is still being
                // answered, so the box needs an expectation of its own nested here.
                wxTEST_DIALOG(
                    EXPECT_FALSE(fields.Validate()),
                    test::BoxStartingWith(L"Pole <Numer umowy> jest wymagane i musi być wypełnione"));
                auto* number = dynamic_cast<wxTextCtrl*>(fields.FindWindow("NUMER"));
                EXPECT_NE(number, nullptr);
                // ASSERT_NE cannot be used in a lambda that returns a value, so the null case is
                // recorded by EXPECT_NE and then stepped over.
                if (number)
                    number->SetValue("U/7 & <A>");
                // The second validation passes only with the value typed. If it fails, the dialog
                // is cancelled and the checks on the page below report it.
                return fields.Validate() ? wxID_OK : wxID_CANCEL;
            }));
    ASSERT_NE(main->GetCurrentPage(), nullptr);
    const wxString page = main->GetCurrentPage()->GetHtml();
    // The typed "U/7 & <A>" must arrive as "U/7 &amp; &lt;A&gt;": values are escaped when put into
    // the template, so typed markup stays text.
    EXPECT_TRUE(page.Contains("Kowalski Jan: U/7 &amp; &lt;A&gt;")) << page;
}
// A form template written in the editor ("Format" FORMULARZ) printed for a
// pupil through the print-position dialog: the pupil's name, shifted as
// typed, in the PDF.
TEST_F(TemplatePrintMainWindowTest, PupilFormTemplatePrintsThroughThePositionDialog)
{
    // Ź and Ł lie outside Latin-1, so finding them in the PDF's text at the end also proves that
    // such letters survive the form printing.
    const long pupil = NewId(wxString::FromUTF8(
        "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Źrebiec\" IMIE=\"Łucja\"/>"
        "<KLIENT_NOWY ID_KATEGORIA=\"0\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>"));
    ASSERT_GT(pupil, 0);
    TFWzorzec* editor = OpenNewPupilTemplate();
    ASSERT_NE(editor, nullptr);
    wxChoice* format = editor->GetFormatChoice();
    format->SetSelection(format->FindString("FORMULARZ"));
    // SetSelection sends no event, so the editor would not learn of the new format; the choice
    // event is built by hand with the selected index.
    wxCommandEvent chosen(wxEVT_CHOICE, format->GetId());
    chosen.SetEventObject(format);
    chosen.SetInt(format->GetSelection());
    format->ProcessWindowEvent(chosen);
    // The form is XML, so the ampersand is written as an entity here and expected as a plain "&"
    // in the printed text.
    editor->GetTemplateTextCtrl()->SetValue(
        L"<RAPORT><MARGINES x='10' y='10'/><FONT rozmiar='12'/>"
        L"<POLE x='30' y='40' s='120' w='6'>{{NAZWISKO}} {{IMIE}} &amp; syn</POLE></RAPORT>");
    editor->GetDescriptionCtrl()->SetValue(L"Zaświadczenie");
    wxCommandEvent save(wxEVT_BUTTON, TFWzorzec::IdSave);
    save.SetEventObject(editor->FindWindow(TFWzorzec::IdSave));
    editor->ProcessWindowEvent(save);
    const long templateId = editor->GetTemplateId();
    editor->Close(true);
    ASSERT_GT(templateId, 0);
    TEngineQuery stored;
    // The template is read back from the engine rather than from the editor, which shows that the
    // chosen format was really stored, as 4.
    ASSERT_TRUE(
        stored.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", templateId), false));
    EXPECT_EQ(4, stored.GetFieldLong("FORMAT"));

    main->ShowRecordPage(RecordPage::Pupil, pupil);
    const wxString pdf = ProgramTempFile("formularz", "pdf");
    int result = 0;
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(long(TemplateItems::RecordPrintout) + templateId)),
        test::ExpectAnswered<TFUstWydrukForm>(
            [&](TFUstWydrukForm& dialog)
            {
                EXPECT_EQ(dialog.GetTitle(), "Ustawienia wydruku");
                // Sends the printout to the temporary file that is read back after the dialog
                // closes.
                dialog.SetOutputFile(pdf);
                dialog.GetShiftXCtrl()->ChangeValue("5,00");
                // The print tool's handler runs before ProcessWindowEvent returns, so the dialog's
                // return code can be read on the next line. It is kept outside the lambda to be
                // checked after the dispatch.
                wxCommandEvent print(wxEVT_TOOL, wxID_OK);
                print.SetEventObject(&dialog);
                dialog.ProcessWindowEvent(print);
                result = dialog.GetReturnCode();
                return result;
            }));
    EXPECT_EQ(result, wxID_OK);
    const test::PdfFacts facts = test::ReadPdfFacts(pdf);
    ASSERT_TRUE(facts.read) << pdf;
    EXPECT_EQ(facts.pages, 1);
    // An empty answer means that no word was missing. The words are looked for one by one and in
    // order, so the check does not depend on how the PDF text is spaced.
    EXPECT_EQ(test::FirstMissingInOrder(facts.text, {"Źrebiec", "Łucja", "&", "syn"}), "") << facts.text;
}

// Typed into the asked field for real, Return presses "Ok": the printout
// shows the value.
TEST_F(TemplatePrintMainWindowTest, ReturnInTheAskedFieldPrints)
{
    const long pupil =
        NewId(L"<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" IMIE=\"Jan\"/>"
              L"<KLIENT_NOWY ID_KATEGORIA=\"0\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    const long templateId = AddPupilTemplateInTheEditor();
    ASSERT_GT(pupil, 0);
    ASSERT_GT(templateId, 0);
    main->ShowRecordPage(RecordPage::Pupil, pupil);

    // No wxTEST_DIALOG surrounds the dispatch in this test: the dialog runs its own modal loop,
    // and the steps below act on it from inside that loop.
    test::ScopedRealDialogs real;
    // Set by the first step and read by the second one's condition, so it must be declared before
    // the steps that capture it by reference.
    wxTextCtrl* number = nullptr;
    // Each step is a condition to wait for and an action to take once it holds. The second waits
    // until "U/8" stands whole in the field, because simulated keys arrive later and an early
    // Return would submit a partial value.
    test::RealDialogSteps user({
        {[]
         {
             auto* fields = test::RealDialogSteps::TopModal<TFWydrukDefPola>();
             return fields && fields->IsShownOnScreen();
         },
         [&]
         {
             number = dynamic_cast<wxTextCtrl*>(
                 test::RealDialogSteps::TopModal<TFWydrukDefPola>()->FindWindow("NUMER"));
             // An assertion here leaves only this action. The pointer then stays null and the
             // second step's condition never holds.
             ASSERT_NE(number, nullptr);
             test::ClickAt(number);
             number->SetFocus();
             wxUIActionSimulator().Text("U/8");
         }},
        {[&] { return number && number->GetValue() == "U/8"; },
         [] { wxUIActionSimulator().Char(WXK_RETURN); }},
    });
    // Comes after the steps are set up, since the call does not return before the dialog is closed
    // by the second step.
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(long(TemplateItems::RecordPrintout) + templateId));
    EXPECT_EQ(user.Done(), 2u);
    ASSERT_NE(main->GetCurrentPage(), nullptr);
    const wxString page = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(page.Contains("Kowalski Jan: U/8")) << page;
}
// A new database's pupil page: "Wyniki nauczania/Wydruk świadectwa" holds
// the shipped end-of-year certificate, printed for the pupil from its item.
TEST_F(TemplatePrintMainWindowTest, ShippedCertificateIsUnderThePupilsCertificates)
{
    const long group =
        NewId(L"<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"2B\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
    const long pupil = NewId(
        FormatCommand(L"<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Lis\" IMIE=\"Ewa\" PLEC=\"113\"/>"
                      L"<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/>"
                      L"</TRANSAKCJA>",
                      group));
    ASSERT_GT(pupil, 0);
    main->ShowRecordPage(RecordPage::Pupil, pupil);
    // The dump has one "caption=id" line for each item, with a folder's children after it, so the
    // line after the folder is its first item.
    const std::vector<wxString> tree =
        test::DumpSideTree(*main->GetSideTree(), main->GetSideTree()->GetRootItem());
    long item = 0;
    for (size_t i = 0; i < tree.size(); ++i)
    {
        const wxString line = tree[i].Strip(wxString::both);
        if (!line.StartsWith(wxString::FromUTF8("Wydruk świadectwa=")))
            continue;
        // The folder's first item.
        ASSERT_LT(i + 1, tree.size());
        const wxString child = tree[i + 1].Strip(wxString::both);
        EXPECT_TRUE(child.StartsWith(wxString::FromUTF8("Świadectwo szkolne promocyjne="))) << child;
        // The id is what follows the last "=", so a caption holding that sign would do no harm:
        // "Świadectwo szkolne promocyjne=123" gives 123.
        child.AfterLast('=').ToLong(&item);
    }
    ASSERT_GT(item, 0) << wxJoin(wxArrayString(tree.size(), tree.data()), '\n');
    // The item is activated in the tree by the id read from it, so this also proves that the
    // listed item leads to the printout.
    EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), item));
    ASSERT_NE(main->GetCurrentPage(), nullptr);
    const wxString page = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(page.Contains(wxString::FromUTF8("ŚWIADECTWO SZKOLNE PROMOCYJNE"))) << page;
    // Two blanks stand between the names in the certificate; a search with a single blank would
    // not match.
    EXPECT_TRUE(page.Contains(L"Ewa  Lis")) << page;
    // Ewa is spoken of as a girl, in the school year named whole.
    EXPECT_TRUE(page.Contains(wxString::FromUTF8("uczęszczała do oddziału 2B"))) << page;
    // Both years need four digits: "w roku szkolnym 2024/2025 " matches, "2024/25 " does not.
    EXPECT_TRUE(wxRegEx("w roku szkolnym [0-9]{4}/[0-9]{4} ").Matches(page)) << page;
}

// "Pomoc" of the print-position dialog opens one viewer beside it, found
// again by its id; without a help text the tool is not there.
TEST_F(TemplatePrintMainWindowTest, PrintFormHelpIsOneViewerBesideTheDialog)
{
    RegisterPrintoutViewer(); // as at start-up
    // The counterpart without SetHelp shows that the tool comes from the help text and is not part
    // of every such dialog.
    TFUstWydrukForm plain(main);
    EXPECT_EQ(plain.GetToolbar()->FindById(PrintToolHelp), nullptr);

    TFUstWydrukForm dialog(main);
    dialog.SetHelp(5, "<p>Wpisz numer umowy</p>");
    ASSERT_NE(dialog.GetToolbar()->FindById(PrintToolHelp), nullptr);
    // The second press must find the viewer made by the first instead of making another, which the
    // count below checks.
    for (int press = 0; press < 2; ++press)
    {
        wxCommandEvent help(wxEVT_TOOL, PrintToolHelp);
        dialog.GetToolbar()->GetEventHandler()->ProcessEvent(help);
    }
    std::vector<wxWindow*> viewers;
    for (wxWindow* child : dialog.GetChildren())
        if (child->GetName() == HelpViewerName(kPrintFormHelpWindowId))
            viewers.push_back(child);
    ASSERT_EQ(viewers.size(), 1u);
    wxWindow* viewer = viewers.front();
    EXPECT_TRUE(viewer->IsShown());
    EXPECT_EQ(viewer->GetLabel(), "Pomoc");
    // The viewer is taken down while its parent, a dialog on the stack, still exists.
    viewer->Destroy();
}

// A template that keeps a history, printed for a pupil, is listed by its
// history items: of the pupil shown, and of the day chosen.
TEST_F(TemplatePrintMainWindowTest, PrintedTemplateIsListedByItsHistoryItems)
{
    RegisterPrintoutViewer(); // as at start-up
    const long pupil =
        NewId(L"<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" IMIE=\"Jan\"/>"
              L"<KLIENT_NOWY ID_KATEGORIA=\"0\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    // As the template editor saves it.
    const long templateId = NewId(
        L"<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" OPIS=\"Karta zdrowia\" "
        L"ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" FORMAT=\"1\" HISTORIA=\"1\" KOPERTA=\"0\" "
        L"PARINT1=\"0\" ID_WZORZEC_SER=\"0\"/><TEKST><![CDATA[<p>{{NAZWISKO}}</p>]]></TEKST></WZORZEC>");
    ASSERT_GT(pupil, 0);
    ASSERT_GT(templateId, 0);
    main->ShowRecordPage(RecordPage::Pupil, pupil);
    // With no page open it gives an empty text, so a check on the contents fails instead of
    // reading through a null pointer.
    const auto pageAfter = [this](long commandId)
    {
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(commandId));
        return main->GetCurrentPage() ? main->GetCurrentPage()->GetHtml() : wxString();
    };
    // The items of one template differ only in the base added to its id: RecordPrintout, History
    // and HistoryForPeriod.
    const long history = long(TemplateItems::History) + templateId;
    // The empty history is checked before printing, so the entry found later can only come from
    // the printout made in between.
    EXPECT_TRUE(pageAfter(history).Contains(L"Brak wpisów w historii"));

    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(long(TemplateItems::RecordPrintout) + templateId)),
        test::ExpectAnswered<TFPrint>([](TFPrint&) { return wxID_OK; }));
    wxString page = pageAfter(history);
    EXPECT_TRUE(page.Contains(L"Karta zdrowia")) << page;
    // The history table's name is W and the template's id padded to five digits: template 42 gives
    // W00042. ID_ELEMENT limits the list to the pupil shown.
    EXPECT_EQ(main->GetStoredPageCommand(),
              wxString::Format("<HISTORIA_HLISTA TABELA=\"W%05ld\" ID_ELEMENT=\"%ld\" NR_SZABLONU=\"1\"/>",
                               templateId, pupil));

    // The day's printouts of the pupil template name the pupil.
    main->ShowHtml("<p>x</p>");
    // The dates are accepted as the dialog presets them, so the preset range has to cover the
    // printout just made.
    wxTEST_DIALOG(page = pageAfter(long(TemplateItems::HistoryForPeriod) + templateId),
                  test::ExpectAnswered<TFDaty1>([](TFDaty1&) { return wxID_OK; }));
    EXPECT_TRUE(page.Contains(L"Karta zdrowia")) << page;
    EXPECT_TRUE(page.Contains(L"Kowalski")) << page;
}

// A service operator's test print of the edited text shows in one viewer
// beside the editor, found again by its name.
TEST_F(TemplatePrintMainWindowTest, TestPrintShowsOneViewerBesideTheEditor)
{
    RegisterPrintoutViewer(); // as at start-up
    const long pupil =
        NewId(L"<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" IMIE=\"Jan\"/>"
              L"<KLIENT_NOWY ID_KATEGORIA=\"0\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
    ASSERT_GT(pupil, 0);
    // The operator window's service flag, read again as at log-in.
    const TSessionOperator kept = SessionOperator;
    // The operator's record is read first because the edit has to send back its current ZMIANA_NR.
    TEngineQuery self;
    ASSERT_TRUE(
        self.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", SessionOperator.id), false));
    ASSERT_TRUE(TEngineQuery().ExecuteWrite(
        FormatCommand("<OPERATOR_EDYTUJ ID_OPERATOR=\"%ld\" SERWIS=\"1\" ZMIANA_NR=\"%s\"/>",
                      SessionOperator.id, self.GetField("ZMIANA_NR")),
        false));
    // The write changes only the stored record; the operator held in memory gets the flag when the
    // session is loaded again.
    ASSERT_TRUE(LoadOperatorSession(wxString(), SessionOperator.id));
    ASSERT_TRUE(SessionOperator.IsServiceOperator());
    main->ShowRecordPage(RecordPage::Pupil, pupil);

    TFWzorzec* editor = OpenNewPupilTemplate();
    ASSERT_NE(editor, nullptr);
    // Two different texts are printed in turn, so the single viewer must both be reused and show
    // the newer text.
    for (const wchar_t* text : {L"<p>{{NAZWISKO}} pierwszy</p>", L"<p>{{NAZWISKO}} drugi</p>"})
    {
        editor->GetTemplateTextCtrl()->SetValue(text);
        wxCommandEvent print(wxEVT_TOOL, TFWzorzec::IdTestPrint);
        editor->ProcessWindowEvent(print);
    }
    std::vector<TFPrint*> viewers;
    for (wxWindow* child : editor->GetChildren())
        if (child->GetName() == HelpViewerName(kTemplatePreviewWindowId))
            viewers.push_back(dynamic_cast<TFPrint*>(child));
    // Restored before the assertions below, since a failing one leaves the test at once.
    SessionOperator = kept;
    ASSERT_EQ(viewers.size(), 1u);
    // The window was picked by name only, so a window of another type would have been stored as
    // null.
    ASSERT_NE(viewers.front(), nullptr);
    EXPECT_TRUE(viewers.front()->IsShown());
    EXPECT_TRUE(viewers.front()->GetHtml().Contains("Kowalski drugi")) << viewers.front()->GetHtml();
    editor->Close(true);
}
} // namespace
} // namespace szk
