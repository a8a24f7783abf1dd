// "Uczeń/Import ze strony WWW" in the main window with the second engine
// library on the stand-in web site: a city's search keeps the typed
// surname's rows, "Wybierz" opens the adult-learner window filled from the
// enrolment's details, its save makes one learner linked to the enrolment
// and tells the site; the same enrolment is refused a second learner.
#include "BuildPaths.h"
#include "controls/wxXmlBoolComboBox.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineLibrary.h"
#include "core/LoadRecruitmentLists.h"
#include "core/LocalConfig.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "enrolment/LearnerRecordInstance.h"
#include "enrolment/TFUczenNowyCos.h"
#include "forms/TFOsoba.h"
#include "forms/TPEmail.h"
#include "forms/TPStudent.h"
#include "forms/TPUczen.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/StandInSite.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "web/TWWW_Lista.h"
#include "web/TWWW_Wyszukaj.h"

#include "controls/SessionDatePicker.h"
#include "controls/wxMaskedTextCtrl.h"
#include <gtest/gtest.h>
#include <memory>
#include <wx/combobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
void SetText(wxWindow* window, const wxString& value)
{
    ASSERT_NE(nullptr, window);
    if (auto* masked = wxDynamicCast(window, wxMaskedTextCtrl))
        masked->SetValue(value);
    else
        wxDynamicCast(window, wxTextCtrl)->ChangeValue(value);
}

class WebImportTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(site.Started());
        dates = std::make_unique<SessionDatesScope>("yyyy-mm-dd", wxDateTime::Today().Format("%Y-%m-%d"));
        // As the program at its start: the library next to the executable.
        ASSERT_TRUE(LoadSecondEngineLibrary());
        LocalSettings.webAddress = site.Address();
        LocalSettings.webCaFile = site.File("ca.pem");
        LocalSettings.webKey = StandInSite::Key();
        ConfigureSecondEngine();
        // The city branch the operator chooses and a group of adult learners.
        // As the group tree and the recruitment periods' window add them.
        TEngineQuery add;
        long city = 0;
        ASSERT_TRUE(add.SetId(
            L"<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Kraków\" PRZESTRZEN=\"GRUPA\"/>", city, false));
        ASSERT_TRUE(add.SetId(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"Semestr 1\" "
                                            "PRZESTRZEN=\"GRUPA\"/>",
                                            city),
                              semesterGroup, false));
        ASSERT_TRUE(add.ExecuteWrite("<OKRES TYP_AKCJI=\"ZAPIS\"><OKRES_NOWY DATA1=\"2026-02-01\" "
                                     "DATA2=\"2026-06-30\" OPIS=\"Wiosna\" BIEZACY=\"0\" TYP=\"4\"/></OKRES>",
                                     false));
        ASSERT_TRUE(LoadDictionaries());
        ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw>"
                                               "<NowyUczenUproszczone>1</NowyUczenUproszczone></OPCJE>"));
    }
    void TearDown() override
    {
        SystemOptions.LoadFromText("<OPCJE/>");
        dates.reset();
        if (wxWindow* open = wxWindow::FindWindowByName(NewLearnerWindowName))
            open->Destroy();
        wxTheApp->ProcessIdle();
        RealEngineTest::TearDown();
    }

    // The search dialog answered: city, surname, the days of the canned
    // enrolments, "Wyszukaj".
    static int Search(TWWW_Wyszukaj& search, const wxString& surname)
    {
        EXPECT_NE(wxNOT_FOUND, search.GetCityList()->FindString(L"Kraków"));
        search.GetCityList()->SetStringSelection(L"Kraków");
        search.GetSurnameField()->ChangeValue(surname);
        search.GetStartPicker()->SetValue(wxDateTime(1, wxDateTime::Dec, 2026));
        search.GetEndPicker()->SetValue(wxDateTime(31, wxDateTime::Dec, 2026));
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        search.ProcessWindowEvent(press);
        return search.GetReturnCode();
    }

    StandInSite site;
    std::unique_ptr<SessionDatesScope> dates;
    long semesterGroup = 0; // "Semestr 1" of Kraków
};

