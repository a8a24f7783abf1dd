/*
 * Lists the group attribute definitions and lets the user add, edit, delete and reorder them.
 * Entries are handled in TFParamListaDefTyp, and the list is read again after a successful change.
 * The move methods only prepare the command and do not send it themselves.
 */
#include "admin/dictionaries/TFParamListaDef.h"

#include "admin/dictionaries/TFParamListaDefTyp.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "lists/ListBaseActions.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>

namespace szk
{
TFParamListaDef::TFParamListaDef(wxWindow* parent) : ILista(parent, wxID_ANY, wxEmptyString)
{
    SetDefaultSize(640, 480);
    keyField = "ID_PARAMETR";
    CreateLayout();
    SetTitle(_("Atrybuty grupy"));
    toolbar->ShowMoveUpTool(true);
    toolbar->ShowMoveDownTool(true);
    Layout();
}

void TFParamListaDef::BuildListCommand()
{
    command =
        FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"ATRYBUT_GR\" KOLEJNOSC=\"id_wlasne\"/>", 1);
}

void TFParamListaDef::GetColumns()
{
    list->SetColumns("WARTOSC_TEKST,OPIS");
    list->SetColumnWidths("WARTOSC_TEKST:300,OPIS:300");
}

bool TFParamListaDef::LoadList()
{
    GetColumns();
    return Requery();
}

void TFParamListaDef::Add()
{
    // An id of 0 asks the entry dialog for a new definition; Edit passes the selected row's id
    // instead.
    TFParamListaDefTyp entry(this);
    if (entry.LoadDefinition(0) && entry.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFParamListaDef::Edit()
{
    TFParamListaDefTyp entry(this);
    if (entry.LoadDefinition(list->GetSelectedId()) && entry.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFParamListaDef::Delete()
{
    if (wxMessageBox(_("Czy usunąć wybraną definicję atrybutu?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    if (query.ExecuteWrite(FormatCommand("<PARAMETR_USUN ID_PARAMETR=\"%ld\"/>", list->GetSelectedId())))
        list->Requery(true, false);
}

void TFParamListaDef::MoveUp(long selectedId, long aboveId)
{
    // The counters follow the closing quote directly, so a fragment that is not empty has to start
    // with its own space.
    command =
        FormatCommand("<PARAMETR_ZMIEN_KOLEJNOSC ID_PARAMETR1=\"%ld\" ID_PARAMETR2=\"%ld\"%s/>", selectedId,
                      aboveId, XmlFragment{ListBaseActions::ExchangeCounters(list, selectedId, aboveId)});
}

void TFParamListaDef::MoveDown(long selectedId, long belowId)
{
    // The command names two records to exchange, so the direction does not matter: moving 7 below
    // 9 sends 7 and 9, just as moving it above 9 would.
    MoveUp(selectedId, belowId);
}

void ShowGroupAttributeDefinitions(wxWindow* parent)
{
    TFParamListaDef list(parent);
    list.LoadList();
    list.ShowModal();
}
} // namespace szk
