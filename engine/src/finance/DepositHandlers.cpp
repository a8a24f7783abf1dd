// Deposited documents: a link of kind 3 between a client (ID_ELEMENT1) and a
// document type of the dictionary DEPOZYT_TYP (ID_ELEMENT2), with the day the
// document was taken in (CZAS1), the day it was given back (CZAS2, empty while
// held) and a description. Adding, changing, removing and giving back need
// their rights while rights control is on; the receipts are pages whose
// typed texts are escaped.
#include "core/Charset.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "people/ClientKindReads.h"

namespace szk::engine
{

// AllowedAddressHandlers.cpp: the links of other kinds (the operators' allowed
// addresses, the generic layer for the rest).
Answer OtherLinkCommand(Context& ctx, const Request& req);

namespace
{
constexpr std::int64_t kDepositLink = 3;
constexpr std::int64_t kRightAdd = 1746;
constexpr std::int64_t kRightEdit = 1747;
constexpr std::int64_t kRightDelete = 1748;
constexpr std::int64_t kRightRelease = 1749;
constexpr std::size_t kMaxDescription = 255;

constexpr const char* kMsgNoDeposit = "Nie znaleziono deponowanego dokumentu";
constexpr const char* kMsgNoType = "Wybierz typ deponowanego dokumentu";
constexpr const char* kMsgBadDay = "Niepoprawna data";
constexpr const char* kMsgReturnBefore = "Data wydania nie może być wcześniejsza niż data przyjęcia";
constexpr const char* kMsgHeld = "Jest już zdeponowany dokument tego typu";
constexpr const char* kMsgReleased = "Dokument był już wydany";

// The receipts the engine fills, by template name.
struct Receipt
{
    const char* templateName;
    const char* title;
    bool release;
};
constexpr Receipt kReceipts[] = {
    {"dok_depozyt_przyjecie.html", "Potwierdzenie przyjęcia dokumentu", false},
    {"dok_depozyt_wydanie.html", "Potwierdzenie wydania dokumentu", true},
};

bool IsDeposit(const Request& req)
{
    return req.attrInt("TYP") == kDepositLink;
}

void RequireRight(Context& ctx, std::int64_t right)
{
    const Session& s = ctx.session();
    if (!IsAdministrator(s) && RightsControlOn(ctx) && !OperatorHasRight(ctx, s.operatorId, right))
        throw EngineError(kMsgNoRight);
}

// A sent day as "YYYY-MM-DD"; empty for an empty text.
std::string Day(const Request& req, std::string_view attr)
{
    std::string text = req.attr(attr);
    if (text.find_first_not_of(" \t") == std::string::npos)
        return {};
    std::optional<std::string> day = DayToIso(text);
    if (!day)
        throw EngineError(kMsgBadDay);
    return *day;
}

struct Deposit
{
    std::int64_t client = 0, type = 0;
    std::string taken, returned, description;
};

bool ReadDeposit(Context& ctx, std::int64_t id, Deposit& d)
{
    Query q(ctx, "SELECT ID_ELEMENT1, ID_ELEMENT2, CZAS1, CZAS2, OPIS FROM POLACZENIE "
                 "WHERE ID_POLACZENIE = ? AND TYP = ? AND STATUS = 1");
    q.bind(1, id).bind(2, kDepositLink);
    if (!q.step())
        return false;
    d = {q.integer("ID_ELEMENT1"), q.integer("ID_ELEMENT2"), q.text("CZAS1"), q.text("CZAS2"),
         q.text("OPIS")};
    return true;
}

// The checks of a deposit as it will be stored; self is its own id (0: new).
void CheckDeposit(Context& ctx, const Deposit& d, std::int64_t self)
{
    Query client(ctx, "SELECT 1 FROM KLIENT WHERE ID_KLIENT = ?");
    client.bind(1, d.client);
    if (d.client == 0 || !client.step())
        throw EngineError("Nie znaleziono osoby");
    Query type(ctx, "SELECT 1 FROM PARAMETR WHERE ID_PARAMETR = ? AND GRUPA = 'DEPOZYT_TYP'");
    type.bind(1, d.type);
    if (d.type == 0 || !type.step())
        throw EngineError(kMsgNoType);
    if (d.taken.empty())
        throw EngineError(kMsgBadDay);
    if (!d.returned.empty() && d.returned < d.taken)
        throw EngineError(kMsgReturnBefore);
    if (Utf8Chars(d.description) > kMaxDescription)
        throw EngineError("Opis jest dłuższy niż 255 znaków");
    // A person holds one document of a type at a time.
    Query held(ctx, "SELECT 1 FROM POLACZENIE WHERE TYP = ? AND STATUS = 1 AND ID_ELEMENT1 = ? "
                    "AND ID_ELEMENT2 = ? AND CZAS2 = '' AND ID_POLACZENIE <> ?");
    held.bind(1, kDepositLink).bind(2, d.client).bind(3, d.type).bind(4, self);
    if (d.returned.empty() && held.step())
        throw EngineError(kMsgHeld);
}

// POLACZENIE TYP_AKCJI="DODAJ" TYP="3" ID_ELEMENT1 ID_ELEMENT2 [CZAS1] [CZAS2]
// [OPIS]: the new deposit's id. ID_ELEMENT1 0 inside a transaction is the
// client created before it.
Answer Add(Context& ctx, const Request& req)
{
    if (!IsDeposit(req))
        return OtherLinkCommand(ctx, req);
    RequireRight(ctx, kRightAdd);
    Deposit d;
    d.client = req.attrInt("ID_ELEMENT1");
    if (d.client == 0)
        d.client = ctx.createdId("ID_KLIENT");
    d.type = req.attrInt("ID_ELEMENT2");
    d.taken = req.has("CZAS1") ? Day(req, "CZAS1") : TodayText();
    d.returned = Day(req, "CZAS2");
    d.description = req.attr("OPIS");
    CheckDeposit(ctx, d, 0);
    Query q(ctx, "INSERT INTO POLACZENIE (TYP, ID_ELEMENT1, ID_ELEMENT2, CZAS1, CZAS2, OPIS, STATUS) "
                 "VALUES (?, ?, ?, ?, ?, ?, 1)");
    q.bind(1, kDepositLink).bind(2, d.client).bind(3, d.type).bind(4, d.taken).bind(5, d.returned);
    q.bind(6, d.description).exec();
    std::int64_t id = ctx.db().lastInsertId();
    ctx.rememberId("ID_POLACZENIE", id);
    return Answer::Id(id);
}

std::int64_t DepositCounter(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT ZMIANA_NR FROM POLACZENIE WHERE ID_POLACZENIE = ?");
    q.bind(1, id);
    return q.step() ? q.integer(0) : 0;
}

// POLACZENIE TYP_AKCJI="EDYTUJ" TYP="3" ID_POLACZENIE: with WYDANIE="1" the
// document is given back today (refused when it was already); otherwise the
// sent fields change, ZMIANA_NR naming the counter read.
Answer Edit(Context& ctx, const Request& req)
{
    if (!IsDeposit(req))
        return OtherLinkCommand(ctx, req);
    std::int64_t id = req.attrInt("ID_POLACZENIE");
    Deposit d;
    if (!ReadDeposit(ctx, id, d))
        throw EngineError(kMsgNoDeposit);
    if (req.attrInt("WYDANIE") == 1)
    {
        RequireRight(ctx, kRightRelease);
        if (!d.returned.empty())
            throw EngineError(kMsgReleased);
        std::string today = TodayText();
        if (today < d.taken)
            throw EngineError(kMsgReturnBefore);
        Query q(ctx, "UPDATE POLACZENIE SET CZAS2 = ?, ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_POLACZENIE = ?");
        q.bind(1, today).bind(2, id).exec();
        return Answer::Ok();
    }
    RequireRight(ctx, kRightEdit);
    // An edit names the counter its dialog read: refused when the deposit
    // was edited or given back since.
    if (req.attr(kChangeCounter).empty())
        throw EngineError(kMsgNoChangeCounter);
    if (req.attr(kChangeCounter) != std::to_string(DepositCounter(ctx, id)))
        throw EngineError(kMsgChangedByAnother);
    if (req.has("ID_ELEMENT2"))
        d.type = req.attrInt("ID_ELEMENT2");
    if (req.has("CZAS1"))
        d.taken = Day(req, "CZAS1");
    if (req.has("CZAS2"))
        d.returned = Day(req, "CZAS2");
    if (req.has("OPIS"))
        d.description = req.attr("OPIS");
    CheckDeposit(ctx, d, id);
    Query q(
        ctx,
        "UPDATE POLACZENIE SET ID_ELEMENT2 = ?, CZAS1 = ?, CZAS2 = ?, OPIS = ?, ZMIANA_NR = ZMIANA_NR + 1 "
        "WHERE ID_POLACZENIE = ?");
    q.bind(1, d.type).bind(2, d.taken).bind(3, d.returned).bind(4, d.description).bind(5, id).exec();
    ctx.rememberId("ID_POLACZENIE", id);
    return Answer::Id(id);
}

// POLACZENIE TYP_AKCJI="USUN" TYP="3" ID_POLACZENIE: the deposit is removed
// (kept with STATUS 2).
Answer Remove(Context& ctx, const Request& req)
{
    if (!IsDeposit(req))
        return OtherLinkCommand(ctx, req);
    RequireRight(ctx, kRightDelete);
    Deposit d;
    std::int64_t id = req.attrInt("ID_POLACZENIE");
    if (!ReadDeposit(ctx, id, d))
        throw EngineError(kMsgNoDeposit);
    Query q(ctx, "UPDATE POLACZENIE SET STATUS = 2 WHERE ID_POLACZENIE = ?");
    q.bind(1, id).exec();
    return Answer::Ok();
}

std::string TypeText(Context& ctx, std::int64_t type)
{
    Query q(ctx, "SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = ? AND GRUPA = 'DEPOZYT_TYP'");
    q.bind(1, type);
    return q.step() ? q.text(0) : std::string();
}

// POLACZENIE TYP_AKCJI="DANE" TYP="3" ID_POLACZENIE: the deposit, its days in
// the operator's date format.
Answer Data(Context& ctx, const Request& req)
{
    if (!IsDeposit(req))
        return OtherLinkCommand(ctx, req);
    std::int64_t id = req.attrInt("ID_POLACZENIE");
    Deposit d;
    if (!ReadDeposit(ctx, id, d))
        throw EngineError(kMsgNoDeposit);
    bool dayFirst = OperatorWritesDayFirst(ctx);
    return Answer::Record({{"ID_POLACZENIE", std::to_string(id)},
                           {"ID_ELEMENT1", std::to_string(d.client)},
                           {"ID_ELEMENT2", std::to_string(d.type)},
                           {"DOKUMENT", TypeText(ctx, d.type)},
                           {"CZAS1", DayText(d.taken, dayFirst)},
                           {"CZAS2", DayText(d.returned, dayFirst)},
                           {"OPIS", d.description},
                           {kChangeCounter, std::to_string(DepositCounter(ctx, id))}},
                          "POLACZENIE");
}

// Whether the person's deposits are printed: a learner's, or another's the
// operator reads by her kind; another is printed as a missing one.
bool PrintsDepositor(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT TYP FROM KLIENT WHERE ID_KLIENT = ?");
    q.bind(1, client);
    return q.step() && (Contains(kLearnerKinds, q.integer(0)) || MayReadClient(ctx, client));
}

std::string PersonName(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT trim(o.NAZWISKO || ' ' || o.IMIE) FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = "
                 "k.ID_DANE WHERE k.ID_KLIENT = ?");
    q.bind(1, client);
    return q.step() ? q.text(0) : std::string();
}

std::string Cell(const std::string& text)
{
    std::string v = HtmlEscape(text);
    return "<td>" + (v.empty() ? std::string("&nbsp;") : v) + "</td>";
}

// POLACZENIE TYP_AKCJI="WYDRUK" TYP="3": the receipt of one deposit
// (ID_POLACZENIE with WZORZEC, one of the engine's receipts) or the list of
// a person's deposits (ID_ELEMENT1).
Answer Print(Context& ctx, const Request& req)
{
    if (!IsDeposit(req))
        throw EngineError("Nieznany wydruk połączenia");
    bool dayFirst = OperatorWritesDayFirst(ctx);
    std::int64_t id = req.attrInt("ID_POLACZENIE");
    if (id != 0)
    {
        const Receipt* receipt = nullptr;
        for (const Receipt& r : kReceipts)
            receipt = req.attr("WZORZEC") == r.templateName ? &r : receipt;
        if (!receipt)
            throw EngineError("Nieznany wzorzec wydruku");
        Deposit d;
        if (!ReadDeposit(ctx, id, d) || !PrintsDepositor(ctx, d.client))
            throw EngineError(kMsgNoDeposit);
        if (receipt->release && d.returned.empty())
            throw EngineError("Dokument nie został jeszcze wydany");
        std::string body =
            "<p>Osoba: <b>" + HtmlEscape(PersonName(ctx, d.client)) + "</b></p>\r\n" +
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\r\n<tr><th>Dokument</th>" +
            Cell(TypeText(ctx, d.type)) + "</tr>\r\n<tr><th>Data przyjęcia</th>" +
            Cell(DayText(d.taken, dayFirst)) + "</tr>\r\n";
        if (receipt->release)
            body += "<tr><th>Data wydania</th>" + Cell(DayText(d.returned, dayFirst)) + "</tr>\r\n";
        body += "<tr><th>Opis</th>" + Cell(d.description) + "</tr>\r\n</table>\r\n" +
                "<p><br><br>.................................<br>" +
                (receipt->release ? "podpis odbierającego" : "podpis przyjmującego") + "</p>";
        return Answer::Html(HtmlPage(receipt->title, body));
    }
    const std::int64_t client = req.attrInt("ID_ELEMENT1");
    const bool printed = PrintsDepositor(ctx, client);
    Query q(ctx, "SELECT ID_ELEMENT2, CZAS1, CZAS2, OPIS FROM POLACZENIE WHERE TYP = ? AND ID_ELEMENT1 = ? "
                 "AND STATUS = 1 ORDER BY CZAS1, ID_POLACZENIE");
    q.bind(1, kDepositLink).bind(2, printed ? client : 0);
    std::string rows;
    int lp = 0;
    while (q.step())
        rows += "<tr><td>" + std::to_string(++lp) + "</td>" + Cell(TypeText(ctx, q.integer("ID_ELEMENT2"))) +
                Cell(DayText(q.text("CZAS1"), dayFirst)) + Cell(DayText(q.text("CZAS2"), dayFirst)) +
                Cell(q.text("OPIS")) + "</tr>\r\n";
    std::string body =
        "<p>Osoba: <b>" + HtmlEscape(printed ? PersonName(ctx, client) : std::string()) + "</b></p>\r\n";
    if (rows.empty())
        body += "<p>Brak deponowanych dokumentów.</p>";
    else
        body +=
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Lp.</th><th>Dokument</th>"
            "<th>Data przyjęcia</th><th>Data wydania</th><th>Opis</th></tr>\r\n" +
            rows + "</table>";
    return Answer::Html(HtmlPage("Deponowane dokumenty", body));
}
const Handler kHandlers[] = {
    {"POLACZENIE", "DODAJ", &Add, kWrite | RightOf(kRightDepositAdd, kRightAllowedAddressAdd)},
    {"POLACZENIE", "EDYTUJ", &Edit,
     kWrite | RightOf(kRightDepositEdit, kRightDepositRelease, kRightAllowedAddressEdit)},
    {"POLACZENIE", "USUN", &Remove, kWrite | RightOf(kRightDepositDelete, kRightAllowedAddressDelete)},
    {"POLACZENIE", "DANE", &Data, kRead | RightOf(kRightPupilDeposits, kRightOperatorAllowedAddresses)},
    {"POLACZENIE", "WYDRUK", &Print,
     kRead | RightOf(kRightPupilDeposits, kRightDepositAdd, kRightDepositRelease, kRightPupilNewMenu,
                     kRightPupilNewItem)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

// The rows of a person's deposits for the link list.
Answer DepositList(Context& ctx, const Request& req)
{
    Query q(ctx,
            "SELECT l.ID_POLACZENIE AS ID_POLACZENIE, l.ID_ELEMENT1 AS ID_ELEMENT1, l.ID_ELEMENT2 AS "
            "ID_ELEMENT2, coalesce(p.WARTOSC_TEKST, '') AS DOKUMENT, l.CZAS1 AS CZAS1, l.CZAS2 AS CZAS2, "
            "l.OPIS AS OPIS FROM POLACZENIE l LEFT JOIN PARAMETR p ON p.ID_PARAMETR = l.ID_ELEMENT2 "
            "WHERE l.TYP = ?1 AND l.ID_ELEMENT1 = ?2 AND (?3 IS NULL OR l.ID_ELEMENT2 = ?3) "
            "AND l.STATUS = ?4 ORDER BY l.CZAS1, l.ID_POLACZENIE");
    q.bind(1, kDepositLink).bind(2, req.attrInt("ID_ELEMENT1"));
    if (req.has("ID_ELEMENT2"))
        q.bind(3, req.attrInt("ID_ELEMENT2"));
    else
        q.bindNull(3);
    q.bind(4, req.attrInt("STATUS", 1));
    bool dayFirst = OperatorWritesDayFirst(ctx);
    const std::vector<Column> columns = {{"ID_POLACZENIE", kTypeInteger},
                                         {"ID_ELEMENT1", kTypeInteger},
                                         {"ID_ELEMENT2", kTypeInteger},
                                         {"DOKUMENT", kTypeText},
                                         {"DATA_PRZYJECIA", kTypeText},
                                         {"DATA_WYDANIA", kTypeText},
                                         {"OPIS", kTypeText}};
    std::vector<Row> rows;
    while (q.step())
        rows.push_back({q.text("ID_POLACZENIE"), q.text("ID_ELEMENT1"), q.text("ID_ELEMENT2"),
                        q.text("DOKUMENT"), DayText(q.text("CZAS1"), dayFirst),
                        DayText(q.text("CZAS2"), dayFirst), q.text("OPIS")});
    return Answer::Table(columns, rows);
}

} // namespace szk::engine
