// Pupil-number statements from the running main window on the real engine:
// "Uczeń/Meldunek ilości słuchaczy" lists the statements of the days asked,
// a new one filled from a group's subtree and saved, filtered, edited,
// printed and deleted; the side tree's review pages the statements and the
// link MELDUNEK shows one read-only, its OK printing. The body and the
// printout as pure texts.
#include "commands/SideTreeDispatcher.h"
#include "controls/MyDatePicker.h"
#include "controls/TFDaty1.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/EngineLibrary.h"
#include "core/TEngineQuery.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "core/XmlHelpers.h"
#include "lists/TListaToolBar.h"
#include "lists/TPWybGrupy.h"
#include "reports/statements/StatementDocument.h"
#include "reports/statements/TFZestIlosciUczniow.h"
#include "reports/statements/TFZestIlosciUczniowLista.h"
#include "shell/TFPrint.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/controls/KeyInput.h"
#include "tests/support/AnsweredDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ReloadOffer.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dateevt.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Drives the pupil-number statements at two levels: the body and printout builders as plain text
// functions, then the list, dialog, side tree and link in a main window over the real engine. The
// fixture creates one group with two subgroups and three pupils, and the window tests rely on the
// counts that follow from them. Dialogs are answered by nested wxTEST_DIALOG expectations, which
// must appear in the order given; the lambdas act inside the open dialog and pass results out
// through captured variables. Statements written straight to the engine stand for ones saved
// earlier or by another workstation.
TEST(StatementDocument, BodyReadsBackAndThePrintoutEscapesEveryText)
{
    // The first path holds quotes, an ampersand, angle brackets and the end mark of a CDATA
    // section. The window tests put such a body inside CDATA, where a raw end mark would cut it
    // short. The empty declared number must come back empty, not as "0".
    const std::vector<StatementLine> lines = {{"7", L"Kl. \"A\" & <B> ]]>", "3", "1", ""},
                                              {"8", L"Łódź/1B", "x", "2", "5"}};
    std::vector<StatementLine> read;
    ASSERT_TRUE(ParseStatementBody(BuildStatementBody(lines), read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].path, lines[0].path);
    EXPECT_EQ(read[0].declared, "");
    EXPECT_EQ(read[1].path, L"Łódź/1B");
    EXPECT_EQ(read[1].declared, "5");
    // A missing attribute reads as "0", the path as empty; a body that is
    // not well formed gives no lines.
    ASSERT_TRUE(ParseStatementBody("<MELDUNEK><GRUPA ID_GRUPA=\"3\"/></MELDUNEK>", read));
    EXPECT_EQ(read[0].declared, "0");
    EXPECT_EQ(read[0].path, "");
    // The vector still holds a line from the parse before, so finding it empty shows that a failed
    // parse clears its output as well as returning false.
    EXPECT_FALSE(ParseStatementBody("<MELDUNEK><GRUPA", read));
    EXPECT_TRUE(read.empty());

    const struct
    {
        const char* active;
        const char* candidates;
        // A text that is not a number counts as zero and does not spoil the sum: "x" and "2" give
        // "2", two empty texts give "0". Negative numbers are added as they are, so "10" and "-1"
        // give "9".
        const char* total;
    } totals[] = {{"3", "1", "4"}, {"x", "2", "2"}, {"", "", "0"}, {"10", "-1", "9"}};
    for (const auto& t : totals)
        EXPECT_EQ(StatementTotal(t.active, t.candidates), t.total) << t.active << "+" << t.candidates;

    StatementPrintoutData data;
    data.group = L"<b>Szkoła</b>";
    data.date = "15-03-2024";
    // #WPISAL is ordinary text here. It must stay in the description and not be replaced by the
    // name of the person who entered the statement, which the last check finds in its own place.
    data.description = L"#WPISAL & \"opis\"";
    data.enteredBy = "Nowak Jan";
    data.enteredAt = "15-03-2024 10:00:00";
    data.rows = {{L"1A <i>", "3", "1", "4", ""}};
    const wxString html = BuildStatementPrintout(data);
    EXPECT_TRUE(html.Contains("<title>_raport_meldunek_ilosci_uczniow</title>")) << html;
    EXPECT_TRUE(html.Contains(L"Grupa: <b>&lt;b&gt;Szkoła&lt;/b&gt;</b>")) << html;
    EXPECT_TRUE(html.Contains(L"Opis: <b>#WPISAL &amp; &quot;opis&quot;</b>")) << html;
    EXPECT_TRUE(html.Contains(L"<td><font size=-1>1A &lt;i&gt;</font></td>")) << html;
    EXPECT_TRUE(html.Contains(L"Wpisał: Nowak Jan, 15-03-2024 10:00:00")) << html;
}

