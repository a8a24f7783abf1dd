// The leavers: the server view SKRESLENI of their records (limited to the
// operator's cities, the contact columns only with their right), one
// record's data (ODCHODZACY DANE), its saves (ODCHODZACY ZAPIS: the follow-up
// status under the phone-call rule, the next contact day, the marketing
// consents) and the count of records holding a status.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/ServerViewRegistrar.h"
#include "leavers/LeaverCallRule.h"
#include "leavers/Leavers.h"

namespace szk::engine
{
namespace
{
// Rows of the view: the person's data as it stands, the group's main branch
// as the city and its path (names from the top, six levels above the group
// at most); OSOBA_STATUS / KANDYDAT_STATUS tell whether the person is an
// active learner or a candidate again.
constexpr const char* kViewSource =
    "SELECT o.ID_HISTORIA AS _ID, o.ID_HISTORIA AS ID_HISTORIA, o.ID_KLIENT AS ID_KLIENT, s.IMIE AS IMIE, "
    "s.NAZWISKO AS NAZWISKO, o.OPIS AS OPIS, o.DATA_WPISU AS DATA_WPISU, coalesce(b.NAZWA, '') AS MIASTO, "
    "coalesce(a6.NAZWA || '/', '') || coalesce(a5.NAZWA || '/', '') || coalesce(a4.NAZWA || '/', '') || "
    "coalesce(a3.NAZWA || '/', '') || coalesce(a2.NAZWA || '/', '') || coalesce(a1.NAZWA || '/', '') || "
    "coalesce(g.NAZWA, '') AS SCIEZKA, "
    "s.EMAIL AS E_MAIL, s.TEL_KOM AS TELEFON2, s.WYS_TELEFON AS WYS_TELEFON, s.WYS_MAIL AS WYS_MAIL, "
    "s.WYS_SMS AS WYS_SMS, CASE WHEN k.STATUS = 1 THEN 1 ELSE 0 END AS OSOBA_STATUS, "
    "CASE WHEN k.STATUS = 11 THEN 1 ELSE 0 END AS KANDYDAT_STATUS, o.STATUS AS STATUS, "
    "o.DATA_NAST_KONTAKT AS DATA_NAST_KONTAKT, o.MODTIME AS MODTIME "
    "FROM ODCHODZACY o JOIN KLIENT k ON k.ID_KLIENT = o.ID_KLIENT JOIN OSOBA s ON s.ID_OSOBA = k.ID_DANE "
    "LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = o.ID_KATEGORIA LEFT JOIN KATEGORIA b ON b.ID_KATEGORIA = "
    "g.GALAZ LEFT JOIN KATEGORIA a1 ON a1.ID_KATEGORIA = g.WYZEJ LEFT JOIN KATEGORIA a2 ON a2.ID_KATEGORIA = "
    "a1.WYZEJ LEFT JOIN KATEGORIA a3 ON a3.ID_KATEGORIA = a2.WYZEJ LEFT JOIN KATEGORIA a4 ON a4.ID_KATEGORIA "
    "= "
    "a3.WYZEJ LEFT JOIN KATEGORIA a5 ON a5.ID_KATEGORIA = a4.WYZEJ LEFT JOIN KATEGORIA a6 ON a6.ID_KATEGORIA "
    "= "
    "a5.WYZEJ";

constexpr const char* kContactColumns[] = {"E_MAIL", "TELEFON2"};

SqlFragment ViewScope(Context& ctx)
{
    const Session& s = ctx.session();
    if (!IsAdministrator(s) && RightsControlOn(ctx) && !OperatorHasRight(ctx, s.operatorId, kRightLeavers) &&
        !OperatorHasRight(ctx, s.operatorId, kRightLeaversCheck))
        throw EngineError(kMsgNoRight);
    const auto cities = OperatorCities(ctx);
    if (!cities)
        return {"1 = 1", {}};
    SqlFragment f{"MIASTO IN (", {}};
    for (const std::string& c : *cities)
    {
        f.sql += f.binds.empty() ? "?" : ", ?";
        f.binds.push_back(Value(c));
    }
    f.sql += ")";
    return f;
}

bool ViewHides(Context& ctx, std::string_view column)
{
    for (const char* c : kContactColumns)
    {
        if (column == c)
            return !MaySeeLeaverContact(ctx);
    }
    return false;
}

const ServerView kViews[] = {{kLeaverView, kViewSource, &ViewScope, &ViewHides}};
const ServerViewRegistrar kViewRegistrar(kViews);

// ODCHODZACY TYP_AKCJI="DANE" ID_HISTORIA: the record with its person,
// consents, city and the path of the group the learner left.
Answer Data(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_HISTORIA");
    RequireLeaverRecord(ctx, id);
    Query q(ctx, std::string("SELECT v.*, o.ID_KATEGORIA AS ID_KATEGORIA, o.ZMIANA_NR AS ZMIANA_NR FROM (") +
                     kViewSource + ") v JOIN ODCHODZACY o ON o.ID_HISTORIA = v.ID_HISTORIA WHERE v._ID = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    const bool contact = MaySeeLeaverContact(ctx);
    Fields fields;
    const std::int64_t category = q.integer("ID_KATEGORIA");
    for (int i = 0; i < q.columns(); ++i)
    {
        std::string name = q.name(i);
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name == "_ID" || name == "MODTIME" || (!contact && ViewHides(ctx, name)))
            continue;
        if (name == "ID_KATEGORIA")
            continue;
        if (name == "SCIEZKA")
        {
            // The whole path, whatever the depth of the tree.
            fields.emplace_back(name, category != 0 ? CategoryPathText(ctx, category) : std::string());
            continue;
        }
        fields.emplace_back(name, name == "DATA_NAST_KONTAKT" ? DayForOperator(ctx, q.text(i)) : q.text(i));
    }
    fields.emplace_back("SPOSOB_POZYSKANIA", std::string());
    return Answer::Record(fields);
}

constexpr const char* kMsgNoElements = "Brak zapisywanych danych";

// The follow-up status: an active status of the list, not the one held,
// after a recent call when the status asks for one.
void SaveStatus(Context& ctx, std::int64_t id, const Request& item)
{
    Query current(ctx, "SELECT STATUS FROM ODCHODZACY WHERE ID_HISTORIA = ?");
    current.bind(1, id);
    if (!current.step())
        throw EngineError(kMsgNotFound);
    const std::int64_t to = item.attrInt("STATUS", -1);
    Query status(ctx,
                 "SELECT OPCJE, WARTOSC_INT, WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = ? AND ID_WLASNE = "
                 "? AND STATUS = 1");
    status.bind(1, kLeaverStatusGroup).bind(2, to);
    if (to <= 0 || !status.step() || status.integer(0) != 0)
        throw EngineError("Nieznany lub nieaktywny status");
    if (to == current.integer(0))
        throw EngineError("Wybrany status identyczny jak poprzedni");
    const std::string name = status.text(2);
    if (status.integer(1) == 1)
    {
        Query any(ctx, "SELECT 1 FROM HISTORIA WHERE TABELA = ? AND ID_ELEMENT = ? AND STATUS = 1");
        any.bind(1, kLeaverTable).bind(2, id);
        const bool history = any.step();
        Query call(ctx, "SELECT max(DATA_WPISU) FROM HISTORIA WHERE TABELA = ? AND ID_ELEMENT = ? AND "
                        "STATUS = 1 AND OPIS = 'VoIP'");
        call.bind(1, kLeaverTable).bind(2, id);
        std::string newest;
        if (call.step() && !call.isNull(0))
            newest = call.text(0);
        const std::string refusal = LeaverCallRefusal(CheckLeaverCall(history, newest, NowText()));
        if (!refusal.empty())
            throw EngineError(refusal);
    }
    Query u(ctx, "UPDATE ODCHODZACY SET STATUS = ?, MODTIME = ?, ZMIANA_NR = ZMIANA_NR + 1 WHERE "
                 "ID_HISTORIA = ?");
    u.bind(1, to).bind(2, ModTimeNow()).bind(3, id).exec();
    const std::string now = NowText();
    Query entry(ctx,
                "INSERT INTO HISTORIA (TABELA, ID_ELEMENT, DATA_WPISU, WPISAL, OPIS, OPIS_D) VALUES (?, ?, "
                "?, ?, 'Status', ?)");
    entry.bind(1, kLeaverTable).bind(2, id).bind(3, now).bind(4, ctx.session().operatorId).bind(5, name);
    entry.exec();
    // The log of status changes the status-change control reads.
    const std::int64_t history = ctx.db().lastInsertId();
    Query log(ctx, "INSERT INTO WWW_ZMIANA_STATUSU (TABELA, ID_ELEMENT, STATUS_POPRZ, STATUS, ID_HISTORIA, "
                   "DATA_WPISU, WPISAL) VALUES (?, ?, ?, ?, ?, ?, ?)");
    log.bind(1, kLeaverTable)
        .bind(2, id)
        .bind(3, current.integer(0))
        .bind(4, to)
        .bind(5, history)
        .bind(6, now)
        .bind(7, ctx.session().operatorId)
        .exec();
}

// The next contact day: a valid day, not before today.
void SaveNextContact(Context& ctx, std::int64_t id, const Request& item)
{
    const auto day = DayToIso(item.attr("WARTOSC"));
    if (!day || item.attr("WARTOSC").size() > 10)
        throw EngineError("Niepoprawna data następnego kontaktu");
    if (*day < TodayText())
        throw EngineError("Data następnego kontaktu musi być późniejsza niż data bieżąca");
    Query u(ctx, "UPDATE ODCHODZACY SET DATA_NAST_KONTAKT = ?, MODTIME = ?, ZMIANA_NR = ZMIANA_NR + 1 WHERE "
                 "ID_HISTORIA = ?");
    u.bind(1, *day).bind(2, ModTimeNow()).bind(3, id).exec();
    Query entry(ctx,
                "INSERT INTO HISTORIA (TABELA, ID_ELEMENT, DATA_WPISU, WPISAL, OPIS, OPIS_D) VALUES (?, ?, "
                "?, ?, 'Data następnego kontaktu', ?)");
    entry.bind(1, kLeaverTable)
        .bind(2, id)
        .bind(3, NowText())
        .bind(4, ctx.session().operatorId)
        .bind(5, DayForOperator(ctx, *day));
    entry.exec();
}

// The three consents of the record's person (the client named must be it).
void SaveConsents(Context& ctx, std::int64_t id, const Request& item)
{
    Query person(ctx, "SELECT k.ID_KLIENT, k.ID_DANE FROM ODCHODZACY o JOIN KLIENT k ON k.ID_KLIENT = "
                      "o.ID_KLIENT WHERE o.ID_HISTORIA = ?");
    person.bind(1, id);
    if (!person.step())
        throw EngineError(kMsgNotFound);
    if (item.has("ID_KLIENT") && item.attrInt("ID_KLIENT") != person.integer(0))
        throw EngineError("Osoba nie odpowiada zapisowi");
    const auto flag = [&item](const char* name) { return std::string(item.attrInt(name) != 0 ? "1" : "0"); };
    Query u(ctx, "UPDATE OSOBA SET WYS_SMS = ?, WYS_MAIL = ?, WYS_TELEFON = ? WHERE ID_OSOBA = ?");
    u.bind(1, flag("WYS_SMS"))
        .bind(2, flag("WYS_MAIL"))
        .bind(3, flag("WYS_TELEFON"))
        .bind(4, person.integer(1));
    u.exec();
    // Every leaver record of the person shows the consents: a dialog that
    // read any of them before is refused.
    Query touch(ctx, "UPDATE ODCHODZACY SET MODTIME = ?, ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_KLIENT = ?");
    touch.bind(1, ModTimeNow()).bind(2, person.integer(0)).exec();
    Query entry(ctx,
                "INSERT INTO HISTORIA (TABELA, ID_ELEMENT, DATA_WPISU, WPISAL, OPIS, OPIS_D) VALUES (?, ?, "
                "?, ?, 'Zgody marketingowe', ?)");
    entry.bind(1, kLeaverTable)
        .bind(2, id)
        .bind(3, NowText())
        .bind(4, ctx.session().operatorId)
        .bind(5, "SMS: " + flag("WYS_SMS") + ", e-mail: " + flag("WYS_MAIL") +
                     ", telefon: " + flag("WYS_TELEFON"));
    entry.exec();
}

// ODCHODZACY TYP_AKCJI="ZAPIS" with STATUS, DATA_NAST_KONTAKT and
// ZGODY_MARKETINGOWE elements (each ID_HISTORIA and the ZMIANA_NR read, which
// the dispatcher compares), saved together.
Answer Save(Context& ctx, const Request& req)
{
    const std::vector<Request> children = req.children();
    if (children.empty())
        throw EngineError(kMsgNoElements);
    Transaction tx(ctx);
    for (const Request& child : children)
    {
        const std::int64_t id = child.attrInt("ID_HISTORIA");
        RequireLeaverRecord(ctx, id);
        if (child.name() == "STATUS")
            SaveStatus(ctx, id, child);
        else if (child.name() == "DATA_NAST_KONTAKT")
            SaveNextContact(ctx, id, child);
        else if (child.name() == "ZGODY_MARKETINGOWE")
            SaveConsents(ctx, id, child);
        else
            throw EngineError("Niepoprawny element zapisu: " + std::string(child.name()));
    }
    tx.commit();
    return Answer::Ok();
}

// ODCHODZACY TYP_AKCJI="STATUS_ILOSC" STATUS: how many records hold the code.
Answer CountOfStatus(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT count(*) FROM ODCHODZACY WHERE STATUS = ?");
    q.bind(1, req.attrInt("STATUS"));
    q.step();
    return Answer::Record({{"ILOSC", std::to_string(q.integer(0))}});
}

const Handler kHandlers[] = {
    {"ODCHODZACY", "DANE", &Data, kRead | RightOf(kRightLeavers, kRightLeaversCheck)},
    {"ODCHODZACY", "ZAPIS", &Save,
     kWrite | CountedInElements(RightOf(kRightLeavers, kRightLeaversCheck), "ODCHODZACY")},
    {"ODCHODZACY", "STATUS_ILOSC", &CountOfStatus, kRead | RightOf(kRightLeaverStatuses)},
};

// The records are written only through the commands above.
const FamilyRule kFamilies[] = {
    {"ODCHODZACY", AdminOnly(), AdminOnly()},
};

const Registrar kRegistrar(kHandlers);
const Registrar kFamilyRegistrar(kFamilies);
} // namespace
} // namespace szk::engine
