#include "enrolment/CaseOpeners.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "enrolment/TFSprawa.h"
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The list of the filter chosen, in the current page; kept as the page's
// command when its links change cases.
void RunCaseList(MainWindowHost& host, long clientId, const wxString& mode, bool store)
{
    TFSprawaLista dialog(host.GetHostWindow(), wxID_ANY, wxEmptyString);
    dialog.SetMode(mode);
    dialog.SetClientId(clientId);
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (store)
        host.SetStoredPageCommand(dialog.GetCommand());
    TEngineQuery query;
    if (query.Execute(dialog.GetCommand()))
        host.ShowHtml(query.GetText());
}
} // namespace SZK_LOCAL
} // namespace

void NewCaseCommand(MainWindowHost& host, long clientId)
{
    TFSprawa dialog(host.GetHostWindow(), wxID_ANY, wxEmptyString);
    dialog.SetClientId(clientId);
    dialog.ShowModal();
}

void ManageCasesCommand(MainWindowHost& host, long clientId)
{
    SZK_LOCAL::RunCaseList(host, clientId, "ZARZADZAJ", true);
}

void CaseListCommand(MainWindowHost& host, long clientId)
{
    SZK_LOCAL::RunCaseList(host, clientId, "LISTA", false);
}

void CaseReportCommand(MainWindowHost& host)
{
    SZK_LOCAL::RunCaseList(host, 0, "RAPORT", false);
}

void EditCase(MainWindowHost& host, long caseId)
{
    if (caseId == 0)
        return;
    TFSprawa dialog(host.GetHostWindow(), wxID_ANY, wxEmptyString);
    // A case that cannot be read is not opened (a save would make a new one).
    if (!dialog.Load(caseId))
        return;
    if (dialog.ShowModal() == wxID_OK)
        host.RunStoredCommand();
}

void DeleteCase(MainWindowHost& host, long caseId)
{
    if (caseId == 0)
        return;
    if (wxMessageBox(_(L"Czy skasować dane wybranej sprawy?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     host.GetHostWindow()) != wxYES)
        return;
    TEngineQuery query;
    if (query.ExecuteWrite(
            FormatCommand("<SPRAWA TYP_AKCJI=\"ZAPIS\"><SPRAWA_USUN ID_SPRAWA=\"%ld\"/></SPRAWA>", caseId)))
        host.RunStoredCommand();
}
} // namespace szk
