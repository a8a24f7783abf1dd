/*
 * Collects the choices for a promotion report, turns them into one engine command and keeps the
 * text of the reply. OnOk drives the work: ValidateDates first, then BuildCommand, then the query,
 * and the dialog closes only when the checks and the query succeed. The period comes from a
 * separate chooser through OnChoosePeriod and stays at id 0 until one is picked. The opener sets
 * the group id beforehand and reads the report text after the dialog has ended with wxID_OK.
 */
#include "enrolment/TFPromocjaRaport.h"
#include "controls/MyDatePicker.h"
#include "controls/TFXmlWybor.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "enrolment/DialogResults.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// YYYY-MM-DD, or "0" for no date.
wxString IsoOrZero(const MyDatePicker* picker)
{
    const wxDateTime day = picker->GetValue();
    // The pickers are created with wxDP_ALLOWNONE, so an invalid date is normal input here. 5
    // March 2025 gives "2025-03-05", a cleared picker gives "0".
    return day.IsValid() ? day.FormatISODate() : wxString("0");
}
} // namespace SZK_LOCAL
} // namespace

TFPromocjaRaport::TFPromocjaRaport(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    // OnOk does not skip the event, so the standard wxDialog handling of wxID_OK does not run and
    // a failed check leaves the dialog open. Cancel has no handler here and is left to wxDialog.
    Bind(wxEVT_BUTTON, &TFPromocjaRaport::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &TFPromocjaRaport::OnChoosePeriod, this, TFPromocjaRaport::ID_CHOOSE_PERIOD);
    SetTitle(_(L"Promocja uczniów - raport"));
    auto* rangeBox = new wxStaticBox(this, wxID_ANY, _("Zakres dat"));
    auto* partBox = new wxStaticBox(this, wxID_ANY, _(L"Udział grupy"));
    auto* periodBox = new wxStaticBox(this, wxID_ANY, _("Okres szkolny"));
    auto* choose = new wxButton(periodBox, ID_CHOOSE_PERIOD, _(L"Wybór"));
    periodLabel = new wxStaticText(periodBox, wxID_ANY, _(L"BIEŻĄCY"));
    auto* startLabel = new wxStaticText(rangeBox, wxID_ANY, _(L"Data początkowa"));
    startPicker = new MyDatePicker(rangeBox, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                   wxDP_DROPDOWN | wxDP_ALLOWNONE | wxDP_SHOWCENTURY);
    auto* endLabel = new wxStaticText(rangeBox, wxID_ANY, _(L"Data końcowa"));
    endPicker = new MyDatePicker(rangeBox, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                 wxDP_DROPDOWN | wxDP_ALLOWNONE | wxDP_SHOWCENTURY);
    // wxRB_GROUP starts a new group and the next button joins it, so the two exclude each other
    // and BuildCommand needs to read only this one.
    sourceRadio = new wxRadioButton(partBox, wxID_ANY, _(L"Grupa źródłowa"), wxDefaultPosition, wxDefaultSize,
                                    wxRB_GROUP);
    sourceRadio->SetValue(true);
    targetRadio = new wxRadioButton(partBox, wxID_ANY, _("Grupa docelowa"));
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* period = new wxStaticBoxSizer(periodBox, wxHORIZONTAL);
    period->Add(choose, 0, wxALL, 5);
    period->Add(periodLabel, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* dates = new wxFlexGridSizer(2, 2, 5, 5);
    dates->Add(startLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    dates->Add(startPicker);
    dates->Add(endLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    dates->Add(endPicker);
    auto* range = new wxStaticBoxSizer(rangeBox, wxVERTICAL);
    range->Add(dates, 0, wxALL, 5);
    auto* part = new wxStaticBoxSizer(partBox, wxHORIZONTAL);
    part->Add(sourceRadio, 0, wxALL, 5);
    part->Add(targetRadio, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxFlexGridSizer(4, 1, 5, 5);
    top->AddGrowableCol(0);
    top->Add(period, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    top->Add(range, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    top->Add(part, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();
}

void TFPromocjaRaport::OnChoosePeriod(wxCommandEvent&)
{
    TFXmlWybor chooser(this, wxID_ANY, wxEmptyString);
    chooser.SetColumns("OPIS");
    chooser.SetColumnWidths("OPIS:300");
    chooser.LoadList("<PROMOCJA TYP_AKCJI=\"LISTA_OKRESOW\" />", "ID_OKRES");
    if (chooser.ShowModal() != wxID_OK)
        return;
    // Reached only after OK, so cancelling the chooser keeps the earlier id and its label
    // together.
    periodId = StrToLongOrZero(chooser.GetSelectedField("ID_OKRES"));
    periodLabel->SetLabel(chooser.GetSelectedField("OPIS"));
    Layout();
}

// Only two valid dates can conflict; a range left open at either end passes. The time of day is
// cut off, so 10 March to 10 March is accepted and 10 March to 9 March is refused.
bool TFPromocjaRaport::ValidateDates()
{
    const wxDateTime start = startPicker->GetValue();
    const wxDateTime end = endPicker->GetValue();
    if (start.IsValid() && end.IsValid() && start.GetDateOnly() > end.GetDateOnly())
    {
        wxMessageBox(_(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"), _(L"Błąd"),
                     wxOK | wxICON_WARNING, this);
        return false;
    }
    return true;
}

// Period 12, group 345, a start of 2025-01-01, no end and the target button give ID_OKRES="12"
// ID_GRUPA="345" ZAKRES_DAT_OD="2025-01-01" ZAKRES_DAT_DO="0" ZRODLOWA="0" DOCELOWA="1".
wxString TFPromocjaRaport::BuildCommand() const
{
    const bool source = sourceRadio->GetValue();
    return FormatCommand(
        "<PROMOCJA TYP_AKCJI=\"RAPORT\" ID_OKRES=\"%ld\" ID_GRUPA=\"%ld\" ZAKRES_DAT_OD=\"%s\" "
        "ZAKRES_DAT_DO=\"%s\" ZRODLOWA=\"%d\" DOCELOWA=\"%d\"/>",
        periodId, groupId, SZK_LOCAL::IsoOrZero(startPicker), SZK_LOCAL::IsoOrZero(endPicker), source ? 1 : 0,
        source ? 0 : 1);
}

void TFPromocjaRaport::OnOk(wxCommandEvent&)
{
    if (!ValidateDates())
        return;
    TEngineQuery query;
    if (!query.Execute(BuildCommand(), true, true))
        return;
    // The query object dies with this handler, so its text is stored in the dialog before the
    // modal loop ends.
    reportText = query.GetText();
    EndWithCode(*this, wxID_OK);
}
} // namespace szk
