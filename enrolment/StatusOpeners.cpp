#include "enrolment/StatusOpeners.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "enrolment/TFStatus.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// After a change the record's page is shown again.
template <class Dialog> void RunStatusDialog(MainWindowHost& host, long clientId)
{
    Dialog dialog(host.GetHostWindow(), wxID_ANY, wxEmptyString);
    dialog.BuildActions(clientId);
    if (dialog.ShowModal() != wxID_OK)
        return;
    TEngineQuery page;
    if (page.Execute(FormatCommand("<KLIENT_HDANE ID_KLIENT=\"%ld\"/>", clientId)))
        host.ShowHtml(page.GetText());
}
} // namespace SZK_LOCAL
} // namespace

void OpenPupilStatus(MainWindowHost& host, long clientId)
{
    SZK_LOCAL::RunStatusDialog<TFStatus>(host, clientId);
}

void OpenWardStatus(MainWindowHost& host, long clientId)
{
    SZK_LOCAL::RunStatusDialog<TFStatusWychowanek>(host, clientId);
}

void OpenGuardianStatus(MainWindowHost& host, long clientId)
{
    SZK_LOCAL::RunStatusDialog<TFStatusOpiekun>(host, clientId);
}

void OpenResidentStatus(MainWindowHost& host, long clientId)
{
    SZK_LOCAL::RunStatusDialog<TFStatusMieszkaniec>(host, clientId);
}
} // namespace szk
