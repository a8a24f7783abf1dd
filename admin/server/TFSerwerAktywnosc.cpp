/*
 * Shows rows about the server's work in one list: the operations log, the active operations, the
 * connections, or the result of a command given by the caller. The public loads choose a command
 * and column widths and meet in Load, which fills the list and lets ShowWarning show the engine's
 * description. The buttons then work on the loaded list: they query it again, filter it, end the
 * process of the selected row or save the rows to a file. Whether the filter is on is kept in the
 * enabled state of the criterion box. The free functions at the end load first and open the dialog
 * only on success.
 */
#include "admin/server/TFSerwerAktywnosc.h"

#include "admin/server/ServerListFile.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"

#include <algorithm>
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
namespace SZK_LOCAL
{
// Each id ties a button to its Bind call in the constructor; they need to be distinct within this
// dialog.
constexpr int IdRefresh = 1;
constexpr int IdFilter = 2;
constexpr int IdEndProcess = 3;
constexpr int IdToFile = 4;

// %d: the width of a day and time column.
const char* const kLogWidths =
    "OPERATOR:100,TYP_AKCJI:150,AKCJA:200,CZAS_START:%d,CZAS_KONIEC:%d,CZAS_TRWANIA:100";
// Has one %d, whereas the log widths have two; the Format calls must pass exactly as many numbers.
const char* const kConnectionWidths = "OPERATOR:100,CZAS_START:%d,TYP_AKCJI:200";

// At least 130, never narrower than a day and time in the operator's format.
int DayTimeWidth(const wxWindow* list)
{
    // The sample has two digits in every part of the day and time. A text 140 wide gives a column
    // of 156 with the 16 added, while one 100 wide gives 116 and is raised to 130.
    const wxString widest = FormatDate(wxDateTime(28, wxDateTime::Dec, 2028)) + " 20:58:58";
    return std::max(130, list->GetTextExtent(widest).x + 16);
}

// The filter criteria in the combo's order and the fields they filter.
const char* const kCriterionFields[] = {"PROCES", "OPERATOR", "TYP_AKCJI", "STATUS"};

wxString FilterCaption()
{
    return _("Filtruj");
}

wxString EndFilterCaption()
{
    return _("Zakończ filtrowanie");
}
} // namespace SZK_LOCAL
} // namespace

