// Template texts and field definitions kept in files outside the program:
// windows-1250 both ways; a file that starts with a UTF-8 byte-order mark
// is read as UTF-8. A character windows-1250 lacks is named and refused,
// never written or sent as "?".
#pragma once
#include <string>
#include <wx/string.h>

namespace szk
{
// The text of the file's bytes; false with the reason in error.
bool DecodeTemplateFile(const std::string& bytes, wxString& text, wxString& error);
// The windows-1250 bytes of the text; false with the reason in error.
bool EncodeTemplateFile(const wxString& text, std::string& bytes, wxString& error);

// The same on a file; false with the reason in error (the file unchanged
// when writing was refused).
bool ReadTemplateFile(const wxString& path, wxString& text, wxString& error);
bool WriteTemplateFile(const wxString& path, const wxString& text, wxString& error);

// The element holding a text in a CDATA section, its "]]>" written as
// "<-CEND->".
wxString CdataElement(const wxString& name, const wxString& text);

// The open and save filters of a template text by its format code (1 HTML,
// 4 form, 5 text) and of field definitions.
wxString TemplateTextFileFilter(int format);
wxString TemplateFieldsFileFilter();
} // namespace szk
