// The declensions, the group attribute definitions, the e-register settings
// and the mail settings on the real engine, opened from the main window's
// menu and side tree and worked the way an operator does it.
#include "admin/dictionaries/TFIntegracjaEDziennik.h"
#include "admin/dictionaries/TFMailKonto.h"
#include "admin/dictionaries/TFMailKontoGrupa.h"
#include "admin/dictionaries/TFMailUst.h"
#include "admin/dictionaries/TFOdmiana.h"
#include "admin/dictionaries/TFOdmiany.h"
#include "admin/dictionaries/TFParamListaDef.h"
#include "admin/dictionaries/TFParamListaDefTyp.h"
#include "admin/dictionaries/TPMailKonto.h"
#include "admin/dictionaries/TPMailKontoGrupy.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "forms/TPMailKontoWybor.h"
#include "lists/TListaToolBarBase.h"
#include "lists/TPWybGrupy.h"
#include "lists/TWyborZakwStruktura.h"
#include "shell/TMain.h"
#include "tests/controls/KeyInput.h"
#include "tests/support/ListHeaders.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ShownMainWindowTest.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WholeTexts.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Each test opens windows from the main window, queues one answer per modal dialog, and afterwards
// checks what reached the database with plain SQL. The handlers nest: while a list window's
// handler is still running, its tool commands open entry dialogs and message boxes that take the
// next answers in the queue. Expectations are therefore listed in the order the dialogs open, not
// in the order they close, and adding a step to a handler means adding its dialog at the matching
// place.
class DictionariesWindowsTest : public ShownMainWindowTest
{
protected:
    // Runs the side tree's command for this id and fails with the id in the message when the
    // dispatcher does not accept it. Dialogs the command opens are shown inside this call, so
    // callers wrap it in modal expectations.
    void Dispatch(long id) { EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(id)) << id; }
};

// Toolbar clicks arrive in wxWidgets as menu events, so an event with the tool's id stands for a
// click. Processing is synchronous: when this returns, any modal dialogs the command opened have
// already been answered.
void DictionariesTool(wxWindow& window, int id)
{
    wxCommandEvent click(wxEVT_MENU, id);
    window.ProcessWindowEvent(click);
}

// The modal dialogs the code shows, answered in order; for more of them than
// wxTEST_DIALOG takes.
template <class Run, class... Expected> void ExpectModals(Run run, const Expected&... expected)
{
    // The hook answers modal dialogs as long as it lives. The fold over the comma operator adds
    // the expectations from left to right, which makes the argument order the answer order. They
    // are taken by reference; the temporaries a caller passes live until this call has returned,
    // so they outlast run().
    wxTestingModalHook hook(__FILE__, __LINE__, "ExpectModals");
    (hook.AddExpectation(expected), ...);
    run();
    // Must follow run(): it reports expectations that nothing has used, so a dialog that failed to
    // open fails the test just as an unexpected one does.
    hook.CheckUnmetExpectations();
}

// The six forms typed into the entry dialog, then "Ok".
int TypeWord(TFOdmiana& entry, const wxString& nominative, const wxString& genitive)
{
    // Fields 0 and 1 are the nominative and the genitive; the other forms are left as the dialog
    // holds them. The result doubles as the dialog's modal code, wxID_OK after a successful Save()
    // and wxID_CANCEL after a refused one. A refusal shows a message box, which needs its own
    // expectation right after the dialog's.
    entry.GetField(0)->SetValue(nominative);
    entry.GetField(1)->SetValue(genitive);
    return entry.Save() ? wxID_OK : wxID_CANCEL;
}
} // namespace

