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
    long profileId = 0;  // ID_PRAWA
    long adminLevel = 0; // POZIOM_ADM
};

extern TRights SessionRights;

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
// The operator may change his own date format.
constexpr long RightDateFormatChange = 1768;
} // namespace szk
