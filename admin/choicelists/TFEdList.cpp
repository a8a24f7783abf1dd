/*
 * Shows the choice lists as a two-level tree and writes changes to their values through engine
 * commands. BuildTree makes one node per group and LoadGroupValues hangs the values under it, with
 * the data needed for later commands stored in the nodes. A command first runs TakeSelection,
 * which sets current, then writes, reads the affected list again and reloads the dictionaries.
 * Reading again deletes the value nodes, so item ids and data pointers taken from them before do
 * not survive it. EditSpecial lets a derived class take over adding and editing for chosen groups.
 */
#include "admin/choicelists/TFEdList.h"

#include "admin/choicelists/TFEdListWiele.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"

#include <algorithm>
#include <iterator>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The row order is the order of the tree nodes. The caption is translated when shown, while the
// group code goes into engine commands and has to be unique, since FindGroupNode stops at the
// first match.
constexpr ChoiceListGroup Groups[] = {
    {L"Forma zatrudnienia", "FZATRUD"},
    {L"Miejsce zamieszkania", "ZAMIESZKANIE"},
    {L"Obywatelstwo", "OBYWATELSTWO"},
    {L"Opis statusu (Skreślony z listy)", "ST_SKRESL"},
    {L"Opis statusu (Wydalony ze szkoły)", "ST_WYDAL"},
    {L"Opis statusu (Zrezygnował)", "ST_ZREZYG"},
    {L"Opis statusu (Ukończył szkołę)", "ST_UKON"},
    {L"Opis statusu (Urlop)", "ST_URLOP"},
    {L"Sposób ukończenia szkoły niższego szczebla", "UKON_SZK"},
    {L"Stan cywilny", "STAN_CYWILNY"},
    {L"Stopień awansu zawodowego nauczyciela", "N_AWANS"},
    {L"Stosunek do służby wojskowej", "S_WOJSKOWA"},
    {L"Typ deponowamego dokumentu", "DEPOZYT_TYP"},
    {L"Typ gałęzi drzewa kierunków i grup", "GRUPA_TYP"},
    {L"Typ innego dokumentu tożsamości", "INNY_DOK"},
    {L"Typ kształcenia zawodowego", "OHP_KSZT"},
    {L"Typ szkoły", "SZKOLA_TYP"},
    {L"Wyróżnik księgi uczniów", "KS_UCZN"},
    {L"Znajomość języka obcego", "J_OBCY_ZNA"},
    {L"Zawód", "ZAWOD"},
    {L"Zawód wg klasyfikacji", "OHP_ZAW"},
};

void Refuse(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_WARNING, parent);
}

// The prompt's answer; empty when cancelled.
wxString AskText(wxWindow* parent, const wxString& message, const wxString& value)
{
    wxTextEntryDialog dialog(parent, message, _("Wprowadzenie danych"), value);
    dialog.Centre(wxBOTH);
    // An emptied prompt and a cancelled one both give an empty string, so callers treat clearing
    // the text as giving up.
    return dialog.ShowModal() == wxID_OK ? dialog.GetValue() : wxString();
}
} // namespace SZK_LOCAL
} // namespace

