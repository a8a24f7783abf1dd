/*
 * Shows two lists of desks filled by engine queries and runs commands on the selected row. The
 * constructor only builds the pages and binds events; LoadLists sets the columns and fetches the
 * rows, so call it before showing the dialog. Toolbar buttons, row activation and keys lead to the
 * same few methods, which take the id from SelectedDesk and stop on 0. After an accepted add, edit
 * or delete the additional list is queried again, so its rows come from the engine and are not
 * patched locally.
 */
#include "finance/desks/TFListaKas.h"

#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/HtmlPreviewHook.h"
#include "core/LocalConfig.h"
#include "core/TEngineQuery.h"
#include "finance/desks/TFKasaDod.h"
#include "finance/desks/TListaKasOperToolbar.h"
#include "finance/desks/TListaKasToolbar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
constexpr int TFListaKasOperatorListId = 1;
constexpr int TFListaKasAdditionalListId = 2;

namespace SZK_LOCAL
{
// A page of the notebook: the toolbar above the list.
wxPanel* DeskPage(wxNotebook* notebook, wxToolBar*& toolbar, wxXmlListCtrl*& list, int listId, bool operators)
{
    // The page belongs to the notebook, and the toolbar and list to the page, so wxWidgets
    // destroys them all with the dialog.
    auto* page = new wxPanel(notebook, wxID_ANY);
    if (operators)
        toolbar = new TListaKasOperToolbar(page);
    else
        toolbar = new TListaKasToolbar(page);
    list = new wxXmlListCtrl(page, listId, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toolbar, 0, wxEXPAND);
    sizer->Add(list, 1, wxEXPAND);
    page->SetSizer(sizer);
    return page;
}
} // namespace SZK_LOCAL
} // namespace

TFListaKas::TFListaKas(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Lista kas"), wxDefaultPosition, wxSize(640, 480),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    notebook = new wxNotebook(this, wxID_ANY);
    wxToolBar* toolbar = nullptr;
    notebook->AddPage(SZK_LOCAL::DeskPage(notebook, toolbar, operatorDesks, TFListaKasOperatorListId, true),
                      _("Operatorzy"));
    // The cast is valid because DeskPage was called with operators true; the flag and the cast
    // must change together. The shared variable is saved here because the next DeskPage call
    // overwrites it.
    operatorToolbar = static_cast<TListaKasOperToolbar*>(toolbar);
    notebook->AddPage(
        SZK_LOCAL::DeskPage(notebook, toolbar, additionalDesks, TFListaKasAdditionalListId, false),
        _("Dodatkowe"));
    additionalToolbar = static_cast<TListaKasToolbar*>(toolbar);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook, 1, wxEXPAND);
    sizer->Add(new wxButton(this, wxID_CANCEL, _("Zamknij")), 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizer(sizer);
    Layout();
    Centre(wxBOTH);

    // Each handler is bound on its own toolbar, so tool ids need to be unique only within one
    // toolbar.
    operatorToolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { ShowDeskState(operatorDesks); }, ListaKasOperToolPreview);
    operatorDesks->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { ShowDeskState(operatorDesks); });
    additionalToolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { ShowDeskState(additionalDesks); }, ListaKasToolPreview);
    additionalToolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { AddDesk(); }, ListaKasToolAdd);
    additionalToolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { EditDesk(); }, ListaKasToolEdit);
    additionalToolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { DeleteDesk(); }, ListaKasToolDelete);
    // Activating a row edits an additional desk, while on the operators' page it shows the desk's
    // state.
    additionalDesks->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditDesk(); });
    additionalDesks->Bind(wxEVT_LIST_KEY_DOWN, &TFListaKas::OnAdditionalKey, this);
}

bool TFListaKas::LoadLists()
{
    operatorDesks->SetColumnCaptions(L"NAZWISKO:Nazwisko,IMIE:Imię");
    operatorDesks->SetColumns("NAZWISKO,IMIE");
    operatorDesks->SetColumnWidths("NAZWISKO:200,IMIE:200");
    // ID_STAN is the row key: the id SelectedDesk gets from a row goes back to the engine under
    // the same name.
    if (!operatorDesks->LoadWithKey("<FINANSE TYP_AKCJI=\"LISTA_KAS_OPERATOR\"/>", "ID_STAN", true, false))
        return false;
    additionalDesks->SetColumnCaptions("OPIS:Opis");
    additionalDesks->SetColumns("OPIS");
    additionalDesks->SetColumnWidths("OPIS:300");
    return additionalDesks->LoadWithKey("<FINANSE TYP_AKCJI=\"LISTA_KAS_DODATKOWE\" STATUS=\"1\"/>",
                                        "ID_STAN", true, false);
}

long TFListaKas::SelectedDesk(wxXmlListCtrl* list)
{
    // 0 means no selection, so callers need only test for it and show no message of their own.
    const long id = list->GetSelectedId();
    if (id == 0)
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return id;
}

void TFListaKas::ShowDeskState(wxXmlListCtrl* list)
{
    const long desk = SelectedDesk(list);
    if (desk == 0)
        return;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<OPERATOR_KASA_STAN ID_STAN=\"%ld\" TRYB=\"%ld\"/>", desk,
                                     LocalSettings.statementsMode)))
        return;
    // The hook may be unset, so it is tested before the call.
    if (HtmlPreviewHook().IsSet())
        HtmlPreviewHook()(this, query.GetText());
}

void TFListaKas::AddDesk()
{
    TFKasaDod desk(this);
    if (desk.ShowModal() == wxID_OK)
        additionalDesks->Requery(true, false);
}

void TFListaKas::EditDesk()
{
    const long id = SelectedDesk(additionalDesks);
    if (id == 0)
        return;
    TFKasaDod desk(this);
    // The order matters: the dialog opens only when the desk was read, and a failed read or a
    // cancel leaves the list as it was.
    if (desk.LoadDesk(id) && desk.ShowModal() == wxID_OK)
        additionalDesks->Requery(true, false);
}

void TFListaKas::DeleteDesk()
{
    const long id = SelectedDesk(additionalDesks);
    if (id == 0)
        return;
    if (wxMessageBox(_(L"Czy usunąć wybraną kasę dodatkową?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    TEngineQuery query;
    // Only an accepted deletion refreshes the list.
    if (query.ExecuteWrite(FormatCommand("<FINANSE TYP_AKCJI=\"KASA_DODATKOWA_USUN\" ID_STAN=\"%ld\"/>", id)))
        additionalDesks->Requery(true, false);
}

void TFListaKas::OnAdditionalKey(wxListEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_INSERT:
        AddDesk();
        break;
    case WXK_DELETE:
        DeleteDesk();
        break;
    default:
        // Skip passes other keys, such as the arrows, on to the list's own handling.
        event.Skip();
    }
}
} // namespace szk
