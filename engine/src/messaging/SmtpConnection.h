// One connection to an outgoing-mail server through libcurl, kept open for
// the transactions of one send: each message is a transaction of its own
// (its own envelope), so no recipient learns of another.
#pragma once

#include "core/Outbox.h"
#include "messaging/MailRules.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

typedef void CURL;

namespace szk::engine
{

struct MailServer
{
    std::string host;
    long port = 25;
    int security = 0; // 0 none, 1 SSL (smtps), 2 STARTTLS required
    std::string user, password;
};

struct MailContent
{
    std::string senderAddress, senderName;
    std::string subject, html, text;
    std::vector<MailAttachment> attachments;
};

class SmtpConnection
{
public:
    // Throws EngineError for a host that is no host name.
    explicit SmtpConnection(const MailServer& server);
    // Refuses a server address or port no connection could use; nothing is
    // reached.
    static void CheckServer(const MailServer& server);
    ~SmtpConnection();
    SmtpConnection(const SmtpConnection&) = delete;
    SmtpConnection& operator=(const SmtpConnection&) = delete;

    // One transaction to the envelope's addresses, the headers To and Cc
    // as given (Cc left out when empty), under the Message-ID given
    // ("<...@...>"; a new one when empty). Empty on success, else why not;
    // a header value holding a line break is refused unsent.
    std::string send(const std::vector<std::string>& envelope, const std::string& toHeader,
                     const std::string& ccHeader, const MailContent& content,
                     const std::string& messageId = {});
    // Greeting, encryption (STARTTLS whenever the server offers it) and the
    // log-in with the account's user, then NOOP; nothing is sent. Empty
    // when all of it went through, else why not (a server that offers no
    // log-in to an account with a user fails too).
    std::string check();
    // Whether the last send or check failed without a word from the server
    // (no connection, no host, no greeting in time): its next transaction
    // would wait the same, so what is left of the send waits for later.
    bool unreached() const { return unreached_; }
    // The outbox's outcome of the last send, which answered why (empty:
    // sent) under the Message-ID given: stopped, out of reach (the rest
    // wait, saying so) or refused.
    OutboxOutcome outcome(const std::string& why, const std::string& messageId) const;
    // A delivery's end (seconds since the epoch; 0: none): a connection is
    // waited for no longer than until then.
    void setDeadline(std::int64_t deadline) { deadline_ = deadline; }
    // Whether the last check went over STARTTLS.
    bool startedTls() const { return watch_.startedTls; }
    // Asked about once a second during a transfer: true ends it (stopped()).
    void setStop(std::function<bool()> asked) { watch_.stopAsked = std::move(asked); }
    bool stopped() const { return watch_.stopped; }

    // What the transfer's callbacks watch.
    struct Watch
    {
        std::function<bool()> stopAsked;
        bool stopped = false;
        // What the check saw of the conversation.
        bool sentAuth = false, loggedIn = false, startedTls = false;
        // Whether the server answered anything in the last transfer.
        bool heard = false;
    };

private:
    std::string perform();
    void setCommon();

    MailServer server_;
    std::string url_;
    CURL* curl_ = nullptr;
    char error_[256] = {};
    Watch watch_;
    bool unreached_ = false;
    std::int64_t deadline_ = 0;
};

} // namespace szk::engine
