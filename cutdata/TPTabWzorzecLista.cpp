/*
 * Joins a toolbar and a report list to template rows that derived classes count, describe, swap
 * and edit. Toolbar tools and keys end in the same methods, so both ways behave alike. The
 * template data is the master: an operation changes it first and Reload then rebuilds the list
 * from it. A list index is used directly as the index into the data, so the two orders must stay
 * equal.
 */
#include "cutdata/TPTabWzorzecLista.h"

#include "controls/WindowHelpers.h"
#include "core/TextHelpers.h"

#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/tokenzr.h>
#include <wx/toolbar.h>

namespace szk
{
TPTabWzorzecLista::TPTabWzorzecLista(wxWindow* parent, const wxString& columns) : wxPanel(parent, wxID_ANY)
{
    toolbar = new TListaToolBarBase(this);
    toolbar->ShowAddTool(true, _("Dodaj"));
    toolbar->ShowEditTool(true, _("Edytuj"));
    toolbar->ShowDeleteTool(true, _(L"Usuń"));
    toolbar->ShowPreviewTool(true);
    toolbar->ShowMoveUpTool(true);
    toolbar->ShowMoveDownTool(true);
    // Single selection lets GetFirstSelected stand for the whole selection.
    list = new wxListView(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER);
    // Columns come as "title:width" parts split at commas: "Typ pola:100,Opis pola:300" gives two
    // columns, 100 and 300 wide. A title, translated or not, must therefore hold neither a comma
    // nor a colon.
    for (const wxString& c : wxStringTokenize(columns, ","))
        list->AppendColumn(c.BeforeFirst(':'), wxLIST_FORMAT_LEFT, int(StrToLongOrZero(c.AfterFirst(':'))));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toolbar, 0, wxEXPAND);
    sizer->Add(list, 1, wxEXPAND);
    SetSizer(sizer);

    toolbar->Bind(wxEVT_TOOL,
                  [this](wxCommandEvent& e)
                  {
                      switch (e.GetId())
                      {
                      case ToolAdd:
                          Add();
                          break;
                      case ToolEdit:
                          Edit();
                          break;
                      case ToolDelete:
                          Delete();
                          break;
                      case ToolView:
                          View();
                          break;
                      case ToolUp:
                          MoveUp();
                          break;
                      case ToolDown:
                          MoveDown();
                          break;
                      }
                  });
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Edit(); });
    list->Bind(wxEVT_LIST_KEY_DOWN,
               [this](wxListEvent& e)
               {
                   // Other keys are skipped on to the control, which needs them for moving through
                   // the list.
                   if (e.GetKeyCode() == WXK_INSERT)
                       Add();
                   else if (e.GetKeyCode() == WXK_DELETE)
                       Delete();
                   else
                       e.Skip();
               });
}

void TPTabWzorzecLista::View()
{
    const int i = SelectedOrWarn();
    if (i < 0)
        return;
    std::unique_ptr<wxDialog> dialog = DialogOfRow(i);
    if (!dialog)
        return;
    // Made read-only after DialogOfRow has filled the dialog and before it is shown.
    MakeWindowReadOnly(dialog.get());
    dialog->ShowModal();
}

void TPTabWzorzecLista::AttachTemplate(TTabWzorzec& templateData)
{
    // Keeps a pointer without owning it, so the template must outlive its use by this page.
    data = &templateData;
    Reload();
}

void TPTabWzorzecLista::Reload()
{
    // Read before DeleteAllItems, which also drops the selection.
    const int selected = GetSelected();
    list->DeleteAllItems();
    for (int i = 0; i < RowCount(); ++i)
    {
        const wxArrayString cells = RowCells(i);
        // The item must exist before SetItem can fill its further columns.
        list->InsertItem(i, cells.empty() ? wxString() : cells[0]);
        for (size_t c = 1; c < cells.size(); ++c)
            list->SetItem(i, int(c), cells[c]);
    }
    if (selected >= 0 && RowCount() > 0)
        Select(std::min(selected, RowCount() - 1));
}

void TPTabWzorzecLista::Select(int index)
{
    // An index out of range is ignored, including the -1 that RowCount() - 1 gives for an empty
    // list.
    if (index >= 0 && index < list->GetItemCount())
    {
        list->Select(index);
        list->Focus(index);
    }
}

int TPTabWzorzecLista::GetSelected() const
{
    return int(list->GetFirstSelected());
}

int TPTabWzorzecLista::SelectedOrWarn()
{
    const int i = GetSelected();
    if (i < 0)
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return i;
}

void TPTabWzorzecLista::MoveUp()
{
    const int i = SelectedOrWarn();
    // Covers both no selection (-1, already reported) and the top row, which has nowhere to go.
    if (i <= 0)
        return;
    // SwapRows takes the upper index of the pair: moving row 2 up swaps rows 1 and 2.
    SwapRows(i - 1);
    Reload();
    // Reload reselects the old index, where the neighbour now stands; this follows the moved row,
    // so repeated clicks carry it on.
    Select(i - 1);
}

void TPTabWzorzecLista::MoveDown()
{
    const int i = SelectedOrWarn();
    if (i < 0 || i + 1 >= RowCount())
        return;
    SwapRows(i);
    Reload();
    Select(i + 1);
}
} // namespace szk
