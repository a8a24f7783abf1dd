// Whose record the windows of persons write: each window writes the persons
// of its own kind.
#pragma once

#include "core/EngineCore.h"

#include <cstdint>

namespace szk::engine
{
// A learner's record by the pupils' and the wards' windows (and "resident
// from pupil", which makes her a resident), a guardian's, a resident's and
// a teacher's by their own; a client of no person's kind is not theirs to
// tell.
bool MayWriteClientOfKind(Context& ctx, std::int64_t kind, bool teacher);

// The kind of a client (KLIENT.TYP) and whether it is a teacher's, as
// columns 0 and 1 of a statement on KLIENT k that this starts.
inline constexpr const char* kClientKindsSql =
    "SELECT k.TYP, EXISTS (SELECT 1 FROM NAUCZYCIEL n WHERE n.ID_KLIENT = k.ID_KLIENT) FROM KLIENT k ";

// Throws the refusal of rights unless the operator may write the stored
// client by its kind (an administrator, or anyone without rights control,
// may); a client that is not there is left to the command.
void RequireClientKindWrite(Context& ctx, std::int64_t client);
} // namespace szk::engine
