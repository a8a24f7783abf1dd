// A learner's additional data on the real engine: opened from the pupil's
// side tree, saved as a new record and changed again, its checks in order,
// and the page shown when the learner has no record yet.
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandIds.h"
#include "core/EngineExecute.h"
#include "core/TSessionOperator.h"
#include "forms/TFDaneDod1.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Real-engine fixture that stores two learners before each test and keeps only their ids. Neither
// has an additional data record at the start: the first test depends on that for Ewa's "not
// created yet" message, and the checks test depends on it for Ola's first record. Each test
// therefore builds the stored state it needs itself, through the dialog, an engine command or
// plain SQL.
class AdditionalDataTest : public RealEngineTest
{
protected:
    // The base class goes first, because the group and person helpers below write to the engine it
    // prepares. The old date format is kept before it is overwritten, since it is global and the
    // tests compare dates as year-first text such as 2024-08-30.
    void SetUp() override
    {
        RealEngineTest::SetUp();
        savedFormat = SessionDateFormat;
        SessionDateFormat = "yyyy-mm-dd";
        config.Open();
        // Ewa, a pupil of 1A, and Ola, a pupil of a trade-school group,
        // saved by the group tree and their record windows.
        const long group = AddGroupThroughDialog(1, "1A");
        const long school = AddGroupThroughDialog(1, L"Branżowa");
        const long trade = AddGroupThroughDialog(school, "1B");
        // ASSERT leaves SetUp at once, so Ola is not added under a trade group that was never
        // made.
        ASSERT_GT(trade, 0);
        ewa = AddPersonThroughCommand("UCZEN", "Nowak", "Ewa",
                                      wxString::Format("TYP=\"3\" STATUS=\"1\" ID_KATEGORIA=\"%ld\"", group));
        ola =
            AddPersonThroughCommand("UCZEN_SZ_B", "Lis", "Ola",
                                    wxString::Format("TYP=\"14\" STATUS=\"1\" ID_KATEGORIA=\"%ld\"", trade));
        // A fatal failure in SetUp keeps gtest from running the test body, so no test works with a
        // learner id of 0. TearDown still runs.
        ASSERT_GT(ola, 0);
    }
    // Puts the global date format back so that later tests don't inherit the year-first one, and
    // closes the configuration store before the base class takes its own part down.
    void TearDown() override
    {
        SessionDateFormat = savedFormat;
        config.Close();
        RealEngineTest::TearDown();
    }

    // The cast is unchecked, so the name must belong to a text control on this dialog. FindField
    // gives null for a field the dialog doesn't have, and the result is used without a test.
    static wxTextCtrl* Text(TFDaneDod1& d, const char* name)
    {
        return static_cast<wxTextCtrl*>(d.FindField(name));
    }
    // As Text, but only for names that belong to check boxes.
    static wxCheckBox* Check(TFDaneDod1& d, const char* name)
    {
        return static_cast<wxCheckBox*>(d.FindField(name));
    }
    // Sends the OK event straight to the dialog instead of looking for its button. The handler
    // runs inside this call, so a box it opens must be expected by a wxTEST_DIALOG around the
    // call.
    static void PressOk(wxDialog& d)
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        d.ProcessWindowEvent(press);
    }

    // Lets a test build its query with + and pass the result on; the string outlives the call that
    // reads its characters.
    std::string ScalarOf(const std::string& sql) { return Scalar(sql.c_str()); }
    static std::string Id(long id) { return std::to_string(id); }

    // The session's format as it was before SetUp, written back by TearDown.
    wxString savedFormat;
    TempConfigStore config;
    long ewa = 0, ola = 0;
};

// Looks for the id from the root of the side tree, selects the item and sends the activation
// event, as a double click would. The event is handled before the call returns, so whatever it
// opens must be expected around the call. A missing item fails the test but returns only from this
// function, which is void because ASSERT needs that.
void Activate(TMain& main, long id)
{
    TTree_menu* tree = main.GetSideTree();
    const wxTreeItemId item = FindSideTreeItem(*tree, tree->GetRootItem(), id);
    ASSERT_TRUE(item.IsOk()) << id;
    tree->SelectItem(item);
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
    tree->GetEventHandler()->ProcessEvent(event);
}
} // namespace

