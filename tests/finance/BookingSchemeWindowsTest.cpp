// Accounting schemes: the editor's rules as tables, and in the real main
// window on the built engine "Finanse/Schematy księgowe" adds a scheme with
// positions and a counter link, moves a position, saves and reopens it.
#include "controls/TFXmlWybor.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "finance/schemes/BookingSchemeRules.h"
#include "finance/schemes/TFSchKsKasa.h"
#include "finance/schemes/TFSchKsLicznik.h"
#include "finance/schemes/TFSchKsPoz.h"
#include "finance/schemes/TFSchematKs.h"
#include "finance/schemes/TFSchematyKs.h"
#include "lists/TPWybGrupy.h"
#include "shell/TMain.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/WholeTexts.h"
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
// Plain table checks on the conversion functions, with no window or engine involved. A new code or
// kind needs a row here for each direction in which it is converted.
TEST(BookingSchemeRulesTest, AccountCodesAndCounterKinds)
{
    // Codes match by exact case, so "kn_rozl" gives 0 just as "Konto" and an empty text do. Text
    // that is no code is read as a number from its start: "12abc" gives 12 and "-5" stays -5.
    const struct
    {
        const wchar_t* text;
        long value;
    } values[] = {{L"USTAW_WN", -1}, {L"USTAW_MA", -2}, {L"KN_KASY", -3}, {L"KN_ROZL", -4},
                  {L"kn_rozl", 0},   {L"0", 0},         {L"", 0},         {L"Konto", 0},
                  {L"-5", -5},       {L"12abc", 12},    {L"401", 401}};
    // The text streamed after the check names the table row that failed, since all rows share one
    // line of code.
    for (const auto& c : values)
        EXPECT_EQ(c.value, AccountCodeValue(c.text)) << c.text;

    // The reverse direction works on text. A number that has a code becomes its name, "-1" giving
    // USTAW_WN, while "-5", "401" and a text that is already a name come back unchanged, so
    // converting twice does no harm.
    const struct
    {
        const wchar_t* text;
        const wchar_t* name;
    } names[] = {{L"-1", L"USTAW_WN"}, {L"-3", L"KN_KASY"},      {L"-4", L"KN_ROZL"}, {L"401", L"401"},
                 {L"-5", L"-5"},       {L"KN_KASY", L"KN_KASY"}, {L"", L""}};
    for (const auto& c : names)
        EXPECT_EQ(wxString(c.name), AccountCodeName(c.text)) << c.text;

    // Types 3 and 4 have names; "1", an empty text and a name already converted pass through as
    // they are.
    const struct
    {
        const wchar_t* text;
        const wchar_t* kind;
    } kinds[] = {{L"3", L"KP"}, {L"4", L"KW"}, {L"1", L"1"}, {L"", L""}, {L"KP", L"KP"}};
    for (const auto& c : kinds)
        EXPECT_EQ(wxString(c.kind), CounterKindName(c.text)) << c.text;
}

