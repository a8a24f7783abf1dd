// The save-file question of the program's save commands: the file the
// operator chose, named with the extension of the file type chosen when
// the typed name has none (the type then decides what is written).
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
// "Zapisz jako..." with the types of wildcard ("opis (*.html)|*.html|...");
// empty when cancelled, or when the name completed with its extension is an
// existing file the operator would not replace.
wxString AskSaveFilePath(wxWindow* parent, const wxString& wildcard);

// True when path is the name the save question asked about, names no
// existing file, or the operator agrees to replace it.
bool MayReplaceFile(wxWindow* parent, const wxString& asked, const wxString& path);

// The path with the extension of the type at index of wildcard when its
// name has none; unchanged when it has one or the type names none.
wxString PathWithTypeExtension(const wxString& path, const wxString& wildcard, int index);
} // namespace szk
