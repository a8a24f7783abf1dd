/*
 * Asks for the kind, date range, type, group, city, organ and contractor of a cost report and runs
 * it. Init has to succeed before the dialog is shown, since it fills the choices and settles the
 * author restriction. On Ok the dates are checked, the choices are turned into a command by the
 * report rules, and the query is executed. The dialog closes with wxID_OK only when that works,
 * and the caller then takes the answer and the report kind from it.
 */
#include "finance/costreport/TFDokKosztRaport.h"

#include "controls/TPKontrahentWybor.h"
#include "controls/TPMiastoOperatoraWybor.h"
#include "controls/TPWyborOpisowy.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlComboBox.h"
#include "core/DateFormat.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "finance/costtypes/CostTypeLists.h"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
// The three combo boxes can share this id because they are read through their pointers and no
// handler is bound to it.
constexpr int TFDokKosztRaportComboId = 1000;
// Every author's documents.
constexpr long TFDokKosztRaportAllDocumentsRight = 1710;
} // namespace

TFDokKosztRaport::TFDokKosztRaport(wxWindow* parent)
    : IDialog(parent, wxID_ANY, _("Dokumenty kosztowe-raport"), wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_DIALOG_STYLE)
{
    const wxString kinds[] = {_(L"Lista dokumentów"), _(L"Podsumowanie według grup")};
    kindCombo = new wxXmlComboBox(this, TFDokKosztRaportComboId, wxEmptyString, wxDefaultPosition,
                                  wxSize(300, -1), 2, kinds, wxCB_READONLY | wxCB_DROPDOWN);
    kindCombo->SetSelection(0);
    const wxDateTime today = wxDateTime::Today();
    // Both pickers may be left empty, so Validate has to deal with a missing date as well as a
    // reversed range.
    fromPicker = new SessionDatePicker(this, wxID_ANY, wxDateTime(1, today.GetMonth(), today.GetYear()),
                                       wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN | wxDP_ALLOWNONE);
    toPicker = new SessionDatePicker(this, wxID_ANY, today, wxDefaultPosition, wxDefaultSize,
                                     wxDP_DROPDOWN | wxDP_ALLOWNONE);
    typeCombo = new wxXmlComboBox(this, TFDokKosztRaportComboId, wxEmptyString, wxDefaultPosition,
                                  wxSize(300, -1), 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    groupCombo = new wxXmlComboBox(this, TFDokKosztRaportComboId, wxEmptyString, wxDefaultPosition,
                                   wxSize(300, -1), 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    cityPanel = new TPMiastoOperatoraWybor(this);
    organPanel = new TPWyborOpisowy(this, TWyborRodzaj::Organ);
    contractorPanel = new TPKontrahentWybor(this);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    const auto row = [&](const wxString& caption, wxWindow* control)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, caption), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    row(_("Typ raportu"), kindCombo);
    row(_("Od dnia"), fromPicker);
    row(_("Do dnia"), toPicker);
    row(_("Typ operacji"), typeCombo);
    row(_("Grupa operacji"), groupCombo);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, SaveIdExecute, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, 5);
    sizer->Add(cityPanel, 0, wxEXPAND | wxALL, 5);
    sizer->Add(organPanel, 0, wxEXPAND | wxALL, 5);
    sizer->Add(contractorPanel, 0, wxEXPAND | wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RunReport(); }, SaveIdExecute);
}

// A failed check or query leaves the dialog open with its choices, so the operator can correct
// them and try again.
void TFDokKosztRaport::RunReport()
{
    if (!Validate())
        return;
    BuildInsertCommand();
    // A read: the report works on a read-only database too.
    if (query.Execute(command))
        EndDialogWith(*this, wxID_OK);
}

bool TFDokKosztRaport::Init()
{
    const wxDateTime today = wxDateTime::Today();
    fromPicker->SetValue(wxDateTime(1, today.GetMonth(), today.GetYear()));
    // 0 asks for all authors; without the right the report is tied to the operator's own id.
    author = OperatorMayUse(TFDokKosztRaportAllDocumentsRight) ? 0 : SessionOperator.id;
    // The loads stop at the first failure, and the combo boxes are filled only after all three
    // succeed. Messages go to the parent because this dialog is not on screen yet.
    if (!cityPanel->LoadCities() || !LoadAllowedTypes(CostTypeGroupName, typeItems, typeIds, GetParent()) ||
        !LoadTypeGroups(groupItems))
        return false;
    typeCombo->SetIdList(typeItems);
    groupCombo->SetIdList(groupItems);
    return true;
}

bool TFDokKosztRaport::Validate()
{
    const wxString error = CostReportDateError(fromPicker->GetValue(), toPicker->GetValue());
    if (error.empty())
        return true;
    wxMessageBox(error, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

// Index 1 is the summary; index 0 and no selection (-1) both give the document list.
TCostReportKind TFDokKosztRaport::GetReportKind() const
{
    return kindCombo->GetSelection() > 0 ? TCostReportKind::GroupSummary : TCostReportKind::DocumentList;
}

TCostReportChoices TFDokKosztRaport::GetChoices() const
{
    TCostReportChoices c;
    c.kind = GetReportKind();
    c.city = cityPanel->GetValue();
    // The panel's method is not const, so the cast lets this const getter call it.
    c.cityIds = const_cast<TPMiastoOperatoraWybor*>(cityPanel)->GetCityIdList();
    c.type = typeCombo->GetSelectedId();
    c.allowedTypeIds = typeIds;
    c.typeGroup = groupCombo->GetSelectedId();
    c.author = author;
    c.organ = organPanel->GetValue();
    c.contractor = contractorPanel->GetValue();
    return c;
}

wxString TFDokKosztRaport::BuildFilterAttributes() const
{
    return CostReportFilterAttributes(GetChoices());
}

// Fills the command inherited from the dialog base with a report request; nothing is inserted.
// RunReport calls it after Validate, so the dates are already checked.
void TFDokKosztRaport::BuildInsertCommand()
{
    command =
        CostReportCommand(FormatDate(fromPicker->GetValue()), FormatDate(toPicker->GetValue()), GetChoices());
}
} // namespace szk
