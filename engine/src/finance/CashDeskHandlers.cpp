// Cash desks: the administrator's lists of desks and the additional desks
// with their operators (FINANSE LISTA_KAS_*, KASA_OPERATOR, KASA_DODATKOWA,
// KASA_DODATKOWA_USUN), and the HTML pages of one desk: its panel, its
// state, its operations and its cash report. A page is shown to an
// administrator and to the operators who may book at the desk. TRYB 2 takes
// operations by their date, 1 by the day they were entered.
#include "core/DomainCodes.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "finance/CashDesks.h"

#include <algorithm>
#include <optional>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgAdministratorOnly = "Tylko Administrator może wykonać taką operację";
constexpr const char* kMsgNoOperator = "Nie znaleziono operatora o podanym identyfikatorze";
constexpr const char* kMsgDeskDescription = "Podaj opis kasy dodatkowej";
constexpr const char* kMsgDeskEnvelope = "Polecenie nie zawiera danych kasy dodatkowej";
constexpr const char* kMsgBadDay = "Niepoprawna data";
constexpr std::size_t kMaxDeskDescription = 100;

namespace SZK_LOCAL
{
std::size_t CharacterCount(std::string_view text)
{
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void RequireAdministrator(Context& ctx)
{
    if (!IsAdministrator(ctx.session()))
        throw EngineError(kMsgAdministratorOnly);
}

// An active additional desk; throws when there is none.
void RequireAdditionalDesk(Context& ctx, std::int64_t state)
{
    Query q(ctx, "SELECT 1 FROM SZK_KASA WHERE ID_STAN = ? AND TYP = ? AND STATUS = 1");
    q.bind(1, state).bind(2, kAdditionalDesk);
    if (!q.step())
        throw EngineError(kMsgNoDesk);
}

// The desk a page names: ID_STAN, or the own desk of ID_OPERATOR (0 when he
// has none yet). The logged-in operator must be an administrator or one who
// may book at it.
std::int64_t PageDesk(Context& ctx, const Request& req)
{
    const std::int64_t self = ctx.session().operatorId;
    const bool administrator = IsAdministrator(ctx.session());
    std::int64_t state = req.attrInt("ID_STAN");
    if (state == 0)
    {
        const std::int64_t owner = req.attrInt("ID_OPERATOR", self);
        Query op(ctx, "SELECT 1 FROM OPERATOR WHERE ID_OPERATOR = ?");
        op.bind(1, owner);
        if (!op.step())
            throw EngineError(kMsgNoOperator);
        if (owner != self && !administrator)
            throw EngineError(kMsgDeskNotLinked);
        return FindOperatorDeskState(ctx, owner);
    }
    Query q(ctx, "SELECT 1 FROM SZK_KASA WHERE ID_STAN = ?");
    q.bind(1, state);
    if (!q.step())
        throw EngineError(kMsgNoDesk);
    if (!administrator && !OperatorMayUseDesk(ctx, self, state))
        throw EngineError(kMsgDeskNotLinked);
    return state;
}

// The name of the desk a page names (also an operator without a desk yet).
std::string PageDeskName(Context& ctx, const Request& req, std::int64_t state)
{
    if (state != 0)
        return DeskName(ctx, state);
    return "Kasa operatora " + OperatorName(ctx, req.attrInt("ID_OPERATOR", ctx.session().operatorId));
}

// The days a page covers: DATA, or ZAKRES_DAT_OD..ZAKRES_DAT_DO (an end
// left empty open), or the current day when neither is given.
struct Days
{
    std::string from, to;
};
// The current day of a desk: by entry date (TRYB 1) the day of the clock,
// by operation date the booking day its operations are dated with.
Days CurrentDay(Context& ctx, const Request& req)
{
    const std::string day = req.attrInt("TRYB", 2) == 1 ? TodayText() : BookingDay(ctx);
    return Days{day, day};
}
Days RequestDays(Context& ctx, const Request& req)
{
    Days d;
    if (req.has("DATA"))
    {
        const std::optional<std::string> day = DayToIso(req.attr("DATA"));
        if (!day)
            throw EngineError(kMsgBadDay);
        d.from = d.to = *day;
    }
    else if (req.has("ZAKRES_DAT_OD") || req.has("ZAKRES_DAT_DO"))
    {
        if (!RequestDayRange(req, d.from, d.to))
            throw EngineError(kMsgBadDay);
    }
    else
        d = CurrentDay(ctx, req);
    return d;
}

// The day an entry counts on: the operation's date (TRYB 2) or the day it
// was entered (TRYB 1).
std::string DayColumn(const Request& req)
{
    return req.attrInt("TRYB", 2) == 1 ? "substr(d.CZAS_WPISU, 1, 10)" : "coalesce(o.DATA, d.DATA)";
}

struct Entry
{
    std::string day, document, kind, description, party, who;
    Grosze income = 0, payout = 0;
};

// The entries of the desk within the days, in order of day and entry.
std::vector<Entry> Entries(Context& ctx, const Request& req, std::int64_t state, const Days& days)
{
    std::vector<Entry> out;
    if (state == 0)
        return out;
    const std::string day = DayColumn(req);
    std::string sql = "SELECT " + day +
                      " AS DZIEN, d.ID_STAN_WN, d.KWOTA, coalesce(o.DOKUMENT, '') AS DOKUMENT, "
                      "coalesce(o.TYP, '') AS TYP, coalesce(o.OPIS, d.TRESC) AS OPIS, "
                      "coalesce(o.ZLECENIODAWCA, '') AS ZLECENIODAWCA, "
                      "coalesce(o.BENEFICJENT, '') AS BENEFICJENT, d.ID_OPERATOR, "
                      "coalesce(trim(os.NAZWISKO || ' ' || os.IMIE), kl.NAZWA1, '') AS OSOBA "
                      "FROM DEKRET d LEFT JOIN OPERACJA o ON o.ID_OPERACJA = d.ID_OPERACJA "
                      "LEFT JOIN KLIENT kl ON kl.ID_KLIENT = o.ID_KLIENT "
                      "LEFT JOIN OSOBA os ON kl.TYP NOT IN (" +
                      KindSqlList(kCompanyDataKinds) +
                      ") AND os.ID_OSOBA = kl.ID_DANE "
                      "WHERE (d.ID_STAN_WN = ?1 OR d.ID_STAN_MA = ?1) AND coalesce(o.STORNO, 0) = 0";
    if (!days.from.empty())
        sql += " AND " + day + " >= ?2";
    if (!days.to.empty())
        sql += " AND " + day + " <= ?3";
    Query q(ctx, sql + " ORDER BY 1, d.ID_DEKRET");
    q.bind(1, state);
    if (!days.from.empty())
        q.bind(2, days.from);
    if (!days.to.empty())
        q.bind(3, days.to);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    while (q.step())
    {
        Entry e;
        e.day = DayText(q.text("DZIEN"), dayFirst);
        e.document = q.text("DOKUMENT");
        const bool in = q.integer("ID_STAN_WN") == state;
        (in ? e.income : e.payout) = q.integer("KWOTA");
        e.kind = q.text("TYP").empty() ? (in ? "Wpłata" : "Wypłata") : q.text("TYP");
        e.description = q.text("OPIS");
        // The payer or payee typed on the document, else its client (the
        // pupil whose payment it is).
        e.party = in ? q.text("ZLECENIODAWCA") : q.text("BENEFICJENT");
        if (e.party.empty())
            e.party = q.text("OSOBA");
        e.who = OperatorName(ctx, q.integer("ID_OPERATOR"));
        out.push_back(std::move(e));
    }
    return out;
}

// The desk's cash from the entries counted before the day (none: 0).
Grosze CashBefore(Context& ctx, const Request& req, std::int64_t state, const std::string& day)
{
    if (state == 0 || day.empty())
        return 0;
    const std::string column = DayColumn(req);
    Query q(ctx, "SELECT coalesce(sum(CASE WHEN d.ID_STAN_WN = ?1 THEN d.KWOTA ELSE -d.KWOTA END), 0) "
                 "FROM DEKRET d LEFT JOIN OPERACJA o ON o.ID_OPERACJA = d.ID_OPERACJA "
                 "WHERE (d.ID_STAN_WN = ?1 OR d.ID_STAN_MA = ?1) AND coalesce(o.STORNO, 0) = 0 AND " +
                     column + " < ?2");
    q.bind(1, state).bind(2, day);
    return q.step() ? q.integer(0) : 0;
}

std::string Cell(std::string_view text, bool right = false)
{
    return std::string(right ? "<td align=\"right\">" : "<td>") + HtmlEscape(text) + "</td>";
}

std::string Amount(Grosze amount)
{
    return amount == 0 ? std::string() : MoneyForReader(amount);
}

std::string PeriodText(Context& ctx, const Days& days)
{
    if (days.from == days.to)
        return "Dzień: " + DayForOperator(ctx, days.from);
    std::string text = "Okres:";
    if (!days.from.empty())
        text += " od " + DayForOperator(ctx, days.from);
    if (!days.to.empty())
        text += " do " + DayForOperator(ctx, days.to);
    return text;
}

// The rows of entries as an HTML table, with a running cash column when
// opening is given.
std::string EntriesTable(const std::vector<Entry>& entries, std::optional<Grosze> opening)
{
    std::string html = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\r\n<tr>"
                       "<th>Lp.</th><th>Data</th><th>Dokument</th><th>Rodzaj</th><th>Opis</th>"
                       "<th>Od kogo / komu</th><th>Przychód</th><th>Rozchód</th>";
    html += opening ? "<th>Stan</th>" : "<th>Wprowadził</th>";
    html += "</tr>\r\n";
    Grosze cash = opening.value_or(0), income = 0, payout = 0;
    int n = 0;
    for (const Entry& e : entries)
    {
        cash += e.income - e.payout;
        income += e.income;
        payout += e.payout;
        html += "<tr>" + Cell(std::to_string(++n), true) + Cell(e.day) + Cell(e.document) + Cell(e.kind) +
                Cell(e.description) + Cell(e.party) + Cell(Amount(e.income), true) +
                Cell(Amount(e.payout), true) + (opening ? Cell(MoneyForReader(cash), true) : Cell(e.who)) +
                "</tr>\r\n";
    }
    html += "<tr><th colspan=\"6\" align=\"right\">Razem</th>" + Cell(MoneyForReader(income), true) +
            Cell(MoneyForReader(payout), true) + Cell(opening ? MoneyForReader(cash) : std::string(), true) +
            "</tr>\r\n</table>";
    return html;
}

// The logged-in operator's links are read by himself; the others' by an
// administrator.
Answer DeskLinksOfOperator(Context& ctx, std::int64_t operatorId)
{
    if (operatorId != ctx.session().operatorId)
        RequireAdministrator(ctx);
    Query q(ctx, "SELECT k.ID_STAN, k.OPIS FROM SZK_KASA k JOIN SZK_KASA_OPERATOR l ON l.ID_STAN = k.ID_STAN "
                 "WHERE l.ID_OPERATOR = ? AND k.TYP = ? AND k.STATUS = 1 ORDER BY k.OPIS, k.ID_STAN");
    q.bind(1, operatorId).bind(2, kAdditionalDesk);
    return TableFromQuery(q);
}
} // namespace SZK_LOCAL

// FINANSE LISTA_KAS_OPERATOR: the own desk of every active operator (made
// for those who have none yet).
Answer ListaKasOperator(Context& ctx, const Request&)
{
    SZK_LOCAL::RequireAdministrator(ctx);
    if (!ctx.writesBlocked())
    {
        std::vector<std::int64_t> operators;
        Query q(ctx, "SELECT o.ID_OPERATOR FROM OPERATOR o WHERE o.STATUS = 1 AND NOT EXISTS (SELECT 1 FROM "
                     "SZK_KASA k WHERE k.TYP = ? AND k.ID_OPERATOR = o.ID_OPERATOR)");
        q.bind(1, kOwnDesk);
        while (q.step())
            operators.push_back(q.integer(0));
        for (std::int64_t id : operators)
            OperatorDeskState(ctx, id);
    }
    Query q(ctx, "SELECT k.ID_STAN, o.NAZWISKO, o.IMIE FROM SZK_KASA k JOIN OPERATOR o ON o.ID_OPERATOR = "
                 "k.ID_OPERATOR WHERE k.TYP = ? AND o.STATUS = 1 ORDER BY o.NAZWISKO, o.IMIE, k.ID_STAN");
    q.bind(1, kOwnDesk);
    return TableFromQuery(q);
}

// FINANSE LISTA_KAS_DODATKOWE [STATUS]: the additional desks.
Answer ListaKasDodatkowe(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireAdministrator(ctx);
    const std::int64_t status = req.has("STATUS") ? req.attrInt("STATUS", -1) : -1;
    Query q(ctx, std::string("SELECT ID_STAN, OPIS FROM SZK_KASA WHERE TYP = ?") +
                     (status >= 0 ? " AND STATUS = ?" : "") + " ORDER BY OPIS, ID_STAN");
    q.bind(1, kAdditionalDesk);
    if (status >= 0)
        q.bind(2, status);
    return TableFromQuery(q);
}

// FINANSE KASA_OPERATOR ID_STAN: the operators linked to the desk;
// ID_OPERATOR: the additional desks the operator is linked to.
Answer KasaOperator(Context& ctx, const Request& req)
{
    if (!req.has("ID_STAN"))
        return SZK_LOCAL::DeskLinksOfOperator(ctx, req.attrInt("ID_OPERATOR", ctx.session().operatorId));
    SZK_LOCAL::RequireAdministrator(ctx);
    const std::int64_t state = req.attrInt("ID_STAN");
    SZK_LOCAL::RequireAdditionalDesk(ctx, state);
    Query q(ctx,
            "SELECT o.ID_OPERATOR, o.NAZWISKO, o.IMIE, o.USER_NAME FROM SZK_KASA_OPERATOR l JOIN OPERATOR o "
            "ON o.ID_OPERATOR = l.ID_OPERATOR WHERE l.ID_STAN = ? ORDER BY o.NAZWISKO, o.IMIE, "
            "o.ID_OPERATOR");
    q.bind(1, state);
    return TableFromQuery(q);
}

// FINANSE KASA_DODATKOWA holding KASA_DODATKOWA_NOWA OPIS or
// KASA_DODATKOWA_EDYTUJ ID_STAN OPIS ZMIANA_NR, then OPERATOR ID_OPERATOR
// rows: the whole set of links, counted on the desk. A new desk answers its
// ID_STAN.
Answer KasaDodatkowa(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireAdministrator(ctx);
    const Request added = req.child("KASA_DODATKOWA_NOWA");
    const Request edited = req.child("KASA_DODATKOWA_EDYTUJ");
    if (added.valid() == edited.valid())
        throw EngineError(kMsgDeskEnvelope);
    const Request& desk = added.valid() ? added : edited;
    const std::string description = desk.attr("OPIS");
    if (description.empty())
        throw EngineError(kMsgDeskDescription);
    if (SZK_LOCAL::CharacterCount(description) > kMaxDeskDescription)
        throw EngineError("Opis kasy dodatkowej może mieć najwyżej 100 znaków");
    std::vector<std::int64_t> operators;
    for (const Request& link : req.children("OPERATOR"))
    {
        std::int64_t id = 0;
        if (!ParseStrictInteger(link.attr("ID_OPERATOR"), id) || id <= 0)
            throw EngineError(kMsgNoOperator);
        Query q(ctx, "SELECT 1 FROM OPERATOR WHERE ID_OPERATOR = ?");
        q.bind(1, id);
        if (!q.step())
            throw EngineError(kMsgNoOperator);
        if (std::find(operators.begin(), operators.end(), id) == operators.end())
            operators.push_back(id);
    }
    std::int64_t state = 0;
    if (added.valid())
    {
        Query q(ctx, "INSERT INTO STAN (RACHUNEK, KONTO, UWAGA) VALUES ('', ?, '')");
        q.bind(1, kCashAccount).exec();
        state = ctx.db().lastInsertId();
        Query number(ctx, "UPDATE STAN SET RACHUNEK = ? WHERE ID_STAN = ?");
        number.bind(1, "KASA-" + std::to_string(state)).bind(2, state).exec();
        Query d(ctx, "INSERT INTO SZK_KASA (ID_STAN, TYP, ID_OPERATOR, OPIS, STATUS) VALUES (?, ?, 0, ?, 1)");
        d.bind(1, state).bind(2, kAdditionalDesk).bind(3, description).exec();
    }
    else
    {
        state = edited.attrInt("ID_STAN");
        SZK_LOCAL::RequireAdditionalDesk(ctx, state);
        Query d(ctx, "UPDATE SZK_KASA SET OPIS = ? WHERE ID_STAN = ?");
        d.bind(1, description).bind(2, state).exec();
        Query drop(ctx, "DELETE FROM SZK_KASA_OPERATOR WHERE ID_STAN = ?");
        drop.bind(1, state).exec();
    }
    for (std::int64_t id : operators)
    {
        Query link(ctx, "INSERT INTO SZK_KASA_OPERATOR (ID_STAN, ID_OPERATOR) VALUES (?, ?)");
        link.bind(1, state).bind(2, id).exec();
    }
    ctx.rememberId("ID_STAN", state);
    return Answer::Id(state);
}

// FINANSE KASA_DODATKOWA_DANE ID_STAN: the record of an additional desk.
Answer KasaDodatkowaDane(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireAdministrator(ctx);
    Query q(ctx, "SELECT ID_STAN, OPIS, STATUS, ZMIANA_NR FROM SZK_KASA WHERE ID_STAN = ? AND TYP = ?");
    q.bind(1, req.attrInt("ID_STAN")).bind(2, kAdditionalDesk);
    if (!q.step())
        throw EngineError(kMsgNoDesk);
    return Answer::Record(q, "REKORD");
}

// FINANSE KASA_DODATKOWA_USUN ID_STAN: the desk is no longer listed nor
// booked at; its account state and entries stay.
Answer KasaDodatkowaUsun(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireAdministrator(ctx);
    const std::int64_t state = req.attrInt("ID_STAN");
    SZK_LOCAL::RequireAdditionalDesk(ctx, state);
    Query q(ctx, "UPDATE SZK_KASA SET STATUS = 2 WHERE ID_STAN = ?");
    q.bind(1, state).exec();
    return Answer::Ok();
}

// FINANSE KASA_DOD_HDANE ID_STAN: the panel of an additional desk.
Answer KasaDodHdane(Context& ctx, const Request& req)
{
    const std::int64_t state = SZK_LOCAL::PageDesk(ctx, req);
    SZK_LOCAL::RequireAdditionalDesk(ctx, state);
    std::string names;
    Query q(ctx, "SELECT trim(o.IMIE || ' ' || o.NAZWISKO) FROM SZK_KASA_OPERATOR l JOIN OPERATOR o ON "
                 "o.ID_OPERATOR = l.ID_OPERATOR WHERE l.ID_STAN = ? ORDER BY o.NAZWISKO, o.IMIE");
    q.bind(1, state);
    while (q.step())
        names += (names.empty() ? "" : ", ") + q.text(0);
    const std::string name = DeskName(ctx, state);
    return Answer::Html(HtmlPanelPage(name, "<b>" + HtmlEscape(name) + "</b><br>\r\nKasa dodatkowa" +
                                                (names.empty() ? "" : ", operatorzy: " + HtmlEscape(names))));
}

// OPERATOR_KASA_STAN ID_STAN | ID_OPERATOR, TRYB: the desk's cash and
// the current day's income and payout.
Answer KasaStan(Context& ctx, const Request& req)
{
    const std::int64_t state = SZK_LOCAL::PageDesk(ctx, req);
    const SZK_LOCAL::Days today = SZK_LOCAL::CurrentDay(ctx, req);
    const auto entries = SZK_LOCAL::Entries(ctx, req, state, today);
    Grosze income = 0, payout = 0;
    for (const auto& e : entries)
    {
        income += e.income;
        payout += e.payout;
    }
    const std::string name = SZK_LOCAL::PageDeskName(ctx, req, state);
    std::string html = "<h2>" + HtmlEscape(name) + "</h2>\r\n<table border=\"0\" cellpadding=\"3\">\r\n";
    auto row = [&html](std::string_view label, const std::string& value)
    {
        html += "<tr><th align=\"left\">" + HtmlEscape(label) + "</th><td align=\"right\">" +
                HtmlEscape(value) + "</td></tr>\r\n";
    };
    row("Stan kasy", MoneyForReader(state == 0 ? 0 : DeskCash(ctx, state)) + " zł");
    row("Dzień", DayForOperator(ctx, today.from));
    row("Wpłaty z dnia", MoneyForReader(income) + " zł");
    row("Wypłaty z dnia", MoneyForReader(payout) + " zł");
    row("Liczba operacji z dnia", std::to_string(entries.size()));
    html += "</table>";
    return Answer::Html(HtmlPage("Stan kasy", html));
}

// FINANSE KASA_OPERACJE ID_STAN / OPERATOR_KASA_OPERACJE ID_OPERATOR, with
// DATA or ZAKRES_DAT_OD/DO (today without either) and TRYB.
Answer KasaOperacje(Context& ctx, const Request& req)
{
    const std::int64_t state = SZK_LOCAL::PageDesk(ctx, req);
    const SZK_LOCAL::Days days = SZK_LOCAL::RequestDays(ctx, req);
    const std::string name = SZK_LOCAL::PageDeskName(ctx, req, state);
    const auto entries = SZK_LOCAL::Entries(ctx, req, state, days);
    return Answer::Html(HtmlPage("Operacje kasowe", "<h2>" + HtmlEscape(name) + "</h2>\r\n<p>" +
                                                        HtmlEscape(SZK_LOCAL::PeriodText(ctx, days)) +
                                                        "</p>\r\n" + SZK_LOCAL::EntriesTable(entries, {})));
}

// FINANSE KASA_RAPORT ID_STAN / OPERATOR_KASA_RAPORT ID_OPERATOR: the cash
// report of the days: opening cash, entries with the running cash, closing
// cash.
Answer KasaRaport(Context& ctx, const Request& req)
{
    const std::int64_t state = SZK_LOCAL::PageDesk(ctx, req);
    const SZK_LOCAL::Days days = SZK_LOCAL::RequestDays(ctx, req);
    const std::string name = SZK_LOCAL::PageDeskName(ctx, req, state);
    const auto entries = SZK_LOCAL::Entries(ctx, req, state, days);
    const Grosze opening = SZK_LOCAL::CashBefore(ctx, req, state, days.from);
    Grosze closing = opening;
    for (const auto& e : entries)
        closing += e.income - e.payout;
    // The page's own heading names the report.
    std::string html = "<p>" + HtmlEscape(name) + "<br>\r\n" + HtmlEscape(SZK_LOCAL::PeriodText(ctx, days)) +
                       "</p>\r\n<p>Stan poprzedni: " + HtmlEscape(MoneyForReader(opening)) + " zł</p>\r\n" +
                       SZK_LOCAL::EntriesTable(entries, opening) +
                       "\r\n<p>Stan końcowy: " + HtmlEscape(MoneyForReader(closing)) + " zł</p>";
    return Answer::Html(HtmlPage("Raport kasowy", html));
}

// A desk's pages are opened by the items of the operator's and the desk's
// branches.
constexpr AccessRule kDeskOperations =
    RightOf(kRightOperatorCashToday, kRightOperatorCashForDates, kRightDeskCashToday, kRightDeskCashForDates);
constexpr AccessRule kDeskReport = RightOf(kRightOperatorCashReport, kRightDeskCashReport);

const Handler kCashDeskHandlers[] = {
    {"FINANSE", "LISTA_KAS_OPERATOR", &ListaKasOperator, kLocksForWrite | RightOf(kRightCashDeskList)},
    {"FINANSE", "LISTA_KAS_DODATKOWE", &ListaKasDodatkowe,
     kRead | RightOf(kRightCashDeskList, kRightBookingSchemes)},
    {"FINANSE", "KASA_OPERATOR", &KasaOperator, kRead | RightOf(kRightCashOperations, kRightCashDeskList)},
    {"FINANSE", "KASA_DODATKOWA", &KasaDodatkowa, kWrite | Counted(RightOf(kRightCashDeskList), "SZK_KASA")},
    {"FINANSE", "KASA_DODATKOWA_DANE", &KasaDodatkowaDane, kRead | RightOf(kRightCashDeskList)},
    {"FINANSE", "KASA_DODATKOWA_USUN", &KasaDodatkowaUsun, kWrite | RightOf(kRightCashDeskList)},
    {"FINANSE", "KASA_DOD_HDANE", &KasaDodHdane, kRead | RightOf(kRightCashOperations)},
    {"FINANSE", "KASA_OPERACJE", &KasaOperacje, kRead | kDeskOperations},
    {"FINANSE", "KASA_RAPORT", &KasaRaport, kRead | kDeskReport},
    {"OPERATOR_KASA_STAN", nullptr, &KasaStan,
     kRead | RightOf(kRightCashDeskState, kRightCashDeskStateAlias, kRightCashDeskList)},
    {"OPERATOR_KASA_OPERACJE", nullptr, &KasaOperacje, kRead | kDeskOperations},
    {"OPERATOR_KASA_RAPORT", nullptr, &KasaRaport, kRead | kDeskReport},
};

const Registrar kCashDeskRegistrar(kCashDeskHandlers);

} // namespace

} // namespace szk::engine
