/*
 * Ties a mail account to an operator: the operator chooser holds the id that the overridden hooks
 * read and set, while the shared dialog behaviour stays in MailAssignmentDialog.
 */
#include "admin/dictionaries/TFMailKontoOperator.h"

#include "lists/TPWyborOperatora.h"

namespace szk
{
TFMailKontoOperator::TFMailKontoOperator(wxWindow* parent, wxWindowID id, const wxString& title)
    : MailAssignmentDialog(parent, id, title, 2)
{
    target = new TPWyborOperatora(this);
    SetTitle(_("Konto mail dla operatora"));
    // The chooser must exist by now, since it is handed over for placing.
    CompleteLayout(target);
}

long TFMailKontoOperator::GetTargetId() const
{
    return target->GetOperatorId();
}

void TFMailKontoOperator::SetTargetId(long id)
{
    target->SetOperator(id);
}

wxString TFMailKontoOperator::NoTargetMessage() const
{
    return _("Użytkownik nie jest określony");
}

wxString TFMailKontoOperator::DuplicateMessage() const
{
    return _("Istnieje już przypisanie do konta mail dla wybranego operatora");
}
} // namespace szk
