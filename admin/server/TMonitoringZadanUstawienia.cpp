/*
 * Lists the definitions of monitored tasks and changes them. Adding, editing and viewing share one
 * dialog, told apart by the id it loads and by its read-only mode, while deleting sends a command
 * directly. The list is queried again only after OK or a successful write, so a cancelled or
 * failed action leaves the shown rows as they were.
 */
#include "admin/server/TMonitoringZadanUstawienia.h"

#include "admin/server/MonitoredTaskStatus.h"
#include "admin/server/TFMonitoringZadanie.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"

#include <wx/msgdlg.h>

namespace szk
{
TMonitoringZadanUstawienia::TMonitoringZadanUstawienia(wxWindow* parent, wxWindowID id, const wxString& title)
    : ILista(parent, id, title)
{
    keyField = "ID_MONITORING";
    CreateLayout();
    SetTitle(title.empty() ? wxString(_(L"Definicja zadań")) : title);
    GetColumns();
}

void TMonitoringZadanUstawienia::BuildListCommand()
{
    command = "<MONITORING TYP_AKCJI=\"LISTA\"/>";
}

void TMonitoringZadanUstawienia::GetColumns()
{
    list->SetColumns("SYMBOL,NAZWA_ZADANIA,STATUS");
    list->SetColumnWidths("SYMBOL:150,NAZWA_ZADANIA:300,STATUS:150");
    // The status by its word, as the states list shows it.
    list->SetCellFormatter(
        [](const wxString& field, const wxString& value)
        {
            // ToLong fails on an empty or non-numeric text, which is then shown as it came; a
            // value such as "3" is replaced by its word.
            long code = 0;
            return field == "STATUS" && value.ToLong(&code) ? MonitoredTaskStatusText(code) : value;
        });
}

void TMonitoringZadanUstawienia::Add()
{
    TFMonitoringZadanie dialog(this);
    // Id 0 stands for a definition that does not exist yet; Edit and View pass the selected row's
    // id.
    if (dialog.Load(0) && dialog.ShowModal() == wxID_OK)
        Requery();
}

void TMonitoringZadanUstawienia::Edit()
{
    TFMonitoringZadanie dialog(this);
    if (dialog.Load(list->GetSelectedId()) && dialog.ShowModal() == wxID_OK)
        Requery();
}

void TMonitoringZadanUstawienia::View()
{
    TFMonitoringZadanie dialog(this);
    if (!dialog.Load(list->GetSelectedId()))
        return;
    dialog.SetReadOnly();
    if (dialog.ShowModal() == wxID_OK)
        Requery();
}

void TMonitoringZadanUstawienia::Delete()
{
    // Anything but Yes, closing the box included, leaves before a command is built.
    if (wxMessageBox(_(L"Czy usunąć ustawienia monitoringu wybranego zadania?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // The inner element names the row, so for id 12 it carries ID_MONITORING 12. It goes into the
    // outer command as an XmlFragment because it is markup already, not a text value.
    const wxString task =
        FormatCommand("<ZADANIE AKCJA=\"USUN\" ID_MONITORING=\"%ld\"/>", list->GetSelectedId());
    if (query.ExecuteWrite(
            FormatCommand("<MONITORING TYP_AKCJI=\"ZAPIS\">%s</MONITORING>", XmlFragment{task}), true, false))
        Requery();
}
} // namespace szk
