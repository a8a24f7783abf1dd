/*
 * Opens ICU on first use through LibraryApi and hands out its function pointers, or null when that
 * fails. Entries pairs each slot with the name the function has in the library, so callers have to
 * test the pointer they get.
 */
#include "core/IcuLibrary.h"

#include "core/EngineCore.h"

namespace szk::engine
{

std::vector<LibraryEntryPoint> IcuApi::Entries()
{
    return {
        Entry(ucol_open, SZK_ICU_ENTRY_NAME(ucol_open)),
        Entry(ucol_close, SZK_ICU_ENTRY_NAME(ucol_close)),
        Entry(ucol_setStrength, SZK_ICU_ENTRY_NAME(ucol_setStrength)),
        Entry(ucol_strcollUTF8, SZK_ICU_ENTRY_NAME(ucol_strcollUTF8)),
        Entry(ucasemap_open, SZK_ICU_ENTRY_NAME(ucasemap_open)),
        Entry(ucasemap_utf8ToUpper, SZK_ICU_ENTRY_NAME(ucasemap_utf8ToUpper)),
    };
}

const IcuApi* IcuLibrary()
{
    // Called from SQLite's comparison callback too: never throws.
    static const IcuApi* const api = []() -> const IcuApi*
    {
        try
        {
            return &LibraryApi<IcuApi>();
        }
        catch (const std::exception& error)
        {
            EngineLog(std::string("ICU: ") + error.what());
            // A returned null settles the static for good, where an escaping exception would make
            // the next call try again and log again.
            return nullptr;
        }
    }();
    return api;
}

} // namespace szk::engine
