/*
 * Lists the additional databases and sends each change straight to the engine. The constructor
 * sets the key field, builds the layout and then defines the columns. Editing and deleting first
 * pass the selection check, adding does not. A dialog closed with OK or an accepted delete
 * requeries the list.
 */
#include "admin/database/TFBazyDod.h"

#include "admin/database/TFBazaDod.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"

#include <wx/msgdlg.h>

namespace szk
{
TFBazyDod::TFBazyDod(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos, const wxSize& size,
                     long style)
    : ILista(parent, id, wxEmptyString, pos, size, style)
{
    SetDefaultSize(640, 480);
    keyField = "ID_PARAMETR";
    CreateLayout();
    SetTitle(_("Dodatkowe bazy danych"));
    // Virtual calls made in a constructor stop at this class, and the qualified name makes that
    // visible: an override in a derived class would not run here.
    TFBazyDod::GetColumns();
}

void TFBazyDod::BuildListCommand()
{
    command = FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"BAZY_DODAT\"/>", 1);
}

void TFBazyDod::GetColumns()
{
    list->SetColumns("OPIS,WARTOSC_TEKST");
    list->SetColumnWidths("OPIS:200,WARTOSC_TEKST:300");
    list->SetColumnCaptions(_(L"OPIS:Opis,WARTOSC_TEKST:Plik bazy"));
}

// An id of 0 counts as nothing selected.
bool TFBazyDod::CheckSelection()
{
    if (list->GetSelectedId() != 0)
        return true;
    wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

void TFBazyDod::Add()
{
    TFBazaDod record(this);
    record.LoadRecord(0);
    if (record.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFBazyDod::Edit()
{
    if (!CheckSelection())
        return;
    TFBazaDod record(this);
    // A record that fails to load is never shown, and a cancelled dialog skips the requery.
    if (record.LoadRecord(list->GetSelectedId()) && record.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFBazyDod::Delete()
{
    if (!CheckSelection())
        return;
    if (wxMessageBox(_(L"Czy usunąć wybrane połączenie z dodatkową bazą danych?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    if (query.ExecuteWrite(FormatCommand("<PARAMETR_USUN ID_PARAMETR=\"%ld\"/>", list->GetSelectedId())))
        list->Requery(true, false);
}

void ShowAdditionalDatabases(wxWindow* parent)
{
    TFBazyDod dialog(parent);
    if (dialog.LoadList())
        dialog.ShowModal();
}
} // namespace szk
