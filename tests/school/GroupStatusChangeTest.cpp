// The bulk status change of a group: loading pupils and reasons, the actions'
// effect on the inputs, validation, the command sent per ticked pupil, each
// row's result, and one run against the real engine.
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/TSessionOperator.h"
#include "school/GroupStatusChangeOpeners.h"
#include "school/TFGrupaZmStatus.h"
#include "school/TFPGrupaZmStatus.h"
#include "tests/school/BulkStatusTestSupport.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/PupilThroughForm.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Builds the engine's pupil list from an id and a full name split at the first space: "Nowak Ewa"
// gives NAZWISKO "Nowak" and IMIE "Ewa". No pupils gives a table with its columns and no rows.
wxString PupilTable(const std::vector<std::pair<long, wxString>>& pupils)
{
    std::vector<std::vector<wxString>> rows;
    for (const auto& [id, names] : pupils)
        rows.push_back({wxString::Format("%ld", id), names.BeforeFirst(' '), names.AfterFirst(' ')});
    return BulkTableAnswer(wxSplit("ID_KLIENT,NAZWISKO,IMIE", ','), rows);
}

// Positions of the pupils' actions.
enum
{
    // These are zero-based places in the action list, not the engine's status codes: kStruckOff is
    // 0 but sends STATUS 4, and kLeave is 5 but has the id 10. The wards' dialog has a different
    // list, so they do not apply there.
    kStruckOff = 0,
    kExpelled = 1,
    kResigned = 2,
    kGraduate = 3,
    kFinished = 4,
    kLeave = 5,
    kDateChange = 6,
    kUndo = 7,
};

// Runs the dialog against a scripted engine. The count kept in loaded separates the six loading
// commands from those of a run, so that Sent() can be compared with the run's commands alone.
class GroupStatusChangeTest : public BulkStatusTestBase
{
protected:
    // The booking date 2024-09-05 is what the date field starts with and also the latest date the
    // dialog accepts, so the dates in the cases below are chosen around it.
    GroupStatusChangeTest() : BulkStatusTestBase("yyyy-mm-dd", "2024-09-05") {}

    // The pupils' answer, then the five reason lists: two struck-off
    // reasons, one resignation reason, the others empty.
    void ScriptLoad(const wxString& pupils)
    {
        // The order follows the dialog's own queries, pupils first and then the reason groups.
        // Reason ids matter later: index 1 of the struck-off list is 901, the value expected in
        // STAT_OPIS.
        engine.Expect("STUDENT_LISTA", pupils)
            .Expect("ST_SKRESL", BulkReasonTable({{900, "Nieobecności"}, {901, "Zachowanie"}}))
            .Expect("ST_WYDAL", BulkReasonTable({}))
            .Expect("ST_ZREZYG", BulkReasonTable({{910, "Przeprowadzka"}}))
            .Expect("ST_UKON", BulkReasonTable({}))
            .Expect("ST_URLOP", BulkReasonTable({}));
    }

    // Puts 101, 102 and 103 in rows 0, 1 and 2. A failed ASSERT in here leaves only this helper,
    // not the test that called it.
    void Load(TFGrupaZmStatus& dialog)
    {
        ScriptLoad(PupilTable({{101, "Nowak Ewa"}, {102, "Zając Jan"}, {103, "Łukasik Ola"}}));
        dialog.LoadGroup(12);
        ASSERT_TRUE(engine.ScriptDone());
        // Taken after the last loading query; set any earlier, some of the loading commands would
        // count as sent by the run.
        loaded = engine.Commands().size();
    }

    // Only the selection moves and no event is raised, so the dialog has to pick the reason up
    // from the box when the run starts.
    static void ChooseReason(TFGrupaZmStatus& dialog, int index)
    {
        dialog.GetReasonBox()->SetSelection(index);
    }

    // Column 1 holds the numbered name, column 2 the result of the run and column 3 the engine's
    // description.
    static wxString Cell(TFGrupaZmStatus& dialog, long row, int column)
    {
        return dialog.GetPupilList()->GetItemText(row, column);
    }
};

