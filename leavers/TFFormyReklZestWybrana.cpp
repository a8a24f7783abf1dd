/*
 * Asks for one marketing item, a date range and a group, then runs the report for them and keeps
 * its text for the opener. Load has to run before the dialog is shown: it fills the type combo,
 * picks the first type and reads that type's items. Choosing another type changes typeId and reads
 * the items again. RunReport closes the dialog with wxID_OK when the engine has answered, and
 * GetReportText then returns the result.
 */
#include "leavers/TFFormyReklZestWybrana.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "leavers/MarketingStatistics.h"
#include "lists/TPWybGrupy.h"
#include "lists/TPWyborDat.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFFormyReklZestWybrana::TFFormyReklZestWybrana(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(640, 480))
{
    SetTitle(_("Informacje marketingowe - zestawienie dla wybranej informacji"));
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, _("Typ informacji")), 0,
             wxALL | wxALIGN_CENTER_VERTICAL, 5);
    typeCombo = new wxComboBox(box->GetStaticBox(), TypeComboId, wxEmptyString, wxDefaultPosition,
                               wxSize(300, -1), 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY);
    typeCombo->SetMinSize(wxSize(300, -1));
    box->Add(typeCombo, 0, wxALIGN_CENTER_VERTICAL);
    items = new wxXmlListCtrl(this, ItemListId, wxDefaultPosition, wxDefaultSize,
                              wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    items->noHeaderSort = true;
    dates = new TPWyborDat(this);
    group = new TPWybGrupy(this);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxFlexGridSizer(1);
    top->AddGrowableCol(0);
    // Row 1 is the item list, so it takes the spare height when the dialog grows.
    top->AddGrowableRow(1);
    top->Add(box, 0, wxEXPAND);
    top->Add(items, 1, wxEXPAND);
    top->Add(dates, 0, wxALL, 5);
    top->Add(group, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(top);
    SetSize(wxSize(640, 480));
    CentreOnParent();
    Bind(
        wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnTypeSelected(); }, TypeComboId);
    // The handler doesn't skip the event, so wxDialog's own OK handling doesn't run and a refused
    // report leaves the dialog open.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RunReport(); }, wxID_OK);
}

// Depends on typeId, so that has to be set before the command is built.
wxString TFFormyReklZestWybrana::ItemsCommand() const
{
    return FormatCommand("<FORMY_REKLAMY TYP_AKCJI=\"LISTA_PARAMETROW\" WARTOSC_INT=\"%ld\"/>", typeId);
}

bool TFFormyReklZestWybrana::Load()
{
    LoadParameterChoices("FORMA_R_TYP", "id_wlasne", typeChoices);
    typeCombo->Clear();
    FillComboFromChoices(typeChoices, typeCombo);
    // SetSelection sends no combo event, so OnTypeSelected doesn't run and typeId is set by hand
    // below. With no types at all it stays 0.
    if (!typeChoices.empty())
        typeCombo->SetSelection(0);
    typeId = typeChoices.empty() ? 0 : ChoiceIdAt(typeChoices, 0);
    // The same right is used twice: without it the list is filtered to rows whose
    // OGR_WIDOK_STATYSTYK is 0, and the report gets WSZYSTKIE="0".
    allItems = SeesAllMarketingStatistics() ? 1 : 0;
    if (allItems == 0)
        items->SetRowFilter("OGR_WIDOK_STATYSTYK:0");
    items->SetColumns("WARTOSC_TEKST,OGR_WIDOK_STATYSTYK");
    items->SetColumnWidths("WARTOSC_TEKST:400,OGR_WIDOK_STATYSTYK:150");
    return items->LoadWithKey(ItemsCommand(), "ID_PARAMETR");
}

void TFFormyReklZestWybrana::OnTypeSelected()
{
    const int at = typeCombo->GetSelection();
    // The combo position is also the index into typeChoices, so the two have to keep the same
    // order.
    typeId = at == wxNOT_FOUND ? 0 : ChoiceIdAt(typeChoices, at);
    // Just the command changes here; the columns and the row filter were set in Load.
    items->SetCommand(ItemsCommand());
    items->Requery();
}

// Each false leaves the dialog open with the user's choices kept. The item and the dates are
// checked before anything is sent to the engine.
bool TFFormyReklZestWybrana::RunReport()
{
    const long item = items->GetSelectedId();
    if (item == 0)
    {
        wxMessageBox(_(L"Wybierz informację marketingową, której ma dotyczyć raport"), _(L"Błąd"),
                     wxOK | wxICON_WARNING, this);
        return false;
    }
    if (!dates->ValidateDateRange())
        return false;
    TEngineQuery q;
    if (!q.Execute(
            FormatCommand("<FORMY_REKLAMY TYP_AKCJI=\"RAPORT_WYBRANA\" ID_GRUPA=\"%ld\" ZAKRES_DAT_OD=\"%s\" "
                          "ZAKRES_DAT_DO=\"%s\" WSZYSTKIE=\"%d\" ID_PARAMETR=\"%ld\" />",
                          group->GetGroupId(), dates->GetDateFrom(), dates->GetDateTo(), allItems, item)))
        return false;
    // Stored before the dialog ends, so the text is in place when the opener's modal call returns.
    report = q.GetText();
    EndDialogWith(*this, wxID_OK);
    return true;
}
} // namespace szk
