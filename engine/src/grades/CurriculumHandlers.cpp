// Curricula (subject lists of types 4 and 11) and trade-school subject lists
// (type 12): their listing with the texts of the header's dictionary values,
// and the subjects of one curriculum for an import into another list. The
// lists themselves are written through PRZEDM_LISTA ZAPIS.
#include "core/HandlerSupport.h"
#include "grades/SubjectListWrite.h"

namespace szk::engine
{

namespace
{

constexpr const char* kMsgNotCurriculumType = "Nieznany typ planu nauczania";

bool IsCurriculumListType(std::int64_t type)
{
    return type == kSubjectListCurriculum || type == kSubjectListTradeCurriculum ||
           type == kSubjectListTradeList;
}

// PLAN_NAUCZANIA LISTA STATUS TYP [KLASA ID_TYP_SZKOLY ID_PODBUDOWA ID_ZAWOD]:
// the lists of one curriculum type with the texts of their school type,
// programme foundation and profession, and their change counters. A filter
// value 0 (or none) matches every list.
Answer PlanNauczaniaLista(Context& ctx, const Request& req)
{
    const std::int64_t type = req.attrInt("TYP", kSubjectListTradeCurriculum);
    if (!IsCurriculumListType(type))
        throw EngineError(kMsgNotCurriculumType);
    Query q(ctx, "SELECT l.ID_PRZEDM_LISTA AS ID_PRZEDM_LISTA, l.OPIS AS OPIS, "
                 "coalesce(t.WARTOSC_TEKST, '') AS TYP_SZKOLY, coalesce(b.WARTOSC_TEKST, '') AS PODBUDOWA, "
                 "coalesce(z.WARTOSC_TEKST, '') AS ZAWOD, l.KLASA AS KLASA, "
                 "l.ID_TYP_SZKOLY AS ID_TYP_SZKOLY, l.ID_PODBUDOWA AS ID_PODBUDOWA, l.ID_ZAWOD AS ID_ZAWOD, "
                 "l.ZMIANA_NR AS ZMIANA_NR FROM PRZEDM_LISTA l "
                 "LEFT JOIN PARAMETR t ON t.GRUPA = 'SZKOLA_TYP' AND t.ID_PARAMETR = l.ID_TYP_SZKOLY "
                 "LEFT JOIN PARAMETR b ON b.GRUPA = 'SZKOLA_TYP' AND b.ID_PARAMETR = l.ID_PODBUDOWA "
                 "LEFT JOIN PARAMETR z ON z.GRUPA = 'ZAWOD' AND z.ID_PARAMETR = l.ID_ZAWOD "
                 "WHERE l.TYP = ?1 AND l.STATUS = ?2 AND (?3 = 0 OR l.KLASA = ?3) "
                 "AND (?4 = 0 OR l.ID_TYP_SZKOLY = ?4) AND (?5 = 0 OR l.ID_PODBUDOWA = ?5) "
                 "AND (?6 = 0 OR l.ID_ZAWOD = ?6) "
                 "ORDER BY l.OPIS COLLATE PL, l.ID_PRZEDM_LISTA");
    q.bind(1, type).bind(2, req.attrInt("STATUS", 1)).bind(3, req.attrInt("KLASA"));
    q.bind(4, req.attrInt("ID_TYP_SZKOLY"))
        .bind(5, req.attrInt("ID_PODBUDOWA"))
        .bind(6, req.attrInt("ID_ZAWOD"));
    return TableFromQuery(q);
}

// PLAN_NAUCZANIA LISTA_PRZEDMIOTOW ID_PRZEDM_LISTA: the subjects of a
// curriculum (type 4 or 11) block by block, each block in its stored order.
// Any other list, and the id 0 of a cancelled chooser, gives no rows.
Answer PlanNauczaniaListaPrzedmiotow(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT p.ID_PRZEDMIOT AS ID_PRZEDMIOT, coalesce(k.NAZWA, '') AS NAZWA, "
                 "p.TYP_ZAJEC AS TYP_ZAJEC, p.LICZBA AS LICZBA, p.KOLEJNOSC AS POZYCJA "
                 "FROM PRZEDM_LISTA l JOIN PRZEDM_LISTA_POZ p ON p.ID_PRZEDM_LISTA = l.ID_PRZEDM_LISTA "
                 "LEFT JOIN KATEGORIA k ON k.ID_KATEGORIA = p.ID_PRZEDMIOT "
                 "WHERE l.ID_PRZEDM_LISTA = ?1 AND l.TYP IN (?2, ?3) "
                 "ORDER BY p.TYP_ZAJEC, p.KOLEJNOSC, p.ID_PRZEDMIOT");
    q.bind(1, req.attrInt("ID_PRZEDM_LISTA"))
        .bind(2, kSubjectListCurriculum)
        .bind(3, kSubjectListTradeCurriculum);
    return TableFromQuery(q);
}

const Handler kHandlers[] = {
    {"PLAN_NAUCZANIA", "LISTA", &PlanNauczaniaLista, kRead | AnyOperator()},
    {"PLAN_NAUCZANIA", "LISTA_PRZEDMIOTOW", &PlanNauczaniaListaPrzedmiotow, kRead | AnyOperator()},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
