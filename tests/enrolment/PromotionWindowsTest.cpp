// Moving pupils and the promotion from the main window's side tree, on the
// real engine: the move, the save of the group's promotion, its report and
// the undo pupil by pupil, which gives back the state before; the target set
// on the group dialog's page, the pages shown again after a move and after
// a status change, and the group history they leave.
#include "admin/security/TFZmRokSzk.h"
#include "controls/MyDatePicker.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/SessionLoad.h"
#include "core/TSessionOperator.h"
#include "enrolment/TFPromocjaRaport.h"
#include "enrolment/TFPromocjaZapis.h"
#include "enrolment/TFPrzenies.h"
#include "enrolment/TFStatus.h"
#include "forms/TPStudent.h"
#include "school/TFGrupaZmStatus.h"
#include "school/TFGrupyUczen.h"
#include "school/TFKategoria.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "shell/wxMyProgressDialog.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PupilThroughForm.h"
#include "tests/support/RealClicks.h"
#include "tests/support/RealDialogSteps.h"
#include "tests/support/RealDialogs.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Whether a native message box is still on the screen (one answered is
// unmapped a moment later).
bool MessageBoxMapped()
{
    bool mapped = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at; at = at->next)
        mapped = mapped || (GTK_IS_MESSAGE_DIALOG(at->data) && gtk_widget_get_mapped(GTK_WIDGET(at->data)));
    g_list_free(windows);
    return mapped;
}

void PressOk(wxDialog& dialog)
{
    wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
    event.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(event);
}

class PromotionWindowsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // 1A is promoted into 2A, its sibling chosen on the group dialog's
        // "Promocja" page; 3A is a third group. Three pupils of 1A added
        // through the new-pupil form.
        g1A = AddGroupThroughDialog(1, "1A");
        g2A = AddGroupThroughDialog(1, "2A");
        g3A = AddGroupThroughDialog(1, "3A");
        TFKategoria promotion(nullptr);
        ASSERT_TRUE(promotion.LoadById(g1A));
        promotion.GetSiblingBox()->SelectId(g2A);
        promotion.OnSiblingChosen();
        ASSERT_TRUE(promotion.Save());
        ewa = AddPupilThroughForm(nullptr, g1A, "01-09-2023", "Nowak", "Ewa");
        jan = AddPupilThroughForm(nullptr, g1A, "01-09-2023", wxString::FromUTF8("Zając"), "Jan");
        ola = AddPupilThroughForm(nullptr, g1A, "01-09-2023", "Adamska", "Ola");
        ASSERT_TRUE(ewa && jan && ola);
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
    }
    void TearDown() override
    {
        if (main)
        {
            test::CloseTestMainWindow(main);
            config.Close();
        }
        RealEngineTest::TearDown();
    }

    // "Przenieś uczniów" of the group: its pupils listed (a row given empty is
    // not checked), the rows ticked moved to the target group.
    void MovePupils(long from, const std::vector<wxString>& listed, const std::vector<unsigned>& ticked,
                    long target)
    {
        main->currentGroupId = from;
        wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupMovePupils)),
                      ExpectAnswered<TFPrzenies>(
                          [&](TFPrzenies& dialog)
                          {
                              EXPECT_EQ(dialog.GetPupilList()->GetCount(), listed.size());
                              for (unsigned row = 0; row < listed.size(); ++row)
                                  if (!listed[row].empty())
                                      EXPECT_EQ(dialog.GetPupilList()->GetString(row), listed[row]);
                              for (unsigned row : ticked)
                                  dialog.GetPupilList()->Check(row);
                              EXPECT_TRUE(dialog.SetTargetGroup(target));
                              PressOk(dialog);
                              return dialog.GetReturnCode();
                          }),
                      BoxStartingWith(wxString::Format(L"Przeniesiono uczniów: %zu\n", ticked.size())));
    }

    std::string State()
    {
        return Scalar("SELECT group_concat(x, ' ') FROM (SELECT ID_KLIENT || ':' || ID_KATEGORIA AS x FROM "
                      "KLIENT "
                      "ORDER BY ID_KLIENT)") +
               " # " +
               Scalar("SELECT group_concat(x, ' ') FROM (SELECT ID_OKRES || ':' || ID_KLIENT || ':' || "
                      "ID_KATEGORIA "
                      "|| ':' || STATUS || ':' || DATA_OD AS x FROM SZK_KLIENT_KTG ORDER BY ID_OKRES)");
    }

    // The clients' groups as State() begins with them: "client:group ...".
    static std::string Groups(const std::vector<std::pair<long, long>>& rows)
    {
        std::string out;
        for (const auto& [client, group] : rows)
            out += (out.empty() ? "" : " ") + std::to_string(client) + ":" + std::to_string(group);
        return out;
    }
    std::string GroupsNow() { return State().substr(0, State().find(" # ")); }

    TempConfigStore config;
    TMain* main = nullptr;
    long g1A = 0, g2A = 0, g3A = 0, ewa = 0, jan = 0, ola = 0;
};
} // namespace

