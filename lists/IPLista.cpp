/*
 * Gives a panel list handling whose control ids can be shifted. Set idBase first, then call
 * CreateLayout, which numbers the list from it, and BindCommands, which routes the shifted ids.
 * Rows come either from a command through Requery or from a recordset through AttachTable, and
 * both end in AfterRequery. Reordering also has two forms: MoveUp and MoveDown send a command,
 * while MoveSelectedUp and MoveSelectedDown only swap rows in the recordset.
 */
#include "lists/IPLista.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineRecordset.h"
#include "lists/ListBaseActions.h"
#include "lists/TListaToolBar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
// Serves panels whose idBase is 0; BindCommands adds the shifted ids for the others.
wxBEGIN_EVENT_TABLE(IPLista, wxPanel)
    EVT_MENU(ListToolAdd, IPLista::OnAdd)
    EVT_MENU(ListToolEdit, IPLista::OnEdit)
    EVT_MENU(ListToolDelete, IPLista::OnDelete)
    EVT_MENU(ListToolPreview, IPLista::OnView)
    EVT_MENU(ListToolPrint, IPLista::OnPrint)
    EVT_MENU(ListToolUp, IPLista::OnMoveUp)
    EVT_MENU(ListToolDown, IPLista::OnMoveDown)
    EVT_MENU(ListToolAdmin, IPLista::OnExtra)
    EVT_MENU(ListToolFilter, IPLista::OnFilter)
    EVT_UPDATE_UI(ListToolPrint, IPLista::OnUpdatePrint)
    EVT_LIST_ITEM_ACTIVATED(7, IPLista::OnItemActivated)
    EVT_LIST_KEY_DOWN(7, IPLista::OnListKeyDown)
wxEND_EVENT_TABLE()

IPLista::IPLista(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                 const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
}

void IPLista::CreateLayout()
{
    // With idBase 100 the list gets id 107, the id BindCommands listens for; changing idBase
    // between the two calls would cut them apart.
    wxSizer* grid = ListBaseActions::CreateLayout(this, idBase + 7, toolbar, list, closeButton);
    SetSize(640, 480);
    SetSizer(grid);
    Layout();
    if (GetParent())
        Centre(wxBOTH);
}

void IPLista::BindCommands()
{
    if (idBase == 0)
        return;
    // Run-time bindings are looked up before the static table.
    struct Binding
    {
        int offset;
        void (IPLista::*handler)(wxCommandEvent&);
    };
    static const Binding bindings[] = {
        {ListToolAdd, &IPLista::OnAdd},       {ListToolEdit, &IPLista::OnEdit},
        {ListToolDelete, &IPLista::OnDelete}, {ListToolPreview, &IPLista::OnView},
        {ListToolPrint, &IPLista::OnPrint},   {ListToolUp, &IPLista::OnMoveUp},
        {ListToolDown, &IPLista::OnMoveDown}, {ListToolAdmin, &IPLista::OnExtra},
        {ListToolFilter, &IPLista::OnFilter}, {ListToolDownload, &IPLista::OnDownload},
    };
    for (const auto& b : bindings)
        Bind(wxEVT_MENU, b.handler, this, idBase + b.offset);
    Bind(wxEVT_UPDATE_UI, &IPLista::OnUpdatePrint, this, idBase + ListToolPrint);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &IPLista::OnItemActivated, this, idBase + 7);
    Bind(wxEVT_LIST_KEY_DOWN, &IPLista::OnListKeyDown, this, idBase + 7);
}

bool IPLista::Requery(bool showMessages, bool background)
{
    command.clear();
    BuildListCommand();
    // The load is tried even when no command was built; on failure AfterRequery is not run.
    if (!list->LoadWithKey(command, keyField, showMessages, background))
        return false;
    return AfterRequery();
}

wxString IPLista::NotImplemented()
{
    wxMessageBox(_("Nie zaimplementowane"), wxMessageBoxCaptionStr, wxOK, this);
    return wxEmptyString;
}

bool IPLista::AttachTable(TEngineRecordset* recordset, const wxString& key)
{
    // The first key wins: after a call with "ID", a later call with "LP" still attaches by "ID". A
    // key set by a derived class is kept too.
    if (keyField.empty())
        keyField = key;
    list->AttachTableWithKey(recordset, keyField);
    return AfterRequery();
}

void IPLista::HideCloseButton()
{
    if (closeButton)
    {
        closeButton->Hide();
        // A hidden button must not stand for the dialog's cancel: Escape and
        // the close box would fall back to its "Ok".
        closeButton->SetId(wxWindow::NewControlId());
        Layout();
    }
}

void IPLista::ClearSort()
{
    list->RefreshRows(false);
    if (TEngineRecordset* rs = list->GetRecordset())
        rs->SetSort(wxEmptyString);
}

