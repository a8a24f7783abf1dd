// The quantity-report definitions on the real engine, from the definition
// panel's button as a report dialog shows it: the chooser adds a definition
// and at once its groupings, renames and deletes, and hands back the one
// chosen, its groupings' texts kept as typed.
#include "controls/TFGetText.h"
#include "controls/TPDefRapIlosciWybor.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/XmlHelpers.h"
#include "lists/TListaToolBarBase.h"
#include "reports/definitions/GroupingDefinition.h"
#include "reports/definitions/TFDefRapIlosciGrupowanie.h"
#include "reports/definitions/TFDefRapIlosciLista.h"
#include "reports/definitions/TFDefRapIlosciPoz.h"
#include "reports/definitions/TFWybDefRapIlosci.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;

namespace
{
// Runs the quantity-report definitions through the panel's button, as a report dialog would, and
// reads the results back from the engine. The free functions press buttons, send tool events and
// answer the name prompt; each works synchronously, so the dialogs opened by a press are answered
// by expectations nested around that press. The chooser opens a groupings dialog, which opens an
// editor, and an id found at the inner level is carried out for a direct check of the stored text.
// One test uses the text functions alone, and the last lets another workstation write while a
// prompt is open.
class QuantityDefinitionsWindowTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this function by itself.
        // Returning here leaves main null, which tells TearDown that there is no window or config
        // store to close.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
    }
    void TearDown() override
    {
        if (main)
        {
            test::CloseTestMainWindow(main);
            config.Close();
        }
        RealEngineTest::TearDown();
    }

    // The stored names of the definitions, in list order.
    static wxString Definitions()
    {
        TEngineQuery q;
        EXPECT_TRUE(q.Execute("<PARAMETR_LISTA STATUS=\"1\" GRUPA=\"DEF_RAP_IL\"/>", true, false));
        TEngineRecordset rows;
        rows.AttachQuery(q);
        wxString names;
        // Each name is followed by a semicolon, so two definitions give "Pierwsze klasy;Druga;"
        // and none gives an empty text. Comparing the whole text checks names, count and order
        // together.
        for (rows.First(); !rows.Eof(); rows.Next())
            names << rows.GetField("WARTOSC_TEKST") << ";";
        return names;
    }

    test::TempConfigStore config;
    TMain* main = nullptr;
};

// A button pressed in a window the test answers (a dialog there is not shown
// modally: its EndModal's assertion is quiet).
void Press(wxWindow& window, int id)
{
    // The handler is put back after the event, so assertions elsewhere still report. Everything
    // the press sets off, nested dialogs included, runs while it is off.
    wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
    wxCommandEvent press(wxEVT_BUTTON, id);
    press.SetEventObject(&window);
    window.ProcessWindowEvent(press);
    wxSetAssertHandler(handler);
}

// Sends a tool's menu event to the window that handles it: the chooser's inner panel for
// definitions, the dialog itself for groupings.
void Tool(wxWindow& list, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&list);
    list.ProcessWindowEvent(event);
}

test::ExpectAnswered<TFGetText> Typed(const wxString& text)
{
    // The text is captured by value because the lambda runs when the prompt opens, after this
    // function has returned.
    return test::ExpectAnswered<TFGetText>(
        [text](TFGetText& ask)
        {
            ask.GetTextField()->ChangeValue(text);
            return wxID_OK;
        });
}
} // namespace

