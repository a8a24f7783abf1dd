/*
 * Talks to the school's web sites and to the e-register service by JSON over libcurl and turns the
 * answers into rows of text. Requests pass through Perform, which checks the address, sends the
 * body and returns the raw bytes of a 2xx answer. Callers expecting JSON hand those bytes to
 * ParseAnswer, which raises the site's own error text, and then take out rows with TableOf and
 * RowOf. A WebSite fixes its base address when built and adds the access key to each POST.
 * Failures found here are thrown as WebError with wording for the operator.
 */
#include "web/WebSite.h"

#include "core/EngineCore.h"
#include "messaging/CurlLibrary.h"

#include <curl/curl.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace szk::engine::web
{
namespace
{
using Json = nlohmann::ordered_json;

// State shared by the two libcurl callbacks during one request; Perform keeps it on its stack
// until the transfer ends.
struct Transfer
{
    std::string body;
    // Tells an answer refused for its size from other write failures, since libcurl reports both
    // with the same code.
    bool tooLarge = false;
    // Borrowed from the caller; null means the request cannot be cancelled.
    const std::atomic<bool>* stop = nullptr;
};

// Called once per received piece. Returning less than was offered makes libcurl abort, so the
// limit is tested before appending: a body of exactly 16777216 bytes passes, one byte more stops
// the transfer.
size_t Collect(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > kMaxAnswerBytes)
    {
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

// A non-zero result makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which Perform
// words as a cancellation.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    return t->stop && t->stop->load() ? 1 : 0;
}

// The transfer library, opened at the first address checked or request sent.
const CurlApi& Curl()
{
    // Rethrown as WebError so that callers here need to handle one type of failure.
    try
    {
        return CurlLibrary();
    }
    catch (const EngineError& e)
    {
        throw WebError(e.what());
    }
}

bool IsLoopback(const std::string& host)
{
    // The URL parser hands back an IPv6 host in its brackets, hence the second spelling of ::1.
    return host == "127.0.0.1" || host == "localhost" || host == "::1" || host == "[::1]";
}

// A value of an answer as text: strings as they are, numbers and truth
// values written out, null empty; objects and arrays are not field values.
std::string FieldText(const Json& v)
{
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_null())
        return {};
    if (v.is_boolean())
        return v.get<bool>() ? "1" : "0";
    if (v.is_number_integer())
        return std::to_string(v.get<long long>());
    if (v.is_number())
        return v.dump();
    throw WebError("Niepoprawna odpowiedź serwisu WWW: pole nie jest wartością");
}

WebRow RowOf(const Json& object)
{
    if (!object.is_object())
        throw WebError("Niepoprawna odpowiedź serwisu WWW: wiersz nie jest obiektem");
    WebRow row;
    // The ordered JSON type keeps the fields as the site sent them; the plain one would sort them
    // by name.
    for (auto it = object.begin(); it != object.end(); ++it)
        row.fields.emplace_back(it.key(), FieldText(it.value()));
    return row;
}

WebTable TableOf(const Json& array)
{
    WebTable table;
    // A null list counts as an empty one; List and Download rely on this when the answer has no
    // rows.
    if (array.is_null())
        return table;
    if (!array.is_array())
        throw WebError("Niepoprawna odpowiedź serwisu WWW: lista nie jest tablicą");
    if (array.size() > kMaxRows)
        throw WebError("Odpowiedź serwisu WWW ma zbyt wiele wierszy");
    for (const Json& item : array)
    {
        table.rows.push_back(RowOf(item));
        for (const auto& [name, value] : table.rows.back().fields)
        {
            // Rows may carry different fields, so the columns are their union: rows with a, b and
            // then b, c give a, b, c. A row itself is not padded; WebRow::get answers empty for
            // what it lacks.
            bool known = false;
            for (const std::string& c : table.columns)
                known = known || c == name;
            if (!known)
                table.columns.push_back(name);
        }
    }
    return table;
}

Json ParseAnswer(const std::string& text)
{
    // Nesting is bounded before the value is built.
    Json::parser_callback_t depthGuard = [](int depth, Json::parse_event_t, Json&)
    {
        // WebError is not a Json::exception, so this message passes the catch below unchanged.
        if (depth > kMaxJsonDepth)
            throw WebError("Odpowiedź serwisu WWW jest zbyt zagnieżdżona");
        return true;
    };
    Json answer;
    try
    {
        answer = Json::parse(text, depthGuard);
    }
    catch (const Json::exception&)
    {
        throw WebError("Niepoprawna odpowiedź serwisu WWW");
    }
    if (!answer.is_object())
        throw WebError("Niepoprawna odpowiedź serwisu WWW");
    // The presence of the field alone marks a refusal, even under a 2xx status. Perform recognises
    // the message by its prefix, so the two texts must change together.
    if (auto e = answer.find("blad"); e != answer.end())
        throw WebError("Serwis WWW: " + FieldText(*e));
    return answer;
}
} // namespace

