// What the web enrolments' windows need of the messaging folder: one SMS to
// chosen web records (the engine reads their numbers) and an e-mail from
// the school's account. The messaging folder fills both at start-up; the
// windows grey their tools while a slot is empty.
#pragma once
#include "core/LateBound.h"

#include <vector>
#include <wx/string.h>

class wxWindow;

namespace szk
{
struct WebSmsRecipient
{
    long id = 0;    // ID_ZAPIS or ID_KONTAKT
    wxString phone; // the number the window shows
};

// family: "ZAPIS" or "KONTAKT". Shows the SMS dialog for the recipients.
using WebSmsDialog =
    LateBound<void(wxWindow* parent, const wxString& family, const std::vector<WebSmsRecipient>& recipients)>;
WebSmsDialog& WebSmsHook();

// An e-mail from the school's account to the addresses (";" between them)
// and the blind copies.
using SchoolMailDialog =
    LateBound<void(wxWindow* parent, const wxString& recipients, const wxString& blindCopies)>;
SchoolMailDialog& SchoolMailHook();
} // namespace szk