TEST_F(QuantityDefinitionsWindowTest, ThePanelsButtonKeepsAndChoosesDefinitions)
{
    wxDialog host(main, wxID_ANY, "Raport");
    // The panel is a child of host, and wxWidgets deletes children with their parent, so it needs
    // no delete here.
    auto* panel = new TPDefRapIlosciWybor(&host, 20001);
    ASSERT_TRUE(panel->GetCaptionButton()->IsEnabled());
    // Filled deep inside the nested dialogs and used once they have closed, to read the grouping's
    // stored text without going through a window.
    long grouping = 0;

    // "Dodaj": the name, then the new definition's groupings at once.
    wxTEST_DIALOG(
        Press(*panel->GetCaptionButton(), panel->GetCaptionButton()->GetId()),
        test::ExpectAnswered<TFWybDefRapIlosci>(
            [&](TFWybDefRapIlosci& chooser)
            {
                EXPECT_EQ(chooser.GetTitle(), L"Wybór definicji raportu");
                EXPECT_EQ(chooser.GetPanel()->GetList()->GetItemCount(), 0);
                // OK without a row stays open.
                wxTEST_DIALOG(Press(chooser, wxID_OK),
                              test::BoxStartingWith(L"Żadna linia nie została wybrana"));
                // One press of the tool must bring two dialogs in turn, the name prompt and then
                // the groupings of the definition just made. The title of the second shows that
                // the typed name arrived unharmed.
                wxTEST_DIALOG(
                    Tool(*chooser.GetPanel(), ListToolAdd), Typed(L"Klasy \"pierwsze\" & <dzienne>"),
                    test::ExpectAnswered<TFDefRapIlosciGrupowanie>(
                        [&](TFDefRapIlosciGrupowanie& groupings)
                        {
                            EXPECT_EQ(groupings.GetTitle(),
                                      L"Definicja raportu: Klasy \"pierwsze\" & <dzienne>");
                            EXPECT_EQ(groupings.GetList()->GetItemCount(), 0);
                            wxTEST_DIALOG(
                                Tool(groupings, ListToolAdd),
                                test::ExpectAnswered<TFDefRapIlosciPoz>(
                                    [](TFDefRapIlosciPoz& editor)
                                    {
                                        // The empty name is refused and the editor stays usable,
                                        // so the same dialog can be filled in and accepted below.
                                        wxTEST_DIALOG(Press(editor, wxID_OK),
                                                      test::BoxStartingWith(L"Podaj nazwę grupy danych"));
                                        editor.GetNameField()->ChangeValue(L"Pierwsze <A&B>");
                                        // Conditions are numbered from 0. Setting 0 and 5 and
                                        // later 1, with the rest left empty, shows that each text
                                        // returns to its own field and does not slide into a
                                        // neighbour's.
                                        editor.GetConditionField(0)->ChangeValue(L"/1 ]]> & <");
                                        editor.GetConditionField(5)->ChangeValue(L"zaoczne");
                                        wxTEST_DIALOG(Press(editor, wxID_OK),
                                                      test::BoxStartingWith(L"Grupowanie danych zostało "
                                                                            L"dodane"));
                                        // The press of OK has set the dialog's return code, and
                                        // passing it on gives the caller the result the editor
                                        // chose. Had the save been refused, the groupings dialog
                                        // would not be told of an accepted one.
                                        return editor.GetReturnCode();
                                    }));
                            EXPECT_EQ(groupings.GetList()->GetItemCount(), 1);
                            groupings.GetList()->SelectRow(0);
                            grouping = groupings.GetList()->GetSelectedId();
                            // Read back whole, changed and saved with its counter.
                            wxTEST_DIALOG(
                                Tool(groupings, ListToolEdit),
                                test::ExpectAnswered<TFDefRapIlosciPoz>(
                                    [](TFDefRapIlosciPoz& editor)
                                    {
                                        EXPECT_EQ(editor.GetNameField()->GetValue(), L"Pierwsze <A&B>");
                                        EXPECT_EQ(editor.GetConditionField(0)->GetValue(), L"/1 ]]> & <");
                                        EXPECT_EQ(editor.GetConditionField(5)->GetValue(), L"zaoczne");
                                        EXPECT_EQ(editor.GetConditionField(1)->GetValue(), L"");
                                        editor.GetConditionField(1)->ChangeValue(L"/2");
                                        wxTEST_DIALOG(Press(editor, wxID_OK),
                                                      test::BoxStartingWith(L"Parametry grupowania"));
                                        return editor.GetReturnCode();
                                    }));
                            return wxID_CANCEL;
                        }));
                // The groupings dialog was left by cancel, yet the definition is there: it is
                // stored when its name is entered, not when the groupings are closed.
                EXPECT_EQ(Definitions(), L"Klasy \"pierwsze\" & <dzienne>;");
                wxTEST_DIALOG(Tool(*chooser.GetPanel(), ListToolAdd), Typed(L"Druga"),
                              test::ExpectAnswered<TFDefRapIlosciGrupowanie>([](TFDefRapIlosciGrupowanie&)
                                                                             { return wxID_CANCEL; }));
                // Rename the first; delete the second after a "Nie".
                chooser.GetPanel()->GetList()->SelectRow(0);
                wxTEST_DIALOG(Tool(*chooser.GetPanel(), ListToolAdmin), Typed(L"Pierwsze klasy"),
                              test::BoxStartingWith(L"Nazwa definicji raportu została zmieniona"));
                chooser.GetPanel()->GetList()->SelectRow(1);
                wxTEST_DIALOG(Tool(*chooser.GetPanel(), ListToolDelete),
                              wxExpectModal<wxMessageDialog>(wxNO));
                // After "no" both names are still stored. The tool is then used again without a
                // new selection, so row 1 has to stay selected after the refusal.
                EXPECT_EQ(Definitions(), L"Pierwsze klasy;Druga;");
                wxTEST_DIALOG(Tool(*chooser.GetPanel(), ListToolDelete),
                              wxExpectModal<wxMessageDialog>(wxYES));
                EXPECT_EQ(chooser.GetPanel()->GetList()->GetItemCount(), 1);
                chooser.GetPanel()->GetList()->SelectRow(0);
                // The one row left is chosen, and its id and name must reach the panel that opened
                // the chooser.
                Press(chooser, wxID_OK);
                return chooser.GetReturnCode();
            }));
    EXPECT_NE(panel->GetValue(), 0);
    EXPECT_EQ(panel->GetValueLabel()->GetLabelText(), L"Pierwsze klasy");

    // The stored text kept the conditions escaped.
    TEngineQuery read;
    // Reads the text by its id from the engine, so the check does not depend on how the editor
    // fills its fields.
    ASSERT_TRUE(
        read.Execute(FormatCommand("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"%ld\"/>", grouping), true, false));
    GroupingConditions stored;
    EXPECT_TRUE(ParseGroupingDefinition(FindXmlNodeText(read.GetAnswer(), "TEKST", false), stored));
    EXPECT_EQ(stored[0], L"/1 ]]> & <");
    EXPECT_EQ(stored[1], L"/2");
    EXPECT_EQ(stored[5], L"zaoczne");

    // Cancelling gives nothing and keeps the choice.
    const long chosen = panel->GetValue();
    wxTEST_DIALOG(Press(*panel->GetCaptionButton(), panel->GetCaptionButton()->GetId()),
                  test::ExpectAnswered<TFWybDefRapIlosci>([](TFWybDefRapIlosci&) { return wxID_CANCEL; }));
    EXPECT_EQ(panel->GetValue(), chosen);

    // Escape cancels, a row selected or not.
    for (const bool selected : {false, true})
    {
        // Set inside the dialog's answer and checked after it closes.
        int code = 0;
        wxTEST_DIALOG(Press(*panel->GetCaptionButton(), panel->GetCaptionButton()->GetId()),
                      test::ExpectAnswered<TFWybDefRapIlosci>(
                          [&](TFWybDefRapIlosci& chooser)
                          {
                              if (selected)
                                  chooser.GetPanel()->GetList()->SelectRow(0);
                              // The key event starts at the list, where the focus would be, and
                              // has to find its way up to the dialog's handling of Escape.
                              wxKeyEvent escape(wxEVT_CHAR_HOOK);
                              escape.m_keyCode = WXK_ESCAPE;
                              escape.SetEventObject(chooser.GetPanel()->GetList());
                              chooser.GetPanel()->GetList()->GetEventHandler()->ProcessEvent(escape);
                              code = chooser.GetReturnCode();
                              // If Escape had wrongly accepted the dialog, that result is passed
                              // on so the panel would change and the checks below would show it.
                              // Other codes, such as 0 when none was set, become a plain cancel.
                              return code == wxID_OK ? code : wxID_CANCEL;
                          }));
        EXPECT_NE(code, wxID_OK) << selected;
        EXPECT_EQ(panel->GetValue(), chosen);
    }
}

