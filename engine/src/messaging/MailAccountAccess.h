// Who may use an outgoing-mail account, and its stored password. An account
// assigned to operators (MAIL_KONTO_POLACZENIE TYP 2) is theirs; any other
// is the school's. An administrator uses every account. An operator edits
// and sends through her own accounts; she sends through the school's, and
// edits them only under rights control with the right of the mail accounts
// window; another operator's account is refused.
#pragma once

#include "messaging/SmtpConnection.h"

#include <cstdint>
#include <string>

namespace szk::engine
{

class Context;

enum class MailAccountUse
{
    Edit, // reading its server and log-in, saving it, testing it
    Send, // mail sent through it (a send, a scheduled task)
};

bool MayUseMailAccount(Context& ctx, std::int64_t operatorId, std::int64_t account, MailAccountUse use);
// The same for the logged-in operator: throws the refusal the user reads.
void RequireMailAccountUse(Context& ctx, std::int64_t account, MailAccountUse use);
// An account that is there and not removed.
bool ActiveMailAccount(Context& ctx, std::int64_t account);
// Whether the operator's messages may leave through the account: it is
// active and he may send through it. The rule of every saved sending (a
// scheduled task, a monitored task) and of its run.
bool MaySendThrough(Context& ctx, std::int64_t operatorId, std::int64_t account);
// Why the operator's queued mail may not leave through the account now
// (removed, or given since to another operator); empty when it may.
std::string SendingRefusal(Context& ctx, std::int64_t operatorId, std::int64_t account);
// The same for the logged-in operator naming the account in a saved
// sending: throws the refusal the user reads.
void RequireSendingAccount(Context& ctx, std::int64_t account);
// A new account made by the logged-in operator, assigned to the operator
// given (0: to nobody, the school's).
void RequireNewMailAccount(Context& ctx, std::int64_t assignedOperator);

// The name of the account's password in the secret store.
std::string MailAccountSecretName(std::int64_t account);
// The stored password, given only for the server, port, encryption and user
// it was stored with; empty for any other.
std::string StoredMailPassword(Context& ctx, std::int64_t account, const MailServer& server);
// What an account's password is stored for: its server, port, encryption
// and user (core/SecretStore.h, PutFor).
std::string MailPasswordPeer(const MailServer& server);
// The same of the account as it is stored.
std::string StoredMailPasswordPeer(Context& ctx, std::int64_t account);

} // namespace szk::engine
