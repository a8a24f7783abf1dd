// Numbering counters: the opener and the list's command per type, the local
// filter, adding, changing and deleting with their checks and questions, the
// keys with their tools, the counter dialog's load, checks and save, and one
// counter kept through the real engine.
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "lists/TListaToolBar.h"
#include "school/CounterOpeners.h"
#include "school/TFLicznik.h"
#include "school/TFListaLicznik.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedEngine.h"
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// One counter as plain data, feeding both the list table and the single record, so a test can list
// a counter and then open the very same one. The struct owns no text; the pointers must outlive
// it, which string literals do.
struct CountersCounterRow
{
    long id;
    const char* name;
    // The lowest bit of options is the reset: 1 and 3 are listed as ZEROWANIE, 0 is not.
    int type, options;
    // Description and format are UTF-8 and go through FromUTF8, so Polish letters survive. The
    // name is passed to the format call directly and should stay plain ASCII.
    const char* desc;
    const char* format;
    long value;
};

// Builds the engine's answer to a list command. The cells are matched to the header by position,
// so a new column means changing the cell row, the DESC header and COLS together. Texts are put in
// unescaped, so a row must not hold markup characters such as & or <.
wxString CountersCounterTable(const std::vector<CountersCounterRow>& rows)
{
    wxString body;
    for (const CountersCounterRow& r : rows)
        body += wxString::Format("<tr><td>%ld</td><td>%s</td><td>%d</td><td>%d</td><td>%s</td><td>%s</td>"
                                 "<td>%ld</td></tr>",
                                 r.id, r.name, r.type, r.options, wxString::FromUTF8(r.desc),
                                 wxString::FromUTF8(r.format), r.value);
    return OkData(wxString::Format("<PAR ROWS=\"%zu\" COLS=\"7\"/><DESC><td type=\"3\">ID_LICZNIK</td>"
                                   "<td type=\"1\">NAZWA</td><td type=\"3\">TYP</td><td type=\"3\">OPCJE</td>"
                                   "<td type=\"1\">OPIS</td><td type=\"1\">FORMAT</td>"
                                   "<td type=\"3\">WARTOSC</td></DESC><TABLE>",
                                   rows.size()) +
                  body + "</TABLE>");
}

// Builds the answer to a DANE command for one counter. The change number is fixed at 2, and the
// edit test expects that same 2 to come back in its write. Like the table, it does not escape the
// texts.
wxString CountersCounterRecord(const CountersCounterRow& r)
{
    return OkData(wxString::Format("<LICZNIK><ID_LICZNIK>%ld</ID_LICZNIK><NAZWA>%s</NAZWA><TYP>%d</TYP>"
                                   "<OPCJE>%d</OPCJE><OPIS>%s</OPIS><FORMAT>%s</FORMAT>"
                                   "<WARTOSC>%ld</WARTOSC><ZMIANA_NR>2</ZMIANA_NR></LICZNIK>",
                                   r.id, r.name, r.type, r.options, wxString::FromUTF8(r.desc),
                                   wxString::FromUTF8(r.format), r.value));
}

// The rows are picked for the filter and reset tests. Two descriptions start with "kasa" in
// different case while "Druga kasa" only contains it, two formats start with K and one does not,
// and the options 1, 0 and 3 cover the reset bit with and without another bit. Tests reach the
// rows by index, so their order matters too.
const std::vector<CountersCounterRow> kCountersReceipts = {
    {5, "LICZNIK_5", 3, 1, "Kasa główna", "KP/%d/2024", 15},
    {8, "LICZNIK_8", 3, 0, "Druga kasa", "K2/%d", 0},
    {9, "LICZNIK_9", 3, 3, "kasa zaliczek", "Z/%d", 4},
};

// Sent for the first load and again for each refresh after a write, so tests expect it in both
// places.
const wxString kCountersList3 = "<LICZNIK TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"3\"/>";

// Takes a function that is run on the opened dialog; the id it returns is the answer the modal
// call gets.
template <typename Dialog> using CountersChecks = ExpectAnswered<Dialog>;

