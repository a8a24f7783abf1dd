// The status dialogs on the real engine: a change with its reason and its
// undo leave the group history as before; the refusals; the ward's words and
// the resident's own actions and command.
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "core/TSessionOperator.h"
#include "enrolment/TFStatus.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include <array>
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
class StatusDialogTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        savedFormat = SessionDateFormat;
        savedBooking = BookingDate;
        SessionDateFormat = "yyyy-mm-dd";
        BookingDate = "2024-09-05";
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(12, 1, 1, 2, 'GRUPA', '1A');"
            "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) VALUES (1, 'Nowak', 'Ewa');"
            "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA, DATA1, DATA2) VALUES "
            "(101, 1, 3, 1, 12, '2023-09-01', '2023-09-01'), (102, 1, 10, 5, 12, '2023-09-01', '2024-01-01'),"
            "(103, 1, 16, 1, 12, '2023-09-01', '2023-09-01');"
            "INSERT INTO PARAMETR (ID_PARAMETR, GRUPA, ID_WLASNE, NAZWA, WARTOSC_TEKST) VALUES "
            "(900, 'ST_URLOP', 1, 'EL_LISTY', 'Zdrowotny')");
    }
    void TearDown() override
    {
        SessionDateFormat = savedFormat;
        BookingDate = savedBooking;
        RealEngineTest::TearDown();
    }

    static void Choose(TFStatus& dialog, const wxString& action)
    {
        const int at = dialog.GetActionList()->FindString(action);
        ASSERT_NE(at, wxNOT_FOUND) << action;
        dialog.GetActionList()->SetSelection(at);
        wxCommandEvent event(wxEVT_COMBOBOX, TFStatus::ID_ACTION);
        event.SetEventObject(dialog.GetActionList());
        dialog.ProcessWindowEvent(event);
    }

    static void PressOk(wxDialog& dialog)
    {
        wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
        event.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(event);
    }

    static wxArrayString Actions(TFStatus& dialog) { return dialog.GetActionList()->GetStrings(); }

    std::string History()
    {
        return Scalar(
            "SELECT group_concat(x, ' ') FROM (SELECT ID_OKRES || ':' || ID_KATEGORIA || ':' || STATUS "
            "|| ':' || DATA_OD AS x FROM SZK_KLIENT_KTG WHERE ID_KLIENT = 101 ORDER BY ID_OKRES)");
    }

    wxString savedFormat, savedBooking;
};
} // namespace

TEST_F(StatusDialogTest, LeaveWithReasonAndItsUndo)
{
    const std::string history = History();
    {
        TFStatus dialog(nullptr, wxID_ANY, wxEmptyString);
        dialog.BuildActions(101);
        EXPECT_EQ(dialog.GetStatusText()->GetLabel(), "Aktywny");
        EXPECT_EQ(Actions(dialog).size(), 8u);
        wxTEST_DIALOG(PressOk(dialog), BoxStartingWith("Nie wybrana akcja"));
        Choose(dialog, "Urlop");
        ASSERT_TRUE(dialog.GetReasonBox()->IsEnabled());
        dialog.GetReasonBox()->SelectId(900);
        dialog.GetDateField()->SetValue("2024-09-06");
        wxTEST_DIALOG(PressOk(dialog), BoxStartingWith(L"Data nie może być poźniejsza"));
        dialog.GetDateField()->SetValue("2024-09-05");
        wxTEST_DIALOG(PressOk(dialog), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("change question"));
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    }
    EXPECT_EQ(Scalar("SELECT STATUS || '|' || DATA2 || '|' || OPIS FROM KLIENT WHERE ID_KLIENT = 101"),
              "10|2024-09-05|Zdrowotny");
    EXPECT_NE(History(), history);

    TFStatus dialog(nullptr, wxID_ANY, wxEmptyString);
    dialog.BuildActions(101);
    EXPECT_EQ(dialog.GetStatusText()->GetLabel(), "Urlop");
    Choose(dialog, L"Cofnięcie zapisu urlopu");
    EXPECT_FALSE(dialog.GetDateField()->IsEnabled());
    wxTEST_DIALOG(PressOk(dialog), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("undo question"));
    EXPECT_EQ(Scalar("SELECT STATUS || '|' || DATA2 FROM KLIENT WHERE ID_KLIENT = 101"), "1|2023-09-01");
    EXPECT_EQ(History(), history);
}

TEST_F(StatusDialogTest, WardWordsAndResidentActions)
{
    TFStatusWychowanek ward(nullptr, wxID_ANY, wxEmptyString);
    ward.BuildActions(102);
    EXPECT_EQ(ward.GetTitle(), L"Status wychowanka");
    EXPECT_EQ(ward.GetStatusText()->GetLabel(), L"Wydalony ze szkoły");
    const wxArrayString wardActions = Actions(ward);
    EXPECT_NE(wardActions.Index(L"Cofnięcie wydalenia ze przedszkola"), wxNOT_FOUND);
    EXPECT_NE(wardActions.Index(L"Powtórne przyjęcie do przedszkola"), wxNOT_FOUND);

    TFStatusMieszkaniec resident(nullptr, wxID_ANY, wxEmptyString);
    resident.BuildActions(103);
    EXPECT_EQ(resident.GetTitle(), L"Status mieszkańca");
    const wxArrayString expected{
        4, std::array<wxString, 4>{"Skreślony z listy", "Rezygnacja", "Zmiana daty", L"Cofnięcie przyjęcia"}
               .data()};
    EXPECT_EQ(Actions(resident), expected);
    Choose(resident, "Rezygnacja");
    EXPECT_FALSE(resident.GetReasonBox()->IsEnabled());
    wxTEST_DIALOG(PressOk(resident), ExpectAnswered<wxMessageDialog>(
                                         [](wxMessageDialog& box)
                                         {
                                             EXPECT_EQ(box.GetMessage(),
                                                       L"Czy zmienić status na: Rezygnacja?");
                                             return wxID_YES;
                                         }));
    EXPECT_EQ(Scalar("SELECT STATUS FROM KLIENT WHERE ID_KLIENT = 103"), "6");
}
