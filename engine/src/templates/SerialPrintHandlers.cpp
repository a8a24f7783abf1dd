// Serial printouts: the persons a serial template may be printed for (by
// group, kinds, statuses and recruitment period, narrowed by the template's
// own condition), and the template filled once per chosen person.
#include "core/HandlerSupport.h"

#include "templates/TemplateAccess.h"
#include "templates/TemplateData.h"

#include <pugixml.hpp>

#include <set>
#include <sstream>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{

constexpr std::size_t kMaxPersons = 5000;
constexpr std::size_t kMaxFilterItems = 64;
constexpr int kFormatTabular = 6;

// The serial template to run: active, not tabular, the operator allowed.
TemplateRecord RunnableTemplate(Context& ctx, const Request& req)
{
    const TemplateRecord t = ReadTemplate(ctx, req.attrInt("ID"));
    RequireTemplateRun(ctx, t);
    if (t.status != 1)
        throw EngineError("Wzorzec wydruku został usunięty");
    if (t.format == kFormatTabular)
        throw EngineError("Wydruku tabelarycznego nie można wykonać jako wydruku seryjnego");
    return t;
}

// The text a serial template prints: that of the user template it is built
// on (ID_WZORZEC_SER), which the operator must be allowed to run too, else
// its own.
std::string PrintedText(Context& ctx, const TemplateRecord& t)
{
    if (t.serialOf == 0)
        return t.text;
    const TemplateRecord source = ReadTemplate(ctx, t.serialOf);
    if (source.status != 1)
        throw EngineError("Wzorzec użytkownika, na którym oparto wydruk seryjny, został usunięty");
    RequireTemplateRun(ctx, source);
    return source.text;
}

std::vector<std::int64_t> Numbers(const std::vector<std::string>& texts, const char* what)
{
    if (texts.size() > kMaxFilterItems)
        throw EngineError(std::string("Zbyt wiele pozycji filtra: ") + what);
    std::vector<std::int64_t> out;
    for (const std::string& text : texts)
    {
        std::int64_t n = 0;
        if (!ParseStrictInteger(text, n))
            throw EngineError(std::string("Niepoprawna wartość filtra: ") + what);
        out.push_back(n);
    }
    return out;
}

std::string Placeholders(std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += i == 0 ? "?" : ", ?";
    return out;
}

struct Person
{
    std::int64_t id = 0;
    std::string surname, name;
};

// The persons the filter names, by name.
std::vector<Person> FilteredPersons(Context& ctx, const Request& filter)
{
    std::int64_t group = 0;
    const std::string groupText = filter.childValue("GRUPA", "0");
    if (!ParseStrictInteger(groupText, group))
        throw EngineError("Niepoprawna wartość filtra: grupa");
    const std::vector<std::int64_t> kinds = Numbers(filter.childList("TYPY", "TYP"), "typy");
    const std::vector<std::int64_t> statuses = Numbers(filter.childList("STATUSY", "STATUS"), "statusy");
    std::int64_t period = 0;
    const std::string periodText = filter.childValue("OKRES");
    if (!periodText.empty() && !ParseStrictInteger(periodText, period))
        throw EngineError("Niepoprawna wartość filtra: nabór");
    if (kinds.empty())
        return {};

    std::string sql;
    std::vector<Value> binds;
    if (group > 0)
    {
        sql = "WITH RECURSIVE sub(ID) AS (SELECT CAST(? AS BIGINT) UNION SELECT k.ID_KATEGORIA FROM "
              "KATEGORIA k JOIN sub ON k.WYZEJ = sub.ID) ";
        binds.emplace_back(group);
    }
    // A company's data is no person.
    sql += "SELECT k.ID_KLIENT, o.NAZWISKO, o.IMIE FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
           "WHERE k.TYP NOT IN (" +
           KindSqlList(kCompanyDataKinds) + ") AND k.TYP IN (" + Placeholders(kinds.size()) + ")";
    for (std::int64_t kind : kinds)
        binds.emplace_back(kind);
    // No status ticked: every status ("Wszyscy").
    if (!statuses.empty())
    {
        sql += " AND k.STATUS IN (" + Placeholders(statuses.size()) + ")";
        for (std::int64_t status : statuses)
            binds.emplace_back(status);
    }
    if (group > 0)
        sql += " AND k.ID_KATEGORIA IN (SELECT ID FROM sub)";
    if (period > 0)
    {
        sql += " AND k.ID_OKRES = ?";
        binds.emplace_back(period);
    }
    sql += " ORDER BY o.NAZWISKO " + std::string(ctx.db().textCollation()) + ", o.IMIE " +
           std::string(ctx.db().textCollation()) + ", k.ID_KLIENT";
    Query q(ctx, sql);
    q.bindAll(binds);
    std::vector<Person> persons;
    while (q.step())
    {
        ctx.checkStop();
        persons.push_back({q.integer(0), q.text(1), q.text(2)});
    }
    return persons;
}

