/*
 * Edits a whole accounting scheme: its name and description, its booking positions, and the
 * counters and cash desks linked to groups. Load reads everything into three vectors, and each
 * list control is a redrawn picture of one of them, with row n showing element n. Adding, editing,
 * deleting and moving change only the vectors; the engine sees nothing until OnOk validates and
 * sends the scheme as one command. Scheme id 0 means a new scheme, which decides both the form of
 * that command and the way it is sent.
 */
#include "finance/schemes/TFSchematKs.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "finance/schemes/TFSchKsKasa.h"
#include "finance/schemes/TFSchKsLicznik.h"
#include "finance/schemes/TFSchKsPoz.h"
#include "finance/schemes/TSchematKsToolbar.h"
#include "forms/ConflictReload.h"
#include "lists/TListaToolBar.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
constexpr int TFSchematKsPositionsListId = 7;
constexpr int TFSchematKsCountersListId = 101;
constexpr int TFSchematKsDesksListId = 102;
// Limits on what can be typed into the two header fields, in characters.
constexpr int TFSchematKsNameLength = 30;
constexpr int TFSchematKsDescriptionLength = 100;

// The values follow the order in which the pages are added, and also index the tables in
// GetFirstSelectedOf and OnListKey. All three must change together.
enum SchemePage
{
    SchemePagePositions = 0,
    SchemePageCounters = 1,
    SchemePageDesks = 2,
};

