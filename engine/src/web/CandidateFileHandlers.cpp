// The files a candidate sent with a web enrolment, linked to the learner the
// adult-learner window's transaction creates: PLIKI_POLACZENIE with one
// DODAJ ID_ELEMENT2 (the site's file id) TYP="8" OPIS (the file's URL) per
// file, kept as links of kind 8 (what the documents panel lists for the
// learner). Each URL must name a file of one of the school's sites.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "web/SiteSettings.h"

#include <set>

namespace szk::engine
{
namespace
{
constexpr std::int64_t kSentFilesLink = 8;
constexpr std::size_t kMostFiles = 100;
constexpr std::size_t kLongestUrl = 2000;

constexpr const char* kMsgNoClient = "Nie znaleziono osoby, do której należą przesłane pliki";
constexpr const char* kMsgTooMany = "Zbyt wiele przesłanych plików";
constexpr const char* kMsgBadFile = "Niepoprawny opis przesłanego pliku";
constexpr const char* kMsgRepeated = "Plik został podany więcej niż raz";
constexpr const char* kMsgForeignUrl = "Adres pliku nie należy do serwisu WWW szkoły";

// PLIKI_POLACZENIE [ID_KLIENT]: ID_KLIENT 0 or missing is the client written
// earlier in the transaction.
Answer LinkFiles(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightCandidateFiles);
    const std::int64_t client = ctx.resolveId(req, "ID_KLIENT");
    Query person(ctx, "SELECT 1 FROM KLIENT WHERE ID_KLIENT = ?");
    person.bind(1, client);
    if (client <= 0 || !person.step())
        throw EngineError(kMsgNoClient);
    const std::vector<Request> files = req.children();
    if (files.size() > kMostFiles)
        throw EngineError(kMsgTooMany);
    const web::WebSettings site = web::CurrentSiteSettings();
    std::set<std::int64_t> seen;
    for (const Request& file : files)
    {
        std::int64_t id = 0;
        const std::string url = file.attr("OPIS");
        if (file.name() != "DODAJ" || !ParseStrictInteger(file.attr("ID_ELEMENT2"), id) || id <= 0 ||
            file.attr("TYP") != std::to_string(kSentFilesLink) || url.empty() || url.size() > kLongestUrl)
            throw EngineError(kMsgBadFile);
        if (!seen.insert(id).second)
            throw EngineError(kMsgRepeated);
        if (!web::IsSiteFileUrl(site, url))
            throw EngineError(kMsgForeignUrl);
        Query add(ctx,
                  "INSERT INTO POLACZENIE (TYP, ID_ELEMENT1, ID_ELEMENT2, OPIS, STATUS) VALUES (?, ?, ?, "
                  "?, 1)");
        add.bind(1, kSentFilesLink).bind(2, client).bind(3, id).bind(4, url).exec();
    }
    return Answer::Ok();
}

const Handler kHandlers[] = {
    {"PLIKI_POLACZENIE", nullptr, &LinkFiles,
     kWrite | RightOf(kRightPupilNewMenu, kRightPupilNew, kRightWebImport, kRightWebImportOld)},
};

const Registrar kRegistrar(kHandlers, 0);
} // namespace
} // namespace szk::engine
