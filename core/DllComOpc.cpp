/*
 * Calls the second engine library's entry points directly, converting text both ways; while that
 * library is not loaded, the pointers are null and both calls return an empty string.
 */
#include "core/DllComOpc.h"
#include "core/DllCom.h"
#include "core/EngineLibrary.h"

namespace szk
{
wxString DllComOpc::CallProgress()
{
    const EngineEntryPoints& entries = SecondEngineEntryPoints();
    if (!entries.progress)
        return wxString();
    return FromEngineBytes(entries.progress(""));
}

wxString DllComOpc::CallCommand(const wxString& request)
{
    const EngineEntryPoints& entries = SecondEngineEntryPoints();
    if (!entries.command)
        return wxString();
    return FromEngineBytes(entries.command(ToEngineBytes(request).data()));
}

bool DllComOpc::IsAvailable() const
{
    return SecondEngineLoaded;
}
} // namespace szk
