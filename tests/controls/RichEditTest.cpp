/*
 * Drives a rich text editor panel by sending its toolbar the events that a click would cause, then
 * reads back text styles and tool states. A click changes the text, but tool states are refreshed
 * by a separate update pass, so tests call UpdateTools before looking at the toolbar. Modal
 * dialogs are answered by wxTEST_DIALOG expectations, and file dialogs by a panel subclass that
 * overrides the two questions for a path. The last test checks the dialog that wraps an editor.
 */
#include "controls/TRichEditField.h"
#include "controls/TRichTextDlg.h"
#include "richtext/TRichEditPanel.h"
#include "richtext/TRichTextToolbar.h"
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextformatdlg.h>
#include <wx/richtext/richtextxml.h>
#include <wx/testing.h>

using namespace szk;

namespace
{
// Builds a new frame and panel for each test. The control and toolbar pointers are borrowed from
// the panel, and destroying the frame takes all of them down, so nothing may use them after
// TearDown.
class RichEditPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "test", wxDefaultPosition, wxSize(600, 400));
        panel = new TRichEditPanel(frame, -1, wxDefaultPosition, wxDefaultSize, 0);
        frame->Show();
        ctrl = panel->GetRichTextCtrl();
        toolbar = panel->GetRichTextToolbar();
    }
    void TearDown() override { frame->Destroy(); }

    // A tool click as the toolbar sends it.
    bool Click(int id)
    {
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(toolbar);
        // A real click on a check tool reports the state after the click, so the event carries the
        // opposite of the current one. Sending the event does not flip the tool itself; that waits
        // for UpdateTools.
        event.SetInt(toolbar->GetToolState(id) ? 0 : 1);
        return toolbar->GetEventHandler()->ProcessEvent(event);
    }

    // Runs the pass that wxWidgets normally does in idle time: the toolbar sends an update event
    // for its tools, and the handlers set their checked and enabled states.
    void UpdateTools() { toolbar->UpdateWindowUI(wxUPDATE_UI_NONE); }

    int LeftIndentAt(long pos)
    {
        wxRichTextAttr attr;
        // The flag limits the query to the left indent. wxWidgets measures it in tenths of a
        // millimetre, so 100 is one centimetre.
        attr.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
        EXPECT_TRUE(ctrl->GetStyle(pos, attr));
        return attr.GetLeftIndent();
    }

    wxFrame* frame = nullptr;
    TRichEditPanel* panel = nullptr;
    wxRichTextCtrl* ctrl = nullptr;
    TRichTextToolbar* toolbar = nullptr;
};
} // namespace

