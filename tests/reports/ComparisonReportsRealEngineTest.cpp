// The comparison of admissions, the comparison of counts and the
// occurrences report from the main window's side tree on the real engine:
// the comparison lists, the dialogs' checks, their commands and the pages.
#include "commands/SideTreeDispatcher.h"
#include "controls/TFData.h"
#include "controls/TFDatyPicker.h"
#include "controls/TPDefRapIlosciWybor.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "forms/TPStatus.h"
#include "reports/statistics/TFRapPorownajIlosci.h"
#include "reports/statistics/TFRapPorownajPrzyjecia.h"
#include "reports/statistics/TFRapWystapienia.h"
#include "reports/statistics/TPRapListaPorownan.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/AnsweredDialog.h"
#include "tests/support/DayFirstMainWindow.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;

namespace
{
// Runs three statistical reports from the side tree to the finished page, against a live engine
// holding a small, known set of learners. The fixture stores one group with two persons, one of
// whom has two records, and only then opens the main window. Each test dispatches a tree command,
// which blocks in a modal dialog. The lambda given to wxTEST_DIALOG drives that dialog: it checks
// the command text, provokes the refusals and finally presses OK. Once the dispatch has returned,
// the page is read from the main window's start page, so the expected counts depend directly on
// the dates and persons stored in SetUp.
class ComparisonReportsRealEngineTest : public test::DayFirstMainWindow
{
protected:
    void SetUp() override
    {
        DayFirstMainWindow::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be tested here; otherwise the commands below would run without a usable engine.
        if (IsSkipped() || HasFatalFailure())
            return;
        group = Id("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>");
        // What comes back is the person's id, not the record's. The next call passes it on, so
        // that Kowalski ends up with two records while Nowak has one. The occurrences test relies
        // on that difference, and the admissions test relies on the three dates.
        const long kowalski = AddLearner("Kowalski", 0, "6", "01-09-2023");
        // The surname is left empty because it is ignored when a person is given.
        AddLearner("", kowalski, "1", "02-09-2024");
        AddLearner("Nowak", 0, "1", "15-09-2024");
        OpenMain();
    }

