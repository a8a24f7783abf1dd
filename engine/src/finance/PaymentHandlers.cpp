// Pupils' payments, arrears and write-offs, the cash desk's other income
// and payouts, carrying last year's balance, and the reads of a settlement
// account's figures (STAN_SALDA, STAN_TERMINARZ, STAN_DANE, STAN_HDANE,
// FINANSE RACHUNEK_KONTA_BIEZACE). Every write checks the right of the side
// tree's item that sends it.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"
#include "finance/CashDocumentNumbers.h"
#include "finance/PaymentBooking.h"
#include "school/WorkingSchoolYear.h"

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
constexpr const char* kMsgNoState = "Nie znaleziono stanu konta";

std::string CurrentSchoolYear(Context& ctx)
{
    return WorkingSchoolYear(ctx);
}

// The marker of a state as a reader sees it: "2026/2027", "2026/2027 semestr 1", "".
std::string PeriodLabel(const std::string& marker)
{
    if (marker.size() < 4)
        return marker;
    const std::int64_t year = TextToInt(marker.substr(0, 4));
    std::string label = std::to_string(year) + "/" + std::to_string(year + 1);
    if (marker.size() > 5 && marker[4] == '_')
        label += " semestr " + marker.substr(5);
    return label;
}

std::int64_t InsertOperation(Context& ctx, const char* type, const std::string& day, Grosze amount,
                             const std::string& description, std::int64_t client, std::int64_t state,
                             const std::string& payer, const std::string& beneficiary,
                             const std::string& info1)
{
    RequireTextFits("OPERACJA", "OPIS", description);
    RequireTextFits("OPERACJA", "ZLECENIODAWCA", payer);
    RequireTextFits("OPERACJA", "BENEFICJENT", beneficiary);
    RequireTextFits("OPERACJA", "INFO1", info1);
    Query q(ctx,
            "INSERT INTO OPERACJA (TYP, DATA, KWOTA, OPIS, ZLECENIODAWCA, BENEFICJENT, INFO1, ID_KLIENT, "
            "ID_STAN, ID_OPERATOR, CZAS_WPISU, STORNO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    q.bind(1, type)
        .bind(2, day)
        .bind(3, amount)
        .bind(4, description)
        .bind(5, payer)
        .bind(6, beneficiary)
        .bind(7, info1)
        .bind(8, client)
        .bind(9, state)
        .bind(10, ctx.session().operatorId)
        .bind(11, NowText())
        .exec();
    return ctx.db().lastInsertId();
}

// A desk's own income or payout: numbered from the counters of its kind.
void SetDocumentNumber(Context& ctx, std::int64_t operation, CashDocumentKind kind, std::int64_t desk,
                       const std::string& day)
{
    Query q(ctx, "UPDATE OPERACJA SET DOKUMENT = ? WHERE ID_OPERACJA = ?");
    q.bind(1, NextCashDocumentNumber(ctx, kind, day, desk, 0)).bind(2, operation).exec();
}

// The desk a cash operation names (KASA or KASA_OPERATORA), one the
// operator may book at.
std::int64_t NamedDesk(Context& ctx, const Request& req)
{
    for (const char* element : {"KASA", "KASA_OPERATORA"})
    {
        if (Request desk = req.child(element); desk.valid())
            return DeskForBooking(ctx, desk);
    }
    throw EngineError("Brak kasy operacji");
}
} // namespace SZK_LOCAL

// TRANSAKCJA TYP="STUDENT_WPLATA": KLIENT, STAN, WPLATA RODZAJ KWOTA DATA OPIS INFO1.
Answer StudentWplata(Context& ctx, const Request& req)
{
    const Request w = req.child("WPLATA");
    if (!w.valid())
        throw EngineError("Brak elementu WPLATA transakcji");
    PupilPayment p;
    p.kind = static_cast<int>(w.attrInt("RODZAJ"));
    if (p.kind != kPaymentCash && p.kind != kPaymentTransfer)
        throw EngineError("Niepoprawny rodzaj wpłaty");
    RequireOperatorRight(ctx, p.kind == kPaymentCash ? kRightCashPayment : kRightTransferPayment);
    p.client = TransactionChildId(req, "KLIENT", "ID_KLIENT");
    p.state = TransactionChildId(req, "STAN", "ID_STAN");
    p.amount = RequireAmount(w.attr("KWOTA"));
    p.day = RequireDay(w.attr("DATA"));
    p.description = w.attr("OPIS");
    p.info1 = w.attr("INFO1");
    return Answer::Id(BookPupilPayment(ctx, p));
}

