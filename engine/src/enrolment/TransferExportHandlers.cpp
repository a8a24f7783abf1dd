// EKSPORT_ZRQ: the transfer file of learner records, answered Base64-coded
// as a text payload. The file is an XML document (UTF-8) of one ZRQ element
// holding one UCZEN element per learner, its fields as attributes and ZMIANA
// "N" for a learner that goes out for the first time, "Z" for one whose
// fields changed since it last went out, "B" for one sent again unchanged.
// Each export keeps what it sent (SZK_EKSPORT_ZRQ) and its time as the
// parameter EKSPORT / EKSPORT_ZRQ, which the client offers as the next start.
#include "core/Crypto.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <nettle/base64.h>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgBadTime = "Niepoprawny czas początku eksportu";
constexpr const char* kMsgBadStatus = "Niepoprawny status w eksporcie";
constexpr std::size_t kMaxStatuses = 32;
constexpr int kMaxDepth = 1000;

// Exported fields: the person's, then the learner's.
constexpr const char* kPersonFields[] = {"NAZWISKO",
                                         "IMIE",
                                         "IMIE2",
                                         "NAZWISKO_PANIENSKIE",
                                         "PESEL",
                                         "DATA_URODZENIA",
                                         "MIEJSCE_URODZENIA",
                                         "PLEC",
                                         "A_KOD",
                                         "A_MIEJSCOWOSC",
                                         "A_ULICA",
                                         "A_NR_DOMU",
                                         "A_NR_LOKALU",
                                         "EMAIL",
                                         "TELEFON",
                                         "TEL_KOM"};
constexpr const char* kLearnerFields[] = {"TYP", "STATUS", "ID_KATEGORIA", "INDEKS1", "INDEKS3", "DATA1"};

bool Digits(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return !s.empty();
}

// "dd-mm-yyyy hh:mm[:ss]" or "yyyy-mm-dd hh:mm[:ss]" as "YYYY-MM-DD HH:MM:SS".
std::optional<std::string> TimeToIso(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.size() < 10)
        return std::nullopt;
    std::optional<std::string> day = DayToIso(text.substr(0, 10));
    if (!day)
        return std::nullopt;
    std::string_view rest = text.substr(10);
    if (rest.empty())
        return *day + " 00:00:00";
    if (rest.size() != 6 && rest.size() != 9)
        return std::nullopt;
    if (rest[0] != ' ' && rest[0] != 'T')
        return std::nullopt;
    std::string_view hh = rest.substr(1, 2), mm = rest.substr(4, 2);
    std::string_view ss = rest.size() == 9 ? rest.substr(7, 2) : std::string_view("00");
    if (!Digits(hh) || !Digits(mm) || !Digits(ss) || rest[3] != ':' || (rest.size() == 9 && rest[6] != ':'))
        return std::nullopt;
    if (std::stoi(std::string(hh)) > 23 || std::stoi(std::string(mm)) > 59 || std::stoi(std::string(ss)) > 59)
        return std::nullopt;
    return *day + " " + std::string(hh) + ":" + std::string(mm) + ":" + std::string(ss);
}

// An attribute value of the file: tab, line feed and return as character
// references, which a reader keeps (it turns them into spaces when they
// stand as they are); other control characters XML cannot hold at all, so
// the export is refused with the learner and field that hold one.
std::string AttrValue(std::string_view text, std::int64_t learner, std::string_view field)
{
    std::string out;
    out.reserve(text.size() + 8);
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
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                throw EngineError("Niedozwolony znak sterujący (kod " +
                                  std::to_string(static_cast<unsigned char>(c)) + ") w polu " +
                                  std::string(field) + " ucznia o identyfikatorze " +
                                  std::to_string(learner) + "; popraw dane ucznia i powtórz eksport");
            out += c;
        }
    }
    return out;
}

std::string Base64(std::string_view bytes)
{
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return out;
}

void StoreExportTime(Context& ctx, const std::string& time)
{
    Query find(ctx, "SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'EKSPORT' AND NAZWA = 'EKSPORT_ZRQ'");
    if (find.step())
    {
        Query u(ctx, "UPDATE PARAMETR SET WARTOSC_TEKST = ? WHERE ID_PARAMETR = ?");
        u.bind(1, time).bind(2, find.integer(0)).exec();
        return;
    }
    Query add(ctx, "INSERT INTO PARAMETR (GRUPA, NAZWA, OPIS, WARTOSC_TEKST) "
                   "VALUES ('EKSPORT', 'EKSPORT_ZRQ', 'Czas ostatniego eksportu ZRQ', ?)");
    add.bind(1, time).exec();
}