    // A learner record of a new person (surname) or of the person given;
    // the person's id.
    long AddLearner(const char* surname, long person, const char* status, const char* admitted)
    {
        // With person 0 a new person is created in the same transaction, ahead of the record, and
        // ID_DANE goes out as 0. With a known person this part is empty and ID_DANE carries the
        // id.
        const wxString newPerson =
            person == 0 ? FormatCommand("<OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Jan\"/>", wxString(surname)) : "";
        const long client = Id("<TRANSAKCJA TYP=\"UCZEN\">" + newPerson +
                               FormatCommand("<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"%ld\" "
                                             "STATUS=\"%s\" DATA1=\"%s\"/></TRANSAKCJA>",
                                             group, person, wxString(status), wxString(admitted)));
        // The transaction yields the id of the record, so the person's id is read back from the
        // stored record. A caller needs it to attach a second record to the same person.
        TEngineQuery query;
        EXPECT_TRUE(query.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", client), false));
        return query.GetFieldLongOrZero("ID_DANE");
    }

    // Set in SetUp before any learner is added, since AddLearner writes it into each record as its
    // category.
    long group = 0;
};

// Start first, then end: the order in which the list shows them in columns 1 and 2, after the row
// number in column 0.
wxArrayString PeriodPair(const char* start, const char* end)
{
    wxArrayString values;
    values.Add(start);
    values.Add(end);
    return values;
}

// The event is handled before this returns, so a dialog opened by the tool appears inside the call
// and can be answered by the wxTEST_DIALOG around it. In these tests id 1 adds a row, 2 edits and
// 3 deletes the remembered one.
void PressListTool(TPRapListaPorownan& list, int id)
{
    wxCommandEvent press(wxEVT_TOOL, id);
    press.SetEventObject(&list);
    list.ProcessWindowEvent(press);
}
} // namespace

// "Ilości uczniów / Przyjęcia do szkoły": three months back by default, a
// period a year before proposed, a double refused, rows renumbered after a
// deletion, then the page of both periods.
TEST_F(ComparisonReportsRealEngineTest, AdmissionsComparisonFromTheSideTree)
{
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    EXPECT_TRUE(tree.IsAvailable(TreeAdmissionsComparison));
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeAdmissionsComparison)),
                  test::ExpectAnswered<TFRapPorownajPrzyjecia>(
                      [](TFRapPorownajPrzyjecia& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), L"Porównanie przyjęć do szkoły");
                          const wxDateTime today = wxDateTime::Today();
                          // The default range moves with the calendar, so the expected text is
                          // computed from today instead of being written out.
                          EXPECT_EQ(dialog.BuildCommand(),
                                    "<RAPORT TYP=\"PRZYJECIA_ILOSCI\" POZIOM=\"0\" ID_KATEGORIA=\"0\" "
                                    "TYLKO_NOWE_OSOBY=\"0\"><POROWNAJ DATA_OD=\"" +
                                        FormatDate(wxDateTime(today).Subtract(wxDateSpan::Months(3))) +
                                        "\" DATA_DO=\"" + FormatDate(today) + "\"/></RAPORT>");
                          // Fixed dates make the rest independent of the day of the run: the base
                          // 01-08-2024 to 30-09-2024 must lead to the proposal 01-08-2023 to
                          // 30-09-2023.
                          dialog.GetStartDate()->SetValue(wxDateTime(1, wxDateTime::Aug, 2024));
                          dialog.GetEndDate()->SetValue(wxDateTime(30, wxDateTime::Sep, 2024));
                          TPRapListaPorownan& periods = *dialog.GetPeriods();
                          // "Dodaj" proposes the base a year back; the same period again is refused.
                          const auto accept = [](const char* start, const char* end)
                          {
                              // Only pointers are captured, which is enough because the callers
                              // pass string literals, and these outlive the expectation.
                              return test::ExpectAnswered<TFDatyPicker>(
                                  [start, end](TFDatyPicker& picker)
                                  {
                                      EXPECT_EQ(picker.GetStartDate(), start);
                                      EXPECT_EQ(picker.GetEndDate(), end);
                                      return int(wxID_OK);
                                  });
                          };
                          wxTEST_DIALOG(PressListTool(periods, 1), accept("01-08-2023", "30-09-2023"));
                          // Two dialogs are expected in this order: the picker is accepted first,
                          // and only then does the message about the double appear.
                          wxTEST_DIALOG(
                              PressListTool(periods, 1), accept("01-08-2023", "30-09-2023"),
                              test::BoxStartingWith(L"Istnieje już identyczny okres do porównania"));
                          EXPECT_TRUE(periods.AppendRow(PeriodPair("01-01-2020", "31-01-2020")));
                          EXPECT_TRUE(periods.AppendRow(PeriodPair("01-01-2021", "31-01-2021")));
                          // "Usuń" with no remembered row does nothing; the second row
                          // deleted, the rest numbered 1 and 2 in their order.
                          PressListTool(periods, 3);
                          // One row accepted from the picker plus the two appended make 3; neither
                          // the refused double nor the deletion without a remembered row changed
                          // the list.
                          EXPECT_EQ(periods.GetList()->GetItemCount(), 3);
                          // Remembered rows count from 0, so 1 is the period of 2020. Once it is
                          // gone, the period of 2021 moves from index 2 to 1 and its shown number
                          // from 3 to 2.
                          periods.SetRememberedRow(1);
                          PressListTool(periods, 3);
                          EXPECT_EQ(periods.GetList()->GetItemCount(), 2);
                          EXPECT_EQ(periods.GetList()->GetItemText(1, 0), "2");
                          EXPECT_EQ(periods.GetList()->GetItemText(1, 1), "01-01-2021");
                          // The deleted row is remembered no longer: "Usuń" again takes nothing.
                          PressListTool(periods, 3);
                          EXPECT_EQ(periods.GetList()->GetItemCount(), 2);
                          // Editing a row unchanged passes.
                          periods.SetRememberedRow(0);
                          // The row must not be taken for a double of itself: that would raise a
                          // message box, which is not expected here and would fail the test.
                          wxTEST_DIALOG(PressListTool(periods, 2), accept("01-08-2023", "30-09-2023"));
                          // Takes out the period of 2021, leaving a single compared period, so the
                          // page has just the two period columns checked below.
                          periods.SetRememberedRow(1);
                          PressListTool(periods, 3);
                          dialog.GetDepth()->SetValue(2);
                          // A base ending before it starts is refused.
                          dialog.GetStartDate()->SetValue(wxDateTime(1, wxDateTime::Oct, 2024));
                          // The start, 1 October, now lies after the end, 30 September. A refused
                          // OK gives wxID_CANCEL here and the dialog can still be corrected, so
                          // the valid start is put back before the final press.
                          wxTEST_DIALOG(EXPECT_EQ(test::PressOkAnswered(dialog), wxID_CANCEL),
                                        test::BoxStartingWith(L"Data końcowa musi być późniejsza"));
                          dialog.GetStartDate()->SetValue(wxDateTime(1, wxDateTime::Aug, 2024));
                          return test::PressOkAnswered(dialog);
                      }));
    const wxString page = main->GetStartPage()->GetHtml();
    EXPECT_TRUE(page.Contains(L"Porównanie przyjęć do szkoły")) << page;
    EXPECT_TRUE(page.Contains(L"<th>01-08-2024 - 30-09-2024</th><th>01-08-2023 - 30-09-2023</th>")) << page;
    // The base period counts 2, the admissions of 02-09-2024 and 15-09-2024; the earlier one
    // counts 1, that of 01-09-2023. Kowalski's second record is included because the command
    // leaves TYLKO_NOWE_OSOBY at 0.
    EXPECT_TRUE(page.Contains(L"1A</td><td align=\"right\">2</td><td align=\"right\">1</td>")) << page;
}

