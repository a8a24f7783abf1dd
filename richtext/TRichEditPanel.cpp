/*
 * Builds a rich-text editor with its toolbar in one panel and carries out the toolbar's commands
 * on the editor. A command event reaching the panel is offered to the focused child window first;
 * if that declines, the event table runs the panel's handler, which works on the editor's
 * selection or cursor. Update events take the same route and set the state of the buttons from the
 * editor. Content goes in and out as stored XML, plain text or HTML through the functions of
 * RichTextXmlToHtml.
 */
#include "richtext/TRichEditPanel.h"
#include "richtext/RichTextXmlToHtml.h"
#include "richtext/TRichTextToolbar.h"
#include "richtext/ndwxRichTextHTMLHandler.h"
#include <algorithm>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextformatdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
// Guard of the routing: the event being handed to the focused window, which
// declines it when it climbs back to a panel. Shared by all panels.
bool TRichEditPanelForwarding = false;
// Type and id of the event being forwarded; they mean something only while the guard is set.
wxEventType TRichEditPanelForwardedType = 0;
int TRichEditPanelForwardedId = 0;

// Shared by OnAlign and OnUpdateAlign, so a button applies and reports the same alignment. Left
// has no case of its own and comes from the default.
wxTextAttrAlignment TRichEditPanelAlignment(int id)
{
    switch (id)
    {
    case TRichTextToolbar::ID_ALIGN_CENTRE:
        return wxTEXT_ALIGNMENT_CENTRE;
    case TRichTextToolbar::ID_ALIGN_RIGHT:
        return wxTEXT_ALIGNMENT_RIGHT;
    default:
        return wxTEXT_ALIGNMENT_LEFT;
    }
}
} // namespace

// The formatting commands are paired with an update handler for the same id; a new tool needs its
// entry here in both groups if its state is to follow the text.
wxBEGIN_EVENT_TABLE(TRichEditPanel, wxPanel)
    EVT_MENU(wxID_OPEN, TRichEditPanel::OnOpen)
    EVT_MENU(wxID_SAVEAS, TRichEditPanel::OnSave)
    EVT_MENU(TRichTextToolbar::ID_BOLD, TRichEditPanel::OnBold)
    EVT_MENU(TRichTextToolbar::ID_ITALIC, TRichEditPanel::OnItalic)
    EVT_MENU(TRichTextToolbar::ID_UNDERLINE, TRichEditPanel::OnUnderline)
    EVT_MENU(TRichTextToolbar::ID_ALIGN_LEFT, TRichEditPanel::OnAlign)
    EVT_MENU(TRichTextToolbar::ID_ALIGN_CENTRE, TRichEditPanel::OnAlign)
    EVT_MENU(TRichTextToolbar::ID_ALIGN_RIGHT, TRichEditPanel::OnAlign)
    EVT_MENU(TRichTextToolbar::ID_INDENT_MORE, TRichEditPanel::OnIndentMore)
    EVT_MENU(TRichTextToolbar::ID_INDENT_LESS, TRichEditPanel::OnIndentLess)
    EVT_MENU(TRichTextToolbar::ID_FONT, TRichEditPanel::OnFont)
    EVT_UPDATE_UI(wxID_OPEN, TRichEditPanel::OnUpdateAlways)
    EVT_UPDATE_UI(wxID_SAVEAS, TRichEditPanel::OnUpdateAlways)
    EVT_UPDATE_UI(TRichTextToolbar::ID_INDENT_MORE, TRichEditPanel::OnUpdateAlways)
    EVT_UPDATE_UI(TRichTextToolbar::ID_INDENT_LESS, TRichEditPanel::OnUpdateAlways)
    EVT_UPDATE_UI(TRichTextToolbar::ID_BOLD, TRichEditPanel::OnUpdateBold)
    EVT_UPDATE_UI(TRichTextToolbar::ID_ITALIC, TRichEditPanel::OnUpdateItalic)
    EVT_UPDATE_UI(TRichTextToolbar::ID_UNDERLINE, TRichEditPanel::OnUpdateUnderline)
    EVT_UPDATE_UI(TRichTextToolbar::ID_ALIGN_LEFT, TRichEditPanel::OnUpdateAlign)
    EVT_UPDATE_UI(TRichTextToolbar::ID_ALIGN_CENTRE, TRichEditPanel::OnUpdateAlign)
    EVT_UPDATE_UI(TRichTextToolbar::ID_ALIGN_RIGHT, TRichEditPanel::OnUpdateAlign)
    EVT_UPDATE_UI(TRichTextToolbar::ID_FONT, TRichEditPanel::OnUpdateFont)
    EVT_TEXT_URL(wxID_ANY, TRichEditPanel::OnUrl)
    EVT_RICHTEXT_STYLESHEET_REPLACING(wxID_ANY, TRichEditPanel::OnStyleSheetReplacing)
wxEND_EVENT_TABLE()

