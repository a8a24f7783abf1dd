// The category trees: lists of a tree or subtree (with pupil counts), the
// children of a category, one category with its path, a group's data with
// the values inherited along its path, and the category lists of owners.
#include "core/HandlerSupport.h"
#include "school/GroupDataChecks.h"

#include <algorithm>
#include <map>
#include <set>

namespace szk::engine
{

namespace
{

constexpr const char* kPathSeparator = "/";

struct PathStep
{
    std::int64_t id = 0;
    std::string name, fullName, symbol;
    std::int64_t limit = 0; // ILOSC
    bool formsName = false; // TWORZY_NAZWE
    std::int64_t counters[4] = {};
    std::int64_t curriculum = 0; // PARINT2
    bool autoBook = false;       // PARINT1
    std::string bookSymbol;      // PARTXT1
};

// The categories from the top of the tree down to id (empty when id is not
// there). A chain of parents that loops ends where it meets itself.
std::vector<PathStep> PathTo(Context& ctx, std::int64_t id)
{
    std::vector<PathStep> up;
    std::set<std::int64_t> seen;
    Query q(ctx,
            "SELECT WYZEJ, NAZWA, PELNA_NAZWA, SYMBOL, ILOSC, TWORZY_NAZWE, LICZNIK1, LICZNIK2, LICZNIK3, "
            "LICZNIK4, PARINT2, PARINT1, PARTXT1 FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    while (id != 0 && seen.insert(id).second)
    {
        q.statement().reset();
        q.bind(1, id);
        if (!q.step())
            break;
        PathStep step{id, q.text("NAZWA"), q.text("PELNA_NAZWA"), q.text("SYMBOL"), q.integer("ILOSC")};
        step.formsName = q.integer("TWORZY_NAZWE") != 0;
        for (int n = 0; n < 4; ++n)
            step.counters[n] = q.integer(("LICZNIK" + std::to_string(n + 1)).c_str());
        step.curriculum = q.integer("PARINT2");
        step.autoBook = q.integer("PARINT1") != 0;
        step.bookSymbol = q.text("PARTXT1");
        up.push_back(std::move(step));
        id = q.integer("WYZEJ");
    }
    return {up.rbegin(), up.rend()};
}

std::string PathText(const std::vector<PathStep>& path)
{
    std::string out;
    for (const PathStep& s : path)
    {
        if (!out.empty())
            out += kPathSeparator;
        out += s.name;
    }
    return out;
}

// The counter of each type and the curriculum in force (the nearest on the
// path, the element itself first) and the element's own counters, with the
// counters' format and description.
void AddInheritedGroupData(Context& ctx, const std::vector<PathStep>& path, Fields& f)
{
    Query counter(ctx, "SELECT FORMAT, OPIS FROM SZK_LICZNIK WHERE ID_LICZNIK = ?");
    const auto describe = [&](std::int64_t id, const std::string& prefix)
    {
        std::string format, desc;
        if (id != 0)
        {
            counter.statement().reset();
            counter.bind(1, id);
            if (counter.step())
            {
                format = counter.text("FORMAT");
                desc = counter.text("OPIS");
            }
        }
        f.emplace_back(prefix + "_FORMAT", format);
        f.emplace_back(prefix + "_OPIS", desc);
    };
    for (int n = 0; n < 4; ++n)
    {
        const std::string number = std::to_string(n + 1);
        describe(path.empty() ? 0 : path.back().counters[n], "LICZ" + number);
        std::int64_t inForce = 0;
        for (auto it = path.rbegin(); it != path.rend() && inForce == 0; ++it)
            inForce = it->counters[n];
        describe(inForce, "LICZ" + number + "_NAD");
    }
    std::int64_t curriculum = 0;
    for (auto it = path.rbegin(); it != path.rend() && curriculum == 0; ++it)
        curriculum = it->curriculum;
    f.emplace_back("PLAN_NAUCZANIA", std::to_string(curriculum));
}

Fields RowFields(Query& q)
{
    Fields f;
    for (int i = 0; i < q.columns(); ++i)
        f.emplace_back(q.name(i), q.text(i));
    return f;
}

namespace SZK_LOCAL
{
// Categories named in one counting statement; a tree of more is counted in
// several.
constexpr std::size_t kCountBatch = 500;

// The active clients of each category of ids, in their order. The
// categories go to the statement as values, so a server's planner reads
// their entries of the categories' index instead of costing each count as
// a share of every client (which at a large database turns on compiling
// the statement and costs far more than the count). Each category is
// counted by a range of its own: one grouping of all their entries costs
// twice the steps.
std::vector<std::int64_t> ActiveClientCounts(Context& ctx, const std::vector<std::int64_t>& ids)
{
    std::map<std::int64_t, std::int64_t> counted;
    for (std::size_t from = 0; from < ids.size(); from += kCountBatch)
    {
        const std::size_t n = std::min(kCountBatch, ids.size() - from);
        Query q(ctx, "SELECT k.ID_KATEGORIA, (SELECT count(*) FROM KLIENT c WHERE c.ID_KATEGORIA = "
                     "k.ID_KATEGORIA AND c.STATUS = ?) FROM KATEGORIA k WHERE k.ID_KATEGORIA IN (" +
                         CategoryMarks(n) + ")");
        q.bind(1, Code(LearnerStatus::Active));
        int i = 2;
        for (std::size_t at = from; at < from + n; ++at)
            q.bind(i++, ids[at]);
        while (q.step())
            counted[q.integer(0)] = q.integer(1);
    }
    std::vector<std::int64_t> out;
    out.reserve(ids.size());
    for (std::int64_t id : ids)
    {
        auto it = counted.find(id);
        out.push_back(it == counted.end() ? 0 : it->second);
    }
    return out;
}
} // namespace SZK_LOCAL

// KATEGORIA_LISTA_SKR / KATEGORIA_LISTA_ILOSCI WYZEJ [STATUS] [PRZESTRZEN]
// [KOLEJNOSC]: the categories under WYZEJ (-1 or 0: the whole tree of the
// space; with its elements' change counters, which a tree's move and delete
// name). The counting form adds ILOSC (active learners of the category),
// ILOSC_RAZEM (with its subtree) and marks a category without any by "#"
// before its name.
Answer CategoryList(Context& ctx, const Request& req, bool counts)
{
    std::int64_t top = req.attrInt("WYZEJ", -1);
    bool withSpace = req.has("PRZESTRZEN");
    std::string sql = "WITH RECURSIVE t(ID) AS (SELECT ID_KATEGORIA FROM KATEGORIA WHERE "
                      "(?1 <= 0 AND WYZEJ = 0) OR (?1 > 0 AND WYZEJ = ?1) "
                      "UNION SELECT k.ID_KATEGORIA FROM KATEGORIA k JOIN t ON k.WYZEJ = t.ID) "
                      "SELECT k.ID_KATEGORIA AS ID_KATEGORIA, k.WYZEJ AS WYZEJ, k.GALAZ AS GALAZ, "
                      "k.POZIOM AS POZIOM, k.NAZWA AS NAZWA, k.NAZWA1 AS NAZWA1, k.STATUS1 AS STATUS1, "
                      "k.STATUS AS STATUS, k.TYP AS TYP, k.ZMIANA_NR AS ZMIANA_NR";
    sql += " FROM KATEGORIA k JOIN t ON t.ID = k.ID_KATEGORIA WHERE (?2 IS NULL OR k.PRZESTRZEN = ?2) "
           "AND (?3 IS NULL OR k.STATUS = ?3)";
    ColumnSet cols{"ID_KATEGORIA", "WYZEJ", "GALAZ", "POZIOM", "STATUS1", "STATUS", "TYP"};
    cols.add("NAZWA", {}, true);
    cols.add("NAZWA1", {}, true);
    cols.addQualifiersOf(sql);
    std::string order = req.attr("KOLEJNOSC");
    sql += " ORDER BY " + (order.empty() ? std::string("GALAZ, POZIOM, NAZWA COLLATE PL")
                                         : ParseOrder(order, cols, ctx.db().textCollation()));
    Query q(ctx, sql);
    q.bind(1, top);
    if (withSpace)
        q.bind(2, req.attr("PRZESTRZEN"));
    else
        q.bindNull(2);
    // STATUS 0 asks for every status.
    if (req.has("STATUS") && req.attrInt("STATUS") != 0)
        q.bind(3, req.attrInt("STATUS"));
    else
        q.bindNull(3);

    std::vector<Column> columns;
    if (withSpace)
        columns = {{"ID_KATEGORIA", kTypeInteger}, {"WYZEJ", kTypeInteger},  {"GALAZ", kTypeInteger},
                   {"POZIOM", kTypeInteger},       {"NAZWA", kTypeText},     {"NAZWA1", kTypeText},
                   {"STATUS1", kTypeInteger},      {"STATUS", kTypeInteger}, {"TYP", kTypeInteger},
                   {"ZMIANA_NR", kTypeInteger}};
    else
        columns = {{"ID_KATEGORIA", kTypeInteger}, {"NAZWA", kTypeText}};
    if (counts)
    {
        columns.push_back({"ILOSC", kTypeInteger});
        columns.push_back({"ILOSC_RAZEM", kTypeInteger});
    }
    std::vector<Row> rows;
    std::vector<std::int64_t> ids, parents, own;
    while (q.step())
    {
        ctx.checkStop();
        ids.push_back(q.integer("ID_KATEGORIA"));
        parents.push_back(q.integer("WYZEJ"));
        Row r;
        // The counts are filled in below.
        for (const Column& column : columns)
            if (column.name != "ILOSC" && column.name != "ILOSC_RAZEM")
                r.push_back(q.text(column.name));
        rows.push_back(std::move(r));
    }
    if (counts)
    {
        own = SZK_LOCAL::ActiveClientCounts(ctx, ids);
        std::map<std::int64_t, std::size_t> index;
        for (std::size_t i = 0; i < ids.size(); ++i)
            index[ids[i]] = i;
        std::vector<std::int64_t> total(ids.size(), 0);
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            std::set<std::size_t> seen;
            for (std::size_t at = i; seen.insert(at).second;)
            {
                total[at] += own[i];
                auto p = index.find(parents[at]);
                if (p == index.end())
                    break;
                at = p->second;
            }
        }
        std::size_t nameCol = withSpace ? 4 : 1;
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            if (total[i] == 0)
                rows[i][nameCol] = "#" + rows[i][nameCol];
            rows[i].push_back(std::to_string(own[i]));
            rows[i].push_back(std::to_string(total[i]));
        }
    }
    return Answer::Table(columns, rows);
}

Answer KategoriaListaSkr(Context& ctx, const Request& req)
{
    return CategoryList(ctx, req, false);
}

Answer KategoriaListaIlosci(Context& ctx, const Request& req)
{
    return CategoryList(ctx, req, true);
}

// One category with the values computed along its path: SCIEZKA (names from
// the top down), SYMBOL_WYZEJ (the parent's symbol), MA_POTOMKA, PELNA_NAZWA
// inherited from the nearest category that has one, ILOSC_NADRZEDNE and
// ILOSC_NADRZ_GRUPA (the nearest pupil limit above and who sets it).
Answer CategoryRecord(Context& ctx, const Request& req, std::string_view element)
{
    std::int64_t id = req.attrInt("ID_KATEGORIA", req.attrInt("ID_GRUPA"));
    Query q(ctx,
            "SELECT k.*, (SELECT count(*) FROM KATEGORIA c WHERE c.WYZEJ = k.ID_KATEGORIA) AS MA_POTOMKA "
            "FROM KATEGORIA k WHERE k.ID_KATEGORIA = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    Fields f = RowFields(q);
    std::vector<PathStep> path = PathTo(ctx, id);
    std::string fullName, parentSymbol;
    std::int64_t limit = 0, limitHolder = 0;
    for (auto it = path.rbegin(); it != path.rend(); ++it)
    {
        if (fullName.empty() && !it->fullName.empty())
            fullName = it->fullName;
        if (limit == 0 && it != path.rbegin() && it->limit > 0)
        {
            limit = it->limit;
            limitHolder = it->id;
        }
    }
    // The nearest length and the nearest year above, each from the element
    // that holds it; the nearest symbol of another form stands as it is.
    GroupSymbol inherited;
    bool parsed = false;
    for (std::size_t i = path.size() >= 2 ? path.size() - 1 : 0; i-- > 0;)
    {
        const std::string& symbol = path[i].symbol;
        if (symbol.empty() || symbol == "/")
            continue;
        GroupSymbol parts;
        if (!ParseGroupSymbol(symbol, parts))
        {
            if (!parsed)
                parentSymbol = symbol;
            break;
        }
        parsed = true;
        if (inherited.length == 0 && parts.length > 0)
        {
            inherited.length = parts.length;
            inherited.unit = parts.unit;
        }
        if (inherited.year == 0)
            inherited.year = parts.year;
        if (inherited.length > 0 && inherited.year > 0)
            break;
    }
    if (parsed)
        parentSymbol = (inherited.length > 0 ? std::to_string(inherited.length) + "_" + inherited.unit : "") +
                       "/" + (inherited.year > 0 ? std::to_string(inherited.year) : "");
    // The names of the elements that form the direction's name, from the top.
    std::string formedName;
    for (const PathStep& s : path)
        if (s.formsName)
            formedName += (formedName.empty() ? "" : " ") + s.name;
    if (!formedName.empty())
        fullName = formedName;
    std::string bookSymbol;
    for (auto it = path.rbegin(); it != path.rend() && bookSymbol.empty(); ++it)
        if (it->autoBook)
            bookSymbol = it->bookSymbol;
    for (auto& [name, value] : f)
    {
        if (name == "PELNA_NAZWA")
            value = fullName;
        if (name == "MA_POTOMKA")
            value = value == "0" ? "0" : "1";
        if (name == "SYMBOL_KS" && !bookSymbol.empty())
            value = bookSymbol;
    }
    AddInheritedGroupData(ctx, path, f);
    f.emplace_back("SCIEZKA", PathText(path));
    f.emplace_back("SYMBOL_WYZEJ", parentSymbol);
    f.emplace_back("ILOSC_NADRZEDNE", std::to_string(limit));
    f.emplace_back("ILOSC_NADRZ_GRUPA", std::to_string(limitHolder));
    return Answer::Record(f, element);
}

Answer KategoriaDane(Context& ctx, const Request& req)
{
    return CategoryRecord(ctx, req, "KATEGORIA");
}

Answer GrupaDane(Context& ctx, const Request& req)
{
    return CategoryRecord(ctx, req, "GRUPA");
}

// KTG_LISTA TYP_AKCJI="LISTA_GALEZI"|"LISTA_KATEGORII" ID_ELEMENT TYP: the
// categories of an owner's list with their paths, the list's id and its
// change counter.
Answer KtgLista(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT k.ID_KATEGORIA AS ID_KATEGORIA, k.NAZWA AS NAZWA, k.GALAZ AS GALAZ, "
                 "l.ID_KTG_LISTA AS ID_KTG_LISTA, l.ZMIANA_NR AS ZMIANA_NR FROM KTG_LISTA l "
                 "JOIN KTG_LISTA_POZ p ON p.ID_KTG_LISTA = l.ID_KTG_LISTA "
                 "JOIN KATEGORIA k ON k.ID_KATEGORIA = p.ID_KATEGORIA "
                 "WHERE l.ID_ELEMENT = ? AND l.TYP = ? ORDER BY k.NAZWA COLLATE PL, k.ID_KATEGORIA");
    q.bind(1, req.attrInt("ID_ELEMENT")).bind(2, req.attrInt("TYP"));
    std::vector<Row> rows;
    while (q.step())
        rows.push_back({q.text("ID_KATEGORIA"), q.text("NAZWA"), q.text("GALAZ"), q.text("ID_KTG_LISTA"),
                        q.text("ZMIANA_NR")});
    for (Row& r : rows)
        r.insert(r.begin() + 3, PathText(PathTo(ctx, TextToInt(r[0]))));
    return Answer::Table({{"ID_KATEGORIA", kTypeInteger},
                          {"NAZWA", kTypeText},
                          {"GALAZ", kTypeInteger},
                          {"SCIEZKA", kTypeText},
                          {"ID_KTG_LISTA", kTypeInteger},
                          {"ZMIANA_NR", kTypeInteger}},
                         rows);
}

const Handler kHandlers[] = {
    {"KATEGORIA_LISTA_SKR", nullptr, &KategoriaListaSkr, kRead | AnyOperator()},
    {"KATEGORIA_LISTA_ILOSCI", nullptr, &KategoriaListaIlosci, kRead | AnyOperator()},
    {"KATEGORIA_DANE", nullptr, &KategoriaDane, kRead | AnyOperator()},
    {"GRUPA", "DANE", &GrupaDane, kRead | AnyOperator()},
    {"KTG_LISTA", "LISTA_GALEZI", &KtgLista, kRead | AnyOperator()},
    {"KTG_LISTA", "LISTA_KATEGORII", &KtgLista, kRead | AnyOperator()},
};

const NamedQuery kQueries[] = {
    // The children of one category.
    {"KATEGORIA_LISTA", nullptr, Shape::Table,
     "SELECT k.ID_KATEGORIA AS ID_KATEGORIA, k.NAZWA AS NAZWA, k.WYZEJ AS WYZEJ, k.GALAZ AS GALAZ, "
     "k.STATUS1 AS STATUS1, k.STATUS AS STATUS, "
     "(SELECT count(*) FROM KATEGORIA c WHERE c.WYZEJ = k.ID_KATEGORIA) > 0 AS MA_POTOMKA "
     "FROM KATEGORIA k WHERE k.WYZEJ = coalesce(:WYZEJ, 0) AND (:PRZESTRZEN IS NULL OR k.PRZESTRZEN = "
     ":PRZESTRZEN) "
     "AND (:STATUS IS NULL OR :STATUS = 0 OR k.STATUS = :STATUS) $KOLEJNOSC",
     kRead | AnyOperator(), "KATEGORIA", nullptr, "NAZWA COLLATE PL"},
    // The id of an owner's category list; 0 when there is none.
    {"KTG_LISTA", "ID", Shape::Id,
     "SELECT ID_KTG_LISTA FROM KTG_LISTA WHERE ID_ELEMENT = :ID_ELEMENT AND TYP = :TYP ORDER BY ID_KTG_LISTA",
     kRead | AnyOperator(), "KTG_LISTA"},
};

const Registrar kRegistrar(kHandlers, kQueries);

} // namespace

} // namespace szk::engine
