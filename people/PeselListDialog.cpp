/*
 * Shows and changes the PESEL entries stored under one parameter group. Derived classes supply the
 * entry dialog and the delete command with its question, and the list is reloaded only after a
 * change succeeds.
 */
#include "people/PeselListDialog.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "forms/PeselEntryDialog.h"
#include "lists/TListaToolBar.h"

#include <memory>
#include <wx/msgdlg.h>

namespace szk
{
// The group pointer is kept, not its text, so it must outlive the dialog, as a string literal
// does.
PeselListDialog::PeselListDialog(wxWindow* parent, const char* group, const wxString& title)
    : ILista(parent, wxID_ANY, wxEmptyString), group(group)
{
    SetDefaultSize(500, 500);
    keyField = "ID_PARAMETR";
    CreateLayout();
    SetTitle(title);
    // Named with its class because a constructor cannot reach a derived override.
    PeselListDialog::GetColumns();
}

void PeselListDialog::BuildListCommand()
{
    command = FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"%s\" KOLEJNOSC=\"NAZWA\"/>", 1, group);
}

void PeselListDialog::GetColumns()
{
    list->SetColumnCaptions("NAZWA:PESEL");
    list->SetColumns("NAZWA,OPIS");
    list->SetColumnWidths("NAZWA:100,OPIS:300");
}

void PeselListDialog::Add()
{
    // Id 0 opens the entry dialog for a new entry.
    std::unique_ptr<PeselEntryDialog> entry(CreateEntryDialog());
    if (entry->LoadEntry(0) && entry->ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void PeselListDialog::Edit()
{
    std::unique_ptr<PeselEntryDialog> entry(CreateEntryDialog());
    if (entry->LoadEntry(list->GetSelectedId()) && entry->ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void PeselListDialog::Delete()
{
    if (wxMessageBox(DeleteQuestion(), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    if (query.ExecuteWrite(DeleteCommand(list->GetSelectedId())))
        list->Requery(true, false);
}
} // namespace szk