// The class list a printout over a list's members names in its values
// (POLE ID_KL_LISTA); 0 when none.
std::int64_t ClassListOf(const Request& values)
{
    if (!values.valid())
        return 0;
    for (const Request& p : values.children("POLE"))
        if (p.attr("NAZWA") == "ID_KL_LISTA")
        {
            std::int64_t id = 0;
            if (!ParseStrictInteger(p.attr("WARTOSC"), id) || id <= 0)
                throw EngineError("Niepoprawna lista osób wydruku");
            return id;
        }
    return 0;
}

// Refuses a person who is not on the class list.
void RequireMembers(Context& ctx, std::int64_t classList, const std::vector<std::int64_t>& ids)
{
    Query header(ctx, "SELECT 1 FROM SZK_KL_LISTA WHERE ID_KL_LISTA = ?");
    header.bind(1, classList);
    if (!header.step())
        throw EngineError(kMsgNotFound);
    for (std::int64_t id : ids)
    {
        Query member(ctx, "SELECT 1 FROM SZK_KL_LISTA_OSOBA WHERE ID_KL_LISTA = ? AND abs(ID_KLIENT) = ?");
        member.bind(1, classList).bind(2, id);
        if (!member.step())
            throw EngineError("Osoba spoza listy wydruku seryjnego");
    }
}

// The record of each person: the common fields, the person's, the values.
std::vector<tpl::Record> PersonRecords(Context& ctx, const std::vector<std::int64_t>& ids,
                                       const Request& values)
{
    tpl::Record base;
    tpl::AddCommonFields(ctx, base);
    tpl::Record given;
    tpl::AddValues(values, given);
    std::vector<tpl::Record> out = tpl::LoadPersons(ctx, ids);
    for (tpl::Record& person : out)
    {
        tpl::Record r = base;
        r.merge(person);
        r.merge(given);
        person = std::move(r);
    }
    return out;
}

class RecordScope : public tpl::Scope
{
public:
    RecordScope(const tpl::Record& record, const tpl::FillOptions& options)
        : record_(record), options_(options)
    {
    }
    const std::string* field(std::string_view upperName) const override { return record_.get(upperName); }
    bool dayFirst() const override { return options_.dayFirst; }
    std::string today() const override { return options_.today.empty() ? Scope::today() : options_.today; }

private:
    const tpl::Record& record_;
    const tpl::FillOptions& options_;
};

} // namespace SZK_LOCAL

// WZORZEC TYP_AKCJI="WYDRUK_SER_LISTA" ID holding POLA, FILTR and WARUNEK:
// the persons the filter names for whom the template's stored condition
// holds. The condition is the template's own, in the template expression
// language; the text sent back by the client is not used.
Answer WydrukSerLista(Context& ctx, const Request& req)
{
    const TemplateRecord t = SZK_LOCAL::RunnableTemplate(ctx, req);
    std::vector<SZK_LOCAL::Person> persons = SZK_LOCAL::FilteredPersons(ctx, req.child("FILTR"));
    // Only those the operator may print are listed.
    {
        std::vector<std::int64_t> ids;
        for (const SZK_LOCAL::Person& p : persons)
            ids.push_back(p.id);
        const std::set<std::int64_t> refused = ClientsNotPrinted(ctx, ids);
        std::erase_if(persons, [&refused](const SZK_LOCAL::Person& p) { return refused.count(p.id) != 0; });
    }
    if (t.condition.find_first_not_of(" \t\r\n") != std::string::npos)
    {
        const tpl::Expr condition = tpl::Expr::Parse(t.condition);
        const tpl::FillOptions options = tpl::OptionsFor(ctx);
        std::vector<std::int64_t> ids;
        for (const SZK_LOCAL::Person& p : persons)
            ids.push_back(p.id);
        std::set<std::int64_t> held;
        for (const tpl::Record& r : SZK_LOCAL::PersonRecords(ctx, ids, req.child("POLA")))
        {
            ctx.checkStop();
            if (condition.test(SZK_LOCAL::RecordScope(r, options)))
                held.insert(TextToInt(*r.get("ID_KLIENT")));
        }
        std::erase_if(persons, [&held](const SZK_LOCAL::Person& p) { return !held.count(p.id); });
    }
    TableWriter out({{"ID_KLIENT", kTypeInteger}, {"NAZWISKO", kTypeText}, {"IMIE", kTypeText}});
    for (const SZK_LOCAL::Person& p : persons)
    {
        out.beginRow();
        out.cell(std::to_string(p.id));
        out.cell(p.surname);
        out.cell(p.name);
        out.endRow();
    }
    return out.finish();
}

