#include "reports/sio/SioReportOpeners.h"

#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/MainWindowHost.h"
#include "reports/sio/SioReportPage.h"
#include "reports/sio/SioTeachersPage.h"
#include "reports/sio/TFRapSio.h"

#include <wx/intl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The engine starts on the report while its page is made and painted; the
// page's background run takes that call over.
void SendAhead(const wxString& command)
{
    if (MainEngineAdapter)
        MainEngineAdapter->FetchAhead(command, true);
}

void ShowPupils(MainWindowHost& host, long group)
{
    TFRapSio dialog(host.GetHostWindow());
    dialog.SetGroupId(group);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The page is on the screen before the report is made.
    const wxString command = dialog.BuildCommand();
    SendAhead(command);
    host.ShowNewPageFirst(
        _("Raport SIO-uczniowie"), [](wxWindow* notebook) { return new SioReportPage(notebook); },
        [&command](wxWindow* page)
        { return static_cast<SioReportPage*>(page)->Fill(command) == TProgressStrip::Outcome::Done; });
}

void ShowTeachers(MainWindowHost& host, long group)
{
    // The page's HTML is made by the page when it is printed or saved.
    const wxString command =
        FormatCommand("<RAPORT TYP=\"SIO_NAUCZYCIELE\" ID_GRUPA=\"%ld\" HTML=\"0\" FORMAT=\"XML\"/>", group);
    SendAhead(command);
    host.ShowNewPageFirst(
        _("Raport SIO-nauczyciele"), [](wxWindow* notebook) { return new SioTeachersPage(notebook); },
        [&command](wxWindow* page)
        { return static_cast<SioTeachersPage*>(page)->Fill(command) == TProgressStrip::Outcome::Done; });
}
} // namespace SZK_LOCAL
} // namespace

void ShowSioPupilsReport(MainWindowHost& host)
{
    SZK_LOCAL::ShowPupils(host, 0);
}

void ShowGroupSioPupilsReport(MainWindowHost& host)
{
    SZK_LOCAL::ShowPupils(host, host.GetCurrentRecord(CurrentRecord::Group));
}

void ShowSioTeachersReport(MainWindowHost& host)
{
    SZK_LOCAL::ShowTeachers(host, 0);
}

void ShowGroupSioTeachersReport(MainWindowHost& host)
{
    SZK_LOCAL::ShowTeachers(host, host.GetCurrentRecord(CurrentRecord::Group));
}
} // namespace szk
