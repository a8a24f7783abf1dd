// PARAM_LISTA TYP_AKCJI="LISTA_ATRYBUTOW" GRUPA ID_KLIENT: the attribute
// definitions of a group of parameters (ATRYBUT_GR: the description shown as
// the name in WARTOSC_TEKST, the kind in WARTOSC_INT, OPCJE 1 read-only), in
// their order, each with the owner's value from its attribute list (TYP 6).
// A number stored as -9999999 is no value. LISTA_ZMIANA_NR is the change
// counter of the owner's list (empty without one).
#include "core/HandlerSupport.h"

namespace szk::engine
{

namespace
{

const NamedQuery kQueries[] = {
    {"PARAM_LISTA", "LISTA_ATRYBUTOW", Shape::Table,
     "SELECT p.ID_PARAMETR AS ID_PARAMETR, p.WARTOSC_TEKST AS NAZWA, p.OPIS AS OPIS, p.OPCJE AS OPCJE, "
     "p.WARTOSC_INT AS TYP, coalesce(i.PAR_WARTOSC_TEKST, '') AS PAR_WARTOSC_TEKST, "
     "CASE WHEN i.PAR_WARTOSC_INT IS NULL OR i.PAR_WARTOSC_INT = -9999999 THEN '' "
     "ELSE CAST(i.PAR_WARTOSC_INT AS TEXT) END AS PAR_WARTOSC_INT, "
     "coalesce(CAST(l.ZMIANA_NR AS TEXT), '') AS LISTA_ZMIANA_NR "
     "FROM PARAMETR p "
     "LEFT JOIN PARAM_LISTA l ON l.ID_PARAM_LISTA = (SELECT min(x.ID_PARAM_LISTA) FROM PARAM_LISTA x "
     "WHERE x.ID_KLIENT = coalesce(:ID_KLIENT, 0) AND x.TYP = 6 AND x.STATUS = 1) "
     "LEFT JOIN PARAM_LISTA_POZ i ON i.ID_PARAM_LISTA_POZ = (SELECT min(y.ID_PARAM_LISTA_POZ) FROM "
     "PARAM_LISTA_POZ y WHERE y.ID_PARAM_LISTA = l.ID_PARAM_LISTA AND y.ID_PARAMETR = p.ID_PARAMETR) "
     "WHERE p.GRUPA = coalesce(:GRUPA, 'ATRYBUT_GR') AND p.STATUS = 1 ORDER BY p.ID_WLASNE, p.ID_PARAMETR",
     kRead | AnyOperator(), "PARAMETR"},
};

const Registrar kRegistrar(kQueries);

} // namespace

} // namespace szk::engine
