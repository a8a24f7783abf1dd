// Key under which the data engine files the printout templates of one kind.
#pragma once
#include <wx/string.h>

namespace szk
{
// Empty for a code that has no key.
wxString PrintTemplateKey(int code);
} // namespace szk
