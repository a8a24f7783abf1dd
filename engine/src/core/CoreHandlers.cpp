// Commands of the framework itself: the database file, the write block, the
// log-in and the transaction wrapper. Handlers of the same name registered
// elsewhere (priority 1) take their place.
#include "core/Crypto.h"
#include "core/Engine.h"
#include "core/HandlerSupport.h"
#include "core/Registry.h"
#include "core/RightNumbers.h"
#include "web/SiteSettings.h"

#include <cstring>
#include <ctime>

namespace szk::engine
{

namespace
{

constexpr const char* kDefaultFile = "baza.fdb";

// The operator of the session as the operator of the same name in the
// database now open, proved by the digest of the log-in.
bool Reattach(Context& ctx, const Session& kept)
{
    if (!ctx.engine().hasSchema() || kept.loginDigest.empty())
        return false;
    Query q(ctx, "SELECT ID_OPERATOR, HASLO, TYP, STATUS FROM OPERATOR WHERE USER_NAME = ?");
    q.bind(1, kept.userName);
    if (!q.step() || q.integer("STATUS") != 1 || !VerifySecret(kept.loginDigest, q.textView("HASLO")))
        return false;
    Session s = kept;
    s.sessionRow = 0;     // the log-in's row is in the other database
    s.schoolYear.clear(); // the other database's years hold there
    s.operatorId = q.integer("ID_OPERATOR");
    s.operatorType = static_cast<int>(q.integer("TYP"));
    ctx.session() = std::move(s);
    return true;
}

// The server location of BAZA_OTWORZ / BAZA_UTWORZ: a request naming a
// server (SERWER) opens the database PLIK_BAZY on a PostgreSQL server, the
// server's own user and password from the workstation's configuration
// (SERWER_USER, SERWER_HASLO), as is its files folder (FOLDER_PLIKOW);
// without SERWER, the database file.
std::optional<PgLocation> ServerOf(const Request& req)
{
    if (req.attr("SERWER").empty())
        return std::nullopt;
    PgLocation loc;
    loc.database = req.attr("PLIK_BAZY");
    if (loc.database.empty())
        loc.database = "szkola";
    loc.server = req.attr("SERWER");
    loc.port = req.attr("PORT");
    loc.user = req.attr("SERWER_USER");
    loc.password = req.attr("SERWER_HASLO");
    loc.filesFolder = req.attr("FOLDER_PLIKOW");
    return loc;
}

// Opens (or makes) a server's database; one not reached before any log-in
// is no connection lost (a "TCP:" answer ends the client at once): the
// log-in stays to choose another database. Logged in, the client waits for
// the server.
template <class Open> void OpenServer(bool loggedIn, Open open)
{
    static constexpr std::string_view kLost = "TCP: ";
    try
    {
        open();
    }
    catch (const EngineError& e)
    {
        const std::string_view text = e.what();
        if (loggedIn || text.substr(0, kLost.size()) != kLost)
            throw;
        throw EngineError(std::string(text.substr(kLost.size())));
    }
}

// BAZA_OTWORZ PLIK_BAZY [ZMIANA_BAZY="1"]: opening another file ends the
// session; a switch (ZMIANA_BAZY) keeps it only when the operator logs in
// to the other database with the same name and password, and otherwise
// goes back to the database that was open.
Answer BazaOtworz(Context& ctx, const Request& req)
{
    std::string path = req.attr("PLIK_BAZY");
    if (path.empty())
        path = kDefaultFile;
    std::optional<PgLocation> server = ServerOf(req);
    if (server)
        path = server->key();
    Engine& engine = ctx.engine();
    std::string previous = engine.currentPath();
    std::optional<PgLocation> previousServer = engine.serverLocation();
    Session kept = ctx.session();
    bool switching =
        req.attr("ZMIANA_BAZY") == "1" && kept.loggedIn() && !previous.empty() && previous != path;
    if (server)
        OpenServer(kept.loggedIn(), [&] { engine.openServer(*server); });
    else
        engine.open(path);
    web::KeepSiteSettings(req);
    Context opened(engine, engine.storage());
    if (engine.hasSchema())
    {
        try
        {
            SweepStaleCopies(opened);
        }
        catch (const EngineError&)
        {
            // The opening stands; the next backup sweeps again.
        }
    }
    if (!switching)
        return Answer::Ok();
    if (Reattach(opened, kept))
        return Answer::Ok();
    if (previousServer)
        engine.openServer(*previousServer);
    else
        engine.open(previous);
    ctx.session() = kept;
    throw EngineError("Operator " + kept.userName + " nie ma dostępu do tej bazy danych");
}

Answer BazaUtworz(Context& ctx, const Request& req)
{
    if (std::optional<PgLocation> server = ServerOf(req))
        OpenServer(ctx.session().loggedIn(), [&]
                   { ctx.engine().createServer(*server, req.attr("ADMIN_USER"), req.attr("ADMIN_HASLO")); });
    else
        ctx.engine().create(req.attr("PLIK_BAZY"), req.attr("ADMIN_USER"), req.attr("ADMIN_HASLO"));
    return Answer::Ok();
}

// The end of the program's work with the database: the session logged in
// is closed on record first.
Answer BazaZamknij(Context& ctx, const Request&)
{
    Engine& engine = ctx.engine();
    const Session& s = ctx.session();
    if (s.loggedIn() && s.sessionRow != 0 && engine.hasSchema() && engine.storage() && !ctx.writesBlocked())
    {
        try
        {
            Transaction tx(ctx);
            Query q(ctx, "UPDATE SESJA SET DATA_DO = ? WHERE ID_SESJI = ? AND DATA_DO IS NULL");
            q.bind(1, LocalStamp()).bind(2, s.sessionRow).exec();
            tx.commit();
        }
        catch (const EngineError&)
        {
            // Closing goes on: the session stays open on record.
        }
    }
    ctx.engine().close();
    ctx.engine().endSession();
    return Answer::Ok();
}

Answer BazaBlokujZapis(Context& ctx, const Request&)
{
    ctx.engine().setWritesBlocked(true);
    return Answer::Ok();
}

Answer BazaOdblokujZapis(Context& ctx, const Request&)
{
    ctx.engine().setWritesBlocked(false);
    return Answer::Ok();
}

Answer SesjaLogin(Context& ctx, const Request& req)
{
    return LoginOperator(ctx, req);
}

// TRANSAKCJA TYP="..." holding commands of several families: one write.
Answer Transakcja(Context& ctx, const Request& req)
{
    for (pugi::xml_node c = req.node().first_child(); c; c = c.next_sibling())
    {
        if (c.type() != pugi::node_element || std::strcmp(c.name(), "TYP_EDYCJI") == 0)
            continue;
        ctx.run(Request(c));
    }
    if (const std::string* key = Registry::instance().transactionKey(req.attr("TYP")))
    {
        std::int64_t id = ctx.createdId(*key);
        if (id != 0)
            return Answer::Id(id);
    }
    return ctx.lastId() != 0 ? Answer::Id(ctx.lastId()) : Answer::Ok();
}

const Handler kHandlers[] = {
    {"BAZA_OTWORZ", nullptr, &BazaOtworz, kPublic | kNoSchema | BeforeLogIn()},
    {"BAZA_UTWORZ", nullptr, &BazaUtworz, kPublic | kNoSchema | BeforeLogIn()},
    {"BAZA_ZAMKNIJ", nullptr, &BazaZamknij, kPublic | kNoSchema | BeforeLogIn()},
    {"BAZA_BLOKUJ_ZAPIS", nullptr, &BazaBlokujZapis, kNoSchema | RightOf(kRightChangeDatabase)},
    {"BAZA_ODBLOKUJ_ZAPIS", nullptr, &BazaOdblokujZapis, kNoSchema | RightOf(kRightChangeDatabase)},
    {"SESJA_LOGIN", nullptr, &SesjaLogin, kPublic | kLocksForWrite | BeforeLogIn()},
    {"TRANSAKCJA", nullptr, &Transakcja, kWrite | AnyOperator()},
};

const Registrar kRegistrar(kHandlers, 0);

} // namespace

Session CheckedLogIn(Context& ctx, const Request& req)
{
    static constexpr const char* kRefused = "Niepoprawna nazwa użytkownika lub hasło";
    std::string user = req.attr("USER_NAME");
    std::string digest = req.attr("HASLO");
    if (user.empty() || digest.empty())
        throw EngineError(kRefused);
    Query q(ctx, "SELECT ID_OPERATOR, HASLO, TYP, STATUS FROM OPERATOR WHERE USER_NAME = ?");
    q.bind(1, user);
    if (!q.step() || q.integer("STATUS") != 1 || !VerifySecret(digest, q.textView("HASLO")))
        throw EngineError(kRefused);
    Session s;
    s.loginDigest = digest;
    s.operatorId = q.integer("ID_OPERATOR");
    s.operatorType = static_cast<int>(q.integer("TYP"));
    s.userName = user;
    s.clientMac = req.attr("NUMER_MAC");
    s.clientAddress = req.attr("NUMER_IP_WEWN");
    s.clientComputer = req.attr("KOMP_NAZWA");
    return s;
}

void StartSession(Context& ctx, Session s)
{
    s.passwordChangeDue = PasswordChangeDue(ctx, s.operatorId);
    ctx.engine().endSession();
    ctx.session() = std::move(s);
}

void EndSessionUnlessLoggedIn(Context& ctx)
{
    if (!ctx.session().loggedIn())
        ctx.engine().endSession();
}

Answer LoginOperator(Context& ctx, const Request& req)
{
    try
    {
        StartSession(ctx, CheckedLogIn(ctx, req));
    }
    catch (const EngineError&)
    {
        EndSessionUnlessLoggedIn(ctx);
        throw;
    }
    return Answer::Ok();
}

} // namespace szk::engine
