/*
 * Runs the list page of practical-training items: querying, filtering by text, viewing, adding and
 * deleting. The page owns one query, answer, and each new result reaches the list through
 * ShowAnswer, which attaches the rows again. Criteria come from a filter dialog the page also
 * owns; until that dialog exists, the starting period and group stand in for it. Open prepares the
 * first answer before the page is made, either through the filter dialog or straight from a
 * group's period.
 */
#include "training/TPPraktyki.h"

#include "controls/ListTextFilter.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/ProgramIcons.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TextHelpers.h"
#include "lists/TListaToolBar.h"
#include "training/TFPraktyka.h"
#include "training/TFPraktykaFiltr.h"
#include "training/TrainingCodes.h"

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
constexpr int kIdBase = 15700;
constexpr int RefreshToolId = kIdBase + 13;
constexpr int ViewToolId = kIdBase + 31;
constexpr int FilterButtonId = kIdBase + 4;
// These two numbers are passed to the rights check; they are not window ids, although they fall in
// the range that starts at kIdBase.
constexpr long kRightAdd = 15701;
constexpr long kRightDelete = 15703;

// The order matters: the combo box is filled from the captions in this order, and AskFilter uses a
// position in it as the index of the field.
const struct
{
    const wchar_t* caption;
    const char* field;
} kCriteria[] = {{L"Nazwisko", "NAZWISKO"}, {L"Pracodawca", "NAZWA"}};

namespace SZK_LOCAL
{
// With the option BezpKontrolaPraw off the answer is true at once, and the session's rights are
// not asked.
bool Holds(long right)
{
    return !ReadBoolField(SystemOptions, "BezpKontrolaPraw") || SessionHoldsRight(right);
}

wxString Cell(const wxString& column, const wxString& value)
{
    // The stored code becomes text here: a TYP of "2" is read as 2 and shown as the list-page
    // wording of kind 2. Columns not named in this function pass through unchanged.
    if (column == "TYP")
        return TrainingKindText(StrToLongOrZero(value), KindPlace::ListPage);
    if (column == "ARKUSZ_WYDRUK" || column == "ARKUSZ_WYDRUKOWANA")
        return PrintedText(value, KindPlace::ListPage);
    return value;
}
} // namespace SZK_LOCAL
} // namespace

// Takes over the query and the filter dialog; the dialog may be null, and GetFilter then makes it
// from the starting period and group.
TPPraktyki::TPPraktyki(wxWindow* parent, TFPraktykaFiltr* filterDialog, std::unique_ptr<TEngineQuery> first,
                       long periodId, long groupId)
    : TPAuiLista(parent, kIdBase, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"),
      filter(filterDialog), startPeriod(periodId), startGroup(groupId), answer(std::move(first))
{
    toolbar = new TListaToolBar(this);
    wxArrayString captions;
    for (const auto& c : kCriteria)
        captions.Add(wxGetTranslation(c.caption));
    criterion = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1), captions,
                               wxCB_READONLY | wxCB_DROPDOWN);
    filterValue = new wxTextCtrl(this, wxID_ANY);
    filterValue->SetMinSize(wxSize(150, -1));
    filterButton = new wxButton(this, FilterButtonId, _("Filtruj"));
    list = new wxXmlVirtListCtrl(this, kIdBase + 7, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES);
    auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
    filterRow->Add(new wxStaticText(this, wxID_ANY, _(L"Filtruj według")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
                   5);
    filterRow->Add(criterion, 0, wxALIGN_CENTER_VERTICAL);
    filterRow->Add(new wxStaticText(this, wxID_ANY, _("Filtr")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filterRow->Add(filterValue, 0, wxALIGN_CENTER_VERTICAL);
    filterRow->Add(filterButton, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->Add(toolbar, 0, wxEXPAND);
    grid->Add(filterRow, 0);
    grid->Add(list, 1, wxEXPAND);
    // Row 2 is the list, counted from 0, so spare height goes to it and not to the toolbar or the
    // filter row.
    grid->AddGrowableRow(2);
    grid->AddGrowableCol(0);
    SetSizer(grid);

    idBase = kIdBase;
    keyField = "ID_PRAKTYKA";
    BindCommands();
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { AskAgain(); }, RefreshToolId);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&)
        {
            // Viewing works on a selected row, so the selection is checked first.
            if (CheckSelection())
                View();
        },
        ViewToolId);
    filterButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleFilter(); });
    GetColumns();
}