TFSerwerAktywnosc::TFSerwerAktywnosc(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title.empty() ? wxString(_("Aktywność serwera")) : title, pos, size, style)
{
    auto button = [this](int buttonId, const wxString& caption)
    {
        auto* b = new wxButton(this, buttonId, caption);
        // At least 100 wide, never narrower than its caption.
        b->SetMinSize(wxSize(std::max(100, b->GetBestSize().x), -1));
        return b;
    };
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(button(SZK_LOCAL::IdRefresh, _("Odśwież")));
    buttons->Add(button(SZK_LOCAL::IdEndProcess, _("Zakończ proces")));
    buttons->Add(button(SZK_LOCAL::IdToFile, _("Do pliku")));

    // The order must match kCriterionFields, because ApplyFilter uses the selected position as an
    // index into that array. A new criterion needs an entry in both and a higher count in the
    // combo box call.
    const wxString items[] = {_("Proces"), _("Operator"), _("Typ akcji"), _("Status")};
    criterion = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 4, items,
                               wxCB_DROPDOWN | wxCB_READONLY);
    criterion->SetMinSize(wxSize(150, -1));
    value = new wxTextCtrl(this, wxID_ANY);
    value->SetMinSize(wxSize(150, -1));
    // Wide enough for both of its captions.
    filter = new wxButton(this, SZK_LOCAL::IdFilter, SZK_LOCAL::EndFilterCaption());
    const int endFilterWidth = filter->GetBestSize().x;
    filter->SetLabel(SZK_LOCAL::FilterCaption());
    filter->SetMinSize(wxSize(std::max({150, endFilterWidth, filter->GetBestSize().x}), -1));
    auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
    filterRow->Add(new wxStaticText(this, wxID_ANY, _("Filtruj według")), 0, wxALL, 5);
    filterRow->Add(criterion);
    filterRow->Add(new wxStaticText(this, wxID_ANY, _("Filtr")), 0, wxALL, 5);
    filterRow->Add(value);
    filterRow->Add(filter, 0, wxLEFT, 5);

    warning = new wxStaticText(this, wxID_ANY, wxEmptyString);
    warning->SetForegroundColour(*wxRED);
    // Hidden until a load brings a description; ShowWarning brings it back and lays the dialog out
    // again.
    warning->Hide();
    // The log grows with the database's use: only the rows in sight are made.
    list =
        new wxXmlVirtListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL);
    list->SetMinSize(wxSize(640, 480));
    list->SetColumnCaptions(_(L"OPERATOR:Operator,TYP_AKCJI:Operacja,AKCJA:Szczegóły,CZAS_START:Początek,"
                              L"CZAS_KONIEC:Koniec,CZAS_TRWANIA:Czas trwania,PROCES:Proces,STATUS:Status"));

    auto* grid = new wxFlexGridSizer(5, 1, 0, 0);
    grid->Add(buttons);
    grid->Add(filterRow);
    grid->Add(warning, 0, wxALL | wxEXPAND, 5);
    grid->Add(list, 1, wxEXPAND);
    grid->Add(new wxButton(this, wxID_CANCEL, _("Zamknij")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    grid->AddGrowableCol(0);
    // Rows count from zero, so 3 is the list, which takes the extra height. Adding a row above it
    // means changing this number.
    grid->AddGrowableRow(3);
    SetSizerAndFit(grid);
    Centre();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Refresh(); }, SZK_LOCAL::IdRefresh);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFilter(); }, SZK_LOCAL::IdFilter);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnEndProcess(); }, SZK_LOCAL::IdEndProcess);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SaveToFile(); }, SZK_LOCAL::IdToFile);
}

wxString TFSerwerAktywnosc::LogWidths() const
{
    // One width serves both the start and the end column: 156 gives CZAS_START:156 and
    // CZAS_KONIEC:156.
    const int dayTime = SZK_LOCAL::DayTimeWidth(list);
    return wxString::Format(SZK_LOCAL::kLogWidths, dayTime, dayTime);
}

bool TFSerwerAktywnosc::Load(const wxString& widths, const wxString& command, bool background)
{
    // The widths go in before the rows are loaded, and they differ between the log views and the
    // connections.
    list->SetColumnWidths(widths);
    return ShowWarning(list->Load(command, true, background));
}

bool TFSerwerAktywnosc::ShowWarning(bool loaded)
{
    // A failed load gives an empty text, which also removes a warning left by an earlier one. The
    // result is passed through unchanged, so callers can return it directly.
    const wxString text = loaded ? list->GetQuery().GetDescription() : wxString();
    // Layout runs only when the text or the visibility changes, as showing or hiding the line
    // moves the list below it.
    if (warning->GetLabel() != text || warning->IsShown() != !text.empty())
    {
        warning->SetLabel(text);
        warning->Show(!text.empty());
        Layout();
    }
    return loaded;
}

bool TFSerwerAktywnosc::LoadOperationsLog()
{
    return Load(LogWidths(), "<SERWER AKCJA=\"LOG_OPERACJI\"/>", false);
}

bool TFSerwerAktywnosc::LoadActiveOperations()
{
    return Load(LogWidths(), "<SERWER AKCJA=\"OPERACJE_AKTYWNE\"/>", false);
}

bool TFSerwerAktywnosc::LoadConnections()
{
    return Load(wxString::Format(SZK_LOCAL::kConnectionWidths, SZK_LOCAL::DayTimeWidth(list)),
                "<SERWER AKCJA=\"LISTA_POLACZEN\"/>", false);
}

