// "Zestawienia/Raport definiowany" from the main window's side tree to the
// "Raport" list page on the real engine: the ticked columns, a condition
// row and the filter's summary.
#include "admin/choicelists/TFSzkolaTyp.h"
#include "commands/SideTreeDispatcher.h"
#include "controls/SessionDatePicker.h"
#include "controls/TypedDateCheck.h"
#include "controls/WindowFit.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "enrolment/TFPrzenies.h"
#include "enrolment/TFStatus.h"
#include "forms/TFListaJednostekDlg.h"
#include "forms/TPJednostkaWybor.h"
#include "forms/TPListaJednostek.h"
#include "lists/TPWybGrupy.h"
#include "lists/TProgressStrip.h"
#include "reports/definable/ReportConditionFields.h"
#include "reports/definable/TFRaportDef.h"
#include "reports/definable/TPRapFiltr.h"
#include "reports/definable/TPRapKolumny.h"
#include "reports/statistics/TFRapFrekwencja.h"
#include "reports/statistics/TFRapHistZasw.h"
#include "reports/statistics/TFRapHistZmian.h"
#include "reports/statistics/TFRapIlosci.h"
#include "reports/statistics/TFRapKsiegaUczniow.h"
#include "reports/statistics/TFRapWystapienia.h"
#include "reports/statistics/TPRapStatusy.h"
#include "shell/TMain.h"
#include "shell/TPListWindow.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/AnsweredDialog.h"
#include "tests/support/DayFirstMainWindow.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PupilThroughForm.h"
#include "tests/support/RealClicks.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <thread>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace szk;

namespace
{
// Runs the definable report from the side tree with the columns the step
// ticks: its result page, nullptr (and a failure) when none was added.
TPListWindow* ReportOf(TMain* main, const std::function<void(TFRaportDef&)>& tick)
{
    wxAuiNotebook* notebook = main->GetNotebook();
    const size_t pages = notebook->GetPageCount();
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeDefinableReport)),
                  test::ExpectAnswered<TFRaportDef>(
                      [&tick](TFRaportDef& dialog)
                      {
                          tick(dialog);
                          return wxID_OK;
                      }));
    EXPECT_EQ(notebook->GetPageCount(), pages + 1);
    return notebook->GetPageCount() == pages + 1 ? dynamic_cast<TPListWindow*>(notebook->GetPage(pages))
                                                 : nullptr;
}

// The same with the person page's boxes of the fields ticked.
TPListWindow* ReportOfPersonFields(TMain* main, std::initializer_list<const char*> fields)
{
    return ReportOf(main,
                    [&fields](TFRaportDef& dialog)
                    {
                        for (const char* field : fields)
                            dialog.GetPersonPage()->GetBox(field)->SetValue(true);
                    });
}

class DefinableReportRealEngineTest : public test::DayFirstMainWindow
{
protected:
    void SetUp() override
    {
        DayFirstMainWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A group with three pupils, added through the group dialog and the
        // new-pupil form.
        group = test::AddGroupThroughDialog(1, "1A");
        kowalski = test::AddPupilThroughForm(nullptr, group, "01-09-2021", "Kowalski", "Jan");
        ASSERT_GT(test::AddPupilThroughForm(nullptr, group, "01-09-2021", "Kowalczyk", "Anna"), 0);
        ASSERT_GT(test::AddPupilThroughForm(nullptr, group, "01-09-2019", "Nowak", "Ewa"), 0);
        ASSERT_GT(kowalski, 0);
        // A school type as its own dialog adds it; a school unit of that type
        // in the branch, with the span of its register book, as the unit's
        // record saves it.
        TFSzkolaTyp type(nullptr);
        ASSERT_TRUE(type.Load(0, "SZKOLA_TYP"));
        type.GetDescription()->SetValue(wxString::FromUTF8("Liceum ogólnokształcące"));
        type.GetKind()->SelectId(2);
        wxTEST_DIALOG(EXPECT_TRUE(type.SaveRecord()),
                      test::BoxStartingWith(L"Nowy typ szkoły został utworzony"));
        ASSERT_TRUE(
            EngineSetId("<TRANSAKCJA TYP=\"JEDNOSTKA\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" />"
                        "<FIRMA_NOWA SKROT=\"LO\" NAZWA1=\"Liceum\"/><KLIENT_NOWY ID_KATEGORIA=\"" +
                            wxString::Format("%ld", group) + "\" PARINT1=\"0\" PARINT2=\"" +
                            wxString::Format("%ld", type.GetRecordId()) +
                            "\" SKROT=\"LO\" /><POLACZENIE TYP_AKCJI=\"ZAPIS\">"
                            "<DODAJ ID_ELEMENT1=\"0\" ID_ELEMENT2=\"2\" TYP=\"6\" CZAS1=\"01-09-2020\" "
                            "CZAS2=\"31-08-2022\" /></POLACZENIE></TRANSAKCJA>",
                        unit, false));
        OpenMain();
    }

    long group = 0, kowalski = 0, unit = 0;
};

// A school made through its windows only, as on a new database.
class DefinableReportNewSchoolTest : public test::DayFirstMainWindow
{
protected:
    void SetUp() override
    {
        DayFirstMainWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(LoadDictionaries());
        OpenMain();
    }
};

// The dialog shown as the operator sees it (laid out, its rows measured),
// checked, then closed with nothing chosen.
template <class Dialog> test::ExpectAnswered<Dialog> SeenThenCancelled(std::function<void(Dialog&)> check)
{
    return test::ExpectAnswered<Dialog>(
        [check = std::move(check)](Dialog& dialog)
        {
            dialog.Show();
            wxYield();
            check(dialog);
            dialog.Hide();
            return int(wxID_CANCEL);
        });
}

// Chooses the field by its label in a condition row.
void ChooseField(wxChoice* choice, const wxString& label)
{
    const int index = choice->FindString(label);
    ASSERT_NE(index, wxNOT_FOUND) << label;
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->ProcessWindowEvent(event);
}
} // namespace