// The title and size parameters are unnamed because the dialog uses its own caption and its own
// 308 by 498 size.
TFEdList::TFEdList(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos, const wxSize&,
                   long style)
    : wxDialog(parent, id, _("Listy wyboru"), pos, wxSize(308, 498), style)
{
    toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    toolbar->SetToolBitmapSize(wxSize(32, 32));
    toolbar->AddTool(ID_ADD, _("Dodaj"), LoadProgramIcon("pics\\add.png", 32), wxNullBitmap, wxITEM_NORMAL,
                     _("Dodaj element"), wxEmptyString);
    toolbar->AddTool(ID_EDIT, _("Edytuj"), LoadProgramIcon("pics\\edit1.png", 32), wxNullBitmap,
                     wxITEM_NORMAL, _("Edytuj element"), wxEmptyString);
    toolbar->AddTool(ID_DELETE, _(L"Usuń"), LoadProgramIcon("pics\\delete.png", 32), wxNullBitmap,
                     wxITEM_NORMAL, _(L"Usuń element"), wxEmptyString);
    toolbar->AddSeparator();
    toolbar->AddTool(ID_ADD_MANY, _(L"Dodaj wiele elementów"), LoadProgramIcon("pics\\add_down.png", 32),
                     wxNullBitmap, wxITEM_NORMAL, _(L"Dodaj wiele elementów"), wxEmptyString);
    toolbar->Realize();

    tree =
        new wxTreeCtrl(this, ID_TREE, wxDefaultPosition, wxDefaultSize, wxTR_DEFAULT_STYLE | wxSUNKEN_BORDER);
    auto* close = new wxButton(this, wxID_OK, _("Zamknij"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(toolbar, 0, wxEXPAND);
    column->Add(tree, 1, wxEXPAND);
    column->Add(close, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(column);
    Layout();
    Centre(wxBOTH);

    // The toolbar and the popup menu use the same ids, so these bindings serve both.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { AddValue(); }, ID_ADD);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { EditValue(); }, ID_EDIT);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { DeleteValue(); }, ID_DELETE);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { AddManyValues(); }, ID_ADD_MANY);
    // Moves the selection to the clicked node first, because the menu commands work on the
    // selection and a right click need not change it on every platform.
    tree->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK,
               [this](wxTreeEvent& event) { tree->SelectItem(event.GetItem()); });
    tree->Bind(wxEVT_TREE_ITEM_MENU, &TFEdList::OnPopup, this);
}

const ChoiceListGroup* TFEdList::Groups(size_t& count)
{
    count = std::size(SZK_LOCAL::Groups);
    return SZK_LOCAL::Groups;
}

void TFEdList::BuildTree()
{
    tree->DeleteAllItems();
    // The root gets no item data, which is how TakeSelection tells it from a list or a value.
    const wxTreeItemId root = tree->AddRoot(_(L"Listy parametrów"));
    for (const ChoiceListGroup& g : SZK_LOCAL::Groups)
    {
        // Id 0 marks a list node. Code that decides between a list and a value tests this id, not
        // the depth in the tree.
        const wxTreeItemId node = tree->AppendItem(root, wxGetTranslation(g.caption), -1, -1,
                                                   new ParTreeItemData(0, g.group, 0, "", "", 0));
        LoadGroupValues(node, g.group);
    }
    tree->Expand(root);
    // The lists' names whole: the tree as wide as the widest, at its indent
    // under the root, with room for the expander and a scroll bar.
    int widest = 0;
    wxClientDC measure(tree);
    measure.SetFont(tree->GetFont());
    for (const ChoiceListGroup& g : SZK_LOCAL::Groups)
        widest = std::max(widest, measure.GetTextExtent(wxGetTranslation(g.caption)).x);
    // For example, a widest caption of 200 pixels, an indent of 15 and a scroll bar of 17 give 200
    // + 45 + 17 + 16 = 278.
    const int width =
        widest + 3 * int(tree->GetIndent()) + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, tree) + 16;
    // Takes the larger of the two widths, so building the tree again does not narrow it.
    tree->SetMinSize(wxSize(std::max(tree->GetMinSize().x, width), tree->GetMinSize().y));
}

wxTreeItemId TFEdList::FindGroupNode(const wxString& group) const
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId node = tree->GetFirstChild(tree->GetRootItem(), cookie); node.IsOk();
         node = tree->GetNextChild(tree->GetRootItem(), cookie))
    {
        if (const ParTreeItemData* data = DataOf(node); data && data->group == group)
            return node;
    }
    return wxTreeItemId();
}

void TFEdList::LoadGroupValues(const wxTreeItemId& node, const wxString& group)
{
    // The counter is read before the values. A change made by someone else between the two reads
    // then leaves an older counter beside newer values, not a newer counter that hides values this
    // tree has not seen.
    TEngineQuery counter;
    // On failure the node keeps its previous counter and gets no values, so after a reload the
    // list looks empty.
    if (!counter.Execute(FormatCommand("<PARAMETRY_DANE GRUPA=\"%s\"/>", group)))
        return;
    // Kept as text, unlike the numeric counter of a value, because it is passed on unchanged to
    // the dialog that may replace the list.
    DataOf(node)->groupCounter = counter.GetField("ZMIANA_NR");
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\" STATUS=\"%d\"/>", group, 1)))
        return;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        const wxString text = rows.GetField("WARTOSC_TEKST");
        tree->AppendItem(
            node, text, -1, -1,
            new ParTreeItemData(StrToLongOrZero(rows.GetField("ID_PARAMETR")), rows.GetField("GRUPA"),
                                StrToLongOrZero(rows.GetField("ID_WLASNE")), rows.GetField("NAZWA"), text,
                                StrToLongOrZero(rows.GetField("WARTOSC_INT")),
                                StrToLongOrZero(rows.GetField("ZMIANA_NR"))));
    }
}

