// The record operations' dialogs on the real engine: merging a duplicate
// person, the search by e-mail, the register-book change and the deletion
// of learners' data, which asks once more and takes no key.
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TSessionOperator.h"
#include "enrolment/RecordOpeners.h"
#include "enrolment/TFPrzyjecieKandydatow.h"
#include "enrolment/TFSzukajEmail.h"
#include "enrolment/TFUczenScalenieDanych.h"
#include "enrolment/TFUsunDanychUczniow.h"
#include "enrolment/TFZmKsiegiUczniow.h"
#include "lists/TPWyborOsob.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/RecruitmentThroughDialog.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/WindowState.h"
#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/frame.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Both kinds of event carry wxID_OK, so a dialog can tell them apart by type alone; the deletion
// test relies on this. The handler has finished when Press returns, and the dialog's return code
// can be read at once.
void Press(wxDialog& dialog, wxEventType type = wxEVT_BUTTON)
{
    wxCommandEvent event(type, wxID_OK);
    event.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(event);
}

// Gives each test one class with three learner records: two for Ewa, who has two rows of personal
// data, and one for Jan. The ids kept are those of the KLIENT rows, not of the persons.
class RecordDialogsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // 1A with its register book's symbol, as the group data dialog saves
        // it; Ewa Nowak in two records of personal data (the second struck
        // off), Jan alone, saved by the pupil window.
        ASSERT_TRUE(EngineSetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" SYMBOL_KS=\"KS\" "
                                "PRZESTRZEN=\"GRUPA\"/>",
                                group));
        // Adds a learner to the class and returns the KLIENT id. The attributes in person belong
        // to the personal data, those in client to the learner's own record, beside the type and
        // class set here.
        const auto pupil =
            [this](const char* surname, const char* name, const char* person, const char* client)
        {
            return AddPersonThroughCommand(
                "UCZEN", wxString::FromUTF8(surname), name,
                wxString::Format("TYP=\"3\" ID_KATEGORIA=\"%ld\" %s", group, client), person);
        };
        ewa = pupil("Nowak", "Ewa",
                    "PESEL=\"05210112345\" DATA_URODZENIA=\"2005-01-01\" EMAIL=\"ewa_n@szkola.pl\"",
                    "STATUS=\"1\" INDEKS3=\"KS_1\"");
        // Same name, PESEL and birth date as the first record, so the two count as one person when
        // merging. It has no e-mail and no register number, which the search and the register-book
        // test depend on.
        ewaAgain =
            pupil("Nowak", "Ewa", "PESEL=\"05210112345\" DATA_URODZENIA=\"2005-01-01\"", "STATUS=\"4\"");
        jan = pupil("Zając", "Jan",
                    "PESEL=\"06210112345\" DATA_URODZENIA=\"2006-01-01\" EMAIL=\"jan@szkola.pl\"",
                    "STATUS=\"1\" INDEKS3=\"KS_2\"");
        ASSERT_GT(jan, 0);
    }

    // The id of the personal data a learner's record points to, as text. Two records give the same
    // id once their persons have been merged.
    std::string PersonOf(long client)
    {
        return Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(client)).c_str());
    }

    long group = 0, ewa = 0, ewaAgain = 0, jan = 0;
};
} // namespace

