/*
 * Posts text messages to one gateway as form-encoded HTTP requests over a single curl handle that
 * lives as long as its SmsGateway. The constructor checks the address, loads the gateway's own
 * certificates if any, then makes the handle. send() and check() build a body with FormBody and
 * hand it to post(), which sets the handle up, runs the transfer and turns the outcome into an
 * empty string or a reason. Collect and Progress are called back by curl during that transfer,
 * working on locals of post().
 */
#include "messaging/SmsGateway.h"

#include "core/EngineCore.h"
#include "core/FolderFiles.h"
#include "messaging/CurlLibrary.h"
#include "web/WebSite.h"

#include <algorithm>
#include <ctime>
#include <memory>

namespace szk::engine
{
namespace
{
constexpr std::size_t kMostAnswer = 64 * 1024;
constexpr std::size_t kMostCaFile = 16 * 1024 * 1024;

// The answer's beginning is kept, the rest read and left: a 2xx is a sent
// message whatever follows it.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out)
{
    // curl takes a return other than n as a write error and ends the transfer, so n is returned
    // even for dropped bytes. With 65000 bytes kept and 16384 arriving, 536 are appended and 16384
    // reported.
    auto* text = static_cast<std::string*>(out);
    const std::size_t n = size * count;
    if (text->size() < kMostAnswer)
        text->append(data, std::min(n, kMostAnswer - text->size()));
    return n;
}

// Lives on post()'s stack for one transfer; stop points at the gateway's own function, which may
// be empty.
struct Watch
{
    const std::function<bool()>* stop;
    std::time_t deadline;
    bool stopped = false, late = false;
};

// Called at least once a second while a post runs, answered or not.
int Progress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& w = *static_cast<Watch*>(data);
    // A stop is looked at before the deadline, so when both hold the post counts as stopped, not
    // late.
    if (*w.stop && (*w.stop)())
        w.stopped = true;
    else if (w.deadline != 0 && std::time(nullptr) >= w.deadline)
        w.late = true;
    // Any value but 0 makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK; post() reads the
    // flags to learn why.
    return w.stopped || w.late ? 1 : 0;
}

std::string FormEscape(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken unsigned so that c >> 4 stays a valid index for those above 127. "a+b c"
    // becomes "a%2Bb+c", and each byte of a UTF-8 letter gets its own %XX.
    for (unsigned char c : text)
    {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '*')
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '+';
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string FirstLine(const std::string& text)
{
    // With no line end in the text, find_first_of gives npos and substr takes it all; a text that
    // begins with a line end yields an empty line.
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    if (line.size() > 200)
        line.resize(200);
    return line;
}
} // namespace

std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string body;
    // Names are escaped as well as values. Even an empty pair adds "=", so an empty body marks the
    // first pair reliably.
    for (const auto& [name, value] : fields)
        body += (body.empty() ? "" : "&") + FormEscape(name) + "=" + FormEscape(value);
    return body;
}

