/*
 * Runs a list chooser and two kinds of choice panel against a scripted engine, so each command
 * sent and each answer received is fixed by the test. A test queues an answer with Expect, then
 * calls the control, which sends its command and fills its list or label from the answer. The
 * panels under test override the hooks that build the command and the display text. Message boxes
 * are answered through wxTEST_DIALOG, which also fails when an expected box does not appear.
 */
#include "controls/TFXmlWybor.h"
#include "controls/IKodCtrl.h"
#include "controls/IPanelWyboruKod.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
wxString OperatorTable()
{
    // The middle row has an empty ID on purpose: it can be selected but gives no usable key.
    return OkData("<PAR ROWS=\"3\" COLS=\"3\"/><DESC><td type=\"3\">ID</td><td type=\"1\">NAZWISKO</td>"
                  "<td type=\"1\">IMIE</td></DESC><TABLE>"
                  "<tr><td>5</td><td>Nowak</td><td>Jan</td></tr>"
                  "<tr><td></td><td>Kowalska</td><td>Anna</td></tr>"
                  "<tr><td>9</td><td>Łukasik</td><td>Ewa</td></tr></TABLE>");
}

class ChooserUnderTest : public TFXmlWybor
{
public:
    ChooserUnderTest() : TFXmlWybor(nullptr, wxID_ANY, "ignored") {}
    // The chooser is not shown modally here, so the code is only recorded; ended staying 0 means
    // the choice was refused.
    void EndModal(int code) override { ended = code; }
    void PressChoose()
    {
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        ProcessWindowEvent(click);
    }
    int ended = 0;
};

struct XmlWyborTest : ::testing::Test
{
    // The engine is declared before the scope that installs it, so it is destroyed after it. The
    // destructor body runs before both, while the engine is still in place.
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    ChooserUnderTest* chooser = new ChooserUnderTest;
    ~XmlWyborTest() override { chooser->Destroy(); }
};
} // namespace

TEST_F(XmlWyborTest, TitleAndChoosingRequiresARowWithId)
{
    EXPECT_EQ(chooser->GetTitle(), "Wybór");
    chooser->SetColumns("NAZWISKO,IMIE");
    engine.Expect("<OPERATOR_LISTA STATUS=\"1\" />", OperatorTable());
    ASSERT_TRUE(chooser->LoadList("<OPERATOR_LISTA STATUS=\"1\" />", "ID"));
    // GetSelectedRow gives the key of the selected row, not its position: 0 with nothing selected,
    // and 9 further down for the row at index 2.
    EXPECT_EQ(chooser->GetSelectedRow(), 0);
    wxTEST_DIALOG(chooser->PressChoose(), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("no row"));
    EXPECT_EQ(chooser->ended, 0);

    chooser->GetList()->SelectRow(1); // key field empty: id 0
    wxTEST_DIALOG(chooser->PressChoose(), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("row without id"));
    EXPECT_EQ(chooser->ended, 0);

    chooser->GetList()->SelectRow(2);
    chooser->PressChoose();
    EXPECT_EQ(chooser->ended, wxID_OK);
    EXPECT_EQ(chooser->GetSelectedRow(), 9);
    EXPECT_EQ(chooser->GetSelectedField("NAZWISKO"), "Łukasik");
    // ID was not named in SetColumns, so it reads as empty although its value 9 is known as the
    // row's key.
    EXPECT_EQ(chooser->GetSelectedField("ID"), "");
}

TEST_F(XmlWyborTest, FailedLoadLeavesEmptyList)
{
    engine.Expect("OPERATOR_LISTA", ErrAnswer("Błąd listy"));
    wxTEST_DIALOG(EXPECT_FALSE(chooser->LoadList("<OPERATOR_LISTA STATUS=\"1\" />", "ID")),
                  wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(chooser->GetList()->GetItemCount(), 0);
}

namespace
{
class OperatorPanel : public IPanelWyboruBezKodu
{
public:
    // The base class does the reading and the notices; this class only names the key field and
    // fills the two hooks, which leave their results in the inherited command and displayText.
    OperatorPanel(wxWindow* parent, wxWindowID id) : IPanelWyboruBezKodu(parent, id) { keyField = "ID"; }
    void BuildReadCommand(long id) override
    {
        command = wxString::Format("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", id);
    }
    void BuildDisplayText() override
    {
        displayText = query.GetField("NAZWISKO");
        valueLabel->SetLabel(displayText);
    }
};

struct PanelWyboruTest : ::testing::Test
{
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "owner");
    ~PanelWyboruTest() override { frame->Destroy(); }
};
} // namespace

