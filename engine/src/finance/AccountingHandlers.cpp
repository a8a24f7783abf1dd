// Cancelling a booked cash document (OPERACJA_HDANE, STORNO), a pupil's
// overpayment paid out in cash (TRANSAKCJA STUDENT_WYPLATA) and the arrears
// of earlier school years carried into the current year's settlement state
// (TRANSAKCJA PRZEPISZ_ZALEGLOSC). Each write checks the right of the menu
// command or side-tree item that sends it.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"
#include "finance/CashDesks.h"
#include "finance/CashDocumentNumbers.h"
#include "finance/PaymentBooking.h"
#include "school/WorkingSchoolYear.h"

#include <algorithm>
#include <vector>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
// WYPLATA RODZAJ of an overpayment paid back to a pupil.
constexpr std::int64_t kOverpaymentPayout = 3;
// Nesting of the group tree searched for a group's pupils.
constexpr int kMaxGroupDepth = 32;
// The settlement accounts of the chart (KONTO.TYP).
constexpr std::int64_t kSettlementAccountKind = 1;

// Shared text: OperacjaHdane prints it as the status row of a cancelled document, and Storno
// throws it to refuse a second cancellation.
constexpr const char* kMsgAlreadyReversed = "Dokument został już stornowany";

std::string CurrentSchoolYear(Context& ctx)
{
    return WorkingSchoolYear(ctx);
}

