/*
 * Shows the types of marketing information in a list and lets the user add, edit, delete and
 * reorder them. The constructor builds the controls and binds the events, but the rows come with
 * LoadList, which is a separate call. Toolbar buttons, a double click and the keyboard all lead to
 * the same few methods. Changes go to the engine as XML commands, sent here or by
 * TFFormaReklamyTyp, and after a successful one the list is read again, so it shows what the
 * engine holds.
 */
#include "leavers/TFFormaReklamyTypy.h"

#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "leavers/TFFormaReklamyTyp.h"
#include "lists/ListBaseActions.h"
#include "lists/TListaToolBarBase.h"
#include "lists/TZovMarkToolbar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Returns nothing, so a void method can warn and leave in one statement.
void Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_WARNING, parent);
}
} // namespace SZK_LOCAL
} // namespace

TFFormaReklamyTypy::TFFormaReklamyTypy(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(640, 480))
{
    SetTitle(_(L"Typy informacji marketingowych"));
    auto* tools = new TZovMarkToolbar(this);
    tools->Realize();
    list = new wxXmlListCtrl(this, ListId, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(tools, 0, wxEXPAND);
    top->Add(list, 1, wxEXPAND);
    top->Add(new wxButton(this, wxID_CANCEL, _("Zamknij")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(top);
    SetSize(wxSize(640, 480));
    CentreOnParent();
    // Tool events are command events and climb from the toolbar to its parent, so the dialog can
    // catch them. The close button needs no handler, as wxDialog closes itself on wxID_CANCEL.
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { AddType(); }, ListToolAdd);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { EditType(); }, ListToolEdit);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { DeleteType(); }, ListToolDelete);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MoveUp(); }, ListToolUp);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MoveDown(); }, ListToolDown);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditType(); });
    // Key events don't climb to the parent, so this one has to be bound on the list itself.
    list->Bind(wxEVT_KEY_DOWN, &TFFormaReklamyTypy::OnListKey, this);
}

bool TFFormaReklamyTypy::LoadList()
{
    list->SetColumns("WARTOSC_TEKST,OPIS");
    list->SetColumnWidths("WARTOSC_TEKST:300,OPIS:300");
    // ID_PARAMETR becomes the key that GetSelectedId returns, and the edit, delete and move code
    // relies on that being the row's id.
    return list->LoadWithKey(
        FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"FORMA_R_TYP\" KOLEJNOSC=\"id_wlasne\"/>", 1),
        "ID_PARAMETR");
}

void TFFormaReklamyTypy::AddType()
{
    TFFormaReklamyTyp dialog(this);
    dialog.Load(0);
    if (dialog.ShowModal() == wxID_OK)
        list->Requery();
}

void TFFormaReklamyTypy::EditType()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
    TFFormaReklamyTyp dialog(this);
    // A failed read ends here, before an empty form could be shown for an existing type.
    if (dialog.Load(id) && dialog.ShowModal() == wxID_OK)
        list->Requery();
}

void TFFormaReklamyTypy::DeleteType()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
    if (wxMessageBox(_(L"Czy usunąć wybrane typ informacji marketingowych?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    TEngineQuery q;
    if (q.ExecuteWrite(FormatCommand("<PARAMETR_USUN ID_PARAMETR=\"%ld\"/>", id)))
        list->Requery();
}

// Swaps the selected row with the one step rows away. With five rows, row 4 and step 1 give 5,
// which is past the end, so nothing is sent; row 0 with step -1 gives -1 and stops the same way.
void TFFormaReklamyTypy::Move(int step)
{
    const long at = list->GetSelectedIndex();
    if (at < 0 || list->GetSelectedId() == 0)
        return SZK_LOCAL::Refuse(this, _(L"Linia nie została wybrana"));
    const long other = at + step;
    if (other < 0 || other >= list->GetItemCount())
        return;
    TEngineQuery q;
    if (!q.ExecuteWrite(FormatCommand("<FORMY_REKLAMY TYP_AKCJI=\"ZMIEN_KOLEJNOSC\" ID_PARAMETR1=\"%ld\" "
                                      "ID_PARAMETR2=\"%ld\"%s/>",
                                      list->GetSelectedId(), list->GetIdAt(other),
                                      XmlFragment{ListBaseActions::ExchangeCounters(
                                          list, list->GetSelectedId(), list->GetIdAt(other))})))
        return;
    list->Requery();
    // The reread list has the moved type at the neighbour's old index, so selecting by index keeps
    // it selected and the user can move it again.
    list->SelectRow(other);
    list->EnsureVisible(other);
}

void TFFormaReklamyTypy::MoveUp()
{
    Move(-1);
}

void TFFormaReklamyTypy::MoveDown()
{
    Move(1);
}

void TFFormaReklamyTypy::OnListKey(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return EditType();
    case WXK_DELETE:
        return DeleteType();
    case WXK_INSERT:
        return AddType();
    default:
        // Skipping passes other keys, such as the arrows, on to the list's own handling.
        event.Skip();
    }
}
} // namespace szk
