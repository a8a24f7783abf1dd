// The status dialogs on the real engine: a change with its reason and its
// undo leave the group history as before; the refusals; the ward's words and
// the resident's own actions and command.
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "enrolment/TFStatus.h"
#include "enrolment/TFStudent.h"
#include "forms/TPUwagi.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include <array>
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Runs the status dialogs against a real engine and reads the outcome back with SQL. SetUp makes
// one group and three people in it, and keeps their ids for the tests. A test hands an id to
// BuildActions, which fills the dialog from the saved status, then picks an action with Choose and
// confirms with PressOk. Both helpers send the events themselves, and the boxes that follow are
// answered by wxTEST_DIALOG. The date format and booking day are program-wide settings, so they
// are saved first and put back afterwards.
class StatusDialogTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be looked for here before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        savedFormat = SessionDateFormat;
        savedBooking = BookingDate;
        SessionDateFormat = "yyyy-mm-dd";
        // The latest day the leave test may use: 2024-09-05 is accepted and 2024-09-06 refused.
        BookingDate = "2024-09-05";
        // A pupil, a ward expelled on 2024-01-01 and a resident of group 1A,
        // saved by their record windows' transactions; a leave reason of its
        // choice list.
        const long group = AddGroupThroughDialog(1, "1A");
        const wxString admitted = wxString::Format(
            "ID_KATEGORIA=\"%ld\" STATUS=\"1\" DATA1=\"2023-09-01\" DATA2=\"2023-09-01\"", group);
        // Only the pupil gets an OPIS, so the leave test can tell whether a status change or its
        // undo touches the remarks.
        pupil = AddPersonThroughCommand("UCZEN", "Nowak", "Ewa", "TYP=\"3\" OPIS=\"Zdolna\" " + admitted);
        ward = AddPersonThroughCommand("WYCHOWANEK", "Nowak", "Ewa", "TYP=\"10\" " + admitted);
        resident = AddPersonThroughCommand("MIESZKANIEC", "Nowak", "Ewa", "TYP=\"16\" " + admitted);
        // A zero id means the person was not saved. The ward's id goes into the next command, so
        // the setup must stop here.
        ASSERT_TRUE(pupil && ward && resident);
        ASSERT_TRUE(EngineExecuteWrite(FormatCommand(
            "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"5\" DATA2=\"2024-01-01\" STAT_OPIS=\"0\"/>",
            ward)));
        // The new row's id lands in reason. The leave test selects the reason by this id and
        // expects the same number in STAT_OPIS.
        ASSERT_TRUE(
            EngineSetId("<PARAMETR_NOWY GRUPA=\"ST_URLOP\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Zdrowotny\" "
                        "WARTOSC_INT=\"0\"/>",
                        reason, false));
    }
    void TearDown() override
    {
        SessionDateFormat = savedFormat;
        BookingDate = savedBooking;
        RealEngineTest::TearDown();
    }

    // SetSelection sends no event in wxWidgets, so the combo box event is sent by hand. Without it
    // the dialog would not react to the action, for instance by enabling the reason box. An
    // unknown action fails the test but returns only from this helper.
    static void Choose(TFStatus& dialog, const wxString& action)
    {
        const int at = dialog.GetActionList()->FindString(action);
        ASSERT_NE(at, wxNOT_FOUND) << action;
        dialog.GetActionList()->SetSelection(at);
        wxCommandEvent event(wxEVT_COMBOBOX, TFStatus::ID_ACTION);
        event.SetEventObject(dialog.GetActionList());
        dialog.ProcessWindowEvent(event);
    }

    // The handler runs inside ProcessWindowEvent, so a message or question it opens appears before
    // this returns. That is why the call can be wrapped in wxTEST_DIALOG.
    static void PressOk(wxDialog& dialog)
    {
        wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
        event.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(event);
    }

    static wxArrayString Actions(TFStatus& dialog) { return dialog.GetActionList()->GetStrings(); }

    // Flattens the pupil's group periods into one string that two snapshots can be compared by. A
    // period 4 in group 2 with status 1 from 2023-09-01 reads "4:2:1:2023-09-01". The inner ORDER
    // BY keeps the rows in period order, and a row with a NULL column would drop out, since ||
    // then gives NULL.
    std::string History()
    {
        const std::string sql =
            "SELECT group_concat(x, ' ') FROM (SELECT ID_OKRES || ':' || ID_KATEGORIA || ':' || STATUS "
            "|| ':' || DATA_OD AS x FROM SZK_KLIENT_KTG WHERE ID_KLIENT = " +
            std::to_string(pupil) + " ORDER BY ID_OKRES)";
        return Scalar(sql.c_str());
    }

    wxString savedFormat, savedBooking;
    long pupil = 0, ward = 0, resident = 0, reason = 0;
};
} // namespace

