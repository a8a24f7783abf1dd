/*
 * Shows a list of firms whose title, columns and commands come from a Kind, and serves both for
 * upkeep and, in mode 1, for choosing one firm. Load sets the mode and fills the list; actions on
 * a row get its client id through SelectedClient, where 0 means none. Changing the rows by
 * loading, searching or filtering is followed by a new fitting of the columns. In idle time a
 * record dialog is made in advance, and TakeRecordDialog hands it out if the settings it was built
 * under still hold.
 */
#include "forms/TFFirmyLista.h"

#include "controls/ListEditKeys.h"
#include "controls/ListTextFilter.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/SettingsGeneration.h"
#include "core/TSessionOperator.h"
#include "forms/CompanyRecordDialog.h"
#include "lists/TListaToolBar.h"

#include <algorithm>
#include <vector>
#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
constexpr int FilterButtonId = 4;

// The filter's choices and the fields they filter.
struct FilterField
{
    const wchar_t* caption;
    const char* field;
};
// The captions fill the choice in this order and ToggleFilter uses the chosen position as an index
// here, so both follow from this one table.
constexpr FilterField kFilterFields[] = {
    {L"Skrót", "SKROT"},
    {L"Nazwa1", "NAZWA1"},
    {L"Miejscowość", "A_MIEJSCOWOSC"},
    {L"Ulica", "A_ULICA"},
};

namespace SZK_LOCAL
{
void Warn(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

TFFirmyLista::TFFirmyLista(wxWindow* parent, const Kind& listKind, wxWindowID winid, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxDialog(parent, winid, wxGetTranslation(listKind.title), pos, size, style), kind(listKind)
{
    toolbar = new TListaToolBar(this);
    // Tools are set before Realize, which is what makes changes to a wx toolbar take effect.
    if (kind.search)
        toolbar->ShowFindTool(true, _("Szukaj"));
    toolbar->Realize();
    auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
    filterField = new wxChoice(this, wxID_ANY);
    for (const FilterField& f : kFilterFields)
        filterField->Append(wxGetTranslation(f.caption));
    filterText = new wxTextCtrl(this, wxID_ANY);
    filterButton = new wxButton(this, FilterButtonId, _("Filtruj"));
    filterRow->Add(new wxStaticText(this, wxID_ANY, _(L"Filtruj według")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                   4);
    filterRow->Add(filterField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    filterRow->Add(new wxStaticText(this, wxID_ANY, _("Filtr")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    filterRow->Add(filterText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    filterRow->Add(filterButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    // Thousands of firms: the native list asks only for the rows it shows.
    list = new wxXmlVirtListCtrl(this, 7, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(kind.listSize);
    list->SetColumnCaptions(kind.captions);
    list->SetColumns(kind.columns);
    list->SetColumnWidths(kind.widths);
    chooseButton = new wxButton(this, wxID_OK, _("Wybierz"));
    closeButton = new wxButton(this, wxID_CANCEL, _("Zamknij"));
    // Hidden until Load is called with mode 1, so a list opened for upkeep offers only closing.
    chooseButton->Hide();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(chooseButton, 0, wxRIGHT, 8);
    buttons->Add(closeButton);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(toolbar, 0, wxEXPAND);
    main->Add(filterRow, 0, wxEXPAND);
    main->Add(list, 1, wxEXPAND | wxALL, 4);
    main->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(main);
    Centre();
    SetEscapeId(wxID_CANCEL);

    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { AddRecord(); }, ListToolAdd);
    // The selection is checked here, before EditRecord, so the tool warns when no firm is chosen.
    // Deletion needs no such check at this place because DeleteRecord makes its own.
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&)
        {
            if (SelectedClient(_(L"Firma nie została wybrana")) != 0)
                EditRecord();
        },
        ListToolEdit);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { DeleteRecord(); }, ListToolDelete);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Search(); }, ListToolFind);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleFilter(); }, FilterButtonId);
    // The event is not skipped, so the dialog does not close with OK unless a firm was stored as
    // the chosen one.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (ChooseSelected())
                EndModal(wxID_OK);
        },
        wxID_OK);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED,
               [this](wxListEvent&)
               {
                   if (SelectedClient(_(L"Żadna linia nie została wybrana")) == 0)
                       return;
                   // Activating a row chooses the firm in mode 1 and opens it for editing in the
                   // other modes.
                   if (mode == 1 && ChooseSelected())
                       EndModal(wxID_OK);
                   else
                       EditRecord();
               });
    // The callbacks are told apart only by position: edit, delete, add. Swapped ones would still
    // compile.
    BindListEditKeys(
        list, [this] { EditRecord(); }, [this] { DeleteRecord(); }, [this] { AddRecord(); });
    // Making the record dialog's controls is most of its opening: made while
    // the user looks at the list.
    Bind(wxEVT_IDLE, &TFFirmyLista::MakeDialogAhead, this);
}

