// One connection to an outgoing-mail server through libcurl, kept open for
// the transactions of one send: each message is a transaction of its own
// (its own envelope), so no recipient learns of another.
#pragma once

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
};

class SmtpConnection
{
public:
    // Throws EngineError for a host that is no host name.
    explicit SmtpConnection(const MailServer& server);
    ~SmtpConnection();
    SmtpConnection(const SmtpConnection&) = delete;
    SmtpConnection& operator=(const SmtpConnection&) = delete;

    // One transaction to the envelope's addresses, the headers To and Cc
    // as given (Cc left out when empty). Empty on success, else why not.
    std::string send(const std::vector<std::string>& envelope, const std::string& toHeader,
                     const std::string& ccHeader, const MailContent& content);
    // Greeting, encryption and log-in, then NOOP; nothing is sent.
    std::string check();

private:
    std::string perform();
    void setCommon();

    MailServer server_;
    std::string url_;
    CURL* curl_ = nullptr;
    char error_[256] = {};
};

} // namespace szk::engine
