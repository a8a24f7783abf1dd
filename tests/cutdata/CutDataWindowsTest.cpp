// "Administracja/Dane maszynowe" on the real engine: a log imported from the
// menu (counts and the refused lines listed), the folders and the outgoing
// e-mail addresses kept.
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "cutdata/TFTabAdresMail.h"
#include "cutdata/TFTabAdresyMail.h"
#include "cutdata/TFTabBazaUstawienia.h"
#include "cutdata/TFTabImport.h"
#include "cutdata/TFTabTabelaDane.h"
#include "cutdata/TFTabTabelaUstawienia.h"
#include "cutdata/TabImportListCtrl.h"
#include "lists/TListaToolBarBase.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ShownMainWindowTest.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Fixture for tests that pick a menu command on the shown main window, answer the modal windows it
// opens from callbacks, and then read the stored rows back with SQL. The callbacks call the
// windows' own methods, so a whole dialog session runs inside one ExpectModals call. Input logs
// are temporary files that the fixture owns from File() until TearDown().
class CutDataWindowsTest : public ShownMainWindowTest
{
protected:
    // The files go before the base teardown. By then the test body has ended, so the import
    // windows it opened have finished with them.
    void TearDown() override
    {
        for (const wxString& f : files)
            wxRemoveFile(f);
        ShownMainWindowTest::TearDown();
    }
    // Writes the bytes to a fresh temporary file and records its path for TearDown(). Binary mode
    // matters: the tests choose between CRLF and LF on purpose, and text mode on Windows would
    // turn "\n" into "\r\n".
    wxString File(const std::string& bytes)
    {
        const wxString path = wxFileName::CreateTempFileName("szk-cut");
        // The unnamed wxFFile is destroyed at the end of this statement, which closes and flushes
        // the file before its path is handed to the import.
        wxFFile(path, "wb").Write(bytes.data(), bytes.size());
        files.push_back(path);
        return path;
    }
    // Builds the answer to the import's file dialog. The path is captured by value because the
    // callback runs later, when the dialog is about to open and this function has long returned.
    // The message check makes sure that the dialog being answered is the import's own.
    static ExpectAnswered<wxFileDialog> Choose(const wxString& path)
    {
        return ExpectAnswered<wxFileDialog>(
            [path](wxFileDialog& d)
            {
                EXPECT_EQ(d.GetMessage(), wxString::FromUTF8("Wybierz plik zawierający dane do importu"));
                szk::test::TakeFilePath(d, path);
                return wxID_OK;
            });
    }

    std::vector<wxString> files;
};

// Runs an action while a modal hook answers the dialogs it opens. List the expectations in the
// order the dialogs open, nested ones included: a record window opened from a list comes after the
// list, and the message boxes raised by that record come after both. The expectations are
// temporaries of the calling statement, so they live until run() has returned.
template <class Run, class... Expected> void ExpectModals(Run run, const Expected&... expected)
{
    // The hook has to exist before run(), because it intercepts ShowModal() only during its own
    // lifetime. A dialog that opens with no expectation left counts as a failure.
    wxTestingModalHook hook(__FILE__, __LINE__, "ExpectModals");
    (hook.AddExpectation(expected), ...);
    run();
    // Catches the opposite case: a dialog that was listed but did not open, such as a missing
    // confirmation box.
    hook.CheckUnmetExpectations();
}

// Sends a toolbar command straight to the window, since wxWidgets delivers tool clicks as menu
// events. The event is processed synchronously, so a record window opened by the command is
// answered before this returns.
void Tool(wxWindow& window, int id)
{
    wxCommandEvent click(wxEVT_MENU, id);
    window.ProcessWindowEvent(click);
}
} // namespace

