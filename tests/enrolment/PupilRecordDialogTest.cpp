// The pupil and ward record dialogs on the real engine: a new pupil saved
// with its person in one transaction (a refused element leaves nothing), the
// exact transaction of an unchanged record, editing from the main window's
// side tree with the correction or dated-change question, the contact
// reminder and the single open learner record.
#include "controls/SessionDatePicker.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlBoolComboBox.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "enrolment/LearnerRecordInstance.h"
#include "enrolment/TFStudent.h"
#include "enrolment/TFWychowanek.h"
#include "forms/TFStudentAlert.h"
#include "forms/TFTypEdycji.h"
#include "forms/TPEmail.h"
#include "forms/TPOsoba.h"
#include "forms/TPUczen.h"
#include "forms/TPUwagi.h"
#include "forms/TPZakladPracy.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/commands/TreeDump.h"
#include "tests/controls/KeyInput.h"
#include "tests/support/DateFormatChoice.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PupilThroughForm.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TabWalk.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/WholeTexts.h"
#include <functional>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Fixture shared by the tests of this suite. Each test starts with group 1A in the database,
// day-first dates, an empty option set and freshly read dictionaries. The helpers fill a dialog
// through its own fields and press OK through its own handler, so checks and saving run as they do
// for an operator; results are then read back with plain SQL.
class PupilRecordDialogTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // The base set-up can skip or fail, and its own return ends only that function, so the
        // outcome has to be asked here before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The date format is a global of the whole program, so the value found is kept for
        // TearDown to put back. Day-first is set before the first dialog is made, because the
        // dates these tests write out, such as "08-07-2002", are in that order.
        keptFormat = SessionDateFormat;
        SessionDateFormat = "dd-mm-yyyy";
        // An empty option set keeps the contact reminder and similar options off unless a test
        // turns them on itself. With the reminder on, editing a pupil would bring up one more
        // modal window than most of the tests answer.
        SystemOptions.LoadFromText("<OPCJE/>");
        config.Open();
        group = AddGroupThroughDialog(1, "1A");
        ASSERT_GT(group, 0);
        ASSERT_TRUE(LoadDictionaries());
    }

    void TearDown() override
    {
        // Events still queued by a test's windows are handled first, while the options, the date
        // format and the configuration they were made under are still in place.
        wxTheApp->ProcessPendingEvents();
        SystemOptions.LoadFromText("<OPCJE/>");
        SessionDateFormat = keptFormat;
        config.Close();
        RealEngineTest::TearDown();
    }

    // Fills one field by its name, according to the kind of control. A combo box takes the entry
    // with that text; a text that is not in its list gives wxNOT_FOUND, which leaves nothing
    // selected. A text field gets SetValue, which raises the change event as typing would. A field
    // that does not exist ends only this helper, so the calling test goes on after the reported
    // failure.
    static void Set(TPOsoba* panel, const char* field, const wxString& value)
    {
        wxWindow* w = panel->FindField(field);
        ASSERT_NE(w, nullptr) << field;
        if (auto* combo = dynamic_cast<wxComboBox*>(w))
            combo->SetSelection(combo->FindString(value));
        else if (auto* text = dynamic_cast<wxTextCtrl*>(w))
            text->SetValue(value);
    }

    // Id of group 1A, 0 until SetUp has added the group. FillNewPupil hands it to the pupil panel,
    // so that helper can be used only after SetUp has succeeded.
    long group = 0;

    // A new pupil of group 1A that passes every check.
    void FillNewPupil(TFStudent& dialog, const wxString& surname)
    {
        TPOsoba* person = dialog.GetPersonPanel();
        Set(person, "IMIE", "Anna");
        Set(person, "NAZWISKO", surname);
        Set(person, "A_ULICA", "Polna");
        Set(person, "A_MIEJSCOWOSC", "Lublin");
        // The number has to agree with the birth date and the sex set below. 02 27 08 is 8 July
        // 2002, as months of the years 2000 to 2099 are written with 20 added (27 - 20 = 7); the
        // tenth digit, 2, is even, which means a woman; the last digit, 4, is the checksum. A
        // change to one of the three fields calls for a change to the others.
        Set(person, "PESEL", "02270803624");
        Set(person, "DATA_URODZENIA", "08-07-2002");
        Set(person, "PLEC", "Kobieta");
        TPUczen* pupil = dialog.GetPupilPanel();
        pupil->SetGroup(group);
        pupil->typeList->SetSelection(pupil->typeList->FindString(L"Uczeń"));
        // In the operator's order, as its mask takes it.
        pupil->admissionDate->SetValue(pupil->admissionDate->GetMask().StartsWith("dd") ? "01-09-2024"
                                                                                        : "2024-09-01");
    }

    // Sends the OK event straight to the dialog, so it works on a dialog that was never shown. The
    // handler runs before this returns, with any message boxes it opens. A press that is expected
    // to ask or refuse therefore has to stand inside wxTEST_DIALOG, and the client id and return
    // code can be read on the next line.
    static void PressOk(wxDialog& dialog)
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(press);
    }

    // Takes whatever follows FROM, so a condition can be part of it, as in "OSOBA WHERE NAZWISKO =
    // 'Nowak'". The count comes back as text and is compared with "0" or "1", not with a number.
    std::string Count(const std::string& sql) { return Scalar(("SELECT count(*) FROM " + sql).c_str()); }

    // The format found by SetUp, put back by TearDown.
    wxString keptFormat;
    TempConfigStore config;
};

// Lets the display and the event loop catch up with simulated input.
void Pump(int rounds = 25)
{
    // Each round handles the waiting events and then sleeps 20 ms, so the default 25 rounds take
    // at least half a second and Pump(3) at least 60 ms. The repeated yields matter: handling one
    // event may queue others, such as a layout after a resize.
    for (int i = 0; i < rounds; ++i)
    {
        wxYield();
        wxMilliSleep(20);
    }
}

// Runs a side tree command as a double click would. The item is selected first and the activation
// event is then sent by hand, so the call returns only when the windows opened by the command are
// closed; calls that open a window stand inside wxTEST_DIALOG. The page of a pupil has to be open
// already, or the tree has no item with this id and the helper ends with a failure.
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

