// Class registers through the main window on the real engine: from the
// group's side tree a register made of the group's members, a person struck
// off, saved and opened again; the pupil's register lists open the register
// for reading; the group's register lists of every period; the cell texts.
#include "admin/security/TFZmRokSzk.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandRegistry.h"
#include "core/CommandText.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "forms/TFOkresSzkolny.h"
#include "grades/registers/RegisterListCells.h"
#include "grades/registers/TDziennikToolbar.h"
#include "grades/registers/TDziennikiToolbar.h"
#include "grades/registers/TFDziennik.h"
#include "grades/registers/TFDziennikNowy.h"
#include "grades/registers/TFDziennikPrzeglad.h"
#include "grades/registers/TFDziennikUnikalnosc.h"
#include "grades/registers/TFDzienniki.h"
#include "grades/registers/TFDziennikiBiezace.h"
#include "grades/registers/TPDziennik.h"
#include "grades/registers/TRegisterPersonList.h"
#include "lists/TFWybStudentPelny.h"
#include "lists/TListaToolBar.h"
#include "lists/TPWybStudentPelny.h"
#include "lists/TPWyborGrupy.h"
#include "school/TFDziennikiUczen.h"
#include "shell/TFPrint.h"
#include "shell/TFPrintPrev.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PdfPrint.h"
#include "tests/support/RealEngine.h"
#include "tests/support/StandInSite.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Drives the register windows of a main window against the engine. SetUp adds group 1A with three
// pupils and opens the main window. The tests then store registers by engine commands or through
// the dialogs, and open windows from the side tree, the menu, a page link or by constructing them.
// Modal dialogs are answered in the order they open, and results are read from the controls or
// back from the engine. Settings such as the date format, rights and school year are shared by the
// whole process, so whoever changes them puts them back.
class RegisterListWindowsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here. After this early return main is still null and config not opened, which
        // is why TearDown tests both.
        if (IsSkipped() || HasFatalFailure())
            return;
        keptFormat = SessionDateFormat;
        SessionDateFormat = "dd-mm-yyyy";
        SystemOptions.LoadFromText("<OPCJE/>");
        config.Open();
        group = AddGroupThroughDialog(1, "1A");
        ASSERT_GT(group, 0);
        // The order of adding gives pupils[0] Nowak, pupils[1] Adamska and pupils[2] Zieliński.
        // The windows list the members by name instead, so there Adamska is row 0, Nowak row 1 and
        // Zieliński row 2.
        for (const char* surname : {"Nowak", "Adamska", "Zieliński"})
            pupils.push_back(AddPupil(wxString::FromUTF8(surname)));
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
    }
    void TearDown() override
    {
        // The main window goes first, while the options, the date format and the configuration it
        // was opened with are still in place.
        if (main)
            CloseTestMainWindow(main);
        SystemOptions.LoadFromText("<OPCJE/>");
        SessionDateFormat = keptFormat;
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // Saved as the pupil record dialog saves a new pupil of the group.
    long AddPupil(const wxString& surname)
    {
        TEngineQuery saved;
        EXPECT_TRUE(
            saved.ExecuteWrite(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" "
                                             "IMIE=\"Ewa\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" "
                                             "ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                             surname, group),
                               false));
        // The write hands back no id here, so the group's members are read again and the new pupil
        // is found by surname. That works only while surnames differ within the group; with no
        // match the result is 0. The checks are EXPECT since ASSERT cannot be used in a function
        // that returns a value.
        TEngineQuery found;
        EXPECT_TRUE(found.Execute(
            FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB_UTWORZ\" ID_KATEGORIA=\"%ld\"/>", group), false));
        TEngineRecordset members;
        members.AttachQuery(found);
        return members.Locate("NAZWISKO", surname) ? StrToLong(members.GetField("ID_KLIENT")) : 0;
    }

    // The stored persons of the group's one register: "surname:status" in list order.
    std::vector<wxString> StoredPersons()
    {
        // Two steps: the group's lists of TYP 1 and STATUS 1 are read, then the persons of the
        // first one. Further lists would be left out, so a test using this keeps to one such
        // register. With no register the result is an empty vector.
        TEngineQuery lists;
        EXPECT_TRUE(lists.Execute(
            FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"%ld\" TYP=\"1\" STATUS=\"1\"/>",
                          group),
            false));
        TEngineRecordset table;
        table.AttachQuery(lists);
        table.First();
        if (table.Eof())
            return {};
        TEngineQuery persons;
        EXPECT_TRUE(persons.Execute(FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"%s\"/>",
                                                  table.GetField("ID_KL_LISTA")),
                                    false));
        TEngineRecordset rows;
        rows.AttachQuery(persons);
        std::vector<wxString> out;
        for (rows.First(); !rows.Eof(); rows.Next())
            out.push_back(rows.GetField("NAZWISKO") + ":" + rows.GetField("STATUS"));
        return out;
    }

    // Sends OK straight to the dialog's handlers, which run before the call returns. A handler
    // that refuses leaves the dialog open with its return code other than wxID_OK, and that is
    // turned into wxID_CANCEL. So a callback can return this value as the dialog's answer, or
    // compare it to see whether a save was refused.
    static int PressOk(wxDialog& dialog)
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(press);
        return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

    // The tool's handler has finished when this returns, along with whatever modal dialogs it
    // opened, so the next line of a test can check the outcome.
    static int Tool(wxDialog& dialog, int id)
    {
        wxCommandEvent tool(wxEVT_TOOL, id);
        dialog.ProcessWindowEvent(tool);
        return wxID_CANCEL;
    }

    // A dialog opened by the item is modal and runs inside this call. Wrapped in wxTEST_DIALOG, it
    // returns only after the expected dialogs have been answered, and the id is printed when the
    // item could not be activated.
    void Activate(long id) { EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), id)) << id; }

    wxString keptFormat;
    TempConfigStore config;
    long group = 0;
    // Client ids in the order SetUp adds the pupils, not in name order; 0 stands for a pupil who
    // was not found after saving.
    std::vector<long> pupils;
    TMain* main = nullptr;
};
} // namespace

