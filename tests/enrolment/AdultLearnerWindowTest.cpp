// The adult-learner enrolment window: one transaction on the real engine
// read back with its additional data, alternative group and deposited
// document; the state-system question and a refused save that keep the
// window open with nothing written; one window at a time; the additional
// data copied from a taken-over person; the new-pupil command's gate; the
// trades a city's assignment gives a trade-school learner, within the page;
// a new database's trades and the road to them.
#include "controls/MyDatePicker.h"
#include "controls/WindowFit.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlBoolComboBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/LoadRecruitmentLists.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "enrolment/LearnerRecordInstance.h"
#include "enrolment/NewPupilOpeners.h"
#include "enrolment/TFUczenNowyCos.h"
#include "forms/TFOsoba.h"
#include "forms/TFOsobaUnikalnosc.h"
#include "forms/TPEmail.h"
#include "forms/TPStudent.h"
#include "forms/TPUczenZawod.h"
#include "forms/TPUwagi.h"
#include "leavers/TFFormaReklamySt.h"
#include "leavers/TFMiastaZawodyKonf.h"
#include "leavers/TFMiastoZawodyKonf.h"
#include "leavers/TFNabor.h"
#include "leavers/TFNabory.h"
#include "lists/TFGToolbar.h"
#include "lists/TListaToolBarBase.h"
#include "lists/TPCheckListaTypDokumentu.h"
#include "school/TFAktywneMiasto.h"
#include "school/TFGrupa.h"
#include "shell/TMain.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/RecruitmentThroughDialog.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TabWalk.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WindowState.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sstream.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/xml/xml.h>

using namespace szk;
using namespace szk::test;

namespace
{
void SetLearnerText(wxWindow* window, const wxString& value)
{
    ASSERT_NE(nullptr, window);
    if (auto* masked = wxDynamicCast(window, wxMaskedTextCtrl))
        masked->SetValue(value);
    else
        wxDynamicCast(window, wxTextCtrl)->ChangeValue(value);
}

// A question whose text begins with the given text, answered with the code.
ExpectAnswered<wxMessageDialog> QuestionStartingWith(const wxString& start, int code)
{
    return ExpectAnswered<wxMessageDialog>(std::function<int(wxMessageDialog*)>(
        [start, code](wxMessageDialog* box)
        {
            EXPECT_TRUE(box->GetMessage().StartsWith(start)) << box->GetMessage();
            return code;
        }));
}

void PressLearnerOk(TFUczenNowyCos& frame)
{
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(&frame);
    frame.ProcessWindowEvent(ok);
}

// An adult learner of the group with what the state-system report needs.
void FillLearner(TFUczenNowyCos& frame, const wxString& surname, long group)
{
    TPStudent* enrolment = frame.GetEnrolmentPanel();
    enrolment->SetGroup(group);
    enrolment->typeList->SetStringSelection(TypeTextOfPersonKind(6));
    enrolment->admissionDate->SetValue(BookingDate);
    TFOsoba* person = frame.GetPersonPanel();
    SetLearnerText(person->FindField("IMIE"), "Anna");
    SetLearnerText(person->FindField("NAZWISKO"), surname);
    SetLearnerText(person->FindField("A_ULICA"), "Polna 1");
    SetLearnerText(person->FindField("A_MIEJSCOWOSC"), "Opole");
    wxDynamicCast(frame.FindField("ZAMIESZKANIE"), wxComboBox)->SetStringSelection("Miasto");
    SetLearnerText(frame.FindField("SZKOLA_NIZEJ_DATA"), "2010");
}

class AdultLearnerWindowTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        dates = std::make_unique<SessionDatesScope>("yyyy-mm-dd", wxDateTime::Today().Format("%Y-%m-%d"));
        savedIntakes = ActiveRecruitmentChoices;
        savedIntake = CurrentRecruitmentPeriodId;
        // The adults' school with two semesters, as the group tree adds
        // them; the intake "Wiosna" as "Nabory" adds it.
        const long school = AddGroupThroughDialog(1, L"Liceum dla dorosłych");
        ASSERT_GT(school, 0);
        semester1 = AddGroupThroughDialog(school, "Semestr 1");
        semester2 = AddGroupThroughDialog(school, "Semestr 2");
        ASSERT_GT(semester2, 0);
        const wxDateTime today = wxDateTime::Today();
        ASSERT_TRUE(
            AddRecruitmentThroughDialog("Wiosna", today.Format("%Y-01-01"), today.Format("%Y-12-31")));
        intake = std::stol(Scalar("SELECT max(ID_OKRES) FROM NABOR"));
        CurrentRecruitmentPeriodId = intake;
        ASSERT_TRUE(LoadDictionaries());
        ActiveRecruitmentChoices.Clear();
        AddChoiceItem(ActiveRecruitmentChoices, intake, "Wiosna");
        ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw>"
                                               "<NowyUczenUproszczone>1</NowyUczenUproszczone></OPCJE>"));
    }
    void TearDown() override
    {
        SystemOptions.LoadFromText("<OPCJE/>");
        dates.reset();
        ActiveRecruitmentChoices = savedIntakes;
        CurrentRecruitmentPeriodId = savedIntake;
        // A test that failed half-way leaves no window for the next.
        if (wxWindow* open = wxWindow::FindWindowByName(NewLearnerWindowName))
            open->Destroy();
        PrintoutViewerHook().Set(nullptr);
        wxTheApp->ProcessIdle();
        RealEngineTest::TearDown();
    }

    TFUczenNowyCos* Open()
    {
        TFUczenNowyCos* frame = OpenAdultLearnerWindow(nullptr);
        EXPECT_NE(nullptr, frame);
        return frame;
    }

    // "Grupa/Lista aktywnych gałęzi głównych": the branch ticked and saved;
    // how many branches are ticked then.
    static int MakeBranchActive(TMain& main, long city)
    {
        int ticked = 0;
        wxTEST_DIALOG(PickMenuCommand(main, CmdActiveMainBranches),
                      ExpectAnswered<TFAktywneMiasto>(
                          [city, &ticked](TFAktywneMiasto& dialog)
                          {
                              wxCheckedListCtrl* list = dialog.GetList();
                              for (long row = 0; row < list->GetItemCount(); ++row)
                                  if (long(list->GetItemData(row)) == city)
                                      list->Check(row);
                              ticked = list->GetCheckedCount();
                              EXPECT_TRUE(dialog.Save());
                              return dialog.GetReturnCode();
                          }));
        return ticked;
    }

    // What "Ustawienia/Zawody dla miasta" listed: the cities, and the
    // professions of the city's assignment.
    struct TradeLists
    {
        long cities = 0;
        int professions = 0;
    };
    // The city's assignment viewed from that list, the trade's row marked in
    // the school columns 1 to lastColumn with the toolbar's "mark", and "Ok".
    static TradeLists AssignTrade(TMain& main, long city, const wxString& trade, int lastColumn)
    {
        TradeLists listed;
        wxTEST_DIALOG(PickMenuCommand(main, CmdCityProfessions),
                      ExpectAnswered<TFMiastaZawodyKonf>(
                          [city, &listed](TFMiastaZawodyKonf& cities)
                          {
                              listed.cities = cities.GetList()->GetItemCount();
                              cities.GetList()->SelectId(city);
                              cities.View();
                              return wxID_CANCEL;
                          }),
                      ExpectAnswered<TFMiastoZawodyKonf>(
                          [&](TFMiastoZawodyKonf& assignment)
                          {
                              wxGrid* grid = assignment.GetGrid();
                              listed.professions = grid->GetNumberRows();
                              int row = 0;
                              while (row < grid->GetNumberRows() && grid->GetCellValue(row, 0) != trade)
                                  ++row;
                              EXPECT_LT(row, grid->GetNumberRows()) << trade;
                              grid->SelectBlock(row, 1, row, lastColumn);
                              wxCommandEvent mark(wxEVT_TOOL, FGToolCheckAll);
                              assignment.ProcessWindowEvent(mark);
                              wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                              ok.SetEventObject(&assignment);
                              assignment.ProcessWindowEvent(ok);
                              return assignment.GetReturnCode();
                          }));
        return listed;
    }

    std::unique_ptr<SessionDatesScope> dates;
    wxArrayString savedIntakes;
    long savedIntake = 0;
    long semester1 = 0, semester2 = 0, intake = 0;
};

