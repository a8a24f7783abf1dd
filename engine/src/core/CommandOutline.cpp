/*
 * Keeps one outline per thread, reused from command to command.
 */
#include "core/CommandOutline.h"

namespace szk::engine
{

CommandOutline& CommandOutline::running()
{
    thread_local CommandOutline outline;
    return outline;
}

} // namespace szk::engine