// The start year of a period marker ("2025", "2025_2"); 0 for anything else.
std::int64_t MarkerYear(const std::string& marker)
{
    // The length test has to come first, because begin() + 4 would run past the end of a shorter
    // string.
    if (marker.size() < 4 ||
        !std::all_of(marker.begin(), marker.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    // A fifth character must be the underscore, so "20256" gives 0 while "2025_2" gives 2025. What
    // follows the underscore is not checked.
    if (marker.size() > 4 && marker[4] != '_')
        return 0;
    return TextToInt(marker.substr(0, 4));
}

// "2025/2026", "2025/2026 semestr 2".
std::string PeriodLabel(const std::string& marker)
{
    const std::int64_t year = MarkerYear(marker);
    // A marker without a readable year is shown as it stands instead of as a made-up period.
    if (year == 0)
        return marker;
    std::string label = std::to_string(year) + "/" + std::to_string(year + 1);
    // "2025_2" has six characters, so substr(5) gives "2". A marker ending at the underscore has
    // five and gets no semester.
    if (marker.size() > 5)
        label += " semestr " + marker.substr(5);
    return label;
}

// Adds an operation that is not cancelled, under the session's operator and the current time, and
// returns its id for BookEntry. DOKUMENT is not filled here; StudentWyplata sets it afterwards. No
// ledger entry is made either, so each caller books its own.
std::int64_t InsertOperation(Context& ctx, const char* type, const std::string& day, Grosze amount,
                             const std::string& description, std::int64_t client, std::int64_t state,
                             const std::string& info1)
{
    // Both texts are checked against their columns before the insert, so one that does not fit
    // leaves no operation behind.
    RequireTextFits("OPERACJA", "OPIS", description);
    RequireTextFits("OPERACJA", "INFO1", info1);
    Query q(ctx, "INSERT INTO OPERACJA (TYP, DATA, KWOTA, OPIS, INFO1, ID_KLIENT, ID_STAN, ID_OPERATOR, "
                 "CZAS_WPISU, STORNO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    q.bind(1, type)
        .bind(2, day)
        .bind(3, amount)
        .bind(4, description)
        .bind(5, info1)
        .bind(6, client)
        .bind(7, state)
        .bind(8, ctx.session().operatorId)
        .bind(9, NowText())
        .exec();
    // Has to be read before any other insert on this connection, or it would give the id of a
    // different row.
    return ctx.db().lastInsertId();
}

// A cash document named by its booking day and its printed number ("KP
// 1/2026"; the kind in any case, the year taken from the day when left
// out); bare digits name the KP or KW of that number when only one exists.
struct CashDocument
{
    // Ids stay 0 when a document has no client or state, and callers test for that. A non-zero
    // reversed is STORNO, the mark of a cancelled document.
    std::int64_t id = 0, client = 0, state = 0, operatorId = 0, reversed = 0;
    std::string type, number, day, description, payer, beneficiary, info1, entered;
    Grosze amount = 0;
};

// Turns what the operator typed into one or two full document names, looks both up among the cash
// payments and payouts of the day, and returns the first match. It throws when nothing matches or
// when the number names two different documents, so callers always get one document.
CashDocument FindCashDocument(Context& ctx, const Request& req)
{
    const std::string day = RequireDay(req.attr("DATA"));
    std::string number;
    // Runs of spaces and tabs become one space and leading ones are dropped, as nothing has been
    // collected yet. One trailing space can remain and is removed after the loop: "  KP   1 " ends
    // as "KP 1".
    for (char c : req.attr("NUMER"))
    {
        const bool blank = c == ' ' || c == '\t';
        if (!blank)
            number += c;
        else if (!number.empty() && number.back() != ' ')
            number += ' ';
    }
    if (!number.empty() && number.back() == ' ')
        number.pop_back();
    if (number.empty())
        throw EngineError("Brak numeru dokumentu");
    // Measured in bytes after the blanks are squeezed, so extra spacing does not count against the
    // limit.
    if (number.size() > 60)
        throw EngineError("Niepoprawny numer dokumentu: " + number);
    // The day starts with its year, so for 2026-03-05 this is "/2026", the ending of a printed
    // number.
    const std::string year = "/" + day.substr(0, 4);
    std::vector<std::string> names;
    if (std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
    {
        // Up to nine digits go through a number to lose leading zeros, so "007" looks for "KP
        // 7/2026" and "KW 7/2026". Longer input is kept as typed, which keeps the conversion
        // within range.
        const std::string digits = number.size() > 9 ? number : std::to_string(TextToInt(number));
        names = {"KP " + digits + year, "KW " + digits + year};
    }
    else
    {
        // The kind as printed: "kp1" is "KP 1".
        std::string named = number;
        const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        // The length test guarantees that named[2] exists, for the space check below. Only K
        // followed by P or W is rewritten; other text is searched for as typed.
        if (named.size() > 2 && upper(named[0]) == 'K' && (upper(named[1]) == 'P' || upper(named[1]) == 'W'))
        {
            named[0] = 'K';
            named[1] = upper(named[1]);
            if (named[2] != ' ')
                named.insert(2, " ");
        }
        // The name is tried as typed, and also with the year of the day when it has no slash:
        // "kp1" on a day of 2026 looks for "KP 1" and "KP 1/2026".
        names = {named};
        if (named.find('/') == std::string::npos)
            names.push_back(named + year);
    }
    Query q(ctx, "SELECT ID_OPERACJA, TYP, DOKUMENT, DATA, KWOTA, OPIS, ZLECENIODAWCA, BENEFICJENT, INFO1, "
                 "ID_KLIENT, ID_STAN, ID_OPERATOR, CZAS_WPISU, STORNO FROM OPERACJA "
                 "WHERE DATA = ? AND TYP IN (?, ?) AND DOKUMENT IN (?, ?) ORDER BY ID_OPERACJA");
    // The query has two places for names. When there is only one name, front and back are the same
    // element, so it is bound twice and both places are filled.
    q.bind(1, day).bind(2, kOpCashPayment).bind(3, kOpPayout).bind(4, names[0]).bind(5, names.back());
    if (!q.step())
        throw EngineError("Nie znaleziono dokumentu o numerze " + number + " z dnia " +
                          DayForOperator(ctx, day));
    // The first row is copied out before the query is stepped again, since the loop below moves on
    // to the next rows.
    CashDocument d;
    d.id = q.integer("ID_OPERACJA");
    d.type = q.text("TYP");
    d.number = q.text("DOKUMENT");
    d.day = q.text("DATA");
    d.amount = q.integer("KWOTA");
    d.description = q.text("OPIS");
    d.payer = q.text("ZLECENIODAWCA");
    d.beneficiary = q.text("BENEFICJENT");
    d.info1 = q.text("INFO1");
    d.client = q.integer("ID_KLIENT");
    d.state = q.integer("ID_STAN");
    d.operatorId = q.integer("ID_OPERATOR");
    d.entered = q.text("CZAS_WPISU");
    d.reversed = q.integer("STORNO");
    // Bare digits naming both a KP and a KW of the day.
    while (q.step())
    {
        // Only a different number is ambiguous: "5" matching both "KP 5/2026" and "KW 5/2026" is
        // refused. Rows repeating the same number pass, and the one with the lowest ID_OPERACJA is
        // kept.
        if (q.text("DOKUMENT") != d.number)
            throw EngineError("Z dnia " + DayForOperator(ctx, day) + " są dokumenty " + d.number + " i " +
                              q.text("DOKUMENT") + ": podaj numer z rodzajem dokumentu");
    }
    return d;
}

// Gives the person's name, or NAZWA1 where there is none. For company kinds the join is switched
// off, so the joined name is NULL and coalesce falls through; the same happens when either part of
// a person's name is NULL. An unknown client gives an empty string.
std::string ClientName(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT coalesce(trim(o.NAZWISKO || ' ' || o.IMIE), k.NAZWA1) AS NAZWA FROM KLIENT k "
                 "LEFT JOIN OSOBA o ON k.TYP NOT IN (" +
                     KindSqlList(kCompanyDataKinds) + ") AND o.ID_OSOBA = k.ID_DANE WHERE k.ID_KLIENT = ?");
    q.bind(1, client);
    return q.step() ? q.text("NAZWA") : std::string();
}

// The LEFT JOIN keeps a state whose account is not in the chart, only without its description. An
// unknown state gives an empty text, which the page of OperacjaHdane leaves out.
std::string StateText(Context& ctx, std::int64_t state)
{
    Query q(ctx, "SELECT s.KONTO, s.UWAGA, coalesce(k.OPIS, '') AS OPIS FROM STAN s "
                 "LEFT JOIN KONTO k ON k.KONTO = s.KONTO WHERE s.ID_STAN = ?");
    q.bind(1, state);
    if (!q.step())
        return {};
    std::string text = q.text("KONTO") + " " + q.text("OPIS");
    if (!q.text("UWAGA").empty())
        text += " (" + PeriodLabel(q.text("UWAGA")) + ")";
    return text;
}

// The inner join makes an unknown state, or one whose account is not in the chart, count as no
// settlement state.
bool IsSettlementState(Context& ctx, std::int64_t state)
{
    Query q(ctx, "SELECT 1 FROM STAN s JOIN KONTO k ON k.KONTO = s.KONTO WHERE s.ID_STAN = ? AND k.TYP = ?");
    q.bind(1, state).bind(2, kSettlementAccountKind);
    return q.step();
}

// The pupils a carry names: the one client, or the learners of the group's
// tree; each with the number of the account holder.
std::vector<std::pair<std::int64_t, std::string>> PupilsToCarry(Context& ctx, const Request& req)
{
    std::vector<std::pair<std::int64_t, std::string>> pupils;
    // KLIENT wins when both elements are sent. Each branch checks its own right before it reads
    // any pupil, so the right needed depends on the element used.
    if (Request k = req.child("KLIENT"); k.valid())
    {
        RequireOperatorRight(ctx, kRightPupilArrearsCarry);
        // A client without an account record gives an empty list, not an error; the carry then
        // reports zero pupils.
        Query q(ctx, "SELECT k.ID_KLIENT, r.RACHUNEK FROM KLIENT k JOIN RACHUNEK r ON r.ID_RACHUNEK = "
                     "k.ID_RACHUNEK WHERE k.ID_KLIENT = ?");
        q.bind(1, k.attrInt("ID_KLIENT"));
        while (q.step())
            pupils.emplace_back(q.integer(0), q.text(1));
        return pupils;
    }
    Request g = req.child("GRUPA");
    if (!g.valid())
        throw EngineError("Brak elementu KLIENT lub GRUPA transakcji");
    // One of the group rights is enough. An administrator passes, and so does everybody while
    // rights control is off.
    const Session& s = ctx.session();
    if (!IsAdministrator(s) && RightsControlOn(ctx) &&
        std::none_of(std::begin(kRightsGroupArrearsCarry), std::end(kRightsGroupArrearsCarry),
                     [&](std::int64_t right) { return OperatorHasRight(ctx, s.operatorId, right); }))
        throw EngineError(kMsgNoRight);
    const std::int64_t group = g.attrInt("ID_GRUPA");
    if (group <= 0)
        throw EngineError("Nie wybrano grupy");
    // The walk starts at the chosen group as level 0 and adds child categories down to level
    // kMaxGroupDepth. That limit also ends the recursion if WYZEJ forms a loop, which UNION ALL
    // would not do by itself. Categories reached twice do no harm, because IN tests membership and
    // does not multiply the pupils.
    Query q(ctx, "WITH RECURSIVE sub(ID, LVL) AS (SELECT CAST(?1 AS BIGINT), 0 UNION ALL "
                 "SELECT k.ID_KATEGORIA, sub.LVL + 1 FROM KATEGORIA k JOIN sub ON k.WYZEJ = sub.ID "
                 "WHERE sub.LVL < " +
                     std::to_string(kMaxGroupDepth) +
                     ") SELECT kl.ID_KLIENT, r.RACHUNEK FROM KLIENT kl JOIN RACHUNEK r ON r.ID_RACHUNEK = "
                     "kl.ID_RACHUNEK WHERE kl.TYP IN (" +
                     KindSqlList(kLearnerKinds) +
                     ") AND kl.ID_KATEGORIA IN (SELECT ID FROM sub) ORDER BY kl.ID_KLIENT");
    q.bind(1, group);
    while (q.step())
        pupils.emplace_back(q.integer(0), q.text(1));
    return pupils;
}
} // namespace SZK_LOCAL

// OPERACJA_HDANE DATA NUMER: the cash document as a page, for the operator
// who is about to cancel it.
Answer OperacjaHdane(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightDocumentReversal);
    const SZK_LOCAL::CashDocument d = SZK_LOCAL::FindCashDocument(ctx, req);
    const bool payout = d.type == kOpPayout;
    std::string party = payout ? d.beneficiary : d.payer;
    // A linked client's name replaces the payer or beneficiary text stored on the document; that
    // text is used only when there is no client.
    if (d.client > 0)
        party = SZK_LOCAL::ClientName(ctx, d.client);
    std::string rows;
    // Escapes both label and value, and leaves out rows with an empty value, so missing notes or
    // an unknown state take no line on the page.
    auto row = [&rows](std::string_view label, std::string_view value)
    {
        if (!value.empty())
            rows += "<tr><th align=\"left\" valign=\"top\">" + HtmlEscape(label) + "</th><td>" +
                    HtmlEscape(value) + "</td></tr>\r\n";
    };
    row("Dokument", d.number);
    row("Rodzaj", payout ? "KW - dowód wypłaty" : "KP - dowód wpłaty");
    row("Data", DayForOperator(ctx, d.day));
    row("Kwota", MoneyForReader(d.amount) + " zł");
    row("Słownie", MoneyInWords(d.amount));
    row(payout ? "Odbiorca" : "Wpłacający", party);
    row("Konto", SZK_LOCAL::StateText(ctx, d.state));
    row("Opis", d.description);
    row("Uwagi", d.info1);
    row("Wprowadził", OperatorName(ctx, d.operatorId));
    row("Czas wpisu", StampForOperator(ctx, d.entered));
    if (d.reversed != 0)
        row("Status", SZK_LOCAL::kMsgAlreadyReversed);
    return Answer::Html(
        HtmlPage("Dokument " + d.number,
                 "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\r\n" + rows + "</table>"));
}

// STORNO DATA NUMER: the document is marked cancelled and its entries are
// booked back on the day of booking; a pupil's settlement is spread again.
// A cancelled document is refused.
Answer Storno(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightDocumentReversal);
    const SZK_LOCAL::CashDocument d = SZK_LOCAL::FindCashDocument(ctx, req);
    // Tested before the first write, so a refused document gets no second set of reversing
    // entries.
    if (d.reversed != 0)
        throw EngineError(SZK_LOCAL::kMsgAlreadyReversed);
    struct Entry
    {
        std::int64_t debit = 0, credit = 0;
        Grosze amount = 0;
        std::string text;
    };
    // The entries are read in full and the query is closed by its block before BookEntry is called
    // with the same operation id, so the reversal works on a fixed list and cannot pick up its own
    // entries.
    std::vector<Entry> entries;
    {
        Query q(ctx, "SELECT ID_STAN_WN, ID_STAN_MA, KWOTA, TRESC FROM DEKRET WHERE ID_OPERACJA = ? "
                     "ORDER BY ID_DEKRET");
        q.bind(1, d.id);
        while (q.step())
            entries.push_back({q.integer(0), q.integer(1), q.integer(2), q.text(3)});
    }
    Query mark(ctx, "UPDATE OPERACJA SET STORNO = 1 WHERE ID_OPERACJA = ? AND STORNO = 0");
    mark.bind(1, d.id).exec();
    // The reversal is dated with the current booking day, not with the document's own day.
    const std::string day = BookingDay(ctx);
    // BookEntry takes the debit side first, so passing credit before debit swaps them: 5000 grosze
    // booked debit 12, credit 40 goes back as debit 40, credit 12.
    for (const Entry& e : entries)
        BookEntry(ctx, d.id, day, e.credit, e.debit, e.amount, "Storno: " + e.text);
    // Runs after the mark and the reversing entries, so the spread starts from the cancelled
    // document. States of other kinds of account have no instalments to spread over and are
    // skipped.
    if (d.state != 0 && SZK_LOCAL::IsSettlementState(ctx, d.state))
        SpreadPayments(ctx, d.state);
    return Answer::Info("Dokument " + d.number + " został stornowany");
}

