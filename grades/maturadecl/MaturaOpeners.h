// Openers of the matura windows and pages for the main window's commands.
#pragma once

class wxWindow;

namespace szk
{
class MainWindowHost;

// "Ustawienia/Przedmioty do wyboru na maturze".
void OpenMaturaSubjects(wxWindow* parent);
// The pupil's declaration form; its page is shown after it closes.
void OpenMaturaDeclaration(MainWindowHost& host, long pupilId);
void ShowMaturaDeclarationPage(MainWindowHost& host, long pupilId);
// The declarations of the category's pupils (0: every pupil).
void ShowMaturaDeclarationList(MainWindowHost& host, long categoryId);
} // namespace szk
