// The program version record (WERSJA_DANE, WERSJA_USTAW) and the upload of
// a version package into the folder "WERSJE" of the server's file folder
// (PLIK AKCJA="ODBIERZ"). Publishing is for administrators; the package's
// signature is checked by the workstations before anything of it is used.
// SERWER_AKTUALIZUJ PLIK [PROGRAM]: a version package sent earlier into the
// server's file folder ("Wyślij plik") published from there as the program
// version the workstations are offered, the program and version read from
// the package's own header.
#include "core/Engine.h"
#include "core/FolderFiles.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <filesystem>

namespace szk::engine
{

namespace
{

constexpr std::size_t kMaxPackageBytes = 256u * 1024u * 1024u;

// A file name of the version folder: letters, digits, "._-", no leading dot.
bool BareFileName(std::string_view name)
{
    if (name.empty() || name.size() > 200 || name.front() == '.')
        return false;
    for (char c : name)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

// A version: numbers of digits joined by single dots ("4.86"), no sign.
bool VersionSymbol(std::string_view symbol)
{
    if (symbol.empty() || symbol.size() > 64 || symbol.front() == '.' || symbol.back() == '.')
        return false;
    for (std::size_t i = 0; i < symbol.size(); ++i)
    {
        const char c = symbol[i];
        if (c == '.' ? symbol[i - 1] == '.' : (c < '0' || c > '9'))
            return false;
    }
    return true;
}

void RequirePublisher(Context& ctx)
{
    if (!IsAdministrator(ctx.session()))
        throw EngineError(kMsgNoRight);
}

// WERSJA_DANE PROGRAM: SYMBOL and PLIK, both empty for a program without a
// valid record (no version is offered then).
Answer WersjaDane(Context& ctx, const Request& req)
{
    const std::string program = req.attr("PROGRAM");
    Query q(ctx, "SELECT SYMBOL, PLIK FROM WERSJA WHERE PROGRAM = ?");
    q.bind(1, program);
    Fields fields{{"PROGRAM", program}, {"SYMBOL", ""}, {"PLIK", ""}};
    if (q.step() && VersionSymbol(q.text("SYMBOL")))
    {
        fields[1].second = q.text("SYMBOL");
        fields[2].second = q.text("PLIK");
    }
    return Answer::Record(fields, "WERSJA");
}

// WERSJA_USTAW PROGRAM SYMBOL PLIK: the file must be in the version folder.
Answer WersjaUstaw(Context& ctx, const Request& req)
{
    RequirePublisher(ctx);
    const std::string program = req.attr("PROGRAM");
    const std::string symbol = req.attr("SYMBOL");
    const std::string file = req.attr("PLIK");
    if (program.empty() || symbol.empty())
        throw EngineError("Wprowadź oznaczenie wersji");
    if (!VersionSymbol(symbol))
        throw EngineError("Oznaczenie wersji może zawierać tylko cyfry i pojedyncze kropki między nimi");
    if (!BareFileName(file))
        throw EngineError("Niepoprawna nazwa pliku wersji");
    const std::string folder = ctx.engine().filesFolder();
    if (folder.empty() || !OpenFolderFile(folder, {kVersionFolder, file}).valid())
        throw EngineError("Nie znaleziono pliku na serwerze");
    Query q(ctx, "INSERT INTO WERSJA (PROGRAM, SYMBOL, PLIK) VALUES (?, ?, ?) "
                 "ON CONFLICT (PROGRAM) DO UPDATE SET SYMBOL = excluded.SYMBOL, PLIK = excluded.PLIK");
    q.bind(1, program).bind(2, symbol).bind(3, file).exec();
    return Answer::Ok();
}

// PLIK AKCJA="ODBIERZ" PLIK_KLIENT PLIK_SERWER: a program version
// ("WERSJE\name", by an administrator) or a file sent to the server's file
// folder ("Wyślij plik": a bare name, no hidden one).
Answer PlikOdbierz(Context& ctx, const Request& req)
{
    const std::vector<std::string> parts = RelativeParts(req.attr("PLIK_SERWER"));
    const bool version = parts.size() == 2 && parts[0] == kVersionFolder && BareFileName(parts[1]);
    if (!version && (parts.size() != 1 || !BareFileName(parts[0])))
        throw EngineError("Niepoprawna nazwa pliku na serwerze");
    if (version)
        RequirePublisher(ctx);
    else
        RequireOperatorRight(ctx, kRightSendFile);
    const std::string folder = ctx.engine().filesFolder();
    if (folder.empty())
        throw EngineError(kMsgNoFilesFolder);
    FileDescriptor source = OpenInputFile(req.attr("PLIK_KLIENT"));
    std::string bytes;
    if (!source.valid() || !ReadWhole(source.get(), kMaxPackageBytes, bytes))
        throw EngineError("Nie można odczytać pliku " + req.attr("PLIK_KLIENT"));
    std::error_code error;
    const std::filesystem::path target =
        version ? std::filesystem::path(folder) / kVersionFolder : std::filesystem::path(folder);
    std::filesystem::create_directories(target, error);
    std::vector<FileIdentity> untouchable = EngineOwnFiles(ctx.engine().currentPath());
    untouchable.push_back(IdentityOf(source.get()));
    WriteFileInPlace((target / parts.back()).string(), bytes, untouchable);
    return Answer::Ok();
}

constexpr std::string_view kPackageMagic = "SZKPKG1\n";
constexpr std::size_t kPackageSignatureBytes = 64;

// One "NAME value" line of a package header at `at`.
bool PackageLine(std::string_view bytes, std::size_t& at, std::string_view name, std::string& value)
{
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos || end - at > 200 ||
        bytes.substr(at, name.size() + 1) != std::string(name) + " ")
        return false;
    value = std::string(bytes.substr(at + name.size() + 1, end - at - name.size() - 1));
    at = end + 1;
    return !value.empty();
}

Answer SerwerAktualizuj(Context& ctx, const Request& req)
{
    RequirePublisher(ctx);
    const std::string name = req.attr("PLIK");
    if (!BareFileName(name))
        throw EngineError("Podaj samą nazwę pliku wysłanego na serwer (bez folderów)");
    const std::string folder = ctx.engine().filesFolder();
    if (folder.empty())
        throw EngineError(kMsgNoFilesFolder);
    FileDescriptor source = OpenFolderFile(folder, {name});
    if (!source.valid())
        throw EngineError("Nie znaleziono pliku " + name +
                          " na serwerze (plik należy najpierw wysłać poleceniem \"Wyślij plik\")");
    std::string bytes;
    if (!ReadWhole(source.get(), kMaxPackageBytes, bytes))
        throw EngineError("Plik " + name + " jest zbyt duży na pakiet wersji programu (limit " +
                          std::to_string(kMaxPackageBytes >> 20) + " MB)");
    std::size_t at = kPackageMagic.size();
    std::string program, symbol;
    if (bytes.size() < kPackageMagic.size() + kPackageSignatureBytes || !bytes.starts_with(kPackageMagic) ||
        !PackageLine(bytes, at, "PROGRAM", program) || !PackageLine(bytes, at, "WERSJA", symbol) ||
        at + kPackageSignatureBytes >= bytes.size() || bytes[at] != '\n' || !BareFileName(program))
        throw EngineError("Plik " + name + " nie jest pakietem wersji programu");
    if (!VersionSymbol(symbol))
        throw EngineError("Pakiet ma niepoprawne oznaczenie wersji: " + symbol);
    if (req.has("PROGRAM") && req.attr("PROGRAM") != program)
        throw EngineError("Pakiet jest przeznaczony dla innego programu");
    std::error_code error;
    const std::filesystem::path target = std::filesystem::path(folder) / kVersionFolder;
    std::filesystem::create_directories(target, error);
    std::vector<FileIdentity> untouchable = EngineOwnFiles(ctx.engine().currentPath());
    untouchable.push_back(IdentityOf(source.get()));
    WriteFileInPlace((target / name).string(), bytes, untouchable);
    Query q(ctx, "INSERT INTO WERSJA (PROGRAM, SYMBOL, PLIK) VALUES (?, ?, ?) "
                 "ON CONFLICT (PROGRAM) DO UPDATE SET SYMBOL = excluded.SYMBOL, PLIK = excluded.PLIK");
    q.bind(1, program).bind(2, symbol).bind(3, name).exec();
    return Answer::Ok().withDesc("Opublikowano wersję " + symbol + " programu z pliku " + name);
}

const Handler kHandlers[] = {
    {"WERSJA_DANE", nullptr, &WersjaDane, kRead | AnyOperator()},
    {"WERSJA_USTAW", nullptr, &WersjaUstaw, kWrite | RightOf(kRightSendVersion)},
    {"PLIK", "ODBIERZ", &PlikOdbierz, kWrite | kOneWriter | RightOf(kRightSendVersion, kRightSendFile)},
    {"SERWER_AKTUALIZUJ", nullptr, &SerwerAktualizuj, kWrite | kOneWriter | AdminOnly()},
};

// Before the plain record query of the version table.
const Registrar kRegistrar(kHandlers, 2);

} // namespace

} // namespace szk::engine
