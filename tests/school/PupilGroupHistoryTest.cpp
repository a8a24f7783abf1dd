// A pupil's register lists and group history: the openers' list commands,
// the tools by rights (and their keys), the deletion and the entry dialog's
// commands and checks, and one addition and change through the real engine.
#include "controls/SessionDatePicker.h"
#include "controls/wxComboBoxId_UczenStatus.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/DateFormat.h"
#include "core/RegisterListBrowserHook.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "lists/TListaToolBar.h"
#include "lists/TPWybGrupy.h"
#include "school/PupilGroupListOpeners.h"
#include "school/TFDziennikiUczen.h"
#include "school/TFGrupyUczen.h"
#include "school/TFGrupyUczenPoz.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PupilThroughForm.h"
#include "tests/support/RealEngine.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedEngine.h"
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/button.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// One row of a scripted history answer. The fields stand in the order of the columns that
// HistoryTable describes, and kTwoEntries fills them by position, so a field moved here silently
// puts values under other columns.
struct HistoryRow
{
    // id is answered as ID_OKRES, client as ID_KLIENT and group as ID_KATEGORIA; the delete and
    // edit commands must send these same numbers back.
    long id, client, group, status;
    const char* date;
    const char* statusName;
    const char* path;
};

// Builds the engine's answer to LISTA_ROZW from the rows. The row count in the header is taken
// from the vector, so a shorter table, such as the one after a deletion, stays consistent. Texts
// go in without escaping, so a name or path must not contain markup characters such as & or <.
wxString HistoryTable(const std::vector<HistoryRow>& rows)
{
    wxString body;
    for (const HistoryRow& r : rows)
        body += wxString::Format("<tr><td>%ld</td><td>%ld</td><td>%ld</td><td>%ld</td><td>%s</td><td>%s</td>"
                                 "<td>%s</td></tr>",
                                 r.id, r.client, r.group, r.status, r.date, wxString::FromUTF8(r.statusName),
                                 wxString::FromUTF8(r.path));
    // The descriptions follow the order of the cells written above, and COLS must equal their
    // number. A new column therefore needs a change in the row format, in this list and in COLS
    // together.
    return OkData(
        wxString::Format("<PAR ROWS=\"%zu\" COLS=\"7\"/><DESC><td type=\"3\">ID_OKRES</td>"
                         "<td type=\"3\">ID_KLIENT</td><td type=\"3\">ID_KATEGORIA</td>"
                         "<td type=\"3\">STATUS</td><td type=\"1\">DATA1</td><td type=\"1\">KL_STATUS</td>"
                         "<td type=\"1\">SCIEZKA</td></DESC><TABLE>",
                         rows.size()) +
        body + "</TABLE>");
}

// Newest first, so an ascending sort by date would swap the rows and be noticed. The first row has
// status 1, which the entry dialog's box offers; the second has status 2, which it does not, and
// the edit test needs both kinds.
const std::vector<HistoryRow> kTwoEntries = {
    {17, 5, 230, 1, "2024-02-01", "Aktywny", "Szkoła/1A"},
    {12, 5, 231, 2, "2023-09-01", "Usunięty", "Szkoła/1B"},
};

// Calls check on the dialog an opener shows, then answers result.
template <typename Dialog> using Checks = ExpectAnswered<Dialog>;

// Sends the menu event straight to the dialog and not through the toolbar. A command thus reaches
// the handlers even when its tool is missing, which the rights test uses.
void Tool(wxDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_MENU, id);
    dialog.ProcessWindowEvent(click);
}

// Puts the key code into a list event by hand, names the list as the sender and passes it to the
// dialog, so no real keyboard focus is needed.
void Key(ILista& dialog, int code)
{
    wxListEvent key(wxEVT_LIST_KEY_DOWN, 7);
    key.m_code = code;
    key.SetEventObject(dialog.GetList());
    dialog.ProcessWindowEvent(key);
}

// Returns the cells as the list shows them, after any formatting, from the top row down. The
// column is found by its field name, so expectations survive a change in column order; an empty
// list gives an empty vector.
std::vector<wxString> ColumnTexts(wxXmlVirtListCtrl* list, const wxString& field)
{
    std::vector<wxString> out;
    for (long r = 0; r < list->GetItemCount(); ++r)
        out.push_back(list->GetCellText(r, list->FindColumn(field)));
    return out;
}

