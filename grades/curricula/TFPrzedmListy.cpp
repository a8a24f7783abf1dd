/*
 * Shows stored subject lists in a modal window and opens an editor dialog for a new or selected
 * one. LoadList sets up the columns and runs the first query, and the window is shown only if that
 * succeeds. Toolbar, row activation and list keys all end in the same Add, Edit and Delete
 * methods. Filter replaces the list's command, and the requeries after a change run on the list's
 * current command, so a chosen filter outlasts an edit.
 */
#include "grades/curricula/TFPrzedmListy.h"

#include "controls/FormWalkers.h"
#include "controls/ListEditKeys.h"
#include "controls/wxXmlListCtrl.h"
#include "core/TEngineQuery.h"
#include "grades/curricula/CurriculumCommands.h"
#include "grades/curricula/TFPrzedmListaPelna.h"
#include "grades/curricula/TradeSchoolHeaderFields.h"
#include "lists/TListaToolBar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

namespace szk
{
TFPrzedmListy::TFPrzedmListy(wxWindow* parent, wxWindowID winid, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, winid, title.empty() ? _(L"Listy przedmiotów") : title, pos, size, style)
{
    toolbar = new TListaToolBar(this);
    toolbar->ShowRefreshTool(true);
    toolbar->Realize();
    auto* fields = new wxFlexGridSizer(4, 2, 0, 0);
    fields->AddGrowableCol(1);
    AddDictionaryRow(this, fields, _(L"Typ szkoły"), "ID_TYP_SZKOLY", "SZKOLA_TYP");
    AddDictionaryRow(this, fields, _(L"Podbudowa programowa"), "ID_PODBUDOWA", "SZKOLA_TYP");
    AddDictionaryRow(this, fields, _(L"Zawód"), "ID_ZAWOD", "ZAWOD");
    // Kept in a member because this control is not bound to a field; BuildFilterCommand has to
    // read its value itself.
    schoolClass = AddClassRow(this, fields);
    list =
        new wxXmlListCtrl(this, 7, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    // With the id wxID_CANCEL, wxDialog closes the window by itself, so the button needs no
    // handler.
    auto* close = new wxButton(this, wxID_CANCEL, _(L"Zamknij"));

    auto* main = new wxFlexGridSizer(4, 1, 0, 0);
    main->AddGrowableCol(0);
    main->AddGrowableRow(2);
    main->Add(toolbar, 0, wxEXPAND);
    main->Add(fields, 0, wxEXPAND | wxALL, 3);
    main->Add(list, 1, wxEXPAND);
    main->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(main);
    SetSize(wxSize(900, 600));
    Centre(wxBOTH);

    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Add(); }, ListToolAdd);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Edit(); }, ListToolEdit);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Delete(); }, ListToolDelete);
    // The refresh tool applies the filter fields; changing a field alone does not query anything.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Filter(); }, ListToolRefresh);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Edit(); });
    BindListEditKeys(
        list, [this] { Edit(); }, [this] { Delete(); }, [this] { Add(); });
}

bool TFPrzedmListy::LoadList()
{
    list->SetColumnCaptions(
        L"OPIS:Opis,TYP_SZKOLY:Typ szkoły,PODBUDOWA:Podbudowa programowa,ZAWOD:Zawód,KLASA:Klasa");
    list->SetColumns("OPIS,TYP_SZKOLY,PODBUDOWA,ZAWOD,KLASA");
    list->SetColumnWidths("OPIS:200,TYP_SZKOLY:200,PODBUDOWA:200,ZAWOD:200");
    // The first load takes no filter values, so the window opens with the fields empty and the
    // list unfiltered.
    return list->LoadWithKey(CurriculumListCommand(SubjectListTradeList), "ID_PRZEDM_LISTA", true, false);
}

wxString TFPrzedmListy::BuildFilterCommand()
{
    return TradeSchoolSubjectListFilterCommand(schoolClass->GetValue(), FormToXml(this, false));
}

void TFPrzedmListy::Filter()
{
    list->SetCommand(BuildFilterCommand());
    list->Requery(true, false);
}

long TFPrzedmListy::SelectedOrSay()
{
    // An id is asked for only when a row is selected. 0 stands for no selection, and the user has
    // already been told, so callers just return.
    const long id = list->GetSelectedIndex() >= 0 ? list->GetSelectedId() : 0;
    if (id == 0)
        wxMessageBox(_(L"Lista przedmiotów nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     this);
    return id;
}

void TFPrzedmListy::Add()
{
    // The list is read again only after OK; a cancelled or failed dialog leaves it as it was.
    TFPrzedmListaPelna dialog(this);
    if (dialog.InitNew() && dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFPrzedmListy::Edit()
{
    const long id = SelectedOrSay();
    if (id == 0)
        return;
    TFPrzedmListaPelna dialog(this);
    if (dialog.Load(id) && dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFPrzedmListy::Delete()
{
    const long id = SelectedOrSay();
    if (id == 0)
        return;
    if (wxMessageBox(_(L"Czy usunąć wybraną listę przedmiotów?"), _(L"Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    // The list read again after a refusal too: it shows what another
    // workstation changed.
    TEngineQuery query;
    // The counter belongs to the selected row, so it has to be read before the requery replaces
    // the rows.
    query.ExecuteWrite(CurriculumDeleteCommand(id, SelectedListCounter(list)), true, false);
    list->Requery(true, false);
}

void OpenTradeSchoolSubjectLists(wxWindow* parent)
{
    TFPrzedmListy dialog(parent);
    if (dialog.LoadList())
        dialog.ShowModal();
}
} // namespace szk
