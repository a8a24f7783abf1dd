// The residents' bulk status change and the admission of boarding-house
// candidates: loading, the actions' effect on the inputs, validation, the
// command sent per ticked person, each row's result, and runs against the
// real engine.
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/TSessionOperator.h"
#include "forms/TPOsoba.h"
#include "people/TFMieszkaniec.h"
#include "school/BulkPersonWrites.h"
#include "school/TFZakwPrzyjecieKandydatow.h"
#include "school/TFZakwZmStatus.h"
#include "tests/school/BulkStatusTestSupport.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Builds the engine's answer for the status window. The cells of a row must follow the column
// order id, surname, first name, because the window joins the last two into "1. Nowak Ewa" and
// keeps the id as the row's item data.
wxString ResidentsList(const std::vector<std::vector<wxString>>& rows)
{
    return BulkTableAnswer(wxSplit("ID_KLIENT,NAZWISKO,IMIE", ','), rows);
}

// The same answer with a fourth column for the group. The admission window shows that group in
// list column 2, which pushes the result and its description to columns 3 and 4, one to the right
// of where the status window has them.
wxString ResidentsCandidates(const std::vector<std::vector<wxString>>& rows)
{
    return BulkTableAnswer(wxSplit("ID_KLIENT,NAZWISKO,IMIE,KTG_NAZWA", ','), rows);
}

// Positions of the residents' actions.
enum
{
    // These are positions in the action list, not the ids behind them: position 0 carries id 4, 1
    // carries 6, 2 carries 100 and 3 carries 101. The real-engine tests use the bare positions 0,
    // 1 and 3, so a reordered list has to be followed there too.
    kResStruckOff = 0,
    kResResigned = 1,
    kResDateChange = 2,
    kResUndo = 3,
};

// Runs the dialogs against scripted answers. Both load helpers store the number of commands issued
// so far in loaded, and the tests then expect Sent() to hold just what a run added after that
// point.
class ResidentsBulkTest : public BulkStatusTestBase
{
protected:
    // The booking date given here is both the date the dialogs open with and the latest one they
    // accept, so the validation cases are built around 05-09-2024.
    ResidentsBulkTest() : BulkStatusTestBase("dd-mm-yyyy", "05-09-2024") {}

    // Opens the status window on three residents, 201 to 203, and two strike-off reasons, 900 and
    // 901. The answers have to be scripted before Init, which reads the residents first and the
    // reasons second. A failed ASSERT here leaves only this helper; the calling test carries on.
    void LoadStatus(TFZakwZmStatus& dialog)
    {
        engine
            .Expect("MIESZKANIEC_LISTA",
                    ResidentsList(
                        {{"201", "Nowak", "Ewa"}, {"202", L"Zając", "Jan"}, {"203", L"Łukasik", "Ola"}}))
            .Expect("ST_SKRESL", BulkReasonTable({{900, L"Nieobecności"}, {901, "Zachowanie"}}));
        dialog.Init(30);
        ASSERT_TRUE(engine.ScriptDone());
        // Taken after Init, so that the two reading commands do not count as sent by a run.
        loaded = engine.Commands().size();
    }

    // Opens the admission window on count candidates. Row i holds client 301 + i, and the rooms
    // alternate: with the default five, rows 0, 2 and 4 are in "Pokój 1" and rows 1 and 3 in
    // "Pokój 2". Row 3 is therefore client 304.
    void LoadCandidates(TFZakwPrzyjecieKandydatow& dialog, int count = 5)
    {
        std::vector<std::vector<wxString>> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({wxString::Format("%d", 301 + i), wxString::Format("Kandydat%d", i + 1), "Jan",
                            i % 2 ? L"Pokój 2" : L"Pokój 1"});
        engine.Expect("MIESZKANIEC_LISTA", ResidentsCandidates(rows));
        dialog.SetElementMode();
        EXPECT_TRUE(dialog.SetElement(30));
        ASSERT_TRUE(engine.ScriptDone());
        loaded = engine.Commands().size();
    }
};

// ---------------------------------------------------------------- status change

