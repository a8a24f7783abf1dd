/*
 * Assigns a mail account to a target whose kind the derived dialog defines through its field name,
 * id accessors and messages. Loading fills both choosers from the record read. OK runs Save, which
 * validates, builds an insert for record 0 or an update for any other, and writes it. The dialog
 * closes only when the write succeeded.
 */
#include "admin/dictionaries/MailAssignmentDialog.h"

#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineRecordset.h"
#include "forms/TPMailKontoWybor.h"
#include "lists/TPanelOkCancel.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
MailAssignmentDialog::MailAssignmentDialog(wxWindow* parent, wxWindowID id, const wxString& title, long type)
    : IDialog(parent, id, title), type(type)
{
    account = new TPMailKontoWybor(this);
    // The event is not skipped, so the default handling of OK does not close the dialog after a
    // refused save.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (Save())
                EndModal(wxID_OK);
        },
        wxID_OK);
}

// Called by the derived dialog once its chooser exists, since the base constructor cannot create
// it.
void MailAssignmentDialog::CompleteLayout(wxWindow* targetChooser)
{
    auto* grid = new wxFlexGridSizer(1, 5, 5);
    grid->AddGrowableCol(0);
    grid->Add(account, 1, wxALL | wxEXPAND, 5);
    grid->Add(targetChooser, 1, wxALL | wxEXPAND, 5);
    grid->Add(new TPanelOkCancel(this), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(grid);
    SetMinSize(wxSize(500, -1));
    Fit();
}

// The attributes shared by insert and update. Account 5 and target 7 give ID_MAIL_KONTO 5 and the
// derived dialog's target field 7. The callers pass the text as XmlFragment because it is
// ready-made XML, not a single value.
wxString MailAssignmentDialog::GetRecordAttributes()
{
    return FormatCommand(" ID_MAIL_KONTO=\"%ld\" %s=\"%ld\"", account->GetValue(), TargetField(),
                         GetTargetId());
}

void MailAssignmentDialog::BuildInsertCommand()
{
    command = FormatCommand("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_NOWE\" TYP=\"%ld\" %s/>", type,
                            XmlFragment{GetRecordAttributes()});
}

void MailAssignmentDialog::BuildUpdateCommand()
{
    // The change counter as read: a save over another workstation's edit is refused.
    command = FormatCommand("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_EDYTUJ\" ID_MAIL_KONTO_POLACZENIE=\"%ld\" "
                            "ZMIANA_NR=\"%s\" TYP=\"%ld\" %s/>",
                            recordId, query.GetField("ZMIANA_NR"), type, XmlFragment{GetRecordAttributes()});
}

void MailAssignmentDialog::BuildReadCommand(long id)
{
    command =
        FormatCommand("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_DANE\" ID_MAIL_KONTO_POLACZENIE=\"%ld\" />", id);
}

// A new record has nothing to fill in. For an existing one the query must keep its answer after
// this, as BuildUpdateCommand still takes ZMIANA_NR from it.
bool MailAssignmentDialog::AfterLoad()
{
    if (recordId == 0)
        return true;
    account->SetValue(query.GetFieldLongOrZero("ID_MAIL_KONTO"));
    SetTargetId(query.GetFieldLongOrZero(TargetField()));
    return true;
}

bool MailAssignmentDialog::Validate()
{
    const auto refuse = [this](const wxString& message)
    {
        wxMessageBox(message, _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    if (account->GetValue() == 0)
        return refuse(_("Konto mail nie jest określone"));
    if (GetTargetId() == 0)
        return refuse(NoTargetMessage());
    // Without a list from the opener the check for duplicates is left out.
    if (!assignments)
        return true;
    // The record being edited must not count as its own duplicate. While assignment 4 of target 7
    // is edited, the row with assignment 4 is passed over, but a row with assignment 9 and target
    // 7 refuses the save. A new record has id 0, so it matches none of the stored assignments.
    for (int row = 0; row < assignments->GetRowCount(); ++row)
    {
        wxXmlNode* listed = assignments->RowAt(row);
        if (assignments->GetFieldOfRow(listed, TargetField()) == wxString::Format("%ld", GetTargetId()) &&
            assignments->GetFieldOfRow(listed, "ID_MAIL_KONTO_POLACZENIE") !=
                wxString::Format("%ld", recordId))
            return refuse(DuplicateMessage());
    }
    return true;
}

bool MailAssignmentDialog::Save()
{
    if (!Validate())
        return false;
    command.clear();
    if (recordId != 0)
        BuildUpdateCommand();
    else
        BuildInsertCommand();
    return EngineExecuteWrite(command, true, false);
}
} // namespace szk