TEST_F(RecordDialogsTest, MergeKeepsTheMarkedPersonalData)
{
    {
        TFUczenScalenieDanych single(nullptr, wxID_ANY, wxEmptyString);
        // Jan has a single record, so there is nothing to merge: Load says so in a box and returns
        // false. The block ends this dialog before the next is made.
        wxTEST_DIALOG(EXPECT_FALSE(single.Load(jan)),
                      BoxStartingWith(L"Osoba posiada tylko jedno wystąpienie"));
    }
    TFUczenScalenieDanych dialog(nullptr, wxID_ANY, wxEmptyString);
    ASSERT_TRUE(dialog.Load(ewa));
    EXPECT_EQ(dialog.GetMode(), 1);
    ASSERT_EQ(dialog.GetList()->GetItemCount(), 2);
    // No row is marked yet, so OK asks for one and merges nothing.
    wxTEST_DIALOG(Press(dialog), BoxStartingWith(L"Zaznacz linię"));
    // The order of the two rows is not taken for granted: the row is found by its id. The
    // struck-off record is marked on purpose, to show that the mark decides which data stay, not
    // the status.
    dialog.GetList()->SelectRow(dialog.GetList()->GetIdAt(0) == ewaAgain ? 0 : 1);
    ASSERT_EQ(dialog.GetList()->GetSelectedId(), ewaAgain);
    // Read before the merge, since the merge changes which person a record points to.
    const std::string marked = PersonOf(ewaAgain), janPerson = PersonOf(jan);
    wxTEST_DIALOG(Press(dialog), wxExpectModal<wxMessageDialog>(wxID_NO).Describe("refused"));
    // Three rows of personal data, two for Ewa and one for Jan: answering No has changed nothing.
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "3");
    wxTEST_DIALOG(Press(dialog), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("confirmed"));
    // Both of Ewa's records now point to the marked person and Jan's is untouched. The person left
    // over is deleted, which takes the count below from 3 to 2.
    EXPECT_EQ(PersonOf(ewa) + "," + PersonOf(ewaAgain) + "," + PersonOf(jan),
              marked + "," + marked + "," + janPerson);
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA"), "2");
}

// Foreign learners are matched by name and birth date, their PESEL shown whole.
TEST_F(RecordDialogsTest, ForeignLearnersAreMergedByNameWithTheWholePeselShown)
{
    // The citizenship is stored as the id of a dictionary entry, so the id is looked up by its
    // text and not written into the test.
    const wxString citizenship = wxString::FromUTF8(Scalar(
        "SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'OBYWATELSTWO' AND WARTOSC_TEKST = 'ukraińskie'"));
    // This local group hides the fixture's, so the two learners below go into a class of their
    // own.
    const long group = AddGroupThroughDialog(1, "1A");
    ASSERT_GT(group, 0);
    long first = 0;
    // The two records share name and birth date but differ in PESEL, so matching by PESEL could
    // not bring them together. Finding both is what mode 2, checked below, stands for; Ewa's equal
    // numbers gave mode 1.
    for (const char* pesel : {"05210154321", "05210167890"})
    {
        const long client = AddPersonThroughCommand(
            "UCZEN", "Ivanova", "Olena",
            wxString::Format("TYP=\"3\" STATUS=\"1\" ID_KATEGORIA=\"%ld\"", group),
            wxString::Format("PESEL=\"%s\" DATA_URODZENIA=\"01-01-2005\" OBYWATELSTWO=\"%s\"", pesel,
                             citizenship));
        ASSERT_GT(client, 0);
        if (first == 0)
            first = client;
    }
    TFUczenScalenieDanych dialog(nullptr, wxID_ANY, wxEmptyString);
    ASSERT_TRUE(dialog.Load(first));
    EXPECT_EQ(dialog.GetMode(), 2);
    wxXmlListCtrl* list = dialog.GetList();
    ASSERT_EQ(list->GetItemCount(), 2);
    // The column must be wider than the number drawn in the list's own font, or its last digits
    // would be cut off and the two records could look alike.
    EXPECT_GT(list->GetColumnWidth(list->FindColumn("PESEL")), list->GetTextExtent("05210154321").x);
}

TEST_F(RecordDialogsTest, EmailSearchShowsThePersonsFound)
{
    TFSzukajEmail dialog(nullptr, wxID_ANY, wxEmptyString);
    // Spaces alone count as no address.
    dialog.GetAddressField()->SetValue("   ");
    wxTEST_DIALOG(Press(dialog), BoxStartingWith("Podaj szukany adres e-mail"));
    dialog.GetAddressField()->SetValue("ewa%n");
    wxTEST_DIALOG(Press(dialog), BoxStartingWith(L"Nie znaleziono żadnej osoby"));
    dialog.GetAddressField()->SetValue("EWA_N");
    Press(dialog);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_NE(dialog.GetResultHtml().Find("Nowak Ewa"), wxNOT_FOUND);
    EXPECT_EQ(dialog.GetResultHtml().Find(L"Zając"), wxNOT_FOUND);
}