TEST(BookingSchemeRulesTest, MovesLinksAndTheSaveCommand)
{
    // The same vector goes through all the moves, so each expected order builds on the one before
    // it. MoveRow returns the row's index after the move, which lets a caller keep it selected.
    std::vector<int> rows{1, 2, 3};
    // The first row cannot go up nor the last one down: the index comes back unchanged and the
    // order stays 1, 2, 3.
    EXPECT_EQ(0, MoveRow(rows, 0, true));
    EXPECT_EQ(2, MoveRow(rows, 2, false));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), rows);
    // Row 1 going up swaps with row 0, giving 2, 1, 3 and index 0. Below, row 1 going down swaps
    // with row 2, giving 2, 3, 1 and index 2.
    EXPECT_EQ(0, MoveRow(rows, 1, true));
    EXPECT_EQ((std::vector<int>{2, 1, 3}), rows);
    EXPECT_EQ(2, MoveRow(rows, 1, false));
    EXPECT_EQ((std::vector<int>{2, 3, 1}), rows);
    // An index of -1, meaning no row, is handed back without touching the vector.
    EXPECT_EQ(-1, MoveRow(rows, -1, true));

    // One link per group whatever the kind; the edited link keeps its group.
    const std::vector<TSchemeLink> links{{10, "A", 1, "KP", "3"}, {20, "B", 2, "KW", "4"}};
    // The last argument is the index of the link being edited, or -1 for a new one. With 0 the
    // link of group 10 is left out of the search, so group 10 is free, but group 20 at index 1
    // still collides.
    EXPECT_TRUE(GroupAlreadyLinked(links, 10, -1));
    EXPECT_FALSE(GroupAlreadyLinked(links, 30, -1));
    EXPECT_FALSE(GroupAlreadyLinked(links, 10, 0));
    EXPECT_TRUE(GroupAlreadyLinked(links, 20, 0));

    // A position carries its account twice: the number, here -3, is written as RACHUNEK and the
    // text as KONTO.
    TSchemePosition cash;
    cash.account = AccountCodeValue("KN_KASY");
    cash.konto = "KN_KASY";
    // Quotes, an ampersand and angle brackets are all in the text so that the expected command
    // shows each of them escaped.
    cash.tresc = L"Wpłata \"A\" & <B>";
    cash.strona = "WN";
    TSchemePosition income;
    income.account = 401;
    income.konto = "401";
    // The whole command is compared, down to the double space before KONTO. Id 0 selects
    // SZABLON_NOWY, and POZ counts from 1 in vector order, so income comes first although cash was
    // filled in earlier. Links give their group and counter ids, but not their kind.
    EXPECT_EQ(
        L"<SZABLON TYP_AKCJI=\"ZAPIS\"><SZABLON_NOWY NAZWA=\"S &amp; K\" OPIS=\"&lt;x&gt;\"/>"
        L"<SZABLON_POZ POZ=\"1\" RACHUNEK=\"401\"  KONTO=\"401\" UWAGA=\"\" TRESC=\"\" KWOTA=\"\" "
        L"STRONA=\"\" OPIS=\"\" WSP=\"\"/>"
        L"<SZABLON_POZ POZ=\"2\" RACHUNEK=\"-3\"  KONTO=\"KN_KASY\" UWAGA=\"\" "
        L"TRESC=\"Wpłata &quot;A&quot; &amp; &lt;B&gt;\" KWOTA=\"\" STRONA=\"WN\" OPIS=\"\" WSP=\"\"/>"
        L"<LICZNIK ID_KATEGORIA=\"10\" ID_LICZNIK=\"1\"/><LICZNIK ID_KATEGORIA=\"20\" ID_LICZNIK=\"2\"/>"
        L"<KASA ID_KATEGORIA=\"20\" ID_STAN=\"7\"/></SZABLON>",
        BuildSchemeSaveCommand(0, "", "S & K", "<x>", {income, cash}, links, {{20, "B", 7, "Kasa", ""}}));
    // A nonzero id switches to SZABLON_EDYTUJ, which also carries the id and the change number.
    // The comparison stops at the first position, as the rest is covered above.
    EXPECT_TRUE(
        BuildSchemeSaveCommand(5, "3", "S", "", {income}, {}, {})
            .StartsWith("<SZABLON TYP_AKCJI=\"ZAPIS\"><SZABLON_EDYTUJ ID_SZABLON_KS=\"5\" ZMIANA_NR=\"3\" "
                        "NAZWA=\"S\" OPIS=\"\"/><SZABLON_POZ POZ=\"1\""));
    EXPECT_EQ("<SZABLON TYP_AKCJI=\"ZAPIS\" ><SZABLON_USUN ID_SZABLON_KS=\"5\" /></SZABLON>",
              BuildSchemeDeleteCommand(5));
}

// Drives the real main window through its menu; the helpers prepare data and answer the position
// dialog for the tests below.
class BookingSchemeWindowsTest : public test::FreshProgramTest
{
protected:
    // The event is handled before this call returns, so a modal window opened by the command runs
    // inside it. That is why the tests wrap Menu in wxTEST_DIALOG.
    void Menu(long id)
    {
        wxCommandEvent event(wxEVT_MENU, static_cast<int>(id));
        event.SetEventObject(main);
        main->ProcessWindowEvent(event);
    }

