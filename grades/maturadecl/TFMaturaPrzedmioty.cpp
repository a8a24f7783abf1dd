/*
 * Edits two ordered subject lists, one per notebook page, and writes both back with one command.
 * Load fills each page through LoadList, which also keeps the list's id and change counter; Save
 * sends these back together with the subject ids. The page number, 0 or 1, indexes the kinds,
 * controls, ids and counters alike, so these arrays have to stay in step. Tools and keys act on
 * the list CurrentList returns, and an edit is followed by renumbering the positions in its
 * recordset. The constructor only builds the window, so Load has to run before there are rows to
 * edit.
 */
#include "grades/maturadecl/TFMaturaPrzedmioty.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/SubjectListKinds.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "forms/ConflictReload.h"
#include "forms/SubjectPickerHook.h"
#include "grades/curricula/CurriculumCommands.h"
#include "grades/curricula/LocalSubjectRows.h"
#include "grades/maturadecl/MaturaListCommands.h"
#include "grades/maturadecl/TMaturaLstToolbar.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Indexed by page: page 0 holds the matura subjects and page 1 the languages. Reordering this
// array without the ids and captions in the constructor would load a list under the wrong tab.
constexpr int kKinds[2] = {SubjectListMatura, SubjectListLanguages};
} // namespace SZK_LOCAL
} // namespace

TFMaturaPrzedmioty::TFMaturaPrzedmioty(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _(L"Lista przedmiotów do wyboru na maturze"), wxDefaultPosition,
               wxSize(640, 480), wxDEFAULT_DIALOG_STYLE)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Lista przedmiotów"));
    toolbar = new TMaturaLstToolbar(box->GetStaticBox());
    pages = new wxNotebook(box->GetStaticBox(), wxID_ANY);
    const int ids[2] = {SubjectsListId, LanguagesListId};
    const wxString captions[2] = {_(L"Przedmioty dodatkowe"), _(L"Języki obce")};
    for (int i = 0; i < 2; ++i)
    {
        lists[i] = new wxXmlVirtListCtrl(pages, ids[i], wxDefaultPosition, wxDefaultSize,
                                         wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES);
        lists[i]->noHeaderSort = true;
        pages->AddPage(lists[i], captions[i], i == 0);
        // Key events are bound on each list, but OnListKey works on the current page's list, not
        // on the sender of the event.
        lists[i]->Bind(wxEVT_LIST_KEY_DOWN, &TFMaturaPrzedmioty::OnListKey, this);
    }
    box->Add(toolbar, 0, wxEXPAND | wxALL, 2);
    box->Add(pages, 1, wxEXPAND | wxALL, 2);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(box, 1, wxEXPAND | wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(main);
    SetSize(wxSize(640, 480));
    Centre(wxBOTH);

    // Tool events are command events and travel up from the toolbar to the dialog, so they can be
    // bound here by tool id.
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { ChooseSubject(); }, MaturaListToolAdd);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { DeleteSubject(); }, MaturaListToolDelete);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MoveUp(); }, MaturaListToolUp);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { MoveDown(); }, MaturaListToolDown);
    // The handler does not skip the event, so the default closing of the dialog on OK does not
    // run. A failed Save therefore leaves the window open with its edits.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
    // The values are passed as a callable, because the lists have no loaded rows yet while the
    // constructor runs.
    KeepValuesAsRead(this, [this] { return ShownValues(); });
}

// Each page's subjects in their order.
std::vector<TShownValue> TFMaturaPrzedmioty::ShownValues() const
{
    std::vector<TShownValue> values;
    for (int i = 0; i < 2; ++i)
    {
        TEngineRecordset* rows = lists[i]->GetRecordset();
        // The kind in the key keeps the two entries apart, and the tab's caption serves as the
        // readable name. A list without a recordset gives an empty value.
        values.push_back({wxString::Format("PRZEDMIOTY_%d", SZK_LOCAL::kKinds[i]), pages->GetPageText(i),
                          rows ? ShownSubjectNames(*rows) : wxString()});
    }
    return values;
}

// Reads one page in three steps: the id of the list of this kind, then its change counter, then
// its rows. Each step needs the id from the first, and the first failed read ends the method with
// false.
bool TFMaturaPrzedmioty::LoadList(int page, int kind)
{
    wxXmlVirtListCtrl* list = lists[page];
    list->SetColumnCaptions(L"NAZWA:Przedmiot");
    list->SetColumns("NAZWA");
    list->SetColumnWidths("NAZWA:300");
    long id = 0;
    TEngineQuery query;
    if (!query.GetId(MaturaListIdCommand(kind), id, true, false))
        return false;
    listIds[page] = id;
    // Cleared before the header is read, so a list with id 0 does not keep the counter of an
    // earlier load.
    changeCounters[page].clear();
    // With id 0 there is no header to ask for. The rows are still requested with that id, so the
    // page gets its recordset the same way.
    if (id != 0)
    {
        TEngineQuery header;
        if (!header.Execute(MaturaListHeaderCommand(id), true, false))
            return false;
        changeCounters[page] = header.GetField("ZMIANA_NR");
    }
    if (!list->LoadWithKey(MaturaListRowsCommand(id), "ID_PRZEDMIOT", true, false))
        return false;
    if (TEngineRecordset* rows = list->GetRecordset())
        rows->SetSort(wxEmptyString);
    list->RefreshRows(false);
    return true;
}

