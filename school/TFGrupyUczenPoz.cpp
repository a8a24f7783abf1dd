/*
 * Edits one entry of a pupil's group history in a modal dialog. SetPupilId prepares a new entry,
 * while LoadEntry copies a row's old values and switches the dialog to changing that entry; one of
 * the two has to come before Save. OK runs OnOk, which calls Save, which calls Validate and then
 * sends one KLIENT_KTG command built from the controls. The dialog closes only when that write
 * succeeds.
 */
#include "school/TFGrupyUczenPoz.h"

#include "controls/wxComboBoxId_UczenStatus.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "lists/TPWybGrupy.h"
#include "lists/TPanelOkCancel.h"

#include "controls/SessionDatePicker.h"
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(TFGrupyUczenPoz, wxDialog)
    EVT_BUTTON(wxID_OK, TFGrupyUczenPoz::OnOk)
wxEND_EVENT_TABLE()

TFGrupyUczenPoz::TFGrupyUczenPoz(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* dateLabel = new wxStaticText(panel, wxID_ANY, _("Data"));
    dateCtrl = new SessionDatePicker(panel, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                     wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
    auto* statusLabel = new wxStaticText(panel, wxID_ANY, _("Status"));
    statusBox =
        new wxComboBoxId_UczenStatus(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0,
                                     nullptr, wxCB_DROPDOWN | wxCB_READONLY, wxDefaultValidator, "comboBox");
    statusBox->SetMinSize(wxSize(200, -1));
    groupChooser = new TPWybGrupy(this);
    buttons = new TPanelOkCancel(this);

    SetTitle(_("Historia grup - pozycja"));
    // No status is preselected, so the operator has to choose one before Validate lets the entry
    // through.
    statusBox->SetSelection(wxNOT_FOUND);
    statusBox->ChangeValue(wxEmptyString);
    groupChooser->SetSelectionMode(TGroupSelectionMode::Leaf);

    auto* fields = new wxFlexGridSizer(2, 2, 5, 0);
    fields->Add(dateLabel, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
    fields->Add(dateCtrl, 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(statusLabel, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
    fields->Add(statusBox, 0, wxALIGN_CENTER_VERTICAL);
    panel->SetSizer(fields);

    auto* grid = new wxFlexGridSizer(3, 1, 5, 0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->Add(panel, 0, wxEXPAND | wxTOP, 5);
    grid->Add(groupChooser, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    grid->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(grid);
    grid->Fit(this);
    Layout();
    Centre(wxBOTH);
}

bool TFGrupyUczenPoz::LoadEntry(TEngineRecordset& row)
{
    // From here on Save sends EDYTUJ instead of DODAJ, and Validate no longer needs pupilId
    // because the pupil comes from entry.client.
    hasEntry = true;
    // The old values are kept as the text received and go back unchanged in the edit command,
    // where they tell which entry is meant. The controls then hold only the new values.
    entry = {row.GetField("ID_OKRES", TFieldNameKind::Original),
             row.GetField("ID_KLIENT", TFieldNameKind::Original),
             row.GetField("ID_KATEGORIA", TFieldNameKind::Original),
             row.GetField("STATUS", TFieldNameKind::Original),
             row.GetField("DATA1", TFieldNameKind::Original)};
    long group = 0;
    entry.group.ToLong(&group);
    groupChooser->SetGroup(group, true);
    const wxDateTime date = ParseDate(row.GetField("DATA1", TFieldNameKind::Original));
    // A date that cannot be parsed leaves the picker at today, as the constructor set it.
    if (date.IsValid())
        dateCtrl->SetValue(date);
    long status = 0;
    entry.status.ToLong(&status);
    statusBox->SelectId(status);
    return true;
}

bool TFGrupyUczenPoz::Validate()
{
    wxString message;
    // The checks run in order and the first that fails gives the message, so the operator sees one
    // problem at a time.
    if (!hasEntry && pupilId == 0)
        message = _("Id ucznia nie jest ustawione");
    else if (groupChooser->GetGroupId() == 0)
        message = _("Grupa nie jest wybrana");
    else if (statusBox->GetSelectedId() == 0)
        message = _(L"Status nie jest określony");
    if (message.empty())
        return true;
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

void TFGrupyUczenPoz::OnOk(wxCommandEvent&)
{
    // After a refusal or a failed write the dialog stays open with the values entered.
    if (Save())
        EndModal(wxID_OK);
}

bool TFGrupyUczenPoz::Save()
{
    if (!Validate())
        return false;
    const wxString date = FormatDate(dateCtrl->GetValue());
    const long group = groupChooser->GetGroupId();
    const long status = statusBox->GetSelectedId();
    wxString child;
    // An edit names both states: moving an entry from group 12 to group 15 sends ID_KATEGORIA="12"
    // and ID_KATEGORIA_NOWY="15". A new entry has no old state and takes its pupil from pupilId.
    if (hasEntry)
        child = FormatCommand(
            "<KLIENT_KTG AKCJA=\"EDYTUJ\" ID_OKRES=\"%s\" ID_KLIENT=\"%s\" ID_KATEGORIA=\"%s\" "
            "STATUS=\"%s\" DATA=\"%s\" DATA_NOWA=\"%s\" ID_KATEGORIA_NOWY=\"%ld\" STATUS_NOWY=\"%ld\"/>",
            entry.id, entry.client, entry.group, entry.status, entry.day, date, group, status);
    else
        child = FormatCommand(
            "<KLIENT_KTG AKCJA=\"DODAJ\" DATA=\"%s\" ID_KLIENT=\"%ld\" ID_KATEGORIA=\"%ld\" STATUS=\"%ld\"/>",
            date, pupilId, group, status);
    TEngineQuery query;
    // The child is already a finished element, so it is passed as XmlFragment and not as plain
    // text.
    return query.ExecuteWrite(
        FormatCommand("<KLIENT_KTG TYP_AKCJI=\"ZAPIS\">%s</KLIENT_KTG>", XmlFragment{child}), true, false);
}
} // namespace szk