// Follows one register through its whole life: made, edited, viewed, deleted and restored. Each
// stage starts from what the stage before it stored, so the blocks cannot be reordered, and
// StoredPersons checks the engine's state between them.
TEST_F(RegisterListWindowsTest, RegisterFromTheGroupsMembersStruckOffSavedAndOpenedAgain)
{
    main->ShowGroup(group, false);
    // "Listy dziennikowe/Dla bieżącego okresu": a new register of two of the
    // three members, the second moved up before saving.
    wxTEST_DIALOG(Activate(TreeGroupRegisterListsCurrent),
                  ExpectAnswered<TFDziennikiBiezace>(
                      [](TFDziennikiBiezace& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), L"Listy dziennikowe bieżące");
                          EXPECT_EQ(dialog.GetList()->GetItemCount(), 0);
                          // The tool opens the new-register dialog inside this call, so the
                          // expectation after this one is used up before the next line runs. The
                          // count of 1 then shows that the list was read again once the register
                          // had been saved.
                          Tool(dialog, RegisterListsToolAdd);
                          EXPECT_EQ(dialog.GetList()->GetItemCount(), 1);
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFDziennikNowy>(
                      [](TFDziennikNowy& dialog)
                      {
                          wxCheckedListCtrl* list = dialog.GetList();
                          EXPECT_EQ(list->GetItemCount(), 3);
                          // Ok with nobody ticked, then without a description, stays open.
                          PressOk(dialog);
                          list->Check(0);
                          list->Check(2);
                          // Only ticked rows get a number: with rows 0 and 2 ticked, row 2 becomes
                          // "2" and the unticked row 1 stays blank.
                          dialog.Renumber();
                          EXPECT_EQ(list->GetItemText(2, 1), "2");
                          PressOk(dialog);
                          // MoveUp works on the selected row. Zieliński goes from row 2 to row 1
                          // and keeps number 2, while the unticked Nowak drops to row 2 with an
                          // empty number.
                          list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                          dialog.MoveUp();
                          EXPECT_EQ(list->GetItemText(1, 1), "2");
                          EXPECT_EQ(list->GetItemText(2, 1), "");
                          // The quotes, the ampersand and the angle brackets would break the XML
                          // command if they went in unescaped. The edit stage below expects the
                          // same text back character for character.
                          dialog.GetDescription()->SetValue(L"Dziennik \"1A\" & <inni>");
                          return PressOk(dialog);
                      }),
                  BoxStartingWith(L"Nie zaznaczono żadnej osoby"), BoxStartingWith("Podaj opis dziennika"));
    // Name order of the members: Adamska, Nowak, Zieliński; Zieliński moved above Nowak.
    EXPECT_EQ(StoredPersons(), (std::vector<wxString>{"Adamska:1", L"Zieliński:1"}));

    // Edited from the same window: the first person struck off and saved.
    wxTEST_DIALOG(Activate(TreeGroupRegisterListsCurrent),
                  ExpectAnswered<TFDziennikiBiezace>(
                      [](TFDziennikiBiezace& dialog)
                      {
                          dialog.GetList()->SelectRow(0);
                          // EditList opens the selected row's register, so the row has to be
                          // selected first. The TFDziennik expectation and then the strike-off
                          // question are met inside this call.
                          dialog.EditList();
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFDziennik>(
                      [](TFDziennik& dialog)
                      {
                          TPDziennik* panel = dialog.GetPanel();
                          EXPECT_EQ(panel->GetDescription(), L"Dziennik \"1A\" & <inni>");
                          EXPECT_EQ(dialog.GetToolbar()->FindById(RegisterToolRefresh), nullptr);
                          panel->SelectRow(0);
                          // The tool asks before it strikes off, and the Yes is the last
                          // expectation of this block. The status then goes from 1 to 2 in the
                          // panel; the engine gets it only with the OK below.
                          Tool(dialog, RegisterToolStrikeOff);
                          EXPECT_EQ(panel->GetRowField(0, "STATUS"), "2");
                          return PressOk(dialog);
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe(L"Czy skreślić wybraną osobę?"));
    // Striking off changes the status and nothing else: Adamska keeps her place at the head of the
    // list, and Zieliński is still 1.
    EXPECT_EQ(StoredPersons(), (std::vector<wxString>{"Adamska:2", L"Zieliński:1"}));

    // Opened again for reading: the struck-off person stays, struck through.
    wxTEST_DIALOG(Activate(TreeGroupRegisterListsCurrent),
                  ExpectAnswered<TFDziennikiBiezace>(
                      [](TFDziennikiBiezace& dialog)
                      {
                          dialog.GetList()->SelectRow(0);
                          dialog.ViewList();
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFDziennikPrzeglad>(
                      [](TFDziennikPrzeglad& dialog)
                      {
                          TPDziennik* panel = dialog.GetPanel();
                          EXPECT_EQ(panel->GetRowCount(), 2);
                          EXPECT_EQ(panel->GetRowField(0, "NAZWISKO"), "Adamska");
                          EXPECT_EQ(panel->GetRowField(0, "STATUS"), "2");
                          // The status column shows a word instead of the stored number:
                          // Zieliński's status 1 reads "Aktywny".
                          EXPECT_EQ(panel->GetList()->GetItemText(1, 2), "Aktywny");
                          return wxID_CANCEL;
                      }));

    // "Listy historyczne": every period's registers; deleted ones shown and
    // restored through the special operations.
    wxTEST_DIALOG(
        Activate(TreeGroupRegisterListsHistorical),
        ExpectAnswered<TFDzienniki>(
            [](TFDzienniki& dialog)
            {
                EXPECT_EQ(dialog.GetList()->GetItemCount(), 1);
                // The register belongs to the period of the day the test runs, so either semester
                // name is right.
                EXPECT_TRUE(dialog.GetList()->GetCellText(0, 1).EndsWith("jesienny") ||
                            dialog.GetList()->GetCellText(0, 1).EndsWith("wiosenny"));
                EXPECT_NE(dialog.GetToolbar()->FindById(RegisterListsToolSpecial), nullptr);
                dialog.GetList()->SelectRow(0);
                // Deleting takes the register out of the list without destroying it: the count
                // falls from 1 to 0, and switching on the deleted lists brings it back to 1.
                dialog.DeleteList();
                EXPECT_EQ(dialog.GetList()->GetItemCount(), 0);
                dialog.ToggleDeletedLists();
                EXPECT_EQ(dialog.GetList()->GetItemCount(), 1);
                // The list has been filled again since the first selection, so the row is selected
                // anew before restoring.
                dialog.GetList()->SelectRow(0);
                dialog.RestoreList();
                // The deleted lists are switched off again before counting. A register that was
                // still deleted would now be hidden, so the 1 shows that it was restored.
                dialog.ToggleDeletedLists();
                EXPECT_EQ(dialog.GetList()->GetItemCount(), 1);
                return wxID_CANCEL;
            }),
        wxExpectModal<wxMessageDialog>(wxID_YES).Describe(L"Czy usunąć wybraną listę dziennikową?"),
        wxExpectModal<wxMessageDialog>(wxID_YES).Describe(L"Czy przywrócić wybraną listę dziennikową?"));
    // Deleting and restoring act on the register as a whole; the persons, their order and
    // Adamska's strike-off come through unchanged.
    EXPECT_EQ(StoredPersons(), (std::vector<wxString>{"Adamska:2", L"Zieliński:1"}));
}

// The period of a register is shown whole ("... semestr jesienny"), not cut
// before the semester, in the current and in the historical lists, also in
// the window the register was just added from.
TEST_F(RegisterListWindowsTest, RegisterListsShowTheWholePeriod)
{
    // Checks the text and the room it has: the cell must end in the semester name, and the column
    // must be at least as wide as that text drawn in the list's font. A correct text in a narrow
    // column would still look cut. The lambda returns nothing, which ASSERT_EQ needs.
    auto shownWhole = [](wxXmlListCtrl* list)
    {
        ASSERT_EQ(list->GetItemCount(), 1);
        const wxString period = list->GetCellText(0, 1);
        EXPECT_TRUE(period.EndsWith("jesienny") || period.EndsWith("wiosenny")) << period;
        EXPECT_GE(list->GetColumnWidth(1), list->GetTextExtent(period).x) << period;
    };
    main->ShowGroup(group, false);
    wxTEST_DIALOG(Activate(TreeGroupRegisterListsCurrent),
                  ExpectAnswered<TFDziennikiBiezace>(
                      [&](TFDziennikiBiezace& dialog)
                      {
                          Tool(dialog, RegisterListsToolAdd);
                          // Checked before the window closes, since a column sized while the list
                          // was still empty could be too narrow for the row just added.
                          shownWhole(dialog.GetList());
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFDziennikNowy>(
                      [](TFDziennikNowy& dialog)
                      {
                          dialog.GetList()->Check(0);
                          dialog.Renumber();
                          dialog.GetDescription()->SetValue("1A");
                          return PressOk(dialog);
                      }));
    wxTEST_DIALOG(Activate(TreeGroupRegisterListsCurrent), ExpectAnswered<TFDziennikiBiezace>(
                                                               [&](TFDziennikiBiezace& dialog)
                                                               {
                                                                   shownWhole(dialog.GetList());
                                                                   return wxID_CANCEL;
                                                               }));
    wxTEST_DIALOG(Activate(TreeGroupRegisterListsHistorical), ExpectAnswered<TFDzienniki>(
                                                                  [&](TFDzienniki& dialog)
                                                                  {
                                                                      shownWhole(dialog.GetList());
                                                                      return wxID_CANCEL;
                                                                  }));
}

// A register saved by another workstation while this one edits it: the save
// is refused, the list read again, and what was typed here is listed (the
// description, the persons a move shifted), not what the other one changed.
TEST_F(RegisterListWindowsTest, RegisterSavedElsewhereListsWhatWasTypedHere)
{
    main->ShowGroup(group, false);
    wxTEST_DIALOG(Activate(TreeGroupRegisterListsCurrent),
                  ExpectAnswered<TFDziennikiBiezace>(
                      [](TFDziennikiBiezace& dialog)
                      {
                          Tool(dialog, RegisterListsToolAdd);
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFDziennikNowy>(
                      [](TFDziennikNowy& dialog)
                      {
                          dialog.GetList()->Check(0);
                          dialog.GetList()->Check(1);
                          dialog.Renumber();
                          dialog.GetDescription()->SetValue("1A");
                          return PressOk(dialog);
                      }));
    ASSERT_EQ(StoredPersons(), (std::vector<wxString>{"Adamska:1", "Nowak:1"}));
    // pupils is in the order of adding, so Adamska is element 1 and Nowak element 0, the reverse
    // of their order in the register.
    const long adamska = pupils[1], nowak = pupils[0];
    // The other workstation's save of the list as its register window sends it.
    const std::map<long, wxString> surnames{{adamska, "Adamska"}, {nowak, "Nowak"}};
    auto otherSaves = [&](TPDziennik& panel, const wxString& description, long first, long second)
    {
        // The current ZMIANA_NR is read just before the write, so the other workstation's save is
        // accepted as up to date. The panel still holds the state it loaded earlier, and that
        // makes its own next save the one refused.
        TEngineQuery read;
        EXPECT_TRUE(read.Execute(
            FormatCommand("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"%ld\"/>", panel.GetListId()), false));
        wxString persons;
        long position = 0;
        // The argument order sets the list order: first gets POZYCJA 1 and second gets 2.
        for (long client : {first, second})
            persons += FormatCommand("<KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"%ld\" STATUS=\"1\" "
                                     "NAZWISKO=\"%s\" IMIE=\"Ewa\"/>",
                                     client, ++position, surnames.at(client));
        // The persons are ready markup and go in as an XmlFragment, while the description is
        // passed as plain text.
        EXPECT_TRUE(OtherWorkstation(FormatCommand(
            "<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_EDYTUJ ID_KL_LISTA=\"%ld\" ID_OKRES=\"%ld\" "
            "ID_KATEGORIA=\"%ld\" TYP=\"1\" STATUS=\"1\" OPIS=\"%s\" ZMIANA_NR=\"%s\"/>%s</KL_LISTA>",
            panel.GetListId(), panel.GetPeriod(), group, description, read.GetField("ZMIANA_NR"),
            XmlFragment{persons})));
    };
    // Builds the answer to the message shown after the list is read again: every text in shown
    // must occur and none in absent may. Both vectors are captured by copy because the callback
    // runs after this function has returned.
    auto listed = [](const std::vector<wxString>& shown, const std::vector<wxString>& absent)
    {
        return ExpectAnswered<wxMessageDialog>(
            [shown, absent](wxMessageDialog& box)
            {
                const wxString message = box.GetMessage();
                EXPECT_TRUE(message.StartsWith(L"Wczytano dane zapisane przez innego operatora")) << message;
                for (const wxString& text : shown)
                    EXPECT_TRUE(message.Contains(text)) << text << " in " << message;
                for (const wxString& text : absent)
                    EXPECT_FALSE(message.Contains(text)) << text << " in " << message;
                return wxID_OK;
            });
    };
    wxTEST_DIALOG(
        Activate(TreeGroupRegisterListsCurrent),
        ExpectAnswered<TFDziennikiBiezace>(
            [](TFDziennikiBiezace& dialog)
            {
                dialog.GetList()->SelectRow(0);
                dialog.EditList();
                return wxID_CANCEL;
            }),
        ExpectAnswered<TFDziennik>(
            [&](TFDziennik& dialog)
            {
                TPDziennik* panel = dialog.GetPanel();
                // The other one moves Nowak up; this one types a description.
                otherSaves(*panel, "1A", nowak, adamska);
                panel->SetDescription(L"1A rozszerzona");
                // The save is refused, and Yes in the first box reads the other workstation's
                // version. Nowak is then in row 0 and the description is back to "1A"; the text
                // typed here survives only in the message that lists it.
                EXPECT_EQ(PressOk(dialog), wxID_CANCEL);
                EXPECT_EQ(panel->GetRowField(0, "NAZWISKO"), "Nowak");
                EXPECT_EQ(panel->GetDescription(), "1A");
                // Now the other one changes the description; this one moves Adamska up.
                otherSaves(*panel, "1A bis", nowak, adamska);
                // Row 1 is Adamska, so the move gives her position 1 and Nowak position 2. Both
                // positions differ from what was loaded, and the message names both persons. It
                // must not mention "Opis", which was changed only on the other side.
                panel->MoveUp(1);
                EXPECT_EQ(PressOk(dialog), wxID_CANCEL);
                EXPECT_EQ(panel->GetDescription(), "1A bis");
                return wxID_CANCEL;
            }),
        BoxStartingWith(L"Dane zostały zmienione przez innego operatora", wxID_YES),
        listed({L"Opis: 1A rozszerzona"}, {"Nowak", "Adamska"}),
        BoxStartingWith(L"Dane zostały zmienione przez innego operatora", wxID_YES),
        listed({L"Adamska Ewa: na liście, pozycja 1", L"Nowak Ewa: na liście, pozycja 2"}, {"Opis"}));
    // Both saves from this window were refused, so the stored order is the other workstation's and
    // the move of Adamska is not in it.
    EXPECT_EQ(StoredPersons(), (std::vector<wxString>{"Nowak:1", "Adamska:1"}));
}

// With the second engine library and the e-register's grade check on, a list
// the e-register holds grades of is not deleted; a failed count keeps it too.
TEST_F(RegisterListWindowsTest, AListWithGradesInTheWebRegisterIsKept)
{
    // The site has to be running before the settings are filled in, since they take its address
    // and its certificate file. The second engine library is configured after that, so that it
    // finds them.
    StandInSite site;
    ASSERT_TRUE(site.Started());
    ASSERT_TRUE(LoadSecondEngineLibrary());
    LocalSettings.webAddress = site.Address();
    LocalSettings.webCaFile = site.File("ca.pem");
    LocalSettings.webKey = StandInSite::Key();
    ConfigureSecondEngine();
    // Adds one row to the INT_E_DZN parameter group. The switch is carried by the number, while
    // the address and the login data are carried by the text.
    const auto setting = [](const char* name, const wxString& text, int number)
    {
        TEngineQuery q;
        ASSERT_TRUE(q.ExecuteWrite(FormatCommand("<PARAMETR_NOWY GRUPA=\"INT_E_DZN\" NAZWA=\"%s\" "
                                                 "WARTOSC_TEKST=\"%s\" WARTOSC_INT=\"%d\"/>",
                                                 name, text, number),
                                   false));
    };
    setting("KontrolaOcenUsuwanieDziennika", wxString(), 1);
    setting("AdresUslugi", site.Address() + "dziennik/", 0);
    setting("Uzytkownik", "dziennik", 0);
    setting("Haslo", "tajne-dzn", 0);
    TEngineQuery saved;
    ASSERT_TRUE(saved.ExecuteWrite(
        FormatCommand(
            "<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" ID_KATEGORIA=\"%ld\" TYP=\"1\" "
            "STATUS=\"1\" OPIS=\"Dziennik 1A\"/><KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"1\" STATUS=\"1\" "
            "NAZWISKO=\"\" IMIE=\"\"/></KL_LISTA>",
            202024L, group, pupils[0]),
        false));
    main->ShowGroup(group, false);
    wxTEST_DIALOG(
        Activate(TreeGroupRegisterListsHistorical),
        ExpectAnswered<TFDzienniki>(
            [](TFDzienniki& dialog)
            {
                EXPECT_EQ(dialog.GetList()->GetItemCount(), 1);
                dialog.GetList()->SelectRow(0);
                dialog.DeleteList();
                // The question was answered Yes, yet the row stays: the grade check comes after
                // the question and stops the deletion with its own message.
                EXPECT_EQ(dialog.GetList()->GetItemCount(), 1);
                return wxID_CANCEL;
            }),
        wxExpectModal<wxMessageDialog>(wxID_YES).Describe(L"Czy usunąć wybraną listę dziennikową?"),
        BoxStartingWith(L"Nie można usunąć listy dziennikowej - w serwisie WWW są do niej przypisane"));
    // Shows that the site was really asked, and with the user name from the parameters above, so
    // the refusal does not come from a check made without it.
    EXPECT_NE(site.Requests().find("\"uzytkownik\": \"dziennik\""), std::string::npos) << site.Requests();
    // LocalSettings outlives the test and TearDown leaves it alone; later tests would otherwise go
    // on pointing at a site that no longer runs.
    LocalSettings.webAddress.clear();
    LocalSettings.webCaFile.clear();
    LocalSettings.webKey.clear();
}

// The register is stored by a command and then reached from the pupil's side: the pupil's lists
// open first, and activating the row opens the read-only window inside that call. Title,
// description, person and period are compared with what was stored.
TEST_F(RegisterListWindowsTest, PupilsRegisterListsOpenTheRegisterForReading)
{
    TEngineQuery saved;
    ASSERT_TRUE(saved.ExecuteWrite(
        FormatCommand(
            "<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" ID_KATEGORIA=\"%ld\" TYP=\"1\" "
            "STATUS=\"1\" OPIS=\"Dziennik 1A\"/><KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"1\" STATUS=\"1\" "
            "NAZWISKO=\"\" IMIE=\"\"/></KL_LISTA>",
            202024L, group, pupils[0]),
        false));
    main->ShowPupil(pupils[0]);
    wxTEST_DIALOG(Activate(TreePupilRegisterLists),
                  ExpectAnswered<TFDziennikiUczen>(
                      [](TFDziennikiUczen& dialog)
                      {
                          EXPECT_TRUE(dialog.GetToolbar()->GetToolEnabled(ListToolPreview));
                          // The event built below carries no row index, so the row to open has to
                          // be selected beforehand.
                          dialog.GetList()->SelectRow(0);
                          wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, 7);
                          dialog.ProcessWindowEvent(activated);
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFDziennikPrzeglad>(
                      [](TFDziennikPrzeglad& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), "Lista dziennikowa");
                          EXPECT_EQ(dialog.GetPanel()->GetDescription(), "Dziennik 1A");
                          // The register was saved with empty names, so "Nowak" shows that the
                          // name is found through ID_KLIENT.
                          EXPECT_EQ(dialog.GetPanel()->GetRowField(0, "NAZWISKO"), "Nowak");
                          EXPECT_EQ(dialog.GetPanel()->GetPeriod(), 202024);
                          return wxID_CANCEL;
                      }));
}

// "Zestawienie" shows the persons of the group's current registers as the
// page; a page's link "DZIENNIK" opens a register for reading.
TEST_F(RegisterListWindowsTest, SummaryPageAndTheRegisterLink)
{
    TEngineQuery period;
    // The summary covers current registers only, so the engine is asked which period today belongs
    // to. A fixed period such as 202024 would fit on some days only.
    ASSERT_TRUE(period.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", group)));
    TEngineQuery saved;
    // The description is written in the format string itself, already escaped, so what gets stored
    // is Dziennik <1A>. The brackets make the later checks tell escaped text from plain text.
    ASSERT_TRUE(saved.ExecuteWrite(
        FormatCommand(
            "<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" ID_KATEGORIA=\"%ld\" TYP=\"1\" "
            "STATUS=\"1\" OPIS=\"Dziennik &lt;1A&gt;\"/><KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"1\" "
            "STATUS=\"1\" NAZWISKO=\"\" IMIE=\"\"/></KL_LISTA>",
            period.GetFieldLong("ID_OKRES"), group, pupils[2]),
        false));
    main->ShowGroup(group, false);
    // The summary opens no dialog, so it needs no wxTEST_DIALOG; its result is the HTML of the
    // main window's start page.
    Activate(TreeGroupRegisterListsSummary);
    const wxString page = main->GetStartPage()->GetHtml();
    EXPECT_TRUE(page.Contains(L"Osoby na listach dziennikowych")) << page;
    EXPECT_TRUE(page.Contains(L"Zieliński")) << page;
    // On an HTML page the description must stay escaped, or <1A> would be taken for a tag. The
    // register window opened below shows the same text with plain brackets.
    EXPECT_TRUE(page.Contains(L"Dziennik &lt;1A&gt;")) << page;

    const CommandRegistry::LinkHandler* link = MainCommandRegistry().FindLinkHandler("DZIENNIK");
    // Looking up an unregistered link gives null, and the pointer is dereferenced below, so the
    // test has to stop here.
    ASSERT_NE(link, nullptr);
    long id = 0;
    TEngineQuery found;
    ASSERT_TRUE(found.GetId(FormatCommand("<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" "
                                          "TYP=\"1\" STATUS=\"1\"/>",
                                          group, period.GetFieldLong("ID_OKRES")),
                            id));
    wxTEST_DIALOG((*link)(*main, id), ExpectAnswered<TFDziennikPrzeglad>(
                                          [](TFDziennikPrzeglad& dialog)
                                          {
                                              EXPECT_EQ(dialog.GetPanel()->GetDescription(), "Dziennik <1A>");
                                              return wxID_CANCEL;
                                          }));
}

// "Listy dziennikowe/Nowa lista dziennikowa" of the group's side tree: the
// group's members offered, all ticked and saved as the current register.
TEST_F(RegisterListWindowsTest, NewRegisterFromTheGroupsSideTree)
{
    main->ShowGroup(group, false);
    wxTEST_DIALOG(Activate(TreeRegisterListNew), ExpectAnswered<TFDziennikNowy>(
                                                     [](TFDziennikNowy& dialog)
                                                     {
                                                         EXPECT_EQ(dialog.GetList()->GetItemCount(), 3);
                                                         dialog.CheckAll();
                                                         dialog.GetDescription()->SetValue("1A");
                                                         return PressOk(dialog);
                                                     }));
    // StoredPersons reads only lists of TYP 1 and STATUS 1, so three persons also show that the
    // register was stored as one of those.
    EXPECT_EQ(StoredPersons().size(), 3u);
}

// After "Zmiana roku szkolnego" to the next year for the session, a new
// register is of that year's first semester.
TEST_F(RegisterListWindowsTest, NewRegisterAfterTheYearChangeIsOfTheNewYear)
{
    // SchoolYear is shared by the process and TearDown does not reset it, so the test keeps the
    // old value and puts it back itself.
    const wxString kept = SchoolYear;
    const wxDateTime today = wxDateTime::Today();
    // A school year is named after the calendar year it starts in, and September begins a new one:
    // October 2024 and March 2025 both give 2024. The year to change to is then 2025.
    const long start = today.GetMonth() >= wxDateTime::Sep ? today.GetYear() : today.GetYear() - 1;
    const wxString next = wxString::Format("%ld", start + 1);
    wxTEST_DIALOG(PickMenuCommand(*main, CmdSchoolYearChange),
                  ExpectAnswered<TFZmRokSzk>(
                      [&next](TFZmRokSzk& dialog)
                      {
                          dialog.GetYearField()->SetValue(next);
                          // The operation constants count from 1 and the list's entries from 0.
                          dialog.GetOperationList()->SetSelection(TFZmRokSzk::ForSession - 1);
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(&dialog);
                          dialog.ProcessWindowEvent(ok);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(L"Rok szkolny"));
    main->ShowGroup(group, false);
    wxString period;
    wxTEST_DIALOG(Activate(TreeRegisterListNew), ExpectAnswered<TFDziennikNowy>(
                                                     [&period](TFDziennikNowy& dialog)
                                                     {
                                                         // The period is copied out while the dialog exists
                                                         // and compared after it has closed. Cancelling
                                                         // stores no register.
                                                         period = dialog.GetPeriodText()->GetValue();
                                                         return wxID_CANCEL;
                                                     }));
    SchoolYear = kept;
    // The semester expected is the first one, whatever semester today falls in. With start 2024
    // the text is "Rok szkolny 2025/2026 semestr jesienny".
    EXPECT_EQ(period, wxString::Format("Rok szkolny %ld/%ld semestr jesienny", start + 1, start + 2));
}

// The printout of the group's current register: refused while there is
// none, then shown in the printout viewer with the persons escaped.
TEST_F(RegisterListWindowsTest, CurrentRegisterPrintedThroughThePrintoutViewer)
{
    RegisterPrintoutViewer(); // as the program's start-up does
    main->ShowGroup(group, false);
    // No register exists yet, so the box is the only dialog expected; a viewer opening here would
    // fail the test.
    wxTEST_DIALOG(Activate(TreeRegisterListPrintCurrent),
                  BoxStartingWith(L"Lista dziennikowa dla bieżącego okresu szkolnego nie jest utworzona"));
    TEngineQuery period;
    ASSERT_TRUE(period.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", group)));
    TEngineQuery saved;
    ASSERT_TRUE(saved.ExecuteWrite(
        FormatCommand(
            "<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" ID_KATEGORIA=\"%ld\" TYP=\"1\" "
            "STATUS=\"1\" OPIS=\"A &amp; B\"/><KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"1\" STATUS=\"1\" "
            "NAZWISKO=\"\" IMIE=\"\"/></KL_LISTA>",
            period.GetFieldLong("ID_OKRES"), group, pupils[1]),
        false));
    wxTEST_DIALOG(Activate(TreeRegisterListPrintCurrent),
                  ExpectAnswered<TFPrint>(
                      [](TFPrint& viewer)
                      {
                          EXPECT_TRUE(viewer.GetHtml().Contains("Adamska")) << viewer.GetHtml();
                          EXPECT_TRUE(viewer.GetHtml().Contains("A &amp; B")) << viewer.GetHtml();
                          // Headed once, on the screen and on the printed page.
                          wxString shown = viewer.GetHtml().Mid(viewer.GetHtml().Find("<body"));
                          // Replace returns the number of replacements, which serves as a count of
                          // the heading. It changes only the local copy.
                          EXPECT_EQ(shown.Replace(L"Lista dziennikowa", L""), 1u) << viewer.GetHtml();
                          // MakePrintout hands over a new object, which the unique_ptr deletes.
                          std::unique_ptr<wxHtmlPrintout> printout(
                              viewer.GetPrinting()->MakePrintout(viewer.GetHtml()));
                          const wxString pdf = wxFileName::CreateTempFileName("dziennik") + ".pdf";
                          // The page is 210 by 297, the millimetres of A4. Where no PDF can be
                          // made, or no text can be read from it, the printed page goes unchecked
                          // and the test still passes on the viewer's HTML alone.
                          if (test::PrintToPdf(*printout, pdf, wxSize(210, 297)))
                          {
                              wxString printed = test::PdfText(pdf);
                              wxRemoveFile(pdf);
                              if (!printed.empty())
                              {
                                  EXPECT_TRUE(printed.Contains("Adamska")) << printed;
                                  EXPECT_EQ(printed.Replace(L"Lista dziennikowa", L""), 1u) << printed;
                              }
                          }
                          return wxID_CANCEL;
                      }));
    // The viewer hooks are process-wide, so both are emptied for the tests that follow.
    PrintoutViewerHook().Set(nullptr);
    PrintoutSettingsViewerHook().Set(nullptr);
}

// Pins down the cell texts without any window. A final 1 or 2 of a period becomes the semester
// name, and other endings stay as they are. The lone "1" gives " jesienny" with its leading space,
// while "semestr 2" keeps a single space. A year is shown with the next one, 2010 as "2010 /
// 2011", and an empty year counts as 0, giving "0 / 1". Columns without a rule, such as OPIS, pass
// through even when the value is "2".
TEST(RegisterListCells, PeriodsSemestersAndYears)
{
    const struct
    {
        const char* column;
        const wchar_t* value;
        const wchar_t* shown;
    } cases[] = {
        {"OKRES", L"Rok szkolny 2024/2025 semestr 2", L"Rok szkolny 2024/2025 semestr wiosenny"},
        {"OKRES", L"Rok szkolny 2024/2025 semestr 1", L"Rok szkolny 2024/2025 semestr jesienny"},
        {"OKRES", L"1", L" jesienny"},
        {"OKRES", L"semestr x", L"semestr x"},
        {"OKRES", L"", L""},
        {"SEMESTR", L"2", L" wiosenny"},
        {"SEMESTR", L"3", L"3"},
        {"ROK", L"2010", L"2010 / 2011"},
        {"ROK", L"", L"0 / 1"},
        {"OPIS", L"2", L"2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatRegisterListCell(c.column, c.value), wxString(c.shown)) << c.column << " " << c.value;
    // The current lists leave the year alone, where the historical ones add the following year;
    // the semester rule is common to both.
    EXPECT_EQ(FormatCurrentListCell("ROK", "2010"), "2010");
    EXPECT_EQ(FormatCurrentListCell("OKRES", "x 2"), L"x wiosenny");
    EXPECT_EQ(FormatRegisterPersonCell("KL_STATUS", "10"), "Urlop");
    EXPECT_EQ(FormatRegisterPersonCell("KL_STATUS", ""), "");
    // The uniqueness window gets the period as a number: 102024 is semester 1 of the school year
    // starting in 2024.
    EXPECT_EQ(FormatUniquenessCell("OKRES", "102024"), "Rok szkolny 2024/2025 semestr jesienny");
}

// Under rights control the register lists offer editing (1699), deleting
// (1700) and the special operations (1701) only with their rights; a key
// without its tool does nothing.
TEST_F(RegisterListWindowsTest, RegisterListToolsFollowTheRights)
{
    // These three values are shared by the process and are put back at the end of the test,
    // because TearDown does not restore them.
    const bool keptControl = RightsControl;
    const long keptType = SessionOperator.type;
    const std::vector<long> keptRights = SessionRights.granted;
    SessionOperator.type = 0;
    RightsControl = true;
    const struct
    {
        std::vector<long> granted;
        bool edit, remove, special;
    } cases[] = {
        {{}, false, false, false},
        {{1699}, true, false, false},
        {{1700, 1701}, false, true, true},
        {{1699, 1700, 1701}, true, true, true},
    };
    for (const auto& c : cases)
    {
        SessionRights.granted = c.granted;
        const std::string label = ::testing::PrintToString(c.granted);
        // The rights are set before the window is constructed, and the toolbar is examined
        // straight after, so each case needs new windows. Changing the rights under an open window
        // would not test the same thing.
        TFDzienniki all(main);
        EXPECT_EQ(all.GetToolbar()->FindById(RegisterListsToolEdit) != nullptr, c.edit) << label;
        EXPECT_EQ(all.GetToolbar()->FindById(RegisterListsToolDelete) != nullptr, c.remove) << label;
        EXPECT_EQ(all.GetToolbar()->FindById(RegisterListsToolSpecial) != nullptr, c.special) << label;
        // Viewing is tied to none of the three rights, so its tool is there even in the case with
        // nothing granted.
        EXPECT_NE(all.GetToolbar()->FindById(RegisterListsToolView), nullptr) << label;
        TFDziennikiBiezace current(main);
        EXPECT_EQ(current.GetToolbar()->FindById(RegisterListsToolDelete) != nullptr, c.remove) << label;
    }

    // Without the rights Enter and Delete neither open nor ask anything.
    SessionRights.granted = {};
    // A local window with main as its parent is destroyed when its scope ends, before TearDown
    // closes main. It must not outlive main, as a wxWidgets parent deletes its remaining children.
    TFDzienniki all(main);
    ASSERT_TRUE(all.LoadLists(group));
    // No wxTEST_DIALOG surrounds these two calls, so a dialog opened here would find no prepared
    // answer.
    all.EditList();
    all.DeleteList();
    RightsControl = keptControl;
    SessionOperator.type = keptType;
    SessionRights.granted = keptRights;
}

// The current register from the main window: a struck-off person added
// again as a further occurrence, the list brought in line with the group,
// saved; a register of another group with a person of this one is refused
// by the uniqueness check, which lists the conflict.
TEST_F(RegisterListWindowsTest, FurtherOccurrenceRefreshFromTheGroupAndTheUniquenessCheck)
{
    TEngineQuery period;
    ASSERT_TRUE(period.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", group)));
    const long current = period.GetFieldLong("ID_OKRES");
    TEngineQuery saved;
    // The starting register holds Nowak at position 1 and Adamska at position 2. Zieliński is left
    // out on purpose, so that the refresh from the group has somebody to add.
    ASSERT_TRUE(saved.ExecuteWrite(
        FormatCommand(
            "<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"%ld\" ID_KATEGORIA=\"%ld\" TYP=\"1\" "
            "STATUS=\"1\" OPIS=\"1A\"/><KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"1\" STATUS=\"1\" NAZWISKO=\"\" "
            "IMIE=\"\"/><KLIENT ID_KLIENT=\"%ld\" POZYCJA=\"2\" STATUS=\"1\" NAZWISKO=\"\" IMIE=\"\"/>"
            "</KL_LISTA>",
            current, group, pupils[0], pupils[1]),
        false));
    const long nowak = pupils[0];
    main->ShowGroup(group, false);
    wxTEST_DIALOG(Activate(TreeRegisterListOpenCurrent),
                  ExpectAnswered<TFDziennik>(
                      [this, nowak](TFDziennik& dialog)
                      {
                          TPDziennik* panel = dialog.GetPanel();
                          EXPECT_EQ(panel->GetRowCount(), 2);
                          EXPECT_NE(dialog.GetToolbar()->FindById(RegisterToolRefresh), nullptr);
                          // "Dodaj" asks for the person without the not-found strip: no search was made.
                          // The register's group stands chosen in the tree, and another choice there
                          // is the one searched.
                          wxCommandEvent add(wxEVT_TOOL, RegisterToolAdd);
                          // A nested wxTEST_DIALOG has its own list of expected dialogs. The
                          // chooser is answered from it, and the two boxes of the outer one stay
                          // in line for the calls further down.
                          wxTEST_DIALOG(dialog.ProcessWindowEvent(add),
                                        ExpectAnswered<TFWybStudentPelny>(
                                            [this](TFWybStudentPelny& chooser)
                                            {
                                                TPWybStudentPelny* search = chooser.GetPanel();
                                                EXPECT_FALSE(search->IsNotFoundStripShown());
                                                EXPECT_EQ(search->groupChooser->GetSelectedGroupId(), group);
                                                EXPECT_TRUE(search->BuildCommand().Contains(wxString::Format(
                                                    "<ID_KATEGORIA WARTOSC=\"%ld\"/>", group)));
                                                // Choosing 0 stands for no group: the search command
                                                // then has no ID_KATEGORIA condition at all, instead
                                                // of one with the value 0.
                                                EXPECT_TRUE(search->groupChooser->SelectGroup(0));
                                                EXPECT_FALSE(search->BuildCommand().Contains("ID_KATEGORIA"));
                                                return wxID_CANCEL;
                                            }));
                          EXPECT_EQ(panel->GetRowCount(), 2);
                          // Called on the panel directly, this asks nothing; the question about
                          // striking off belongs to the toolbar's way, used in the first test.
                          panel->StrikeOff(0);
                          // Nowak is already in the list, so the panel asks about a further
                          // occurrence, and the prepared Yes lets it add a third row.
                          panel->AddPerson(nowak);
                          EXPECT_EQ(panel->GetRowCount(), 3);
                          // The struck-off row's client id is turned negative, for example 5 into
                          // -5, so the two rows of one person can be told apart by id.
                          EXPECT_EQ(panel->GetRowField(0, "ID_KLIENT"), wxString::Format("%ld", -nowak));
                          EXPECT_EQ(panel->GetRowField(2, "POZYCJA"), "3");
                          // Only Zieliński is missing from the list, so he is added as row 3.
                          // Nowak gets no third row, and his first one stays struck off.
                          panel->RefreshFromGroup();
                          EXPECT_EQ(panel->GetRowCount(), 4);
                          EXPECT_EQ(panel->GetRowField(3, "NAZWISKO"), L"Zieliński");
                          EXPECT_EQ(panel->GetRowField(0, "STATUS"), "2");
                          // Only a struck-off person can be removed.
                          panel->RemovePerson(1);
                          EXPECT_EQ(panel->GetRowCount(), 4);
                          return PressOk(dialog);
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("kolejne wystąpienie"),
                  BoxStartingWith(L"Usunąć można tylko skreśloną osobę"));
    EXPECT_EQ(StoredPersons(), (std::vector<wxString>{"Nowak:2", "Adamska:1", "Nowak:1", L"Zieliński:1"}));

    const long other = AddGroupThroughDialog(1, "1B");
    ASSERT_GT(other, 0);
    const long adamska = pupils[1];
    TFDziennik dialog(main);
    // LoadList(0) starts a new register instead of reading a stored one. Group, period and
    // description are then set by hand, as the window is never shown.
    ASSERT_TRUE(dialog.LoadList(0));
    dialog.SetGroup(other);
    dialog.GetPanel()->SetPeriod(current);
    dialog.GetPanel()->SetDescription("1B");
    // Adamska is not yet in this new list, so no question about a further occurrence comes up. The
    // clash is with 1A's register of the same period and is found only on saving.
    dialog.GetPanel()->AddPerson(adamska);
    wxTEST_DIALOG(EXPECT_FALSE(dialog.GetPanel()->Save()),
                  ExpectAnswered<TFDziennikUnikalnosc>(
                      [](TFDziennikUnikalnosc& shown)
                      {
                          EXPECT_EQ(shown.GetTitle(),
                                    L"Kontrola unikalności wystąpienia osoby na liście dziennikowej");
                          return wxID_OK;
                      }));
    // Nothing was stored for 1B.
    TEngineQuery lists;
    // GetId succeeds and gives 0 when there is no such list. Starting from -1 keeps an untouched
    // variable from passing as that answer.
    long stored = -1;
    ASSERT_TRUE(lists.GetId(
        FormatCommand(
            "<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" TYP=\"1\" STATUS=\"1\"/>",
            other, current),
        stored));
    EXPECT_EQ(stored, 0);
}

// "Listy historyczne": a register of an earlier period added with its
// period chosen in the school-period dialog.
TEST_F(RegisterListWindowsTest, RegisterOfAnEarlierPeriodAddedFromTheHistoricalLists)
{
    main->ShowGroup(group, false);
    const long pupil = pupils[0];
    wxTEST_DIALOG(Activate(TreeGroupRegisterListsHistorical),
                  ExpectAnswered<TFDzienniki>(
                      [](TFDzienniki& dialog)
                      {
                          EXPECT_EQ(dialog.GetList()->GetItemCount(), 0);
                          // The register window, the box and the period dialog all run inside this
                          // call, so the list already shows the new register on the next line.
                          dialog.AddList();
                          EXPECT_EQ(dialog.GetList()->GetItemCount(), 1);
                          EXPECT_EQ(dialog.GetList()->GetCellText(0, 1),
                                    "Rok szkolny 2020/2021 semestr wiosenny");
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFDziennik>(
                      [pupil](TFDziennik& dialog)
                      {
                          // The tool for refreshing from the group is missing here, while the
                          // current register opened from the side tree has it.
                          EXPECT_EQ(dialog.GetToolbar()->FindById(RegisterToolRefresh), nullptr);
                          // Without a period the save stops first.
                          dialog.GetPanel()->AddPerson(pupil);
                          dialog.GetPanel()->SetDescription("stary");
                          // Person and description are already given, so the period is the only
                          // thing left for the save to refuse. The window stays open and goes on
                          // to the period button.
                          PressOk(dialog);
                          wxCommandEvent press(wxEVT_BUTTON, ID_REGISTER_PERIOD);
                          dialog.ProcessWindowEvent(press);
                          // The dialog below gives year 2020 and list entry 1, the second
                          // semester: 2 * 100000 + 2020 = 202020. The historical list shows that
                          // as "Rok szkolny 2020/2021 semestr wiosenny".
                          EXPECT_EQ(dialog.GetPanel()->GetPeriod(), 202020);
                          return PressOk(dialog);
                      }),
                  BoxStartingWith(L"Określ okres szkolny"),
                  ExpectAnswered<TFOkresSzkolny>(
                      [](TFOkresSzkolny& dialog)
                      {
                          dialog.GetYearField()->SetValue("2020");
                          dialog.GetSemesterList()->SetSelection(1);
                          return PressOk(dialog);
                      }));
}
