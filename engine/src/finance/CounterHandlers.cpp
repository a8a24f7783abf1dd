// Numbering counters of documents (LICZNIK): the list of one type, one
// counter by id or key name, their addition, change and deletion.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <cstdio>
#include <string>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgCounterNotFound = "Nie znaleziono licznika";
constexpr const char* kMsgCounterBadCommand = "Niepoprawny format polecenia";
constexpr const char* kMsgCounterBadType = "Niepoprawny typ licznika";
constexpr const char* kMsgCounterNoDesc = "Podaj opis licznika";
constexpr const char* kMsgCounterLongDesc = "Opis licznika może mieć najwyżej 100 znaków";
constexpr const char* kMsgCounterNoFormat = "Podaj format licznika";
constexpr const char* kMsgCounterLongFormat = "Format licznika może mieć najwyżej 50 znaków";
constexpr const char* kMsgCounterNoSymbol = "Format licznika nie zawiera symbolu kodującego numer";
constexpr const char* kMsgCounterNoValue = "Podaj bieżącą wartość licznika";
constexpr const char* kMsgCounterNegative = "Bieżąca wartość licznika nie może być mniejsza od zera";
constexpr const char* kMsgCounterTooBig = "Bieżąca wartość licznika może mieć najwyżej sześć cyfr";

constexpr std::int64_t kCounterYearlyReset = 1;

std::size_t CounterCharCount(std::string_view utf8)
{
    std::size_t n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::string CounterTrimmed(std::string text)
{
    std::size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    std::size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

struct CounterValues
{
    std::string desc, format;
    std::int64_t type = 0, value = 0, options = 0;
};

// The values of a LICZNIK_NOWY or LICZNIK_EDYTUJ element, checked as the
// counter dialog checks them.
CounterValues CounterReadValues(const Request& req)
{
    CounterValues v;
    v.type = req.attrInt("TYP");
    if (v.type < 1 || v.type > 4)
        throw EngineError(kMsgCounterBadType);
    v.desc = CounterTrimmed(req.attr("OPIS"));
    if (v.desc.empty())
        throw EngineError(kMsgCounterNoDesc);
    if (CounterCharCount(v.desc) > 100)
        throw EngineError(kMsgCounterLongDesc);
    v.format = CounterTrimmed(req.attr("FORMAT"));
    if (v.format.empty())
        throw EngineError(kMsgCounterNoFormat);
    if (CounterCharCount(v.format) > 50)
        throw EngineError(kMsgCounterLongFormat);
    if (v.format.find('%') == std::string::npos)
        throw EngineError(kMsgCounterNoSymbol);
    std::string value = CounterTrimmed(req.attr("WARTOSC"));
    std::string digits = value.substr(value.starts_with('-') || value.starts_with('+') ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        throw EngineError(kMsgCounterNoValue);
    if (value.starts_with('-') && digits.find_first_not_of('0') != std::string::npos)
        throw EngineError(kMsgCounterNegative);
    std::size_t first = digits.find_first_not_of('0');
    if (first != std::string::npos && digits.size() - first > 6)
        throw EngineError(kMsgCounterTooBig);
    v.value = TextToInt(digits);
    v.options = req.attrInt("OPCJE");
    if (v.options < 0)
        v.options = 0;
    return v;
}

void CounterAdd(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "SZK_LICZNIK", Access::Insert);
    CounterValues v = CounterReadValues(req);
    // The id comes from the table's own numbering; the key name follows it.
    Query q(ctx, "INSERT INTO SZK_LICZNIK (NAZWA, TYP, OPIS, FORMAT, WARTOSC, OPCJE) "
                 "VALUES ('LICZNIK_NOWY', ?, ?, ?, ?, ?)");
    q.bind(1, v.type).bind(2, v.desc).bind(3, v.format).bind(4, v.value).bind(5, v.options).exec();
    std::int64_t id = ctx.db().lastInsertId();
    Query name(ctx, "UPDATE SZK_LICZNIK SET NAZWA = ? WHERE ID_LICZNIK = ?");
    name.bind(1, "LICZNIK_" + std::to_string(id)).bind(2, id).exec();
    ctx.rememberId("ID_LICZNIK", id);
}

// The counter is named by its key name; the change counter read with it
// must still be the stored one.
void CounterEdit(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "SZK_LICZNIK", Access::Update);
    Query find(ctx, "SELECT ID_LICZNIK, ZMIANA_NR FROM SZK_LICZNIK WHERE NAZWA = ? AND STATUS = 1");
    find.bind(1, req.attr("NAZWA"));
    if (!find.step())
        throw EngineError(kMsgCounterNotFound);
    std::int64_t id = find.integer("ID_LICZNIK");
    if (req.attr(kChangeCounter).empty())
        throw EngineError(kMsgNoChangeCounter);
    if (std::to_string(find.integer("ZMIANA_NR")) != req.attr(kChangeCounter))
        throw EngineError(kMsgChangedByAnother);
    CounterValues v = CounterReadValues(req);
    Query q(ctx, "UPDATE SZK_LICZNIK SET TYP = ?, OPIS = ?, FORMAT = ?, WARTOSC = ?, OPCJE = ? "
                 "WHERE ID_LICZNIK = ?");
    q.bind(1, v.type).bind(2, v.desc).bind(3, v.format).bind(4, v.value).bind(5, v.options).bind(6, id);
    q.exec();
    ctx.rememberId("ID_LICZNIK", id);
}

// A deleted counter is kept with STATUS 2: groups, schemes and documents
// may still name it; it leaves the lists and gives no more numbers.
void CounterDelete(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "SZK_LICZNIK", Access::Delete);
    Query q(ctx, "UPDATE SZK_LICZNIK SET STATUS = 2 WHERE ID_LICZNIK = ? AND STATUS = 1");
    q.bind(1, req.attrInt("ID_LICZNIK")).exec();
    if (ctx.db().changes() == 0)
        throw EngineError(kMsgCounterNotFound);
}