TEST_F(PromotionWindowsTest, MoveThenPromoteAndUndoFromTheSideTree)
{
    // Two of the three pupils go to 3A.
    MovePupils(g1A, {L"1. Adamska Ola", L"", L""}, {0, 2}, g3A);
    EXPECT_EQ(GroupsNow(), Groups({{ewa, g1A}, {jan, g3A}, {ola, g3A}}));
    // Both moved back with the same window, for the whole class's promotion.
    MovePupils(g3A, {L"", L""}, {0, 1}, g1A);
    EXPECT_EQ(GroupsNow(), Groups({{ewa, g1A}, {jan, g1A}, {ola, g1A}}));
    main->currentGroupId = g1A;

    const std::string before = State();
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupPromotionSave)),
                  ExpectAnswered<TFPromocjaZapis>(
                      [this](TFPromocjaZapis& dialog)
                      {
                          EXPECT_EQ(dialog.GetGroupId(), g1A);
                          PressOk(dialog);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("promotion question"),
                  BoxStartingWith(L"Zapis promocji został wykonany"));
    EXPECT_EQ(GroupsNow(), Groups({{ewa, g2A}, {jan, g2A}, {ola, g2A}}));

    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupPromotionReport)),
                  ExpectAnswered<TFPromocjaRaport>(
                      [](TFPromocjaRaport& dialog)
                      {
                          PressOk(dialog);
                          return dialog.GetReturnCode();
                      }));
    const wxString report = main->GetStartPage()->GetHtml();
    EXPECT_NE(report.Find("Zając"), wxNOT_FOUND);
    // The report's heading once on the page.
    const std::wstring shown = report.Mid(report.Find("<body>")).ToStdWstring();
    const std::wstring heading = L"Promocja uczniów - raport: Szkoła/1A<";
    int headings = 0;
    for (size_t at = shown.find(heading); at != std::wstring::npos; at = shown.find(heading, at + 1))
        ++headings;
    EXPECT_EQ(headings, 1) << report;

    for (long pupil : {ewa, jan, ola})
    {
        main->currentClientId = pupil;
        wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilPromotionUndo)),
                      wxExpectModal<wxMessageDialog>(wxID_YES).Describe("undo question"));
    }
    EXPECT_EQ(State(), before);
}

// "Powrót" from the promotion report goes back to the group's page it was
// opened from, with the group's branch; a report cancelled keeps nothing.
TEST_F(PromotionWindowsTest, BackFromThePromotionReportGoesToTheGroupPage)
{
    wxToolBar* toolbar = main->GetToolBar();
    main->BuildToolBar(toolbar);
    toolbar->Realize();
    main->ShowGroup(g1A, false);
    const wxString groupPage = main->GetStartPage()->GetHtml();
    const long groupBranch = main->GetSideTree()->GetBranchId();
    for (const int answer : {wxID_CANCEL, wxID_OK})
        wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupPromotionReport)),
                      ExpectAnswered<TFPromocjaRaport>(
                          [answer](TFPromocjaRaport& dialog)
                          {
                              if (answer == wxID_OK)
                                  PressOk(dialog);
                              return answer == wxID_OK ? dialog.GetReturnCode() : int(wxID_CANCEL);
                          }));
    const wxString report = main->GetStartPage()->GetHtml();
    ASSERT_NE(report.Find(wxString::FromUTF8("Promocja uczniów - raport")), wxNOT_FOUND) << report;

    wxCommandEvent back(wxEVT_MENU, CmdBack);
    main->ProcessWindowEvent(back);
    EXPECT_EQ(groupPage, main->GetStartPage()->GetHtml());
    EXPECT_EQ(groupBranch, main->GetSideTree()->GetBranchId());
    EXPECT_EQ(g1A, main->currentGroupId);
    // The report shown again over the page it went back to is kept again.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupPromotionReport)),
                  ExpectAnswered<TFPromocjaRaport>(
                      [](TFPromocjaRaport& dialog)
                      {
                          PressOk(dialog);
                          return dialog.GetReturnCode();
                      }));
    main->ProcessWindowEvent(back);
    EXPECT_EQ(groupPage, main->GetStartPage()->GetHtml());
}