namespace SZK_LOCAL
{
// Single selection is part of the contract: SelectedLine takes the first selected row as the one
// meant. Captions arrive untranslated and are translated here.
wxListView* NewList(wxWindow* parent, int id, std::initializer_list<std::pair<const wchar_t*, int>> columns)
{
    auto* list = new wxListView(parent, id, wxDefaultPosition, wxDefaultSize,
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    for (const auto& [caption, width] : columns)
        list->AppendColumn(wxGetTranslation(caption), wxLIST_FORMAT_LEFT, width);
    return list;
}

wxPanel* Page(wxNotebook* notebook, wxWindow*& toolbarParent)
{
    auto* page =
        new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    toolbarParent = page;
    return page;
}

// The toolbar keeps its own height and the list takes the rest of the page, as only the second row
// grows.
void LayPage(wxPanel* page, wxWindow* toolbar, wxWindow* list)
{
    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->Add(toolbar, 0, wxEXPAND);
    grid->Add(list, 1, wxEXPAND);
    page->SetSizer(grid);
}

// The rows of a list answer.
bool LoadRows(const wxString& command, TEngineQuery& query, TEngineRecordset& rows)
{
    // The rows are attached only after a successful answer. The caller supplies both objects, and
    // Load declares its queries before the recordsets so that they are destroyed after them.
    if (!query.Execute(command))
        return false;
    rows.AttachQuery(query);
    return true;
}

void NoLineMessage(wxWindow* parent)
{
    wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

// Anything but "Yes" counts as a refusal.
bool Ask(wxWindow* parent, const wxString& question)
{
    return wxMessageBox(question, _("Pytanie"), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

// Fills the dialog from the position and, on "Ok", the position from it.
bool RunPositionDialog(wxWindow* parent, TSchemePosition& position, bool edit)
{
    // A fresh dialog each time, so without edit its fields start blank and nothing of an earlier
    // position shows through.
    TFSchKsPoz dialog(parent);
    if (edit)
    {
        dialog.SetRachunek(wxString::Format("%ld", position.account));
        dialog.SetKonto(position.konto);
        dialog.SetUwaga(position.uwaga);
        dialog.SetStrona(position.strona);
        dialog.SetTresc(position.tresc);
        dialog.SetKwota(position.kwota);
        dialog.SetOpis(position.opis);
        dialog.SetWsp(position.wsp);
    }
    // The position is written to only past this point; a cancelled dialog leaves the caller's
    // object untouched.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    position.account = dialog.GetRachunek();
    position.konto = dialog.GetKonto();
    position.uwaga = dialog.GetUwaga();
    position.tresc = dialog.GetTresc();
    position.kwota = dialog.GetKwota();
    position.strona = dialog.GetStrona();
    position.opis = dialog.GetOpis();
    position.wsp = dialog.GetWsp();
    return true;
}
} // namespace SZK_LOCAL
} // namespace

// Builds the three pages and wires their events. Nothing is loaded here; the lists stay empty
// until Load runs.
TFSchematKs::TFSchematKs(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _(L"Schemat księgowy"), wxDefaultPosition, wxSize(780, 597),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // The window names NAZWA and OPIS are the same strings as the keys of these fields in
    // ShownValues.
    name = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "NAZWA");
    name->SetMaxLength(TFSchematKsNameLength);
    name->SetMinSize(wxSize(250, -1));
    description = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "OPIS");
    description->SetMaxLength(TFSchematKsDescriptionLength);
    description->SetMinSize(wxSize(400, -1));
    notebook = new wxNotebook(this, wxID_ANY);

    wxWindow* parentOfPage = nullptr;
    wxPanel* page = SZK_LOCAL::Page(notebook, parentOfPage);
    positionsToolbar = new TSchematKsToolbar(page);
    positionsList = SZK_LOCAL::NewList(page, TFSchematKsPositionsListId,
                                       {{L"Rachunek", 90},
                                        {L"Konto", 90},
                                        {L"Uwaga", 80},
                                        {L"Treść", 120},
                                        {L"Kwota", 70},
                                        {L"Strona", 50},
                                        {L"Opis", 120},
                                        {L"Współczynnik", 90}});
    SZK_LOCAL::LayPage(page, positionsToolbar, positionsList);
    notebook->AddPage(page, _("Pozycje schematu"));

    page = SZK_LOCAL::Page(notebook, parentOfPage);
    countersToolbar = new TListaToolBar(page);
    countersList = SZK_LOCAL::NewList(page, TFSchematKsCountersListId,
                                      {{L"Grupa", 300}, {L"Typ", 50}, {L"Licznik", 300}});
    SZK_LOCAL::LayPage(page, countersToolbar, countersList);
    notebook->AddPage(page, _(L"Liczniki dokumentów"));

    page = SZK_LOCAL::Page(notebook, parentOfPage);
    desksToolbar = new TListaToolBar(page);
    desksList = SZK_LOCAL::NewList(page, TFSchematKsDesksListId, {{L"Grupa", 300}, {L"Kasa", 300}});
    SZK_LOCAL::LayPage(page, desksToolbar, desksList);
    notebook->AddPage(page, _("Kasy"));

    auto* header = new wxFlexGridSizer(2, 2, 0, 0);
    header->Add(new wxStaticText(this, wxID_ANY, _("Nazwa")), 0,
                wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    header->Add(name, 0, wxALIGN_CENTER_VERTICAL);
    header->Add(new wxStaticText(this, wxID_ANY, _("Opis")), 0,
                wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    header->Add(description, 0, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->Add(header, 0, wxALL, 5);
    grid->Add(notebook, 1, wxEXPAND | wxALL, 5);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(grid);
    Layout();
    Centre(wxBOTH);
    SetSearchAccelerator(this);
    // The callback reads the fields and vectors at the moment it is called, not as they are now.
    KeepValuesAsRead(this, [this] { return ShownValues(); });

    // One row per toolbar, naming the actions behind its add, edit and delete tools. A further
    // list page needs a row here.
    const struct
    {
        wxToolBar* toolbar;
        void (TFSchematKs::*add)();
        void (TFSchematKs::*edit)();
        void (TFSchematKs::*remove)();
    } tools[] = {
        {positionsToolbar, &TFSchematKs::AddPosition, &TFSchematKs::EditPosition,
         &TFSchematKs::DeletePosition},
        {countersToolbar, &TFSchematKs::AddCounter, &TFSchematKs::EditCounter, &TFSchematKs::DeleteCounter},
        {desksToolbar, &TFSchematKs::AddCashDesk, &TFSchematKs::EditCashDesk, &TFSchematKs::DeleteCashDesk},
    };
    for (const auto& t : tools)
    {
        // The toolbars share the same tool ids, so each handler is bound to its own toolbar; bound
        // to the dialog, the three would answer for one another. The method pointer is captured by
        // value because the table is gone once the constructor ends.
        t.toolbar->Bind(
            wxEVT_TOOL, [this, f = t.add](wxCommandEvent&) { (this->*f)(); }, ListToolAdd);
        t.toolbar->Bind(
            wxEVT_TOOL, [this, f = t.edit](wxCommandEvent&) { (this->*f)(); }, ListToolEdit);
        t.toolbar->Bind(
            wxEVT_TOOL, [this, f = t.remove](wxCommandEvent&) { (this->*f)(); }, ListToolDelete);
    }
    // Only positions can be moved, since only their order is saved, as the POZ number.
    positionsToolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MovePositionUp(); }, SchematKsToolUp);
    positionsToolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MovePositionDown(); }, SchematKsToolDown);
    // Activation covers both a double click and Enter on a row, which is why OnListKey leaves
    // Enter on a chosen row alone.
    positionsList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditPosition(); });
    countersList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditCounter(); });
    desksList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditCashDesk(); });
    positionsList->Bind(wxEVT_LIST_KEY_DOWN,
                        [this](wxListEvent& event) { OnListKey(event, SchemePagePositions); });
    countersList->Bind(wxEVT_LIST_KEY_DOWN,
                       [this](wxListEvent& event) { OnListKey(event, SchemePageCounters); });
    desksList->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& event) { OnListKey(event, SchemePageDesks); });
    // The handler does not skip the event, so a failed check or save leaves the dialog open.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

