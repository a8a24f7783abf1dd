// The simplified new-pupil form: its transaction head and practice period,
// one transaction on the real engine read back, and the whole road from the
// main window's "Nowy" command to the pupil found by the pupil search.
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "enrolment/NewPupilOpeners.h"
#include "enrolment/PupilRecordOpeners.h"
#include "enrolment/TFUczenNowy.h"
#include "forms/TFOsoba.h"
#include "forms/TFOsobaUnikalnosc.h"
#include "forms/TPStudent.h"
#include "lists/TFWyborStudenta.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/DateFormatChoice.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ListHeaders.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Both functions are called on the class itself, so this test builds no window and opens no
// database.
TEST(NewPupilFormRules, TransactionHeadAndPracticePeriod)
{
    // Kinds 6 and 13 have a head of their own. Kind 0 and kind 10 share the UCZEN head, so a
    // number other than 0 can also end in the plain pupil transaction.
    const struct
    {
        int kind;
        const char* head;
    } heads[] = {{6, "<TRANSAKCJA TYP=\"SLUCHACZ\">"},
                 {13, "<TRANSAKCJA TYP=\"SLUCHACZ_JEDNOROCZNY\">"},
                 {0, "<TRANSAKCJA TYP=\"UCZEN\">"},
                 {10, "<TRANSAKCJA TYP=\"UCZEN\">"}};
    // The kind is streamed into the message, because a failure inside the loop would otherwise not
    // tell which row it came from.
    for (const auto& h : heads)
        EXPECT_EQ(h.head, TFUczenNowy::TransactionHead(h.kind)) << h.kind;
    // The text is the length, an underscore and a letter for the index of the unit: 0 gives T and
    // 1 gives M, so 12 with index 0 reads 12_T. With no unit selected the underscore stays and the
    // letter is left off, as in 5_.
    EXPECT_EQ("12_T", TFUczenNowy::PracticePeriod("12", 0));
    EXPECT_EQ("3_M", TFUczenNowy::PracticePeriod("3", 1));
    EXPECT_EQ("5_", TFUczenNowy::PracticePeriod("5", wxNOT_FOUND));
    EXPECT_EQ("", TFUczenNowy::PracticePeriod("", 0));
}

// Types a value into a field of either kind. A null window is a fatal failure, but ASSERT_NE
// returns from this helper alone: the calling test goes on with its next line.
void SetNewPupilText(wxWindow* window, const wxString& value)
{
    ASSERT_NE(nullptr, window);
    // The masked control is tried first and takes SetValue. Any other window has to be a
    // wxTextCtrl, since the result of the second cast is used without a test; ChangeValue sets the
    // text without sending a text event.
    if (auto* masked = wxDynamicCast(window, wxMaskedTextCtrl))
        masked->SetValue(value);
    else
        wxDynamicCast(window, wxTextCtrl)->ChangeValue(value);
}

// Hands the form the event its OK button would send. The handler runs inside this call, so message
// boxes it opens must be expected by a wxTEST_DIALOG around the call, and the results can be read
// as soon as it returns.
void PressNewPupilOk(wxDialog& dialog)
{
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(ok);
}

// What a secretary types for a new pupil of the group.
void FillNewPupil(TFUczenNowy& form, const wxString& surname, long group)
{
    form.GetEnrolmentPanel()->SetGroup(group);
    // BookingDate goes in as text just as it stands, so it must already be written in the
    // session's date format. A test that changes the format has to rewrite BookingDate before it
    // calls this.
    form.GetEnrolmentPanel()->admissionDate->SetValue(BookingDate);
    TFOsoba* person = form.GetPersonPanel();
    SetNewPupilText(person->FindField("IMIE"), "Ewa");
    SetNewPupilText(person->FindField("NAZWISKO"), surname);
    SetNewPupilText(person->FindField("A_ULICA"), "Polna 1");
    SetNewPupilText(person->FindField("A_MIEJSCOWOSC"), "Opole");
}

