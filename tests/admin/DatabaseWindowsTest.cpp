// The database windows of the administration branch in the real main window
// on the built engine: the settings, a backup, its restore, the restored
// copy registered as an additional database and opened read-only.
#include "BuildPaths.h"
#include "admin/TFHaslo.h"
#include "admin/database/TFBazaDod.h"
#include "admin/database/TFBazaUstawienia.h"
#include "admin/database/TFBazyDod.h"
#include "admin/database/TFDbBackup.h"
#include "admin/database/TFDbOdtworz.h"
#include "commands/TTree_menu.h"
#include "controls/TFDLog.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CategoryLists.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/MainWindowTimer.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "lists/TFWyborStudenta.h"
#include "lists/TListaToolBarBase.h"
#include "shell/TFFirstAdmin.h"
#include "shell/TFZmianaHasla.h"
#include "shell/TLogin.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ListHeaders.h"
#include "tests/support/LoginAnswers.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/OtherWorkstation.h"
#include "tests/support/PupilThroughForm.h"
#include "tests/support/RealClicks.h"
#include "tests/support/RealDialogSteps.h"
#include "tests/support/RealDialogs.h"
#include "tests/support/TestMainWindow.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace szk
{
namespace
{
using DatabaseLogin = test::LogInAs;

using DatabaseFirstAdmin = test::FirstAdministrator;
} // namespace

// Plays the administrator's work with databases from the side tree and the menu: settings name the
// folders, the backup and restore windows take their folders from there, and a restored file can
// be registered and switched to. Activate opens a window as the operator does, and modal
// expectations answer whatever it shows. Most tests call the dialogs' methods directly, while two
// put real windows on the screen and drive them step by step. Checks go to the disk and to fresh
// engine queries as well as to the windows.
class DatabaseWindowsTest : public test::FreshProgramTest
{
protected:
    // These are the folders the tests later type into the settings. The full flag makes missing
    // parents too and does not mind a folder that is already there.
    void PrepareFolder() override
    {
        wxFileName::Mkdir(directory + "/kopie", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(directory + "/bazy", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    void SetUp() override
    {
        FreshProgramTest::SetUp();
        // There is no window when the base could not make one. Otherwise the administration branch
        // is put into the tree, because Activate finds only items that are in it.
        if (main)
            main->GetSideTree()->ShowBranch(BranchAdministration, 0);
    }

    // The side tree's item activated as the operator double-clicks it.
    void Activate(long id)
    {
        TTree_menu* tree = main->GetSideTree();
        const wxTreeItemId item = test::FindSideTreeItem(*tree, tree->GetRootItem(), id);
        // The ASSERT leaves only this helper. No dialog opens then, and the surrounding
        // wxTEST_DIALOG reports the one it was waiting for.
        ASSERT_TRUE(item.IsOk()) << id;
        // An item can be in the tree and still not be usable, so its presence alone does not count
        // as success.
        ASSERT_TRUE(tree->IsItemUsable(item)) << id;
        tree->SelectItem(item);
        wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
        tree->ProcessWindowEvent(activate);
    }

    // A file dialog answered with the path (the native dialog takes it in
    // only once its events ran), after a look at the dialog.
    static test::ExpectAnswered<wxFileDialog> FileChosen(const wxString& path,
                                                         std::function<void(wxFileDialog&)> look = {})
    {
        // Path and callback are copied into the lambda, since the expectation outlives the
        // arguments of this function.
        return test::ExpectAnswered<wxFileDialog>(
            [path, look](wxFileDialog& d)
            {
                if (look)
                    look(d);
                szk::test::TakeFilePath(d, path);
                return wxID_OK;
            });
    }

    // Looks for a part of the report, as the rest of its text is of no interest here. A mismatch
    // prints the whole report.
    static test::ExpectAnswered<TFDLog> ReportSaying(const wxString& text)
    {
        return test::ExpectAnswered<TFDLog>(
            [text](TFDLog& log)
            {
                EXPECT_TRUE(log.GetTextField()->GetValue().Contains(text)) << log.GetTextField()->GetValue();
                return wxID_OK;
            });
    }
};

TEST_F(DatabaseWindowsTest, SettingsKeepTheFoldersDaysAndNeverShowTheFtpPassword)
{
    wxTEST_DIALOG(Activate(TreeAdminDatabaseSettings),
                  test::ExpectAnswered<TFBazaUstawienia>(
                      [&](TFBazaUstawienia& d)
                      {
                          // An empty group: every field empty, every box clear.
                          EXPECT_TRUE(d.backupFolder->GetValue().empty());
                          EXPECT_FALSE(d.weekdays[0]->GetValue());
                          d.backupFolder->ChangeValue(directory + "/kopie");
                          // The blanks, ampersand and quotes have to survive the way into the
                          // engine and back: the second opening compares this same text.
                          d.databasesFolder->ChangeValue(directory + "/bazy & \"inne\"");
                          // One past the longest month. The save must answer false with a box and
                          // leave the dialog open for a correction, which the next lines make.
                          d.day->SetValue("32");
                          wxTEST_DIALOG(
                              EXPECT_FALSE(d.SaveSettings()),
                              test::BoxStartingWith(wxString::FromUTF8("Niepoprawny dzień miesiąca")));
                          d.day->SetValue("31");
                          d.weekdays[1]->SetValue(true);
                          d.weekdays[4]->SetValue(true);
                          d.weekdays[6]->SetValue(true);
                          d.ftpPassword->ChangeValue("sekret-ftp");
                          EXPECT_TRUE(d.SaveSettings());
                          return wxID_OK;
                      }));
    TEngineQuery mask;
    ASSERT_TRUE(mask.Execute("<PARAMETR_DANE GRUPA=\"BAZA_DANYCH\" NAZWA=\"KOPIA_DNI_TYGODNIA\"/>", false));
    // The mask has one place per weekday, holding the day's number counted from 1, or 0 when it is
    // clear. Boxes 1, 4 and 6 are ticked, so places 1, 4 and 6 hold 2, 5 and 7, giving 0200507.
    EXPECT_EQ("0200507", mask.GetField("WARTOSC_TEKST"));
    TEngineQuery group;
    ASSERT_TRUE(group.Execute("<PARAMETR_LISTA GRUPA=\"BAZA_DANYCH\"/>", false));
    // GetSentText gives the engine's answer here, and the whole of it is searched, so the password
    // would be noticed under whatever field it came back.
    EXPECT_FALSE(group.GetSentText().Contains("sekret-ftp"));

    wxTEST_DIALOG(Activate(TreeAdminDatabaseSettings),
                  test::ExpectAnswered<TFBazaUstawienia>(
                      [&](TFBazaUstawienia& d)
                      {
                          EXPECT_EQ(directory + "/bazy & \"inne\"", d.databasesFolder->GetValue());
                          EXPECT_EQ("31", d.day->GetEnteredText());
                          // Each box is compared both ways, ticked and clear, so a mask read one
                          // place off cannot pass.
                          for (int i = 0; i < 7; ++i)
                              EXPECT_EQ(i == 1 || i == 4 || i == 6, d.weekdays[i]->GetValue()) << i;
                          // A password was saved a moment ago, yet the field opens empty.
                          EXPECT_TRUE(d.ftpPassword->GetValue().empty());
                          return wxID_CANCEL;
                      }));
}

// Settings saved on another workstation while the window is open are not
// overwritten: the save is refused and the other's folder kept.
TEST_F(DatabaseWindowsTest, SettingsSavedElsewhereSinceTheyWereReadAreNotOverwritten)
{
    const wxString theirs = directory + "/ich";
    wxTEST_DIALOG(
        Activate(TreeAdminDatabaseSettings),
        test::ExpectAnswered<TFBazaUstawienia>(
            [&](TFBazaUstawienia& d)
            {
                // The dialog is already open and has read its settings, so this write comes
                // between its reading and its saving. That order is what the refusal depends on.
                EXPECT_TRUE(test::RunOnOtherWorkstation(
                    directory + "/test.fdb", "admin", "tajne1",
                    FormatCommand(
                        "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_KOPII\" "
                        "WARTOSC_TEKST=\"%s\"/></PARAMETRY_ZAPISZ>",
                        theirs)));
                // The window's text now differs both from what it read and from what the other
                // session stored, so the query at the end can tell whose value won.
                d.backupFolder->ChangeValue(directory + "/moje");
                wxTEST_DIALOG(EXPECT_FALSE(d.SaveSettings()),
                              test::BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
                return wxID_CANCEL;
            }));
    // A new query reads the value from the engine, independently of what the refused window still
    // shows.
    TEngineQuery folder;
    ASSERT_TRUE(folder.Execute("<PARAMETR_DANE GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_KOPII\"/>", false));
    EXPECT_EQ(theirs, folder.GetField("WARTOSC_TEKST"));
}

// The month-end box is indented, not followed by an empty band above the
// weekday choices.
TEST_F(DatabaseWindowsTest, SettingsScheduleLeavesNoEmptyBandBelowTheMonthEndBox)
{
    wxTEST_DIALOG(Activate(TreeAdminDatabaseSettings),
                  test::ExpectAnswered<TFBazaUstawienia>(
                      [&](TFBazaUstawienia& d)
                      {
                          const wxRect monthEnd = d.monthEnd->GetRect();
                          const wxRect weekdayNames = d.weekdayNames->GetRect();
                          // A box that was not indented would start near the left edge. The bounds
                          // here and below are in pixels and leave room for differences in fonts.
                          EXPECT_GE(monthEnd.GetLeft(), 150);
                          EXPECT_LT(weekdayNames.GetTop() - monthEnd.GetBottom(), 80)
                              << monthEnd.GetBottom() << " " << weekdayNames.GetTop();
                          return wxID_CANCEL;
                      }));
}

// One long path in which each stage prepares the next: password, folders, a pupil, backup,
// restore, registration, the switch to the copy and the way back. What is made before the backup
// must be found on the copy, and what is made after it must not, and the checks use this to tell
// which database is answering.
TEST_F(DatabaseWindowsTest, BackupRestoredAndOpenedAsAReadOnlyAdditionalDatabase)
{
    // The administrator changes his password first: the copy made after it
    // opens with the password of this session.
    main->ShowOperator(SessionOperator.id);
    wxTEST_DIALOG(Activate(TreeOperatorPasswordChange),
                  test::ExpectAnswered<TFHaslo>(
                      [](TFHaslo& check)
                      {
                          check.GetPasswordField()->ChangeValue("tajne1");
                          return wxID_OK;
                      }),
                  test::ExpectAnswered<TFZmianaHasla>(
                      [](TFZmianaHasla& change)
                      {
                          change.GetPasswordField()->ChangeValue("Inne-haslo2");
                          change.GetRepeatField()->ChangeValue("Inne-haslo2");
                          // The change is done by the handler of "Ok", so the press is sent as an
                          // event and the code the handler left is passed on to end the modal
                          // call.
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(&change);
                          change.ProcessWindowEvent(ok);
                          return change.GetReturnCode();
                      }),
                  test::BoxStartingWith(L"Hasło zostało zmienione."));
    // ShowOperator turned the side tree to the operator's items, so the administration branch is
    // brought back before the next Activate looks for one of its own.
    main->GetSideTree()->ShowBranch(BranchAdministration, 0);

    wxTEST_DIALOG(Activate(TreeAdminDatabaseSettings),
                  test::ExpectAnswered<TFBazaUstawienia>(
                      [&](TFBazaUstawienia& d)
                      {
                          // The folders are typed: both "Folder" buttons stay disabled.
                          d.backupFolder->ChangeValue(directory + "/kopie");
                          for (int id : {2, 3})
                          {
                              auto* button = dynamic_cast<wxButton*>(d.FindWindow(id));
                              EXPECT_TRUE(button && !button->IsEnabled()) << id;
                          }
                          d.databasesFolder->ChangeValue(directory + "/bazy");
                          // Both folders must be stored before the next windows open: the backup
                          // window and the restore window start with them already filled in.
                          EXPECT_TRUE(d.SaveSettings());
                          return wxID_OK;
                      }));
    // Before any additional database the switch says where they are added.
    wxTEST_DIALOG(
        test::PickMenuCommand(*main, CmdChangeDatabase),
        test::BoxStartingWith(wxString::FromUTF8("Bazy dodatkowe nie są zdefiniowane.\nDodaje się je "
                                                 "w: Administracja → Baza danych → Dodatkowe bazy.")));
    // A pupil in the copy.
    const long group = test::AddGroupThroughDialog(1, "1A");
    ASSERT_GT(group, 0);
    // Entered before the backup, so she is in the copy too. The search on the copy looks for her
    // surname later.
    const long pupil = test::AddPupilThroughForm(main, group, "01-09-2026", "Kowalska", "Anna");
    ASSERT_GT(pupil, 0);
    main->GetSideTree()->ShowBranch(BranchAdministration, 0);
    wxTEST_DIALOG(Activate(TreeAdminBackup), test::ExpectAnswered<TFDbBackup>(
                                                 [&](TFDbBackup& d)
                                                 {
                                                     // The suggested name starts with that of the open
                                                     // database file, test.fdb, without its extension. It
                                                     // is replaced below so that the restore can name a
                                                     // known file.
                                                     EXPECT_TRUE(d.fileName->GetValue().StartsWith("test_"));
                                                     EXPECT_TRUE(d.fileName->GetValue().EndsWith(".bac"));
                                                     EXPECT_EQ(directory + "/kopie", d.folder->GetValue());
                                                     d.fileName->ChangeValue("kopia.bac");
                                                     // RunBackup shows its report before it returns, so
                                                     // the result is kept in a variable and checked once
                                                     // the report has been answered.
                                                     bool done = false;
                                                     wxTEST_DIALOG(done = d.RunBackup(),
                                                                   ReportSaying("Kopia wykonana poprawnie"));
                                                     EXPECT_TRUE(done);
                                                     return wxID_OK;
                                                 }));
    // An ASSERT, because the restore and everything after it need this file.
    ASSERT_TRUE(wxFileExists(directory + "/kopie/kopia.bac"));

    wxTEST_DIALOG(Activate(TreeAdminRestore),
                  test::ExpectAnswered<TFDbOdtworz>(
                      [&](TFDbOdtworz& d)
                      {
                          EXPECT_EQ(directory + "/bazy", d.targetFolder->GetValue());
                          // The backup is named, not browsed: the button says where it is.
                          wxWindow* choose = d.FindWindow("PLIK_KOPII_WYBOR");
                          EXPECT_TRUE(choose && !choose->IsEnabled() &&
                                      choose->GetToolTipText().Contains(wxString::FromUTF8("folderu kopii")));
                          // Both buttons show their whole captions.
                          for (const char* name : {"PLIK_KOPII_WYBOR", "FOLDER_DOCELOWY_WYBOR"})
                          {
                              wxWindow* button = d.FindWindow(name);
                              EXPECT_NE(button, nullptr) << name;
                              // The failed check above does not stop the lambda, so a null pointer
                              // has to be passed over here.
                              if (button)
                                  EXPECT_GE(button->GetSize().x, button->GetBestSize().x) << name;
                          }
                          // Bare names are enough: the backup is looked for in the folder of
                          // copies and the result goes into the target folder, as the file checked
                          // after the dialog shows.
                          d.backupFile->ChangeValue("kopia.bac");
                          d.targetName->ChangeValue("kopia.fdb");
                          bool done = false;
                          wxTEST_DIALOG(done = d.RunRestore(),
                                        ReportSaying("Odtworzenie wykonane poprawnie"));
                          EXPECT_TRUE(done);
                          return wxID_OK;
                      }));
    ASSERT_TRUE(wxFileExists(directory + "/bazy/kopia.fdb"));
    // A second restore under the same name needs the operator's consent.
    wxTEST_DIALOG(
        Activate(TreeAdminRestore),
        test::ExpectAnswered<TFDbOdtworz>(
            [&](TFDbOdtworz& d)
            {
                d.backupFile->ChangeValue("kopia.bac");
                d.targetName->ChangeValue("kopia.fdb");
                wxTEST_DIALOG(EXPECT_FALSE(d.RunRestore()),
                              test::BoxStartingWith(wxString::FromUTF8("Plik o tej nazwie już istnieje")));
                // The refusal left the dialog open with its fields filled, so ticking the box is
                // the one change needed for the second try.
                d.replace->SetValue(true);
                wxTEST_DIALOG(EXPECT_TRUE(d.RunRestore()), ReportSaying("Odtworzenie wykonane poprawnie"));
                return wxID_OK;
            }));

    wxTEST_DIALOG(
        Activate(TreeAdminAdditionalDatabases),
        test::ExpectAnswered<TFBazyDod>(
            [&](TFBazyDod& list)
            {
                EXPECT_EQ(0, list.GetList()->GetItemCount());
                // Captions, not the fields' names.
                EXPECT_EQ(test::ListHeaders(list.GetList()), (std::vector<wxString>{"Opis", "Plik bazy"}));
                // The list's toolbar command is sent to the window itself, which is where the
                // handler that opens the record window is reached.
                wxCommandEvent add(wxEVT_TOOL, ListToolAdd);
                add.SetEventObject(&list);
                wxTEST_DIALOG(
                    list.ProcessWindowEvent(add),
                    test::ExpectAnswered<TFBazaDod>(
                        [&](TFBazaDod& record)
                        {
                            // "Plik bazy" browses the additional-database folder; a
                            // file of it is kept by its name, another by its path.
                            auto* choose = dynamic_cast<wxButton*>(record.FindWindow("PLIK_BAZY_WYBOR"));
                            EXPECT_TRUE(choose && choose->IsEnabled());
                            const auto pressChoosing = [&](const wxString& path)
                            {
                                // The check on the button does not end the lambda, so the null
                                // case is left here.
                                if (!choose)
                                    return;
                                // The event carries the button's own id, which is how the window
                                // finds the right handler.
                                wxCommandEvent click(wxEVT_BUTTON, choose->GetId());
                                click.SetEventObject(choose);
                                wxTEST_DIALOG(choose->ProcessWindowEvent(click),
                                              FileChosen(path,
                                                         [&](wxFileDialog& d)
                                                         {
                                                             EXPECT_EQ(directory + "/bazy", d.GetDirectory());
                                                             EXPECT_EQ("Pliki bazy danych (*.fdb)|*.fdb",
                                                                       d.GetWildcard());
                                                         }));
                            };
                            pressChoosing(directory + "/bazy/kopia.fdb");
                            // The chosen file lies in the folder of additional databases, so the
                            // path is cut to the name. The file picked next lies elsewhere and
                            // keeps its full path.
                            EXPECT_EQ("kopia.fdb", record.file->GetValue());
                            // An empty file is enough, because the field gets another name before
                            // the record is saved.
                            wxFFile(directory + "/kopie/inna.fdb", "w").Close();
                            pressChoosing(directory + "/kopie/inna.fdb");
                            EXPECT_EQ(directory + "/kopie/inna.fdb", record.file->GetValue());
                            // No such file was made, so the engine cannot open it. The refusal
                            // comes as a message box followed by the report, and the record window
                            // stays open for the right name.
                            record.file->ChangeValue("brak.fdb");
                            record.description->ChangeValue("Kopia grudniowa");
                            // A file the engine cannot open is refused with its report.
                            wxTEST_DIALOG(EXPECT_FALSE(record.SaveRecord()),
                                          wxExpectModal<wxMessageDialog>(wxID_OK),
                                          ReportSaying(wxString::FromUTF8("Błąd")));
                            record.file->ChangeValue("kopia.fdb");
                            wxTEST_DIALOG(
                                EXPECT_TRUE(record.SaveRecord()),
                                test::BoxStartingWith(wxString::FromUTF8("Parametr został dodany")));
                            return wxID_OK;
                        }));
                // The list has read itself again after the record was added, without being opened
                // anew.
                EXPECT_EQ(1, list.GetList()->GetItemCount());
                // Editing keeps the record's own number.
                TEngineQuery stored;
                // The name is shared by the entries of this group, so the query identifies the
                // record just because there is a single one.
                EXPECT_TRUE(
                    stored.Execute("<PARAMETR_DANE GRUPA=\"BAZY_DODAT\" NAZWA=\"el_listy\"/>", false));
                const long id = stored.GetFieldLong("ID_PARAMETR");
                // Kept from before the edit, to be compared with a fresh reading by id afterwards.
                const wxString ownNumber = stored.GetField("ID_WLASNE");
                list.GetList()->SelectId(id);
                wxCommandEvent edit(wxEVT_TOOL, ListToolEdit);
                edit.SetEventObject(&list);
                wxTEST_DIALOG(list.ProcessWindowEvent(edit),
                              test::ExpectAnswered<TFBazaDod>(
                                  [&](TFBazaDod& record)
                                  {
                                      EXPECT_EQ("kopia.fdb", record.file->GetValue());
                                      // The box was never ticked, so the database is registered as
                                      // read-only. The refused writes further down rest on this.
                                      EXPECT_FALSE(record.writable->GetValue());
                                      // The description is what the switch's list, the status bar
                                      // and the records check below show or look for, so its later
                                      // uses must match this text.
                                      record.description->ChangeValue("Kopia z grudnia");
                                      wxTEST_DIALOG(EXPECT_TRUE(record.SaveRecord()),
                                                    test::BoxStartingWith(
                                                        wxString::FromUTF8("Parametr został zmieniony")));
                                      return wxID_OK;
                                  }));
                TEngineQuery edited;
                EXPECT_TRUE(
                    edited.Execute(wxString::Format("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id), false));
                EXPECT_EQ(ownNumber, edited.GetField("ID_WLASNE"));
                return wxID_CLOSE;
            }));

    // "Plik/Zmiana bazy danych" opens the copy read-only: it reads the copy
    // (made before the record), the engine refuses writes.
    // The list offers the additional databases alone.
    const auto open = [this]
    {
        wxTEST_DIALOG(test::PickMenuCommand(*main, CmdChangeDatabase),
                      test::ExpectAnswered<wxSingleChoiceDialog>(
                          [](wxSingleChoiceDialog& choice)
                          {
                              // The dialog gives no direct access to its list box, so the first
                              // child of that type is taken.
                              wxListBox* list = nullptr;
                              for (wxWindow* child : choice.GetChildren())
                                  if (!list)
                                      list = dynamic_cast<wxListBox*>(child);
                              EXPECT_TRUE(list && list->GetCount() == 1 &&
                                          list->GetString(0) == "Kopia z grudnia");
                              choice.SetSelection(0);
                              return wxID_OK;
                          }),
                      test::BoxStartingWith(wxString::FromUTF8("Baza danych została zmieniona")));
    };
    // The status bar's field of the session shows its whole text.
    const auto statusWhole = [this]
    {
        wxStatusBar* bar = main->GetStatusBar();
        wxRect field;
        EXPECT_TRUE(bar->GetFieldRect(1, field));
        // The field has to be at least as wide as its text drawn in the bar's font. The check is
        // used on the copy and again after the return, as the two texts differ in length.
        EXPECT_GE(field.width, bar->GetTextExtent(bar->GetStatusText(1)).x) << bar->GetStatusText(1);
    };
    // Tells which database answers. The record was made after the backup, so the main database has
    // it and the copy does not.
    const auto records = []
    {
        TEngineQuery query;
        EXPECT_TRUE(query.Execute("<PARAMETR_LISTA GRUPA=\"BAZY_DODAT\" STATUS=\"1\"/>", false));
        return query.GetSentText().Contains("Kopia z grudnia");
    };
    // The same command is sent on the copy, where it must be refused, and after the return, where
    // it must pass. The difference then lies in the database and not in the command.
    const wxString write = "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FTP_SERWER\" "
                           "WARTOSC_TEKST=\"ftp.example\"/></PARAMETRY_ZAPISZ>";
    EXPECT_TRUE(records());
    // Kept to compare with the status text after the way back, which must be the same again.
    const wxString mainStatus = main->GetStatusBar()->GetStatusText(1);
    EXPECT_TRUE(mainStatus.Contains("Baza: ")) << mainStatus;
    // A group made after the copy, and the pupil's page shown with a second
    // tab open: none of it is left on the copy, where those ids name other
    // records or none.
    const long later = test::AddGroupThroughDialog(1, "2B");
    ASSERT_GT(later, 0);
    // The session's group list as its readers take it, read here with the
    // new group.
    const auto groupListed = [](long id)
    {
        // Nothing is marked as out of date in here. A call therefore shows what a reader of the
        // list gets at that moment, old rows included.
        GroupList.Load(-1, false);
        return GroupList.GetRows().Locate("ID_KATEGORIA", wxString::Format("%ld", id));
    };
    // The mark stands before the reading so that the list takes in the group added a moment ago.
    GroupList.MarkOutOfDate();
    EXPECT_TRUE(groupListed(later));
    // Builds the state the switch has to clear: a current pupil, her page, and with the next
    // command a second tab.
    main->ShowRecordPage(RecordPage::Pupil, pupil);
    ASSERT_EQ(pupil, main->GetCurrentRecord(CurrentRecord::Client));
    test::PickMenuCommand(*main, CmdNewWindow);
    // The second engine takes the dictionaries of the database open, as in
    // the program.
    ASSERT_TRUE(LoadSecondEngineLibrary());
    // The flag is global. A destructor clears it even when a failed ASSERT leaves the test early,
    // so it does not reach the next test.
    struct SecondEngineOff
    {
        ~SecondEngineOff() { SecondEngineLoaded = false; }
    } secondOff;
    open();
    EXPECT_FALSE(WritesAllowed);
    // The same menu command changes its meaning on the copy, and its label has to say so.
    EXPECT_EQ(wxString::FromUTF8("Powrót do bazy głównej"),
              main->GetMenuBar()->FindItem(CmdChangeDatabase)->GetItemLabelText());
    // A lost connection would be made again to the copy.
    EXPECT_TRUE(OpenDatabaseCommand().Contains("kopia.fdb")) << OpenDatabaseCommand();
    // Zero means that no pupil is current. Her id would otherwise be used on the copy for whatever
    // record carries it there.
    EXPECT_EQ(0, main->GetCurrentRecord(CurrentRecord::Client));
    EXPECT_FALSE(main->GetCurrentPageHtml().Contains("Kowalska")) << main->GetCurrentPageHtml();
    EXPECT_EQ(1u, main->GetNotebook()->GetPageCount());
    // A tree without a root and a root without children both count as empty.
    EXPECT_FALSE(main->GetSideTree()->GetRootItem().IsOk() &&
                 main->GetSideTree()->GetChildrenCount(main->GetSideTree()->GetRootItem(), false) > 0);
    // The test does not mark the list after the switch, so these two answers show that the switch
    // itself made the old rows out of date: the group from before the backup is there, the later
    // one is not.
    EXPECT_TRUE(groupListed(group));
    EXPECT_FALSE(groupListed(later));
    // A minute of the main window's keep-alive timer on the copy: the
    // scheduled tasks are not run there, and nothing is said.
    ASSERT_NE(MainWindowTimer, nullptr);
    // The settings are shared by the program, so the interval is put back right after the ticks.
    const long pingInterval = LocalSettings.pingInterval;
    LocalSettings.pingInterval = 30000;
    const auto minute = [&]
    {
        // The ticks are sent as events by hand, so no real time has to pass.
        for (int i = 0; i < 3; ++i)
        {
            wxTimerEvent tick(*MainWindowTimer);
            main->ProcessWindowEvent(tick);
        }
    };
    minute();
    LocalSettings.pingInterval = pingInterval;
    // The status bar names the database now open.
    EXPECT_TRUE(main->GetStatusBar()->GetStatusText(1).Contains("Baza dodatkowa: Kopia z grudnia"))
        << main->GetStatusBar()->GetStatusText(1);
    statusWhole();
    // The record of the copy is not in the copy itself, as it was registered after the backup was
    // made.
    EXPECT_FALSE(records());
    // The pupil search reads the copy.
    bool searched = false;
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdPupilOperations),
                  test::ExpectAnswered<TFWyborStudenta>(
                      [&](TFWyborStudenta& search)
                      {
                          search.allBox->SetValue(true);
                          // A beginning in small letters has to find "Kowalska", so the search is
                          // expected to ignore case and accept part of a surname.
                          search.surnameField->SetValue("kowal");
                          searched = search.Search();
                          // A search without a result ends the dialog with Cancel, so the test
                          // goes on and fails at the check below.
                          return searched ? wxID_OK : wxID_CANCEL;
                      }));
    EXPECT_TRUE(searched);
    EXPECT_TRUE(main->GetCurrentPageHtml().Contains("Kowalska")) << main->GetCurrentPageHtml();
    TEngineQuery refused;
    // The refusal comes from the engine and not just from the WritesAllowed flag: the command is
    // really sent, and the answer says that writing is not possible.
    EXPECT_FALSE(refused.Execute(write, false));
    EXPECT_TRUE(refused.GetSentText().Contains(wxString::FromUTF8("Zapis do bazy danych nie jest możliwy")));

    // From the copy only the way back is offered; "Nie" stays there.
    const wxString copyStatus = main->GetStatusBar()->GetStatusText(1);
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdChangeDatabase),
                  test::BoxStartingWith(wxString::FromUTF8("Czy chcesz wrócić do bazy głównej?"), wxID_NO));
    // Staying has to leave both the ban on writing and the status text as they were.
    EXPECT_FALSE(WritesAllowed);
    EXPECT_EQ(copyStatus, main->GetStatusBar()->GetStatusText(1));
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdChangeDatabase),
                  test::BoxStartingWith(wxString::FromUTF8("Czy chcesz wrócić do bazy głównej?"), wxID_YES),
                  test::BoxStartingWith(wxString::FromUTF8("Baza danych została zmieniona")));
    EXPECT_TRUE(WritesAllowed);
    // The command kept for making a lost connection again must be the main database's once more,
    // equal to one built anew from the settings.
    EXPECT_EQ(BuildOpenDatabaseCommand(), OpenDatabaseCommand());
    EXPECT_EQ("Zmiana bazy danych", main->GetMenuBar()->FindItem(CmdChangeDatabase)->GetItemLabelText());
    // The later group is back without a mark from the test, so the way back refreshes the list
    // just as the switch did.
    EXPECT_TRUE(groupListed(later));
    EXPECT_EQ(mainStatus, main->GetStatusBar()->GetStatusText(1));
    statusWhole();
    EXPECT_TRUE(records());
    TEngineQuery allowed;
    // The command refused on the copy now goes through, which shows that the ban ended with the
    // switch.
    EXPECT_TRUE(allowed.Execute(write, false)) << allowed.GetSentText();
}

// The switch's list, shown for real, shows every additional database whole.
TEST_F(DatabaseWindowsTest, SwitchListShowsEveryDatabase)
{
    const char* const names[] = {"Kopia wrześniowa", "Kopia październikowa", "Kopia listopadowa",
                                 "Archiwum 2025/2026"};
    for (const char* name : names)
    {
        TEngineQuery added;
        // The rows are added by command, not through the record window: that window refuses a file
        // the engine cannot open, and this test makes no kopia.fdb.
        ASSERT_TRUE(
            added.ExecuteWrite(FormatCommand("<PARAMETR_NOWY GRUPA=\"BAZY_DODAT\" NAZWA=\"el_listy\" "
                                             "WARTOSC_TEKST=\"kopia.fdb\" OPIS=\"%s\" WARTOSC_INT=\"0\"/>",
                                             wxString::FromUTF8(name)),
                               false, false))
            << added.GetSentText();
    }
    test::ScopedRealDialogs real;
    // Starts at 0, so the last check fails if the dialog has no list box.
    int perPage = 0;
    // Each step is a condition and an action that runs once the condition holds. The steps are set
    // up first, because the menu command does not return while its dialog is open.
    test::RealDialogSteps user({
        {[]
         {
             auto* choice = test::RealDialogSteps::TopModal<wxSingleChoiceDialog>();
             return choice && choice->IsShownOnScreen();
         },
         [&]
         {
             auto* choice = test::RealDialogSteps::TopModal<wxSingleChoiceDialog>();
             for (wxWindow* child : choice->GetChildren())
                 if (auto* list = dynamic_cast<wxListBox*>(child))
                     perPage = list->GetCountPerPage();
             // Cancelled, so no database is opened and the file named in the rows is never needed.
             choice->EndModal(wxID_CANCEL);
         }},
    });
    test::PickMenuCommand(*main, CmdChangeDatabase);
    // One step done means that the dialog did come up. Without this check a missing dialog would
    // show only as a wrong row count.
    EXPECT_EQ(user.Done(), 1u);
    // Four names were added, so at least four rows have to fit without scrolling.
    EXPECT_GE(perPage, 4);
}

// The database named by its bare file name (as a new installation's is):
// "Wyślij plik" puts the chosen file into "pliki" beside it and "Pobierz
// plik" brings it back where the operator saves it.
TEST_F(DatabaseWindowsTest, FilesSentAndFetchedBesideADatabaseNamedByItsBareName)
{
    // The test means something only for a name without a folder, so a set-up that gives a path
    // stops it here.
    ASSERT_FALSE(LocalSettings.dbFile.Contains("/")) << LocalSettings.dbFile;
    const wxString local = directory + "/kopie/cennik.txt";
    {
        // The block closes the file before it is sent, so its content is on the disk by then.
        wxFFile out(local, "w");
        out.Write("ceny");
    }
    wxTEST_DIALOG(Activate(TreeAdminSendFile), FileChosen(local));
    // The database lies in the test's folder, so "pliki" is expected there and not in the folder
    // the file was chosen from.
    EXPECT_TRUE(wxFileExists(directory + "/pliki/cennik.txt"));
    const wxString saved = directory + "/kopie/pobrany.txt";
    wxTEST_DIALOG(Activate(TreeAdminFetchFile),
                  test::ExpectAnswered<wxTextEntryDialog>(
                      [](wxTextEntryDialog& entry)
                      {
                          // The file is asked for by its bare name, the one it was sent under, and
                          // then saved under another, so the text read below cannot come from the
                          // original.
                          entry.SetValue("cennik.txt");
                          return wxID_OK;
                      }),
                  FileChosen(saved));
    wxString text;
    EXPECT_TRUE(wxFFile(saved).ReadAll(&text));
    EXPECT_EQ("ceny", text);
}

// A file that is no database, or a copy cut short, is refused in words the
// operator reads; nothing is made in the databases' folder.
TEST_F(DatabaseWindowsTest, RestoreOfABadFileSaysWhyAndMakesNoDatabase)
{
    wxTEST_DIALOG(Activate(TreeAdminDatabaseSettings),
                  test::ExpectAnswered<TFBazaUstawienia>(
                      [&](TFBazaUstawienia& d)
                      {
                          d.backupFolder->ChangeValue(directory + "/kopie");
                          d.databasesFolder->ChangeValue(directory + "/bazy");
                          EXPECT_TRUE(d.SaveSettings());
                          return wxID_OK;
                      }));
    // A real copy is made first, because one of the bad files below is cut from it.
    wxTEST_DIALOG(Activate(TreeAdminBackup), test::ExpectAnswered<TFDbBackup>(
                                                 [&](TFDbBackup& d)
                                                 {
                                                     d.fileName->ChangeValue("kopia.bac");
                                                     wxTEST_DIALOG(EXPECT_TRUE(d.RunBackup()),
                                                                   ReportSaying("Kopia wykonana poprawnie"));
                                                     return wxID_OK;
                                                 }));
    wxString whole;
    // ISO 8859-1 maps each byte to one character and back. The size thus counts bytes, and half of
    // the text can be written out as the unchanged first half of the file.
    ASSERT_TRUE(wxFFile(directory + "/kopie/kopia.bac", "rb").ReadAll(&whole, wxConvISO8859_1));
    ASSERT_GT(whole.size(), 8192u);
    // A bad file's name and content, with the reason the message must give for it.
    struct Case
    {
        const char* file;
        wxString content;
        const char* why;
    };
    const Case cases[] = {
        {"tekst.bac", "to nie jest kopia bazy danych\n", "plik nie jest bazą danych"},
        {"polowa.bac", whole.Left(whole.size() / 2), "plik bazy danych jest uszkodzony"},
    };
    for (const Case& c : cases)
    {
        {
            // The block closes the file before the restore reads it, and the binary mode keeps its
            // bytes from being translated.
            wxFFile out(directory + "/kopie/" + c.file, "wb");
            out.Write(c.content, wxConvISO8859_1);
        }
        wxTEST_DIALOG(
            Activate(TreeAdminRestore),
            test::ExpectAnswered<TFDbOdtworz>(
                [&](TFDbOdtworz& d)
                {
                    d.backupFile->ChangeValue(c.file);
                    d.targetName->ChangeValue("odtworzona.fdb");
                    // The expected box is a fixed opening followed by the reason of the case, so
                    // the two files must be told apart in the message.
                    wxTEST_DIALOG(
                        EXPECT_FALSE(d.RunRestore()),
                        test::BoxStartingWith(wxString::FromUTF8(
                            (std::string("Plik nie jest poprawną bazą danych: ") + c.why).c_str())));
                    // The dialog stays with what was typed.
                    EXPECT_EQ(c.file, d.backupFile->GetValue());
                    return wxID_CANCEL;
                }));
        // Checked after each case, so a leftover is reported with the file that caused it.
        EXPECT_FALSE(wxFileExists(directory + "/bazy/odtworzona.fdb")) << c.file;
    }
    wxArrayString left;
    // GetAllFiles goes into subfolders too, so a half-made file under another name would also be
    // found.
    wxDir::GetAllFiles(directory + "/bazy", &left);
    EXPECT_TRUE(left.empty()) << left.size();
}

// The fields are filled in one at a time, so each call of RunBackup or RunRestore gets one step
// further and stops at the next thing missing. The checks run in a fixed order: the output name
// before the folder in the backup, the input name before the output name in the restore.
TEST_F(DatabaseWindowsTest, BackupAndRestoreAskForTheirNamesBeforeSendingAnything)
{
    wxTEST_DIALOG(
        Activate(TreeAdminBackup),
        test::ExpectAnswered<TFDbBackup>(
            [&](TFDbBackup& d)
            {
                d.fileName->ChangeValue("");
                wxTEST_DIALOG(EXPECT_FALSE(d.RunBackup()),
                              test::BoxStartingWith(wxString::FromUTF8("Podaj nazwę pliku wyjściowego")));
                d.fileName->ChangeValue("k.bac");
                // No backup folder in the settings yet: the message says where it is set.
                wxTEST_DIALOG(EXPECT_FALSE(d.RunBackup()),
                              test::BoxStartingWith(wxString::FromUTF8(
                                  "Określ folder kopii w Administracja, Ustawienia systemowe, Baza danych")));
                return wxID_CANCEL;
            }));
    wxTEST_DIALOG(
        Activate(TreeAdminRestore),
        test::ExpectAnswered<TFDbOdtworz>(
            [&](TFDbOdtworz& d)
            {
                wxTEST_DIALOG(EXPECT_FALSE(d.RunRestore()),
                              test::BoxStartingWith(wxString::FromUTF8("Podaj nazwę pliku wejściowego")));
                d.backupFile->ChangeValue("k.bac");
                wxTEST_DIALOG(EXPECT_FALSE(d.RunRestore()),
                              test::BoxStartingWith(wxString::FromUTF8("Podaj nazwę pliku wyjściowego")));
                return wxID_CANCEL;
            }));
    EXPECT_FALSE(wxDirExists(directory + "/kopie") && wxFileExists(directory + "/kopie/k.bac"));
    // The folder and the extension are dropped from the database's name, and the date and time
    // follow without separators in the time: baza.fdb on 12 December 2026 at 21:03:37 gives
    // baza_2026-12-12_210337.bac.
    EXPECT_TRUE(TFDbBackup::DefaultFileName("dane/baza.fdb", wxDateTime(12, wxDateTime::Dec, 2026, 21, 3,
                                                                        37)) == "baza_2026-12-12_210337.bac");
}

// Typed for real, Return in a field presses "Ok": the settings are saved, the
// backup made and restored, each with its report.
TEST_F(DatabaseWindowsTest, ReturnInAFieldPressesOkInTheSettingsBackupAndRestore)
{
    // From here on the dialogs appear on the screen and run their own loops, so keys and clicks
    // reach them as they would from an operator.
    test::ScopedRealDialogs real;
    const wxString backups = directory + "/kopie";
    const wxString databases = directory + "/bazy";
    // Clicks into a field of the dialog on top and types there.
    auto typeInto = [](wxTextCtrl* field, const wxString& text)
    {
        // The lambda returns nothing, so an ASSERT can leave it. With an empty text it just moves
        // the focus and keeps what the field holds.
        ASSERT_NE(field, nullptr);
        test::ClickAt(field);
        field->SetFocus();
        if (!text.empty())
            wxUIActionSimulator().Text(text.utf8_str());
    };
    // Accepts null, because the first condition of each group is asked before its dialog is on
    // top. Later conditions use the dialog directly, as the step before them has already seen it.
    auto shown = [](wxDialog* d) { return d && d->IsShownOnScreen(); };
    auto settings = [] { return test::RealDialogSteps::TopModal<TFBazaUstawienia>(); };
    {
        // Typed keys arrive through the event queue, so each step waits until the earlier text is
        // in its field. Return is pressed when both folders are complete, or half a path would be
        // saved.
        test::RealDialogSteps user({
            {[&] { return shown(settings()); }, [&] { typeInto(settings()->backupFolder, backups); }},
            {[&] { return settings()->backupFolder->GetValue() == backups; },
             [&] { typeInto(settings()->databasesFolder, databases); }},
            {[&] { return settings()->databasesFolder->GetValue() == databases; },
             [] { wxUIActionSimulator().Char(WXK_RETURN); }},
        });
        Activate(TreeAdminDatabaseSettings);
        // Three steps done: both folders typed and Return pressed. The count also shows that no
        // step was still waiting when the dialog closed.
        EXPECT_EQ(user.Done(), 3u);
    }

    wxString copy, report;
    auto log = [] { return test::RealDialogSteps::TopModal<TFDLog>(); };
    auto closeLog = [&]
    {
        // Read before Escape is sent, since the report window and its text are gone once it
        // closes.
        report = log()->GetTextField()->GetValue();
        wxUIActionSimulator().Char(WXK_ESCAPE);
    };
    {
        auto backup = [] { return test::RealDialogSteps::TopModal<TFDbBackup>(); };
        test::RealDialogSteps user({
            {[&] { return shown(backup()); },
             [&]
             {
                 EXPECT_EQ(backups, backup()->folder->GetValue());
                 // The suggested name carries the time of the opening, so it is noted here for the
                 // check on the disk and for the restore.
                 copy = backup()->fileName->GetValue();
                 // Nothing is typed: this puts the focus into the field so that Return is pressed
                 // there, with the suggested name kept.
                 typeInto(backup()->fileName, "");
                 wxUIActionSimulator().Char(WXK_RETURN);
             }},
            {[&] { return shown(log()); }, closeLog},
        });
        Activate(TreeAdminBackup);
        // Two steps: the press in the backup window and the closing of its report.
        EXPECT_EQ(user.Done(), 2u);
    }
    EXPECT_TRUE(report.Contains("Kopia wykonana poprawnie")) << report;
    ASSERT_TRUE(wxFileExists(backups + "/" + copy)) << copy;

    // Emptied so that the check after the restore cannot be looking at the backup's report.
    report.clear();
    {
        auto restore = [] { return test::RealDialogSteps::TopModal<TFDbOdtworz>(); };
        // The same waiting as in the settings: the file name must be complete before the target is
        // typed, and the target before Return. The fourth step closes the report, which opens over
        // the restore window.
        test::RealDialogSteps user({
            {[&] { return shown(restore()); }, [&] { typeInto(restore()->backupFile, copy); }},
            {[&] { return restore()->backupFile->GetValue() == copy; },
             [&] { typeInto(restore()->targetName, "zwrot.fdb"); }},
            {[&] { return restore()->targetName->GetValue() == "zwrot.fdb"; },
             [] { wxUIActionSimulator().Char(WXK_RETURN); }},
            {[&] { return shown(log()); }, closeLog},
        });
        Activate(TreeAdminRestore);
        EXPECT_EQ(user.Done(), 4u);
    }
    EXPECT_TRUE(report.Contains("Odtworzenie wykonane poprawnie")) << report;
    // The file lies in the folder typed into the settings at the start, although only its name was
    // typed here.
    EXPECT_TRUE(wxFileExists(databases + "/zwrot.fdb"));
}

} // namespace szk