TEST_F(DefinableReportRealEngineTest, TickedColumnsAndAConditionMakeTheReportPage)
{
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    EXPECT_TRUE(tree.IsAvailable(TreeDefinableReport));
    wxAuiNotebook* notebook = main->GetNotebook();
    const size_t pages = notebook->GetPageCount();

    // "Anuluj" sends nothing.
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeDefinableReport)),
                  test::ExpectAnswered<TFRaportDef>([](TFRaportDef&) { return wxID_CANCEL; }));
    EXPECT_EQ(notebook->GetPageCount(), pages);

    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeDefinableReport)),
                  test::ExpectAnswered<TFRaportDef>(
                      [](TFRaportDef& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), "Raport definiowany");
                          EXPECT_EQ(dialog.GetNotebook()->GetPageText(0), "Filtr");
                          wxXmlCheckBox* surname = dialog.GetPersonPage()->GetBox("NAZWISKO");
                          EXPECT_TRUE(surname);
                          if (surname)
                              surname->SetValue(true);
                          TPRapFiltr* filter = dialog.GetFilterPage();
                          ChooseField(filter->GetFieldChoice(0), "Nazwisko");
                          filter->GetOperatorChoice(0)->SetStringSelection("zgodne z");
                          filter->GetValueField(0)->SetValue("kow*");
                          // A date field switches its row to the date mask.
                          ChooseField(filter->GetFieldChoice(1), L"Data przyjęcia");
                          EXPECT_EQ(filter->GetValueField(1)->GetMask(), "dd-mm-yyyy");
                          ChooseField(filter->GetFieldChoice(1), "");
                          EXPECT_EQ(filter->GetValueField(1)->GetMask(), "");
                          return wxID_OK;
                      }));
    ASSERT_EQ(notebook->GetPageCount(), pages + 1);
    EXPECT_EQ(notebook->GetPageText(pages), "Raport");
    auto* page = dynamic_cast<TPListWindow*>(notebook->GetPage(pages));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetList()->GetItemCount(), 2);
    const wxString text = page->GetText();
    EXPECT_TRUE(text.Contains("Kowalczyk")) << text;
    EXPECT_TRUE(text.Contains("Kowalski")) << text;
    EXPECT_FALSE(text.Contains("Nowak")) << text;
    EXPECT_EQ(page->GetHeaderBox()->GetValue(), "(Nazwisko zgodne z kow*)");

    // An incomplete date is refused by the engine: no page.
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeDefinableReport)),
                  test::ExpectAnswered<TFRaportDef>(
                      [](TFRaportDef& dialog)
                      {
                          dialog.GetPersonPage()->GetBox("NAZWISKO")->SetValue(true);
                          TPRapFiltr* filter = dialog.GetFilterPage();
                          ChooseField(filter->GetFieldChoice(0), L"Data przyjęcia");
                          filter->GetValueField(0)->SetValue("01-09");
                          return wxID_OK;
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(notebook->GetPageCount(), pages + 1);
}

// Every shown cell of the report page, row by row, is the cell of the same
// command's answer read in full.
TEST_F(DefinableReportRealEngineTest, ReportPageShowsEachCellOfTheAnswer)
{
    wxAuiNotebook* notebook = main->GetNotebook();
    const size_t pages = notebook->GetPageCount();
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeDefinableReport)),
                  test::ExpectAnswered<TFRaportDef>(
                      [](TFRaportDef& dialog)
                      {
                          dialog.GetPersonPage()->GetBox("NAZWISKO")->SetValue(true);
                          dialog.GetGroupPage()->GetBox("NUMER_W_DZIENNIKU")->SetValue(true);
                          return wxID_OK;
                      }));
    ASSERT_EQ(notebook->GetPageCount(), pages + 1);
    auto* page = dynamic_cast<TPListWindow*>(notebook->GetPage(pages));
    ASSERT_TRUE(page);
    wxXmlVirtListCtrl* list = page->GetList();

    TEngineQuery full;
    ASSERT_TRUE(full.Execute(list->GetCommand(), false));
    const wxXmlNode* desc = full.FindNode("DESC");
    const wxXmlNode* table = full.FindNode("TABLE");
    ASSERT_TRUE(desc && table);
    std::vector<wxString> fields;
    for (const wxXmlNode* td = desc->GetChildren(); td; td = td->GetNext())
        fields.push_back(td->GetNodeContent());
    std::vector<std::vector<wxString>> rows;
    for (const wxXmlNode* tr = table->GetChildren(); tr; tr = tr->GetNext())
    {
        rows.emplace_back();
        for (const wxXmlNode* td = tr->GetChildren(); td; td = td->GetNext())
            rows.back().push_back(td->GetNodeContent());
    }
    ASSERT_GE(rows.size(), 3u);
    ASSERT_EQ(list->GetItemCount(), long(rows.size()));
    const std::vector<TListColumn>& columns = list->GetModel().GetColumns();
    ASSERT_EQ(list->GetColumnCount(), int(columns.size()) + 1);
    for (size_t c = 0; c < columns.size(); ++c)
    {
        const auto at = std::find(fields.begin(), fields.end(), columns[c].field);
        ASSERT_NE(at, fields.end()) << columns[c].field;
        const size_t field = size_t(at - fields.begin());
        for (size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(list->GetItemText(long(r), int(c) + 1),
                      field < rows[r].size() ? rows[r][field] : wxString())
                << columns[c].field << " row " << r;
    }
    EXPECT_EQ(list->GetItemText(0, 0), "1");
}

// A column page gets its boxes as the operator first chooses it, laid out
// whole inside the dialog (grown when the page needs more room), the
// person's columns below the record's.
TEST_F(DefinableReportRealEngineTest, ColumnPagesAreMadeAsTheyAreChosenAndFitTheDialog)
{
    InstallWindowFit();
    std::function<int(wxWindow*)> boxes = [&](wxWindow* window)
    {
        int n = dynamic_cast<wxCheckBox*>(window) && window->IsShown() ? 1 : 0;
        for (wxWindow* child : window->GetChildren())
            n += boxes(child);
        return n;
    };
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeDefinableReport)),
                  test::ExpectAnswered<TFRaportDef>(
                      [&](TFRaportDef& dialog)
                      {
                          dialog.Show();
                          wxNotebook* book = dialog.GetNotebook();
                          // The buttons stay inside the dialog, whichever page is made.
                          const auto buttonsInside = [&dialog]
                          {
                              const wxRect room(wxPoint(0, 0), dialog.GetClientSize());
                              for (int id : {int(wxID_OK), int(wxID_CANCEL)})
                              {
                                  wxWindow* button = dialog.FindWindow(id);
                                  ASSERT_NE(button, nullptr);
                                  const wxRect at(dialog.ScreenToClient(button->GetScreenPosition()),
                                                  button->GetSize());
                                  EXPECT_TRUE(room.Contains(at))
                                      << at.y << "+" << at.height << " in " << room.height;
                              }
                          };
                          buttonsInside();
                          for (size_t i = 1; i < book->GetPageCount(); ++i)
                          {
                              book->SetSelection(i);
                              wxYield();
                              SCOPED_TRACE(book->GetPageText(i).utf8_string());
                              buttonsInside();
                              EXPECT_GT(boxes(book->GetPage(i)), 0);
                              wxSize want = WindowContentSize(&dialog);
                              want.DecTo(WindowDisplayArea(&dialog).GetSize());
                              EXPECT_GE(dialog.GetSize().x + 2, want.x);
                              EXPECT_GE(dialog.GetSize().y + 2, want.y);
                          }
                          EXPECT_GE(dialog.GetPersonPage()->GetPosition().y,
                                    dialog.GetClientPage()->GetRect().GetBottom());
                          dialog.Hide();
                          return wxID_CANCEL;
                      }));
    RemoveWindowFit();
}

// The report's amounts are printed and saved as its list shows them, with
// the Polish comma (a point made "12.05" a day in a Polish spreadsheet).
TEST_F(DefinableReportRealEngineTest, AmountsArePrintedAndSavedAsTheListShowsThem)
{
    TPListWindow* page = ReportOf(main,
                                  [](TFRaportDef& dialog)
                                  {
                                      dialog.GetPersonPage()->GetBox("NAZWISKO")->SetValue(true);
                                      dialog.GetFinancePage()->GetBox("SUMA_WPLAT")->SetValue(true);
                                  });
    ASSERT_TRUE(page);
    ASSERT_EQ(page->GetList()->GetItemCount(), 3);
    const wxString html = page->GetHtml();
    size_t shown = 0;
    for (size_t at = html.find("<td NOWRAP>0,00</td>"); at != wxString::npos;
         at = html.find("<td NOWRAP>0,00</td>", at + 1))
        ++shown;
    EXPECT_EQ(shown, 3u) << html;
    EXPECT_FALSE(html.Contains("0.00")) << html;
    EXPECT_EQ(page->GetPrintHtml(), html);
}