// Presses OK twice on the same dialog, first with the client's insert refused by a trigger and
// then with the trigger gone. The second press gives a client joined to its person only if the
// first one left neither rows in the database nor an id in the dialog.
TEST_F(PupilRecordDialogTest, NewPupilIsOneTransactionAndARefusedElementLeavesNothing)
{
    TFStudent dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), L"Dane ucznia");
    ASSERT_EQ(dialog.GetNotebook()->GetPageCount(), 2u);
    EXPECT_EQ(dialog.GetNotebook()->GetPageText(1), L"Inne");
    FillNewPupil(dialog, "Kowalska");
    // Quotes and angle brackets have a meaning in the XML that carries the save, so this text
    // comes back unchanged from the database only if it is escaped on the way there and read
    // properly by the engine.
    dialog.GetRemarksPanel()->SetText(L"Uwagi \"ważne\" <a>");
    dialog.GetEmailPanel()->address->SetValue("anna@example.pl");
    dialog.GetEmailPanel()->consent->SetValueText("1");

    // The client is refused after the person was written: nothing stays.
    Sql("CREATE TRIGGER refuse_client BEFORE INSERT ON KLIENT BEGIN SELECT RAISE(ABORT, 'odmowa'); END");
    wxTEST_DIALOG(PressOk(dialog), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(dialog.GetClientId(), 0);
    // The person is written before the client, so a count of 0 shows that the insert already made
    // was rolled back, not merely that the save stopped early.
    EXPECT_EQ(Count("OSOBA WHERE NAZWISKO = 'Kowalska'"), "0");
    EXPECT_EQ(Count("KLIENT"), "0");

    // A second OK again creates the client, this time with its person.
    Sql("DROP TRIGGER refuse_client");
    PressOk(dialog);
    const long client = dialog.GetClientId();
    ASSERT_NE(client, 0);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    // One row proves the whole save: the client's kind 3, its group, its remarks, and the surname
    // and e-mail reached through ID_DANE. Joining with || gives NULL as soon as one part is NULL,
    // so a part that was not stored spoils the entire text.
    EXPECT_EQ(Scalar(("SELECT k.TYP || '|' || k.ID_KATEGORIA || '|' || k.OPIS || '|' || o.NAZWISKO || '|' || "
                      "o.EMAIL FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.ID_KLIENT = " +
                      std::to_string(client))
                         .c_str()),
              "3|" + std::to_string(group) + "|Uwagi \"ważne\" <a>|Kowalska|anna@example.pl");
}

// Two learners never share a number in the register book: the number of
// another learner is refused with the window kept open, as the admission of
// a candidate refuses it; a learner's own number saves again unchanged.
TEST_F(PupilRecordDialogTest, NumberInTheRegisterBookOfAnotherLearnerIsRefused)
{
    TFStudent first(nullptr);
    FillNewPupil(first, "Kowalska");
    first.GetPupilPanel()->number->SetValue("1");
    PressOk(first);
    const long kept = first.GetClientId();
    ASSERT_NE(kept, 0);

    TFStudent second(nullptr);
    FillNewPupil(second, "Nowak");
    // Another valid number for the same filled-in data: the date part is the same and the tenth
    // digit, 4, is still even, so it agrees with the birth date and the sex set by FillNewPupil.
    // Only the register number is then left to be refused.
    Set(second.GetPersonPanel(), "PESEL", "02270803648");
    second.GetPupilPanel()->number->SetValue("1");
    wxTEST_DIALOG(PressOk(second), BoxContaining(L"Numer 1 w księdze uczniów jest już zajęty"));
    EXPECT_EQ(second.GetClientId(), 0);
    EXPECT_EQ(Count("KLIENT"), "1");
    // The same window is used again with nothing but the number changed, which shows that the
    // refusal left the rest of the typed data in place and the dialog able to save.
    second.GetPupilPanel()->number->SetValue("2");
    PressOk(second);
    const long other = second.GetClientId();
    ASSERT_NE(other, 0);

    TFStudent reopened(nullptr);
    ASSERT_TRUE(reopened.LoadClient(kept));
    // Something other than the register number is changed, so the record is saved with its own
    // number 1 still in the field. The check for a taken number has to leave out the client being
    // saved, or no numbered learner could be edited.
    reopened.GetPupilPanel()->albumNumber->SetValue("A7");
    PressOk(reopened);
    EXPECT_EQ(reopened.GetReturnCode(), wxID_OK);

    TFStudent renumbered(nullptr);
    ASSERT_TRUE(renumbered.LoadClient(other));
    renumbered.GetPupilPanel()->number->SetValue("1");
    wxTEST_DIALOG(PressOk(renumbered), BoxContaining(L"Numer 1 w księdze uczniów jest już zajęty"));
    // INDEKS3 holds the register number and INDEKS1 the album number. The first learner has 1 and
    // the new album number A7; the second still has 2 after the refused change to 1, and an empty
    // album number. A NULL there would drop the whole entry from group_concat, so "2:" also shows
    // that an empty text is stored.
    EXPECT_EQ(Scalar("SELECT group_concat(INDEKS3 || ':' || INDEKS1, ',') FROM KLIENT ORDER BY ID_KLIENT"),
              "1:A7,2:");
}

// Cut to the screen, the basic page scrolls to its last rows (the
// correspondence address) and never runs under the Ok/Anuluj bar.
TEST_F(PupilRecordDialogTest, BasicPageScrollsAboveTheButtons)
{
    TFStudent dialog(nullptr);
    dialog.Show();
    wxYield();
    const wxDisplay display(0u);
    // The greatest height allowed depends on the screen: on one 1080 pixels high it is 750, while
    // one of exactly 768 is not above the limit and gives the client area, which leaves out the
    // system's bars.
    const int height = display.GetGeometry().GetHeight() > 768 ? 750 : display.GetClientArea().GetHeight();
    EXPECT_LE(dialog.GetSize().GetHeight(), height) << "the dialog is cut to the screen";
    wxWindow* ok = dialog.FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);
    const wxRect notebook = dialog.GetNotebook()->GetRect();
    EXPECT_LE(notebook.GetBottom(), ok->GetRect().GetTop()) << "the notebook runs under the buttons";
    EXPECT_LE(ok->GetRect().GetBottom(), dialog.GetClientSize().GetHeight());
    auto* page = dynamic_cast<wxScrolledWindow*>(dialog.GetNotebook()->GetPage(0));
    ASSERT_NE(page, nullptr);
    // Every row of the page can be scrolled into view.
    EXPECT_GE(page->GetVirtualSize().GetHeight(), page->GetSizer()->GetMinSize().GetHeight());
    // A page that fits whole has nothing to scroll, so the scroll step is checked only when the
    // content is taller than the visible part. A step of 0 means that wxWidgets does not scroll in
    // that direction, and the lower rows could not be reached.
    if (page->GetVirtualSize().GetHeight() > page->GetClientSize().GetHeight())
    {
        int unitX = 0, unitY = 0;
        page->GetScrollPixelsPerUnit(&unitX, &unitY);
        EXPECT_GT(unitY, 0) << "the page is taller than shown yet does not scroll";
    }
    dialog.Hide();
}

