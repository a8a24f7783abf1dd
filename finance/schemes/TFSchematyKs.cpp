/*
 * Shows the active accounting schemes in a single-selection list and opens the editor on them. The
 * toolbar, double-click and keys all lead to AddScheme, EditScheme or DeleteScheme. Adding and
 * editing meet in RunEditor, where id 0 stands for a new scheme. A confirmed save or a successful
 * delete ends in Refresh, which queries the engine again rather than patching the rows. LoadList
 * has to run first, as it sets the columns and the command.
 */
#include "finance/schemes/TFSchematyKs.h"

#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "finance/schemes/BookingSchemeRules.h"
#include "finance/schemes/TFSchematKs.h"
#include "lists/TListaToolBar.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
constexpr int TFSchematyKsListId = 7;
constexpr int TFSchematyKsActive = 1;
} // namespace

TFSchematyKs::TFSchematyKs(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _(L"Schematy księgowe"), wxDefaultPosition, wxSize(666, 411),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    toolbar = new TListaToolBar(this);
    list = new wxXmlListCtrl(this, TFSchematyKsListId, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Zamknij")), 0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->Add(toolbar, 0, wxEXPAND);
    grid->Add(list, 1, wxEXPAND);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(grid);
    Layout();
    Centre(wxBOTH);

    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { AddScheme(); }, ListToolAdd);
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { EditScheme(); }, ListToolEdit);
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { DeleteScheme(); }, ListToolDelete);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditScheme(); });
    list->Bind(wxEVT_LIST_KEY_DOWN, &TFSchematyKs::OnListKey, this);
}

bool TFSchematyKs::LoadList()
{
    list->SetColumnCaptions("NAZWA:Nazwa,OPIS:Opis");
    list->SetColumns("NAZWA,OPIS");
    list->SetColumnWidths("NAZWA:150,OPIS:300");
    // ID_SZABLON_KS is read as the row key, so GetSelectedId gives a scheme id while
    // GetSelectedIndex gives a line position.
    return list->LoadWithKey(
        FormatCommand("<SZABLON TYP_AKCJI=\"LISTA\" STATUS=\"%d\"/>", TFSchematyKsActive), "ID_SZABLON_KS",
        true, false);
}

long TFSchematyKs::SelectedScheme()
{
    // An id of 0 must stop here: passed on to RunEditor it would open an empty new scheme instead
    // of the wanted one.
    const long id = list->GetSelectedId();
    if (id == 0)
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return id;
}

void TFSchematyKs::Refresh(long line)
{
    if (!list->Requery(true, false))
        return;
    const long count = list->GetItemCount();
    if (count > 0 && line >= 0)
        list->SelectRow(std::min(line, count - 1));
}

void TFSchematyKs::RunEditor(long id)
{
    // Taken before the editor runs, because Refresh reads the rows again and needs the earlier
    // position.
    const long line = list->GetSelectedIndex();
    TFSchematKs editor(this);
    if (editor.Load(id) && editor.ShowModal() == wxID_OK)
        Refresh(line);
}

void TFSchematyKs::AddScheme()
{
    RunEditor(0);
}

void TFSchematyKs::EditScheme()
{
    const long id = SelectedScheme();
    if (id != 0)
        RunEditor(id);
}

void TFSchematyKs::DeleteScheme()
{
    const long id = SelectedScheme();
    if (id == 0 || wxMessageBox(_(L"Czy usunąć wybrany schemat księgowy?"), _("Pytanie"),
                                wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    const long line = list->GetSelectedIndex();
    TEngineQuery query;
    if (query.ExecuteWrite(BuildSchemeDeleteCommand(id)))
        Refresh(line);
}

void TFSchematyKs::OnListKey(wxListEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // A chosen line is edited by its activation.
        if (list->GetSelectedId() == 0)
            EditScheme();
        // Skipping passes Enter on to the control, which then raises the activation bound in the
        // constructor.
        event.Skip();
        break;
    case WXK_INSERT:
        AddScheme();
        break;
    case WXK_DELETE:
        DeleteScheme();
        break;
    default:
        event.Skip();
    }
}
} // namespace szk
