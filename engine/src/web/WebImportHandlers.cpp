// A web enrolment turned into a learner: ZAPIS_WWW inside the adult-learner
// window's transaction keeps the link of the site's enrolment to the new
// client, once per enrolment of a site, and the site is told after the
// commit that the enrolment was taken in (web/SiteStatusOutbox.h).
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"
#include "web/SiteStatusOutbox.h"

namespace szk::engine
{
namespace
{
constexpr const char* kMsgAlreadyImported = "Ten zapis ze strony WWW został już przyjęty jako słuchacz";
constexpr const char* kMsgNoWebId = "Nie podano numeru zapisu ze strony WWW";
constexpr const char* kMsgBadSite = "Nieznany adres serwisu WWW";
constexpr const char* kMsgNoClient = "Nie znaleziono osoby zapisu";

// ZAPIS_WWW ID_ZAPIS [SRW_ADRES] [ID_KLIENT] NAZWISKO IMIE E_MAIL TELEFON1
// TELEFON2 KIERUNEK MIASTO: ID_KLIENT 0 or missing is the client written
// earlier in the transaction.
Answer ZapisWww(Context& ctx, const Request& req)
{
    const std::int64_t webId = req.attrInt("ID_ZAPIS", 0);
    if (webId <= 0)
        throw EngineError(kMsgNoWebId);
    const std::int64_t site = req.attrInt("SRW_ADRES", 2);
    if (site != 1 && site != 2)
        throw EngineError(kMsgBadSite);
    const std::int64_t client = ctx.resolveId(req, "ID_KLIENT");
    Query person(ctx, "SELECT 1 FROM KLIENT WHERE ID_KLIENT = ?");
    person.bind(1, client);
    if (client <= 0 || !person.step())
        throw EngineError(kMsgNoClient);
    Query seen(ctx, "SELECT 1 FROM SZK_WWW_ZAPIS_IMPORT WHERE SRW_ADRES = ? AND ID_ZAPIS = ?");
    seen.bind(1, site).bind(2, webId);
    if (seen.step())
        throw EngineError(kMsgAlreadyImported);
    RequireSentTextsFit("SZK_WWW_ZAPIS_IMPORT", req,
                        {"NAZWISKO", "IMIE", "E_MAIL", "TELEFON1", "TELEFON2", "KIERUNEK", "MIASTO"});
    Query q(ctx, "INSERT INTO SZK_WWW_ZAPIS_IMPORT (SRW_ADRES, ID_ZAPIS, ID_KLIENT, NAZWISKO, IMIE, E_MAIL, "
                 "TELEFON1, TELEFON2, KIERUNEK, MIASTO, DATA_WPISU, WPISAL) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, site).bind(2, webId).bind(3, client);
    int at = 4;
    for (const char* field : {"NAZWISKO", "IMIE", "E_MAIL", "TELEFON1", "TELEFON2", "KIERUNEK", "MIASTO"})
        q.bind(at++, req.attr(field));
    q.bind(at++, NowText()).bind(at, ctx.session().operatorId);
    q.exec();
    web::QueueSiteStatus(ctx, site, webId, Code(WebRecordStatus::TakenIn), client);
    return Answer::Ok();
}

// ZAPIS_WWW_KLIENT ID_ZAPIS [SRW_ADRES]: the learner made of a web
// enrolment (ID_KLIENT, 0 when none).
Answer ZapisWwwKlient(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT ID_KLIENT FROM SZK_WWW_ZAPIS_IMPORT WHERE SRW_ADRES = ? AND ID_ZAPIS = ?");
    q.bind(1, req.attrInt("SRW_ADRES", 2)).bind(2, req.attrInt("ID_ZAPIS", 0));
    return Answer::Id(q.step() ? q.integer(0) : 0);
}

const Handler kHandlers[] = {
    {"ZAPIS_WWW", nullptr, &ZapisWww,
     kWrite | RightOf(kRightPupilNewMenu, kRightPupilNew, kRightWebImport, kRightWebImportOld)},
    {"ZAPIS_WWW_KLIENT", nullptr, &ZapisWwwKlient,
     kRead | RightOf(kRightPupilNewMenu, kRightPupilNew, kRightWebImport, kRightWebImportOld)},
};

const Registrar kRegistrar(kHandlers, 0);
} // namespace
} // namespace szk::engine