// Made again in the session (its controls at the sizes measured before),
// the dialog lays out as the one made first, and the group's texts still
// widen to a group's long name.
TEST_F(PupilRecordDialogTest, DialogMadeAgainLaysOutAsTheFirstAndFitsALongGroupName)
{
    // A class added as the group list's "+" adds it.
    TEngineQuery added;
    // Hides the fixture's member of the same name: in this test the id is that of the long-named
    // group, not of 1A.
    long group = 0;
    ASSERT_TRUE(added.SetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"Klasa pierwsza o rozszerzonym "
                            "programie matematyki i fizyki\" PRZESTRZEN=\"GRUPA\"/>",
                            group, false));
    // Turns a window and everything in it into a list of texts with class, label, position and
    // size, parents before their children. Comparing two such lists finds a control that moved,
    // changed size or label, or is missing or extra. Positions are those on the screen, so both
    // dialogs must also come up in the same place.
    const auto layout = [](wxWindow& top)
    {
        std::vector<std::string> rects;
        const std::function<void(wxWindow*)> walk = [&](wxWindow* window)
        {
            const wxRect r = window->GetScreenRect();
            rects.push_back(wxString::Format("%s '%s' %d,%d %dx%d", window->GetClassInfo()->GetClassName(),
                                             window->GetLabel(), r.x, r.y, r.width, r.height)
                                .utf8_string());
            for (wxWindow* child : window->GetChildren())
                walk(child);
        };
        walk(&top);
        return rects;
    };
    std::vector<std::string> first;
    {
        // The block destroys the first dialog before the second is made. Only what the program
        // keeps for the session can then pass from one to the other, and two dialogs never stand
        // on the screen together.
        TFStudent dialog(nullptr);
        dialog.Show();
        Pump(5);
        first = layout(dialog);
    }
    TFStudent dialog(nullptr);
    dialog.Show();
    Pump(5);
    EXPECT_EQ(layout(dialog), first);
    dialog.GetPupilPanel()->SetGroup(group);
    Pump(5);
    EXPECT_EQ(dialog.GetPupilPanel()->groupName->GetLabel(),
              "Klasa pierwsza o rozszerzonym programie matematyki i fizyki");
    // The label's text alone would be right even if its end were hidden. CutTexts looks at the
    // room the texts have, so an empty list shows that the layout widened after SetGroup.
    EXPECT_EQ(CutTexts(&dialog), std::vector<std::string>{});
    dialog.Hide();
}

// Builds the transaction of a record that was loaded and not touched, and checks its text piece by
// piece without sending it. The kind in the head, the edit type, both ids and both change counters
// have to be those of the stored record.
TEST_F(PupilRecordDialogTest, UnchangedWardIsSentWithoutQuestionAndWithTheKindsHead)
{
    long client = 0;
    {
        TFStudent dialog(nullptr);
        FillNewPupil(dialog, "Lis");
        PressOk(dialog);
        client = dialog.GetClientId();
        ASSERT_NE(client, 0);
    }
    // The pupil just saved is turned into a ward directly in the database. This also moves the
    // client's change counter from 0 to 1 while the person's stays at 0, so the two counters in
    // the transaction differ and cannot be mistaken for each other.
    Sql(("UPDATE KLIENT SET TYP = 10, OPIS = 'x' WHERE ID_KLIENT = " + std::to_string(client)).c_str());
    const long person =
        std::stol(Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(client)).c_str()));

    TFWychowanek ward(nullptr);
    EXPECT_EQ(ward.GetTitle(), L"Dane wychowanka");
    // The ward dialog has no workplace panel, so the getter gives null here, and the transaction
    // below must not name a workplace at all.
    EXPECT_EQ(ward.GetWorkplacePanel(), nullptr);
    ASSERT_TRUE(ward.LoadClient(client));
    EXPECT_EQ(ward.GetRemarksPanel()->GetText(), "x");
    wxString transaction;
    // Called outside wxTEST_DIALOG because an unchanged record must not bring up the question
    // about a correction or a dated change.
    ASSERT_TRUE(ward.BuildTransaction(transaction));
    // Edit type 0 with an empty date stands for no change to the person. The question window gives
    // the other two values used in these tests, 1 for a correction and 2 for a change from a date.
    const wxString head =
        wxString::Format("<TRANSAKCJA TYP=\"WYCHOWANEK\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" />"
                         "<OSOBA_EDYTUJ ID_OSOBA=\"%ld\" ",
                         person);
    EXPECT_TRUE(transaction.StartsWith(head)) << transaction;
    // The person's id appears twice in the transaction, as the person edited and as the client's
    // ID_DANE. Both must be the same stored id, or the save would tie the client to another
    // person.
    EXPECT_TRUE(transaction.Contains(
        wxString::Format("<KLIENT_EDYTUJ ID_KLIENT=\"%ld\" ID_DANE=\"%ld\" ID_KATEGORIA=", client, person)))
        << transaction;
    // The change counters as read: the person's unchanged, the client's moved on by the update.
    EXPECT_TRUE(transaction.StartsWith(head + "ZMIANA_NR=\"0\" ")) << transaction;
    EXPECT_TRUE(transaction.EndsWith(" OPIS=\"x\" ZMIANA_NR=\"1\" /></TRANSAKCJA>")) << transaction;
    EXPECT_FALSE(transaction.Contains("ZMIANA_ID_OSOBA"));
    EXPECT_FALSE(transaction.Contains("ZAKLAD_PRACY"));
}

// Stores values typed on panels of both pages and reads them back in a second dialog object, so
// nothing left in the first one's controls can make the check pass.
TEST_F(PupilRecordDialogTest, ReopenedPupilShowsTheStoredWorkplaceAndEmail)
{
    long client = 0;
    {
        TFStudent dialog(nullptr);
        FillNewPupil(dialog, "Wrona");
        auto* workplace = dynamic_cast<wxTextCtrl*>(dialog.GetWorkplacePanel()->FindWindow("ZAKLAD_PRACY"));
        ASSERT_NE(workplace, nullptr);
        workplace->SetValue("Huta");
        dialog.GetEmailPanel()->address->SetValue("anna@example.pl");
        dialog.GetEmailPanel()->consent->SetValueText("1");
        PressOk(dialog);
        client = dialog.GetClientId();
        ASSERT_NE(client, 0);
    }
    // The person is read once; every panel of the dialog is filled from it.
    TFStudent reopened(nullptr);
    ASSERT_TRUE(reopened.LoadClient(client));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(reopened.GetPersonPanel()->FindField("NAZWISKO"))->GetValue(),
              "Wrona");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(reopened.GetWorkplacePanel()->FindWindow("ZAKLAD_PRACY"))->GetValue(),
              "Huta");
    EXPECT_EQ(reopened.GetEmailPanel()->address->GetValue(), "anna@example.pl");
    EXPECT_EQ(reopened.GetEmailPanel()->consent->GetState(), 1);
    // Loading may put up the busy cursor; each such start needs its matching end, or the pointer
    // stays an hourglass after the record is shown.
    EXPECT_FALSE(wxIsBusy());
}

