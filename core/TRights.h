// Rights of the logged-in operator, answered from memory.
#pragma once
#include <vector>

namespace szk
{
class TRights
{
public:
    TRights() = default;

    bool IsGranted(long right) const;
    bool IsDenied(long right) const;

    // Rights of SessionOperator into this object (SessionRights at log-in);
    // false when the log-in has to stop.
    bool Load();
    // Locks of the session operator's unit into the denied list.
    bool LoadDenied();
    // Granted rights of another operator; the denied list is not touched.
    bool LoadForOperator(long operatorId);

    std::vector<long> granted;
    std::vector<long> denied;
    // Numbers of the user-defined printouts hidden from the operator.
    std::vector<long> printoutLocks;
    long profileId = 0;  // ID_PRAWA
    long adminLevel = 0; // POZIOM_ADM; an administrator's is AdminLevelTop
};

extern TRights SessionRights;

// Section codes of stored rights (bits 8 to 15 of the value); the rows of
// the printout-lock section lock printouts and never grant a right.
constexpr long RightsSectionMask = 0xFF00;
constexpr long RightsSectionPrintoutLocks = 4352;
// A lock's number is this plus the template id.
constexpr long PrintoutLockBase = 10000;
// Stored levels run from 0 to AdminLevelMax; an administrator stands above.
constexpr long AdminLevelMax = 100;
constexpr long AdminLevelTop = 101;

// The printout (10000 plus a template id, and the like) is hidden from the
// operator.
bool IsPrintoutLocked(const TRights& rights, long number);

// Granted and not denied; does not look at RightsControl.
bool HasRight(const TRights& rights, long right);
// As the engine decides for the logged-in operator: administrators and
// everyone while rights control is off may; otherwise the right is needed.
bool OperatorMayUse(long right);

// The logged-in operator holds the right: an administrator holds every one.
bool SessionHoldsRight(long right);

// The right that shows the special operations (server update, SQL) to an
// operator.
constexpr long RightSpecialOperations = 1348;
// Making a removed operator active again ("Przywrócenie usuniętego operatora").
constexpr long RightRestoreOperator = 1468;
// The marketing columns of the definable report.
constexpr long RightDefinableReportMarketing = 1421;
// Its money columns need one of the rights that read settlement accounts,
// its practical-training columns one of those that read practical training.
constexpr long RightsSettlementRead[] = {1038, 1039, 1040, 1553, 1554, 1032, 1548, 1033};
constexpr long RightsPracticalTrainingRead[] = {1516, 1886, 1887, 1888};
// The operator may change his own date format.
constexpr long RightDateFormatChange = 1768;
} // namespace szk
