// The programs a file was handed to (PROGRAM_ZEWN) run on after their
// command; those that have ended are reaped by every hand-off and by the
// keep-alive, so that none stays behind as a defunct child.
#pragma once

namespace szk::engine
{
void ReapEndedPrograms();
} // namespace szk::engine