// With the school's option of a month and year for the planned end, the
// field takes them in the operator's order; a new pupil's end and a changed
// one are stored as the first day of the month and shown again as typed.
TEST_F(PupilRecordDialogTest, PlannedEndTypedAsMonthAndYearIsSavedInEitherDateFormat)
{
    // The option goes through the engine into the database and is read back by the call below, so
    // the test covers its storing as well. Loading it from a text, as other tests do, would leave
    // that out.
    ASSERT_TRUE(EngineExecuteWrite("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE "
                                   "DataZakonczeniaMiesiacRok=\"1\"/></OPCJE>"));
    ASSERT_TRUE(LoadSystemOptions(SystemOptions, SessionOperator.id));
    // Puts the operator's options back from a destructor because a failed ASSERT returns from the
    // test at once. TearDown restores the system options and the date format but not these.
    struct OptionsPutBack
    {
        ~OptionsPutBack() { OperatorOptions.LoadFromText("<OPCJE/>"); }
    } putBack;
    // One row for each date order. In the first, the digits 062027 typed into the mask mm-yyyy
    // show as 06-2027, the dash coming from the mask, and are stored as 2027-06-01. In the second,
    // 202706 shows as 2027-06 and is stored as the same day. Each row has its own PESEL and
    // surname, as the pupil of the first round stays in the database for the second.
    const struct
    {
        bool dayFirst;
        const char *mask, *typed, *shown, *stored, *typedAgain, *shownAgain, *storedAgain;
        const char* pesel;
    } kFormats[] = {{true, "mm-yyyy", "062027", "06-2027", "2027-06-01", "072028", "07-2028", "2028-07-01",
                     "02270803624"},
                    {false, "yyyy-mm", "202706", "2027-06", "2027-06-01", "202807", "2028-07", "2028-07-01",
                     "02270803648"}};
    for (const auto& f : kFormats)
    {
        // The format is chosen and the operator's options are read again before a dialog is made,
        // because the mask is checked on the new dialog straight away.
        ASSERT_TRUE(ChooseDateFormat(f.dayFirst));
        ASSERT_TRUE(LoadOperatorOptions(OperatorOptions, SessionOperator.id));
        long client = 0;
        {
            TFStudent dialog(nullptr);
            FillNewPupil(dialog, f.dayFirst ? "Kowalska" : "Nowak");
            Set(dialog.GetPersonPanel(), "PESEL", f.pesel);
            wxMaskedTextCtrl* end = dialog.GetPupilPanel()->plannedEnd;
            EXPECT_TRUE(end->IsShown());
            EXPECT_EQ(end->GetMask(), f.mask);
            end->SetFocus();
            // Real key presses go through the mask digit by digit, which SetValue would not show.
            // They need the focus in the field, hence the call before.
            TypeText(end, f.typed);
            EXPECT_EQ(end->GetValue(), f.shown);
            PressOk(dialog);
            client = dialog.GetClientId();
            ASSERT_NE(client, 0) << f.mask;
        }
        const std::string stored =
            "SELECT PLAN_TERMIN_ZAK FROM DANE_DOD WHERE ID_KLIENT = " + std::to_string(client);
        EXPECT_EQ(Scalar(stored.c_str()), f.stored) << f.mask;

        TFStudent reopened(nullptr);
        ASSERT_TRUE(reopened.LoadClient(client));
        wxMaskedTextCtrl* end = reopened.GetPupilPanel()->plannedEnd;
        EXPECT_EQ(end->GetValue(), f.shown);
        // The field is emptied first, so the new digits start at the beginning of the mask and do
        // not mix with the date that was loaded.
        end->SetValue(wxEmptyString);
        end->SetFocus();
        TypeText(end, f.typedAgain);
        EXPECT_EQ(end->GetValue(), f.shownAgain);
        // Only the planned end changed and the person did not, so the save is expected to go
        // through without the correction question and is not wrapped in wxTEST_DIALOG.
        PressOk(reopened);
        EXPECT_EQ(reopened.GetReturnCode(), wxID_OK) << f.mask;
        EXPECT_EQ(Scalar(stored.c_str()), f.storedAgain) << f.mask;
    }
}

// Edits the same pupil twice from the main window, first as a correction and then as a change from
// a date, and compares what each leaves in the person's versions. The second edit starts from the
// surname stored by the first, so the order of the two cannot be changed.
TEST_F(PupilRecordDialogTest, EditedFromTheSideTreeWithTheCorrectionQuestionAndShownAgain)
{
    long client = 0;
    {
        TFStudent dialog(nullptr);
        FillNewPupil(dialog, "Nowak");
        PressOk(dialog);
        client = dialog.GetClientId();
        ASSERT_NE(client, 0);
    }
    // Turns on the contact reminder, which then stands before the dialog. FillNewPupil gives
    // neither an e-mail nor a mobile, so the reminder has something to ask for.
    SystemOptions.LoadFromText("<OPCJE><Przypomnienie_e_mail_kom>1</Przypomnienie_e_mail_kom></OPCJE>");
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    // The link opens the pupil's page and switches the side tree to the pupil branch. Only then is
    // there a command to edit the record, so every edit through Activate needs this step first.
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", client)));
    ASSERT_EQ(BranchPupil, main->GetSideTree()->GetBranchId());

    // The reminder comes first (no e-mail, no mobile), then the dialog.
    wxTEST_DIALOG(Activate(*main, TreePupilEdit),
                  ExpectAnswered<TFStudentAlert>(
                      [](TFStudentAlert& alert)
                      {
                          EXPECT_TRUE(alert.GetFillPanel()->IsShown());
                          EXPECT_FALSE(alert.GetCheckPanel()->IsShown());
                          EXPECT_EQ(alert.GetShownEmail(), "BRAK");
                          // Cancelling the reminder does not cancel the edit: the record dialog is
                          // still expected next, as the second answer in the list.
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFStudent>(
                      [](TFStudent& d)
                      {
                          EXPECT_EQ(d.GetName(), EditedLearnerWindowName);
                          // A second edit command opens nothing while this one is open.
                          wxTEST_DIALOG(EXPECT_TRUE(FocusOpenLearnerRecord()),
                                        BoxStartingWith(L"Rozpoczęta jest edycja kartoteki słuchacza"));
                          Set(d.GetPersonPanel(), "NAZWISKO", "Nowakowska");
                          // Untouched, the question answers a correction.
                          wxTEST_DIALOG(PressOk(d), ExpectAnswered<TFTypEdycji>(
                                                        [](TFTypEdycji& q)
                                                        {
                                                            EXPECT_FALSE(q.GetChangeOption()->GetValue());
                                                            EXPECT_EQ(q.GetEditType(), 1);
                                                            return wxID_OK;
                                                        }));
                          return d.GetReturnCode();
                      }));
    const std::string person =
        Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(client)).c_str());
    // Reads the version in force, which has the person's id, together with its past versions,
    // which point to that id through ID_OSOBA_HIST. Each version gives surname:status:date. A
    // missing date is turned into an empty text, since NULL would make group_concat leave out the
    // whole version.
    const std::string versions = "SELECT group_concat(NAZWISKO || ':' || STATUS || ':' || "
                                 "coalesce(DATA_AKT, ''), ',') FROM (SELECT * FROM OSOBA WHERE ID_OSOBA = " +
                                 person + " OR ID_OSOBA_HIST = " + person + " ORDER BY ID_OSOBA) x";
    // The correction overwrote the version in force: no past version.
    EXPECT_EQ(Scalar(versions.c_str()), "Nowakowska:1:");
    // After the save, the main window still has the same client open and its page shows the new
    // surname, so it was read again and not left as it was before the edit.
    EXPECT_EQ(main->currentClientId, client);
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains("Nowakowska")) << main->GetStartPage()->GetHtml();
    // With the dialog closed the same call gives false and shows no box, so the next edit command
    // is free to open a record.
    EXPECT_FALSE(FocusOpenLearnerRecord());

    // A change from a date keeps the corrected surname as the past version.
    SystemOptions.LoadFromText("<OPCJE/>");
    wxTEST_DIALOG(Activate(*main, TreePupilEdit),
                  ExpectAnswered<TFStudent>(
                      [](TFStudent& d)
                      {
                          Set(d.GetPersonPanel(), "NAZWISKO", "Lis");
                          wxTEST_DIALOG(PressOk(d), ExpectAnswered<TFTypEdycji>(
                                                        [](TFTypEdycji& q)
                                                        {
                                                            q.GetChangeOption()->SetValue(true);
                                                            q.GetDateField()->SetValue(
                                                                wxDateTime(1, wxDateTime::Sep, 2025));
                                                            EXPECT_EQ(q.GetEditType(), 2);
                                                            return wxID_OK;
                                                        }));
                          return d.GetReturnCode();
                      }));
    // The row in force keeps its id and takes the new surname with the date 2025-09-01. The former
    // data goes to a new row with a higher id and the status -1, hence second in the list. The
    // client's ID_DANE thus stays right without being changed.
    EXPECT_EQ(Scalar(versions.c_str()), "Lis:1:2025-09-01,Nowakowska:-1:");
    main->Destroy();
}