// Gives each test a class to enrol into and fixed date and option settings. The date format, the
// booking date and the options are globals that outlive a test, so what SetUp changes here
// TearDown has to put back.
class NewPupilFormTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone. Without
        // this check the lines below would go on to use an engine that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        savedFormat = SessionDateFormat;
        savedBooking = BookingDate;
        SessionDateFormat = "yyyy-mm-dd";
        // The pattern writes the same order as the yyyy-mm-dd set one line above; the two must
        // change together.
        BookingDate = wxDateTime::Today().Format("%Y-%m-%d");
        // Technikum with its 1a, as the group tree adds them.
        group1a = AddGroupThroughDialog(AddGroupThroughDialog(1, "Technikum"), "1a");
        // A fatal failure in SetUp keeps googletest from running the test body, so no test starts
        // with a group id of 0.
        ASSERT_GT(group1a, 0);
        ASSERT_TRUE(LoadDictionaries());
        // NowyUczenUproszczone at 1 makes the new-pupil command open the simplified form, which
        // the tests through the main window rely on. The last test of this fixture loads 0 and
        // gets the record dialog chosen instead.
        ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw>"
                                               "<NowyUczenUproszczone>1</NowyUczenUproszczone></OPCJE>"));
    }
    void TearDown() override
    {
        // The options loaded in SetUp, or by a test itself, are followed by an empty options
        // document before the next test.
        SystemOptions.LoadFromText("<OPCJE/>");
        SessionDateFormat = savedFormat;
        BookingDate = savedBooking;
        RealEngineTest::TearDown();
    }

    wxString savedFormat, savedBooking;
    // Id of the class 1a, the child of the Technikum group; it stays 0 until SetUp has added both.
    long group1a = 0;
};

// Drives one form through a refused and then an accepted OK, and reads the three tables the
// transaction fills. The form is never run with ShowModal: events are handed to it directly.
TEST_F(NewPupilFormTest, OneTransactionSavesPersonClientAndAdditionalData)
{
    TFUczenNowy form(nullptr);
    EXPECT_EQ(L"Nowy uczeń", form.GetTitle());
    ASSERT_EQ(5u, form.GetNotebook()->GetPageCount());
    FillNewPupil(form, "Kowalska", group1a);
    SetNewPupilText(form.FindField("ZAKLAD_PRACY"), "Huta");
    SetNewPupilText(form.FindField("E_MAIL"), "ewa@szkola.pl");
    // Quotes, angle brackets and the ampersand have a meaning in XML, and the data travels in an
    // XML transaction. The read-back below expects the same characters, so the escaping has to be
    // undone exactly once on the way.
    form.GetRemarks()->ChangeValue("a \"b\" <c> & d");
    SetNewPupilText(form.FindField("O_IMIE"), "Jan");
    // Blanks in front of a word still count as an entry: the flag MA_ZAL_PROGRAMOWE is read back
    // as 1 below. The next test has blanks alone, which give 0.
    SetNewPupilText(form.FindField("ZAL_PROGRAMOWE"), "  fizyka");
    SetNewPupilText(form.FindField("POWIADOMIC"), "   ");
    wxDynamicCast(form.FindField("KARANY"), wxCheckBox)->SetValue(true);
    // Length 12 with the first unit becomes 12_T, the value read back from PRAKTYKA_OKRES.
    form.GetPeriodLength()->SetValue("12");
    form.GetPeriodUnit()->SetSelection(0);

    // A wrong address keeps the form open and sends nothing.
    SetNewPupilText(form.FindField("E_MAIL"), " ");
    wxTEST_DIALOG(PressNewPupilOk(form), BoxStartingWith(L"Niepoprawny format adresu e-mail"));
    // The client id stays 0 until a save has succeeded, so it tells a refused OK from an accepted
    // one. The count from the database confirms that no row was written behind the form's back.
    EXPECT_EQ(0, form.GetClientId());
    EXPECT_EQ("0", Scalar("SELECT COUNT(*) FROM KLIENT"));

    SetNewPupilText(form.FindField("E_MAIL"), "ewa@szkola.pl");
    // The person-search key acts as OK.
    wxCommandEvent key(wxEVT_MENU, wxID_OK);
    // This is a menu event carrying wxID_OK, not a button event, so it takes a different entry in
    // the event handling and still has to reach the same save.
    key.SetEventObject(&form);
    form.ProcessWindowEvent(key);
    // The same form saves now that the address is corrected; the other fields were not typed
    // again, so the refusal must have left them as they were.
    const long id = form.GetClientId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(wxID_OK, form.GetReturnCode());
    const std::string client = std::to_string(id);
    // Joining the columns lets one scalar check several of them. In SQL a null column makes the
    // whole joined text null, so a value that was not stored fails the comparison instead of
    // passing unnoticed.
    EXPECT_EQ(
        std::to_string(group1a) + "|3|a \"b\" <c> & d",
        Scalar(("SELECT ID_KATEGORIA || '|' || TYP || '|' || OPIS FROM KLIENT WHERE ID_KLIENT = " + client)
                   .c_str()));
    // The person is reached from the client through ID_DANE, which proves the link between the two
    // rows as well as their contents. The form's field E_MAIL is stored in the column EMAIL.
    EXPECT_EQ(
        "Kowalska|Ewa|Huta|ewa@szkola.pl",
        Scalar(("SELECT o.NAZWISKO || '|' || o.IMIE || '|' || o.ZAKLAD_PRACY || '|' || o.EMAIL FROM OSOBA o "
                "JOIN KLIENT k ON k.ID_DANE = o.ID_OSOBA WHERE k.ID_KLIENT = " +
                client)
                   .c_str()));
    // The first 1 comes from the arrears text that had a word behind its blanks, the second from
    // the ticked KARANY box.
    EXPECT_EQ("Jan|12_T|1|1",
              Scalar(("SELECT O_IMIE || '|' || PRAKTYKA_OKRES || '|' || MA_ZAL_PROGRAMOWE || '|' || KARANY "
                      "FROM DANE_DOD WHERE ID_KLIENT = " +
                      client)
                         .c_str()));
}

