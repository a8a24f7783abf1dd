// Change counters (ZMIANA_NR) of the records edit dialogs change: a write
// naming the counter it read is refused, whole, when another workstation
// wrote the record meanwhile.
#pragma once

#include "core/EngineCore.h"

#include <string_view>

namespace szk::engine
{
// Whether any element of the command names a change counter.
bool CarriesChangeCounter(const Request& req);
// Compares, before anything of the command is written and under the
// writer's lock (on a server, the records' own locks), every named counter
// with the stored one; throws kMsgChangedByAnother on the first that
// differs. True when a record named with its counter is not there (a
// first save may name one not stored yet; see RunNamingRecords).
bool RequireUnchangedRecords(Context& ctx, const Request& req);
// Runs the command; when a record it named with its counter was gone
// (recordGone) and the command fails as not found, the failure says the
// record was deleted since it was read (kMsgDeletedByAnother).
template <class Run> Answer RunNamingRecords(bool recordGone, Run&& run)
{
    try
    {
        Answer a = run();
        if (recordGone && !a.ok() && a.desc() == kMsgNotFound)
            return Answer::Refusal(kMsgDeletedByAnother);
        return a;
    }
    catch (const EngineError& e)
    {
        if (recordGone && std::string_view(e.what()) == kMsgNotFound)
            throw EngineError(kMsgDeletedByAnother);
        throw;
    }
}
// Refuses (kMsgNoChangeCounter) an edit of a counted record that names no
// counter: any element of the command editing one by its key, and the
// root's record of the table the rule names; a rule that reads its state
// inside its write is exempt; a rule counted in its elements wants the
// counter on every element below the root. Without mayEdit (the command's text holds no
// edit) only the root's record is looked at.
void RequireCountersNamed(const Request& req, const AccessRule* rule, bool mayEdit = true);
// What a command's text holds, found in one walk over it: an attribute that
// names a change counter, and an element that may edit a counted record (its
// canonical name FAMILY_EDYTUJ, or an action attribute spelling EDYTUJ).
bool NamesChangeCounter(std::string_view attribute, std::string_view value);
bool EditByName(std::string_view element);
bool EditByAction(std::string_view attribute, std::string_view value);
bool IsCountedTable(std::string_view table);
// The next counter of a table (SZK_NUMER_ZMIANY), never handed out twice; on
// a database file also past every counter a deleted row of the table held.
std::int64_t NextChangeNumber(Context& ctx, std::string_view table);
// For a handler that compares its record's counter itself: sql selects the
// stored counter of the record whose key it binds (locked on a server);
// refused when the command names none (kMsgNoChangeCounter), when there is
// no such record, or when it differs (kMsgChangedByAnother). A command
// naming two records (an exchange of places) names each counter in an
// attribute of its own.
void RequireStoredCounter(Context& ctx, const std::string& sql, std::int64_t key, const Request& req,
                          std::string_view attribute = kChangeCounter);
// An exchange of two records' places (keyColumn1 and keyColumn2 of a counted
// table, say ID_PARAMETR1 and ID_PARAMETR2): each named with the counter its
// list was read with (ZMIANA_NR1, ZMIANA_NR2), compared as above.
void RequireExchangedUnchanged(Context& ctx, const Request& req, std::string_view table,
                               std::string_view keyColumn);
// The same for one element of the generic layer, its children apart.
void RequireOwnCounterNamed(const Request& req);
} // namespace szk::engine
