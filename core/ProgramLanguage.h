// The program speaks Polish whatever the system's language: the toolkit's
// own texts (its catalogue and the native dialogs' stock texts) too.
#pragma once

namespace szk
{
// How the toolkit's catalogue is read: at once, or on a thread of its own
// while the caller goes on, to be put in use by InstallToolkitCatalog().
enum class CatalogReading
{
    Now,
    Beside
};

// Sets the locale up for Polish, keeping the C rules for numbers; true when
// the system has a Polish locale (otherwise only the messages are Polish).
bool SetUpPolishLanguage(CatalogReading reading = CatalogReading::Now);

// Waits for a catalogue read beside and puts it in use; the toolkit's texts
// are English until then. Does nothing when none is being read.
void InstallToolkitCatalog();
} // namespace szk
