// The second engine library (libszkengine2.so): the school's web site for
// the client, through the same two entry points as the data engine.
//
// Akcja runs one command text (windows-1250) and answers an envelope:
//   USTAWIENIA_WWW ADRES_1 ADRES_2 KLUCZ CA LIMIT_CZASU  the sites of this run
//   LISTA MIASTO STATUS_ID DATA_START DATA_KONIEC SRW_ADRES  enrolments (table)
//   DANE ID SRW_ADRES        one enrolment (record, FORMY_REKLAMY, FILES)
//   STATUS_ZMIEN ID STATUS ID_VEXON SRW_ADRES  a status change on the site
//   GET_URL URL PLIK         a file of the site into a new file of a private folder
//                            (one that exists is refused)
//   DZN_OCENY_ILOSC USLUGA UZYTKOWNIK HASLO ID_DZIENNIK  the e-register's
//                            count of a register list's grades (ILOSC_OCEN)
// InformacjaZwrotna answers the running command's progress; "STOP" ends
// its transfer.
#include "../include/EngineApi.h"
#include "web/WebSite.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <map>
#include <mutex>
#include <pugixml.hpp>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
using szk::engine::web::WebError;
using szk::engine::web::WebRecord;
using szk::engine::web::WebSettings;
using szk::engine::web::WebSite;
using szk::engine::web::WebTable;

std::mutex settingsMutex;
WebSettings settings;
std::atomic<bool> stopRequested{false};
std::mutex progressMutex;
std::string progressText;

std::string Convert(const std::string& text, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return text;
    std::string out;
    out.reserve(text.size() * 2);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char buffer[1024];
    while (inLeft > 0)
    {
        char* o = buffer;
        size_t oLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buffer, o - buffer);
        if (rc == static_cast<size_t>(-1) && errno != E2BIG)
        {
            // A byte or character without its counterpart becomes '?'.
            out += '?';
            if (errno == EINVAL)
                break;
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

std::string ToUtf8(const std::string& cp1250)
{
    return Convert(cp1250, "UTF-8", "WINDOWS-1250");
}

std::string ToCp1250(const std::string& utf8)
{
    return Convert(utf8, "WINDOWS-1250", "UTF-8");
}

void AppendEscaped(std::string& out, const std::string& text)
{
    for (char c : text)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Control characters have no place in the answer's text.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                out += ' ';
            else
                out += c;
        }
    }
}

// An element name from a field name: characters outside a plain name become '_'.
std::string ElementName(const std::string& name)
{
    std::string out;
    for (char c : name)
    {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
                           (!out.empty() && ((c >= '0' && c <= '9') || c == '-' || c == '.'));
        out += plain ? c : '_';
    }
    return out.empty() ? "_" : out;
}

std::string Envelope(const std::string& rest)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1250\"?><RESULT><HEADER><STATUS>OK</STATUS></HEADER>" +
           rest + "</RESULT>";
}

std::string ErrorEnvelope(const std::string& desc)
{
    std::string out =
        "<?xml version=\"1.0\" encoding=\"windows-1250\"?><RESULT><HEADER><STATUS>ERR</STATUS><DESC>";
    AppendEscaped(out, desc);
    return out + "</DESC></HEADER></RESULT>";
}

// The table answer's inner text: PAR, DESC and TABLE.
std::string TableText(const WebTable& table)
{
    std::string out = "<PAR ROWS=\"" + std::to_string(table.rows.size()) + "\" COLS=\"" +
                      std::to_string(table.columns.size()) + "\"/><DESC>";
    for (const std::string& c : table.columns)
    {
        out += "<td type=\"1\">";
        AppendEscaped(out, c);
        out += "</td>";
    }
    out += "</DESC><TABLE>";
    for (const auto& row : table.rows)
    {
        out += "<tr>";
        for (const std::string& c : table.columns)
        {
            out += "<td>";
            AppendEscaped(out, row.get(c));
            out += "</td>";
        }
        out += "</tr>";
    }
    return out + "</TABLE>";
}

