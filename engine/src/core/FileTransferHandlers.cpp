// PLIK AKCJA="WYSLIJ": a file of the server's file folder (the folder
// "pliki" beside a database file; the folder configured for a server
// database) delivered into a file the client made for it.
// The server name is opened from the folder's descriptor, part by part,
// without following a link (either separator; no "..", no absolute path),
// and must be a regular file; the target must be an existing regular file
// of one link in the system's temporary folder, neither the database's nor
// the engine's own file nor the source, and is replaced as a whole, so an
// operator cannot have the engine write anywhere else and a refusal leaves
// it as it was. Under rights control a file is fetched by "Pobierz plik"'s
// right, but for what every workstation fetches on its own: the program
// version the server offers and the pictures of a report.
#include "core/Engine.h"
#include "core/FolderFiles.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <algorithm>
#include <cctype>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgNoServerFile = "Nie znaleziono pliku na serwerze";
constexpr const char* kMsgNotCopied = "Nie można przesłać pliku";
constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

// The kinds of pictures a report shows.
constexpr std::string_view kPictureExtensions[] = {"jpg", "jpeg", "png", "gif", "bmp", "tif", "tiff", "pcx"};

bool IsPicture(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(std::begin(kPictureExtensions), std::end(kPictureExtensions), extension) !=
           std::end(kPictureExtensions);
}

bool IsOfferedVersion(Context& ctx, const std::vector<std::string>& parts)
{
    if (parts.size() != 2 || parts[0] != kVersionFolder)
        return false;
    Query q(ctx, "SELECT 1 FROM WERSJA WHERE PLIK = ?");
    q.bind(1, parts[1]);
    return q.step();
}

void RequireFetch(Context& ctx, const std::vector<std::string>& parts)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx) || IsOfferedVersion(ctx, parts) ||
        (!parts.empty() && IsPicture(parts.back())))
        return;
    RequireOperatorRight(ctx, kRightFetchFile);
}

// PLIK AKCJA="WYSLIJ" PLIK_KLIENT PLIK_SERWER.
Answer PlikWyslij(Context& ctx, const Request& req)
{
    const std::string folder = ctx.engine().filesFolder();
    if (folder.empty())
        throw EngineError(kMsgNoFilesFolder);
    const std::vector<std::string> parts = RelativeParts(req.attr("PLIK_SERWER"));
    // Hidden files (the installation's key of the stored passwords) stay on the server.
    for (const std::string& part : parts)
        if (part.starts_with('.'))
            throw EngineError(kMsgNoServerFile);
    RequireFetch(ctx, parts);
    FileDescriptor source = OpenFolderFile(folder, parts);
    if (!source.valid())
        throw EngineError(kMsgNoServerFile);
    std::string bytes;
    if (!ReadWhole(source.get(), kMaxFileBytes, bytes))
        throw EngineError(kMsgNotCopied);
    std::vector<FileIdentity> untouchable = EngineOwnFiles(ctx.engine().currentPath());
    untouchable.push_back(IdentityOf(source.get()));
    ReplaceTemporaryFile(req.attr("PLIK_KLIENT"), bytes, untouchable);
    return Answer::Ok();
}

const Handler kFileTransferHandlers[] = {
    {"PLIK", "WYSLIJ", &PlikWyslij, kWrite | kOneWriter | AnyOperator()},
};

const Registrar kFileTransferRegistrar(kFileTransferHandlers);

} // namespace

} // namespace szk::engine
