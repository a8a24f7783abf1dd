// Key under which the data engine files the printout templates of one kind.
#pragma once
#include <wx/string.h>

namespace szk
{
// Empty for a code that has no key.
wxString PrintTemplateKey(int code);
// Whether a template with the categories (KATEGORIE, comma-separated ids)
// is offered for a category of the path (its ids, comma-separated): always
// when either is empty, else when one of the categories is on the path.
bool TemplateMatchesCategory(const wxString& categories, const wxString& path);
} // namespace szk