// Reads the header of an existing scheme, then all three lists, and only then replaces the working
// data and redraws. It also serves as the reload step while an edit is being saved, so it must be
// able to run again on a filled dialog.
bool TFSchematKs::Load(long id)
{
    if (id > 0)
    {
        TEngineQuery head;
        if (!head.Execute(FormatCommand("<SZABLON TYP_AKCJI=\"DANE\" ID_SZABLON_KS=\"%ld\"/>", id)))
            return false;
        name->ChangeValue(head.GetField("NAZWA"));
        description->ChangeValue(head.GetField("OPIS"));
        // Kept as read and sent back with the edit as ZMIANA_NR; it is not shown to the user.
        changeCounter = head.GetField("ZMIANA_NR");
    }
    // The lists are asked for a new scheme (0) too: empty, with their columns.
    TEngineQuery positionQuery, counterQuery, deskQuery;
    TEngineRecordset positionRows, counterRows, deskRows;
    // The three requests stop at the first failure. The vectors and schemeId are assigned only
    // after all have succeeded, so a failure leaves them as they were.
    if (!SZK_LOCAL::LoadRows(
            FormatCommand("<SZABLON TYP_AKCJI=\"LISTA_POZYCJI\" ID_SZABLON_KS=\"%ld\"/>", id), positionQuery,
            positionRows) ||
        !SZK_LOCAL::LoadRows(
            FormatCommand("<SZABLON TYP_AKCJI=\"LISTA_LICZNIKOW\" ID_SZABLON_KS=\"%ld\"/>", id), counterQuery,
            counterRows) ||
        !SZK_LOCAL::LoadRows(FormatCommand("<SZABLON TYP_AKCJI=\"LISTA_KAS\" ID_SZABLON_KS=\"%ld\"/>", id),
                             deskQuery, deskRows))
        return false;
    // Zero and negative ids both become 0, the mark of a new scheme that BuildSchemeSaveCommand
    // tests for.
    schemeId = id > 0 ? id : 0;
    // Each vector is emptied before filling, otherwise a reload would double its rows.
    positions.clear();
    for (positionRows.First(); !positionRows.Eof(); positionRows.Next())
    {
        TSchemePosition p;
        // Constants arrive as negative numbers and stay so in memory; names appear only when a row
        // is drawn.
        p.account = StrToLong(positionRows.GetField("RACHUNEK"));
        p.konto = positionRows.GetField("KONTO");
        p.uwaga = positionRows.GetField("UWAGA");
        p.tresc = positionRows.GetField("TRESC");
        p.kwota = positionRows.GetField("KWOTA");
        p.strona = positionRows.GetField("STRONA");
        p.opis = positionRows.GetField("OPIS");
        p.wsp = positionRows.GetField("WSP");
        positions.push_back(p);
    }
    counters.clear();
    // The braces fill TSchemeLink by field order: group, path, target, description, kind.
    // Reordering that struct would break this without an error wherever the types still fit.
    for (counterRows.First(); !counterRows.Eof(); counterRows.Next())
        counters.push_back({StrToLong(counterRows.GetField("ID_KATEGORIA")), counterRows.GetField("GRUPA"),
                            StrToLong(counterRows.GetField("ID_LICZNIK")),
                            counterRows.GetField("LICZNIK_OPIS"), counterRows.GetField("LICZNIK_TYP")});
    desks.clear();
    // Cash desks have no kind, so the last field stays empty and ShowLinks is told not to draw
    // that column.
    for (deskRows.First(); !deskRows.Eof(); deskRows.Next())
        desks.push_back({StrToLong(deskRows.GetField("ID_KATEGORIA")), deskRows.GetField("GRUPA"),
                         StrToLong(deskRows.GetField("ID_STAN")), deskRows.GetField("KASA_OPIS"),
                         wxString()});
    ShowPositions();
    ShowLinks(countersList, counters, true);
    ShowLinks(desksList, desks, false);
    return true;
}

