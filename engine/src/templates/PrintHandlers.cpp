// Print settings remembered per operator and printout, the template list of
// the side tree, and log records of imports.
#include "core/HandlerSupport.h"
#include "core/NumberColumns.h"
#include "core/TextColumns.h"
#include "templates/TemplateAccess.h"

#include <chrono>
#include <sstream>

namespace szk::engine
{

namespace
{

constexpr const char* kPrintNumbers[] = {"ML",   "MG",        "MP",       "MD",       "PAPID", "PAPX",
                                         "PAPY", "PAPORIENT", "PAPPODAJ", "ILOSCKOP", "FONT"};

// Only the operator's own settings, or anybody's for an administrator.
bool OwnOrAdmin(Context& ctx, std::int64_t operatorId)
{
    return operatorId == ctx.session().operatorId || IsAdministrator(ctx.session());
}

// The change counter of an operator's settings for a printout; 0 when none
// are stored.
std::int64_t StoredPrintCounter(Context& ctx, std::int64_t op, std::int64_t type, const std::string& title)
{
    Query q(ctx,
            std::string("SELECT ZMIANA_NR FROM WYDRUK_UST WHERE ID_OPERATOR = ? AND TYP = ? AND WYDRUK = ?") +
                (ctx.db().isServer() ? " FOR UPDATE" : ""));
    q.bind(1, op).bind(2, type).bind(3, title);
    return q.step() ? q.integer(0) : 0;
}

// WYDRUK_UST TYP_AKCJI="ZAPIS" holding WYDRUK_UST_DANE ID_OPERATOR WYDRUK TYP
// ML MG MP MD PAPID PAPX PAPY PAPORIENT PAPPODAJ ILOSCKOP DRUKARKA FONT and
// ZMIANA_NR, the counter DANE answered (0 when nothing was stored): one
// operator may have the printout open on two workstations, and the later
// save of what it read is refused.
Answer WydrukUstZapis(Context& ctx, const Request& req)
{
    std::vector<Request> items = req.children("WYDRUK_UST_DANE");
    if (items.empty())
        throw EngineError(kMsgNotFound);
    for (const Request& d : items)
    {
        std::int64_t op = d.attrInt("ID_OPERATOR", ctx.session().operatorId);
        if (!OwnOrAdmin(ctx, op))
            throw EngineError(kMsgNoRight);
        std::string title = d.attr("WYDRUK");
        if (title.empty())
            throw EngineError("Brak tytułu wydruku");
        // A title is a key of the settings on both back ends, a printer a name.
        RequireTextFits("WYDRUK_UST", "WYDRUK", title);
        RequireTextFits("WYDRUK_UST", "DRUKARKA", d.attr("DRUKARKA"));
        if (d.attr(kChangeCounter).empty())
            throw EngineError(kMsgNoChangeCounter);
        const std::int64_t type = d.attrInt("TYP", 1);
        const std::int64_t counter = StoredPrintCounter(ctx, op, type, title);
        if (d.attr(kChangeCounter) != std::to_string(counter))
            throw EngineError(kMsgChangedByAnother);
        // A first save makes the row (one made meanwhile by the other
        // workstation is kept); a later one changes the row it read.
        Query q(ctx,
                counter == 0
                    ? "INSERT INTO WYDRUK_UST (ML, MG, MP, MD, PAPID, PAPX, PAPY, PAPORIENT, PAPPODAJ, "
                      "ILOSCKOP, FONT, DRUKARKA, ZMIANA_NR, ID_OPERATOR, TYP, WYDRUK) VALUES (?1, ?2, ?3, "
                      "?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16) ON CONFLICT (ID_OPERATOR, "
                      "TYP, WYDRUK) DO NOTHING"
                    : "UPDATE WYDRUK_UST SET ML = ?1, MG = ?2, MP = ?3, MD = ?4, PAPID = ?5, PAPX = ?6, "
                      "PAPY = ?7, PAPORIENT = ?8, PAPPODAJ = ?9, ILOSCKOP = ?10, FONT = ?11, DRUKARKA = ?12, "
                      "ZMIANA_NR = ?13 WHERE ID_OPERATOR = ?14 AND TYP = ?15 AND WYDRUK = ?16 AND "
                      "ZMIANA_NR = ?17");
        int i = 1;
        for (const char* n : kPrintNumbers)
            q.bind(i++, WholeValue("WYDRUK_UST", n, d.attr(n), 0));
        const std::int64_t next = counter == 0 ? std::chrono::duration_cast<std::chrono::microseconds>(
                                                     std::chrono::system_clock::now().time_since_epoch())
                                                     .count()
                                               : counter + 1;
        q.bind(12, d.attr("DRUKARKA")).bind(13, next).bind(14, op).bind(15, type).bind(16, title);
        if (counter != 0)
            q.bind(17, counter);
        q.exec();
        if (ctx.db().changes() == 0)
            throw EngineError(kMsgChangedByAnother);
    }
    return Answer::Ok();
}

// WYDRUK_UST TYP_AKCJI="USUN" ID_OPERATOR TYP WYDRUK.
Answer WydrukUstUsun(Context& ctx, const Request& req)
{
    std::int64_t op = req.attrInt("ID_OPERATOR", ctx.session().operatorId);
    if (!OwnOrAdmin(ctx, op))
        throw EngineError(kMsgNoRight);
    Query q(ctx, "DELETE FROM WYDRUK_UST WHERE ID_OPERATOR = ? AND TYP = ? AND WYDRUK = ?");
    q.bind(1, op).bind(2, req.attrInt("TYP", 1)).bind(3, req.attr("WYDRUK")).exec();
    return Answer::Ok();
}

// WZORZEC TYP_AKCJI="LISTA_KTG_POMOC" ID_OPER_LISTA="op,0" STATUS: the
// templates of the listed operators (0: everybody's).
Answer WzorzecListaKtgPomoc(Context& ctx, const Request& req)
{
    std::vector<std::int64_t> owners;
    std::stringstream list(req.attr("ID_OPER_LISTA"));
    for (std::string item; std::getline(list, item, ',');)
    {
        if (item.find_first_not_of(" 0123456789-") != std::string::npos ||
            item.find_first_of("0123456789") == std::string::npos)
            throw EngineError("Niepoprawna lista operatorów");
        owners.push_back(TextToInt(item));
    }
    if (owners.empty())
        owners.push_back(0);
    std::string marks;
    for (std::size_t i = 0; i < owners.size(); ++i)
        marks += i ? ", ?" : "?";
    const std::string status = "?" + std::to_string(owners.size() + 1);
    const std::string where = " FROM WZORZEC WHERE ID_OPERATOR IN (" + marks + ") AND (" + status +
                              " IS NULL OR STATUS = " + status + ")";
    const auto bind = [&](Query& q)
    {
        int i = 1;
        for (std::int64_t o : owners)
            q.bind(i++, o);
        if (req.has("STATUS"))
            q.bind(i, req.attrInt("STATUS"));
        else
            q.bindNull(i);
    };
    // The templates the operator is locked out of are left out, as from
    // the lists of a kind.
    std::vector<std::int64_t> locked;
    if (!IsAdministrator(ctx.session()) && RightsControlOn(ctx))
    {
        Query ids(ctx, "SELECT ID_WZORZEC" + where);
        bind(ids);
        std::vector<std::int64_t> all;
        while (ids.step())
            all.push_back(ids.integer(0));
        for (std::int64_t id : all)
            if (TemplateLocked(ctx, ctx.session().operatorId, id))
                locked.push_back(id);
    }
    std::string leftOut;
    for (std::int64_t id : locked)
        leftOut += (leftOut.empty() ? " AND ID_WZORZEC NOT IN (" : ", ") + std::to_string(id);
    if (!leftOut.empty())
        leftOut += ")";
    Query q(ctx, "SELECT NAZWA, ID_WZORZEC, OPIS, HISTORIA, KATEGORIE, TYP_SZKOLY, ID_TEKST, ID_OPERATOR, "
                 "ID_KATEGORIA, FORMAT" +
                     where + leftOut + " ORDER BY NAZWA, OPIS COLLATE PL, ID_WZORZEC");
    bind(q);
    return TableFromQuery(q);
}

// LOG_ZAPIS holding PLIK and S1 to S4 as element texts: one log record. The
// file name is kept as a label; nothing is written outside the database.
// Each text is bounded (an import's line and its outcome fit many times).
constexpr std::size_t kMaxLogText = 256 * 1024;

Answer LogZapis(Context& ctx, const Request& req)
{
    for (const char* part : {"PLIK", "S1", "S2", "S3", "S4"})
        if (req.childValue(part).size() > kMaxLogText)
            throw EngineError("Zbyt długi wpis dziennika");
    RequireTextFits("LOG_ZAPIS", "PLIK", req.childValue("PLIK"));
    Query q(
        ctx,
        "INSERT INTO LOG_ZAPIS (PLIK, S1, S2, S3, S4, ID_OPERATOR, DATA_WPISU) VALUES (?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, req.childValue("PLIK"))
        .bind(2, req.childValue("S1"))
        .bind(3, req.childValue("S2"))
        .bind(4, req.childValue("S3"))
        .bind(5, req.childValue("S4"))
        .bind(6, ctx.session().operatorId)
        .bind(7, NowText())
        .exec();
    return Answer::Ok();
}

const Handler kHandlers[] = {
    {"WYDRUK_UST", "ZAPIS", &WydrukUstZapis, kWrite | Counted(OwnRecord(), "WYDRUK_UST")},
    {"WYDRUK_UST", "USUN", &WydrukUstUsun, kWrite | OwnRecord()},
    {"WZORZEC", "LISTA_KTG_POMOC", &WzorzecListaKtgPomoc, kRead | AnyOperator()},
    {"LOG_ZAPIS", nullptr, &LogZapis, kWrite | AnyOperator()},
};

const NamedQuery kQueries[] = {
    // The client expects ERR when nothing is stored for the printout.
    {"WYDRUK_UST", "DANE", Shape::Record,
     "SELECT ID_OPERATOR, TYP, WYDRUK, ML, MG, MP, MD, PAPID, PAPX, PAPY, PAPORIENT, PAPPODAJ, ILOSCKOP, "
     "DRUKARKA, "
     "FONT, ZMIANA_NR FROM WYDRUK_UST WHERE ID_OPERATOR = :ID_OPERATOR AND TYP = coalesce(:TYP, 1) AND "
     "WYDRUK = :WYDRUK",
     kRead | OwnRecord(), "WYDRUK_UST"},
};

const Registrar kRegistrar(kHandlers, kQueries);

} // namespace

} // namespace szk::engine
