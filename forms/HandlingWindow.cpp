/*
 * Builds the parts shared by the windows that handle contacts, and keeps the operator's cities. A
 * derived window calls BuildRows first, because it makes the controls and the list that the other
 * methods use without a null check. LayOut then places the rows and BindCommon connects the
 * events. The filter button's label is the only record of whether a filter is on. LoadCities sets
 * cities and restricted together, so the two are read as a pair.
 */
#include "forms/HandlingWindow.h"

#include "controls/ListTextFilter.h"
#include "controls/MeasuredCaption.h"
#include "controls/SessionDatePicker.h"
#include "controls/WindowFit.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <utility>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Sent as TYP in the KTG_LISTA command of LoadCities.
constexpr int kCityAssignment = 1;

// A caption never changed after it is made: made at the size the same text
// was measured at before in the session.
wxStaticText* Caption(wxWindow* parent, const wxString& text)
{
    return NewMeasuredCaption(parent, text);
}
} // namespace SZK_LOCAL
} // namespace

// The frame starts with no title and no controls: the control pointers stay null until BuildRows.
HandlingWindow::HandlingWindow(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxFrame(parent, id, wxEmptyString, wxDefaultPosition, size)
{
}

wxString HandlingWindow::CityOfPath(const wxString& path)
{
    // Trailing blanks are cut twice, from the whole path here and from the part before the slash
    // below: "Opole /Centrum " gives "Opole".
    const wxString whole = wxString(path).Strip(wxString::trailing);
    const wxString city = whole.BeforeFirst('/').Strip(wxString::trailing);
    // A path with no slash comes back whole, as BeforeFirst returns all of the text then;
    // "/Centrum" has an empty first part and also comes back whole.
    return city.empty() ? whole : city;
}

void HandlingWindow::Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

void HandlingWindow::KeepRowsWhole()
{
    // A hidden window is left alone, and without a sizer there is nothing to measure the rows by.
    if (!IsShown() || !GetSizer())
        return;
    // This is the size of the whole window with its frame, so it can be compared with GetSize
    // directly.
    const wxSize least = GetSizer()->ComputeFittingWindowSize(this);
    // One side being too small is enough to refit; a window the user made larger than its rows
    // keeps its size.
    if (GetSize().x < least.x || GetSize().y < least.y)
        FitWindowToContent(this);
}

// The controls of each row are children of its panel, while the list is a child of the frame,
// since LayOut puts it straight into the frame's grid.
void HandlingWindow::BuildRows(wxPanel* upper, wxPanel* lower, std::initializer_list<const wchar_t*> criteria,
                               int comboHeight)
{
    auto* range = new wxStaticBoxSizer(wxHORIZONTAL, upper, _(L"Zakres danych"));
    auto* startLabel = SZK_LOCAL::Caption(upper, _(L"Data startu"));
    // The range opens on the last month: on 15 May it runs from 15 April to 15 May.
    startPicker = new SessionDatePicker(upper, wxID_ANY, wxDateTime::Today() - wxDateSpan::Month(),
                                        wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    auto* endLabel = SZK_LOCAL::Caption(upper, _(L"Data końca"));
    endPicker = new SessionDatePicker(upper, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                      wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    auto* statusLabel = SZK_LOCAL::Caption(upper, _(L"Status"));
    statusCombo = new wxComboBox(upper, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxCB_READONLY | wxCB_DROPDOWN);
    auto* cityLabel = SZK_LOCAL::Caption(upper, _(L"Miasto"));
    // The city combo begins with one blank entry; the status combo begins with none and has to be
    // filled by the window.
    const wxString none[] = {wxString()};
    cityCombo = new wxComboBox(upper, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, comboHeight), 1,
                               none, wxCB_READONLY | wxCB_DROPDOWN);
    auto* refresh = new wxButton(upper, RefreshButtonId, _(L"Odśwież"));
    // Only the first pair names its type, and the braces after it take theirs from it. The order
    // here is the order on screen.
    for (const auto& [label, control] : {std::pair<wxWindow*, wxWindow*>{startLabel, startPicker},
                                         {endLabel, endPicker},
                                         {statusLabel, statusCombo},
                                         {cityLabel, cityCombo}})
    {
        range->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        range->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    }
    range->Add(refresh, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    upper->SetSizer(range);

    auto* filterLabel = SZK_LOCAL::Caption(lower, _(L"Filtruj według"));
    filterField = new wxComboBox(lower, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, comboHeight),
                                 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    // The captions arrive untranslated and are translated here. Their order fixes the places that
    // CriterionField is later asked about, so a derived class must keep both in the same order.
    for (const wchar_t* caption : criteria)
        filterField->Append(wxGetTranslation(caption));
    // Comes after the loop because the width depends on the items already in the combo.
    WidenChoicesToItems(filterField);
    auto* valueLabel = SZK_LOCAL::Caption(lower, _(L"Filtr"));
    filterText = new wxTextCtrl(lower, wxID_ANY);
    filterText->SetMinSize(wxSize(150, -1));
    filterButton = new wxButton(lower, FilterButtonId, _(L"Filtruj"));
    // OnFilterButton later swaps in this longer label, so room for it is settled before the row is
    // laid out.
    FitButtonToLabels(filterButton, _(L"Zakończ filtrowanie"), 150);
    auto* filter = new wxFlexGridSizer(1, 5, 0, 0);
    filter->Add(filterLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filter->Add(filterField, 0, wxALIGN_CENTER_VERTICAL);
    filter->Add(valueLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filter->Add(filterText, 0, wxALIGN_CENTER_VERTICAL);
    filter->Add(filterButton, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    lower->SetSizer(filter);

    list = new wxXmlVirtListCtrl(this, ListId, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    // Calls, e-mail and SMS work on the rows chosen together.
    list->SetSingleStyle(wxLC_SINGLE_SEL, false);
}

// Needs the list from BuildRows. The list always takes the last grid row, the only one that grows:
// index 3 with a tools window, index 2 without.
void HandlingWindow::LayOut(wxPanel* upper, wxPanel* lower, wxWindow* tools)
{
    const int rows = tools ? 4 : 3;
    auto* grid = new wxFlexGridSizer(rows, 1, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(rows - 1);
    if (tools)
        grid->Add(tools, 0, wxEXPAND);
    grid->Add(upper, 0, wxEXPAND);
    grid->Add(lower, 0, wxEXPAND);
    grid->Add(list, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND);
    SetSizer(top);
}

// The menu is returned with no owner, so the caller must hand it to a menu bar or another menu, or
// delete it.
wxMenu* HandlingWindow::RecordMenu(bool mayCall) const
{
    auto* records = new wxMenu;
    records->Append(ReviewId, _(L"Przegląd danych"));
    records->Append(MailId, _(L"Wyślij e-mail"));
    records->Append(SmsId, _(L"Wyślij sms"));
    if (mayCall)
        records->Append(CallId, _(L"Zadzwoń"));
    records->Append(CommentId, _(L"Dodaj komentarz"));
    records->Append(StatusChangeId, _(L"Zmiana statusu"));
    records->Append(NextContactId, _(L"Zmiana daty następnego kontaktu"));
    return records;
}

void HandlingWindow::AppendSettingsMenu(wxMenuBar* bar, bool shown, bool statusList, bool recipients,
                                        bool options)
{
    // Without the right to see it, the bar gets no menu at all, whatever the other flags say.
    if (!shown)
        return;
    auto* settings = new wxMenu;
    if (statusList)
        settings->Append(StatusListId, _(L"Lista statusów"));
    if (recipients)
        settings->Append(RecipientsId, _(L"Konfiguracja szybkich powiadomień"));
    if (options)
        settings->Append(OptionsId, _(L"Opcje szybkich powiadomień"));
    // From here the bar owns the menu and deletes it.
    bar->Append(settings, _(L"Ustawienia"));
}

// The tools carry the same ids as the items of RecordMenu, and wxWidgets sends both as menu
// commands, so one handler bound to an id serves both.
void HandlingWindow::AddRecordTools(wxToolBar* tools, const wxString& reviewCaption, bool mayCall)
{
    // The bitmap size has to be set before the tools are added and realized.
    tools->SetToolBitmapSize(wxSize(32, 32));
    // The caption is passed twice, as the tool's label and as its tooltip.
    const auto add = [tools](int id, const wxString& caption, const char* icon)
    { tools->AddTool(id, caption, LoadProgramIcon(wxString("pics/") + icon, 32), caption); };
    add(ReviewId, reviewCaption, "viewmag.png");
    add(CommentId, _(L"Dodaj komentarz"), "add.png");
    add(MailId, _(L"Wyślij e-mail"), "email.png");
    add(SmsId, _(L"Wyślij sms"), "pda.png");
    if (mayCall)
        add(CallId, _(L"Zadzwoń"), "phone.png");
    add(StatusChangeId, _(L"Zmień status"), "ustawienia_listy.png");
    add(NextContactId, _(L"Zmień datę następnego kontaktu"), "cal.png");
    // Tools show only after Realize; one added later needs another call.
    tools->Realize();
}

void HandlingWindow::BindCommon()
{
    Bind(wxEVT_BUTTON, &HandlingWindow::OnFilterButton, this, FilterButtonId);
    // These actions are on with no row or one row chosen, so their handlers must still cope with
    // an empty selection. Mail, SMS and calls are left out because they take several rows.
    for (int id : {ReviewId, StatusChangeId, CommentId, NextContactId})
        Bind(
            wxEVT_UPDATE_UI,
            [this](wxUpdateUIEvent& event) { event.Enable(list->GetSelectedItemCount() < 2); }, id);
}

// Changes only the list's filter. The button's label and the locking of the fields belong to
// OnFilterButton, so a direct call leaves the row open.
bool HandlingWindow::ApplyFilter()
{
    const wxString filter =
        ChosenTextFilter(this, filterField, filterText, [this](int at) { return CriterionField(at); });
    if (filter.empty())
        return false;
    list->SetRowFilter(filter);
    return true;
}

// The chosen criterion and the typed text stay in place, ready to be changed and used again.
void HandlingWindow::ClearFilter()
{
    list->SetRowFilter(wxEmptyString);
    filterField->Enable();
    filterText->Enable();
    filterButton->SetLabel(_(L"Filtruj"));
}

void HandlingWindow::OnFilterButton(wxCommandEvent&)
{
    // Any label other than "Filtruj" means a filter is on, and the click ends it. The text
    // compared here must stay the same as the one set in BuildRows and ClearFilter, or the button
    // would only ever clear.
    if (filterButton->GetLabel() != _(L"Filtruj"))
        return ClearFilter();
    if (!ApplyFilter())
        return;
    // Reached only when the filter was taken. The fields are locked so that the row keeps showing
    // what the list is filtered by until ClearFilter opens them.
    filterButton->SetLabel(_(L"Zakończ filtrowanie"));
    filterField->Disable();
    filterText->Disable();
}

bool HandlingWindow::LoadCities(long operatorId, bool showMessages)
{
    TEngineQuery assigned;
    // A failed command returns before anything is changed, so the earlier cities and the
    // restricted flag remain.
    if (!assigned.Execute(
            FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>",
                          operatorId, SZK_LOCAL::kCityAssignment),
            showMessages))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(assigned);
    // No assigned category means no restriction rather than no cities.
    if (rows.GetRowCount() == 0)
        return LoadAllCities(showMessages);
    restricted = true;
    cities.clear();
    // Each category path is cut to its city with no check for repeats: "Opole/A" and "Opole/B" put
    // "Opole" in the list twice.
    for (rows.First(); !rows.Eof(); rows.Next())
        cities.push_back(CityOfPath(rows.GetField("SCIEZKA", TFieldNameKind::Original)));
    return true;
}

bool HandlingWindow::LoadAllCities(bool showMessages)
{
    TEngineQuery branches;
    if (!branches.Execute(
            FormatCommand("<KATEGORIA_LISTA WYZEJ=\"%ld\" PRZESTRZEN=\"%s\" KOLEJNOSC=\"NAZWA\"/>", 0L,
                          "GRUPA"),
            showMessages))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(branches);
    // Reset only after the query succeeded, so that a failure keeps the earlier list and flag.
    restricted = false;
    cities.clear();
    for (rows.First(); !rows.Eof(); rows.Next())
        cities.push_back(rows.GetField("NAZWA", TFieldNameKind::Original).Strip(wxString::trailing));
    return true;
}

std::vector<long> HandlingWindow::SelectedRows() const
{
    std::vector<long> rows;
    // Starting at -1 lets the search include row 0; each further call looks after the row just
    // found, until -1 ends it. With nothing selected the result is empty.
    for (long item = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
         item = list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(item);
    return rows;
}

void HandlingWindow::WriteBack(const wxString& key, long id, const wxString& field, const wxString& value)
{
    TEngineRecordset* rows = list->GetRecordset();
    // With no recordset, or when the record is no longer in it, nothing is written and no message
    // appears.
    if (!rows || !rows->Locate(key, wxString::Format("%ld", id)))
        return;
    // Locate has made the found record current, so the current row is the one to write to.
    rows->SetField(rows->GetCurrentRow(), field, value, TFieldNameKind::Original);
    list->RefreshRows(true);
    // The record is selected by its id after the refresh, so the user stays on the record just
    // changed.
    list->SelectId(id);
}
} // namespace szk