// The site names the candidate's address by its own fields; the learner's
// window reads the person's address fields.
constexpr std::pair<const char*, const char*> kAddressFields[] = {
    {"ULICA", "A_ULICA"}, {"KOD_POCZTOWY", "A_KOD"}, {"MIEJSCOWOSC", "A_MIEJSCOWOSC"}};

std::string RecordText(const WebRecord& record)
{
    std::string out = "<DATA><REKORD>";
    const auto append = [&out](const std::string& name, const std::string& value)
    {
        const std::string element = ElementName(name);
        out += "<" + element + ">";
        AppendEscaped(out, value);
        out += "</" + element + ">";
    };
    for (const auto& [name, value] : record.fields.fields)
        append(name, value);
    for (const auto& [site, person] : kAddressFields)
    {
        const std::string value = record.fields.get(site);
        const bool named = std::any_of(record.fields.fields.begin(), record.fields.fields.end(),
                                       [&](const auto& field) { return field.first == person; });
        if (!value.empty() && !named)
            append(person, value);
    }
    out += "</REKORD>";
    if (!record.marketing.rows.empty())
        out += "<FORMY_REKLAMY>" + TableText(record.marketing) + "</FORMY_REKLAMY>";
    if (!record.files.rows.empty())
        out += "<FILES>" + TableText(record.files) + "</FILES>";
    return out + "</DATA>";
}

void SetProgress(const std::string& text)
{
    std::lock_guard<std::mutex> lock(progressMutex);
    progressText = text;
}

constexpr std::size_t kMaxDictionaries = 64;
constexpr std::size_t kMaxDictionaryValues = 10000;
std::map<std::string, std::vector<std::pair<std::string, std::string>>> dictionaries;

// A file the client names for a download: an absolute path without ".."
// in a folder of this user's that no one else may write into.
bool IsPrivateFilePath(const std::string& path)
{
    if (path.empty() || path.front() != '/' || path.back() == '/' || path.find("/../") != std::string::npos ||
        path.find("/./") != std::string::npos || path.find('\0') != std::string::npos)
        return false;
    const std::string folder = path.substr(0, path.rfind('/'));
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name == "." || name == ".." || folder.empty())
        return false;
    struct stat info
    {
    };
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The bytes into a new file (never over one that exists nor through a
// link), removed when the write failed.
void WriteNewFile(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST)
        throw WebError("Plik docelowy już istnieje: pobrany plik zapisuje się tylko do nowego pliku");
    if (fd < 0)
        throw WebError("Nie można zapisać pobranego pliku");
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    const bool closed = ::close(fd) == 0;
    if (done != bytes.size() || !closed)
    {
        ::unlink(path.c_str());
        throw WebError("Nie można zapisać pobranego pliku");
    }
}

int SiteOf(const pugi::xml_node& root)
{
    return root.attribute("SRW_ADRES").as_int(0);
}

