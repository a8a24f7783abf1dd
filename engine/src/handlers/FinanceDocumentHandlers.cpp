// Printouts of finance records: the cash voucher of an operation (KP for a
// receipt, KW for a payout: ZASWIADCZENIE TYP="FINANSOWE") and the page of
// an accounting entry (DEKRET_HDANE). Every value is HTML-escaped.
#include "HandlerSupport.h"

#include <cmath>
#include <cstdio>

namespace szk::engine
{

namespace
{

// Both texts are thrown as EngineError when the first step of a handler's query returns no row,
// before any part of the page is built.
constexpr const char* kMsgNoOperation = "Nie znaleziono operacji o podanym identyfikatorze";
constexpr const char* kMsgNoEntry = "Nie znaleziono dekretu o podanym identyfikatorze";

// "1 234,50 zł".
std::string MoneyText(double amount)
{
    char buf[64];
    // The sign is taken off here and put back in the return, so the grouping loop sees digits
    // only. The split below needs a numeric locale whose decimal point is a dot.
    std::snprintf(buf, sizeof buf, "%.2f", std::fabs(amount));
    std::string s(buf);
    std::size_t dot = s.find('.');
    std::string whole = s.substr(0, dot);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i)
    {
        // A space goes in when the digits still to copy are a multiple of three: "1234" gets it at
        // i = 1, giving "1 234". The test i > 0 keeps "123" from starting with a space.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += whole[i];
    }
    return (amount < 0 ? "-" : "") + grouped + "," + s.substr(dot + 1) + " zł";
}

// Polish words of a number below 1000 ("" for 0).
std::string HundredsInWords(int n)
{
    // The tables are indexed directly by digit, so n must lie in 0 to 999. Their empty strings
    // stand for digits that have no word of their own.
    static const char* const kUnits[] = {"",     "jeden", "dwa",    "trzy",  "cztery",
                                         "pięć", "sześć", "siedem", "osiem", "dziewięć"};
    static const char* const kTeens[] = {"dziesięć",    "jedenaście",    "dwanaście",  "trzynaście",
                                         "czternaście", "piętnaście",    "szesnaście", "siedemnaście",
                                         "osiemnaście", "dziewiętnaście"};
    static const char* const kTens[] = {"",
                                        "",
                                        "dwadzieścia",
                                        "trzydzieści",
                                        "czterdzieści",
                                        "pięćdziesiąt",
                                        "sześćdziesiąt",
                                        "siedemdziesiąt",
                                        "osiemdziesiąt",
                                        "dziewięćdziesiąt"};
    static const char* const kHundreds[] = {"",        "sto",      "dwieście",  "trzysta",  "czterysta",
                                            "pięćset", "sześćset", "siedemset", "osiemset", "dziewięćset"};
    std::string out = kHundreds[n / 100];
    auto add = [&out](const char* word)
    {
        // Skipping empty words avoids stray spaces: 105 has no tens word and gives "sto pięć",
        // while 20 starts the text with "dwadzieścia" and no leading space.
        if (*word)
            out += (out.empty() ? "" : " ") + std::string(word);
    };
    int rest = n % 100;
    // 10 to 19 are single words, so they can't be built from tens and units: 115 leaves 15, takes
    // kTeens[5] and gives "sto piętnaście". This is also why kTens[1] can stay empty.
    if (rest >= 10 && rest < 20)
        add(kTeens[rest - 10]);
    else
    {
        add(kTens[rest / 10]);
        add(kUnits[rest % 10]);
    }
    return out;
}

// The form of a counted noun: one, a few (2-4 but not 12-14), many.
const char* CountedForm(long long n, const char* one, const char* few, const char* many)
{
    // Only the number 1 itself takes the singular. 21 also ends in 1 but falls through to the many
    // form, as in "dwadzieścia jeden złotych".
    if (n == 1)
        return one;
    int last = int(n % 10), lastTwo = int(n % 100);
    // 22 gives few, but 12 and 112 give many, because their last two digits fall in the 12 to 14
    // exception.
    return last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14) ? few : many;
}