TEST_F(PanelWyboruTest, ChoiceShowsRecordAndTellsOwner)
{
    auto* panel = new OperatorPanel(frame, 20002);
    EXPECT_EQ(panel->GetValue(), 0);
    // With no record chosen the label shows a line of 52 underscores, and it must return to that
    // when the value is set to 0.
    EXPECT_EQ(panel->GetValueLabel()->GetLabel(), wxString(52, '_'));
    std::vector<int> notices;
    // The notice is a command event, so it travels from the panel up to its parent frame, where
    // the ids are gathered.
    frame->Bind(wxEVT_COMMAND_ENTER, [&](wxCommandEvent& e) { notices.push_back(e.GetId()); });

    engine.Expect("<OPERATOR_DANE ID_OPERATOR=\"5\"/>",
                  OkData("<OPERATOR><NAZWISKO>Nowak</NAZWISKO></OPERATOR>"));
    EXPECT_TRUE(panel->SetValue(5));
    EXPECT_EQ(panel->GetValueLabel()->GetLabel(), "Nowak");
    EXPECT_EQ(panel->GetDisplayText(), "Nowak");

    engine.Expect("OPERATOR_DANE", ErrAnswer("Brak"));
    wxTEST_DIALOG(EXPECT_FALSE(panel->SetValue(6)), wxExpectModal<wxMessageDialog>(wxID_OK));
    // A read that fails leaves the former value and label as they were.
    EXPECT_EQ(panel->GetValue(), 5);
    EXPECT_EQ(panel->GetValueLabel()->GetLabel(), "Nowak");

    EXPECT_TRUE(panel->SetValue(0));
    EXPECT_EQ(panel->GetValueLabel()->GetLabel(), wxString(52, '_'));
    // Two notices for three calls: setting 5 and setting 0 tell the owner, the failed 6 does not.
    EXPECT_EQ(notices, (std::vector<int>{20002, 20002}));
}

TEST_F(PanelWyboruTest, DisabledOrForeignIdOpensNoChooser)
{
    auto* panel = new OperatorPanel(frame, 20001);
    panel->EnableChoice(false);
    wxCommandEvent click(wxEVT_BUTTON, 20001);
    click.SetEventObject(panel->GetCaptionButton());
    panel->GetCaptionButton()->ProcessWindowEvent(click);

    // The panel with id 300 must let the click pass on, so that the handler bound on the frame
    // gets it.
    auto* foreign = new OperatorPanel(frame, 300);
    bool ownerGotClick = false;
    frame->Bind(
        wxEVT_BUTTON, [&](wxCommandEvent&) { ownerGotClick = true; }, 300);
    wxCommandEvent other(wxEVT_BUTTON, 300);
    other.SetEventObject(foreign->GetCaptionButton());
    foreign->GetCaptionButton()->ProcessWindowEvent(other);
    EXPECT_TRUE(ownerGotClick);
    // Neither click may have sent a command to the engine.
    EXPECT_TRUE(engine.Commands().empty());
}

namespace
{
class CodePanel : public IPanelWyboruKod
{
public:
    explicit CodePanel(wxWindow* parent) : IPanelWyboruKod(parent, 20003) {}
    void BuildCodeCommand(const wxString& code) override
    {
        command = FormatCommand("<FIRMA_ID KOD=\"%s\"/>", code);
    }
    void BuildDisplayText() override
    {
        displayText = query.GetField("NAZWA");
        valueLabel->SetLabel(displayText);
    }
};
} // namespace

TEST_F(PanelWyboruTest, TypedCodeLooksTheRecordUp)
{
    auto* panel = new CodePanel(frame);
    int notices = 0;
    frame->Bind(wxEVT_COMMAND_ENTER, [&](wxCommandEvent&) { ++notices; });
    auto* code = panel->GetCodeField();
    code->SetValue("A123456789");
    engine.Expect("<FIRMA_ID KOD=\"A123456789\"/>", OkData("<FIRMA><NAZWA>Szkoła</NAZWA></FIRMA>"));
    // The lookup starts when the field is left, not while the code is typed, so the test calls the
    // focus handler itself.
    code->OnFocusLeft();
    EXPECT_EQ(panel->GetDisplayText(), "Szkoła");
    EXPECT_EQ(panel->GetCodeText(), "A123456789");
    code->OnFocusLeft(); // same code: nothing sent again
    EXPECT_EQ(engine.Commands().size(), 1u);
    EXPECT_EQ(notices, 1);
    panel->EnableChoice(false);
    // Switching the choice off covers the code field too, not the button alone.
    EXPECT_FALSE(code->IsEnabled());
}
