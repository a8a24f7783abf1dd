#include "enrolment/PupilRecordOpeners.h"

#include "core/MainWindowHost.h"
#include "enrolment/LearnerRecordInstance.h"
#include "enrolment/TFStudent.h"
#include "enrolment/TFWychowanek.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Shows the dialog (loaded already when it edits) and then the saved record.
void ShowAndOpenPage(TFKlient& dialog, wxWindow* parent, RecordPage page)
{
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (auto* host = dynamic_cast<MainWindowHost*>(parent))
        host->ShowRecordPage(page, dialog.GetClientId());
}
} // namespace SZK_LOCAL
} // namespace

long OpenNewPupilRecord(wxWindow* parent)
{
    TFStudent dialog(parent, wxID_ANY);
    return dialog.ShowModal() == wxID_OK ? dialog.GetClientId() : 0;
}

void EditPupilRecord(MainWindowHost& host, long clientId)
{
    if (clientId == 0 || FocusOpenLearnerRecord())
        return;
    TFStudent dialog(host.GetHostWindow(), wxID_ANY);
    dialog.SetName(EditedLearnerWindowName);
    if (dialog.LoadClient(clientId))
        SZK_LOCAL::ShowAndOpenPage(dialog, host.GetHostWindow(), RecordPage::Pupil);
}

void OpenNewWardRecord(wxWindow* parent)
{
    TFWychowanek dialog(parent, wxID_ANY);
    SZK_LOCAL::ShowAndOpenPage(dialog, parent, RecordPage::Ward);
}

void EditWardRecord(MainWindowHost& host, long clientId)
{
    if (clientId == 0)
        return;
    TFWychowanek dialog(host.GetHostWindow(), wxID_ANY);
    if (dialog.LoadClient(clientId))
        SZK_LOCAL::ShowAndOpenPage(dialog, host.GetHostWindow(), RecordPage::Ward);
}
} // namespace szk
