/*
 * Loads an operator's rights through engine commands and answers permission questions from the
 * loaded lists. Load empties the old state, reads the RightsControl option, picks a list command
 * by rightsProfile and ends with the unit's locks from LoadDenied. SessionOperator must be filled
 * in before that, because its type, id, rightsProfile and unitId steer the loading. The answers
 * come from the vectors alone, so a change of rights shows only after another load. OperatorMayUse
 * and SessionHoldsRight put the administrator exception in front of HasRight.
 */
#include "core/TRights.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include <algorithm>
#include <wx/msgdlg.h>

namespace szk
{
TRights SessionRights;

namespace
{
namespace SZK_LOCAL
{
const wxString TRightsListByOperator = "<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_OPERATOR=\"%ld\" TYP=\"%d\"/>";
const wxString TRightsListByProfile = "<PRAWA TYP_AKCJI=\"LISTA_PRAW\" ID_PRAWA=\"%ld\" TYP=\"%d\"/>";
const wxString TRightsDataByOperator = "<PRAWA TYP_AKCJI=\"DANE\" ID_OPERATOR=\"%ld\" TYP=\"%d\"/>";

// Numbers of the rows whose value has its lowest bit set, in answer order;
// those of the printout-lock section go to locks.
void ReadRows(TEngineQuery& query, std::vector<long>& into, std::vector<long>& locks)
{
    // Only into is emptied. The locks list keeps what it holds, so Load and LoadDenied can add
    // their printout locks to the same vector.
    into.clear();
    TEngineRecordset rows;
    rows.AttachQuery(query);
    // Columns looked up once, not per row.
    const int valueColumn = rows.GetColumnIndex("WARTOSC"), rightColumn = rows.GetColumnIndex("ID_PRAWO");
    // Index 0 stands for a column that is not in the answer; into then stays empty and locks
    // unchanged.
    if (valueColumn == 0 || rightColumn == 0)
        return;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        const long value = StrToLong(rows.GetFieldAt(valueColumn));
        // A clear lowest bit means the right is listed but not set. Value 4353 passes, and 4353 &
        // 0xFF00 is 4352, so its number goes to locks; value 4352 is skipped here; value 1 passes
        // with section 0 and goes to into.
        if ((value & 1) == 0)
            continue;
        const long number = StrToLong(rows.GetFieldAt(rightColumn));
        if ((value & RightsSectionMask) == RightsSectionPrintoutLocks)
            locks.push_back(number);
        else
            into.push_back(number);
    }
}

// True as soon as the answer has one row, whatever its value. A profile whose rows all have the
// lowest bit clear therefore still passes the check in Load and ends with an empty granted list.
bool HasRows(TEngineQuery& query)
{
    TEngineRecordset rows;
    rows.AttachQuery(query);
    rows.First();
    return !rows.Eof();
}
} // namespace SZK_LOCAL
} // namespace

bool TRights::IsGranted(long right) const
{
    return std::find(granted.begin(), granted.end(), right) != granted.end();
}

bool TRights::IsDenied(long right) const
{
    return std::find(denied.begin(), denied.end(), right) != denied.end();
}

bool IsPrintoutLocked(const TRights& rights, long number)
{
    return std::find(rights.printoutLocks.begin(), rights.printoutLocks.end(), number) !=
           rights.printoutLocks.end();
}

bool HasRight(const TRights& rights, long right)
{
    // A denial wins over a grant: a right in both lists is not held.
    return rights.IsGranted(right) && !rights.IsDenied(right);
}

bool OperatorMayUse(long right)
{
    // With rights control off Load leaves the lists empty, so this test has to come before
    // HasRight, which would refuse everything.
    return !RightsControl || SessionOperator.IsAdministrator() || HasRight(SessionRights, right);
}

bool SessionHoldsRight(long right)
{
    // Unlike OperatorMayUse this ignores RightsControl: with control off, an operator who is not
    // an administrator gets false, as no rights were loaded.
    return SessionOperator.IsAdministrator() || HasRight(SessionRights, right);
}

