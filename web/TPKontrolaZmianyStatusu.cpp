/*
 * Shows status changes in a virtual list whose query is lent to the request dialog, so an answer
 * the dialog fetches is at once the list's own. Opening goes in order: the page is built hidden,
 * Prepare loads the lookup data, the dialog asks, and the rows are shown after OK. The loaded
 * status tables stay with the page and are passed on when a record is viewed. The text filter
 * works on the rows already fetched, without a new request.
 */
#include "web/TPKontrolaZmianyStatusu.h"

#include "controls/ListTextFilter.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/LeaverRecordViewHook.h"
#include "core/MainWindowHost.h"
#include "core/ProgramIcons.h"
#include "web/TWWW_KontrolaZmianyStatusu.h"
#include "web/TWWW_Obsluga.h"
#include "web/TWWW_Zapis.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
struct Criterion
{
    const wchar_t* caption;
    const char* field;
};
// The order matters: the choice box is filled from this table, and the chosen position is used as
// the index back into it.
const Criterion kCriteria[] = {{L"Opis dodatkowy", "OPIS_D"}, {L"Operator", "USER_NAME"}};

void Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

TPKontrolaZmianyStatusu::TPKontrolaZmianyStatusu(wxWindow* parent)
    : IPLista(parent, BaseId, wxPoint(20000, 20000), wxDefaultSize, wxTAB_TRAVERSAL, "panel")
{
    idBase = BaseId;
    // Set before the list is given its key field below; View finds the selected row's id through
    // it.
    keyField = "ID_HISTORIA";
    auto* tools = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTB_FLAT | wxTB_HORIZONTAL | wxTB_TEXT);
    tools->SetToolBitmapSize(wxSize(32, 32));
    tools->AddTool(RepeatId, _(L"Odświeżenie danych"), LoadProgramIcon("pics/reload.png", 32),
                   _(L"Odświeżenie danych"));
    tools->AddTool(ViewId, _(L"Podgląd danych"), LoadProgramIcon("pics/viewmag.png", 32),
                   _(L"Podgląd danych"));
    // Realize comes after the tools are added, as wxToolBar lays out and shows the tools it has at
    // that moment.
    tools->Realize();
    filterField = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxCB_READONLY | wxCB_DROPDOWN);
    for (const SZK_LOCAL::Criterion& c : SZK_LOCAL::kCriteria)
        filterField->Append(wxGetTranslation(c.caption));
    filterField->SetMinSize(wxSize(150, -1));
    filterText = new wxTextCtrl(this, wxID_ANY);
    filterText->SetMinSize(wxSize(150, -1));
    filterButton = new wxButton(this, FilterButtonId, _(L"Filtruj"));
    filterButton->SetMinSize(wxSize(150, -1));
    list = new wxXmlVirtListCtrl(this, ListId, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_VIRTUAL);
    list->SetMinSize(wxSize(640, 480));

    auto* filter = new wxFlexGridSizer(1, 5, 0, 0);
    filter->Add(new wxStaticText(this, wxID_ANY, _(L"Filtruj według")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
                5);
    filter->Add(filterField, 0, wxALIGN_CENTER_VERTICAL);
    filter->Add(new wxStaticText(this, wxID_ANY, _(L"Filtr")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filter->Add(filterText, 0, wxALIGN_CENTER_VERTICAL);
    filter->Add(filterButton, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->AddGrowableRow(2);
    grid->AddGrowableCol(0);
    grid->Add(tools, 0, wxEXPAND);
    grid->Add(filter, 0);
    grid->Add(list, 1, wxEXPAND);
    SetSizer(grid);

    list->SetColumnCaption("USER_NAME", "OPERATOR");
    list->SetColumnCaption("NAZWISKO", "O_NAZWISKO");
    list->SetColumnCaption("IMIE", "O_IMIE");
    // TABELA and ID_ELEMENT are not among the columns, yet View reads both from the selected row.
    list->SetColumns("CZAS_WPISU,OPIS,OPIS_D,USER_NAME,NAZWISKO,IMIE,CZAS_POLACZENIA");
    // The moments, a day and a time, each shown whole.
    constexpr int kCellPadding = 16;
    const wxDateTime now = wxDateTime::Now();
    // The width is measured from the present moment in the list's own font, plus 16 for padding,
    // and is at least 120. A text 100 wide gives 116 and so 120; one 130 wide gives 146.
    const int moment =
        std::max(120, list->GetTextExtent(FormatDate(now) + now.Format(" %H:%M:%S")).x + kCellPadding);
    list->SetColumnWidths(wxString::Format(
        "CZAS_WPISU:%d,OPIS:150,OPIS_D:300,USER_NAME:10,NAZWISKO:200,IMIE:200,CZAS_POLACZENIA:%d", moment,
        moment));
    list->SetKeyField(keyField);

    BindCommands();
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Repeat(); }, RepeatId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleFilter(); }, FilterButtonId);
    dialog = new TWWW_KontrolaZmianyStatusu(this);
    // The dialog keeps working on the query inside the list, so the two must live equally long;
    // both have the page as parent.
    dialog->SetExternalQuery(&list->GetQuery());
}