// TRANSAKCJA TYP="WPISZ_ZALEGLOSC" / "UMORZ_ZALEGLOSC": KLIENT, STAN,
// ZALEGLOSC KWOTA DATA OPIS. A write-off above the arrears due by its day
// is refused.
Answer Zaleglosc(Context& ctx, const Request& req)
{
    const bool writeOff = req.action() == "UMORZ_ZALEGLOSC";
    RequireOperatorRight(ctx, writeOff ? kRightArrearsWriteOff : kRightArrearsEntry);
    const Request z = req.child("ZALEGLOSC");
    if (!z.valid())
        throw EngineError("Brak elementu ZALEGLOSC transakcji");
    const std::int64_t client = TransactionChildId(req, "KLIENT", "ID_KLIENT");
    const std::int64_t state = TransactionChildId(req, "STAN", "ID_STAN");
    const Grosze amount = RequireAmount(z.attr("KWOTA"));
    const std::string day = RequireDay(z.attr("DATA"));
    RequirePupilState(ctx, client, state);
    if (writeOff)
    {
        const StateFigures f = ReadStateFigures(ctx, state, day);
        if (amount > f.arrears)
            throw EngineError("Kwota umorzenia (" + MoneyForReader(amount) +
                              ") przekracza zaległość na dzień operacji (" + MoneyForReader(f.arrears) + ")");
    }
    const std::int64_t operation = SZK_LOCAL::InsertOperation(
        ctx, writeOff ? kOpWriteOff : kOpArrears, day, amount, z.attr("OPIS"), client, state, "", "", "");
    if (writeOff)
        BookEntry(ctx, operation, day, 0, state, amount, z.attr("OPIS"));
    else
        BookEntry(ctx, operation, day, state, 0, amount, z.attr("OPIS"));
    SpreadPayments(ctx, state);
    return Answer::Id(operation);
}

// TRANSAKCJA TYP="KASA_WPLATA": the desk, WPLATA KWOTA OPIS ZLECENIODAWCA.
Answer KasaWplata(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightCashIncome);
    const Request w = req.child("WPLATA");
    if (!w.valid())
        throw EngineError("Brak elementu WPLATA transakcji");
    const Grosze amount = RequireAmount(w.attr("KWOTA"));
    const std::int64_t desk = SZK_LOCAL::NamedDesk(ctx, req);
    const std::string day = BookingDay(ctx);
    const std::int64_t operation = SZK_LOCAL::InsertOperation(
        ctx, kOpCashPayment, day, amount, w.attr("OPIS"), 0, desk, w.attr("ZLECENIODAWCA"), "", "");
    SZK_LOCAL::SetDocumentNumber(ctx, operation, CashDocumentKind::Receipt, desk, day);
    BookEntry(ctx, operation, day, desk, 0, amount, w.attr("OPIS"));
    return Answer::Id(operation);
}

// TRANSAKCJA TYP="KASA_WYPLATA": the desk, WYPLATA KWOTA OPIS BENEFICJENT
// INFO1. A payout above the cash available is refused.
Answer KasaWyplata(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightCashPayout);
    const Request w = req.child("WYPLATA");
    if (!w.valid())
        throw EngineError("Brak elementu WYPLATA transakcji");
    const Grosze amount = RequireAmount(w.attr("KWOTA"));
    const std::int64_t desk = SZK_LOCAL::NamedDesk(ctx, req);
    const Grosze available = DeskCash(ctx, desk);
    if (amount > available)
        throw EngineError("Kwota wypłaty (" + MoneyForReader(amount) +
                          ") przekracza kwotę dostępną w kasie (" + MoneyForReader(available) + ")");
    const std::string day = BookingDay(ctx);
    const std::int64_t operation = SZK_LOCAL::InsertOperation(
        ctx, kOpPayout, day, amount, w.attr("OPIS"), 0, desk, "", w.attr("BENEFICJENT"), w.attr("INFO1"));
    SZK_LOCAL::SetDocumentNumber(ctx, operation, CashDocumentKind::Payout, desk, day);
    BookEntry(ctx, operation, day, 0, desk, amount, w.attr("OPIS"));
    return Answer::Id(operation);
}

