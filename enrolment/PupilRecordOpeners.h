// Openers of the pupil and ward record dialogs: each shows the dialog
// modally and, after OK, the saved record's page in the main window.
#pragma once

class wxWindow;

namespace szk
{
class MainWindowHost;

// A new pupil in TFStudent; the saved client's id, 0 when nothing was saved.
long OpenNewPupilRecord(wxWindow* parent);
// The pupil in TFStudent, unless a learner record window is open already.
void EditPupilRecord(MainWindowHost& host, long clientId);
void OpenNewWardRecord(wxWindow* parent);
void EditWardRecord(MainWindowHost& host, long clientId);
// The pupil's record dialog for the parent is made ahead, hidden, at its
// next idle moment (as after one has closed).
void MakePupilRecordAhead(wxWindow* parent);
} // namespace szk