TPPraktyki::~TPPraktyki()
{
    // The dialog is a child of another window, not of this page, so it has to be destroyed here or
    // it would outlive the page.
    if (filter)
        filter->Destroy();
}

TFPraktykaFiltr* TPPraktyki::GetFilter()
{
    if (!filter)
    {
        // Made on first need and then kept, so the criteria the user enters are still there at the
        // next question.
        filter = new TFPraktykaFiltr(wxGetTopLevelParent(this));
        filter->SetPeriodAndGroup(startPeriod, startGroup);
    }
    return filter;
}

void TPPraktyki::GetColumns()
{
    toolbar->SetToolBitmapSize(wxSize(32, 32));
    // Old tools are removed first, so that calling this again does not double them.
    toolbar->ClearTools();
    toolbar->AddTool(RefreshToolId, _(L"Odśwież"), LoadProgramIcon("pics\\find.png"), _(L"Zmień kryteria"));
    toolbar->AddTool(ViewToolId, _(L"Podgląd"), LoadProgramIcon("pics\\viewmag.png"), _(L"Podgląd danych"));
    toolbar->Realize();
    list->SetCellFormatter(&SZK_LOCAL::Cell);
    // The aliases let the answer's ARKUSZ_WYDRUKOWANA serve the column named ARKUSZ_WYDRUK; Cell
    // accepts either name.
    list->SetColumnAliases("ARKUSZ_WYDRUKOWANA:ARKUSZ_WYDRUK");
    list->SetColumnCaptions(L"NAZWISKO:Nazwisko,IMIE:Imię,SCIEZKA:Grupa,TYP:Typ zajęć,DATA_OD:Data od,"
                            L"DATA_DO:Data do,NAZWA:Pracodawca,P_MIEJSCOWOSC:Miejscowość pracodawcy,"
                            L"LICZBA_GODZIN:Liczba godzin,OCENA:Ocena,ARKUSZ_WYDRUK:Wydrukowane");
    list->SetColumns("NAZWISKO,IMIE,SCIEZKA,TYP,DATA_OD,DATA_DO,NAZWA,P_MIEJSCOWOSC,LICZBA_GODZIN,OCENA,"
                     "ARKUSZ_WYDRUK");
    list->SetColumnWidths("NAZWISKO:120,IMIE:100,SCIEZKA:150,TYP:130,NAZWA:200,P_MIEJSCOWOSC:120");
}

bool TPPraktyki::ShowAnswer()
{
    // The rows read from answer, so they are attached anew after each execution and before the
    // list gets the table.
    rows.AttachQuery(*answer);
    return AttachTable(&rows, "ID_PRAKTYKA");
}

bool TPPraktyki::Reload()
{
    // Once the filter dialog exists its criteria decide, even if the page was opened without it.
    const wxString command =
        filter ? filter->BuildCommand() : TFPraktykaFiltr::StartCommand(startPeriod, startGroup);
    // A failed query returns before the list is touched.
    if (!answer->Execute(command, true, true))
        return false;
    return ShowAnswer();
}

void TPPraktyki::AskAgain()
{
    // The target is set each time, since a dialog just made by GetFilter has none yet. GetFilter
    // also guarantees that filter is not null in the next line.
    GetFilter()->SetTarget(answer.get());
    // No query is run here: on wxID_OK the dialog has put its result into answer, which only needs
    // showing.
    if (filter->ShowModal() == wxID_OK)
        ShowAnswer();
}

