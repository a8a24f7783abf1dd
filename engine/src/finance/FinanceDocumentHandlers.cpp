// Printouts of finance records: the cash voucher of an operation (KP for a
// receipt, KW for a payout: ZASWIADCZENIE TYP="FINANSOWE", from the editable
// template of its kind) and the page of an accounting entry (DEKRET_HDANE).
// Every value is HTML-escaped.
#include "core/HandlerSupport.h"
#include "core/Money.h"
#include "core/RightNumbers.h"
#include "templates/TemplateAccess.h"
#include "templates/TemplateData.h"
#include "templates/TemplateFill.h"

namespace szk::engine
{

namespace
{

constexpr const char* kMsgNoOperation = "Nie znaleziono operacji o podanym identyfikatorze";
constexpr const char* kMsgNoEntry = "Nie znaleziono dekretu o podanym identyfikatorze";
// The template kinds of the KP and KW vouchers.
constexpr const char* kKeyReceipt = "p.uczen.potw_wplaty";
constexpr const char* kKeyPayout = "p.uczen.potw_wyplaty";

// "1 234,50 zł".
std::string MoneyText(Grosze amount)
{
    return MoneyForReader(amount) + " zł";
}

class Rows
{
public:
    void add(std::string_view label, std::string_view value)
    {
        if (!value.empty())
            addHtml(label, HtmlEscape(value));
    }
    void addHtml(std::string_view label, std::string_view valueHtml)
    {
        html_ += "<tr><th align=\"left\" valign=\"top\">" + HtmlEscape(label) + "</th><td>" +
                 std::string(valueHtml) + "</td></tr>\r\n";
    }
    std::string table() const
    {
        return "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\r\n" + html_ + "</table>";
    }

private:
    std::string html_;
};

std::string SchoolName(Context& ctx)
{
    Query q(ctx, "SELECT NAZWA1 FROM DANE_FIRMA WHERE TYP = 1 AND STATUS = 1 ORDER BY ID_DANE_FIRMA");
    return q.step() ? q.text("NAZWA1") : std::string();
}

// "Nazwisko Imię" of a client that is a person, else the client's name.
std::string ClientName(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT coalesce(trim(o.NAZWISKO || ' ' || o.IMIE), k.NAZWA1) AS NAZWA FROM KLIENT k "
                 "LEFT JOIN OSOBA o ON k.TYP NOT IN (" +
                     KindSqlList(kCompanyDataKinds) + ") AND o.ID_OSOBA = k.ID_DANE WHERE k.ID_KLIENT = ?");
    q.bind(1, client);
    return q.step() ? q.text("NAZWA") : std::string();
}

// "RACHUNEK / KONTO (UWAGA)" of an account state.
std::string StateText(Context& ctx, std::int64_t state)
{
    Query q(ctx, "SELECT RACHUNEK, KONTO, UWAGA FROM STAN WHERE ID_STAN = ?");
    q.bind(1, state);
    if (!q.step())
        return {};
    std::string text = q.text("RACHUNEK") + " / " + q.text("KONTO");
    if (!q.text("UWAGA").empty())
        text += " (" + q.text("UWAGA") + ")";
    return text;
}

// ZASWIADCZENIE TYP="FINANSOWE" ID_OPERACJA: the voucher of the operation,
// filled from the editable template of its kind (KP or KW). A client's
// voucher prints the client's data: it needs the right that prints his
// record besides one of the vouchers' roads.
Answer ZaswiadczenieFinansowe(Context& ctx, const Request& req)
{
    Query q(ctx,
            "SELECT TYP, DATA, DOKUMENT, KWOTA, OPIS, ZLECENIODAWCA, BENEFICJENT, ID_KLIENT, ID_OPERATOR, "
            "STORNO FROM OPERACJA WHERE ID_OPERACJA = ?");
    q.bind(1, req.attrInt("ID_OPERACJA"));
    if (!q.step())
        throw EngineError(kMsgNoOperation);
    const bool payout = q.text("TYP").starts_with("Wyp");
    const std::int64_t client = q.integer("ID_KLIENT");
    if (client > 0 && !MayPrintClient(ctx, client))
        throw EngineError(kMsgNoRight);
    std::string party = payout ? q.text("BENEFICJENT") : q.text("ZLECENIODAWCA");
    if (party.empty())
        party = ClientName(ctx, client);

    tpl::Record r;
    tpl::AddCommonFields(ctx, r);
    r.set("ADRES", ""); // a desk operation may have no client
    if (client > 0)
        tpl::LoadPerson(ctx, client, r);
    r.set("ID_ELEMENT", std::to_string(client));
    r.set("TYP", payout ? "KW" : "KP");
    r.set("DOKUMENT", q.text("DOKUMENT"));
    r.set("NUMER", q.text("DOKUMENT"));
    r.set("DATA", DayForOperator(ctx, q.text("DATA")));
    r.set("KWOTA", MoneyForReader(q.integer("KWOTA")));
    r.set("SLOWNIE", MoneyInWords(q.integer("KWOTA")));
    r.set("KWOTA_SLOWNIE", MoneyInWords(q.integer("KWOTA")));
    r.set("OPIS", q.text("OPIS"));
    r.set(payout ? "ODBIORCA" : "WPLACAJACY", party);
    r.set("OSOBA", party);
    r.set("SZKOLA", SchoolName(ctx));
    r.set("OPERATOR", OperatorName(ctx, q.integer("ID_OPERATOR")));
    r.set("UWAGI", q.integer("STORNO") != 0 ? "Operacja stornowana" : "");
    int format = 1;
    std::string filled = tpl::FillSystemTemplate(ctx, payout ? kKeyPayout : kKeyReceipt, r, &format);
    if (tpl::OutputOfFormat(format) == tpl::Output::Form)
        return Answer::Xml(std::move(filled));
    return Answer::Html(std::move(filled));
}

// DEKRET_HDANE ID_DEKRET: the entry's sides, amount, text and operation.
Answer DekretHdane(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT d.ID_DEKRET, d.DATA, d.ID_STAN_WN, d.ID_STAN_MA, d.KWOTA, d.TRESC, d.ID_OPERATOR, "
                 "d.CZAS_WPISU, coalesce(o.DOKUMENT, '') AS DOKUMENT, coalesce(o.OPIS, '') AS OPIS, "
                 "o.ID_OPERACJA AS ID_OPERACJA FROM DEKRET d "
                 "LEFT JOIN OPERACJA o ON o.ID_OPERACJA = d.ID_OPERACJA WHERE d.ID_DEKRET = ?");
    q.bind(1, req.attrInt("ID_DEKRET"));
    if (!q.step())
        throw EngineError(kMsgNoEntry);
    Rows rows;
    rows.add("Data", DayForOperator(ctx, q.text("DATA")));
    rows.add("Konto Wn", StateText(ctx, q.integer("ID_STAN_WN")));
    rows.add("Konto Ma", StateText(ctx, q.integer("ID_STAN_MA")));
    rows.add("Kwota", MoneyText(q.integer("KWOTA")));
    rows.add("Treść", q.text("TRESC"));
    // The operation's voucher prints from its link in the preview.
    if (!q.isNull("ID_OPERACJA"))
    {
        std::string number = q.text("DOKUMENT").empty() ? "wydruk" : q.text("DOKUMENT");
        rows.addHtml("Dokument", "<a href=\"WYDRUK?ID_OPERACJA=" + std::to_string(q.integer("ID_OPERACJA")) +
                                     "\">" + HtmlEscape(number) + "</a>");
    }
    rows.add("Opis operacji", q.text("OPIS"));
    rows.add("Wprowadził", OperatorName(ctx, q.integer("ID_OPERATOR")));
    rows.add("Czas wpisu", StampForOperator(ctx, q.text("CZAS_WPISU")));
    return Answer::Html(HtmlPage("Dekret nr " + q.text("ID_DEKRET"), rows.table()));
}

// A cash document is printed after a payment or a payout, and from the
// pages of the pupils' payments, the desks and the statements.
constexpr AccessRule kFinanceDocumentRule = RightOf(
    kRightPupilPayments, kRightCashIncome, kRightCashPayout, kRightOperatorCashDesk, kRightOperatorStatements,
    kRightSchoolFinanceStatements, kRightGroupFinanceStatements, kRightSubgroupFinanceStatements);

const Handler kFinanceDocumentHandlers[] = {
    {"ZASWIADCZENIE", "FINANSOWE", &ZaswiadczenieFinansowe, kRead | kFinanceDocumentRule},
    {"DEKRET_HDANE", nullptr, &DekretHdane, kRead | kFinanceDocumentRule},
};

const Registrar kFinanceDocumentRegistrar(kFinanceDocumentHandlers);

} // namespace

} // namespace szk::engine