// Redraws the whole list from the vector, which keeps row numbers equal to vector indexes. Since
// this drops the selection, callers that want it kept pass the row; an index outside the list
// selects nothing.
void TFSchematKs::ShowPositions(long select)
{
    positionsList->DeleteAllItems();
    for (const TSchemePosition& p : positions)
    {
        // Inserting at the current count appends the row. An account of -1 is drawn as USTAW_WN,
        // one of 401 as 401.
        const long row = positionsList->InsertItem(positionsList->GetItemCount(),
                                                   AccountCodeName(wxString::Format("%ld", p.account)));
        // The order must match the column captions given in the constructor. Column 0 already
        // holds the account, hence the shift by one.
        const wxString cells[] = {p.konto, p.uwaga, p.tresc, p.kwota, p.strona, p.opis, p.wsp};
        for (int c = 0; c < 7; ++c)
            positionsList->SetItem(row, c + 1, cells[c]);
    }
    if (select >= 0 && select < positionsList->GetItemCount())
    {
        positionsList->Select(select);
        positionsList->Focus(select);
        positionsList->EnsureVisible(select);
    }
}

// Draws either kind of link. A counter row has three columns, with the kind in the middle; a desk
// row has two, so its description moves to column 1.
void TFSchematKs::ShowLinks(wxListView* list, const std::vector<TSchemeLink>& links, bool counter)
{
    list->DeleteAllItems();
    for (const TSchemeLink& link : links)
    {
        const long row = list->InsertItem(list->GetItemCount(), link.groupPath);
        if (counter)
        {
            // A kind read from the engine as 3 is shown as KP and 4 as KW, while one already held
            // as "KP" passes unchanged.
            list->SetItem(row, 1, CounterKindName(link.kind));
            list->SetItem(row, 2, link.description);
        }
        else
            list->SetItem(row, 1, link.description);
    }
}

// Shows the message itself when no row is selected and returns a negative number, so callers just
// leave without a second message.
long TFSchematKs::SelectedLine(wxListView* list)
{
    const long line = list->GetFirstSelected();
    if (line < 0)
        SZK_LOCAL::NoLineMessage(this);
    return line;
}

void TFSchematKs::AddPosition()
{
    TSchemePosition position;
    if (!SZK_LOCAL::RunPositionDialog(this, position, false))
        return;
    // A new position goes to the end and so gets the highest POZ number; it can be moved
    // afterwards.
    positions.push_back(position);
    ShowPositions();
}

void TFSchematKs::EditPosition()
{
    const long line = SelectedLine(positionsList);
    if (line < 0 || line >= long(positions.size()))
        return;
    // The dialog works on a copy, which replaces the element only after "Ok". The row is then
    // selected again, as its index has not changed.
    TSchemePosition position = positions[size_t(line)];
    if (!SZK_LOCAL::RunPositionDialog(this, position, true))
        return;
    positions[size_t(line)] = position;
    ShowPositions(line);
}

