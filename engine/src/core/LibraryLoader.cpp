/*
 * Loads a shared library and looks up each listed function, writing the addresses through the
 * entries' slots; a failure of either step throws EngineError.
 */
#include "core/LibraryLoader.h"

#include "core/EngineCore.h"

#include <dlfcn.h>

#include <string>

namespace szk::engine
{

void OpenLibrary(const char* file, const char* description, const std::vector<LibraryEntryPoint>& entries)
{
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw EngineError(std::string("Nie można załadować biblioteki ") + description + " (" + file + ")");
    for (const LibraryEntryPoint& entry : entries)
    {
        *entry.slot = dlsym(library, entry.name);
        if (!*entry.slot)
        {
            // Slots filled so far may now point into an unloaded library, so the caller has to
            // drop them, as LibraryApi does with its local object.
            dlclose(library);
            throw EngineError(std::string("Biblioteka ") + description + " (" + file +
                              ") nie udostępnia funkcji " + entry.name);
        }
    }
}

} // namespace szk::engine