    // A counter as the counters window saves it; its id.
    long AddCounter(const wxString& description, int type)
    {
        TEngineQuery save;
        // The doubled percent sign leaves a literal %d in FORMAT, while the description and type
        // are filled in. EXPECT is used because ASSERT cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(
            save.ExecuteWrite(FormatCommand("<LICZNIK TYP_AKCJI=\"ZAPIS\"><LICZNIK_NOWY OPIS=\"%s\" "
                                            "FORMAT=\"%%d\" WARTOSC=\"0\" TYP=\"%d\" OPCJE=\"0\"/></LICZNIK>",
                                            description, type),
                              false))
            << save.GetDescription();
        TEngineQuery list;
        EXPECT_TRUE(list.Execute(
            FormatCommand("<LICZNIK TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"%d\"/>", type), false));
        TEngineRecordset rows;
        rows.AttachQuery(list);
        rows.First();
        // The first row of the list for this type is taken as the new counter, which holds as long
        // as no other counter of that type exists. An empty list gives 0, which the caller must
        // check.
        return rows.Eof() ? 0 : StrToLong(rows.GetField("ID_LICZNIK"));
    }

    // A position entered in the position dialog.
    static test::ExpectAnswered<TFSchKsPoz> Position(const wxString& account, const wxString& konto,
                                                     const wxString& text, const wxString& side)
    {
        // The texts are captured by copy because the lambda runs after Position has returned, when
        // its reference parameters may no longer be valid.
        return test::ExpectAnswered<TFSchKsPoz>(
            [=](TFSchKsPoz& dialog)
            {
                dialog.GetRachunekCtrl()->SetValue(account);
                dialog.GetKontoCtrl()->SetValue(konto);
                dialog.GetTrescCtrl()->ChangeValue(text);
                dialog.SetStrona(side);
                dialog.OnOk();
                // The answer is the code OnOk left in the dialog, not a fixed wxID_OK, so a
                // refused entry is not passed off as accepted.
                return dialog.GetReturnCode();
            });
    }
};