// The group, money and practical-training pages beside the filter, and the
// date of currency: the report of the learners as they stood that day.
TEST_F(DefinableReportRealEngineTest, ColumnPagesAndTheDateOfCurrency)
{
    wxAuiNotebook* notebook = main->GetNotebook();
    const size_t pages = notebook->GetPageCount();
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    wxTEST_DIALOG(
        EXPECT_TRUE(tree.Dispatch(TreeDefinableReport)),
        test::ExpectAnswered<TFRaportDef>(
            [](TFRaportDef& dialog)
            {
                wxNotebook* book = dialog.GetNotebook();
                std::vector<wxString> captions;
                for (size_t i = 0; i < book->GetPageCount(); ++i)
                    captions.push_back(book->GetPageText(i));
                EXPECT_EQ(captions, (std::vector<wxString>{
                                        "Filtr", "Dane podstawowe", "Dane dodatkowe", "Dane grupy",
                                        "Dane finansowe", "Informacje marketingowe", L"Zajęcia praktyczne"}));
                EXPECT_EQ(dialog.GetMarketingPage()->GetDefinitionXml(),
                          "<MARKETINGOWE  ZRODLO=\"0\" DATA_WPISU=\"0\" WPISAL=\"0\" LISTA_ODPOWIEDZI=\"0\" "
                          "LISTA_TYPOW=\"0\" />");
                // The record's columns four to a row, the person's right below them.
                TPRapKolumny* record = dialog.GetClientPage();
                const int firstRow = record->GetBox("INDEKS3")->GetPosition().y;
                for (const char* field : {"TYP", "DATA1", "DATA_WPISU"})
                    EXPECT_EQ(record->GetBox(field)->GetPosition().y, firstRow) << field;
                EXPECT_GT(record->GetBox("INDEKS1")->GetPosition().y, firstRow);
                EXPECT_LE(dialog.GetPersonPage()->GetPosition().y, record->GetRect().GetBottom() + 8);
                dialog.GetPersonPage()->GetBox("NAZWISKO")->SetValue(true);
                dialog.GetGroupPage()->GetBox("NUMER_W_DZIENNIKU")->SetValue(true);
                dialog.GetFinancePage()->GetBox("OBROTY_WN")->SetValue(true);
                dialog.GetFinancePage()->GetBox("OBROTY_MA")->SetValue(true);
                dialog.GetTrainingPage()->GetBox("NAZWA")->SetValue(true);
                const wxString command = dialog.BuildReportCommand();
                EXPECT_TRUE(command.StartsWith("<RAPORT TYP=\"DEFINIOWANY\" FORMAT=\"XMLSTR\" >")) << command;
                EXPECT_TRUE(command.Contains("<FINANSOWE  SALDO=\"0\" OBROTY_WN=\"1\" OBROTY_MA=\"1\" "))
                    << command;
                EXPECT_LT(command.Find("<FINANSOWE"), command.Find("<MARKETINGOWE"));
                EXPECT_LT(command.Find("<MARKETINGOWE"), command.Find("<PRAKTYKI"));
                // Only Nowak had been admitted by 15 October 2020.
                dialog.GetFilterPage()->GetCurrencyPicker()->SetValue(wxDateTime(15, wxDateTime::Oct, 2020));
                EXPECT_TRUE(dialog.BuildReportCommand().Contains("DATA_AKT=\"15-10-2020\""));
                return wxID_OK;
            }));
    ASSERT_EQ(notebook->GetPageCount(), pages + 1);
    auto* page = dynamic_cast<TPListWindow*>(notebook->GetPage(pages));
    ASSERT_TRUE(page);
    wxXmlVirtListCtrl* list = page->GetList();
    EXPECT_EQ(list->GetItemCount(), 1);
    const wxString text = page->GetText();
    EXPECT_TRUE(text.Contains("Nowak")) << text;
    EXPECT_TRUE(text.Contains(L"Suma naliczeń") && text.Contains("Nazwa pracodawcy")) << text;

    // Under rights control each of the marketing, money and practical-training
    // pages needs its rights (1421, a settlement read, a practical-training
    // read); without them the page and its element are left out.
    const long keptType = SessionOperator.type;
    RightsControl = true;
    SessionOperator.type = 0;
    const struct
    {
        std::vector<long> granted;
        std::vector<wxString> pages;
    } cases[] = {
        {{TreeDefinableReport}, {"Dane finansowe", L"Zajęcia praktyczne", "Informacje marketingowe"}},
        {{TreeDefinableReport, 1038, 1516}, {"Informacje marketingowe"}},
        {{TreeDefinableReport, 1421, 1888}, {"Dane finansowe"}},
    };
    for (const auto& c : cases)
    {
        SessionRights.granted = c.granted;
        wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeDefinableReport)),
                      test::ExpectAnswered<TFRaportDef>(
                          [&](TFRaportDef& dialog)
                          {
                              std::vector<wxString> shown;
                              for (size_t i = 0; i < dialog.GetNotebook()->GetPageCount(); ++i)
                                  shown.push_back(dialog.GetNotebook()->GetPageText(i));
                              EXPECT_EQ(shown.size() + c.pages.size(), 7u);
                              const wxString command = dialog.BuildReportCommand();
                              for (const wxString& missing : c.pages)
                                  EXPECT_EQ(std::count(shown.begin(), shown.end(), missing), 0) << missing;
                              EXPECT_EQ(command.Contains("MARKETINGOWE"),
                                        dialog.GetMarketingPage() != nullptr);
                              EXPECT_EQ(command.Contains("FINANSOWE"), dialog.GetFinancePage() != nullptr);
                              EXPECT_EQ(command.Contains("PRAKTYKI"), dialog.GetTrainingPage() != nullptr);
                              return wxID_CANCEL;
                          }));
    }
    RightsControl = false;
    SessionOperator.type = keptType;
    SessionRights.granted = {};
    EXPECT_EQ(notebook->GetPageCount(), pages + 1);
}

namespace
{
// "Ok" pressed in a dialog the test answers (not shown modally: its
// EndModal's assertion is quiet).
// A day typed into a date field character by character, then the field left.
void TypeDate(SessionDatePicker* picker, const wxString& text)
{
    wxTextCtrl* field = picker->GetTextCtrl();
    field->ChangeValue(wxEmptyString);
    for (wxUniChar c : text)
        field->WriteText(wxString(c));
    wxFocusEvent left(wxEVT_KILL_FOCUS, field->GetId());
    left.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(left);
}

} // namespace

// "Ilości uczniów / Wg grup i kierunków": the counts page in the current page.
TEST_F(DefinableReportRealEngineTest, PupilCountsShowInTheCurrentPage)
{
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    EXPECT_TRUE(tree.IsAvailable(TreePupilCountsByGroups));
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreePupilCountsByGroups)),
                  test::ExpectAnswered<TFRapIlosci>(
                      [](TFRapIlosci& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), L"Ilości uczniów - raport");
                          dialog.GetDepth()->SetValue(2);
                          return test::PressOkAnswered(dialog);
                      }));
    const wxString page = main->GetStartPage()->GetHtml();
    EXPECT_TRUE(page.Contains("1A</td><td align=\"right\">3")) << page;

    // No status ticked: the message, and the dialog stays open.
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreePupilCountsByBirthYear)),
                  test::ExpectAnswered<TFRapIlosci>(
                      [](TFRapIlosci& dialog)
                      {
                          dialog.GetStatuses()->SelectAll(false);
                          EXPECT_EQ(test::PressOkAnswered(dialog), wxID_CANCEL);
                          dialog.GetStatuses()->SelectAll(true);
                          return test::PressOkAnswered(dialog);
                      }),
                  test::BoxStartingWith(L"Nie zaznaczono żadnego statusu"));
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains(L"wg roku urodzenia"));
}

// "Raport frekwencji" of a group's branch: the period preset, a bad year
// refused, then the page of the group's attendance.
TEST_F(DefinableReportRealEngineTest, AttendanceReportOfTheGroupShown)
{
    InstallTypedDateCheck();
    main->currentGroupId = group;
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeGroupAttendanceReport)),
                  test::ExpectAnswered<TFRapFrekwencja>(
                      [](TFRapFrekwencja& dialog)
                      {
                          EXPECT_EQ(dialog.GetYearField()->GetEnteredText().length(), 4u)
                              << dialog.GetYearField()->GetEnteredText();
                          dialog.SetYear("23");
                          EXPECT_EQ(dialog.GetNextYear()->GetLabel(), "____");
                          EXPECT_EQ(test::PressOkAnswered(dialog), wxID_CANCEL);
                          dialog.SetYear("2023");
                          EXPECT_EQ(dialog.GetNextYear()->GetLabel(), "/2024");
                          dialog.GetSemester()->SetSelection(1);
                          EXPECT_TRUE(dialog.BuildCommand().Contains("ID_OKRES=\"202023\""));
                          // Days typed with dots; a day that reads as no date stops
                          // the report rather than letting it run without the range.
                          TypeDate(dialog.GetStartDate(), "1.02.2024");
                          TypeDate(dialog.GetEndDate(), "31.13.2024");
                          wxTEST_DIALOG(EXPECT_EQ(test::PressOkAnswered(dialog), wxID_CANCEL),
                                        test::BoxStartingWith(L"Niepoprawna data: „31.13.2024”"));
                          TypeDate(dialog.GetEndDate(), "2024-03-31");
                          return test::PressOkAnswered(dialog);
                      }),
                  test::BoxStartingWith(L"Podaj rok szkolny"));
    RemoveTypedDateCheck();
    const wxString page = main->GetStartPage()->GetHtml();
    EXPECT_TRUE(page.Contains("Raport frekwencji")) << page;
    EXPECT_TRUE(page.Contains("2023/2024 semestr wiosenny")) << page;
    EXPECT_TRUE(page.Contains("Od 01-02-2024 do 31-03-2024")) << page;
}