bool ReadGatewayCertificates(const std::string& path, std::string& pem)
{
    pem.clear();
    if (path.empty() || path.front() != '/' || path.find("//") != std::string::npos ||
        std::any_of(path.begin(), path.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return false;
    // Walks from slash to slash: "/etc/../x" gives "etc", then "..", and is refused. After the
    // last slash next is npos, and the oversized length is cut by substr to what remains.
    for (std::size_t at = 0; at != std::string::npos;)
    {
        const std::size_t next = path.find('/', at + 1);
        const std::string_view part = std::string_view(path).substr(at + 1, next - at - 1);
        if (part == "." || part == "..")
            return false;
        at = next;
    }
    const FileDescriptor file = OpenInputFile(path);
    // The marker is searched for, not parsed; curl judges the certificates themselves when post()
    // uses them.
    return file.valid() && ReadWhole(file.get(), kMostCaFile, pem) &&
           pem.find("-----BEGIN CERTIFICATE-----") != std::string::npos;
}

SmsGateway::SmsGateway(const SmsGatewayAccount& account, std::function<bool()> stop)
    : account_(account), stop_(std::move(stop))
{
    if (!web::IsAllowedAddress(account.address))
        throw EngineError("Adres bramki SMS musi zaczynać się od https://");
    if (!account.caFile.empty() && !ReadGatewayCertificates(account.caFile, caPem_))
        throw EngineError(kMsgBadGatewayCertificates);
    // Made last, because a constructor that throws never has its destructor run, and the handle
    // would leak.
    curl_ = CurlLibrary().curl_easy_init();
    if (!curl_)
        throw EngineError("Nie można przygotować połączenia z bramką SMS");
}

SmsGateway::~SmsGateway()
{
    if (curl_)
        CurlLibrary().curl_easy_cleanup(curl_);
}

std::string SmsGateway::send(const std::string& number, const std::string& text, const SmsPush* push,
                             const std::string& key, std::string* peerId)
{
    std::vector<std::pair<std::string, std::string>> fields = {{account_.userField, account_.user},
                                                               {account_.passwordField, account_.password},
                                                               {account_.senderField, account_.sender},
                                                               {account_.numberField, number},
                                                               {account_.textField, text}};
    // A priority of 0 is still sent; what leaves a field out is an empty field name in the
    // account.
    if (push)
    {
        if (!account_.priorityField.empty())
            fields.emplace_back(account_.priorityField, std::to_string(push->priority));
        if (!account_.titleField.empty())
            fields.emplace_back(account_.titleField, push->title);
    }
    std::string answer;
    const std::string why = post(FormBody(fields), key, &answer);
    // On failure *peerId keeps its old value.
    if (why.empty() && peerId)
        *peerId = FirstLine(answer);
    return why;
}

std::string SmsGateway::check()
{
    return post(FormBody({{account_.userField, account_.user}, {account_.passwordField, account_.password}}));
}

std::string SmsGateway::post(const std::string& body, const std::string& key, std::string* answered)
{
    const CurlApi& c = CurlLibrary();
    std::string answer;
    error_[0] = 0;
    // Cleared for check() as well as send(), so stopped() and late() tell of the latest post only.
    stopped_ = false;
    late_ = false;
    long seconds = 60;
    if (deadline_ != 0)
    {
        const std::time_t left = deadline_ - std::time(nullptr);
        // Must come before the sum below: one second past the deadline would give a limit of 0,
        // which curl takes as no limit.
        if (left <= 0)
        {
            late_ = true;
            return "Nie wysłano w wyznaczonym czasie";
        }
        // 10 seconds left give a limit of 11, 300 left give 60. The spare second puts curl's own
        // limit behind the deadline that Progress watches.
        seconds = std::min<long>(seconds, static_cast<long>(left) + 1);
    }
    Watch watch{&stop_, deadline_};
    struct curl_slist* headers = nullptr;
    if (!key.empty())
        headers = c.curl_slist_append(headers, ("Idempotency-Key: " + key).c_str());
    // curl keeps the list's pointer without copying it, so the list must last through the
    // transfer; the owner frees it on each way out.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, c.curl_slist_free_all);
    c.curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
    c.curl_easy_setopt(curl_, CURLOPT_URL, account_.address.c_str());
    c.curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed but ends as a refusal with its 3xx code, so the password in the
    // body goes to the account's address alone.
    c.curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
    c.curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
    c.curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
    // Its own certificates as read once, else the system's: never another
    // setting's, never the file opened again.
    if (!account_.caFile.empty())
    {
        curl_blob blob{caPem_.data(), caPem_.size(), CURL_BLOB_COPY};
        // A failure here ends the post; going on would verify against certificates other than the
        // account's.
        if (c.curl_easy_setopt(curl_, CURLOPT_CAINFO_BLOB, &blob) != CURLE_OK)
            return "Nie można potwierdzić tożsamości bramki SMS (certyfikat)";
    }
    c.curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    c.curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, 15L);
    c.curl_easy_setopt(curl_, CURLOPT_TIMEOUT, seconds);
    c.curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error_);
    // curl does not copy the body either; the caller's string outlives the transfer.
    c.curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body.c_str());
    c.curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    c.curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Collect);
    c.curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &answer);
    // curl calls Progress only when this is 0, so it is left off when there is neither a stop nor
    // a deadline to watch.
    c.curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, stop_ || deadline_ != 0 ? 0L : 1L);
    c.curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &Progress);
    c.curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, &watch);
    const CURLcode code = c.curl_easy_perform(curl_);
    // The handle outlives the header list.
    c.curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    if (code == CURLE_ABORTED_BY_CALLBACK && watch.stopped)
    {
        stopped_ = true;
        return "Wysyłanie przerwane";
    }
    // A timeout counts as late only once the deadline has passed. With 300 seconds left, running
    // into the 60-second limit is reported below as a connection error.
    if ((code == CURLE_ABORTED_BY_CALLBACK || code == CURLE_OPERATION_TIMEDOUT) && deadline_ != 0 &&
        std::time(nullptr) >= deadline_)
    {
        late_ = true;
        return "Nie wysłano w wyznaczonym czasie";
    }
    if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE)
        return "Nie można potwierdzić tożsamości bramki SMS (certyfikat)";
    if (code != CURLE_OK)
        return "Błąd połączenia z bramką SMS: " + CurlErrorText(code);
    long status = 0;
    c.curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 200 && status <= 299)
    {
        if (answered)
            *answered = std::move(answer);
        return {};
    }
    // An answer of 503 with "Busy" on its first line ends in "503: Busy"; an empty first line
    // leaves the code alone.
    const std::string line = FirstLine(answer);
    return "Bramka SMS odpowiedziała kodem " + std::to_string(status) + (line.empty() ? "" : ": " + line);
}

} // namespace szk::engine
