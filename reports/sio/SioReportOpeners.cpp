#include "reports/sio/SioReportOpeners.h"

#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "reports/sio/SioFileWriter.h"
#include "reports/sio/SioReportPage.h"
#include "reports/sio/TFRapSio.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
void ShowPage(MainWindowHost& host, SioReportPage::Kind kind, const wxString& caption, const wxString& html,
              const std::string& data)
{
    host.ShowNewPage(
        caption, [kind, &data](wxWindow* notebook) { return new SioReportPage(notebook, kind, data); },
        [&html](wxWindow* page)
        {
            static_cast<SioReportPage*>(page)->ShowReport(html);
            return true;
        });
}

void ShowPupils(MainWindowHost& host, long group)
{
    TFRapSio dialog(host.GetHostWindow());
    dialog.SetGroupId(group);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The page is on the screen before the report is made.
    const wxString command = dialog.BuildCommand();
    host.ShowNewPageFirst(
        _("Raport SIO-uczniowie"),
        [](wxWindow* notebook) { return new SioReportPage(notebook, SioReportPage::Kind::Pupils); },
        [&command](wxWindow* page)
        { return static_cast<SioReportPage*>(page)->Fill(command) == TProgressStrip::Outcome::Done; });
}

void ShowTeachers(MainWindowHost& host, long group)
{
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<RAPORT TYP=\"SIO_NAUCZYCIELE\" ID_GRUPA=\"%ld\" FORMAT=\"XML\"/>", group), false,
            true))
    {
        wxMessageBox(query.GetDescription().empty() ? LastEngineMessage : query.GetDescription(), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, host.GetHostWindow());
        return;
    }
    const wxXmlNode* data = query.FindNode("DANE");
    ShowPage(host, SioReportPage::Kind::Teachers, _("Raport SIO-nauczyciele"), query.GetField("HTML"),
             SioFileWriter::DataText(data));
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