// Sends the tool's command straight to the dialog. The event is handled before the call returns,
// so a modal dialog opened by the handler runs inside it and wxTEST_DIALOG can wrap the call.
void CountersTool(wxDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_MENU, id);
    dialog.ProcessWindowEvent(click);
}

// Sends a key press as the list control would report it. The event carries the list as its source
// and the same id as the activation event built in the key test.
void CountersKey(TFListaLicznik& dialog, int code)
{
    wxListEvent key(wxEVT_LIST_KEY_DOWN, 7);
    key.m_code = code;
    key.SetEventObject(dialog.GetList());
    dialog.ProcessWindowEvent(key);
}

// The same button starts and ends the filtering, so what a press does depends on the state the
// dialog is in.
void CountersPressFilter(TFListaLicznik& dialog)
{
    wxCommandEvent click(wxEVT_BUTTON, 4);
    click.SetEventObject(dialog.GetFilterButton());
    dialog.ProcessWindowEvent(click);
}

// Reads one column by field name, top to bottom. Only rows now in the control are read, so after a
// filter the result holds just the rows that passed it.
std::vector<wxString> CountersCells(wxXmlListCtrl* list, const wxString& field)
{
    std::vector<wxString> out;
    for (long r = 0; r < list->GetItemCount(); ++r)
        out.push_back(list->GetCellText(r, list->FindColumn(field)));
    return out;
}

// Runs of blanks made one, as the form's attribute text is spaced freely.
wxString CountersOneBlank(wxString text)
{
    // Replace returns how many pairs it changed, and one pass is not enough for longer runs: four
    // blanks become two, then one, and the next pass returns 0 and ends the loop. Blanks inside
    // attribute values are joined as well, so expected texts must not rely on double ones.
    while (text.Replace("  ", " "))
    {
    }
    return text;
}

// The counter dialog's fields filled and saved.
int CountersFillAndSave(TFLicznik& counter, const wxString& desc, const wxString& format,
                        const wxString& value, bool reset)
{
    counter.GetDescriptionCtrl()->SetValue(desc);
    counter.GetFormatCtrl()->SetValue(format);
    counter.GetValueCtrl()->SetValue(value);
    counter.GetResetBox()->SetValue(reset);
    // The result doubles as the answer of the modal dialog: a saved counter ends it with OK, which
    // lets the list go on to its refresh, and a refused one with Cancel.
    return counter.Save() ? wxID_OK : wxID_CANCEL;
}

// Runs the dialogs against scripted answers. Each test queues the answers before the action that
// needs them and then compares the commands that were sent.
class CountersTest : public ::testing::Test
{
protected:
    // The receipt counters listed, the first row selected.
    std::unique_ptr<TFListaLicznik> OpenReceipts()
    {
        // The answer has to be queued first, because LoadList sends its command at once.
        engine.Expect(kCountersList3, CountersCounterTable(kCountersReceipts));
        auto dialog = std::make_unique<TFListaLicznik>(nullptr, wxID_ANY, wxEmptyString);
        // An ASSERT cannot be used here: it returns without a value, and this method returns a
        // pointer.
        EXPECT_TRUE(dialog->LoadList(3));
        // Row 0 is the counter with id 5, which the delete and key tests count on.
        dialog->GetList()->SelectRow(0);
        return dialog;
    }

    // Declared before the scope that refers to it. Members are destroyed in reverse order, so the
    // scope ends while the engine still exists.
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
};
} // namespace

