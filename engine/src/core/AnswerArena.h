// This thread's answer buffer: the rows of a large table are written into
// it and the entry point's answer is made of it in place.
#pragma once

#include "core/EngineCore.h"

#include <string>
#include <string_view>

namespace szk::engine
{

std::string& AnswerArena();
// At the start of each command: the buffer may be taken again (the answer
// returned before stays valid until then).
void ReleaseAnswerArena();
// The answer as the command entry point returns it: the declaration and the
// envelope in windows-1250, valid until the next call on this thread.
const char* WireAnswer(const Answer& answer, std::string_view declaration);

} // namespace szk::engine
