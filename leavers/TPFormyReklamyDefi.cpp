/*
 * Shows the items of one marketing type and sends each change to the server. Load fills the combo
 * and the list, and typeId then decides which items ItemsCommand asks for and which type the item
 * dialog receives. The toolbar, the keys and a double click all lead to the same public methods.
 * After a successful change the list is queried again rather than patched, so the rows show what
 * the server holds.
 */
#include "leavers/TPFormyReklamyDefi.h"

#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "leavers/TFFormaReklamyTypy.h"
#include "leavers/TFFormyReklamyPar.h"
#include "lists/ListBaseActions.h"
#include "lists/TListaToolBarBase.h"
#include "lists/TZovMarkToolbar.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Returns void, so the callers can report and leave in one return statement.
void NoLine(wxWindow* parent)
{
    wxMessageBox(_(L"Linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_WARNING, parent);
}
} // namespace SZK_LOCAL
} // namespace

// Other columns pass through unchanged. Only the lowest bit counts: 3 gives TAK, while 2 and 4
// give NIE.
wxString FormatRestrictedView(const wxString& column, const wxString& value)
{
    if (column != "OGR_WIDOK_STATYSTYK")
        return value;
    long number = 0;
    value.ToLong(&number);
    return (number & 1) != 0 ? _("TAK") : _("NIE");
}

TPFormyReklamyDefi::TPFormyReklamyDefi(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    auto* tools = new TZovMarkToolbar(this);
    tools->Realize();
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, _("Typ informacji")), 0,
             wxALL | wxALIGN_CENTER_VERTICAL, 5);
    typeCombo = new wxComboBox(box->GetStaticBox(), TypeComboId, wxEmptyString, wxDefaultPosition,
                               wxSize(300, -1), 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY);
    typeCombo->SetMinSize(wxSize(300, -1));
    box->Add(typeCombo, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(new wxButton(box->GetStaticBox(), EditTypesId, _(L"Edycja listy typów")), 0,
             wxLEFT | wxALIGN_CENTER_VERTICAL, 10);
    list = new wxXmlListCtrl(this, ListId, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    // The rows have to stay in the server's order, because MoveItem takes the row above or below
    // as the neighbour to exchange with.
    list->noHeaderSort = true;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(tools, 0, wxEXPAND);
    top->Add(box, 0, wxEXPAND);
    top->Add(list, 1, wxEXPAND);
    SetSizer(top);
    Bind(
        wxEVT_COMBOBOX, [this](wxCommandEvent&) { ChangeType(); }, TypeComboId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EditTypes(); }, EditTypesId);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { AddItem(); }, ListToolAdd);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { EditItem(); }, ListToolEdit);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { DeleteItem(); }, ListToolDelete);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MoveItem(-1); }, ListToolUp);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MoveItem(1); }, ListToolDown);
    // A double click opens the dialog even when the item could not be loaded; the toolbar and the
    // Enter key do not.
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditItem(true); });
    list->Bind(wxEVT_KEY_DOWN, &TPFormyReklamyDefi::OnListKey, this);
    Load();
}

wxString TPFormyReklamyDefi::ItemsCommand() const
{
    return FormatCommand("<FORMY_REKLAMY TYP_AKCJI=\"LISTA_PARAMETROW\" WARTOSC_INT=\"%ld\"/>", typeId);
}

// Starts again from the first type, also when called after the types were edited, so an earlier
// choice in the combo is lost. With no types typeId is 0.
bool TPFormyReklamyDefi::Load()
{
    LoadParameterChoices("FORMA_R_TYP", "id_wlasne", typeChoices);
    typeCombo->Clear();
    FillComboFromChoices(typeChoices, typeCombo);
    if (!typeChoices.empty())
        typeCombo->SetSelection(0);
    // Setting the selection from code raises no combo event, so ChangeType does not run and typeId
    // has to be set here.
    typeId = typeChoices.empty() ? 0 : ChoiceIdAt(typeChoices, 0);
    list->SetColumns("WARTOSC_TEKST,OGR_WIDOK_STATYSTYK");
    list->SetColumnWidths("WARTOSC_TEKST:400,OGR_WIDOK_STATYSTYK:150");
    list->SetCellFormatter(&FormatRestrictedView);
    // ID_PARAMETR is the row key; the ids read from the list are sent back to the server under
    // that name.
    return list->LoadWithKey(ItemsCommand(), "ID_PARAMETR");
}

