// The operator record dialog on the real engine: its checks in order, the
// served books and directions written and read back, and a record whose
// directions could not be read is not offered for saving.
#include "admin/operators/TFOperator.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
// Sends the OK click straight to the dialog's handlers, without showing the dialog or starting a
// modal loop. ProcessWindowEvent runs them before it returns, so the caller can look at message
// boxes, controls and the operator id right afterwards.
void PressOk(TFOperator& dialog)
{
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(ok);
}

// Fills in just the fields a plain save needs; e-mail, books and directions keep what the dialog
// set up itself. ChangeValue sets the text without sending a text event, so no change handler runs
// in between. Both password fields get the same text, because two different ones would stop the
// save.
void Fill(TFOperator& dialog, const char* first, const char* last, const char* user)
{
    dialog.firstName->ChangeValue(first);
    dialog.lastName->ChangeValue(last);
    dialog.userName->ChangeValue(user);
    dialog.password->ChangeValue("Haslo123");
    dialog.passwordRepeat->ChangeValue("Haslo123");
}

class OperatorRecordTest : public test::RealEngineTest
{
protected:
    // Runs a command that answers with an id and returns that id. A refused command marks the test
    // as failed but does not stop it, and the returned id may then still be 0, so a caller that
    // needs the id has to assert on it.
    long Id(const wxString& command)
    {
        TEngineQuery q;
        long id = 0;
        EXPECT_TRUE(q.SetId(command, id, false)) << q.GetDescription();
        return id;
    }
    // Reads one field of the answer to a command through a query of its own. What it returns comes
    // from the engine and not from a dialog's controls, which is what makes it usable as proof of
    // a save.
    wxString Field(const wxString& command, const char* field)
    {
        TEngineQuery q;
        EXPECT_TRUE(q.Execute(command, false));
        return q.GetField(field);
    }
};

// The cases build on each other in one dialog: each step repairs what the case before complained
// about and leaves the next check to fail. Moving a case would change which message comes first,
// so the order of the table is the order of checks being tested.
TEST_F(OperatorRecordTest, ChecksStopAtTheFirstFailureInOrder)
{
    TFOperator dialog(nullptr);
    struct Case
    {
        // The lambdas hold the dialog by reference and act when the loop calls them, not when the
        // table is built. The first one does nothing, so the untouched dialog must already fail on
        // the first name.
        std::function<void()> enter;
        const wchar_t* message;
    } cases[] = {
        {[&] {}, L"Pole <Imię> jest wymagane"},
        {[&] { dialog.firstName->ChangeValue("Ala"); }, L"Pole <Nazwisko> jest wymagane"},
        {[&] { dialog.lastName->ChangeValue("Kot"); }, L"Pole <Identyfikator> jest wymagane"},
        {[&]
         {
             dialog.userName->ChangeValue("akot");
             dialog.booksChoice->SetSelection(1);
         },
         L"Jeżeli operator ma obsługiwać tylko wybrane księgi"},
        {[&]
         {
             // Back to the first choice, otherwise the books message of the case before would come
             // again and the directions check would not be reached. The e-mail case below does the
             // same for the directions.
             dialog.booksChoice->SetSelection(0);
             dialog.directionsChoice->SetSelection(1);
         },
         L"Operator nie posiada dostępu do żadnego kierunku"},
        {[&]
         {
             dialog.directionsChoice->SetSelection(0);
             dialog.email->ChangeValue("zly-adres");
         },
         L"Niepoprawny format adresu e-mail"},
        {[&] { dialog.email->ChangeValue("ala@szkola.pl"); }, L"Podaj hasło nowego operatora"},
        {[&]
         {
             dialog.password->ChangeValue("abc");
             dialog.passwordRepeat->ChangeValue("abd");
         },
         L"Wprowadzone hasła nie są zgodne"},
    };
    for (const Case& c : cases)
    {
        c.enter();
        // The box must begin with the case's text; a different message or no box at all fails the
        // case.
        wxTEST_DIALOG(PressOk(dialog), test::BoxStartingWith(c.message));
        // The id stays 0 until the record is saved, so this shows that the refused press created
        // no operator.
        EXPECT_EQ(0, dialog.GetOperatorId());
    }
    // A name and surname already in use: No keeps the dialog, Yes saves.
    dialog.passwordRepeat->ChangeValue("abc");
    // With the repeated password now equal, the same dialog passes the whole chain and saves. The
    // twin below depends on this record being stored.
    PressOk(dialog);
    const long first = dialog.GetOperatorId();
    ASSERT_NE(0, first);
    TFOperator twin(nullptr);
    // First name and surname repeat the saved operator while the user name differs, so the
    // question that follows is about the person's name and not about the identifier.
    Fill(twin, "Ala", "Kot", "akot2");
    wxTEST_DIALOG(PressOk(twin), wxExpectModal<wxMessageDialog>(wxNO).Describe("same name"));
    EXPECT_EQ(0, twin.GetOperatorId());
    // The same dialog is pressed again after No, which shows that the refusal left the typed
    // values usable.
    wxTEST_DIALOG(PressOk(twin), wxExpectModal<wxMessageDialog>(wxYES).Describe("same name"));
    EXPECT_NE(0, twin.GetOperatorId());
}