TEST_F(AdultLearnerWindowTest, OneTransactionSavesTheLearnerWithEverythingEntered)
{
    TFUczenNowyCos* frame = Open();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(L"Nowy słuchacz", frame->GetTitle());
    EXPECT_TRUE(frame->IsShown());
    FillLearner(*frame, L"Wiśniewska", semester1);
    SetLearnerText(frame->FindField("SW_WKU"), "WKU Opole");
    wxDynamicCast(frame->FindField("ZASW_LEKARZ"), wxCheckBox)->SetValue(true);
    frame->GetRemarksPanel()->SetText("uwaga \"pilna\" & <ważna>");
    frame->SetAlternativeGroup(semester2);
    EXPECT_TRUE(frame->GetAlternativePath()->GetLabel().Contains("Semestr 2"));
    EXPECT_EQ("Wiosna", frame->GetIntakeList()->GetValue());
    if (const char* path = std::getenv("SZK_SCREENSHOT"))
        SaveWindowScreenshot(frame, path);
    // The built-in document types, nothing ticked; "Świadectwo" handed in.
    wxCheckedListCtrl* documents = frame->GetDocumentList()->GetList();
    ASSERT_GT(documents->GetItemCount(), 1);
    EXPECT_EQ(0, documents->GetCheckedCount());
    const long certificate = documents->FindItem(-1, wxUIntPtr(230));
    ASSERT_NE(-1, certificate);
    documents->Check(certificate);

    const wxString transaction = frame->BuildTransaction();
    EXPECT_TRUE(transaction.StartsWith("<TRANSAKCJA TYP=\"SLUCHACZ\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" />"))
        << transaction;
    EXPECT_FALSE(transaction.Contains("ZAPIS_WWW"));
    EXPECT_FALSE(transaction.Contains("PLIKI_POLACZENIE"));

    // The deposits printout is shown before the window closes.
    wxString printed;
    PrintoutViewerHook().Set([&](wxWindow*, const wxString& html, int, int) { printed = html; });
    wxWeakRef<wxWindow> alive(frame);
    // The person-search key saves as OK does.
    wxCommandEvent key(wxEVT_MENU, wxID_OK);
    key.SetEventObject(frame);
    frame->ProcessWindowEvent(key);
    const long id = frame->GetClientId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(wxID_OK, frame->GetResultCode());
    EXPECT_TRUE(printed.Contains(L"Świadectwo")) << printed.utf8_string();
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(alive);

    const std::string client = std::to_string(id);
    EXPECT_EQ(
        std::to_string(semester1) + "|6|uwaga \"pilna\" & <ważna>",
        Scalar(("SELECT ID_KATEGORIA || '|' || TYP || '|' || OPIS FROM KLIENT WHERE ID_KLIENT = " + client)
                   .c_str()));
    EXPECT_EQ(
        "Wiśniewska|Anna",
        Scalar(("SELECT o.NAZWISKO || '|' || o.IMIE FROM OSOBA o JOIN KLIENT k ON k.ID_DANE = o.ID_OSOBA "
                "WHERE k.ID_KLIENT = " +
                client)
                   .c_str()));
    EXPECT_EQ(
        "137|2010-01-01|WKU Opole|1|0",
        Scalar(("SELECT ZAMIESZKANIE || '|' || SZKOLA_NIZEJ_DATA || '|' || SW_WKU || '|' || ZASW_LEKARZ || "
                "'|' || STATUS FROM DANE_DOD WHERE ID_KLIENT = " +
                client)
                   .c_str()));
    EXPECT_EQ(
        std::to_string(semester2) + "|" + std::to_string(intake),
        Scalar(("SELECT ID_KATEGORIA || '|' || NABOR FROM GRUPA_ALTERNATYWNA WHERE ID_KLIENT = " + client)
                   .c_str()));
    EXPECT_EQ(
        "230",
        Scalar(("SELECT ID_ELEMENT2 FROM POLACZENIE WHERE TYP = 3 AND ID_ELEMENT1 = " + client).c_str()));
}

TEST_F(AdultLearnerWindowTest, StateSystemQuestionAndARefusedSaveKeepTheWindowOpen)
{
    TFUczenNowyCos* frame = Open();
    ASSERT_NE(nullptr, frame);
    FillLearner(*frame, "Nowak", semester1);
    SetLearnerText(frame->FindField("SZKOLA_NIZEJ_DATA"), "");
    // Yes: the operator fills the end year in; nothing is sent.
    wxTEST_DIALOG(PressLearnerOk(*frame),
                  QuestionStartingWith(L"Nie jest wypełnione pole <Szkoła niższego szczebla-data ukończenia>",
                                       wxID_YES));
    EXPECT_EQ(0, frame->GetClientId());
    EXPECT_EQ("0", Scalar("SELECT COUNT(*) FROM KLIENT"));

    // The engine refuses the transaction half-way: nothing of it stays.
    SetLearnerText(frame->FindField("SZKOLA_NIZEJ_DATA"), "2012");
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON DANE_DOD BEGIN SELECT RAISE(ABORT, 'odmowa'); END");
    wxTEST_DIALOG(PressLearnerOk(*frame), BoxStartingWith(""));
    EXPECT_EQ(0, frame->GetClientId());
    EXPECT_EQ(wxID_CANCEL, frame->GetResultCode());
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ("0|0|0",
              Scalar("SELECT (SELECT COUNT(*) FROM KLIENT) || '|' || (SELECT COUNT(*) FROM OSOBA) || "
                     "'|' || (SELECT COUNT(*) FROM GRUPA_ALTERNATYWNA)"));

    // OK again once the engine takes it: a new learner, no printout.
    Sql("DROP TRIGGER refuse");
    bool printed = false;
    PrintoutViewerHook().Set([&](wxWindow*, const wxString&, int, int) { printed = true; });
    PressLearnerOk(*frame);
    EXPECT_GT(frame->GetClientId(), 0);
    EXPECT_FALSE(printed);
    EXPECT_EQ("1|1|0",
              Scalar("SELECT (SELECT COUNT(*) FROM KLIENT) || '|' || (SELECT COUNT(*) FROM OSOBA) || "
                     "'|' || (SELECT COUNT(*) FROM GRUPA_ALTERNATYWNA)"));
}

TEST_F(AdultLearnerWindowTest, TradeSchoolGroupAsksForATrade)
{
    const long school = AddGroupThroughDialog(1, L"Szkoła branżowa");
    ASSERT_GT(school, 0);
    const long grade = AddGroupThroughDialog(school, "Klasa 1");
    ASSERT_GT(grade, 0);
    TFUczenNowyCos* frame = Open();
    ASSERT_NE(nullptr, frame);
    FillLearner(*frame, "Lis", semester1);
    EXPECT_FALSE(frame->GetTradePanel()->IsShown());
    frame->GetEnrolmentPanel()->SetGroup(grade);
    frame->ShowGroupDependentFields();
    EXPECT_TRUE(frame->GetTradePanel()->IsShown());
    wxTEST_DIALOG(PressLearnerOk(*frame),
                  BoxStartingWith(L"Dla ucznia szkoły branżowej należy określić zawód"));
    EXPECT_EQ("0", Scalar("SELECT COUNT(*) FROM KLIENT"));

    // Another group hides the trade again and saves without one.
    frame->GetEnrolmentPanel()->SetGroup(semester1);
    frame->ShowGroupDependentFields();
    EXPECT_FALSE(frame->GetTradePanel()->IsShown());
    EXPECT_FALSE(frame->GetAdditionalDataAttributes().Contains("ZAWOD"));
    PressLearnerOk(*frame);
    EXPECT_GT(frame->GetClientId(), 0);
}

// On a new database the trades of a trade-school learner are those the
// city's assignment ("Zawody dla miasta") gives the group's branch: made in
// that dialog, they fill the learner's "Zawód" list, whose box lies within
// the scrolled page, and one chosen saves the learner.
TEST_F(AdultLearnerWindowTest, CityAssignmentFillsTheTradeListWithinThePage)
{
    const long school = AddGroupThroughDialog(1, L"Szkoła branżowa I stopnia");
    ASSERT_GT(school, 0);
    const long grade = AddGroupThroughDialog(school, L"Klasa 1");
    ASSERT_GT(grade, 0);
    // The group's branch is the city of the assignment.
    TEngineQuery group;
    ASSERT_TRUE(group.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", grade)));
    const long city = group.GetFieldLongOrZero("GALAZ");
    ASSERT_GT(city, 0);
    // The branch made an active city, then its trades assigned, from the
    // main window's menus.
    TempConfigStore config;
    config.Open();
    TMain* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    EXPECT_EQ(MakeBranchActive(*main, city), 1);
    EXPECT_EQ(AssignTrade(*main, city, "Technik informatyk", 3).cities, 1);
    CloseTestMainWindow(main);
    config.Close();

    TFUczenNowyCos* frame = Open();
    ASSERT_NE(nullptr, frame);
    FillLearner(*frame, "Lis", semester1);
    frame->GetEnrolmentPanel()->SetGroup(grade);
    frame->ShowGroupDependentFields();
    TPUczenZawod* trade = frame->GetTradePanel();
    EXPECT_TRUE(trade->IsShown());
    wxComboBox* list = trade->GetTradeList();
    ASSERT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->GetString(0), "Technik informatyk");

    // The box of the list lies inside the page's scroll range.
    auto* page = dynamic_cast<wxScrolledWindow*>(frame->GetNotebook()->GetPage(0));
    ASSERT_NE(page, nullptr);
    wxWindow* box = trade->GetParent();
    int x = 0, y = 0;
    page->CalcUnscrolledPosition(box->GetPosition().x, box->GetPosition().y, &x, &y);
    EXPECT_GT(box->GetSize().y, 0);
    EXPECT_LE(y + box->GetSize().y, page->GetVirtualSize().y)
        << "box at " << y << ", " << box->GetSize().y << " high; page " << page->GetVirtualSize().y;
    EXPECT_GE(trade->GetSize().y, list->GetSize().y);

    list->SetSelection(0);
    EXPECT_TRUE(frame->GetAdditionalDataAttributes().Contains("ZAWOD=\""));
    PressLearnerOk(*frame);
    EXPECT_GT(frame->GetClientId(), 0);
}

// On a new database the learner of a trade school, enrolled from the main
// window's "Nowy" with the group chosen by "Grupa", is refused while the
// branch has no trades, told where they are assigned; the assignment offers
// the trade schools' professions of the classification ("Kucharz" for
// "Szkoła branżowa" alone), and the one chosen is saved with the learner.
TEST_F(AdultLearnerWindowTest, NewDatabaseTradeIsRefusedWithItsRoadThenAssignedAndSaved)
{
    const long school = AddGroupThroughDialog(1, L"Szkoła branżowa I stopnia");
    ASSERT_GT(school, 0);
    const long grade = AddGroupThroughDialog(school, L"Klasa 1");
    ASSERT_GT(grade, 0);
    TempConfigStore config;
    config.Open();
    TMain* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    SecondEngineLoaded = true;
    // "Grupa" of the window and the class in the tree.
    const auto chooseGrade = [grade](TFUczenNowyCos& frame)
    {
        wxButton* button = frame.GetEnrolmentPanel()->groupButton;
        wxTEST_DIALOG(
            {
                wxCommandEvent click(wxEVT_BUTTON, button->GetId());
                click.SetEventObject(button);
                button->ProcessWindowEvent(click);
            },
            ExpectAnswered<TFGrupa>(
                [grade](TFGrupa* tree)
                {
                    EXPECT_TRUE(tree->SelectById(grade));
                    wxCommandEvent choose(wxEVT_BUTTON, tree->GetChooseButton()->GetId());
                    choose.SetEventObject(tree->GetChooseButton());
                    tree->GetChooseButton()->ProcessWindowEvent(choose);
                    return tree->GetReturnCode();
                }));
    };
    // "Nowy" of the pupil menu.
    PickMenuCommand(*main, CmdPupilNew);
    auto* frame = wxDynamicCast(wxWindow::FindWindowByName(NewLearnerWindowName), TFUczenNowyCos);
    ASSERT_NE(nullptr, frame);
    FillLearner(*frame, "Lis", semester1);
    chooseGrade(*frame);
    EXPECT_EQ(frame->GetEnrolmentPanel()->typeList->GetValue(), TypeTextOfPersonKind(14));
    ASSERT_TRUE(frame->GetTradePanel()->IsShown());
    EXPECT_FALSE(frame->GetTradePanel()->GetTradeList()->IsEnabled());
    wxTEST_DIALOG(PressLearnerOk(*frame), BoxContaining(L"„Ustawienia/Zawody dla miasta”"));
    EXPECT_EQ(frame->GetClientId(), 0);

    TEngineQuery group;
    ASSERT_TRUE(group.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", grade)));
    const long city = group.GetFieldLongOrZero("GALAZ");
    MakeBranchActive(*main, city);
    EXPECT_EQ(AssignTrade(*main, city, "Kucharz", 1).professions, 236);

    // The window stays open meanwhile; the class chosen again offers the trade.
    chooseGrade(*frame);
    wxComboBox* list = frame->GetTradePanel()->GetTradeList();
    EXPECT_TRUE(list->IsEnabled());
    ASSERT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->GetString(0), "Kucharz");
    list->SetSelection(0);
    PressLearnerOk(*frame);
    const long id = frame->GetClientId();
    SecondEngineLoaded = false;
    ASSERT_GT(id, 0);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(Scalar(("SELECT p.WARTOSC_TEKST FROM DANE_DOD d JOIN PARAMETR p ON p.ID_PARAMETR = d.ZAWOD "
                      "WHERE d.ID_KLIENT = " +
                      std::to_string(id))
                         .c_str()),
              "Kucharz");
    CloseTestMainWindow(main);
    config.Close();
}

TEST_F(AdultLearnerWindowTest, GivingUpTheDuplicatePersonClosesTheWindowAndSendsNothing)
{
    ASSERT_GT(AddPersonThroughCommand("SLUCHACZ", "Adamska", "Ewa", "TYP=\"6\" STATUS=\"1\"",
                                      "PESEL=\"02270803624\""),
              0);
    TFUczenNowyCos* frame = Open();
    ASSERT_NE(nullptr, frame);
    FillLearner(*frame, "Adamska", semester1);
    SetLearnerText(frame->GetPersonPanel()->FindField("PESEL"), "02270803624");
    wxWeakRef<wxWindow> alive(frame);
    wxTEST_DIALOG(PressLearnerOk(*frame), ExpectAnswered<TFOsobaUnikalnosc>(
                                              [](TFOsobaUnikalnosc& dialog)
                                              {
                                                  dialog.operations->SetSelection(TPOsoba::kGiveUpRecord);
                                                  return wxID_CANCEL;
                                              }));
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(alive);
    EXPECT_EQ("1", Scalar("SELECT COUNT(*) FROM KLIENT"));
}

TEST_F(AdultLearnerWindowTest, OneNewLearnerWindowAtATime)
{
    TFUczenNowyCos* frame = Open();
    ASSERT_NE(nullptr, frame);
    TFUczenNowyCos* second = frame;
    wxTEST_DIALOG(second = OpenAdultLearnerWindow(nullptr),
                  BoxStartingWith(L"Rozpoczęte jest tworzenie nowej kartoteki słuchacza"));
    EXPECT_EQ(nullptr, second);
    // "Anuluj" closes it and frees the place.
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    cancel.SetEventObject(frame);
    frame->ProcessWindowEvent(cancel);
    wxTheApp->ProcessIdle();
    frame = Open();
    ASSERT_NE(nullptr, frame);
    frame->Close();
}

// Fitted as it is built, the window is shown at the size it was made with:
// neither it, its notebook nor its first page is laid out anew (a pass
// moves every control and paints the window again), and the notebook spans
// the window, its page with room for the scroll bar beside the panels.
TEST_F(AdultLearnerWindowTest, ShownAtTheSizeItWasBuiltWith)
{
    const bool fitted = IsWindowFitInstalled();
    InstallWindowFit();
    auto* frame = new TFUczenNowyCos(nullptr);
    wxNotebook* book = frame->GetNotebook();
    wxWindow* page = book->GetPage(0);
    const wxSize built = frame->GetSize(), bookBuilt = book->GetSize(), pageBuilt = page->GetSize();
    frame->Show();
    for (int i = 0; i < 5; ++i)
    {
        wxYield();
        wxTheApp->ProcessIdle();
    }
    EXPECT_EQ(built, frame->GetSize());
    EXPECT_EQ(bookBuilt, book->GetSize());
    EXPECT_EQ(pageBuilt, page->GetSize());
    EXPECT_EQ(frame->GetClientSize().x, book->GetSize().x);
    EXPECT_GE(page->GetSize().x,
              page->GetSizer()->CalcMin().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, page));
    frame->Destroy();
    wxTheApp->ProcessIdle();
    if (!fitted)
        RemoveWindowFit();
}

TEST_F(AdultLearnerWindowTest, TakenOverPersonFillsOnlyEmptyFieldsFromItsLatestRecord)
{
    // Ola Kos enrolled twice, each record with its additional data, saved
    // as the window saves a learner and then a new one of the same person.
    const long first = AddPersonThroughCommand(
        "SLUCHACZ", "Kos", "Ola", "TYP=\"6\" STATUS=\"5\" DATA1=\"2019-09-01\"", "",
        "<DANE_DOD_NOWE ID_KLIENT=\"0\" ZAMIESZKANIE=\"137\" SW_WKU=\"stare\" POWIADOMIC=\"stary\" "
        "SZKOLA_NIZEJ_DATA=\"2001\" ZASW_LEKARZ=\"0\" STATUS=\"1\"/>");
    ASSERT_GT(first, 0);
    const long person =
        std::stol(Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(first)).c_str()));
    TEngineQuery again;
    ASSERT_TRUE(again.Execute(FormatCommand(
        "<TRANSAKCJA TYP=\"SLUCHACZ\"><KLIENT_NOWY ID_DANE=\"%ld\" TYP=\"6\" STATUS=\"5\" "
        "DATA1=\"2021-02-15\"/><DANE_DOD_NOWE ID_KLIENT=\"0\" ZAMIESZKANIE=\"138\" SW_WKU=\"nowe\" "
        "POWIADOMIC=\"nowy\" SZKOLA_NIZEJ_DATA=\"0\" ZASW_LEKARZ=\"1\" STATUS=\"1\"/></TRANSAKCJA>",
        person)));
    TFUczenNowyCos* frame = Open();
    ASSERT_NE(nullptr, frame);
    SetLearnerText(frame->FindField("POWIADOMIC"), "matka");
    ASSERT_TRUE(frame->GetPersonPanel()->LoadPerson(person, 0));
    wxTEST_DIALOG(frame->RefillFromPerson(),
                  QuestionStartingWith(L"Czy skopiować również dane dodatkowe?", wxID_YES));
    EXPECT_EQ(L"Wieś", wxDynamicCast(frame->FindField("ZAMIESZKANIE"), wxComboBox)->GetValue());
    EXPECT_EQ("nowe", wxDynamicCast(frame->FindField("SW_WKU"), wxTextCtrl)->GetValue());
    EXPECT_EQ("matka", wxDynamicCast(frame->FindField("POWIADOMIC"), wxTextCtrl)->GetValue());
    EXPECT_EQ("", wxDynamicCast(frame->FindField("SZKOLA_NIZEJ_DATA"), wxMaskedTextCtrl)->GetEnteredText());
    EXPECT_TRUE(wxDynamicCast(frame->FindField("ZASW_LEKARZ"), wxCheckBox)->GetValue());
    frame->Close();
}