// WZORZEC TYP_AKCJI="WYDRUK_SER" ID holding POLA and LISTA of KLIENT
// ID_KLIENT: the template filled for each person in the list's order, one
// page each; a form as one document of pages.
Answer WydrukSer(Context& ctx, const Request& req)
{
    const TemplateRecord t = SZK_LOCAL::RunnableTemplate(ctx, req);
    std::vector<std::int64_t> ids;
    std::set<std::int64_t> seen;
    for (const Request& list : req.children("LISTA"))
        for (const Request& item : list.children("KLIENT"))
        {
            const std::int64_t id = item.attrInt("ID_KLIENT");
            if (id > 0 && seen.insert(id).second)
                ids.push_back(id);
        }
    if (ids.empty())
        throw EngineError("Nie wybrano osób");
    if (ids.size() > SZK_LOCAL::kMaxPersons)
        throw EngineError("Zbyt wiele osób w jednym wydruku seryjnym");
    RequirePrintedClients(ctx, ids);

    const tpl::Output output = tpl::OutputOfFormat(t.format);
    const tpl::Template filler = tpl::Template::Parse(SZK_LOCAL::PrintedText(ctx, t));
    const tpl::FillOptions options = tpl::OptionsFor(ctx);
    // Over a class list (a grade list's certificates): its members only,
    // each with the subjects and his grades of that list.
    const std::int64_t classList = SZK_LOCAL::ClassListOf(req.child("POLA"));
    if (classList != 0)
        SZK_LOCAL::RequireMembers(ctx, classList, ids);
    std::vector<tpl::Record> records = SZK_LOCAL::PersonRecords(ctx, ids, req.child("POLA"));
    if (records.empty())
        throw EngineError(kMsgNotFound);
    const std::int64_t subjectList = TemplateSubjectList(ctx, t);
    if (subjectList != 0 || tpl::HasSubjects(t.key))
        for (tpl::Record& r : records)
        {
            const std::string* period = r.get("ID_OKRES");
            tpl::AddSubjects(ctx, subjectList, TextToInt(*r.get("ID_KLIENT")),
                             period != nullptr ? TextToInt(*period) : 0, r, classList);
        }

    if (output == tpl::Output::Form)
    {
        // Each person's filled form, its elements one after another with a
        // page end between them, in the first one's document element.
        pugi::xml_document joined;
        pugi::xml_node root;
        std::string filled;
        for (const tpl::Record& r : records)
        {
            ctx.checkStop();
            filled.clear();
            filler.fillInto(filled, r, output, options);
            pugi::xml_document one;
            if (!one.load_buffer(filled.data(), filled.size(), pugi::parse_default, pugi::encoding_utf8) ||
                !one.document_element())
                throw EngineError("Wypełniony formularz nie jest poprawnym XML");
            if (!root)
            {
                root = joined.append_copy(one.document_element());
                continue;
            }
            root.append_child("KONIEC_STRONY");
            for (pugi::xml_node n : one.document_element().children())
                root.append_copy(n);
        }
        std::ostringstream text;
        joined.print(text, "", pugi::format_raw);
        return Answer::Xml(text.str());
    }

    std::string out;
    bool first = true;
    for (const tpl::Record& r : records)
    {
        ctx.checkStop();
        if (!first)
            out += output == tpl::Output::Text ? "\f" : "<div style=\"page-break-before:always\"></div>\r\n";
        first = false;
        filler.fillInto(out, r, output, options);
    }
    return Answer::Html(std::move(out));
}

const Handler kHandlers[] = {
    {"WZORZEC", "WYDRUK_SER_LISTA", &WydrukSerLista, kRead | AnyOperator()},
    {"WZORZEC", "WYDRUK_SER", &WydrukSer, kRead | AnyOperator()},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