// The promotion day starts as the school year's end once it has passed.
TEST(PromotionDay, EndOfTheYearOnceItHasPassed)
{
    const wxDateTime end(25, wxDateTime::Jun, 2027), today(15, wxDateTime::Dec, 2026);
    EXPECT_EQ(TFPromocjaZapis::DefaultPromotionDay(end, today), today);
    EXPECT_EQ(TFPromocjaZapis::DefaultPromotionDay(end, wxDateTime(20, wxDateTime::Aug, 2027)), end);
    EXPECT_EQ(TFPromocjaZapis::DefaultPromotionDay(wxDefaultDateTime, today), today);
}

// "Zapis promocji" from the group's branch: the day starts at the end of the
// system's school year once it has passed (today while it lies ahead, as a
// later day is refused); a day typed over it is the promotion's day.
TEST_F(PromotionWindowsTest, PromotionDayStartsAtTheSchoolYearsEndAndTakesATypedDay)
{
    // Logged in as the administrator, who may change the system's year.
    ASSERT_TRUE(LoadOperatorSession(AdminUser(), 0));
    main->currentGroupId = g1A;
    const auto promotionDay = [this]
    {
        wxDateTime shown;
        wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupPromotionSave)),
                      ExpectAnswered<TFPromocjaZapis>(
                          [&shown](TFPromocjaZapis& dialog)
                          {
                              shown = dialog.GetDatePicker()->GetValue();
                              return int(wxID_CANCEL);
                          }));
        return shown;
    };
    EXPECT_EQ(promotionDay(), wxDateTime::Today());

    // The school year 2025/2026 set for the whole system from the menu.
    wxCommandEvent change(wxEVT_MENU, CmdSchoolYearChange);
    wxTEST_DIALOG(main->ProcessWindowEvent(change),
                  ExpectAnswered<TFZmRokSzk>(
                      [](TFZmRokSzk& dialog)
                      {
                          dialog.GetYearField()->SetValue("2025");
                          dialog.GetOperationList()->SetSelection(TFZmRokSzk::ForSystem - 1);
                          PressOk(dialog);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(L"Rok szkolny 2025/2026 został ustawiony na stałe"));
    // No school calendar: the year's classes end on the last Friday of June.
    EXPECT_EQ(promotionDay(), wxDateTime(26, wxDateTime::Jun, 2026));

    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupPromotionSave)),
                  ExpectAnswered<TFPromocjaZapis>(
                      [](TFPromocjaZapis& dialog)
                      {
                          wxTextCtrl* field = dialog.GetDatePicker()->GetTextCtrl();
                          field->ChangeValue(wxEmptyString);
                          for (wxUniChar c : wxString("24.06.2026"))
                              field->WriteText(wxString(c));
                          wxFocusEvent left(wxEVT_KILL_FOCUS, field->GetId());
                          left.SetEventObject(field);
                          field->GetEventHandler()->ProcessEvent(left);
                          EXPECT_EQ(dialog.GetDatePicker()->GetValue(),
                                    wxDateTime(24, wxDateTime::Jun, 2026));
                          PressOk(dialog);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("promotion question"),
                  BoxStartingWith(L"Zapis promocji został wykonany"));
    EXPECT_EQ(Scalar("SELECT group_concat(DISTINCT DATA_PROMOCJI) FROM SZK_PROMOCJA"), "2026-06-24");
    EXPECT_EQ(GroupsNow(), Groups({{ewa, g2A}, {jan, g2A}, {ola, g2A}}));
}

TEST_F(PromotionWindowsTest, MoveWindowShowsItsButtonsCaptionsWhole)
{
    main->currentGroupId = g1A;
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupMovePupils)),
        ExpectAnswered<TFPrzenies>(
            [](TFPrzenies& dialog)
            {
                int buttons = 0;
                for (wxWindow* child : dialog.GetChildren())
                    if (auto* button = dynamic_cast<wxButton*>(child))
                    {
                        ++buttons;
                        EXPECT_GE(button->GetSize().x, button->GetBestSize().x) << button->GetLabel();
                        EXPECT_GE(button->GetSize().x, button->GetTextExtent(button->GetLabelText()).x)
                            << button->GetLabel();
                    }
                EXPECT_EQ(buttons, 5);
                return wxID_CANCEL;
            }));
}

