/*
 * Builds a list page from the values of one Kind: its id base numbers the tools and their rights,
 * its command text and client kind form the query, and its member pointers pick the record hooks.
 * The constructor lays out the controls, binds the commands and then sets up toolbar and columns.
 * Adding, editing and viewing meet in one method that opens the record dialog and re-runs the
 * query when the dialog reports success. The filter is set on the list control and needs no new
 * query command.
 */
#include "forms/TPCompanyClientList.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "lists/TListaToolBar.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
constexpr int FilterButtonId = 4;
// Added to the kind's id base to give both the tool's id and the number of its right: a base of
// 1000 gives 1025 for both.
constexpr int HistoryToolOffset = 25;

// Filter criteria and the fields they filter.
const struct
{
    // Kept untranslated and passed through wxGetTranslation when the combo box is filled. The
    // order of the entries matters, as the selected index is used directly to find the field.
    const wchar_t* caption;
    const char* field;
} FilterCriteria[] = {
    {L"Skrót", "SKROT"},
    {L"Nazwa1", "NAZWA1"},
    {L"Miejscowość", "A_MIEJSCOWOSC"},
    {L"Ulica", "A_ULICA"},
};

namespace SZK_LOCAL
{
// With the option BezpKontrolaPraw off every tool is allowed and the session's rights are not
// asked about.
bool ToolAllowed(long right)
{
    return !ReadBoolField(SystemOptions, "BezpKontrolaPraw") || SessionHoldsRight(right);
}
} // namespace SZK_LOCAL
} // namespace

wxIMPLEMENT_CLASS(TPCompanyClientList, TPAuiLista);

