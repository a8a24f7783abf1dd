// "Do pliku" of the server tools' lists: the file's format follows the last
// three letters of the chosen name.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
class TListModel;

enum class ListFileFormat
{
    Html,
    Text,
    Xml,
};

// "txt" gives text, "xml" (when offered) the SQL_RESULT document, anything
// else an HTML page; the letters compare exactly.
ListFileFormat ListFileFormatOf(const wxString& path, bool xmlOffered);
// The list in that format, as the program's 8-bit text; false when the file
// could not be written.
bool WriteListFile(const wxString& path, const TListModel& model, bool xmlOffered);
// Asks for the file and writes it; false on cancel or failure.
bool SaveListToFile(wxWindow* parent, const TListModel& model, bool xmlOffered);
} // namespace szk
