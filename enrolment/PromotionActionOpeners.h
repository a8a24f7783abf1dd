// Openers of the marketing promotions of the learner shown: the two
// certificates and the bring-a-friend statement, each printed when saved,
// and the list of the bring-a-friend entries; the control reports of the
// certificates of a day or days.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace szk
{
class MainWindowHost;

void ShowLaptopCertificate(wxWindow* parent, long clientId);
void ShowReferralCertificate(wxWindow* parent, long clientId);
void ShowReferralStatement(wxWindow* parent, long clientId);
// The learner's bring-a-friend entries, for printing again or removal.
void ShowReferralEntries(wxWindow* parent, long clientId);
// The certificate of a saved promotion contract, printed again.
void PrintPromotionAgreement(wxWindow* parent, long contractId);
// The certificates of the Laptop or the bring-a-friend promotion entered
// within the days the user gives, shown in the current page.
wxString PromotionReportCommand(bool friends, const wxString& from, const wxString& to);
void ShowPromotionCertificatesReport(MainWindowHost& host, bool friends);
// The learner's entries of the Laptop or the bring-a-friend promotion as
// persons he brought, shown in the current page.
void ShowPupilPromotionEntries(MainWindowHost& host, long clientId, bool friends);
} // namespace szk