// The steps build on each other: no record, a first save, a change, the history and a cancelled
// edit each work with what the step before left in the engine, so they can't be reordered or split
// without storing the record anew.
TEST_F(AdditionalDataTest, EnteredFromThePupilsSideTreeSavedAndChanged)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    // Opening the link brings the pupil's branch into the side tree. It has to come before the
    // first Activate, which searches that tree for the pupil's items.
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", ewa)));
    ASSERT_EQ(BranchPupil, main->GetSideTree()->GetBranchId());

    // No record yet: the overview says so.
    wxTEST_DIALOG(Activate(*main, TreePupilAdditionalOverview),
                  BoxStartingWith(L"Dane dodatkowe nie zostały jeszcze utworzone."));

    // The lambda works the open dialog's controls, and its return value is the answer given to the
    // code that opened it. It stores the record by calling Save itself before it answers OK.
    wxTEST_DIALOG(Activate(*main, TreePupilAdditionalEdit),
                  ExpectAnswered<TFDaneDod1>(
                      [this](TFDaneDod1& d)
                      {
                          EXPECT_EQ(d.GetTitle(), L"Dane dodatkowe");
                          EXPECT_EQ(d.GetNotebook()->GetPageCount(), 3u);
                          EXPECT_EQ(d.GetNotebook()->GetPageText(2), L"Wykształcenie");
                          // Id 0 marks a record not yet stored; the successful Save below must
                          // give it a real one.
                          EXPECT_EQ(d.GetRecordId(), 0);
                          EXPECT_TRUE(Text(d, "O_IMIE")->GetValue().empty());
                          // Ewa's group is no trade school, so the dialog has no trade field for
                          // her and the search gives null.
                          EXPECT_FALSE(d.FindField("PREDEF_ZAWOD"));
                          // The quotes check that the text survives the trip into the record and
                          // back into the field when the dialog is opened again.
                          Text(d, "O_IMIE")->SetValue(L"Jan \"Józef\"");
                          Text(d, "O_TEL_KOM")->SetValue("600100200");
                          Check(d, "O_WYS_SMS")->SetValue(true);
                          Text(d, "DATA_ZLOZENIA_DOK")->SetValue("2024-08-30");
                          Text(d, "ZAL_PROGRAMOWE")->SetValue("Fizyka");
                          // Only the number is filled, which is the state OK must refuse.
                          d.GetPeriodNumber()->SetValue("12");
                          // OK refuses a period without its unit and keeps the dialog.
                          wxTEST_DIALOG(PressOk(d), BoxStartingWith(L"Jeżeli podana jest długość okresu"));
                          // The return code is still 0 because the refused OK didn't end the
                          // dialog, so the same dialog can be corrected and saved.
                          EXPECT_EQ(d.GetReturnCode(), 0);
                          // Index 1 is the month. Number and unit are stored joined in one column:
                          // 12 with the month becomes 12_M, and 5 with index 0, the week, becomes
                          // 5_T.
                          d.GetPeriodUnit()->SetSelection(1);
                          EXPECT_TRUE(d.Save());
                          EXPECT_NE(d.GetRecordId(), 0);
                          return wxID_OK;
                      }));
    // Joining the columns lets one comparison cover the number of rows and their values.
    // MA_ZAL_PROGRAMOWE is not set by the test: it becomes 1 because the text field ZAL_PROGRAMOWE
    // was filled.
    EXPECT_EQ(
        ScalarOf("SELECT count(*) || '|' || O_IMIE || '|' || O_WYS_SMS || '|' || PRAKTYKA_OKRES || '|' || "
                 "MA_ZAL_PROGRAMOWE || '|' || STATUS || '|' || DATA_ZLOZENIA_DOK FROM DANE_DOD "
                 "WHERE ID_KLIENT = " +
                 Id(ewa)),
        "1|Jan \"Józef\"|1|12_M|1|1|2024-08-30");
    // After the save the record page is shown.
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains("600100200")) << main->GetStartPage()->GetHtml();

    // Opened again it shows the record and a change updates it.
    wxTEST_DIALOG(Activate(*main, TreePupilAdditionalEdit),
                  ExpectAnswered<TFDaneDod1>(
                      [this](TFDaneDod1& d)
                      {
                          // A nonzero id shows that the editor opened on the stored record, so the
                          // Save below must change that row and not add another.
                          EXPECT_NE(d.GetRecordId(), 0);
                          EXPECT_EQ(Text(d, "O_IMIE")->GetValue(), L"Jan \"Józef\"");
                          EXPECT_TRUE(Check(d, "O_WYS_SMS")->GetValue());
                          // The stored 12_M is taken apart again into the number 12 and the unit.
                          EXPECT_EQ(d.GetPeriodNumber()->GetValue(), "12");
                          EXPECT_EQ(d.GetPeriodUnit()->GetValue(), L"Miesiąc");
                          EXPECT_EQ(Text(d, "DATA_ZLOZENIA_DOK")->GetValue(), "2024-08-30");
                          Text(d, "M_NAZWISKO")->SetValue(L"Żak");
                          // Blanks alone count as no text here: the flag MA_ZAL_PROGRAMOWE goes
                          // from 1 back to 0.
                          Text(d, "ZAL_PROGRAMOWE")->SetValue("   ");
                          EXPECT_TRUE(d.Save());
                          return wxID_OK;
                      }));
    // A count of 1 proves the second save was an update, and the father's name must survive a save
    // that changed other fields.
    EXPECT_EQ(
        ScalarOf("SELECT count(*) || '|' || M_NAZWISKO || '|' || O_IMIE || '|' || MA_ZAL_PROGRAMOWE FROM "
                 "DANE_DOD WHERE ID_KLIENT = " +
                 Id(ewa)),
        "1|Żak|Jan \"Józef\"|0");

    // The history names the changes.
    Activate(*main, TreePupilAdditionalHistory);
    // The second save filled the mother's surname, which was empty before, so the history has to
    // name her data.
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains(L"Zmiana danych dodatkowych: Dane matki"))
        << main->GetStartPage()->GetHtml();

    // A cancelled editor writes nothing.
    wxTEST_DIALOG(Activate(*main, TreePupilAdditionalEdit), ExpectAnswered<TFDaneDod1>(
                                                                [](TFDaneDod1& d)
                                                                {
                                                                    // Typed but not saved: the lambda answers Cancel
                                                                    // without calling Save, and the row must still hold
                                                                    // the earlier surname.
                                                                    Text(d, "M_NAZWISKO")->SetValue("Inna");
                                                                    return wxID_CANCEL;
                                                                }));
    EXPECT_EQ(ScalarOf("SELECT M_NAZWISKO FROM DANE_DOD WHERE ID_KLIENT = " + Id(ewa)), "Żak");

    test::CloseTestMainWindow(main);
}

