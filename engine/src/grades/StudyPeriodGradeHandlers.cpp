// OCENY: one pupil's grades on the grade lists of a school period.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

namespace szk::engine
{

namespace
{

// OCENY TYP_AKCJI="LISTA" ID_KLIENT OKRES: the pupil's grades of the period
// (OKRES 0: of every period), list by list in the lists' order, each list's
// grades as saved. NAZWA is the subject's name (a per-subject attendance
// figure, stored under the subject's id plus 100000, names its subject).
Answer GradesOfPeriod(Context& ctx, const Request& req)
{
    Query q(ctx,
            "SELECT k.ID_KL_LISTA AS ID_KL_LISTA, k.OPIS AS OPIS, k.TYP AS TYP, k.ID_OKRES AS ID_OKRES, "
            "g.ID_PRZEDMIOT AS ID_PRZEDMIOT, coalesce(s.NAZWA, '') AS NAZWA, g.PRZEDM_TYP AS PRZEDM_TYP, "
            "g.TYP_OCENY AS TYP_OCENY, g.OCENA AS OCENA, g.OCENA_OPIS AS OCENA_OPIS "
            "FROM SZK_OCENA_LISTA l JOIN SZK_KL_LISTA k ON k.ID_KL_LISTA = l.ID_KL_LISTA "
            "JOIN SZK_OCENA g ON g.ID_OCENA_LISTA = l.ID_OCENA_LISTA "
            "LEFT JOIN KATEGORIA s ON s.ID_KATEGORIA = CASE WHEN g.ID_PRZEDMIOT > 100000 "
            "THEN g.ID_PRZEDMIOT - 100000 ELSE g.ID_PRZEDMIOT END "
            "WHERE l.ID_KLIENT = ? AND (? = 0 OR k.ID_OKRES = ?) "
            "ORDER BY k.ID_OKRES, k.TYP, k.ID_KL_LISTA, g.ID_OCENA");
    const std::int64_t period = req.attrInt("OKRES");
    q.bind(1, req.attrInt("ID_KLIENT")).bind(2, period).bind(3, period);
    return TableFromQuery(q);
}

const Handler kHandlers[] = {
    {"OCENY", "LISTA", &GradesOfPeriod,
     kRead | RightOf(kRightCurrentGradeLists, kRightHistoricalGradeLists, kRightPupilLearningResultsHistory,
                     kRightPupilGradeSheet)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