TEST_F(RichEditPanel, ToolbarHoldsTheToolsInOrder)
{
    struct Tool
    {
        int id;
        const wchar_t* tooltip;
        wxItemKind kind;
        int height;
    };
    const Tool tools[] = {
        {wxID_OPEN, L"Otwórz", wxITEM_NORMAL, 15},      {wxID_SAVEAS, L"Zapisz", wxITEM_NORMAL, 15},
        {wxID_CUT, L"Wytnij", wxITEM_NORMAL, 15},       {wxID_COPY, L"Kopiuj", wxITEM_NORMAL, 15},
        {wxID_PASTE, L"Wklej", wxITEM_NORMAL, 16},      {wxID_UNDO, L"Cofnij", wxITEM_NORMAL, 16},
        {wxID_REDO, L"Przywróć", wxITEM_NORMAL, 16},    {100, L"Pogrubienie", wxITEM_CHECK, 16},
        {101, L"Pochylenie", wxITEM_CHECK, 16},         {102, L"Podkreślenie", wxITEM_CHECK, 16},
        {108, L"Wyrównaj do lewej", wxITEM_CHECK, 16},  {109, L"Centruj", wxITEM_CHECK, 16},
        {110, L"Wyrównaj do prawej", wxITEM_CHECK, 16}, {112, L"Zmniejsz wcięcie", wxITEM_NORMAL, 16},
        {111, L"Zwiększ wcięcie", wxITEM_NORMAL, 16},   {103, L"Czcionka", wxITEM_NORMAL, 16},
    };
    // Indexes into tools: a separator follows the tool with that index, so 1 means after Zapisz
    // and 4 after Wklej.
    const size_t separatorsAfter[] = {1, 4, 6, 9, 12, 14};
    size_t next = 0, separators = 0;
    for (size_t pos = 0; pos < toolbar->GetToolsCount(); ++pos)
    {
        const wxToolBarToolBase* tool = toolbar->GetToolByPos(int(pos));
        if (tool->IsSeparator())
        {
            // Stops before the array is read out of range if the toolbar has more separators than
            // listed.
            ASSERT_LT(separators, std::size(separatorsAfter));
            // next already points at the tool to come, so next - 1 is the one just passed.
            EXPECT_EQ(separatorsAfter[separators], next - 1);
            ++separators;
            continue;
        }
        ASSERT_LT(next, std::size(tools));
        const Tool& want = tools[next++];
        EXPECT_EQ(want.id, tool->GetId());
        EXPECT_EQ(wxString(want.tooltip), tool->GetShortHelp());
        EXPECT_EQ(want.kind, tool->GetKind());
        EXPECT_EQ(wxSize(16, want.height), tool->GetNormalBitmap().GetSize()) << want.id;
        EXPECT_TRUE(tool->GetLongHelp().empty());
    }
    // The loop notices extra or misplaced entries, but missing ones at the end show only in these
    // totals.
    EXPECT_EQ(std::size(tools), next);
    EXPECT_EQ(std::size(separatorsAfter), separators);
}

// Bold is a toggle, so a command handled twice would cancel itself out. Finding the selection bold
// after one click therefore also proves that it was handled a single time.
TEST_F(RichEditPanel, BoldToolTogglesTheSelectionOnce)
{
    ctrl->SetValue("jeden dwa");
    ctrl->SetSelection(0, 5);
    EXPECT_TRUE(Click(TRichTextToolbar::ID_BOLD));
    EXPECT_TRUE(ctrl->IsSelectionBold());
    wxRichTextAttr attr;
    // Position 7 lies in "dwa", outside the selected "jeden", so the style must not have spread
    // there.
    ASSERT_TRUE(ctrl->GetStyle(7, attr));
    EXPECT_NE(wxFONTWEIGHT_BOLD, attr.GetFontWeight());
    UpdateTools();
    EXPECT_TRUE(toolbar->GetToolState(TRichTextToolbar::ID_BOLD));

    EXPECT_TRUE(Click(TRichTextToolbar::ID_BOLD));
    EXPECT_FALSE(ctrl->IsSelectionBold());
    UpdateTools();
    EXPECT_FALSE(toolbar->GetToolState(TRichTextToolbar::ID_BOLD));

    // Also while the control has the focus the command reaches the panel once.
    ctrl->SetFocus();
    EXPECT_TRUE(Click(TRichTextToolbar::ID_BOLD));
    EXPECT_TRUE(ctrl->IsSelectionBold());
}