TEST_F(ResidentsBulkTest, StatusLoadsResidentsReasonsAndActions)
{
    TFZakwZmStatus dialog(nullptr);
    LoadStatus(dialog);
    const std::vector<wxString> commands = engine.Commands();
    ASSERT_EQ(commands.size(), 2u);
    // The whole command text is compared, so attribute order and spacing count. The status window
    // asks for status 1, while the admission window asks for status 11.
    EXPECT_EQ(commands[0], "<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\"><ID_KATEGORIA WARTOSC=\"30\"/>"
                           "<STATUS WARTOSC=\"1\"/><RODZAJ_LISTY WARTOSC=\"3\"/></TRANSAKCJA>");
    EXPECT_EQ(commands[1], "<PARAMETR_LISTA GRUPA=\"ST_SKRESL\" STATUS=\"1\"/>");

    EXPECT_EQ(dialog.GetTitle(), wxString(L"Zmiana statusu mieszkańców"));
    EXPECT_EQ(dialog.GetElementId(), 30);
    wxCheckedListCtrl* list = dialog.GetResidentList();
    ASSERT_EQ(list->GetItemCount(), 3);
    // The first column holds a single space here, not an empty string as in the admission list.
    // The name column starts with a running number from 1, so row 2 reads "3.".
    EXPECT_EQ(list->GetItemText(0, 0), " ");
    EXPECT_EQ(list->GetItemText(0, 1), "1. Nowak Ewa");
    EXPECT_EQ(list->GetItemText(2, 1), wxString(L"3. Łukasik Ola"));
    // The client id travels as item data; the text of the row shows only the running number and
    // the name.
    EXPECT_EQ(list->GetItemData(1), 202u);
    EXPECT_EQ(dialog.GetReasons().size(), 2u);

    wxComboBoxId* actions = dialog.GetActionList();
    ASSERT_EQ(actions->GetCount(), 4u);
    // Ids 4 and 6 are sent as the new STATUS. Ids 100 and 101 never reach the engine in the cases
    // tested below: the date change sends STATUS 1 and the undo sends a different command.
    const std::pair<const wchar_t*, long> expected[] = {
        {L"Skreślony z listy", 4}, {L"Rezygnacja", 6}, {L"Zmiana daty", 100}, {L"Cofnięcie przyjęcia", 101}};
    for (unsigned i = 0; i < 4; ++i)
    {
        EXPECT_EQ(actions->GetString(i), wxString(expected[i].first));
        EXPECT_EQ(actions->IdAt(i), expected[i].second);
    }
    // Nothing is preselected, so the operator has to choose an action; a run without one is
    // stopped with its own message.
    EXPECT_EQ(actions->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(dialog.GetDateField()->IsEnabled());
    EXPECT_EQ(dialog.GetDateField()->GetEnteredText(), "05-09-2024");
    EXPECT_FALSE(dialog.GetReasonBox()->IsEnabled());
}

TEST_F(ResidentsBulkTest, StatusWithoutResidentsSaysSoAndCannotRun)
{
    TFZakwZmStatus dialog(nullptr);
    engine.Expect("MIESZKANIEC_LISTA", ResidentsList({})).Expect("ST_SKRESL", BulkReasonTable({}));
    wxTEST_DIALOG(dialog.Init(30), ExpectBox("Lista osob jest pusta", L"Błąd"));
    EXPECT_EQ(dialog.GetResidentList()->GetItemCount(), 0);
    EXPECT_EQ(dialog.GetActionList()->GetCount(), 4u) << "the window is ready all the same";
    // Set by hand because LoadStatus is not used here. Without it Sent() would also report the two
    // reading commands.
    loaded = engine.Commands().size();
    // An action is chosen so that the missing tick is the one thing left to complain about.
    Choose(dialog, kResResigned);
    wxTEST_DIALOG(PressOk(dialog), ExpectBox(L"Nie zaznaczono żadnej osoby na liście", L"Błąd"));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ResidentsBulkTest, StatusActionsSetTheDateAndReasonInputs)
{
    TFZakwZmStatus dialog(nullptr);
    LoadStatus(dialog);
    wxMaskedTextCtrl* date = dialog.GetDateField();
    wxXmlComboBox* reason = dialog.GetReasonBox();

    // The strike-off reasons are offered for striking off alone.
    Choose(dialog, kResResigned);
    EXPECT_FALSE(reason->IsEnabled());
    Choose(dialog, kResStruckOff);
    EXPECT_TRUE(reason->IsEnabled());
    ASSERT_EQ(reason->GetCount(), 2u);
    EXPECT_EQ(reason->GetString(0), wxString(L"Nieobecności"));
    Choose(dialog, kResResigned);
    EXPECT_FALSE(reason->IsEnabled()) << "a resignation takes no strike-off reason";

    // A date typed before an action is chosen does not survive the choice: 01-09-2024 turns back
    // into the booking date. Tests that need their own date must therefore set it after choosing
    // the action.
    date->SetValue("01-09-2024");
    Choose(dialog, kResDateChange);
    EXPECT_EQ(date->GetEnteredText(), "05-09-2024");
    // The undo takes no date, so choosing it both empties and locks the field.
    Choose(dialog, kResUndo);
    EXPECT_FALSE(date->IsEnabled());
    EXPECT_EQ(date->GetEnteredText(), "");
    // A status after the undo gets its date back.
    Choose(dialog, kResStruckOff);
    EXPECT_TRUE(date->IsEnabled());
    EXPECT_EQ(date->GetEnteredText(), "05-09-2024");
}

TEST_F(ResidentsBulkTest, StatusFailedReasonReadLeavesStrikingOffWithoutReasons)
{
    // Scripted here rather than through LoadStatus, because the second read has to fail after the
    // residents have loaded.
    TFZakwZmStatus dialog(nullptr);
    engine.Expect("MIESZKANIEC_LISTA", ResidentsList({{"201", "Nowak", "Ewa"}}))
        .Expect("ST_SKRESL", ErrAnswer("Brak tabeli"));
    wxTEST_DIALOG(dialog.Init(30), ExpectBox("Brak tabeli", L"Błąd"));
    Choose(dialog, kResStruckOff);
    EXPECT_FALSE(dialog.GetReasonBox()->IsEnabled());
    // An id of 0 stands for no reason, the same value that a strike-off without a reason sends as
    // STAT_OPIS.
    EXPECT_EQ(dialog.GetReasonBox()->GetSelectedId(), 0);
}

TEST_F(ResidentsBulkTest, StatusValidationStopsARunWithItsMessage)
{
    struct Case
    {
        const char* name;
        // No value means that no action is chosen at all, which differs from position 0, the
        // strike-off.
        std::optional<int> action;
        wxString date; // empty: the booking date stays; "-": emptied
        bool tick;
        wxString message; // empty: the run goes on to the question
    };
    // The stopped cases each break a single rule, so the message can be tied to it. The date limit
    // is inclusive: 06-09-2024 is refused against the booking date 05-09-2024, while 05-09-2024
    // itself passes. The undo passes with its emptied date, so the date rules do not apply to it.
    const Case cases[] = {
        {"empty date", kResResigned, "-", true, L"Nie określona data"},
        {"day after the booking date", kResResigned, "06-09-2024", true,
         L"Data nie może być poźniejsza niż data operacji"},
        {"no action", std::nullopt, "", true, "Nie wybrana akcja"},
        {"nobody ticked", kResResigned, "", false, L"Nie zaznaczono żadnej osoby na liście"},
        {"the booking date itself", kResResigned, "05-09-2024", true, ""},
        {"undo without a date", kResUndo, "", true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh window, while the engine is shared by the loop. LoadStatus moves
        // loaded forward each time, so commands of earlier cases are not counted again.
        TFZakwZmStatus dialog(nullptr);
        LoadStatus(dialog);
        // The action comes before the date, since choosing it would overwrite whatever was typed.
        if (c.action)
            Choose(dialog, *c.action);
        if (c.date == "-")
            dialog.GetDateField()->SetValue(wxString());
        else if (!c.date.empty())
            dialog.GetDateField()->SetValue(c.date);
        if (c.tick)
            dialog.GetResidentList()->Check(0);
        if (c.message.empty())
        {
            // Reaching the question proves that validation passed. Only the kind of box is
            // checked, as the wording depends on the action and is compared in the next test.
            // Answering No keeps the case free of writes, so the checks below hold for both
            // branches.
            wxTEST_DIALOG(PressOk(dialog), wxExpectModal<wxMessageDialog>(wxID_NO));
        }
        else
        {
            wxTEST_DIALOG(PressOk(dialog), ExpectBox(c.message, L"Błąd"));
        }
        EXPECT_TRUE(Sent().empty());
        // A stopped or declined run leaves the window usable for another try: OK stays enabled and
        // the other button still says "Anuluj", which changes to "Zamknij" only after a finished
        // run.
        EXPECT_TRUE(dialog.GetOkButton()->IsEnabled());
        EXPECT_EQ(dialog.GetCancelButton()->GetLabel(), "Anuluj");
    }
}

TEST_F(ResidentsBulkTest, StatusActionSendsItsCommandForEveryTickedResident)
{
    // One run per case. Listing several actions shows what a later choice does with inputs left
    // over from an earlier one.
    struct Case
    {
        const char* name;
        std::vector<int> actions; // chosen in turn, the last one runs
        int reasonIndex;          // chosen after the first action; -1: none
        wxString question;
        int answer;
        wxString command; // with %ld for the resident; empty: nothing sent
    };
    // Reason index 1 is the second scripted reason, so the first case sends STAT_OPIS 901. The
    // date change also starts with that reason chosen, yet sends 0, together with the residents'
    // present status 1. The undo carries neither a date nor a reason.
    const Case cases[] = {
        {"striking off with a reason",
         {kResStruckOff},
         1,
         L"Czy zmienić status na: Skreślony z listy?",
         wxID_YES,
         "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"4\" DATA2=\"05-09-2024\" STAT_OPIS=\"901\" "
         "STATUS_POPRZ=\"1\"/>"},
        {"striking off without a reason",
         {kResStruckOff},
         -1,
         L"Czy zmienić status na: Skreślony z listy?",
         wxID_YES,
         "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"4\" DATA2=\"05-09-2024\" STAT_OPIS=\"0\" "
         "STATUS_POPRZ=\"1\"/>"},
        {"resignation first",
         {kResResigned},
         -1,
         L"Czy zmienić status na: Rezygnacja?",
         wxID_YES,
         "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"6\" DATA2=\"05-09-2024\" STAT_OPIS=\"0\" "
         "STATUS_POPRZ=\"1\"/>"},
        {"resignation after a strike-off reason was chosen sends no reason",
         {kResStruckOff, kResResigned},
         0,
         L"Czy zmienić status na: Rezygnacja?",
         wxID_YES,
         "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"6\" DATA2=\"05-09-2024\" STAT_OPIS=\"0\" "
         "STATUS_POPRZ=\"1\"/>"},
        {"date change",
         {kResStruckOff, kResDateChange},
         1,
         L"Czy zmienić datę?",
         wxID_YES,
         "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"1\" DATA2=\"05-09-2024\" STAT_OPIS=\"0\" "
         "STATUS_POPRZ=\"1\"/>"},
        {"undo",
         {kResUndo},
         -1,
         L"Czy wykonać: \nCofnięcie przyjęcia?",
         wxID_YES,
         "<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS_POPRZ=\"1\" />"},
        {"status refused", {kResResigned}, -1, L"Czy zmienić status na: Rezygnacja?", wxID_NO, ""},
        {"date change refused", {kResDateChange}, -1, L"Czy zmienić datę?", wxID_NO, ""},
        {"undo refused", {kResUndo}, -1, L"Czy wykonać: \nCofnięcie przyjęcia?", wxID_NO, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TFZakwZmStatus dialog(nullptr);
        LoadStatus(dialog);
        for (int action : c.actions)
        {
            Choose(dialog, action);
            // The reason is picked right after the first action, while the strike-off still has
            // the box enabled. A following action then has a leftover reason that must not be
            // sent.
            if (c.reasonIndex >= 0 && action == c.actions.front())
                dialog.GetReasonBox()->SetSelection(c.reasonIndex);
        }
        // Rows 0 and 2 are ticked and row 1 is skipped, so the commands must name 201 and 203 but
        // not 202.
        dialog.GetResidentList()->Check(0);
        dialog.GetResidentList()->Check(2);
        // Set after loading and removed straight after the run, because the next case's LoadStatus
        // depends on its scripted answers.
        engine.SetResponder([](const wxString&) { return OkAnswer(); });
        wxTEST_DIALOG(PressOk(dialog), ExpectBox(c.question, "Pytanie", c.answer));
        engine.SetResponder(nullptr);

        const std::vector<wxString> sent = Sent();
        // A declined question must leave no trace: nothing is sent and the inputs stay open.
        if (c.command.empty())
        {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(dialog.GetOkButton()->IsEnabled());
            EXPECT_TRUE(dialog.GetActionList()->IsEnabled());
            continue;
        }
        // The size is asserted before the elements are read, so a missing command ends the test
        // instead of indexing past the end.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0], wxString::Format(c.command, 201L));
        EXPECT_EQ(sent[1], wxString::Format(c.command, 203L));
        EXPECT_EQ(dialog.GetResidentList()->GetItemText(0, 2), "OK");
        EXPECT_EQ(dialog.GetResidentList()->GetItemText(1, 2), "") << "an unticked resident is left alone";
    }
}

TEST_F(ResidentsBulkTest, StatusRowsShowTheirResultsAndNoSecondRunStarts)
{
    TFZakwZmStatus dialog(nullptr);
    LoadStatus(dialog);
    Choose(dialog, kResResigned);
    wxCheckedListCtrl* list = dialog.GetResidentList();
    list->CheckAll(true);
    // Three kinds of answer in list order: success with a description, an error, and a bare
    // success. The error for 202 must not keep 203 from being sent.
    engine.Expect("ID_KLIENT=\"201\"", BulkOkWithDesc("<![CDATA[Zmieniono <status>]]>"))
        .Expect("ID_KLIENT=\"202\"", ErrAnswer("Niepoprawna data &amp; status"))
        .Expect("ID_KLIENT=\"203\"", OkAnswer());
    wxTEST_DIALOG(PressOk(dialog), ExpectBox(L"Czy zmienić status na: Rezygnacja?", "Pytanie", wxID_YES));
    EXPECT_TRUE(engine.ScriptDone());

    EXPECT_EQ(list->GetItemText(0, 2), "OK");
    // Text inside CDATA is shown as it stands, tags included, whereas the entity in the error text
    // of the next row is decoded, so "&amp;" appears as "&".
    EXPECT_EQ(list->GetItemText(0, 3), "Zmieniono <status>");
    EXPECT_EQ(list->GetItemText(1, 2), wxString(L"BŁĄD"));
    EXPECT_EQ(list->GetItemText(1, 3), "Niepoprawna data & status");
    EXPECT_EQ(list->GetItemText(2, 2), "OK");
    EXPECT_EQ(list->GetItemText(2, 3), "");

    // After a run the window only shows results. The inputs are locked so that the same residents
    // cannot be written twice, even though one row failed.
    EXPECT_FALSE(dialog.GetOkButton()->IsEnabled());
    EXPECT_EQ(dialog.GetCancelButton()->GetLabel(), "Zamknij");
    EXPECT_FALSE(dialog.GetActionList()->IsEnabled());
    EXPECT_FALSE(dialog.GetDateField()->IsEnabled());
    EXPECT_FALSE(dialog.GetReasonBox()->IsEnabled());
    // OK, or the search key that presses it, runs nothing more.
    PressOk(dialog);
    PressOk(dialog, wxEVT_MENU);
    EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(ResidentsBulkTest, StatusWithWritesOffRefusesEveryResidentWithoutSending)
{
    TFZakwZmStatus dialog(nullptr);
    LoadStatus(dialog);
    Choose(dialog, kResUndo);
    dialog.GetResidentList()->Check(0);
    dialog.GetResidentList()->Check(1);
    // Turned off after loading and ticking, so the window gets as far as in the other tests and
    // only the run itself meets the block.
    WritesAllowed = false;
    // The question still comes once, then one refusal box for each of the two ticked residents.
    // Their rows are marked as failed, but the reason appears in the box and the description
    // column stays empty.
    wxTEST_DIALOG(PressOk(dialog), ExpectBox(L"Czy wykonać: \nCofnięcie przyjęcia?", "Pytanie", wxID_YES),
                  ExpectBox("Zapis do bazy danych nie jest możliwy", L"Błąd"),
                  ExpectBox("Zapis do bazy danych nie jest możliwy", L"Błąd"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(dialog.GetResidentList()->GetItemText(0, 2), wxString(L"BŁĄD"));
    EXPECT_EQ(dialog.GetResidentList()->GetItemText(1, 3), "");
}

// ---------------------------------------------------------------- admission

TEST_F(ResidentsBulkTest, AdmissionListsTheElementsCandidates)
{
    TFZakwPrzyjecieKandydatow dialog(nullptr);
    EXPECT_EQ(dialog.GetDateField()->GetEnteredText(), "05-09-2024");
    // This wxString constructor repeats the character, here 45 underscores as a placeholder until
    // an element is set. The path text keeps its own placeholder of 105 even after loading in
    // element mode.
    EXPECT_EQ(dialog.GetGroupText()->GetLabel(), wxString('_', 45));
    LoadCandidates(dialog, 2);
    EXPECT_EQ(engine.Commands().at(0),
              "<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" WARIANT=\"KTG\" RODZAJ_LISTY=\"3\" >"
              "<ID_KATEGORIA WARTOSC=\"30\"/><STATUS WARTOSC=\"11\"/></TRANSAKCJA>");
    EXPECT_EQ(dialog.GetTitle(), wxString(L"Przyjęcie kandydatów"));
    EXPECT_EQ(dialog.GetMode(), TFZakwPrzyjecieKandydatow::kElementMode);
    EXPECT_EQ(dialog.GetElementId(), 30);
    EXPECT_EQ(dialog.GetGroupText()->GetLabel(), wxString(L"Grupa do której jest przypisany kandydat"));
    EXPECT_FALSE(dialog.GetGroupButton()->IsEnabled());
    EXPECT_EQ(dialog.GetPathText()->GetLabel(), wxString('_', 105));

    wxCheckedListCtrl* list = dialog.GetCandidateList();
    ASSERT_EQ(list->GetItemCount(), 2);
    // Unlike the status list, the first column is empty and the name carries no running number.
    EXPECT_EQ(list->GetItemText(1, 0), "");
    EXPECT_EQ(list->GetItemText(1, 1), "Kandydat2 Jan");
    EXPECT_EQ(list->GetItemText(1, 2), wxString(L"Pokój 2"));
    EXPECT_EQ(list->GetItemData(1), 302u);
    EXPECT_EQ(list->GetItemText(1, 3), "");
}

TEST_F(ResidentsBulkTest, AdmissionWithoutCandidatesSaysSoAndCannotRun)
{
    TFZakwPrzyjecieKandydatow dialog(nullptr);
    engine.Expect("MIESZKANIEC_LISTA", ResidentsCandidates({}));
    // Starts as true so that the check after the call proves that SetElement itself returned
    // false.
    bool loadedOk = true;
    wxTEST_DIALOG(loadedOk = dialog.SetElement(30), ExpectBox(L"Lista osób jest pusta", L"Błąd"));
    EXPECT_FALSE(loadedOk);
    loaded = engine.Commands().size();
    wxTEST_DIALOG(PressOk(dialog), ExpectBox(L"Nie zaznaczono żadnej osoby na liście", L"Błąd"));
    EXPECT_TRUE(Sent().empty());

    // A failed read is reported with the engine's own text and also returns false, so a caller
    // need not tell it apart from an empty list.
    engine.Expect("MIESZKANIEC_LISTA", ErrAnswer("Brak tabeli"));
    TFZakwPrzyjecieKandydatow failing(nullptr);
    wxTEST_DIALOG(loadedOk = failing.SetElement(30), ExpectBox("Brak tabeli", L"Błąd"));
    EXPECT_FALSE(loadedOk);
}

TEST_F(ResidentsBulkTest, AdmissionValidatesTheDateAndTheTicks)
{
    const struct
    {
        const char* name;
        wxString date; // "-": emptied
        bool tick;
        wxString message; // empty: the question comes
    } cases[] = {
        {"empty date", "-", true, L"Nie określona data"},
        {"day after the booking date", "06-09-2024", true, L"Data nie może być poźniejsza niż data operacji"},
        {"nobody ticked", "05-09-2024", false, L"Nie zaznaczono żadnej osoby na liście"},
        {"the booking date itself", "05-09-2024", true, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TFZakwPrzyjecieKandydatow dialog(nullptr);
        LoadCandidates(dialog);
        // There is no action to choose in this window, so nothing resets the date after it is
        // typed.
        dialog.GetDateField()->SetValue(c.date == "-" ? wxString() : c.date);
        if (c.tick)
            dialog.GetCandidateList()->Check(1);
        if (c.message.empty())
        {
            wxTEST_DIALOG(PressOk(dialog), ExpectBox(L"Czy zapisać przyjęcie?", "Pytanie", wxID_NO));
        }
        else
        {
            wxTEST_DIALOG(PressOk(dialog), ExpectBox(c.message, L"Błąd"));
        }
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(dialog.GetOkButton()->IsEnabled());
        EXPECT_TRUE(dialog.GetDateField()->IsEnabled());
    }
}

TEST_F(ResidentsBulkTest, AdmissionSendsOneCommandPerTickedCandidateInListOrder)
{
    TFZakwPrzyjecieKandydatow dialog(nullptr);
    LoadCandidates(dialog);
    wxCheckedListCtrl* list = dialog.GetCandidateList();
    // Ticked in reverse on purpose. The commands must follow the list, so row 1 with client 302
    // goes before row 3 with client 304, and the scripted answers are laid out in that order.
    list->Check(3);
    list->Check(1);
    dialog.GetDateField()->SetValue("02-09-2024");
    engine.Expect("ID_KLIENT=\"302\"", BulkOkWithDesc(L"<![CDATA[Przyjęto do: Bursa/Pokój 2]]>"))
        .Expect("ID_KLIENT=\"304\"", ErrAnswer("Osoba nie jest kandydatem"));
    wxTEST_DIALOG(PressOk(dialog), ExpectBox(L"Czy zapisać przyjęcie?", "Pytanie", wxID_YES));
    EXPECT_TRUE(engine.ScriptDone());
    const std::vector<wxString> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // In element mode the command names no target group: ID_KATEGORIA is 0 and INDEKS3 is empty.
    // The real-engine test shows the candidate ending up in the room it was already assigned to.
    EXPECT_EQ(sent[0], "<TRANSAKCJA TYP=\"MIESZKANIEC_PRZYJECIE\" ID_KLIENT=\"302\" DATA2=\"02-09-2024\" "
                       "INDEKS3=\"\" ID_KATEGORIA=\"0\"/>");
    EXPECT_EQ(sent[1], "<TRANSAKCJA TYP=\"MIESZKANIEC_PRZYJECIE\" ID_KLIENT=\"304\" DATA2=\"02-09-2024\" "
                       "INDEKS3=\"\" ID_KATEGORIA=\"0\"/>");

    EXPECT_EQ(list->GetItemText(1, 3), "OK");
    EXPECT_EQ(list->GetItemText(1, 4), wxString(L"Przyjęto do: Bursa/Pokój 2"));
    EXPECT_EQ(list->GetItemText(3, 3), wxString(L"BŁĄD"));
    EXPECT_EQ(list->GetItemText(3, 4), "Osoba nie jest kandydatem");
    for (long row : {0L, 2L, 4L})
    {
        EXPECT_EQ(list->GetItemText(row, 3), "");
        EXPECT_EQ(list->GetItemText(row, 4), "");
    }

    // Done: only the results are shown; more ticks send nothing.
    EXPECT_FALSE(dialog.GetOkButton()->IsEnabled());
    EXPECT_FALSE(dialog.GetDateField()->IsEnabled());
    EXPECT_EQ(dialog.GetCancelButton()->GetLabel(), "Zamknij");
    list->CheckAll(true);
    PressOk(dialog);
    PressOk(dialog, wxEVT_MENU);
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(ResidentsBulkTest, AdmissionWithWritesOffRefusesEveryCandidate)
{
    TFZakwPrzyjecieKandydatow dialog(nullptr);
    LoadCandidates(dialog, 2);
    dialog.GetCandidateList()->CheckAll(true);
    WritesAllowed = false;
    wxTEST_DIALOG(PressOk(dialog), ExpectBox(L"Czy zapisać przyjęcie?", "Pytanie", wxID_YES),
                  ExpectBox("Zapis do bazy danych nie jest możliwy", L"Błąd"),
                  ExpectBox("Zapis do bazy danych nie jest możliwy", L"Błąd"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(dialog.GetCandidateList()->GetItemText(0, 3), wxString(L"BŁĄD"));
    EXPECT_EQ(dialog.GetCandidateList()->GetItemText(1, 4), "");
}

TEST_F(ResidentsBulkTest, EscapeClosesTheStatusWindowButNotTheAdmission)
{
    // Hands the key straight to the dialog as a char hook event, so the test does not depend on
    // keyboard focus. The windows are shown without a modal loop, which lets IsShown tell whether
    // Escape closed them.
    auto escape = [](wxDialog& dialog)
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(key);
    };
    TFZakwPrzyjecieKandydatow admission(nullptr);
    admission.Show();
    escape(admission);
    EXPECT_TRUE(admission.IsShown());
    admission.Hide();

    TFZakwZmStatus status(nullptr);
    status.Show();
    escape(status);
    EXPECT_FALSE(status.IsShown());
}

// ---------------------------------------------------------------- real engine

class ResidentsRealEngineTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base leaves only the base's SetUp, so it has to be
        // checked here before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both settings are global and would leak into later tests, so TearDown puts them back.
        // The year-first format makes the typed dates equal to the text the queries read from the
        // database.
        savedFormat = SessionDateFormat;
        savedBooking = BookingDate;
        SessionDateFormat = "yyyy-mm-dd";
        BookingDate = "2024-09-05";
        // A house with a room, as the accommodation places' tree adds them; a
        // strike-off reason as its choice list adds it.
        ASSERT_TRUE(
            EngineSetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Bursa\" PRZESTRZEN=\"ZAKWATER\"/>",
                        house, false));
        // The room is created under the house through WYZEJ, so the house id must be known first.
        // People are placed in the room while the tests open the house, which also proves that
        // lists reach the levels below.
        ASSERT_TRUE(EngineSetId(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"%s\" "
                                              "PRZESTRZEN=\"ZAKWATER\"/>",
                                              house, wxString::FromUTF8("Pokój 1")),
                                room, false));
        long reason = 0;
        ASSERT_TRUE(EngineSetId(wxString::FromUTF8("<PARAMETR_NOWY GRUPA=\"ST_SKRESL\" NAZWA=\"EL_LISTY\" "
                                                   "WARTOSC_TEKST=\"Nieobecności\" WARTOSC_INT=\"0\"/>"),
                                reason, false));
        ASSERT_TRUE(LoadDictionaries());
        // Two residents admitted on the record and two candidates, each made
        // in the new-resident dialog.
        ewa = NewResident("Nowak", "Ewa", false);
        jan = NewResident(L"Zając", "Jan", false);
        adam = NewResident("Kos", "Adam", true);
        iza = NewResident("Wrona", "Iza", true);
        // NewResident gives 0 on failure, so this one check covers all four people.
        ASSERT_TRUE(ewa && jan && adam && iza);
    }

    // The resident dialog filled and saved as the operator does it in the
    // room; the new client, 0 when the save failed.
    long NewResident(const wxString& surname, const wxString& name, bool candidate)
    {
        TFMieszkaniec dialog(nullptr);
        // Only the first pair spells out its type; the braced ones after it take theirs from it.
        for (const auto& [field, value] : {std::pair<const char*, wxString>{"NAZWISKO", surname},
                                           {"IMIE", name},
                                           {"A_ULICA", "Polna"},
                                           {"A_MIEJSCOWOSC", "Bochnia"}})
        {
            // Null when the panel has no such field or it is not a text control. The 0 returned
            // then fails the assertion in SetUp.
            auto* text = dynamic_cast<wxTextCtrl*>(dialog.GetPersonPanel()->FindField(field));
            if (!text)
                return 0;
            text->ChangeValue(value);
        }
        dialog.SetPlace(room);
        wxCheckBox* box = dialog.GetCandidateBox();
        box->SetValue(candidate);
        // SetValue on a check box raises no event, so the click is sent by hand to let the dialog
        // react to the candidate setting before the admission date is filled in.
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetInt(candidate);
        click.SetEventObject(box);
        box->ProcessWindowEvent(click);
        // A candidate has no admission date yet. Residents get one well before the booking date.
        dialog.GetAdmissionDate()->SetValue(candidate ? wxString() : wxString("2023-09-01"));
        // Cleared first, so that wxID_OK afterwards can only come from handling the OK button.
        dialog.SetReturnCode(0);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog.ProcessWindowEvent(ok);
        return dialog.GetReturnCode() == wxID_OK ? dialog.GetClientId() : 0;
    }

    // Runs a query that returns a single value for one client. The text must contain exactly one
    // %ld for the id, and any other percent sign would be read as a format.
    std::string Of(const char* sql, long client)
    {
        return Scalar(wxString::Format(wxString::FromUTF8(sql), client).utf8_string().c_str());
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early. Both strings are then still empty, and the
        // globals are left as they are instead of being blanked.
        if (!savedBooking.empty() || !savedFormat.empty())
        {
            SessionDateFormat = savedFormat;
            BookingDate = savedBooking;
        }
        RealEngineTest::TearDown();
    }

    // Sends an event directly to a dialog, as this fixture does not share the scripted tests'
    // helpers. Selecting a list entry in code raises no event, so the tests follow SetSelection
    // with a Press of the combo box event.
    static void Press(wxDialog& dialog, wxEventType type, int id)
    {
        wxCommandEvent event(type, id);
        event.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(event);
    }

    wxString savedFormat, savedBooking;
    long house = 0, room = 0, ewa = 0, jan = 0, adam = 0, iza = 0;
};

TEST_F(ResidentsRealEngineTest, StrikesTwoResidentsOffWithAReason)
{
    TFZakwZmStatus dialog(nullptr);
    dialog.Init(house);
    wxCheckedListCtrl* list = dialog.GetResidentList();
    ASSERT_EQ(list->GetItemCount(), 2) << "only the active residents are listed";
    EXPECT_EQ(list->GetItemText(0, 1), "1. Nowak Ewa");

    dialog.GetActionList()->SetSelection(0);
    Press(dialog, wxEVT_COMBOBOX, TFZakwZmStatus::ID_ACTION);
    // The single entry is the reason added in SetUp, so index 0 must be stored as "Nieobecności".
    ASSERT_EQ(dialog.GetReasonBox()->GetCount(), 1u);
    dialog.GetReasonBox()->SetSelection(0);
    dialog.GetDateField()->SetValue("2024-09-02");
    list->CheckAll(true);
    wxTEST_DIALOG(Press(dialog, wxEVT_BUTTON, wxID_OK),
                  ExpectBox(L"Czy zmienić status na: Skreślony z listy?", "Pytanie", wxID_YES));
    EXPECT_EQ(list->GetItemText(0, 2), "OK");
    EXPECT_EQ(list->GetItemText(1, 2), "OK");
    // Status, date and reason text are joined into one string. The coalesce matters because in
    // SQLite joining with NULL gives NULL, so a client without a matching reason would otherwise
    // lose the whole result.
    for (const long resident : {ewa, jan})
        EXPECT_EQ(Of("SELECT STATUS || ':' || DATA2 || ':' || "
                     "coalesce((SELECT r.WARTOSC_TEKST FROM PARAMETR r WHERE r.ID_PARAMETR = "
                     "KLIENT.STAT_OPIS), '') "
                     "FROM KLIENT WHERE ID_KLIENT = %ld",
                     resident),
                  "4:2024-09-02:Nieobecności");
}

TEST_F(ResidentsRealEngineTest, ResignationAfterAStrikeOffReasonStoresNoReason)
{
    TFZakwZmStatus dialog(nullptr);
    dialog.Init(house);
    dialog.GetActionList()->SetSelection(0);
    Press(dialog, wxEVT_COMBOBOX, TFZakwZmStatus::ID_ACTION);
    dialog.GetReasonBox()->SetSelection(0);
    // The strike-off reason is still selected at this point. Moving on to the resignation must
    // drop it, or its id would be stored with status 6.
    dialog.GetActionList()->SetSelection(1);
    Press(dialog, wxEVT_COMBOBOX, TFZakwZmStatus::ID_ACTION);
    dialog.GetDateField()->SetValue("2024-09-03");
    dialog.GetResidentList()->Check(0);
    wxTEST_DIALOG(Press(dialog, wxEVT_BUTTON, wxID_OK),
                  ExpectBox(L"Czy zmienić status na: Rezygnacja?", "Pytanie", wxID_YES));
    EXPECT_EQ(dialog.GetResidentList()->GetItemText(0, 2), "OK");
    EXPECT_EQ(
        Of("SELECT STATUS || ':' || DATA2 || ':' || "
           "coalesce((SELECT r.WARTOSC_TEKST FROM PARAMETR r WHERE r.ID_PARAMETR = KLIENT.STAT_OPIS), '') "
           "FROM KLIENT WHERE ID_KLIENT = %ld",
           ewa),
        "6:2024-09-03:");
    // The status history must hold 0 as well, not just the client's own row.
    EXPECT_EQ(Of("SELECT STAT_OPIS FROM SZK_ZMIANA_STATUSU WHERE ID_KLIENT = %ld", ewa), "0");
}

TEST_F(ResidentsRealEngineTest, AdmitsACandidateAndUndoesTheAdmission)
{
    TFZakwPrzyjecieKandydatow admission(nullptr);
    admission.SetElementMode();
    ASSERT_TRUE(admission.SetElement(house));
    wxCheckedListCtrl* candidates = admission.GetCandidateList();
    ASSERT_EQ(candidates->GetItemCount(), 2);
    EXPECT_EQ(candidates->GetItemText(0, 1), "Kos Adam");
    EXPECT_EQ(candidates->GetItemText(0, 2), wxString(L"Pokój 1"));
    candidates->Check(0);
    admission.GetDateField()->SetValue("2024-09-03");
    wxTEST_DIALOG(Press(admission, wxEVT_BUTTON, wxID_OK),
                  ExpectBox(L"Czy zapisać przyjęcie?", "Pytanie", wxID_YES));
    EXPECT_EQ(candidates->GetItemText(0, 3), "OK");
    EXPECT_EQ(candidates->GetItemText(0, 4), wxString(L"Przyjęto do: Bursa/Pokój 1"));
    // Admission writes the chosen date to both date columns and turns status 11 into 1.
    EXPECT_EQ(Of("SELECT STATUS || ':' || DATA1 || ':' || DATA2 FROM KLIENT WHERE ID_KLIENT = %ld", adam),
              "1:2024-09-03:2024-09-03");
    // The candidate who was not ticked keeps status 11.
    EXPECT_EQ(Of("SELECT STATUS FROM KLIENT WHERE ID_KLIENT = %ld", iza), "11");

    // The admitted candidate is a resident now: its admission is taken back.
    TFZakwZmStatus status(nullptr);
    status.Init(house);
    wxCheckedListCtrl* residents = status.GetResidentList();
    // The two residents from SetUp plus the candidate just admitted.
    ASSERT_EQ(residents->GetItemCount(), 3);
    status.GetActionList()->SetSelection(3);
    Press(status, wxEVT_COMBOBOX, TFZakwZmStatus::ID_ACTION);
    // Everyone is ticked to show that the undo is decided per person: the two residents entered
    // directly have no status change to take back and get an error, which must not spoil the third
    // row.
    residents->CheckAll(true);
    wxTEST_DIALOG(Press(status, wxEVT_BUTTON, wxID_OK),
                  ExpectBox(L"Czy wykonać: \nCofnięcie przyjęcia?", "Pytanie", wxID_YES));
    for (long row = 0; row < residents->GetItemCount(); ++row)
    {
        // The row is recognised by client id, so the check does not depend on where the list sorts
        // the admitted person.
        const bool admitted = static_cast<long>(residents->GetItemData(row)) == adam;
        SCOPED_TRACE(residents->GetItemText(row, 1).utf8_string());
        EXPECT_EQ(residents->GetItemText(row, 2), admitted ? wxString("OK") : wxString(L"BŁĄD"));
        EXPECT_EQ(residents->GetItemText(row, 3),
                  admitted ? wxString() : wxString(L"Brak zmiany statusu do cofnięcia"));
    }
    // Back to a candidate with both dates empty. They are empty strings rather than NULL, since a
    // NULL would have made the joined value NULL.
    EXPECT_EQ(Of("SELECT STATUS || ':' || DATA1 || ':' || DATA2 FROM KLIENT WHERE ID_KLIENT = %ld", adam),
              "11::");
}
} // namespace