std::string Run(const std::string& request)
{
    // "<@_CMD>" and the declaration may stand before the root element.
    std::string text = ToUtf8(request);
    if (text.starts_with("<@_CMD>"))
        text.erase(0, 7);
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8))
        return ErrorEnvelope("Niepoprawne polecenie");
    const pugi::xml_node root = doc.document_element();
    const std::string name = root.name();
    if (name == "USTAWIENIA_WWW")
    {
        std::lock_guard<std::mutex> lock(settingsMutex);
        settings.address[0] = root.attribute("ADRES_1").as_string();
        settings.address[1] = root.attribute("ADRES_2").as_string();
        settings.key = root.attribute("KLUCZ").as_string();
        settings.caFile = root.attribute("CA").as_string();
        const long limit = root.attribute("LIMIT_CZASU").as_int(60);
        settings.timeoutSeconds = limit > 0 && limit <= 600 ? limit : 60;
        return Envelope("");
    }
    if (name == "LISTA_PARAMETROW")
    {
        // The program's dictionaries (id and caption of each value), kept for
        // the values the site sends by caption.
        std::vector<std::pair<std::string, std::string>> values;
        for (const pugi::xml_node par : root.children("PAR"))
        {
            if (values.size() >= kMaxDictionaryValues)
                return ErrorEnvelope("Zbyt wiele pozycji słownika");
            values.emplace_back(par.attribute("ID").as_string(), par.attribute("WARTOSC").as_string());
        }
        std::lock_guard<std::mutex> lock(settingsMutex);
        if (dictionaries.size() >= kMaxDictionaries &&
            !dictionaries.contains(root.attribute("TYP").as_string()))
            return ErrorEnvelope("Zbyt wiele słowników");
        dictionaries[root.attribute("TYP").as_string()] = std::move(values);
        return Envelope("");
    }
    if (name == "GET_URL" || name == "DZN_OCENY_ILOSC")
    {
        WebSettings current;
        {
            std::lock_guard<std::mutex> lock(settingsMutex);
            current = settings;
        }
        stopRequested = false;
        if (name == "GET_URL")
        {
            SetProgress("Pobieranie pliku ze strony WWW");
            const std::string path = root.attribute("PLIK").as_string();
            if (!IsPrivateFilePath(path))
                return ErrorEnvelope("Niepoprawna nazwa pliku docelowego");
            WriteNewFile(path, szk::engine::web::FetchSiteFile(current, root.attribute("URL").as_string(),
                                                               &stopRequested));
            return Envelope("");
        }
        SetProgress("Sprawdzanie ocen w dzienniku elektronicznym");
        const long long count = szk::engine::web::CountRegisterGrades(
            current, root.attribute("USLUGA").as_string(), root.attribute("UZYTKOWNIK").as_string(),
            root.attribute("HASLO").as_string(), root.attribute("ID_DZIENNIK").as_llong(0), &stopRequested);
        return Envelope("<DATA><REKORD><ILOSC_OCEN>" + std::to_string(count) +
                        "</ILOSC_OCEN></REKORD></DATA>");
    }
    if (name != "LISTA" && name != "DANE" && name != "STATUS_ZMIEN")
        return ErrorEnvelope("Nieznane polecenie: " + name);
    WebSettings current;
    {
        std::lock_guard<std::mutex> lock(settingsMutex);
        current = settings;
    }
    stopRequested = false;
    WebSite site(current, SiteOf(root), &stopRequested);
    if (name == "LISTA")
    {
        SetProgress("Pobieranie listy zapisów ze strony WWW");
        const WebTable table =
            site.List(root.attribute("MIASTO").as_string(), root.attribute("STATUS_ID").as_int(0),
                      root.attribute("DATA_START").as_string(), root.attribute("DATA_KONIEC").as_string());
        return Envelope("<DATA>" + TableText(table) + "</DATA>");
    }
    if (name == "DANE")
    {
        const long long id = root.attribute("ID").as_llong(0);
        if (id <= 0)
            return ErrorEnvelope("Nie wybrano zapisu");
        SetProgress("Pobieranie danych zapisu ze strony WWW");
        return Envelope(RecordText(site.Details(id)));
    }
    if (name == "STATUS_ZMIEN")
    {
        const long long id = root.attribute("ID").as_llong(0);
        if (id <= 0)
            return ErrorEnvelope("Nie wybrano zapisu");
        site.ChangeStatus(id, root.attribute("STATUS").as_int(0), root.attribute("ID_VEXON").as_llong(0));
        return Envelope("");
    }
    return ErrorEnvelope("Nieznane polecenie: " + name);
}

thread_local std::string commandAnswer;
thread_local std::string progressAnswer;
} // namespace

extern "C" SZK_ENGINE_EXPORT const char* Akcja(const char* request)
{
    try
    {
        commandAnswer = ToCp1250(Run(request ? request : ""));
    }
    catch (const WebError& e)
    {
        commandAnswer = ToCp1250(ErrorEnvelope(e.what()));
    }
    catch (const std::exception&)
    {
        commandAnswer = ToCp1250(ErrorEnvelope("Błąd modułu serwisu WWW"));
    }
    SetProgress("");
    return commandAnswer.c_str();
}

extern "C" SZK_ENGINE_EXPORT const char* InformacjaZwrotna(const char* stop)
{
    if (stop && std::string(stop) == "STOP")
        stopRequested = true;
    std::lock_guard<std::mutex> lock(progressMutex);
    progressAnswer = ToCp1250(progressText);
    return progressAnswer.c_str();
}
