// ICU's collation and case mapping, opened at the first Polish comparison or
// upper-casing that needs them: a log-in orders only texts of ASCII, and the
// two libraries (a few megabytes mapped and relocated) stay out of its start.
#pragma once

#include "core/LibraryLoader.h"

#include <unicode/ucasemap.h>
#include <unicode/ucol.h>
#include <unicode/uvernum.h>

namespace szk::engine
{

// ICU renames its functions by version (ucol_open is ucol_open_72): the
// entry point's name in the library, from the name the headers give it.
#define SZK_ICU_ENTRY_NAME(function) SZK_ICU_ENTRY_TEXT(function)
#define SZK_ICU_ENTRY_TEXT(function) #function

struct IcuApi
{
    // The case mapping is in the common library, which this one needs.
    static constexpr const char* kFile = "libicui18n.so." U_ICU_VERSION_SHORT;
    static constexpr const char* kDescription = "porządku polskiego (ICU)";
    std::vector<LibraryEntryPoint> Entries();

    decltype(&::ucol_open) ucol_open = nullptr;
    decltype(&::ucol_close) ucol_close = nullptr;
    decltype(&::ucol_setStrength) ucol_setStrength = nullptr;
    decltype(&::ucol_strcollUTF8) ucol_strcollUTF8 = nullptr;
    decltype(&::ucasemap_open) ucasemap_open = nullptr;
    decltype(&::ucasemap_utf8ToUpper) ucasemap_utf8ToUpper = nullptr;
};

// The entry points, the library opened at the first call; null when it
// cannot be opened (logged once).
const IcuApi* IcuLibrary();

} // namespace szk::engine