TEST_F(RecordDialogsTest, RegisterBookChangeRenumbersTheTicked)
{
    TFZmKsiegiUczniow dialog(nullptr, wxID_ANY, wxEmptyString);
    dialog.SetGroup(group);
    // The field starts with the symbol the class was saved with in SetUp.
    EXPECT_EQ(dialog.GetSymbolField()->GetValue(), "KS");
    ASSERT_EQ(dialog.GetPersons()->GetList()->GetCount(), 2u); // the active ones
    dialog.GetSymbolField()->SetValue("");
    wxTEST_DIALOG(Press(dialog), BoxStartingWith(L"Podaj symbol księgi uczniów"));
    dialog.GetSymbolField()->SetValue("NK");
    // Ticks the second person, Jan, and leaves Ewa unticked to show that her number stays.
    dialog.GetPersons()->GetList()->Check(1);
    Press(dialog);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    // KS_2 becomes NK_2: the symbol changes and the number is kept. The gap in the middle is the
    // struck-off record; group_concat leaves out NULL, so its number is an empty string.
    EXPECT_EQ(Scalar("SELECT group_concat(INDEKS3, ',') FROM KLIENT"), "KS_1,,NK_2");
}

TEST_F(RecordDialogsTest, DeletionAsksOnceMoreAndTakesNoKey)
{
    TFUsunDanychUczniow dialog(nullptr, wxID_ANY, wxEmptyString);
    dialog.BuildListCommand(group);
    // Unlike the register-book list, this one also holds the struck-off record, hence three.
    ASSERT_EQ(dialog.GetPersons()->GetList()->GetCount(), 3u);
    wxTEST_DIALOG(Press(dialog), BoxStartingWith(L"Nie zaznaczono żadnej osoby"));
    dialog.GetPersons()->GetList()->Check(2);
    // The search key sends a menu command: it deletes nothing and asks nothing.
    Press(dialog, wxEVT_MENU);
    wxTEST_DIALOG(Press(dialog), wxExpectModal<wxMessageDialog>(wxID_NO).Describe("not this time"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT"), "3");
    // The tick has outlived the refused question, so the second OK deletes that one record and 3
    // becomes 2.
    wxTEST_DIALOG(Press(dialog), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("deleted"));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT"), "2");
}

TEST_F(RecordDialogsTest, AdmissionReportsEachCandidate)
{
    // Both are globals, so they are kept here and put back at the end. The booking date matters
    // most: it is the latest admission date the dialog accepts.
    const wxString booking = BookingDate, format = SessionDateFormat;
    BookingDate = "2024-09-01";
    SessionDateFormat = "yyyy-mm-dd";
    // Ola Bąk a candidate of the September intake twice: her second record
    // added to her personal data as the pupil window adds one.
    ASSERT_TRUE(AddRecruitmentThroughDialog(wxString::FromUTF8("Wrzesień"), "2024-03-01", "2024-08-31"));
    // The intake just added has the highest id, and the candidates need that id to belong to it.
    const std::string intake = Scalar("SELECT max(ID_OKRES) FROM NABOR");
    const wxString candidate =
        wxString::Format("TYP=\"3\" STATUS=\"11\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%s\"", group, intake);
    const long numbered =
        AddPersonThroughCommand("UCZEN", wxString::FromUTF8("Bąk"), "Ola", candidate + " INDEKS3=\"KS_3\"");
    ASSERT_GT(numbered, 0);
    long second = 0;
    // The command is sent straight to the engine with the ID_DANE of the first record, so no
    // second person is made. The attributes in candidate are ready-made XML and go in as a
    // fragment, not as a value to be quoted.
    ASSERT_TRUE(EngineSetId(
        FormatCommand(
            "<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_NOWY ID_DANE=\"%s\" %s/></TRANSAKCJA>",
            Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(numbered)).c_str()),
            XmlFragment{candidate}),
        second, false));
    TFPrzyjecieKandydatow dialog(nullptr, wxID_ANY, wxEmptyString);
    ASSERT_TRUE(dialog.SetGroup(group));
    wxCheckedListCtrl* list = dialog.GetList();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0), "3"); // the symbol of the target's book is not shown
    EXPECT_EQ(list->GetItemText(0, 2), L"Wrzesień");
    // The first row is given 1, which with the book's symbol makes KS_1, Ewa's number; the second
    // gets 7, which is free. One run therefore shows both outcomes.
    list->SetItemText(0, "1");
    list->SetItemText(1, "7");
    list->CheckAll(true);
    // One day after the booking date is refused before any question is asked; the booking date
    // itself, set next, is accepted.
    dialog.GetDateField()->SetValue("2024-09-02");
    wxTEST_DIALOG(Press(dialog), BoxStartingWith(L"Data nie może być poźniejsza"));
    dialog.GetDateField()->SetValue("2024-09-01");
    wxTEST_DIALOG(Press(dialog), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("admit"));
    // KS_1 is the active pupil's: that row is refused, the other admitted.
    EXPECT_EQ(list->GetItemText(0, 3), L"BŁĄD");
    EXPECT_EQ(list->GetItemText(0, 4), L"Numer KS_1 w księdze uczniów jest już zajęty");
    EXPECT_EQ(list->GetItemText(1, 3), "OK");
    // The second record has moved from status 11 to 1 and has its number put together from the
    // symbol KS and the 7 typed in.
    EXPECT_EQ(
        Scalar(("SELECT STATUS || '|' || INDEKS3 FROM KLIENT WHERE ID_KLIENT = " + std::to_string(second))
                   .c_str()),
        "1|KS_7");
    // The refused candidate keeps status 11: a failed row neither changes its record nor stops the
    // rows after it.
    EXPECT_EQ(Scalar(("SELECT STATUS FROM KLIENT WHERE ID_KLIENT = " + std::to_string(numbered)).c_str()),
              "11");
    BookingDate = booking;
    SessionDateFormat = format;
}