// Each test starts from the same small tree: one group with subgroups 1A (two pupils) and 1B (one
// pupil), and a shown main window with its command bars built. SetUp changes the global date
// format, and TearDown puts it back.
class PupilStatementsWindowTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so
        // without this check the code below would go on without a working engine.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(LoadSecondEngineLibrary());
        config.Open();
        // Kept for TearDown, because the format is a global that tests run later in the same
        // process would otherwise inherit.
        dateFormat = SessionDateFormat;
        SessionDateFormat = "dd-mm-yyyy";
        // The ampersand and quotes in the name reach every path built from this group, so later
        // checks of the grid and the printout also check the escaping.
        direction =
            Id(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"%s\" PRZESTRZEN=\"GRUPA\"/>",
                             wxString(L"Technikum & \"Z\"")));
        groupA = Id(FormatCommand(
            "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>", direction));
        groupB = Id(FormatCommand(
            "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"1B\" PRZESTRZEN=\"GRUPA\"/>", direction));
        // 1A gets one pupil of status 1 and one of status 11, which are counted in separate
        // columns. Filling a statement therefore gives 1, 1 and a total of 2 for 1A; changing
        // these pupils changes the numbers the tests expect.
        AddPupil("Kowalski", groupA, "1");
        AddPupil("Nowak", groupA, "11");
        AddPupil("Lis", groupB, "1");
        RegisterPrintoutViewer();
        main = new TMain(nullptr, wxID_ANY);
        main->BuildCommandBars();
        main->Show();
    }
    void TearDown() override
    {
        // SetUp creates the window after saving the date format, so a null pointer here means
        // there may be no saved format, and restoring it would leave an empty one.
        if (main)
        {
            CloseTestMainWindow(main);
            SessionDateFormat = dateFormat;
        }
        // Closed after the window and before the base fixture, the reverse of the order in which
        // SetUp made them.
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }
    // Runs a command that yields an id and returns it. The check is EXPECT because ASSERT cannot
    // be used in a function that returns a value; a failed command is reported and the test goes
    // on with whatever id was left, 0 if none was written.
    static long Id(const wxString& command)
    {
        TEngineQuery query;
        long id = 0;
        EXPECT_TRUE(query.GetId(command, id, false)) << command << query.GetDescription();
        return id;
    }
    void AddPupil(const char* surname, long group, const char* status)
    {
        // Person and pupil entry are added in one transaction, with the group's id passed as
        // ID_KATEGORIA. The id returned is not needed, but Id() still reports a failed command.
        Id(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Jan\"/><KLIENT_NOWY "
                         "ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"%s\"/></TRANSAKCJA>",
                         wxString(surname), group, wxString(status)));
    }
    // Sends the event straight to the window's handlers and returns when they are done. A dialog
    // the handler opens therefore comes up inside this call, which is why presses that open one
    // are wrapped in wxTEST_DIALOG. Tools of the list need wxEVT_MENU instead of the default
    // button event.
    static void Press(wxWindow& window, int id, wxEventType type = wxEVT_BUTTON)
    {
        wxCommandEvent press(type, id);
        press.SetEventObject(&window);
        window.ProcessWindowEvent(press);
    }
    // Accepts the date dialog as it opens, without setting any day. The tests date their
    // statements today, so the range it offers has to include today.
    static ExpectAnswered<TFDaty1> Today()
    {
        return ExpectAnswered<TFDaty1>([](TFDaty1&) { return int(wxID_OK); });
    }

    TempConfigStore config;
    wxString dateFormat;
    TMain* main = nullptr;
    long direction = 0, groupA = 0, groupB = 0;
};