TEST_F(NewPupilFormTest, ArrearsOfBlanksAndARefusedSaveLeaveNothingBehind)
{
    TFUczenNowy form(nullptr);
    FillNewPupil(form, "Nowak", group1a);
    SetNewPupilText(form.FindField("ZAL_PROGRAMOWE"), "   ");
    // The attribute name is padded with blanks before the equals sign, and the search is for the
    // exact text, so a change to the padding breaks this line although the value is right.
    EXPECT_NE(wxString::npos, form.BuildAdditionalDataAttributes().find("MA_ZAL_PROGRAMOWE    =\"0\""));
    // A transaction the engine refuses half-way keeps nothing of its start.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON DANE_DOD BEGIN SELECT RAISE(ABORT, 'odmowa'); END");
    wxTEST_DIALOG(PressNewPupilOk(form), BoxStartingWith(""));
    EXPECT_EQ(0, form.GetClientId());
    // The trigger stops the insert into DANE_DOD. Two zeros show that neither a person nor a
    // client was left over from the refused transaction.
    EXPECT_EQ("0|0", Scalar("SELECT (SELECT COUNT(*) FROM KLIENT) || '|' || (SELECT COUNT(*) FROM OSOBA)"));
    Sql("DROP TRIGGER refuse");
    // OK is pressed again without filling the form a second time: a refused save has to leave the
    // form usable.
    PressNewPupilOk(form);
    EXPECT_GT(form.GetClientId(), 0);
    // One of each also shows that the refused attempt did not count: had its rows stayed, the
    // second save would have made two.
    EXPECT_EQ("1|1", Scalar("SELECT (SELECT COUNT(*) FROM KLIENT) || '|' || (SELECT COUNT(*) FROM OSOBA)"));
}

