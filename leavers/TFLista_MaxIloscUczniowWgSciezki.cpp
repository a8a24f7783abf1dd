/*
 * Lists the pupil limits per path mask, using ILista as the window. The methods here supply what
 * is special to this list: the commands, the columns and the dialog for one entry.
 * BuildListCommand and MoveUp don't send anything; they leave their text in the inherited command
 * field. Add, Edit and Delete act at once and reread the list on success.
 */
#include "leavers/TFLista_MaxIloscUczniowWgSciezki.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "leavers/TFMaxIloscUczniowWgSciezki.h"
#include "lists/ListBaseActions.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>

namespace szk
{
TFLista_MaxIloscUczniowWgSciezki::TFLista_MaxIloscUczniowWgSciezki(wxWindow* parent, wxWindowID id,
                                                                   const wxString& title, const wxPoint& pos,
                                                                   const wxSize& size, long style)
    : ILista(parent, id, title, pos, size, style)
{
    keyField = "ID_PARAMETR";
    CreateLayout();
    SetTitle(_(L"Maksymalna ilość uczniów dla grupy według ścieżki"));
    // GetColumns uses toolbar and list, so it comes after CreateLayout. The class name makes it
    // plain that this class's own version runs during construction.
    TFLista_MaxIloscUczniowWgSciezki::GetColumns();
}

void TFLista_MaxIloscUczniowWgSciezki::BuildListCommand()
{
    command =
        FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"MAX_IL_UCZ\" KOLEJNOSC=\"ID_WLASNE\"/>", 1);
}

void TFLista_MaxIloscUczniowWgSciezki::MoveUp(long selectedId, long aboveId)
{
    command =
        FormatCommand("<PARAMETR_ZMIEN_KOLEJNOSC ID_PARAMETR1=\"%ld\" ID_PARAMETR2=\"%ld\"%s/>", selectedId,
                      aboveId, XmlFragment{ListBaseActions::ExchangeCounters(list, selectedId, aboveId)});
}

// Moving is a swap of two neighbours, so the direction doesn't matter: moving 7 below 9 sends
// ID_PARAMETR1="7" and ID_PARAMETR2="9", just as moving it above 9 would.
void TFLista_MaxIloscUczniowWgSciezki::MoveDown(long selectedId, long belowId)
{
    MoveUp(selectedId, belowId);
}

void TFLista_MaxIloscUczniowWgSciezki::GetColumns()
{
    toolbar->ShowMoveUpTool(true);
    toolbar->ShowMoveDownTool(true);
    // The aliases rename the engine's general field names, and the calls below use the new names.
    list->SetColumnAliases("WARTOSC_TEKST:MASKA_SCIEZKI,WARTOSC_INT:ILOSC");
    list->SetColumns("MASKA_SCIEZKI,ILOSC,OPIS");
    list->SetColumnWidths("MASKA_SCIEZKI:200,ILOSC:100,OPIS:300");
    // The whole string is translated at once, so a translation has to keep the column names before
    // the colons and change just the captions.
    list->SetColumnCaptions(_(L"MASKA_SCIEZKI:Maska ścieżki,ILOSC:Ilość,OPIS:Opis"));
}

void TFLista_MaxIloscUczniowWgSciezki::Add()
{
    TFMaxIloscUczniowWgSciezki dialog(this);
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFLista_MaxIloscUczniowWgSciezki::Edit()
{
    TFMaxIloscUczniowWgSciezki dialog(this);
    if (dialog.Load(list->GetSelectedId()) && dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

// Viewing opens the same dialog as editing, so changes can be saved from there too.
void TFLista_MaxIloscUczniowWgSciezki::View()
{
    Edit();
}

void TFLista_MaxIloscUczniowWgSciezki::Delete()
{
    if (wxMessageBox(_(L"Czy usunąć wybrany zapis?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    if (query.ExecuteWrite(FormatCommand("<PARAMETR_USUN ID_PARAMETR=\"%ld\"/>", list->GetSelectedId())))
        list->Requery(true, false);
}

void OpenPupilLimitsList(wxWindow* parent)
{
    // A failed load has shown the engine's message and leaves the list empty.
    TFLista_MaxIloscUczniowWgSciezki list(parent);
    list.Requery();
    list.ShowModal();
}
} // namespace szk