TEST_F(RichEditPanel, StyleToolsFollowTheSelection)
{
    ctrl->SetValue("jeden dwa");
    ctrl->SetSelection(0, 5);
    Click(TRichTextToolbar::ID_ITALIC);
    Click(TRichTextToolbar::ID_UNDERLINE);
    Click(TRichTextToolbar::ID_ALIGN_RIGHT);
    UpdateTools();
    EXPECT_TRUE(toolbar->GetToolState(TRichTextToolbar::ID_ITALIC));
    EXPECT_TRUE(toolbar->GetToolState(TRichTextToolbar::ID_UNDERLINE));
    EXPECT_TRUE(toolbar->GetToolState(TRichTextToolbar::ID_ALIGN_RIGHT));
    EXPECT_FALSE(toolbar->GetToolState(TRichTextToolbar::ID_ALIGN_LEFT));
    EXPECT_FALSE(toolbar->GetToolState(TRichTextToolbar::ID_BOLD));
    EXPECT_TRUE(toolbar->GetToolEnabled(TRichTextToolbar::ID_FONT));

    // Italic belongs to characters and alignment to the paragraph. Both words share one paragraph,
    // so selecting "dwa" clears the italic tool while the right alignment stays checked.
    ctrl->SetSelection(6, 9);
    UpdateTools();
    EXPECT_FALSE(toolbar->GetToolState(TRichTextToolbar::ID_ITALIC));
    EXPECT_TRUE(toolbar->GetToolState(TRichTextToolbar::ID_ALIGN_RIGHT));

    Click(TRichTextToolbar::ID_ALIGN_CENTRE);
    UpdateTools();
    EXPECT_TRUE(toolbar->GetToolState(TRichTextToolbar::ID_ALIGN_CENTRE));
    EXPECT_FALSE(toolbar->GetToolState(TRichTextToolbar::ID_ALIGN_RIGHT));

    // The font tool needs selected text; indenting works on the paragraph at the caret and opening
    // a file needs neither, so those stay enabled.
    ctrl->SelectNone();
    UpdateTools();
    EXPECT_FALSE(toolbar->GetToolEnabled(TRichTextToolbar::ID_FONT));
    EXPECT_TRUE(toolbar->GetToolEnabled(TRichTextToolbar::ID_INDENT_MORE));
    EXPECT_TRUE(toolbar->GetToolEnabled(wxID_OPEN));
}

TEST_F(RichEditPanel, IndentSteps)
{
    ctrl->SetValue("akapit");
    ctrl->SetInsertionPoint(2);
    const int more = TRichTextToolbar::ID_INDENT_MORE;
    const int less = TRichTextToolbar::ID_INDENT_LESS;
    // Each step moves the indent by 100: 0, 100, 200, 100, 0. The last step tries to go below zero
    // and must stay at 0.
    const struct
    {
        int tool;
        int indent;
    } steps[] = {{more, 100}, {more, 200}, {less, 100}, {less, 0}, {less, 0}};
    for (const auto& step : steps)
    {
        Click(step.tool);
        EXPECT_EQ(step.indent, LeftIndentAt(2));
    }

    // An indent that is not a multiple of the step: 50 less 100 would be -50, so it stops at 0.
    // The sub-indent of 30 has to be cleared along with it.
    wxRichTextAttr half;
    half.SetLeftIndent(50, 30);
    ctrl->SetStyle(0, 6, half);
    ASSERT_EQ(50, LeftIndentAt(2));
    Click(less);
    EXPECT_EQ(0, LeftIndentAt(2));
    wxRichTextAttr attr;
    ASSERT_TRUE(ctrl->GetStyle(2, attr));
    EXPECT_EQ(0, attr.GetLeftSubIndent());
}

TEST_F(RichEditPanel, IndentAppliesToTheSelectedParagraphs)
{
    ctrl->SetValue("jeden\ndwa\ntrzy");
    // The range 1 to 8 begins inside "jeden" and ends inside "dwa". Paragraphs touched only in
    // part are indented whole, while "trzy", which starts at 10, is left alone.
    ctrl->SetSelection(1, 8);
    Click(TRichTextToolbar::ID_INDENT_MORE);
    EXPECT_EQ(100, LeftIndentAt(1));
    EXPECT_EQ(100, LeftIndentAt(7));
    EXPECT_EQ(0, LeftIndentAt(11));
}

TEST_F(RichEditPanel, EditToolsReachTheFocusedControl)
{
    ctrl->SetFocus();
    // Focus changes may arrive only as events, so they are processed before the check. Without
    // focus the undo command would have no target, and the test is skipped instead of failing.
    wxYield();
    if (wxWindow::FindFocus() != ctrl)
        GTEST_SKIP() << "no keyboard focus in this display";
    ctrl->WriteText("abc");
    ASSERT_TRUE(ctrl->CanUndo());
    UpdateTools();
    EXPECT_TRUE(toolbar->GetToolEnabled(wxID_UNDO));
    EXPECT_TRUE(Click(wxID_UNDO));
    EXPECT_EQ("", ctrl->GetValue());
}