// "Księga uczniów": the unit chosen presets its span; the book lists the
// pupils admitted within it.
TEST_F(DefinableReportRealEngineTest, PupilRegisterBookOfAUnit)
{
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreePupilRegisterBook)),
                  test::ExpectAnswered<TFRapKsiegaUczniow>(
                      [this](TFRapKsiegaUczniow& dialog)
                      {
                          EXPECT_EQ(test::PressOkAnswered(dialog), wxID_CANCEL);
                          // The unit chosen in the units' chooser of its panel.
                          wxButton* caption = dialog.GetUnit()->GetCaptionButton();
                          wxCommandEvent click(wxEVT_BUTTON, caption->GetId());
                          click.SetEventObject(caption);
                          caption->ProcessWindowEvent(click);
                          EXPECT_EQ(dialog.GetUnit()->GetValue(), unit);
                          EXPECT_TRUE(dialog.GetPath()->GetValue().EndsWith("1A"))
                              << dialog.GetPath()->GetValue();
                          EXPECT_EQ(dialog.GetStartDate()->GetValue(), wxDateTime(1, wxDateTime::Sep, 2020));
                          EXPECT_EQ(dialog.GetEndDate()->GetValue(), wxDateTime(31, wxDateTime::Aug, 2022));
                          return test::PressOkAnswered(dialog);
                      }),
                  test::BoxStartingWith(L"Jednostka nie została wybrana"),
                  test::ExpectAnswered<TFListaJednostekDlg>(
                      [](TFListaJednostekDlg& chooser)
                      {
                          EXPECT_EQ(chooser.GetTitle(), "Jednostki");
                          chooser.GetPage()->GetList()->SelectRow(0);
                          return wxID_OK;
                      }));
    wxHtmlWindow1* shown = main->GetStartPage();
    const wxString page = shown->GetHtml();
    EXPECT_TRUE(page.Contains("Kowalczyk")) << page;
    EXPECT_TRUE(page.Contains("Kowalski")) << page;
    EXPECT_FALSE(page.Contains("Nowak")) << page;
    // The signature is the printout's only, printed on A4 landscape.
    EXPECT_FALSE(page.Contains("podpis dyrektora")) << page;
    const wxString printed = shown->GetPrintHtml();
    EXPECT_TRUE(printed.Contains("podpis dyrektora")) << printed;
    EXPECT_FALSE(printed.Contains("<!--$")) << printed;
    EXPECT_TRUE(printed.Contains("Kowalski"));
    EXPECT_EQ(shown->GetPrinterSettings().PAPID, 7);
    EXPECT_EQ(shown->GetPrinterSettings().MD, 20);
    EXPECT_NE(shown->GetPrinterSettings().UST_UZYT_BLOKUJ, 0);
}

namespace
{
// As the pupil window saves a new learner: of a new person, or a second
// record of a person already known.
long NewLearner(const wxString& surname, long group, long person = 0)
{
    TEngineQuery q;
    long id = 0;
    const wxString personPart =
        person == 0 ? FormatCommand("<OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Jan\"/>", surname) : wxString();
    EXPECT_TRUE(
        q.SetId(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\">%s<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" "
                              "ID_DANE=\"%ld\" STATUS=\"1\"/></TRANSAKCJA>",
                              XmlFragment(personPart), group, person),
                id, false))
        << q.GetDescription();
    return id;
}
} // namespace

// "Kontrolne": learners without a group and persons active more than once,
// of the school and of the group whose page is shown.
TEST_F(DefinableReportRealEngineTest, ControlReportsFromTheSideTree)
{
    NewLearner("Bezgrupowy", 0);
    NewLearner("", group, 1);
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    EXPECT_TRUE(tree.Dispatch(TreeUnassignedPupils));
    wxString page = main->GetStartPage()->GetHtml();
    EXPECT_TRUE(page.Contains("Bezgrupowy")) << page;
    EXPECT_FALSE(page.Contains("Kowalczyk")) << page;

    EXPECT_TRUE(tree.Dispatch(TreeRepeatedActivePupils));
    page = main->GetStartPage()->GetHtml();
    EXPECT_TRUE(page.Contains("Kowalski")) << page;
    EXPECT_FALSE(page.Contains("Nowak")) << page;

    main->ShowElementPage(ElementPage::Group, group, false);
    EXPECT_TRUE(tree.Dispatch(TreeGroupRepeatedActivePupils));
    page = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(page.Contains("Kowalski")) << page;
}

// The control reports before the state reports, double-clicked in the side
// tree: "Kontrolne/Niepełne dane dla raportu SIO" of the school, and the
// group's SIO checks, Kestrio report and occurrence analysis of its branch.
TEST_F(DefinableReportRealEngineTest, SioControlAndOccurrenceReportsFromTheSideTree)
{
    main->Show();
    main->BuildCommandBars();
    NewLearner("", group, 1);
    main->ShowArea(wxString(), BranchReports);
    ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeSioDataCheck));
    wxString page = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(page.Contains(L"Niepełne dane dla raportu SIO")) << page;
    EXPECT_TRUE(page.Contains(L"cała szkoła")) << page;
    EXPECT_TRUE(page.Contains("Kowalczyk")) << page;

    // The school's element, whose branch has sub-groups.
    main->ShowElementPage(ElementPage::Group, 1, true);
    const struct
    {
        long id;
        const wchar_t* shown;
    } reports[] = {
        {TreeGroupSioDataCheck, L"miejsce zamieszkania"},
        {TreeGroupSioMissingPromotionInfo, L"Nie zapisano jeszcze żadnej promocji."},
        {TreeGroupKestrioReport, L"Brak uczniów grup z określonym zawodem Kestrio."},
        {TreeGroupOccurrenceAnalysis, L"Kowalski"},
    };
    for (const auto& report : reports)
    {
        ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), report.id)) << report.id;
        page = main->GetCurrentPage()->GetHtml();
        EXPECT_TRUE(page.Contains(report.shown)) << report.id << page;
        EXPECT_TRUE(page.Contains(L"Grupa: Szkoła")) << report.id << page;
    }
    EXPECT_FALSE(page.Contains("Nowak")) << page;
}

// "Plik/Zapisz" on the Kestrio report's page: as "raport Kestrio (*.csv)"
// the report's data (a PESEL with its leading zero, Polish letters), as
// HTML the page with its identifiers marked as text.
TEST_F(DefinableReportRealEngineTest, TheKestrioPageSavesTheReportsDataAsCsvOrItsPage)
{
    main->Show();
    main->BuildCommandBars();
    wxArrayString professions;
    ASSERT_TRUE(LoadParameterChoices("OHP_ZAW", "", professions));
    long cook = 0;
    for (size_t i = 0; i < professions.size(); ++i)
        if (ChoiceItemText(professions[i]) == "Kucharz")
            cook = ChoiceIdAt(professions, int(i));
    ASSERT_NE(cook, 0);
    long trade = 0;
    ASSERT_TRUE(EngineSetId(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"%s\" "
                                          "PRZESTRZEN=\"GRUPA\" PARINT4=\"%ld\"/>",
                                          wxString::FromUTF8("Branżowa"), cook),
                            trade));
    ASSERT_GT(test::AddPupilThroughForm(main, trade, "01-09-2026", wxString::FromUTF8("Żółć"), "Jan",
                                        {{"PESEL", "02270803624"}}),
              0);
    main->ShowElementPage(ElementPage::Group, 1, true);
    ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeGroupKestrioReport));
    ASSERT_TRUE(main->GetCurrentPage()->GetHtml().Contains("02270803624"));

    const wxString folder = wxFileName(databasePath).GetPath();
    wxTEST_DIALOG(main->SavePage(), test::SaveAs(folder + "/kestrio.csv"));
    const wxString csv = FromWindows1250(ReadFileToString(folder + "/kestrio.csv"));
    EXPECT_TRUE(csv.StartsWith("ZAWOD;PESEL;NAZWISKO;IMIE;DATA_URODZENIA\r\n")) << csv;
    EXPECT_TRUE(csv.Contains(wxString::FromUTF8("Kucharz;02270803624;Żółć;Jan;"))) << csv;

    // Typed without an extension, the chosen type names the file.
    wxTEST_DIALOG(main->SavePage(), test::SaveAs(folder + "/kestrio", 0));
    const std::string html = ReadFileToString(folder + "/kestrio.html");
    EXPECT_NE(html.find("sdnum=\"1045;1045;@\" style=\"mso-number-format:'\\@'\">02270803624"),
              std::string::npos)
        << html;
}