TEST_F(NewPupilFormTest, GivingUpTheDuplicatePersonClosesTheFormAndSendsNothing)
{
    // The earlier pupil has to be in the database before OK is pressed, and has the surname, first
    // name and PESEL that the form is given below.
    ASSERT_GT(
        AddPersonThroughCommand("UCZEN", "Adamska", "Ewa", "TYP=\"3\" STATUS=\"1\"", "PESEL=\"02270803624\""),
        0);
    TFUczenNowy form(nullptr);
    FillNewPupil(form, "Adamska", group1a);
    SetNewPupilText(form.GetPersonPanel()->FindField("PESEL"), "02270803624");
    // Counts the openings of the question. The check for exactly 1 catches a question that is
    // asked again after the operator has given up.
    int shown = 0;
    wxTEST_DIALOG(PressNewPupilOk(form), test::ExpectAnswered<TFOsobaUnikalnosc>(
                                             [&](TFOsobaUnikalnosc& dialog)
                                             {
                                                 ++shown;
                                                 // The operation is selected before the dialog is
                                                 // closed, because the choice to give up is made in
                                                 // this control and the returned code is just Cancel.
                                                 dialog.operations->SetSelection(TPOsoba::kGiveUpRecord);
                                                 return wxID_CANCEL;
                                             }));
    EXPECT_EQ(1, shown);
    EXPECT_EQ(0, form.GetClientId());
    EXPECT_NE(wxID_OK, form.GetReturnCode());
    // The one client is the earlier pupil; a second would mean that the new one was saved in spite
    // of the answer.
    EXPECT_EQ("1", Scalar("SELECT COUNT(*) FROM KLIENT"));
}

// The person at the desk: fills the form and presses OK.
class FillsNewPupil : public wxExpectModalBase<TFUczenNowy>
{
public:
    explicit FillsNewPupil(long group) : group(group) {}

protected:
    // Called by the wxWidgets testing hook in place of the modal loop; what it returns is what
    // ShowModal returns to the main window. The method is const, so it can use the group but not
    // change it.
    int OnInvoked(TFUczenNowy* form) const override
    {
        FillNewPupil(*form, L"Zielińska", group);
        PressNewPupilOk(*form);
        // Passing on the form's own code lets the main window see a save that failed as such; a
        // fixed wxID_OK would hide it.
        return form->GetReturnCode();
    }

private:
    long group;
};

// Answers the pupil search with the surname in lower case, while it was saved with a capital Z, so
// the search has to disregard case. A search that fails returns Cancel.
class NewPupilSearchTypesSurname : public wxExpectModalBase<TFWyborStudenta>
{
protected:
    int OnInvoked(TFWyborStudenta* dialog) const override
    {
        dialog->allBox->SetValue(true);
        dialog->surnameField->SetValue("zielińska");
        return dialog->Search() ? wxID_OK : wxID_CANCEL;
    }
};

TEST_F(NewPupilFormTest, NewPupilFromTheMenuIsShownAndFoundBySearch)
{
    // The temporary settings are opened before the main window is made and closed after it is
    // gone, so the window has them for its whole life.
    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    EXPECT_TRUE(main->GetSideTreeDispatcher().IsAvailable(TreePupilNew));

    wxCommandEvent command(wxEVT_MENU, CmdPupilNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(command), FillsNewPupil(group1a));
    // The main window takes over the id of the saved pupil, and the id is used below to recognise
    // that pupil in the search result.
    const long id = main->currentClientId;
    ASSERT_GT(id, 0);
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains(L"Zielińska"));

    wxCommandEvent search(wxEVT_MENU, CmdPupilOperations);
    wxTEST_DIALOG(main->ProcessWindowEvent(search), NewPupilSearchTypesSurname());
    // The link with the id is looked for rather than the surname, since the page already held the
    // surname before the search.
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", id)))
        << main->GetStartPage()->GetHtml().utf8_string();

    test::CloseTestMainWindow(main);
    config.Close();
}