bool TFMaturaPrzedmioty::Load()
{
    // The second list is not read when the first one fails.
    return LoadList(0, SZK_LOCAL::kKinds[0]) && LoadList(1, SZK_LOCAL::kKinds[1]);
}

void TFMaturaPrzedmioty::ShowPage(int page)
{
    pages->SetSelection(page);
}

wxXmlVirtListCtrl* TFMaturaPrzedmioty::CurrentList() const
{
    // Anything but page 1 falls back to the first list, including the -1 that a notebook returns
    // when no page is selected, so the index stays within the array.
    return lists[pages->GetSelection() == 1 ? 1 : 0];
}

void TFMaturaPrzedmioty::Changed(wxXmlVirtListCtrl* list)
{
    // Positions are renumbered before the refresh, so the redrawn rows already carry their new
    // numbers.
    if (TEngineRecordset* rows = list->GetRecordset())
        RenumberPositions(*rows);
    list->RefreshRows(false);
}

void TFMaturaPrzedmioty::ChooseSubject()
{
    // The picker is a replaceable hook. With none installed the command does nothing, and a
    // returned id of 0 means that no subject was chosen.
    if (!SubjectPickerHook())
        return;
    if (const long subjectId = SubjectPickerHook()(this); subjectId != 0)
        AddSubject(subjectId);
}

bool TFMaturaPrzedmioty::AddSubject(long subjectId)
{
    wxXmlVirtListCtrl* list = CurrentList();
    TEngineRecordset* rows = list->GetRecordset();
    // Renumbering and redrawing follow only when the append reports success; otherwise the caller
    // gets false.
    if (!rows || !AppendChosenSubject(this, list, *rows, subjectId, 0, false))
        return false;
    Changed(list);
    return true;
}

void TFMaturaPrzedmioty::DeleteSubject()
{
    wxXmlVirtListCtrl* list = CurrentList();
    TEngineRecordset* rows = list->GetRecordset();
    const long index = list->GetSelectedIndex();
    // The index is checked against the visible row count before it is used, which covers both no
    // selection and an empty list.
    if (!rows || index < 0 || index >= rows->GetIndexCount())
    {
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    rows->DeleteRow(int(index));
    Changed(list);
    // Keeps the selection at the same place. With 5 rows, deleting index 1 selects the row that
    // moved up to 1, while deleting index 4 leaves 4 rows and selects min(4, 3) = 3. An emptied
    // list gets no selection.
    if (rows->GetIndexCount() > 0)
        list->SelectRow(std::min<long>(index, rows->GetIndexCount() - 1));
}

void TFMaturaPrzedmioty::MoveUp()
{
    wxXmlVirtListCtrl* list = CurrentList();
    // The step -1 moves towards the top and MoveDown passes 1. The positions are renumbered
    // whether or not a row moved, which does no more than number the same order again.
    MoveSelectedSubject(this, list, list->GetRecordset(), -1);
    if (TEngineRecordset* rows = list->GetRecordset())
        RenumberPositions(*rows);
}

void TFMaturaPrzedmioty::MoveDown()
{
    wxXmlVirtListCtrl* list = CurrentList();
    MoveSelectedSubject(this, list, list->GetRecordset(), 1);
    if (TEngineRecordset* rows = list->GetRecordset())
        RenumberPositions(*rows);
}

bool TFMaturaPrzedmioty::Save()
{
    wxString parts[2];
    for (int i = 0; i < 2; ++i)
    {
        TEngineRecordset* rows = lists[i]->GetRecordset();
        // Each part pairs the list's id with the counter read beside it and the ids from the
        // recordset. A missing recordset gives a part with no subjects.
        parts[i] = MaturaListSavePart(SZK_LOCAL::kKinds[i], listIds[i], changeCounters[i],
                                      rows ? ShownSubjectIds(*rows) : std::vector<long>());
    }
    // Both lists in one write: a refused part leaves both as they were.
    if (!SaveEditOrOfferReload(
            this, MaturaListsSaveCommand(parts[0], parts[1]), nullptr, [this] { return Load(); },
            [this] { return ShownValues(); }))
        return false;
    // Reached only after a successful write, so the message and the closing of the dialog never
    // follow a refused one.
    wxMessageBox(_(L"Listy zostały zapisane"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
    EndDialogWith(*this, wxID_OK);
    return true;
}

void TFMaturaPrzedmioty::OnListKey(wxListEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_DELETE:
        DeleteSubject();
        break;
    case WXK_INSERT:
        ChooseSubject();
        break;
    default:
        // Other keys are passed on, so the list control still handles its own navigation. Delete
        // and Insert are consumed above.
        event.Skip();
    }
}
} // namespace szk