// Runs on idle events and makes at most one spare dialog, and only while the list is shown, not
// being deleted and not covered by another window. The one exception is the record dialog opened
// from here, once it has painted.
void TFFirmyLista::MakeDialogAhead(wxIdleEvent& event)
{
    event.Skip();
    // The next one is also made while the record dialog opened from the
    // list waits for the user (once it has painted, so as not to hold its
    // first paint back): its controls read only the settings checked when
    // it is taken, which nothing saved through the open one changes.
    if (ahead || !IsShown() || IsBeingDeleted() ||
        AnyWindowAbove(this, openedPainted ? opened.get() : nullptr))
        return;
    // Kept with the dialog so that TakeDialogMadeAhead can tell whether its controls were built
    // under settings that have changed since.
    aheadGeneration = SettingsGeneration();
    aheadDateFormat = SessionDateFormat;
    ahead = MakeRecordDialog();
}

// Gives the spare dialog to the caller, or null when there is none or it no longer fits. The cast
// holds only as long as nothing but the result of MakeRecordDialog is put into ahead.
std::unique_ptr<CompanyRecordDialog> TFFirmyLista::TakeDialogMadeAhead()
{
    auto* ready = static_cast<CompanyRecordDialog*>(ahead.get());
    // Cleared before the checks, so the same dialog cannot be handed out twice and a later idle
    // event may make the next one.
    ahead = nullptr;
    if (!ready)
        return nullptr;
    // One difference is enough to drop the spare: if the date format changed after it was made,
    // its controls were built under the old one.
    if (ready->IsShown() || aheadGeneration != SettingsGeneration() || aheadDateFormat != SessionDateFormat)
    {
        ready->Destroy();
        return nullptr;
    }
    // Where it opens had it been made now.
    ready->Centre();
    // From here the caller owns the dialog and its unique_ptr deletes it.
    return std::unique_ptr<CompanyRecordDialog>(ready);
}

// Falls back to making the dialog on the spot when no spare is usable. The result can still be
// null, so callers have to check it.
std::unique_ptr<CompanyRecordDialog> TFFirmyLista::TakeRecordDialog()
{
    std::unique_ptr<CompanyRecordDialog> dialog = TakeDialogMadeAhead();
    if (!dialog)
        dialog.reset(MakeRecordDialog());
    if (!dialog)
        return nullptr;
    // Remembered so that MakeDialogAhead can recognise this window above the list; the paint flag
    // starts again for each dialog taken.
    opened = dialog.get();
    openedPainted = false;
    dialog->Bind(wxEVT_PAINT,
                 [this](wxPaintEvent& event)
                 {
                     // Skipped so that the dialog's own painting still takes place.
                     event.Skip();
                     openedPainted = true;
                 });
    return dialog;
}

bool TFFirmyLista::Load(long category, int listMode)
{
    categoryId = category;
    mode = listMode;
    if (mode == 1)
    {
        closeButton->SetLabel(_("Anuluj"));
        chooseButton->Show();
        // The choose button was hidden when the sizer was fitted, so the row of buttons has to be
        // laid out again.
        Layout();
    }
    // The command of each Kind is filled with the same four values in this order: 1, 2, the
    // subtype and the category. A new Kind has to keep its placeholders in that order.
    const bool loaded =
        list->LoadWithKey(FormatCommand(kind.listCommand, 1, 2, kind.subtype, int(categoryId)), "ID_KLIENT",
                          true, kind.background);
    ShowColumnsWhole();
    return loaded;
}

// Returns the selected client's id, or 0 after showing the given message, so callers only test for
// 0 and need no warning of their own. A selected row with id 0 counts as no selection.
long TFFirmyLista::SelectedClient(const wxString& message)
{
    if (list->GetSelectedIndex() >= 0 && list->GetSelectedId() != 0)
        return list->GetSelectedId();
    SZK_LOCAL::Warn(this, message);
    return 0;
}