namespace
{
// The formatting dialog given a bold font, then confirmed or cancelled.
class ChooseBoldFont : public wxExpectModalBase<wxRichTextFormattingDialog>
{
public:
    explicit ChooseBoldFont(int answer = wxID_OK) : answer(answer) {}

protected:
    // Called by wxWidgets in place of showing the dialog; the returned value becomes the result of
    // ShowModal. Bold is set even when the answer is cancel, so that case proves the edited
    // attributes are dropped.
    int OnInvoked(wxRichTextFormattingDialog* dialog) const override
    {
        EXPECT_EQ("Formatting", dialog->GetTitle());
        dialog->GetAttributes().SetFontWeight(wxFONTWEIGHT_BOLD);
        return answer;
    }
    int answer;
};
} // namespace

TEST_F(RichEditPanel, FontDialogAppliesToTheSelectionOnly)
{
    ctrl->SetValue("jeden dwa");
    ctrl->SetSelection(6, 9);
    wxTEST_DIALOG(Click(TRichTextToolbar::ID_FONT), ChooseBoldFont());
    // Selects the same range again, because IsSelectionBold answers for the current selection.
    ctrl->SetSelection(6, 9);
    EXPECT_TRUE(ctrl->IsSelectionBold());
    ctrl->SetSelection(0, 5);
    EXPECT_FALSE(ctrl->IsSelectionBold());

    // Cancelled: nothing changes.
    wxTEST_DIALOG(Click(TRichTextToolbar::ID_FONT), ChooseBoldFont(wxID_CANCEL));
    EXPECT_FALSE(ctrl->IsSelectionBold());
}

TEST_F(RichEditPanel, LinkClickShowsTheTarget)
{
    // The link event is made by hand: the range 0 to 3 stands for the clicked text and the string
    // holds the target. A left button release is what counts as the click.
    wxMouseEvent mouse(wxEVT_LEFT_UP);
    wxTextUrlEvent url(ctrl->GetId(), mouse, 0, 3);
    url.SetString("https://example.org/a");
    url.SetEventObject(ctrl);
    wxTEST_DIALOG(ctrl->GetEventHandler()->ProcessEvent(url),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("link target"));
}

TEST_F(RichEditPanel, StyleSheetReplacementIsVetoed)
{
    wxRichTextEvent event(wxEVT_RICHTEXT_STYLESHEET_REPLACING, ctrl->GetId());
    // The event can be vetoed, and IsAllowed turns false only if a handler refused it.
    event.SetEventObject(ctrl);
    ctrl->GetEventHandler()->ProcessEvent(event);
    EXPECT_FALSE(event.IsAllowed());
}

namespace
{
// File dialogs answered by the test.
class ScriptedFilesPanel : public TRichEditPanel
{
public:
    using TRichEditPanel::TRichEditPanel;
    // The answer to both file questions. An empty path plays the part of a cancelled dialog.
    wxString path;
    int filter = 0;
    // Keep the wildcards the panel asked with, so a test can check them after the click.
    wxString openWildcard, saveWildcard;

protected:
    wxString AskOpenPath(const wxString& wildcard, int& filterIndex) override
    {
        openWildcard = wildcard;
        // The index is an output, like the filter a user picks in the list, counted from 0.
        filterIndex = filter;
        return path;
    }
    wxString AskSavePath(const wxString& wildcard) override
    {
        saveWildcard = wildcard;
        return path;
    }
};

// Like Click of the fixture, but for a panel the test made itself. It sets no checked state, which
// the open and save tools do not need.
bool ClickTool(TRichEditPanel* panel, int id)
{
    wxToolBar* toolbar = panel->GetRichTextToolbar();
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(toolbar);
    return toolbar->GetEventHandler()->ProcessEvent(event);
}
} // namespace