// First runs a table of single faults against dialogs that are never saved, so no row affects the
// next. Then it repeats the trade check on a stored record, and last loads a record whose group
// doesn't exist.
TEST_F(AdditionalDataTest, ChecksStopAtTheFirstFault)
{
    // One row: the learner to load, what to type, and the start of the message Validate must show.
    struct Case
    {
        long client;
        std::function<void(TFDaneDod1&)> fill;
        const wchar_t* message; // nullptr: accepted
    };
    const Case cases[] = {
        {ewa, [](TFDaneDod1& d) { d.GetPeriodNumber()->SetValue("3"); },
         L"Jeżeli podana jest długość okresu praktyki musi być również określona jednostka"},
        // A unit without a number is accepted.
        {ewa, [](TFDaneDod1& d) { d.GetPeriodUnit()->SetSelection(0); }, nullptr},
        // The father's fault is reported even when the mother's data is complete.
        {ewa,
         [](TFDaneDod1& d)
         {
             // Neither the father's phone nor the mother's address is given, so both boxes are at
             // fault. Only the father's message is expected, which fixes the order: his checks
             // come before hers.
             Check(d, "O_WYS_SMS")->SetValue(true);
             Check(d, "M_WYS_MAIL")->SetValue(true);
         },
         L"Dane ojca: jeżeli zaznaczone jest wysyłanie wiadomości SMS to należy również podać numer telefonu "
         L"komórkowego"},
        {ewa, [](TFDaneDod1& d) { Check(d, "O_WYS_MAIL")->SetValue(true); },
         L"Dane ojca: jeżeli zaznaczone jest zezwolenie na wysyłanie wiadomości E-MAIL"},
        {ewa, [](TFDaneDod1& d) { Check(d, "M_WYS_SMS")->SetValue(true); },
         L"Dane matki: jeżeli zaznaczone jest wysyłanie wiadomości SMS"},
        {ewa, [](TFDaneDod1& d) { Check(d, "M_WYS_MAIL")->SetValue(true); },
         L"Dane matki: jeżeli zaznaczone jest zezwolenie na wysyłanie wiadomości E-MAIL"},
        // Blanks count as a number.
        {ewa,
         [](TFDaneDod1& d)
         {
             // One blank is enough to pass: the address is not trimmed before it is tested for
             // being empty, unlike the programme text in the test above.
             Text(d, "M_E_MAIL")->SetValue(" ");
             Check(d, "M_WYS_MAIL")->SetValue(true);
         },
         nullptr},
        // A trade-school pupil needs a trade, also for a first record; the branch lists none.
        {ola, [](TFDaneDod1&) {}, L"Wypełnienie zawodu dla ucznia szkoły branżowej jest obowiązkowe"},
    };
    for (const Case& c : cases)
    {
        // Names the failing row in the output. The null message of an accepted row is replaced
        // before a wxString is made from it.
        SCOPED_TRACE(c.message ? wxString(c.message).utf8_string() : std::string("accepted"));
        // A new dialog for each row, so that nothing typed for an earlier one is left in the
        // fields.
        TFDaneDod1 dialog(nullptr);
        dialog.LoadData(0, c.client);
        c.fill(dialog);
        if (c.message)
        {
            // Validate shows its message in a modal box, so the call is made inside wxTEST_DIALOG,
            // which fails if the box doesn't appear.
            wxTEST_DIALOG(EXPECT_FALSE(dialog.Validate()), BoxStartingWith(c.message));
        }
        else
            EXPECT_TRUE(dialog.Validate());
    }
    // Her first record as the additional data dialog saves it elsewhere.
    ASSERT_TRUE(EngineExecuteWrite(wxString::Format("<DANE_DOD_NOWE ID_KLIENT=\"%ld\" STATUS=\"1\"/>", ola)));
    // Loaded again now that a record exists: the trade is demanded for a stored record as it was
    // for a first one.
    TFDaneDod1 trade(nullptr);
    trade.LoadData(0, ola);
    EXPECT_EQ(trade.GetSchoolKind(), 6);
    wxTEST_DIALOG(EXPECT_FALSE(trade.Validate()), BoxStartingWith(L"Wypełnienie zawodu"));

    // A stored record whose group cannot be read is shown empty and never saved over.
    // The pupil's group gone from under her record, which no road makes (a
    // group with people in it is not deleted): written straight.
    const long lost = AddPersonThroughCommand("UCZEN", "Nowak", "Ewa", "TYP=\"3\" STATUS=\"1\"", "",
                                              "<DANE_DOD_NOWE ID_KLIENT=\"0\" O_IMIE=\"Jan\" STATUS=\"1\"/>");
    ASSERT_GT(lost, 0);
    // Uses an id that no group here has, so the person and her record stay but the group can't be
    // found at load.
    Sql(("UPDATE KLIENT SET ID_KATEGORIA = 999999 WHERE ID_KLIENT = " + Id(lost)).c_str());
    TFDaneDod1 unread(nullptr);
    // The load reports the failure and leaves the father's name empty although Jan is stored.
    // Saving that empty form would wipe the record, which is why Save must refuse below.
    wxTEST_DIALOG(unread.LoadData(0, lost), BoxStartingWith(""));
    EXPECT_TRUE(Text(unread, "O_IMIE")->GetValue().empty());
    wxTEST_DIALOG(EXPECT_FALSE(unread.Save()), BoxStartingWith(L"Dane dodatkowe nie zostały wczytane"));
    // The stored name is read from the table, because the dialog's own fields can't show whether
    // the row was touched.
    EXPECT_EQ(ScalarOf("SELECT O_IMIE FROM DANE_DOD WHERE ID_KLIENT = " + Id(lost)), "Jan");
}

