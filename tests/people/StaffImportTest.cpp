// Teachers' staff data imported from a sheet through the real engine, from
// the main window's menu: a cost centre without a group is assigned one on
// the spot (its name shown, not editable) and serves the later rows; a
// declined choice ends the run; the cost-centre list adds and removes.
#include "controls/wxImportListCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CategoryLists.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "lists/TListaToolBarBase.h"
#include "lists/TPWyborGrupy.h"
#include "people/TFNauczycielImport_kadry.h"
#include "people/TFStanowiskoKosztowe.h"
#include "people/TFStanowiskoKosztoweLista.h"
#include "shell/TMain.h"
#include "tests/support/ImportResultRows.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <functional>
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Fixture for the staff data import. Each test starts from an engine database with two groups
// under the school, whose ids are kept in staff and service, and writes its sheets beside that
// database. The dialogs are driven through scripted answers, and the outcome is read back both
// from the result list and with plain SQL.
class StaffImportTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        // Groups Kadra and Obsługa under the school, as the group tree adds them.
        ASSERT_TRUE(
            EngineSetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"Kadra\" PRZESTRZEN=\"GRUPA\"/>",
                        staff, true, false));
        ASSERT_TRUE(
            EngineSetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"Obsługa\" PRZESTRZEN=\"GRUPA\"/>",
                        service, true, false));
        // The groups were added by engine commands and not through the shared list, so it is
        // marked stale before a dialog has to find them in it.
        GroupList.MarkOutOfDate();
        folder = wxFileName(databasePath).GetPath();
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp returned early, and then the store was never opened.
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // A sheet of staff data written by the engine's list export.
    wxString Sheet(const char* name, const std::vector<std::vector<wxString>>& rows)
    {
        // Every row must give its cells in the order of the five columns below, with an empty
        // string for a missing value. Cells go in as ordinary %s arguments, while the finished
        // table is wrapped in XmlFragment because it is already markup.
        wxString table = "<COLS>";
        for (const char* column :
             {"PESEL", "NAZWISKO", "IMIE", "WYKSZTALCENIE", "NAZWA_STANOWISKA_KOSZTOWEGO"})
            table += FormatCommand("<COL><NAME>%s</NAME></COL>", column);
        table += "</COLS><ROWS>";
        for (const auto& row : rows)
        {
            table += "<ROW>";
            for (const wxString& cell : row)
                table += FormatCommand("<TD>%s</TD>", cell);
            table += "</ROW>";
        }
        const wxString path = folder + "/" + name;
        TEngineQuery write;
        // EXPECT is used because an ASSERT cannot return from a function that has a result. A
        // failed write is therefore recorded, but the caller still gets the path and goes on.
        EXPECT_TRUE(
            write.ExecuteWrite(FormatCommand("<ARKUSZ_KALK TYP_AKCJI=\"ZAPISZ\" PLIK=\"%s\">%s</ARKUSZ_KALK>",
                                             path, XmlFragment{table + "</ROWS>"})));
        return path;
    }

    // Gives one string per result row in the form name|status|message, for example "Kos
    // Anna|OK|zaktualizowano dane kadrowe".
    static std::vector<wxString> Rows(const TFNauczycielImport_kadry& dialog)
    {
        return ImportResultRows(*dialog.results);
    }

    // The assignment dialog answered with the group, or cancelled for 0.
    static ExpectAnswered<TFStanowiskoKosztowe> Assign(const wxString& name, long group)
    {
        // Name and group are captured by value because the answer runs later, when the parameters
        // of Assign are gone. The int casts give the lambda's return statements one common type.
        return ExpectAnswered<TFStanowiskoKosztowe>(
            [name, group](TFStanowiskoKosztowe& dialog)
            {
                EXPECT_EQ(dialog.nameField->GetValue(), name);
                EXPECT_FALSE(dialog.nameField->IsEditable());
                if (group == 0)
                    return int(wxID_CANCEL);
                EXPECT_TRUE(dialog.groups->SelectGroup(group));
                // The answer saves by itself and reports OK only if the save succeeded, so a
                // refused save reaches the import as a cancel.
                return dialog.SaveReturningId() ? int(wxID_OK) : int(wxID_CANCEL);
            });
    }

    static std::string Id(long id) { return std::to_string(id); }

    TempConfigStore config;
    wxString folder;
    long staff = 0, service = 0;
};
} // namespace

