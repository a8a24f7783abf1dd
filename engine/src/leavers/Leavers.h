// Leaver records (ODCHODZACY): made when a learner's status changes to a
// leaving one, removed when that change is taken back; their history
// (HISTORIA TABELA="ODCHODZACY") is written only for a record the operator
// may see.
#pragma once

#include "core/EngineCore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace szk::engine
{
inline constexpr const char* kLeaverTable = "ODCHODZACY";
inline constexpr const char* kLeaverView = "SKRESLENI";
inline constexpr const char* kLeaverStatusGroup = "ODCH_STAT";

// The note a leaver record shows for a leaving learner status; empty for a
// status that is no leaving one.
std::string LeavingStatusNote(std::int64_t learnerStatus);

// A modification time "YYYY-MM-DD HH:MM:SS.SSS" (local, milliseconds).
std::string ModTimeNow();

// After a status change of the client (its "Status" entry): a leaving status
// makes a leaver record in the client's current group.
void RecordLeaver(Context& ctx, std::int64_t client, std::int64_t learnerStatus, std::int64_t entry);
// After the change of that entry was taken back: its leaver record goes.
void RemoveLeaver(Context& ctx, std::int64_t entry);
// Stamps the record's modification time (any change the view shows).
void TouchLeaver(Context& ctx, std::int64_t id);

// The main-branch names the operator is limited to; nullopt when he is not
// (an administrator, or no branch assigned).
std::optional<std::vector<std::string>> OperatorCities(Context& ctx);
// The leaver record exists and lies within the operator's cities, else
// kMsgNotFound; needs the leavers window's right.
void RequireLeaverRecord(Context& ctx, std::int64_t id);
// The person (ID_KLIENT) of a leaver record the operator may see.
std::int64_t LeaverClient(Context& ctx, std::int64_t id);
// The right of the contact data (E_MAIL, TELEFON2) of leavers.
bool MaySeeLeaverContact(Context& ctx);

// HISTORIA_DODAJ TABELA="ODCHODZACY": the record must be the operator's to
// see; a call entry ("VoIP") needs the call right.
void RequireLeaverHistoryWrite(Context& ctx, std::int64_t id, std::string_view description);
} // namespace szk::engine