TEST_F(CutDataWindowsTest, ALogImportedFromTheAdministrationMenu)
{
    // CRLF lines, a blank line, "&" and "<", a short line.
    const wxString log = File("DATE_TIME;MATERIAL;WIDTH\r\n"
                              "2024-03-01 08:00:00;Blacha & <stal>;2,5\r\n"
                              "\r\n"
                              "2024-03-01 09:00:00;Filc\r\n"
                              "2024-03-01 10:00:00;Sklejka;1.25\r\n");
    // The counts start at -1, a value no import gives, so a callback that did not run cannot pass
    // for a result. The results are copied out because the window belongs to the command and is
    // not used after ExpectModals returns.
    int imported = -1, errors = -1;
    wxString refusedLine, refusedResult, refusedText, shownErrors;
    ExpectModals([&] { PickMenuCommand(*main, CmdCutDataImport); }, Choose(log),
                 ExpectAnswered<TFTabImport>(
                     [&](TFTabImport& window)
                     {
                         EXPECT_EQ(window.GetTitle(), "Import danych");
                         // Start() must succeed before the first Step(). Step() then returns true
                         // while the run goes on and false once it has ended, so the empty loop
                         // carries the import to its end.
                         EXPECT_TRUE(window.Start());
                         while (window.Step())
                         {
                         }
                         imported = window.GetImported();
                         errors = window.GetErrors();
                         shownErrors = window.GetErrorsLabel()->GetLabel();
                         TabImportListCtrl* list = window.GetErrorList();
                         // Reading row 0 needs a row to be there. With any other count the strings
                         // stay empty and the checks after the run fail instead.
                         if (list->GetItemCount() == 1)
                         {
                             refusedLine = list->GetItemText(0, 1);
                             refusedResult = list->GetItemText(0, 3);
                             refusedText = list->GetItemText(0, 4);
                         }
                         // Cancelling the window does not undo the import: the rows stored during
                         // the steps are still found by the query below.
                         return wxID_CANCEL;
                     }),
                 BoxStartingWith(wxString::FromUTF8("Import danych z pliku zakończony")));
    // Of the four data lines, 1 and 4 are stored, 2 is blank and counts neither as imported nor as
    // an error, and 3 is refused for having two fields under a three-field header.
    EXPECT_EQ(imported, 2);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(shownErrors, "1");
    // The blank line keeps its number: the short line is data line 3.
    EXPECT_EQ(refusedLine, "3");
    EXPECT_EQ(refusedResult, wxString::FromUTF8("BŁĄD"));
    EXPECT_EQ(refusedText, wxString::FromUTF8("Linia ma 2 pola, nagłówek 3"));
    // The material comes back with "&" and "<" intact. The width "2,5" is stored with a decimal
    // point as 2.5, while "1.25" stays as it was.
    EXPECT_EQ(Scalar("SELECT group_concat(MATERIAL || '=' || WIDTH, '|') FROM CUT_DATA"),
              "Blacha & <stal>=2.5|Sklejka=1.25");
}

TEST_F(CutDataWindowsTest, AStopEndsTheRunBeforeTheNextLine)
{
    const wxString log = File("MATERIAL\na\nb\nc\n");
    int imported = -1;
    ExpectModals([&] { PickMenuCommand(*main, CmdCutDataImport); }, Choose(log),
                 ExpectAnswered<TFTabImport>(
                     [&](TFTabImport& window)
                     {
                         EXPECT_TRUE(window.Start());
                         EXPECT_TRUE(window.Step());
                         // Of the lines a, b and c, only a has been taken when the stop is asked
                         // for. The next Step() takes no further line and returns false, and the
                         // run is reported as interrupted, not finished.
                         window.Stop();
                         EXPECT_FALSE(window.Step());
                         imported = window.GetImported();
                         return wxID_CANCEL;
                     }),
                 BoxStartingWith(wxString::FromUTF8("Import danych z pliku przerwany")));
    EXPECT_EQ(imported, 1);
    // A stop keeps what was already stored: the row for a remains, and b and c are absent.
    EXPECT_EQ(Scalar("SELECT count(*) FROM CUT_DATA"), "1");

    const wxString headerOnly = File("MATERIAL\r\n");
    ExpectModals([&] { PickMenuCommand(*main, CmdCutDataImport); }, Choose(headerOnly),
                 ExpectAnswered<TFTabImport>(
                     [&](TFTabImport& window)
                     {
                         // A file that holds only a header is refused by Start() itself, with its
                         // own message, so no Step() follows.
                         EXPECT_FALSE(window.Start());
                         return wxID_CANCEL;
                     }),
                 BoxStartingWith(wxString::FromUTF8("Plik nie jest poprawny, zawiera tylko jedną linię")));
    const wxString empty = File("");
    ExpectModals([&] { PickMenuCommand(*main, CmdCutDataImport); }, Choose(empty),
                 ExpectAnswered<TFTabImport>(
                     [&](TFTabImport& window)
                     {
                         EXPECT_FALSE(window.Start());
                         return wxID_CANCEL;
                     }),
                 BoxStartingWith("Plik jest pusty"));
}

