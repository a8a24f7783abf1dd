// Openers of the marketing promotions of the learner shown: the two
// certificates and the bring-a-friend statement, each printed when saved,
// and the list of the bring-a-friend entries.
#pragma once

class wxWindow;

namespace szk
{
void ShowLaptopCertificate(wxWindow* parent, long clientId);
void ShowReferralCertificate(wxWindow* parent, long clientId);
void ShowReferralStatement(wxWindow* parent, long clientId);
// The learner's bring-a-friend entries, for printing again or removal.
void ShowReferralEntries(wxWindow* parent, long clientId);
// The certificate of a saved promotion contract, printed again.
void PrintPromotionAgreement(wxWindow* parent, long contractId);
} // namespace szk
