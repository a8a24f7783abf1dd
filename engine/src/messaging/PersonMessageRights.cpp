#include "messaging/PersonMessageRights.h"

#include "core/DomainCodes.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <vector>

namespace szk::engine
{
void RequirePersonMessageRight(Context& ctx, std::int64_t client, MessageKind kind)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return;
    Query q(ctx, "SELECT TYP FROM KLIENT WHERE ID_KLIENT = ?");
    q.bind(1, client);
    // An id of no client is refused as a client of no window's kind is.
    if (!q.step())
        throw EngineError(kMsgNoRight);
    const std::int64_t type = q.integer(0);
    const bool mail = kind == MessageKind::Mail;
    std::vector<std::int64_t> rights;
    // A ward is reached from the ward's and the guardian's branches, and the
    // pupil's window takes any learner.
    if (Contains(kLearnerKinds, type))
        rights = mail ? std::vector<std::int64_t>{kRightPupilMail, kRightWardMail, kRightGuardianMail}
                      : std::vector<std::int64_t>{kRightPupilSms, kRightWardSms, kRightGuardianSms};
    else if (type == Code(ClientKind::Guardian))
        rights = mail ? std::vector<std::int64_t>{kRightWardMail, kRightGuardianMail}
                      : std::vector<std::int64_t>{kRightWardSms, kRightGuardianSms};
    else if (type == Code(ClientKind::Resident))
        rights = {mail ? kRightResidentMail : kRightResidentSms};
    for (std::int64_t right : rights)
        if (OperatorHasRight(ctx, ctx.session().operatorId, right))
            return;
    throw EngineError(kMsgNoRight);
}
} // namespace szk::engine
