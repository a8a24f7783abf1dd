// Libraries the engine opens when a command first needs them, so that they
// and the libraries they need stay out of every start.
#pragma once

#include <vector>

namespace szk::engine
{

// Where one entry point goes, and its name in the library.
struct LibraryEntryPoint
{
    void** slot;
    const char* name;
};

template <typename F> LibraryEntryPoint Entry(F& slot, const char* name)
{
    return {reinterpret_cast<void**>(&slot), name};
}

// Opens the library file (kept open) and fills every slot; throws EngineError
// naming the library (description) when it or an entry point is missing.
void OpenLibrary(const char* file, const char* description, const std::vector<LibraryEntryPoint>& entries);

// The entry points of Api, its library opened at the first call; after a
// failure the next call tries again. Api names its library (kFile,
// kDescription) and lists its slots (Entries).
template <typename Api> const Api& LibraryApi()
{
    static const Api api = []
    {
        Api loaded;
        OpenLibrary(Api::kFile, Api::kDescription, loaded.Entries());
        return loaded;
    }();
    return api;
}

} // namespace szk::engine