void IPLista::MoveSelectedUp()
{
    const long i = list->GetSelectedIndex();
    TEngineRecordset* rs = list->GetRecordset();
    if (i <= 0 || !rs)
        return;
    // SwapRows takes the lower row of the pair: with row 2 selected, moving up passes 2 and then
    // selects row 1.
    rs->SwapRows(i);
    list->RefreshRows(false);
    list->SelectRow(i - 1);
}

void IPLista::MoveSelectedDown()
{
    const long i = list->GetSelectedIndex();
    TEngineRecordset* rs = list->GetRecordset();
    // The last row has no neighbour below: with 5 rows, index 4 gives 5 >= 5 and nothing happens.
    if (i < 0 || !rs || i + 1 >= list->GetItemCount())
        return;
    // Here the lower row is the neighbour, so with row 2 selected this passes 3 and the selection
    // follows to 3.
    rs->SwapRows(i + 1);
    list->RefreshRows(false);
    list->SelectRow(i + 1);
}

// Sends the change as a write and reloads, unlike MoveSelectedUp. An override of
// BuildMoveUpCommand must write into command, which MoveRow clears just before.
void IPLista::MoveUp()
{
    ListBaseActions::MoveRow(list, -1, command,
                             [this](long id, long other) { BuildMoveUpCommand(id, other); });
}

void IPLista::MoveDown()
{
    ListBaseActions::MoveRow(list, 1, command,
                             [this](long id, long other) { BuildMoveDownCommand(id, other); });
}

void IPLista::ClearFilter()
{
    list->SetRowFilter(wxEmptyString);
}

// The flag turns on only when AskFilter returns true, so a declined prompt leaves it off and the
// next use asks again.
void IPLista::ToggleFilter()
{
    if (filterOn)
    {
        ClearFilter();
        filterOn = false;
    }
    else if (AskFilter())
        filterOn = true;
}

void IPLista::OnAdd(wxCommandEvent&)
{
    ListBaseActions::AddThenSelectLast(list, [this] { Add(); });
}

void IPLista::OnEdit(wxCommandEvent&)
{
    ListBaseActions::EditThenReselect(list, this, [this] { Edit(); });
}

void IPLista::OnDelete(wxCommandEvent&)
{
    ListBaseActions::DeleteThenReselect(list, this, [this] { Delete(); });
}

void IPLista::OnView(wxCommandEvent&)
{
    if (ListBaseActions::RequireSelectedRow(list, this))
        View();
}

void IPLista::OnMoveUp(wxCommandEvent&)
{
    if (ListBaseActions::RequireSelectedRow(list, this))
        MoveUp();
}

void IPLista::OnMoveDown(wxCommandEvent&)
{
    if (ListBaseActions::RequireSelectedRow(list, this))
        MoveDown();
}

void IPLista::OnExtra(wxCommandEvent&)
{
    ExtraAction();
}
void IPLista::OnFilter(wxCommandEvent&)
{
    ToggleFilter();
}
void IPLista::OnDownload(wxCommandEvent&)
{
    DownloadAction();
}
void IPLista::OnUpdatePrint(wxUpdateUIEvent& event)
{
    event.Enable(IsPrintoutViewerAvailable());
}

void IPLista::OnPrint(wxCommandEvent&)
{
    if (!CheckSelection())
        return;
    command.clear();
    BuildPrintCommand();
    TEngineQuery print;
    if (print.Execute(command, true, false))
        ShowPrintout(this, print.GetText(), 3, 1);
}

void IPLista::OnItemActivated(wxListEvent& event)
{
    if (!ListBaseActions::RequireSelectedRow(list, this))
        return;
    // One activation uses up the flag, so a following double-click runs OnActivate again.
    if (enterActivated)
        enterActivated = false;
    else if (!activationSuppressed)
        OnActivate();
    // Skip and ResumePropagation let parent windows see the activation, even when
    // activationSuppressed kept OnActivate from running.
    event.Skip();
    event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
}

void IPLista::OnListKeyDown(wxListEvent& event)
{
    // Enter still goes on to the toolkit after activating the row.
    if (event.GetKeyCode() == WXK_RETURN)
        event.Skip();
    // Enter tool 0 makes Enter independent of the toolbar; Delete and Insert still need their
    // tools.
    if (!ListBaseActions::HandleListKey(
            list, toolbar, idBase, event.GetKeyCode(), 0,
            [this]
            {
                OnActivate();
                // Set after OnActivate because an override may open a modal dialog, whose event
                // loop would run the deferred reset too early.
                enterActivated = true;
                // Clears the flag if no activation follows; otherwise it would swallow a later
                // double-click.
                CallAfter([this] { enterActivated = false; });
            },
            [this] { Delete(); }, [this] { Add(); }))
        event.Skip();
}

bool IPLista::CheckSelection()
{
    // An id of 0 means no selection here, while RequireSelectedRow goes by the row index.
    if (list->GetSelectedId() != 0)
        return true;
    wxMessageBox(_(L"Żadna pozycja nie została wybrana"), _("Błąd"), wxOK | wxICON_WARNING, this);
    return false;
}
} // namespace szk