namespace
{
// As the engine answers a command stopped while it ran.
constexpr const char* kStoppedAnswer = "<?xml version=\"1.0\" encoding=\"windows-1250\"?><RESULT><HEADER>"
                                       "<STATUS>ERR</STATUS><DESC>Przerwano</DESC></HEADER></RESULT>";

// A held command waits (steps of 10 ms, at most steps) until letGo or a
// stop; true when stopped.
template <class LetGo> bool HeldUntilLetGo(LetGo letGo, const std::atomic<bool>& stopped, int steps)
{
    for (int i = 0; i < steps && !letGo() && !stopped; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return stopped;
}
// The real engine behind an adapter that holds the rows of the school's
// checks back (their heading comes at once) until the test lets them go or
// a stop is asked for, and looks at the main window at each of its progress
// calls.
class HeldRowsAdapter : public DllCom
{
public:
    wxString CallCommand(const wxString& request) override
    {
        if (request.Contains("RAPORT") && !request.Contains("NAGLOWEK"))
        {
            // Bounded, so that a page that never shows its strip fails the test.
            if (HeldUntilLetGo([this] { return released.load(); }, stopped, 1000))
                return kStoppedAnswer;
        }
        return DllCom::CallCommand(request);
    }
    wxString CallProgress() override
    {
        ++progressCalls;
        if (EngineStopText == "STOP")
            stopped = true;
        if (look)
            look();
        return DllCom::CallProgress();
    }

    std::function<void()> look;
    int progressCalls = 0;
    std::atomic<bool> released{false}, stopped{false};
};

// The strip among the page's children, null without one.
TProgressStrip* StripOf(wxWindow* page)
{
    for (wxWindow* child : page->GetChildren())
        if (auto* strip = dynamic_cast<TProgressStrip*>(child))
            return strip;
    return nullptr;
}
} // namespace

// The school's SIO data check and check of learners in several records,
// double-clicked in the side tree: the page shows the report's heading at
// once with the progress strip along its bottom, and the engine's page when
// its rows are in.
TEST_F(DefinableReportRealEngineTest, SchoolChecksShowTheirHeadingFirstAndTheirRowsAfter)
{
    main->Show();
    main->BuildCommandBars();
    NewLearner("", group, 1);
    main->ShowArea(wxString(), BranchReports);
    HeldRowsAdapter adapter;
    DllCom* const realAdapter = MainEngineAdapter;
    MainEngineAdapter = &adapter;
    const struct
    {
        long item;
        const char* command;
        const wchar_t* heading;
        const char* row;
    } checks[] = {
        {TreeSioDataCheck, "<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"0\"/>",
         L"Grupa: cała szkoła", "Kowalczyk"},
        {TreeRepeatedActivePupils, "<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=\"0\"/>",
         L"Wielokrotne wystąpienia aktywnych uczniów", "Kowalski"},
    };
    for (const auto& check : checks)
    {
        const wxString before = main->GetCurrentPage()->GetHtml();
        bool frameSeen = false, stripSeen = false, rowsEarly = false;
        adapter.progressCalls = 0;
        adapter.released = false;
        adapter.look = [&]
        {
            wxWindow* page = main->GetCurrentPage()->GetWindow();
            const wxString shown = main->GetCurrentPage()->GetHtml();
            frameSeen = frameSeen || (shown.Contains(check.heading) && page->IsShownOnScreen());
            rowsEarly = rowsEarly || shown.Contains(check.row);
            const TProgressStrip* strip = StripOf(page);
            stripSeen = stripSeen || (strip && strip->IsShownOnScreen() &&
                                      strip->GetPosition().y + strip->GetSize().y == page->GetClientSize().y);
            if (frameSeen && stripSeen)
                adapter.released = true;
        };
        ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), check.item)) << check.command;
        adapter.look = nullptr;
        EXPECT_TRUE(frameSeen) << check.command;
        EXPECT_TRUE(stripSeen) << check.command;
        EXPECT_FALSE(rowsEarly) << check.command;
        EXPECT_GT(adapter.progressCalls, 1) << check.command;
        EXPECT_FALSE(StripOf(main->GetCurrentPage()->GetWindow())) << check.command;
        // The page is the engine's whole page, as it was shown before.
        TEngineQuery whole;
        ASSERT_TRUE(whole.Execute(check.command, false));
        EXPECT_EQ(main->GetCurrentPage()->GetHtml(), whole.GetText()) << check.command;
        EXPECT_NE(main->GetCurrentPage()->GetHtml(), before);
    }
    MainEngineAdapter = realAdapter;
}

// "Przerwij" on the strip while the rows are made leaves the page as it was.
TEST_F(DefinableReportRealEngineTest, StoppedSchoolCheckLeavesThePageAsItWas)
{
    main->Show();
    main->BuildCommandBars();
    NewLearner("Bezgrupowy", 0);
    main->ShowArea(wxString(), BranchReports);
    ASSERT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeUnassignedPupils));
    const wxString before = main->GetCurrentPage()->GetHtml();
    ASSERT_TRUE(before.Contains("Bezgrupowy")) << before;
    HeldRowsAdapter adapter;
    DllCom* const realAdapter = MainEngineAdapter;
    MainEngineAdapter = &adapter;
    bool pressed = false;
    adapter.look = [&]
    {
        TProgressStrip* strip = StripOf(main->GetCurrentPage()->GetWindow());
        if (pressed || !strip || !strip->IsShown())
            return;
        wxCommandEvent click(wxEVT_BUTTON, strip->GetStopButton()->GetId());
        click.SetEventObject(strip->GetStopButton());
        strip->GetStopButton()->ProcessWindowEvent(click);
        pressed = true;
    };
    ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeSioDataCheck));
    MainEngineAdapter = realAdapter;
    EXPECT_TRUE(pressed);
    EXPECT_EQ(main->GetCurrentPage()->GetHtml(), before);
    EXPECT_FALSE(StripOf(main->GetCurrentPage()->GetWindow()));
}

namespace
{
// The real engine behind an adapter that holds back the school's whole SIO
// check (its heading and first rows come at once) until let go, and notes a
// stop asked for meanwhile.
class HeldWholeAdapter : public DllCom
{
public:
    wxString CallCommand(const wxString& request) override
    {
        if (request.Contains("KONTROLA_SIO") && !request.Contains("NAGLOWEK") &&
            !request.Contains("PIERWSZE"))
        {
            ++wholeAsked;
            if (HeldUntilLetGo([this] { return !held; }, stopped, 500))
                return kStoppedAnswer;
        }
        return DllCom::CallCommand(request);
    }
    wxString CallProgress() override
    {
        if (EngineStopText == "STOP")
            stopped = true;
        return DllCom::CallProgress();
    }

    std::atomic<bool> held{true}, stopped{false};
    std::atomic<int> wholeAsked{0};
};

constexpr const char* kSchoolSioCheck = "<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"0\"/>";

// Events handled until done() or ms have passed.
bool HandleEventsUntil(const std::function<bool()>& done, int ms = 4000)
{
    for (int i = 0; i < ms / 10 && !done(); ++i)
    {
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}
} // namespace

// A long SIO check of the school shows its first rows at once; its whole
// page, asked for in the background (again when another command stopped
// it), takes their place where the view is (at the first rows' very end:
// laid out in parts still), the engine's whole page as it was shown before;
// printing, saving and copying wait for it when it has not come.
TEST_F(DefinableReportRealEngineTest, LongSchoolCheckShowsItsFirstRowsThenItsWholePage)
{
    main->Show();
    main->BuildCommandBars();
    for (int i = 0; i < 400; ++i)
        NewLearner(wxString::Format("Niepelny%03d", i), group);
    main->ShowArea(wxString(), BranchReports);
    TEngineQuery whole;
    ASSERT_TRUE(whole.Execute(kSchoolSioCheck, false));
    ASSERT_TRUE(whole.GetText().Contains("Niepelny399")) << whole.GetText();
    HeldWholeAdapter adapter;
    DllCom* const realAdapter = MainEngineAdapter;
    MainEngineAdapter = &adapter;
    for (const bool printed : {false, true})
    {
        adapter.held = true;
        adapter.wholeAsked = 0;
        ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeSioDataCheck));
        auto* page = dynamic_cast<wxHtmlWindow1*>(main->GetCurrentPage()->GetWindow());
        ASSERT_TRUE(page);
        const wxString first = page->GetHtml();
        EXPECT_TRUE(first.Contains("Niepelny000")) << first;
        EXPECT_FALSE(first.Contains("Niepelny399")) << first;
        EXPECT_TRUE(first.Contains(L"Dalsze wiersze wczytują się")) << first;
        ASSERT_TRUE(page->GetWholeAhead());
        if (printed)
        {
            // Asked for at once: waited for.
            adapter.held = false;
            EXPECT_EQ(page->GetPrintHtml(), whole.GetText());
            EXPECT_FALSE(page->GetWholeAhead());
            EXPECT_TRUE(page->GetText().Contains("Niepelny399"));
            continue;
        }
        page->Scroll(0, 1 << 20);
        int x = 0, y = 0;
        page->GetViewStart(&x, &y);
        ASSERT_GT(y, 0);
        // The first rows stay while the whole page is made.
        HandleEventsUntil([] { return false; }, 300);
        EXPECT_EQ(page->GetHtml(), first);
        // Another command meanwhile stops it, and it is sent again.
        ASSERT_TRUE(HandleEventsUntil([&] { return adapter.wholeAsked > 0; }));
        TEngineQuery other;
        EXPECT_TRUE(other.Execute("<PING/>", false));
        EXPECT_TRUE(adapter.stopped);
        adapter.stopped = false;
        adapter.held = false;
        EXPECT_TRUE(HandleEventsUntil([&] { return !page->GetWholeAhead(); }));
        EXPECT_EQ(page->GetHtml(), whole.GetText());
        EXPECT_EQ(adapter.wholeAsked, 2);
        HandleEventsUntil([] { return false; }, 300);
        int after = 0;
        page->GetViewStart(&x, &after);
        EXPECT_EQ(after, y);
        EXPECT_GT(page->GetPartRows(), size_t(0));
    }
    MainEngineAdapter = realAdapter;
}

