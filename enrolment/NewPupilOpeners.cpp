#include "enrolment/NewPupilOpeners.h"

#include "core/EngineExecute.h"
#include "core/MainWindowHost.h"
#include "core/TOptions.h"
#include "enrolment/PupilRecordOpeners.h"
#include "enrolment/TFUczenNowy.h"

namespace szk
{
NewPupilWindow ChooseNewPupilWindow()
{
    if (!ReadBoolField(SystemOptions, "NowyUczenUproszczone"))
        return NewPupilWindow::RecordDialog;
    // The adult-learner window works through the second engine library,
    // which is not loaded yet; without it the simplified form serves.
    if (IsSecondEngineLoaded())
        return NewPupilWindow::None;
    return NewPupilWindow::SimplifiedForm;
}

long OpenNewPupilForm(wxWindow* parent)
{
    TFUczenNowy form(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE);
    if (form.ShowModal() != 5100)
        return 0;
    return form.GetClientId();
}

void OpenNewPupil(MainWindowHost& host)
{
    long clientId = 0;
    switch (ChooseNewPupilWindow())
    {
    case NewPupilWindow::RecordDialog:
        clientId = OpenNewPupilRecord(host.GetHostWindow());
        break;
    case NewPupilWindow::SimplifiedForm:
        clientId = OpenNewPupilForm(host.GetHostWindow());
        break;
    case NewPupilWindow::AdultLearnerWindow:
    case NewPupilWindow::None:
        return;
    }
    if (clientId > 0)
        host.ShowRecordPage(RecordPage::Pupil, clientId);
}
} // namespace szk
