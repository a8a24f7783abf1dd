// Status changes of a client kept for their undo (SZK_ZMIANA_STATUSU) and
// their "Status" entries of HISTORIA, shared by the handlers that change a
// person's status.
#pragma once

#include "core/HandlerSupport.h"

#include <cstdint>
#include <map>
#include <string>

namespace szk::engine
{

// A client's status with its date (DATA2) and reason (STAT_OPIS).
struct StatusState
{
    std::int64_t status = 0;
    std::string date;
    std::int64_t reason = 0;
};

// A "Status" entry of HISTORIA for the client in its group; the entry's id.
std::int64_t AddStatusEntry(Context& ctx, std::int64_t client, std::int64_t category,
                            const std::string& text);

// "Name od day" (day in the operator's format); the name alone without a date.
std::string StatusStateText(Context& ctx, std::int64_t status, const std::string& date);

// Keeps the change from before to the new state (reason id, its text) with
// its history entry, so that the latest change can be taken back; the
// change's id.
std::int64_t RecordStatusChange(Context& ctx, std::int64_t client, const StatusState& before,
                                std::int64_t status, const std::string& date, std::int64_t reason,
                                const std::string& reasonText, std::int64_t entry);

// A learner's group history entries by ID_OKRES: group, status, first day.
struct GroupPeriod
{
    std::int64_t category = 0, status = 0;
    std::string from;
    bool operator==(const GroupPeriod&) const = default;
};
using GroupHistory = std::map<std::int64_t, GroupPeriod>;
GroupHistory LoadGroupHistory(Context& ctx, std::int64_t client);

// Keeps what the change did to the history (from before to after), for its
// undo.
void RecordGroupHistoryEffect(Context& ctx, std::int64_t change, const GroupHistory& before,
                              const GroupHistory& after);
// Puts the client's history back to history (entries added since removed,
// changed ones restored, removed ones added again), then takes back what
// the change did to it.
void RestoreGroupHistory(Context& ctx, std::int64_t client, const GroupHistory& history, std::int64_t change);

} // namespace szk::engine