// A page closed while its whole page is made stops the command; the engine
// answers the next one at once.
TEST_F(DefinableReportRealEngineTest, ClosingALongCheckMidWayStopsItsWholePage)
{
    main->Show();
    main->BuildCommandBars();
    for (int i = 0; i < 150; ++i)
        NewLearner(wxString::Format("Niepelny%03d", i), group);
    main->ShowArea(wxString(), BranchReports);
    HeldWholeAdapter adapter;
    DllCom* const realAdapter = MainEngineAdapter;
    MainEngineAdapter = &adapter;
    main->NewWindow();
    const size_t pages = main->GetNotebook()->GetPageCount();
    ASSERT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeSioDataCheck));
    ASSERT_EQ(main->GetNotebook()->GetPageCount(), pages);
    auto* page = dynamic_cast<wxHtmlWindow1*>(main->GetCurrentPage()->GetWindow());
    ASSERT_TRUE(page && page->GetWholeAhead());
    ASSERT_TRUE(HandleEventsUntil([&] { return adapter.wholeAsked > 0; }));
    main->ClosePageWindow();
    HandleEventsUntil([] { return false; }, 300);
    EXPECT_EQ(main->GetNotebook()->GetPageCount(), pages - 1);
    EXPECT_TRUE(adapter.stopped);
    const auto start = std::chrono::steady_clock::now();
    TEngineQuery ping;
    EXPECT_TRUE(ping.Execute("<PING/>", false));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    MainEngineAdapter = realAdapter;
}

// "Zmiany z dnia" of the school lists today's status change; from the group's
// branch the group is fixed and sent.
TEST_F(DefinableReportRealEngineTest, PersonalChangesOfTheDay)
{
    // As the status dialog saves a change: the learner has finished.
    TEngineQuery change;
    ASSERT_TRUE(change.ExecuteWrite(FormatCommand("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"7\" "
                                                  "DATA2=\"05-09-2024\" STAT_OPIS=\"0\"/>",
                                                  NewLearner("Absolwent", group)),
                                    false))
        << change.GetDescription();
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreePersonalChanges)),
                  test::ExpectAnswered<TFRapHistZmian>(
                      [](TFRapHistZmian& dialog)
                      {
                          EXPECT_TRUE(dialog.GetGroupChoice()->GetButton()->IsEnabled());
                          const wxString command = dialog.BuildCommand();
                          EXPECT_TRUE(command.Contains("DATA_WPISU=") &&
                                      command.Contains("<OPISY></OPISY>") && command.Contains("WPISAL=\"0\""))
                              << command;
                          dialog.GetKindList()->Check(2);
                          EXPECT_TRUE(dialog.GetKindsXml().Contains(L"Zmiana statusu: USUNIĘTY"));
                          dialog.GetKindList()->Check(2, false);
                          return test::PressOkAnswered(dialog);
                      }));
    const wxString page = main->GetStartPage()->GetHtml();
    EXPECT_TRUE(page.Contains("Absolwent")) << page;

    main->ShowElementPage(ElementPage::Group, group, false);
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeGroupPersonalChanges)),
                  test::ExpectAnswered<TFRapHistZmian>(
                      [this](TFRapHistZmian& dialog)
                      {
                          EXPECT_FALSE(dialog.GetGroupChoice()->GetButton()->IsEnabled());
                          EXPECT_TRUE(
                              dialog.BuildCommand().Contains(FormatCommand("ID_KATEGORIA=\"%ld\"", group)));
                          dialog.GetEndPicker()->SetValue(wxDateTime::Today() + wxDateSpan::Day());
                          EXPECT_TRUE(dialog.BuildCommand().Contains("ZAKRES_DAT_OD="));
                          return test::PressOkAnswered(dialog);
                      }));
    EXPECT_TRUE(main->GetCurrentPage()->GetHtml().Contains("Absolwent"));
}

// A ZUS certificate issued to a pupil: in the pupil's "Dla ZUS/Historia",
// not in "Zwykłe/Historia", and among the certificates of the day, linked
// to its text only when the report is asked for the links.
TEST_F(DefinableReportRealEngineTest, CertificateHistoryOfThePupilAndOfTheDay)
{
    TEngineQuery issue;
    ASSERT_TRUE(issue.Execute(
        FormatCommand(
            "<ZASWIADCZENIE TYP=\"ZUS_ZATW\" ID_KLIENT=\"%ld\"><TEKST>Tekst</TEKST></ZASWIADCZENIE>",
            kowalski),
        false))
        << issue.GetDescription();
    main->ShowRecordPage(RecordPage::Pupil, kowalski);
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    EXPECT_TRUE(tree.Dispatch(TreePupilCertificateHistoryZus));
    EXPECT_TRUE(main->GetCurrentPage()->GetHtml().Contains(L"Zaświadczenie do ZUS"));
    EXPECT_TRUE(tree.Dispatch(TreePupilCertificateHistory));
    EXPECT_FALSE(main->GetCurrentPage()->GetHtml().Contains(L"Zaświadczenie do ZUS"));

    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeCertificatesOfTheDay)),
                  test::ExpectAnswered<TFRapHistZasw>(
                      [](TFRapHistZasw& dialog)
                      {
                          dialog.GetKindList()->Check(1);
                          const wxString command = dialog.BuildCommand();
                          EXPECT_TRUE(command.Contains("<OPIS_D WARTOSC=\"ZUS\" />") &&
                                      command.Contains("NR_SZABLONU=\"2\""))
                              << command;
                          return test::PressOkAnswered(dialog);
                      }));
    const wxString plain = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(plain.Contains("Kowalski"));
    EXPECT_FALSE(plain.Contains("HIST_TEKST")) << plain;

    // "Dołączyć link do treści zaświadczenia" links each certificate's text.
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeCertificatesOfTheDay)),
                  test::ExpectAnswered<TFRapHistZasw>(
                      [](TFRapHistZasw& dialog)
                      {
                          dialog.GetLinkBox()->SetValue(true);
                          return test::PressOkAnswered(dialog);
                      }));
    const wxString linked = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(linked.Contains("Kowalski") && linked.Contains("HIST_TEKST")) << linked;
}