void TFSchematKs::DeletePosition()
{
    const long line = SelectedLine(positionsList);
    // The question comes last, so it is asked only when there is a valid row to delete.
    if (line < 0 || line >= long(positions.size()) ||
        !SZK_LOCAL::Ask(this, _(L"Czy usunąć wybraną pozycję?")))
        return;
    positions.erase(positions.begin() + line);
    ShowPositions();
}

// MoveRow swaps the element with its neighbour and returns the new index: row 2 moved up becomes
// 1. The selection follows the moved row, so repeated clicks carry the same position along. At
// either end the index comes back unchanged and the list is not redrawn.
void TFSchematKs::MovePosition(bool up)
{
    const long line = SelectedLine(positionsList);
    if (line < 0)
        return;
    const long moved = MoveRow(positions, line, up);
    if (moved != line)
        ShowPositions(moved);
}

void TFSchematKs::MovePositionUp()
{
    MovePosition(true);
}

void TFSchematKs::MovePositionDown()
{
    MovePosition(false);
}

void TFSchematKs::AddCounter()
{
    TFSchKsLicznik dialog(this);
    // The dialog is given the address of the vector itself, and no link is added here after "Ok";
    // the list is simply redrawn from that vector.
    dialog.SetRecordset(&counters);
    if (dialog.ShowModal() == wxID_OK)
        ShowLinks(countersList, counters, true);
}

void TFSchematKs::EditCounter()
{
    const long line = SelectedLine(countersList);
    if (line < 0 || line >= long(counters.size()))
        return;
    TFSchKsLicznik dialog(this);
    // The row number doubles as the index into the vector, which holds because ShowLinks draws the
    // elements in order.
    dialog.LoadFromRow(&counters, line);
    if (dialog.ShowModal() == wxID_OK)
        ShowLinks(countersList, counters, true);
}

void TFSchematKs::DeleteCounter()
{
    const long line = SelectedLine(countersList);
    if (line < 0 || line >= long(counters.size()) ||
        !SZK_LOCAL::Ask(this, _(L"Czy usunąć połączenie z wybranym licznikiem?")))
        return;
    // Only the link leaves the working list; the counter itself is not touched, and the engine
    // learns of it when the scheme is saved.
    counters.erase(counters.begin() + line);
    ShowLinks(countersList, counters, true);
}

void TFSchematKs::AddCashDesk()
{
    TFSchKsKasa dialog(this);
    // Works as AddCounter does, on the vector of desks and with a redraw that has no kind column.
    dialog.SetRecordset(&desks);
    if (dialog.ShowModal() == wxID_OK)
        ShowLinks(desksList, desks, false);
}

void TFSchematKs::EditCashDesk()
{
    const long line = SelectedLine(desksList);
    if (line < 0 || line >= long(desks.size()))
        return;
    TFSchKsKasa dialog(this);
    dialog.LoadFromRow(&desks, line);
    if (dialog.ShowModal() == wxID_OK)
        ShowLinks(desksList, desks, false);
}

void TFSchematKs::DeleteCashDesk()
{
    const long line = SelectedLine(desksList);
    if (line < 0 || line >= long(desks.size()) ||
        !SZK_LOCAL::Ask(this, _(L"Czy usunąć połączenie z wybraną kasą?")))
        return;
    // As with counters, this removes the link alone and takes effect in the engine only through
    // the save.
    desks.erase(desks.begin() + line);
    ShowLinks(desksList, desks, false);
}