// STAN_SALDA ID_STAN, or ID_RACHUNEK KONTO: SALDO_WN, SALDO_MA. A pupil's settlement
// state answers what is left to pay (owed less settled), any other state
// its booked balance; a holder without such a state 0.
Answer StanSalda(Context& ctx, const Request& req)
{
    std::int64_t state = req.attrInt("ID_STAN");
    if (state == 0 && req.has("ID_RACHUNEK"))
    {
        Query q(ctx, "SELECT s.ID_STAN FROM STAN s JOIN RACHUNEK r ON r.RACHUNEK = s.RACHUNEK "
                     "WHERE r.ID_RACHUNEK = ? AND s.KONTO = ? AND s.UWAGA = '' ORDER BY s.ID_STAN");
        q.bind(1, req.attrInt("ID_RACHUNEK")).bind(2, req.attr("KONTO"));
        if (!q.step())
            return Answer::Record({{"SALDO_WN", MoneyToText(0)}, {"SALDO_MA", MoneyToText(0)}}, "STAN");
        state = q.integer(0);
    }
    Query q(ctx, "SELECT s.SALDO, coalesce(k.TYP, 0) FROM STAN s LEFT JOIN KONTO k ON k.KONTO = s.KONTO "
                 "WHERE s.ID_STAN = ?");
    q.bind(1, state);
    if (!q.step())
        throw EngineError(SZK_LOCAL::kMsgNoState);
    // Any other state: its entries' debits less credits.
    const Grosze saldo =
        q.integer(1) == 1 ? ReadStateFigures(ctx, state, TodayText()).remaining() : DeskCash(ctx, state);
    // SALDO_MA: the credit side's excess (an overpayment), negative while owing.
    return Answer::Record({{"SALDO_WN", MoneyToText(saldo)}, {"SALDO_MA", MoneyToText(-saldo)}}, "STAN");
}

// STAN_TERMINARZ ID_STAN TYP=1: ZALEGLOSC, DATA_ZALEGL, NADPLATA, KWOTA_NAST,
// DATA_NAST on today, days in the operator's format.
Answer StanTerminarz(Context& ctx, const Request& req)
{
    const std::int64_t state = req.attrInt("ID_STAN");
    {
        Query q(ctx, "SELECT 1 FROM STAN WHERE ID_STAN = ?");
        q.bind(1, state);
        if (!q.step())
            throw EngineError(SZK_LOCAL::kMsgNoState);
    }
    const StateFigures f = ReadStateFigures(ctx, state, TodayText());
    return Answer::Record({{"ZALEGLOSC", MoneyToText(f.arrears)},
                           {"DATA_ZALEGL", DayForOperator(ctx, f.arrearsDay)},
                           {"NADPLATA", MoneyToText(f.overpaid)},
                           {"KWOTA_NAST", MoneyToText(f.next)},
                           {"DATA_NAST", DayForOperator(ctx, f.nextDay)}},
                          "STAN");
}

// STAN_ZALEGLOSC ID_STAN TYP_TERMINARZA (1, the schedule): what is due by today and
// unsettled, counted as STAN_TERMINARZ counts it (0 for a state without any).
Answer StanZaleglosc(Context& ctx, const Request& req)
{
    const Grosze arrears = ReadStateFigures(ctx, req.attrInt("ID_STAN"), TodayText()).arrears;
    return Answer::Record({{"ZALEGLOSC", MoneyToText(arrears)}}, "STAN");
}

// STAN_DANE ID_STAN: the state with its chart account's description.
Answer StanDane(Context& ctx, const Request& req)
{
    Query q(
        ctx,
        "SELECT s.ID_STAN, s.RACHUNEK, s.KONTO, s.UWAGA, " + MoneySql("s.SALDO") +
            " AS SALDO, s.STATUS, coalesce(k.OPIS, '') AS OPIS_KONTA, coalesce(k.OPIS, '') AS OPIS, "
            "coalesce(k.TYP, 0) AS TYP_KONTA, s.ZMIANA_NR FROM STAN s LEFT JOIN KONTO k ON k.KONTO = s.KONTO "
            "WHERE s.ID_STAN = ?");
    q.bind(1, req.attrInt("ID_STAN"));
    return RecordFromQuery(q, "STAN");
}

