// The formatted-text editor's library (libszkrichtext.so), which the client
// opens the first time it makes an editor or writes a stored text as HTML:
// the toolkit's rich-text library and its relocations stay out of the start.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
// The editor is a TRichEditPanel made by the library, seen as a window.
struct RichTextModule
{
    wxWindow* (*createEditor)(wxWindow* parent);
    void (*setContentXml)(wxWindow* editor, const wxString& text);
    wxString (*getContentXml)(wxWindow* editor);
    void (*setPlainText)(wxWindow* editor, const wxString& text);
    wxString (*getPlainText)(wxWindow* editor);
    wxString (*getContentHtml)(wxWindow* editor);
    wxString (*xmlToHtml)(const wxString& xml);
};
} // namespace szk

// The library's one entry point.
extern "C" __attribute__((visibility("default"))) const szk::RichTextModule* SzkRichTextModule();
