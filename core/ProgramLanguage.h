// The program speaks Polish whatever the system's language: the toolkit's
// own texts (its catalogue and the native dialogs' stock texts) too.
#pragma once

namespace szk
{
// Sets the locale up for Polish, keeping the C rules for numbers; true when
// the system has a Polish locale (otherwise only the messages are Polish).
bool SetUpPolishLanguage();
// The toolkit's catalogue read and in use from now on (until then its texts
// stay English); call before the first window is made.
void AttachToolkitCatalogue();
// The toolkit's list of font families, against which it checks the name of
// every default font, made in plain code order: sorted by the Polish
// collation it would read about 1 MB of the collation's tables, which stay
// unread until a text is sorted by them. The locale's collation is the same
// afterwards; call before the first window is made.
void ListFontFamilies();
// GLib's own catalogue read from now on (SetUpPolishLanguage leaves it
// unread through the start); call once the main window is shown.
void ReadLibraryCatalogue();
} // namespace szk
