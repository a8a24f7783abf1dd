/*
 * Lets the user tick main branches and stores the ticked set as the list of active ones.
 * LoadBranches must run before the dialog is shown: it fills the rows and remembers the stored
 * list's id and change counter. BuildSaveCommand reads both again, together with the check marks,
 * to write either an edit of that list or a new one. Save sends the command and closes the dialog
 * only on success.
 */
#include "school/TFAktywneMiasto.h"
#include "controls/WindowHelpers.h"

#include "controls/wxCheckedListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/MainBranches.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

#include <set>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Sent as TYP when no stored list exists and a new one has to be created.
constexpr int ActiveMainBranchesList = 6;
} // namespace SZK_LOCAL
} // namespace

// The title argument is ignored; the caption is fixed here.
TFAktywneMiasto::TFAktywneMiasto(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxDialog(parent, id, _(L"Lista aktywnych gałęzi głównych"), pos, size, style)
{
    toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    toolbar->SetToolBitmapSize(wxSize(32, 32));
    const wxString check = _("Zaznacz wszystkie pozycje");
    const wxString uncheck = _("Odznacz wszystkie pozycje");
    toolbar->AddTool(ID_CHECK_ALL, check, LoadProgramIcon("pics\\select_all.png", 32), wxNullBitmap,
                     wxITEM_NORMAL, check, wxEmptyString);
    toolbar->AddTool(ID_UNCHECK_ALL, uncheck, LoadProgramIcon("pics\\deselect_all.png", 32), wxNullBitmap,
                     wxITEM_NORMAL, uncheck, wxEmptyString);
    toolbar->Realize();

    list = new wxCheckedListCtrl(this, ID_BRANCHES, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);
    list->SetMinSize(wxSize(499, 488));
    list->AppendColumn(" ", wxLIST_FORMAT_LEFT, 50);
    list->AppendColumn(_(L"Opis gałęzi"), wxLIST_FORMAT_LEFT, 400);

    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(toolbar, 0, wxEXPAND);
    column->Add(list, 1, wxEXPAND);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(column);
    Fit();
    Centre(wxBOTH);
    SetSearchAccelerator(this);

    // OnOk does not skip the event, so the default closing by wxID_OK does not happen and a failed
    // save keeps the dialog open.
    ok->Bind(wxEVT_BUTTON, &TFAktywneMiasto::OnOk, this);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { list->CheckAll(true); }, ID_CHECK_ALL);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { list->CheckAll(false); }, ID_UNCHECK_ALL);
    // Activating a row, by double click or Enter, toggles its check mark.
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) { OnActivated(event); });
}

// Both queries run before any member or row changes, so a failed read leaves the earlier state
// whole.
bool TFAktywneMiasto::LoadBranches()
{
    TEngineQuery branches;
    if (!QueryMainBranches(branches))
        return false;
    TEngineQuery active;
    if (!QueryActiveMainBranches(active))
        return false;
    TEngineRecordset members;
    members.AttachQuery(active);
    std::set<long> ticked;
    // Cleared first, so an active list without members leaves 0 here and the next save creates a
    // list.
    storedListId = 0;
    storedCounter.clear();
    for (members.First(); !members.Eof(); members.Next())
    {
        // The list's id and counter are taken once, from the first row with a non-zero id, while
        // the branch id is collected from each row.
        if (storedListId == 0)
        {
            storedListId = StrToLongOrZero(members.GetField("ID_KTG_LISTA"));
            storedCounter = members.GetField("ZMIANA_NR");
        }
        ticked.insert(StrToLongOrZero(members.GetField("ID_KATEGORIA")));
    }
    list->DeleteAllItems();
    TEngineRecordset rows;
    rows.AttachQuery(branches);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        const long id = StrToLongOrZero(rows.GetField("ID_KATEGORIA"));
        const long row = list->InsertItem(list->GetItemCount(), " ");
        list->SetItem(row, 1, rows.GetField("NAZWA"));
        // The branch id stays with its row as item data, which is where the save finds it.
        list->SetItemData(row, id);
        list->Check(row, ticked.count(id) != 0);
    }
    return true;
}

wxString TFAktywneMiasto::BuildSaveCommand() const
{
    wxString command = "<KTG_LISTA TYP_AKCJI=\"ZAPIS\">";
    // With list 42 and counter "3" the command starts with an edit naming both; with id 0 it asks
    // for a new list instead.
    if (storedListId != 0)
        command += FormatCommand("<KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"%ld\" ZMIANA_NR=\"%s\"/>", storedListId,
                                 storedCounter);
    else
        command +=
            FormatCommand("<KTG_LISTA_NOWA TYP=\"%d\" ID_ELEMENT=\"0\"/>", SZK_LOCAL::ActiveMainBranchesList);
    // Unticked branches are simply left out, since the command carries the whole membership and
    // not the changes.
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->IsChecked(row))
            command += FormatCommand("<KATEGORIA ID=\"%ld\"/>", long(list->GetItemData(row)));
    return command + "</KTG_LISTA>";
}

bool TFAktywneMiasto::Save()
{
    // An empty selection is refused before anything is sent, so this dialog cannot store a list
    // without members.
    if (list->GetCheckedCount() == 0)
    {
        wxMessageBox(_(L"Nie zaznaczono żadnej pozycji na liście"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    TEngineQuery query;
    if (!query.ExecuteWrite(BuildSaveCommand(), true, false))
        return false;
    EndDialogWith(*this, wxID_OK);
    return true;
}

void TFAktywneMiasto::OnOk(wxCommandEvent&)
{
    Save();
}

void TFAktywneMiasto::OnActivated(wxCommandEvent&)
{
    // The list allows a single selection, so the first selected row is the activated one; -1 means
    // there is none.
    const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row >= 0)
        list->Check(row, !list->IsChecked(row));
}

void OpenActiveMainBranches(wxWindow* parent)
{
    TFAktywneMiasto dialog(parent, wxID_ANY, wxEmptyString);
    if (dialog.LoadBranches())
        dialog.ShowModal();
}
} // namespace szk
