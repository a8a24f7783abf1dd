/*
 * Lists the mail accounts offered to the operator and runs their adding, editing and deleting.
 * Each successful change requeries the list, and an edit also refreshes the owner window's
 * assignment pages, because those show the account's name and address too. Deleting first asks the
 * engine for the account's assignments and goes on when there are none.
 */
#include "admin/dictionaries/TPMailKonto.h"

#include "admin/dictionaries/TFMailKonto.h"
#include "admin/dictionaries/TFMailUst.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineRecordset.h"

#include <wx/msgdlg.h>

namespace szk
{
TPMailKonto::TPMailKonto(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
    : IPLista(parent, id, pos, size, style, name)
{
    keyField = "ID_MAIL_KONTO";
    CreateLayout();
    HideCloseButton();
    // Named with its class because virtual dispatch in a constructor does not reach a further
    // derived class.
    TPMailKonto::GetColumns();
}

void TPMailKonto::BuildListCommand()
{
    command = FormatCommand("<MAIL_KONTO TYP_AKCJI=\"LISTA_DLA_OPERATORA\" STATUS=\"%d\"/>", 1);
}

void TPMailKonto::GetColumns()
{
    list->SetColumns("NAZWA_KONTA,ADRES_E_MAIL");
    list->SetColumnWidths("NAZWA_KONTA:300,ADRES_E_MAIL:300");
    list->SetColumnCaptions(_(L"NAZWA_KONTA:Nazwa konta,ADRES_E_MAIL:Adres e-mail"));
}

void TPMailKonto::Add()
{
    TFMailKonto dialog(this);
    if (dialog.Load(0) && dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TPMailKonto::Edit()
{
    TFMailKonto dialog(this);
    if (!dialog.Load(list->GetSelectedId()) || dialog.ShowModal() != wxID_OK)
        return;
    list->Requery(true, false);
    // The owner is null until SetOwnerWindow is called, and the panel works without it.
    if (owner)
        owner->RefreshAssignmentPages();
}

void TPMailKonto::Delete()
{
    if (wxMessageBox(_("Czy usunąć wybrane konto mail?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    const long id = list->GetSelectedId();
    // A failed check ends the deletion as well, so the account is removed only after its
    // assignments were read and found to be none.
    if (!query.Execute(
            FormatCommand("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_LISTA\" ID_MAIL_KONTO=\"%ld\"/>", id)))
        return;
    TEngineRecordset assigned;
    assigned.AttachQuery(query);
    if (assigned.GetRowCount() > 0)
    {
        wxMessageBox(_("Konta nie można usunąć - jest przypisane do grupy lub operatora"), _("Błąd"),
                     wxOK | wxICON_WARNING, this);
        return;
    }
    command = FormatCommand("<MAIL_KONTO TYP_AKCJI=\"USUN\" ID_MAIL_KONTO=\"%ld\"/>", id);
    if (query.ExecuteWrite(command))
        list->Requery(true, false);
}
} // namespace szk
