/*
 * Lets the user pick a date range, a group and marketing types, then fetches the report from the
 * server. Load must succeed before the dialog is shown, because it fills the check list and the
 * flags that go into the command. OK leads to RunReport, which checks the dates, has BuildCommand
 * turn the choices into one command, runs it and keeps the answer's text for GetReport. The check
 * list and typeIds run in parallel: line i of one belongs to entry i of the other.
 */
#include "leavers/TFZovMarketRap.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "leavers/MarketingStatistics.h"
#include "lists/TPWybGrupy.h"
#include "lists/TPWyborDat.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int TickAllId = 1;
constexpr int UntickAllId = 2;
} // namespace SZK_LOCAL
} // namespace

TFZovMarketRap::TFZovMarketRap(wxWindow* parent, const wxString& title) : wxDialog(parent, wxID_ANY, title)
{
    SetTitle(_("Raport - informacje marketingowe"));
    dates = new TPWyborDat(this);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Typy informacji"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(box->GetStaticBox(), SZK_LOCAL::TickAllId, _("Zaznacz wszystkie")), 0, wxALL, 5);
    row->Add(new wxButton(box->GetStaticBox(), SZK_LOCAL::UntickAllId, _("Odznacz wszystkie")), 0, wxALL, 5);
    types = new wxCheckListBox(box->GetStaticBox(), wxID_ANY);
    types->SetMinSize(wxSize(500, 350));
    box->Add(row, 0);
    box->Add(types, 1, wxEXPAND);
    group = new TPWybGrupy(this);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxFlexGridSizer(1);
    top->AddGrowableCol(0);
    // Row 1 is the types box (dates are row 0), so extra height goes to the check list.
    top->AddGrowableRow(1);
    top->Add(dates, 0, wxALL, 5);
    top->Add(box, 1, wxEXPAND);
    top->Add(group, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(top);
    CentreOnParent();
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { TickAll(true); }, SZK_LOCAL::TickAllId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { TickAll(false); }, SZK_LOCAL::UntickAllId);
    // The handler does not skip the event, so the dialog's own OK handling does not run. The
    // dialog stays open until RunReport succeeds.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RunReport(); }, wxID_OK);
}

bool TFZovMarketRap::Load(bool splitByTypes)
{
    split = splitByTypes ? 1 : 0;
    TEngineQuery q;
    if (!q.Execute(FormatCommand(
            "<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"FORMA_R_TYP\" KOLEJNOSC=\"id_wlasne\"/>", 1)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(q);
    if (rows.GetRowCount() == 0)
    {
        wxMessageBox(_(L"Lista typów informacji marketingowych jest pusta"), _(L"Błąd"),
                     wxOK | wxICON_WARNING, this);
        return false;
    }
    // Cleared only after the request has succeeded with rows, so a failed load leaves the previous
    // types and ids in place.
    types->Clear();
    typeIds.Clear();
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        types->Append(rows.GetField("WARTOSC_TEKST"));
        typeIds.Add(rows.GetField("ID_PARAMETR"));
    }
    allStatistics = SeesAllMarketingStatistics() ? 1 : 0;
    return true;
}

void TFZovMarketRap::SetGroup(long groupId)
{
    group->SetGroup(groupId, false);
}

void TFZovMarketRap::TickAll(bool tick)
{
    for (unsigned i = 0; i < types->GetCount(); ++i)
        types->Check(i, tick);
}

// Ticked types with ids 5 and 9 give two TYP elements, one for each, inside TYPY. They are already
// markup, hence the XmlFragment wrapper, while the dates are passed as plain text.
wxString TFZovMarketRap::BuildCommand() const
{
    wxString chosen;
    for (unsigned i = 0; i < types->GetCount(); ++i)
        if (types->IsChecked(i))
            chosen += FormatCommand("<TYP ID_PARAMETR=\"%s\" />", typeIds[i]);
    if (chosen.empty())
        return wxString();
    return FormatCommand(
        "<FORMY_REKLAMY TYP_AKCJI=\"RAPORT\" ID_GRUPA=\"%ld\" ZAKRES_DAT_OD=\"%s\" "
        "ZAKRES_DAT_DO=\"%s\" WSZYSTKIE=\"%d\" PODZIAL=\"%d\"><TYPY>%s</TYPY></FORMY_REKLAMY>",
        group->GetGroupId(), dates->GetDateFrom(), dates->GetDateTo(), allStatistics, split,
        XmlFragment{chosen});
}

// Each failure returns false with the dialog still open and the report unchanged, so the user can
// correct the choices and press OK again.
bool TFZovMarketRap::RunReport()
{
    if (!dates->ValidateDateRange())
        return false;
    const wxString command = BuildCommand();
    if (command.empty())
    {
        wxMessageBox(_(L"Nie zaznaczono żadnego typu informacji"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return false;
    }
    TEngineQuery q;
    if (!q.Execute(command))
        return false;
    // Stored before the dialog ends, so the opener finds it through GetReport as soon as the modal
    // loop returns.
    report = q.GetText();
    EndDialogWith(*this, wxID_OK);
    return true;
}
} // namespace szk