TEST_F(AdultLearnerWindowTest, NewPupilCommandOpensTheWindowOnlyWithTheSecondEngine)
{
    EXPECT_FALSE(IsSecondEngineLoaded());
    EXPECT_EQ(NewPupilWindow::SimplifiedForm, ChooseNewPupilWindow());

    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    SecondEngineLoaded = true;
    EXPECT_EQ(NewPupilWindow::AdultLearnerWindow, ChooseNewPupilWindow());
    wxCommandEvent command(wxEVT_MENU, CmdPupilNew);
    main->ProcessWindowEvent(command);
    SecondEngineLoaded = false;
    auto* frame = wxDynamicCast(wxWindow::FindWindowByName(NewLearnerWindowName), TFUczenNowyCos);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(main, frame->GetParent());
    EXPECT_TRUE(main->IsEnabled());

    FillLearner(*frame, L"Zielińska", semester1);
    PressLearnerOk(*frame);
    EXPECT_GT(frame->GetClientId(), 0);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(nullptr, wxWindow::FindWindowByName(NewLearnerWindowName));

    test::CloseTestMainWindow(main);
    config.Close();
}
// The marketing answers a web enrolment brought are saved with the learner
// as taken over, with no survey shown.
TEST_F(AdultLearnerWindowTest, MarketingAnswersSentFromTheWebAreSavedWithoutTheSurvey)
{
    ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw>"
                                           "<RejestracjaFormyReklamy>1</RejestracjaFormyReklamy></OPCJE>"));
    InstallMarketingSurvey();
    const auto write = [](const wxString& command)
    {
        TEngineQuery q;
        EXPECT_TRUE(q.ExecuteWrite(command, false)) << command << LastEngineMessage;
    };
    write("<PARAMETR_NOWY GRUPA=\"FORMA_R_TYP\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Skąd\" OPIS=\"Skąd?\" "
          "OPCJE=\"0\"/>");
    const std::string type = Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'FORMA_R_TYP'");
    for (const char* item : {"Plakat", "Radio"})
        write(
            wxString::Format("<PARAMETR_NOWY GRUPA=\"FORMA_REKLAM\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"%s\" "
                             "WARTOSC_INT=\"%s\" OPCJE=\"0\"/>",
                             item, type));
    const std::string radio = Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'FORMA_REKLAM'");
    // The table as the web enrolment's details carry it.
    wxXmlDocument sent;
    wxStringInputStream text(
        "<FORMY_REKLAMY><PAR ROWS=\"1\" COLS=\"1\"/><DESC><td type=\"1\">ID_PARAMETR</td>"
        "</DESC><TABLE><tr><td>" +
        radio + "</td></tr></TABLE></FORMY_REKLAMY>");
    ASSERT_TRUE(sent.Load(text));

    TFUczenNowyCos* frame = Open();
    ASSERT_NE(nullptr, frame);
    FillLearner(*frame, L"Ankietowa", semester1);
    frame->SetMarketingForms(*sent.GetRoot());
    {
        wxTestingModalHook noWindow(__FILE__, __LINE__, "NoSurvey");
        PressLearnerOk(*frame);
        noWindow.CheckUnmetExpectations();
    }
    const long id = frame->GetClientId();
    ASSERT_GT(id, 0);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(Scalar(("SELECT l.TYP || '|' || p.ID_PARAMETR FROM PARAM_LISTA l JOIN PARAM_LISTA_POZ p ON "
                      "p.ID_PARAM_LISTA = l.ID_PARAM_LISTA WHERE l.ID_KLIENT = " +
                      std::to_string(id))
                         .c_str()),
              "5|" + radio);
}