// A log stopped part-way and imported again, then once more: each line is
// stored once, and the run tells the new lines from those imported before.
TEST_F(CutDataWindowsTest, ALogImportedAgainStoresEachLineOnce)
{
    const wxString log = File("MATERIAL;WIDTH\na;1\nb;2\nc;3\n");
    // Imports the same file once and returns the new and already known line counts. The box
    // argument is the start of the closing message, so the figures shown to the user are checked
    // along with the getters.
    auto run = [&](bool stopAfterOne, const char* box)
    {
        std::pair<int, int> counts{-1, -1};
        ExpectModals([&] { PickMenuCommand(*main, CmdCutDataImport); }, Choose(log),
                     ExpectAnswered<TFTabImport>(
                         [&](TFTabImport& window)
                         {
                             EXPECT_TRUE(window.Start());
                             if (stopAfterOne)
                             {
                                 EXPECT_TRUE(window.Step());
                                 window.Stop();
                             }
                             // After a stop this loop makes a single call, which returns false and
                             // ends the run. Without a stop it goes through all the lines.
                             while (window.Step())
                             {
                             }
                             counts = {window.GetImported(), window.GetKnown()};
                             // With no known lines the label keeps its underscore placeholder
                             // instead of showing 0.
                             EXPECT_EQ(window.GetKnownLabel()->GetLabel(),
                                       counts.second ? wxString::Format("%d", counts.second)
                                                     : wxString("__________"));
                             return wxID_CANCEL;
                         }),
                     BoxStartingWith(wxString::FromUTF8(box)));
        return counts;
    };
    // Three lines, three runs: the first stores a and stops (1 new, 0 known), the second
    // recognises a and adds b and c (2 new, 1 known), and the third finds everything stored (0
    // new, 3 known).
    EXPECT_EQ(run(true, "Import danych z pliku przerwany\nNowych linii: 1, zaimportowanych wcześniej: 0, "
                        "błędów: 0."),
              std::make_pair(1, 0));
    EXPECT_EQ(run(false, "Import danych z pliku zakończony\nNowych linii: 2, zaimportowanych wcześniej: 1, "
                         "błędów: 0."),
              std::make_pair(2, 1));
    EXPECT_EQ(run(false, "Import danych z pliku zakończony\nNowych linii: 0, zaimportowanych wcześniej: 3"),
              std::make_pair(0, 3));
    // The inner query sorts before the values are joined, so the result does not depend on the
    // order of storage. A line stored twice would show as a repeated letter.
    EXPECT_EQ(Scalar("SELECT group_concat(MATERIAL, '') FROM (SELECT MATERIAL FROM CUT_DATA ORDER BY 1)"),
              "abc");
}