TEST_F(PupilStatementsWindowTest, MenuListAddsFiltersEditsPrintsAndDeletes)
{
    // Formatted after SetUp has set dd-mm-yyyy, so it can be compared with the text of the date
    // picker and of the list.
    const wxString today = FormatDate(wxDateTime::Today());
    wxString printed;
    // The date dialog has to come first and the list second. The rest of the test runs inside the
    // list's answer, with further expectations nested in it for the dialogs the list opens.
    wxTEST_DIALOG(
        PickMenuCommand(*main, CmdStudentCountReport), Today(),
        ExpectAnswered<TFZestIlosciUczniowLista>(
            [&](TFZestIlosciUczniowLista& list)
            {
                EXPECT_EQ(list.GetTitle(), L"Lista meldunków ilości słuchaczy");
                EXPECT_EQ(list.GetList()->GetItemCount(), 0);
                // "Dodaj": the group's subtree one level down, a declared number typed.
                wxTEST_DIALOG(
                    Press(list, ListToolAdd, wxEVT_MENU),
                    ExpectAnswered<TFZestIlosciUczniow>(
                        [&](TFZestIlosciUczniow& dialog)
                        {
                            EXPECT_EQ(dialog.GetDatePicker()->GetValueText(), today);
                            // The group buttons show their captions whole.
                            for (int id : {TFZestIlosciUczniow::FillId, TFZestIlosciUczniow::AddGroupId,
                                           TFZestIlosciUczniow::RemoveId})
                            {
                                auto* button = wxDynamicCast(dialog.FindWindow(id), wxButton);
                                // ASSERT returns nothing and so cannot stand in this lambda, which
                                // returns a code. The null check below keeps a missing button from
                                // ending the whole run.
                                EXPECT_NE(button, nullptr);
                                if (!button)
                                    continue;
                                // A throwaway button with the same caption gives the width the
                                // text needs under the current font; it goes away at the end of
                                // the loop pass. The fixed 110 is a lower limit besides.
                                wxButton probe(button->GetParent(), wxID_ANY, button->GetLabel());
                                EXPECT_GE(button->GetSize().x, probe.GetBestSize().x) << button->GetLabel();
                                EXPECT_GE(button->GetSize().x, 110);
                            }
                            // A result of wxID_CANCEL here means that OK did not end the dialog.
                            // The missing group is reported first; once a group is set, the next
                            // press gets as far as the missing rows.
                            wxTEST_DIALOG(EXPECT_EQ(PressOkAnswered(dialog), wxID_CANCEL),
                                          BoxStartingWith(L"Grupa nie jest określona"));
                            dialog.GetGroupChooser()->SetGroup(direction);
                            wxTEST_DIALOG(EXPECT_EQ(PressOkAnswered(dialog), wxID_CANCEL),
                                          BoxStartingWith(L"Nie wpisano żadnych danych grup"));
                            // Another day has no saved distribution: nothing is filled.
                            const auto changeDay = [&dialog](const wxDateTime& day)
                            {
                                dialog.GetDatePicker()->SetValue(day);
                                // In wxWidgets setting a date picker's value from code sends no
                                // event, so the change event is sent by hand for the dialog to
                                // learn of the new day.
                                wxDateEvent changed(dialog.GetDatePicker(), day, wxEVT_DATE_CHANGED);
                                dialog.GetDatePicker()->ProcessWindowEvent(changed);
                            };
                            changeDay(wxDateTime::Today() - wxDateSpan::Days(3));
                            wxTEST_DIALOG(Press(dialog, TFZestIlosciUczniow::FillId),
                                          BoxStartingWith(L"Rozkład uczniów w grupach na dzień"));
                            EXPECT_EQ(dialog.GetGrid()->GetNumberRows(), 0);
                            changeDay(wxDateTime::Today());
                            // 1A and 1B stand one level below the chosen group and have no
                            // subgroups, so level 2 finds nothing and the grid stays empty. Level
                            // 1 then finds both and gives two rows.
                            dialog.GetDepth()->SetValue(2);
                            wxTEST_DIALOG(Press(dialog, TFZestIlosciUczniow::FillId),
                                          BoxStartingWith(L"Dla wybranej grupy, na podanym poziomie"));
                            EXPECT_EQ(dialog.GetGrid()->GetNumberRows(), 0);
                            dialog.GetDepth()->SetValue(1);
                            Press(dialog, TFZestIlosciUczniow::FillId);
                            // Column 0 holds the group's path, 1 and 2 the two pupil counts, 3
                            // their sum and 4 the declared number. Row 0 is 1A with 1, 1 and 2;
                            // the declared number can be edited and the counts cannot.
                            wxGrid& grid = *dialog.GetGrid();
                            EXPECT_EQ(grid.GetNumberRows(), 2);
                            EXPECT_TRUE(grid.GetCellValue(0, 0).EndsWith(L"/1A")) << grid.GetCellValue(0, 0);
                            EXPECT_EQ(grid.GetCellValue(0, 1), "1");
                            EXPECT_EQ(grid.GetCellValue(0, 2), "1");
                            EXPECT_EQ(grid.GetCellValue(0, 3), "2");
                            EXPECT_FALSE(grid.IsReadOnly(0, 4));
                            EXPECT_TRUE(grid.IsReadOnly(0, 1));
                            // The date is locked while the table has rows.
                            EXPECT_FALSE(dialog.GetDatePicker()->IsEnabled());
                            // The declared count takes digits only, typed or pasted.
                            grid.SetGridCursor(0, 4);
                            // A letter must not even open the cell editor, while a digit opens it
                            // and becomes its first character.
                            TypeText(grid.GetGridWindow(), "a");
                            EXPECT_FALSE(grid.IsCellEditControlShown());
                            TypeText(grid.GetGridWindow(), "7");
                            EXPECT_TRUE(grid.IsCellEditControlShown());
                            wxGridCellEditor* editor = grid.GetCellEditor(0, 4);
                            auto* typed = dynamic_cast<wxTextCtrl*>(editor->GetWindow());
                            // GetCellEditor hands out a counted reference that the caller has to
                            // give back. The text control is still used afterwards, since the grid
                            // keeps its own reference to the editor.
                            editor->DecRef();
                            EXPECT_NE(typed, nullptr);
                            if (typed)
                            {
                                EXPECT_EQ(typed->GetValue(), "7");
                                // ChangeValue bypasses the key filter, as pasting does. Closing
                                // the editor then has to refuse "7x" as a whole: the cell keeps
                                // its earlier empty value and does not take the leading 7.
                                typed->ChangeValue("7x");
                            }
                            grid.DisableCellEditControl();
                            EXPECT_EQ(grid.GetCellValue(0, 4), "");
                            grid.SetCellValue(0, 4, "12");
                            // Quotes, an ampersand and angle brackets have to survive the save.
                            // The edit dialog is later checked for this very text and the printout
                            // for its escaped form.
                            dialog.GetDescription()->SetValue(L"Stan \"marzec\" & <kwiecień>");
                            // Starts as cancel, so the dialog is not reported as accepted unless
                            // the press of OK really returned that. The code goes back to the list
                            // as the dialog's result.
                            int end = wxID_CANCEL;
                            wxTEST_DIALOG(end = PressOkAnswered(dialog),
                                          BoxStartingWith(L"Dane zostały zapisane"));
                            return end;
                        }));
                // The new statement is in the list without any step of the test to read it again,
                // so the list refreshes itself after an accepted dialog.
                EXPECT_EQ(list.GetList()->GetItemCount(), 1);
                list.GetList()->SelectRow(0);
                EXPECT_EQ(list.GetList()->GetSelectedValue("DATA"), today);
                // The operator's column headed by its caption, not its field name.
                {
                    wxListItem header;
                    header.SetMask(wxLIST_MASK_TEXT);
                    EXPECT_TRUE(list.GetList()->GetColumn(list.GetList()->FindColumn(L"WPISAŁ"), header));
                    EXPECT_EQ(header.GetText(), L"Wpisał");
                }

                // The filter: a value asked, then rows by the prefix, in any case.
                list.GetCriterion()->SetSelection(2);
                // With an empty value the filter must not switch on. The button's unchanged
                // caption shows this; it reads "Zakończ filtrowanie" when a filter is active.
                wxTEST_DIALOG(list.ToggleFilter(), BoxStartingWith(L"Podaj wartość filtru"));
                EXPECT_EQ(list.GetFilterButton()->GetLabel(), L"Filtruj");
                list.GetFilterValue()->SetValue("XYZ");
                list.ToggleFilter();
                EXPECT_EQ(list.GetList()->GetItemCount(), 0);
                EXPECT_EQ(list.GetFilterButton()->GetLabel(), L"Zakończ filtrowanie");
                {
                    // The caption grows from "Filtruj" when the filter starts, so the button is
                    // measured again to see that the longer text still fits.
                    wxButton probe(list.GetFilterButton()->GetParent(), wxID_ANY, L"Zakończ filtrowanie");
                    EXPECT_GE(list.GetFilterButton()->GetSize().x, probe.GetBestSize().x);
                }
                // The same call starts and ends the filter, so it is ended before another value is
                // tried. With "ADM" the one row is found, and the last call leaves the list
                // unfiltered for the steps that follow.
                list.ToggleFilter();
                list.GetFilterValue()->SetValue("ADM");
                list.ToggleFilter();
                EXPECT_EQ(list.GetList()->GetItemCount(), 1);
                list.ToggleFilter();

                // "Edytuj": the stored lines back, one removed, saved.
                list.GetList()->SelectRow(0);
                wxTEST_DIALOG(Press(list, ListToolEdit, wxEVT_MENU),
                              ExpectAnswered<TFZestIlosciUczniow>(
                                  [&](TFZestIlosciUczniow& dialog)
                                  {
                                      wxGrid& grid = *dialog.GetGrid();
                                      EXPECT_EQ(grid.GetNumberRows(), 2);
                                      EXPECT_EQ(grid.GetCellValue(0, 4), "12");
                                      // 1B was saved without a declared number and must read back
                                      // empty. The body parser gives "0" for an absent attribute,
                                      // so this also shows that the empty one was written.
                                      EXPECT_EQ(grid.GetCellValue(1, 4), "");
                                      EXPECT_EQ(grid.GetCellValue(0, 3), "2");
                                      EXPECT_EQ(dialog.GetDescription()->GetValue(),
                                                L"Stan \"marzec\" & <kwiecień>");
                                      // The group of a stored statement is fixed: its chooser is
                                      // disabled when the statement is edited, although its lines
                                      // can still be removed.
                                      EXPECT_FALSE(dialog.GetGroupChooser()->GetButton()->IsEnabled());
                                      // With no row selected the button explains itself and
                                      // removes nothing. After row 1, which is 1B, is selected, it
                                      // asks first and removes the row on "yes".
                                      wxTEST_DIALOG(Press(dialog, TFZestIlosciUczniow::RemoveId),
                                                    BoxStartingWith(L"Nie wybrano żadnej linii"));
                                      grid.SelectRow(1);
                                      wxTEST_DIALOG(Press(dialog, TFZestIlosciUczniow::RemoveId),
                                                    BoxStartingWith(L"Czy usunąć wybrane linie?", wxID_YES));
                                      EXPECT_EQ(grid.GetNumberRows(), 1);
                                      int end = wxID_CANCEL;
                                      wxTEST_DIALOG(end = PressOkAnswered(dialog),
                                                    BoxStartingWith(L"Dane zostały zapisane"));
                                      return end;
                                  }));

                // "Drukuj": the printout alone, of the stored statement.
                list.GetList()->SelectRow(0);
                wxTEST_DIALOG(Press(list, ListToolPrint, wxEVT_MENU), ExpectAnswered<TFPrint>(
                                                                          [&printed](TFPrint& viewer)
                                                                          {
                                                                              // The text is copied out while the viewer exists and
                                                                              // checked after all the dialogs have closed.
                                                                              printed = viewer.GetHtml();
                                                                              return wxID_CANCEL;
                                                                          }));

                // "Usuń": asked, deleted, read again.
                list.GetList()->SelectRow(0);
                // The question must come before the message of success. The count of 0 afterwards
                // shows that the list was read again and not left with a dead row.
                wxTEST_DIALOG(Press(list, ListToolDelete, wxEVT_MENU),
                              BoxStartingWith(L"Czy usunąć wybrany meldunek ilości uczniów?", wxID_YES),
                              BoxStartingWith(L"Meldunek został usunięty"));
                EXPECT_EQ(list.GetList()->GetItemCount(), 0);
                return wxID_CANCEL;
            }));
    EXPECT_TRUE(printed.Contains(L"Meldunek ilości uczniów")) << printed;
    EXPECT_TRUE(printed.Contains(L"Opis: <b>Stan &quot;marzec&quot; &amp; &lt;kwiecień&gt;</b>")) << printed;
    EXPECT_TRUE(printed.Contains(L"Technikum &amp; &quot;Z&quot;/1A</font>")) << printed;
    // The line of 1B was removed in the edit, so its absence shows that the printout is made from
    // the statement as last saved.
    EXPECT_FALSE(printed.Contains(L"/1B")) << printed;
    EXPECT_TRUE(printed.Contains(L"Wpisał: ")) << printed;
}