void TPKontrolaZmianyStatusu::Open(MainWindowHost& host)
{
    host.ShowNewPage(
        _(L"Kontrola zmiany statusu"),
        [](wxWindow* notebook) -> wxWindow*
        {
            auto* page = new TPKontrolaZmianyStatusu(notebook);
            page->Hide();
            // The page is still hidden here. A failed Prepare skips the dialog, and a cancelled
            // dialog ends the same way: the page is destroyed and null returned.
            if (!page->Prepare() || page->GetDialog()->ShowModal() != wxID_OK)
            {
                page->Destroy();
                return nullptr;
            }
            page->ShowResult();
            page->Show();
            return page;
        },
        [](wxWindow*) { return true; });
}

// Stops at the first command that fails. The dialog gets the branches last, once they are loaded,
// by a pointer to the page's member, so the page must outlive its use of them.
bool TPKontrolaZmianyStatusu::Prepare()
{
    if (!dialog->FillLists())
        return false;
    // Each group has its own query and table, both members of the page. A second command run in
    // the same query would replace the answer that the earlier table is attached to.
    const auto statuses = [](TEngineQuery& request, TEngineRecordset& table, const char* group)
    {
        if (!request.Execute(FormatCommand(
                "<PARAMETR_LISTA GRUPA=\"%s\" STATUS=\"%d\" WARUNEK_SQL=\"OPCJE=0\"/>", group, 1)))
            return false;
        table.AttachQuery(request);
        return true;
    };
    if (!statuses(enrolmentStatusRequest, enrolmentStatuses, "ZAPIS_STAT") ||
        !statuses(contactStatusRequest, contactStatuses, "KONTAKT_STAT") ||
        !statuses(leaverStatusRequest, leaverStatuses, "ODCH_STAT"))
        return false;
    if (!branches.Load(0))
        return false;
    dialog->SetBranches(&branches);
    return true;
}

void TPKontrolaZmianyStatusu::ShowResult()
{
    list->RefreshRows(true);
}

void TPKontrolaZmianyStatusu::Repeat()
{
    // The dialog runs its request in the list's own query, replacing the
    // answer the shown rows point into: the list shows none meanwhile (it
    // repaints while the request runs), then whatever the query holds.
    list->SetItemCount(0);
    // Cancelling needs the refresh too, because the item count was set to 0 above and the list
    // would otherwise stay empty.
    if (dialog->ShowModal() == wxID_OK)
        ShowResult();
    else
        list->RefreshRows(true);
}

// Chooses the window by the table the change belongs to: ODCHODZACY goes to the leavers' hook,
// ZAPIS and KONTAKT to the web record dialog. Any other table name ends without a message, while a
// missing selection or an empty name is refused with one.
void TPKontrolaZmianyStatusu::View()
{
    const long id = list->GetSelectedId();
    const wxString table = id == 0 ? wxString() : list->GetSelectedValue("TABELA");
    if (table.empty())
        return SZK_LOCAL::Refuse(this, _(L"Błąd wyszukiwania według klucza ID_HISTORIA"));
    long element = 0;
    list->GetSelectedValue("ID_ELEMENT").ToLong(&element);
    // The hook is tested first, since it may not be set; then nothing opens. The element's id goes
    // along with the leavers' statuses.
    if (table == "ODCHODZACY")
    {
        // The leavers' folder builds the leaver's window.
        if (LeaverRecordViewHook().IsSet())
            LeaverRecordViewHook()(this, element, leaverStatuses);
        return;
    }
    const WebHandlingKind* kind = table == "ZAPIS"     ? &WebEnrolmentHandling()
                                  : table == "KONTAKT" ? &WebContactHandling()
                                                       : nullptr;
    if (!kind)
        return;
    TWWW_Zapis record(this, *kind);
    record.MakeView();
    // The kinds are compared by address, which holds as long as WebEnrolmentHandling() returns the
    // same object at each call. An enrolment gets the ZAPIS_STAT table, a contact the KONTAKT_STAT
    // one. A record that fails to load is not shown.
    if (record.Load(element, kind == &WebEnrolmentHandling() ? enrolmentStatuses : contactStatuses))
        record.ShowModal();
}

// Returns true once a filter is in force. An empty filter text means there is nothing to apply, so
// the list and the button's caption stay as they were.
bool TPKontrolaZmianyStatusu::AskFilter()
{
    const wxString filter = ChosenTextFilter(this, filterField, filterText,
                                             [](int at) { return wxString(SZK_LOCAL::kCriteria[at].field); });
    if (filter.empty())
        return false;
    list->SetRowFilter(filter);
    filterButton->SetLabel(_(L"Zakończ filtrowanie"));
    return true;
}

// Undoes AskFilter: an empty row filter shows the whole answer again, the two fields can be
// edited, and the button's caption returns to its first text.
void TPKontrolaZmianyStatusu::ClearFilter()
{
    list->SetRowFilter(wxEmptyString);
    filterField->Enable();
    filterText->Enable();
    filterButton->SetLabel(_(L"Filtruj"));
}
} // namespace szk