TEST_F(GroupStatusChangeTest, LoadsPupilsReasonsAndActions)
{
    TFGrupaZmStatus dialog(nullptr);
    Load(dialog);
    const std::vector<wxString> commands = engine.Commands();
    // One pupil list and five reason lists; the fatal check protects the indexing up to
    // commands[5] below.
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands[0], "<TRANSAKCJA TYP=\"STUDENT_LISTA\"><ID_KATEGORIA WARTOSC=\"12\"/>"
                           "<STATUS WARTOSC=\"1\"/><RODZAJ_LISTY WARTOSC=\"3\"/></TRANSAKCJA>");
    EXPECT_EQ(commands[1], "<PARAMETR_LISTA GRUPA=\"ST_SKRESL\" STATUS=\"1\"/>");
    EXPECT_EQ(commands[5], "<PARAMETR_LISTA GRUPA=\"ST_URLOP\" STATUS=\"1\"/>");

    EXPECT_EQ(dialog.GetTitle(), wxString(L"Zmiana statusu uczniów"));
    wxCheckedListCtrl* list = dialog.GetPupilList();
    ASSERT_EQ(list->GetItemCount(), 3);
    // The running number is part of the cell's text, so the pupil is identified by the item data
    // and not by the row's label.
    EXPECT_EQ(Cell(dialog, 0, 1), "1. Nowak Ewa");
    EXPECT_EQ(Cell(dialog, 2, 1), wxString(L"3. Łukasik Ola"));
    EXPECT_EQ(list->GetItemData(1), 102u);
    EXPECT_EQ(list->GetCheckedCount(), 0);

    // Nothing chosen, the booking date ready, the reason box off with its empty item.
    wxComboBoxId* actions = dialog.GetActionList();
    ASSERT_EQ(actions->GetCount(), 8u);
    EXPECT_EQ(actions->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(actions->GetString(7), wxString(L"Cofnięcie przyjęcia do szkoły"));
    // Position 5 is the leave action, whose id differs from its position; code that needs the
    // status has to go through the id.
    EXPECT_EQ(actions->IdAt(5), 10);
    EXPECT_TRUE(dialog.GetDateField()->IsEnabled());
    EXPECT_EQ(dialog.GetDateField()->GetEnteredText(), "2024-09-05");
    EXPECT_FALSE(dialog.GetReasonBox()->IsEnabled());
    EXPECT_EQ(dialog.GetReasonBox()->GetCount(), 1u);
}

TEST_F(GroupStatusChangeTest, EmptyGroupSaysSoAndCannotRun)
{
    TFGrupaZmStatus dialog(nullptr);
    ScriptLoad(PupilTable({}));
    // The message box opens during LoadGroup itself, so the load has to run inside wxTEST_DIALOG.
    wxTEST_DIALOG(dialog.LoadGroup(12), ExpectBox("Lista osob jest pusta", L"Błąd"));
    EXPECT_EQ(dialog.GetPupilList()->GetItemCount(), 0);
    EXPECT_EQ(dialog.GetActionList()->GetCount(), 8u) << "the dialog is ready all the same";

    // Load() was not used here, so the mark that separates loading from running is set by hand.
    loaded = engine.Commands().size();
    // An action is chosen and the booking date is already filled in, which leaves the missing tick
    // as the only reason to refuse.
    Choose(dialog, kLeave);
    wxTEST_DIALOG(PressOk(dialog), ExpectBox(L"Nie zaznaczono żadnej osoby na liście", L"Błąd"));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GroupStatusChangeTest, FailedReasonListLeavesItsBoxOff)
{
    TFGrupaZmStatus dialog(nullptr);
    // Only the first reason list fails. The script still holds answers for the other four, as one
    // error is not expected to end the loading.
    engine.Expect("STUDENT_LISTA", PupilTable({{101, "Nowak Ewa"}}))
        .Expect("ST_SKRESL", ErrAnswer("Brak tabeli"))
        .Expect("ST_WYDAL", BulkReasonTable({}))
        .Expect("ST_ZREZYG", BulkReasonTable({}))
        .Expect("ST_UKON", BulkReasonTable({}))
        .Expect("ST_URLOP", BulkReasonTable({}));
    wxTEST_DIALOG(dialog.LoadGroup(12), ExpectBox("Brak tabeli", L"Błąd"));
    Choose(dialog, kStruckOff);
    EXPECT_FALSE(dialog.GetReasonBox()->IsEnabled());
    // The id 0 stands for no reason, the same value the commands carry as STAT_OPIS="0".
    EXPECT_EQ(dialog.GetReasonBox()->GetSelectedId(), 0);
}

