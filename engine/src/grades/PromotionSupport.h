// The undo of a pupil's promotion, shared with the undo of a status change
// that takes the promotion back as well.
#pragma once

#include "core/HandlerSupport.h"

#include <cstdint>

namespace szk::engine
{

// Takes back the pupil's latest promotion of the school year in force:
// the group and the group history as before it. False when there is none;
// EngineError when the pupil changed since.
bool UndoLatestPromotion(Context& ctx, std::int64_t client);

} // namespace szk::engine