// Tab on "Inne" takes its fields in the order they had when the page was made
// with the window.
TEST_F(AdultLearnerWindowTest, TabTakesTheOtherPagesFieldsInTheirOrder)
{
    TFUczenNowyCos* frame = Open();
    ASSERT_NE(nullptr, frame);
    if (!ShowActive(*frame))
        GTEST_SKIP() << "no input focus on this display";
    const auto pump = []
    {
        for (int i = 0; i < 5; ++i)
        {
            wxYield();
            wxMilliSleep(20);
        }
    };
    frame->GetNotebook()->SetSelection(1);
    pump();
    frame->GetNotebook()->SetFocus();
    pump();
    // The intake list takes the caption beside it: the alternative group's path.
    EXPECT_EQ(Joined(TabCycle()),
              "notebook | E_MAIL | text: | DATA_ZLOZENIA_DOK | ZGODA_POWTARZANIE | PLAN_TERMIN_ZAK | "
              "ZAMIESZKANIE | SW_STOSUNEK | SW_WKU | POWIADOMIC | SZKOLA_NIZEJ_NAZWA | SZKOLA_NIZEJ_ADRES | "
              "SZKOLA_NIZEJ_DATA_ROZP | SZKOLA_NIZEJ_DATA | SZKOLA_NIZEJ_TYP | ZASW_LEKARZ | "
              "ZWOLNIONY_PODST_PRZEDS | comboBox:" +
                  std::string(66, '_') +
                  " | button:Grupa alternatywna | wxCheckedListCtrl | button:OK | button:Anuluj");
    frame->Close();
}

