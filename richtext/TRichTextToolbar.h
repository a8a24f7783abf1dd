// Formatting toolbar of the rich-text editor: file, clipboard, undo, font
// style, alignment, indent and font tools with images drawn in code.
#pragma once
#include <wx/bitmap.h>
#include <wx/toolbar.h>

namespace szk
{
class TRichTextToolbar : public wxToolBar
{
public:
    enum
    {
        ID_BOLD = 100,
        ID_ITALIC = 101,
        ID_UNDERLINE = 102,
        ID_FONT = 103,
        ID_ALIGN_LEFT = 108,
        ID_ALIGN_CENTRE = 109,
        ID_ALIGN_RIGHT = 110,
        ID_INDENT_MORE = 111,
        ID_INDENT_LESS = 112
    };

    TRichTextToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL | wxTB_FLAT);

    // The image of the tool with that command id (invalid for another id).
    static wxBitmap ToolImage(int id);
};
} // namespace szk
