// Grade lists of a group and of a pupil: whether a register list already
// has a grade list of a type (and profession), and a pupil's grade lists of
// every period.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

namespace szk::engine
{

namespace
{

constexpr std::int64_t kAutumnBase = 100000;
constexpr std::int64_t kSpringBase = 200000;
// Class-list type of the grade lists made per profession ("Do świadectwa").
constexpr std::int64_t kCertificateListType = 5;

// "2023/2024 1": the school year and the semester digit last.
std::string PeriodCellText(std::int64_t code)
{
    if (code <= 0)
        return {};
    const bool spring = code > kSpringBase;
    const std::int64_t year = code - (spring ? kSpringBase : kAutumnBase);
    return std::to_string(year) + "/" + std::to_string(year + 1) + (spring ? " 2" : " 1");
}

// OCENA_LISTA TYP_AKCJI="UNIKALNOSC" ID_KL_LISTA TYP ID_ZAWOD: the active
// grade list of that type (and, for "Do świadectwa", that profession) made
// from the register list; 0 when there is none.
Answer Unikalnosc(Context& ctx, const Request& req)
{
    const std::int64_t type = req.attrInt("TYP");
    std::string sql = "SELECT ID_KL_LISTA FROM SZK_KL_LISTA WHERE NADRZEDNA = ? AND TYP = ? AND STATUS = 1";
    if (type == kCertificateListType)
        sql += " AND ID_ZAWOD = ?";
    Query q(ctx, sql + " ORDER BY ID_KL_LISTA");
    q.bind(1, req.attrInt("ID_KL_LISTA")).bind(2, type);
    if (type == kCertificateListType)
        q.bind(3, req.attrInt("ID_ZAWOD"));
    return IdFromQuery(q);
}

// OCENA_LISTA TYP_AKCJI="LISTA_DLA_UCZNIA" ID_KLIENT: the pupil's grade lists
// of every period, the latest period first, with the group's path and the
// parent of each list's subject list.
Answer ListaDlaUcznia(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT o.ID_OCENA_LISTA, o.ID_OKRES, o.TYP, k.ID_KATEGORIA, "
                 "COALESCE((SELECT p.NADRZEDNA FROM PRZEDM_LISTA p WHERE p.ID_KLIENT = k.ID_KL_LISTA "
                 "AND p.TYP = 5 ORDER BY p.ID_PRZEDM_LISTA LIMIT 1), 0) AS NAD "
                 "FROM SZK_OCENA_LISTA o JOIN SZK_KL_LISTA k ON k.ID_KL_LISTA = o.ID_KL_LISTA "
                 "WHERE o.ID_KLIENT = ? AND k.STATUS = 1 "
                 "ORDER BY o.ID_OKRES DESC, o.TYP, o.ID_OCENA_LISTA");
    q.bind(1, req.attrInt("ID_KLIENT"));
    std::vector<Row> rows;
    while (q.step())
    {
        rows.push_back({q.text("ID_OCENA_LISTA"), PeriodCellText(q.integer("ID_OKRES")), q.text("ID_OKRES"),
                        q.text("TYP"), CategoryPathText(ctx, q.integer("ID_KATEGORIA")),
                        q.text("ID_KATEGORIA"), q.text("NAD")});
    }
    return Answer::Table({{"ID_OCENA_LISTA", kTypeInteger},
                          {"OKRES", kTypeText},
                          {"ID_OKRES", kTypeInteger},
                          {"TYP", kTypeInteger},
                          {"SCIEZKA", kTypeText},
                          {"ID_KATEGORIA", kTypeInteger},
                          {"ID_PRZEDM_LISTA_NAD", kTypeInteger}},
                         rows);
}

const Handler kHandlers[] = {
    {"OCENA_LISTA", "UNIKALNOSC", &Unikalnosc,
     kRead | RightOf(kRightCurrentGradeLists, kRightHistoricalGradeLists)},
    {"OCENA_LISTA", "LISTA_DLA_UCZNIA", &ListaDlaUcznia,
     kRead | RightOf(kRightCurrentGradeLists, kRightHistoricalGradeLists, kRightPupilLearningResultsHistory)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
