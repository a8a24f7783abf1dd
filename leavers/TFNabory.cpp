/*
 * Shows the recruitment periods in a grid that can be narrowed by the text of one column, and
 * adds, edits or deletes them. ShowRecruitmentPeriods builds the dialog, lets LoadList set up the
 * columns and run the list command, and shows the window only when that worked. The filter acts on
 * the grid's rows and leaves the list command as it is; the filtered flag decides whether the
 * button starts or ends it. After each successful change the cached choices are loaded again
 * first, then the grid is queried again.
 */
#include "leavers/TFNabory.h"

#include "controls/ListTextFilter.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/LoadRecruitmentLists.h"
#include "leavers/TFNabor.h"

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
namespace SZK_LOCAL
{
constexpr int FilterButtonId = 4;

struct Criterion
{
    const wchar_t* label;
    const char* field;
};
// The order matters: the position chosen in the list is used as the index here, so position 1
// filters by DATA2.
constexpr Criterion Criteria[] = {
    {L"Data rozpoczęcia", "DATA1"}, {L"Data zakończenia", "DATA2"}, {L"Opis", "OPIS"}};
} // namespace SZK_LOCAL
} // namespace

// Accepts the field name or the caption as the column. In that column "1" gives DOMYŚLNY, "2"
// gives KOLEJNY and other values an empty cell; the other columns keep their value.
wxString FormatRecruitmentOrder(const wxString& column, const wxString& value)
{
    if (column != "BIEZACY" && column != L"KOLEJNOŚĆ")
        return value;
    if (value == "1")
        return _(L"DOMYŚLNY");
    if (value == "2")
        return _("KOLEJNY");
    return wxString();
}

TFNabory::TFNabory(wxWindow* parent) : ILista(parent, wxID_ANY, wxEmptyString)
{
    SetDefaultSize(740, 600);
    CreateLayout();
    SetTitle(_(L"Lista naborów"));
    keyField = "ID_OKRES";

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, _(L"Filtruj według")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    criterion = new wxChoice(this, wxID_ANY);
    criterion->SetMinSize(wxSize(150, -1));
    for (const auto& c : SZK_LOCAL::Criteria)
        criterion->Append(wxGetTranslation(c.label));
    WidenChoicesToItems(criterion);
    row->Add(criterion, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    row->Add(new wxStaticText(this, wxID_ANY, _("Filtr")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filterField = new wxTextCtrl(this, wxID_ANY);
    filterField->SetMinSize(wxSize(150, -1));
    row->Add(filterField, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filterButton = new wxButton(this, SZK_LOCAL::FilterButtonId, _("Filtruj"));
    // The caption changes while a filter is on, so the longer one is measured here too.
    FitButtonToLabels(filterButton, _(L"Zakończ filtrowanie"), 150);
    row->Add(filterButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // The filter row goes in at index 1 and pushes what stood there down to row 2. The growable
    // mark has to move along with it, or the filter row would take the spare height instead of the
    // list.
    auto* grid = static_cast<wxFlexGridSizer*>(GetSizer());
    grid->RemoveGrowableRow(1);
    grid->SetRows(4);
    grid->Insert(1, row, 0, wxEXPAND);
    grid->AddGrowableRow(2);
    list->SetMinSize(wxSize(700, 480));
    Layout();
    CentreOnParent();
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleFilter(); }, SZK_LOCAL::FilterButtonId);
    list->SetFocus();
}

void TFNabory::BuildListCommand()
{
    command = FormatCommand("<OKRES TYP_AKCJI=\"LISTA\" TYP=\"%d\" STATUS=\"%d\"/>", 4, 1);
}

void TFNabory::GetColumns()
{
    list->SetColumns("DATA1,DATA2,OPIS,BIEZACY");
    list->SetColumnWidths("DATA1:130,DATA2:130,OPIS:300");
    list->SetColumnCaptions(_(L"DATA1:DATA ROZPOCZĘCIA,DATA2:DATA ZAKOŃCZENIA,OPIS:OPIS,BIEZACY:KOLEJNOŚĆ"));
    list->SetCellFormatter(&FormatRecruitmentOrder);
}

bool TFNabory::LoadList()
{
    GetColumns();
    return Requery();
}

// The state changes only when ApplyFilter set a filter. While it is on, the criterion and text are
// disabled, so they keep showing what the rows are filtered by.
void TFNabory::ToggleFilter()
{
    if (!filtered)
    {
        if (ApplyFilter())
        {
            filtered = true;
            criterion->Disable();
            filterField->Disable();
            filterButton->SetLabel(_(L"Zakończ filtrowanie"));
        }
        return;
    }
    ClearFilter();
}

bool TFNabory::ApplyFilter()
{
    const wxString filter = ChosenTextFilter(this, criterion, filterField,
                                             [](int at) { return wxString(SZK_LOCAL::Criteria[at].field); });
    // Without a filter text the grid stays untouched, and the false result keeps the button on
    // "Filtruj".
    if (filter.empty())
        return false;
    list->SetRowFilter(filter);
    return true;
}

void TFNabory::ClearFilter()
{
    list->SetRowFilter(wxEmptyString);
    criterion->Enable();
    filterField->Enable();
    filterButton->SetLabel(_("Filtruj"));
    filtered = false;
}

void TFNabory::Add()
{
    TFNabor editor(this);
    if (editor.ShowModal() == wxID_OK)
    {
        LoadRecruitmentLists();
        list->Requery(true, false);
    }
}

void TFNabory::Edit()
{
    TFNabor editor(this);
    // The editor opens only if the selected period could be read; a failed read ends here.
    if (editor.LoadPeriod(list->GetSelectedId()) && editor.ShowModal() == wxID_OK)
    {
        LoadRecruitmentLists();
        list->Requery(true, false);
    }
}

void TFNabory::Delete()
{
    if (wxMessageBox(_(L"Czy usunąć dane wybranego naboru?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    const wxString remove = FormatCommand(
        "<OKRES TYP_AKCJI=\"ZAPIS\" ><OKRES_USUN ID_OKRES=\"%ld\"/></OKRES>", list->GetSelectedId());
    // On failure the engine's own message is shown, and neither the cached choices nor the grid is
    // reloaded.
    if (!query.ExecuteWrite(remove, false))
    {
        wxMessageBox(LastEngineMessage, _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return;
    }
    wxMessageBox(_(L"Dane naboru zostały usunięte"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
    LoadRecruitmentLists();
    list->Requery(true, false);
}

void ShowRecruitmentPeriods(wxWindow* parent)
{
    TFNabory list(parent);
    if (list.LoadList())
        list.ShowModal();
}
} // namespace szk