// "Dane 2" and "Wykształcenie" are made when first turned to: a save that
// never turned to them sends their fields as read, and another
// workstation's change of them is not listed as typed after the reload;
// turned to, they show what was read.
TEST_F(AdditionalDataTest, PagesNeverTurnedToAreSavedAsRead)
{
    {
        // Stores a value for each page of the dialog. The block ends its life before the editor
        // under test is opened.
        TFDaneDod1 first(nullptr);
        first.LoadData(0, ewa);
        Text(first, "O_IMIE")->SetValue("Jan");
        Text(first, "M_NAZWISKO")->SetValue(L"Żak");
        Text(first, "SZKOLA_NIZEJ_NAZWA")->SetValue("SP 3");
        first.GetPeriodNumber()->SetValue("5");
        first.GetPeriodUnit()->SetSelection(0);
        ASSERT_TRUE(first.Save());
    }
    // Runs the query anew at each call, so the same lambda shows the row before and after the
    // saves.
    const auto stored = [this]
    {
        return ScalarOf(
            "SELECT O_IMIE || '|' || M_NAZWISKO || '|' || SZKOLA_NIZEJ_NAZWA || '|' || PRAKTYKA_OKRES "
            "|| '|' || DATA_ZLOZENIA_DOK FROM DANE_DOD WHERE ID_KLIENT = " +
            Id(ewa));
    };
    // The text ends in a bar because the document date is still empty.
    ASSERT_EQ(stored(), "Jan|Żak|SP 3|5_T|");
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", ewa)));
    wxTEST_DIALOG(Activate(*main, TreePupilAdditionalEdit),
                  ExpectAnswered<TFDaneDod1>(
                      [this](TFDaneDod1& d)
                      {
                          // The starting point of the test: with either page already made, the
                          // save below would send what its controls hold and not the values as
                          // read.
                          EXPECT_FALSE(d.IsPageMade(1));
                          EXPECT_FALSE(d.IsPageMade(2));
                          static_cast<wxTextCtrl*>(d.FindField("DATA_ZLOZENIA_DOK"))->SetValue("2024-09-02");
                          // The other workstation's save of the father's name, through its dialog.
                          {
                              TFDaneDod1 other(nullptr);
                              // The order matters: this dialog loads and saves after the outer one
                              // has loaded, so the outer one now holds an outdated record.
                              other.LoadData(0, ewa);
                              Text(other, "O_IMIE")->SetValue("Piotr");
                              EXPECT_TRUE(other.Save());
                          }
                          EXPECT_FALSE(d.IsPageMade(1));
                          // OK meets the other save. The first box is answered Yes, and the second
                          // then lists what this operator typed, before the dialog shows the
                          // stored record.
                          wxTEST_DIALOG(PressOk(d), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                                        ExpectAnswered<wxMessageDialog>(
                                            [](wxMessageDialog& box)
                                            {
                                                EXPECT_TRUE(box.GetMessage().Contains("2024-09-02"))
                                                    << box.GetMessage();
                                                // Jan was only read, never typed here. It differs
                                                // from the stored Piotr, so a plain comparison of
                                                // old and new values would wrongly list it.
                                                EXPECT_FALSE(box.GetMessage().Contains("Jan"))
                                                    << box.GetMessage();
                                                return wxID_OK;
                                            }));
                          EXPECT_EQ(Text(d, "O_IMIE")->GetValue(), "Piotr");
                          // The date is typed again because the fields were reloaded from the
                          // stored record.
                          static_cast<wxTextCtrl*>(d.FindField("DATA_ZLOZENIA_DOK"))->SetValue("2024-09-02");
                          EXPECT_TRUE(d.Save());
                          return wxID_OK;
                      }));
    // One row holds all three sources: Piotr from the other save, the surname, school and period
    // from values sent as read, and the date typed here.
    EXPECT_EQ(stored(), "Piotr|Żak|SP 3|5_T|2024-09-02");

    wxTEST_DIALOG(Activate(*main, TreePupilAdditionalEdit),
                  ExpectAnswered<TFDaneDod1>(
                      [](TFDaneDod1& d)
                      {
                          // Turns to the last page first, to show that a page is made by itself
                          // and doesn't bring the one before it along.
                          d.GetNotebook()->SetSelection(2);
                          EXPECT_TRUE(d.IsPageMade(2));
                          EXPECT_FALSE(d.IsPageMade(1));
                          EXPECT_EQ(d.GetPeriodNumber()->GetEnteredText(), "5");
                          EXPECT_EQ(d.GetPeriodUnit()->GetValue(), L"Tydzień");
                          EXPECT_EQ(Text(d, "SZKOLA_NIZEJ_NAZWA")->GetValue(), "SP 3");
                          d.GetNotebook()->SetSelection(1);
                          EXPECT_EQ(Text(d, "M_NAZWISKO")->GetValue(), L"Żak");
                          return wxID_CANCEL;
                      }));
    test::CloseTestMainWindow(main);
}