// Columns, widths and key are the same for every type, so a new command and a new query are
// enough.
void TPFormyReklamyDefi::ChangeType()
{
    const int at = typeCombo->GetSelection();
    typeId = at == wxNOT_FOUND ? 0 : ChoiceIdAt(typeChoices, at);
    list->SetCommand(ItemsCommand());
    list->Requery();
}

void TPFormyReklamyDefi::EditTypes()
{
    TFFormaReklamyTypy types(this);
    if (types.LoadList())
        types.ShowModal();
    // Runs however the types window was closed, and even if it never opened, so the combo matches
    // the stored types.
    Load();
}

void TPFormyReklamyDefi::AddItem()
{
    TFFormyReklamyPar dialog(this);
    dialog.SetType(typeId, typeCombo->GetValue());
    if (dialog.ShowModal() == wxID_OK)
        list->Requery();
}

// The load comes first in the test, so it is attempted in either case; the flag only decides
// whether its failure stops the dialog.
void TPFormyReklamyDefi::EditItem(bool showAfterFailedLoad)
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return SZK_LOCAL::NoLine(this);
    TFFormyReklamyPar dialog(this);
    dialog.SetType(typeId, typeCombo->GetValue());
    if (!dialog.Load(id) && !showAfterFailedLoad)
        return;
    if (dialog.ShowModal() == wxID_OK)
        list->Requery();
}

// Nothing is sent unless the user answers yes, and the list is queried again only when the delete
// succeeded.
void TPFormyReklamyDefi::DeleteItem()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return SZK_LOCAL::NoLine(this);
    if (wxMessageBox(_(L"Czy usunąć wybraną pozycję?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    TEngineQuery q;
    if (q.ExecuteWrite(FormatCommand("<PARAMETR_USUN ID_PARAMETR=\"%ld\"/>", id)))
        list->Requery();
}

// Exchanges the selected item with its neighbour: step -1 moves it up and 1 moves it down. From
// row 2, step -1 exchanges it with row 1 and then selects row 1. At row 0 the same step gives -1
// and the method returns without a message, as it does past the last row.
void TPFormyReklamyDefi::MoveItem(int step)
{
    const long at = list->GetSelectedIndex();
    if (at < 0 || list->GetSelectedId() == 0)
        return SZK_LOCAL::NoLine(this);
    const long other = at + step;
    if (other < 0 || other >= list->GetItemCount())
        return;
    TEngineQuery q;
    // The text from ExchangeCounters lands inside the element's tag, before its closing, so it has
    // to consist of attributes or be empty.
    if (!q.ExecuteWrite(FormatCommand("<FORMY_REKLAMY TYP_AKCJI=\"ZMIEN_KOLEJNOSC\" ID_PARAMETR1=\"%ld\" "
                                      "ID_PARAMETR2=\"%ld\"%s/>",
                                      list->GetSelectedId(), list->GetIdAt(other),
                                      XmlFragment{ListBaseActions::ExchangeCounters(
                                          list, list->GetSelectedId(), list->GetIdAt(other))})))
        return;
    list->Requery();
    // The selection follows the moved item to its new row, so repeated moves carry the same item
    // on.
    list->SelectRow(other);
    list->EnsureVisible(other);
}

// Handled keys are not skipped, so the list does not act on them as well; without the skip in the
// default case, arrow keys and the like would stop working.
void TPFormyReklamyDefi::OnListKey(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return EditItem();
    case WXK_DELETE:
        return DeleteItem();
    case WXK_INSERT:
        return AddItem();
    default:
        event.Skip();
    }
}
} // namespace szk
