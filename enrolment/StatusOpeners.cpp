#include "enrolment/StatusOpeners.h"
#include "core/MainWindowHost.h"
#include "core/StatusChangeReviewHook.h"
#include "enrolment/TFStatus.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// After a change the record's page is shown again, with its header strip
// and side-tree branch; a learner's is then reviewed (the instalment schedule).
template <class Dialog>
void RunStatusDialog(MainWindowHost& host, long clientId, RecordPage page, bool review = false)
{
    Dialog dialog(host.GetHostWindow(), wxID_ANY, wxEmptyString);
    dialog.BuildActions(clientId);
    if (dialog.ShowModal() != wxID_OK)
        return;
    host.ShowRecordPage(page, clientId);
    if (review)
        ReviewAfterStatusChange(host, clientId);
}
} // namespace SZK_LOCAL
} // namespace

void OpenPupilStatus(MainWindowHost& host, long clientId)
{
    SZK_LOCAL::RunStatusDialog<TFStatus>(host, clientId, RecordPage::Pupil, true);
}

void OpenWardStatus(MainWindowHost& host, long clientId)
{
    SZK_LOCAL::RunStatusDialog<TFStatusWychowanek>(host, clientId, RecordPage::Ward, true);
}

void OpenGuardianStatus(MainWindowHost& host, long clientId)
{
    SZK_LOCAL::RunStatusDialog<TFStatusOpiekun>(host, clientId, RecordPage::Guardian);
}

void OpenResidentStatus(MainWindowHost& host, long clientId)
{
    SZK_LOCAL::RunStatusDialog<TFStatusMieszkaniec>(host, clientId, RecordPage::Resident);
}
} // namespace szk