TEST_F(QuantityDefinitionsWindowTest, GroupingTextsAreBuiltAndReadAsATable)
{
    // Index 0 is written as ZAWIERA1 and index 9 as NIE_ZAWIERA5, the first and last elements of
    // the text. The unset entries are written too, as empty elements.
    GroupingConditions typed;
    typed[0] = L"<a>";
    typed[4] = L"\"x\" & y";
    typed[9] = L"]]>";
    const wxString text = BuildGroupingDefinition(typed);
    EXPECT_TRUE(text.StartsWith("<DEFINICJA><ZAWIERA1>&lt;a&gt;</ZAWIERA1>\n<ZAWIERA2></ZAWIERA2>\n"));
    EXPECT_TRUE(text.EndsWith("<NIE_ZAWIERA5>]]&gt;</NIE_ZAWIERA5>\n</DEFINICJA>"));
    // The greater-than sign has to be escaped as well, since the sequence would end a CDATA
    // section around the text.
    EXPECT_FALSE(text.Contains("]]>"));
    GroupingConditions back;
    EXPECT_TRUE(ParseGroupingDefinition(text, back));
    EXPECT_EQ(back, typed);
    // Missing conditions are accepted, so a text with NIE_ZAWIERA2 alone reads. Text that is cut
    // off, has another root element or is empty is refused.
    const struct
    {
        const char* text;
        bool reads;
    } cases[] = {
        {"<DEFINICJA><NIE_ZAWIERA2>b</NIE_ZAWIERA2></DEFINICJA>", true},
        {"<DEFINICJA><ZAWIERA1>a", false},
        {"<INNE><ZAWIERA1>a</ZAWIERA1></INNE>", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseGroupingDefinition(c.text, back), c.reads) << c.text;
}

// Two workstations rename one definition: B's prompt offers the name read
// before it is typed; A renames meanwhile with the counter it read. B's
// rename is refused with the reload offer, "Tak" lists what B typed and asks
// again with A's name, and B's name typed again is saved.
TEST_F(QuantityDefinitionsWindowTest, AStaleRenameIsRefusedReadAgainAndSavedThen)
{
    long id = 0;
    TEngineQuery add;
    // Adds the definition directly to the engine, since this test is about the rename; the id is
    // needed for the other workstation's command.
    ASSERT_TRUE(add.SetId("<PARAMETR_NOWY GRUPA=\"DEF_RAP_IL\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Klasy\"/>",
                          id, false, false));
    wxDialog host(main, wxID_ANY, "Raport");
    auto* panel = new TPDefRapIlosciWybor(&host, 20001);
    wxString offered;
    wxTEST_DIALOG(
        Press(*panel->GetCaptionButton(), panel->GetCaptionButton()->GetId()),
        test::ExpectAnswered<TFWybDefRapIlosci>(
            [&](TFWybDefRapIlosci& chooser)
            {
                chooser.GetPanel()->GetList()->SelectRow(0);
                wxTEST_DIALOG(
                    Tool(*chooser.GetPanel(), ListToolAdmin),
                    test::ExpectAnswered<TFGetText>(
                        [&](TFGetText& ask)
                        {
                            EXPECT_EQ(ask.GetTextField()->GetValue(), L"Klasy");
                            // The other workstation writes while the prompt is open, after the
                            // chooser has read the name and its counter. Written any earlier, the
                            // change would be part of what B read and the rename would not be
                            // refused.
                            TEngineQuery read;
                            EXPECT_TRUE(read.Execute(
                                FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", id), true, false));
                            // The counter and ID_WLASNE just read are sent back, so this edit is
                            // made from the current state and changes the name alone.
                            EXPECT_TRUE(OtherWorkstation(FormatCommand(
                                "<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%s\" GRUPA=\"DEF_RAP_IL\" "
                                "NAZWA=\"el_listy\" ID_WLASNE=\"%s\" WARTOSC_TEKST=\"Klasy A\"/>",
                                id, read.GetField("ZMIANA_NR"), read.GetField("ID_WLASNE"))));
                            ask.GetTextField()->ChangeValue(L"Klasy B");
                            return wxID_OK;
                        }),
                    test::BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                    test::BoxContaining(L"Nazwa definicji: Klasy B"),
                    test::ExpectAnswered<TFGetText>(
                        [&](TFGetText& ask)
                        {
                            // Kept for the check after the dialogs close: the second prompt must
                            // start from A's name, which proves the definition was read again and
                            // B's rejected text was not offered back.
                            offered = ask.GetTextField()->GetValue();
                            ask.GetTextField()->ChangeValue(L"Klasy B");
                            return wxID_OK;
                        }),
                    test::BoxStartingWith(L"Nazwa definicji raportu została zmieniona"));
                // The chooser is cancelled, yet the rename must hold: it is stored when the prompt
                // is accepted and does not depend on choosing a definition.
                return wxID_CANCEL;
            }));
    EXPECT_EQ(offered, L"Klasy A");
    EXPECT_EQ(Definitions(), L"Klasy B;");
}
