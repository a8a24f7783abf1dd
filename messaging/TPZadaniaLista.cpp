/*
 * Lists scheduled tasks with a toolbar, a local row filter and a task dialog. Toolbar and menu
 * commands share ids counted from kIdBase, and the same numbers serve as the rights that decide
 * which editing tools appear. The filter button switches between two states: filtering, which
 * locks its inputs, and no filter. Adding, editing and viewing go through OpenTask, whereas
 * deleting sends its own command; successful changes re-query the list.
 */
#include "messaging/TPZadaniaLista.h"

#include "controls/ListTextFilter.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "lists/TListaToolBar.h"
#include "messaging/TFZadanie.h"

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
constexpr int kFilterButtonId = 4;
// The state of a task done (WARTOSC of the list).
constexpr const char* kTaskDone = "-1";

// The order matters: the captions fill the criterion box in this sequence, and the chosen position
// is used as an index back into this table to find the field. New entries therefore need both
// values in one row.
const struct
{
    const wchar_t* caption;
    const char* field;
} kCriteria[] = {
    {L"Nazwa", "NAZWA"},
    {L"Raport", "WZORZEC"},
    {L"Powtarzanie", "POWTARZANIE"},
    {L"Status realizacji", "WARTOSC"},
};

// Pairs each repetition code of the task dialog with its caption; FormatTaskCell searches it to
// turn a stored code into text.
const struct
{
    long code;
    const wchar_t* caption;
} kPeriods[] = {
    {TFZadanie::PeriodNone, L"Brak powtarzania"},
    {TFZadanie::PeriodHour, L"Godzina"},
    {TFZadanie::PeriodDay, L"Dzień"},
    {TFZadanie::PeriodMonth, L"Miesiąc"},
};

// With the BezpKontrolaPraw option off, everyone gets the tool; the session's right is asked only
// when the option is on.
bool ToolAllowed(long right)
{
    return !ReadBoolField(SystemOptions, "BezpKontrolaPraw") || SessionHoldsRight(right);
}
} // namespace

