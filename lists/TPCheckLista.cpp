/*
 * Reads the values of a parameter group, shows them as rows with check boxes and builds the
 * command that stores the ticked ones. Fill runs LoadItems and, for an existing owner,
 * LoadCheckedItems, then ShowValues passes each value to AddRow. Rows live in the list control or,
 * until MakeView has run, in keptRows; a null list tells the methods which of the two to use. Fill
 * comes before BuildSaveCommand, since it sets the owner, list id and change counter that the
 * command carries.
 */
#include "lists/TPCheckLista.h"

#include "controls/wxCheckedListCtrl.h"
#include "core/CommandText.h"
#include "core/SharedQueries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "lists/TPCheckListaTb.h"

#include <algorithm>
#include <set>
#include <vector>
#include <wx/sizer.h>

namespace szk
{
// The 7 is the window id MakeControls gives the list; the two must agree or activating a row does
// nothing.
wxBEGIN_EVENT_TABLE(TPCheckLista, wxPanel)
    EVT_TOOL(CheckListaToolCheckAll, TPCheckLista::OnCheckAll)
    EVT_TOOL(CheckListaToolUncheckAll, TPCheckLista::OnUncheckAll)
    EVT_LIST_ITEM_ACTIVATED(7, TPCheckLista::OnActivated)
wxEND_EVENT_TABLE()

TPCheckLista::TPCheckLista(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL), itemsQuery(std::make_unique<TEngineQuery>()),
      items(std::make_unique<TEngineRecordset>()), checkedQuery(std::make_unique<TEngineQuery>()),
      checkedItems(std::make_unique<TEngineRecordset>())
{
    MakeControls();
    Fit();
}

// Leaves list null, which sends added rows to keptRows.
TPCheckLista::TPCheckLista(wxWindow* parent, ViewMadeLater)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL),
      itemsQuery(std::make_unique<TEngineQuery>()), items(std::make_unique<TEngineRecordset>()),
      checkedQuery(std::make_unique<TEngineQuery>()), checkedItems(std::make_unique<TEngineRecordset>())
{
}

void TPCheckLista::MakeControls()
{
    toolbar = new TPCheckListaTb(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL);
    list = new wxCheckedListCtrl(this, 7, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxSUNKEN_BORDER);
    // Column 0 carries only the check box; the text is in column 1, where GetCheckedTexts reads
    // it.
    list->InsertColumn(0, " ", wxLIST_FORMAT_LEFT, 50);
    list->InsertColumn(1, _("Opis"), wxLIST_FORMAT_LEFT, 300);

    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->Add(toolbar, 0, wxEXPAND);
    grid->Add(list, 1, wxEXPAND);
    SetSizer(grid);
}

// Moves the kept rows into newly made controls; a second call returns at once.
void TPCheckLista::MakeView()
{
    if (list)
        return;
    // The list must exist before the rows are replayed, or AddRow would put them back into
    // keptRows.
    MakeControls();
    const std::vector<KeptRow> rows = std::move(keptRows);
    // GetCheckedTexts reads both keptRows and the list, so rows left here would be reported twice.
    keptRows.clear();
    // AddRow inserts at rowCount and counts it up again, so the replay starts from 0.
    rowCount = 0;
    for (const KeptRow& row : rows)
        AddRow(row.text, row.id, row.checked);
    // The size worked out while the panel had no controls no longer holds.
    InvalidateBestSize();
}

TPCheckLista::~TPCheckLista() = default;

// The group comes from groupName, which a derived class sets in its constructor.
bool TPCheckLista::LoadItems(TEngineQuery& query)
{
    return query.Execute(
        FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"%s\" KOLEJNOSC=\"id_wlasne\"/>", 1, groupName));
}

// For an existing owner the list header is read first, since its id and counter are needed by a
// later save; owner 0 skips it.
bool TPCheckLista::LoadCheckedItems(TEngineQuery& query, long owner)
{
    if (owner != 0)
    {
        long id = 0;
        if (!ReadParamListHeader(owner, listKind, id, listCounter))
            return false;
        // Set only after a successful read; a value other than 0 makes BuildSaveCommand edit the
        // stored list.
        listId = id;
    }
    return query.Execute(FormatCommand(
        "<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>", owner, listKind));
}

