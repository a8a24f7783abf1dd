// The school's web site, reached over HTTPS (libcurl, the certificate
// verified; plain http only to this machine) in the JSON protocol of
// engine/doc/web.md. Texts in and out are UTF-8.
#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace szk::engine::web
{
// A refusal or failure worded for the operator.
class WebError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct WebSettings
{
    std::string address[2]; // site 1 (the old version) and site 2 (the current one)
    std::string key;        // the access key, sent as a bearer token
    std::string caFile;     // empty: the system's certificates
    long timeoutSeconds = 60;
    // The longest delivery of one SMS send (all its recipients).
    long smsSendSeconds = 300;
};

inline constexpr std::size_t kMaxAnswerBytes = 16u << 20;
inline constexpr int kMaxJsonDepth = 16;
inline constexpr std::size_t kMaxRows = 200000;

// One row of an answer: field names in the site's order with their texts.
struct WebRow
{
    std::vector<std::pair<std::string, std::string>> fields;
    std::string get(const std::string& name) const;
};

struct WebTable
{
    std::vector<std::string> columns; // in first-seen order
    std::vector<WebRow> rows;
};

struct WebRecord
{
    WebRow fields;
    WebTable marketing; // FORMY_REKLAMY
    WebTable files;     // FILES
};

// True when the address may be asked: https, or http to this machine.
bool IsAllowedAddress(const std::string& address);

class WebSite
{
public:
    // site: 1 or 2; an unset address is refused here.
    WebSite(const WebSettings& settings, int site, const std::atomic<bool>* stop = nullptr);

    // The enrolments of a city, status and range of days ("YYYY-MM-DD", empty: open).
    WebTable List(const std::string& city, int status, const std::string& from, const std::string& to);
    // One enrolment's details.
    WebRecord Details(long long id);
    // The records (kind "zapisy" or "kontakty") left on the site in a range of days.
    WebTable Download(const std::string& kind, const std::string& from, const std::string& to);
    // A status change of one enrolment, with the learner it became (0: none).
    void ChangeStatus(long long id, int status, long long learnerId);

    // The body of a POST to the address's "api/<name>" (for the tests).
    std::string Post(const std::string& name, const std::string& body);

private:
    const WebSettings& settings_;
    std::string base_;
    const std::atomic<bool>* stop_;
};
// True when the URL names a file of one of the school's sites: it begins
// with a set site address and holds no "/../" after it.
bool IsSiteFileUrl(const WebSettings& settings, const std::string& url);
// A file of one of the school's sites (the URL must begin with a site's
// address), its bytes bounded as any answer.
std::string FetchSiteFile(const WebSettings& settings, const std::string& url,
                          const std::atomic<bool>* stop = nullptr);
// The number of grades the web e-register keeps for a register list, asked
// of its service (an address of its own, the same transport rules).
long long CountRegisterGrades(const WebSettings& settings, const std::string& service,
                              const std::string& user, const std::string& password, long long registerId,
                              const std::atomic<bool>* stop = nullptr);
} // namespace szk::engine::web
