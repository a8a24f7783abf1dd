// The captions of the engine's fields, written once: what a list, grid or
// report header shows for a field its window gives no caption of its own.
#pragma once
#include <wx/string.h>

namespace szk
{
// The field's caption: its Polish name from the table, or, for a field the
// table does not know, the name as words ("KOD_KRAJU": "Kod kraju").
wxString FieldCaption(const wxString& field);
// Whether a header text is a field name (upper-case letters, digits and
// underscores, "_ID" too) rather than a caption; acronyms such as "NIP" are captions.
bool IsFieldName(const wxString& text);
} // namespace szk