// A person taken over with "Inne" never turned to: the e-mail and the
// additional data copied from the person's earlier record are kept, and the
// save sends the transaction of a window whose page was made at once.
TEST_F(AdultLearnerWindowTest, SaveWithoutTurningToTheOtherPageKeepsWhatWasTakenOver)
{
    // The earlier record, saved through the window.
    TFUczenNowyCos* frame = Open();
    ASSERT_NE(nullptr, frame);
    FillLearner(*frame, "Kos", semester1);
    frame->GetEmailPanel()->address->SetValue("kos@szkola.example");
    frame->GetEmailPanel()->consent->SetValueText("1");
    SetLearnerText(frame->FindField("SW_WKU"), "WKU Opole");
    SetLearnerText(frame->FindField("SZKOLA_NIZEJ_NAZWA"), "SP 3");
    wxDynamicCast(frame->FindField("ZASW_LEKARZ"), wxCheckBox)->SetValue(true);
    PressLearnerOk(*frame);
    const long earlier = frame->GetClientId();
    ASSERT_GT(earlier, 0);
    wxTheApp->ProcessIdle();
    const long person = std::stol(
        Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(earlier)).c_str()));

    // The same person taken over by a new window, its additional data copied.
    const auto takeOver = [this, person](TFUczenNowyCos& window, bool turnFirst)
    {
        if (turnFirst)
            window.GetNotebook()->SetSelection(1);
        TPStudent* enrolment = window.GetEnrolmentPanel();
        enrolment->SetGroup(semester2);
        enrolment->typeList->SetStringSelection(TypeTextOfPersonKind(6));
        enrolment->admissionDate->SetValue(BookingDate);
        ASSERT_TRUE(window.GetPersonPanel()->LoadPerson(person, 0));
        wxTEST_DIALOG(window.RefillFromPerson(),
                      QuestionStartingWith(L"Czy skopiować również dane dodatkowe?", wxID_YES));
    };
    frame = Open();
    ASSERT_NE(nullptr, frame);
    takeOver(*frame, true);
    const wxString madeAtOnce = frame->BuildTransaction();
    EXPECT_TRUE(madeAtOnce.Contains("kos@szkola.example")) << madeAtOnce;
    EXPECT_TRUE(madeAtOnce.Contains("WKU Opole")) << madeAtOnce;
    EXPECT_TRUE(madeAtOnce.Contains(wxString::Format("NABOR=\"%ld\"", intake))) << madeAtOnce;
    frame->Close();
    wxTheApp->ProcessIdle();

    frame = Open();
    ASSERT_NE(nullptr, frame);
    takeOver(*frame, false);
    EXPECT_FALSE(frame->IsOtherPageMade());
    EXPECT_EQ(frame->BuildTransaction(), madeAtOnce);
    // Its page shows what was kept.
    frame->GetNotebook()->SetSelection(1);
    EXPECT_EQ("kos@szkola.example", frame->GetEmailPanel()->address->GetValue());
    EXPECT_EQ(L"Miasto", wxDynamicCast(frame->FindField("ZAMIESZKANIE"), wxComboBox)->GetValue());
    EXPECT_EQ("Wiosna", frame->GetIntakeList()->GetValue());
    PressLearnerOk(*frame);
    const long id = frame->GetClientId();
    ASSERT_GT(id, 0);
    wxTheApp->ProcessIdle();
    const std::string client = std::to_string(id);
    EXPECT_EQ("137|2010-01-01|WKU Opole|SP 3|1",
              Scalar(("SELECT ZAMIESZKANIE || '|' || SZKOLA_NIZEJ_DATA || '|' || SW_WKU || '|' || "
                      "SZKOLA_NIZEJ_NAZWA || '|' || ZASW_LEKARZ FROM DANE_DOD WHERE ID_KLIENT = " +
                      client)
                         .c_str()));
}

