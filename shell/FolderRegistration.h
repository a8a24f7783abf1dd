// Start-up registration of the subsystem folders' menu handlers and side-tree
// cases into the program's command registry. A new folder adds its
// registration function here.
#pragma once

namespace szk
{
// Calls each folder's registration function; later calls do nothing.
void RegisterFolderCommands();
} // namespace szk