// "Zapis promocji" of 3A, which has no target group, from the side tree
// with the dialogs shown for real: the engine refuses the save while its
// progress window runs over the dialog; after the refusal is read the
// dialog still holds the input: the main window refuses a real click, a
// real click on "Anuluj" closes the dialog, and then the main window takes
// clicks again.
TEST_F(PromotionWindowsTest, ARefusedSaveLeavesTheDialogHoldingInput)
{
    RegisterProgressDialog(); // as at the program's start
    main->currentGroupId = g3A;
    main->SetSize(0, 0, 1200, 980);
    main->Show();
    PumpEvents();
    ClickCount status(main->GetStatusBar());
    ClickAt(main->GetStatusBar());
    ASSERT_TRUE(PumpUntil([&] { return status.clicks == 1; }));

    ScopedRealDialogs real;
    using Steps = RealDialogSteps;
    constexpr int nativeResponseOk = -5;
    const auto save = [] { return Steps::TopModal<TFPromocjaZapis>(); };
    Steps user({
        {[&] { return save() && save()->IsShownOnScreen(); }, [&] { PressOk(*save()); }},
        // "Czy wykonać zapis promocji...": "Tak".
        {[] { return !NativeMessageBoxButtonText(NativeResponseYes).empty(); },
         [] { AnswerNativeMessageBox(NativeResponseYes); }},
        // The engine's refusal read.
        {[] { return !NativeMessageBoxButtonText(nativeResponseOk).empty(); },
         [] { AnswerNativeMessageBox(nativeResponseOk); }},
        {[&] { return save() && !MessageBoxMapped(); },
         [&]
         {
             GtkWindowGroup* group = gtk_window_get_group(GTK_WINDOW(main->GetHandle()));
             EXPECT_EQ(gtk_window_group_get_current_grab(group), save()->GetHandle());
             EXPECT_FALSE(
                 save()->GetScreenRect().Contains(main->GetStatusBar()->GetScreenPosition() + wxPoint(6, 6)));
             // No window manager keeps the dialog above the main window
             // here once the message boxes have gone.
             save()->Raise();
             wxWindow* cancel = save()->FindWindow(wxID_CANCEL);
             ASSERT_NE(cancel, nullptr);
             ClickAt(main->GetStatusBar());
             wxUIActionSimulator input;
             input.MouseMove(cancel->GetScreenRect().GetPosition() + cancel->GetSize() / 2);
             input.MouseClick();
         }},
    });
    main->GetSideTreeDispatcher().Dispatch(TreeGroupPromotionSave);
    EXPECT_EQ(user.Done(), 4u);
    // The dialog took its "Anuluj" click, the main window none.
    EXPECT_EQ(status.clicks, 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_PROMOCJA"), "0");
    ClickAt(main->GetStatusBar());
    EXPECT_TRUE(PumpUntil([&] { return status.clicks == 2; }));
}

TEST_F(PromotionWindowsTest, RefusalsLeaveTheDialogsOpen)
{
    TFPrzenies move(nullptr, wxID_ANY, wxEmptyString);
    ASSERT_TRUE(move.LoadPupils(g1A, 1));
    wxTEST_DIALOG(PressOk(move), BoxStartingWith(L"Nie wybrana żadna osoba"));
    move.GetPupilList()->Check(1);
    wxTEST_DIALOG(PressOk(move), BoxStartingWith("Nie wybrana grupa docelowa"));
    ASSERT_TRUE(move.SetTargetGroup(g1A));
    wxTEST_DIALOG(PressOk(move), BoxStartingWith(L"Aktualna grupa i grupa docelowa są takie same"));

    TFPromocjaZapis save(nullptr, wxID_ANY, wxEmptyString);
    save.SetGroupId(g1A);
    save.GetDatePicker()->SetValue(wxDateTime::Today() + wxDateSpan::Day());
    wxTEST_DIALOG(PressOk(save), BoxStartingWith(L"Data promocji nie może być późniejsza"));
    save.GetDatePicker()->SetValue(wxDateTime::Today());
    wxTEST_DIALOG(PressOk(save), wxExpectModal<wxMessageDialog>(wxID_NO).Describe("answered no"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_PROMOCJA"), "0");

    TFPromocjaRaport report(nullptr, wxID_ANY, wxEmptyString);
    report.SetGroupId(g1A);
    EXPECT_EQ(report.BuildCommand(),
              wxString::Format("<PROMOCJA TYP_AKCJI=\"RAPORT\" ID_OKRES=\"0\" ID_GRUPA=\"%ld\" "
                               "ZAKRES_DAT_OD=\"0\" ZAKRES_DAT_DO=\"0\" ZRODLOWA=\"1\" DOCELOWA=\"0\"/>",
                               g1A));
    report.GetStartPicker()->SetValue(wxDateTime(5, wxDateTime::Sep, 2024));
    report.GetTargetRadio()->SetValue(true);
    EXPECT_EQ(report.BuildCommand(),
              wxString::Format("<PROMOCJA TYP_AKCJI=\"RAPORT\" ID_OKRES=\"0\" ID_GRUPA=\"%ld\" "
                               "ZAKRES_DAT_OD=\"2024-09-05\" ZAKRES_DAT_DO=\"0\" ZRODLOWA=\"0\" "
                               "DOCELOWA=\"1\"/>",
                               g1A));
    report.GetEndPicker()->SetValue(wxDateTime(4, wxDateTime::Sep, 2024));
    wxTEST_DIALOG(PressOk(report), BoxStartingWith(L"Data końcowa musi być późniejsza"));
}

namespace
{
wxString Html(wxHtmlWindow1* window)
{
    return window->GetHtml();
}

std::vector<wxString> HistoryColumn(TFGrupyUczen& dialog, const wxString& field)
{
    std::vector<wxString> out;
    wxXmlVirtListCtrl* list = dialog.GetList();
    for (long r = 0; r < list->GetItemCount(); ++r)
        out.push_back(list->GetCellText(r, list->FindColumn(field)));
    return out;
}
} // namespace

// A pupil admitted on a day written day first (as the pupil dialog writes
// it) and moved from the group's page: the page and its strip show the
// group without the pupil, the history keeps both periods; 3A's target set
// on the group dialog's "Promocja" page then promotes its pupils.
TEST_F(PromotionWindowsTest, MoveShowsTheGroupAgainAndTheDialogsTargetPromotes)
{
    // Adam Lis enrolled into 1A through the new-pupil form, admitted on a
    // day written day first.
    SessionDatesScope dates("dd-mm-yyyy", wxDateTime::Today().Format("%d-%m-%Y"));
    const long lis = AddPupilThroughForm(main, g1A, "01-09-2025", "Lis", "Adam");
    ASSERT_GT(lis, 0);
    main->ShowGroup(g1A, false);
    ASSERT_NE(Html(main->GetStartPage()).Find("Lis"), wxNOT_FOUND);
    ASSERT_NE(Html(main->GetSidePanel()).Find(L"aktywnych uczniów: 4"), wxNOT_FOUND);

    MovePupils(g1A, {L"", L"2. Lis Adam", L"", L""}, {1}, g3A);
    EXPECT_EQ(Html(main->GetStartPage()).Find("Lis"), wxNOT_FOUND);
    EXPECT_NE(Html(main->GetStartPage()).Find("Nowak"), wxNOT_FOUND);
    EXPECT_NE(Html(main->GetSidePanel()).Find(L"aktywnych uczniów: 3"), wxNOT_FOUND);

    main->currentClientId = lis;
    const wxString today = wxDateTime::Today().Format("%d-%m-%Y");
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilGroupHistory)),
        ExpectAnswered<TFGrupyUczen>(
            [today](TFGrupyUczen& dialog)
            {
                EXPECT_EQ(HistoryColumn(dialog, "DATA1"), (std::vector<wxString>{"01-09-2025", today}));
                EXPECT_EQ(HistoryColumn(dialog, "SCIEZKA").size(), 2u);
                return wxID_CANCEL;
            }));

    // 3A's pupils enter its sibling 2A, chosen on the "Promocja" page.
    main->ShowGroup(g3A, false);
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupEdit)),
                  ExpectAnswered<TFKategoria>(
                      [this](TFKategoria& dialog)
                      {
                          dialog.GetSiblingBox()->SelectId(g2A);
                          EXPECT_EQ(dialog.GetSiblingBox()->GetSelectedId(), g2A);
                          dialog.OnSiblingChosen();
                          EXPECT_TRUE(dialog.Save());
                          return dialog.GetReturnCode();
                      }));
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupPromotionSave)),
                  ExpectAnswered<TFPromocjaZapis>(
                      [this](TFPromocjaZapis& dialog)
                      {
                          EXPECT_EQ(dialog.GetGroupId(), g3A);
                          PressOk(dialog);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("promotion question"),
                  BoxStartingWith(L"Zapis promocji został wykonany"));
    EXPECT_EQ(Scalar(("SELECT ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = " + std::to_string(lis)).c_str()),
              std::to_string(g2A));

    // The table of transitions shows the rule the dialog saved.
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeAdminPromotionTable));
    EXPECT_NE(Html(main->GetStartPage()).Find(L"Przeniesienie do innej grupy z tej samej gałęzi"),
              wxNOT_FOUND);

    // The promotion period begins after the question.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeAdminPromotionStart)),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("start question"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_PROMOCJA_INICJ"), "1");
}