// Seven modals in one queue: the list, the first entry with its refusal box, the second entry, the
// box about the missing filter text, the edit, and the delete question. The list's handler runs
// around the other six.
TEST_F(DictionariesWindowsTest, DeclensionsFromTheSettingsMenu)
{
    // Quotes, an ampersand and angle brackets all have a meaning in the XML commands sent to the
    // engine, and the Polish letter needs UTF-8. If one step escaped too little or twice, the
    // comparisons with this text below would fail.
    const wxString hard = L"Jan \"Mały\" & <syn>";
    // Both start at -1, a count no list can have, so the checks after the modals fail if the
    // handler did not get as far as filling them.
    long filteredRows = -1, allRows = -1;
    ExpectModals(
        [&] { PickMenuCommand(*main, CmdWordForms); },
        ExpectAnswered<TFOdmiany>(
            [&](TFOdmiany& list)
            {
                EXPECT_EQ(list.GetTitle(), L"Lista zapisanych odmian wyrazów");
                DictionariesTool(list, ListToolAdd);
                DictionariesTool(list, ListToolAdd);
                // The filter needs a text; then only nominatives beginning with it, in any case.
                list.ToggleFilter();
                // Switching the filter on with an empty field shows the box asking for a value and
                // leaves the filter off. That box is the fifth expectation, after both entry
                // dialogs.
                EXPECT_FALSE(list.IsFiltered());
                // Upper-case "SZ" has to match the stored lower-case "szkoła" and leave out the
                // word beginning with "Jan", so one of the two rows remains.
                list.GetFilterField()->SetValue("SZ");
                list.ToggleFilter();
                EXPECT_EQ(list.GetFilterButton()->GetLabel(), L"Zakończ filtrowanie");
                EXPECT_FALSE(list.GetFilterField()->IsEnabled());
                // Counted while the filter is on, and again after the next toggle has removed it:
                // 1 row, then 2.
                filteredRows = list.GetList()->GetItemCount();
                list.ToggleFilter();
                allRows = list.GetList()->GetItemCount();
                EXPECT_EQ(test::ListHeaders(list.GetList()),
                          (std::vector<wxString>{"Mianownik", L"Dopełniacz", "Celownik", "Biernik",
                                                 L"Narzędnik", "Miejscownik"}));
                EXPECT_EQ(list.GetFilterButton()->GetLabel(), L"Filtruj");
                // Relies on the list's order, with "Jan…" in row 0 and "szkoła" in row 1. The edit
                // dialog below confirms the first by its key, and the final queries confirm that
                // the row deleted was the other one.
                list.GetList()->SelectRow(0);
                DictionariesTool(list, ListToolEdit);
                list.GetList()->SelectRow(1);
                DictionariesTool(list, ListToolDelete);
                return wxID_CANCEL;
            }),
        ExpectAnswered<TFOdmiana>(
            [&](TFOdmiana& entry)
            {
                // The refused save leaves the dialog usable, so the second attempt is made in the
                // same window and one entry expectation covers both.
                EXPECT_EQ(TypeWord(entry, "", "x"), wxID_CANCEL);
                return TypeWord(entry, hard, "Jana");
            }),
        BoxStartingWith(L"Pole <Mianownik> jest wymagane"),
        ExpectAnswered<TFOdmiana>([](TFOdmiana& entry) { return TypeWord(entry, L"szkoła", L"szkoły"); }),
        BoxStartingWith(L"Podaj wartość filtru"),
        // The nominative stays as it was saved; the other forms change.
        ExpectAnswered<TFOdmiana>(
            [&](TFOdmiana& entry)
            {
                EXPECT_EQ(entry.GetKey(), hard);
                // SetValue() still changes a disabled field, so the word "ignored" does get into
                // it. The last query shows that the save went by the key and not by the field.
                EXPECT_FALSE(entry.GetField(0)->IsEnabled());
                EXPECT_EQ(entry.GetField(1)->GetValue(), "Jana");
                return TypeWord(entry, "ignored", "Janka");
            }),
        wxExpectModal<wxMessageDialog>(wxYES).Describe("the delete question"));
    EXPECT_EQ(filteredRows, 1);
    EXPECT_EQ(allRows, 2);
    EXPECT_EQ(Scalar("SELECT count(*) FROM ODMIANA"), "1");
    // Scalar() gives UTF-8 bytes, so they are converted before being compared with the wide text.
    // The expected value is the untouched nominative, a bar, and the edited genitive "Janka".
    EXPECT_EQ(wxString::FromUTF8(Scalar("SELECT MIANOWNIK || '|' || DOPELNIACZ FROM ODMIANA")),
              hard + "|Janka");
}

