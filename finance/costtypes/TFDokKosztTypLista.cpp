/*
 * Shows three notebook pages, with the type list as the window's own list between the pages for
 * groups and for rights profiles. OpenCostTypeList requeries before showing the window, and
 * AfterRequery then loads the two other pages and the group items. Adding and editing first reload
 * the groups, pass them to the type dialog and requery the list once it was saved. Moving only
 * builds the command that exchanges two entries.
 */
#include "finance/costtypes/TFDokKosztTypLista.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "finance/costtypes/CostTypeLists.h"
#include "finance/costtypes/TFDokKosztTyp.h"
#include "finance/costtypes/TPGrupyDokKosztTyp.h"
#include "finance/costtypes/TPProfilePraw_DokKosztTyp.h"
#include "lists/ListBaseActions.h"
#include "lists/TListaToolBar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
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

TFDokKosztTypLista::TFDokKosztTypLista(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                       const wxSize& size, long style)
    : ILista(parent, id, wxEmptyString, pos, size, style)
{
    // The field that identifies a row; the ids taken from the list are sent as ID_PARAMETR in the
    // delete and move commands.
    keyField = "ID_PARAMETR";
    notebook = new wxNotebook(this, wxID_ANY);
    notebook->SetMinSize(wxSize(700, 500));
    // The pages are created as children of the notebook, while the toolbar and the list belong to
    // the plain panel in the middle page.
    groupsPage = new TPGrupyDokKosztTyp(notebook);
    auto* typesPage = new wxPanel(notebook, wxID_ANY);
    toolbar = new TListaToolBar(typesPage);
    list = new wxXmlVirtListCtrl(typesPage, SZK_LOCAL::ListId, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxSUNKEN_BORDER);
    auto* typesSizer = new wxBoxSizer(wxVERTICAL);
    typesSizer->Add(toolbar, 0, wxEXPAND);
    typesSizer->Add(list, 1, wxEXPAND);
    typesPage->SetSizer(typesSizer);
    profilesPage = new TPProfilePraw_DokKosztTyp(notebook);
    notebook->AddPage(groupsPage, _("Definicja grup"), true);
    notebook->AddPage(typesPage, _(L"Definicja typów"));
    notebook->AddPage(profilesPage, _("Przypisanie do profili praw"));
    closeButton = new wxButton(this, wxID_CANCEL, _("Zamknij"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(notebook, 1, wxEXPAND);
    top->Add(closeButton, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(top);
    KeepNotebookPagesWhole(this, notebook);
    SetTitle(_(L"Lista typów dokumentów kosztowych"));
    GetColumns();
    Centre(wxBOTH);
}

// Active types only, sorted by their own place, which is the order the move tools change.
void TFDokKosztTypLista::BuildListCommand()
{
    command = FormatCommand(
        "<FINANSE TYP_AKCJI=\"LISTA_TYPOW\" STATUS=\"%d\" GRUPA=\"%s\" KOLEJNOSC=\"id_wlasne\"/>", 1,
        CostTypeGroupName);
}

// The loads run left to right and stop at the first failure, so the group items are read only when
// both pages loaded.
bool TFDokKosztTypLista::AfterRequery()
{
    return profilesPage->Load() && groupsPage->Load() && LoadTypeGroups(groupItems);
}

void TFDokKosztTypLista::GetColumns()
{
    // The move tools make sense here because the rows stand in their stored order.
    toolbar->ShowMoveUpTool(true);
    toolbar->ShowMoveDownTool(true);
    list->SetColumns("WARTOSC_TEKST,TYP_GRUPA,OPIS");
    list->SetColumnWidths("WARTOSC_TEKST:200,TYP_GRUPA:200,OPIS:300");
}

void TFDokKosztTypLista::Add()
{
    // The groups as they stand: one just added on the first page is offered.
    if (!LoadTypeGroups(groupItems))
        return;
    TFDokKosztTyp dialog(this, wxID_ANY, wxEmptyString);
    dialog.SetGroupList(groupItems);
    // A cancelled dialog wrote nothing, so the list is read again only after OK.
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFDokKosztTypLista::Edit()
{
    // The groups as they stand: one just added on the first page is offered.
    if (!LoadTypeGroups(groupItems))
        return;
    TFDokKosztTyp dialog(this, wxID_ANY, wxEmptyString);
    dialog.SetGroupList(groupItems);
    // The groups are set before the record is loaded, because setting them clears the selection. A
    // failed load skips the dialog altogether.
    if (dialog.Load(list->GetSelectedId()) && dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFDokKosztTypLista::Delete()
{
    if (wxMessageBox(_(L"Czy usunąć wybrany typ dokumentu?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    // The id is read from the list after the question was answered with yes, and the list is
    // requeried only when the delete was written.
    if (query.ExecuteWrite(FormatCommand("<PARAMETR_USUN ID_PARAMETR=\"%ld\"/>", list->GetSelectedId())))
        list->Requery(true, false);
}

// Builds the exchange of two neighbours: with 8 selected below 5, ID_PARAMETR1 is 8 and
// ID_PARAMETR2 is 5. ExchangeCounters contributes the attributes for both rows as ready markup.
void TFDokKosztTypLista::MoveUp(long selectedId, long aboveId)
{
    command =
        FormatCommand("<PARAMETR_ZMIEN_KOLEJNOSC ID_PARAMETR1=\"%ld\" ID_PARAMETR2=\"%ld\"%s/>", selectedId,
                      aboveId, XmlFragment{ListBaseActions::ExchangeCounters(list, selectedId, aboveId)});
}

// An exchange works the same in both directions, so moving down is the same command with the
// neighbour below.
void TFDokKosztTypLista::MoveDown(long selectedId, long belowId)
{
    MoveUp(selectedId, belowId);
}

// The window is requeried before it is shown, so a failed load returns without a window appearing.
// The result tells whether it was shown, not whether anything was changed.
bool OpenCostTypeList(wxWindow* parent)
{
    TFDokKosztTypLista window(parent, wxID_ANY, wxEmptyString);
    if (!window.Requery())
        return false;
    window.ShowModal();
    return true;
}
} // namespace szk