// "Uczeń → Nowy" from the main window: after a window closes the next is
// made ahead while the program idles, and the next "Nowy" shows that one,
// the same as one made at the opening (texts, values, places, Tab order,
// focus); an intake or a dictionary item added meanwhile shows in it; a
// save from it sends what a fresh window sends and stores the learner.
TEST_F(AdultLearnerWindowTest, NewFromTheMainWindowShowsTheWindowMadeAheadAsAFreshOne)
{
    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    SecondEngineLoaded = true;
    const auto pump = []
    {
        for (int i = 0; i < 5; ++i)
        {
            wxYield();
            wxTheApp->ProcessIdle();
            wxMilliSleep(20);
        }
    };
    const auto waiting = []
    {
        TFUczenNowyCos* found = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* frame = dynamic_cast<TFUczenNowyCos*>(window);
                frame && !frame->IsShown() && !frame->IsBeingDeleted() && !wxPendingDelete.Member(frame))
                found = frame;
        return found;
    };
    bool focused = true;
    struct Seen
    {
        TFUczenNowyCos* frame = nullptr;
        std::string state, tab, focus;
    };
    // "Nowy", the window as shown, then its Tab walk from the control
    // focused at the opening.
    const auto open = [&](bool walk)
    {
        Seen seen;
        PickMenuCommand(*main, CmdPupilNew);
        seen.frame = wxDynamicCast(wxWindow::FindWindowByName(NewLearnerWindowName), TFUczenNowyCos);
        if (!seen.frame)
            return seen;
        pump();
        seen.state = WindowState(seen.frame);
        if (walk)
            focused = focused && ShowActive(*seen.frame);
        if (walk && focused)
        {
            pump();
            seen.focus = FieldName(wxWindow::FindFocus());
            seen.tab = Joined(TabCycle());
        }
        return seen;
    };
    const auto cancel = [&](TFUczenNowyCos* frame)
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_CANCEL);
        press.SetEventObject(frame);
        frame->ProcessWindowEvent(press);
        pump();
    };

    EXPECT_EQ(nullptr, waiting()) << "none made before the first";
    const Seen fresh = open(true);
    ASSERT_NE(nullptr, fresh.frame);
    EXPECT_EQ(nullptr, waiting()) << "none made while one is open";
    FillLearner(*fresh.frame, "Nowak", semester1);
    const wxString freshTransaction = fresh.frame->BuildTransaction();
    cancel(fresh.frame);
    TFUczenNowyCos* ahead = waiting();
    ASSERT_NE(nullptr, ahead);
    EXPECT_EQ(nullptr, wxWindow::FindWindowByName(NewLearnerWindowName));

    const Seen second = open(true);
    EXPECT_EQ(ahead, second.frame);
    EXPECT_EQ(fresh.state, second.state);
    EXPECT_EQ(fresh.focus, second.focus);
    EXPECT_EQ(fresh.tab, second.tab);
    // The save from the window made ahead.
    const Seen& saving = second;
    FillLearner(*saving.frame, "Nowak", semester1);
    EXPECT_EQ(freshTransaction, saving.frame->BuildTransaction());
    PressLearnerOk(*saving.frame);
    const long client = saving.frame->GetClientId();
    ASSERT_GT(client, 0);
    pump();
    EXPECT_EQ(
        "Nowak|Anna|6|" + std::to_string(semester1) + "|137|2010-01-01",
        Scalar(("SELECT o.NAZWISKO || '|' || o.IMIE || '|' || k.TYP || '|' || k.ID_KATEGORIA || '|' || "
                "d.ZAMIESZKANIE || '|' || d.SZKOLA_NIZEJ_DATA FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = "
                "k.ID_DANE JOIN DANE_DOD d ON d.ID_KLIENT = k.ID_KLIENT WHERE k.ID_KLIENT = " +
                std::to_string(client))
                   .c_str()));

    // An intake opened and a citizenship added, as their windows read them
    // anew, and a deposited document's type: the window made before shows
    // them all.
    ahead = waiting();
    ASSERT_NE(nullptr, ahead);
    // "Nabory": "Dodaj", the intake saved (no second engine here to take
    // the dictionaries it sends).
    SecondEngineLoaded = false;
    wxTEST_DIALOG(PickMenuCommand(*main, CmdRecruitments),
                  ExpectAnswered<TFNabory>(
                      [](TFNabory& list)
                      {
                          wxCommandEvent add(wxEVT_MENU, ListToolAdd);
                          list.ProcessWindowEvent(add);
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFNabor>(
                      [](TFNabor& editor)
                      {
                          editor.GetEnd()->SetValue(editor.GetStart()->GetDateTime());
                          editor.GetDescription()->SetValue(L"Jesień");
                          const bool saved = editor.Save();
                          EXPECT_TRUE(saved) << LastEngineMessage;
                          return saved ? wxID_OK : wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Dane naboru zostały dodane"));
    SecondEngineLoaded = true;
    TEngineQuery added;
    long id = 0;
    ASSERT_TRUE(added.SetId("<PARAMETR_NOWY GRUPA=\"OBYWATELSTWO\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Inna\" "
                            "WARTOSC_INT=\"0\"/>",
                            id, false));
    ASSERT_TRUE(added.SetId("<PARAMETR_NOWY GRUPA=\"DEPOZYT_TYP\" NAZWA=\"EL_LISTY\" "
                            "WARTOSC_TEKST=\"Świadectwo pracy\" WARTOSC_INT=\"0\"/>",
                            id, false));
    const Seen changed = open(false);
    ASSERT_NE(nullptr, changed.frame);
    EXPECT_NE(ahead, changed.frame) << "made before the intake";
    EXPECT_NE(wxNOT_FOUND, changed.frame->GetEnrolmentPanel()->intakeList->FindString(L"Jesień"));
    wxCheckedListCtrl* documents = changed.frame->GetDocumentList()->GetList();
    ASSERT_NE(nullptr, documents);
    bool listed = false;
    for (long row = 0; row < documents->GetItemCount(); ++row)
        listed = listed || documents->GetItemText(row, 1) == L"Świadectwo pracy";
    EXPECT_TRUE(listed);
    cancel(changed.frame);
    ahead = waiting();
    ASSERT_NE(nullptr, ahead);
    ASSERT_TRUE(LoadDictionaries());
    const Seen read = open(false);
    ASSERT_NE(nullptr, read.frame);
    EXPECT_NE(ahead, read.frame) << "made before the dictionaries were read";
    auto* citizenship = wxDynamicCast(read.frame->GetPersonPanel()->FindField("OBYWATELSTWO"), wxComboBox);
    ASSERT_NE(nullptr, citizenship);
    EXPECT_NE(wxNOT_FOUND, citizenship->FindString("Inna"));
    cancel(read.frame);

    SecondEngineLoaded = false;
    CloseTestMainWindow(main);
    config.Close();
    if (!focused)
        GTEST_SKIP() << "no input focus on this display: focus and Tab not compared";
}
} // namespace