// Two entry dialogs open on one word (two workstations): the later save,
// read before the other's, is refused and changes nothing; read again, it
// saves.
TEST_F(DictionariesWindowsTest, ADeclensionEditedMeanwhileIsNotOverwritten)
{
    {
        TFOdmiana entry(main);
        ASSERT_EQ(TypeWord(entry, L"szkoła", L"szkoły"), wxID_OK);
    }
    // Both dialogs must read the word before either saves. Had the second read it after the first
    // one's save, it would hold the current state and its save would go through, as the end of
    // this test shows.
    TFOdmiana first(main), second(main);
    ASSERT_TRUE(first.LoadWord(L"szkoła"));
    ASSERT_TRUE(second.LoadWord(L"szkoła"));
    EXPECT_EQ(TypeWord(first, L"szkoła", L"szkole"), wxID_OK);
    // Starts as wxID_OK, the opposite of what is expected, so the check can pass only if the save
    // really ran and was refused.
    int refused = wxID_OK;
    wxTEST_DIALOG(refused = TypeWord(second, L"szkoła", L"szkołę"),
                  BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
    EXPECT_EQ(refused, wxID_CANCEL);
    EXPECT_EQ(wxString::FromUTF8(Scalar("SELECT DOPELNIACZ FROM ODMIANA")), L"szkole");
    // Reading again picks up the state left by the first dialog, and the very same edit is now
    // accepted.
    ASSERT_TRUE(second.LoadWord(L"szkoła"));
    EXPECT_EQ(TypeWord(second, L"szkoła", L"szkołę"), wxID_OK);
    EXPECT_EQ(wxString::FromUTF8(Scalar("SELECT DOPELNIACZ FROM ODMIANA")), L"szkołę");
}

// The same conflict, but reached through the list window's edit command, and with the other
// workstation played by engine commands instead of a second dialog.
TEST_F(DictionariesWindowsTest, DeclensionEditedOnAnotherWorkstationMeanwhileIsNotOverwritten)
{
    ExpectModals(
        [&] { PickMenuCommand(*main, CmdWordForms); },
        ExpectAnswered<TFOdmiany>(
            [&](TFOdmiany& list)
            {
                DictionariesTool(list, ListToolAdd);
                list.GetList()->SelectRow(0);
                DictionariesTool(list, ListToolEdit);
                return wxID_CANCEL;
            }),
        ExpectAnswered<TFOdmiana>([](TFOdmiana& entry) { return TypeWord(entry, L"szkoła", L"szkoły"); }),
        ExpectAnswered<TFOdmiana>(
            [](TFOdmiana& entry)
            {
                // Another workstation's edit of the word, after this dialog read it.
                TEngineQuery read, other;
                // Fetches the word's current ZMIANA_NR. The write below sends it back and is
                // accepted for that reason, while the open dialog still holds what it read before
                // and is refused.
                EXPECT_TRUE(read.Execute(L"<ODMIANA TYP_AKCJI=\"DANE\" MIANOWNIK=\"szkoła\"/>"));
                EXPECT_TRUE(other.ExecuteWrite(
                    FormatCommand(L"<ODMIANA TYP_AKCJI=\"ZAPIS\"><ODMIANA_ZAPIS MIANOWNIK=\"szkoła\" "
                                  L"DOPELNIACZ=\"szkółki\" ZMIANA_NR=\"%s\"/></ODMIANA>",
                                  read.GetField("ZMIANA_NR"))));
                return TypeWord(entry, L"szkoła", L"szkole");
            }),
        BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
    // "szkółki" is the other workstation's form; neither the first "szkoły" nor the refused
    // "szkole" may be found here.
    EXPECT_EQ(wxString::FromUTF8(Scalar("SELECT DOPELNIACZ FROM ODMIANA")), L"szkółki");
}

TEST_F(DictionariesWindowsTest, GroupAttributeDefinitionsAreAddedAndReordered)
{
    // Makes the expectation for one new definition. A kind of 0 leaves the choice alone and so
    // takes the preselected first entry; other kinds are one above their position in the choice,
    // so 2 selects index 1 and 3 selects index 2.
    const auto define = [](const wxString& text, int kind, bool readOnly)
    {
        // The inner lambda copies text, kind and readOnly because it runs later, when the dialog
        // opens, and by then the parameters of define() are gone.
        return ExpectAnswered<TFParamListaDefTyp>(
            [=](TFParamListaDefTyp& entry)
            {
                EXPECT_EQ(entry.GetKindChoice()->GetSelection(), 0) << "a new definition is a text";
                if (kind > 0)
                    entry.GetKindChoice()->SetSelection(kind - 1);
                entry.GetDescriptionField()->SetValue(text);
                entry.GetReadOnlyBox()->SetValue(readOnly);
                return entry.Save() ? wxID_OK : wxID_CANCEL;
            });
    };
    std::vector<wxString> order;
    // Each of the three adds uses up two expectations, the entry dialog and the box confirming it.
    // The reordering in between shows no dialog, so the edit's pair comes directly after them.
    ExpectModals([&] { Dispatch(TreeAdminGroupAttributes); },
                 ExpectAnswered<TFParamListaDef>(
                     [&](TFParamListaDef& list)
                     {
                         EXPECT_EQ(list.GetTitle(), "Atrybuty grupy");
                         for (int i = 0; i < 3; ++i)
                             DictionariesTool(list, ListToolAdd);
                         // The last moves up; moving the first up does nothing.
                         list.GetList()->SelectRow(2);
                         // The order goes from Profil, Limit, Aktywna to Profil, Aktywna, Limit.
                         // Index 1 afterwards shows that the selection follows the moved row and
                         // does not stay at position 2.
                         DictionariesTool(list, ListToolUp);
                         EXPECT_EQ(list.GetList()->GetSelectedIndex(), 1);
                         list.GetList()->SelectRow(0);
                         DictionariesTool(list, ListToolUp);
                         // After the move, row 1 holds "Aktywna", which is why the edit dialog is
                         // expected to report kind 3.
                         list.GetList()->SelectRow(1);
                         DictionariesTool(list, ListToolEdit);
                         // Read from the list itself after the edit, with the column looked up by
                         // name so that its position does not matter.
                         for (long row = 0; row < list.GetList()->GetItemCount(); ++row)
                             order.push_back(list.GetList()->GetCellText(
                                 row, list.GetList()->FindColumn("WARTOSC_TEKST")));
                         return wxID_CANCEL;
                     }),
                 define("Profil", 0, true), BoxStartingWith(L"Parametr został dodany"),
                 define(L"Limit & <max>", 2, false), BoxStartingWith(L"Parametr został dodany"),
                 define("Aktywna", 3, false), BoxStartingWith(L"Parametr został dodany"),
                 // Edited in place: its kind and place stay.
                 ExpectAnswered<TFParamListaDefTyp>(
                     [](TFParamListaDefTyp& entry)
                     {
                         EXPECT_EQ(entry.GetKind(), 3);
                         entry.GetDescriptionField()->SetValue("Aktywna grupa");
                         return entry.Save() ? wxID_OK : wxID_CANCEL;
                     }),
                 BoxStartingWith(L"Parametr został zmieniony"));
    EXPECT_EQ(order, (std::vector<wxString>{"Profil", "Aktywna grupa", L"Limit & <max>"}));
    // Each pair is the kind and the read-only flag, in the stored order: Profil 1:1, Aktywna 3:0,
    // Limit 2:0. The inner query sorts by ID_WLASNE first, so this proves that the move was saved
    // and not merely shown in the list.
    EXPECT_EQ(
        Scalar("SELECT group_concat(WARTOSC_INT || ':' || OPCJE, ',') FROM (SELECT WARTOSC_INT, OPCJE FROM "
               "PARAMETR WHERE GRUPA = 'ATRYBUT_GR' ORDER BY ID_WLASNE)"),
        "1:1,3:0,2:0");
}

// The window is opened four times over the same stored settings, and each opening relies on what
// the one before left behind: a first save, a save without a new password, a change of address,
// and a conflict with another workstation.
TEST_F(DictionariesWindowsTest, ERegisterSettingsKeepThePasswordOutOfSight)
{
    // The ampersand and the quotes have to come back unchanged from the XML command and the
    // database; the second opening compares the whole address.
    const wxString address = L"https://e.example/api?a=1&b=\"2\"";
    wxTEST_DIALOG(Dispatch(TreeAdminERegister),
                  ExpectAnswered<TFIntegracjaEDziennik>(
                      [&](TFIntegracjaEDziennik& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), "Integracja - dziennik elektroniczny");
                          EXPECT_TRUE(dialog.GetAddressField()->GetValue().empty());
                          dialog.GetGradeCheck()->SetValue(true);
                          // Refused with a message box, after which the same window is filled in
                          // and saved.
                          EXPECT_FALSE(dialog.Save()) << "no address";
                          dialog.GetAddressField()->SetValue(address);
                          dialog.GetUserField()->SetValue("szkola");
                          dialog.GetPasswordField()->SetValue("Tajne-1");
                          return dialog.Save() ? wxID_OK : wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Podaj adres usługi internetowej"));
    wxTEST_DIALOG(Dispatch(TreeAdminERegister),
                  ExpectAnswered<TFIntegracjaEDziennik>(
                      [&](TFIntegracjaEDziennik& dialog)
                      {
                          EXPECT_EQ(dialog.GetAddressField()->GetValue(), address);
                          EXPECT_TRUE(dialog.GetGradeCheck()->GetValue());
                          // The window does not give the stored password back. The label beside
                          // the field is what tells the operator that one exists, so an empty
                          // field cannot be read as "no password".
                          EXPECT_TRUE(dialog.GetPasswordField()->GetValue().empty());
                          EXPECT_TRUE(
                              dialog.GetPasswordState()->GetLabel().StartsWith(L"Hasło jest zapisane"));
                          // Saved again without a new password: the stored one stays.
                          dialog.GetGradeCheck()->SetValue(false);
                          return dialog.Save() ? wxID_OK : wxID_CANCEL;
                      }));
    // One row after two saves: the second, made with an empty password field, neither removed the
    // secret nor added another.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_SEKRET WHERE NAZWA = 'INT_E_DZN/Haslo'"), "1");
    // The typed password was "Tajne-1", so finding no value that contains "Tajne" shows it is not
    // stored as it was typed.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_SEKRET WHERE WARTOSC LIKE '%Tajne%'"), "0");
    // Another address: the stored password goes, after the question.
    wxTEST_DIALOG(Dispatch(TreeAdminERegister),
                  ExpectAnswered<TFIntegracjaEDziennik>(
                      [&](TFIntegracjaEDziennik& dialog)
                      {
                          dialog.GetAddressField()->SetValue("https://inny.example/api");
                          // Both saves ask the same question, and the queue answers No and then
                          // Yes. No makes Save() return false and leaves the window open with the
                          // new address still in it; Yes saves it.
                          EXPECT_FALSE(dialog.Save()) << "answered no";
                          return dialog.Save() ? wxID_OK : wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Adres usługi lub użytkownik zostały zmienione", wxID_NO),
                  BoxStartingWith(L"Adres usługi lub użytkownik zostały zmienione", wxID_YES));
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_SEKRET WHERE NAZWA = 'INT_E_DZN/Haslo'"), "0");

    // Another workstation saves the settings while the window is open: its
    // save is refused, the other's address and password stay.
    wxTEST_DIALOG(
        Dispatch(TreeAdminERegister),
        ExpectAnswered<TFIntegracjaEDziennik>(
            [&](TFIntegracjaEDziennik& dialog)
            {
                // Reads the current change number so that this write is accepted. The dialog read
                // the settings before the handler began, so its own save carries an outdated
                // state.
                TEngineQuery read, other;
                EXPECT_TRUE(read.Execute("<INT_E_DZN TYP_AKCJI=\"DANE\"/>"));
                EXPECT_TRUE(other.ExecuteWrite(FormatCommand(
                    "<INT_E_DZN TYP_AKCJI=\"ZAPIS\" KONTROLA_OCEN=\"0\" ADRES_USLUGI=\"https://b.example/\" "
                    "UZYTKOWNIK=\"drugi\" HASLO=\"Drugie-1\" ZMIANA_NR=\"%s\"/>",
                    read.GetField("ZMIANA_NR"))));
                dialog.GetUserField()->SetValue("pierwszy");
                dialog.GetPasswordField()->SetValue("Pierwsze-1");
                EXPECT_FALSE(dialog.Save());
                return wxID_CANCEL;
            }),
        BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
    TEngineQuery stored;
    ASSERT_TRUE(stored.Execute("<INT_E_DZN TYP_AKCJI=\"DANE\"/>"));
    EXPECT_EQ(stored.GetField("ADRES_USLUGI"), "https://b.example/");
    EXPECT_EQ(stored.GetField("UZYTKOWNIK"), "drugi");
    // The stored password was removed a step earlier and the dialog's save was refused, so a
    // password reported as stored here comes from the other workstation's write.
    EXPECT_EQ(stored.GetField("HASLO_ZAPISANE"), "1");
}

TEST_F(DictionariesWindowsTest, MailAccountsAndAssignmentsFromTheSettingsMenu)
{
    // Another operator gets the refusal and no window; the administrator
    // created with the database, as the log-in loads him, gets the window.
    const TSessionOperator kept = SessionOperator;
    // The session operator is not local to this test, which is why it was copied above and is put
    // back on the last line.
    SessionOperator.id = 1;
    SessionOperator.type = 0;
    // The box is the sole expectation. If the settings window opened as well, it would be an
    // unexpected modal and fail the test.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdMailAccounts),
                  BoxStartingWith(L"Tylko Administrator może wykonać taką operację"));
    SessionOperator.type = 2;
    long group = 0;
    // EngineSetId() runs the command and puts the new row's id into its second argument. The ids
    // of the group and the boarding house are needed later to choose the targets and to check the
    // assignments.
    ASSERT_TRUE(EngineSetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>",
                            group, true, false));
    // A boarding house, as the accommodation element's dialog adds it.
    long house = 0;
    ASSERT_TRUE(EngineSetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Bursa\" PRZESTRZEN=\"ZAKWATER\"  "
                            "OPIS=\"\" TYP=\"0\" ILOSC=\"0\" STATUS1=\"0\" ></GRUPA>",
                            house, true, false));
    // Leaves the port and the encryption as the dialog shows them. The password is a parameter
    // because an empty one means different things: a new account is refused without it, while an
    // existing account keeps the one it has.
    const auto fillAccount = [](TFMailKonto& dialog, const wxString& name, const wxString& password)
    {
        dialog.GetField("ADRES_E_MAIL")->SetValue("szkola@example.org");
        dialog.GetField("NAZWA_KONTA")->SetValue(name);
        dialog.GetField("ADRES_SERWERA")->SetValue("smtp.example.org");
        dialog.GetField("UZYTKOWNIK")->SetValue("szkola");
        dialog.GetPasswordField()->SetValue(password);
        return dialog.Save() ? wxID_OK : wxID_CANCEL;
    };
    // Still 0 while the expectations are being built. The settings window's handler fills it in
    // after the first add, so the assignment dialogs must capture it by reference; a copy would
    // hold 0.
    long account = 0;
    long groupRows = -1;
    wxString listedName;
    const auto assign = [&](bool first)
    {
        // Here first is copied because it is a parameter of assign(), which has returned by the
        // time the dialog opens. The other variables are referred to, since their values are set
        // along the way.
        return ExpectAnswered<TFMailKontoGrupa>(
            [&, first](TFMailKontoGrupa& dialog)
            {
                EXPECT_FALSE(dialog.Save()) << "no account chosen";
                dialog.GetAccountChooser()->SetValue(account);
                dialog.GetTargetChooser()->SetGroup(group);
                // The first assignment is saved. The second names the same account and group and
                // is refused as a duplicate, so assign(false) needs two boxes after it, one for
                // the missing account and one for the duplicate.
                const int code = dialog.Save() ? wxID_OK : wxID_CANCEL;
                EXPECT_EQ(code == wxID_OK, first);
                return first ? code : wxID_CANCEL;
            });
    };
    ExpectModals([&] { PickMenuCommand(*main, CmdMailAccounts); },
                 ExpectAnswered<TFMailUst>(
                     [&](TFMailUst& window)
                     {
                         EXPECT_EQ(window.GetTitle(), L"Ustawienia e-mail");
                         DictionariesTool(*window.GetAccounts(), ListToolAdd);
                         // Has to be read between the add and the first assignment, because the
                         // assignment dialogs choose the account by this id.
                         account = window.GetAccounts()->GetList()->GetIdAt(0);
                         DictionariesTool(*window.GetGroupAssignments(), ListToolAdd);
                         DictionariesTool(*window.GetGroupAssignments(), ListToolAdd);
                         DictionariesTool(*window.GetGroupAssignments(), ListToolAdd);
                         // Three adds but two rows, one for the group and one for the boarding
                         // house; the duplicate left nothing behind.
                         groupRows = window.GetGroupAssignments()->GetList()->GetItemCount();
                         EXPECT_EQ(test::ListHeaders(window.GetAccounts()->GetList()),
                                   (std::vector<wxString>{"Nazwa konta", "Adres e-mail"}));
                         EXPECT_EQ(test::ListHeaders(window.GetGroupAssignments()->GetList()),
                                   (std::vector<wxString>{"Nazwa konta", "Adres e-mail", "Grupa"}));
                         // The deletion is confirmed and then refused because the account is in
                         // use, so the row is still there and selected for the edit that follows.
                         window.GetAccounts()->GetList()->SelectRow(0);
                         DictionariesTool(*window.GetAccounts(), ListToolDelete);
                         // A renamed account shows its new name on the assignment page.
                         DictionariesTool(*window.GetAccounts(), ListToolEdit);
                         wxXmlVirtListCtrl* groupList = window.GetGroupAssignments()->GetList();
                         // Read without reopening the window, so the assignment page must have
                         // been refreshed by the edit. Both rows belong to the same account, so
                         // row 0 serves whatever the order.
                         listedName = groupList->GetCellText(0, groupList->FindColumn("NAZWA_KONTA"));
                         return wxID_CANCEL;
                     }),
                 ExpectAnswered<TFMailKonto>(
                     [&](TFMailKonto& dialog)
                     {
                         EXPECT_EQ(dialog.GetPortField()->GetEnteredText(), "25");
                         // "Szyfrowanie" is as high as its text.
                         EXPECT_EQ(LowDropDowns(&dialog), std::vector<std::string>{});
                         // The refusal for the empty password uses the "Podaj hasło" box; the next
                         // call fills the same dialog again, this time with a password.
                         EXPECT_EQ(fillAccount(dialog, "Sekretariat", ""), wxID_CANCEL);
                         return fillAccount(dialog, "Sekretariat", "smtp-1");
                     }),
                 BoxStartingWith(L"Podaj hasło"), assign(true),
                 BoxStartingWith(L"Konto mail nie jest określone"), assign(false),
                 BoxStartingWith(L"Konto mail nie jest określone"),
                 BoxStartingWith(L"Istnieje już przypisanie do konta mail dla wybranej grupy"),
                 // The boarding house's own account, chosen in the accommodation tree.
                 ExpectAnswered<TFMailKontoGrupa>(
                     [&](TFMailKontoGrupa& dialog)
                     {
                         dialog.GetAccountChooser()->SetValue(account);
                         // The event is given the button's id and object, as a real click has, and
                         // goes through the button's own handlers. The tree picker is opened and
                         // answered inside that call, so the target can be checked straight
                         // afterwards.
                         wxCommandEvent press(wxEVT_BUTTON, dialog.GetAccommodationButton()->GetId());
                         press.SetEventObject(dialog.GetAccommodationButton());
                         dialog.GetAccommodationButton()->ProcessWindowEvent(press);
                         EXPECT_EQ(house, dialog.GetTargetChooser()->GetGroupId());
                         EXPECT_EQ(L"Bursa", dialog.GetTargetChooser()->GetGroupPath());
                         return dialog.Save() ? wxID_OK : wxID_CANCEL;
                     }),
                 ExpectAnswered<TWyborZakwStruktura>(
                     [&](TWyborZakwStruktura& picker)
                     {
                         // The node is selected by id, and the OK event then goes through the
                         // dialog's own handling, so the picker takes over the selection the way
                         // it does for an operator.
                         EXPECT_TRUE(picker.SelectItem(house));
                         // Outside a real modal loop its EndModal only complains.
                         wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
                         wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                         ok.SetEventObject(&picker);
                         picker.ProcessWindowEvent(ok);
                         // The handler is put back at once, so that assertions anywhere else in
                         // the test are still reported.
                         wxSetAssertHandler(handler);
                         // wxID_OK is what the calling dialog sees as a confirmed choice; with any
                         // other selection it gets a cancel, and its own checks on the target then
                         // fail.
                         return picker.GetSelectedId() == house ? wxID_OK : wxID_CANCEL;
                     }),
                 wxExpectModal<wxMessageDialog>(wxYES).Describe("the delete question"),
                 BoxStartingWith(L"Konta nie można usunąć - jest przypisane do grupy lub operatora"),
                 ExpectAnswered<TFMailKonto>(
                     [&](TFMailKonto& dialog)
                     {
                         // The stored password is not shown; an empty field keeps it.
                         EXPECT_TRUE(dialog.GetPasswordField()->GetValue().empty());
                         EXPECT_EQ(dialog.GetField("NAZWA_KONTA")->GetValue(), "Sekretariat");
                         EXPECT_EQ(dialog.GetPortField()->GetEnteredText(), "25");
                         return fillAccount(dialog, L"Sekretariat & <dyrekcja>", "");
                     }));
    EXPECT_GT(account, 0);
    EXPECT_EQ(groupRows, 2);
    // The boarding house's assignment has TYP 1 and its id in ID_KATEGORIA, the same shape as the
    // one for a school group.
    EXPECT_EQ(Scalar(("SELECT count(*) FROM MAIL_KONTO_POLACZENIE WHERE TYP = 1 AND ID_KATEGORIA = " +
                      std::to_string(house))
                         .c_str()),
              "1");
    EXPECT_EQ(listedName, L"Sekretariat & <dyrekcja>");
    // One account, one secret: renaming it with an empty password field neither dropped the stored
    // password nor made a second one.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_SEKRET"), "1");

    // The operator branch's item makes the operator's account, assigned to him.
    main->currentOperatorId = 1;
    // The first opening starts from nothing and saves a new account. The next one must find that
    // account by its name, which shows that the item edits the operator's own account and does not
    // add another each time.
    wxTEST_DIALOG(Dispatch(TreeOperatorMailSettings),
                  ExpectAnswered<TFMailKonto>([&](TFMailKonto& dialog)
                                              { return fillAccount(dialog, "Administrator", "smtp-2"); }));
    wxTEST_DIALOG(Dispatch(TreeOperatorMailSettings),
                  ExpectAnswered<TFMailKonto>(
                      [](TFMailKonto& dialog)
                      {
                          EXPECT_EQ(dialog.GetField("NAZWA_KONTA")->GetValue(), "Administrator");
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(Scalar("SELECT count(*) FROM MAIL_KONTO_POLACZENIE WHERE TYP = 2 AND ID_OPERATOR = 1"), "1");

    // Another workstation saves the account meanwhile: the save is refused,
    // the account read again with what was typed shown; another server wants
    // the password typed again.
    const std::string own =
        Scalar("SELECT ID_MAIL_KONTO FROM MAIL_KONTO_POLACZENIE WHERE TYP = 2 AND ID_OPERATOR = 1");
    wxTEST_DIALOG(
        Dispatch(TreeOperatorMailSettings),
        ExpectAnswered<TFMailKonto>(
            [&](TFMailKonto& dialog)
            {
                TEngineQuery read;
                EXPECT_TRUE(read.Execute("<MAIL_KONTO TYP_AKCJI=\"DANE\" ID_MAIL_KONTO=\"" + own + "\"/>"));
                // Written with the current change number, so it succeeds and makes the open
                // dialog's state outdated. It also moves the server to smtp2, which lets the
                // checks below tell the other workstation's values from the dialog's.
                EXPECT_TRUE(EngineExecuteWrite(
                    "<MAIL_KONTO TYP_AKCJI=\"EDYTUJ\" ID_MAIL_KONTO=\"" + own + "\" ZMIANA_NR=\"" +
                        read.GetField("ZMIANA_NR") +
                        "\" ADRES_E_MAIL=\"szkola@example.org\" NAZWA_KONTA=\"Administrator\" "
                        "ADRES_SERWERA=\"smtp2.example.org\" PORT=\"25\" SZYFROWANIE=\"0\" "
                        "UZYTKOWNIK=\"szkola\" HASLO=\"smtp-3\"><PODPIS></PODPIS></MAIL_KONTO>",
                    false));
                dialog.GetField("NAZWA_KONTA")->SetValue("Dyrekcja");
                // This hook is nested in the outer one, whose single expectation is already used
                // by the dialog itself. The hook registered last is asked first, so it answers
                // both boxes: Yes to reading the account again, then the one listing what had been
                // typed.
                wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()),
                              BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                              BoxContaining("Nazwa konta: Dyrekcja"));
                // The server field now shows the other workstation's value, so the account was
                // really read again. The name has to be typed once more before the next save.
                EXPECT_EQ(dialog.GetField("ADRES_SERWERA")->GetValue(), "smtp2.example.org");
                dialog.GetField("NAZWA_KONTA")->SetValue("Dyrekcja");
                dialog.GetField("ADRES_SERWERA")->SetValue("smtp3.example.org");
                wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()),
                              BoxStartingWith(L"Serwer, port, szyfrowanie lub użytkownik zmienione"));
                // With the stored server back in the field nothing calls for the password any
                // more, and the save passes without one being typed. It also shows that reading
                // again brought an up-to-date change number.
                dialog.GetField("ADRES_SERWERA")->SetValue("smtp2.example.org");
                EXPECT_TRUE(dialog.Save());
                return wxID_OK;
            }));
    // The result joins both edits: the name typed here and the server from the other workstation.
    EXPECT_EQ(
        Scalar(("SELECT NAZWA_KONTA || '|' || ADRES_SERWERA FROM MAIL_KONTO WHERE ID_MAIL_KONTO = " + own)
                   .c_str()),
        "Dyrekcja|smtp2.example.org");
    SessionOperator = kept;
}

// A group's mail account assignment edited on two workstations: the save
// read before the other's is refused and the other's group kept.
TEST_F(DictionariesWindowsTest, MailAssignmentSavedOverAnotherWorkstationsIsRefused)
{
    // Kept so that the operator set for this test, whose type 2 gets the mail settings window, can
    // be put back at the end.
    const TSessionOperator kept = SessionOperator;
    SessionOperator.id = 1;
    SessionOperator.type = 2;
    long first = 0, second = 0, account = 0, link = 0;
    ASSERT_TRUE(EngineSetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>",
                            first, true, false));
    ASSERT_TRUE(EngineSetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"1B\" PRZESTRZEN=\"GRUPA\"/>",
                            second, true, false));
    ASSERT_TRUE(EngineSetId("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" ADRES_E_MAIL=\"szkola@example.org\" "
                            "NAZWA_KONTA=\"Sekretariat\" ADRES_SERWERA=\"smtp.example.org\" PORT=\"587\" "
                            "UZYTKOWNIK=\"szkola\" HASLO=\"tajne\"><PODPIS></PODPIS></MAIL_KONTO>",
                            account, true, false));
    // Assigns the account to the first group. The id returned in link is that of the assignment,
    // not of the account, and is what the later commands and the last query go by.
    ASSERT_TRUE(EngineSetId(FormatCommand("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_NOWE\" TYP=\"1\" "
                                          "ID_MAIL_KONTO=\"%ld\" ID_KATEGORIA=\"%ld\"/>",
                                          account, first),
                            link, true, false));
    ExpectModals([&] { PickMenuCommand(*main, CmdMailAccounts); },
                 ExpectAnswered<TFMailUst>(
                     [&](TFMailUst& window)
                     {
                         window.GetGroupAssignments()->GetList()->SelectRow(0);
                         DictionariesTool(*window.GetGroupAssignments(), ListToolEdit);
                         return wxID_CANCEL;
                     }),
                 ExpectAnswered<TFMailKontoGrupa>(
                     [&](TFMailKontoGrupa& dialog)
                     {
                         // While the dialog is open, the other workstation moves the assignment
                         // from the first group to the second, using the change number just read.
                         TEngineQuery read, other;
                         EXPECT_TRUE(read.Execute(FormatCommand("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_DANE\" "
                                                                "ID_MAIL_KONTO_POLACZENIE=\"%ld\"/>",
                                                                link)));
                         EXPECT_TRUE(other.ExecuteWrite(
                             FormatCommand("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_EDYTUJ\" "
                                           "ID_MAIL_KONTO_POLACZENIE=\"%ld\" ZMIANA_NR=\"%s\" TYP=\"1\" "
                                           "ID_MAIL_KONTO=\"%ld\" ID_KATEGORIA=\"%ld\"/>",
                                           link, read.GetField("ZMIANA_NR"), account, second),
                             false))
                             << other.GetDescription();
                         // The database already holds the second group, but the dialog still shows
                         // the first. Without that difference the refused save would prove
                         // nothing.
                         EXPECT_EQ(dialog.GetTargetChooser()->GetGroupId(), first);
                         // Starts as true so that the check below holds only if Save() ran and
                         // returned false.
                         bool saved = true;
                         wxTEST_DIALOG(saved = dialog.Save(),
                                       BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
                         EXPECT_FALSE(saved);
                         return wxID_CANCEL;
                     }));
    // The second group's id shows that the refused save did not put the first one back.
    EXPECT_EQ(Scalar(("SELECT ID_KATEGORIA FROM MAIL_KONTO_POLACZENIE WHERE ID_MAIL_KONTO_POLACZENIE = " +
                      std::to_string(link))
                         .c_str()),
              std::to_string(second));
    SessionOperator = kept;
}

// The port field takes five digits as typed, 1 to 65535 saved and anything
// else refused.
TEST_F(DictionariesWindowsTest, MailAccountsPortTakesEveryPortAndRefusesTheRest)
{
    const TSessionOperator kept = SessionOperator;
    SessionOperator.id = 1;
    SessionOperator.type = 2;
    // Used directly and never shown modally, so the dialog needs no expectation of its own; only
    // the boxes raised by Save() do.
    TFMailKonto dialog(main);
    // An id of 0 loads the dialog for a new account, so the save at the end adds the row that the
    // query reads.
    ASSERT_TRUE(dialog.Load(0));
    dialog.GetField("ADRES_E_MAIL")->SetValue("szkola@example.org");
    dialog.GetField("NAZWA_KONTA")->SetValue("Sekretariat");
    dialog.GetField("ADRES_SERWERA")->SetValue("smtp.example.org");
    dialog.GetField("UZYTKOWNIK")->SetValue("szkola");
    dialog.GetPasswordField()->SetValue("tajne");
    wxXmlMaskedTextCtrl* port = dialog.GetPortField();
    // Sends key presses instead of calling SetValue() with the digits, because the limit on typed
    // input is what is being tested. The field is emptied and the caret put at the start first, so
    // each number begins from the same state. The returned text is what the field really accepted.
    const auto type = [port](const wxString& digits)
    {
        port->SetValue(wxString());
        port->SetInsertionPoint(0);
        TypeText(port, digits);
        return port->GetEnteredText();
    };
    EXPECT_EQ(type("123456"), "12345") << "five digits, no more";
    // The values lie at the edges: 65536 is the first one too high, 0 the first one too low, 99999
    // the largest that five digits can give, and 00000 a zero that fills the whole field. Each one
    // fits into the field, so the refusal has to come from Save().
    for (const char* refused : {"65536", "0", "99999", "00000"})
    {
        type(refused);
        wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()),
                      BoxStartingWith(L"Numer portu musi być liczbą od 1 do 65535"));
    }
    // The highest allowed port, one below the first refused value. The earlier refusals left the
    // dialog usable, so it is saved from the same window.
    EXPECT_EQ(type("65535"), "65535");
    EXPECT_TRUE(dialog.Save());
    EXPECT_EQ(Scalar("SELECT PORT FROM MAIL_KONTO"), "65535");
    SessionOperator = kept;
}
