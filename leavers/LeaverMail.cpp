/*
 * Splits the address text at semicolons, skipping empty pieces ("a;;b;" gives a and b), and hands
 * the list to one mail field.
 */
#include "leavers/LeaverMail.h"

#include "core/TDesktopMail.h"

#include <wx/arrstr.h>
#include <wx/tokenzr.h>

namespace szk
{
bool SendLeaverMail(wxWindow* parent, const wxString& addresses, bool blindCopies)
{
    const wxArrayString list = wxStringTokenize(addresses, ";", wxTOKEN_STRTOK);
    TDesktopMail mail;
    if (blindCopies)
        mail.SetBlindCopies(list);
    else
        mail.SetRecipients(list);
    return mail.Send(parent);
}
} // namespace szk