TEST_F(CutDataWindowsTest, TheFoldersAreSavedWholeAndReadBack)
{
    // The ampersand and the quotes have a meaning of their own in the XML commands sent to the
    // engine, so this path survives only if it is escaped when saved and unescaped when read.
    const wxString path = L"/srv/raporty & \"x\"";
    ExpectModals([&] { PickMenuCommand(*main, CmdCutDataFolders); },
                 ExpectAnswered<TFTabBazaUstawienia>(
                     [&](TFTabBazaUstawienia& window)
                     {
                         EXPECT_EQ(window.GetTitle(), "Foldery");
                         EXPECT_TRUE(window.GetPathField(0)->GetValue().empty());
                         // Field 4 is the reports folder, stored as FOLDER_RAPORTY, as the last
                         // query of this test shows.
                         window.GetPathField(4)->SetValue(path);
                         EXPECT_TRUE(window.SaveSettings());
                         return wxID_OK;
                     }),
                 BoxStartingWith(wxString::FromUTF8("Dane zostały zapisane")));
    ExpectModals([&] { PickMenuCommand(*main, CmdCutDataFolders); },
                 ExpectAnswered<TFTabBazaUstawienia>(
                     [&](TFTabBazaUstawienia& window)
                     {
                         EXPECT_EQ(window.GetPathField(4)->GetValue(), path);
                         return wxID_CANCEL;
                     }));
    // Only one path was typed, yet six rows exist: a save writes the whole set of folders, not
    // just the changed field.
    EXPECT_EQ(Scalar("SELECT count(*) FROM PARAMETR WHERE GRUPA = 'BAZA_DANYCH' AND NAZWA LIKE 'FOLDER_%'"),
              "6");

    // A save the engine refuses is shown; the window stays with what was typed.
    ExpectModals([&] { PickMenuCommand(*main, CmdCutDataFolders); },
                 ExpectAnswered<TFTabBazaUstawienia>(
                     [&](TFTabBazaUstawienia& window)
                     {
                         // U+0001 is a control character that XML 1.0 does not allow, which makes
                         // this path one the engine will not accept.
                         window.GetPathField(0)->SetValue(wxString("/srv/a") + wxUniChar(1));
                         EXPECT_FALSE(window.SaveSettings());
                         return wxID_CANCEL;
                     }),
                 BoxContaining(""));
    // The refused save left the earlier data alone: the reports path from the first save is still
    // stored.
    EXPECT_EQ(
        Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = 'BAZA_DANYCH' AND NAZWA = 'FOLDER_RAPORTY'"),
        path.ToStdString(wxConvUTF8));
}