bool TPPraktyki::AskFilter()
{
    // This local text hides the member filter, the dialog, for the rest of the method. The lambda
    // maps the chosen position to its field, so position 1 gives NAZWA.
    const wxString filter =
        ChosenTextFilter(this, criterion, filterValue, [](int at) { return wxString(kCriteria[at].field); });
    if (filter.empty())
        return false;
    list->SetRowFilter(filter);
    // Criterion and value are locked while the filter is active, so they keep showing what the
    // list is narrowed to; ClearFilter unlocks them.
    criterion->Disable();
    filterValue->Disable();
    filterButton->SetLabel(_(L"Zakończ filtrowanie"));
    return true;
}

void TPPraktyki::ClearFilter()
{
    list->SetRowFilter(wxEmptyString);
    criterion->Enable();
    filterValue->Enable();
    filterButton->SetLabel(_("Filtruj"));
}

void TPPraktyki::Add()
{
    if (!SZK_LOCAL::Holds(kRightAdd))
        return;
    TFPraktyka dialog(this);
    // The list is read again only after wxID_OK, as cancelling leaves nothing new to show.
    if (dialog.ShowModal() == wxID_OK)
        Reload();
}

void TPPraktyki::View()
{
    const long id = list->GetSelectedId();
    if (id == 0)
        return;
    TFPraktyka dialog(this);
    if (!dialog.Load(id, 0))
        return;
    // Made read-only after loading, once the controls hold the item's data. Nothing can be
    // changed, so the list is not read again afterwards.
    MakeWindowReadOnly(&dialog);
    dialog.ShowModal();
}

void TPPraktyki::Delete()
{
    const long id = list->GetSelectedId();
    // A missing selection or a missing right ends the call before the user is asked anything.
    if (id == 0 || !SZK_LOCAL::Holds(kRightDelete))
        return;
    if (wxMessageBox(_(L"Czy usunąć dane zajęć praktycznych?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    TEngineQuery query;
    // The list is read again only when the write succeeded; otherwise the row stays visible.
    if (query.ExecuteWrite(
            FormatCommand("<PRAKTYKA TYP_AKCJI=\"ZAPIS\"><PRAKTYKA_USUN ID_PRAKTYKA=\"%ld\"/></PRAKTYKA>",
                          id),
            true, false))
        Reload();
}

namespace
{
namespace SZK_LOCAL
{
// With askFirst the user sets the criteria before any page exists; without it the group's period
// is looked up and the query runs at once. A failed query or a cancelled dialog opens no page.
void Open(MainWindowHost& host, long groupId, bool askFirst)
{
    auto answer = std::make_unique<TEngineQuery>();
    if (!askFirst)
    {
        // The filter is made when the page's "Odśwież" first needs it.
        long periodId = 0;
        if (!TFPraktykaFiltr::ReadPeriod(groupId, periodId) ||
            !answer->Execute(TFPraktykaFiltr::StartCommand(periodId, groupId), true, true))
            return;
        host.ShowNewPage(
            _(L"Zajęcia praktyczne"),
            [&](wxWindow* notebook)
            { return new TPPraktyki(notebook, nullptr, std::move(answer), periodId, groupId); },
            [](wxWindow* page) { return static_cast<TPPraktyki*>(page)->ShowAnswer(); });
        return;
    }
    auto* filter = new TFPraktykaFiltr(host.GetHostWindow());
    // The dialog keeps a plain pointer to the query. Moving answer into the page later passes on
    // ownership but not a new address, so the pointer stays valid.
    filter->SetTarget(answer.get());
    if (!filter->SetGroupAndPeriod(groupId) || filter->ShowModal() != wxID_OK)
    {
        // No page has taken the dialog over yet, so it must be destroyed here.
        filter->Destroy();
        return;
    }
    host.ShowNewPage(
        _(L"Zajęcia praktyczne"),
        [&](wxWindow* notebook) { return new TPPraktyki(notebook, filter, std::move(answer)); },
        [](wxWindow* page) { return static_cast<TPPraktyki*>(page)->ShowAnswer(); });
}
} // namespace SZK_LOCAL
} // namespace

void OpenTrainingPage(MainWindowHost& host)
{
    SZK_LOCAL::Open(host, 0, true);
}

void OpenGroupTrainingPage(MainWindowHost& host, long groupId)
{
    SZK_LOCAL::Open(host, groupId, false);
}
} // namespace szk