// Covers both ways of opening: with an answer the list dialog appears, and with an error only the
// message does.
TEST_F(CountersTest, OpenerListsTheFirstTypeAndShowsOnlyWhatItRead)
{
    engine.Expect("", CountersCounterTable({}));
    wxTEST_DIALOG(OpenCounterList(nullptr), CountersChecks<TFListaLicznik>(
                                                [](TFListaLicznik& d)
                                                {
                                                    EXPECT_EQ(d.GetTitle(), wxString(L"Lista liczników"));
                                                    // The type is the position in the box plus one:
                                                    // position 0 is type 1 here, and position 3 gives
                                                    // type 4 in the test of another type.
                                                    EXPECT_EQ(d.GetType(), 1);
                                                    EXPECT_EQ(d.GetTypeBox()->GetSelection(), 0);
                                                    EXPECT_EQ(d.GetCriterionBox()->GetSelection(),
                                                              wxNOT_FOUND);
                                                    EXPECT_EQ(d.GetFilterButton()->GetLabel(), "Filtruj");
                                                    return wxID_CANCEL;
                                                }));
    // The whole command list is compared, so opening must send this one command and nothing else.
    EXPECT_EQ(engine.Commands(),
              (std::vector<wxString>{"<LICZNIK TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"1\"/>"}));

    engine.Expect("LISTA", ErrAnswer("Brak danych"));
    // Only a message box is expected; a list dialog opened after the error would be an unexpected
    // one and fail the test.
    wxTEST_DIALOG(OpenCounterList(nullptr), ExpectBox("Brak danych"));
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(CountersTest, ListShowsTheResetAndFiltersLocally)
{
    auto dialog = OpenReceipts();
    wxXmlListCtrl* list = dialog->GetList();
    EXPECT_EQ(dialog->GetTypeBox()->GetValue(), "Dokument KP");
    // Options 1, 0 and 3 in row order. The third row shows that the bit is tested and not the
    // whole number, as 3 is listed as a reset too.
    EXPECT_EQ(CountersCells(list, "OPCJE"), (std::vector<wxString>{"ZEROWANIE", "", "ZEROWANIE"}));
    EXPECT_EQ(CountersCells(list, "WARTOSC"), (std::vector<wxString>{"15", "0", "4"}));
    // Pictures are taken only when the environment variable names a path, so an ordinary run shows
    // no window here.
    if (const char* path = std::getenv("SZK_SCREENSHOT"))
    {
        dialog->Show();
        SaveWindowScreenshot(dialog.get(), path);
        dialog->Hide();
    }
    // The name is the second column of the answer, after the id, yet it is the first in the list,
    // so columns are best looked up by field name and not by the answer's order.
    EXPECT_EQ(list->FindColumn("NAZWA"), 0);

    // Both parts of the filter are asked for first.
    wxTEST_DIALOG(CountersPressFilter(*dialog), ExpectBox("Wybierz kryterium filtrowania", L"Błąd"));
    // Criterion 0 filters by description and criterion 1, used further down, by format.
    dialog->GetCriterionBox()->SetSelection(0);
    wxTEST_DIALOG(CountersPressFilter(*dialog), ExpectBox(L"Podaj wartość filtru", L"Błąd"));

    // A prefix of the description in any case, without a new command.
    dialog->GetFilterValue()->SetValue("KASA");
    // "KASA" matches "Kasa główna" and "kasa zaliczek". "Druga kasa" drops out because the word is
    // not at its start.
    CountersPressFilter(*dialog);
    EXPECT_EQ(CountersCells(list, "OPIS"),
              (std::vector<wxString>{wxString(L"Kasa główna"), "kasa zaliczek"}));
    EXPECT_EQ(dialog->GetFilterButton()->GetLabel(), wxString(L"Zakończ filtrowanie"));
    {
        // The new label and every type's name are shown whole.
        wxButton probe(dialog->GetFilterButton()->GetParent(), wxID_ANY, L"Zakończ filtrowanie");
        EXPECT_GE(dialog->GetFilterButton()->GetSize().x, probe.GetBestSize().x);
        wxComboBox* types = dialog->GetTypeBox();
        for (const wxString& type : types->GetStrings())
            EXPECT_GE(types->GetSize().x, types->GetSizeFromTextSize(types->GetTextExtent(type).x).x) << type;
    }
    // While a filter is on, its criterion and value are locked, and they open again when it ends.
    EXPECT_FALSE(dialog->GetCriterionBox()->IsEnabled());
    EXPECT_FALSE(dialog->GetFilterValue()->IsEnabled());

    // The second press ends the filtering and brings back all three rows without asking the
    // engine.
    CountersPressFilter(*dialog);
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(dialog->GetFilterButton()->GetLabel(), "Filtruj");
    EXPECT_TRUE(dialog->GetCriterionBox()->IsEnabled());
    EXPECT_TRUE(dialog->GetFilterValue()->IsEnabled());

    dialog->GetCriterionBox()->SetSelection(1);
    dialog->GetFilterValue()->SetValue("k");
    CountersPressFilter(*dialog);
    // "k" fits KP/%d/2024 and K2/%d in spite of the case, but not Z/%d.
    EXPECT_EQ(CountersCells(list, "FORMAT"), (std::vector<wxString>{"KP/%d/2024", "K2/%d"}));
    // Still only the command of the first load: every filter step worked on rows already read.
    EXPECT_EQ(engine.Commands().size(), 1u);
}

TEST_F(CountersTest, AnotherTypeIsListedAndAddedWithTheFilterKept)
{
    auto dialog = OpenReceipts();
    dialog->GetCriterionBox()->SetSelection(0);
    // No receipt description starts with "w", so the filter hides them all. Of the rows read next,
    // it lets "Wypłaty" through and keeps "Zaliczki" out.
    dialog->GetFilterValue()->SetValue("w");
    CountersPressFilter(*dialog);

    engine.Expect("<LICZNIK TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"4\"/>",
                  CountersCounterTable({{11, "LICZNIK_11", 4, 0, "Wypłaty", "KW/%d", 2},
                                        {12, "LICZNIK_12", 4, 0, "Zaliczki", "ZW/%d", 0}}));
    dialog->GetTypeBox()->SetSelection(3);
    // Setting the selection from code sends no event, so the change is reported by hand. The event
    // carries position 3, which stands for type 4.
    wxCommandEvent changed(wxEVT_COMBOBOX, 100);
    changed.SetInt(3);
    dialog->ProcessWindowEvent(changed);
    EXPECT_EQ(dialog->GetType(), 4);
    EXPECT_EQ(CountersCells(dialog->GetList(), "OPIS"), (std::vector<wxString>{wxString(L"Wypłaty")}));

    // The add sends two commands in this order: the write, then the list of the type now shown,
    // not of the type first opened.
    engine.Expect("<LICZNIK TYP_AKCJI=\"ZAPIS\" >", OkAnswer())
        .Expect("TYP=\"4\"", CountersCounterTable({{11, "LICZNIK_11", 4, 0, "Wypłaty", "KW/%d", 2}}));
    wxTEST_DIALOG(CountersTool(*dialog, ListToolAdd),
                  CountersChecks<TFLicznik>(
                      [](TFLicznik& counter)
                      {
                          EXPECT_EQ(counter.GetTitle(), "Licznik");
                          EXPECT_EQ(counter.GetFormatCtrl()->GetValue(), "%d");
                          EXPECT_EQ(counter.GetCounterName(), "");
                          return CountersFillAndSave(counter, L"Wypłaty z kasy", "KW/%d/24", "7", false);
                      }));
    // An ASSERT, because the next check indexes the third command, which might not exist if the
    // script was not used up. The first two are the lists of types 3 and 4.
    ASSERT_TRUE(engine.ScriptDone());
    EXPECT_EQ(CountersOneBlank(engine.Commands()[2]),
              wxString(L"<LICZNIK TYP_AKCJI=\"ZAPIS\" ><LICZNIK_NOWY OPIS=\"Wypłaty z kasy\" "
                       L"FORMAT=\"KW/%d/24\" WARTOSC=\"7\" TYP=\"4\" OPCJE=\"0\"/></LICZNIK>"));
}

TEST_F(CountersTest, EditReadsTheCounterAndWritesItByName)
{
    auto dialog = OpenReceipts();
    // Row 2 is counter 9 with options 3, so the write can show what becomes of the second bit.
    dialog->GetList()->SelectRow(2);
    // An edit takes three commands in turn: read the counter, write it, list the type again.
    engine
        .Expect("<LICZNIK TYP_AKCJI=\"DANE\" ID_LICZNIK=\"9\"/>", CountersCounterRecord(kCountersReceipts[2]))
        .Expect("LICZNIK_EDYTUJ", OkAnswer())
        .Expect(kCountersList3, CountersCounterTable(kCountersReceipts));
    wxTEST_DIALOG(CountersTool(*dialog, ListToolEdit),
                  CountersChecks<TFLicznik>(
                      [](TFLicznik& counter)
                      {
                          EXPECT_EQ(counter.GetCounterId(), 9);
                          EXPECT_EQ(counter.GetCounterName(), "LICZNIK_9");
                          EXPECT_EQ(counter.GetType(), 3);
                          EXPECT_EQ(counter.GetOptions(), 3);
                          EXPECT_TRUE(counter.GetResetBox()->GetValue());
                          EXPECT_EQ(counter.GetDescriptionCtrl()->GetValue(), "kasa zaliczek");
                          EXPECT_EQ(counter.GetFormatCtrl()->GetValue(), "Z/%d");
                          EXPECT_EQ(counter.GetValueCtrl()->GetEnteredText(), "4");
                          // Quotes, an ampersand and angle brackets are typed in to prove that the
                          // write escapes them; sent raw they would break the command's XML.
                          counter.GetDescriptionCtrl()->SetValue("Kasa \"A\" & <B>");
                          return counter.Save() ? wxID_OK : wxID_CANCEL;
                      }));
    ASSERT_TRUE(engine.ScriptDone());
    // Only the reset bit is kept of the options read; the change counter read
    // goes back with the edit.
    EXPECT_EQ(CountersOneBlank(engine.Commands()[2]),
              "<LICZNIK TYP_AKCJI=\"ZAPIS\" ><LICZNIK_EDYTUJ NAZWA=\"LICZNIK_9\" ZMIANA_NR=\"2\" "
              "OPIS=\"Kasa &quot;A&quot; &amp; &lt;B&gt;\" FORMAT=\"Z/%d\" WARTOSC=\"4\" TYP=\"3\" "
              "OPCJE=\"1\"/></LICZNIK>");

    // A counter that cannot be read is not shown; no selection is refused.
    engine.Expect("DANE", ErrAnswer("Nie znaleziono licznika"));
    wxTEST_DIALOG(CountersTool(*dialog, ListToolEdit), ExpectBox("Nie znaleziono licznika"));
    // Row -1 clears the selection.
    dialog->GetList()->SelectRow(-1);
    wxTEST_DIALOG(CountersTool(*dialog, ListToolEdit), ExpectBox(L"Licznik nie został wybrany", L"Błąd"));
    wxTEST_DIALOG(CountersTool(*dialog, ListToolDelete), ExpectBox(L"Licznik nie został wybrany", L"Błąd"));
    // List, read, write, refresh and the failed read make five. The two tools refused for want of
    // a selection sent nothing.
    EXPECT_EQ(engine.Commands().size(), 5u);
}

// The ampersand is escaped in the command but kept plain in the dialog. The record answers with
// LICZNIK_5 and id 5, yet the dialog keeps the name it was asked for and leaves the id at 0. Edits
// are written by name, so the name is what must stay.
TEST_F(CountersTest, LoadByNameKeepsTheGivenName)
{
    TFLicznik counter(nullptr, wxID_ANY, wxEmptyString);
    engine.Expect("<LICZNIK TYP_AKCJI=\"DANE\" NAZWA=\"KP &amp; KW\"/>",
                  CountersCounterRecord(kCountersReceipts[0]));
    ASSERT_TRUE(counter.LoadByName("KP & KW"));
    EXPECT_EQ(counter.GetCounterName(), "KP & KW");
    EXPECT_EQ(counter.GetCounterId(), 0);
    EXPECT_EQ(counter.GetOptions(), 1);
    engine.Expect("DANE", ErrAnswer("Nie znaleziono danych"));
    wxTEST_DIALOG(EXPECT_FALSE(counter.LoadById(4)), ExpectBox("Nie znaleziono danych"));
}

TEST_F(CountersTest, DeleteAsksThenSendsTheIdAndRefreshes)
{
    auto dialog = OpenReceipts();
    wxTEST_DIALOG(CountersTool(*dialog, ListToolDelete),
                  ExpectBox(L"Czy usunąć wybrany licznik?", "Pytanie", wxID_NO));
    // Answering No sends nothing, so the first load is still the only command.
    EXPECT_EQ(engine.Commands().size(), 1u);

    // After Yes the delete goes out first and the refresh second, here with counter 5 gone from
    // the answer.
    engine.Expect("LICZNIK_USUN", OkAnswer())
        .Expect(kCountersList3, CountersCounterTable({kCountersReceipts[1], kCountersReceipts[2]}));
    wxTEST_DIALOG(CountersTool(*dialog, ListToolDelete),
                  ExpectBox(L"Czy usunąć wybrany licznik?", "Pytanie", wxID_YES));
    ASSERT_TRUE(engine.ScriptDone());
    EXPECT_EQ(engine.Commands()[1],
              "<LICZNIK TYP_AKCJI=\"ZAPIS\"><LICZNIK_USUN ID_LICZNIK=\"5\"/></LICZNIK>");
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 2);

    // Refused: the engine's text, the rows stay.
    dialog->GetList()->SelectRow(0);
    engine.Expect("LICZNIK_USUN", ErrAnswer(L"Brak uprawnień do wykonania tej operacji"));
    wxTEST_DIALOG(CountersTool(*dialog, ListToolDelete),
                  ExpectBox(L"Czy usunąć wybrany licznik?", "Pytanie", wxID_YES),
                  ExpectBox(L"Brak uprawnień do wykonania tej operacji"));
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 2);
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(CountersTest, KeysStandForTheirToolsAndAreRefusedWithThem)
{
    auto dialog = OpenReceipts();
    // Cancelling each counter dialog keeps the test to the opening alone: no write and no refresh
    // follows.
    const auto cancel = [](TFLicznik&) { return wxID_CANCEL; };
    // Adding opens the dialog without reading from the engine, so no answer is queued for Insert,
    // while Enter and activation each need a record.
    wxTEST_DIALOG(CountersKey(*dialog, WXK_INSERT), CountersChecks<TFLicznik>(cancel));
    engine.Expect("ID_LICZNIK=\"5\"", CountersCounterRecord(kCountersReceipts[0]));
    wxTEST_DIALOG(CountersKey(*dialog, WXK_RETURN), CountersChecks<TFLicznik>(cancel));
    engine.Expect("ID_LICZNIK=\"5\"", CountersCounterRecord(kCountersReceipts[0]));
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, 7);
    wxTEST_DIALOG(dialog->ProcessWindowEvent(activated), CountersChecks<TFLicznik>(cancel));
    wxTEST_DIALOG(CountersKey(*dialog, WXK_DELETE),
                  ExpectBox(L"Czy usunąć wybrany licznik?", "Pytanie", wxID_NO));
    // A key without a tool opens nothing and sends nothing.
    CountersKey(*dialog, 'A');
    // The first load and two reads, one for Enter and one for the activated row.
    EXPECT_EQ(engine.Commands().size(), 3u);

    // With the tools taken away the keys do nothing.
    for (int tool : {ListToolAdd, ListToolEdit, ListToolDelete})
        dialog->GetToolbar()->EnableTool(tool, false);
    for (int key : {WXK_INSERT, WXK_RETURN, WXK_DELETE})
        CountersKey(*dialog, key);
    // Activating a row obeys the disabled edit tool just as the keys do. No dialog is expected
    // here, and the count stays at three.
    dialog->ProcessWindowEvent(activated);
    EXPECT_EQ(engine.Commands().size(), 3u);
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(CountersTest, CounterIsCheckedBeforeItIsSent)
{
    TFLicznik counter(nullptr, wxID_ANY, wxEmptyString);
    // The list sets the type when it opens this dialog for adding; standing alone, the dialog
    // needs it set here, and it comes out as TYP="3" in the write.
    counter.SetType(3);
    EXPECT_EQ(counter.GetValueCtrl()->GetMask(), "######");
    if (const char* path = std::getenv("SZK_SCREENSHOT"))
    {
        counter.Show();
        SaveWindowScreenshot(&counter, wxString(path) + ".licznik.png");
        counter.Hide();
    }
    // Each case has one thing wrong and valid fields around it, so the message shows which check
    // refused it. A description of two blanks counts as missing, and "KP/2024" is a format without
    // a place for the number.
    struct Case
    {
        const wchar_t* desc;
        const char* format;
        const char* value;
        const wchar_t* message;
    };
    const Case cases[] = {
        {L"", "%d", "1", L"Podaj opis licznika"},
        {L"  ", "%d", "1", L"Podaj opis licznika"},
        {L"Kasa", "", "1", L"Podaj format licznika"},
        {L"Kasa", "KP/2024", "1", L"Format licznika nie zawiera symbolu kodującego numer"},
        {L"Kasa", "KP/%d", "", L"Podaj bieżącą wartość licznika"},
    };
    for (const Case& c : cases)
    {
        counter.GetDescriptionCtrl()->SetValue(c.desc);
        counter.GetFormatCtrl()->SetValue(c.format);
        counter.GetValueCtrl()->SetValue(c.value);
        wxTEST_DIALOG(EXPECT_FALSE(counter.Save()), ExpectBox(c.message, L"Błąd"));
    }
    // All five refusals happened in the dialog; none reached the engine.
    EXPECT_TRUE(engine.Commands().empty());

    // Writes refused: the message, the dialog stays.
    engine.Expect("LICZNIK_NOWY", ErrAnswer("Zapis do bazy danych nie jest możliwy")).Expect("", OkAnswer());
    // The loop left "Kasa" and "KP/%d" in the fields, so only the value has to be filled in. Zero
    // is a valid one.
    counter.GetValueCtrl()->SetValue("0");
    counter.GetResetBox()->SetValue(true);
    wxTEST_DIALOG(EXPECT_FALSE(counter.Save()), ExpectBox("Zapis do bazy danych nie jest możliwy"));
    // The second try succeeds with the fields untouched, which shows that the refused write left
    // the dialog's input usable.
    EXPECT_TRUE(counter.Save());
    EXPECT_EQ(CountersOneBlank(engine.Commands().back()),
              "<LICZNIK TYP_AKCJI=\"ZAPIS\" ><LICZNIK_NOWY OPIS=\"Kasa\" FORMAT=\"KP/%d\" WARTOSC=\"0\" "
              "TYP=\"3\" OPCJE=\"1\"/></LICZNIK>");
}

