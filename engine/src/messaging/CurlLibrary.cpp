/*
 * Binds libcurl's functions at run time and turns its result codes into Polish messages. Entries
 * pairs each function pointer of CurlApi with its symbol name, and LibraryApi supplies the filled
 * table that CurlLibrary hands out. Callers should reach libcurl through CurlLibrary, since that
 * is where the global initialisation runs before the table is returned. CurlErrorText needs only
 * the code, so it works without the library being opened.
 */
#include "messaging/CurlLibrary.h"

namespace szk::engine
{

std::vector<LibraryEntryPoint> CurlApi::Entries()
{
    // Inside this member the bare names mean CurlApi's own fields, not the global functions of the
    // libcurl header. A function added to the struct needs a line here too, or its pointer stays
    // nullptr; the text must match the exported symbol exactly.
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
    // Must come before the static below, which calls through this table. If opening throws, the
    // static is not reached and a later call can still initialise.
    const CurlApi& api = LibraryApi<CurlApi>();
    // Thread-safe since 7.84; the engine needs at least that version.
    static const bool initialised = api.curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    return api;
}

std::string CurlErrorText(CURLcode code)
{
    // Codes are grouped where the user would read the same cause; the number is shown only for
    // codes not listed.
    switch (code)
    {
    case CURLE_OK:
        return {};
    case CURLE_UNSUPPORTED_PROTOCOL:
        return "nieobsługiwany protokół adresu";
    case CURLE_URL_MALFORMAT:
        return "niepoprawny adres";
    // The first means a feature left out when libcurl was built, the second an option it does not
    // know; either way the installed library falls short.
    case CURLE_NOT_BUILT_IN:
    case CURLE_UNKNOWN_OPTION:
        return "biblioteka przesyłania danych nie obsługuje wymaganej funkcji";
    case CURLE_COULDNT_RESOLVE_PROXY:
        return "nie znaleziono serwera pośredniczącego";
    case CURLE_COULDNT_RESOLVE_HOST:
        return "nie znaleziono serwera o tej nazwie";
    case CURLE_COULDNT_CONNECT:
        return "nie można nawiązać połączenia z serwerem";
    case CURLE_WEIRD_SERVER_REPLY:
        return "niezrozumiała odpowiedź serwera";
    case CURLE_REMOTE_ACCESS_DENIED:
        return "serwer odmówił dostępu";
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return "błąd protokołu HTTP/2";
    case CURLE_PARTIAL_FILE:
        return "odebrano niepełne dane";
    // libcurl gives this code for an HTTP status of 400 or above only when CURLOPT_FAILONERROR is
    // set; otherwise such a reply counts as a completed transfer.
    case CURLE_HTTP_RETURNED_ERROR:
        return "serwer zgłosił błąd";
    // Also the result when a write callback reports fewer bytes taken than it was given, so the
    // cause can lie in the receiving code, not on the disk.
    case CURLE_WRITE_ERROR:
        return "błąd zapisu odebranych danych";
    case CURLE_UPLOAD_FAILED:
        return "serwer nie przyjął wysyłanych danych";
    case CURLE_READ_ERROR:
        return "błąd odczytu wysyłanych danych";
    case CURLE_OUT_OF_MEMORY:
        return "brak pamięci";
    case CURLE_OPERATION_TIMEDOUT:
        return "serwer nie odpowiedział w wyznaczonym czasie";
    case CURLE_RANGE_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
        return "serwer przesłał dane w nieobsługiwanej postaci";
    case CURLE_SSL_CONNECT_ERROR:
        return "nie można nawiązać połączenia szyfrowanego (TLS)";
    // Comes from a callback that asked to stop, such as the progress callback returning nonzero,
    // so the text does not speak of a failure.
    case CURLE_ABORTED_BY_CALLBACK:
        return "przerwano na żądanie";
    case CURLE_TOO_MANY_REDIRECTS:
        return "zbyt wiele przekierowań";
    case CURLE_GOT_NOTHING:
        return "serwer zamknął połączenie bez odpowiedzi";
    case CURLE_SEND_ERROR:
        return "błąd wysyłania danych przez sieć";
    case CURLE_RECV_ERROR:
        return "błąd odbierania danych z sieci";
    // Concerns the client's own certificate; trouble with the server's certificate has separate
    // cases below.
    case CURLE_SSL_CERTPROBLEM:
        return "błąd certyfikatu tego komputera";
    case CURLE_SSL_CIPHER:
        return "nie można uzgodnić szyfrowania z serwerem";
    case CURLE_PEER_FAILED_VERIFICATION:
        return "nie potwierdzono certyfikatu serwera";
    case CURLE_SSL_CACERT_BADFILE:
        return "nie można odczytać pliku certyfikatów urzędów (CA)";
    case CURLE_SSL_ISSUER_ERROR:
        return "certyfikat serwera wystawił nieznany urząd";
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
        return "certyfikat serwera nie przeszedł sprawdzenia";
    case CURLE_FILESIZE_EXCEEDED:
        return "przekroczono dopuszczalny rozmiar danych";
    case CURLE_USE_SSL_FAILED:
        return "serwer nie obsługuje szyfrowania TLS";
    case CURLE_LOGIN_DENIED:
        return "serwer odrzucił nazwę użytkownika lub hasło";
    case CURLE_FAILED_INIT:
        return "nie można przygotować połączenia";
    // Keeps the number so an unlisted code can still be identified: a code of 99 would end in
    // "(kod 99)".
    default:
        return "błąd przesyłania danych (kod " + std::to_string(static_cast<int>(code)) + ")";
    }
}

} // namespace szk::engine
