/*
 * Lists the active groups below a chosen group and lets the operator edit or delete one. Load must
 * come first: it asks the engine for the ids below the group, then fills the list with a second
 * statement built from them. Toolbar, double click and keyboard all end in EditGroup or
 * DeleteGroup, which check the selected row before acting. After a successful change both go
 * through AfterChange, which refreshes the list and marks GroupList as out of date.
 */
#include "school/TFGrupyEdycja.h"

#include "controls/wxXmlListCtrl.h"
#include "core/CategoryLists.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "lists/ListBaseActions.h"
#include "lists/TListaToolBar.h"
#include "school/GroupDataOpeners.h"
#include "school/GroupSymbolText.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{

namespace
{
namespace SZK_LOCAL
{
constexpr int kListId = 7;
// "Edycja drzewa kierunków i grup", "Edycja gałęzi nadrzędnej".
constexpr long kRightEditGroups = 1349;
constexpr long kRightEditParents = 1352;

// A statement inside the SQL command; a section end in it would cut it.
wxString SqlCommand(const wxString& statement)
{
    wxString text = statement;
    text.Replace("]]>", "<-CEND->");
    return FormatCommand("<SQL><TRESC>%s</TRESC></SQL>", XmlFragment{"<![CDATA[" + text + "]]>"});
}

// Shown cells: the unit of study by its caption, whether a group has
// sub-groups as "tak" or "nie".
wxString FormatCell(const wxString& field, const wxString& value)
{
    if (field == "JEDNOSTKA_NAUKI")
        return StudyUnitText(value);
    // Only "0" means no sub-groups; any other value, even an empty one, is shown as "tak".
    if (field == "MA_POTOMKA")
        return value == "0" ? _("nie") : _("tak");
    return value;
}

// The engine's comma list of ids, only when it is one.
wxString IdList(const wxString& text)
{
    // One foreign character rejects the whole text, since it goes straight into a statement:
    // "12,15" passes, while "12, 15" gives an empty string because of the space. Load treats that
    // like a group with nothing below it.
    for (wxUniChar c : text)
        if (!(c >= '0' && c <= '9') && c != ',')
            return wxEmptyString;
    return text;
}
} // namespace SZK_LOCAL
} // namespace

