// "Zadania terminowe" from the administration branch of the main window on
// the real engine: a task added through its dialog (refused until whole,
// group report and group, account and recipient chosen by their buttons),
// listed with its period and state, filtered, viewed, edited and deleted.
#include "controls/MyDatePicker.h"
#include "controls/TFXmlWybor.h"
#include "controls/WindowHelpers.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/EngineLibrary.h"
#include "core/SessionLoad.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "forms/TPMailKontoWybor.h"
#include "forms/TPTabMailAdresaci.h"
#include "lists/TListaToolBar.h"
#include "lists/TListaToolBarBase.h"
#include "lists/TWyborGrupy.h"
#include "messaging/TFZadanie.h"
#include "messaging/TPZadaniaLista.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ReloadOffer.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Tests the page of scheduled tasks and its dialog on the real engine, from adding a task to
// deleting it, and a save made stale by another workstation. SetUp stores what a task refers to,
// namely two report templates, a group, an operator with an address and a mail account, then loads
// the session and shows the administration branch. The helpers send events to the page and the
// dialogs and answer the choosers, while the HARMONOGRAM table confirms what was saved. The two
// ScheduledTasksPage tests at the end need no engine fixture: one checks the toolbar under rights
// control, the other the texts of the cells.
class ScheduledTasksWindowTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // After a skip or a fatal failure in the base there is no engine for the commands below;
        // GoogleTest then goes on to TearDown.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        ASSERT_TRUE(LoadDictionaries());
        // The two heads differ in the template's name and description, and the rest of the command
        // is shared. The dialog later shows them as "Grupa: Lista klasy" and "Raport:
        // Zestawienie", the first needing a group and the second not.
        for (const char* t :
             {"<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.grupa\" OPIS=\"Lista klasy\" ",
              "<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.raport\" OPIS=\"Zestawienie\" "})
            ASSERT_TRUE(TEngineQuery().ExecuteWrite(
                wxString(t) +
                "ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" FORMAT=\"1\" HISTORIA=\"0\" KOPERTA=\"0\" "
                "PARINT1=\"0\" ID_WZORZEC_SER=\"0\"/><TEKST><![CDATA[<p>x</p>]]></TEKST></WZORZEC>"));
        ASSERT_TRUE(TEngineQuery().GetId(
            "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"3C\" PRZESTRZEN=\"GRUPA\"/>", group));
        // This operator has an e-mail address because the test picks him as the recipient of the
        // task.
        ASSERT_TRUE(TEngineQuery().ExecuteWrite(
            FormatCommand("<OPERATOR_NOWY USER_NAME=\"nowak\" HASLO=\"%s\" IMIE=\"Jan\" NAZWISKO=\"Nowak\" "
                          "E_MAIL=\"nowak@szkola.example\" TYP=\"0\" STATUS=\"1\"/>",
                          EngineMd5Digest("Haslo1234"))));
        // The account is only chosen and stored with the task. The test sends nothing through it,
        // so no server has to listen on that port.
        ASSERT_TRUE(TEngineQuery().GetId(
            "<MAIL_KONTO TYP_AKCJI=\"DODAJ\" ADRES_E_MAIL=\"sekretariat@szkola.example\" "
            "NAZWA_KONTA=\"Sekretariat\" ADRES_SERWERA=\"127.0.0.1\" PORT=\"25\" SZYFROWANIE=\"0\" "
            "UZYTKOWNIK=\"szkola\" HASLO=\"sekret\" DO_WIADOMOSCI=\"\" DO_WIADOMOSCI_UKRYTE=\"\"><PODPIS>"
            "</PODPIS></MAIL_KONTO>",
            account));
        // The log-in reads the operator's templates and the groups.
        ASSERT_TRUE(LoadOperatorSession(AdminUser(), 1));
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
        // The item for scheduled tasks belongs to this branch, so the branch is opened before a
        // test activates the item.
        main->GetSideTree()->ShowBranch(BranchAdministration, 0);
    }
    void TearDown() override
    {
        // Each part is released only if SetUp reached it: the window first, then the
        // configuration, and the engine last.
        if (main)
            CloseTestMainWindow(main);
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // Activates the tree item and returns the notebook page selected after it. The result is null
    // when that page is of another type. A second call must give the same page, as the test
    // checks.
    TPZadaniaLista* OpenPage()
    {
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeScheduledTasks));
        wxAuiNotebook* book = main->GetNotebook();
        return dynamic_cast<TPZadaniaLista*>(book->GetPage(book->GetSelection()));
    }

    // Sends a command event straight to the window's handlers, with the window itself as the
    // source. Buttons are the default; tools of the list page are sent as wxEVT_MENU and a changed
    // choice as wxEVT_COMBOBOX.
    static void Press(wxWindow& window, int id, wxEventType type = wxEVT_BUTTON)
    {
        wxCommandEvent press(type, id);
        press.SetEventObject(&window);
        window.ProcessWindowEvent(press);
    }
    static int PressOk(wxDialog& dialog)
    {
        // Inside a nested expectation its EndModal only complains.
        wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
        // The assertion handler is off only during this press and is put back at once, so
        // assertions elsewhere still report. The return code tells whether the dialog accepted the
        // OK.
        Press(dialog, wxID_OK);
        wxSetAssertHandler(handler);
        return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }
    // The chooser's row whose text in the first shown columns is the text.
    static ExpectAnswered<TFXmlWybor> Pick(const wxString& text)
    {
        // The text is captured by value, because the lambda runs after this function has returned
        // and the argument may have been a temporary.
        return ExpectAnswered<TFXmlWybor>(
            [text](TFXmlWybor& chooser)
            {
                // Either of the first two columns may hold the text. When no row matches, nothing
                // is selected and the answer is still OK, so the checks after the chooser show
                // whether the choice was made.
                for (long i = 0; i < chooser.GetList()->GetItemCount(); ++i)
                    if (chooser.GetList()->GetCellText(i, 0) == text ||
                        chooser.GetList()->GetCellText(i, 1) == text)
                        chooser.GetList()->SelectRow(i);
                return int(wxID_OK);
            });
    }
    void ChooseReport(TFZadanie& dialog, const wxString& text)
    {
        // SetSelection sends no event in wxWidgets, so the combo box event follows by hand; the
        // dialog needs it to show or hide the group area.
        dialog.GetReport()->SetSelection(dialog.GetReport()->FindString(text));
        Press(dialog, TFZadanie::ID_REPORT, wxEVT_COMBOBOX);
    }
    // Collects the shown texts of one column from top to bottom. The result is empty when the list
    // has no rows, and also when the field is not found or lies in column 0, so comparing with a
    // filled vector fails in those cases.
    std::vector<wxString> Cells(TPZadaniaLista& page, const wxString& field)
    {
        std::vector<wxString> out;
        const int column = page.GetList()->FindColumn(field);
        for (long row = 0; column > 0 && row < page.GetList()->GetItemCount(); ++row)
            out.push_back(page.GetList()->GetCellText(row, column));
        return out;
    }

    TempConfigStore config;
    TMain* main = nullptr;
    long group = 0, account = 0;
};

