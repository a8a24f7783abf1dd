// Editor of formatted text as the windows hold it: a panel around the editor
// of the formatted-text library (richtext/TRichEditPanel), which is opened
// the first time an editor is made. Without the library the field keeps the
// text it was given, so that saving a record does not empty its text.
#pragma once
#include <wx/panel.h>

namespace szk
{
class TRichEditField : public wxPanel
{
public:
    TRichEditField(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);
    // A field on a page the user may never turn to: the editor is made by
    // MakeEditor (when the page is shown) or by the first call that needs
    // it; until then the stored XML given is kept and answered as it is.
    struct OnFirstNeed
    {
    };
    TRichEditField(wxWindow* parent, OnFirstNeed);
    // Makes the editor now (once), with the text kept meanwhile.
    void MakeEditor();

    // Stored XML form; an empty text keeps the editor's content.
    void SetContentXml(const wxString& text);
    wxString GetContentXml();
    void SetPlainText(const wxString& text);
    wxString GetPlainText() const;
    // HTML without the html, head and body elements.
    wxString GetContentHtml();

    // The library's editor (a TRichEditPanel); null without the library.
    wxWindow* GetEditorWindow() const { return editor; }

private:
    // The editor made when the field needs it (const callers too).
    void NeedEditor() const;

    wxWindow* editor = nullptr;
    bool editorMade = false;
    // The text given while there is no editor.
    wxString keptXml, keptPlain;
};

// The HTML document of a stored XML text; empty for an empty text or
// without the library.
wxString FormattedTextToHtml(const wxString& xml);
// Unloads the formatted-text library at the program's end, when no editor
// is left: its toolkit modules end with it.
void UnloadRichTextLibrary();
} // namespace szk
