// The program speaks Polish whatever the system's language: the toolkit's
// own texts (its catalogue and the native dialogs' stock texts) too.
#pragma once

namespace szk
{
// Sets the locale up for Polish, keeping the C rules for numbers; true when
// the system has a Polish locale (otherwise only the messages are Polish).
bool SetUpPolishLanguage();
// The toolkit's catalogue, read on a thread since SetUpPolishLanguage, in use
// from now on (until then its texts stay English); call before the first
// window is made.
void AttachToolkitCatalogue();
// GLib's own catalogue read from now on (SetUpPolishLanguage leaves it
// unread through the start); call once the main window is shown.
void ReadLibraryCatalogue();
} // namespace szk
