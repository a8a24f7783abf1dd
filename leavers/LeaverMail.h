// E-mail to leavers: the desktop's compose window with the addresses as
// recipients, or as blind copies when several leavers get one message.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace szk
{
// Addresses joined by ";"; false when the mail program did not start.
bool SendLeaverMail(wxWindow* parent, const wxString& addresses, bool blindCopies);
} // namespace szk