TEST_F(WebImportTest, AFoundEnrolmentBecomesOneLearnerAndTheSiteIsTold)
{
    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->BuildCommandBars();
    main->Show();

    long learner = 0;
    auto list = [&](TWWW_Lista& dialog) -> int
    {
        // Both Kowalskas of Kraków, namesakes kept; Nowak left out.
        wxXmlVirtListCtrl* rows = dialog.GetList();
        EXPECT_EQ(2, rows->GetItemCount());
        rows->SelectRow(0);
        EXPECT_EQ(101, rows->GetSelectedId());
        wxTEST_DIALOG(dialog.ImportSelected(),
                      BoxStartingWith(L"Kandydat zadeklarował wybór kierunku: Technik informatyk, 1"));
        EXPECT_EQ(1, dialog.GetImportsUnderWay());
        // A second import and closing wait for this one.
        wxTEST_DIALOG(dialog.ImportSelected(), BoxStartingWith(L"Rozpoczęto import innej osoby"));
        auto* frame = wxDynamicCast(wxWindow::FindWindowByName(NewLearnerWindowName), TFUczenNowyCos);
        EXPECT_NE(nullptr, frame);
        if (!frame)
            return wxID_CANCEL;
        EXPECT_TRUE(frame->IsWebImport());
        // The details filled the person.
        EXPECT_EQ("Kowalska",
                  wxDynamicCast(frame->GetPersonPanel()->FindField("NAZWISKO"), wxTextCtrl)->GetValue());
        TPStudent* enrolment = frame->GetEnrolmentPanel();
        enrolment->SetGroup(semesterGroup);
        enrolment->typeList->SetStringSelection(TypeTextOfPersonKind(6));
        enrolment->admissionDate->SetValue(BookingDate);
        SetText(frame->GetPersonPanel()->FindField("A_ULICA"), "Polna 1");
        SetText(frame->GetPersonPanel()->FindField("A_MIEJSCOWOSC"), L"Kraków");
        wxDynamicCast(frame->FindField("ZAMIESZKANIE"), wxComboBox)->SetStringSelection("Miasto");
        SetText(frame->FindField("SZKOLA_NIZEJ_DATA"), "2010");
        // The site gave a telephone: the consents are asked for.
        for (const char* consent : {"WYS_TELEFON", "WYS_SMS", "WYS_EMAIL"})
        {
            if (auto* choice = wxDynamicCast(frame->GetPersonPanel()->FindField(consent), wxComboBox))
                choice->SetStringSelection("Tak");
        }
        frame->GetEmailPanel()->consent->SetValueText("1");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(frame);
        frame->ProcessWindowEvent(ok);
        learner = frame->GetClientId();
        EXPECT_EQ(0, dialog.GetImportsUnderWay());
        return dialog.GetReturnCode();
    };
    wxTEST_DIALOG(PickMenuCommand(*main, CmdPupilWebImport),
                  ExpectAnswered<TWWW_Wyszukaj>(std::function<int(TWWW_Wyszukaj&)>(
                      [](TWWW_Wyszukaj& search) { return Search(search, " kowalska "); })),
                  ExpectAnswered<TWWW_Lista>(std::function<int(TWWW_Lista&)>(list)));
    wxTheApp->ProcessIdle();
    ASSERT_GT(learner, 0);
    EXPECT_EQ(nullptr, wxWindow::FindWindowByName(NewLearnerWindowName));
    EXPECT_EQ(std::to_string(learner) + "|Kowalska|Technik informatyk",
              Scalar("SELECT ID_KLIENT || '|' || NAZWISKO || '|' || KIERUNEK FROM SZK_WWW_ZAPIS_IMPORT "
                     "WHERE ID_ZAPIS = 101 AND SRW_ADRES = 2"));
    EXPECT_EQ("Kowalska", Scalar(("SELECT o.NAZWISKO FROM OSOBA o JOIN KLIENT k ON k.ID_DANE = o.ID_OSOBA "
                                  "WHERE k.ID_KLIENT = " +
                                  std::to_string(learner))
                                     .c_str()));
    const std::string told = "\"path\": \"/api/status_zmien\", \"body\": {\"id\": 101, \"status\": 2, "
                             "\"id_klient\": " +
                             std::to_string(learner) + "}";
    EXPECT_NE(site.Requests().find(told), std::string::npos) << site.Requests();

    // The same enrolment again: refused before any window opens.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdPupilWebImport),
                  ExpectAnswered<TWWW_Wyszukaj>(std::function<int(TWWW_Wyszukaj&)>(
                      [](TWWW_Wyszukaj& search) { return Search(search, "Kowalska"); })),
                  ExpectAnswered<TWWW_Lista>(std::function<int(TWWW_Lista&)>(
                      [](TWWW_Lista& dialog) -> int
                      {
                          dialog.GetList()->SelectRow(0);
                          wxTEST_DIALOG(dialog.ImportSelected(),
                                        BoxStartingWith(L"Ten zapis ze strony WWW został już przyjęty"));
                          EXPECT_EQ(0, dialog.GetImportsUnderWay());
                          EXPECT_EQ(nullptr, wxWindow::FindWindowByName(NewLearnerWindowName));
                          return wxID_CANCEL;
                      })));
    EXPECT_EQ("1", Scalar("SELECT COUNT(*) FROM SZK_WWW_ZAPIS_IMPORT"));

    // A surname without an enrolment keeps the search open.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdPupilWebImport),
                  ExpectAnswered<TWWW_Wyszukaj>(std::function<int(TWWW_Wyszukaj&)>(
                      [](TWWW_Wyszukaj& search)
                      {
                          wxTEST_DIALOG(Search(search, "Kowal"),
                                        BoxStartingWith(L"Brak zapisów zgodnych z podanymi warunkami"));
                          return wxID_CANCEL;
                      })));
    test::CloseTestMainWindow(main);
    config.Close();
}
} // namespace
