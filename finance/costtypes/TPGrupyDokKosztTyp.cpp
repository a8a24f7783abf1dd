/*
 * Shows the groups of cost-document types in a list with a toolbar and turns tool clicks, keys and
 * double clicks into engine commands. Load runs the list command and has to come first, since the
 * actions take record ids from the loaded rows. Adding and editing pass through
 * TFDokKosztGrupaTyp, while deleting and moving send their own write. After a successful change
 * the list is queried again, so the rows come from the engine and are not patched here.
 */
#include "finance/costtypes/TPGrupyDokKosztTyp.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "finance/costtypes/CostTypeLists.h"
#include "finance/costtypes/TFDokKosztGrupaTyp.h"
#include "lists/ListBaseActions.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int ListId = 7;
} // namespace SZK_LOCAL
} // namespace

TPGrupyDokKosztTyp::TPGrupyDokKosztTyp(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    toolbar = new TListaToolBar(this);
    toolbar->ShowMoveUpTool(true);
    toolbar->ShowMoveDownTool(true);
    list = new wxXmlVirtListCtrl(this, SZK_LOCAL::ListId, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxSUNKEN_BORDER);
    list->SetColumns("WARTOSC_TEKST,OPIS");
    list->SetColumnWidths("WARTOSC_TEKST:300,OPIS:300");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toolbar, 0, wxEXPAND);
    sizer->Add(list, 1, wxEXPAND);
    SetSizer(sizer);

    // The panel's own tools and list: their events stay here, away from the
    // list window that holds the page.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { AddGroup(); }, ListToolAdd);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&)
        {
            if (HasSelection())
                EditGroup();
        },
        ListToolEdit);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&)
        {
            if (HasSelection())
                DeleteGroup();
        },
        ListToolDelete);
    // The move tools call straight through, as Move makes the selection test itself. Edit and
    // delete test it in their handlers above.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { MoveUp(); }, ListToolUp);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { MoveDown(); }, ListToolDown);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED,
               [this](wxListEvent& event)
               {
                   event.StopPropagation();
                   if (HasSelection())
                       EditGroup();
               });
    list->Bind(wxEVT_LIST_KEY_DOWN, &TPGrupyDokKosztTyp::OnKey, this);
}

bool TPGrupyDokKosztTyp::Load()
{
    command = FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"%s\" KOLEJNOSC=\"id_wlasne\"/>", 1,
                            CostTypeGroupGroupName);
    return list->LoadWithKey(command, "ID_PARAMETR", true, false);
}

bool TPGrupyDokKosztTyp::HasSelection()
{
    // Id 0 stands for no selected row. The warning is shown here, so callers only have to stop.
    if (list->GetSelectedId() != 0)
        return true;
    wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
    return false;
}

void TPGrupyDokKosztTyp::OnKey(wxListEvent& event)
{
    // Propagation stops for every key, but the default branch still calls Skip, which lets the
    // list control handle arrows and paging itself.
    event.StopPropagation();
    // Enter and Delete make the tools' selection test: no row, no action.
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (HasSelection())
            EditGroup();
        break;
    case WXK_DELETE:
        if (HasSelection())
            DeleteGroup();
        break;
    case WXK_INSERT:
        AddGroup();
        break;
    default:
        event.Skip();
    }
}

void TPGrupyDokKosztTyp::AddGroup()
{
    TFDokKosztGrupaTyp dialog(this, wxID_ANY, wxEmptyString);
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TPGrupyDokKosztTyp::EditGroup()
{
    TFDokKosztGrupaTyp dialog(this, wxID_ANY, wxEmptyString);
    // The order matters: a group that could not be loaded never opens the dialog, and only an OK
    // leads to a new query.
    if (dialog.Load(list->GetSelectedId()) && dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TPGrupyDokKosztTyp::DeleteGroup()
{
    const long id = list->GetSelectedId();
    // Returns silently, because the tool and the Delete key have already shown the warning through
    // HasSelection.
    if (id == 0)
        return;
    if (wxMessageBox(_(L"Czy usunąć wybraną definicję grupy typów dokumentu?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    TEngineQuery write;
    if (write.ExecuteWrite(FormatCommand("<PARAMETR_USUN ID_PARAMETR=\"%ld\"/>", id)))
        list->Requery(true, false);
}

void TPGrupyDokKosztTyp::Move(int step)
{
    if (!HasSelection())
        return;
    const long index = list->GetSelectedIndex();
    const long other = index + step;
    // The neighbour must exist. With 5 rows, index 0 and step -1 give -1, index 4 and step 1 give
    // 5, and both end here without a write; index 2 and step 1 go on with row 3.
    if (other < 0 || other >= list->GetItemCount())
        return;
    TEngineQuery write;
    // The two records are named by id, not by row. The text from ExchangeCounters is already made
    // of attributes, so it goes in as an XmlFragment.
    if (!write.ExecuteWrite(
            FormatCommand("<PARAMETR_ZMIEN_KOLEJNOSC ID_PARAMETR1=\"%ld\" ID_PARAMETR2=\"%ld\"%s/>",
                          list->GetSelectedId(), list->GetIdAt(other),
                          XmlFragment{ListBaseActions::ExchangeCounters(list, list->GetSelectedId(),
                                                                        list->GetIdAt(other))})))
        return;
    list->Requery(true, false);
    // Selects the neighbour's old position, where the moved group is expected after the exchange.
    // Pressing "up" twice on row 2 thus carries the same group to row 1 and then to row 0.
    list->SelectRow(other);
    list->EnsureVisible(other);
}

void TPGrupyDokKosztTyp::MoveUp()
{
    Move(-1);
}

void TPGrupyDokKosztTyp::MoveDown()
{
    Move(1);
}
} // namespace szk