// The captions of the list's column headers, as shown.
std::vector<wxString> HeaderTexts(wxListCtrl* list)
{
    std::vector<wxString> out;
    for (int c = 0; c < list->GetColumnCount(); ++c)
    {
        wxListItem column;
        // A wxListItem says through its mask which parts are wanted; here that is the caption.
        column.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, column);
        out.push_back(column.GetText());
    }
    return out;
}

// Runs the dialogs against a scripted engine, with ISO dates and the control of rights off. Tests
// that need other settings change the globals themselves and leave it to TearDown to put them
// back.
class PupilGroupHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These are globals shared by every test in the process, so their values are kept before
        // anything is overwritten.
        savedFormat = SessionDateFormat;
        savedControl = RightsControl;
        savedRights = SessionRights.granted;
        SessionDateFormat = "yyyy-mm-dd";
        // With the control off, all tools are offered whatever rights are granted, so most tests
        // need not set up any.
        RightsControl = false;
    }

    void TearDown() override
    {
        // Google Test runs TearDown after a failed assertion in the test body too, so a test that
        // stops early does not pass its format or rights on to the next one.
        SessionDateFormat = savedFormat;
        RightsControl = savedControl;
        SessionRights.granted = savedRights;
    }

    // The history of pupil 5 with the two entries, the first row selected.
    std::unique_ptr<TFGrupyUczen> OpenHistory()
    {
        // The answer has to be queued before Requery asks for it. This read is the first command
        // in the engine's record when a test starts with OpenHistory, so that test's own commands
        // begin at index 1.
        engine.Expect("LISTA_ROZW", HistoryTable(kTwoEntries));
        auto dialog = std::make_unique<TFGrupyUczen>(nullptr, wxID_ANY, wxEmptyString);
        dialog->SetClientId(5);
        // A fatal ASSERT needs a function that returns void, and this one returns the dialog, so
        // the check is a non-fatal EXPECT.
        EXPECT_TRUE(dialog->Requery());
        // Editing and deletion work on the selected row, here entry 17 of group 230.
        dialog->GetList()->SelectRow(0);
        return dialog;
    }

    // Must stay above scope, which is built with a reference to it. Members are destroyed in
    // reverse order, so scope ends while the engine still exists.
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    wxString savedFormat;
    bool savedControl = false;
    std::vector<long> savedRights;
};

// The outer element shared by adding, changing and deleting. The tests append the inner element,
// whose AKCJA tells the three apart, and the closing tag.
const wxString kSave = "<KLIENT_KTG TYP_AKCJI=\"ZAPIS\">";
} // namespace

// Each opener reads its list and then shows the dialog, so the answer is queued first and the
// checks run inside the modal dialog.
TEST_F(PupilGroupHistoryTest, OpenersShowTheirListOnlyWhenItCouldBeRead)
{
    engine.Expect("", HistoryTable(kTwoEntries));
    wxTEST_DIALOG(OpenPupilGroupHistory(nullptr, 5),
                  Checks<TFGrupyUczen>(
                      [](TFGrupyUczen& d)
                      {
                          EXPECT_EQ(d.GetTitle(), "Historia grup");
                          EXPECT_EQ(d.GetSize(), wxSize(1000, 600));
                          EXPECT_EQ(d.GetList()->GetItemCount(), 2);
                          EXPECT_EQ(HeaderTexts(d.GetList()),
                                    (std::vector<wxString>{"L.p.", "Data", "Status", "Grupa"}));
                          return wxID_CANCEL;
                      }));
    engine.Expect("",
                  OkData("<PAR ROWS=\"0\" COLS=\"1\"/><DESC><td type=\"3\">ID_KL_LISTA</td></DESC><TABLE/>"));
    wxTEST_DIALOG(OpenPupilRegisterLists(nullptr, 5), Checks<TFDziennikiUczen>(
                                                          [](TFDziennikiUczen& d)
                                                          {
                                                              EXPECT_EQ(d.GetTitle(), "Listy dziennikowe");
                                                              return wxID_CANCEL;
                                                          }));
    // The whole record is compared, so a second read, or a command sent on opening or cancelling,
    // would fail here as well as a wrong attribute.
    EXPECT_EQ(
        engine.Commands(),
        (std::vector<wxString>{"<KLIENT_KTG TYP_AKCJI=\"LISTA_ROZW\" ID_KLIENT=\"5\"/>",
                               "<KL_LISTA WARIANT=\"DZIENNIK\" TYP_AKCJI=\"LISTA\" ID_KLIENT=\"5\"/>"}));

    // A failed list: the engine's message, no dialog.
    engine.Expect("LISTA_ROZW", ErrAnswer("Brak danych"));
    // The message box is the sole dialog expected, so a list window opened after it would be
    // reported as an unexpected one.
    wxTEST_DIALOG(OpenPupilGroupHistory(nullptr, 5), ExpectBox("Brak danych"));
    engine.Expect("KL_LISTA", ErrAnswer("Brak danych"));
    wxTEST_DIALOG(OpenPupilRegisterLists(nullptr, 5), ExpectBox("Brak danych"));
}

