// Formatted text written by an operator (the editor's HTML) placed inside a
// page the engine builds for other operators.
#pragma once

#include <string>
#include <string_view>

namespace szk::engine
{

// The text's formatting kept (fonts, bold, paragraphs, lists, tables, line
// breaks) and everything else dropped: links stay only for http, https and
// mailto addresses (never the program's own page links), images only when
// embedded, the document's head, scripts and styles go with their content,
// other tags go but their text stays. Attributes are rewritten quoted and
// escaped; a stray "<" becomes text.
std::string SafeStoredHtml(std::string_view html);

} // namespace szk::engine
