/*
 * Shows the SMS gateways as a list page built on IPLista. The constructor names the key column and
 * makes the layout before GetColumns, because GetColumns already works on list. Adding, editing
 * and deleting re-query the rows only after a dialog ended with OK or a write succeeded, so a
 * cancelled action leaves the list as it was.
 */
#include "messaging/TPSmsInterfejs.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "messaging/TFSmsInterfejs.h"

#include <wx/msgdlg.h>

namespace szk
{
TPSmsInterfejs::TPSmsInterfejs(wxWindow* parent, wxWindowID id)
    : IPLista(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel")
{
    keyField = "ID_SMS_INTF";
    CreateLayout();
    HideCloseButton();
    TPSmsInterfejs::GetColumns();
}

void TPSmsInterfejs::BuildListCommand()
{
    command = FormatCommand("<SMS TYP_AKCJI=\"INTERFEJS_LISTA\" STATUS=\"%d\"/>", 1);
}

void TPSmsInterfejs::GetColumns()
{
    list->SetColumns("NAZWA,UZYTKOWNIK,WYS_APLIKACJA");
    list->SetColumnWidths("NAZWA:200,UZYTKOWNIK:200,WYS_APLIKACJA:100");
    list->SetColumnCaptions(_(L"NAZWA:Opis,UZYTKOWNIK:Użytkownik,WYS_APLIKACJA:Aplikacja"));
    list->SetCellFormatter(
        [](const wxString& column, const wxString& value) -> wxString
        {
            // The stored "1" shows as T, while "0", an empty cell or another value shows as N.
            if (column == "WYS_APLIKACJA")
                return value == "1" ? "T" : "N";
            return value;
        });
}

void TPSmsInterfejs::Add()
{
    TFSmsInterfejs dialog(this);
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TPSmsInterfejs::Edit()
{
    const long id = list->GetSelectedId();
    // Id 0 means that no row is selected.
    if (id == 0)
    {
        wxMessageBox(_(L"Interfejs nie został wybrany"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return;
    }
    TFSmsInterfejs dialog(this);
    // The short circuit keeps the dialog from opening on a gateway that failed to load.
    if (dialog.Load(id) && dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TPSmsInterfejs::Delete()
{
    const long id = list->GetSelectedId();
    if (id == 0)
    {
        wxMessageBox(_(L"Interfejs nie został wybrany"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć wybrany interfejs?"), _(L"Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    if (query.ExecuteWrite(FormatCommand("<SMS TYP_AKCJI=\"INTERFEJS_USUN\" ID_SMS_INTF=\"%ld\"/>", id)))
        list->Requery(true, false);
}
} // namespace szk