TEST_F(ScheduledTasksWindowTest, ATaskIsAddedListedFilteredEditedAndDeletedFromItsPage)
{
    TPZadaniaLista* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The number of pages is kept to show that opening the page again adds none.
    const size_t pages = main->GetNotebook()->GetPageCount();
    EXPECT_EQ(OpenPage(), page) << "the open page is only selected";
    EXPECT_EQ(main->GetNotebook()->GetPageCount(), pages);
    EXPECT_EQ(page->GetList()->GetItemCount(), 0);

    // A day ahead, so that the time is still to come whenever the test runs.
    const wxDateTime tomorrow = wxDateTime::Today() + wxDateSpan::Day();
    wxTEST_DIALOG(
        Press(*page, TPZadaniaLista::kIdBase + ListToolAdd, wxEVT_MENU),
        ExpectAnswered<TFZadanie>(
            [&](TFZadanie& dialog)
            {
                EXPECT_EQ(dialog.GetTitle(), "Zadanie terminowe");
                // The two templates added by SetUp are the whole choice.
                EXPECT_EQ(dialog.GetReport()->GetCount(), 2u);
                // One template of each kind: the first, the group report, is chosen.
                EXPECT_EQ(dialog.GetReport()->GetValue(), "Grupa: Lista klasy");
                EXPECT_TRUE(dialog.GetGroupArea()->IsShown());
                // From here on each OK is refused for one missing value, which is then filled in
                // before the next: the name, the time, the account, the group and the repeat
                // value. The order of the boxes follows the order of the dialog's checks.
                wxTEST_DIALOG(PressOk(dialog), BoxStartingWith(wxString::FromUTF8("Podaj nazwę zadania")));
                dialog.GetTaskName()->SetValue(wxString::FromUTF8("Raport dla dyrekcji"));
                wxTEST_DIALOG(PressOk(dialog),
                              BoxStartingWith(wxString::FromUTF8("Czas wykonania powinien")));
                dialog.GetDate()->SetValue(tomorrow);
                dialog.GetTime()->SetValue("07:30");
                wxTEST_DIALOG(PressOk(dialog), BoxStartingWith("Wybierz konto mail"));
                // The account is chosen through the panel's own caption button, which opens the
                // chooser answered by Pick.
                wxTEST_DIALOG(Press(*dialog.GetAccount()->GetCaptionButton(),
                                    dialog.GetAccount()->GetCaptionButton()->GetId()),
                              Pick("Sekretariat"));
                // The chooser was asked for by name, and the panel must now hold the identifier
                // SetUp received for that account.
                EXPECT_EQ(dialog.GetAccount()->GetValue(), account);
                // The chosen report is still the group report, so a group is demanded here.
                wxTEST_DIALOG(PressOk(dialog), BoxStartingWith(wxString::FromUTF8("Wybierz grupę")));
                wxTEST_DIALOG(Press(dialog, TFZadanie::ID_GROUP),
                              ExpectAnswered<TWyborGrupy>(
                                  [&](TWyborGrupy& picker)
                                  {
                                      // The group is selected by identifier, and the answer below
                                      // is OK only if the picker really holds it.
                                      EXPECT_TRUE(picker.SelectGroup(group));
                                      // Outside a real modal loop its EndModal only complains.
                                      wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
                                      Press(picker, wxID_OK);
                                      wxSetAssertHandler(handler);
                                      return picker.GetSelectedId() == group ? wxID_OK : wxID_CANCEL;
                                  }));
                EXPECT_EQ(dialog.GetGroupId(), group);
                EXPECT_TRUE(dialog.GetGroupPath()->GetValue().Contains("3C"));
                // The report that needs no group: the group stays held, unsent.
                ChooseReport(dialog, "Raport: Zestawienie");
                // Hiding the area must go with dropping the demand for a group, which the stored
                // ID_ELEMENT of 0 confirms later.
                EXPECT_FALSE(dialog.GetGroupArea()->IsShown());
                // An hourly task needs to know every how many hours, so the OK after this is
                // refused until the value 2 is given.
                dialog.GetPeriod()->SelectId(TFZadanie::PeriodHour);
                wxTEST_DIALOG(PressOk(dialog),
                              BoxStartingWith(wxString::FromUTF8("Podaj wartość powtarzania")));
                dialog.GetRepeatValue()->SetValue("2");
                // The text contains the sequence that ends a CDATA section and a pair of angle
                // brackets; both must be stored and read back as plain text.
                dialog.GetDescription()->SetValue("Co dwie godziny ]]> <dla dyrekcji>");
                // The recipients' panel handles its own add tool, so the event goes to the panel
                // and not to the dialog.
                wxCommandEvent add(wxEVT_TOOL, TPTabMailAdresaci::ID_ADD);
                wxTEST_DIALOG(dialog.GetRecipients()->ProcessWindowEvent(add), Pick("Nowak"));
                // The result of the OK is carried out of the nested wxTEST_DIALOG in a variable,
                // because the outer expectation has to return it.
                int code = wxID_CANCEL;
                wxTEST_DIALOG(code = PressOk(dialog),
                              BoxStartingWith(wxString::FromUTF8("Nowe zadanie zostało zapisane")));
                return code;
            }));
    // The group picked earlier is not stored: ID_ELEMENT is 0. The period is 2 for hours, the
    // repeat value is the 2 typed above, and the time typed as 07:30 is stored with seconds after
    // tomorrow's date.
    EXPECT_EQ(Scalar("SELECT NAZWA || '|' || ID_ELEMENT || '|' || POWTARZANIE || '|' || WARTOSC || '|' || "
                     "CZAS_WYKONANIA || '|' || OPIS FROM HARMONOGRAM"),
              "Raport dla dyrekcji|0|2|2|" + std::string(tomorrow.Format("%Y-%m-%d").utf8_str()) +
                  " 07:30:00|Co dwie godziny ]]> <dla dyrekcji>");
    // One row for the task just saved; the same count must fall to 0 after the delete.
    EXPECT_EQ(Scalar("SELECT count(*) FROM POLACZENIE WHERE TYP = 7"), "1");

    // Listed after the save, the period and the state in words.
    ASSERT_EQ(page->GetList()->GetItemCount(), 1);
    EXPECT_EQ(Cells(*page, "POWTARZANIE"), std::vector<wxString>{"Godzina"});
    // The stored repeat value 2 is shown as a state, not as a number; CellTexts below checks the
    // other values.
    EXPECT_EQ(Cells(*page, "WARTOSC"), std::vector<wxString>{"Aktywne"});
    EXPECT_EQ(Cells(*page, "WZORZEC"), std::vector<wxString>{"Zestawienie"});

    // The filter compares the text shown.
    page->GetCriterionChoice()->SetSelection(2);
    // The only task repeats by the hour, so a filter for days must leave no row.
    page->GetFilterValue()->SetValue(wxString::FromUTF8("Dzień"));
    // One button applies the filter and lifts it again. While the filter is on, the value field is
    // disabled, so the second press comes before a new value is typed.
    Press(*page->GetFilterButton(), page->GetFilterButton()->GetId());
    EXPECT_EQ(page->GetList()->GetItemCount(), 0);
    EXPECT_FALSE(page->GetFilterValue()->IsEnabled());
    Press(*page->GetFilterButton(), page->GetFilterButton()->GetId());
    // Four small letters are enough to find "Godzina": the comparison takes a part of the text and
    // ignores its case.
    page->GetFilterValue()->SetValue("godz");
    Press(*page->GetFilterButton(), page->GetFilterButton()->GetId());
    EXPECT_EQ(page->GetList()->GetItemCount(), 1);
    // The filter is lifted so that the edits and the delete below work on the full list.
    Press(*page->GetFilterButton(), page->GetFilterButton()->GetId());

    // Viewed read-only, then edited: the stored task is shown whole.
    page->GetList()->SelectRow(0);
    wxTEST_DIALOG(Press(*page, TPZadaniaLista::kIdBase + ListToolPreview, wxEVT_MENU),
                  ExpectAnswered<TFZadanie>(
                      [](TFZadanie& dialog)
                      {
                          // The preview opens the same dialog class as adding and editing, and
                          // differs in that the name cannot be changed.
                          EXPECT_FALSE(dialog.GetTaskName()->IsEditable());
                          return wxID_CANCEL;
                      }));
    wxTEST_DIALOG(
        Press(*page, TPZadaniaLista::kIdBase + ListToolEdit, wxEVT_MENU),
        ExpectAnswered<TFZadanie>(
            [&](TFZadanie& dialog)
            {
                EXPECT_EQ(dialog.GetTaskName()->GetValue(), wxString::FromUTF8("Raport dla dyrekcji"));
                EXPECT_EQ(dialog.GetReport()->GetValue(), "Raport: Zestawienie");
                // The date is compared in the format of the interface, while the database query
                // above used the stored one.
                EXPECT_EQ(dialog.GetExecutionTimeText(), FormatDate(tomorrow) + " 07:30:00");
                EXPECT_EQ(dialog.GetPeriod()->GetSelectedId(), TFZadanie::PeriodHour);
                EXPECT_EQ(dialog.GetRecipients()->GetList()->GetItemCount(), 1);
                EXPECT_EQ(dialog.GetAccount()->GetValue(), account);
                EXPECT_EQ(dialog.GetDescription()->GetValue(), "Co dwie godziny ]]> <dla dyrekcji>");
                // Its owner, who made every change himself.
                EXPECT_TRUE(dialog.GetChangedBy()->GetLabel().StartsWith(wxString::FromUTF8("Właściciel: ")))
                    << dialog.GetChangedBy()->GetLabel();
                // The label names someone who changed the task only when that is not the owner.
                EXPECT_FALSE(dialog.GetChangedBy()->GetLabel().Contains(wxString::FromUTF8("Zmienił")));
                dialog.GetTaskName()->SetValue("Raport nocny");
                int code = wxID_CANCEL;
                // Saving an existing task ends with another message than saving a new one, which
                // shows that the dialog took the path for editing.
                wxTEST_DIALOG(code = PressOk(dialog),
                              BoxStartingWith(wxString::FromUTF8("Dane zadania zostały zmienione")));
                return code;
            }));
    EXPECT_EQ(Scalar("SELECT NAZWA FROM HARMONOGRAM"), "Raport nocny");

    // Deleted after the question.
    page->GetList()->SelectRow(0);
    // The question is answered with yes, and a second box then confirms the deletion.
    wxTEST_DIALOG(Press(*page, TPZadaniaLista::kIdBase + ListToolDelete, wxEVT_MENU),
                  BoxStartingWith(wxString::FromUTF8("Czy usunąć zadanie?"), wxID_YES),
                  BoxStartingWith(wxString::FromUTF8("Dane zadania zostały usunięte")));
    EXPECT_EQ(page->GetList()->GetItemCount(), 0);
    // The task's row counted after the save went with the task.
    EXPECT_EQ(Scalar("SELECT count(*) FROM POLACZENIE WHERE TYP = 7"), "0");
}