// Another workstation saves the pupil while the dialog is open: this save is
// refused, the other's change stays, the dialog reads the record again and
// shows what was typed here; saved again, it goes through.
TEST_F(PupilRecordDialogTest, StaleCopyIsRefusedReloadedAndTheTypedValuesShown)
{
    long client = 0;
    {
        TFStudent dialog(nullptr);
        FillNewPupil(dialog, "Nowak");
        PressOk(dialog);
        client = dialog.GetClientId();
        ASSERT_NE(client, 0);
    }
    const std::string person =
        Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(client)).c_str());
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", client)));

    wxTEST_DIALOG(
        Activate(*main, TreePupilEdit),
        ExpectAnswered<TFStudent>(
            [&](TFStudent& d)
            {
                // The other workstation's save, as its dialog sends it.
                TEngineQuery read;
                // Reads the counter as it stands now, so that the save below is sent as a current
                // one and accepted. That save moves the counter on, and the open dialog is left
                // with the older value it loaded.
                EXPECT_TRUE(read.Execute(wxString::Format("<OSOBA_DANE ID_OSOBA=\"%s\"/>", person)));
                EXPECT_TRUE(EngineExecuteWrite(
                    wxString::Format("<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"1\" DATA=\"\"/>"
                                     "<OSOBA_EDYTUJ ID_OSOBA=\"%s\" A_ULICA=\"Leśna 5\" "
                                     "A_MIEJSCOWOSC=\"Gdańsk\" ZMIANA_NR=\"%s\"/></TRANSAKCJA>",
                                     person, read.GetField("ZMIANA_NR"))));
                Set(d.GetPersonPanel(), "A_ULICA", L"Wiejska 7");
                // Three windows in a fixed order: the correction question, the notice that another
                // operator changed the record, answered Yes to read it again, and the list of what
                // was typed here. The engine can refuse only after the question, because the edit
                // type is part of what is sent.
                wxTEST_DIALOG(PressOk(d), ExpectAnswered<TFTypEdycji>([](TFTypEdycji&) { return wxID_OK; }),
                              BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                              ExpectAnswered<wxMessageDialog>(
                                  [](wxMessageDialog& box)
                                  {
                                      EXPECT_TRUE(box.GetMessage().Contains(L"Wiejska 7"))
                                          << box.GetMessage();
                                      // Shown as read, not typed: the other save's city stands.
                                      EXPECT_FALSE(box.GetMessage().Contains(L"Lublin")) << box.GetMessage();
                                      return wxID_OK;
                                  }));
                // Still open, with the other workstation's street.
                EXPECT_FALSE(d.GetReturnCode() == wxID_OK);
                auto* street = dynamic_cast<wxTextCtrl*>(d.GetPersonPanel()->FindField("A_ULICA"));
                EXPECT_EQ(street ? street->GetValue() : wxString(), L"Leśna 5");
                // Only the surname is typed after the reload. The street is left as read, so the
                // final check can tell whose value was saved in each field.
                Set(d.GetPersonPanel(), "NAZWISKO", "Nowakowska");
                wxTEST_DIALOG(PressOk(d), ExpectAnswered<TFTypEdycji>([](TFTypEdycji&) { return wxID_OK; }));
                return d.GetReturnCode();
            }));
    // Both changes are kept: the surname comes from this dialog's second save and the street from
    // the other workstation. "Wiejska 7" was shown in the list but not typed again, so it must not
    // come back.
    EXPECT_EQ(Scalar(("SELECT NAZWISKO || ':' || A_ULICA FROM OSOBA WHERE ID_OSOBA = " + person).c_str()),
              "Nowakowska:Leśna 5");
    main->Destroy();
}

// Another workstation deletes the pupil while the dialog is open: the save
// says the record was deleted (nothing to read again), and the dialog stays
// open with what was typed; nothing is stored in the pupil's place.
TEST_F(PupilRecordDialogTest, PupilDeletedElsewhereIsReportedDeletedOnSave)
{
    long client = 0;
    {
        TFStudent dialog(nullptr);
        FillNewPupil(dialog, "Nowak");
        PressOk(dialog);
        client = dialog.GetClientId();
        ASSERT_NE(client, 0);
    }
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", client)));

    wxTEST_DIALOG(
        Activate(*main, TreePupilEdit),
        ExpectAnswered<TFStudent>(
            [&](TFStudent& d)
            {
                // Deletes the pupil by the client's id while the dialog still holds the record.
                // The counts at the end show that the person goes together with the client.
                EXPECT_TRUE(EngineExecuteWrite(wxString::Format(
                    "<TRANSAKCJA TYP=\"USUN_DANYCH_UCZNIOW\"><LISTA><KLIENT ID_KLIENT=\"%ld\"/></LISTA>"
                    "</TRANSAKCJA>",
                    client)));
                Set(d.GetPersonPanel(), "A_ULICA", L"Wiejska 7");
                // Just two windows here, the question and the message. No offer to read the record
                // again may follow, since there is no record left to read.
                wxTEST_DIALOG(PressOk(d), ExpectAnswered<TFTypEdycji>([](TFTypEdycji&) { return wxID_OK; }),
                              BoxContaining(L"usunięte przez innego operatora po ich odczytaniu"));
                EXPECT_FALSE(d.GetReturnCode() == wxID_OK);
                auto* street = dynamic_cast<wxTextCtrl*>(d.GetPersonPanel()->FindField("A_ULICA"));
                EXPECT_EQ(street ? street->GetValue() : wxString(), L"Wiejska 7");
                return int(wxID_CANCEL);
            }));
    // Both tables are checked, because a save that took the missing record for a new one would put
    // back a client, a person or both.
    EXPECT_EQ(Count("KLIENT WHERE ID_KLIENT = " + std::to_string(client)), "0");
    EXPECT_EQ(Count("OSOBA WHERE NAZWISKO = 'Nowak'"), "0");
    main->Destroy();
}

