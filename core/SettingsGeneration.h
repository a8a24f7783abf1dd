// A count of the session's settings read or changed (options, dictionaries,
// the pupils' books): a window made ahead under one count is stale under
// another.
#pragma once

namespace szk
{
long SettingsGeneration();
void CountSettingsChange();
} // namespace szk
