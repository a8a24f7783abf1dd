// Pages of one pupil's settlement account state: its analytical card (the
// entries with a running balance) and the analysis of what is owed, both
// counted by the rule of PaymentBooking (settled oldest first).
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "finance/PaymentBooking.h"

#include <algorithm>
#include <vector>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
// A pupil's state with what its pages head with.
struct PupilState
{
    std::string account, accountText, marker, holder, surname, name;
};

void RequireAnyOf(Context& ctx, std::initializer_list<std::int64_t> rights)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s) || !RightsControlOn(ctx))
        return;
    if (std::none_of(rights.begin(), rights.end(),
                     [&](std::int64_t r) { return OperatorHasRight(ctx, s.operatorId, r); }))
        throw EngineError(kMsgNoRight);
}

// The state of a learner's settlement account, else EngineError.
PupilState ReadPupilState(Context& ctx, std::int64_t state)
{
    Query q(ctx,
            "SELECT s.KONTO, coalesce(k.OPIS, '') AS OPIS, s.UWAGA, s.RACHUNEK, coalesce(o.NAZWISKO, '') "
            "AS NAZWISKO, coalesce(o.IMIE, '') AS IMIE FROM STAN s "
            "JOIN KONTO k ON k.KONTO = s.KONTO AND k.TYP = 1 "
            "JOIN RACHUNEK r ON r.RACHUNEK = s.RACHUNEK JOIN KLIENT kl ON kl.ID_RACHUNEK = r.ID_RACHUNEK "
            "LEFT JOIN OSOBA o ON o.ID_OSOBA = kl.ID_DANE WHERE s.ID_STAN = ? AND kl.TYP IN (" +
                KindSqlList(kLearnerKinds) + ") ORDER BY kl.ID_KLIENT");
    q.bind(1, state);
    if (!q.step())
        throw EngineError("Nie znaleziono konta rozliczeniowego ucznia");
    return {q.text("KONTO"),    q.text("OPIS"),     q.text("UWAGA"),
            q.text("RACHUNEK"), q.text("NAZWISKO"), q.text("IMIE")};
}

std::string PeriodText(const std::string& marker)
{
    if (marker.size() < 4)
        return "rozliczenie ciągłe";
    const std::int64_t year = TextToInt(marker.substr(0, 4));
    std::string text = "rok szkolny " + std::to_string(year) + "/" + std::to_string(year + 1);
    if (marker.size() == 6 && marker[4] == '_')
        text += " semestr " + marker.substr(5);
    return text;
}

std::string Heading(const char* title, const PupilState& s)
{
    return "<p>" + HtmlEscape(s.surname + " " + s.name) +
           "<br>Konto: " + HtmlEscape(s.account + " " + s.accountText) + "<br>" +
           HtmlEscape(PeriodText(s.marker)) + "<br>Rachunek: " + HtmlEscape(s.holder) + "</p>\r\n";
}

// The figures of the state on today, as a two-column table.
std::string FiguresTable(Context& ctx, std::int64_t state, bool dayFirst)
{
    const StateFigures f = ReadStateFigures(ctx, state, TodayText());
    std::vector<Row> rows = {
        {"Należności", MoneyForReader(f.owed)},
        {"Wpłaty i umorzenia", MoneyForReader(f.settled)},
        {"Saldo (pozostało do zapłaty)", MoneyForReader(f.remaining())},
        {"Zaległość na dzień " + DayText(TodayText(), dayFirst), MoneyForReader(f.arrears)},
    };
    if (!f.arrearsDay.empty())
        rows.push_back({"Zaległość od dnia", DayText(f.arrearsDay, dayFirst)});
    rows.push_back({"Nadpłata", MoneyForReader(f.overpaid)});
    if (!f.nextDay.empty())
        rows.push_back({"Następna wpłata " + DayText(f.nextDay, dayFirst), MoneyForReader(f.next)});
    return HtmlTable({{"Pozycja"}, {"Kwota"}}, rows);
}

struct CardEntry
{
    std::string order; // sort key: the day, then the entry time
    std::string day;   // ISO day shown
    std::string document, kind, text;
    Grosze debit = 0, credit = 0;
    std::int64_t sequence = 0;
};
} // namespace SZK_LOCAL

