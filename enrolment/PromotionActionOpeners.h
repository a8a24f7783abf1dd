// Openers of the marketing promotions of the learner shown: the two
// certificates and the bring-a-friend statement, each printed when saved.
#pragma once

class wxWindow;

namespace szk
{
void ShowLaptopCertificate(wxWindow* parent, long clientId);
void ShowReferralCertificate(wxWindow* parent, long clientId);
void ShowReferralStatement(wxWindow* parent, long clientId);
} // namespace szk
