/*
 * Sends mail and tests a mail server over SMTP through one libcurl handle, which the object owns
 * and reuses from transfer to transfer. The constructor checks the server and builds the URL;
 * send() and check() each call setCommon(), add their own options and end in perform(). While a
 * transfer runs, the two callbacks fill watch_, which perform() and check() then read to tell a
 * silent server from a refusal or a missing log-in. Transfer errors come back as Polish text,
 * empty on success, and outcome() turns that text into an outbox status; only a bad server
 * address, a bad port or a failed handle throws.
 */
#include "messaging/SmtpConnection.h"

#include "messaging/CurlLibrary.h"
#include "messaging/MailRules.h"

#include "core/EngineCore.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>
#include <string_view>
#include <sys/socket.h>

namespace szk::engine
{

namespace
{
// The host is pasted into the URL, so ":", "/" and "@", which would change how the URL is read,
// are refused. IPv6 literals fail here for the same reason.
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
    // The mail date format wants English names whatever the locale, so they are spelled out here
    // and indexed by tm_wday and tm_mon, both counted from 0.
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Seconds east of UTC become minutes, and the sign is printed apart from the absolute value:
    // 3600 gives 60 and "+0100", -12600 gives -210 and "-0330".
    const long offset = tm.tm_gmtoff / 60;
    std::snprintf(buf, sizeof buf, "Date: %s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[tm.tm_wday],
                  tm.tm_mday, kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
    return buf;
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// libcurl calls this repeatedly during a transfer. A non-zero return makes curl_easy_perform end
// with CURLE_ABORTED_BY_CALLBACK, and the stopped flag records that the caller asked for it.
int WatchProgress(void* watch, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& w = *static_cast<SmtpConnection::Watch*>(watch);
    if (w.stopAsked && w.stopAsked())
    {
        w.stopped = true;
        return 1;
    }
    return 0;
}

// The commands sent and the replies read, as the check needs them.
int WatchConversation(CURL*, curl_infotype type, char* data, std::size_t size, void* watch)
{
    auto& w = *static_cast<SmtpConnection::Watch*>(watch);
    // The data libcurl passes is not null-terminated, so its size must go with it.
    const std::string_view line(data, size);
    if (type == CURLINFO_HEADER_IN)
        w.heard = true;
    if (type == CURLINFO_HEADER_OUT)
    {
        // Reply 235 confirms a log-in, and it counts only once an AUTH command has been seen, so
        // sentAuth has to be set from the outgoing side first.
        if (line.starts_with("AUTH"))
            w.sentAuth = true;
        else if (line.starts_with("STARTTLS"))
            w.startedTls = true;
    }
    else if (type == CURLINFO_HEADER_IN && w.sentAuth && line.starts_with("235"))
        w.loggedIn = true;
    return 0;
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
    return "<" + std::string(buf) + "@" + domain + ">";
}

// Frees the list on every way out of the scope. libcurl keeps only the pointer to a list given as
// an option, so the guard must outlive the transfer that uses it.
struct SlistGuard
{
    const CurlApi& api;
    curl_slist* list = nullptr;
    void add(const std::string& s) { list = api.curl_slist_append(list, s.c_str()); }
    ~SlistGuard() { api.curl_slist_free_all(list); }
};

// Freeing the top mime also frees its parts, along with any mime or header list handed over to
// them.
struct MimeGuard
{
    const CurlApi& api;
    curl_mime* mime;
    ~MimeGuard() { api.curl_mime_free(mime); }
};
} // namespace

void SmtpConnection::CheckServer(const MailServer& server)
{
    if (!HostValid(server.host))
        throw EngineError("Niepoprawny adres serwera poczty");
    if (server.port < 1 || server.port > 65535)
        throw EngineError("Niepoprawny numer portu serwera poczty");
}

// Security 1 means TLS from the first byte (smtps); the other values start in plain text and leave
// encryption to CURLOPT_USE_SSL. If the handle cannot be made the constructor throws, so the
// destructor does not run.
SmtpConnection::SmtpConnection(const MailServer& server) : server_(server)
{
    CheckServer(server);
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
    constexpr long kConnectSeconds = 20;
    long connectSeconds = kConnectSeconds;
    // A deadline shortens the wait for a connection but never lengthens it: 5 seconds left give 5,
    // 90 give 20, and a deadline already past gives 1. The floor matters because libcurl reads 0
    // as its own, much longer default.
    if (deadline_ != 0)
        connectSeconds = std::clamp(static_cast<long>(deadline_ - std::time(nullptr)), 1L, kConnectSeconds);
    c.curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    c.curl_easy_setopt(curl_, CURLOPT_TIMEOUT, 300L);
    c.curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error_);
    // Without encryption chosen, STARTTLS is still used whenever the server offers it.
    c.curl_easy_setopt(curl_, CURLOPT_USE_SSL,
                       server_.security == 2   ? static_cast<long>(CURLUSESSL_ALL)
                       : server_.security == 1 ? static_cast<long>(CURLUSESSL_NONE)
                                               : static_cast<long>(CURLUSESSL_TRY));
    // Progress callbacks are off by default; without this line WatchProgress is not called and a
    // stop request goes unnoticed.
    c.curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    c.curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &WatchProgress);
    c.curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, &watch_);
    // The conversation shows whether the server answered at all, and to the
    // check whether the log-in took place (the library leaves it out without
    // a word when the server offers none).
    c.curl_easy_setopt(curl_, CURLOPT_DEBUGFUNCTION, &WatchConversation);
    c.curl_easy_setopt(curl_, CURLOPT_DEBUGDATA, &watch_);
    // libcurl calls the debug function only in verbose mode, so watch_.heard and the log-in flags
    // depend on this line.
    c.curl_easy_setopt(curl_, CURLOPT_VERBOSE, 1L);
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
    // Both flags describe a single transfer and are cleared before it. The log-in flags are left
    // alone here; check() clears them itself.
    watch_.stopped = false;
    watch_.heard = false;
    const CURLcode code = c.curl_easy_perform(curl_);
    // A timeout counts as unreached only when no reply line was read during this transfer. A
    // server that answered and then stalled gets the same "nie odpowiada" text but is not marked
    // unreached.
    unreached_ = code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
                 (code == CURLE_OPERATION_TIMEDOUT && !watch_.heard);
    if (code == CURLE_OK)
        return {};
    if (code == CURLE_ABORTED_BY_CALLBACK || code == CURLE_OPERATION_TIMEDOUT)
    {
        // The server may never answer again: the connection kept for the
        // next transfer ends without its QUIT waiting for a reply.
        curl_socket_t socket = CURL_SOCKET_BAD;
        // The socket is shut down and not closed, because the descriptor still belongs to libcurl,
        // which closes it later. A read on it then ends at once.
        if (c.curl_easy_getinfo(curl_, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK &&
            socket != CURL_SOCKET_BAD)
            ::shutdown(socket, SHUT_RDWR);
    }
    // A refusal the server answered (MAIL FROM, RCPT TO, DATA) is no fault of
    // the network: its reply code is named.
    long reply = 0;
    // Must come before the switch, where these two codes would fall to the general error. Reply
    // 550 is reported as a rejection, 451 as a temporary refusal; without a reply from 400 to 599
    // the switch decides.
    if ((code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR) &&
        c.curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &reply) == CURLE_OK && reply >= 400 && reply < 600)
        return std::string(reply >= 500 ? "Serwer poczty odrzucił wiadomość"
                                        : "Serwer poczty chwilowo nie przyjął wiadomości") +
               " (odpowiedź " + std::to_string(reply) + ")";
    switch (code)
    {
    case CURLE_ABORTED_BY_CALLBACK:
        return "Wysyłanie przerwane";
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

OutboxOutcome SmtpConnection::outcome(const std::string& why, const std::string& messageId) const
{
    // An empty reason is the sign of success throughout the class, and only then is the message id
    // handed back. A stop is tested before an unreached server, so a cancelled message is not left
    // waiting as Later.
    if (why.empty())
        return {OutboxOutcome::Delivered, "Wysłano", messageId};
    if (stopped())
        return {OutboxOutcome::Cancelled, why, {}};
    // A server out of reach is not tried again for each of the rest.
    if (unreached())
        return {OutboxOutcome::Later, why + ": nie wysłano, czeka na wznowienie wysyłania", {}};
    return {OutboxOutcome::Refused, why, {}};
}

std::string SmtpConnection::send(const std::vector<std::string>& envelope, const std::string& toHeader,
                                 const std::string& ccHeader, const MailContent& content,
                                 const std::string& messageId)
{
    // The return for a broken header below skips perform(), so a value left by the previous
    // message would make outcome() answer Later instead of Refused.
    unreached_ = false;
    const std::string from = HeaderMailbox(content.senderName, content.senderAddress);
    // These values go into header lines or SMTP commands, where a line break would start a new
    // one. One bad value refuses the whole message before anything is sent.
    bool broken = HasLineBreak(toHeader) || HasLineBreak(ccHeader) || HasLineBreak(messageId) ||
                  HasLineBreak(from) || HasLineBreak(content.senderAddress);
    for (const std::string& a : envelope)
        broken = broken || HasLineBreak(a);
    if (broken)
        return "Niepoprawny nagłówek wiadomości (znak końca wiersza)";
    const CurlApi& c = CurlLibrary();
    setCommon();
    const std::string sender = "<" + content.senderAddress + ">";
    c.curl_easy_setopt(curl_, CURLOPT_MAIL_FROM, sender.c_str());
    // The envelope alone decides who receives the message; the To and Cc headers are only shown. A
    // recipient present in the envelope but in neither header is therefore a blind copy.
    SlistGuard rcpt{c};
    for (const std::string& a : envelope)
        rcpt.add("<" + a + ">");
    c.curl_easy_setopt(curl_, CURLOPT_MAIL_RCPT, rcpt.list);

    SlistGuard headers{c};
    headers.add(DateHeader());
    headers.add("From: " + from);
    // With no visible recipient the header carries an empty address group, which keeps it
    // well-formed without naming anyone.
    headers.add("To: " + (toHeader.empty() ? std::string("undisclosed-recipients:;") : toHeader));
    if (!ccHeader.empty())
        headers.add("Cc: " + ccHeader);
    headers.add("Subject: " + EncodeHeaderText(content.subject));
    // A caller's id is used as given; one made here is not passed back to the caller.
    headers.add("Message-ID: " + (messageId.empty() ? MessageId(content.senderAddress) : messageId));
    c.curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers.list);

    // multipart/alternative: the text copy, then the HTML body.
    MimeGuard mime{c, c.curl_mime_init(curl_)};
    // Mail programs show the last alternative they can display, so the plain text has to be added
    // before the HTML.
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
    // From here the outer mime owns the alternative one, so the guard frees both and it must not
    // be freed separately.
    c.curl_mime_subparts(part, alternative);
    c.curl_mime_type(part, "multipart/alternative");
    // Each file after the bodies, the whole then multipart/mixed.
    for (const MailAttachment& file : content.attachments)
    {
        const std::string name = AttachmentName(file.name);
        part = c.curl_mime_addpart(mime.mime);
        // The explicit size lets the file contain zero bytes; libcurl copies the data into the
        // part.
        c.curl_mime_data(part, file.bytes.data(), file.bytes.size());
        const std::string type = AttachmentType(name) + "; name=\"" + EncodeHeaderText(name) + "\"";
        c.curl_mime_type(part, type.c_str());
        c.curl_mime_encoder(part, "base64");
        curl_slist* disposition = c.curl_slist_append(nullptr, AttachmentDisposition(name).c_str());
        // The part owns the list from here on.
        c.curl_mime_headers(part, disposition, 1);
    }
    c.curl_easy_setopt(curl_, CURLOPT_MIMEPOST, mime.mime);

    std::string result = perform();
    // The handle outlives this call, but the lists and the mime are freed on return. Clearing the
    // options keeps the next transfer from following dangling pointers.
    c.curl_easy_setopt(curl_, CURLOPT_MIMEPOST, nullptr);
    c.curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, nullptr);
    c.curl_easy_setopt(curl_, CURLOPT_MAIL_RCPT, nullptr);
    return result;
}

