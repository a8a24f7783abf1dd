// Change counters (ZMIANA_NR) of the records edit dialogs change: a write
// naming the counter it read is refused, whole, when another workstation
// wrote the record meanwhile.
#pragma once

#include "EngineCore.h"

namespace szk::engine
{
// Whether any element of the command names a change counter.
bool CarriesChangeCounter(const Request& req);
// Compares, before anything of the command is written and under the
// writer's lock, every named counter with the stored one; throws
// kMsgChangedByAnother on the first that differs.
void RequireUnchangedRecords(Context& ctx, const Request& req);
} // namespace szk::engine