TEST_F(BookingSchemeWindowsTest, MenuAddsASchemeWithPositionsAndACounterMovesOneAndReopensIt)
{
    // The counter link further on needs an existing group and counter, so the test stops here if
    // either id is 0.
    const long group = test::AddGroupThroughDialog(1, L"Kraków");
    ASSERT_NE(0, group);
    // Type 3 is the one shown as KP, which the link dialog and the counters list are checked for
    // later.
    const long kp = AddCounter(L"Kasa główna", 3);
    ASSERT_NE(0, kp);

    // Plays the user in the editor of a new scheme. It is called while that editor is open and
    // walks through each refusal before the step that cures it, so the order of the steps matters.
    const auto editNewScheme = [&](TFSchematKs& editor) -> int
    {
        EXPECT_EQ(0, editor.GetSchemeId());
        // The name is checked before the positions: the first OnOk complains about the name, the
        // second, with a name given, about the empty list. Both leave the editor usable.
        wxTEST_DIALOG(editor.OnOk(), test::ExpectBox(L"Podaj nazwę schematu księgowego", L"Błąd"));
        editor.GetNameCtrl()->ChangeValue(L"Wpłaty \"czesne\"");
        wxTEST_DIALOG(editor.OnOk(),
                      test::ExpectBox(L"Lista pozycji schematu księgowego jest pusta", L"Błąd"));
        // A wrong account is refused in the dialog, which stays open.
        wxTEST_DIALOG(editor.AddPosition(), test::ExpectAnswered<TFSchKsPoz>(
                                                [](TFSchKsPoz& dialog)
                                                {
                                                    // The lower-case spelling does not count as the code
                                                    // KN_KASY, in line with the rules table, where
                                                    // "kn_rozl" gives 0.
                                                    dialog.GetRachunekCtrl()->SetValue("kn_kasy");
                                                    wxTEST_DIALOG(dialog.OnOk(),
                                                                  test::BoxStartingWith("Podaj rachunek"));
                                                    return int(wxID_CANCEL);
                                                }));
        wxTEST_DIALOG(editor.AddPosition(), Position("401", "401-1", L"Czesne & <opłaty>", "MA"));
        wxTEST_DIALOG(editor.AddPosition(), Position("KN_KASY", "KN_KASY", L"Wpłata", "WN"));
        wxListView* positions = editor.GetPositionsList();
        // Two rows, so the cancelled dialog added nothing, and new positions go to the end. Column
        // 0 shows the code name, not -3.
        EXPECT_EQ(2, positions->GetItemCount());
        EXPECT_EQ("KN_KASY", positions->GetItemText(1, 0));
        EXPECT_EQ(L"Czesne & <opłaty>", positions->GetItemText(0, 3));

        // The cash position moved to the top stays selected.
        wxTEST_DIALOG(editor.MovePositionUp(), test::ExpectBox(L"Żadna linia nie została wybrana", L"Błąd"));
        // Adding positions selects none of them, hence the refusal just above; the row has to be
        // selected before it can be moved.
        positions->Select(1);
        editor.MovePositionUp();
        EXPECT_EQ("KN_KASY", positions->GetItemText(0, 0));
        EXPECT_EQ(0, positions->GetFirstSelected());
        // This second move relies on the selection having followed the row to the top, where there
        // is nowhere further to go.
        editor.MovePositionUp();
        EXPECT_EQ("KN_KASY", positions->GetItemText(0, 0));

        // A KP counter for the group; a second link of that group is refused.
        const auto linkCounter = [&](bool expectTaken)
        {
            // expectTaken is copied because the returned object outlives the call to linkCounter;
            // the other names belong to the test body and are still alive when the dialog is
            // answered.
            return test::ExpectAnswered<TFSchKsLicznik>(
                [&, expectTaken](TFSchKsLicznik& dialog)
                {
                    // The counter's buttons and description inside their box.
                    dialog.Show();
                    // The test hook answers in place of the modal loop, so the dialog is shown by
                    // hand and pending events are processed before its texts are measured.
                    wxYield();
                    EXPECT_EQ(test::CutTexts(&dialog), std::vector<std::string>());
                    wxTEST_DIALOG(
                        dialog.OnOk(),
                        test::ExpectBox(L"Określ grupę, do której ma być przypisany licznik dokumentów"));
                    dialog.GetGroupChooser()->SetGroup(group);
                    wxTEST_DIALOG(dialog.ChooseKpCounter(), test::ExpectAnswered<TFXmlWybor>(
                                                                [](TFXmlWybor& chooser)
                                                                {
                                                                    chooser.GetList()->SelectRow(0);
                                                                    return int(wxID_OK);
                                                                }));
                    // The picked row is the counter created at the start, and its kind was derived
                    // from its type.
                    EXPECT_EQ(kp, dialog.GetChosenId());
                    EXPECT_EQ("KP", dialog.GetKindText());
                    if (expectTaken)
                    {
                        // The same group and counter are chosen again, but now the group already
                        // has its link. The dialog is then cancelled, so the editor must still
                        // hold one link.
                        wxTEST_DIALOG(dialog.OnOk(),
                                      test::ExpectBox(L"Do wybranej grupy jest już przypisany licznik"));
                        return int(wxID_CANCEL);
                    }
                    dialog.OnOk();
                    return dialog.GetReturnCode();
                });
        };
        editor.GetNotebook()->SetSelection(1);
        wxTEST_DIALOG(editor.AddCounter(), linkCounter(false));
        wxTEST_DIALOG(editor.AddCounter(), linkCounter(true));
        EXPECT_EQ(1, editor.GetCountersList()->GetItemCount());
        EXPECT_EQ("KP", editor.GetCountersList()->GetItemText(0, 1));
        EXPECT_EQ(L"Kasa główna", editor.GetCountersList()->GetItemText(0, 2));

        // With a name, two positions and one link the same OnOk that refused twice now saves and
        // reports it.
        wxTEST_DIALOG(editor.OnOk(),
                      test::ExpectBox(L"Dane schematu księgowego zostały zapisane", "Informacja"));
        return editor.GetReturnCode();
    };

    // The windows nest: the menu opens the list, the list opens the editor, and the editor opens
    // its own dialogs. Each level is answered by its own wxTEST_DIALOG.
    wxTEST_DIALOG(Menu(CmdBookingSchemes),
                  test::ExpectAnswered<TFSchematyKs>(
                      [&](TFSchematyKs& schemes)
                      {
                          EXPECT_EQ(0, schemes.GetList()->GetItemCount());
                          wxTEST_DIALOG(schemes.EditScheme(),
                                        test::ExpectBox(L"Żadna linia nie została wybrana", L"Błąd"));
                          wxTEST_DIALOG(schemes.AddScheme(),
                                        test::ExpectAnswered<TFSchematKs>(editNewScheme));
                          // The list shows the new scheme without being reopened, with the quotes
                          // in its name intact.
                          EXPECT_EQ(1, schemes.GetList()->GetItemCount());
                          EXPECT_EQ(L"Wpłaty \"czesne\"", schemes.GetList()->GetCellText(0, 1));
                          return int(wxID_CANCEL);
                      }));

    // Reopened from the menu: the stored order, texts and the counter link.
    wxTEST_DIALOG(
        Menu(CmdBookingSchemes),
        test::ExpectAnswered<TFSchematyKs>(
            [&](TFSchematyKs& schemes)
            {
                schemes.GetList()->SelectRow(0);
                wxTEST_DIALOG(schemes.EditScheme(),
                              test::ExpectAnswered<TFSchematKs>(
                                  [&](TFSchematKs& editor)
                                  {
                                      EXPECT_NE(0, editor.GetSchemeId());
                                      EXPECT_EQ(L"Wpłaty \"czesne\"", editor.GetNameCtrl()->GetValue());
                                      wxListView* positions = editor.GetPositionsList();
                                      EXPECT_EQ(2, positions->GetItemCount());
                                      // The cash position was entered second and moved up, so
                                      // finding it first proves that the order on screen is what
                                      // was stored.
                                      EXPECT_EQ("KN_KASY", positions->GetItemText(0, 0));
                                      EXPECT_EQ("WN", positions->GetItemText(0, 5));
                                      EXPECT_EQ("401", positions->GetItemText(1, 0));
                                      EXPECT_EQ(L"Czesne & <opłaty>", positions->GetItemText(1, 3));
                                      EXPECT_EQ(1, editor.GetCountersList()->GetItemCount());
                                      EXPECT_EQ("KP", editor.GetCountersList()->GetItemText(0, 1));
                                      // The grid shows the code name, while the position itself
                                      // holds the number, which must survive the round trip as -3.
                                      EXPECT_EQ(-3, editor.GetPositions().front().account);
                                      return int(wxID_CANCEL);
                                  }));
                // Deleted: the list is read again, empty.
                wxTEST_DIALOG(schemes.DeleteScheme(),
                              test::ExpectBox(L"Czy usunąć wybrany schemat księgowy?", "Pytanie", wxID_YES));
                EXPECT_EQ(0, schemes.GetList()->GetItemCount());
                return int(wxID_CANCEL);
            }));
}