std::string SmtpConnection::check()
{
    const CurlApi& c = CurlLibrary();
    setCommon();
    // perform() does not reset these, so without this line an earlier log-in could pass for one
    // made in this check.
    watch_.sentAuth = watch_.loggedIn = watch_.startedTls = false;
    // NOOP with no body makes libcurl connect, negotiate TLS, log in if a user is set, and stop
    // without sending a message.
    c.curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, "NOOP");
    c.curl_easy_setopt(curl_, CURLOPT_NOBODY, 1L);
    std::string result = perform();
    // Puts the handle back to its normal request, so that a later send() does not issue NOOP.
    c.curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, nullptr);
    c.curl_easy_setopt(curl_, CURLOPT_NOBODY, 0L);
    if (watch_.stopped)
        return "Test serwera poczty przerwany";
    // A transfer can succeed without a log-in, so with a user name set, success also needs the 235
    // reply. The text tells AUTH sent but unconfirmed from AUTH never sent, and in the second case
    // suggests encryption if security is 0 and no STARTTLS was sent.
    if (result.empty() && !server_.user.empty() && !watch_.loggedIn)
        result = "Serwer poczty " + server_.host + " nie zalogował użytkownika " + server_.user +
                 (watch_.sentAuth ? std::string(": brak potwierdzenia logowania")
                                  : std::string(": serwer nie oferuje logowania (AUTH)") +
                                        (server_.security == 0 && !watch_.startedTls
                                             ? " bez szyfrowania; wybierz szyfrowanie połączenia"
                                             : ""));
    return result;
}

} // namespace szk::engine
