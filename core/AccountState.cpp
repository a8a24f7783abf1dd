/*
 * Turns a holder's id into an account state id with two engine queries: the first reads the
 * holder's RACHUNEK field, the second asks for the id by that text, the chart account and the
 * note.
 */
#include "core/AccountState.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"

namespace szk
{
long GetAccountStateId(long accountId, const wxString& accountNumber, const wxString& note)
{
    if (accountId == 0)
        return 0;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<RACHUNEK_DANE ID_RACHUNEK=\"%ld\"/>", accountId), true, false))
        return 0;
    const wxString account = query.GetField("RACHUNEK");
    long id = 0;
    if (!query.GetId(FormatCommand("<STAN_ID RACHUNEK=\"%s\" KONTO=\"%s\" UWAGA=\"%s\"/>", account,
                                   accountNumber, note),
                     id, true, false))
        return 0;
    return id;
}
} // namespace szk