TEST_F(StaffImportTest, FromTheMenuACostCentreIsAssignedOnceAndServesItsRows)
{
    // Kos is already a teacher in the staff group, with the same PESEL as the first sheet row, so
    // that row must update her instead of adding a second person.
    ASSERT_TRUE(TEngineQuery().ExecuteWrite(
        "<IMPORT "
        "TYP=\"NAUCZYCIEL\"><NAGLOWEK>NAZWISKO;IMIE;PESEL</NAGLOWEK><LINIA>Kos;Anna;02070803628</LINIA>"
        "<GRUPA>" +
        Id(staff) + "</GRUPA><DATA_PRZYJECIA>2024-09-01</DATA_PRZYJECIA></IMPORT>"));
    // This cost centre has its group beforehand, so the first row must raise no assignment dialog.
    ASSERT_TRUE(TEngineQuery().ExecuteWrite("<TEKST_ID TYP_AKCJI=\"DODAJ\" TEKST=\"Dział A\" TYP=\"1\" "
                                            "ID_ELEMENT=\"" +
                                            Id(staff) + "\"/>"));
    // Quotes, an ampersand and angle brackets have a meaning in the XML commands, and the
    // semicolon separates fields in the import header above. The name must come through sheet,
    // dialog and database unchanged.
    const wxString odd = L"Dział \"B\" & <C>; x";
    // The third row is wholly empty and must leave no result, so four sheet rows give three result
    // rows.
    const wxString path = Sheet("kadry.xlsx", {{"02070803628", "Kos", "Anna", L"wyższe", L"Dział A"},
                                               {"", "Lis", "Jan <J>", L"średnie", odd},
                                               {"", "", "", "", ""},
                                               {"", "Wrona", "Ola", "", odd}});

    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    std::vector<wxString> rows;
    wxCommandEvent menu(wxEVT_MENU, CmdImportTeacherStaffData);
    // The menu event opens the import dialog modally, so all checks on that dialog run inside the
    // answer, before ProcessWindowEvent returns.
    wxTEST_DIALOG(main->ProcessWindowEvent(menu),
                  ExpectAnswered<TFNauczycielImport_kadry>(
                      [&](TFNauczycielImport_kadry& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), "Import nauczycieli - dane kadrowe");
                          EXPECT_NE(dialog.toolbar->FindById(ListToolAdmin), nullptr);
                          // With no file set, Run must show the request for one and return false.
                          // The same dialog is then used for the real run.
                          wxTEST_DIALOG(EXPECT_FALSE(dialog.Run()),
                                        BoxStartingWith(L"Wybierz plik z danymi do importu"));
                          dialog.SetFile(path);
                          // Two rows name the new cost centre, but one Assign is listed: a second
                          // question would be an unexpected dialog and fail the test.
                          wxTEST_DIALOG(EXPECT_TRUE(dialog.Run()), Assign(odd, service),
                                        BoxStartingWith(L"Import danych z pliku zakończony"));
                          // The rows are copied out here because the dialog is not available after
                          // the modal call ends.
                          rows = Rows(dialog);
                          return wxID_CANCEL;
                      }));
    test::CloseTestMainWindow(main);
    EXPECT_EQ(rows, (std::vector<wxString>{"Kos Anna|OK|zaktualizowano dane kadrowe",
                                           "Lis Jan <J>|OK|dodano nauczyciela",
                                           "Wrona Ola|OK|dodano nauczyciela"}));
    EXPECT_EQ(Scalar("SELECT TEKST || '|' || ID_ELEMENT FROM TEKST_ID ORDER BY ID_TEKST_ID DESC LIMIT 1"),
              std::string(odd.utf8_str()) + "|" + Id(service));
    // Groups other than staff are selected, which leaves out Kos and shows that both new teachers
    // joined the assigned group. Wrona has no education in the sheet, so her part ends in a bare
    // colon. A NULL there would drop her from group_concat altogether.
    EXPECT_EQ(
        Scalar(("SELECT group_concat(o.NAZWISKO || ':' || g.ID_KATEGORIA || ':' || n.WYKSZTALCENIE, ',') "
                "FROM OSOBA o JOIN KLIENT k ON k.ID_DANE = o.ID_OSOBA JOIN NAUCZYCIEL n ON n.ID_KLIENT = "
                "k.ID_KLIENT JOIN KLIENT_GRUPA g ON g.ID_KLIENT = k.ID_KLIENT AND g.ID_KATEGORIA <> " +
                Id(staff))
                   .c_str()),
        "Lis:" + Id(service) + ":średnie,Wrona:" + Id(service) + ":");
    EXPECT_EQ(Scalar("SELECT n.WYKSZTALCENIE FROM NAUCZYCIEL n JOIN KLIENT k ON k.ID_KLIENT = n.ID_KLIENT "
                     "JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE o.NAZWISKO = 'Kos'"),
              "wyższe");
}