namespace
{
class CountersRealEngineTest : public RealEngineTest
{
};
} // namespace

TEST_F(CountersRealEngineTest, AddEditAndDeleteACounter)
{
    TFListaLicznik dialog(nullptr, wxID_ANY, wxEmptyString);
    ASSERT_TRUE(dialog.LoadList(2));
    wxXmlListCtrl* list = dialog.GetList();
    // The test needs type 2 to start without counters, since it takes row 0 to be the one it adds.
    ASSERT_EQ(list->GetItemCount(), 0);

    wxTEST_DIALOG(CountersTool(dialog, ListToolAdd),
                  CountersChecks<TFLicznik>(
                      [](TFLicznik& counter)
                      { return CountersFillAndSave(counter, L"Zaświadczenia WKU", "WKU/%d", "12", true); }));
    // Stops the test if the add failed, because the steps below select and edit row 0.
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(CountersCells(list, "OPIS"), (std::vector<wxString>{wxString(L"Zaświadczenia WKU")}));
    EXPECT_EQ(CountersCells(list, "OPCJE"), (std::vector<wxString>{"ZEROWANIE"}));

    list->SelectRow(0);
    wxTEST_DIALOG(CountersTool(dialog, ListToolEdit),
                  CountersChecks<TFLicznik>(
                      [](TFLicznik& counter)
                      {
                          EXPECT_EQ(counter.GetType(), 2);
                          EXPECT_FALSE(counter.GetCounterName().empty());
                          EXPECT_EQ(counter.GetValueCtrl()->GetEnteredText(), "12");
                          // All three fields and the reset change at once. "W/%03d" shows that a
                          // number symbol with a width passes the format check just as a plain %d
                          // does.
                          return CountersFillAndSave(counter, "WKU", "W/%03d", "40", false);
                      }));
    EXPECT_EQ(CountersCells(list, "FORMAT"), (std::vector<wxString>{"W/%03d"}));
    EXPECT_EQ(CountersCells(list, "WARTOSC"), (std::vector<wxString>{"40"}));
    EXPECT_EQ(CountersCells(list, "OPCJE"), (std::vector<wxString>{""}));

    // The edit has read the list again, so the row is selected anew before the delete.
    list->SelectRow(0);
    wxTEST_DIALOG(CountersTool(dialog, ListToolDelete),
                  ExpectBox(L"Czy usunąć wybrany licznik?", "Pytanie", wxID_YES));
    EXPECT_EQ(list->GetItemCount(), 0);
}

