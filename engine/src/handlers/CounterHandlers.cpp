// Numbering counters of documents (LICZNIK): the list of one type, one
// counter by id or key name, their addition, change and deletion, and the
// taking of a counter's next number for a document.
#include "HandlerSupport.h"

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
constexpr const char* kMsgCounterFull = "Licznik osiągnął największą wartość";

constexpr std::int64_t kCounterMaxValue = 999999;
constexpr std::int64_t kCounterYearlyReset = 1;

const char* const kCounterColumns = "ID_LICZNIK, NAZWA, TYP, OPCJE, OPIS, FORMAT, WARTOSC";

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
    Query next(ctx, "SELECT ifnull(max(ID_LICZNIK), 0) + 1 FROM SZK_LICZNIK");
    next.step();
    std::int64_t id = next.integer(0);
    Query q(ctx, "INSERT INTO SZK_LICZNIK (ID_LICZNIK, NAZWA, TYP, OPIS, FORMAT, WARTOSC, OPCJE) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, id).bind(2, "LICZNIK_" + std::to_string(id)).bind(3, v.type).bind(4, v.desc);
    q.bind(5, v.format).bind(6, v.value).bind(7, v.options).exec();
    ctx.rememberId("ID_LICZNIK", id);
}

void CounterEdit(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "SZK_LICZNIK", Access::Update);
    Query find(ctx, "SELECT ID_LICZNIK FROM SZK_LICZNIK WHERE NAZWA = ? AND STATUS = 1");
    find.bind(1, req.attr("NAZWA"));
    if (!find.step())
        throw EngineError(kMsgCounterNotFound);
    std::int64_t id = find.integer(0);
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
        return Answer::Error(kMsgCounterBadCommand);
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

// LICZNIK TYP_AKCJI="LISTA" STATUS TYP: the counters of one type (every
// type without TYP), active ones by default.
Answer CounterList(Context& ctx, const Request& req)
{
    Query q(ctx, std::string("SELECT ") + kCounterColumns +
                     " FROM SZK_LICZNIK WHERE STATUS = ?1 AND (?2 = 0 OR TYP = ?2) ORDER BY ID_LICZNIK");
    q.bind(1, req.attrInt("STATUS", 1)).bind(2, req.attrInt("TYP"));
    return TableFromQuery(q);
}

// LICZNIK TYP_AKCJI="DANE" by ID_LICZNIK or by NAZWA (deleted ones too).
Answer CounterData(Context& ctx, const Request& req)
{
    std::string sql = std::string("SELECT ") + kCounterColumns + " FROM SZK_LICZNIK WHERE ";
    if (req.has("ID_LICZNIK"))
    {
        Query q(ctx, sql + "ID_LICZNIK = ?");
        q.bind(1, req.attrInt("ID_LICZNIK"));
        return RecordFromQuery(q, "LICZNIK");
    }
    Query q(ctx, sql + "NAZWA = ?");
    q.bind(1, req.attr("NAZWA"));
    return RecordFromQuery(q, "LICZNIK");
}

} // namespace

// The document number of a counter's value: the first "%" of the format,
// with an optional "0" and width up to 9 and an optional "d", stands for the
// number; "%%" is a percent sign. The format is never handed to printf.
std::string FormatCounterNumber(std::string_view format, std::int64_t value)
{
    std::string out;
    bool placed = false;
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        char c = format[i];
        if (c != '%' || placed)
        {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%')
        {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool zero = j < format.size() && format[j] == '0';
        if (zero)
            ++j;
        int width = 0;
        if (j < format.size() && format[j] >= '1' && format[j] <= '9')
            width = format[j++] - '0';
        if (j < format.size() && format[j] == 'd')
            ++j;
        std::string number = std::to_string(value);
        if (static_cast<int>(number.size()) < width)
            number.insert(0, width - number.size(), zero ? '0' : ' ');
        out += number;
        placed = true;
        i = j - 1;
    }
    return out;
}

// Takes the next number of an active counter inside the running write: the
// value goes up by one (back to 1 in a new year when the counter starts
// again every year) in one statement, so two documents never get the same
// number; a rolled-back write gives the number back.
std::string TakeCounterNumber(Context& ctx, std::int64_t counterId, std::int64_t* value)
{
    std::int64_t year = TextToInt(TodayText().substr(0, 4));
    Query q(ctx,
            "UPDATE SZK_LICZNIK SET "
            "WARTOSC = CASE WHEN (OPCJE & 1) <> 0 AND ROK <> 0 AND ROK <> ?1 THEN 1 ELSE WARTOSC + 1 END, "
            "ROK = ?1 WHERE ID_LICZNIK = ?2 AND STATUS = 1 "
            "AND (WARTOSC < ?3 OR ((OPCJE & 1) <> 0 AND ROK <> 0 AND ROK <> ?1)) "
            "RETURNING WARTOSC, FORMAT");
    q.bind(1, year).bind(2, counterId).bind(3, kCounterMaxValue);
    if (!q.step())
    {
        Query why(ctx, "SELECT 1 FROM SZK_LICZNIK WHERE ID_LICZNIK = ? AND STATUS = 1");
        why.bind(1, counterId);
        throw EngineError(why.step() ? kMsgCounterFull : kMsgCounterNotFound);
    }
    std::int64_t taken = q.integer(0);
    std::string number = FormatCounterNumber(q.text(1), taken);
    while (q.step())
    {
    }
    if (value)
        *value = taken;
    return number;
}

namespace
{

// LICZNIK TYP_AKCJI="NASTEPNY" ID_LICZNIK: takes the counter's next number
// (for the handlers of numbered documents, run nested in their write).
Answer CounterNext(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "SZK_LICZNIK", Access::Update);
    std::int64_t id = req.attrInt("ID_LICZNIK");
    std::int64_t value = 0;
    std::string number = TakeCounterNumber(ctx, id, &value);
    return Answer::Record(
        {{"ID_LICZNIK", std::to_string(id)}, {"WARTOSC", std::to_string(value)}, {"NUMER", number}},
        "LICZNIK");
}

const Handler kCounterHandlers[] = {
    {"LICZNIK", "LISTA", &CounterList, kRead},
    {"LICZNIK", "DANE", &CounterData, kRead},
    {"LICZNIK", "ZAPIS", &CounterSave, kWrite},
    {"LICZNIK", "NASTEPNY", &CounterNext, kWrite},
};

const Registrar kCounterRegistrar(kCounterHandlers);

} // namespace

} // namespace szk::engine