// LICZNIK TYP_AKCJI="ZAPIS" with LICZNIK_NOWY, LICZNIK_EDYTUJ and
// LICZNIK_USUN children, all or none of them done.
Answer CounterSave(Context& ctx, const Request& req)
{
    std::vector<Request> children = req.children();
    if (children.empty())
        throw EngineError(kMsgCounterBadCommand);
    for (const Request& child : children)
    {
        if (child.name() == "LICZNIK_NOWY")
            CounterAdd(ctx, child);
        else if (child.name() == "LICZNIK_EDYTUJ")
            CounterEdit(ctx, child);
        else if (child.name() == "LICZNIK_USUN")
            CounterDelete(ctx, child);
        else
            throw EngineError(kMsgCounterBadCommand);
    }
    return Answer::Ok();
}

} // namespace

namespace
{

const Handler kCounterHandlers[] = {
    {"LICZNIK", "ZAPIS", &CounterSave, kWrite | Counted(RightOf(kRightCounters), "SZK_LICZNIK")},
};

const NamedQuery kCounterQueries[] = {
    // LICZNIK TYP_AKCJI="LISTA" STATUS TYP: the counters of one type (every
    // type without TYP), active ones by default.
    {"LICZNIK", "LISTA", Shape::Table,
     "SELECT ID_LICZNIK, NAZWA, TYP, OPCJE, OPIS, FORMAT, WARTOSC FROM SZK_LICZNIK "
     "WHERE STATUS = coalesce(:STATUS, 1) AND (coalesce(:TYP, 0) = 0 OR TYP = :TYP) ORDER BY ID_LICZNIK",
     kRead | AnyOperator(), nullptr},
    // LICZNIK TYP_AKCJI="DANE" by ID_LICZNIK or by NAZWA (deleted ones too),
    // with the change counter a LICZNIK_EDYTUJ sends back.
    {"LICZNIK", "DANE", Shape::Record,
     "SELECT ID_LICZNIK, NAZWA, TYP, OPCJE, OPIS, FORMAT, WARTOSC, ZMIANA_NR FROM SZK_LICZNIK "
     "WHERE CASE WHEN :ID_LICZNIK IS NOT NULL THEN ID_LICZNIK = :ID_LICZNIK ELSE NAZWA = :NAZWA END",
     kRead | AnyOperator(), "LICZNIK"},
};

const Registrar kCounterRegistrar(kCounterHandlers, kCounterQueries);

} // namespace

} // namespace szk::engine