// The counter saved by another workstation while its dialog is open here:
// refused, read again, and the reset ticked here (a plain check box) listed,
// not the other one's format.
TEST_F(CountersRealEngineTest, CounterSavedElsewhereListsTheResetTickedHere)
{
    TFListaLicznik dialog(nullptr, wxID_ANY, wxEmptyString);
    ASSERT_TRUE(dialog.LoadList(2));
    wxTEST_DIALOG(
        CountersTool(dialog, ListToolAdd),
        CountersChecks<TFLicznik>([](TFLicznik& counter)
                                  { return CountersFillAndSave(counter, "WKU", "WKU/%d", "12", false); }));
    dialog.GetList()->SelectRow(0);
    wxTEST_DIALOG(
        CountersTool(dialog, ListToolEdit),
        CountersChecks<TFLicznik>(
            [this](TFLicznik& counter)
            {
                // The other workstation's write must carry the current change number to be
                // accepted, so it is read here. Once that write is stored, the number held by the
                // open dialog is out of date, and its own save is refused.
                TEngineQuery read;
                EXPECT_TRUE(read.Execute(
                    FormatCommand("<LICZNIK TYP_AKCJI=\"DANE\" NAZWA=\"%s\"/>", counter.GetCounterName()),
                    false));
                // The other write changes only the format, from WKU/%d to W/%d. It is passed as an
                // argument because a %d inside the template would be taken for a placeholder.
                EXPECT_TRUE(OtherWorkstation(
                    FormatCommand("<LICZNIK TYP_AKCJI=\"ZAPIS\" ><LICZNIK_EDYTUJ NAZWA=\"%s\" "
                                  "ZMIANA_NR=\"%s\" OPIS=\"WKU\" "
                                  "FORMAT=\"%s\" WARTOSC=\"12\" TYP=\"2\" OPCJE=\"0\"/></LICZNIK>",
                                  counter.GetCounterName(), read.GetField("ZMIANA_NR"), "W/%d")));
                counter.GetResetBox()->SetValue(true);
                // Two boxes come in this order: the question, answered Yes to read the counter
                // again, and then the list of what was entered here.
                wxTEST_DIALOG(EXPECT_FALSE(counter.Save()),
                              BoxStartingWith(L"Dane zostały zmienione przez innego operatora", wxID_YES),
                              ExpectAnswered<wxMessageDialog>(
                                  [](wxMessageDialog& box)
                                  {
                                      const wxString message = box.GetMessage();
                                      EXPECT_TRUE(message.Contains(L"Zerowanie na koniec roku: Tak"))
                                          << message;
                                      // The format was not touched in this dialog; it differs only
                                      // because of the other write, so it must not be listed as a
                                      // change made here.
                                      EXPECT_FALSE(message.Contains("Format")) << message;
                                      return wxID_OK;
                                  }));
                // After the second read the fields hold the stored counter: the other format, and
                // the reset unticked again. The local tick survives only in the message, to be
                // entered once more by hand.
                EXPECT_EQ(counter.GetFormatCtrl()->GetValue(), "W/%d");
                EXPECT_FALSE(counter.GetResetBox()->GetValue());
                return wxID_CANCEL;
            }));
}