TEST_F(GroupStatusChangeTest, ActionsSetTheDateAndReasonInputs)
{
    TFGrupaZmStatus dialog(nullptr);
    Load(dialog);
    wxMaskedTextCtrl* date = dialog.GetDateField();
    wxXmlComboBox* reason = dialog.GetReasonBox();

    // Date change and undo use no reason: the box keeps its one empty item.
    Choose(dialog, kDateChange);
    // The box is enabled here although it offers nothing but its empty item, unlike after loading,
    // when the same single item sits in a disabled box.
    EXPECT_TRUE(reason->IsEnabled());
    EXPECT_EQ(reason->GetCount(), 1u);
    EXPECT_EQ(date->GetEnteredText(), "2024-09-05");

    Choose(dialog, kUndo);
    EXPECT_FALSE(date->IsEnabled());
    // Undo clears the date as well as locking the field, so the next action that needs a date has
    // to fill it in again.
    EXPECT_EQ(date->GetEnteredText(), "");

    // A status after the undo gets its date back; its reasons are offered.
    Choose(dialog, kStruckOff);
    EXPECT_TRUE(date->IsEnabled());
    EXPECT_EQ(date->GetEnteredText(), "2024-09-05");
    ASSERT_EQ(reason->GetCount(), 2u);
    EXPECT_TRUE(reason->IsEnabled());
    EXPECT_EQ(reason->GetString(1), "Zachowanie");

    // A typed date stays while statuses are switched.
    date->SetValue("2024-09-01");
    // The typed 2024-09-01 differs from the booking date, so a refill on every change of action
    // would show up here.
    Choose(dialog, kResigned);
    EXPECT_EQ(date->GetEnteredText(), "2024-09-01");
    EXPECT_EQ(reason->GetString(0), "Przeprowadzka");

    // Without reasons (graduate, or an empty list) the box is off.
    Choose(dialog, kGraduate);
    EXPECT_FALSE(reason->IsEnabled());
    Choose(dialog, kLeave);
    EXPECT_FALSE(reason->IsEnabled());
    // Leave got an empty answer from the script, so switching to it must also remove the
    // resignation reason shown before.
    EXPECT_EQ(reason->GetCount(), 0u);
}

