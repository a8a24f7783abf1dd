// Counts by recruitments and deposited documents from the main window's side
// tree on the real engine: the dialogs' checks, their commands and the pages
// shown in the current page.
#include "commands/SideTreeDispatcher.h"
#include "controls/TFXmlWybor.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "lists/TPCheckListaStatusUcznia.h"
#include "lists/TPWybGrupy.h"
#include "reports/statistics/RecruitmentDateLimits.h"
#include "reports/statistics/TFPrzyjeciaPoLiceum.h"
#include "reports/statistics/TFRapDeponowaneDokumenty.h"
#include "reports/statistics/TFRapIlosciWgNaborow.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/AnsweredDialog.h"
#include "tests/support/DayFirstMainWindow.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/datectrl.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;

namespace
{
// Opens the statistics dialogs from the side tree, presses OK first with input that must be
// refused and then with good input, and reads the HTML page the main window shows afterwards.
// Set-up stores one group, two recruitments and three pupils before the window opens: one pupil in
// the older recruitment, two in the newer, which gives the counts expected later. The inner
// pickers and message boxes are answered while the outer dialog is still open, from within its own
// answer. The date limits are tested on their own, without engine or window.
class StatisticsReportsRealEngineTest : public test::DayFirstMainWindow
{
protected:
    void SetUp() override
    {
        DayFirstMainWindow::SetUp();
        // The base set-up may have skipped or failed; without this check the commands below would
        // run with no engine ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        group = Id("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>");
        // The texts are UTF-8 and need FromUTF8 for the Polish letters. "&amp;" is XML, so the
        // stored name holds a plain "&", which the label and the page are later checked for.
        for (const char* text :
             {"<OKRES_NOWY TYP=\"4\" OPIS=\"Nabór 2023\" DATA1=\"01-03-2023\" "
              "DATA2=\"31-08-2023\" BIEZACY=\"0\"/>",
              "<OKRES_NOWY TYP=\"4\" OPIS=\"Nabór 2024 &amp; poprawki\" DATA1=\"01-03-2024\" "
              "DATA2=\"31-08-2024\" BIEZACY=\"0\"/>"})
            EXPECT_TRUE(
                Execute(wxString("<OKRES TYP_AKCJI=\"ZAPIS\">") + wxString::FromUTF8(text) + "</OKRES>"));
        // The ids are read back from the table: the smaller belongs to the 2023 recruitment, added
        // first, the larger to 2024. This holds only while these two are the only recruitments.
        first = std::stol(Scalar("SELECT min(ID_OKRES) FROM NABOR"));
        second = std::stol(Scalar("SELECT max(ID_OKRES) FROM NABOR"));
        kowalski = AddPupil("Kowalski", first);
        nowak = AddPupil("Nowak", second);
        // Counted only, so the id is not kept: with Nowak it makes two pupils in the newer
        // recruitment against one in the older.
        AddPupil("Lis", second);
        OpenMain();
    }

    static bool Execute(const wxString& command)
    {
        TEngineQuery query;
        return query.Execute(command, false);
    }
    long AddPupil(const char* surname, long recruitment)
    {
        // The recruitment goes in as ID_OKRES, which decides the column the pupil is counted in.
        return Id(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Jan\"/>"
                                "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" "
                                "ID_OKRES=\"%ld\"/></TRANSAKCJA>",
                                surname, group, recruitment));
    }

    long group = 0, first = 0, second = 0, kowalski = 0, nowak = 0;
};

// A press of a tool or button of the dialog whose picker the test answers
// with the row of the recruitment list.
void PickWith(wxDialog& dialog, wxEventType type, int id, long row, const wchar_t* refusal = nullptr)
{
    // The event is built by hand and sent straight to the dialog. In the recruitments dialog
    // button 2 picks the base, tool 1 adds a recruitment to compare and tool 3 deletes a row.
    wxCommandEvent press(type, id);
    press.SetEventObject(&dialog);
    const auto pick = [row](TFXmlWybor& picker)
    {
        // Exactly the two recruitments of the set-up are offered: row 0 is the older, row 1 the
        // newer.
        EXPECT_EQ(picker.GetList()->GetItemCount(), 2);
        picker.GetList()->SelectRow(row);
        return int(wxID_OK);
    };
    // A refused row is still accepted by the picker; the message box follows once the picker has
    // closed, so it is expected second. Without a refusal text a box that appears fails the test.
    if (refusal)
    {
        wxTEST_DIALOG(dialog.ProcessWindowEvent(press), test::ExpectAnswered<TFXmlWybor>(pick),
                      test::BoxStartingWith(refusal));
    }
    else
    {
        wxTEST_DIALOG(dialog.ProcessWindowEvent(press), test::ExpectAnswered<TFXmlWybor>(pick));
    }
}
} // namespace

