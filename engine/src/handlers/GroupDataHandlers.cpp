// Reads that serve the group data dialog: the next name of the naming scheme
// of a last level and the curricula a group may follow.
#include "GroupDataChecks.h"
#include "HandlerSupport.h"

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

const Handler kHandlers[] = {
    {"KATEGORIA_NAZWA_SCHEMAT", nullptr, &KategoriaNazwaSchemat, kRead},
};

const NamedQuery kQueries[] = {
    // The curricula of one kind and status (TYP 4: those groups follow).
    {"PRZEDM_LISTA", "LISTA", Shape::Table,
     "SELECT ID_PRZEDM_LISTA, OPIS FROM PRZEDM_LISTA WHERE TYP = coalesce(:TYP, 4) "
     "AND STATUS = coalesce(:STATUS, 1) ORDER BY OPIS, ID_PRZEDM_LISTA",
     kRead, "PRZEDM_LISTA"},
    // One curriculum: ID and its description.
    {"PRZEDM_LISTA", "DANE", Shape::Record,
     "SELECT ID_PRZEDM_LISTA AS ID, ID_PRZEDM_LISTA, OPIS, TYP, STATUS FROM PRZEDM_LISTA "
     "WHERE ID_PRZEDM_LISTA = :ID_PRZEDM_LISTA",
     kRead, "PRZEDM_LISTA"},
};

const Registrar kRegistrar(kHandlers, kQueries);

} // namespace

} // namespace szk::engine
