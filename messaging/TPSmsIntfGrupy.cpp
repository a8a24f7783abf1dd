/*
 * Lists which SMS gateway serves which group, on the same IPLista frame as the gateway list.
 * Assignments can be added and removed but not edited, so a changed choice means deleting the row
 * and adding another. Both actions re-query after success.
 */
#include "messaging/TPSmsIntfGrupy.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "lists/TListaToolBar.h"
#include "messaging/TFSmsIntfGrupa.h"

#include <wx/msgdlg.h>

namespace szk
{
TPSmsIntfGrupy::TPSmsIntfGrupy(wxWindow* parent, wxWindowID id)
    : IPLista(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel")
{
    keyField = "ID_KATEGORIA";
    CreateLayout();
    HideCloseButton();
    // No Edit override exists in this class, so its tool is hidden.
    toolbar->ShowEditTool(false, wxEmptyString);
    TPSmsIntfGrupy::GetColumns();
}

void TPSmsIntfGrupy::BuildListCommand()
{
    command = "<SMS TYP_AKCJI=\"PRZYPISANIE_LISTA\" ID_KATEGORIA=\"-2\"/>";
}

void TPSmsIntfGrupy::GetColumns()
{
    list->SetColumns("GRUPA,INTERFEJS");
    list->SetColumnWidths("GRUPA:200,INTERFEJS:200");
    list->SetColumnCaptions(_(L"GRUPA:Grupa,INTERFEJS:Interfejs"));
}

void TPSmsIntfGrupy::Add()
{
    TFSmsIntfGrupa dialog(this);
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TPSmsIntfGrupy::Delete()
{
    // The selected id goes out as ID_KATEGORIA, the column named in keyField: an assignment is
    // removed by its group, not by its gateway.
    const long group = list->GetSelectedId();
    if (group == 0)
    {
        wxMessageBox(_(L"Przypisanie nie zostało wybrano"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć wybrane przypisanie?"), _(L"Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    if (query.ExecuteWrite(
            FormatCommand("<SMS TYP_AKCJI=\"PRZYPISANIE_USUN\" ID_KATEGORIA=\"%ld\"/>", group)))
        list->Requery(true, false);
}
} // namespace szk