TEST_F(PupilStatementsWindowTest, SideTreeReviewPagesThemAndTheLinkShowsOneToPrint)
{
    // A statement as the dialog saves it.
    const wxString body =
        BuildStatementBody({{wxString::Format("%ld", groupA), L"Technikum & \"Z\"/1A", "1", "1", "4"}});
    TEngineQuery save;
    // The body is joined on after FormatCommand has done its work, so it is neither a format text
    // nor an argument. It travels inside CDATA, which lets its own markup pass as plain text.
    ASSERT_TRUE(
        save.ExecuteWrite(FormatCommand("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"1\" ID_ELEMENT=\"%ld\" "
                                        "DATA=\"%s\" OPIS=\"Przegląd\">",
                                        direction, FormatDate(wxDateTime::Today())) +
                              "<TEKST><![CDATA[" + body + "]]></TEKST></TEKST_NOWY></TEKST>",
                          false))
        << save.GetDescription();

    SideTreeDispatcher& tree = main->GetSideTreeDispatcher();
    EXPECT_TRUE(tree.IsAvailable(TreePupilStatementsReview));
    wxTEST_DIALOG(EXPECT_TRUE(tree.Dispatch(TreePupilStatementsReview)), Today());
    const wxString page = main->GetStartPage()->GetHtml();
    // The statement's id is not known here, so the link is taken from the page itself. The check
    // for wxNOT_FOUND has to end the test, because the position is used to cut the text below.
    const int at = page.Find("MELDUNEK?ID=");
    ASSERT_NE(at, wxNOT_FOUND) << page;
    EXPECT_TRUE(page.Contains(L"Przegląd")) << page;
    // Cuts from the start of the link to the quote that closes the attribute, so MELDUNEK?ID=12"
    // followed by more markup becomes MELDUNEK?ID=12.
    const wxString link = page.Mid(at).BeforeFirst('"');

    wxString printed;
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink(link)),
                  ExpectAnswered<TFZestIlosciUczniow>(
                      [&printed](TFZestIlosciUczniow& dialog)
                      {
                          // The link opens the same dialog class as adding and editing, in its
                          // View mode: the description is disabled and even the declared number,
                          // editable elsewhere, is read-only.
                          EXPECT_EQ(dialog.GetMode(), TFZestIlosciUczniow::Mode::View);
                          EXPECT_FALSE(dialog.GetDescription()->IsEnabled());
                          EXPECT_EQ(dialog.GetGrid()->GetNumberRows(), 1);
                          EXPECT_EQ(dialog.GetGrid()->GetCellValue(0, 0), L"Technikum & \"Z\"/1A");
                          EXPECT_TRUE(dialog.GetGrid()->IsReadOnly(0, 4));
                          // OK prints, and the dialog stays open.
                          wxTEST_DIALOG(EXPECT_EQ(PressOkAnswered(dialog), wxID_CANCEL),
                                        ExpectAnswered<TFPrint>(
                                            [&printed](TFPrint& viewer)
                                            {
                                                printed = viewer.GetHtml();
                                                return wxID_CANCEL;
                                            }));
                          return wxID_CANCEL;
                      }));
    EXPECT_TRUE(printed.Contains(L"Technikum &amp; &quot;Z&quot;/1A")) << printed;
    EXPECT_TRUE(printed.Contains(L"<font size=-1>4</font>")) << printed;
}