// After a status change the pupil's page and the strip above it show the
// new status.
TEST_F(PromotionWindowsTest, StatusChangeShowsThePageAndItsStripAgain)
{
    const wxString savedFormat = SessionDateFormat, savedBooking = BookingDate;
    SessionDateFormat = "yyyy-mm-dd";
    BookingDate = wxDateTime::Today().FormatISODate();
    main->ShowPupil(ewa);
    ASSERT_NE(Html(main->GetSidePanel()).Find("Status: Aktywny"), wxNOT_FOUND);
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilStatusChange)),
                  ExpectAnswered<TFStatus>(
                      [](TFStatus& dialog)
                      {
                          const int at = dialog.GetActionList()->FindString("Urlop");
                          EXPECT_NE(at, wxNOT_FOUND);
                          dialog.GetActionList()->SetSelection(at);
                          wxCommandEvent chosen(wxEVT_COMBOBOX, TFStatus::ID_ACTION);
                          chosen.SetEventObject(dialog.GetActionList());
                          dialog.ProcessWindowEvent(chosen);
                          dialog.GetDateField()->SetValue(wxDateTime::Today().FormatISODate());
                          PressOk(dialog);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("change question"));
    SessionDateFormat = savedFormat;
    BookingDate = savedBooking;
    EXPECT_EQ(Scalar(("SELECT STATUS FROM KLIENT WHERE ID_KLIENT = " + std::to_string(ewa)).c_str()), "10");
    EXPECT_NE(Html(main->GetSidePanel()).Find("Status: Urlop"), wxNOT_FOUND);
    EXPECT_EQ(Html(main->GetSidePanel()).Find("Status: Aktywny"), wxNOT_FOUND);
}

