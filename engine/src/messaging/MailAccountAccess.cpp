/*
 * Decides who may edit or send through a mail account, and ties a stored password to the server
 * settings it was saved for. MayUseMailAccount answers for any operator id in a fixed order:
 * active administrator, then owners, then the rule of the school's account. It does not look at
 * whether the account is active, so the sending functions ask ActiveMailAccount first. The
 * throwing functions take the operator from the session and turn a refusal into a message. The
 * password functions compare one string built from the server settings with the same string built
 * from the stored row.
 */
#include "messaging/MailAccountAccess.h"

#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/SecretStore.h"

#include <vector>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
constexpr std::int64_t kToOperator = 2;
constexpr const char* kMsgOthersEdit = "Konto mail innego operatora może zmienić tylko Administrator";
constexpr const char* kMsgOthersSend = "Nie można wysyłać wiadomości z konta mail innego operatora";
constexpr const char* kMsgSchoolEdit =
    "Konto mail szkoły może zmienić tylko Administrator lub operator z prawem „Konta mail”";

// An administrator whose STATUS is not 1 counts here as an ordinary operator, and an unknown id
// gives false.
bool ActiveAdministrator(Context& ctx, std::int64_t operatorId)
{
    Query q(ctx, "SELECT TYP, STATUS FROM OPERATOR WHERE ID_OPERATOR = ?");
    q.bind(1, operatorId);
    return q.step() && q.integer(1) == 1 && (q.integer(0) & kAdministratorBit) != 0;
}

// Reads operator assignments only, so an account assigned just to a group, or to nobody, comes
// back empty and falls under the school's rule.
std::vector<std::int64_t> Owners(Context& ctx, std::int64_t account)
{
    Query q(ctx, "SELECT ID_OPERATOR FROM MAIL_KONTO_POLACZENIE WHERE TYP = ? AND ID_MAIL_KONTO = ?");
    q.bind(1, kToOperator).bind(2, account);
    std::vector<std::int64_t> out;
    while (q.step())
        out.push_back(q.integer(0));
    return out;
}
} // namespace SZK_LOCAL
} // namespace

bool MayUseMailAccount(Context& ctx, std::int64_t operatorId, std::int64_t account, MailAccountUse use)
{
    if (SZK_LOCAL::ActiveAdministrator(ctx, operatorId))
        return true;
    const std::vector<std::int64_t> owners = SZK_LOCAL::Owners(ctx, account);
    if (!owners.empty())
    {
        // Once there are owners, no right helps: with owners 5 and 8, operator 7 is refused both
        // Edit and Send.
        for (std::int64_t owner : owners)
            if (owner == operatorId)
                return true;
        return false;
    }
    // The school's account: rights control off grants nobody its settings.
    return use == MailAccountUse::Send ||
           (RightsControlOn(ctx) && OperatorHasRight(ctx, operatorId, kRightMailAccounts));
}

void RequireMailAccountUse(Context& ctx, std::int64_t account, MailAccountUse use)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s) || MayUseMailAccount(ctx, s.operatorId, account, use))
        return;
    if (use == MailAccountUse::Send)
        throw EngineError(SZK_LOCAL::kMsgOthersSend);
    throw EngineError(SZK_LOCAL::Owners(ctx, account).empty() ? SZK_LOCAL::kMsgSchoolEdit
                                                              : SZK_LOCAL::kMsgOthersEdit);
}

bool ActiveMailAccount(Context& ctx, std::int64_t account)
{
    Query a(ctx, "SELECT 1 FROM MAIL_KONTO WHERE ID_MAIL_KONTO = ? AND STATUS = 1");
    a.bind(1, account);
    return a.step();
}

bool MaySendThrough(Context& ctx, std::int64_t operatorId, std::int64_t account)
{
    // The active check has to come first: a missing account without assignments has no owners, and
    // MayUseMailAccount would let the operator send through it as the school's.
    return ActiveMailAccount(ctx, account) &&
           MayUseMailAccount(ctx, operatorId, account, MailAccountUse::Send);
}

std::string SendingRefusal(Context& ctx, std::int64_t operatorId, std::int64_t account)
{
    if (!ActiveMailAccount(ctx, account))
        return "Nie znaleziono konta mail";
    if (!MayUseMailAccount(ctx, operatorId, account, MailAccountUse::Send))
        return SZK_LOCAL::kMsgOthersSend;
    return {};
}

void RequireSendingAccount(Context& ctx, std::int64_t account)
{
    if (!ActiveMailAccount(ctx, account))
        throw EngineError("Wybierz konto mail dla wysyłki");
    RequireMailAccountUse(ctx, account, MailAccountUse::Send);
}

void RequireNewMailAccount(Context& ctx, std::int64_t assignedOperator)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s) || assignedOperator == s.operatorId)
        return;
    if (assignedOperator != 0)
        throw EngineError(SZK_LOCAL::kMsgOthersEdit);
    if (!RightsControlOn(ctx) || !OperatorHasRight(ctx, s.operatorId, kRightMailAccounts))
        throw EngineError(SZK_LOCAL::kMsgSchoolEdit);
}

std::string MailAccountSecretName(std::int64_t account)
{
    return "MAIL_KONTO/" + std::to_string(account);
}

// Line feeds keep neighbouring numbers apart: port 25 with security 1 and port 2 with security 51
// would otherwise give the same text. Stored passwords are matched by this string, so changing its
// format makes them unreachable.
std::string MailPasswordPeer(const MailServer& server)
{
    return server.host + "\n" + std::to_string(server.port) + "\n" + std::to_string(server.security) + "\n" +
           server.user;
}

std::string StoredMailPasswordPeer(Context& ctx, std::int64_t account)
{
    Query q(ctx,
            "SELECT ADRES_SERWERA, PORT, SZYFROWANIE, UZYTKOWNIK FROM MAIL_KONTO WHERE ID_MAIL_KONTO = ?");
    q.bind(1, account);
    // An empty result cannot equal a built peer, which holds at least three line feeds, so a
    // missing account never matches.
    if (!q.step())
        return {};
    MailServer stored;
    stored.host = q.text(0);
    stored.port = static_cast<long>(q.integer(1));
    stored.security = static_cast<int>(q.integer(2));
    stored.user = q.text(3);
    return MailPasswordPeer(stored);
}

std::string StoredMailPassword(Context& ctx, std::int64_t account, const MailServer& server)
{
    const std::string peer = MailPasswordPeer(server);
    if (StoredMailPasswordPeer(ctx, account) != peer)
        return {};
    return SecretStore::GetFor(ctx, MailAccountSecretName(account), peer);
}

} // namespace szk::engine
