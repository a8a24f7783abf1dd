// "Zestawienia/Kontrola zmiany statusu leadu" in the main window: the request
// with the statuses asking for a call ticked, the page of the changes found
// with the calls before them, its filter, a record opened as a view and the
// request asked again for the enquiries; the leavers' changes on their page.
#include "commands/TTree_menu.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "leavers/TFOO_Przeglad.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/StandInSite.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "web/TPCheckListaWebStatus.h"
#include "web/TPKontrolaZmianyStatusu.h"
#include "web/TWWW_KontrolaZmianyStatusu.h"
#include "web/TWWW_Raport.h"
#include "web/TWWW_Zapis.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

using namespace szk;
using namespace szk::test;

namespace
{
// The tests write statuses, calls and status changes as engine commands, then ask for the control
// from the side tree of a TMain. The request dialog decides by its chosen page which table is
// searched, and its ticked statuses decide which changes count. The resulting
// TPKontrolaZmianyStatusu is found by its window id and checked through its list model, and it
// keeps the dialog, so the request can be read or asked again later. SetUp must have set
// LocalSettings, opened the database and logged in before a command is written.
class WebStatusControlTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A fatal failure or skip inside the base SetUp does not end this function by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(site.Started());
        ASSERT_TRUE(LoadSecondEngineLibrary());
        // Filled in before BuildOpenDatabaseCommand, which gets no path as an argument.
        LocalSettings.dbFile = databasePath;
        LocalSettings.webAddress = site.Address();
        LocalSettings.webCaFile = site.File("ca.pem");
        LocalSettings.webKey = StandInSite::Key();
        TEngineQuery open;
        ASSERT_TRUE(open.Execute(BuildOpenDatabaseCommand(), false));
        ASSERT_TRUE(open.Execute(FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" "
                                               "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"\"/>",
                                               AdminUser(), EngineMd5Digest(AdminPassword())),
                                 false));
    }
    void TearDown() override
    {
        // These three belong to the site of this test and would otherwise still be set for the
        // next one, since LocalSettings is shared. This runs after a SetUp that stopped halfway as
        // well.
        LocalSettings.webAddress.clear();
        LocalSettings.webCaFile.clear();
        LocalSettings.webKey.clear();
        RealEngineTest::TearDown();
    }
    // The ASSERT ends this helper only; the test itself continues with its next line.
    static void Write(const wxString& command)
    {
        TEngineQuery q;
        ASSERT_TRUE(q.ExecuteWrite(command, false)) << command;
    }
    // Adds a status to the list of one group; call is 1 for a status that asks for a call and so
    // starts ticked in the request, 0 for one that does not. The order of calls matters: the tests
    // refer to the first status added to a group as number 4 and to the second as 5.
    static void NewStatus(const char* group, const wchar_t* name, int call)
    {
        Write(FormatCommand("<PARAMETR_NOWY GRUPA=\"%s\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"%s\" OPIS=\"\" "
                            "OPCJE=\"0\" WARTOSC_INT=\"%d\"/>",
                            group, wxString(name), call));
    }
    // Sends the dialog's own execute command instead of wxID_OK and returns its code, which a
    // modal lambda passes on as the answer. Where a refusal is expected the result is ignored and
    // the message box is what counts.
    static int PressOk(TWWW_KontrolaZmianyStatusu& dialog)
    {
        wxCommandEvent ok(wxEVT_BUTTON, SaveIdExecuteBackground);
        ok.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(ok);
        return dialog.GetReturnCode();
    }
    StandInSite site;
};

