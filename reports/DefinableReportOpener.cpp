#include "reports/DefinableReportOpener.h"

#include "core/ListPageSpec.h"
#include "core/MainWindowHost.h"
#include "reports/definable/TFRaportDef.h"

#include <wx/intl.h>

namespace szk
{
void RunDefinableReport(MainWindowHost& host)
{
    TFRaportDef dialog(host.GetHostWindow());
    if (dialog.ShowModal() != wxID_OK)
        return;
    ListPageSpec page;
    page.caption = _("Raport");
    page.title = _("Raport definiowany");
    page.command = dialog.BuildReportCommand();
    page.header = dialog.GetFilterDescription();
    page.headerText = true;
    host.ShowListPage(page);
}
} // namespace szk