// Once the admission dialog has closed the next is made ahead while the
// program idles and shown as a fresh one (here of a group without
// candidates: the box first, then the empty list).
TEST_F(RecordDialogsTest, AdmissionMadeAheadOnceOneHasClosed)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Szkoła");
    frame->Show();
    const auto open = [this, frame] { OpenCandidateAdmission(frame, group, false); };
    // Nothing is made ahead before the first use, so the first opening below has to build its
    // dialog.
    EXPECT_EQ(HiddenWindowOf<TFPrzyjecieKandydatow>(), nullptr);
    SeenAtOpening fresh;
    // The box about the empty list comes before the dialog, and the answers must stand in that
    // order. What the new dialog looks like is kept for comparison.
    wxTEST_DIALOG(open(), ExpectBox("Lista osob jest pusta", L"Błąd"),
                  ExpectAnswered<TFPrzyjecieKandydatow>(
                      [&fresh](TFPrzyjecieKandydatow& dialog)
                      {
                          fresh = SeeAtOpening(dialog);
                          return int(wxID_CANCEL);
                      }));
    // The next dialog is made in idle time, so the program must be given some before the hidden
    // window can be looked for.
    IdleAWhile();
    TFPrzyjecieKandydatow* ahead = HiddenWindowOf<TFPrzyjecieKandydatow>();
    ASSERT_NE(ahead, nullptr);
    wxTEST_DIALOG(open(), ExpectBox("Lista osob jest pusta", L"Błąd"),
                  ExpectAnswered<TFPrzyjecieKandydatow>(
                      [&fresh, ahead](TFPrzyjecieKandydatow& dialog)
                      {
                          // The same object must be shown, not another built beside it, and its
                          // state must equal that of the newly built one, so that making it ahead
                          // cannot be noticed.
                          EXPECT_EQ(&dialog, ahead);
                          EXPECT_EQ(SeeAtOpening(dialog).state, fresh.state);
                          return int(wxID_CANCEL);
                      }));
    // The frame is deleted later, in idle time; idling here lets that happen before the fixture is
    // taken down.
    frame->Destroy();
    IdleAWhile();
}