// TRANSAKCJA TYP="STUDENT_WYPLATA": KLIENT, STAN, WYPLATA RODZAJ=3 KWOTA DATA
// OPIS INFO1. The pupil's settlement state is debited, the operator's own
// desk credited; a payout above the pupil's overpayment or the desk's cash
// is refused.
Answer StudentWyplata(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightOverpaymentPayout);
    const Request w = req.child("WYPLATA");
    if (!w.valid())
        throw EngineError("Brak elementu WYPLATA transakcji");
    if (w.attrInt("RODZAJ") != SZK_LOCAL::kOverpaymentPayout)
        throw EngineError("Niepoprawny rodzaj wypłaty");
    const std::int64_t client = TransactionChildId(req, "KLIENT", "ID_KLIENT");
    const std::int64_t state = TransactionChildId(req, "STAN", "ID_STAN");
    const Grosze amount = RequireAmount(w.attr("KWOTA"));
    const std::string day = RequireDay(w.attr("DATA"));
    RequirePupilState(ctx, client, state);
    // Only what the pupil paid beyond everything owed goes back.
    const Grosze overpaid = ReadStateFigures(ctx, state, TodayText()).overpaid;
    // A payout equal to the overpayment is allowed. With 15000 grosze overpaid, 15000 passes and
    // 15001 is refused.
    if (amount > overpaid)
        throw EngineError("Kwota wypłaty (" + MoneyForReader(amount) + ") przekracza nadpłatę ucznia (" +
                          MoneyForReader(overpaid) + ")");
    // The desk given by SchemeDesk comes first; the operator's own desk is used only when that
    // gives 0.
    std::int64_t desk = SchemeDesk(ctx, CashDocumentKind::Payout, state, client);
    if (desk == 0)
        desk = OperatorDeskState(ctx, ctx.session().operatorId);
    if (desk == 0)
        throw EngineError("Rachunek kasy operatora nie jest zdefiniowany");
    // Checked against the desk chosen above, so the choice of desk has to come before this limit.
    const Grosze available = DeskCash(ctx, desk);
    if (amount > available)
        throw EngineError("Kwota wypłaty (" + MoneyForReader(amount) +
                          ") przekracza kwotę dostępną w kasie (" + MoneyForReader(available) + ")");
    const std::int64_t operation = SZK_LOCAL::InsertOperation(ctx, kOpPayout, day, amount, w.attr("OPIS"),
                                                              client, state, w.attr("INFO1"));
    // The number is drawn only after every check has passed and the operation exists, so a refused
    // payout does not reach the numbering.
    Query number(ctx, "UPDATE OPERACJA SET DOKUMENT = ? WHERE ID_OPERACJA = ?");
    number.bind(1, NextCashDocumentNumber(ctx, CashDocumentKind::Payout, day, state, client))
        .bind(2, operation)
        .exec();
    // Debits the pupil's state and credits the desk. The card in turn shows a payout on the owed
    // side, which uses up the overpayment.
    BookEntry(ctx, operation, day, state, desk, amount, w.attr("OPIS"));
    SpreadPayments(ctx, state);
    return Answer::Id(operation);
}

