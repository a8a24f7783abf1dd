// PLIK AKCJA="WYSLIJ": a file of the server's file folder (the folder
// "pliki" beside a database file; the folder configured for a server
// database) delivered into a file the client made for it.
// The server name is resolved inside that folder only (either separator; no
// "..", no absolute path, no link); the target must be an existing regular
// file in the system's temporary folder, so an operator cannot have the
// engine write anywhere else.
#include "Engine.h"
#include "HandlerSupport.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgNoServerFile = "Nie znaleziono pliku na serwerze";
constexpr const char* kMsgNoFolder = "Nie skonfigurowano folderu plików serwera";
constexpr const char* kMsgBadClientFile = "Niedozwolone miejsce zapisu pliku";
constexpr const char* kMsgNotCopied = "Nie można przesłać pliku";
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

bool IsPlainFile(const std::string& path)
{
    struct stat st
    {
    };
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The server file's path inside the folder, or empty when the name leaves it.
std::string ServerFile(Context& ctx, std::string name)
{
    for (char& c : name)
        if (c == '\\')
            c = '/';
    if (name.empty() || name.front() == '/')
        return {};
    std::filesystem::path relative;
    std::stringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/'))
    {
        if (part == "..")
            return {};
        if (part.empty() || part == ".")
            continue;
        relative /= part;
    }
    if (relative.empty())
        return {};
    const std::string configured = ctx.engine().filesFolder();
    if (configured.empty())
        return {};
    const std::filesystem::path folder(configured);
    // No component of the way may be a link out of the folder.
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(folder / relative, ec);
    const std::filesystem::path base = std::filesystem::canonical(folder, ec);
    if (real.empty() || base.empty())
        return {};
    const std::string r = real.string(), b = base.string() + "/";
    return r.compare(0, b.size(), b) == 0 && IsPlainFile(r) ? r : std::string();
}

bool AllowedTarget(const std::string& target)
{
    if (target.empty() || target.front() != '/' || !IsPlainFile(target))
        return false;
    std::error_code ec;
    const std::string temp =
        std::filesystem::canonical(std::filesystem::temp_directory_path(ec), ec).string();
    const std::string real = std::filesystem::canonical(target, ec).string();
    return !temp.empty() && real.compare(0, temp.size() + 1, temp + "/") == 0;
}

// PLIK AKCJA="WYSLIJ" PLIK_KLIENT PLIK_SERWER.
Answer PlikWyslij(Context& ctx, const Request& req)
{
    if (ctx.engine().filesFolder().empty())
        throw EngineError(kMsgNoFolder);
    const std::string source = ServerFile(ctx, req.attr("PLIK_SERWER"));
    std::error_code ec;
    if (source.empty() || std::filesystem::file_size(source, ec) > kMaxFileBytes || ec)
        throw EngineError(kMsgNoServerFile);
    const std::string target = req.attr("PLIK_KLIENT");
    if (!AllowedTarget(target))
        throw EngineError(kMsgBadClientFile);
    std::ifstream in(source, std::ios::binary);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    if (!in || !out)
        throw EngineError(kMsgNotCopied);
    return Answer::Ok();
}

const Handler kFileTransferHandlers[] = {
    {"PLIK", "WYSLIJ", &PlikWyslij, kWrite},
};

const Registrar kFileTransferRegistrar(kFileTransferHandlers);

} // namespace

} // namespace szk::engine