TEST_F(OperatorRecordTest, ServedBooksAndDirectionsAreWrittenAndReadBack)
{
    // Pupil books as the choice-list editor adds them, a group as the tree editor does.
    Id("<PARAMETR_NOWY GRUPA=\"KS_UCZN\" NAZWA=\"A\" WARTOSC_TEKST=\"Księga A\" STATUS=\"1\"/>");
    // The id is kept just to prove that the book was added; the dialog is searched by name further
    // down.
    const long bookB =
        Id("<PARAMETR_NOWY GRUPA=\"KS_UCZN\" NAZWA=\"B\" WARTOSC_TEKST=\"Księga B\" STATUS=\"1\"/>");
    const long group =
        Id("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A &amp; B\" PRZESTRZEN=\"GRUPA\" OPIS=\"\" "
           "TYP=\"7\" ILOSC=\"12\" STATUS1=\"0\"></GRUPA>");
    ASSERT_NE(0, bookB);
    ASSERT_NE(0, group);

    // The id outlives the blocks below. Each block destroys its dialog, so the next one has to
    // load what was stored and cannot pass on values left in controls.
    long id = 0;
    {
        TFOperator dialog(nullptr);
        // Quotes and an ampersand are characters that XML attributes must escape. The surname read
        // back below as "Nowak & syn" shows that it survived the way to the engine and back.
        Fill(dialog, "Jan \"Janek\"", "Nowak & syn", "jnowak");
        EXPECT_EQ(0u, dialog.books->GetCount()) << "books are chosen once the operator exists";
        // A new operator without limits still sends a list header of TYP 1, but no directions
        // inside it.
        EXPECT_EQ(wxString("<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"1\"/></KTG_LISTA>"),
                  dialog.BuildServedDirectionsXml());
        PressOk(dialog);
        id = dialog.GetOperatorId();
    }
    ASSERT_NE(0, id);
    EXPECT_EQ(wxString("Nowak & syn"),
              Field(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", id), "NAZWISKO"));

    unsigned bIndex = 0;
    {
        TFOperator dialog(nullptr);
        ASSERT_TRUE(dialog.Load(id));
        // Items "n. name", numbered in answer order.
        int b = wxNOT_FOUND;
        // The number shown is the index plus one, so a book at index 1 must read "2. Księga B". If
        // the name or the numbering is off, b stays wxNOT_FOUND and the assertion after the loop
        // stops the test before Check gets a bad index.
        for (unsigned i = 0; i < dialog.books->GetCount(); ++i)
        {
            if (dialog.books->GetString(i) ==
                wxString::Format("%u. %s", i + 1, wxString::FromUTF8("Księga B")))
                b = int(i);
        }
        ASSERT_NE(wxNOT_FOUND, b);
        // Kept for the next block, which expects the tick at the same place. This relies on the
        // books coming in the same order on both loads.
        bIndex = unsigned(b);
        dialog.booksChoice->SetSelection(1);
        dialog.books->Check(bIndex);
        dialog.directionsChoice->SetSelection(1);
        dialog.AddDirection(group);
        // The same group a second time brings the message and leaves the list as it was, hence one
        // entry below and one direction stored.
        wxTEST_DIALOG(dialog.AddDirection(group),
                      test::BoxStartingWith(L"Wybrany kierunek/grupa jest już na liście"));
        EXPECT_EQ(1u, dialog.directions->GetCount());
        PressOk(dialog);
    }
    {
        TFOperator dialog(nullptr);
        ASSERT_TRUE(dialog.Load(id));
        EXPECT_EQ(1, dialog.booksChoice->GetSelection());
        // Compares the tick of every book with the chosen index, so a lost tick and a tick on a
        // wrong book both fail.
        for (unsigned i = 0; i < dialog.books->GetCount(); ++i)
            EXPECT_EQ(i == bIndex, dialog.books->IsChecked(i)) << i;
        EXPECT_EQ(1, dialog.directionsChoice->GetSelection());
        ASSERT_EQ(1u, dialog.directions->GetCount());
        // The group was sent with the ampersand written as an entity; the list must show the plain
        // character.
        EXPECT_TRUE(dialog.directions->GetString(0).Contains("1A & B"));
        // Back to all books: the stored list goes, no book is sent.
        dialog.booksChoice->SetSelection(0);
        const wxString books = dialog.BuildPupilBooksXml();
        EXPECT_TRUE(books.Contains("PARAM_LISTA_USUN")) << books;
        // The space after the tag name matters: it matches a PARAMETR element with attributes, but
        // not longer names that merely begin the same way.
        EXPECT_FALSE(books.Contains("<PARAMETR ")) << books;
        PressOk(dialog);
    }
    TEngineQuery list;
    // Starts at -1 so that the expected 0 must have been put there by the query and cannot be the
    // untouched starting value.
    long bookList = -1;
    ASSERT_TRUE(list.GetId(
        FormatCommand("<PARAM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"2\" STATUS=\"1\"/>", id),
        bookList, false));
    EXPECT_EQ(0, bookList);
}

// The record itself and the id of its directions list are answered, and then the read of the
// categories fails. Load has to report failure for the whole record, since saving with an unread
// list could replace the stored directions.
TEST(OperatorRecordScriptedTest, FailedDirectionsReadIsNotOfferedForSaving)
{
    test::ScriptedEngine engine;
    test::ScopedMainEngine scope(engine);
    // The first matching text decides the answer. A command that matches none of them gets an
    // error, so an unexpected read cannot pass as empty data.
    engine.SetResponder(
        [](const wxString& command)
        {
            if (command.Contains("OPERATOR_DANE"))
                return test::OkData(
                    "<OPERATOR><IMIE>Jan</IMIE><NAZWISKO>Nowak</NAZWISKO><USER_NAME>jan</USER_NAME>"
                    "<TYP>1</TYP><ID_KATEGORIA>0</ID_KATEGORIA><PROFIL_PRAW>0</PROFIL_PRAW>"
                    "<WYMUS_ZM_HASLA>0</WYMUS_ZM_HASLA></OPERATOR>");
            if (command.Contains("KTG_LISTA TYP_AKCJI=\"ID\""))
                return test::OkData("12");
            if (command.Contains("LISTA_KATEGORII"))
                return test::ErrAnswer("Przerwane połączenie");
            return test::ErrAnswer("brak");
        });
    // SessionOperator is a global, so the change would leak into later tests; the last line of the
    // test puts a default one back.
    SessionOperator.type = 2;
    // Declared before the dialog so that it is already in place to answer messages raised while
    // Load fails.
    test::AcceptAllDialogs messages;
    TFOperator dialog(nullptr);
    EXPECT_FALSE(dialog.Load(7));
    // Goes through what the scripted engine received and prints the offending command if an edit
    // was among them.
    for (const wxString& sent : engine.Commands())
        EXPECT_FALSE(sent.Contains("OPERATOR_EDYTUJ")) << sent;
    SessionOperator = TSessionOperator();
}
} // namespace
} // namespace szk