// TRANSAKCJA TYP="PRZEPISZ_ZALEGLOSC" KONTO WSZYSTKIE with KLIENT or GRUPA:
// what is unpaid on each pupil's states of the account of the previous
// school year (WSZYSTKIE="1": of every earlier year) is carried away from
// them and booked as arrears on the current year's state. A pupil without
// a current state of the account is passed over; the whole group is one
// write.
Answer PrzepiszZaleglosc(Context& ctx, const Request& req)
{
    const std::string account = req.attr("KONTO");
    {
        Query q(ctx, "SELECT 1 FROM KONTO WHERE KONTO = ? AND TYP = ?");
        q.bind(1, account).bind(2, SZK_LOCAL::kSettlementAccountKind);
        if (!q.step())
            throw EngineError("Nie znaleziono konta rozliczeniowego " + account);
    }
    // A missing attribute counts as "0", the previous year only. Other values are refused rather
    // than read as one of the two.
    const std::string all = req.attr("WSZYSTKIE", "0");
    if (all != "0" && all != "1")
        throw EngineError("Niepoprawny sposób przeniesienia zaległości");
    // Also performs the rights check, so it has to stay ahead of every write below.
    const auto pupils = SZK_LOCAL::PupilsToCarry(ctx, req);
    // Kept both as the full marker, which picks the target state, and as its start year, which
    // decides what counts as earlier.
    const std::string year = SZK_LOCAL::CurrentSchoolYear(ctx);
    const std::int64_t current = SZK_LOCAL::MarkerYear(year);
    if (current == 0)
        throw EngineError("Nie określono bieżącego roku szkolnego");
    const std::string day = BookingDay(ctx);
    int carried = 0, passed = 0;
    Grosze total = 0;
    for (const auto& [client, number] : pupils)
    {
        std::int64_t target = 0;
        std::vector<std::pair<std::int64_t, std::string>> sources;
        {
            // Ordering by marker puts older periods first, so their arrears are carried first, and
            // the lowest ID_STAN becomes the target if several states share the current marker.
            Query q(ctx, "SELECT ID_STAN, UWAGA FROM STAN WHERE RACHUNEK = ? AND KONTO = ? AND STATUS = 1 "
                         "ORDER BY UWAGA, ID_STAN");
            q.bind(1, number).bind(2, account);
            while (q.step())
            {
                const std::string marker = q.text(1);
                const std::int64_t of = SZK_LOCAL::MarkerYear(marker);
                // The target must match the whole marker, while sources go by start year. With
                // "2025" current, "2024_1" and "2024_2" are both sources, but "2023" only when
                // WSZYSTKIE is "1". Another state of the current year is neither, because its year
                // is not below current.
                if (marker == year && target == 0)
                    target = q.integer(0);
                else if (of != 0 && of < current && (all == "1" || of == current - 1))
                    sources.emplace_back(q.integer(0), marker);
            }
        }
        // Decided before anything is written for this pupil, so nothing leaves the old states
        // without a state to receive it.
        if (target == 0)
        {
            ++passed;
            continue;
        }
        Grosze moved = 0;
        for (const auto& [source, marker] : sources)
        {
            // The far-off day makes everything unpaid count as arrears, including instalments
            // whose due day has not come yet.
            const Grosze arrears = ReadStateFigures(ctx, source, "9999-12-31").arrears;
            if (arrears <= 0)
                continue;
            const std::string text = "Zaległość z roku " + SZK_LOCAL::PeriodLabel(marker);
            // Each carry is a pair of operations of the same amount and text. This one credits the
            // old state, and the one below debits the current state, with 0 for the side that has
            // no state. For 30000 grosze unpaid, the old card shows 30000 under Ma and the new one
            // 30000 under Winien, so the pupil's total debt does not change.
            const std::int64_t out =
                SZK_LOCAL::InsertOperation(ctx, kOpCarried, day, arrears, text, client, source, "");
            BookEntry(ctx, out, day, 0, source, arrears, text);
            const std::int64_t in =
                SZK_LOCAL::InsertOperation(ctx, kOpArrears, day, arrears, text, client, target, "");
            BookEntry(ctx, in, day, target, 0, arrears, text);
            SpreadPayments(ctx, source);
            moved += arrears;
        }
        // A pupil with a current state but no arrears is counted neither as carried nor as passed
        // over, and the target is left untouched.
        if (moved == 0)
            continue;
        // The target is spread once per pupil, after the arrears of all sources are booked on it,
        // whereas each source is spread inside the loop.
        SpreadPayments(ctx, target);
        total += moved;
        ++carried;
    }
    std::string info = "Przeniesiono zaległości " + std::to_string(carried) + " os. na kwotę " +
                       MoneyForReader(total) + " zł";
    if (passed > 0)
        info += "; bez bieżącego konta rozliczeniowego: " + std::to_string(passed) + " os.";
    return Answer::Info(info);
}

// The carry lists the client right together with the group rights, because the element that
// decides between them is known only inside PupilsToCarry, which then checks the exact one. The
// group rights are named one by one, so a change to that array has to be repeated here.
const Handler kAccountingHandlers[] = {
    {"OPERACJA_HDANE", nullptr, &OperacjaHdane, kRead | RightOf(kRightDocumentReversal)},
    {"STORNO", nullptr, &Storno, kWrite | RightOf(kRightDocumentReversal)},
    {"TRANSAKCJA", "STUDENT_WYPLATA", &StudentWyplata, kWrite | RightOf(kRightOverpaymentPayout)},
    {"TRANSAKCJA", "PRZEPISZ_ZALEGLOSC", &PrzepiszZaleglosc,
     kWrite | ReadsInsideWrite(RightOf(kRightPupilArrearsCarry, kRightsGroupArrearsCarry[0],
                                       kRightsGroupArrearsCarry[1], kRightsGroupArrearsCarry[2],
                                       kRightsGroupArrearsCarry[3]))},
};

// Hands the table over during static initialisation, so it has to stay below the table it takes.
const Registrar kAccountingRegistrar(kAccountingHandlers);

} // namespace

} // namespace szk::engine