// Covers the formatting of the register lists and the dialog's reduced set of tools. The answer
// carries plain numbers for year and semester, and the list turns them into text.
TEST_F(PupilGroupHistoryTest, RegisterListsShowYearAndSemesterAndOfferOnlyTheDisabledPreview)
{
    // Without the register browser (registered by the grades folder) the
    // preview stays disabled.
    const RegisterListBrowser::Function kept = RegisterListBrowserHook().Get();
    RegisterListBrowserHook().Set({});
    engine.Expect(
        "KL_LISTA",
        OkData("<PAR ROWS=\"2\" COLS=\"6\"/><DESC><td type=\"3\">ID_KL_LISTA</td><td type=\"3\">ROK</td>"
               "<td type=\"3\">SEMESTR</td><td type=\"1\">OPIS</td><td type=\"3\">POZYCJA</td>"
               "<td type=\"1\">SCIEZKA</td></DESC><TABLE>"
               "<tr><td>40</td><td>2023</td><td>2</td><td>Dziennik 1A</td><td>7</td><td>Szkoła/1A</td></tr>"
               "<tr><td>41</td><td>2024</td><td>1</td><td>Dziennik 2A</td><td>3</td><td>Szkoła/2A</td></tr>"
               "</TABLE>"));
    TFDziennikiUczen dialog(nullptr, wxID_ANY, wxEmptyString);
    dialog.SetClientId(5);
    ASSERT_TRUE(dialog.Requery());
    wxXmlVirtListCtrl* list = dialog.GetList();
    EXPECT_EQ(HeaderTexts(list), (std::vector<wxString>{"L.p.", "Rok szkolny", "Semestr", "Lista dziennikowa",
                                                        "Pozycja", "Grupa"}));
    // A school year is shown from its first year: 2023 becomes "2023 / 2024".
    EXPECT_EQ(ColumnTexts(list, "ROK"), (std::vector<wxString>{"2023 / 2024", "2024 / 2025"}));
    // Semester 2 is shown as spring and 1 as autumn. The leading space belongs to the expected
    // text.
    EXPECT_EQ(ColumnTexts(list, "SEMESTR"), (std::vector<wxString>{" wiosenny", " jesienny"}));
    EXPECT_EQ(ColumnTexts(list, "POZYCJA"), (std::vector<wxString>{"7", "3"}));
    // The conversion depends on the field and not on the value: 2 becomes a season under
    // SEMESTER's column but stays "2" under OPIS.
    EXPECT_EQ(TFDziennikiUczen::FormatCell("OPIS", "2"), "2");

    // Two different states are checked: the changing tools are absent altogether, while the
    // preview is present but disabled.
    TListaToolBar* tools = dialog.GetToolbar();
    EXPECT_EQ(tools->FindById(ListToolAdd), nullptr);
    EXPECT_EQ(tools->FindById(ListToolEdit), nullptr);
    EXPECT_EQ(tools->FindById(ListToolDelete), nullptr);
    // Fatal, because the enabled state on the next line can be asked only of a tool that exists.
    ASSERT_NE(tools->FindById(ListToolPreview), nullptr);
    EXPECT_FALSE(tools->GetToolEnabled(ListToolPreview));

    // Keys and activation open nothing and send nothing.
    list->SelectRow(0);
    // Counted after the list was read, so that read does not disturb the comparison below.
    const size_t sent = engine.Commands().size();
    for (int key : {WXK_INSERT, WXK_DELETE, WXK_RETURN})
        Key(dialog, key);
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, 7);
    dialog.ProcessWindowEvent(activated);
    EXPECT_EQ(engine.Commands().size(), sent);
    RegisterListBrowserHook().Set(kept);
}