bool TRights::Load()
{
    // Nothing of a previous operator's session stays.
    granted.clear();
    denied.clear();
    printoutLocks.clear();
    profileId = 0;
    adminLevel = 0;
    // Sets the session-wide flag, not a member; the early return below and OperatorMayUse both
    // depend on it.
    RightsControl = ReadBoolField(SystemOptions, "BezpKontrolaPraw");
    // An administrator holds every right, always logs in and stands above
    // every administration level.
    if (SessionOperator.IsAdministrator())
        adminLevel = AdminLevelTop;
    if (!RightsControl || SessionOperator.IsAdministrator())
        return true;

    const TSessionOperator& op = SessionOperator;
    TEngineQuery query;
    wxString listCommand;
    if (op.rightsProfile != 0)
    {
        // With a profile assigned its data must be readable, otherwise the log-in stops.
        if (!query.Execute(FormatCommand("<PRAWA TYP_AKCJI=\"DANE\" ID_PRAWA=\"%ld\"/>", op.rightsProfile)))
            return false;
        profileId = op.rightsProfile;
        adminLevel = query.GetFieldLong("POZIOM_ADM");
        listCommand = FormatCommand(SZK_LOCAL::TRightsListByProfile, op.rightsProfile, 2);
    }
    else
    {
        // Without an assigned profile a failure here is tolerated: profileId and adminLevel stay 0
        // and the rights list is still requested.
        if (query.Execute(FormatCommand(SZK_LOCAL::TRightsDataByOperator, op.id, 1), false))
        {
            profileId = query.GetFieldLong("ID_PRAWA");
            adminLevel = query.GetFieldLong("POZIOM_ADM");
        }
        // The profile fields are read before this point because the same query object runs the
        // list command next.
        listCommand = FormatCommand(SZK_LOCAL::TRightsListByOperator, op.id, 1);
    }
    if (!query.Execute(listCommand))
        return false;

    // An answer without rows means no rights are defined at all, which stops the log-in with a
    // message instead of letting the operator in with nothing.
    if (!SZK_LOCAL::HasRows(query))
    {
        wxMessageBox(_(L"Brak określonego profilu praw dla wybranego operatora.\nSystem pracuje w trybie "
                       L"zaawansowanej kontroli praw dostępu.\nW takiej sytuacji dostęp do systemu nie jest "
                       L"możliwy - powiadom administratora."),
                     _(L"Błąd"), wxOK | wxICON_WARNING);
        return false;
    }
    SZK_LOCAL::ReadRows(query, granted, printoutLocks);
    return LoadDenied();
}

bool TRights::LoadDenied()
{
    const long unitId = SessionOperator.unitId;
    // An operator without a unit has no locks to load, which counts as success.
    if (unitId == 0)
        return true;
    TEngineQuery query;
    // The unit's id travels in the ID_OPERATOR attribute; type -1 instead of 1 tells this request
    // from the one for an operator's own rights.
    if (!query.Execute(FormatCommand(SZK_LOCAL::TRightsListByOperator, unitId, -1)))
        return false;
    // A city's printout locks hide the printouts from its operators too.
    SZK_LOCAL::ReadRows(query, denied, printoutLocks);
    return true;
}

bool TRights::LoadForOperator(long operatorId)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand(SZK_LOCAL::TRightsDataByOperator, operatorId, 1)))
        return false;
    profileId = query.GetFieldLong("ID_PRAWA");
    adminLevel = query.GetFieldLong("POZIOM_ADM");
    if (!query.Execute(FormatCommand(SZK_LOCAL::TRightsListByOperator, operatorId, 1)))
        return false;
    // Locks of the other operator are collected only to keep them out of granted; they are dropped
    // on return and printoutLocks stays as it was.
    std::vector<long> locks;
    SZK_LOCAL::ReadRows(query, granted, locks);
    return true;
}
} // namespace szk
