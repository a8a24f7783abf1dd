/*
 * Holds one counter for the whole process; each CountSettingsChange adds one and nothing lowers
 * it.
 */
#include "core/SettingsGeneration.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
long generation = 0;
} // namespace SZK_LOCAL
} // namespace

long SettingsGeneration()
{
    return SZK_LOCAL::generation;
}

void CountSettingsChange()
{
    ++SZK_LOCAL::generation;
}
} // namespace szk
