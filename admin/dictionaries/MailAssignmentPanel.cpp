/*
 * Lists the mail account assignments of one type and maintains them. Adding and editing share
 * Open, where the derived panel supplies the dialog and the list lends it its rows for the
 * duplicate check. The list is requeried after a saved dialog or an accepted delete.
 */
#include "admin/dictionaries/MailAssignmentPanel.h"

#include "admin/dictionaries/MailAssignmentDialog.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"

#include <memory>
#include <wx/msgdlg.h>

namespace szk
{
MailAssignmentPanel::MailAssignmentPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style, const wxString& name, long type)
    : IPLista(parent, id, pos, size, style, name), type(type)
{
    keyField = "ID_MAIL_KONTO_POLACZENIE";
    CreateLayout();
    HideCloseButton();
}

void MailAssignmentPanel::BuildListCommand()
{
    command = FormatCommand("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_LISTA_ROZW\" TYP=\"%ld\"/>", type);
}

// Takes ownership of the dialog from CreateDialog and frees it on return. The lent recordset still
// belongs to the list, so the requery waits until the modal dialog has ended. An id of 0 opens a
// new assignment.
void MailAssignmentPanel::Open(long id)
{
    std::unique_ptr<MailAssignmentDialog> dialog(CreateDialog());
    dialog->SetAssignmentList(list->GetRecordset());
    if (dialog->Load(id) && dialog->ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void MailAssignmentPanel::Add()
{
    Open(0);
}

void MailAssignmentPanel::Edit()
{
    Open(list->GetSelectedId());
}

void MailAssignmentPanel::Delete()
{
    // Any answer other than Yes leaves the assignment in place.
    if (wxMessageBox(_("Czy usunąć wybrane przypisanie?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    command = FormatCommand("<MAIL_KONTO TYP_AKCJI=\"PRZYPISANIE_USUN\"  ID_MAIL_KONTO_POLACZENIE=\"%ld\"/>",
                            list->GetSelectedId());
    if (query.ExecuteWrite(command))
        list->Requery(true, false);
}
} // namespace szk