// "Inne" is made when first turned to: a save that never turned to it
// sends its workplace, e-mail, consent and remarks as read, and another
// workstation's change of them is not listed as typed after the reload.
// Turned to, it shows them, and Cancel then asks nothing.
TEST_F(PupilRecordDialogTest, OtherPageNeverTurnedToIsSavedAsRead)
{
    long client = 0;
    {
        TFStudent dialog(nullptr);
        FillNewPupil(dialog, "Sowa");
        dynamic_cast<wxTextCtrl*>(dialog.GetWorkplacePanel()->FindWindow("ZAKLAD_PRACY"))->SetValue("Huta");
        dialog.GetEmailPanel()->address->SetValue("sowa@example.pl");
        dialog.GetEmailPanel()->consent->SetValueText("1");
        dialog.GetRemarksPanel()->SetText(L"Uwagi <ważne>");
        PressOk(dialog);
        client = dialog.GetClientId();
        ASSERT_NE(client, 0);
    }
    // The shared end of two queries, the one comparing the stored values and the one fetching the
    // person's id, so both are sure to look at the same client.
    const std::string where =
        " FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.ID_KLIENT = " + std::to_string(client);
    // Runs the query anew on each call, so the same text can be compared before the edits and
    // after each of them.
    const auto stored = [&]
    {
        return Scalar(("SELECT o.NAZWISKO || '|' || o.ZAKLAD_PRACY || '|' || o.EMAIL || '|' || o.WYS_MAIL || "
                       "'|' || k.OPIS" +
                       where)
                          .c_str());
    };
    ASSERT_EQ(stored(), "Sowa|Huta|sowa@example.pl|1|Uwagi <ważne>");
    const std::string person = Scalar(("SELECT o.ID_OSOBA" + where).c_str());
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", client)));
    // Makes a new expectation for each save. Leaving the question untouched and pressing OK
    // answers it as a correction, which overwrites the version in force.
    const auto correction = [] { return ExpectAnswered<TFTypEdycji>([](TFTypEdycji&) { return wxID_OK; }); };

    wxTEST_DIALOG(
        Activate(*main, TreePupilEdit),
        ExpectAnswered<TFStudent>(
            [&](TFStudent& d)
            {
                // Loading the record must not make the second page. This is asked before any of
                // that page's panels is used in the handler, so that the test's own access has no
                // part in the answer.
                EXPECT_FALSE(d.IsLatePageMade());
                Set(d.GetPersonPanel(), "NAZWISKO", L"Sowińska");
                // The other workstation's save of the e-mail and the workplace.
                TEngineQuery read;
                EXPECT_TRUE(read.Execute(wxString::Format("<OSOBA_DANE ID_OSOBA=\"%s\"/>", person)));
                // The other workstation changes just the values kept on the page this dialog has
                // not made. The dialog now holds outdated copies of them that nobody typed.
                EXPECT_TRUE(EngineExecuteWrite(
                    wxString::Format("<TRANSAKCJA TYP=\"UCZEN\"><TYP_EDYCJI WARTOSC=\"1\" DATA=\"\"/>"
                                     "<OSOBA_EDYTUJ ID_OSOBA=\"%s\" E_MAIL=\"inna@example.pl\" "
                                     "WYS_MAIL=\"1\" ZAKLAD_PRACY=\"Stocznia\" ZMIANA_NR=\"%s\"/>"
                                     "</TRANSAKCJA>",
                                     person, read.GetField("ZMIANA_NR"))));
                EXPECT_FALSE(d.IsLatePageMade());
                wxTEST_DIALOG(PressOk(d), correction(), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                              ExpectAnswered<wxMessageDialog>(
                                  [](wxMessageDialog& box)
                                  {
                                      EXPECT_TRUE(box.GetMessage().Contains(L"Sowińska")) << box.GetMessage();
                                      // Shown as read, not typed: the other save's values stand.
                                      EXPECT_FALSE(box.GetMessage().Contains(L"Huta")) << box.GetMessage();
                                      EXPECT_FALSE(box.GetMessage().Contains(L"sowa@")) << box.GetMessage();
                                      return wxID_OK;
                                  }));
                EXPECT_EQ(d.GetEmailPanel()->address->GetValue(), "inna@example.pl");
                // The reload replaced the typed surname with the stored one, so it has to be typed
                // again before the second save.
                Set(d.GetPersonPanel(), "NAZWISKO", L"Sowińska");
                wxTEST_DIALOG(PressOk(d), correction());
                return d.GetReturnCode();
            }));
    // Each part comes from its own source: the surname from this dialog, the workplace and e-mail
    // from the other workstation, the remarks from the first save. An old copy sent for the page
    // that was not made would bring back "Huta".
    EXPECT_EQ(stored(), "Sowińska|Stocznia|inna@example.pl|1|Uwagi <ważne>");

    // Saved again without turning to "Inne": all of it as read.
    wxTEST_DIALOG(Activate(*main, TreePupilEdit), ExpectAnswered<TFStudent>(
                                                      [&](TFStudent& d)
                                                      {
                                                          EXPECT_FALSE(d.IsLatePageMade());
                                                          Set(d.GetPersonPanel(), "NAZWISKO", L"Sowa");
                                                          wxTEST_DIALOG(PressOk(d), correction());
                                                          return d.GetReturnCode();
                                                      }));
    EXPECT_EQ(stored(), "Sowa|Stocznia|inna@example.pl|1|Uwagi <ważne>");

    wxTEST_DIALOG(Activate(*main, TreePupilEdit),
                  ExpectAnswered<TFStudent>(
                      [&](TFStudent& d)
                      {
                          // The handler gets a dialog that is not shown on the screen. It is shown
                          // here so that the later check of IsShown proves that Escape closed it;
                          // otherwise that check would hold from the start.
                          d.Show();
                          // SetSelection sends the page change events, as a click on the tab does,
                          // and the page is made in answer to them. ChangeSelection would turn the
                          // page without sending any.
                          d.GetNotebook()->SetSelection(1);
                          EXPECT_TRUE(d.IsLatePageMade());
                          auto* workplace =
                              dynamic_cast<wxTextCtrl*>(d.GetWorkplacePanel()->FindWindow("ZAKLAD_PRACY"));
                          EXPECT_EQ(workplace ? workplace->GetValue() : wxString(), "Stocznia");
                          EXPECT_EQ(d.GetEmailPanel()->address->GetValue(), "inna@example.pl");
                          EXPECT_EQ(d.GetEmailPanel()->consent->GetState(), 1);
                          EXPECT_EQ(d.GetRemarksPanel()->GetText(), L"Uwagi <ważne>");
                          // Nothing typed: Escape closes without a question.
                          wxKeyEvent key(wxEVT_CHAR_HOOK);
                          key.m_keyCode = WXK_ESCAPE;
                          key.SetEventObject(&d);
                          // Sent outside wxTEST_DIALOG because no question may come up. Filling
                          // the newly made page with the stored values must therefore not count as
                          // typing.
                          d.ProcessWindowEvent(key);
                          EXPECT_FALSE(d.IsShown());
                          return int(wxID_CANCEL);
                      }));
    main->Destroy();
}

// Fills the reminder from ready answers, without a stored pupil, and goes through all four
// combinations of e-mail and mobile.
TEST_F(PupilRecordDialogTest, ReminderShowsTheCheckPanelOnlyWhenBothContactsArePresent)
{
    struct Case
    {
        const char* answer;
        bool fill;
        const char* email;
        const char* phone;
    };
    const Case cases[] = {
        {"<OSOBA><E_MAIL>a@b.pl</E_MAIL><TELEFON2>600</TELEFON2></OSOBA>", false, "a@b.pl", "600"},
        {"<OSOBA><E_MAIL>a@b.pl</E_MAIL></OSOBA>", true, "a@b.pl", "BRAK"},
        {"<OSOBA><TELEFON2>600</TELEFON2></OSOBA>", true, "BRAK", "600"},
        {"<OSOBA/>", true, "BRAK", "BRAK"},
    };
    for (const Case& c : cases)
    {
        TEngineQuery answer;
        answer.LoadFromText(c.answer);
        TFStudentAlert alert(nullptr);
        alert.FillFromAnswer(answer);
        EXPECT_EQ(alert.GetFillPanel()->IsShown(), c.fill) << c.answer;
        // EXPECT_NE with the same flag demands the opposite state, so exactly one of the two
        // panels is shown in each case.
        EXPECT_NE(alert.GetCheckPanel()->IsShown(), c.fill) << c.answer;
        EXPECT_EQ(alert.GetShownEmail(), c.email) << c.answer;
        EXPECT_EQ(alert.GetShownPhone(), c.phone) << c.answer;
    }
}