std::string WebRow::get(const std::string& name) const
{
    // The first field of that name wins; a missing field and an empty one look the same to the
    // caller.
    for (const auto& [n, v] : fields)
    {
        if (n == name)
            return v;
    }
    return {};
}

bool IsAllowedAddress(const std::string& address)
{
    const CurlApi& api = Curl();
    // The deleter's type comes from the libcurl header, but the function called is the one in the
    // loaded table.
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(api.curl_url(), api.curl_url_cleanup);
    if (!url || api.curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return false;
    char* scheme = nullptr;
    char* host = nullptr;
    bool allowed = false;
    if (api.curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        api.curl_url_get(url.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK)
    {
        const std::string s = scheme;
        allowed = s == "https" || (s == "http" && IsLoopback(host));
    }
    // Both strings belong to libcurl's allocator; one left null by a failed call is accepted by
    // curl_free.
    api.curl_free(scheme);
    api.curl_free(host);
    return allowed;
}

// Settings and stop flag are kept by reference and pointer, so both must outlive the object. The
// address is copied: a later change to it has no effect here, while a changed key or timeout does.
WebSite::WebSite(const WebSettings& settings, int site, const std::atomic<bool>* stop)
    : settings_(settings), stop_(stop)
{
    if (site != 1 && site != 2)
        throw WebError("Nieznany adres serwisu WWW");
    base_ = settings.address[site - 1];
    if (base_.empty())
        throw WebError("Nie ustawiono adresu serwisu WWW (" +
                       std::string(site == 2 ? "www_adres" : "www_adres1") + " w pliku szkola.ini)");
    if (!IsAllowedAddress(base_))
        throw WebError("Adres serwisu WWW musi zaczynać się od https://");
    if (base_.back() != '/')
        base_ += '/';
}

namespace
{
// One request: a POST of the body (nullptr: a GET), the answer's body of a
// 2xx status; a site's own refusal is named when it sent one.
std::string Perform(const WebSettings& settings, const std::string& url, const std::string* body,
                    const std::vector<std::string>& headerLines, const std::atomic<bool>* stop)
{
    const CurlApi& api = Curl();
    // Checked again here because file URLs and the e-register address do not come through the
    // WebSite constructor.
    if (!IsAllowedAddress(url))
        throw WebError("Adres serwisu WWW musi zaczynać się od https://");
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(api.curl_easy_init(), api.curl_easy_cleanup);
    if (!curl)
        throw WebError("Nie można połączyć się z serwisem WWW");
    Transfer transfer;
    transfer.stop = stop;
    struct curl_slist* headers = nullptr;
    for (const std::string& line : headerLines)
        headers = api.curl_slist_append(headers, line.c_str());
    // libcurl keeps only the pointer to the list, so it has to live until the transfer is over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, api.curl_slist_free_all);
    CURL* c = curl.get();
    api.curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    api.curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect would lead to an address that was not checked; a 302 therefore ends as an error
    // with its code.
    api.curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    api.curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    api.curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty())
        api.curl_easy_setopt(c, CURLOPT_CAINFO, settings.caFile.c_str());
    api.curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    api.curl_easy_setopt(c, CURLOPT_TIMEOUT, settings.timeoutSeconds > 0 ? settings.timeoutSeconds : 60L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    api.curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    api.curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    if (body)
    {
        // Makes the request a POST. The bytes are not copied, so the body must stay alive through
        // the perform call.
        api.curl_easy_setopt(c, CURLOPT_POSTFIELDS, body->c_str());
        api.curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
    }
    api.curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
    api.curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    // Without this libcurl never calls Progress and the stop flag would go unnoticed.
    api.curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    api.curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
    api.curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode rc = api.curl_easy_perform(c);
    // Must come before the tests of rc, where an oversized answer would appear as a general
    // connection error.
    if (transfer.tooLarge)
        throw WebError("Odpowiedź serwisu WWW jest zbyt duża");
    if (rc == CURLE_ABORTED_BY_CALLBACK)
        throw WebError("Przerwano na żądanie użytkownika");
    if (rc == CURLE_OPERATION_TIMEDOUT)
        throw WebError("Serwis WWW nie odpowiedział w wyznaczonym czasie");
    if (rc == CURLE_PEER_FAILED_VERIFICATION || rc == CURLE_SSL_CACERT_BADFILE ||
        rc == CURLE_SSL_CONNECT_ERROR)
        throw WebError("Nie można potwierdzić tożsamości serwisu WWW (certyfikat): " + CurlErrorText(rc));
    if (rc != CURLE_OK)
        throw WebError("Błąd połączenia z serwisem WWW: " + CurlErrorText(rc));
    long status = 0;
    api.curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
    {
        // Parsed only for the site's own message: a 403 with "blad" shows that text, while a 500
        // with an HTML page falls through to the bare code.
        try
        {
            ParseAnswer(transfer.body);
        }
        catch (const WebError& e)
        {
            if (std::string(e.what()).starts_with("Serwis WWW: "))
                throw;
        }
        throw WebError("Serwis WWW odpowiedział kodem " + std::to_string(status));
    }
    return std::move(transfer.body);
}

std::string WithSlash(std::string address)
{
    if (!address.empty() && address.back() != '/')
        address += '/';
    return address;
}
} // namespace

std::string WebSite::Post(const std::string& name, const std::string& body)
{
    return Perform(
        settings_, base_ + "api/" + name, &body,
        {"Content-Type: application/json; charset=utf-8", "Authorization: Bearer " + settings_.key}, stop_);
}

bool IsSiteFileUrl(const WebSettings& settings, const std::string& url)
{
    bool own = false;
    for (const std::string& address : settings.address)
    {
        const std::string site = WithSlash(address);
        own = own || (!address.empty() && url.starts_with(site) &&
                      url.find("/../", site.size() - 1) == std::string::npos);
    }
    return own;
}

std::string FetchSiteFile(const WebSettings& settings, const std::string& url, const std::atomic<bool>* stop)
{
    // Only a file of one of the school's own sites, never another address.
    if (!IsSiteFileUrl(settings, url))
        throw WebError("Adres pliku nie należy do serwisu WWW szkoły");
    // The key travels with this GET, so the address test has to precede it.
    return Perform(settings, url, nullptr, {"Authorization: Bearer " + settings.key}, stop);
}

long long CountRegisterGrades(const WebSettings& settings, const std::string& service,
                              const std::string& user, const std::string& password, long long registerId,
                              const std::atomic<bool>* stop)
{
    if (service.empty())
        throw WebError("Nie ustawiono adresu usługi dziennika elektronicznego");
    const Json request = {{"uzytkownik", user}, {"haslo", password}, {"id_dziennik", registerId}};
    // Invalid UTF-8 is replaced in the output instead of making dump throw.
    const std::string body = request.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The user and password go in the body; the site's access key is not sent to this service.
    const Json answer = ParseAnswer(Perform(settings, WithSlash(service) + "api/oceny_ilosc", &body,
                                            {"Content-Type: application/json; charset=utf-8"}, stop));
    const auto count = answer.find("ilosc_ocen");
    // A missing, fractional or negative count is an error, so it cannot be mistaken for zero
    // grades.
    if (count == answer.end() || !count->is_number_integer() || count->get<long long>() < 0)
        throw WebError("Niepoprawna odpowiedź usługi dziennika elektronicznego");
    return count->get<long long>();
}

WebTable WebSite::List(const std::string& city, int status, const std::string& from, const std::string& to)
{
    Json body = {{"miasto", city}, {"status", status}, {"data_start", from}, {"data_koniec", to}};
    const Json answer = ParseAnswer(Post("lista", body.dump(-1, ' ', false, Json::error_handler_t::replace)));
    return TableOf(answer.contains("wiersze") ? answer["wiersze"] : Json());
}

WebTable WebSite::Download(const std::string& kind, const std::string& from, const std::string& to)
{
    Json body = {{"rodzaj", kind}, {"data_start", from}, {"data_koniec", to}};
    const Json answer =
        ParseAnswer(Post("pobranie", body.dump(-1, ' ', false, Json::error_handler_t::replace)));
    return TableOf(answer.contains("wiersze") ? answer["wiersze"] : Json());
}

WebRecord WebSite::Details(long long id)
{
    Json body = {{"id", id}};
    const Json answer = ParseAnswer(Post("dane", body.dump()));
    // The record is required, whereas the two lists below are optional and stay empty when absent.
    if (!answer.contains("rekord"))
        throw WebError("Nie znaleziono zapisu na stronie WWW");
    WebRecord record;
    record.fields = RowOf(answer["rekord"]);
    if (answer.contains("formy_reklamy"))
        record.marketing = TableOf(answer["formy_reklamy"]);
    if (answer.contains("pliki"))
        record.files = TableOf(answer["pliki"]);
    return record;
}

void WebSite::ChangeStatus(long long id, int status, long long learnerId)
{
    Json body = {{"id", id}, {"status", status}, {"id_klient", learnerId}};
    const Json answer = ParseAnswer(Post("status_zmien", body.dump()));
    // An answer without "ok" counts as unconfirmed, just like an explicit false.
    if (!answer.value("ok", false))
        throw WebError("Serwis WWW nie potwierdził zmiany statusu");
}
} // namespace szk::engine::web