// Goes through the combinations of rights first, then tries the keys and commands with no rights
// and with two of the three.
TEST_F(PupilGroupHistoryTest, ToolsFollowTheRightsAndKeysWithoutTheirToolDoNothing)
{
    // control and granted go into the session's globals; add, edit and remove say whether the
    // matching tool must exist.
    struct Case
    {
        bool control;
        std::vector<long> granted;
        bool add, edit, remove;
    };
    // Right 1781 gives adding, 1782 changing and 1783 deleting. With 1782 alone just the edit tool
    // appears. The last case, control on and nothing granted, also sets the state for the checks
    // after the loop, so it has to stay last.
    const Case cases[] = {
        {false, {}, true, true, true},      {true, {1781, 1782, 1783}, true, true, true},
        {true, {1782}, false, true, false}, {true, {1781, 1783}, true, false, true},
        {true, {}, false, false, false},
    };
    for (const Case& c : cases)
    {
        RightsControl = c.control;
        SessionRights.granted = c.granted;
        // A new dialog is made after the rights are set, so the case does not depend on an open
        // dialog following a change of rights.
        auto dialog = OpenHistory();
        TListaToolBar* tools = dialog->GetToolbar();
        // Names the granted rights in a failure message, as the loop itself does not show which
        // case failed.
        const std::string label = ::testing::PrintToString(c.granted);
        EXPECT_EQ(tools->FindById(ListToolAdd) != nullptr, c.add) << label;
        EXPECT_EQ(tools->FindById(ListToolEdit) != nullptr, c.edit) << label;
        EXPECT_EQ(tools->FindById(ListToolDelete) != nullptr, c.remove) << label;
        // Viewing needs none of the three rights, so the preview is expected in every case.
        EXPECT_NE(tools->FindById(ListToolPreview), nullptr) << label;
    }

    // Without any right the keys and even the tools' commands do nothing:
    // no question, no entry dialog, no command.
    const size_t sent = engine.Commands().size();
    // Still under the last case's settings: control on, nothing granted. The count above was taken
    // before this dialog read its list.
    auto dialog = OpenHistory();
    for (int key : {WXK_INSERT, WXK_DELETE, WXK_RETURN})
        Key(*dialog, key);
    // Sent past the toolbar, so this shows that the handlers check the rights themselves and do
    // not rely on the tool being absent.
    for (int tool : {ListToolAdd, ListToolEdit, ListToolDelete})
        Tool(*dialog, tool);
    // The one extra command is the list read by OpenHistory.
    EXPECT_EQ(engine.Commands().size(), sent + 1);

    // With the rights to add and change, Insert and Enter open the entry;
    // Delete still does nothing.
    SessionRights.granted = {1781, 1782};
    dialog = OpenHistory();
    // Leaves the entry dialog without saving, so neither key leads to a save command or a refresh.
    const auto cancel = [](TFGrupyUczenPoz&) { return wxID_CANCEL; };
    wxTEST_DIALOG(Key(*dialog, WXK_INSERT), Checks<TFGrupyUczenPoz>(cancel));
    // Enter opens the selected row, whose group 230 needs its path read. Insert above needs no
    // such answer, as a new entry has no group yet.
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"230\"/>", OkData("<SCIEZKA>Szkoła/1A</SCIEZKA>"));
    wxTEST_DIALOG(Key(*dialog, WXK_RETURN), Checks<TFGrupyUczenPoz>(cancel));
    Key(*dialog, WXK_DELETE);
    EXPECT_TRUE(engine.ScriptDone());
    // Three commands since the count: two list reads, one for each OpenHistory, and the path of
    // group 230. Insert, Delete and both cancels add none.
    EXPECT_EQ(engine.Commands().size(), sent + 3);
}

