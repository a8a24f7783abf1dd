// Accounts and account states: an account's record, the state of an account
// for a ledger account and school year, and its arrears. Client and company
// records come from the generic layer (KLIENT_DANE, DANE_FIRMA_DANE,
// DANE_FIRMA_LISTA).
#include "../EngineCore.h"
#include "../Money.h"

namespace szk::engine
{

namespace
{

// What is due by today and unpaid, in grosze.
const std::string kArrearsSql = "SELECT " + MoneySql("coalesce(sum(KWOTA - ZAPLACONO), 0)") +
                                " AS ZALEGLOSC FROM TERMINARZ "
                                "WHERE ID_STAN = :ID_STAN AND TYP_TERMINARZA = coalesce(:TYP_TERMINARZA, 1) "
                                "AND TERMIN <= date('now', 'localtime') AND KWOTA > ZAPLACONO";

const NamedQuery kQueries[] = {
    // The record element must not be named RACHUNEK like the account's field.
    {"RACHUNEK_DANE", nullptr, Shape::Record, "SELECT * FROM RACHUNEK WHERE ID_RACHUNEK = :ID_RACHUNEK",
     kRead, "RACHUNEK_DANE"},
    // STAN_ID RACHUNEK KONTO UWAGA: 0 when the account has no such state.
    {"STAN_ID", nullptr, Shape::Id,
     "SELECT ID_STAN FROM STAN WHERE RACHUNEK = :RACHUNEK AND KONTO = :KONTO AND UWAGA = coalesce(:UWAGA, "
     "'') "
     "ORDER BY ID_STAN",
     kRead, "STAN"},
    // STAN_ZALEGLOSC ID_STAN TYP_TERMINARZA: what is due by today and unpaid.
    {"STAN_ZALEGLOSC", nullptr, Shape::Record, kArrearsSql.c_str(), kRead, "STAN"},
};

const Registrar kRegistrar(kQueries);

} // namespace

} // namespace szk::engine