TEST_F(WebStatusControlTest, ChangesToCallStatusesWithTheirCalls)
{
    // Enrolments and enquiries are fetched by separate commands, and both are needed: records 501
    // and 502 come from the first, 801 from the second.
    Write("<ZAPIS TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"2026-12-01\" DATA_KONIEC=\"2026-12-31\"/>");
    Write("<KONTAKT TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"2026-12-01\" DATA_KONIEC=\"2026-12-31\"/>");
    // These become enrolment statuses 4 and 5, and the enquiry status below becomes number 4 of
    // its own group. Of the three, just the first asks for a call.
    NewStatus("ZAPIS_STAT", L"Umówiony", 1);
    NewStatus("ZAPIS_STAT", L"Nie odbiera", 0);
    NewStatus("KONTAKT_STAT", L"Oddzwonić", 0);
    // ID_WWW is the number used to find a record here, while the history and status commands take
    // the database's own key, so the keys are read first.
    const std::string anna = Scalar("SELECT ID_ZAPIS FROM ZAPIS WHERE ID_WWW = 501");
    const std::string jan = Scalar("SELECT ID_ZAPIS FROM ZAPIS WHERE ID_WWW = 502");
    const std::string piotr = Scalar("SELECT ID_KONTAKT FROM KONTAKT WHERE ID_WWW = 801");
    // As the handling window writes them: Anna called first, then both saved.
    Write(FormatCommand("<HISTORIA_DODAJ TABELA=\"ZAPIS\" ID_ELEMENT=\"%s\" OPIS=\"VoIP\" "
                        "OPIS_D=\"Wykonanie połączenia\"/>",
                        wxString(anna)));
    // Status 4 is "Umówiony". The call logged just before it is what fills CZAS_POLACZENIA in this
    // record's row later.
    Write(FormatCommand(
        "<ZAPIS TYP_AKCJI=\"ZAPIS\"><ZAPIS_STATUS ID_ZAPIS=\"%s\" STATUS=\"4\" ZMIANA_NR=\"0\" /></ZAPIS>",
        wxString(anna)));
    // Status 5, "Nie odbiera", with no call logged before it, so that its row has an empty call
    // time.
    Write(FormatCommand(
        "<ZAPIS TYP_AKCJI=\"ZAPIS\"><ZAPIS_STATUS ID_ZAPIS=\"%s\" STATUS=\"5\" ZMIANA_NR=\"0\" /></ZAPIS>",
        wxString(jan)));
    // A change in the other table; it must stay out of the enrolment result and appear once the
    // request is repeated for enquiries.
    Write(FormatCommand("<KONTAKT TYP_AKCJI=\"ZAPIS\"><KONTAKT_STATUS ID_KONTAKT=\"%s\" STATUS=\"4\" "
                        "ZMIANA_NR=\"0\" /></KONTAKT>",
                        wxString(piotr)));

    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->BuildCommandBars();
    main->Show();
    main->GetSideTree()->ShowBranch(BranchReports, 0);

    // Cancelled at first: no page.
    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeWebStatusChangeControl)),
        ExpectAnswered<TWWW_KontrolaZmianyStatusu>([](TWWW_KontrolaZmianyStatusu&) { return wxID_CANCEL; }));
    // The search by id covers the whole application, so null means that no such page was created
    // anywhere.
    EXPECT_EQ(nullptr, wxWindow::FindWindowById(TPKontrolaZmianyStatusu::BaseId));

    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeWebStatusChangeControl)),
                  ExpectAnswered<TWWW_KontrolaZmianyStatusu>(
                      [](TWWW_KontrolaZmianyStatusu& dialog)
                      {
                          EXPECT_EQ(L"Kontrola zmiany statusu", dialog.GetTitle());
                          EXPECT_EQ(0, dialog.GetPages()->GetSelection());
                          EXPECT_EQ(L"01:00", dialog.GetPeriod()->GetEnteredText());
                          // The active statuses, those asking for a call ticked.
                          wxArrayString ticked;
                          // "Nie odbiera" was added with 0, so one text is expected although the
                          // list holds more statuses.
                          dialog.GetList(0)->GetCheckedTexts(ticked);
                          EXPECT_EQ(1u, ticked.size());
                          // EXPECT_EQ does not stop the test, so the first element is read only if
                          // there is one.
                          EXPECT_EQ(L"Umówiony", ticked.empty() ? wxString() : ticked[0]);
                          // Only the chosen page's ticks count.
                          dialog.GetPages()->SetSelection(TWWW_KontrolaZmianyStatusu::LeaversPage);
                          wxTEST_DIALOG(PressOk(dialog),
                                        BoxStartingWith(L"Brak zaznaczonych statusów odchodzących"));
                          // Back on a page with a ticked status, the empty period is the one thing
                          // left to refuse.
                          dialog.GetPages()->SetSelection(TWWW_KontrolaZmianyStatusu::EnrolmentsPage);
                          dialog.GetPeriod()->SetValue(wxString());
                          wxTEST_DIALOG(PressOk(dialog), BoxStartingWith(L"Podaj okres czasu"));
                          dialog.GetPeriod()->SetValue("01:00");
                          wxCheckedListCtrl* list = dialog.GetList(0)->GetList();
                          // Check is called for each row with true or false, so it also clears
                          // ticks that are not wanted. Column 1 holds the status name. Ticking
                          // "Nie odbiera" as well brings in the change without a call.
                          for (long i = 0; i < list->GetItemCount(); ++i)
                              list->Check(i, list->GetItemText(i, 1) == L"Umówiony" ||
                                                 list->GetItemText(i, 1) == L"Nie odbiera");
                          return PressOk(dialog);
                      }));
    auto* page =
        wxDynamicCast(wxWindow::FindWindowById(TPKontrolaZmianyStatusu::BaseId), TPKontrolaZmianyStatusu);
    // The page is dereferenced from here on, so a missing window or one of another class has to
    // end the test.
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->IsShown());
    // TYP follows the chosen page: 0 for enrolments here, 1 for leavers in the next test.
    EXPECT_TRUE(page->GetDialog()->GetCommand().Contains("TYP=\"0\"")) << page->GetDialog()->GetCommand();
    wxXmlVirtListCtrl* list = page->GetList();
    // One row each for records 501 and 502. This is an ASSERT because the rows are read by index
    // below.
    ASSERT_EQ(2, list->GetItemCount());
    const TListModel& rows = list->GetModel();
    EXPECT_EQ(wxString(anna), rows.GetFieldOfRow(0, "ID_ELEMENT"));
    EXPECT_FALSE(rows.GetFieldOfRow(0, "CZAS_POLACZENIA").empty());
    // Record 502 is listed although nobody called it; the empty call time is how such a change
    // shows.
    EXPECT_TRUE(rows.GetFieldOfRow(1, "CZAS_POLACZENIA").empty());
    EXPECT_EQ(L"Nie odbiera", rows.GetFieldOfRow(1, "OPIS_D"));
    // The moments of the entry and of the call shown whole.
    for (const char* field : {"CZAS_WPISU", "CZAS_POLACZENIA"})
    {
        const wxString shown = list->GetItemText(0, list->FindColumn(field));
        // The column must be at least 12 pixels wider than its text: a text of 110 pixels needs a
        // column of 122.
        EXPECT_GE(list->GetColumnWidth(list->FindColumn(field)), list->GetTextExtent(shown).x + 12) << shown;
    }

    // The filter by the operator's user name, by its start, case-blind.
    const auto filter = [page]
    {
        wxCommandEvent press(wxEVT_BUTTON, TPKontrolaZmianyStatusu::FilterButtonId);
        page->ProcessWindowEvent(press);
    };
    wxTEST_DIALOG(filter(), BoxStartingWith(L"Wybierz kryterium"));
    page->GetFilterField()->SetStringSelection(L"Opis dodatkowy");
    // ChangeValue sends no text event, so the filter takes effect through the button alone. The
    // criterion is the additional description, which holds the status name: "nie" matches "Nie
    // odbiera" and not "Umówiony".
    page->GetFilterText()->ChangeValue(L"nie");
    filter();
    EXPECT_EQ(1, list->GetItemCount());
    // While a filter is on, the button offers to end it.
    EXPECT_EQ(L"Zakończ filtrowanie", page->GetFilterButton()->GetLabel());
    filter();
    EXPECT_EQ(2, list->GetItemCount());

    // A row's record as a view: its status by name, no action offered.
    list->SelectRow(0);
    wxCommandEvent view(wxEVT_MENU, TPKontrolaZmianyStatusu::ViewId);
    wxTEST_DIALOG(page->ProcessWindowEvent(view),
                  ExpectAnswered<TWWW_Zapis>(
                      [](TWWW_Zapis& record)
                      {
                          EXPECT_EQ(L"Kowalska", record.GetField("NAZWISKO")->GetValue());
                          // The record was saved with the number 4; the window has to show the
                          // name that belongs to it.
                          EXPECT_EQ(L"Umówiony", record.GetStatusField()->GetValue());
                          EXPECT_FALSE(record.GetTools()->IsEnabled());
                          return wxID_CANCEL;
                      }));

    // Asked again for the enquiries: their change, their record and statuses.
    wxCommandEvent repeat(wxEVT_MENU, TPKontrolaZmianyStatusu::RepeatId);
    // The repeated request refills the existing page, so the list pointer taken earlier stays in
    // use below.
    wxTEST_DIALOG(page->ProcessWindowEvent(repeat),
                  ExpectAnswered<TWWW_KontrolaZmianyStatusu>(
                      [](TWWW_KontrolaZmianyStatusu& dialog)
                      {
                          dialog.GetPages()->SetSelection(TWWW_KontrolaZmianyStatusu::ContactsPage);
                          // The lists are numbered like the pages: 0 for enrolments, 1 for leavers
                          // and 2 for enquiries.
                          wxCheckedListCtrl* statuses = dialog.GetList(2)->GetList();
                          for (long i = 0; i < statuses->GetItemCount(); ++i)
                              statuses->Check(i, statuses->GetItemText(i, 1) == L"Oddzwonić");
                          return PressOk(dialog);
                      }));
    ASSERT_EQ(1, list->GetItemCount());
    // TABELA names the table a row comes from, which shows that the enrolment rows were replaced
    // and not added to.
    EXPECT_EQ(L"KONTAKT", list->GetModel().GetFieldOfRow(0, "TABELA"));
    list->SelectRow(0);
    // Activating a row, as by a double click or Enter, is a second way to the view, next to the
    // menu command used above.
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    activated.SetEventObject(list);
    wxTEST_DIALOG(list->ProcessWindowEvent(activated), ExpectAnswered<TWWW_Zapis>(
                                                           [](TWWW_Zapis& record)
                                                           {
                                                               // Number 4 is also "Umówiony" among the enrolment
                                                               // statuses, so this name shows that the number was
                                                               // looked up in the enquiries' group.
                                                               EXPECT_EQ(L"Oddzwonić",
                                                                         record.GetStatusField()->GetValue());
                                                               return wxID_CANCEL;
                                                           }));

    // A report asked for while this page is in front shows on the first page.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeWebEnrolmentOperatorReport)),
                  ExpectAnswered<TWWW_Raport>(
                      [](TWWW_Raport& dialog)
                      {
                          // The operator report refuses Ok without an operator, so one is set
                          // first.
                          dialog.GetOperatorChooser()->SetOperator(1);
                          // Pressed by hand, as PressOk of this fixture takes the other dialog
                          // type and sends another command id.
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(&dialog);
                          dialog.ProcessWindowEvent(ok);
                          return dialog.GetReturnCode();
                      }));
    EXPECT_EQ(0, main->GetNotebook()->GetSelection());
    EXPECT_NE(main->GetCurrentPageHtml().Find(L"raport dla operatora"), wxNOT_FOUND)
        << main->GetCurrentPageHtml();
    test::CloseTestMainWindow(main);
}
// The leavers' page: a leaver's follow-up status changes with the call
// before them, and the leaver's window as a view.
TEST_F(WebStatusControlTest, TheLeaversFollowUpChangesWithTheirCalls)
{
    // SetId runs a command and hands back the id of what it created. The order is fixed, since the
    // group needs the id of the city and the pupil that of the group.
    TEngineQuery add;
    long city = 0, group = 0, pupil = 0;
    ASSERT_TRUE(add.SetId(L"<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Łódź\" PRZESTRZEN=\"GRUPA\"/>",
                          city, false));
    ASSERT_TRUE(add.SetId(
        FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"LO 1\" PRZESTRZEN=\"GRUPA\"/>", city),
        group, false));
    ASSERT_TRUE(add.SetId(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Kowalski\" "
                                        "IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" "
                                        "ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                                        group),
                          pupil, false));
    // Struck off: the leaver's record.
    Write(FormatCommand("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"4\" DATA2=\"%s\" STAT_OPIS=\"0\"/>",
                        pupil, wxDateTime::Today().Format("%Y-%m-%d")));
    // The strike-off returns no id through Write, so the record just made is taken as the one with
    // the highest ID_HISTORIA.
    const std::string leaver = Scalar("SELECT max(ID_HISTORIA) FROM ODCHODZACY");
    // The same name goes into two groups, so the name alone cannot tell leavers from enrolments;
    // the checks on TYP and TABELA do that.
    NewStatus("ODCH_STAT", L"Umówiony", 1);
    NewStatus("ZAPIS_STAT", L"Umówiony", 1);
    // Written before the status change, because the control looks for calls that came before it.
    Write(FormatCommand("<HISTORIA_DODAJ TABELA=\"ODCHODZACY\" ID_ELEMENT=\"%s\" OPIS=\"VoIP\" "
                        "OPIS_D=\"Wykonanie połączenia\"/>",
                        wxString(leaver)));
    // Follow-up status 4 is the "Umówiony" added to ODCH_STAT above, the first one of that group.
    Write(FormatCommand("<ODCHODZACY TYP_AKCJI=\"ZAPIS\"><STATUS ID_HISTORIA=\"%s\" STATUS=\"4\" "
                        "ZMIANA_NR=\"0\"/></ODCHODZACY>",
                        wxString(leaver)));

    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->BuildCommandBars();
    main->Show();
    main->GetSideTree()->ShowBranch(BranchReports, 0);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeWebStatusChangeControl)),
                  ExpectAnswered<TWWW_KontrolaZmianyStatusu>(
                      [](TWWW_KontrolaZmianyStatusu& dialog)
                      {
                          dialog.GetPages()->SetSelection(TWWW_KontrolaZmianyStatusu::LeaversPage);
                          // The leavers' status asking for a call is ticked.
                          wxArrayString ticked;
                          dialog.GetList(1)->GetCheckedTexts(ticked);
                          EXPECT_EQ(1u, ticked.size());
                          EXPECT_EQ(L"Umówiony", ticked.empty() ? wxString() : ticked[0]);
                          // Nothing else has to be filled in: the status is ticked already and the
                          // period keeps the value it opens with.
                          return PressOk(dialog);
                      }));
    auto* page =
        wxDynamicCast(wxWindow::FindWindowById(TPKontrolaZmianyStatusu::BaseId), TPKontrolaZmianyStatusu);
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->GetDialog()->GetCommand().Contains("TYP=\"1\"")) << page->GetDialog()->GetCommand();
    wxXmlVirtListCtrl* list = page->GetList();
    // The single status change above; the logged call gives no row of its own but appears as the
    // call time of this one.
    ASSERT_EQ(1, list->GetItemCount());
    const TListModel& rows = list->GetModel();
    EXPECT_EQ(L"ODCHODZACY", rows.GetFieldOfRow(0, "TABELA"));
    EXPECT_EQ(wxString(leaver), rows.GetFieldOfRow(0, "ID_ELEMENT"));
    EXPECT_EQ(L"Umówiony", rows.GetFieldOfRow(0, "OPIS_D"));
    EXPECT_FALSE(rows.GetFieldOfRow(0, "CZAS_POLACZENIA").empty());

    list->SelectRow(0);
    wxCommandEvent view(wxEVT_MENU, TPKontrolaZmianyStatusu::ViewId);
    // A leaver's row opens TFOO_Przeglad where enrolments and enquiries open TWWW_Zapis, so the
    // view has to go by the table of the row.
    wxTEST_DIALOG(page->ProcessWindowEvent(view), ExpectAnswered<TFOO_Przeglad>(
                                                      [](TFOO_Przeglad& record)
                                                      {
                                                          EXPECT_EQ(L"Kowalski",
                                                                    record.GetField("NAZWISKO")->GetValue());
                                                          // The follow-up status is compared by number here,
                                                          // the same 4 that was written above.
                                                          EXPECT_EQ(4, record.GetStatus());
                                                          EXPECT_FALSE(record.GetTools()->IsEnabled());
                                                          return wxID_CANCEL;
                                                      }));
    test::CloseTestMainWindow(main);
}
} // namespace