// "Ilości uczniów / Porównanie ilości aktywnych": no definition refused; a
// date a year before proposed, a double refused; the page at both dates.
TEST_F(ComparisonReportsRealEngineTest, CountsComparisonFromTheSideTree)
{
    TEngineQuery read;
    // The definition as the definitions' list adds it.
    ASSERT_TRUE(read.Execute(
        "<PARAMETR_NOWY GRUPA=\"DEF_RAP_IL\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Technikum\"/>", false));
    // The new definition's id is looked up in the list of its parameter group. The first row is
    // taken, which relies on no other definition standing before it; an empty list gives 0 and the
    // assertion ends the test.
    ASSERT_TRUE(read.Execute("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"DEF_RAP_IL\"/>", false));
    TEngineRecordset rows;
    rows.AttachQuery(read);
    rows.First();
    const long definition = rows.Eof() ? 0 : StrToLongOrZero(rows.GetField("ID_PARAMETR"));
    ASSERT_GT(definition, 0);
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    EXPECT_TRUE(tree.IsAvailable(TreeCountsComparison));
    wxTEST_DIALOG(
        EXPECT_TRUE(tree.Dispatch(TreeCountsComparison)),
        test::ExpectAnswered<TFRapPorownajIlosci>(
            [definition](TFRapPorownajIlosci& dialog)
            {
                EXPECT_EQ(dialog.GetTitle(), L"Raport - porównanie ilości");
                // Pressed before a definition is chosen, so this check has to come ahead of the
                // SetValue further down.
                wxTEST_DIALOG(EXPECT_EQ(test::PressOkAnswered(dialog), wxID_CANCEL),
                              test::BoxStartingWith(L"Definicja raportu nie została wybrana"));
                dialog.GetBaseDate()->SetValue(wxDateTime(1, wxDateTime::Oct, 2024));
                // One expectation serves both presses, since the proposal is worked out from the
                // base date and stays 01-10-2023 whether or not the date is already listed.
                const auto accept = test::ExpectAnswered<TFData>(
                    [](TFData& picker)
                    {
                        EXPECT_EQ(picker.GetDate(), "01-10-2023");
                        return int(wxID_OK);
                    });
                TPRapListaPorownan& dates = *dialog.GetDates();
                wxTEST_DIALOG(PressListTool(dates, 1), accept);
                wxTEST_DIALOG(PressListTool(dates, 1), accept,
                              test::BoxStartingWith(L"Taka data dla porównania już istnieje na liście"));
                EXPECT_EQ(dates.GetList()->GetItemCount(), 1);
                // The chooser of definitions comes with the definitions list.
                EXPECT_TRUE(dialog.GetDefinition()->SetValue(definition));
                // The base date is written as the first POROWNAJ element and the listed dates
                // follow, which is also the order of the page's columns. The text is compared
                // exactly, including the two spaces before the closing bracket.
                EXPECT_EQ(dialog.BuildCommand(),
                          wxString::Format("<RAPORT TYP=\"POROWNANIE_ILOSCI\" DEFINICJA=\"%ld\"  >"
                                           "<POROWNAJ DATA=\"01-10-2024\"/><POROWNAJ DATA=\"01-10-2023\"/>"
                                           "</RAPORT>",
                                           definition));
                return test::PressOkAnswered(dialog);
            }));
    const wxString page = main->GetStartPage()->GetHtml();
    EXPECT_TRUE(page.Contains(L"Definicja raportu: Technikum")) << page;
    EXPECT_TRUE(page.Contains(L"<th>01-10-2024</th><th>01-10-2023</th>")) << page;
}

