// Reads that serve the group data dialog and its statement: the next name of
// the naming scheme of a last level and the whole tree of directions and
// groups with their data.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "school/GroupDataChecks.h"

#include <map>
#include <set>

namespace szk::engine
{

namespace
{

// KATEGORIA_NAZWA_SCHEMAT WYZEJ: NAZWA_SCHEMAT, the first letter A to Z that
// no child of the parent is named.
Answer KategoriaNazwaSchemat(Context& ctx, const Request& req)
{
    return Answer::Record({{"NAZWA_SCHEMAT", NextSchemeName(ctx, req.attrInt("WYZEJ"))}}, "KATEGORIA");
}

struct TreeRow
{
    std::int64_t id = 0, parent = 0;
    std::string name;
    Row cells;
};

// GRUPA_DRZEWO TYP_AKCJI="LISTA": every element of the tree of directions
// and groups in the tree's order (children by name below their parent),
// NAZWA_F indented by its level, with its own data and the descriptions of
// what it names.
Answer GrupaDrzewoLista(Context& ctx, const Request&)
{
    Query q(
        ctx,
        "SELECT k.ID_KATEGORIA AS ID_KATEGORIA, k.WYZEJ AS WYZEJ, k.NAZWA AS NAZWA, "
        "coalesce((SELECT p.WARTOSC_TEKST FROM PARAMETR p WHERE p.GRUPA = 'GRUPA_TYP' AND p.ID_PARAMETR = "
        "k.TYP), '') AS TYP_OPIS, k.DLUGOSC_NAUKI AS DLUGOSC_NAUKI, k.JEDNOSTKA_NAUKI AS JEDNOSTKA_NAUKI, "
        "k.ROK_SEMESTR AS ROK_SEMESTR, coalesce((SELECT l.OPIS FROM PRZEDM_LISTA l WHERE l.ID_PRZEDM_LISTA "
        "= k.PARINT2), '') AS PLAN_NAUCZANIA, CASE WHEN k.PARINT1 <> 0 THEN k.PARTXT1 ELSE '' END AS "
        "SYMBOL_KSIEGI_UCZNIOW_AUTO, k.ILOSC AS ILOSC, k.OPIS AS OPIS, coalesce((SELECT c.OPIS FROM "
        "SZK_LICZNIK c WHERE c.ID_LICZNIK = k.LICZNIK1), '') AS LZAS_OPIS, k.PARINT3 AS ZAWOD_SIO, "
        "coalesce((SELECT p.WARTOSC_TEKST FROM PARAMETR p WHERE p.GRUPA = 'OHP_ZAW' AND p.ID_PARAMETR = "
        "k.PARINT4), '') AS ZAWOD_KESTRIO FROM KATEGORIA k WHERE k.PRZESTRZEN = 'GRUPA' "
        "ORDER BY k.NAZWA COLLATE PL, k.ID_KATEGORIA");
    std::vector<TreeRow> rows;
    while (q.step())
    {
        ctx.checkStop();
        TreeRow r;
        r.id = q.integer("ID_KATEGORIA");
        r.parent = q.integer("WYZEJ");
        r.name = q.text("NAZWA");
        r.cells = {q.text("TYP_OPIS"),
                   q.text("DLUGOSC_NAUKI"),
                   StudyUnitCaption(q.textView("JEDNOSTKA_NAUKI")),
                   q.text("ROK_SEMESTR"),
                   q.text("PLAN_NAUCZANIA"),
                   "0",
                   "0",
                   q.text("SYMBOL_KSIEGI_UCZNIOW_AUTO"),
                   q.text("ILOSC"),
                   q.text("OPIS"),
                   "",
                   "",
                   "",
                   q.text("LZAS_OPIS"),
                   q.text("ZAWOD_SIO"),
                   q.text("ZAWOD_KESTRIO")};
        rows.push_back(std::move(r));
    }
    std::map<std::int64_t, std::vector<std::size_t>> children;
    std::set<std::int64_t> ids;
    for (std::size_t i = 0; i < rows.size(); ++i)
        ids.insert(rows[i].id);
    for (std::size_t i = 0; i < rows.size(); ++i)
        children[ids.count(rows[i].parent) ? rows[i].parent : 0].push_back(i);

    std::vector<Row> out;
    std::set<std::int64_t> seen;
    // Depth-first from the top; a loop of parents is left where it closes.
    std::vector<std::pair<std::size_t, std::size_t>> stack; // row, level
    const auto push = [&](std::int64_t parent, std::size_t level)
    {
        auto it = children.find(parent);
        if (it == children.end())
            return;
        for (auto r = it->second.rbegin(); r != it->second.rend(); ++r)
            stack.emplace_back(*r, level);
    };
    push(0, 0);
    while (!stack.empty())
    {
        auto [index, level] = stack.back();
        stack.pop_back();
        TreeRow& r = rows[index];
        if (!seen.insert(r.id).second)
            continue;
        Row row{std::to_string(r.id), std::string(level * 4, ' ') + r.name};
        row.insert(row.end(), r.cells.begin(), r.cells.end());
        out.push_back(std::move(row));
        push(r.id, level + 1);
    }
    return Answer::Table({{"ID_KATEGORIA", kTypeInteger},
                          {"NAZWA_F", kTypeText},
                          {"TYP_OPIS", kTypeText},
                          {"DLUGOSC_NAUKI", kTypeInteger},
                          {"JEDNOSTKA_NAUKI", kTypeText},
                          {"ROK_SEMESTR", kTypeInteger},
                          {"PLAN_NAUCZANIA", kTypeText},
                          {"ID_LISTA_PRZEDM", kTypeInteger},
                          {"ID_LISTA_PRZEDM_KLAS_KONCOWA", kTypeInteger},
                          {"SYMBOL_KSIEGI_UCZNIOW_AUTO", kTypeText},
                          {"ILOSC", kTypeInteger},
                          {"OPIS", kTypeText},
                          {"SEM_JESIENNY", kTypeText},
                          {"SEM_WIOSENNY", kTypeText},
                          {"KONIEC_ROKU", kTypeText},
                          {"LZAS_OPIS", kTypeText},
                          {"ZAWOD_SIO", kTypeInteger},
                          {"ZAWOD_KESTRIO", kTypeText}},
                         out);
}

// TRANSAKCJA TYP="SPRAWDZ_MA_POTOMKA": a report on the tree of directions
// and groups: how many elements have sub-elements (the flag is taken from
// the tree itself on every read), elements whose parent is missing and
// elements whose level or branch does not follow their parent. Nothing is
// changed.
Answer SprawdzMaPotomka(Context& ctx, const Request&)
{
    Query q(ctx,
            "SELECT count(*) AS ALL_ROWS, "
            "sum(CASE WHEN EXISTS (SELECT 1 FROM KATEGORIA c WHERE c.WYZEJ = k.ID_KATEGORIA) THEN 1 ELSE 0 "
            "END) AS PARENTS, "
            "sum(CASE WHEN k.WYZEJ <> 0 AND NOT EXISTS (SELECT 1 FROM KATEGORIA p WHERE p.ID_KATEGORIA = "
            "k.WYZEJ) THEN 1 ELSE 0 END) AS ORPHANS, "
            "sum(CASE WHEN EXISTS (SELECT 1 FROM KATEGORIA p WHERE p.ID_KATEGORIA = k.WYZEJ AND (p.POZIOM + "
            "1 <> k.POZIOM OR p.GALAZ <> k.GALAZ)) OR (k.WYZEJ = 0 AND (k.POZIOM <> 1 OR k.GALAZ <> "
            "k.ID_KATEGORIA)) THEN 1 ELSE 0 END) AS MISPLACED "
            "FROM KATEGORIA k WHERE k.PRZESTRZEN = 'GRUPA'");
    q.step();
    const std::string body =
        "<p>Sprawdzono elementów drzewa kierunków i grup: " + q.text("ALL_ROWS") +
        "</p><p>Elementy posiadające elementy podrzędne (MA_POTOMKA = 1): " + q.text("PARENTS") +
        "</p><p>Elementy bez istniejącego elementu nadrzędnego: " + q.text("ORPHANS") +
        "</p><p>Elementy o poziomie lub gałęzi niezgodnych z elementem nadrzędnym: " + q.text("MISPLACED") +
        "</p>";
    return Answer::Html(HtmlPage("Grupa - sprawdzenie pola MA_POTOMKA", body));
}

const Handler kHandlers[] = {
    {"TRANSAKCJA", "SPRAWDZ_MA_POTOMKA", &SprawdzMaPotomka, kRead | RightOf(kRightCheckGroupHasChildren)},
    {"KATEGORIA_NAZWA_SCHEMAT", nullptr, &KategoriaNazwaSchemat, kRead | AnyOperator()},
    {"GRUPA_DRZEWO", "LISTA", &GrupaDrzewoLista, kRead | RightOf(kRightGroupDataSummary)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
