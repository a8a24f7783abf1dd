// Accounts and account states: an account's record and the state of an
// account for a ledger account and school year (a state's arrears are
// STAN_ZALEGLOSC of PaymentHandlers). Client and company records come from
// the generic layer (KLIENT_DANE, DANE_FIRMA_DANE, DANE_FIRMA_LISTA).
#include "core/EngineCore.h"

namespace szk::engine
{

namespace
{

const NamedQuery kQueries[] = {
    // The record element must not be named RACHUNEK like the account's field.
    {"RACHUNEK_DANE", nullptr, Shape::Record, "SELECT * FROM RACHUNEK WHERE ID_RACHUNEK = :ID_RACHUNEK",
     kRead | AnyOperator(), "RACHUNEK_DANE"},
    // STAN_ID RACHUNEK KONTO UWAGA: 0 when the account has no such state.
    {"STAN_ID", nullptr, Shape::Id,
     "SELECT ID_STAN FROM STAN WHERE RACHUNEK = :RACHUNEK AND KONTO = :KONTO AND UWAGA = coalesce(:UWAGA, "
     "'') "
     "ORDER BY ID_STAN",
     kRead | AnyOperator(), "STAN"},
};

const Registrar kRegistrar(kQueries);

} // namespace

} // namespace szk::engine