// Another workstation saves the statement while its dialog is open: the
// save is refused with the reload offered; read again, the dialog shows the
// other declared number, and the number typed again saves.
TEST_F(PupilStatementsWindowTest, AStaleSaveOffersTheOtherWorkstationsStatement)
{
    // Builds the stored text with a given declared number and nothing else changed, so the first
    // save (4) and the other workstation's (7) differ in that number alone.
    const auto body = [&](const char* declared)
    {
        return "<TEKST><![CDATA[" +
               BuildStatementBody({{wxString::Format("%ld", groupA), L"Technikum/1A", "1", "1", declared}}) +
               "]]></TEKST>";
    };
    const long id = Id(FormatCommand("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"1\" ID_ELEMENT=\"%ld\" "
                                     "DATA=\"%s\" OPIS=\"Meldunek\">",
                                     direction, FormatDate(wxDateTime::Today())) +
                       body("4") + "</TEKST_NOWY></TEKST>");
    ASSERT_NE(id, 0);
    // Asks the engine again on each call instead of trusting the dialog. If the body does not hold
    // exactly one line it returns an empty text, which fails the comparison with "9".
    const auto declared = [&]
    {
        TEngineQuery read;
        EXPECT_TRUE(read.Execute(FormatCommand("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"%ld\"/>", id)));
        std::vector<StatementLine> lines;
        EXPECT_TRUE(ParseStatementBody(FindXmlNodeText(read.GetAnswer(), "TEKST", false), lines));
        return lines.size() == 1 ? lines[0].declared : wxString();
    };
    TFZestIlosciUczniow dialog(nullptr);
    // Loading must come before the other workstation's write. The dialog then holds the older
    // state of the statement, which is what makes its first save stale.
    ASSERT_TRUE(dialog.LoadStatement(id));
    wxTEST_DIALOG(
        dialog.ShowModal(),
        ExpectAnswered<TFZestIlosciUczniow>(
            [&](TFZestIlosciUczniow& d)
            {
                // The current STATUS and ZMIANA_NR are read and sent back with the edit, so the
                // other workstation's write is made from the present state and is accepted.
                TEngineQuery read;
                EXPECT_TRUE(read.Execute(FormatCommand("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"%ld\"/>", id)));
                EXPECT_TRUE(OtherWorkstation(
                    FormatCommand(
                        "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_EDYTUJ ID_TEKST=\"%ld\" TYP=\"1\" "
                        "ID_ELEMENT=\"%ld\" DATA=\"%s\" OPIS=\"Meldunek\" STATUS=\"%s\" ZMIANA_NR=\"%s\">",
                        id, direction, FormatDate(wxDateTime::Today()), read.GetField("STATUS"),
                        read.GetField("ZMIANA_NR")) +
                    body("7") + "</TEKST_EDYTUJ></TEKST>"));
                d.GetGrid()->SetCellValue(0, 4, "9");
                // The action returns true if the dialog saved, which must not happen on this
                // press. The second argument is the typed line that the offer has to show, so the
                // user can see the 9 that is about to be replaced.
                ExpectReloadOffered([&] { return PressOkAnswered(d) == wxID_OK; },
                                    L"Technikum/1A, Il.deklarowana: 9");
                EXPECT_EQ(d.GetGrid()->GetNumberRows(), 1);
                EXPECT_EQ(d.GetGrid()->GetCellValue(0, 4), "7");
                // Reading again has put 7 in the cell, so the number must be typed a second time;
                // this save starts from the fresh state and goes through.
                d.GetGrid()->SetCellValue(0, 4, "9");
                int code = wxID_CANCEL;
                wxTEST_DIALOG(code = PressOkAnswered(d), BoxStartingWith(L"Dane zostały zapisane"));
                return code;
            }));
    EXPECT_EQ(declared(), "9");
}

