/*
 * Lists the outgoing mail addresses and opens the one-address dialog to add or change them. Add,
 * Edit and Delete read the list again only after a successful change, so a cancelled dialog costs
 * no query. Edit and Delete go through CheckSelection first, since an id of 0 means that no row is
 * chosen.
 */
#include "cutdata/TFTabAdresyMail.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "cutdata/TFTabAdresMail.h"

#include <wx/msgdlg.h>

namespace szk
{
TFTabAdresyMail::TFTabAdresyMail(wxWindow* parent, wxWindowID id)
    : ILista(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    SetDefaultSize(480, 400);
    keyField = "ID_PARAMETR";
    CreateLayout();
    SetTitle(_(L"Wyjściowe adresy e-mail"));
    // Called by its qualified name because virtual dispatch inside a constructor would reach no
    // further than this class anyway.
    TFTabAdresyMail::GetColumns();
}

void TFTabAdresyMail::BuildListCommand()
{
    command = FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"MAIL\"/>", 1);
}

void TFTabAdresyMail::GetColumns()
{
    list->SetColumns("WARTOSC_TEKST");
    list->SetColumnWidths("WARTOSC_TEKST:400");
}

bool TFTabAdresyMail::CheckSelection()
{
    if (list->GetSelectedId() != 0)
        return true;
    wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

void TFTabAdresyMail::Add()
{
    TFTabAdresMail record(this);
    // Record 0 stands for a new address: the dialog's save then inserts instead of changing.
    record.LoadRecord(0);
    if (record.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFTabAdresyMail::Edit()
{
    if (!CheckSelection())
        return;
    TFTabAdresMail record(this);
    // The dialog opens only if the record could be loaded; a failed load ends the edit here.
    if (record.LoadRecord(list->GetSelectedId()) && record.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFTabAdresyMail::Delete()
{
    if (!CheckSelection())
        return;
    if (wxMessageBox(_(L"Czy usunąć wybrany adres e-mail?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    if (query.ExecuteWrite(FormatCommand("<PARAMETR_USUN ID_PARAMETR=\"%ld\"/>", list->GetSelectedId())))
        list->Requery(true, false);
}

void ShowCutDataMailAddresses(wxWindow* parent)
{
    TFTabAdresyMail dialog(parent);
    if (dialog.LoadList())
        dialog.ShowModal();
}
} // namespace szk
