// The main window's command for a new pupil: the record dialog, the
// simplified new-pupil form or the adult-learner enrolment window, chosen by
// the system option "NowyUczenUproszczone".
#pragma once

class wxWindow;

namespace szk
{
class MainWindowHost;
class TFUczenNowyCos;

enum class NewPupilWindow
{
    RecordDialog,
    SimplifiedForm,
    AdultLearnerWindow,
};

NewPupilWindow ChooseNewPupilWindow();
// Shows the simplified form modally; the saved client's id or 0.
long OpenNewPupilForm(wxWindow* parent);
// Shows the adult-learner enrolment window (not modal) unless a learner
// record window is open already; the new frame or null.
TFUczenNowyCos* OpenAdultLearnerWindow(wxWindow* parent);
void OpenNewPupil(MainWindowHost& host);
} // namespace szk