TPCompanyClientList::TPCompanyClientList(wxWindow* parent, wxWindowID winid, const Kind& k)
    : TPAuiLista(parent, winid, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"), kind(k)
{
    toolbar = new TListaToolBar(this);
    auto* criterionLabel = new wxStaticText(this, wxID_ANY, _(L"Filtruj według"));
    wxArrayString captions;
    for (const auto& c : FilterCriteria)
        captions.Add(wxGetTranslation(c.caption));
    criterion = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1), captions,
                               wxCB_READONLY | wxCB_DROPDOWN);
    criterion->SetMinSize(wxSize(150, -1));
    auto* valueLabel = new wxStaticText(this, wxID_ANY, _("Filtr"));
    filterValue = new wxTextCtrl(this, wxID_ANY);
    filterValue->SetMinSize(wxSize(150, -1));
    filterButton = new wxButton(this, FilterButtonId, _("Filtruj"));
    // This text replaces "Filtruj" while a filter is on, so the button's width has to suit both.
    FitButtonToLabels(filterButton, _(L"Zakończ filtrowanie"), 150);
    list = new wxXmlVirtListCtrl(this, kind.idBase + 7, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(640, 480));

    auto* filterRow = new wxFlexGridSizer(1, 5, 0, 0);
    filterRow->Add(criterionLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filterRow->Add(criterion, 0, wxALIGN_CENTER_VERTICAL);
    filterRow->Add(valueLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filterRow->Add(filterValue, 0, wxALIGN_CENTER_VERTICAL);
    filterRow->Add(filterButton, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->Add(toolbar, 0, wxEXPAND);
    grid->Add(filterRow, 0);
    grid->Add(list, 1, wxEXPAND);
    // Row 2 is the list; it takes the spare height while the toolbar and the filter row keep
    // theirs.
    grid->AddGrowableRow(2);
    grid->AddGrowableCol(0);
    SetSizer(grid);
    grid->Fit(this);

    // These are fields of the base class. BindCommands takes no arguments, so they are filled
    // before it is called.
    idBase = kind.idBase;
    keyField = "ID_KLIENT";
    BindCommands();
    filterButton->Bind(wxEVT_BUTTON, &TPCompanyClientList::OnFilterButton, this);
    if (kind.history)
        Bind(wxEVT_MENU, &TPCompanyClientList::OnHistory, this, kind.idBase + HistoryToolOffset);
    // A virtual call inside the constructor reaches this class's version even when a derived page
    // is being built; an override further down would not run here.
    GetColumns();
    // The record dialog is made while the page first idles: its first
    // opening is as quick as the next ones.
    if (const auto& ahead = CompanyRecords().*kind.ahead)
        ahead(this);
}

void TPCompanyClientList::RefreshPage()
{
    list->Requery(true, true);
}

void TPCompanyClientList::BuildListCommand()
{
    // The kind's text is a format with two integer places, filled in this order: 1 for the status,
    // then the client kind.
    command = FormatCommand(wxString::FromUTF8(kind.listCommand), 1, kind.clientKind);
}

// Clears the toolbar before filling it, so a repeated call does not double the tools.
void TPCompanyClientList::GetColumns()
{
    toolbar->SetToolBitmapSize(wxSize(32, 32));
    toolbar->ClearTools();
    // The preview tool has a fixed id, not one counted from the id base, and is added without
    // asking for a right.
    toolbar->AddTool(ListToolPreview, _(L"Podgląd danych"), LoadProgramIcon("pics\\viewmag.png"),
                     _(L"Podgląd danych"));
    // The member pointer selects one hook of the shared set; an empty hook means that no dialog
    // exists for this kind. Add and edit are then greyed, while delete stays enabled because it
    // needs no dialog.
    const bool built = bool(CompanyRecords().*kind.dialog);
    const struct
    {
        int offset;
        const wchar_t* label;
        const wchar_t* help;
        const char* picture;
        bool enabled;
    } tools[] = {
        {ListToolAdd, L"Dodaj", L"Dodaj element", "pics\\add.png", built},
        {ListToolEdit, L"Edytuj", L"Edytuj pozycję", "pics\\edit1.png", built},
        {ListToolDelete, L"Usuń", L"Usuń pozycję", "pics\\delete.png", true},
    };
    for (const auto& t : tools)
    {
        // A missing right leaves the tool out altogether, whereas a missing dialog only disables
        // it.
        if (!SZK_LOCAL::ToolAllowed(kind.idBase + t.offset))
            continue;
        toolbar->AddTool(kind.idBase + t.offset, wxGetTranslation(t.label), LoadProgramIcon(t.picture),
                         wxGetTranslation(t.help));
        toolbar->EnableTool(kind.idBase + t.offset, t.enabled);
    }
    if (kind.history)
    {
        toolbar->AddSeparator();
        if (SZK_LOCAL::ToolAllowed(kind.idBase + HistoryToolOffset))
        {
            toolbar->AddTool(kind.idBase + HistoryToolOffset, _("Zapisy historyczne"),
                             LoadProgramIcon("pics\\historia.png"), _("Zapisy historyczne"));
            toolbar->EnableTool(kind.idBase + HistoryToolOffset, bool(CompanyRecords().unitHistory));
        }
    }
    // Has to follow the last AddTool, as tools added later would not be laid out.
    toolbar->Realize();
    // Captions, columns and widths are three separate texts keyed by field name; a new column
    // needs an entry in each of them.
    list->SetColumnCaptions(L"SKROT:Skrót,NAZWA1:Nazwa,A_MIEJSCOWOSC:Miejscowość,A_ULICA:Ulica,"
                            L"GRUPA_SCIEZKA:Gałąź,ORGAN_SKROT:Organ prowadzący,ORGAN_NAZWA:Nazwa organu,"
                            L"ORGAN_MIEJSCOWOSC:Miejscowość organu,ORGAN_ULICA:Ulica organu,"
                            L"TYP_SZKOLY:Typ szkoły");
    list->SetColumns(
        "SKROT,NAZWA1,A_MIEJSCOWOSC,A_ULICA,GRUPA_SCIEZKA,ORGAN_SKROT,ORGAN_NAZWA,ORGAN_MIEJSCOWOSC,"
        "ORGAN_ULICA,TYP_SZKOLY");
    list->SetColumnWidths(
        "SKROT:150,NAZWA1:200,A_MIEJSCOWOSC:150,A_ULICA:150,GRUPA_SCIEZKA:150,ORGAN_SKROT:150,"
        "ORGAN_NAZWA:150,ORGAN_MIEJSCOWOSC:150,ORGAN_ULICA:150,TYP_SZKOLY:150");
}

// The criterion and the text stay in their controls, so the same filter can be switched on again
// with one click.
void TPCompanyClientList::ClearFilter()
{
    list->SetRowFilter(wxEmptyString);
    criterion->Enable();
    filterValue->Enable();
    filterButton->SetLabel(_("Filtruj"));
}

// Returns true only once a filter has been set; on a missing criterion or value it focuses the
// control, tells the user and leaves the list as it was.
bool TPCompanyClientList::AskFilter()
{
    if (criterion->GetValue().empty())
    {
        criterion->SetFocus();
        wxMessageBox(_("Wybierz kryterium filtrowania"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (filterValue->GetValue().empty())
    {
        filterValue->SetFocus();
        wxMessageBox(_(L"Podaj wartość filtru"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    const int at = criterion->GetSelection();
    // Keeps the index inside the table before it is used below.
    if (at < 0 || at >= static_cast<int>(std::size(FilterCriteria)))
        return false;
    // Criterion "Nazwa1" with the text Szk gives "NAZWA1:Szk*".
    list->SetRowFilter(wxString::Format("%s:%s*", FilterCriteria[at].field, filterValue->GetValue()));
    return true;
}

void TPCompanyClientList::OnFilterButton(wxCommandEvent&)
{
    // The label itself is the state: any text but "Filtruj" means a filter is on. The same
    // translated text has to be used here and wherever the label is set.
    if (filterButton->GetLabel() != _("Filtruj"))
    {
        ClearFilter();
        return;
    }
    if (!AskFilter())
        return;
    filterButton->SetLabel(_(L"Zakończ filtrowanie"));
    // The inputs are locked while the filter is on, so they keep showing the criterion and text
    // that the list really uses.
    criterion->Disable();
    filterValue->Disable();
}

// Id 0 stands for a new record, as Add passes it. Nothing happens when the kind has no dialog, and
// the list is re-queried only if the dialog returns true.
void TPCompanyClientList::OpenRecord(long id, bool readOnly)
{
    const auto& dialog = CompanyRecords().*kind.dialog;
    if (dialog && dialog(this, id, readOnly))
        list->Requery(true, false);
}

void TPCompanyClientList::Add()
{
    OpenRecord(0, false);
}

void TPCompanyClientList::Edit()
{
    OpenRecord(list->GetSelectedId(), false);
}

void TPCompanyClientList::View()
{
    OpenRecord(list->GetSelectedId(), true);
}

void TPCompanyClientList::Delete()
{
    const long id = list->GetSelectedId();
    // Id 0 means there is no record to delete, so the question is not even asked.
    if (id == 0)
        return;
    if (wxMessageBox(wxGetTranslation(kind.deleteQuestion), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    TEngineQuery query;
    // The list is re-queried only after a successful write; otherwise it stays as shown.
    if (query.ExecuteWrite(FormatCommand("<KLIENT_USUN ID_KLIENT=\"%ld\"/>", id), true, false))
        list->Requery(true, false);
}

void TPCompanyClientList::OnHistory(wxCommandEvent&)
{
    // A missing selection is turned into id 0, so it gets the same message as a row without an id.
    const long id = list->GetSelectedIndex() >= 0 ? list->GetSelectedId() : 0;
    if (id == 0)
    {
        wxMessageBox(_("Jednostka nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // The hook may be unset, in which case the tool is disabled as well and the call is left out.
    if (CompanyRecords().unitHistory)
        CompanyRecords().unitHistory(this, id);
}
} // namespace szk