// The book a new database ships is offered under a symbol, not under the
// caption "Księga uczniów": the number chosen in it reads "KU_1" and the
// pupil's page shows the book and the number apart.
TEST_F(NewPupilFormTest, ShippedBookGivesTheNumberItsSymbol)
{
    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    // Filled inside the callback and compared after it, when the form's own list can no longer be
    // relied on.
    wxArrayString offered;
    wxCommandEvent command(wxEVT_MENU, CmdPupilNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(command),
                  ExpectAnswered<TFUczenNowy>(
                      [&](TFUczenNowy& form)
                      {
                          FillNewPupil(form, L"Zielińska", group1a);
                          TPStudent* enrolment = form.GetEnrolmentPanel();
                          offered = enrolment->bookList->GetStrings();
                          // SetSelection changes the choice without sending an event, so the combo
                          // box event is built by hand below. Without it the form would not learn
                          // that a book was chosen.
                          enrolment->bookList->SetSelection(0);
                          wxCommandEvent chosen(wxEVT_COMBOBOX, enrolment->bookList->GetId());
                          chosen.SetEventObject(enrolment->bookList);
                          chosen.SetInt(0);
                          enrolment->bookList->ProcessWindowEvent(chosen);
                          enrolment->number->SetValue("1");
                          PressNewPupilOk(form);
                          return form.GetReturnCode();
                      }));
    // Exactly one book is expected, under its symbol. Together with the typed 1 it gives the KU_1
    // read from INDEKS3 below.
    EXPECT_EQ(offered, wxArrayString(1, "KU"));
    const long id = main->currentClientId;
    ASSERT_GT(id, 0);
    EXPECT_EQ(Scalar(("SELECT INDEKS3 FROM KLIENT WHERE ID_KLIENT = " + std::to_string(id)).c_str()), "KU_1");
    const wxString page = main->GetStartPage()->GetHtml();
    // The caption followed by an underscore is what a number built from the caption would begin
    // with.
    EXPECT_FALSE(page.Contains(L"Księga uczniów_")) << page.utf8_string();
    EXPECT_TRUE(page.Contains(L"Numer w księdze uczniów")) << page.utf8_string();
    test::CloseTestMainWindow(main);
    config.Close();
}

// Escape on the filled form asks first; "Nie" keeps it open with what was
// typed, "Tak" closes it with nothing saved.
TEST_F(NewPupilFormTest, EscapeAsksBeforeDroppingTheTypedPupil)
{
    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    const wxString question = L"Wprowadzone zmiany nie zostały zapisane. Czy zamknąć okno bez zapisu?";
    // Sends Escape and returns whether the form is still open. The testing hook answers ShowModal
    // before the window appears, so the form is shown here first; otherwise IsShown would be false
    // even when Escape had changed nothing.
    const auto escape = [](TFUczenNowy& form)
    {
        form.Show();
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(&form);
        form.ProcessWindowEvent(key);
        return form.IsShown();
    };
    wxCommandEvent command(wxEVT_MENU, CmdPupilNew);
    wxTEST_DIALOG(
        main->ProcessWindowEvent(command),
        ExpectAnswered<TFUczenNowy>(
            [&](TFUczenNowy& form)
            {
                FillNewPupil(form, L"Zielińska", group1a);
                // This expectation is nested in the one for the form: the inner one answers the
                // question box while the outer one is still at work. The same form is used for
                // both answers, No first, because Yes closes it.
                wxTEST_DIALOG(EXPECT_TRUE(escape(form)), BoxStartingWith(question, wxID_NO));
                EXPECT_EQ(wxDynamicCast(form.GetPersonPanel()->FindField("NAZWISKO"), wxTextCtrl)->GetValue(),
                          L"Zielińska");
                wxTEST_DIALOG(EXPECT_FALSE(escape(form)), BoxStartingWith(question, wxID_YES));
                return int(wxID_CANCEL);
            }));
    EXPECT_EQ(Scalar("SELECT count(*) FROM OSOBA WHERE NAZWISKO = 'Zielińska'"), "0");
    test::CloseTestMainWindow(main);
    config.Close();
}