// Follows a new pupil through the main window: the menu command opens an empty dialog, and after
// OK the window has to move to the client just created, with its branch of the side tree and its
// page.
TEST_F(PupilRecordDialogTest, NewPupilFromTheMenuIsSavedAndItsPageShown)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    ASSERT_TRUE(main->GetMenuBar()->IsEnabled(CmdPupilNew));
    wxCommandEvent command(wxEVT_MENU, CmdPupilNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(command), ExpectAnswered<TFStudent>(
                                                         [this](TFStudent& d)
                                                         {
                                                             FillNewPupil(d, L"Wiśniewska");
                                                             PressOk(d);
                                                             return d.GetReturnCode();
                                                         }));
    const std::string client =
        Scalar("SELECT k.ID_KLIENT FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
               "WHERE o.NAZWISKO = 'Wiśniewska' AND k.TYP = 3");
    // Checked before the conversion below, as std::stol throws on a text that is not a number and
    // would end the test without saying that the pupil was not found.
    ASSERT_NE(client, "<error>");
    EXPECT_EQ(main->currentClientId, std::stol(client));
    EXPECT_EQ(BranchPupil, main->GetSideTree()->GetBranchId());
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains(L"Wiśniewska"));
    main->Destroy();
}

// Leaves the birth date and the sex empty and types the PESEL with simulated keys, so that the
// program has to work both out from the number. One real mouse click then has to be enough to
// save, although that same click is what takes the focus from the PESEL field.
TEST_F(PupilRecordDialogTest, FirstClickOnOkAfterTypingAPeselSaves)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    wxCommandEvent command(wxEVT_MENU, CmdPupilNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(command),
                  ExpectAnswered<TFStudent>(
                      [this](TFStudent& d)
                      {
                          TPOsoba* person = d.GetPersonPanel();
                          Set(person, "IMIE", "Jan");
                          Set(person, "NAZWISKO", L"Wójcik");
                          Set(person, "A_ULICA", "Polna");
                          Set(person, "A_MIEJSCOWOSC", "Lublin");
                          TPUczen* pupil = d.GetPupilPanel();
                          pupil->SetGroup(group);
                          pupil->admissionDate->SetValue("01-09-2024");
                          d.Show();
                          Pump();
                          // Typed by hand, then one click on OK, straight from the field.
                          person->FindField("PESEL")->SetFocus();
                          Pump();
                          wxUIActionSimulator input;
                          input.Text("02270803631");
                          Pump();
                          wxWindow* ok = d.FindWindow(wxID_OK);
                          // The middle of the button in screen coordinates, which the simulator
                          // needs. It is worked out after the typing has been handled, so a layout
                          // changed by it is already taken into account.
                          input.MouseMove(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2);
                          Pump();
                          input.MouseClick();
                          Pump();
                          // The window closes by itself only when the save went through, so a
                          // click lost on leaving the field shows up here.
                          EXPECT_FALSE(d.IsShown());
                          return d.GetReturnCode();
                      }));
    // Saved, with the birth date and sex the number gives.
    EXPECT_EQ(Scalar("SELECT o.DATA_URODZENIA || '|' || (o.PLEC <> '') || '|' || o.PESEL FROM KLIENT k "
                     "JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE o.NAZWISKO = 'Wójcik'"),
              "2002-07-08|1|02270803631");
    EXPECT_NE(main->currentClientId, 0);
    main->Destroy();
}

// Opens a new pupil from the menu with chosen entries in its lists and checks every text for being
// cut. The entries are selected before the dialog is shown, so the lists have to be wide enough
// for them in the first layout.
TEST_F(PupilRecordDialogTest, CaptionsAndChoicesAreShownWhole)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    wxCommandEvent command(wxEVT_MENU, CmdPupilNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(command),
                  ExpectAnswered<TFStudent>(
                      [](TFStudent& d)
                      {
                          Set(d.GetPersonPanel(), "PLEC", L"Mężczyzna");
                          TPUczen* pupil = d.GetPupilPanel();
                          pupil->typeList->SetStringSelection(L"Słuchacz szkoły jednorocznej");
                          pupil->bookList->SetStringSelection(L"KU");
                          d.Show();
                          Pump();
                          EXPECT_EQ(CutTexts(&d), std::vector<std::string>{});
                          return wxID_CANCEL;
                      }));
    main->Destroy();
}

