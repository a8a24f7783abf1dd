/*
 * Guards writes to a stored client: its kind and teacher flag are read from the database, then
 * matched to a set of rights of which the operator needs just one.
 */
#include "people/ClientKindWrites.h"

#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <initializer_list>
#include <string>

namespace szk::engine
{

bool MayWriteClientOfKind(Context& ctx, std::int64_t kind, bool teacher)
{
    const auto holds = [&ctx](std::initializer_list<std::int64_t> rights)
    {
        for (std::int64_t right : rights)
            if (OperatorHasRight(ctx, ctx.session().operatorId, right))
                return true;
        return false;
    };
    // Tested before the kind, so a teacher's client stored as a resident still needs a teachers'
    // right.
    if (teacher)
        return holds({kRightTeacherNew, kRightTeacherOperations});
    if (kind == Code(ClientKind::Resident))
        return holds({kRightResidentOperations, kRightResidentNew});
    if (kind == Code(ClientKind::Guardian))
        return holds({kRightGuardianOperations});
    if (Contains(kLearnerKinds, kind))
        return holds(
            {kRightPupilNewMenu, kRightPupilOperations, kRightWardOperations, kRightResidentFromPupil});
    return true;
}

void RequireClientKindWrite(Context& ctx, std::int64_t client)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return;
    // The constant ends in a blank and names the table k, which the appended condition relies on.
    Query q(ctx, std::string(kClientKindsSql) + "WHERE k.ID_KLIENT = ?");
    q.bind(1, client);
    // With no row, step() is false and the columns are not read.
    if (q.step() && !MayWriteClientOfKind(ctx, q.integer(0), q.integer(1) != 0))
        throw EngineError(kMsgNoRight);
}

} // namespace szk::engine