// "Typ deponowanego dokumentu" keeps the pupils holding such a document.
TEST_F(DefinableReportRealEngineTest, DepositedDocumentKindNarrowsTheReport)
{
    ASSERT_TRUE(LoadDictionaries());
    TEngineQuery deposit;
    ASSERT_TRUE(
        deposit.ExecuteWrite(FormatCommand("<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"3\" ID_ELEMENT1=\"%ld\" "
                                           "ID_ELEMENT2=\"230\"/>",
                                           kowalski)));
    wxAuiNotebook* notebook = main->GetNotebook();
    const size_t pages = notebook->GetPageCount();
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeDefinableReport)),
                  test::ExpectAnswered<TFRaportDef>(
                      [](TFRaportDef& dialog)
                      {
                          dialog.GetPersonPage()->GetBox("NAZWISKO")->SetValue(true);
                          wxXmlComboBox* kind = dialog.GetFilterPage()->GetDepositKindChoice();
                          EXPECT_EQ(dialog.GetFilterPage()->GetFilterXml().Find("FILTR_SPECJAL"),
                                    wxNOT_FOUND);
                          kind->SetSelection(kind->FindString(L"Świadectwo"));
                          EXPECT_TRUE(dialog.GetFilterPage()->GetFilterXml().EndsWith(
                              "<FILTR_SPECJAL><DEPONOWANE_DOKUMENTY TYP=\"230\"/></FILTR_SPECJAL>"));
                          return wxID_OK;
                      }));
    ASSERT_EQ(notebook->GetPageCount(), pages + 1);
    auto* page = dynamic_cast<TPListWindow*>(notebook->GetPage(pages));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetList()->GetItemCount(), 1);
    EXPECT_TRUE(page->GetText().Contains("Kowalski")) << page->GetText();
}

// The person's sex and consents are shown by the captions the form offers,
// not by the codes it stores.
TEST_F(DefinableReportNewSchoolTest, SexAndConsentsShownByTheirCaptions)
{
    const long group = test::AddGroupThroughDialog(1, "1A");
    ASSERT_GT(group, 0);
    ASSERT_GT(
        test::AddPupilThroughForm(
            main, group, "01-09-2026", "Nowak", "Anna",
            {{"PLEC", "Kobieta"}, {"TELEFON1", "123456789"}, {"WYS_TELEFON", "Nie"}, {"WYS_SMS", "Tak"}}),
        0);
    ASSERT_GT(test::AddPupilThroughForm(main, group, "01-09-2026", "Kowalski", "Jan",
                                        {{"PLEC", wxString::FromUTF8("Mężczyzna")}}),
              0);
    wxAuiNotebook* notebook = main->GetNotebook();
    const size_t pages = notebook->GetPageCount();
    TPListWindow* page = ReportOfPersonFields(main, {"NAZWISKO", "PLEC", "WYS_TELEFON", "WYS_SMS"});
    ASSERT_TRUE(page);
    const wxString text = page->GetText();
    EXPECT_TRUE(text.Contains("Nowak;Kobieta;tak;nie\r\n")) << text;
    EXPECT_TRUE(text.Contains(wxString::FromUTF8("Kowalski;Mężczyzna;;\r\n"))) << text;

    // A condition on the sex names it as the form does, in any case.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeDefinableReport)),
                  test::ExpectAnswered<TFRaportDef>(
                      [](TFRaportDef& dialog)
                      {
                          dialog.GetPersonPage()->GetBox("NAZWISKO")->SetValue(true);
                          TPRapFiltr* filter = dialog.GetFilterPage();
                          ChooseField(filter->GetFieldChoice(0), wxString::FromUTF8("Płeć"));
                          filter->GetValueField(0)->SetValue("kobieta");
                          return wxID_OK;
                      }));
    ASSERT_EQ(notebook->GetPageCount(), pages + 2);
    page = dynamic_cast<TPListWindow*>(notebook->GetPage(pages + 1));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetText(), "Nazwisko\r\nNowak\r\n");
}

// Every page's tab is in view as the dialog opens, none scrolled away.
TEST_F(DefinableReportNewSchoolTest, EveryPageTabIsInView)
{
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeDefinableReport)),
                  SeenThenCancelled<TFRaportDef>(
                      [](TFRaportDef& dialog)
                      {
                          wxNotebook* book = dialog.GetNotebook();
                          auto* gtk = GTK_NOTEBOOK(book->GetHandle());
                          GtkAllocation room;
                          gtk_widget_get_allocation(GTK_WIDGET(gtk), &room);
                          EXPECT_EQ(book->GetPageCount(), 7u);
                          for (size_t i = 0; i < book->GetPageCount(); ++i)
                          {
                              SCOPED_TRACE(book->GetPageText(i).utf8_string());
                              GtkWidget* tab = gtk_notebook_get_tab_label(gtk, book->GetPage(i)->GetHandle());
                              EXPECT_TRUE(tab && gtk_widget_get_child_visible(tab));
                              if (!tab)
                                  continue;
                              GtkAllocation at;
                              gtk_widget_get_allocation(tab, &at);
                              EXPECT_GE(at.x, room.x);
                              EXPECT_LE(at.x + at.width, room.x + room.width);
                          }
                      }));
}

// The counts' status list shows all nine statuses whole, none scrolled away.
TEST_F(DefinableReportNewSchoolTest, CountsStatusListShowsEveryStatus)
{
    for (long command : {long(TreePupilCountsByGroups), long(TreePupilCountsByBirthYear)})
        wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(command)),
                      SeenThenCancelled<TFRapIlosci>(
                          [](TFRapIlosci& dialog)
                          {
                              wxCheckedListCtrl* list = dialog.GetStatuses()->GetList();
                              EXPECT_EQ(list->GetItemCount(), 9);
                              for (long i = 0; i < list->GetItemCount(); ++i)
                              {
                                  wxRect row;
                                  EXPECT_TRUE(list->GetItemRect(i, row));
                                  EXPECT_LE(row.GetBottom(), list->GetClientSize().y - 1)
                                      << list->GetItemText(i).utf8_string();
                              }
                          }));
}

// The changes' kind list shows all twelve kinds whole, none scrolled away.
TEST_F(DefinableReportNewSchoolTest, ChangesKindListShowsEveryKind)
{
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePersonalChanges)),
                  SeenThenCancelled<TFRapHistZmian>(
                      [](TFRapHistZmian& dialog)
                      {
                          wxCheckListBox* list = dialog.GetKindList();
                          EXPECT_EQ(list->GetCount(), 12u);
                          // Its rows need no scrolling.
                          GtkWidget* rows = gtk_bin_get_child(GTK_BIN(list->GetHandle()));
                          EXPECT_TRUE(rows && GTK_IS_SCROLLABLE(rows));
                          if (rows && GTK_IS_SCROLLABLE(rows))
                          {
                              GtkAdjustment* down = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(rows));
                              EXPECT_LE(gtk_adjustment_get_upper(down), gtk_adjustment_get_page_size(down));
                          }
                      }));
}

// The occurrences report's condition rows show their joining words and
// fields whole, none narrower than its longest item.
TEST_F(DefinableReportNewSchoolTest, OccurrencesConditionChoicesShowTheirWords)
{
    ASSERT_GT(test::AddGroupThroughDialog(1, "1A"), 0);
    main->ShowGroup(1, true);
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupOccurrencesReport)),
        SeenThenCancelled<TFRapWystapienia>(
            [](TFRapWystapienia& dialog)
            {
                for (int row = 0; row < 4; ++row)
                {
                    SCOPED_TRACE(row);
                    std::vector<wxComboBox*> choices = {dialog.GetField(row), dialog.GetOperator(row)};
                    if (row > 0)
                        choices.push_back(dialog.GetJoiner(row));
                    for (wxComboBox* choice : choices)
                        EXPECT_GE(choice->GetSize().x, choice->GetBestSize().x)
                            << choice->GetString(choice->GetCount() - 1).utf8_string();
                }
                EXPECT_EQ(dialog.GetJoiner(1)->GetValue(), "i");
            }));
}

// The filter's condition rows show their joining words, fields and operators
// whole, none narrower than the toolkit draws it.
TEST_F(DefinableReportNewSchoolTest, FilterConditionChoicesShowTheirWords)
{
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeDefinableReport)),
                  SeenThenCancelled<TFRaportDef>(
                      [](TFRaportDef& dialog)
                      {
                          TPRapFiltr* filter = dialog.GetFilterPage();
                          for (int row = 0; row < TPRapFiltr::kRows; ++row)
                          {
                              SCOPED_TRACE(row);
                              std::vector<wxChoice*> choices = {filter->GetFieldChoice(row),
                                                                filter->GetOperatorChoice(row)};
                              if (row > 0)
                                  choices.push_back(filter->GetJoinChoice(row));
                              for (wxChoice* choice : choices)
                              {
                                  choice->InvalidateBestSize();
                                  EXPECT_GE(choice->GetSize().x, choice->GetBestSize().x)
                                      << choice->GetString(choice->GetCount() - 1).utf8_string();
                              }
                          }
                          EXPECT_EQ(filter->GetJoinChoice(1)->GetStringSelection(), "i");
                      }));
}