TEST_F(StatusDialogTest, LeaveWithReasonAndItsUndo)
{
    // Taken before the change: the history must differ from it after the leave and equal it again
    // after the undo.
    const std::string history = History();
    {
        TFStatus dialog(nullptr, wxID_ANY, wxEmptyString);
        dialog.BuildActions(pupil);
        EXPECT_EQ(dialog.GetStatusText()->GetLabel(), "Aktywny");
        EXPECT_EQ(Actions(dialog).size(), 8u);
        // Nothing is chosen yet, so OK gives a message and the same dialog stays in use for the
        // next steps.
        wxTEST_DIALOG(PressOk(dialog), BoxStartingWith("Nie wybrana akcja"));
        Choose(dialog, "Urlop");
        ASSERT_TRUE(dialog.GetReasonBox()->IsEnabled());
        dialog.GetReasonBox()->SelectId(reason);
        // One day after the booking day. The equal date tried next passes, so the limit includes
        // the booking day itself.
        dialog.GetDateField()->SetValue("2024-09-06");
        wxTEST_DIALOG(PressOk(dialog), BoxStartingWith(L"Data nie może być poźniejsza"));
        dialog.GetDateField()->SetValue("2024-09-05");
        wxTEST_DIALOG(PressOk(dialog), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("change question"));
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    }
    // The reason is the status's own; the remarks typed in the record stay.
    EXPECT_EQ(Scalar(("SELECT STATUS || '|' || DATA2 || '|' || STAT_OPIS || '|' || OPIS FROM KLIENT WHERE "
                      "ID_KLIENT = " +
                      std::to_string(pupil))
                         .c_str()),
              "10|2024-09-05|" + std::to_string(reason) + "|Zdolna");
    EXPECT_NE(History(), history);
    {
        TFStudent record(nullptr, wxID_ANY, wxEmptyString);
        ASSERT_TRUE(record.LoadClient(pupil));
        EXPECT_EQ(record.GetRemarksPanel()->GetText(), "Zdolna");
    }
    // The client's page puts the reason's text in brackets after the status name, and shows the
    // remarks as well.
    TEngineQuery page;
    ASSERT_TRUE(page.Execute(FormatCommand("<KLIENT_HDANE ID_KLIENT=\"%ld\"/>", pupil)));
    EXPECT_NE(page.GetText().Find("Urlop (Zdrowotny)"), wxNOT_FOUND) << page.GetText();
    EXPECT_NE(page.GetText().Find("Zdolna"), wxNOT_FOUND);

    // A new dialog, so that its status and reason come from what the first one saved.
    TFStatus dialog(nullptr, wxID_ANY, wxEmptyString);
    dialog.BuildActions(pupil);
    EXPECT_EQ(dialog.GetStatusText()->GetLabel(), "Urlop");
    EXPECT_EQ(dialog.GetReasonLabel()->GetLabel(), "Zdrowotny");
    Choose(dialog, L"Cofnięcie zapisu urlopu");
    // The undo asks for no date: DATA2 goes back to 2023-09-01, the day of admission.
    EXPECT_FALSE(dialog.GetDateField()->IsEnabled());
    wxTEST_DIALOG(PressOk(dialog), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("undo question"));
    EXPECT_EQ(
        Scalar(
            ("SELECT STATUS || '|' || DATA2 FROM KLIENT WHERE ID_KLIENT = " + std::to_string(pupil)).c_str()),
        "1|2023-09-01");
    EXPECT_EQ(
        Scalar(("SELECT STAT_OPIS || '|' || OPIS FROM KLIENT WHERE ID_KLIENT = " + std::to_string(pupil))
                   .c_str()),
        "0|Zdolna");
    // The period ids are part of the string, so an undo that left an extra period or made a
    // replacement one would fail here.
    EXPECT_EQ(History(), history);
}

TEST_F(StatusDialogTest, WardWordsAndResidentActions)
{
    TFStatusWychowanek wardDialog(nullptr, wxID_ANY, wxEmptyString);
    wardDialog.BuildActions(ward);
    EXPECT_EQ(wardDialog.GetTitle(), L"Status wychowanka");
    EXPECT_EQ(wardDialog.GetStatusText()->GetLabel(), L"Wydalony ze szkoły");
    const wxArrayString wardActions = Actions(wardDialog);
    EXPECT_NE(wardActions.Index(L"Cofnięcie wydalenia ze przedszkola"), wxNOT_FOUND);
    EXPECT_NE(wardActions.Index(L"Powtórne przyjęcie do przedszkola"), wxNOT_FOUND);

    TFStatusMieszkaniec residentDialog(nullptr, wxID_ANY, wxEmptyString);
    residentDialog.BuildActions(resident);
    EXPECT_EQ(residentDialog.GetTitle(), L"Status mieszkańca");
    // The pointer and count constructor copies the four strings before the temporary array dies.
    // The comparison is exact, so a missing, additional or reordered action fails.
    const wxArrayString expected{
        4, std::array<wxString, 4>{"Skreślony z listy", "Rezygnacja", "Zmiana daty", L"Cofnięcie przyjęcia"}
               .data()};
    EXPECT_EQ(Actions(residentDialog), expected);
    Choose(residentDialog, "Rezygnacja");
    EXPECT_FALSE(residentDialog.GetReasonBox()->IsEnabled());
    // The step reads the box's text before answering, so the whole question is checked and not
    // just that one appeared.
    wxTEST_DIALOG(PressOk(residentDialog), ExpectAnswered<wxMessageDialog>(
                                               [](wxMessageDialog& box)
                                               {
                                                   EXPECT_EQ(box.GetMessage(),
                                                             L"Czy zmienić status na: Rezygnacja?");
                                                   return wxID_YES;
                                               }));
    EXPECT_EQ(Scalar(("SELECT STATUS FROM KLIENT WHERE ID_KLIENT = " + std::to_string(resident)).c_str()),
              "6");
}