// "jeden tysiąc dwieście trzydzieści cztery złote 50/100".
std::string AmountInWords(double amount)
{
    // Rounding to whole cents comes before the split, so binary noise isn't cut off (0.29 * 100 is
    // slightly below 29) and a carry reaches the whole part: 1.999 becomes 200 cents, hence 2 and
    // 00/100.
    long long cents = std::llround(std::fabs(amount) * 100);
    long long whole = cents / 100;
    struct Group
    {
        long long size;
        const char *one, *few, *many;
    };
    // The order must be from largest to smallest, since each pass leaves only its remainder to the
    // next. For 1234 the first two counts are 0, then 1000 gives count 1 and rest 234.
    static const Group kGroups[] = {{1000000000, "miliard", "miliardy", "miliardów"},
                                    {1000000, "milion", "miliony", "milionów"},
                                    {1000, "tysiąc", "tysiące", "tysięcy"}};
    std::string words;
    long long rest = whole;
    for (const Group& g : kGroups)
    {
        long long count = rest / g.size;
        rest %= g.size;
        if (count == 0)
            continue;
        words += (words.empty() ? "" : " ") + HundredsInWords(int(count % 1000)) + " " +
                 CountedForm(count, g.one, g.few, g.many);
    }
    // The test keeps round amounts such as 2000 from ending in an extra space, as HundredsInWords
    // returns an empty string for 0.
    if (rest != 0)
        words += (words.empty() ? "" : " ") + HundredsInWords(int(rest));
    if (words.empty())
        words = "zero";
    char centsText[8];
    std::snprintf(centsText, sizeof centsText, "%02lld", cents % 100);
    // The currency form follows the whole part alone: 2 gives "złote", and 0.50 gives "zero
    // złotych 50/100".
    return (amount < 0 ? "minus " : "") + words + " " + CountedForm(whole, "złoty", "złote", "złotych") +
           " " + centsText + "/100";
}

// Collects table rows in the order they are added, so the handlers' call order is the order on the
// page.
class Rows
{
public:
    void add(std::string_view label, std::string_view value)
    {
        // An empty value drops the whole row, label included, which lets the handlers pass
        // optional fields without testing them first.
        if (!value.empty())
            addHtml(label, HtmlEscape(value));
    }
    // The value goes in as markup, so the caller must escape any data inside it. Only the label is
    // escaped here, and an empty value still makes a row.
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
    // When several rows qualify, the one with the lowest ID_DANE_FIRMA wins. With none, the result
    // is empty and the voucher has no "Wystawca" row.
    Query q(ctx, "SELECT NAZWA1 FROM DANE_FIRMA WHERE TYP = 1 AND STATUS = 1 ORDER BY ID_DANE_FIRMA");
    return q.step() ? q.text("NAZWA1") : std::string();
}

// "Nazwisko Imię" of a client that is a person, else the client's name.
std::string ClientName(Context& ctx, std::int64_t client)
{
    // The kind test sits in the join condition, so a company client stays in the result with no
    // person matched to it. Joining text with NULL gives NULL in SQL, so coalesce falls back to
    // NAZWA1 then, and also when either part of a person's name is NULL.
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
    // An unknown state gives empty text rather than an error, so the entry page merely lacks that
    // account's row.
    if (!q.step())
        return {};
    std::string text = q.text("RACHUNEK") + " / " + q.text("KONTO");
    if (!q.text("UWAGA").empty())
        text += " (" + q.text("UWAGA") + ")";
    return text;
}

