/*
 * Runs a modal dialog over the stored statements: OpenStatementList asks for the days, has
 * LoadStatements fill the list, and only then shows it. Toolbar tools, keys and a double click all
 * end in the same Add, Edit, Delete and Print methods. Edit, Delete and Print take the statement's
 * id from the list's selected row, and a successful change is followed by a requery so that the
 * rows match what is stored. Whether a filter is on is kept only in the list's row filter, which
 * ToggleFilter reads to choose its direction.
 */
#include "reports/statements/TFZestIlosciUczniowLista.h"

#include "controls/ListTextFilter.h"
#include "controls/TFDaty1.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "core/TRights.h"
#include "lists/TListaToolBar.h"
#include "reports/statements/TFZestIlosciUczniow.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Each right is tested twice: the constructor hides the tool, and the method behind it tests again
// because keys and double clicks bypass the toolbar.
constexpr long kRightNew = 1431;
constexpr long kRightEdit = 1432;
constexpr long kRightDelete = 1433;
constexpr int kActive = 1;

// The criteria offered and the list's fields they filter.
const struct
{
    const wchar_t* caption;
    // The field must be the column name after the aliases set in LoadStatements, so WPISAŁ and not
    // USER_NAME.
    const wchar_t* field;
} kCriteria[] = {{L"Grupa", L"GRUPA"}, {L"Data", L"DATA"}, {L"Wpisał", L"WPISAŁ"}};

void Error(wxWindow* owner, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, owner);
}
} // namespace SZK_LOCAL
} // namespace

wxBEGIN_EVENT_TABLE(TFZestIlosciUczniowLista, wxDialog)
    EVT_MENU(ListToolAdd, TFZestIlosciUczniowLista::OnTool)
    EVT_MENU(ListToolEdit, TFZestIlosciUczniowLista::OnTool)
    EVT_MENU(ListToolDelete, TFZestIlosciUczniowLista::OnTool)
    EVT_MENU(ListToolPrint, TFZestIlosciUczniowLista::OnTool)
    EVT_BUTTON(TFZestIlosciUczniowLista::FilterId, TFZestIlosciUczniowLista::OnFilter)
    EVT_LIST_ITEM_ACTIVATED(TFZestIlosciUczniowLista::ListId, TFZestIlosciUczniowLista::OnActivated)
    EVT_LIST_KEY_DOWN(TFZestIlosciUczniowLista::ListId, TFZestIlosciUczniowLista::OnKeyDown)
wxEND_EVENT_TABLE()

