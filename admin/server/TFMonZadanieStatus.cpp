/*
 * Reads a monitored task's status, offers the operation that belongs to it and sends the change
 * once the user has confirmed it. AfterLoad looks the status code up and keeps the new status in
 * target; Validate asks the question, and BuildUpdateCommand sends target. A target of 0 means
 * that no operation is on offer, and Validate then refuses to go on.
 */
#include "admin/server/TFMonZadanieStatus.h"

#include "admin/server/MonitoredTaskStatus.h"
#include "core/CommandText.h"

#include <wx/button.h>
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
constexpr int StatusChange = 14;

// Both labels hold these 17 underscores until a status with an operation has been read, and the
// text getters return them until then.
wxString Placeholder()
{
    return wxString('_', 17);
}
} // namespace SZK_LOCAL
} // namespace

TFMonZadanieStatus::TFMonZadanieStatus(wxWindow* parent, wxWindowID id, const wxString& title)
    : IDialog(parent, id, title.empty() ? wxString(_("Zmiana statusu zadania")) : title, wxDefaultPosition,
              wxSize(400, 200))
{
    wxFont bold(wxFontInfo(8).Bold());
    // The value label is passed by reference to a pointer, so the call itself sets the member; the
    // fonts and colour can be set only after both rows are made.
    auto row = [this](const wxString& label, wxStaticText*& value)
    {
        auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
        box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, label), 0, wxALL, 5);
        value = new wxStaticText(box->GetStaticBox(), wxID_ANY, SZK_LOCAL::Placeholder());
        box->Add(value, 1, wxALL, 5);
        return box;
    };
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row(_("Obecny status"), statusText), 1, wxALL | wxEXPAND, 5);
    top->Add(row(_("         Operacja"), operationText), 1, wxALL | wxEXPAND, 5);
    statusText->SetFont(bold);
    operationText->SetFont(bold);
    operationText->SetForegroundColour(wxColour(255, 0, 0));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(top);
    Layout();
    Centre();
}

wxString TFMonZadanieStatus::GetStatusText() const
{
    return statusText->GetLabel();
}

wxString TFMonZadanieStatus::GetOperationText() const
{
    return operationText->GetLabel();
}

void TFMonZadanieStatus::BuildReadCommand(long id)
{
    command = FormatCommand("<MONITORING TYP_AKCJI=\"STAN_ZADANIE\" ID_MONITORING=\"%ld\"/>", id);
}

bool TFMonZadanieStatus::AfterLoad()
{
    const long code = query.GetFieldLongOrZero("STATUS");
    MonitoredTaskChange change;
    // A status without an operation is not a load failure: the dialog still opens, with both
    // placeholders in place and target left at 0.
    if (!MonitoredTaskChangeOf(code, change))
        return true;
    statusText->SetLabel(MonitoredTaskStatusText(code));
    operationText->SetLabel(change.operation);
    target = change.target;
    return true;
}

// A status without an operation offers nothing to confirm.
bool TFMonZadanieStatus::Validate()
{
    if (target == 0 || recordId == 0)
    {
        wxMessageBox(_("Dla tego statusu zadania nie ma operacji do wykonania"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // Any answer but Yes fails the validation, so nothing is confirmed by closing the question.
    return wxMessageBox(wxString::Format(_("Czy potwierdzasz operację: (%s)?"), operationText->GetLabel()),
                        _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

void TFMonZadanieStatus::BuildUpdateCommand()
{
    // Record 7 with target 2 gives AKC="14" ID="7" STATUS="2". The target comes from the last
    // load, not from the label texts.
    command = FormatCommand("<MON_STAN AKC=\"%d\" ID=\"%ld\" STATUS=\"%ld\"></MON_STAN>",
                            SZK_LOCAL::StatusChange, recordId, target);
}
} // namespace szk
