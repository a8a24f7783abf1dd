// The template language for authors, as the template editor's "Pomoc" page
// shows it beside the template's own help text.
#pragma once
#include <wx/string.h>

namespace szk
{
// An HTML page describing the marks, expressions and functions.
wxString TemplateSyntaxHtml();
} // namespace szk