TEST_F(StaffImportTest, ADeclinedChoiceEndsTheRunAndKeepsEarlierRows)
{
    ASSERT_TRUE(TEngineQuery().ExecuteWrite(
        "<TEKST_ID TYP_AKCJI=\"DODAJ\" TEKST=\"A\" TYP=\"1\" ID_ELEMENT=\"" + Id(staff) + "\"/>"));
    // The first row uses a known cost centre and is saved without a question; the second names an
    // unknown one and leads to the refusal.
    const wxString path = Sheet("kadry.xlsx", {{"", "Lis", "Jan", "", "A"}, {"", "Kos", "Ewa", "", "Nowy"}});
    TFNauczycielImport_kadry dialog(nullptr);
    dialog.SetFile(path);
    // Cancelling the assignment asks whether to choose again. Yes brings the same dialog back, and
    // No after the second cancel shows the closing message and makes Run return false.
    wxTEST_DIALOG(EXPECT_FALSE(dialog.Run()), Assign("Nowy", 0),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("repeat the choice"), Assign("Nowy", 0),
                  wxExpectModal<wxMessageDialog>(wxNO).Describe("decline"),
                  BoxStartingWith(L"Grupa nie została wybrana. Import danych zostanie przerwany"));
    // The row before the refusal stays imported, while Kos gets neither a result row nor a teacher
    // record. The cancelled assignments also leave no cost centre behind.
    EXPECT_EQ(Rows(dialog), std::vector<wxString>{"Lis Jan|OK|dodano nauczyciela"});
    EXPECT_EQ(Scalar("SELECT count(*) FROM NAUCZYCIEL"), "1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM TEKST_ID"), "1");
}

TEST_F(StaffImportTest, TheSettingsToolListsCostCentresToAddAndRemove)
{
    ASSERT_TRUE(TEngineQuery().ExecuteWrite(
        "<TEKST_ID TYP_AKCJI=\"DODAJ\" TEKST=\"A\" TYP=\"1\" ID_ELEMENT=\"" + Id(staff) + "\"/>"));
    TFNauczycielImport_kadry dialog(nullptr);
    wxCommandEvent settings(wxEVT_TOOL, ListToolAdmin);
    wxTEST_DIALOG(
        dialog.ProcessWindowEvent(settings),
        ExpectAnswered<TFStanowiskoKosztoweLista>(
            [&](TFStanowiskoKosztoweLista& list)
            {
                EXPECT_EQ(list.GetList()->GetItemCount(), 1);
                // The group column shows the path from the school down, not just the group's own
                // name.
                EXPECT_EQ(list.GetList()->GetCellText(0, 2), L"Szkoła/Kadra");
                wxCommandEvent add(wxEVT_TOOL, ListToolAdd);
                wxTEST_DIALOG(list.ProcessWindowEvent(add),
                              ExpectAnswered<TFStanowiskoKosztowe>(
                                  [this](TFStanowiskoKosztowe& edit)
                                  {
                                      EXPECT_TRUE(edit.nameField->IsEditable());
                                      edit.nameField->SetValue("B");
                                      // Saving without a group is refused with a message, but the
                                      // dialog stays usable: the same instance saves once a group
                                      // is selected.
                                      wxTEST_DIALOG(EXPECT_FALSE(edit.SaveReturningId()),
                                                    BoxStartingWith(L"Przypisana grupa nie została wybrana"));
                                      EXPECT_TRUE(edit.groups->SelectGroup(service));
                                      return edit.SaveReturningId() ? int(wxID_OK) : int(wxID_CANCEL);
                                  }));
                EXPECT_EQ(list.GetList()->GetItemCount(), 2);
                // Row 0 is the seeded "A", as the final query shows by finding only "B". Deletion
                // waits for a confirmation, answered here with Yes.
                list.GetList()->SelectRow(0);
                wxCommandEvent remove(wxEVT_TOOL, ListToolDelete);
                wxTEST_DIALOG(list.ProcessWindowEvent(remove), wxExpectModal<wxMessageDialog>(wxYES));
                EXPECT_EQ(list.GetList()->GetItemCount(), 1);
                return wxID_CANCEL;
            }));
    EXPECT_EQ(Scalar("SELECT TEKST || '|' || ID_ELEMENT FROM TEKST_ID"), "B|" + Id(service));
}

