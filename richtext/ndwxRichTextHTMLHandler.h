// HTML writer over a rich-text buffer: the text sits in one outer table, a
// paragraph is a table row, an indented paragraph a table of its own and a
// bulleted one a list item. Lines end with CR LF.
#pragma once
#include <wx/richtext/richtexthtml.h>

class wxTextOutputStream;

namespace szk
{
class ndwxRichTextHTMLHandler : public wxRichTextHTMLHandler
{
public:
    // Option word: a fragment leaves out the html, head and body elements; a
    // document has them, with the windows-1250 declaration.
    enum
    {
        OPTION_FRAGMENT = 0x80,
        OPTION_DOCUMENT = 0x100
    };

    ndwxRichTextHTMLHandler();

    // Point sizes standing for the HTML font sizes 1 to 7.
    void SetProgramFontSizes();

    // Each tab becomes "&nbsp;" up to the next multiple of width columns,
    // counted from the start of the text.
    static wxString ExpandTabs(const wxString& text, int width);

protected:
    // Writes UTF-8 to the stream; always succeeds.
    bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;

    void BeginParagraph(const wxRichTextAttr& style, wxTextOutputStream& out);
    void EndParagraph(const wxRichTextAttr& style, wxTextOutputStream& out);
    void WriteRun(const wxRichTextAttr& currentStyle, const wxRichTextAttr& paraStyle,
                  const wxRichTextAttr& runStyle, const wxString& text, wxTextOutputStream& out);

    bool inRow = false;
    int tabWidth = 5;
};
} // namespace szk