TEST_F(RichEditPanel, SaveAndOpenFiles)
{
    auto* files = new ScriptedFilesPanel(frame);
    wxRichTextCtrl* editor = files->GetRichTextCtrl();
    const wxString path = wxFileName::CreateTempFileName("richedit") + ".txt";
    editor->SetValue("zapisany tekst");
    files->path = path;
    EXPECT_TRUE(ClickTool(files, wxID_SAVEAS));
    // The toolkit names the text format (in Polish).
    EXPECT_EQ(wxRichTextBuffer::GetExtWildcard(false, true), files->saveWildcard);
    EXPECT_TRUE(files->saveWildcard.EndsWith("(*.txt)|*.txt")) << files->saveWildcard;
    wxString saved;
    // Reads the file directly instead of through the editor, so a fault shared by saving and
    // loading cannot hide.
    ASSERT_TRUE(wxFFile(path).ReadAll(&saved, wxConvUTF8));
    EXPECT_TRUE(saved.Contains("zapisany tekst")) << saved;

    // Different text first, otherwise the reload below would pass even if opening did nothing.
    editor->SetValue("inny");
    EXPECT_TRUE(ClickTool(files, wxID_OPEN));
    EXPECT_EQ(files->saveWildcard + wxString::FromUTF8("|Wszystkie pliki (*.*)|*.*"), files->openWildcard);
    EXPECT_EQ("zapisany tekst", editor->GetValue());

    // A cancelled dialog or a failing file changes nothing and says nothing.
    files->path.clear();
    ClickTool(files, wxID_OPEN);
    EXPECT_EQ("zapisany tekst", editor->GetValue());
    files->path = "/nonexistent/dir/x.txt";
    ClickTool(files, wxID_SAVEAS);
    wxRemoveFile(path);
}

TEST_F(RichEditPanel, AllFilesFilterOpensPlainText)
{
    // With a second loadable format the filter past the list is plain text.
    wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler("XML", "xml", wxRICHTEXT_TYPE_XML));
    auto* files = new ScriptedFilesPanel(frame);
    files->GetRichTextCtrl()->SetValue("akapit");
    const wxString path = wxFileName::CreateTempFileName("richedit") + ".xml";
    ASSERT_TRUE(files->GetRichTextCtrl()->SaveFile(path, wxRICHTEXT_TYPE_XML));
    files->path = path;
    // The filters are text at 0, XML at 1 and all files at 2. Index 2 lies past the two loadable
    // formats, so the XML source itself is shown; index 1 parses the same file back to "akapit".
    files->filter = 2;
    ClickTool(files, wxID_OPEN);
    const wxString shown = files->GetRichTextCtrl()->GetValue();
    files->filter = 1;
    ClickTool(files, wxID_OPEN);
    const wxString loaded = files->GetRichTextCtrl()->GetValue();
    // The handler list is shared by the whole process. Left in place, the XML entry would change
    // the wildcards that SaveAndOpenFiles expects to end with the text format.
    wxRichTextBuffer::RemoveHandler("XML");
    wxRemoveFile(path);
    EXPECT_TRUE(shown.StartsWith("<?xml")) << shown;
    EXPECT_EQ("akapit", loaded);
}

TEST(RichTextDlg, TitleSizeAndEditor)
{
    // The dialog does not take these arguments as given: the empty title becomes "dialog_4", the
    // default size becomes 640 by 480, and the resize border gives way to the default dialog
    // style.
    TRichTextDlg* dialog =
        new TRichTextDlg(nullptr, -1, "", wxDefaultPosition, wxDefaultSize, wxRESIZE_BORDER);
    EXPECT_EQ("dialog_4", dialog->GetTitle());
    EXPECT_EQ(wxSize(640, 480), dialog->GetSize());
    // The tab traversal bit is masked out, so the comparison holds whether or not it is set on the
    // dialog.
    EXPECT_EQ(long(wxDEFAULT_DIALOG_STYLE), dialog->GetWindowStyleFlag() & ~long(wxTAB_TRAVERSAL));
    ASSERT_NE(nullptr, dialog->GetEditor());
    EXPECT_NE(0, dialog->GetEditor()->GetWindowStyleFlag() & wxTAB_TRAVERSAL);
    dialog->Destroy();
}