TRichEditPanel::TRichEditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
    : wxPanel(parent, id, pos, size, style | wxTAB_TRAVERSAL)
{
    toolbar =
        new TRichTextToolbar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    // wxWANTS_CHARS lets the editor receive keys such as Tab and Enter, which the panel's tab
    // traversal would otherwise use for moving the focus.
    editor = new wxRichTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxVSCROLL | wxHSCROLL | wxNO_BORDER | wxWANTS_CHARS);

    // One column, two rows: only row 1, the editor, grows in height, while the toolbar keeps its
    // own.
    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->Add(toolbar, 0, wxEXPAND | wxBOTTOM, 2);
    grid->Add(editor, 1, wxEXPAND);
    SetSizer(grid);
    grid->SetSizeHints(this);
}

// Routes command events to the focused child before the panel's own table. Example: Bold is
// clicked with the focus in the editor. The event is handed to the editor; if nothing there
// handles it, it climbs through the parents back to this method, which returns false because the
// guard is set. The outer call then passes it to wxPanel, and OnBold runs. Without the guard the
// two windows would hand the event to each other endlessly.
bool TRichEditPanel::ProcessEvent(wxEvent& event)
{
    if (!event.IsCommandEvent() || event.GetEventType() == wxEVT_CHILD_FOCUS)
        return wxPanel::ProcessEvent(event);

    // The forwarded event climbing back from the focused window.
    if (TRichEditPanelForwarding &&
        (event.GetId() == TRichEditPanelForwardedId || event.GetEventType() == TRichEditPanelForwardedType))
        return false;

    TRichEditPanelForwarding = true;
    TRichEditPanelForwardedType = event.GetEventType();
    TRichEditPanelForwardedId = event.GetId();
    bool handled = false;
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && focus != this && IsDescendant(focus))
        handled = focus->GetEventHandler()->ProcessEvent(event);
    // The guard is dropped before the panel's own handlers run, because they may open dialogs
    // whose events have to be routed normally.
    TRichEditPanelForwarding = false;
    TRichEditPanelForwardedType = 0;
    TRichEditPanelForwardedId = 0;
    if (handled)
        return true;
    return wxPanel::ProcessEvent(event);
}

// Brings the control in line with a buffer that was changed behind its back. The layout comes
// before the caret and the scrollbars, since both are computed from laid-out lines. The text then
// counts as unmodified.
void TRichEditPanel::RefreshEditor()
{
    editor->DiscardEdits();
    editor->SetInsertionPoint(0);
    editor->LayoutContent();
    editor->PositionCaret();
    editor->SetupScrollbars(true);
    editor->Refresh(false);
}

// Loads straight into the control's buffer, hence RefreshEditor at the end. An empty text returns
// early and leaves the present content standing.
void TRichEditPanel::SetContentXml(const wxString& text)
{
    if (text.empty())
        return;
    // The focus may be in a nested object, such as a table cell, that the load destroys; it goes
    // back to the buffer itself first, and the selection is dropped for the same reason.
    editor->SetFocusObject(&editor->GetBuffer(), true);
    editor->SelectNone();
    LoadRichTextXml(editor->GetBuffer(), text);
    RefreshEditor();
}

wxString TRichEditPanel::GetContentXml()
{
    return SaveRichTextXml(editor->GetBuffer());
}

void TRichEditPanel::SetPlainText(const wxString& text)
{
    editor->SetValue(text);
}

wxString TRichEditPanel::GetPlainText() const
{
    return editor->GetValue();
}

wxString TRichEditPanel::GetContentHtml()
{
    return WriteRichTextHtml(editor->GetBuffer(), ndwxRichTextHTMLHandler::OPTION_FRAGMENT);
}

wxString TRichEditPanel::GetContentHtmlDocument()
{
    return WriteRichTextHtml(editor->GetBuffer(), ndwxRichTextHTMLHandler::OPTION_DOCUMENT);
}

