/*
 * Shows the states of monitored tasks in the common list window, with a list control of its own
 * swapped in during construction. The base supplies the layout and the loading; this class gives
 * it the command, the columns and the tools. The dialogs work on the selected row's id, and the
 * list is queried again only when one ends with OK.
 */
#include "admin/server/TMonitoringZadan.h"

#include "admin/server/TFMonZadanieStan.h"
#include "admin/server/TFMonZadanieStatus.h"
#include "admin/server/TMonitoringZadanUstawienia.h"
#include "admin/server/mzXmlVirtListCtrl.h"
#include "lists/ListBaseActions.h"
#include "lists/TListaToolBar.h"

namespace szk
{
TMonitoringZadan::TMonitoringZadan(wxWindow* parent, wxWindowID id, const wxString& title)
    : ILista(parent, id, title)
{
    keyField = "ID_MONITORING";
    CreateLayout();
    // The states list's own control in place of the plain one.
    auto* states = new mzXmlVirtListCtrl(this, list->GetId(), list->GetWindowStyleFlag());
    // The new control takes the old one's place in the sizer before that one is destroyed, and has
    // its id and style, so handlers bound by id still match.
    GetSizer()->Replace(list, states);
    list->Destroy();
    list = states;
    Layout();
    SetSize(640, 480);
    // Runs after the swap because it sets the columns through the list pointer, which now means
    // the new control.
    GetColumns();
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { ChangeStatus(); }, ListToolApply);
}

mzXmlVirtListCtrl* TMonitoringZadan::GetStatesList() const
{
    // The cast is unchecked; it holds because the constructor leaves a control of this type in the
    // list.
    return static_cast<mzXmlVirtListCtrl*>(list);
}

void TMonitoringZadan::BuildListCommand()
{
    command = "<MONITORING TYP_AKCJI=\"STAN_ZADAN\"/>";
}

void TMonitoringZadan::GetColumns()
{
    toolbar->ClearTools();
    toolbar->ShowRefreshTool(true);
    toolbar->ShowPreviewTool(true);
    toolbar->ShowApplyTool(true, _("Zmiana statusu"));
    toolbar->ShowAdminTool(true, _("Ustawienia"));
    list->SetColumns("SYMBOL,NAZWA_ZADANIA,STATUS,CZAS_ROZPOCZECIA,CZAS_ZAKONCZENIA,CZAS_OSTATNIEJ_OPERACJI");
    list->SetColumnWidths("SYMBOL:150,NAZWA_ZADANIA:300,STATUS:150");
}

namespace
{
namespace SZK_LOCAL
{
// A dialog of the selected task, shown when it loaded; OK refreshes the list.
template <class Dialog> void OpenForSelected(TMonitoringZadan& window, long id)
{
    Dialog dialog(&window);
    if (dialog.Load(id) && dialog.ShowModal() == wxID_OK)
        window.Requery();
}
} // namespace SZK_LOCAL
} // namespace

void TMonitoringZadan::View()
{
    SZK_LOCAL::OpenForSelected<TFMonZadanieStan>(*this, list->GetSelectedId());
}

void TMonitoringZadan::ViewState()
{
    // Acts as a press of the preview tool instead of calling View directly, so it takes the same
    // road as the user's click. The toolkit uses one event type for menu and tool commands.
    wxCommandEvent press(wxEVT_MENU, ListToolPreview);
    ProcessWindowEvent(press);
}

void TMonitoringZadan::ChangeStatus()
{
    // Without a selected row there is no id to load, so the dialog is not made.
    if (!ListBaseActions::RequireSelectedRow(list, this))
        return;
    SZK_LOCAL::OpenForSelected<TFMonZadanieStatus>(*this, list->GetSelectedId());
}

void TMonitoringZadan::ExtraAction()
{
    OpenSettings();
}

void TMonitoringZadan::OpenSettings()
{
    TMonitoringZadanUstawienia settings(this);
    // A failed load opens no window, and the states are reloaded only after OK.
    if (settings.Requery() && settings.ShowModal() == wxID_OK)
        Requery();
}

void ShowTaskMonitoring(wxWindow* parent)
{
    TMonitoringZadan window(parent);
    if (window.Requery())
        window.ShowModal();
}
} // namespace szk