// The list must stay in the order the engine gave it, whichever header is clicked; the date column
// stands for the others here.
TEST_F(PupilGroupHistoryTest, HeaderClickKeepsTheAnswersOrder)
{
    auto dialog = OpenHistory();
    wxListEvent click(wxEVT_LIST_COL_CLICK, 7);
    click.SetEventObject(dialog->GetList());
    click.m_col = dialog->GetList()->FindColumn("DATA1");
    // Handed to the list's own event handler, with the list as sender, so a sort done by the
    // control itself would take effect and show up in the check below.
    dialog->GetList()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(ColumnTexts(dialog->GetList(), "DATA1"), (std::vector<wxString>{"2024-02-01", "2023-09-01"}));
}

// Takes the deletion through its three ends: answered No, carried out, and refused by the engine.
TEST_F(PupilGroupHistoryTest, DeleteAsksThenSendsTheRowAsAnsweredAndRefreshes)
{
    auto dialog = OpenHistory();
    wxTEST_DIALOG(Tool(*dialog, ListToolDelete),
                  ExpectBox(L"Czy na pewno usunąć wybraną pozycję historii?", "Pytanie", wxID_NO));
    // Just the first list read: answering No sends nothing.
    EXPECT_EQ(engine.Commands().size(), 1u);

    // The second answer holds one row, so the count can fall from 2 to 1 only if the dialog reads
    // the list again after deleting.
    engine.Expect("AKCJA=\"USUN\"", OkAnswer()).Expect("LISTA_ROZW", HistoryTable({kTwoEntries[1]}));
    wxTEST_DIALOG(Tool(*dialog, ListToolDelete),
                  ExpectBox(L"Czy na pewno usunąć wybraną pozycję historii?", "Pytanie", wxID_YES));
    // Fatal, because the next check reads the record by index: 0 is the first list, 1 the
    // deletion, 2 the refresh.
    ASSERT_EQ(engine.Commands().size(), 3u);
    // The command carries the whole row as it was read and not just its id 17. This lets the
    // engine notice a row that changed meanwhile, as the real-engine test shows.
    EXPECT_EQ(engine.Commands()[1],
              kSave + "<KLIENT_KTG AKCJA=\"USUN\" ID_OKRES=\"17\" ID_KLIENT=\"5\" "
                      "ID_KATEGORIA=\"230\" STATUS=\"1\" DATA=\"2024-02-01\"/></KLIENT_KTG>");
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 1);

    // Refused by the engine: its message, the rows stay.
    engine.Expect("AKCJA=\"USUN\"", ErrAnswer(L"Brak uprawnień do wykonania tej operacji"));
    // The boxes are matched in this order: the question first, then the engine's refusal.
    wxTEST_DIALOG(Tool(*dialog, ListToolDelete),
                  ExpectBox(L"Czy na pewno usunąć wybraną pozycję historii?", "Pytanie", wxID_YES),
                  ExpectBox(L"Brak uprawnień do wykonania tej operacji"));
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 1);
    EXPECT_TRUE(engine.ScriptDone());
}