// An empty path means the dialog was cancelled; filterIndex is then left as the caller set it.
wxString TRichEditPanel::AskOpenPath(const wxString& wildcard, int& filterIndex)
{
    wxFileDialog dialog(this, _(L"Wybierz plik"), wxEmptyString, wxEmptyString, wildcard, wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    filterIndex = dialog.GetFilterIndex();
    return dialog.GetPath();
}

wxString TRichEditPanel::AskSavePath(const wxString& wildcard)
{
    wxFileDialog dialog(this, _(L"Wybierz nazwę pliku"), wxEmptyString, wxEmptyString, wildcard, wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

void TRichEditPanel::OnOpen(wxCommandEvent&)
{
    wxArrayInt types;
    // The array receives one format type for each wildcard entry, in the same order, so the filter
    // index selects the type directly. The all-files entry must therefore stay last: with two
    // loadable formats it has index 2, just outside the array.
    wxString wildcard = wxRichTextBuffer::GetExtWildcard(false, false, &types);
    if (!wildcard.empty())
        wildcard += "|";
    wildcard += _(L"Wszystkie pliki (*.*)|*.*");

    int filter = 0;
    const wxString path = AskOpenPath(wildcard, filter);
    if (path.empty())
        return;
    // Beyond the loadable formats is "Wszystkie pliki": plain text.
    const int type = filter >= 0 && size_t(filter) < types.size() ? types[filter] : int(wxRICHTEXT_TYPE_TEXT);
    wxLogNull quiet;
    editor->LoadFile(path, type);
}

void TRichEditPanel::OnSave(wxCommandEvent&)
{
    const wxString wildcard = wxRichTextBuffer::GetExtWildcard(false, true);
    const wxString path = AskSavePath(wildcard);
    if (path.empty())
        return;
    wxLogNull quiet;
    // With the type left open, the extension of the chosen name decides which handler writes the
    // file.
    editor->SaveFile(path, wxRICHTEXT_TYPE_ANY);
}

void TRichEditPanel::OnBold(wxCommandEvent&)
{
    editor->ApplyBoldToSelection();
}

void TRichEditPanel::OnItalic(wxCommandEvent&)
{
    editor->ApplyItalicToSelection();
}

void TRichEditPanel::OnUnderline(wxCommandEvent&)
{
    editor->ApplyUnderlineToSelection();
}

void TRichEditPanel::OnAlign(wxCommandEvent& event)
{
    editor->ApplyAlignmentToSelection(TRichEditPanelAlignment(event.GetId()));
}

void TRichEditPanel::OnIndentMore(wxCommandEvent&)
{
    ChangeIndent(true);
}

void TRichEditPanel::OnIndentLess(wxCommandEvent&)
{
    ChangeIndent(false);
}

// Reads the indent at the cursor and sets one new value for the whole range, so selected
// paragraphs with different indents end up equal. Nothing happens when the style cannot be read,
// or when less is asked at an indent of 0.
void TRichEditPanel::ChangeIndent(bool more)
{
    const long pos = editor->GetInsertionPoint();
    wxRichTextAttr attr;
    attr.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
    if (!editor->GetStyle(pos, attr))
        return;
    wxRichTextRange range(pos, pos);
    if (editor->HasSelection())
        range = editor->GetSelectionRange();

    // Reducing stops at 0: an indent of half a step becomes 0, not minus half a step.
    const int indent = attr.GetLeftIndent();
    int next;
    if (more)
        next = indent + IndentStep;
    else if (indent > 0)
        next = std::max(0, indent - IndentStep);
    else
        return;
    // The second argument clears the extra indent of a paragraph's following lines. Setting the
    // flags again restricts the change to the indent, as GetStyle may have filled in other
    // attributes.
    attr.SetLeftIndent(next, 0);
    attr.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
    editor->SetStyle(range, attr);
}

// Works on the selection, or on the whole text without one. The dialog starts from the range's
// present style, and only character attributes are written back, so paragraph settings such as
// alignment and indent survive.
void TRichEditPanel::OnFont(wxCommandEvent&)
{
    wxRichTextRange range;
    if (editor->HasSelection())
        range = editor->GetSelectionRange();
    else
        range = wxRichTextRange(0, editor->GetLastPosition() + 1);

    wxRichTextFormattingDialog dialog(wxRICHTEXT_FORMAT_FONT, this, _("Formatting"), wxID_ANY,
                                      wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    dialog.GetStyle(editor, range);
    if (dialog.ShowModal() == wxID_OK)
        dialog.ApplyStyle(editor, range,
                          wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE |
                              wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
}

void TRichEditPanel::OnUpdateAlways(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void TRichEditPanel::OnUpdateBold(wxUpdateUIEvent& event)
{
    event.Check(editor->IsSelectionBold());
}

void TRichEditPanel::OnUpdateItalic(wxUpdateUIEvent& event)
{
    event.Check(editor->IsSelectionItalics());
}

void TRichEditPanel::OnUpdateUnderline(wxUpdateUIEvent& event)
{
    event.Check(editor->IsSelectionUnderlined());
}

// The event's id names the button being asked about, so one handler serves all three.
void TRichEditPanel::OnUpdateAlign(wxUpdateUIEvent& event)
{
    event.Check(editor->IsSelectionAligned(TRichEditPanelAlignment(event.GetId())));
}

void TRichEditPanel::OnUpdateFont(wxUpdateUIEvent& event)
{
    event.Enable(editor->HasSelection());
}

// Shows the link's address in a message box; nothing is opened.
void TRichEditPanel::OnUrl(wxTextUrlEvent& event)
{
    wxMessageBox(event.GetString(), wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
}

// The veto makes the control keep its present style sheet when another is about to replace it.
void TRichEditPanel::OnStyleSheetReplacing(wxRichTextEvent& event)
{
    event.Veto();
}
} // namespace szk
