/*
 * Turns the dialog's fields into one RAPORT_WYSTAPIEN command, runs it and keeps the answer for
 * the caller. The constructor builds the status panel, the condition rows, the recruitment choice
 * and the date range. On Ok, OnOk asks BuildCommand for the command, which checks the dates,
 * writes the filter and appends the conditions from RowsXml; the text is stored only when the
 * query succeeds. The group has no control here, so SetGroupId must be called before the command
 * is built, or 0 is sent.
 */
#include "reports/statistics/TFRapWystapienia.h"

#include "controls/TFXmlWybor.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "forms/TPStatus.h"
#include "reports/statistics/ReportBlocks.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The field combos take ids 2 to 5 (2 + row, four rows), which leaves 6 for the period button; a
// fifth row would run into it.
constexpr wxWindowID kFirstFieldId = 2;
constexpr wxWindowID kPeriodButtonId = 6;
// The recruitment periods: kind 4, the active ones.
constexpr long kRecruitmentKind = 4;
constexpr long kActive = 1;

// The counts a condition row may name, as the engine knows them; the first
// line stands for no field.
struct Field
{
    const char* name;
    const wchar_t* label;
};
// The position is the link: the combo is filled in this order and RowsXml uses its selection as
// the index here, so an entry's name and label must move together. Selection 1 sends
// ILOSC_WYSTAPIEN_LACZNA.
const Field kFields[] = {
    {"", L""},
    {"ILOSC_WYSTAPIEN_LACZNA", L"Ilość wystąpień łączna"},
    {"ILOSC_WYSTAPIEN_AKTYWNYCH", L"Ilość wystąpień: aktywny"},
    {"ILOSC_WYSTAPIEN_SKRESLONY", L"Ilość wystąpień: skreślony"},
    {"ILOSC_WYSTAPIEN_REZYGNACJA", L"Ilość wystąpień: zrezygnował"},
    {"ILOSC_WYSTAPIEN_ABSOLWENT", L"Ilość wystąpień: absolwent"},
    {"ILOSC_WYSTAPIEN_ZAKONCZONY", L"Ilość wystąpień: zakończył naukę"},
    {"ILOSC_WYSTAPIEN_KANDYDAT", L"Ilość wystąpień: kandydat"},
    {"ILOSC_WYSTAPIEN_KANDYDAT_ZREZYGNOWAL", L"Ilość wystąpień: kandydat zrezygnował"},
};
const wxString kNoPeriod(wxString('_', 47));

// At least the given width, and never narrower than its longest item.
void AtLeast(wxComboBox* combo, int width)
{
    // The best width depends on the items, so the combo must be filled before this; -1 leaves the
    // height to the control. A best width of 210 against 170 gives 210.
    combo->SetMinSize(wxSize(std::max(width, combo->GetBestSize().x), -1));
}
} // namespace SZK_LOCAL
} // namespace