// Opens the same entry dialog for a row that can be saved, for one whose status is unknown to the
// box, and for viewing.
TEST_F(PupilGroupHistoryTest, EditSendsTheLoadedValuesWithTheNewOnesAndViewIsReadOnly)
{
    auto dialog = OpenHistory();
    // The answers follow the order of the commands: the group's path while the entry loads, the
    // save, then the list read again once the dialog ends with OK.
    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"230\"/>", OkData("<SCIEZKA>Szkoła/1A</SCIEZKA>"))
        .Expect("AKCJA=\"EDYTUJ\"", OkAnswer())
        .Expect("LISTA_ROZW", HistoryTable(kTwoEntries));
    wxTEST_DIALOG(Tool(*dialog, ListToolEdit), Checks<TFGrupyUczenPoz>(
                                                   [](TFGrupyUczenPoz& entry)
                                                   {
                                                       EXPECT_EQ(entry.GetTitle(), "Historia grup - pozycja");
                                                       EXPECT_EQ(entry.GetGroupChooser()->GetGroupId(), 230);
                                                       EXPECT_EQ(entry.GetStatusBox()->GetSelectedId(), 1);
                                                       EXPECT_EQ(FormatDate(entry.GetDateCtrl()->GetValue()),
                                                                 "2024-02-01");
                                                       // Ends with OK only when the save succeeded; the
                                                       // opener then refreshes the list.
                                                       return entry.Save() ? wxID_OK : wxID_CANCEL;
                                                   }));
    ASSERT_TRUE(engine.ScriptDone());
    // Index 2 comes after the list and the group's path. DATA, ID_KATEGORIA and STATUS hold the
    // values as loaded, and the NOWA and NOWY attributes hold those in the fields. Nothing was
    // edited, so both sets are equal here.
    EXPECT_EQ(engine.Commands()[2], kSave + "<KLIENT_KTG AKCJA=\"EDYTUJ\" ID_OKRES=\"17\" ID_KLIENT=\"5\" "
                                            "ID_KATEGORIA=\"230\" STATUS=\"1\" DATA=\"2024-02-01\" "
                                            "DATA_NOWA=\"2024-02-01\" ID_KATEGORIA_NOWY=\"230\" "
                                            "STATUS_NOWY=\"1\"/></KLIENT_KTG>");

    // The second row's status is not in the box: empty, and not saved.
    dialog->GetList()->SelectRow(1);
    engine.Expect("KATEGORIA_DANE", OkData("<SCIEZKA>Szkoła/1B</SCIEZKA>"));
    // One more is allowed for reading the group's path. The missing status must stop the save
    // before any command goes out.
    const size_t sent = engine.Commands().size() + 1;
    wxTEST_DIALOG(Tool(*dialog, ListToolEdit),
                  Checks<TFGrupyUczenPoz>(
                      [](TFGrupyUczenPoz& entry)
                      {
                          // Status 2 has no item in the box, so nothing is selected rather than
                          // some other status being put in its place.
                          EXPECT_EQ(entry.GetStatusBox()->GetSelection(), wxNOT_FOUND);
                          return entry.Save() ? wxID_OK : wxID_CANCEL;
                      }),
                  ExpectBox(L"Status nie jest określony", L"Błąd"));
    EXPECT_EQ(engine.Commands().size(), sent);

    // View: the same values, nothing to save.
    engine.Expect("KATEGORIA_DANE", OkData("<SCIEZKA>Szkoła/1B</SCIEZKA>"));
    // Row 1 is still selected, hence group 231. The OK button exists in this mode but is hidden,
    // so it is looked up and asked whether it is shown.
    wxTEST_DIALOG(Tool(*dialog, ListToolPreview), Checks<TFGrupyUczenPoz>(
                                                      [](TFGrupyUczenPoz& entry)
                                                      {
                                                          EXPECT_EQ(entry.GetGroupChooser()->GetGroupId(),
                                                                    231);
                                                          EXPECT_FALSE(entry.FindWindow(wxID_OK)->IsShown());
                                                          return wxID_CANCEL;
                                                      }));
    EXPECT_TRUE(engine.ScriptDone());
}