// The record dialog is made ahead while the program idles after one closes:
// the next pupil edited shows only its own data, a new pupil opens empty,
// after the dictionaries are read again the one made before them is not
// handed out, and one waiting then is made anew while the program idles.
TEST_F(PupilRecordDialogTest, DialogsMadeAheadShowOnlyTheirOwnRecord)
{
    // The main window is needed here because the dialogs come from its commands. A TFStudent
    // created directly by the test would not pass through the one made ahead.
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    const long first = AddPupilThroughForm(main, group, "01-09-2024", "Nowak", "Ewa");
    const long second = AddPupilThroughForm(main, group, "01-09-2024", L"Zieliński", "Jan");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    auto surname = [](TFStudent& d)
    { return static_cast<wxTextCtrl*>(d.GetPersonPanel()->FindField("NAZWISKO"))->GetValue(); };
    TFStudent* opened = nullptr;
    // Opens one pupil's record, checks that the surname and the id are those of that pupil, and
    // cancels. The short pump afterwards gives the program the idle time in which it makes the
    // next dialog ahead.
    auto edit = [&](long client, const wxString& expected)
    {
        ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", client)));
        wxTEST_DIALOG(Activate(*main, TreePupilEdit), ExpectAnswered<TFStudent>(
                                                          [&](TFStudent& d)
                                                          {
                                                              opened = &d;
                                                              EXPECT_EQ(surname(d), expected);
                                                              EXPECT_EQ(d.GetClientId(), client);
                                                              return wxID_CANCEL;
                                                          }));
        Pump(3);
    };
    // The two pupils take turns, so anything left over from the record opened before would show as
    // the other one's surname or id.
    edit(first, "Nowak");
    edit(second, L"Zieliński");
    edit(first, "Nowak");

    wxCommandEvent command(wxEVT_MENU, CmdPupilNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(command), ExpectAnswered<TFStudent>(
                                                         [&](TFStudent& d)
                                                         {
                                                             // A dialog made ahead and handed out for a new pupil
                                                             // has to be as empty as a fresh one, ids included.
                                                             // An id left in it would make the save change an
                                                             // existing record.
                                                             EXPECT_EQ(surname(d), "");
                                                             EXPECT_EQ(d.GetClientId(), 0);
                                                             EXPECT_EQ(d.GetPupilPanel()->GetDataId(), 0);
                                                             return wxID_CANCEL;
                                                         }));
    Pump(3);

    // A dictionary read anew: the dialog made before it is dropped.
    // A dictionary entry added as the dictionaries' window adds it.
    TEngineQuery added;
    long id = 0;
    // Adds an entry to the citizenship list, which serves as the mark: a dialog made before the
    // dictionaries are read again cannot have it in its combo box.
    ASSERT_TRUE(added.SetId("<PARAMETR_NOWY GRUPA=\"OBYWATELSTWO\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Inna\" "
                            "WARTOSC_INT=\"0\"/>",
                            id, false));
    ASSERT_TRUE(LoadDictionaries());
    auto listsAdded = [](TFStudent& d)
    {
        auto* choice = static_cast<wxComboBox*>(d.GetPersonPanel()->FindField("OBYWATELSTWO"));
        return choice && choice->FindString("Inna") != wxNOT_FOUND;
    };
    // No pumping between the reading and this edit, on purpose: the dialog already waiting cannot
    // have been made anew in idle time, so the old one has to be recognized and passed over at the
    // moment of opening.
    wxTEST_DIALOG(Activate(*main, TreePupilEdit), ExpectAnswered<TFStudent>(
                                                      [&](TFStudent& d)
                                                      {
                                                          EXPECT_TRUE(listsAdded(d));
                                                          return wxID_CANCEL;
                                                      }));
    Pump(3);

    // Read anew while one made ahead waits: it is made anew as the program
    // idles, and that one is opened.
    ASSERT_TRUE(added.SetId("<PARAMETR_NOWY GRUPA=\"OBYWATELSTWO\" NAZWA=\"EL_LISTY\" "
                            "WARTOSC_TEKST=\"Druga\" WARTOSC_INT=\"0\"/>",
                            id, false));
    ASSERT_TRUE(LoadDictionaries());
    // This time the idle time comes before the edit, so the dialog with outdated lists has to be
    // replaced without any command asking for one.
    Pump(3);
    TFStudent* waiting = nullptr;
    // The dialog made ahead is a top-level window that is not shown. One that is already destroyed
    // can stay in the same list until the program deletes it, so those in wxPendingDelete are left
    // out, or the outdated dialog could be taken for the new one.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* d = dynamic_cast<TFStudent*>(window); d && !d->IsShown() && !wxPendingDelete.Member(d))
            waiting = d;
    ASSERT_TRUE(waiting);
    auto* waitingChoice = static_cast<wxComboBox*>(waiting->GetPersonPanel()->FindField("OBYWATELSTWO"));
    EXPECT_TRUE(waitingChoice && waitingChoice->FindString("Druga") != wxNOT_FOUND);
    wxTEST_DIALOG(Activate(*main, TreePupilEdit), ExpectAnswered<TFStudent>(
                                                      [&](TFStudent& d)
                                                      {
                                                          // Comparing addresses shows that the waiting dialog
                                                          // itself was handed out, and not another one made at
                                                          // the opening.
                                                          EXPECT_EQ(&d, waiting);
                                                          return wxID_CANCEL;
                                                      }));
    main->Destroy();
}

// Tab takes the fields of the first page in the order they are made, from
// the notebook focused first: the pupil's data, the person's frames (the
// consents, the citizenship), then the person's fields group by group and
// row by row, and the dialog's buttons. The same in the dialog made at the
// first opening and in the one made ahead while the program idled.
TEST_F(PupilRecordDialogTest, TabTakesTheFirstPagesFieldsInTheirOrder)
{
    // The part of the order common to both records, from the person's first field to the two
    // buttons. It stands apart so that the lists for a new and for an enrolled pupil differ only
    // in what precedes it.
    const std::string person =
        "IMIE | IMIE2 | NAZWISKO | PESEL | NIP | NAZWISKO_RODOWE | IMIE_OJCA | NAZWISKO_PANIENSKIE | "
        "IMIE_MATKI | NAZWISKO_ROD_MATKI | DATA_URODZENIA | MIEJSCE_URODZENIA | WOJ_URODZENIA | "
        "DOWOD_OSOBISTY | DOWOD_OSOB_WYSTAWIL | DOWOD_OSOB_DATA_WYST | INNY_DOKUMENT_TYP | "
        "INNY_DOKUMENT | INNY_DOK_DATA_WYST | STAN_CYWILNY | PLEC | TELEFON1 | TELEFON2 | "
        "TELEFON3 | A_ULICA | A_NR_DOMU | A_NR_LOKALU | A_KOD | A_MIEJSCOWOSC | A_INNE | A_WOJEWODZTWO | "
        "A_GMINA | A_POWIAT | AK_ULICA | AK_NR_DOMU | AK_NR_LOKALU | AK_KOD | AK_MIEJSCOWOSC | "
        "AK_INNE | AK_WOJEWODZTWO | AK_GMINA | AK_POWIAT | button:OK | button:Anuluj";
    const std::string expected = "notebook | button:Grupa | comboBox:Typ | comboBox:Nabór | check:Kandydat | "
                                 "PLAN_TERMIN_ZAK | comboBox:Numer | text:Numer | text:Numer albumu | "
                                 "text:Numer legitymacji | text:Data przyjęcia | WYS_SMS | WYS_TELEFON | "
                                 "OBYWATELSTWO | " +
                                 person;
    // An enrolled pupil's record leaves out the recruitment and the consents
    // of a person without telephones.
    const std::string edited =
        "notebook | button:Grupa | comboBox:Typ | PLAN_TERMIN_ZAK | comboBox:Numer | "
        "text:Numer | text:Numer albumu | text:Numer legitymacji | text:Data przyjęcia | "
        "OBYWATELSTWO | " +
        person;
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    main->BuildCommandBars();
    // Simulated Tab keys reach the dialog only if it gets the input focus, which some displays do
    // not give. Once it is refused, this stays false, the later walks are left out and the test
    // ends as skipped instead of failed.
    bool focused = true;
    // Makes the expectation that walks the dialog by Tab and picks the right list by the client
    // id: nonzero is a pupil being edited, 0 a new one. The name of the road is captured by copy,
    // because the handler runs after this lambda has returned.
    const auto walk = [&](const wxString& road)
    {
        return ExpectAnswered<TFStudent>(
            [&, road](TFStudent& d)
            {
                focused = focused && ShowActive(d);
                if (focused)
                    EXPECT_EQ(Joined(TabCycle()), d.GetClientId() ? edited : expected) << road;
                d.Hide();
                return wxID_CANCEL;
            });
    };
    wxCommandEvent command(wxEVT_MENU, CmdPupilNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(command), walk("new pupil, made at the opening"));
    // Idle time for the program to make the next dialog ahead, so that the walks cover both ways a
    // dialog comes about.
    Pump(3);
    const long pupil = AddPupilThroughForm(main, group, "01-09-2024", "Nowak", "Ewa");
    ASSERT_GT(pupil, 0);
    Pump(3);
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", pupil)));
    wxTEST_DIALOG(Activate(*main, TreePupilEdit), walk("pupil edited, made ahead"));
    main->Destroy();
    // Reported last, because GTEST_SKIP returns from the test at once and the main window has to
    // be destroyed before that.
    if (!focused)
        GTEST_SKIP() << "no input focus on this display";
}