TFRapWystapienia::TFRapWystapienia(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    statuses = new TPStatus(this);
    main->Add(statuses, 0, wxEXPAND | wxALL, 5);

    auto* conditionBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Warunki"));
    wxWindow* cb = conditionBox->GetStaticBox();
    // Four columns: joining word, field, operator, value. Cells fill in the order of adding, so
    // each row must add exactly four.
    auto* grid = new wxFlexGridSizer(kRows, 4, 3, 5);
    wxArrayString labels;
    for (const SZK_LOCAL::Field& f : SZK_LOCAL::kFields)
        labels.Add(wxGetTranslation(f.label));
    const wxString words[] = {"=", ">", "<", ">=", "<=", "<>"};
    const wxString joinWords[] = {_("i"), _("lub")};
    for (int row = 0; row < kRows; ++row)
    {
        // The first row has nothing to join to, and without this spacer every later control would
        // shift by one cell.
        if (row == 0)
            grid->Add(20, 20);
        else
        {
            joiners[row] = new wxComboBox(cb, wxID_ANY, joinWords[0], wxDefaultPosition, wxDefaultSize, 2,
                                          joinWords, wxCB_READONLY | wxCB_DROPDOWN);
            SZK_LOCAL::AtLeast(joiners[row], 50);
            joiners[row]->SetSelection(0);
            grid->Add(joiners[row], 0, wxALIGN_CENTER_VERTICAL);
        }
        fields[row] = new wxComboBox(cb, SZK_LOCAL::kFirstFieldId + row, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, labels, wxCB_READONLY | wxCB_DROPDOWN);
        SZK_LOCAL::AtLeast(fields[row], 170);
        operators[row] = new wxComboBox(cb, wxID_ANY, words[0], wxDefaultPosition, wxDefaultSize, 6, words,
                                        wxCB_READONLY | wxCB_DROPDOWN);
        SZK_LOCAL::AtLeast(operators[row], 100);
        operators[row]->SetSelection(0);
        values[row] = new wxMaskedTextCtrl(cb, wxID_ANY);
        values[row]->SetMinSize(wxSize(150, -1));
        grid->Add(fields[row], 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(operators[row], 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(values[row], 0, wxALIGN_CENTER_VERTICAL);
        fields[row]->Bind(wxEVT_COMBOBOX, [this, row](wxCommandEvent&) { OnFieldSelected(row); });
    }
    conditionBox->Add(grid, 0, wxALL, 5);
    main->Add(conditionBox, 0, wxEXPAND | wxALL, 5);

    auto* periodBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    periodBox->Add(new wxButton(periodBox->GetStaticBox(), SZK_LOCAL::kPeriodButtonId, _(L"Nabór")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    periodLabel = new wxStaticText(periodBox->GetStaticBox(), wxID_ANY, SZK_LOCAL::kNoPeriod);
    periodLabel->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    periodBox->Add(periodLabel, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    main->Add(periodBox, 0, wxEXPAND | wxALL, 5);

    const DateRangePickers range =
        AddDateRangeBox(this, main, _(L"Zakres dat pierwszego kontaktu osoby ze szkołą"), wxDP_ALLOWNONE);
    startDate = range.start;
    endDate = range.end;

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetTitle(_(L"Raport wystąpień"));
    SetSizerAndFit(main);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFRapWystapienia::OnChoosePeriod, this, SZK_LOCAL::kPeriodButtonId);
    Bind(wxEVT_BUTTON, &TFRapWystapienia::OnOk, this, wxID_OK);
    SetSearchAccelerator(this);
}

// Runs on the operator's choice only: SetSelection sends no event, so code that sets a field that
// way leaves the old mask in place.
void TFRapWystapienia::OnFieldSelected(int row)
{
    // A count: at most three digits; the empty line: free text.
    values[row]->SetMask(fields[row]->GetSelection() > 0 ? "###" : "");
}

void TFRapWystapienia::SetPeriod(long id, const wxString& description)
{
    periodId = id;
    periodLabel->SetLabel(description);
}

void TFRapWystapienia::OnChoosePeriod(wxCommandEvent&)
{
    TFXmlWybor picker(this);
    picker.SetHeaderCaptions(_(L"DATA1:Data rozpoczęcia,DATA2:Data zakończenia,OPIS:Opis"));
    picker.SetColumns("DATA1,DATA2,OPIS");
    picker.SetColumnWidths("DATA1:130,DATA2:130,OPIS:300");
    if (!picker.LoadList(FormatCommand("<OKRES TYP_AKCJI=\"LISTA\" TYP=\"%ld\" STATUS=\"%ld\"/>",
                                       SZK_LOCAL::kRecruitmentKind, SZK_LOCAL::kActive),
                         "ID_OKRES"))
        return;
    // A picked row of 0 counts as no choice, which agrees with BuildCommand, where periodId 0
    // leaves the recruitment out. A cancel or a failed load keeps the earlier one.
    if (picker.ShowModal() == wxID_OK && picker.GetSelectedRow() != 0)
        SetPeriod(picker.GetSelectedRow(), picker.GetSelectedField("OPIS"));
}

wxString TFRapWystapienia::RowsXml() const
{
    wxString xml = "<WARUNKI>";
    for (int row = 0; row < kRows; ++row)
    {
        // -1 before a choice and 0 for the empty line both mean no condition, so the row is left
        // out along with its operator, value and joining word.
        const int field = fields[row]->GetSelection();
        if (field <= 0)
            continue;
        // Testing row 0 first keeps the null joiners[0] from being used. The word sent is a fixed
        // "i" or "lub" chosen by position, whatever the translated combo shows.
        const wxString joiner = row == 0 || joiners[row]->GetSelection() == 0 ? "i" : "lub";
        xml += FormatCommand("<WIERSZ POLE=\"%s\" OPERATOR=\"%s\" WARTOSC=\"%s\" LACZNIK=\"%s\"/>",
                             wxString(SZK_LOCAL::kFields[field].name), operators[row]->GetValue(),
                             values[row]->GetEnteredText().Upper(), joiner);
    }
    return xml + "</WARUNKI>";
}

bool TFRapWystapienia::BuildCommand(wxString& command) const
{
    const wxDateTime start = startDate->GetValue(), end = endDate->GetValue();
    // Compared by day, so one day at both ends passes whatever the hours; with either date left
    // empty there is nothing to compare.
    if (start.IsValid() && end.IsValid() && start.GetDateOnly() > end.GetDateOnly())
    {
        wxMessageBox(_(L"Nieprawidłowy zakres data: data początkowa jest późniejsza niż data końcowa"),
                     _(L"Błąd"), wxOK | wxICON_WARNING, const_cast<TFRapWystapienia*>(this));
        return false;
    }
    command = "<RAPORT TYP=\"RAPORT_WYSTAPIEN\" FORMAT=\"HTML\" GEN_ETAPAMI=\"1\"><FILTR>";
    command += FormatCommand("<ID_KATEGORIA WARTOSC=\"%ld\"/>", groupId);
    if (periodId != 0)
        command += FormatCommand("<ID_OKRES WARTOSC=\"%ld\"/>", periodId);
    command += "<STATUSY>" + statuses->GetStatusesXml() + "</STATUSY>";
    if (start.IsValid())
        command += FormatCommand("<OSOBA_DATA_WPISU_OD WARTOSC=\"%s\"/>", FormatDate(start));
    if (end.IsValid())
        command += FormatCommand("<OSOBA_DATA_WPISU_DO WARTOSC=\"%s\"/>", FormatDate(end));
    command += "</FILTR>" + RowsXml() + "</RAPORT>";
    return true;
}

// The event is not skipped, so the standard Ok handling of wxDialog does not close the window:
// wrong dates or a failed query leave it open with its fields. The text is stored before EndModal,
// ready when ShowModal returns.
void TFRapWystapienia::OnOk(wxCommandEvent&)
{
    wxString command;
    if (!BuildCommand(command))
        return;
    TEngineQuery query;
    if (!query.Execute(command, true, true))
        return;
    reportText = query.GetText();
    EndModal(wxID_OK);
}
} // namespace szk