// Uses the entry dialog on its own, without the list, so that each missing value can be met in
// turn.
TEST_F(PupilGroupHistoryTest, NewEntryChecksThenSendsTheAddition)
{
    TFGrupyUczenPoz entry(nullptr, wxID_ANY, wxEmptyString);
    EXPECT_EQ(entry.GetDateCtrl()->GetValue(), wxDateTime::Today());
    EXPECT_EQ(entry.GetStatusBox()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(entry.GetStatusBox()->GetValue(), "");
    EXPECT_EQ(entry.GetGroupChooser()->GetSelectionMode(), TGroupSelectionMode::Leaf);
    EXPECT_EQ(entry.GetDateCtrl()->GetName(), "datectrl");
    // The screenshot is made only when the variable gives a path, so an ordinary run shows no
    // window here.
    if (const char* path = std::getenv("SZK_SCREENSHOT"))
    {
        entry.Show();
        SaveWindowScreenshot(&entry, path);
        entry.Hide();
    }

    // Save checks the pupil, then the group, then the status, and stops at the first one missing.
    // Each step below supplies one value, which brings up the next message.
    wxTEST_DIALOG(EXPECT_FALSE(entry.Save()), ExpectBox("Id ucznia nie jest ustawione", L"Błąd"));
    entry.SetPupilId(5);
    wxTEST_DIALOG(EXPECT_FALSE(entry.Save()), ExpectBox("Grupa nie jest wybrana", L"Błąd"));
    engine.Expect("KATEGORIA_DANE", OkData("<SCIEZKA>Szkoła/1A</SCIEZKA>"));
    entry.GetGroupChooser()->SetGroup(230);
    wxTEST_DIALOG(EXPECT_FALSE(entry.Save()), ExpectBox(L"Status nie jest określony", L"Błąd"));
    // The single command is the path read by SetGroup; the three refused saves sent nothing.
    EXPECT_EQ(engine.Commands().size(), 1u);

    // Changed after the dialog was built, to show that the date is written in the format valid at
    // the time of saving: 3 February 2024 goes out as 03-02-2024.
    SessionDateFormat = "dd-mm-yyyy";
    entry.GetStatusBox()->SelectId(10);
    entry.GetDateCtrl()->SetValue(wxDateTime(3, wxDateTime::Feb, 2024));
    // The same addition is refused once and then accepted. The refusal must leave the entered
    // values in place, as the second Save sends them without anything being typed again.
    engine.Expect("AKCJA=\"DODAJ\"", ErrAnswer("Pozycja historii z tą datą już istnieje"))
        .Expect("AKCJA=\"DODAJ\"", OkAnswer());
    wxTEST_DIALOG(EXPECT_FALSE(entry.Save()), ExpectBox(L"Pozycja historii z tą datą już istnieje"));
    EXPECT_TRUE(entry.Save());
    // An addition has no ID_OKRES and no pair of old and new values, unlike a change.
    EXPECT_EQ(engine.Commands().back(), kSave +
                                            "<KLIENT_KTG AKCJA=\"DODAJ\" DATA=\"03-02-2024\" ID_KLIENT=\"5\" "
                                            "ID_KATEGORIA=\"230\" STATUS=\"10\"/></KLIENT_KTG>");
}

namespace
{
// Prepares a pupil with one history entry in a real database, using the application's own dialogs,
// so the test starts from data the engine wrote itself.
class PupilGroupHistoryRealEngineTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends just that function, so its outcome is
        // checked before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        savedFormat = SessionDateFormat;
        savedControl = RightsControl;
        // Set before the pupil is added, because the admission date below is typed in this format.
        SessionDateFormat = "dd-mm-yyyy";
        RightsControl = false;
        // Groups 1A and 1B; Ewa Nowak admitted to 1A on 01-09-2023, through
        // the group dialog and the new-pupil form.
        classA = AddGroupThroughDialog(1, "1A");
        classB = AddGroupThroughDialog(1, "1B");
        pupil = AddPupilThroughForm(nullptr, classA, "01-09-2023", "Nowak", "Ewa");
        // A fatal failure in SetUp keeps the test body from running without its pupil.
        ASSERT_GT(pupil, 0);
    }

    void TearDown() override
    {
        SessionDateFormat = savedFormat;
        RightsControl = savedControl;
        RealEngineTest::TearDown();
    }

    // Counts the pupil's entries in the table itself, whatever a dialog's list may still show. The
    // result is text, so it is compared with "2" and not 2.
    std::string Entries()
    {
        return Scalar(
            ("SELECT count(*) FROM SZK_KLIENT_KTG WHERE ID_KLIENT = " + std::to_string(pupil)).c_str());
    }

    wxString savedFormat;
    bool savedControl = false;
    long classA = 0, classB = 0, pupil = 0;
};
} // namespace