// FINANSE TYP_AKCJI="RACHUNEK_KONTA_BIEZACE" ID_RACHUNEK (TYP_KONTA | KONTO)
// STATUS: the holder's states of the current school year (or continuous).
Answer RachunekKontaBiezace(Context& ctx, const Request& req)
{
    const std::string year = SZK_LOCAL::CurrentSchoolYear(ctx);
    std::string sql =
        "SELECT s.ID_STAN, coalesce(k.OPIS, s.KONTO) AS OPIS_KONTA, s.UWAGA, s.KONTO "
        "FROM STAN s JOIN RACHUNEK r ON r.RACHUNEK = s.RACHUNEK LEFT JOIN KONTO k ON k.KONTO = s.KONTO "
        "WHERE r.ID_RACHUNEK = ? AND (s.UWAGA = '' OR s.UWAGA = ? OR s.UWAGA LIKE ?)";
    std::vector<Value> binds{Value(req.attrInt("ID_RACHUNEK")), Value(year), Value(year + "\\_%")};
    sql.replace(sql.find("LIKE ?"), 6, "LIKE ? ESCAPE '\\'");
    if (req.has("KONTO") && !req.attr("KONTO").empty())
    {
        sql += " AND s.KONTO = ?";
        binds.emplace_back(req.attr("KONTO"));
    }
    else if (req.attrInt("TYP_KONTA", -1) != -1)
    {
        sql += " AND coalesce(k.TYP, 0) = ?";
        binds.emplace_back(req.attrInt("TYP_KONTA"));
    }
    if (req.has("STATUS"))
    {
        sql += " AND s.STATUS = ?";
        binds.emplace_back(req.attrInt("STATUS"));
    }
    sql += " ORDER BY s.KONTO, s.UWAGA, s.ID_STAN";
    Query q(ctx, sql);
    q.bindAll(binds);
    return TableFromQuery(q);
}

// STAN_HDANE ID_STAN: the page of a settlement state: its figures, schedule
// and operations.
Answer StanHdane(Context& ctx, const Request& req)
{
    const std::int64_t state = req.attrInt("ID_STAN");
    Query s(
        ctx,
        "SELECT s.RACHUNEK, s.KONTO, s.UWAGA, s.SALDO, coalesce(k.OPIS, '') AS OPIS, "
        "coalesce(k.TYP, 0) AS TYP FROM STAN s LEFT JOIN KONTO k ON k.KONTO = s.KONTO WHERE s.ID_STAN = ?");
    s.bind(1, state);
    if (!s.step())
        throw EngineError(SZK_LOCAL::kMsgNoState);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    const StateFigures f = ReadStateFigures(ctx, state, TodayText());
    const bool pupil = s.integer("TYP") == 1;
    std::string body = "<h3>" + HtmlEscape(s.text("KONTO") + " " + s.text("OPIS")) +
                       "</h3>\r\n<p>Rachunek: " + HtmlEscape(s.text("RACHUNEK"));
    if (!s.text("UWAGA").empty())
        body += "<br>Okres: " + HtmlEscape(SZK_LOCAL::PeriodLabel(s.text("UWAGA")));
    body += "</p>\r\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n";
    auto row = [&body](const char* label, const std::string& value)
    {
        body += "<tr><th align=\"left\">" + HtmlEscape(label) + "</th><td align=\"right\">" +
                HtmlEscape(value) + "</td></tr>\r\n";
    };
    if (pupil)
    {
        row("Należności", MoneyForReader(f.owed));
        row("Wpłaty i umorzenia", MoneyForReader(f.settled));
        row("Pozostało do zapłaty", MoneyForReader(f.remaining()));
        row("Zaległość", MoneyForReader(f.arrears));
        row("Nadpłata", MoneyForReader(f.overpaid));
    }
    else
        row("Saldo", MoneyForReader(DeskCash(ctx, state)));
    body += "</table>\r\n";
    if (pupil)
    {
        body += "<h4>Terminarz wpłat</h4>\r\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n"
                "<tr><th>Termin</th><th>Opis</th><th>Kwota</th><th>Zapłacono</th></tr>\r\n";
        Query t(
            ctx,
            "SELECT TERMIN, OPIS, KWOTA, ZAPLACONO FROM TERMINARZ WHERE ID_STAN = ? AND TYP_TERMINARZA = 1 "
            "ORDER BY TERMIN, ID_TERMINARZ");
        t.bind(1, state);
        while (t.step())
            body += "<tr><td>" + HtmlEscape(DayText(t.text(0), dayFirst)) + "</td><td>" +
                    HtmlEscape(t.text(1)) + "</td><td align=\"right\">" +
                    HtmlEscape(MoneyForReader(t.integer(2))) + "</td><td align=\"right\">" +
                    HtmlEscape(MoneyForReader(t.integer(3))) + "</td></tr>\r\n";
        body += "</table>\r\n";
    }
    body += "<h4>Operacje</h4>\r\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n"
            "<tr><th>Data</th><th>Rodzaj</th><th>Dokument</th><th>Opis</th><th>Kwota</th></tr>\r\n";
    Query o(ctx, "SELECT DATA, TYP, coalesce(DOKUMENT, ''), OPIS, KWOTA, coalesce(INFO1, '') FROM OPERACJA "
                 "WHERE ID_STAN = ? AND STORNO = 0 ORDER BY DATA, ID_OPERACJA");
    o.bind(1, state);
    while (o.step())
        body += "<tr><td>" + HtmlEscape(DayText(o.text(0), dayFirst)) + "</td><td>" +
                HtmlEscape(OperationKindCaption(o.text(1))) + "</td><td>" +
                HtmlEscape(OperationDocumentText(o.text(2), o.text(5))) + "</td><td>" +
                HtmlEscape(o.text(3)) + "</td><td align=\"right\">" +
                HtmlEscape(MoneyForReader(o.integer(4))) + "</td></tr>\r\n";
    body += "</table>";
    return Answer::Html(HtmlPage("Stan konta rozliczeniowego", body));
}