ParTreeItemData* TFEdList::DataOf(const wxTreeItemId& item) const
{
    // The cast relies on BuildTree and LoadGroupValues attaching nothing but ParTreeItemData; the
    // root gives null.
    return item.IsOk() ? static_cast<ParTreeItemData*>(tree->GetItemData(item)) : nullptr;
}

wxTreeItemId TFEdList::CurrentGroupNode() const
{
    const ParTreeItemData* data = DataOf(current);
    // A list node is its own group node, and a value answers with its parent. With the root as
    // current this finds no list, so TakeSelection has to turn the root away first.
    return data && data->id == 0 ? current : tree->GetItemParent(current);
}

bool TFEdList::TakeSelection(const wxString& rootMessage, bool groupAllowed, const wxString& groupMessage)
{
    // Current is overwritten even when the command is then refused, so it follows the tree's
    // selection at the last attempt.
    current = tree->GetSelection();
    if (!current.IsOk())
    {
        SZK_LOCAL::Refuse(this, _("Wybierz element drzewa"));
        return false;
    }
    const ParTreeItemData* data = DataOf(current);
    if (!data)
    {
        SZK_LOCAL::Refuse(this, rootMessage);
        return false;
    }
    // Adding accepts a list node or a value inside it, while editing and deleting need a value and
    // pass false here.
    if (data->id == 0 && !groupAllowed)
    {
        SZK_LOCAL::Refuse(this, groupMessage);
        return false;
    }
    return true;
}

bool TFEdList::EditSpecial(const wxString&, ParTreeItemData*)
{
    // The plain editor has no special groups, so each command goes on to its text prompt.
    return false;
}

void TFEdList::AddValue()
{
    if (!TakeSelection(_(L"Wybierz jedną z list parametrów"), true, wxEmptyString))
        return;
    const wxString group = DataOf(current)->group;
    // A true result means the command has been dealt with, even if the special editor was
    // cancelled, so the prompt must not follow. Null stands for a new value.
    if (EditSpecial(group, nullptr))
        return;
    // The cut is silent: from a text of 75 characters the first 60 are stored.
    const wxString text =
        SZK_LOCAL::AskText(this, _(L"Wartość parametru"), wxEmptyString).Left(MaxPromptText);
    if (text.empty())
        return;
    TEngineQuery query;
    long id = 0;
    // The engine returns the new value's id through the id variable, which lets the reloaded list
    // select it.
    if (!query.SetId(FormatCommand("<PARAMETR_NOWY GRUPA=\"%s\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"%s\" "
                                   "WARTOSC_INT=\"%ld\"/>",
                                   group, text, 0L),
                     id, false))
        return;
    SelectReloaded(id);
    LoadDictionaries();
}

wxTreeItemId TFEdList::ReloadGroup(const wxTreeItemId& node, long id)
{
    const wxString group = DataOf(node)->group;
    // Deleting the children also frees their ParTreeItemData. The list node itself stays, so its
    // item id remains usable for the caller.
    tree->DeleteChildren(node);
    // Renews the counter together with the values; otherwise a later replacing save would send the
    // one from before the program's own write.
    LoadGroupValues(node, group);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(node, cookie); child.IsOk();
         child = tree->GetNextChild(node, cookie))
    {
        if (DataOf(child)->id == id)
            return child;
    }
    return wxTreeItemId();
}

bool TFEdList::SelectReloaded(long id)
{
    // The list node has to be found before the reload, because current may be a value node that
    // the reload deletes.
    const wxTreeItemId node = CurrentGroupNode();
    const wxTreeItemId item = ReloadGroup(node, id);
    // When the value is gone, or the list could not be read, the selection falls back to the list
    // node, so current still names an existing item.
    current = item.IsOk() ? item : node;
    tree->SelectItem(current);
    return item.IsOk();
}

bool TFEdList::ReloadValue(const wxTreeItemId& item)
{
    ParTreeItemData* data = DataOf(item);
    TEngineQuery query;
    // Updates the one node in place and keeps its item id valid, which EditValue depends on while
    // its save is still being settled.
    if (!data || !query.Execute(FormatCommand("<PARAMETR_DANE ID_PARAMETR=\"%ld\"/>", data->id)))
        return false;
    data->ownNumber = query.GetFieldLongOrZero("ID_WLASNE");
    data->name = query.GetField("NAZWA");
    data->text = query.GetField("WARTOSC_TEKST");
    data->number = query.GetFieldLongOrZero("WARTOSC_INT");
    // The fresh counter replaces the one the next edit of this node would send.
    data->changeCounter = query.GetFieldLongOrZero("ZMIANA_NR");
    tree->SetItemText(item, data->text);
    return true;
}