TEST(RecruitmentDateLimitsTest, RunningBaseAndComparedEnds)
{
    // The format is shared by the whole program, so it is put back at the end. The checks are
    // EXPECTs, which do not return early and so let that last line be reached.
    const wxString format = SessionDateFormat;
    SessionDateFormat = "dd-mm-yyyy";
    // A fixed day keeps the results independent of when the test runs.
    const wxDateTime today(15, wxDateTime::May, 2024);
    bool limited = true;
    // The base still runs on 15 May, so its end of 31 August is cut to that day and the flag is
    // true.
    EXPECT_EQ(ApplyBaseLimit("01-03-2024", "31-08-2024", today, limited), "15-05-2024");
    EXPECT_TRUE(limited);
    // A period ending on the very day still counts as limited, though its end does not change.
    EXPECT_EQ(ApplyBaseLimit("01-03-2024", "15-05-2024", today, limited), "15-05-2024");
    EXPECT_TRUE(limited);
    // A period already over keeps its own end and clears the flag.
    EXPECT_EQ(ApplyBaseLimit("01-03-2023", "31-08-2023", today, limited), "31-08-2023");
    EXPECT_FALSE(limited);
    // A compared period is cut at the same day and month as today, moved into its own years: 15
    // May 2024 becomes 15-05-2023 in the recruitment of 2023. If that day is not inside the
    // period, or the start cannot be read, the end comes back unchanged.
    const struct
    {
        const char *start, *end, *expected;
    } cases[] = {
        {"01-03-2023", "31-08-2023", "15-05-2023"},
        {"01-03-2021", "31-08-2021", "15-05-2021"},
        // Not strictly inside: the day is an end of its own.
        {"15-05-2022", "31-08-2022", "31-08-2022"},
        {"01-06-2022", "31-08-2022", "31-08-2022"},
        // The latest year inside a span of years.
        {"01-01-2019", "31-12-2022", "15-05-2022"},
        {"bad", "31-08-2022", "31-08-2022"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LimitPeriodEnd(c.start, c.end, today), c.expected) << c.start;
    // 29 February passes over the common years.
    EXPECT_EQ(LimitPeriodEnd("01-01-2019", "31-12-2022", wxDateTime(29, wxDateTime::Feb, 2024)),
              "29-02-2020");
    SessionDateFormat = format;
}

// "Ilości uczniów / Wg naborów": the base and a compared recruitment picked,
// refusals of doubles, a row deleted, then the page of both columns.
TEST_F(StatisticsReportsRealEngineTest, CountsByRecruitmentsFromTheSideTree)
{
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    EXPECT_TRUE(tree.IsAvailable(TreePupilCountsByRecruitments));
    // The whole conversation happens inside the answer to the outer dialog, so each inner picker
    // and box has a wxTEST_DIALOG of its own.
    wxTEST_DIALOG(
        EXPECT_TRUE(tree.Dispatch(TreePupilCountsByRecruitments)),
        test::ExpectAnswered<TFRapIlosciWgNaborow>(
            [this](TFRapIlosciWgNaborow& dialog)
            {
                EXPECT_EQ(dialog.GetTitle(), L"Ilości uczniów wg naborów");
                // Until a base is picked the label shows a line of 51 underscores.
                EXPECT_EQ(dialog.GetBaseLabel()->GetLabel(), wxString('_', 51));
                // No base: refused, nothing sent.
                wxTEST_DIALOG(EXPECT_EQ(test::PressOkAnswered(dialog), wxID_CANCEL),
                              test::BoxStartingWith(L"Nabór bazowy nie został wybrany"));
                // The newer recruitment as the base, the older one compared.
                PickWith(dialog, wxEVT_BUTTON, 2, 1);
                // GetLabelText drops the mnemonic marks, so the "&" of the name is compared as the
                // user sees it. Only the beginning is checked; what follows the end date is left
                // open.
                EXPECT_TRUE(dialog.GetBaseLabel()->GetLabelText().StartsWith(
                    L"Nabór 2024 & poprawki (01-03-2024 - 31-08-2024"))
                    << dialog.GetBaseLabel()->GetLabelText();
                PickWith(dialog, wxEVT_TOOL, 1, 0);
                // The base again and the same one twice are refused.
                PickWith(dialog, wxEVT_TOOL, 1, 1, L"To jest nabór wybrany jako bazowy");
                // Doubles are refused in both directions: a listed recruitment cannot be added
                // again, nor become the base. The count of 1 below shows that the refusals added
                // no row.
                PickWith(dialog, wxEVT_TOOL, 1, 0, L"Ten nabór jest już na liście do porównania");
                PickWith(dialog, wxEVT_BUTTON, 2, 0,
                         L"Ten nabór jest już wybrany na liście naborów do porównania");
                wxListCtrl* list = dialog.GetList();
                EXPECT_EQ(list->GetItemCount(), 1);
                EXPECT_EQ(list->GetItemText(0, 0), "1");
                EXPECT_EQ(list->GetItemText(0, 1), L"Nabór 2023");
                // The dates and their captions whole in their columns.
                for (int column = 2; column <= 4; ++column)
                {
                    wxListItem head;
                    head.SetMask(wxLIST_MASK_TEXT);
                    list->GetColumn(column, head);
                    // The wider of cell and caption decides: if that is 70 pixels, the column must
                    // have at least 82.
                    const int text = std::max(list->GetTextExtent(list->GetItemText(0, column)).x,
                                              list->GetTextExtent(head.GetText()).x);
                    EXPECT_GE(list->GetColumnWidth(column), text + 12) << head.GetText();
                }
                int columns = 0;
                // The minimum width of the list has to cover the sum of all its columns.
                for (int column = 0; column < list->GetColumnCount(); ++column)
                    columns += list->GetColumnWidth(column);
                EXPECT_GE(list->GetMinSize().x, columns) << "no sideways scrolling";
                // "Usuń" without a current row does nothing; with one, the row goes.
                wxCommandEvent remove(wxEVT_TOOL, 3);
                dialog.ProcessWindowEvent(remove);
                EXPECT_EQ(list->GetItemCount(), 1);
                // Deleting goes by the current row the dialog keeps, so the test sets it there.
                dialog.SetCurrentRow(0);
                dialog.ProcessWindowEvent(remove);
                EXPECT_EQ(list->GetItemCount(), 0);
                // The row deleted is current no longer.
                dialog.ProcessWindowEvent(remove);
                // The base survived the refused change, and the deleted recruitment has left the
                // command. The closing quote in the pattern keeps id 1 from matching 12.
                EXPECT_TRUE(
                    dialog.BuildCommand().Contains(wxString::Format("<POROWNAJ ID_NABOR=\"%ld\"", second)));
                EXPECT_FALSE(dialog.BuildCommand().Contains(wxString::Format("ID_NABOR=\"%ld\"", first)));
                // Accepted again after the deletion, as the check for doubles looks at the rows
                // now in the list.
                PickWith(dialog, wxEVT_TOOL, 1, 0);
                dialog.GetDepth()->SetValue(1);
                return test::PressOkAnswered(dialog);
            }));
    const wxString page = main->GetStartPage()->GetHtml();
    EXPECT_TRUE(page.Contains(L"Ilości uczniów wg naborów")) << page;
    EXPECT_TRUE(page.Contains(L"Nabór bazowy: Nabór 2024 &amp; poprawki")) << page;
    // The base column comes first: 2 for Nowak and Lis, then 1 for Kowalski.
    EXPECT_TRUE(page.Contains(L"Szkoła</td><td align=\"right\">2</td><td align=\"right\">1</td>")) << page;
}

// "Deponowane dokumenty" of the reports branch requires a group; of a
// group's branch it is fixed and the page lists the group's deposits.
TEST_F(StatisticsReportsRealEngineTest, DepositedDocumentsFromTheReportsAndGroupBranches)
{
    // One document for each of two pupils of the group, so the page must show a row for both.
    EXPECT_TRUE(Execute(FormatCommand("<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"3\" ID_ELEMENT1=\"%ld\" "
                                      "ID_ELEMENT2=\"230\" CZAS1=\"2024-09-02\" OPIS=\"oryginał\"/>",
                                      kowalski)));
    EXPECT_TRUE(Execute(FormatCommand("<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"3\" ID_ELEMENT1=\"%ld\" "
                                      "ID_ELEMENT2=\"231\" CZAS1=\"2024-09-03\"/>",
                                      nowak)));
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    EXPECT_TRUE(tree.IsAvailable(TreeDepositedDocumentsReport));
    // The dialog is closed with Cancel after the refusal, so this first run only tests the check
    // for a group.
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeDepositedDocumentsReport)),
                  test::ExpectAnswered<TFRapDeponowaneDokumenty>(
                      [](TFRapDeponowaneDokumenty& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), "Raport - deponowane dokumenty");
                          EXPECT_TRUE(dialog.GetGroupChooser()->GetButton()->IsEnabled());
                          EXPECT_EQ(test::PressOkAnswered(dialog), wxID_CANCEL);
                          return int(wxID_CANCEL);
                      }),
                  test::BoxStartingWith(L"Grupa nie zostałą wybrana"));

    // Must be set before the dispatch: the dialog takes its group from here and then locks the
    // chooser.
    main->currentGroupId = group;
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeGroupDepositedDocuments)),
                  test::ExpectAnswered<TFRapDeponowaneDokumenty>(
                      [this](TFRapDeponowaneDokumenty& dialog)
                      {
                          EXPECT_FALSE(dialog.GetGroupChooser()->GetButton()->IsEnabled());
                          // The defaults are period 0 and status 1 alone, the status the pupils
                          // were added with.
                          EXPECT_EQ(
                              dialog.BuildCommand(),
                              wxString::Format("<RAPORT TYP=\"DEPONOWANE_DOKUMENTY\"><ID_KATEGORIA "
                                               "WARTOSC=\"%ld\"/><ID_OKRES WARTOSC=\"0\"/><STATUSY><STATUS "
                                               "WARTOSC=\"1\"/></STATUSY></RAPORT>",
                                               group));
                          // With no status ticked OK is refused and the dialog stays usable. Only
                          // one box is expected, so the second OK, with all ticked, has to pass
                          // without a message.
                          dialog.GetStatuses()->UncheckAll();
                          EXPECT_EQ(test::PressOkAnswered(dialog), wxID_CANCEL);
                          dialog.GetStatuses()->CheckAll();
                          return test::PressOkAnswered(dialog);
                      }),
                  test::BoxStartingWith(L"Nie zaznaczono żadnego statusu"));
    const wxString page = main->GetStartPage()->GetHtml();
    EXPECT_TRUE(page.Contains("<td>Kowalski</td><td>Jan</td><td>1A</td><td>")) << page;
    // The deposit was sent as 2024-09-03 and must be shown day first, as 03-09-2024.
    EXPECT_TRUE(page.Contains(L"<td>Nowak</td><td>Jan</td><td>1A</td><td>Dyplom</td><td>03-09-2024</td>"))
        << page;
}

