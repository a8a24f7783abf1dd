#include "messaging/SmtpConnection.h"

#include "messaging/CurlLibrary.h"
#include "messaging/MailRules.h"

#include "core/EngineCore.h"

#include <chrono>
#include <ctime>
#include <random>

namespace szk::engine
{

namespace
{
bool HostValid(const std::string& host)
{
    if (host.empty() || host.size() > 253)
        return false;
    for (char c : host)
    {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

std::string DateHeader()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char buf[64];
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const long offset = tm.tm_gmtoff / 60;
    std::snprintf(buf, sizeof buf, "Date: %s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[tm.tm_wday],
                  tm.tm_mday, kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
    return buf;
}

std::string MessageId(const std::string& sender)
{
    static std::mt19937_64 random{std::random_device{}()};
    const auto at = sender.rfind('@');
    const std::string domain = at == std::string::npos ? "localhost" : sender.substr(at + 1);
    char buf[64];
    std::snprintf(
        buf, sizeof buf, "%llx.%llx",
        static_cast<unsigned long long>(std::chrono::system_clock::now().time_since_epoch().count()),
        static_cast<unsigned long long>(random()));
    return "Message-ID: <" + std::string(buf) + "@" + domain + ">";
}

struct SlistGuard
{
    const CurlApi& api;
    curl_slist* list = nullptr;
    void add(const std::string& s) { list = api.curl_slist_append(list, s.c_str()); }
    ~SlistGuard() { api.curl_slist_free_all(list); }
};

struct MimeGuard
{
    const CurlApi& api;
    curl_mime* mime;
    ~MimeGuard() { api.curl_mime_free(mime); }
};
} // namespace

SmtpConnection::SmtpConnection(const MailServer& server) : server_(server)
{
    if (!HostValid(server.host))
        throw EngineError("Niepoprawny adres serwera poczty");
    if (server.port < 1 || server.port > 65535)
        throw EngineError("Niepoprawny numer portu serwera poczty");
    url_ = std::string(server.security == 1 ? "smtps://" : "smtp://") + server.host + ":" +
           std::to_string(server.port);
    curl_ = CurlLibrary().curl_easy_init();
    if (!curl_)
        throw EngineError("Nie można przygotować połączenia z serwerem poczty");
}

SmtpConnection::~SmtpConnection()
{
    if (curl_)
        CurlLibrary().curl_easy_cleanup(curl_);
}

void SmtpConnection::setCommon()
{
    const CurlApi& c = CurlLibrary();
    c.curl_easy_setopt(curl_, CURLOPT_URL, url_.c_str());
    c.curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    c.curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    c.curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, 20L);
    c.curl_easy_setopt(curl_, CURLOPT_TIMEOUT, 300L);
    c.curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error_);
    c.curl_easy_setopt(curl_, CURLOPT_USE_SSL,
                       server_.security == 2 ? static_cast<long>(CURLUSESSL_ALL)
                                             : static_cast<long>(CURLUSESSL_NONE));
    if (!server_.user.empty())
    {
        c.curl_easy_setopt(curl_, CURLOPT_USERNAME, server_.user.c_str());
        c.curl_easy_setopt(curl_, CURLOPT_PASSWORD, server_.password.c_str());
    }
}

std::string SmtpConnection::perform()
{
    const CurlApi& c = CurlLibrary();
    error_[0] = 0;
    const CURLcode code = c.curl_easy_perform(curl_);
    if (code == CURLE_OK)
        return {};
    switch (code)
    {
    case CURLE_LOGIN_DENIED:
        return "Serwer poczty odrzucił nazwę użytkownika lub hasło";
    case CURLE_USE_SSL_FAILED:
        return "Serwer poczty nie obsługuje szyfrowania TLS (STARTTLS)";
    case CURLE_COULDNT_RESOLVE_HOST:
        return "Nie znaleziono serwera poczty " + server_.host;
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return "Serwer poczty " + server_.host + " nie odpowiada";
    default:
        return "Błąd serwera poczty: " + CurlErrorText(code);
    }
}

std::string SmtpConnection::send(const std::vector<std::string>& envelope, const std::string& toHeader,
                                 const std::string& ccHeader, const MailContent& content)
{
    const CurlApi& c = CurlLibrary();
    setCommon();
    const std::string from = "<" + content.senderAddress + ">";
    c.curl_easy_setopt(curl_, CURLOPT_MAIL_FROM, from.c_str());
    SlistGuard rcpt{c};
    for (const std::string& a : envelope)
        rcpt.add("<" + a + ">");
    c.curl_easy_setopt(curl_, CURLOPT_MAIL_RCPT, rcpt.list);

    SlistGuard headers{c};
    headers.add(DateHeader());
    headers.add("From: " + HeaderMailbox(content.senderName, content.senderAddress));
    headers.add("To: " + (toHeader.empty() ? std::string("undisclosed-recipients:;") : toHeader));
    if (!ccHeader.empty())
        headers.add("Cc: " + ccHeader);
    headers.add("Subject: " + EncodeHeaderText(content.subject));
    headers.add(MessageId(content.senderAddress));
    c.curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers.list);

    // multipart/alternative: the text copy, then the HTML body.
    MimeGuard mime{c, c.curl_mime_init(curl_)};
    curl_mime* alternative = c.curl_mime_init(curl_);
    curl_mimepart* part = c.curl_mime_addpart(alternative);
    c.curl_mime_data(part, content.text.c_str(), content.text.size());
    c.curl_mime_type(part, "text/plain; charset=UTF-8");
    c.curl_mime_encoder(part, "quoted-printable");
    if (!content.html.empty())
    {
        part = c.curl_mime_addpart(alternative);
        c.curl_mime_data(part, content.html.c_str(), content.html.size());
        c.curl_mime_type(part, "text/html; charset=UTF-8");
        c.curl_mime_encoder(part, "quoted-printable");
    }
    part = c.curl_mime_addpart(mime.mime);
    c.curl_mime_subparts(part, alternative);
    c.curl_mime_type(part, "multipart/alternative");
    c.curl_easy_setopt(curl_, CURLOPT_MIMEPOST, mime.mime);

    std::string result = perform();
    c.curl_easy_setopt(curl_, CURLOPT_MIMEPOST, nullptr);
    c.curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, nullptr);
    c.curl_easy_setopt(curl_, CURLOPT_MAIL_RCPT, nullptr);
    return result;
}

std::string SmtpConnection::check()
{
    const CurlApi& c = CurlLibrary();
    setCommon();
    c.curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, "NOOP");
    c.curl_easy_setopt(curl_, CURLOPT_NOBODY, 1L);
    std::string result = perform();
    c.curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, nullptr);
    c.curl_easy_setopt(curl_, CURLOPT_NOBODY, 0L);
    return result;
}

} // namespace szk::engine