// Adds an entry, changes it, and then deletes it from a second window, which is first out of date
// and then read again.
TEST_F(PupilGroupHistoryRealEngineTest, AddThenChangeAnEntry)
{
    TFGrupyUczen dialog(nullptr, wxID_ANY, wxEmptyString);
    dialog.SetClientId(pupil);
    ASSERT_TRUE(dialog.Requery());
    wxXmlVirtListCtrl* list = dialog.GetList();
    // The one entry at the start is the admission to 1A.
    ASSERT_EQ(list->GetItemCount(), 1);

    wxTEST_DIALOG(Tool(dialog, ListToolAdd),
                  Checks<TFGrupyUczenPoz>(
                      [this](TFGrupyUczenPoz& entry)
                      {
                          entry.GetDateCtrl()->SetValue(wxDateTime(1, wxDateTime::Feb, 2024));
                          entry.GetGroupChooser()->SetGroup(classB);
                          entry.GetStatusBox()->SelectId(10);
                          return entry.Save() ? wxID_OK : wxID_CANCEL;
                      }));
    // The test does not call Requery here, so the second row shows that the dialog refreshed
    // itself after the save.
    ASSERT_EQ(list->GetItemCount(), 2);
    // The real engine lists the oldest entry first, so the new one is row 1, the row selected
    // below.
    EXPECT_EQ(ColumnTexts(list, "DATA1"), (std::vector<wxString>{"01-09-2023", "01-02-2024"}));
    EXPECT_EQ(ColumnTexts(list, "KL_STATUS"), (std::vector<wxString>{"Aktywny", "Urlop"}));
    EXPECT_EQ(ColumnTexts(list, "SCIEZKA")[1], wxString::FromUTF8("Szkoła/1B"));

    list->SelectRow(1);
    wxTEST_DIALOG(Tool(dialog, ListToolEdit), Checks<TFGrupyUczenPoz>(
                                                  [this](TFGrupyUczenPoz& entry)
                                                  {
                                                      // The chooser must start from the group stored a
                                                      // moment ago, before the test replaces it.
                                                      EXPECT_EQ(entry.GetGroupChooser()->GetGroupId(),
                                                                classB);
                                                      entry.GetGroupChooser()->SetGroup(classA);
                                                      entry.GetStatusBox()->SelectId(4);
                                                      return entry.Save() ? wxID_OK : wxID_CANCEL;
                                                  }));
    // Row 0 keeps its status, so the change reached the selected entry alone.
    EXPECT_EQ(ColumnTexts(list, "KL_STATUS"),
              (std::vector<wxString>{"Aktywny", wxString::FromUTF8("Skreślony z listy")}));
    EXPECT_EQ(ColumnTexts(list, "SCIEZKA")[1], wxString::FromUTF8("Szkoła/1A"));

    // An entry whose day was changed since the list was read (another workstation) is left;
    // read again, it is deleted.
    TFGrupyUczen stale(nullptr, wxID_ANY, wxEmptyString);
    stale.SetClientId(pupil);
    // Read before the other window changes the day, so this list goes on holding 01-02-2024 for
    // row 1.
    ASSERT_TRUE(stale.Requery());
    stale.GetList()->SelectRow(1);
    wxTEST_DIALOG(Tool(dialog, ListToolEdit),
                  Checks<TFGrupyUczenPoz>(
                      [](TFGrupyUczenPoz& entry)
                      {
                          entry.GetDateCtrl()->SetValue(wxDateTime(3, wxDateTime::Feb, 2024));
                          return entry.Save() ? wxID_OK : wxID_CANCEL;
                      }));
    // The deletion sends the old day, 01-02-2024, while the database now has 03-02-2024. The
    // engine finds no such entry and refuses.
    wxTEST_DIALOG(Tool(stale, ListToolDelete),
                  ExpectBox(L"Czy na pewno usunąć wybraną pozycję historii?", "Pytanie", wxID_YES),
                  ExpectBox(L"Pozycja historii została zmieniona lub usunięta - odśwież listę"));
    // Both entries are still there: the refused deletion removed nothing.
    EXPECT_EQ(Entries(), "2");
    ASSERT_TRUE(stale.Requery());
    // The row read again carries the new day, so the same deletion now matches and leaves just the
    // admission.
    stale.GetList()->SelectRow(1);
    wxTEST_DIALOG(Tool(stale, ListToolDelete),
                  ExpectBox(L"Czy na pewno usunąć wybraną pozycję historii?", "Pytanie", wxID_YES));
    EXPECT_EQ(Entries(), "1");
}
