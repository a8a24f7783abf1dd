// A user template run from its side-tree item for the record now shown.
#pragma once
#include <wx/string.h>

namespace szk
{
class MainWindowHost;

// The record a template of the kind key is printed for: the current one of
// its kind, or -1 for kinds that belong to no record.
long TemplateRecordFor(const MainWindowHost& host, const wxString& key);
// Reads the template and prints it for that record; false when nothing was
// shown or printed.
bool RunRecordTemplate(MainWindowHost& host, long templateId);
} // namespace szk