TFZestIlosciUczniowLista::TFZestIlosciUczniowLista(wxWindow* parent, wxWindowID id, const wxString&,
                                                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, _(L"Lista meldunków ilości słuchaczy"), pos, size, style)
{
    toolbar = new TListaToolBar(this);
    toolbar->ShowPrintTool(true);
    // Hiding a tool is only for show. The Insert key still reaches Add, which is why Add asks for
    // the same right itself.
    if (!OperatorMayUse(SZK_LOCAL::kRightNew))
        toolbar->ShowAddTool(false, wxEmptyString);
    if (!OperatorMayUse(SZK_LOCAL::kRightEdit))
        toolbar->ShowEditTool(false, wxEmptyString);
    if (!OperatorMayUse(SZK_LOCAL::kRightDelete))
        toolbar->ShowDeleteTool(false, wxEmptyString);
    toolbar->Realize();

    criterion = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_READONLY);
    // The captions go in by table order because ToggleFilter uses the chosen position as an index
    // into kCriteria. Sorting the box would pair captions with the wrong fields.
    for (const auto& c : SZK_LOCAL::kCriteria)
        criterion->Append(_(c.caption));
    criterion->SetMinSize(wxSize(150, -1));
    filterValue = new wxTextCtrl(this, wxID_ANY);
    filterValue->SetMinSize(wxSize(150, -1));
    filterButton = new wxButton(this, FilterId, _(L"Filtruj"));
    // ToggleFilter swaps this button's caption without a new layout, so its size has to allow for
    // the second caption from the start.
    FitButtonToLabels(filterButton, _(L"Zakończ filtrowanie"), 150);
    auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
    filterRow->Add(new wxStaticText(this, wxID_ANY, _(L"Filtruj według")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
                   5);
    filterRow->Add(criterion, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filterRow->Add(new wxStaticText(this, wxID_ANY, _(L"Filtr")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filterRow->Add(filterValue, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filterRow->Add(filterButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    list = new wxXmlListCtrl(this, ListId, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(640, 480));
    auto* close = new wxButton(this, wxID_CANCEL, _(L"Zamknij"));

    auto* main = new wxFlexGridSizer(4, 1, 0, 0);
    main->AddGrowableCol(0);
    // Rows count from 0: toolbar 0, filter row 1, list 2, close button 3. The list therefore takes
    // all the extra height when the dialog grows.
    main->AddGrowableRow(2);
    main->Add(toolbar, 0, wxEXPAND);
    main->Add(filterRow, 0, wxEXPAND);
    main->Add(list, 1, wxEXPAND);
    main->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(main);
    Centre(wxBOTH);
    // The key handler is bound to the list's own events, so Insert, Delete and Enter work at once
    // only if the list has the focus.
    list->SetFocus();
}

bool TFZestIlosciUczniowLista::LoadStatements(const wxString& from, const wxString& to)
{
    // The columns, their widths and kCriteria all use the names on the right of the colons.
    // Renaming an alias means changing it in all of those places.
    list->SetColumnAliases(L"SCIEZKA:GRUPA,USER_NAME:WPISAŁ");
    list->SetColumns(L"GRUPA,DATA,WPISAŁ");
    list->SetColumnWidths(L"GRUPA:200,DATA:150,WPISAŁ:150");
    // The key named here, ID_TEKST, is the same id that Delete sends back in its command. For a
    // single day both limits carry the same date.
    return list->LoadWithKey(FormatCommand("<RAPORT TYP=\"PROSTY\" RODZAJ=\"MELDUNEK\" FORMAT=\"XML\" "
                                           "ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\" STATUS=\"%d\"/>",
                                           from, to, SZK_LOCAL::kActive),
                             "ID_TEKST", true, false);
}

void TFZestIlosciUczniowLista::Add()
{
    if (!OperatorMayUse(SZK_LOCAL::kRightNew))
        return;
    TFZestIlosciUczniow dialog(this);
    // Only OK can have stored something, so a cancelled dialog leaves the list as it is, without
    // another query.
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFZestIlosciUczniowLista::Edit()
{
    if (!OperatorMayUse(SZK_LOCAL::kRightEdit))
        return;
    // A row whose id is 0 is treated like no selection, since 0 stands for no stored statement.
    if (list->GetSelectedIndex() < 0 || list->GetSelectedId() == 0)
    {
        SZK_LOCAL::Error(this, _(L"Żadna linia nie została wybrana"));
        return;
    }
    TFZestIlosciUczniow dialog(this);
    // The order matters: when loading fails the dialog is never shown, so an empty form cannot be
    // taken for the chosen statement, and the list is not requeried.
    if (dialog.LoadStatement(list->GetSelectedId()) && dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFZestIlosciUczniowLista::Delete()
{
    if (!OperatorMayUse(SZK_LOCAL::kRightDelete))
        return;
    if (list->GetSelectedIndex() < 0 || list->GetSelectedId() == 0)
    {
        SZK_LOCAL::Error(this, _(L"Żadna linia nie została wybrana"));
        return;
    }
    // Any answer other than Yes, closing the question included, keeps the statement.
    if (wxMessageBox(_(L"Czy usunąć wybrany meldunek ilości uczniów?"), _(L"Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    TEngineQuery query;
    // On failure the engine's message is shown and the method ends before the success notice and
    // the requery, so the row stays in the list.
    if (!query.ExecuteWrite(
            FormatCommand("<TEKST TYP_AKCJI=\"ZAPIS\" ><TEKST_SKASUJ ID_TEKST=\"%ld\"/></TEKST>",
                          list->GetSelectedId()),
            false, false))
    {
        SZK_LOCAL::Error(this, LastEngineMessage);
        return;
    }
    wxMessageBox(_(L"Meldunek został usunięty"), _(L"Informacja"), wxOK | wxICON_INFORMATION, this);
    list->Requery(true, false);
}

void TFZestIlosciUczniowLista::Print()
{
    if (list->GetSelectedIndex() < 0 || list->GetSelectedId() == 0)
    {
        SZK_LOCAL::Error(this, _(L"Żadna linia nie została wybrana"));
        return;
    }
    // This dialog is never shown. It only loads the statement, because PrintStatement prints what
    // the dialog holds.
    TFZestIlosciUczniow dialog(this);
    if (dialog.LoadStatement(list->GetSelectedId()))
        dialog.PrintStatement();
}

// One button both sets and clears the filter. A non-empty row filter means it is on, so the first
// press applies it and the next removes it.
void TFZestIlosciUczniowLista::ToggleFilter()
{
    if (!list->GetRowFilter().empty())
    {
        list->SetRowFilter(wxEmptyString);
        criterion->Enable();
        filterValue->Enable();
        filterButton->SetLabel(_(L"Filtruj"));
        return;
    }
    // The callback turns the chosen position into a field name: position 1, captioned Data, gives
    // DATA. An empty result means there is nothing to filter by, and list, button and fields stay
    // untouched.
    const wxString filter =
        ChosenTextFilter(this, criterion, filterValue,
                         [](int chosen) { return wxString(SZK_LOCAL::kCriteria[chosen].field); });
    if (filter.empty())
        return;
    list->SetRowFilter(filter);
    filterButton->SetLabel(_(L"Zakończ filtrowanie"));
    // Locked while the filter is on, so the criterion and text on screen stay those the rows were
    // filtered with.
    criterion->Disable();
    filterValue->Disable();
}

void TFZestIlosciUczniowLista::OnTool(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ListToolAdd:
        Add();
        break;
    case ListToolEdit:
        Edit();
        break;
    case ListToolDelete:
        Delete();
        break;
    case ListToolPrint:
        Print();
        break;
    }
}

void TFZestIlosciUczniowLista::OnFilter(wxCommandEvent&)
{
    ToggleFilter();
}

void TFZestIlosciUczniowLista::OnActivated(wxListEvent&)
{
    Edit();
}

// The keys act as the tools, under the tools' rights.
void TFZestIlosciUczniowLista::OnKeyDown(wxListEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        Edit();
        break;
    case WXK_DELETE:
        Delete();
        break;
    case WXK_INSERT:
        Add();
        break;
    default:
        // Keys not handled here must be passed on, or the list would lose its own handling of
        // them, such as moving the selection.
        event.Skip();
    }
}

void OpenStatementList(wxWindow* parent)
{
    TFDaty1 dates(parent);
    if (dates.ShowModal() != wxID_OK)
        return;
    // Outside range mode the single date serves as both start and end, so LoadStatements needs no
    // separate case for one day.
    const bool range = dates.GetRangeMode() != 0;
    TFZestIlosciUczniowLista list(parent);
    if (list.LoadStatements(range ? dates.GetStartDate() : dates.GetDate(),
                            range ? dates.GetEndDate() : dates.GetDate()))
        list.ShowModal();
}

void ShowStatement(wxWindow* parent, long id)
{
    TFZestIlosciUczniow dialog(parent);
    dialog.SetViewMode();
    // A statement that cannot be loaded opens no window.
    if (dialog.LoadStatement(id))
        dialog.ShowModal();
}
} // namespace szk