void TFEdList::EditValue()
{
    // The same message answers a click on the root and on a list, since neither can be edited.
    const wxString refused = _(L"Wybierz parametr który chcesz edytować");
    if (!TakeSelection(refused, false, refused))
        return;
    ParTreeItemData* data = DataOf(current);
    if (EditSpecial(data->group, data))
        return;
    // Copied now because data is freed by the reload at the end, while the id is still needed to
    // select the value again.
    const long id = data->id;
    const wxString text =
        SZK_LOCAL::AskText(this, _(L"Nowa wartość parametru: "), data->text).Left(MaxEditText);
    if (text.empty())
        return;
    // What the prompt shows: the typed text, after a refused save the stored one.
    wxString shown = text;
    // The callbacks hold their own copy of the item rather than depending on current.
    const wxTreeItemId item = current;
    // The command carries the counter read with the value, along with the fields the prompt does
    // not change, so the record is sent whole. The first callback reads the stored value again and
    // the second lists what the prompt shows.
    if (!SaveEditOrOfferReload(
            this,
            FormatCommand("<PARAMETR_EDYTUJ ID_PARAMETR=\"%ld\" ZMIANA_NR=\"%ld\" GRUPA=\"%s\" "
                          "ID_WLASNE=\"%ld\" NAZWA=\"%s\" WARTOSC_TEKST=\"%s\" WARTOSC_INT=\"%ld\"/>",
                          data->id, data->changeCounter, data->group, data->ownNumber, data->name, text,
                          data->number),
            nullptr,
            [this, item, &shown]
            {
                if (!ReloadValue(item))
                    return false;
                shown = DataOf(item)->text;
                return true;
            },
            [&shown] {
                return std::vector<TShownValue>{{"WARTOSC_TEKST", _(L"Wartość parametru"), shown}};
            }))
        return;
    // The tree is read again before the dictionaries, and both happen only after a successful
    // save.
    SelectReloaded(id);
    LoadDictionaries();
}

void TFEdList::DeleteValue()
{
    const wxString refused = _(L"Wybierz parametr który chcesz usunąć");
    if (!TakeSelection(refused, false, refused))
        return;
    if (wxMessageBox(_(L"Czy usunąć element?"), _("Pytanie"), wxOK | wxCANCEL | wxICON_QUESTION, this) !=
        wxOK)
        return;
    TEngineQuery query;
    // Of the value only its id is sent; no change counter goes with a deletion.
    if (!query.ExecuteWrite(FormatCommand("<PARAMETR_USUN ID_PARAMETR=\"%ld\"/>", DataOf(current)->id),
                            false))
        return;
    // Id 0 belongs to list nodes, so it matches no value and the selection moves to the list the
    // value was in.
    SelectReloaded(0);
    LoadDictionaries();
}

void TFEdList::AddManyValues()
{
    if (!TakeSelection(_(L"Wybierz jedną z list parametrów"), true, wxEmptyString))
        return;
    const wxString group = DataOf(current)->group;
    // The counter is stored on the list node, so it is fetched from there even when a value was
    // selected.
    const wxTreeItemId node = CurrentGroupNode();
    TFEdListWiele dialog(this, wxID_ANY, wxEmptyString);
    dialog.SetGroup(group, DataOf(node)->groupCounter);
    if (dialog.ShowModal() != wxID_OK)
        return;
    tree->DeleteChildren(node);
    // The deleted values may have held the selection: the list keeps it.
    current = node;
    tree->SelectItem(node);
    LoadGroupValues(node, group);
    LoadDictionaries();
}

void TFEdList::OnPopup(wxTreeEvent& event)
{
    // Takes the selected item, which the right-click handler has already moved to the node under
    // the pointer.
    const wxTreeItemId item = tree->GetSelection();
    if (!item.IsOk())
        return;
    wxMenu menu(_("Menu dla ") + tree->GetItemText(item));
    menu.Append(ID_ADD, _("&Dodaj"));
    menu.Append(ID_EDIT, _("&Edytuj"));
    menu.Append(ID_DELETE, _(L"&Usuń"));
    // The event's point is relative to the tree, while PopupMenu expects one relative to this
    // dialog, so it is converted by way of screen coordinates.
    PopupMenu(&menu, ScreenToClient(tree->ClientToScreen(event.GetPoint())));
}
} // namespace szk
