// The URL transfer library (libcurl), opened when mail, an SMS gateway or the
// school's web site is first used: SMTP with SSL, STARTTLS and log-in, MIME
// bodies, HTTPS posts, the check of an address.
#pragma once

#include "core/LibraryLoader.h"

#include <curl/curl.h>

#include <string>

namespace szk::engine
{

struct CurlApi
{
    static constexpr const char* kFile = "libcurl.so.4";
    static constexpr const char* kDescription = "przesyłania danych (libcurl)";
    std::vector<LibraryEntryPoint> Entries();

    decltype(&::curl_global_init) curl_global_init = nullptr;
    decltype(&::curl_easy_init) curl_easy_init = nullptr;
    decltype(&::curl_easy_cleanup) curl_easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) curl_easy_setopt = nullptr;
    decltype(&::curl_easy_perform) curl_easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) curl_easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) curl_easy_strerror = nullptr;
    decltype(&::curl_slist_append) curl_slist_append = nullptr;
    decltype(&::curl_slist_free_all) curl_slist_free_all = nullptr;
    decltype(&::curl_mime_init) curl_mime_init = nullptr;
    decltype(&::curl_mime_free) curl_mime_free = nullptr;
    decltype(&::curl_mime_addpart) curl_mime_addpart = nullptr;
    decltype(&::curl_mime_data) curl_mime_data = nullptr;
    decltype(&::curl_mime_type) curl_mime_type = nullptr;
    decltype(&::curl_mime_encoder) curl_mime_encoder = nullptr;
    decltype(&::curl_mime_subparts) curl_mime_subparts = nullptr;
    decltype(&::curl_mime_headers) curl_mime_headers = nullptr;
    decltype(&::curl_url) curl_url = nullptr;
    decltype(&::curl_url_cleanup) curl_url_cleanup = nullptr;
    decltype(&::curl_url_set) curl_url_set = nullptr;
    decltype(&::curl_url_get) curl_url_get = nullptr;
    decltype(&::curl_free) curl_free = nullptr;
};

// The library's entry points, initialised once; throws EngineError when it
// cannot be opened.
const CurlApi& CurlLibrary();

// What went wrong in a transfer, in Polish, for the messages users read
// (libcurl's own texts are English); empty for CURLE_OK.
std::string CurlErrorText(CURLcode code);

} // namespace szk::engine