// EKSPORT_ZRQ CZAS_OD WEDLUG_CZASU NOWE ZMIENIONE [STATUSY] [ID_KATEGORIA].
Answer ExportZrq(Context& ctx, const Request& req)
{
    const bool byTime = req.attrInt("WEDLUG_CZASU") == 1;
    const bool fresh = req.attrInt("NOWE") == 1;
    const bool changed = req.attrInt("ZMIENIONE") == 1;
    std::string since;
    if (byTime)
    {
        std::optional<std::string> t = TimeToIso(req.attr("CZAS_OD"));
        if (!t)
            throw EngineError(kMsgBadTime);
        since = *t;
    }

    std::vector<Value> binds;
    std::string sql =
        "WITH RECURSIVE sub(ID, LVL) AS (SELECT CAST(?1 AS BIGINT), CAST(1 AS BIGINT) UNION ALL "
        "SELECT k.ID_KATEGORIA, sub.LVL + 1 FROM KATEGORIA k JOIN sub ON k.WYZEJ = sub.ID "
        "WHERE sub.LVL < ?2) SELECT k.ID_KLIENT AS ID_KLIENT";
    for (const char* f : kPersonFields)
        sql += std::string(", o.") + f + " AS " + f;
    for (const char* f : kLearnerFields)
        sql += std::string(", k.") + f + " AS " + f;
    sql += ", e.SKROT AS SKROT, e.DODANO AS DODANO, e.ZMIENIONO AS ZMIENIONO FROM KLIENT k "
           "JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE LEFT JOIN SZK_EKSPORT_ZRQ e ON e.ID_KLIENT = k.ID_KLIENT "
           "WHERE k.TYP IN (" +
           KindSqlList(kTransferExportKinds) + ")";
    const std::int64_t group =
        req.childValue("ID_KATEGORIA").empty() ? 0 : TextToInt(req.childValue("ID_KATEGORIA"));
    binds.emplace_back(group);
    binds.emplace_back(std::int64_t(kMaxDepth));
    if (group > 0)
        sql += " AND k.ID_KATEGORIA IN (SELECT ID FROM sub)";
    const std::vector<std::string> statuses = req.childList("STATUSY", "STATUS");
    if (statuses.size() > kMaxStatuses)
        throw EngineError(kMsgBadStatus);
    if (!statuses.empty())
    {
        sql += " AND k.STATUS IN (";
        for (std::size_t i = 0; i < statuses.size(); ++i)
        {
            std::int64_t code = 0;
            if (!ParseStrictInteger(statuses[i], code))
                throw EngineError(kMsgBadStatus);
            binds.emplace_back(code);
            sql += (i ? ", ?" : "?") + std::to_string(binds.size());
        }
        sql += ")";
    }
    sql += " ORDER BY k.ID_KLIENT";

    const std::string now = NowText();
    Query q(ctx, sql);
    q.bindAll(binds);
    Query add(ctx, "INSERT INTO SZK_EKSPORT_ZRQ (ID_KLIENT, SKROT, DODANO, ZMIENIONO) VALUES (?, ?, ?, ?)");
    Query change(ctx, "UPDATE SZK_EKSPORT_ZRQ SET SKROT = ?, ZMIENIONO = ? WHERE ID_KLIENT = ?");
    std::string body;
    std::size_t count = 0;
    while (q.step())
    {
        ctx.checkStop();
        const std::int64_t id = q.integer("ID_KLIENT");
        std::string attrs, digestText;
        auto field = [&](const char* name)
        {
            const std::string v = q.text(name);
            attrs += std::string(" ") + name + "=\"" + AttrValue(v, id, name) + "\"";
            digestText += v;
            digestText += '\x1f';
        };
        for (const char* f : kPersonFields)
            field(f);
        for (const char* f : kLearnerFields)
            field(f);
        const std::string path = CategoryPathText(ctx, q.integer("ID_KATEGORIA"));
        attrs += " GRUPA=\"" + AttrValue(path, id, "GRUPA") + "\"";
        digestText += path;
        const std::string digest = Md5Hex(digestText);

        // When the learner was first sent and last found changed, this run included.
        const bool known = !q.isNull("SKROT");
        const std::string addedAt = known ? q.text("DODANO") : now;
        const std::string changedAt = known ? q.text("ZMIENIONO") : now;
        if (!known)
        {
            add.statement().reset();
            add.bind(1, id).bind(2, digest).bind(3, now).bind(4, now).exec();
        }
        else if (q.text("SKROT") != digest)
        {
            change.statement().reset();
            change.bind(1, digest).bind(2, now).bind(3, id).exec();
        }

        // Times equal to the start are of the export that set it.
        const bool changedNow = known && q.text("SKROT") != digest;
        const bool isNew = !known || addedAt > since;
        const char* kind = !known ? "N" : changedNow ? "Z" : "B";
        if (byTime)
        {
            const bool take = (fresh && isNew) || (changed && !isNew && (changedNow || changedAt > since));
            if (!take)
                continue;
            kind = isNew ? "N" : "Z";
        }
        body += " <UCZEN ID_KLIENT=\"" + std::to_string(id) + "\" ZMIANA=\"" + kind + "\"" + attrs + "/>\r\n";
        ++count;
    }
    std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ZRQ WERSJA=\"1\" UTWORZONO=\"" + now +
                       "\" CZAS_OD=\"" + AttrValue(since, 0, "CZAS_OD") + "\" ILOSC=\"" +
                       std::to_string(count) + "\">\r\n" + body + "</ZRQ>\r\n";
    StoreExportTime(ctx, now);
    return Answer::Text(Base64(file));
}

const Handler kHandlers[] = {
    {"EKSPORT_ZRQ", nullptr, &ExportZrq, kWrite | RightOf(kRightZrqExport)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