void TPCheckLista::AddRow(const wxString& text, long id, bool checked)
{
    if (!list)
    {
        // At the place the list would take it.
        keptRows.insert(keptRows.begin() + std::min<long>(rowCount, long(keptRows.size())),
                        {text, id, checked});
        ++rowCount;
        return;
    }
    // The index returned by the control is used from here on, as it need not equal rowCount.
    const long row = list->InsertItem(rowCount, " ");
    list->SetItem(row, 1, text);
    // The item data holds the parameter id, which the save reads back from the ticked rows.
    list->SetItemData(row, id);
    ++rowCount;
    if (checked)
        list->Check(row, true);
}

// Ids are compared as text, just as both queries return them: with "12" in stored, the row whose
// ID_PARAMETR is "12" is ticked whatever its STATUS.
void TPCheckLista::ShowValues(TEngineRecordset& values, const std::set<wxString>& stored)
{
    rowCount = 0;
    for (values.First(); !values.Eof(); values.Next())
    {
        const wxString id = values.GetField("ID_PARAMETR");
        AddRow(values.GetField("WARTOSC_TEKST"), StrToLongOrZero(id),
               values.GetField("STATUS") == "2" || stored.count(id) > 0);
    }
}

// Both reads finish before ShowValues, so a failed command adds no rows.
bool TPCheckLista::Fill(long owner, const wxString&)
{
    ownerId = owner;
    if (!LoadItems(*itemsQuery))
        return false;
    items->AttachQuery(*itemsQuery);
    std::set<wxString> stored;
    if (ownerId != 0)
    {
        if (!LoadCheckedItems(*checkedQuery, ownerId))
            return false;
        checkedItems->AttachQuery(*checkedQuery);
        for (checkedItems->First(); !checkedItems->Eof(); checkedItems->Next())
            stored.insert(checkedItems->GetField("ID_PARAMETR"));
    }
    ShowValues(*items, stored);
    return true;
}

// Opens with an edit or a new-list element, then adds one PARAMETR per ticked row. With listId 15
// and counter "3" it edits list 15 with ZMIANA_NR 3; with listId 0, kind 9 and owner 120 it asks
// for a new list with TYP 9 and ID_KLIENT 120.
wxString TPCheckLista::BuildSaveCommand()
{
    wxString command = "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\">";
    if (listId != 0)
        command += FormatCommand(
            "<PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"%ld\"%s/>", listId,
            XmlFragment{listCounter.empty() ? wxString() : FormatCommand(" ZMIANA_NR=\"%s\"", listCounter)});
    else
        command += FormatCommand("<PARAM_LISTA_NOWA TYP=\"%d\" ID_KLIENT=\"%ld\"/>", listKind, ownerId);
    if (!list)
        for (const KeptRow& row : keptRows)
        {
            if (row.checked)
                command += FormatCommand("<PARAMETR ID=\"%ld\"/>", row.id);
        }
    else
        for (long i = 0; i < list->GetItemCount(); ++i)
            if (list->IsChecked(i))
                command += FormatCommand("<PARAMETR ID=\"%ld\"/>", long(list->GetItemData(i)));
    return command + "</PARAM_LISTA>";
}

int TPCheckLista::GetCheckedCount() const
{
    if (!list)
        return int(
            std::count_if(keptRows.begin(), keptRows.end(), [](const KeptRow& row) { return row.checked; }));
    return list->GetCheckedCount();
}

void TPCheckLista::GetCheckedTexts(wxArrayString& texts) const
{
    texts.Clear();
    // At most one of the two loops finds rows: keptRows is filled only while list is null, and
    // MakeView empties it.
    for (const KeptRow& row : keptRows)
        if (row.checked)
            texts.Add(row.text);
    for (long i = 0; list && i < list->GetItemCount(); ++i)
        if (list->IsChecked(i))
            texts.Add(list->GetItemText(i, 1));
}

// Without a view nothing changes, and the kept ticks stay as read.
void TPCheckLista::SetChecks(bool checked)
{
    if (!list)
        return;
    // A single selected row does not count as a choice: with one of ten selected all ten change,
    // with three selected only those three.
    if (list->GetSelectedItemCount() > 1)
    {
        for (long i = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
             i = list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            list->Check(i, checked);
    }
    else
        list->CheckAll(checked);
}

void TPCheckLista::CheckAll()
{
    SetChecks(true);
}

void TPCheckLista::UncheckAll()
{
    SetChecks(false);
}

void TPCheckLista::OnCheckAll(wxCommandEvent&)
{
    CheckAll();
}

void TPCheckLista::OnUncheckAll(wxCommandEvent&)
{
    UncheckAll();
}

void TPCheckLista::OnActivated(wxListEvent&)
{
    // The row comes from the selection, the first one if several are selected; -1 means none.
    const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row != -1)
        list->Check(row, !list->IsChecked(row));
}
} // namespace szk