// Requires a name and at least one position, reporting the first one that is absent. Counters and
// desks are optional, so empty lists of them pass. The fields of a position are not checked again,
// as its own dialog checks account and konto.
bool TFSchematKs::Validate()
{
    if (name->GetValue().empty())
    {
        name->SetFocus();
        wxMessageBox(_(L"Podaj nazwę schematu księgowego"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (positions.empty())
    {
        wxMessageBox(_(L"Lista pozycji schematu księgowego jest pusta"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return true;
}

// Always sends the complete vectors rather than the changes made to them, so the command depends
// only on the present state of the dialog.
wxString TFSchematKs::BuildSaveCommand() const
{
    return BuildSchemeSaveCommand(schemeId, changeCounter, name->GetValue(), description->GetValue(),
                                  positions, counters, desks);
}

// Validates, saves and closes, in that order; every failure returns early with the dialog and its
// contents still in place.
void TFSchematKs::OnOk()
{
    if (!Validate())
        return;
    if (schemeId != 0)
    {
        // An edit goes through the helper that can offer a reload. It gets the finished command, a
        // way to load the scheme again and a way to read what is shown; a false result means the
        // dialog must stay open.
        if (!SaveEditOrOfferReload(
                this, BuildSaveCommand(), nullptr, [this] { return Load(schemeId); },
                [this] { return ShownValues(); }))
            return;
    }
    else
    {
        TEngineQuery query;
        // A new scheme has no stored version to reload, so it is written directly and a failure is
        // reported with the query's own description.
        if (!query.ExecuteWrite(BuildSaveCommand(), false))
        {
            // Writes switched off: that refusal has been shown and is all.
            if (WritesAllowed)
                wxMessageBox(query.GetDescription(), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
            return;
        }
    }
    // Reached only after a successful save by either route.
    wxMessageBox(_(L"Dane schematu księgowego zostały zapisane"), _("Informacja"), wxOK | wxICON_INFORMATION,
                 this);
    EndDialogWith(*this, wxID_OK);
}

// Describes the dialog as key, caption and text, flattening each list into one line. The vectors
// are read rather than the list controls, so unsaved additions and deletions are included.
std::vector<TShownValue> TFSchematKs::ShownValues() const
{
    const auto joined = [](const std::vector<TSchemeLink>& links)
    {
        wxString text;
        // The separator goes before every entry except the first: two links give "A: x; B: y".
        for (const TSchemeLink& link : links)
            text += (text.empty() ? "" : "; ") + link.groupPath + ": " + link.description;
        return text;
    };
    wxString lines;
    // Only konto, side and amount represent a position, as in "120 WN 50; 401 MA 50". A change to
    // its other fields does not alter this text.
    for (const TSchemePosition& p : positions)
        lines += (lines.empty() ? "" : "; ") + p.konto + " " + p.strona + " " + p.kwota;
    return {{"NAZWA", _("Nazwa"), name->GetValue()},
            {"OPIS", _("Opis"), description->GetValue()},
            {"POZYCJE", _("Pozycje"), lines},
            {"LICZNIKI", _("Liczniki"), joined(counters)},
            {"KASY", _("Kasy"), joined(desks)}};
}

// The page must be 0 to 2, as it indexes the array directly. Unlike SelectedLine, this shows no
// message when nothing is selected.
long TFSchematKs::GetFirstSelectedOf(int page) const
{
    const wxListView* lists[] = {positionsList, countersList, desksList};
    return lists[page]->GetFirstSelected();
}

// Gives the three lists the same keys: Enter edits, Delete removes, Insert adds.
void TFSchematKs::OnListKey(wxListEvent& event, int page)
{
    using Action = void (TFSchematKs::*)();
    // Rows follow SchemePage, columns are edit, delete and add. Swapping either order would run
    // the wrong action without any compile error.
    static const Action actions[3][3] = {
        {&TFSchematKs::EditPosition, &TFSchematKs::DeletePosition, &TFSchematKs::AddPosition},
        {&TFSchematKs::EditCounter, &TFSchematKs::DeleteCounter, &TFSchematKs::AddCounter},
        {&TFSchematKs::EditCashDesk, &TFSchematKs::DeleteCashDesk, &TFSchematKs::AddCashDesk},
    };
    switch (event.GetKeyCode())
    {
    // With no row chosen there is no activation, so the edit action is called here and its part is
    // to show the "no line selected" message. With a chosen row, calling it as well would open the
    // dialog twice.
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // A chosen line is edited by its activation.
        if (event.GetIndex() < 0 && GetFirstSelectedOf(page) < 0)
            (this->*actions[page][0])();
        // Passed on so that the list control can still turn Enter into an activation.
        event.Skip();
        break;
    // The action itself checks the selection and asks for confirmation, so the key needs no checks
    // of its own. Delete and Insert are not passed on.
    case WXK_DELETE:
        (this->*actions[page][1])();
        break;
    case WXK_INSERT:
        (this->*actions[page][2])();
        break;
    default:
        // Other keys, such as the arrows, must reach the list control or moving about in it would
        // stop working.
        event.Skip();
    }
}
} // namespace szk