// A failed save must give one message, keep the user's entries in the editor and leave no scheme
// behind.
TEST_F(BookingSchemeWindowsTest, ASaveRefusedWhileWritesAreOffShowsOnlyThatRefusal)
{
    wxTEST_DIALOG(Menu(CmdBookingSchemes),
                  test::ExpectAnswered<TFSchematyKs>(
                      [&](TFSchematyKs& schemes)
                      {
                          wxTEST_DIALOG(
                              schemes.AddScheme(),
                              test::ExpectAnswered<TFSchematKs>(
                                  [&](TFSchematKs& editor)
                                  {
                                      editor.GetNameCtrl()->ChangeValue("S");
                                      // The account is given here as the number -1 instead of its
                                      // name, and the dialog accepts it with text and side left
                                      // empty.
                                      wxTEST_DIALOG(editor.AddPosition(), Position("-1", "USTAW_WN", "", ""));
                                      // Writes are switched off just around the save, after the
                                      // windows have opened, and back on straight afterwards so
                                      // that the remaining steps run normally.
                                      WritesAllowed = false;
                                      // One box is expected, so a second one, such as the message
                                      // that the scheme was saved, would fail the test.
                                      wxTEST_DIALOG(
                                          editor.OnOk(),
                                          test::ExpectBox(L"Zapis do bazy danych nie jest możliwy"));
                                      WritesAllowed = true;
                                      // The refused save has not cleared the editor, so the user
                                      // could try again without retyping.
                                      EXPECT_EQ(1, editor.GetPositionsList()->GetItemCount());
                                      return int(wxID_CANCEL);
                                  }));
                          EXPECT_EQ(0, schemes.GetList()->GetItemCount());
                          return int(wxID_CANCEL);
                      }));
}
} // namespace
} // namespace szk