// Another workstation saves the task while its dialog is open: the save is
// refused with the reload offered; read again, the dialog shows the other
// name, and the name typed again saves.
TEST_F(ScheduledTasksWindowTest, AStaleSaveOffersTheOtherWorkstationsTask)
{
    // The identifiers are looked up by name because the command built below refers to the template
    // and the operator by number.
    const std::string report = Scalar("SELECT ID_WZORZEC FROM WZORZEC WHERE NAZWA = 'u.raport'");
    const std::string nowak = Scalar("SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = 'nowak'");
    // Builds the saving command for both uses. The head is the element's name with any attributes
    // it needs, and the part before its first space closes the element: "HARMONOGRAM_EDYTUJ
    // ID_HARMONOGRAM=..." ends as "</HARMONOGRAM_EDYTUJ>", while "HARMONOGRAM_DODAJ" has no space
    // and is used whole. Both go in as XmlFragment because they are markup, unlike the name.
    const auto save = [&](const wxString& head, const wxString& name)
    {
        return FormatCommand(
            "<HARMONOGRAM TYP_AKCJI=\"ZAPIS\"><%s ID_WZORZEC=\"%s\" ID_ELEMENT=\"0\" "
            "ID_MAIL_KONTO=\"%ld\" NAZWA=\"%s\" POWTARZANIE=\"1\" WARTOSC=\"\" "
            "CZAS_WYKONANIA=\"01-03-2031 07:30:00\"><OPIS><![CDATA[]]></OPIS><MAIL_TRESC>"
            "<![CDATA[]]></MAIL_TRESC></%s><MAIL_OPERATOR><OPERATOR ID=\"%s\"/></MAIL_OPERATOR>"
            "</HARMONOGRAM>",
            XmlFragment{head}, report, account, name, XmlFragment{head.BeforeFirst(' ')}, nowak);
    };
    long id = 0;
    // The first task is added by a command, without the dialog, and its identifier is what the
    // dialog loads.
    ASSERT_TRUE(TEngineQuery().GetId(save("HARMONOGRAM_DODAJ", "Raport"), id));
    // The dialog reads the task before it is shown, so it holds the version that the other
    // workstation's save below makes out of date.
    TFZadanie dialog(nullptr);
    ASSERT_TRUE(dialog.Load(id));
    wxTEST_DIALOG(dialog.ShowModal(),
                  ExpectAnswered<TFZadanie>(
                      [&](TFZadanie& d)
                      {
                          // Reads the current change number while the dialog is open; the save
                          // sent with it is accepted and leaves the dialog's own number behind.
                          TEngineQuery read;
                          EXPECT_TRUE(read.Execute(
                              FormatCommand("<HARMONOGRAM TYP_AKCJI=\"DANE\" ID_HARMONOGRAM=\"%ld\"/>", id)));
                          EXPECT_TRUE(OtherWorkstation(
                              save(FormatCommand("HARMONOGRAM_EDYTUJ ID_HARMONOGRAM=\"%ld\" ZMIANA_NR=\"%s\"",
                                                 id, read.GetField("ZMIANA_NR")),
                                   "Inny")));
                          d.GetTaskName()->SetValue(wxString::FromUTF8("Mój"));
                          // The press is handed over as a function because it has to run while the
                          // boxes are being expected. It must not be accepted, and the offer must
                          // repeat the name typed here.
                          ExpectReloadOffered([&] { return PressOk(d) == wxID_OK; },
                                              wxString::FromUTF8("Nazwa zadania: Mój"));
                          // After the reload the other workstation's name has replaced the typed
                          // one, so the user's name has to be entered again.
                          EXPECT_EQ(d.GetTaskName()->GetValue(), "Inny");
                          d.GetTaskName()->SetValue(wxString::FromUTF8("Mój"));
                          int code = wxID_CANCEL;
                          // This time the save rests on the version just read and goes through
                          // with the usual message.
                          wxTEST_DIALOG(code = PressOk(d), BoxStartingWith(wxString::FromUTF8(
                                                               "Dane zadania zostały zmienione")));
                          return code;
                      }));
    EXPECT_EQ(Scalar("SELECT NAZWA FROM HARMONOGRAM"), "Mój");
}