// A condition's field is chosen in the list its arrow opens, with the keys:
// the list holds the empty item and every field, and the field chosen goes
// into the report's filter.
TEST_F(DefinableReportNewSchoolTest, ConditionFieldIsChosenInTheListItsArrowOpens)
{
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeDefinableReport)),
                  SeenThenCancelled<TFRaportDef>(
                      [](TFRaportDef& dialog)
                      {
                          // The first row's field list: the page's first choice.
                          std::function<wxChoice*(wxWindow*)> firstChoice = [&](wxWindow* window)
                          {
                              if (auto* choice = dynamic_cast<wxChoice*>(window))
                                  return choice;
                              for (wxWindow* child : window->GetChildren())
                                  if (wxChoice* found = firstChoice(child))
                                      return found;
                              return static_cast<wxChoice*>(nullptr);
                          };
                          wxChoice* fields = firstChoice(dialog.GetFilterPage());
                          ASSERT_NE(fields, nullptr);
                          ASSERT_TRUE(test::PumpUntil([&] { return fields->IsShownOnScreen(); }));
                          test::ClickArrow(fields);
                          ASSERT_TRUE(test::PumpUntil([&] { return test::ListShown(fields); }));
                          EXPECT_EQ(fields->GetCount(), PupilConditionFieldTable().size() + 1);
                          wxUIActionSimulator input;
                          input.Char(WXK_DOWN);
                          input.Char(WXK_RETURN);
                          ASSERT_TRUE(test::PumpUntil([&] { return !test::ListShown(fields); }));
                          EXPECT_EQ(fields->GetSelection(), 1);
                          const wxString expected =
                              wxString("POLE=\"") + PupilConditionFieldTable()[0].name + "\"";
                          EXPECT_TRUE(dialog.BuildReportCommand().Contains(expected))
                              << dialog.BuildReportCommand();
                      }));
}

// The group chooser's button stands whole inside its frame: the toolkit
// lays the frame's children out in the room inside its lines.
TEST_F(DefinableReportNewSchoolTest, GroupButtonStandsWholeInsideItsFrame)
{
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeDefinableReport)),
                  SeenThenCancelled<TFRaportDef>(
                      [](TFRaportDef& dialog)
                      {
                          wxButton* button = dialog.GetFilterPage()->GetGroupChooser()->GetButton();
                          GtkWidget* inside = gtk_bin_get_child(GTK_BIN(button->GetParent()->GetHandle()));
                          ASSERT_NE(inside, nullptr);
                          GtkAllocation room, at;
                          gtk_widget_get_allocation(inside, &room);
                          gtk_widget_get_allocation(button->GetHandle(), &at);
                          EXPECT_GE(at.y, 0);
                          EXPECT_LE(at.y + at.height, room.height) << "button cut at the frame's bottom";
                      }));
}

// The report's columns are as wide as their longest cells: a long surname
// is shown whole.
TEST_F(DefinableReportNewSchoolTest, ColumnsAsWideAsTheirLongestCells)
{
    const long group = test::AddGroupThroughDialog(1, "1A");
    ASSERT_GT(group, 0);
    const wxString surname = wxString::FromUTF8("Konstantynopolitańczykowska-Wiśniewska");
    ASSERT_GT(test::AddPupilThroughForm(main, group, "01-09-2026", surname, "Anna"), 0);
    ASSERT_GT(test::AddPupilThroughForm(main, group, "01-09-2026", "Nowak", "Jan"), 0);
    TPListWindow* page = ReportOfPersonFields(main, {"NAZWISKO", "IMIE"});
    ASSERT_TRUE(page);
    wxXmlVirtListCtrl* list = page->GetList();
    ASSERT_EQ(list->GetColumnCount(), 3);
    EXPECT_GE(list->GetColumnWidth(1), list->GetTextExtent(surname).x);
    // A short column keeps its width.
    EXPECT_EQ(list->GetColumnWidth(2), wxLIST_DEFAULT_COL_WIDTH);
}

// The pupil counts at a date of currency count each pupil under the group
// and status it had that day: one struck off and one moved today count as
// they stood yesterday.
TEST_F(DefinableReportNewSchoolTest, PupilCountsAtADayOfCurrencyCountTheGroupsOfThatDay)
{
    const wxString keptBooking = BookingDate;
    const wxDateTime today = wxDateTime::Today();
    BookingDate = today.Format("%d-%m-%Y");
    const long first = test::AddGroupThroughDialog(1, "1A");
    const long second = test::AddGroupThroughDialog(1, "2B");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    const wxString admitted = (today - wxDateSpan::Days(30)).Format("%d-%m-%Y");
    ASSERT_GT(test::AddPupilThroughForm(main, first, admitted, "Nowak", "Anna"), 0);
    ASSERT_GT(test::AddPupilThroughForm(main, second, admitted, "Kowalski", "Jan"), 0);
    const long struck = test::AddPupilThroughForm(main, second, admitted, "Zieliński", "Tomasz");
    ASSERT_GT(struck, 0);
    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();

    // Tomasz struck off today, Jan moved to 1A today.
    main->ShowPupil(struck);
    wxTEST_DIALOG(
        EXPECT_TRUE(tree.Dispatch(TreePupilStatusChange)),
        test::ExpectAnswered<TFStatus>(
            [](TFStatus& dialog)
            {
                const int at = dialog.GetActionList()->FindString(wxString::FromUTF8("Skreślony z listy"));
                EXPECT_NE(at, wxNOT_FOUND);
                dialog.GetActionList()->SetSelection(at);
                wxCommandEvent chosen(wxEVT_COMBOBOX, TFStatus::ID_ACTION);
                chosen.SetEventObject(&dialog);
                dialog.ProcessWindowEvent(chosen);
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(&dialog);
                wxTEST_DIALOG(dialog.ProcessWindowEvent(ok), wxExpectModal<wxMessageDialog>(wxID_YES));
                return dialog.GetReturnCode();
            }));
    main->ShowGroup(second, false);
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreeGroupMovePupils)),
                  test::ExpectAnswered<TFPrzenies>(
                      [first](TFPrzenies& dialog)
                      {
                          for (unsigned i = 0; i < dialog.GetPupilList()->GetCount(); ++i)
                              if (dialog.GetPupilList()->GetString(i).Contains("Kowalski"))
                                  dialog.GetPupilList()->Check(i);
                          EXPECT_TRUE(dialog.SetTargetGroup(first));
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(&dialog);
                          dialog.ProcessWindowEvent(ok);
                          return dialog.GetReturnCode();
                      }),
                  test::BoxStartingWith(L"Przeniesiono uczniów: 1"));

    // "Wg grup i kierunków", two levels, at a day typed in the date field.
    const auto counts = [&](const wxString& day)
    {
        wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreePupilCountsByGroups)),
                      test::ExpectAnswered<TFRapIlosci>(
                          [&day](TFRapIlosci& dialog)
                          {
                              dialog.GetDepth()->SetValue(2);
                              SessionDatePicker* picker = nullptr;
                              std::function<void(wxWindow*)> find = [&](wxWindow* w)
                              {
                                  if (auto* p = dynamic_cast<SessionDatePicker*>(w); p && !picker)
                                      picker = p;
                                  for (wxWindow* child : w->GetChildren())
                                      find(child);
                              };
                              find(&dialog);
                              EXPECT_TRUE(picker);
                              if (picker)
                                  TypeDate(picker, day);
                              return test::PressOkAnswered(dialog);
                          }));
        return main->GetStartPage()->GetHtml();
    };
    const wxString yesterday = counts((today - wxDateSpan::Days(1)).Format("%d-%m-%Y"));
    EXPECT_TRUE(yesterday.Contains("1A</td><td align=\"right\">1<")) << yesterday;
    EXPECT_TRUE(yesterday.Contains("2B</td><td align=\"right\">2<")) << yesterday;
    EXPECT_TRUE(yesterday.Contains("<b>3</b>")) << yesterday;
    const wxString now = counts(today.Format("%d-%m-%Y"));
    EXPECT_TRUE(now.Contains("1A</td><td align=\"right\">2<")) << now;
    EXPECT_TRUE(now.Contains("2B</td><td align=\"right\">0<")) << now;
    EXPECT_TRUE(now.Contains("<b>2</b>")) << now;
    BookingDate = keptBooking;
}
