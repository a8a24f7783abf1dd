/*
 * Collects a group, learner statuses and an optional recruitment and turns them into one RAPORT
 * command. On Ok, CheckInputs must pass before BuildCommand is used, and RunReportAndEnd gets the
 * command together with reportText, which GetReportText hands to the opener. The recruitment is
 * found by its row number, so the combo box and recruitmentChoices must keep the same order.
 */
#include "reports/statistics/TFRapDeponowaneDokumenty.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/LoadRecruitmentLists.h"
#include "core/TEngineQuery.h"
#include "lists/TPCheckListaStatusUcznia.h"
#include "lists/TPWybGrupy.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
TFRapDeponowaneDokumenty::TFRapDeponowaneDokumenty(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    group = new TPWybGrupy(this);
    group->SetSelectionMode(TGroupSelectionMode::Any);
    main->Add(group, 0, wxEXPAND | wxALL, 5);
    statuses = new TPCheckListaStatusUcznia(this);
    main->Add(statuses, 1, wxEXPAND | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, _(L"Nabór")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    recruitment = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1), 0,
                                 nullptr, wxCB_DROPDOWN);
    // Kept as a member because BuildCommand needs the same list later to turn the selected row
    // into an id.
    recruitmentChoices = AllRecruitmentChoices();
    FillComboFromChoices(recruitmentChoices, recruitment);
    // No row is selected at first, so leaving the box alone asks for no particular recruitment.
    recruitment->SetSelection(wxNOT_FOUND);
    row->Add(recruitment, 0);
    main->Add(row, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetTitle(_(L"Raport - deponowane dokumenty"));
    SetSizer(main);
    SetSize(wxSize(600, 400));
    Layout();
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFRapDeponowaneDokumenty::OnOk, this, wxID_OK);
}

void TFRapDeponowaneDokumenty::SetGroup(long id)
{
    group->SetGroup(id, false);
}

wxString TFRapDeponowaneDokumenty::BuildCommand() const
{
    // Nothing chosen and the empty last line both send 0.
    const long period = ChoiceIdAt(recruitmentChoices, recruitment->GetSelection());
    return FormatCommand("<RAPORT TYP=\"DEPONOWANE_DOKUMENTY\"><ID_KATEGORIA WARTOSC=\"%ld\"/>"
                         "<ID_OKRES WARTOSC=\"%ld\"/>",
                         group->GetGroupId(), period) +
           statuses->BuildSaveCommand() + "</RAPORT>";
}

bool TFRapDeponowaneDokumenty::CheckInputs() const
{
    // An empty message means success. Only the first problem is told: with neither a group nor a
    // status chosen, the user hears about the group. The recruitment is not checked, being
    // optional.
    wxString message;
    if (group->GetGroupId() == 0)
        message = _(L"Grupa nie zostałą wybrana");
    else if (statuses->GetCheckedCount() == 0)
        message = _(L"Nie zaznaczono żadnego statusu");
    if (message.empty())
        return true;
    // wxMessageBox wants a non-const parent while this method is const, hence the cast.
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, const_cast<TFRapDeponowaneDokumenty*>(this));
    return false;
}

void TFRapDeponowaneDokumenty::OnOk(wxCommandEvent&)
{
    if (!CheckInputs())
        return;
    RunReportAndEnd(*this, BuildCommand(), reportText);
}
} // namespace szk