TPZadaniaLista::TPZadaniaLista(wxWindow* parent, wxWindowID id)
    : TPAuiLista(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel")
{
    toolbar = new TListaToolBar(this);
    wxArrayString captions;
    for (const auto& c : kCriteria)
        captions.Add(wxGetTranslation(c.caption));
    criterion = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1), captions,
                               wxCB_READONLY | wxCB_DROPDOWN);
    criterion->SetMinSize(wxSize(150, -1));
    filterValue = new wxTextCtrl(this, wxID_ANY);
    filterValue->SetMinSize(wxSize(150, -1));
    filterButton = new wxButton(this, kFilterButtonId, _("Filtruj"));
    filterButton->SetMinSize(wxSize(150, -1));
    list = new wxXmlVirtListCtrl(this, kIdBase + 7, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(640, 480));

    auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
    filterRow->Add(new wxStaticText(this, wxID_ANY, _(L"Filtruj według")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
                   5);
    filterRow->Add(criterion, 0, wxALIGN_CENTER_VERTICAL);
    filterRow->Add(new wxStaticText(this, wxID_ANY, _("Filtr")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filterRow->Add(filterValue, 0, wxALIGN_CENTER_VERTICAL);
    filterRow->Add(filterButton, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->Add(toolbar, 0, wxEXPAND);
    grid->Add(filterRow, 0, wxEXPAND);
    grid->Add(list, 1, wxEXPAND);
    // The third row, the list, takes all the spare height.
    grid->AddGrowableRow(2);
    grid->AddGrowableCol(0);
    SetSizer(grid);

    // Set before BindCommands, since the ids of this page are counted from this base.
    idBase = kIdBase;
    keyField = "ID_HARMONOGRAM";
    BindCommands();
    // Bound after BindCommands: wxWidgets tries the latest binding first, and as this handler does
    // not skip the event, RefreshPage alone answers the refresh tool.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { RefreshPage(); }, kIdBase + ListToolRefresh);
    filterButton->Bind(wxEVT_BUTTON, &TPZadaniaLista::OnFilterButton, this);
    // Comes last because it fills the toolbar and sets up the list, both made above.
    GetColumns();
}

wxString TPZadaniaLista::FormatTaskCell(const wxString& column, const wxString& value)
{
    if (column == "POWTARZANIE")
    {
        // The code is compared as text, so a cell has to match the plain decimal form exactly;
        // "01" would not match code 1. An unknown or empty code gives an empty cell.
        for (const auto& p : kPeriods)
            if (value == wxString::Format("%ld", p.code))
                return wxGetTranslation(p.caption);
        return wxEmptyString;
    }
    // Only "-1" counts as done; every other value, an empty one too, shows as active.
    if (column == "WARTOSC")
        return value == kTaskDone ? wxString(_(L"Zakończone")) : wxString(_("Aktywne"));
    return value;
}

void TPZadaniaLista::GetColumns()
{
    toolbar->SetToolBitmapSize(wxSize(32, 32));
    // Clearing first keeps a repeated call from adding the tools twice.
    toolbar->ClearTools();
    toolbar->AddTool(kIdBase + ListToolRefresh, _(L"Odśwież listę"), LoadProgramIcon("pics\\reload.png"),
                     _(L"Odśwież listę"));
    toolbar->AddTool(kIdBase + ListToolPreview, _(L"Podgląd danych"), LoadProgramIcon("pics\\viewmag.png"),
                     _(L"Podgląd danych"));
    const struct
    {
        int offset;
        const wchar_t* label;
        const wchar_t* help;
        const char* picture;
    } tools[] = {
        {ListToolAdd, L"Dodaj", L"Dodaj element", "pics\\add.png"},
        {ListToolEdit, L"Edytuj", L"Edytuj pozycję", "pics\\edit1.png"},
        {ListToolDelete, L"Usuń", L"Usuń pozycję", "pics\\delete.png"},
    };
    // Refresh and preview are added for everyone; these three depend on ToolAllowed. The command
    // id doubles as the number of the right: an offset of 2, for instance, would ask for right
    // 15202.
    for (const auto& t : tools)
        if (ToolAllowed(kIdBase + t.offset))
            toolbar->AddTool(kIdBase + t.offset, wxGetTranslation(t.label), LoadProgramIcon(t.picture),
                             wxGetTranslation(t.help));
    // wxToolBar shows added tools only after Realize, so it follows the last AddTool.
    toolbar->Realize();
    // The formatter is static and needs no page object, so a plain function pointer is enough.
    list->SetCellFormatter(&TPZadaniaLista::FormatTaskCell);
    list->SetColumnCaptions(L"NAZWA:NAZWA,WZORZEC:RAPORT,POWTARZANIE:POWTARZANIE,"
                            L"CZAS_WYKONANIA:CZAS_WYKONANIA,WARTOSC:STATUS_REALIZACJI");
    list->SetColumns("NAZWA,WZORZEC,POWTARZANIE,CZAS_WYKONANIA,WARTOSC");
    list->SetColumnWidths("NAZWA:200,WZORZEC:200,POWTARZANIE:150,CZAS_WYKONANIA:200,WARTOSC:200");
}

void TPZadaniaLista::BuildListCommand()
{
    command = FormatCommand("<HARMONOGRAM TYP_AKCJI=\"LISTA_ROZW\" STATUS=\"%d\" />", 1);
}

void TPZadaniaLista::RefreshPage()
{
    Requery(true, true);
}

bool TPZadaniaLista::AskFilter()
{
    // The lambda turns the position in the criterion box into its field name. An empty result
    // means there is no filter to apply, and the current rows stay.
    const wxString filter =
        ChosenTextFilter(this, criterion, filterValue, [](int at) { return wxString(kCriteria[at].field); });
    if (filter.empty())
        return false;
    list->SetRowFilter(filter);
    return true;
}

void TPZadaniaLista::ClearFilter()
{
    // An empty filter shows all rows again. The inputs and the label are reset together, because
    // OnFilterButton reads its state from the label.
    list->SetRowFilter(wxEmptyString);
    criterion->Enable();
    filterValue->Enable();
    filterButton->SetLabel(_("Filtruj"));
}

void TPZadaniaLista::OnFilterButton(wxCommandEvent&)
{
    // The label is the state: anything other than "Filtruj" means a filter is active, and the
    // click ends it. The text here, in the constructor and in ClearFilter must therefore stay the
    // same.
    if (filterButton->GetLabel() != _("Filtruj"))
    {
        ClearFilter();
        return;
    }
    if (!AskFilter())
        return;
    // Reached only once a filter is set. The inputs are locked so that they keep showing what the
    // rows are filtered by.
    filterButton->SetLabel(_(L"Zakończ filtrowanie"));
    criterion->Disable();
    filterValue->Disable();
}

bool TPZadaniaLista::OpenTask(long id, bool readOnly)
{
    TFZadanie dialog(this);
    if (!dialog.Load(id))
        return false;
    // Applied after Load, so that the controls are already filled when they are locked.
    if (readOnly)
        MakeWindowReadOnly(&dialog);
    return dialog.ShowModal() == wxID_OK;
}

void TPZadaniaLista::Add()
{
    // Id 0 opens the dialog for a new task.
    if (OpenTask(0, false))
        list->Requery(true, false);
}

void TPZadaniaLista::Edit()
{
    if (OpenTask(list->GetSelectedId(), false))
        list->Requery(true, false);
}

void TPZadaniaLista::View()
{
    // The result is ignored: a read-only view changes nothing, so no re-query follows.
    OpenTask(list->GetSelectedId(), true);
}

void TPZadaniaLista::Delete()
{
    if (wxMessageBox(_(L"Czy usunąć zadanie?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    command = FormatCommand(
        "<HARMONOGRAM TYP_AKCJI=\"ZAPIS\"><HARMONOGRAM_USUN ID_HARMONOGRAM=\"%ld\"/></HARMONOGRAM>",
        list->GetSelectedId());
    // A refusal is shown: the operator learns why the task stays.
    if (!query.ExecuteWrite(command, true, false))
        return;
    wxMessageBox(_(L"Dane zadania zostały usunięte"), _("Informacja"), wxOK | wxICON_INFORMATION, this);
    list->Requery(true, false);
}

void OpenScheduledTasks(MainWindowHost& host)
{
    // The first callback builds the page, the second fills it by a query. The cast in the second
    // relies on the first creating nothing but a TPZadaniaLista.
    host.ShowKeptPage(
        TreeScheduledTasks, _("Zadania terminowe"),
        [](wxWindow* notebook) { return new TPZadaniaLista(notebook); },
        [](wxWindow* page) { return static_cast<TPZadaniaLista*>(page)->Requery(true, false); });
}
} // namespace szk