// "Raport wystąpień" of a group's branch: the command at once, the date
// check, a condition row on a count, then the persons of the page.
TEST_F(ComparisonReportsRealEngineTest, OccurrencesReportFromTheGroupBranch)
{
    // Stands in for opening the group's page. It must be set before the dispatch, because the
    // dialog's filter is expected to carry this id as ID_KATEGORIA.
    main->currentGroupId = group;
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    EXPECT_TRUE(tree.IsAvailable(TreeGroupOccurrencesReport));
    wxTEST_DIALOG(
        EXPECT_TRUE(tree.Dispatch(TreeGroupOccurrencesReport)),
        test::ExpectAnswered<TFRapWystapienia>(
            [this](TFRapWystapienia& dialog)
            {
                EXPECT_EQ(dialog.GetTitle(), L"Raport wystąpień");
                wxString command;
                EXPECT_TRUE(dialog.BuildCommand(command));
                // Dates left empty add no element at all, while the lists of statuses and
                // conditions are written even when they are empty.
                EXPECT_EQ(command, wxString::Format("<RAPORT TYP=\"RAPORT_WYSTAPIEN\" FORMAT=\"HTML\" "
                                                    "GEN_ETAPAMI=\"1\"><FILTR><ID_KATEGORIA WARTOSC=\"%ld\"/>"
                                                    "<STATUSY></STATUSY></FILTR><WARUNKI></WARUNKI></RAPORT>",
                                                    group));
                // Only the end date: only its element.
                dialog.GetEndDate()->SetValue(wxDateTime(1, wxDateTime::Jan, 2024));
                EXPECT_TRUE(dialog.BuildCommand(command));
                EXPECT_TRUE(command.Contains("<OSOBA_DATA_WPISU_DO WARTOSC=\"01-01-2024\"/></FILTR>"))
                    << command;
                EXPECT_FALSE(command.Contains("OSOBA_DATA_WPISU_OD")) << command;
                dialog.GetStartDate()->SetValue(wxDateTime(2, wxDateTime::Jan, 2024));
                // The start, 2 January 2024, is one day after the end, so OK is refused.
                wxTEST_DIALOG(EXPECT_EQ(test::PressOkAnswered(dialog), wxID_CANCEL),
                              test::BoxStartingWith(L"Nieprawidłowy zakres data"));
                // Both dates are emptied again; left in place they would go into the final command
                // and narrow the report.
                dialog.GetStartDate()->SetValue(wxDefaultDateTime);
                dialog.GetEndDate()->SetValue(wxDefaultDateTime);
                // Row 3 on the total, joined by "lub" to nothing before it.
                wxComboBox* field = dialog.GetField(2);
                field->SetSelection(1);
                // SetSelection raises no event in wxWidgets, so the choice is announced by hand to
                // let the dialog react as it would to an operator.
                wxCommandEvent chosen(wxEVT_COMBOBOX, field->GetId());
                chosen.SetEventObject(field);
                field->ProcessWindowEvent(chosen);
                dialog.GetOperator(2)->SetSelection(1);
                dialog.GetJoiner(2)->SetSelection(1);
                dialog.GetValue(2)->SetValue("1");
                EXPECT_TRUE(dialog.BuildCommand(command));
                // Rows 1 and 2 have no field and are left out, so the only WIERSZ comes from row
                // 3, and it keeps its joining word although nothing precedes it. The operator's
                // sign has to be escaped inside the attribute.
                EXPECT_TRUE(
                    command.Contains("<WARUNKI><WIERSZ POLE=\"ILOSC_WYSTAPIEN_LACZNA\" OPERATOR=\"&gt;\" "
                                     "WARTOSC=\"1\" LACZNIK=\"lub\"/></WARUNKI>"))
                    << command;
                // Ticked only for the run itself; the commands checked above were built with an
                // empty list of statuses.
                dialog.GetStatuses()->GetBox(1)->SetValue(true);
                return test::PressOkAnswered(dialog);
            }));
    const wxString page = main->GetStartPage()->GetHtml();
    EXPECT_TRUE(page.Contains(L"Raport wystąpień")) << page;
    // The condition asks for a total above 1: Kowalski's two records meet it, Nowak's single one
    // does not.
    EXPECT_TRUE(page.Contains(L"<td>Kowalski</td>")) << page;
    EXPECT_FALSE(page.Contains(L"<td>Nowak</td>")) << page;
    EXPECT_TRUE(main->GetStartPage()->GetPrinterSettings().valid);
}