void TFFirmyLista::DeleteRecord()
{
    const long id = SelectedClient(_(L"Firma nie została wybrana"));
    if (id == 0)
        return;
    if (wxMessageBox(_(L"Czy usunąć wybraną firmę?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    TEngineQuery query;
    // The rows are reread only when the engine carried out the deletion.
    if (query.ExecuteWrite(FormatCommand("<KLIENT_USUN ID_KLIENT=\"%ld\"/>", id), true, false))
        RefreshRows();
}

void TFFirmyLista::RefreshRows()
{
    list->Requery(true, kind.background);
    ShowColumnsWhole();
}

void TFFirmyLista::ShowFound()
{
    // The list is given a pointer to searchRows, so the recordset has to outlive this call and
    // cannot be a local.
    searchRows.AttachQuery(searchQuery);
    list->AttachTableWithKey(&searchRows, "ID_KLIENT");
    ShowColumnsWhole();
}

// Widens the columns named in the Kind's comma-separated wholeColumns until their longest texts
// fit, and does nothing when the Kind names none. It works on the rows now in the list, so it is
// called again whenever these change.
void TFFirmyLista::ShowColumnsWhole()
{
    if (!kind.wholeColumns)
        return;
    constexpr size_t kMeasured = 8;
    constexpr int kMostWidth = 420;
    for (const wxString& field : wxSplit(kind.wholeColumns, ','))
    {
        const int column = list->FindColumn(field);
        // A result of 0 or less is passed over, so the column at index 0 keeps its set width.
        if (column <= 0)
            continue;
        // Only the longest texts are measured: thousands of firms.
        std::vector<wxString> longest;
        for (long row = 0; row < list->GetItemCount(); ++row)
        {
            // The kept texts stay sorted from longest to shortest, at most eight of them. With
            // lengths from 30 and 22 down to 9 kept, a text of 25 drops the 9 and goes in before
            // the 22, while another text of 9 is passed over without being stored.
            wxString text = list->GetCellText(row, column);
            if (longest.size() == kMeasured && text.length() <= longest.back().length())
                continue;
            if (longest.size() == kMeasured)
                longest.pop_back();
            auto at = std::find_if(longest.begin(), longest.end(),
                                   [&](const wxString& kept) { return kept.length() < text.length(); });
            longest.insert(at, std::move(text));
        }
        // The character count only picks the candidates; the widest in pixels decides, as a
        // shorter text can be drawn wider.
        int width = 0;
        for (const wxString& text : longest)
            width = std::max(width, list->GetTextExtent(text).x + 16);
        // A text 500 pixels wide gives 516 with the margin and is cut to 420. A column already
        // wider than the result is left alone, so columns only grow here.
        width = std::min(width, kMostWidth);
        if (list->GetColumnWidth(column) < width)
            list->SetColumnWidth(column, width);
    }
}

void TFFirmyLista::ToggleFilter()
{
    // The button's label holds the state: any text other than the translated "Filtruj" means a
    // filter is on and this click ends it. Both labels therefore have to be set together with the
    // filter.
    if (filterButton->GetLabel() != _("Filtruj"))
    {
        list->SetRowFilter(wxEmptyString);
        ShowColumnsWhole();
        filterField->Enable();
        filterText->Enable();
        filterButton->SetLabel(_("Filtruj"));
        return;
    }
    // The lambda turns the position in the choice into an engine field, for example 2 into
    // A_MIEJSCOWOSC. An empty result leaves the list and the button unchanged.
    const wxString filter = ChosenTextFilter(this, filterField, filterText,
                                             [](int at) { return wxString(kFilterFields[at].field); });
    if (filter.empty())
        return;
    list->SetRowFilter(filter);
    ShowColumnsWhole();
    filterButton->SetLabel(_(L"Zakończ filtrowanie"));
    // Locked while the filter is on, so the field and text shown remain those the rows were
    // filtered by.
    filterField->Disable();
    filterText->Disable();
}

bool TFFirmyLista::ChooseSelected()
{
    const long id = SelectedClient(_(L"Firma nie została wybrana"));
    if (id == 0)
        return false;
    // Written only with a real id, so a failed choice leaves the former value in place.
    chosenClientId = id;
    return true;
}

} // namespace szk
