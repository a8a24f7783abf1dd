// The pupil's contract operations of the side tree: new, reprint, edit,
// cancel and the lists, for each contract kind; the contract printout and
// preview; the medical referral and safety statement printed for a pupil.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
class MainWindowHost;

enum class ContractKind
{
    Work,
    Placement,
    PracticalClasses,
    Referral,
};

void NewPupilContract(MainWindowHost& host, long pupilId, ContractKind kind);
void ReprintPupilContract(MainWindowHost& host, long pupilId, ContractKind kind);
void EditPupilContract(MainWindowHost& host, long pupilId, ContractKind kind);
void CancelPupilContract(MainWindowHost& host, long pupilId, ContractKind kind);
void ShowPupilContracts(MainWindowHost& host, long pupilId, ContractKind kind);
void ShowAllPupilContracts(MainWindowHost& host, long pupilId);
void PrintContract(MainWindowHost& host, long contractId);
void PreviewContract(wxWindow* parent, long contractId);
// The print-only documents made from a pupil.
void PrintMedicalReferral(MainWindowHost& host, long pupilId);
// The referrals issued to the pupil, from the printout history, as a page.
void ShowMedicalReferralHistory(MainWindowHost& host, long pupilId);
void PrintSafetyStatement(MainWindowHost& host, long pupilId);
// Set-ups that no window opens yet: a contract of the first party alone.
void NewOhpAgreement(wxWindow* parent, long employerId);
void NewReferralContract(wxWindow* parent, long employerId, const wxString& templateName);
} // namespace szk
