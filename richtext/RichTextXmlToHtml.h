// The stored forms of formatted text: the toolkit's rich-text XML (what is
// kept in the database), plain text and the program's HTML.
#pragma once
#include <wx/string.h>

class wxRichTextBuffer;

namespace szk
{
// Reads a stored XML text into the buffer (its previous content is
// replaced). The text is already decoded, so whatever encoding its
// declaration names is ignored. False when the handler cannot read it.
bool LoadRichTextXml(wxRichTextBuffer& buffer, const wxString& xml);
// The buffer's XML form; empty when the handler fails.
wxString SaveRichTextXml(wxRichTextBuffer& buffer);
// The buffer as HTML through the program's writer with the given option
// word (ndwxRichTextHTMLHandler::OPTION_FRAGMENT or OPTION_DOCUMENT).
wxString WriteRichTextHtml(wxRichTextBuffer& buffer, int options);

// The HTML document of a stored XML text; empty for an empty text.
wxString RichTextXmlToHtml(const wxString& xml);
} // namespace szk
