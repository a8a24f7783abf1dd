/*
 * Runs a record dialog from load to save. Load prepares the controls, asks the derived class for a
 * read command and fills the form from the answer. Every save button first goes through
 * ChooseCommand, which validates and builds the command from the current recordId; the handlers
 * differ in how they send it. The dialog closes only after a successful save, so a refused or
 * failed one leaves the entered data on screen.
 */
#include "controls/IDialog.h"

#include "controls/FormWalkers.h"
#include "controls/WindowHelpers.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"

#include <wx/msgdlg.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(IDialog, wxDialog)
    EVT_BUTTON(SaveIdOk, IDialog::OnOk)
    EVT_BUTTON(SaveIdBackground, IDialog::OnSaveBackground)
    EVT_BUTTON(SaveIdGetId, IDialog::OnSaveGetId)
    EVT_BUTTON(SaveIdGetIdBackground, IDialog::OnSaveGetIdBackground)
    EVT_BUTTON(SaveIdExecute, IDialog::OnSaveExecute)
    EVT_BUTTON(SaveIdExecuteBackground, IDialog::OnSaveExecuteBackground)
    EVT_INIT_DIALOG(IDialog::OnInitDialog)
wxEND_EVENT_TABLE()

IDialog::IDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetSearchAccelerator(this);
}

wxString IDialog::GetRecordAttributes()
{
    return FormToXml(this, false);
}

void IDialog::EnsureControlsInitialized()
{
    // Both Load and the init event come here, and Load may run again on Reload; the flag keeps
    // InitControls to one run.
    if (controlsInitialized)
        return;
    InitControls();
    controlsInitialized = true;
}

void IDialog::OnInitDialog(wxInitDialogEvent&)
{
    // Not passed on: the toolkit's validator transfer must not run.
    EnsureControlsInitialized();
}

bool IDialog::Load(long id, const wxString& context)
{
    loadContext = context;
    EnsureControlsInitialized();
    // Cleared first, so a derived class that builds no read command leaves it empty and the query
    // is skipped; AfterLoad still runs.
    command.clear();
    BuildReadCommand(id);
    if (id != 0 && !command.empty())
    {
        if (!query.Execute(command, true, false))
            return false;
        // Set only after a successful read, so a failed one keeps the previous id.
        recordId = id;
        LoadFormFromAnswer(this, query);
    }
    return AfterLoad();
}

void IDialog::SetReadOnly()
{
    MakeWindowReadOnly(this);
}

bool IDialog::ChooseCommand()
{
    if (!Validate())
        return false;
    // The id alone decides: 0 builds an insert, 15 an update of record 15.
    if (recordId != 0)
        BuildUpdateCommand();
    else
        BuildInsertCommand();
    return true;
}

void IDialog::OnOk(wxCommandEvent&)
{
    if (!ChooseCommand())
        return;
    const wxString& message = recordId != 0 ? updateMessage : insertMessage;
    // A new record cannot have been changed elsewhere, so it takes the plain write below even when
    // an offer is set.
    if (changedByAnother && recordId != 0)
    {
        switch (EngineSaveEdit(command))
        {
        case TEditSaveResult::Saved:
            if (!message.empty())
                wxMessageBox(message, _("Informacja"), wxOK | wxICON_INFORMATION, this);
            EndDialogWith(*this, wxID_OK);
            break;
        case TEditSaveResult::ChangedByAnother:
            changedByAnother();
            break;
        default:
            break;
        }
        return;
    }
    if (message.empty())
    {
        if (EngineExecuteWrite(command, true, false))
            EndModal(wxID_OK);
        return;
    }
    // Here the failure text is shown by the else branch, from LastEngineMessage.
    if (EngineExecuteWrite(command, false, false))
    {
        wxMessageBox(message, _("Informacja"), wxOK | wxICON_INFORMATION, this);
        EndModal(wxID_OK);
    }
    else
        wxMessageBox(LastEngineMessage, _("Błąd"), wxOK | wxICON_WARNING, this);
}

void IDialog::OnSaveBackground(wxCommandEvent&)
{
    if (ChooseCommand() && EngineExecuteWrite(command, true, true))
        EndModal(wxID_OK);
}

bool IDialog::SaveReturningId(bool background)
{
    if (!ChooseCommand())
        return false;
    // A local copy receives the id, so recordId stays unchanged when the save fails.
    long id = recordId;
    // Unlike in OnOk, a new record also takes this branch, with id 0 passed in.
    if (changedByAnother && !background)
    {
        switch (EngineSaveEdit(command, &id))
        {
        case TEditSaveResult::Saved:
            break;
        case TEditSaveResult::ChangedByAnother:
            changedByAnother();
            return false;
        default:
            return false;
        }
    }
    else if (!EngineSetId(command, id, true, background))
        return false;
    recordId = id;
    return true;
}

void IDialog::SaveGetId(bool background)
{
    if (SaveReturningId(background))
        EndModal(wxID_OK);
}

void IDialog::OnSaveGetId(wxCommandEvent&)
{
    SaveGetId(false);
}
void IDialog::OnSaveGetIdBackground(wxCommandEvent&)
{
    SaveGetId(true);
}

void IDialog::SaveExecute(bool background)
{
    if (!ChooseCommand())
        return;
    // Report and filter dialogs whose answer the opener reads afterwards:
    // they write nothing, so they work on a read-only database too.
    TEngineQuery& target = externalQuery ? *externalQuery : query;
    // With an external query set, the answer lands in the opener's object and stays readable after
    // this dialog is gone.
    if (target.Execute(command, true, background))
        EndModal(wxID_OK);
}

void IDialog::OnSaveExecute(wxCommandEvent&)
{
    SaveExecute(false);
}
void IDialog::OnSaveExecuteBackground(wxCommandEvent&)
{
    SaveExecute(true);
}
} // namespace szk
