// School units: a unit is a client of kind 7 (a school, linked to a branch of
// the group tree by ID_KATEGORIA) or 15 (an accommodation unit, linked to an
// element of the accommodation tree), with its company data in DANE_FIRMA,
// the school type in PARINT2 and the governing body in PARINT1. A category
// belongs to the nearest unit linked to it or to one of its parents.
#include "core/HandlerSupport.h"

namespace szk::engine
{

namespace
{

// Parents deeper than this are taken for a loop in the tree.
constexpr int kMaxDepth = 64;

// JEDNOSTKA_DANE ID_KATEGORIA: the unit of a category, found by walking up
// the tree. A category without a unit (or no such category) answers ID 0
// with the same fields, empty.
Answer JednostkaDane(Context& ctx, const Request& req)
{
    Query q(
        ctx,
        "WITH RECURSIVE up(ID, WYZEJ, GLEB) AS ("
        " SELECT ID_KATEGORIA, WYZEJ, 0 FROM KATEGORIA WHERE ID_KATEGORIA = ?1"
        " UNION ALL SELECT k.ID_KATEGORIA, k.WYZEJ, up.GLEB + 1 FROM KATEGORIA k JOIN up ON k.ID_KATEGORIA "
        "= up.WYZEJ WHERE up.WYZEJ <> 0 AND up.GLEB < ?2) "
        "SELECT j.ID_KLIENT AS ID, j.PARINT2 AS PARINT2, j.ID_KATEGORIA AS ID_KATEGORIA, "
        "j.PARINT1 AS PARINT1, j.TYP AS TYP, j.ID_DANE AS ID_DANE, coalesce(d.SKROT, '') AS SKROT, "
        "coalesce(d.NAZWA1, '') AS NAZWA1, coalesce(d.NAZWA2, '') AS NAZWA2, coalesce(d.NAZWA3, '') AS "
        "NAZWA3, "
        "coalesce((SELECT p.WARTOSC_TEKST FROM PARAMETR p WHERE p.GRUPA = 'SZKOLA_TYP' AND p.ID_PARAMETR = "
        "j.PARINT2), '') AS TYP_SZKOLY "
        "FROM up JOIN KLIENT j ON j.ID_KATEGORIA = up.ID AND j.TYP IN (" +
            KindSqlList(kUnitKinds) +
            ") AND j.STATUS = 1 "
            "LEFT JOIN DANE_FIRMA d ON d.ID_DANE_FIRMA = j.ID_DANE "
            "ORDER BY up.GLEB, j.ID_KLIENT LIMIT 1");
    q.bind(1, req.attrInt("ID_KATEGORIA")).bind(2, kMaxDepth);
    // Without a unit the ids are 0 and the texts empty.
    static const std::pair<const char*, const char*> kFields[] = {
        {"ID", "0"},    {"PARINT2", "0"}, {"ID_KATEGORIA", "0"}, {"PARINT1", "0"},
        {"TYP", "0"},   {"ID_DANE", "0"}, {"SKROT", ""},         {"NAZWA1", ""},
        {"NAZWA2", ""}, {"NAZWA3", ""},   {"TYP_SZKOLY", ""}};
    Fields f;
    bool found = q.step();
    for (const auto& [name, none] : kFields)
        f.emplace_back(name, found ? q.text(name) : std::string(none));
    return Answer::Record(f, "JEDNOSTKA");
}

// JEDNOSTKA_LISTA [STATUS] [TYP=7] and JEDNOSTKA_ZAKW_LISTA [STATUS] [TYP=15]:
// the units with their company data, linked branch and governing body.
Answer UnitList(Context& ctx, const Request& req, std::int64_t defaultKind)
{
    Query q(ctx,
            "SELECT j.ID_KLIENT AS ID_KLIENT, coalesce(d.SKROT, '') AS SKROT, "
            "coalesce(d.NAZWA1, '') AS NAZWA1, coalesce(d.A_MIEJSCOWOSC, '') AS A_MIEJSCOWOSC, "
            "coalesce(d.A_ULICA, '') AS A_ULICA, j.ID_KATEGORIA AS GRUPA_SCIEZKA, "
            "coalesce(o.SKROT, '') AS ORGAN_SKROT, coalesce(o.NAZWA1, '') AS ORGAN_NAZWA, "
            "coalesce(o.A_MIEJSCOWOSC, '') AS ORGAN_MIEJSCOWOSC, coalesce(o.A_ULICA, '') AS ORGAN_ULICA, "
            "coalesce(p.WARTOSC_TEKST, '') AS TYP_SZKOLY "
            "FROM KLIENT j LEFT JOIN DANE_FIRMA d ON d.ID_DANE_FIRMA = j.ID_DANE "
            "LEFT JOIN DANE_FIRMA o ON j.PARINT1 <> 0 AND o.ID_DANE_FIRMA = j.PARINT1 "
            "LEFT JOIN PARAMETR p ON p.GRUPA = 'SZKOLA_TYP' AND p.ID_PARAMETR = j.PARINT2 "
            "WHERE j.TYP = ?1 AND (?2 IS NULL OR j.STATUS = ?2) "
            "ORDER BY coalesce(d.SKROT, '') COLLATE PL, j.ID_KLIENT");
    q.bind(1, req.attrInt("TYP", defaultKind));
    if (req.has("STATUS"))
        q.bind(2, req.attrInt("STATUS"));
    else
        q.bindNull(2);
    const std::vector<Column> columns = {
        {"ID_KLIENT", kTypeInteger},  {"SKROT", kTypeText},       {"NAZWA1", kTypeText},
        {"A_MIEJSCOWOSC", kTypeText}, {"A_ULICA", kTypeText},     {"GRUPA_SCIEZKA", kTypeText},
        {"ORGAN_SKROT", kTypeText},   {"ORGAN_NAZWA", kTypeText}, {"ORGAN_MIEJSCOWOSC", kTypeText},
        {"ORGAN_ULICA", kTypeText},   {"TYP_SZKOLY", kTypeText}};
    std::vector<Row> rows;
    while (q.step())
    {
        Row r;
        for (const Column& column : columns)
            r.push_back(q.text(column.name));
        rows.push_back(std::move(r));
    }
    for (Row& r : rows) // the branch id becomes its path
        r[5] = CategoryPathText(ctx, TextToInt(r[5]));
    return Answer::Table(columns, rows);
}

Answer JednostkaLista(Context& ctx, const Request& req)
{
    return UnitList(ctx, req, 7);
}

Answer JednostkaZakwLista(Context& ctx, const Request& req)
{
    return UnitList(ctx, req, 15);
}

const Handler kHandlers[] = {
    {"JEDNOSTKA_DANE", nullptr, &JednostkaDane, kRead | AnyOperator()},
    {"JEDNOSTKA_LISTA", nullptr, &JednostkaLista, kRead | AnyOperator()},
    {"JEDNOSTKA_ZAKW_LISTA", nullptr, &JednostkaZakwLista, kRead | AnyOperator()},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