// TRANSAKCJA TYP="PRZEPISZ_SALDO" KONTO with KLIENT or GRUPA: each pupil's
// balance of the account's previous school year carried into the current
// year's state: what is left to pay becomes arrears of the current state,
// an overpayment a payment into it; the old state is settled by the same
// amounts. A pupil without both states is passed over.
Answer PrzepiszSaldo(Context& ctx, const Request& req)
{
    if (req.child("GRUPA").valid())
    {
        // The group's items: any of the four branches.
        bool held = false;
        for (std::int64_t right : kRightsGroupBalanceCarry)
            held = held || OperatorHasRight(ctx, ctx.session().operatorId, right);
        if (!held && !IsAdministrator(ctx.session()) && RightsControlOn(ctx))
            throw EngineError(kMsgNoRight);
    }
    else
        RequireOperatorRight(ctx, kRightBalanceCarry);
    const std::string account = req.attr("KONTO");
    const std::string year = SZK_LOCAL::CurrentSchoolYear(ctx);
    if (year.size() < 4)
        throw EngineError("Nie określono bieżącego roku szkolnego");
    const std::string previous = std::to_string(TextToInt(year.substr(0, 4)) - 1);
    std::vector<std::pair<std::int64_t, std::string>> pupils; // client, holder number
    if (Request k = req.child("KLIENT"); k.valid())
    {
        Query q(
            ctx,
            "SELECT k.ID_KLIENT, r.RACHUNEK FROM KLIENT k JOIN RACHUNEK r ON r.ID_RACHUNEK = k.ID_RACHUNEK "
            "WHERE k.ID_KLIENT = ?");
        q.bind(1, k.attrInt("ID_KLIENT"));
        while (q.step())
            pupils.emplace_back(q.integer(0), q.text(1));
    }
    else if (Request g = req.child("GRUPA"); g.valid())
    {
        Query q(
            ctx,
            "SELECT k.ID_KLIENT, r.RACHUNEK FROM KLIENT k JOIN RACHUNEK r ON r.ID_RACHUNEK = k.ID_RACHUNEK "
            "WHERE k.ID_KATEGORIA = ? AND k.TYP IN (" +
                KindSqlList(kLearnerKinds) + ") ORDER BY k.ID_KLIENT");
        q.bind(1, g.attrInt("ID_GRUPA"));
        while (q.step())
            pupils.emplace_back(q.integer(0), q.text(1));
    }
    else
        throw EngineError("Brak elementu KLIENT lub GRUPA transakcji");
    const std::string day = BookingDay(ctx);
    int carried = 0;
    for (const auto& pupil : pupils)
    {
        const auto& client = pupil.first;
        const auto& number = pupil.second;
        auto stateOf = [&](const std::string& marker) -> std::int64_t
        {
            Query q(ctx,
                    "SELECT ID_STAN FROM STAN WHERE RACHUNEK = ? AND KONTO = ? AND UWAGA = ? AND STATUS = 1 "
                    "ORDER BY ID_STAN");
            q.bind(1, number).bind(2, account).bind(3, marker);
            return q.step() ? q.integer(0) : 0;
        };
        const std::int64_t from = stateOf(previous), to = stateOf(year.substr(0, 4));
        if (from == 0 || to == 0)
            continue;
        const Grosze rest = ReadStateFigures(ctx, from, "9999-12-31").remaining();
        if (rest == 0)
            continue;
        const std::string text = "Saldo z roku " + SZK_LOCAL::PeriodLabel(previous);
        if (rest > 0)
        {
            // The old state settled by a carry, the new one owing it.
            std::int64_t out =
                SZK_LOCAL::InsertOperation(ctx, kOpWriteOff, day, rest, text, client, from, "", "", "");
            BookEntry(ctx, out, day, 0, from, rest, text);
            std::int64_t in =
                SZK_LOCAL::InsertOperation(ctx, kOpArrears, day, rest, text, client, to, "", "", "");
            BookEntry(ctx, in, day, to, 0, rest, text);
        }
        else
        {
            std::int64_t out =
                SZK_LOCAL::InsertOperation(ctx, kOpArrears, day, -rest, text, client, from, "", "", "");
            BookEntry(ctx, out, day, from, 0, -rest, text);
            std::int64_t in =
                SZK_LOCAL::InsertOperation(ctx, kOpTransferPayment, day, -rest, text, client, to, "", "", "");
            BookEntry(ctx, in, day, 0, to, -rest, text);
        }
        SpreadPayments(ctx, from);
        SpreadPayments(ctx, to);
        ++carried;
    }
    return Answer::Info("Przeniesiono saldo " + std::to_string(carried) + " os.");
}