// After the group's status change the group's page and its strip count the
// pupils left active.
TEST_F(PromotionWindowsTest, GroupStatusChangeShowsTheGroupPageAgain)
{
    SessionDatesScope dates("yyyy-mm-dd", wxDateTime::Today().FormatISODate());
    main->ShowGroup(g1A, false);
    ASSERT_NE(Html(main->GetSidePanel()).Find(L"aktywnych uczniów: 3"), wxNOT_FOUND);
    wxTEST_DIALOG(
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeGroupStatusChange)),
        ExpectAnswered<TFGrupaZmStatus>(
            [](TFGrupaZmStatus& dialog)
            {
                wxCheckedListCtrl* list = dialog.GetPupilList();
                for (long row = 0; row < list->GetItemCount(); ++row)
                    list->Check(row, list->GetItemText(row, 1).Contains("Nowak Ewa"));
                EXPECT_EQ(dialog.CountChecked(), 1);
                dialog.GetActionList()->SetSelection(
                    dialog.GetActionList()->FindString(L"Skreślony z listy"));
                wxCommandEvent chosen(wxEVT_COMBOBOX, TFGrupaZmStatus::ID_ACTION);
                chosen.SetEventObject(dialog.GetActionList());
                dialog.ProcessWindowEvent(chosen);
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                dialog.ProcessWindowEvent(ok);
                EXPECT_EQ(list->GetItemText(0, 2) + list->GetItemText(1, 2) + list->GetItemText(2, 2), "OK");
                return int(wxID_CANCEL);
            }),
        wxExpectModal<wxMessageDialog>(wxID_YES).Describe("change question"));
    EXPECT_EQ(Html(main->GetStartPage()).Find("Nowak"), wxNOT_FOUND);
    EXPECT_NE(Html(main->GetStartPage()).Find("Adamska"), wxNOT_FOUND);
    EXPECT_NE(Html(main->GetSidePanel()).Find(L"aktywnych uczniów: 2"), wxNOT_FOUND)
        << Html(main->GetSidePanel());
    // The page's count is the pupils it lists.
    EXPECT_NE(Html(main->GetStartPage()).Find(L"Liczba aktywnych uczniów</th><td>2<"), wxNOT_FOUND)
        << Html(main->GetStartPage());
}