TEST_F(GroupStatusChangeTest, ValidationStopsARunWithItsMessage)
{
    struct Case
    {
        const char* name;
        // Without a value no action is chosen at all, which leaves the list as loading left it,
        // with nothing selected.
        std::optional<int> action;
        // A "-" clears the field, which an empty string cannot express because it already means
        // leaving the date alone.
        wxString date; // empty: the booking date stays
        bool tick;
        wxString message; // empty: the run goes on to the question
    };
    // Each refused case breaks a single rule, so its message can only come from that check. The
    // limit is inclusive: 2024-09-06 is refused against the booking date 2024-09-05, while
    // 2024-09-05 itself passes, and undo passes with its date field cleared.
    const Case cases[] = {
        {"empty date", kLeave, "-", true, L"Nie określona data"},
        {"day after the booking date", kLeave, "2024-09-06", true,
         L"Data nie może być poźniejsza niż data operacji"},
        {"no action", std::nullopt, "", true, "Nie wybrana akcja"},
        {"nobody ticked", kLeave, "", false, L"Nie zaznaczono żadnej osoby na liście"},
        {"the booking date itself", kLeave, "2024-09-05", true, ""},
        {"undo without a date", kUndo, "", true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TFGrupaZmStatus dialog(nullptr);
        // Every case gets a new dialog and a newly scripted load, so no tick, date or action
        // carries over from the previous one.
        Load(dialog);
        if (c.action)
            Choose(dialog, *c.action);
        if (c.date == "-")
            dialog.GetDateField()->SetValue(wxString());
        else if (!c.date.empty())
            dialog.GetDateField()->SetValue(c.date);
        if (c.tick)
            dialog.GetPupilList()->Check(0);
        if (c.message.empty())
        {
            // Passing the checks brings the question; No sends nothing.
            wxTEST_DIALOG(PressOk(dialog), wxExpectModal<wxMessageDialog>(wxID_NO));
        }
        else
        {
            wxTEST_DIALOG(PressOk(dialog), ExpectBox(c.message, L"Błąd"));
        }
        EXPECT_TRUE(Sent().empty());
        // A refused or declined run leaves OK enabled, so the input can be corrected and tried
        // again.
        EXPECT_TRUE(dialog.GetOkButton()->IsEnabled());
    }
}

TEST_F(GroupStatusChangeTest, EachActionSendsItsCommandForEveryTickedPupil)
{
    struct Case
    {
        const char* name;
        // Two actions in a row test what is left over from the first: the reason is picked under
        // the first action and the second one runs.
        std::vector<int> actions; // chosen in turn, the last one runs
        int reasonIndex;          // -1: none chosen
        wxString question;
        int answer;
        wxString command; // with %ld for the pupil; empty: nothing sent
    };
    // STATUS_POPRZ is 1 throughout, the status the pupils were listed with. Date change sends that
    // same 1 as STATUS and only moves the date. Graduate and date change both send STAT_OPIS 0
    // although a struck-off reason was picked beforehand.
    const Case cases[] = {
        {"status with reason",
         {kStruckOff},
         1,
         L"Czy zmienić status na: Skreślony z listy?",
         wxID_YES,
         "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"4\" DATA2=\"2024-09-05\" STAT_OPIS=\"901\" "
         "STATUS_POPRZ=\"1\"/>"},
        {"status without reason",
         {kExpelled},
         -1,
         L"Czy zmienić status na: Wydalony ze szkoły?",
         wxID_YES,
         "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"5\" DATA2=\"2024-09-05\" STAT_OPIS=\"0\" "
         "STATUS_POPRZ=\"1\"/>"},
        {"graduate after a struck-off reason",
         {kStruckOff, kGraduate},
         0,
         L"Czy zmienić status na: Uzyskał status absolwenta?",
         wxID_YES,
         "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"7\" DATA2=\"2024-09-05\" STAT_OPIS=\"0\" "
         "STATUS_POPRZ=\"1\"/>"},
        {"date change",
         {kStruckOff, kDateChange},
         1,
         L"Czy zmienić datę?",
         wxID_YES,
         "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"1\" DATA2=\"2024-09-05\" STAT_OPIS=\"0\" "
         "STATUS_POPRZ=\"1\"/>"},
        {"undo",
         {kUndo},
         -1,
         L"Czy wykonać: \nCofnięcie przyjęcia do szkoły?",
         wxID_YES,
         "<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS_POPRZ=\"1\" />"},
        {"status refused", {kLeave}, -1, L"Czy zmienić status na: Urlop?", wxID_NO, ""},
        {"date change refused", {kDateChange}, -1, L"Czy zmienić datę?", wxID_NO, ""},
        {"undo refused", {kUndo}, -1, L"Czy wykonać: \nCofnięcie przyjęcia do szkoły?", wxID_NO, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TFGrupaZmStatus dialog(nullptr);
        Load(dialog);
        for (int action : c.actions)
        {
            Choose(dialog, action);
            // The reason is chosen only after the first action. For struck off then graduate,
            // index 0 picks reason 900, and the expected STAT_OPIS of 0 shows that the switch
            // dropped it.
            if (c.reasonIndex >= 0 && action == c.actions.front())
                ChooseReason(dialog, c.reasonIndex);
        }
        dialog.GetPupilList()->Check(0);
        // Rows 0 and 2 are ticked with a gap between them, so a run that took the first two rows
        // instead of the ticked ones would send 102 and fail.
        dialog.GetPupilList()->Check(2);
        // Installed only after Load, whose queries need the scripted tables and not a plain OK.
        engine.SetResponder([](const wxString&) { return OkAnswer(); });
        wxTEST_DIALOG(PressOk(dialog), ExpectBox(c.question, "Pytanie", c.answer));
        // Removed again before the next case loads its pupils and reasons from the script.
        engine.SetResponder(nullptr);

        const std::vector<wxString> sent = Sent();
        if (c.command.empty())
        {
            EXPECT_TRUE(sent.empty());
            // Declining the question must not turn the dialog into a report: OK and the action
            // list stay usable and the other button still reads "Anuluj".
            EXPECT_TRUE(dialog.GetOkButton()->IsEnabled());
            EXPECT_TRUE(dialog.GetActionList()->IsEnabled());
            EXPECT_EQ(dialog.GetCancelButton()->GetLabel(), "Anuluj");
            continue;
        }
        ASSERT_EQ(sent.size(), 2u);
        // The pupil ids are written as long literals because the command's placeholder is %ld and
        // wxString::Format checks the argument types.
        EXPECT_EQ(sent[0], wxString::Format(c.command, 101L));
        EXPECT_EQ(sent[1], wxString::Format(c.command, 103L));
        EXPECT_EQ(Cell(dialog, 0, 2), "OK");
        EXPECT_EQ(Cell(dialog, 1, 2), "") << "an unticked pupil is left alone";
    }
}

TEST_F(GroupStatusChangeTest, EachRowShowsItsResultAndNoSecondRunStarts)
{
    TFGrupaZmStatus dialog(nullptr);
    Load(dialog);
    Choose(dialog, kLeave);
    dialog.GetPupilList()->CheckAll(true);
    // The failure sits in the middle on purpose: 103 still has to be sent after 102 is refused.
    // The answers also carry a CDATA section and an escaped ampersand, to show that descriptions
    // reach the list as plain text.
    engine.Expect("ID_KLIENT=\"101\"", BulkOkWithDesc("<![CDATA[Zmieniono <status>]]>"))
        .Expect("ID_KLIENT=\"102\"", ErrAnswer("Niepoprawna data &amp; status"))
        .Expect("ID_KLIENT=\"103\"", BulkOkWithDesc(""));
    wxTEST_DIALOG(PressOk(dialog), ExpectBox(L"Czy zmienić status na: Urlop?", "Pytanie", wxID_YES));
    EXPECT_TRUE(engine.ScriptDone());

    EXPECT_EQ(Cell(dialog, 0, 2), "OK");
    EXPECT_EQ(Cell(dialog, 0, 3), "Zmieniono <status>");
    EXPECT_EQ(Cell(dialog, 1, 2), wxString(L"BŁĄD"));
    EXPECT_EQ(Cell(dialog, 1, 3), "Niepoprawna data & status");
    EXPECT_EQ(Cell(dialog, 2, 2), "OK");
    EXPECT_EQ(Cell(dialog, 2, 3), "");

    // A report now: inputs locked, Cancel closes, OK (or its key) runs nothing.
    EXPECT_FALSE(dialog.GetOkButton()->IsEnabled());
    EXPECT_EQ(dialog.GetCancelButton()->GetLabel(), "Zamknij");
    EXPECT_FALSE(dialog.GetActionList()->IsEnabled());
    EXPECT_FALSE(dialog.GetDateField()->IsEnabled());
    EXPECT_FALSE(dialog.GetReasonBox()->IsEnabled());
    // One pupil is ticked again, so a second run would have somebody to process and cannot stop
    // merely for lack of a tick.
    dialog.GetPupilList()->CheckAll(false);
    dialog.GetPupilList()->Check(1);
    // No answer is prepared for a dialog, because neither the button nor the menu event may get as
    // far as the question.
    PressOk(dialog);
    PressOk(dialog, wxEVT_MENU);
    // The three commands are those of the first run.
    EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(GroupStatusChangeTest, WritesOffRefuseEveryPupilWithoutSending)
{
    TFGrupaZmStatus dialog(nullptr);
    Load(dialog);
    Choose(dialog, kUndo);
    dialog.GetPupilList()->Check(0);
    dialog.GetPupilList()->Check(1);
    // Switched off only after loading and ticking, so the refusal is met while the run is writing
    // and not before it.
    WritesAllowed = false;
    // The question comes once for the run, but the refusal comes once per ticked pupil, hence two
    // equal boxes for two ticks.
    wxTEST_DIALOG(PressOk(dialog),
                  ExpectBox(L"Czy wykonać: \nCofnięcie przyjęcia do szkoły?", "Pytanie", wxID_YES),
                  ExpectBox("Zapis do bazy danych nie jest możliwy", L"Błąd"),
                  ExpectBox("Zapis do bazy danych nie jest możliwy", L"Błąd"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Cell(dialog, 0, 2), wxString(L"BŁĄD"));
    EXPECT_EQ(Cell(dialog, 1, 2), wxString(L"BŁĄD"));
    // The refusal text is shown in the box only; the row gets its error mark and an empty
    // description.
    EXPECT_EQ(Cell(dialog, 1, 3), "");
}

TEST_F(GroupStatusChangeTest, WardsHaveTheirHintActionsAndReasons)
{
    TFPGrupaZmStatus dialog(nullptr);
    // The wards' dialog derives from the pupils' one and sends the same loading queries, so the
    // same script serves it.
    Load(dialog);
    EXPECT_EQ(dialog.GetHint()->GetLabel(), wxString(L"Wybierz wychowanków którym chcesz zmienić status"));
    EXPECT_EQ(dialog.GetTitle(), wxString(L"Zmiana statusu uczniów"));
    wxComboBoxId* actions = dialog.GetActionList();
    ASSERT_EQ(actions->GetCount(), 4u);
    EXPECT_EQ(actions->GetString(1), wxString(L"Ukończył przedszkole"));
    EXPECT_EQ(actions->IdAt(3), 101);
    EXPECT_EQ(actions->GetSelection(), wxNOT_FOUND);

    // A resignation offers the resignation reasons.
    Choose(dialog, 0);
    ASSERT_EQ(dialog.GetReasonBox()->GetCount(), 1u);
    EXPECT_EQ(dialog.GetReasonBox()->GetString(0), "Przeprowadzka");
    ChooseReason(dialog, 0);
    dialog.GetPupilList()->Check(1);
    engine.Answer(OkAnswer());
    wxTEST_DIALOG(PressOk(dialog), ExpectBox(L"Czy zmienić status na: Zrezygnował?", "Pytanie", wxID_YES));
    // Row 1 is pupil 102, and the resignation's only reason has the id 910; both appear in the
    // single command sent.
    EXPECT_EQ(Sent(), std::vector<wxString>{"<KLIENT_ZMIEN_STATUS ID_KLIENT=\"102\" STATUS=\"6\" "
                                            "DATA2=\"2024-09-05\" STAT_OPIS=\"910\" STATUS_POPRZ=\"1\"/>"});
}

// Checks the shown dialog's kind and pupils, then closes it.
class ExpectStatusDialog : public wxExpectModalBase<TFGrupaZmStatus, ExpectStatusDialog>
{
public:
    ExpectStatusDialog(bool wards, long pupils) : wards(wards), pupils(pupils) {}

protected:
    // Called by the wxWidgets modal hook in place of showing the dialog; the returned id becomes
    // the result of ShowModal.
    int OnInvoked(TFGrupaZmStatus* dialog) const override
    {
        // A wards' dialog also matches the base type this class expects, so only the cast tells
        // the two kinds apart.
        EXPECT_EQ(dynamic_cast<TFPGrupaZmStatus*>(dialog) != nullptr, wards);
        EXPECT_EQ(dialog->GetGroupId(), 12);
        EXPECT_EQ(dialog->GetPupilList()->GetItemCount(), pupils);
        return wxID_CANCEL;
    }

private:
    bool wards;
    long pupils;
};

TEST_F(GroupStatusChangeTest, OpenersShowTheLoadedDialog)
{
    // The opener loads the group before it shows the dialog, so the answers must be in place
    // first. The two openers get one and two pupils, which keeps their loads distinguishable.
    ScriptLoad(PupilTable({{101, "Nowak Ewa"}}));
    wxTEST_DIALOG(ShowGroupStatusChange(nullptr, 12), ExpectStatusDialog(false, 1));
    ScriptLoad(PupilTable({{104, "Kos Adam"}, {105, "Wrona Iza"}}));
    wxTEST_DIALOG(ShowWardGroupStatusChange(nullptr, 12), ExpectStatusDialog(true, 2));
    EXPECT_TRUE(engine.ScriptDone());
}

// ---------------------------------------------------------------- real engine

class GroupStatusChangeRealEngineTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        savedFormat = SessionDateFormat;
        savedBooking = BookingDate;
        // Set before the windows are used, as the admission dates below are typed year first.
        SessionDateFormat = "yyyy-mm-dd";
        BookingDate = "2024-09-05";
        // A group with two active pupils and a candidate, added through their
        // windows; a struck-off reason as its choice list adds it.
        group = AddGroupThroughDialog(1, "1A");
        ewa = AddPupilThroughForm(nullptr, group, "2023-09-01", "Nowak", "Ewa");
        jan = AddPupilThroughForm(nullptr, group, "2023-09-01", wxString::FromUTF8("Zając"), "Jan");
        candidate = AddCandidateThroughForm(nullptr, group, "Kos", "Adam");
        // The helpers return the new ids, and a zero would mean that a pupil was not added.
        ASSERT_TRUE(ewa && jan && candidate);
        ASSERT_TRUE(
            EngineExecuteWrite(wxString::FromUTF8("<PARAMETR_NOWY GRUPA=\"ST_SKRESL\" NAZWA=\"EL_LISTY\" "
                                                  "WARTOSC_TEKST=\"Nieobecności\" WARTOSC_INT=\"0\"/>")));
    }

    // The listed pupils' "id:..." rows of the columns, in id order.
    std::string Pupils(const std::string& columns)
    {
        // The columns argument is an SQL expression joined after the id, so several columns need
        // their own || ':' || between them. A NULL in any of them makes the whole row NULL, and
        // group_concat drops it; a column that may be NULL needs coalesce.
        return Scalar(("SELECT group_concat(ID_KLIENT || ':' || " + columns +
                       ", ' ') FROM KLIENT WHERE ID_KLIENT IN (" + std::to_string(ewa) + ", " +
                       std::to_string(jan) + ")")
                          .c_str());
    }

    long group = 0, ewa = 0, jan = 0, candidate = 0;

    void TearDown() override
    {
        SessionDateFormat = savedFormat;
        BookingDate = savedBooking;
        RealEngineTest::TearDown();
    }

    wxString savedFormat, savedBooking;
};

TEST_F(GroupStatusChangeRealEngineTest, StrikesTwoPupilsOff)
{
    TFGrupaZmStatus dialog(nullptr);
    dialog.LoadGroup(group);
    wxCheckedListCtrl* list = dialog.GetPupilList();
    ASSERT_EQ(list->GetItemCount(), 2) << "only the active pupils are listed";
    EXPECT_EQ(list->GetItemText(0, 1), "1. Nowak Ewa");

    // Setting the selection raises no event in wxWidgets, so the combo box event is sent by hand;
    // without it the dialog would not offer the reasons of this action.
    dialog.GetActionList()->SetSelection(0);
    wxCommandEvent choose(wxEVT_COMBOBOX, TFGrupaZmStatus::ID_ACTION);
    dialog.ProcessWindowEvent(choose);
    ASSERT_EQ(dialog.GetReasonBox()->GetCount(), 1u);
    dialog.GetReasonBox()->SetSelection(0);
    // A date before the booking date of 2024-09-05, so it passes validation and can be told apart
    // from the default in the stored rows.
    dialog.GetDateField()->SetValue("2024-09-02");
    list->CheckAll(true);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    wxTEST_DIALOG(dialog.ProcessWindowEvent(ok),
                  ExpectBox(L"Czy zmienić status na: Skreślony z listy?", "Pytanie", wxID_YES));

    EXPECT_EQ(list->GetItemText(0, 2), "OK");
    EXPECT_EQ(list->GetItemText(1, 2), "OK");
    // STAT_OPIS stores the reason's parameter id, so its text is looked up for the comparison. The
    // coalesce keeps a pupil without a reason in the result, where the difference is then visible.
    EXPECT_EQ(
        Pupils(
            "STATUS || ':' || DATA2 || ':' || "
            "coalesce((SELECT r.WARTOSC_TEKST FROM PARAMETR r WHERE r.ID_PARAMETR = KLIENT.STAT_OPIS), '')"),
        std::to_string(ewa) + ":4:2024-09-02:Nieobecności " + std::to_string(jan) +
            ":4:2024-09-02:Nieobecności");
    // One history row per pupil, each keeping the former status 1.
    EXPECT_EQ(Scalar("SELECT count(*) FROM HISTORIA WHERE OPIS = 'Status' AND STATUS = 1"), "2");
}

// Another workstation strikes a listed pupil off while the dialog is open:
// the date change of the listed status is refused for that pupil alone,
// whose status stays as the other workstation set it.
TEST_F(GroupStatusChangeRealEngineTest, DateChangeSkipsAPupilWhoseStatusChangedMeanwhile)
{
    TFGrupaZmStatus dialog(nullptr);
    // The list is loaded before the other workstation writes, so the dialog still takes Jan for a
    // pupil with status 1.
    dialog.LoadGroup(group);
    wxCheckedListCtrl* list = dialog.GetPupilList();
    ASSERT_EQ(list->GetItemCount(), 2);
    ASSERT_TRUE(OtherWorkstation(FormatCommand(
        "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"4\" DATA2=\"2024-09-03\" STAT_OPIS=\"0\"/>", jan)));
    dialog.GetActionList()->SetSelection(6);
    wxCommandEvent choose(wxEVT_COMBOBOX, TFGrupaZmStatus::ID_ACTION);
    dialog.ProcessWindowEvent(choose);
    // This date differs from the 2024-09-03 written by the other workstation, so the stored value
    // tells whose change each pupil ended up with.
    dialog.GetDateField()->SetValue("2024-09-04");
    list->CheckAll(true);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    wxTEST_DIALOG(dialog.ProcessWindowEvent(ok), ExpectBox(L"Czy zmienić datę?", "Pytanie", wxID_YES));

    EXPECT_EQ(list->GetItemText(0, 2), "OK");
    EXPECT_EQ(list->GetItemText(1, 2), L"BŁĄD");
    EXPECT_TRUE(list->GetItemText(1, 3).StartsWith(kChangedByAnotherMessage)) << list->GetItemText(1, 3);
    // Ewa gets the new date with her status unchanged, while Jan keeps both the status 4 and the
    // date from the other workstation.
    EXPECT_EQ(Pupils("STATUS || ':' || DATA2"),
              std::to_string(ewa) + ":1:2024-09-04 " + std::to_string(jan) + ":4:2024-09-03");
}

TEST_F(GroupStatusChangeRealEngineTest, UndoesAnAdmissionAndShowsWhyOthersFail)
{
    const std::string history =
        "SELECT group_concat(ID_OKRES || ':' || ID_KATEGORIA || ':' || STATUS || ':' || DATA_OD, "
        "' ') FROM SZK_KLIENT_KTG WHERE ID_KLIENT = " +
        std::to_string(candidate);
    // Read while Adam is still a candidate, as the undo must bring back exactly these rows.
    const std::string before = Scalar(history.c_str());
    // Admits the candidate by giving him status 1, which also makes him the third pupil in the
    // list loaded next.
    ASSERT_TRUE(EngineExecuteWrite(FormatCommand(
        "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"1\" DATA2=\"2024-09-01\" STAT_OPIS=\"0\"/>",
        candidate)));
    TFGrupaZmStatus dialog(nullptr);
    dialog.LoadGroup(group);
    wxCheckedListCtrl* list = dialog.GetPupilList();
    ASSERT_EQ(list->GetItemCount(), 3);
    dialog.GetActionList()->SetSelection(7);
    wxCommandEvent choose(wxEVT_COMBOBOX, TFGrupaZmStatus::ID_ACTION);
    dialog.ProcessWindowEvent(choose);
    // Ewa and Jan are ticked too, although they have no status change to undo, so one run gives
    // both outcomes.
    list->CheckAll(true);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    wxTEST_DIALOG(dialog.ProcessWindowEvent(ok),
                  ExpectBox(L"Czy wykonać: \nCofnięcie przyjęcia do szkoły?", "Pytanie", wxID_YES));

    for (long row = 0; row < list->GetItemCount(); ++row)
    {
        // The expected result depends on the pupil's id and not on the row, so the sort order of
        // the list does not matter here.
        const bool admitted = long(list->GetItemData(row)) == candidate;
        SCOPED_TRACE(list->GetItemText(row, 1).utf8_string());
        EXPECT_EQ(list->GetItemText(row, 2), admitted ? wxString("OK") : wxString(L"BŁĄD"));
        EXPECT_EQ(list->GetItemText(row, 3),
                  admitted ? wxString() : wxString(L"Brak zmiany statusu do cofnięcia"));
    }
    // The undo puts the candidate back to status 11 instead of leaving him with the admitted
    // status 1.
    EXPECT_EQ(Scalar(("SELECT STATUS FROM KLIENT WHERE ID_KLIENT = " + std::to_string(candidate)).c_str()),
              "11");
    EXPECT_EQ(Scalar(history.c_str()), before) << "the group history is as before the admission";
}
} // namespace