bool TFSerwerAktywnosc::LoadCommand(const wxString& command)
{
    // Uses the log columns, so the command should return rows of that shape; it is also the one
    // load here that passes true for background.
    return Load(LogWidths(), command, true);
}

// Hides wxWindow::Refresh: a call without arguments on this class queries the rows again instead
// of repainting the window.
bool TFSerwerAktywnosc::Refresh()
{
    return ShowWarning(list->Requery(true, false));
}

bool TFSerwerAktywnosc::ApplyFilter()
{
    // With nothing selected the index is negative, which the range test catches before the array
    // is read.
    const int chosen = criterion->GetSelection();
    if (chosen < 0 || chosen >= int(std::size(SZK_LOCAL::kCriterionFields)))
    {
        criterion->SetFocus();
        wxMessageBox(_("Wybierz kryterium filtrowania"), _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (value->GetValue().empty())
    {
        value->SetFocus();
        wxMessageBox(_("Podaj wartość filtru"), _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // Choosing the fourth criterion and typing 2 gives STATUS:2*, the typed text followed by a
    // star.
    list->SetRowFilter(wxString::Format("%s:%s*", SZK_LOCAL::kCriterionFields[chosen], value->GetValue()));
    return true;
}

bool TFSerwerAktywnosc::OnFilter()
{
    // An enabled criterion box means no filter is in force, so this click is meant to set one; a
    // disabled box means the click ends it.
    const bool filtering = criterion->IsEnabled();
    if (filtering)
    {
        // Leaves before the caption and the fields change, so a refused filter keeps the dialog in
        // its unfiltered state.
        if (!ApplyFilter())
            return false;
        filter->SetLabel(SZK_LOCAL::EndFilterCaption());
    }
    else
    {
        list->SetRowFilter(wxEmptyString);
        filter->SetLabel(SZK_LOCAL::FilterCaption());
    }
    // Locks both fields while a filter is in force, which also records the state that the next
    // click reads.
    criterion->Enable(!filtering);
    value->Enable(!filtering);
    return true;
}

bool TFSerwerAktywnosc::OnEndProcess()
{
    if (list->GetSelectedIndex() < 0)
    {
        wxMessageBox(_("Żadna linia nie została wybrana"), _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (wxMessageBox(_("Czy zakończyć proces związany z wybraną operacją?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return false;
    long process = 0;
    // The process number is looked up by field name in the selected row; neither width list
    // mentions PROCES.
    list->GetSelectedText("PROCES").ToLong(&process);
    TEngineQuery query;
    // The list is not queried again here, so the rows stay as they were until the user refreshes
    // them.
    return query.ExecuteWrite(FormatCommand("<SERWER AKCJA=\"ZAKONCZ_PROCES\" ID=\"%ld\"/>", process), true,
                              false);
}

bool TFSerwerAktywnosc::SaveToFile()
{
    return SaveListToFile(this, list->GetModel(), false);
}

namespace
{
namespace SZK_LOCAL
{
// Takes the load as a pointer to a member function, so the three views share one rule: a failed
// load opens no window. The dialog lives on the stack and is gone when this returns.
void ShowLoaded(wxWindow* parent, bool (TFSerwerAktywnosc::*load)())
{
    TFSerwerAktywnosc dialog(parent);
    if ((dialog.*load)())
        dialog.ShowModal();
}
} // namespace SZK_LOCAL
} // namespace

void ShowServerOperationsLog(wxWindow* parent)
{
    SZK_LOCAL::ShowLoaded(parent, &TFSerwerAktywnosc::LoadOperationsLog);
}

void ShowServerActiveOperations(wxWindow* parent)
{
    SZK_LOCAL::ShowLoaded(parent, &TFSerwerAktywnosc::LoadActiveOperations);
}

void ShowServerConnections(wxWindow* parent)
{
    SZK_LOCAL::ShowLoaded(parent, &TFSerwerAktywnosc::LoadConnections);
}
} // namespace szk
