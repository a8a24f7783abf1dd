// Who may list one person's message recipients (the person and her
// parents): the right of the one-person message window of her kind.
#pragma once

#include "core/EngineCore.h"

#include <cstdint>

namespace szk::engine
{
enum class MessageKind
{
    Mail,
    Sms,
};
// Throws kMsgNoRight unless the operator holds the window's right for the
// client's kind (a learner's, a ward's or guardian's, a resident's); no
// other kind has such a window. An administrator, or rights control off,
// passes; a client that is not there is left to the caller.
void RequirePersonMessageRight(Context& ctx, std::int64_t client, MessageKind kind);
} // namespace szk::engine
