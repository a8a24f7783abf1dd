#include "messaging/CurlLibrary.h"

namespace szk::engine
{

std::vector<LibraryEntryPoint> CurlApi::Entries()
{
    return {
        Entry(curl_global_init, "curl_global_init"),
        Entry(curl_easy_init, "curl_easy_init"),
        Entry(curl_easy_cleanup, "curl_easy_cleanup"),
        Entry(curl_easy_setopt, "curl_easy_setopt"),
        Entry(curl_easy_perform, "curl_easy_perform"),
        Entry(curl_easy_getinfo, "curl_easy_getinfo"),
        Entry(curl_easy_strerror, "curl_easy_strerror"),
        Entry(curl_slist_append, "curl_slist_append"),
        Entry(curl_slist_free_all, "curl_slist_free_all"),
        Entry(curl_mime_init, "curl_mime_init"),
        Entry(curl_mime_free, "curl_mime_free"),
        Entry(curl_mime_addpart, "curl_mime_addpart"),
        Entry(curl_mime_data, "curl_mime_data"),
        Entry(curl_mime_type, "curl_mime_type"),
        Entry(curl_mime_encoder, "curl_mime_encoder"),
        Entry(curl_mime_subparts, "curl_mime_subparts"),
        Entry(curl_mime_headers, "curl_mime_headers"),
        Entry(curl_url, "curl_url"),
        Entry(curl_url_cleanup, "curl_url_cleanup"),
        Entry(curl_url_set, "curl_url_set"),
        Entry(curl_url_get, "curl_url_get"),
        Entry(curl_free, "curl_free"),
    };
}

const CurlApi& CurlLibrary()
{
    const CurlApi& api = LibraryApi<CurlApi>();
    // Thread-safe since 7.84; the engine needs at least that version.
    static const bool initialised = api.curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    return api;
}

} // namespace szk::engine