// The list's edit opened on two workstations: the later save is refused and
// the other's change kept; opened again, the edit saves.
TEST_F(StaffImportTest, ACostCentreEditedOnAnotherWorkstationSinceIsNotOverwritten)
{
    long id = 0;
    ASSERT_TRUE(TEngineQuery().SetId(
        "<TEKST_ID TYP_AKCJI=\"DODAJ\" TEKST=\"A\" TYP=\"1\" ID_ELEMENT=\"" + Id(staff) + "\"/>", id));
    TFNauczycielImport_kadry dialog(nullptr);
    wxCommandEvent settings(wxEVT_TOOL, ListToolAdmin);
    // Opens the first row of the list for editing and hands the dialog to the given answer. The
    // tests below have a single cost centre, so row 0 is always the one meant.
    const auto editRow =
        [](TFStanowiskoKosztoweLista& list, const std::function<int(TFStanowiskoKosztowe&)>& edit)
    {
        list.GetList()->SelectRow(0);
        wxCommandEvent open(wxEVT_TOOL, ListToolEdit);
        wxTEST_DIALOG(list.ProcessWindowEvent(open), ExpectAnswered<TFStanowiskoKosztowe>(edit));
    };
    wxTEST_DIALOG(
        dialog.ProcessWindowEvent(settings),
        ExpectAnswered<TFStanowiskoKosztoweLista>(
            [&](TFStanowiskoKosztoweLista& list)
            {
                editRow(
                    list,
                    [&](TFStanowiskoKosztowe& edit)
                    {
                        EXPECT_EQ(edit.nameField->GetValue(), "A");
                        TEngineQuery read, other;
                        // The other workstation's save is played while the dialog is already open.
                        // It reads the current ZMIANA_NR and sends it back, so it is accepted, and
                        // the open dialog is left with data from before that change.
                        EXPECT_TRUE(read.Execute(
                            FormatCommand("<TEKST_ID TYP_AKCJI=\"DANE\" ID_TEKST_ID=\"%ld\"/>", id)));
                        EXPECT_TRUE(other.ExecuteWrite(FormatCommand(
                            "<TEKST_ID TYP_AKCJI=\"EDYTUJ\" ID_TEKST_ID=\"%ld\" ZMIANA_NR=\"%s\" TEKST=\"B\" "
                            "TYP=\"1\" ID_ELEMENT=\"%ld\"/>",
                            id, read.GetField("ZMIANA_NR"), service)));
                        edit.nameField->SetValue("C");
                        // The save must return false and name the conflict, after which the dialog
                        // is cancelled without writing "C".
                        wxTEST_DIALOG(EXPECT_FALSE(edit.SaveReturningId()),
                                      BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
                        return int(wxID_CANCEL);
                    });
                EXPECT_EQ(Scalar("SELECT TEKST || '|' || ID_ELEMENT FROM TEKST_ID"), "B|" + Id(service));
                // Opening the row again loads the other operator's "B", so this save is based on
                // current data and goes through. No group is chosen here, so the service group set
                // by the other save must survive, giving "C" with that group at the end.
                editRow(list,
                        [](TFStanowiskoKosztowe& edit)
                        {
                            EXPECT_EQ(edit.nameField->GetValue(), "B");
                            edit.nameField->SetValue("C");
                            return edit.SaveReturningId() ? int(wxID_OK) : int(wxID_CANCEL);
                        });
                return wxID_CANCEL;
            }));
    EXPECT_EQ(Scalar("SELECT TEKST || '|' || ID_ELEMENT FROM TEKST_ID"), "C|" + Id(service));
}