// A new pupil whose PESEL an earlier pupil has: the question holds the
// earlier one with the birth day in the operator's format, whichever it is,
// as the lists that show it read it.
TEST_F(NewPupilFormTest, DuplicateQuestionHoldsTheBirthDayInTheOperatorsFormat)
{
    TempConfigStore config;
    config.Open();
    const long keptOperator = SessionOperator.id;
    SessionOperator.id = 1; // the administrator logged in
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    // The date agrees with the PESEL typed below: 02 is the year, 27 is July with the 20 added for
    // births from 2000 on, and 08 is the day.
    const wxDateTime born(8, wxDateTime::Jul, 2002);
    // The birth date is formatted when the form is filled, not when this function is defined, so
    // each pass of the loop types it in the format chosen for that pass.
    const auto fill = [&](TFUczenNowy& form)
    {
        FillNewPupil(form, "Adamska", group1a);
        SetNewPupilText(form.GetPersonPanel()->FindField("PESEL"), "02270803624");
        SetNewPupilText(form.GetPersonPanel()->FindField("DATA_URODZENIA"), FormatDate(born));
    };
    for (const bool dayFirst : {true, false})
    {
        SCOPED_TRACE(dayFirst ? "dd-mm-yyyy" : "yyyy-mm-dd");
        EXPECT_TRUE(test::ChooseDateFormat(dayFirst));
        // The booking date is written anew after each change of format, because FillNewPupil types
        // it unchanged into the admission date.
        BookingDate = FormatDate(wxDateTime::Today());
        wxCommandEvent command(wxEVT_MENU, CmdPupilNew);
        // The first pass alone saves the pupil that later forms collide with. The second pass
        // therefore reads, in year-first format, a date that was entered day first.
        if (dayFirst)
            wxTEST_DIALOG(main->ProcessWindowEvent(command), ExpectAnswered<TFUczenNowy>(
                                                                 [&](TFUczenNowy& form)
                                                                 {
                                                                     fill(form);
                                                                     PressNewPupilOk(form);
                                                                     return form.GetReturnCode();
                                                                 }));
        wxString held;
        wxTEST_DIALOG(main->ProcessWindowEvent(command),
                      ExpectAnswered<TFUczenNowy>(
                          [&](TFUczenNowy& form)
                          {
                              fill(form);
                              wxTEST_DIALOG(PressNewPupilOk(form),
                                            ExpectAnswered<TFOsobaUnikalnosc>(
                                                [&](TFOsobaUnikalnosc& dialog)
                                                {
                                                    // The birth date is not among the columns the list
                                                    // shows, so it is read from the recordset behind the
                                                    // list.
                                                    EXPECT_EQ(
                                                        test::ShownListHeaders(dialog.list),
                                                        (std::vector<wxString>{L"Nazwisko", L"Imię", L"PESEL",
                                                                               L"Status", L"Ścieżka"}));
                                                    TEngineRecordset* found = dialog.list->GetRecordset();
                                                    found->First();
                                                    held = found->GetField("DATA_URODZENIA");
                                                    dialog.operations->SetSelection(TPOsoba::kGiveUpRecord);
                                                    return wxID_CANCEL;
                                                }));
                              return int(wxID_CANCEL);
                          }));
        // The expected text follows the current format: 08-07-2002 in the first pass and
        // 2002-07-08 in the second.
        EXPECT_EQ(held, FormatDate(born));
    }
    // Three forms were filled, but two of them ended in giving up, so one client remains.
    EXPECT_EQ("1", Scalar("SELECT COUNT(*) FROM KLIENT"));
    test::CloseTestMainWindow(main);
    config.Close();
    // The operator is a global that the fixture does not restore, so the test puts it back itself.
    SessionOperator.id = keptOperator;
}

TEST_F(NewPupilFormTest, WithoutTheOptionTheCommandWaitsForTheRecordDialog)
{
    // This replaces the option that SetUp loaded. The choice of window is asked for directly, so
    // no dialog opens here.
    ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE><NowyUczenUproszczone>0</NowyUczenUproszczone></OPCJE>"));
    EXPECT_EQ(NewPupilWindow::RecordDialog, ChooseNewPupilWindow());
}
} // namespace