// ZASWIADCZENIE TYP="FINANSOWE" ID_OPERACJA: the voucher of the operation.
Answer ZaswiadczenieFinansowe(Context& ctx, const Request& req)
{
    Query q(ctx,
            "SELECT TYP, DATA, DOKUMENT, KWOTA, OPIS, ZLECENIODAWCA, BENEFICJENT, ID_KLIENT, ID_OPERATOR, "
            "STORNO FROM OPERACJA WHERE ID_OPERACJA = ?");
    q.bind(1, req.attrInt("ID_OPERACJA"));
    if (!q.step())
        throw EngineError(kMsgNoOperation);
    // The prefix of TYP alone selects the KW wording and the BENEFICJENT side; any other value
    // prints as a KP receipt with ZLECENIODAWCA.
    const bool payout = q.text("TYP").starts_with("Wyp");
    std::string client = ClientName(ctx, q.integer("ID_KLIENT"));
    std::string party = payout ? q.text("BENEFICJENT") : q.text("ZLECENIODAWCA");
    // The client's name is used only when the operation names no party itself. If both are empty,
    // the row is left out.
    if (party.empty())
        party = client;
    std::string title = std::string(payout ? "KW - Dowód wypłaty" : "KP - Dowód wpłaty");
    if (!q.text("DOKUMENT").empty())
        title += " nr " + q.text("DOKUMENT");
    Rows rows;
    rows.add("Wystawca", SchoolName(ctx));
    rows.add("Data", DayForOperator(ctx, q.text("DATA")));
    rows.add(payout ? "Komu" : "Od kogo", party);
    rows.add("Tytułem", q.text("OPIS"));
    rows.add("Kwota", MoneyText(q.real("KWOTA")));
    rows.add("Słownie", AmountInWords(q.real("KWOTA")));
    rows.add("Wystawił", OperatorName(ctx, q.integer("ID_OPERATOR")));
    if (q.integer("STORNO") != 0)
        rows.add("Uwagi", "Operacja stornowana");
    std::string body =
        rows.table() +
        "\r\n<p>&nbsp;</p>\r\n<table width=\"100%\"><tr><td align=\"center\">.....................<br>"
        "Wystawił</td><td align=\"center\">.....................<br>" +
        std::string(payout ? "Otrzymał" : "Wpłacił") + "</td></tr></table>";
    return Answer::Html(HtmlPage(title, body));
}

// DEKRET_HDANE ID_DEKRET: the entry's sides, amount, text and operation.
Answer DekretHdane(Context& ctx, const Request& req)
{
    // The left join keeps entries that have no operation. Their text columns become empty, while
    // ID_OPERACJA stays NULL so that the link below can be skipped.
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
    rows.add("Kwota", MoneyText(q.real("KWOTA")));
    rows.add("Treść", q.text("TRESC"));
    // The operation's voucher prints from its link in the preview.
    if (!q.isNull("ID_OPERACJA"))
    {
        // An operation without a document number still needs visible link text. The number is
        // escaped where the link is built, because addHtml does not do it.
        std::string number = q.text("DOKUMENT").empty() ? "wydruk" : q.text("DOKUMENT");
        rows.addHtml("Dokument", "<a href=\"WYDRUK?ID_OPERACJA=" + std::to_string(q.integer("ID_OPERACJA")) +
                                     "\">" + HtmlEscape(number) + "</a>");
    }
    rows.add("Opis operacji", q.text("OPIS"));
    rows.add("Wprowadził", OperatorName(ctx, q.integer("ID_OPERATOR")));
    rows.add("Czas wpisu", q.text("CZAS_WPISU"));
    return Answer::Html(HtmlPage("Dekret nr " + q.text("ID_DEKRET"), rows.table()));
}

const Handler kFinanceDocumentHandlers[] = {
    {"ZASWIADCZENIE", "FINANSOWE", &ZaswiadczenieFinansowe, kRead},
    {"DEKRET_HDANE", nullptr, &DekretHdane, kRead},
};

// This object is constructed during static initialization and takes the table above; no function
// here calls it.
const Registrar kFinanceDocumentRegistrar(kFinanceDocumentHandlers);

} // namespace

} // namespace szk::engine