// Folders saved on another workstation while the window is open are not
// overwritten: Ok is refused with the message and the other's paths kept.
TEST_F(CutDataWindowsTest, FoldersSavedElsewhereSinceTheyWereReadAreNotOverwritten)
{
    ExpectModals(
        [&] { PickMenuCommand(*main, CmdCutDataFolders); },
        ExpectAnswered<TFTabBazaUstawienia>(
            [&](TFTabBazaUstawienia& window)
            {
                // Plays the other workstation while this window is open. One query reads the
                // group's current change number, the other saves with that number and is accepted.
                // The number the window read on opening is then out of date, which is what its own
                // save is refused for.
                TEngineQuery counter, other;
                EXPECT_TRUE(counter.Execute("<PARAMETRY_DANE GRUPA=\"BAZA_DANYCH\"/>"));
                EXPECT_TRUE(other.ExecuteWrite(
                    FormatCommand("<PARAMETRY_ZAPISZ GRUPA=\"BAZA_DANYCH\" ZMIANA_NR=\"%s\">"
                                  "<PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_IMPORT\" "
                                  "WARTOSC_TEKST=\"/srv/ich\"/><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" "
                                  "NAZWA=\"FOLDER_LOG\" WARTOSC_TEKST=\"/srv/ich/log\"/></PARAMETRY_ZAPISZ>",
                                  counter.GetField("ZMIANA_NR")),
                    false))
                    << other.GetDescription();
                window.GetPathField(0)->SetValue("/srv/moje");
                // Goes through the Ok button's event instead of calling SaveSettings(), so the
                // button's handler is tested together with the refusal.
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(&window);
                window.ProcessWindowEvent(ok);
                return wxID_CANCEL;
            }),
        BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
    EXPECT_EQ(
        Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = 'BAZA_DANYCH' AND NAZWA = 'FOLDER_IMPORT'"),
        "/srv/ich");
    // Opening the window again reads the other workstation's path and the current change number,
    // so the same edit that was refused before is now saved.
    ExpectModals([&] { PickMenuCommand(*main, CmdCutDataFolders); },
                 ExpectAnswered<TFTabBazaUstawienia>(
                     [&](TFTabBazaUstawienia& window)
                     {
                         EXPECT_EQ(window.GetPathField(0)->GetValue(), "/srv/ich");
                         window.GetPathField(0)->SetValue("/srv/moje");
                         EXPECT_TRUE(window.SaveSettings());
                         return wxID_OK;
                     }),
                 BoxStartingWith(wxString::FromUTF8("Dane zostały zapisane")));
    EXPECT_EQ(
        Scalar("SELECT WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = 'BAZA_DANYCH' AND NAZWA = 'FOLDER_IMPORT'"),
        "/srv/moje");
}

TEST_F(CutDataWindowsTest, AnAddressIsCheckedAndAdded)
{
    ExpectModals([&] { PickMenuCommand(*main, CmdCutDataMail); },
                 ExpectAnswered<TFTabAdresyMail>(
                     [&](TFTabAdresyMail& list)
                     {
                         // The record window opens and closes inside this call, which is why its
                         // expectation follows the list's although the list is still open.
                         Tool(list, ListToolAdd);
                         return wxID_CANCEL;
                     }),
                 ExpectAnswered<TFTabAdresMail>(
                     [&](TFTabAdresMail& record)
                     {
                         // The three saves raise the three boxes listed below in the same order:
                         // no address, a malformed one, then success. A refused save leaves the
                         // record open for another try.
                         EXPECT_FALSE(record.SaveRecord());
                         record.address->SetValue("nie-adres");
                         EXPECT_FALSE(record.SaveRecord());
                         record.address->SetValue("  biuro@szkola.pl");
                         EXPECT_TRUE(record.SaveRecord());
                         return wxID_OK;
                     }),
                 BoxStartingWith("Podaj adres e-mail"),
                 BoxStartingWith(wxString::FromUTF8("Adres e-mail nie jest prawidłowy")),
                 BoxStartingWith(wxString::FromUTF8("Adres e-mail został dodany")));
    // The two leading spaces typed before the address are not stored.
    EXPECT_EQ(Scalar("SELECT WARTOSC_TEKST || '|' || NAZWA FROM PARAMETR WHERE GRUPA = 'MAIL'"),
              "biuro@szkola.pl|el_listy");
}

TEST_F(CutDataWindowsTest, TheFieldSettingsStartWithTheDefaultsAndKeepTheirOrder)
{
    ExpectModals([&] { PickMenuCommand(*main, CmdCutDataFieldSettings); },
                 ExpectAnswered<TFTabTabelaUstawienia>(
                     [&](TFTabTabelaUstawienia& window)
                     {
                         wxXmlVirtListCtrl* list = window.GetList();
                         EXPECT_EQ(list->GetItemCount(), 23);
                         EXPECT_EQ(list->GetCellText(0, 1), "DATE_TIME");
                         // The field's name and its description are separate columns: REPEAT_ is
                         // the name and REPEAT the text shown for it.
                         EXPECT_EQ(list->GetCellText(5, 1), "REPEAT_");
                         EXPECT_EQ(list->GetCellText(5, 2), "REPEAT");
                         EXPECT_EQ(list->GetCellText(0, 3), "120");
                         EXPECT_EQ(list->GetCellText(0, 4), "T");
                         // Row 1 holds FILE_NAME. Moving it up takes the selection along to row 0,
                         // so EditField() opens the moved field and not DATE_TIME, which it
                         // displaced.
                         list->SelectRow(1);
                         window.MoveUp();
                         EXPECT_EQ(list->GetSelectedIndex(), 0);
                         window.EditField();
                         EXPECT_TRUE(window.Save());
                         return wxID_OK;
                     }),
                 ExpectAnswered<TFTabTabelaDane>(
                     [&](TFTabTabelaDane& field)
                     {
                         EXPECT_TRUE(field.visible->GetValue());
                         // Two different refusals: "0" is treated as a width not given and asks
                         // for one, while "00" gets the message that the width must be greater
                         // than zero.
                         field.width->SetValue("0");
                         EXPECT_FALSE(field.Save());
                         field.width->SetValue("00");
                         EXPECT_FALSE(field.Save());
                         field.width->SetValue("90");
                         field.description->SetValue(L"Plik \"źródłowy\" & <log>");
                         field.visible->SetValue(false);
                         EXPECT_TRUE(field.Save());
                         return wxID_OK;
                     }),
                 BoxStartingWith(wxString::FromUTF8("Podaj szerokość pola")),
                 BoxStartingWith(wxString::FromUTF8("Szerokość pola musi być większa od zera")),
                 BoxStartingWith(wxString::FromUTF8("Parametry listy zostały zapisane")));
    EXPECT_EQ(Scalar("SELECT count(*) FROM PARAMETR WHERE GRUPA = 'TABELA' AND STATUS = 1"), "23");
    // ID_WLASNE holds the place in the list, counted from 1, so the moved FILE_NAME is now first.
    // The rest of the row is the edited description, the width 90 and 0 for a hidden field.
    EXPECT_EQ(Scalar("SELECT NAZWA || '|' || OPIS || '|' || WARTOSC_INT || '|' || OPCJE FROM PARAMETR WHERE "
                     "GRUPA = 'TABELA' AND STATUS = 1 AND ID_WLASNE = 1"),
              "FILE_NAME|Plik \"źródłowy\" & <log>|90|0");

    // The display window changes a stored field; its save keeps every row.
    ExpectModals([&] { PickMenuCommand(*main, CmdCutDataFieldDisplay); },
                 ExpectAnswered<TFTabTabelaUstawienia>(
                     [&](TFTabTabelaUstawienia& window)
                     {
                         wxXmlVirtListCtrl* list = window.GetList();
                         EXPECT_EQ(list->GetItemCount(), 23);
                         // In this window the visibility flag is in column 3, where the settings
                         // window has the width. "N" is the hidden state saved above.
                         EXPECT_EQ(list->GetCellText(0, 3), "N");
                         list->SelectRow(0);
                         window.EditField();
                         EXPECT_TRUE(window.Save());
                         return wxID_OK;
                     }),
                 ExpectAnswered<TFTabTabelaDane>(
                     [&](TFTabTabelaDane& field)
                     {
                         EXPECT_FALSE(field.visible->GetValue());
                         field.visible->SetValue(true);
                         EXPECT_TRUE(field.Save());
                         return wxID_OK;
                     }),
                 BoxStartingWith(wxString::FromUTF8("Parametry listy zostały zapisane")));
    // Still 23 active rows after a second save, so saving again does not pile up duplicates. The
    // next query shows the flag turned back to 1 while the width of 90, not touched here, is kept.
    EXPECT_EQ(Scalar("SELECT count(*) FROM PARAMETR WHERE GRUPA = 'TABELA' AND STATUS = 1"), "23");
    EXPECT_EQ(
        Scalar("SELECT NAZWA || '|' || WARTOSC_INT || '|' || OPCJE FROM PARAMETR WHERE GRUPA = 'TABELA' "
               "AND STATUS = 1 AND ID_WLASNE = 1"),
        "FILE_NAME|90|1");
}

// Every field's name is read whole in the settings window.
TEST_F(CutDataWindowsTest, TheFieldNamesFitTheirColumn)
{
    ExpectModals([&] { PickMenuCommand(*main, CmdCutDataFieldSettings); },
                 ExpectAnswered<TFTabTabelaUstawienia>(
                     [&](TFTabTabelaUstawienia& window)
                     {
                         wxXmlVirtListCtrl* list = window.GetList();
                         EXPECT_EQ(list->GetItemCount(), 23);
                         for (long row = 0; row < list->GetItemCount(); ++row)
                         {
                             const wxString name = list->GetCellText(row, 1);
                             // The text is measured in the list's own font, and 12 pixels are
                             // added so that a name must fit with some room to spare. On failure
                             // the name of the field is printed.
                             EXPECT_LE(list->GetTextExtent(name).GetWidth() + 12, list->GetColumnWidth(1))
                                 << name;
                         }
                         return wxID_CANCEL;
                     }));
}

TEST_F(CutDataWindowsTest, AStoredAddressIsChangedWithItsOwnNumber)
{
    // Stores an address with number 7 without using the window. An assertion, because the steps
    // below need a row to select.
    ASSERT_TRUE(OtherWorkstation("<PARAMETR_NOWY GRUPA=\"MAIL\" NAZWA=\"el_listy\" ID_WLASNE=\"7\" "
                                 "WARTOSC_TEKST=\"stary@szkola.pl\"/>"));
    ExpectModals([&] { PickMenuCommand(*main, CmdCutDataMail); },
                 ExpectAnswered<TFTabAdresyMail>(
                     [&](TFTabAdresyMail& list)
                     {
                         list.GetList()->SelectRow(0);
                         Tool(list, ListToolEdit);
                         return wxID_CANCEL;
                     }),
                 ExpectAnswered<TFTabAdresMail>(
                     [&](TFTabAdresMail& record)
                     {
                         EXPECT_EQ(record.address->GetValue(), "stary@szkola.pl");
                         // Quotes and an ampersand make the address invalid, so it is refused with
                         // a message and the record can still be corrected.
                         record.address->SetValue("nowy&\"x\"@szkola.pl");
                         EXPECT_FALSE(record.SaveRecord());
                         record.address->SetValue("nowy@szkola.pl");
                         EXPECT_TRUE(record.SaveRecord());
                         return wxID_OK;
                     }),
                 BoxStartingWith(wxString::FromUTF8("Adres e-mail nie jest prawidłowy")),
                 BoxStartingWith(wxString::FromUTF8("Adres e-mail został zmieniony")));
    // The number 7 and the count of 1 show that the stored row was changed in place, not added
    // again under a new number.
    EXPECT_EQ(
        Scalar("SELECT WARTOSC_TEKST || '|' || ID_WLASNE || '|' || count(*) FROM PARAMETR WHERE GRUPA = "
               "'MAIL'"),
        "nowy@szkola.pl|7|1");
}

TEST_F(CutDataWindowsTest, TheSubmenuShowsItsItems)
{
    wxMenuBar* bar = main->GetMenuBar();
    wxMenu* administration = bar->GetMenu(bar->FindMenu("Administracja"));
    ASSERT_NE(administration, nullptr);
    // The inner FindItem() turns the label into an id and the outer one turns the id into the
    // item. Both are asked of the Administracja menu, so the submenu has to be found there.
    wxMenuItem* submenu = administration->FindItem(administration->FindItem("Dane maszynowe"));
    ASSERT_NE(submenu, nullptr);
    ASSERT_NE(bar->FindItem(CmdCutDataImport), nullptr);
    // Compares menu pointers: the menu that owns the import command must be the very submenu found
    // by its label.
    EXPECT_EQ(submenu->GetSubMenu(), bar->FindItem(CmdCutDataImport)->GetMenu());
    for (long id : {CmdCutDataImport, CmdCutDataFolders, CmdCutDataMail, CmdCutDataFieldSettings,
                    CmdCutDataFieldDisplay, CmdCutDataFieldDictionary, CmdCutDataReports})
    {
        wxMenuItem* item = bar->FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_TRUE(item->IsEnabled()) << id;
    }
    wxMenuItem* reports = bar->FindItem(CmdCutDataReports);
    ASSERT_NE(reports, nullptr);
    // GetItemLabelText() leaves out mnemonics and accelerators, so a changed shortcut does not
    // break this check.
    EXPECT_EQ(reports->GetItemLabelText(), "Raporty tabelaryczne");
}