TFGrupyEdycja::TFGrupyEdycja(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    // These events travel up from the toolbar and the list to the dialog, so they can be bound
    // before either control exists. The list id keeps the list handlers from reacting to other
    // controls.
    Bind(wxEVT_MENU, &TFGrupyEdycja::OnEdit, this, ListToolEdit);
    Bind(wxEVT_MENU, &TFGrupyEdycja::OnDelete, this, ListToolDelete);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &TFGrupyEdycja::OnItemActivated, this, SZK_LOCAL::kListId);
    Bind(wxEVT_LIST_KEY_DOWN, &TFGrupyEdycja::OnListKeyDown, this, SZK_LOCAL::kListId);
    toolbar = new TListaToolBar(this);
    toolbar->ShowAddTool(false, wxEmptyString);
    list = new wxXmlListCtrl(this, SZK_LOCAL::kListId, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    // With wxID_CANCEL, wxDialog closes itself on this button and on Escape, so no handler is
    // needed.
    closeButton = new wxButton(this, wxID_CANCEL, _("Zamknij"));

    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->Add(toolbar, 0, wxEXPAND);
    grid->Add(list, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(closeButton, 0, wxALL, 5);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(grid);
    SetTitle(_("Edycja grup"));
    SetSize(wxSize(640, 480));
    Layout();
    Centre(wxBOTH);
}

void TFGrupyEdycja::ShowError(const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
}

// Returns false without a message of its own when the first statement fails, and with one when the
// group has no row. For ids "12,15" the second statement filters by k.id_kategoria in (12,15); for
// no ids and group 7 it filters by k.wyzej=7.
bool TFGrupyEdycja::Load(long id)
{
    groupId = id;
    TEngineQuery query;
    if (!query.Execute(SZK_LOCAL::SqlCommand(
            wxString::Format("Select LISTA_PODRZEDNYCH from grupa where id_kategoria=%ld", groupId))))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    rows.First();
    if (rows.Eof())
    {
        ShowError(_("Nie znaleziono grupy o podanym ID"));
        return false;
    }
    const wxString ids = SZK_LOCAL::IdList(rows.GetField("LISTA_PODRZEDNYCH", TFieldNameKind::Original));
    // Nothing below the group: an empty id list is no statement, so its
    // (no) children are asked for and the list shows its columns empty.
    const wxString members = ids.empty() ? wxString::Format("k.wyzej=%ld", groupId)
                                         : wxString::Format("k.id_kategoria in (%s)", ids);
    // The condition in members is followed by "and", so it must stay a single test; one with "or"
    // in it would need brackets. ma_potomka is not just for show, as EditGroup and DeleteGroup
    // read it from the selected row.
    const wxString statement = "Select g.id_kategoria,k.nazwa,g.sciezka,g.jednostka_nauki,g.dlugosc_nauki,"
                               "g.rok_semestr,k.ma_potomka from grupa g join ktgoria k on "
                               "k.id_kategoria=g.id_kategoria where " +
                               members + " and k.status=1" + " order by k.poziom,k.wyzej,k.nazwa";
    // Formatter, captions and widths are set before the load, so they are in place when the rows
    // arrive.
    list->SetCellFormatter(&SZK_LOCAL::FormatCell);
    list->SetColumnCaptions(L"NAZWA:Nazwa,SCIEZKA:Ścieżka,JEDNOSTKA_NAUKI:Jednostka nauki,"
                            L"DLUGOSC_NAUKI:Długość nauki,ROK_SEMESTR:Rok/semestr,MA_POTOMKA:Podgrupy");
    list->SetColumnWidths(
        "NAZWA:100,SCIEZKA:200,JEDNOSTKA_NAUKI:100,DLUGOSC_NAUKI:100,ROK_SEMESTR:100,MA_POTOMKA:100");
    return list->LoadWithKey(SZK_LOCAL::SqlCommand(statement), "ID_KATEGORIA", true);
}

void TFGrupyEdycja::AfterChange()
{
    list->Requery(true, false);
    GroupList.MarkOutOfDate();
}

// The checks run from the cheapest to the most specific, and the first that fails shows its
// message and ends the edit. An id of 0 means that no row is selected.
void TFGrupyEdycja::EditGroup()
{
    const long id = list->GetSelectedId();
    if (id == 0)
    {
        ShowError(_(L"Grupa nie została wybrana"));
        return;
    }
    // An empty groupsHandled sets no limit. With "12,15" the operator may edit groups 12 and 15,
    // but group 20 is refused.
    const wxString handled = SessionOperator.groupsHandled;
    if (!handled.empty() && !CommaListContains(handled, wxString::Format("%ld", id)))
    {
        ShowError(_(L"Brak praw do edycji poza zakresem obsługiwanych kierunków i grup"));
        return;
    }
    // Rights count only while this option is on. A group with sub-groups then needs both rights,
    // one without them only kRightEditGroups.
    if (ReadBoolField(SystemOptions, "BezpKontrolaPraw"))
    {
        if (!SessionHoldsRight(SZK_LOCAL::kRightEditGroups))
        {
            ShowError(_(L"Brak praw do edycji danych kierunków i grup"));
            return;
        }
        // Compares the stored value, not the "nie" or "tak" that FormatCell shows.
        if (list->GetSelectedValue("MA_POTOMKA") != "0" && !SessionHoldsRight(SZK_LOCAL::kRightEditParents))
        {
            ShowError(_(L"Brak praw do edycji gałęzi które posiadają elementy podrzędne"));
            return;
        }
    }
    if (OpenGroupDataDialog(this, id))
        AfterChange();
}

void TFGrupyEdycja::DeleteGroup()
{
    const long id = list->GetSelectedId();
    if (id == 0)
    {
        ShowError(_(L"Grupa nie została wybrana"));
        return;
    }
    // Checked before the question, so the operator is not asked to confirm a deletion that would
    // be refused anyway.
    if (list->GetSelectedValue("MA_POTOMKA") != "0")
    {
        ShowError(_(L"Istnieją elementy podrzędne - usunięcie niemożliwe"));
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć grupę?"), _("Pytanie"), wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK)
        return;
    // The list is refreshed only if the write succeeded; otherwise the row stays as it was.
    TEngineQuery query;
    if (query.ExecuteWrite(FormatCommand("<GRUPA TYP_AKCJI=\"USUN\" ID_KATEGORIA=\"%ld\"/>", id), true))
        AfterChange();
}

void TFGrupyEdycja::OnEdit(wxCommandEvent&)
{
    EditGroup();
}

void TFGrupyEdycja::OnDelete(wxCommandEvent&)
{
    DeleteGroup();
}

// Follows the toolbar, so a double click opens nothing when the edit tool is not offered.
void TFGrupyEdycja::OnItemActivated(wxListEvent&)
{
    if (ListBaseActions::ToolOffered(toolbar, ListToolEdit))
        EditGroup();
}

// Return and Delete are used up here; every other key is skipped on to the list, which needs it
// for moving the selection.
void TFGrupyEdycja::OnListKeyDown(wxListEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
        if (ListBaseActions::ToolOffered(toolbar, ListToolEdit))
            EditGroup();
        break;
    case WXK_DELETE:
        DeleteGroup();
        break;
    default:
        event.Skip();
    }
}
} // namespace szk