// Under rights control the list offers only the tools of the rights held,
// and its keys and double click ask the same rights.
TEST_F(PupilStatementsWindowTest, ToolsAndKeysFollowTheRights)
{
    const wxString body = BuildStatementBody({{wxString::Format("%ld", groupA), L"1A", "1", "1", ""}});
    TEngineQuery save;
    ASSERT_TRUE(
        save.ExecuteWrite(FormatCommand("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"1\" ID_ELEMENT=\"%ld\" "
                                        "DATA=\"%s\" OPIS=\"\">",
                                        direction, FormatDate(wxDateTime::Today())) +
                              "<TEKST><![CDATA[" + body + "]]></TEKST></TEKST_NOWY></TEKST>",
                          false))
        << save.GetDescription();
    // Copies the three globals when constructed and puts them back in its destructor, so later
    // tests are unaffected however this one is left. It must stay declared before the assignments
    // below, or it would keep the changed values.
    struct Restore
    {
        bool control = RightsControl;
        long type = SessionOperator.type;
        std::vector<long> granted = SessionRights.granted;
        ~Restore()
        {
            RightsControl = control;
            SessionOperator.type = type;
            SessionRights.granted = granted;
        }
    } restore;
    RightsControl = true;
    // Clears the bit of value 2 and keeps the others: a type of 3 becomes 1 and a type of 1 stays
    // as it is.
    SessionOperator.type &= ~2L;
    // With these two rights alone the toolbar has the tools for adding and printing, and neither
    // editing nor deleting.
    SessionRights.granted = {CmdStudentCountReport, 1431};
    wxTEST_DIALOG(PickMenuCommand(*main, CmdStudentCountReport), Today(),
                  ExpectAnswered<TFZestIlosciUczniowLista>(
                      [](TFZestIlosciUczniowLista& list)
                      {
                          EXPECT_NE(list.GetToolBar()->FindById(ListToolAdd), nullptr);
                          EXPECT_EQ(list.GetToolBar()->FindById(ListToolEdit), nullptr);
                          EXPECT_EQ(list.GetToolBar()->FindById(ListToolDelete), nullptr);
                          EXPECT_NE(list.GetToolBar()->FindById(ListToolPrint), nullptr);
                          EXPECT_EQ(list.GetList()->GetItemCount(), 1);
                          list.GetList()->SelectRow(0);
                          // No dialog and no question: the keys and the double click do nothing.
                          for (int key : {WXK_RETURN, WXK_DELETE})
                          {
                              // The events are made by hand and sent from the list control. A
                              // dialog opened by one of them would have no expectation waiting and
                              // would fail the test.
                              wxListEvent down(wxEVT_LIST_KEY_DOWN, TFZestIlosciUczniowLista::ListId);
                              down.m_code = key;
                              down.SetEventObject(list.GetList());
                              list.GetList()->ProcessWindowEvent(down);
                          }
                          wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, TFZestIlosciUczniowLista::ListId);
                          activated.SetEventObject(list.GetList());
                          list.GetList()->ProcessWindowEvent(activated);
                          // Still one row, so the Delete key has not removed the statement without
                          // asking either.
                          EXPECT_EQ(list.GetList()->GetItemCount(), 1);
                          return wxID_CANCEL;
                      }));
}
} // namespace