// "Ilości uczniów / Przyjęcia po liceum": six calendar months back by
// default, a period ending before it starts refused, the page shown.
TEST_F(StatisticsReportsRealEngineTest, AdmissionsAfterSecondarySchoolFromTheSideTree)
{
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    EXPECT_TRUE(tree.IsAvailable(TreeAdmissionsAfterSecondarySchool));
    wxTEST_DIALOG(
        EXPECT_TRUE(tree.Dispatch(TreeAdmissionsAfterSecondarySchool)),
        test::ExpectAnswered<TFPrzyjeciaPoLiceum>(
            [](TFPrzyjeciaPoLiceum& dialog)
            {
                EXPECT_EQ(dialog.GetTitle(), L"Przyjęcia po liceum");
                const wxString today = FormatDate(wxDateTime::Today());
                const wxString start = FormatDate(wxDateTime::Today().Subtract(wxDateSpan::Months(6)));
                // The whole command is compared, so the order of its attributes counts too. Both
                // dates are worked out from the current day, as the dialog's defaults are.
                EXPECT_EQ(dialog.BuildCommand(),
                          "<RAPORT TYP=\"PRZYJECIA_PO_LICEUM\" POZIOM=\"0\" ILOSC_MIESIECY=\"6\" "
                          "ID_KATEGORIA=\"0\" DATA_OD=\"" +
                              start + "\" DATA_DO=\"" + today + "\"></RAPORT>");
                // Six months before 31 August would be 31 February, so the start falls back to the
                // last day of that month, 28 February 2023.
                dialog.SetDefaultDates(wxDateTime(31, wxDateTime::Aug, 2023));
                EXPECT_EQ(dialog.GetStartDate()->GetValue(), wxDateTime(28, wxDateTime::Feb, 2023));
                // The end is still 31 August 2023, so a start of 1 September is one day too late
                // and OK is refused.
                dialog.GetStartDate()->SetValue(wxDateTime(1, wxDateTime::Sep, 2023));
                EXPECT_EQ(test::PressOkAnswered(dialog), wxID_CANCEL);
                // Puts back the period counted from today; otherwise the last OK would be refused
                // again and raise a second box that is not expected.
                dialog.SetDefaultDates();
                dialog.GetDepth()->SetValue(1);
                return test::PressOkAnswered(dialog);
            }),
        test::BoxStartingWith(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"));
    const wxString page = main->GetStartPage()->GetHtml();
    EXPECT_TRUE(page.Contains(L"Przyjęcia po liceum")) << page;
    // The set-up gives no pupil an earlier school, so the row of totals is checked for being
    // there, not for its figures.
    EXPECT_TRUE(page.Contains("<b>Razem</b>")) << page;
}
