// Loading of the engine libraries and the calls that need no adapter.
#pragma once
#include <wx/buffer.h>
#include <wx/dynlib.h>
#include <wx/string.h>

namespace szk
{
using EngineTextCall = const char* (*)(const char*);

struct EngineEntryPoints
{
    EngineTextCall command = nullptr;  // Akcja
    EngineTextCall progress = nullptr; // InformacjaZwrotna
};

// A file in the executable's folder.
wxString NextToExecutable(const wxString& name);
// An entry point of a loaded library; null when the library lacks it.
template <typename F> F LibrarySymbol(wxDynamicLibrary& library, const char* name)
{
    return library.HasSymbol(name) ? reinterpret_cast<F>(library.GetSymbol(name)) : nullptr;
}
// Engine library next to the executable.
wxString DefaultEngineLibraryPath();
wxString DefaultSecondEngineLibraryPath();
// Empty path: the setting, else the default. True when loaded (or already loaded).
bool LoadEngineLibrary(const wxString& path = wxString());
// Starts opening the set library (with the libraries it needs) on another
// thread; LoadEngineLibrary waits for it.
void PreloadEngineLibrary();
bool IsEngineLibraryLoaded();
const EngineEntryPoints& MainEngineEntryPoints();

// The second library, loaded only when its file exists.
extern bool SecondEngineLoaded;
bool LoadSecondEngineLibrary(const wxString& path = wxString());
const EngineEntryPoints& SecondEngineEntryPoints();
// Hands the second library the web site settings of the database entry in
// use (LocalSettings); nothing while it is not loaded.
void ConfigureSecondEngine();

// Wire conversion (windows-1250) of the engine's texts.
wxCharBuffer ToEngineBytes(const wxString& text);
wxString FromEngineBytes(const char* bytes);

// Whether the main library reads a database file through a map of it (the
// default); nothing while it is not loaded or lacks the call.
void EngineMapDatabaseFile(bool mapped);
wxString EngineMd5Digest(const wxString& text);
bool EngineCheckEmail(const wxString& address);
wxString EngineBlowfishEncode(const wxString& text, const wxString& key);
wxString EngineBlowfishDecode(const wxString& text, const wxString& key);
} // namespace szk
