// Whose records the windows of persons read: each window reads the persons
// of its own kind, plus the roads that cross kinds on purpose (a ward's
// guardians, a guardian's wards, a resident's proxies, the operator's own
// linked client, a stored person taken over by her PESEL or identity card).
#pragma once

#include "core/EngineCore.h"

#include <cstdint>
#include <map>

namespace szk::engine
{
// The windows that show a client of the kind (a teacher's by the teachers'
// windows); a client of no person's kind is not theirs to tell.
bool MayReadClientOfKind(Context& ctx, std::int64_t kind, bool teacher);

// Whether the operator reads the persons of every kind: only he learns from
// a missing record's answer what a refusal would not tell.
bool ReadsEveryKind(Context& ctx);

// Whether the operator may read the stored client: by its kind, through a
// person linked to it whom he reads by her kind, or as his own linked
// client (an administrator, or anyone without rights control, may); a
// client that is not there only to an operator who reads every kind (no
// id, 0, names none and is left to the command).
bool MayReadClient(Context& ctx, std::int64_t client);
// The same for a stored client whose kind, and whether a teacher's, the
// caller read with its record.
bool MayReadClientOfRecord(Context& ctx, std::int64_t client, std::int64_t kind, bool teacher);

// Refuses a client of a kind the command does not take: with its message
// to an operator who reads every kind, to another as a missing one, so that
// the answer tells no id of another kind exists.
[[noreturn]] void RefuseOtherKind(Context& ctx, const char* message);

// Throws the refusal of rights unless MayReadClient: a missing client is
// refused as an unreadable one is, so that a refusal tells no id exists.
void RequireClientKindRead(Context& ctx, std::int64_t client);

// Whether one of the clients the person is the data of is readable.
bool MayReadPerson(Context& ctx, std::int64_t person);
// MayReadPerson asked once per person of a list (`known` keeps the answers).
bool MayReadPerson(Context& ctx, std::int64_t person, std::map<std::int64_t, bool>& known);

// The same for a person's data (OSOBA, a past version by its current one):
// one of the clients she is the data of must be readable, or the request
// names her stored PESEL or identity card (a person found by the uniqueness
// search and taken over) from a window that writes persons. Data of no
// person's client are left to the command's own rule; a missing person is
// refused as the missing client is.
void RequirePersonKindRead(Context& ctx, std::int64_t person, const Request& req);

// The names of a person are also read by the windows that link her to a
// guardian or a ward.
void RequireClientNameRead(Context& ctx, std::int64_t client);
} // namespace szk::engine
