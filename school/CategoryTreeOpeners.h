// Openers of the category tree dialogs, called from the main window's menu.
#pragma once

class wxWindow;

namespace szk
{
// "Grupa/Lista kierunków/grup": the tree of directions and groups as its
// editor, shown modally.
void OpenGroupTreeEditor(wxWindow* parent);
// "Ustawienia/Lista przedmiotów": the subject tree as its editor.
void OpenSubjectList(wxWindow* parent);
// The subject tree as a chooser; the chosen subject's id, 0 when none.
long ChooseSubject(wxWindow* parent);
// "Ustawienia/Lista przedmiotów nieaktywnych": the inactive subjects, read
// only.
void OpenInactiveSubjectList(wxWindow* parent);
} // namespace szk
