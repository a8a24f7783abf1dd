// The desktop settings the toolkit's dialogs remember (the file dialog's
// folder, size and columns) without a session bus: the desktop's settings
// service cannot be reached then (a bare X server, a remote session), and
// every setting written would be a warning on the program's output.
#pragma once

namespace szk
{
// Before the toolkit starts: without a session bus the settings are kept
// for the program's run only. An explicitly chosen backend is left alone.
void KeepDesktopSettingsWithoutSessionBus();
} // namespace szk
