// One SMS gateway account reached over HTTPS (plain http only to this
// machine) through libcurl, the certificate verified: each message is one
// form POST; an answer of 2xx is a sent message, whatever its body. A
// message's key goes as the header Idempotency-Key, so a gateway that keeps
// them takes a message sent again under it as the same one.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

typedef void CURL;

namespace szk::engine
{

inline constexpr const char* kMsgBadGatewayCertificates =
    "Plik certyfikatów bramki musi być pełną ścieżką czytelnego pliku PEM z certyfikatami";

struct SmsGatewayAccount
{
    std::string address, user, password, sender;
    // The certificates this gateway is trusted by (a PEM file); empty: the
    // system's.
    std::string caFile;
    // Names of the form's fields: user, password, sender, number, text.
    std::string userField = "user", passwordField = "password", senderField = "from", numberField = "to",
                textField = "message";
    // For the school's application: the gateway offers it, and the fields
    // of the priority and the title (empty: the field is not sent).
    bool application = false;
    std::string priorityField, titleField;
};

// What a gateway's password is stored for: its address and user
// (core/SecretStore.h, PutFor).
inline std::string SmsPasswordPeer(const std::string& address, const std::string& user)
{
    return address + "\n" + user;
}

// What a message for the application carries besides its text.
struct SmsPush
{
    long long priority = 0;
    std::string title;
};

class SmsGateway
{
public:
    // Throws EngineError for an address that is neither https nor http to
    // this machine, and for a certificates' file that cannot be read (read
    // here once: every post trusts what was read). A stop asked ends a
    // running post.
    explicit SmsGateway(const SmsGatewayAccount& account, std::function<bool()> stop = {});
    ~SmsGateway();
    SmsGateway(const SmsGateway&) = delete;
    SmsGateway& operator=(const SmsGateway&) = delete;

    // Empty when the gateway took the message, else why not (the answer's
    // first line for a refusal). With push, its priority and title go in
    // the fields the account names for them. With a key, the header
    // Idempotency-Key carries it; *peerId gets the first line of the
    // gateway's answer to a sent message (its own id of it, where it
    // answers one).
    std::string send(const std::string& number, const std::string& text, const SmsPush* push = nullptr,
                     const std::string& key = {}, std::string* peerId = nullptr);
    // Whether the last send ended because the stop was asked.
    bool stopped() const { return stopped_; }
    // No post runs past the deadline (0: none): one running then ends, and
    // late() tells so.
    void setDeadline(std::time_t deadline) { deadline_ = deadline; }
    bool late() const { return late_; }
    // The log-in alone posted (no number, no text); empty when answered 2xx.
    std::string check();
    const SmsGatewayAccount& account() const { return account_; }

private:
    std::string post(const std::string& body, const std::string& key = {}, std::string* answered = nullptr);

    SmsGatewayAccount account_;
    std::string caPem_;
    std::function<bool()> stop_;
    std::time_t deadline_ = 0;
    bool stopped_ = false, late_ = false;
    CURL* curl_ = nullptr;
    char error_[256] = {};
};

// The certificates of a gateway's file into pem: an absolute plain path (no
// "." or ".." parts, no "//", no control characters) opened once without
// blocking, the opened file a regular one of at most 16 MiB holding PEM
// certificates. False when it is no such file.
bool ReadGatewayCertificates(const std::string& path, std::string& pem);

// application/x-www-form-urlencoded pairs.
std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);

} // namespace szk::engine
