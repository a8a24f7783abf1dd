// The main window's command for a new pupil: the record dialog, the
// simplified new-pupil form or the adult-learner enrolment window, chosen by
// the system option "NowyUczenUproszczone".
#pragma once

class wxWindow;

namespace szk
{
class MainWindowHost;
class TFUczenNowyCos;
struct WebEnrolmentImport;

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
// The adult-learner window of "Nowy" is made ahead for the parent at its
// next idle moment when "Nowy" opens it (nothing otherwise).
void MakeNewLearnerWindowAhead(wxWindow* parent);
// The adult-learner window filled from a web enrolment's details (not
// modal); false when it was not opened (a learner window is open already,
// the document types failed).
bool OpenAdultLearnerForWebEnrolment(wxWindow* parent, const WebEnrolmentImport& import);
} // namespace szk