// STAN_KARTA_ANALITYCZNA ID_STAN TRYB: the card of a pupil's settlement
// state: the instalments, booked arrears and overpayments paid back (owed,
// Wn) and the payments, write-offs and arrears carried into a later year
// (Ma) with the running balance, then the state's figures.
// TRYB 1 orders operations by the day they were entered, otherwise by
// their operation day; instalments go by their due day; the operations of
// one day in the order they were booked.
Answer StanKartaAnalityczna(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireAnyOf(ctx, {kRightPupilAccountCard, kRightPupilAccountCardTwin});
    const std::int64_t state = req.attrInt("ID_STAN");
    const SZK_LOCAL::PupilState s = SZK_LOCAL::ReadPupilState(ctx, state);
    const bool byEntry = req.attrInt("TRYB", 2) == 1;
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::vector<SZK_LOCAL::CardEntry> entries;
    {
        Query t(ctx,
                "SELECT TERMIN, coalesce(OPIS, ''), KWOTA, ID_TERMINARZ FROM TERMINARZ WHERE ID_STAN = ? "
                "AND TYP_TERMINARZA = 1 ORDER BY TERMIN, ID_TERMINARZ");
        t.bind(1, state);
        while (t.step())
            entries.push_back(
                {t.text(0), t.text(0), "", "Rata terminarza", t.text(1), t.integer(2), 0, t.integer(3)});
    }
    {
        Query o(ctx,
                "SELECT DATA, coalesce(CZAS_WPISU, ''), coalesce(DOKUMENT, ''), TYP, coalesce(OPIS, ''), "
                "KWOTA, ID_OPERACJA, coalesce(INFO1, '') FROM OPERACJA WHERE ID_STAN = ? AND STORNO = 0 AND "
                "TYP IN (?, ?, ?, ?, "
                "?, ?) ORDER BY ID_OPERACJA");
        o.bind(1, state)
            .bind(2, kOpArrears)
            .bind(3, kOpCashPayment)
            .bind(4, kOpTransferPayment)
            .bind(5, kOpWriteOff)
            .bind(6, kOpPayout)
            .bind(7, kOpCarried);
        while (o.step())
        {
            const std::string type = o.text(3);
            // An overpayment paid back is owed again, as arrears are.
            const bool owed = type == kOpArrears || type == kOpPayout;
            const std::string entered = o.text(1).substr(0, 10);
            const std::string order = byEntry && !entered.empty() ? entered : o.text(0);
            std::string kind = type == kOpArrears           ? "Zaległość"
                               : type == kOpCashPayment     ? "Wpłata do kasy"
                               : type == kOpTransferPayment ? "Wpłata przelewem"
                               : type == kOpWriteOff        ? "Umorzenie"
                                                            : OperationKindCaption(type);
            entries.push_back({order, o.text(0), OperationDocumentText(o.text(2), o.text(7)), kind, o.text(4),
                               owed ? o.integer(5) : 0, owed ? 0 : o.integer(5), o.integer(6)});
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SZK_LOCAL::CardEntry& a, const SZK_LOCAL::CardEntry& b)
                     { return a.order < b.order; });
    std::vector<Row> rows;
    Grosze balance = 0, debits = 0, credits = 0;
    for (const SZK_LOCAL::CardEntry& e : entries)
    {
        balance += e.debit - e.credit;
        debits += e.debit;
        credits += e.credit;
        rows.push_back({std::to_string(rows.size() + 1), DayText(e.day, dayFirst), e.document, e.kind, e.text,
                        e.debit != 0 ? MoneyForReader(e.debit) : std::string(),
                        e.credit != 0 ? MoneyForReader(e.credit) : std::string(), MoneyForReader(balance)});
    }
    std::string body = SZK_LOCAL::Heading("Karta analityczna konta", s);
    if (rows.empty())
        body += "<p>Brak zapisów na koncie</p>\r\n";
    else
    {
        rows.push_back({"", "", "", "", "Razem", MoneyForReader(debits), MoneyForReader(credits),
                        MoneyForReader(balance)});
        body +=
            HtmlTable({{"L.p."}, {"Data"}, {"Dokument"}, {"Rodzaj"}, {"Opis"}, {"Winien"}, {"Ma"}, {"Saldo"}},
                      rows) +
            "\r\n";
    }
    body += "<h4>Stan konta</h4>\r\n" + SZK_LOCAL::FiguresTable(ctx, state, dayFirst);
    return Answer::Html(HtmlPage("Karta analityczna konta", body));
}

// RAPORT TYP="ANALIZA_STANU" ID_STAN: what a pupil's settlement state owes,
// item by item oldest first, with what settles each one, what is left and
// whether it is due, then the state's figures.
Answer RaportAnalizaStanu(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireAnyOf(ctx, {kRightPupilAccountAnalysis, kRightPupilAccountAnalysisTwin});
    const std::int64_t state = req.attrInt("ID_STAN");
    const SZK_LOCAL::PupilState s = SZK_LOCAL::ReadPupilState(ctx, state);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    const std::string today = TodayText();
    std::vector<Row> rows;
    Grosze amounts = 0, settled = 0;
    for (const OwedItem& item : ReadOwedItems(ctx, state))
    {
        const Grosze open = item.amount - item.settled;
        amounts += item.amount;
        settled += item.settled;
        const char* status = open <= 0 ? "rozliczona" : item.day <= today ? "zaległa" : "do zapłaty";
        rows.push_back({std::to_string(rows.size() + 1), DayText(item.day, dayFirst),
                        item.row != 0  ? "Rata terminarza"
                        : item.paidOut ? "Wypłata"
                                       : "Zaległość",
                        item.text, MoneyForReader(item.amount), MoneyForReader(item.settled),
                        MoneyForReader(open), status});
    }
    std::string body = SZK_LOCAL::Heading("Analiza stanu płatności", s);
    if (rows.empty())
        body += "<p>Brak należności na koncie</p>\r\n";
    else
    {
        rows.push_back({"", "", "", "Razem", MoneyForReader(amounts), MoneyForReader(settled),
                        MoneyForReader(amounts - settled), ""});
        body += HtmlTable({{"L.p."},
                           {"Termin"},
                           {"Rodzaj"},
                           {"Opis"},
                           {"Kwota"},
                           {"Rozliczono"},
                           {"Pozostało"},
                           {"Stan"}},
                          rows) +
                "\r\n";
    }
    body += "<h4>Stan konta</h4>\r\n" + SZK_LOCAL::FiguresTable(ctx, state, dayFirst);
    return Answer::Html(HtmlPage("Analiza stanu płatności", body));
}

const Handler kAccountAnalysisHandlers[] = {
    {"STAN_KARTA_ANALITYCZNA", nullptr, &StanKartaAnalityczna,
     kRead | RightOf(kRightPupilAccountCard, kRightPupilAccountCardTwin)},
    {"RAPORT", "ANALIZA_STANU", &RaportAnalizaStanu,
     kRead | RightOf(kRightPupilAccountAnalysis, kRightPupilAccountAnalysisTwin)},
};

const Registrar kAccountAnalysisRegistrar(kAccountAnalysisHandlers);
} // namespace

} // namespace szk::engine