// Under rights control the page offers adding, editing and deleting by their
// own rights; viewing stays.
TEST(ScheduledTasksPage, ToolsFollowTheirRights)
{
    // The operator, the rights and the options are global to the test program, so the first two
    // are copied here and put back at the end for the tests that follow.
    const TSessionOperator keptOperator = SessionOperator;
    const TRights keptRights = SessionRights;
    SessionOperator = TSessionOperator();
    SessionRights = TRights();
    // The page itself, adding and deleting are granted. Editing is left out, and so is the
    // preview, which must be offered all the same.
    SessionRights.granted = {TreeScheduledTasks, TPZadaniaLista::kIdBase + ListToolAdd,
                             TPZadaniaLista::kIdBase + ListToolDelete};
    // This option switches on the control of rights. It is set before the page is created, because
    // the toolbar is looked at right after construction.
    SystemOptions.LoadFromText(wxT("<R><BezpKontrolaPraw>1</BezpKontrolaPraw></R>"), false);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "x");
    auto* page = new TPZadaniaLista(frame);
    wxToolBar* tools = page->GetToolbar();
    EXPECT_NE(tools->FindById(TPZadaniaLista::kIdBase + ListToolPreview), nullptr);
    EXPECT_NE(tools->FindById(TPZadaniaLista::kIdBase + ListToolAdd), nullptr);
    // FindById gives null for a tool that is not on the bar, so a tool without its right is absent
    // and not merely greyed.
    EXPECT_EQ(tools->FindById(TPZadaniaLista::kIdBase + ListToolEdit), nullptr);
    EXPECT_NE(tools->FindById(TPZadaniaLista::kIdBase + ListToolDelete), nullptr);
    // The page is a child of the frame and is destroyed with it.
    frame->Destroy();
    SystemOptions.LoadFromText("<OPCJE/>");
    SessionRights = keptRights;
    SessionOperator = keptOperator;
}

TEST(ScheduledTasksPage, CellTexts)
{
    // Each case gives the column, the stored value and the text shown for it. An unknown period
    // such as 5 and an empty one are shown as nothing. For the state, -1 means finished, while 0
    // and 12 both read as active. The same -1 in the NAZWA column stays as it is, so the column
    // decides and not the value. The shown texts are wide literals because of the Polish letters.
    const struct
    {
        const char *column, *stored;
        const wchar_t* shown;
    } cases[] = {
        {"POWTARZANIE", "1", L"Brak powtarzania"},
        {"POWTARZANIE", "4", L"Miesiąc"},
        {"POWTARZANIE", "5", L""},
        {"POWTARZANIE", "", L""},
        {"WARTOSC", "-1", L"Zakończone"},
        {"WARTOSC", "0", L"Aktywne"},
        {"WARTOSC", "12", L"Aktywne"},
        {"NAZWA", "-1", L"-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPZadaniaLista::FormatTaskCell(c.column, c.stored), wxString(c.shown))
            << c.column << " " << c.stored;
}
} // namespace