// The row of STAN_ZALEGLOSC names every pupil list.
static_assert(std::size(kRightsPupilLists) == 8);

const Handler kPaymentHandlers[] = {
    {"TRANSAKCJA", "STUDENT_WPLATA", &StudentWplata,
     kWrite | RightOf(kRightCashPayment, kRightTransferPayment)},
    {"TRANSAKCJA", "WPISZ_ZALEGLOSC", &Zaleglosc, kWrite | RightOf(kRightArrearsEntry)},
    {"TRANSAKCJA", "UMORZ_ZALEGLOSC", &Zaleglosc, kWrite | RightOf(kRightArrearsWriteOff)},
    {"TRANSAKCJA", "KASA_WPLATA", &KasaWplata, kWrite | RightOf(kRightCashIncome)},
    {"TRANSAKCJA", "KASA_WYPLATA", &KasaWyplata, kWrite | RightOf(kRightCashPayout)},
    {"TRANSAKCJA", "PRZEPISZ_SALDO", &PrzepiszSaldo,
     kWrite | ReadsInsideWrite(RightOf(kRightBalanceCarry, kRightsGroupBalanceCarry[0],
                                       kRightsGroupBalanceCarry[1], kRightsGroupBalanceCarry[2],
                                       kRightsGroupBalanceCarry[3]))},
    {"STAN_SALDA", nullptr, &StanSalda,
     kRead | RightOf(kRightOverpaymentPayout, kRightCashPayment, kRightTransferPayment, kRightCashPayout)},
    {"STAN_TERMINARZ", nullptr, &StanTerminarz,
     kRead | RightOf(kRightOverpaymentPayout, kRightCashPayment, kRightTransferPayment)},
    // The arrears warning that the school's option shows on a pupil's or a
    // resident's page: the lists that open one.
    {"STAN_ZALEGLOSC", nullptr, &StanZaleglosc,
     kRead | RightOf(kRightsPupilLists[0], kRightsPupilLists[1], kRightsPupilLists[2], kRightsPupilLists[3],
                     kRightsPupilLists[4], kRightsPupilLists[5], kRightsPupilLists[6], kRightsPupilLists[7],
                     kRightResidentOperations)},
    {"STAN_DANE", nullptr, &StanDane,
     kRead | RightOf(kRightPupilPayments, kRightAccountStateNew, kRightAccountStateEdit, kRightArrearsEntry,
                     kRightPupilArrearsCarry, kRightBalanceCarry, kRightArrearsWriteOff)},
    {"STAN_HDANE", nullptr, &StanHdane,
     kRead | RightOf(kRightPupilPayments, kRightAccountStateView, kRightAccountStateNew)},
    // The choice of a pupil's current account: every window that offers it
    // lies under his node "Płatności".
    {"FINANSE", "RACHUNEK_KONTA_BIEZACE", &RachunekKontaBiezace, kRead | RightOf(kRightPupilPayments)},
};

const Registrar kPaymentRegistrar(kPaymentHandlers);

} // namespace

} // namespace szk::engine
