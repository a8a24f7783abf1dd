/*
 * Shows the active allowed addresses of one operator and lets them be added, edited and deleted.
 * Open runs it as a modal dialog; SetOperator keeps the operator's id, which then goes into the
 * list command and into new records. Adding and editing are left to TFOperatorUprawnioneIP,
 * deleting is done here, and the list is read again after a change succeeds.
 */
#include "admin/operators/TFOperatorUprawnioneIPLista.h"

#include "admin/operators/AllowedIpAddress.h"
#include "admin/operators/TFOperatorUprawnioneIP.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/TRights.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int AllowedAddressLink = 10;
constexpr int ActiveStatus = 1;
constexpr long RightAdd = 1883;
constexpr long RightEdit = 1884;
constexpr long RightDelete = 1885;
} // namespace SZK_LOCAL
} // namespace

TFOperatorUprawnioneIPLista::TFOperatorUprawnioneIPLista(wxWindow* parent, wxWindowID id,
                                                         const wxString& title, const wxPoint& pos,
                                                         const wxSize& size, long style)
    : ILista(parent, id, title, pos, size, style)
{
    SetTitle(_("Lista"));
    keyField = "ID_POLACZENIE";
    SetDefaultSize(600, 400);
    CreateLayout();
    // Comes after CreateLayout because it uses the toolbar and the list. Virtual calls in a
    // constructor do not reach derived classes, and the qualified name makes that plain.
    TFOperatorUprawnioneIPLista::GetColumns();
}

void TFOperatorUprawnioneIPLista::Open(wxWindow* parent, long operatorId)
{
    TFOperatorUprawnioneIPLista dialog(parent);
    dialog.SetOperator(operatorId);
    dialog.ShowModal();
}

bool TFOperatorUprawnioneIPLista::SetOperator(long id)
{
    // Stored before Requery, since BuildListCommand reads the operator from this field.
    operatorId = id;
    return Requery();
}

wxString TFOperatorUprawnioneIPLista::FormatAllowedIpCell(const wxString& field, const wxString& value)
{
    // The address column is matched under both its alias and its source field name; other cells
    // pass through unchanged.
    if (field == "NUMER_IP" || field == "ID_ELEMENT2")
        return IpNumberToText(StrToULong(value));
    return value;
}

void TFOperatorUprawnioneIPLista::BuildListCommand()
{
    command = FormatCommand("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"%d\" ID_ELEMENT1=\"%ld\" STATUS=\"%d\"/>",
                            SZK_LOCAL::AllowedAddressLink, operatorId, SZK_LOCAL::ActiveStatus);
}

// Hides the tool for each right the operator lacks, then describes the columns.
void TFOperatorUprawnioneIPLista::GetColumns()
{
    if (!OperatorMayUse(SZK_LOCAL::RightAdd))
        toolbar->ShowAddTool(false, _("Dodaj"));
    if (!OperatorMayUse(SZK_LOCAL::RightEdit))
        toolbar->ShowEditTool(false, _("Edytuj"));
    if (!OperatorMayUse(SZK_LOCAL::RightDelete))
        toolbar->ShowDeleteTool(false, _(L"Usuń"));
    // The columns, widths and captions below use these aliases as keys, and FormatAllowedIpCell
    // tests for NUMER_IP, so a renamed alias must change in all of them.
    list->SetColumnAliases("ID_ELEMENT2:NUMER_IP,CZAS1:AKTYWNY_OD,CZAS2:AKTYWNY_DO");
    list->SetColumns("NUMER_IP,AKTYWNY_OD,AKTYWNY_DO,OPIS");
    list->SetColumnWidths("NUMER_IP:150,AKTYWNY_OD:100,AKTYWNY_DO:100,OPIS:200");
    list->SetColumnCaptions(_(L"NUMER_IP:Adres IP,AKTYWNY_OD:Aktywny od,AKTYWNY_DO:Aktywny do,OPIS:Opis"));
    list->SetCellFormatter(&TFOperatorUprawnioneIPLista::FormatAllowedIpCell);
}

void TFOperatorUprawnioneIPLista::Add()
{
    TFOperatorUprawnioneIP dialog(this);
    // A new record has nothing to read its operator from, so the id is handed over before the
    // dialog is shown.
    dialog.SetOperatorId(operatorId);
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFOperatorUprawnioneIPLista::Edit()
{
    TFOperatorUprawnioneIP dialog(this);
    // No SetOperatorId is needed, as loading takes the operator from the record. A failed load
    // skips the dialog, and a cancelled one leaves the list as it was.
    if (dialog.Load(list->GetSelectedId(), wxEmptyString) && dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFOperatorUprawnioneIPLista::Delete()
{
    // Any answer but Yes leaves before a command is built.
    if (wxMessageBox(_(L"Czy usunąć dane wybranego uprawnionego adresu IP?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // The link's own id is enough here; unlike an edit, no change counter is sent.
    command = FormatCommand("<POLACZENIE TYP_AKCJI=\"USUN\" TYP=\"%d\" ID_POLACZENIE=\"%ld\"/>",
                            SZK_LOCAL::AllowedAddressLink, list->GetSelectedId());
    if (query.ExecuteWrite(command))
        list->Requery(true, false);
}
} // namespace szk
