#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "engine/include/EngineApi.h"
#include <memory>
#include <wx/dynlib.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/strconv.h>

namespace szk
{
bool SecondEngineLoaded = false;

namespace
{
namespace SZK_LOCAL
{
using EngineLibraryMd5 = decltype(&::Md5Digest);
using EngineLibraryEmail = decltype(&::SprawdzEmail);
using EngineLibraryCrypt = decltype(&::BlowfishEncode);

struct EngineLibraryState
{
    std::unique_ptr<wxDynamicLibrary> library;
    EngineEntryPoints entries;
    EngineLibraryMd5 md5 = nullptr;
    EngineLibraryEmail email = nullptr;
    EngineLibraryCrypt encode = nullptr;
    EngineLibraryCrypt decode = nullptr;
};

EngineLibraryState& Main()
{
    static EngineLibraryState state;
    return state;
}

EngineLibraryState& EngineLibrarySecond()
{
    static EngineLibraryState state;
    return state;
}

wxString NextToExecutable(const wxString& name)
{
    wxFileName file(wxStandardPaths::Get().GetExecutablePath());
    file.SetFullName(name);
    return file.GetFullPath();
}

template <typename F> F EngineLibrarySymbol(wxDynamicLibrary& library, const char* name)
{
    if (!library.HasSymbol(name))
        return nullptr;
    return reinterpret_cast<F>(library.GetSymbol(name));
}

bool EnsureMain()
{
    return IsEngineLibraryLoaded() || LoadEngineLibrary();
}
} // namespace SZK_LOCAL
using namespace SZK_LOCAL;
} // namespace

wxString DefaultEngineLibraryPath()
{
    return SZK_LOCAL::NextToExecutable("libszkengine.so");
}

wxString DefaultSecondEngineLibraryPath()
{
    return SZK_LOCAL::NextToExecutable("libszkengine2.so");
}

bool LoadEngineLibrary(const wxString& path)
{
    EngineLibraryState& state = SZK_LOCAL::Main();
    if (state.entries.command)
        return true;
    wxString file = path;
    if (file.empty())
        file = LocalSettings.engineLibrary.empty() ? DefaultEngineLibraryPath() : LocalSettings.engineLibrary;
    auto library = std::make_unique<wxDynamicLibrary>();
    {
        wxLogNull quiet;
        if (!library->Load(file, wxDL_NOW))
        {
            wxLogError(_(L"Nie można załadować modułu danych: %s"), file);
            return false;
        }
    }
    EngineEntryPoints entries;
    entries.command = EngineLibrarySymbol<EngineTextCall>(*library, "Akcja");
    entries.progress = EngineLibrarySymbol<EngineTextCall>(*library, "InformacjaZwrotna");
    if (!entries.command || !entries.progress)
    {
        wxLogError(_(L"Moduł danych %s nie udostępnia funkcji Akcja i InformacjaZwrotna"), file);
        return false;
    }
    state.md5 = EngineLibrarySymbol<EngineLibraryMd5>(*library, "Md5Digest");
    state.email = EngineLibrarySymbol<EngineLibraryEmail>(*library, "SprawdzEmail");
    state.encode = EngineLibrarySymbol<EngineLibraryCrypt>(*library, "BlowfishEncode");
    state.decode = EngineLibrarySymbol<EngineLibraryCrypt>(*library, "BlowfishDecode");
    state.entries = entries;
    state.library = std::move(library);
    return true;
}

bool IsEngineLibraryLoaded()
{
    return SZK_LOCAL::Main().entries.command != nullptr;
}

const EngineEntryPoints& MainEngineEntryPoints()
{
    return SZK_LOCAL::Main().entries;
}

bool LoadSecondEngineLibrary(const wxString& path)
{
    EngineLibraryState& state = EngineLibrarySecond();
    if (SecondEngineLoaded)
        return true;
    wxString file = path;
    if (file.empty())
        file = LocalSettings.secondEngineLibrary.empty() ? DefaultSecondEngineLibraryPath()
                                                         : LocalSettings.secondEngineLibrary;
    if (!wxFileName::FileExists(file))
        return false;
    auto library = std::make_unique<wxDynamicLibrary>();
    if (!library->Load(file, wxDL_NOW))
        return false;
    EngineEntryPoints entries;
    entries.command = EngineLibrarySymbol<EngineTextCall>(*library, "Akcja");
    entries.progress = EngineLibrarySymbol<EngineTextCall>(*library, "InformacjaZwrotna");
    // A library without both entry points counts as not loaded.
    if (!entries.command || !entries.progress)
    {
        wxLogError(_(L"Moduł %s nie udostępnia funkcji Akcja i InformacjaZwrotna"), file);
        return false;
    }
    state.entries = entries;
    state.library = std::move(library);
    SecondEngineLoaded = true;
    return true;
}

const EngineEntryPoints& SecondEngineEntryPoints()
{
    return EngineLibrarySecond().entries;
}

wxCharBuffer ToEngineBytes(const wxString& text)
{
    if (text.empty())
        return wxCharBuffer("");
    const wxCSConv conv(wxFONTENCODING_CP1250);
    // A failed conversion gives an empty (or no) buffer.
    wxCharBuffer bytes = text.mb_str(conv);
    if (bytes.data() && bytes.length() > 0)
        return bytes;
    // Characters the code page lacks become "?"; the rest is kept.
    std::string out;
    out.reserve(text.length());
    for (wxUniChar c : text)
    {
        const wxCharBuffer one = wxString(c).mb_str(conv);
        if (one.data() && one.length() > 0)
            out.append(one.data(), one.length());
        else
            out += '?';
    }
    return wxCharBuffer(out.c_str());
}

wxString FromEngineBytes(const char* bytes)
{
    if (!bytes || !*bytes)
        return wxString();
    const wxCSConv conv(wxFONTENCODING_CP1250);
    return wxString(bytes, conv);
}

wxString EngineMd5Digest(const wxString& text)
{
    if (!SZK_LOCAL::EnsureMain() || !SZK_LOCAL::Main().md5)
        return wxString();
    return FromEngineBytes(SZK_LOCAL::Main().md5(ToEngineBytes(text).data()));
}

bool EngineCheckEmail(const wxString& address)
{
    if (!SZK_LOCAL::EnsureMain() || !SZK_LOCAL::Main().email)
        return false;
    return SZK_LOCAL::Main().email(ToEngineBytes(address).data()) == 1;
}

wxString EngineBlowfishEncode(const wxString& text, const wxString& key)
{
    if (!SZK_LOCAL::EnsureMain() || !SZK_LOCAL::Main().encode)
        return wxString();
    return FromEngineBytes(SZK_LOCAL::Main().encode(ToEngineBytes(text).data(), ToEngineBytes(key).data()));
}

wxString EngineBlowfishDecode(const wxString& text, const wxString& key)
{
    if (!SZK_LOCAL::EnsureMain() || !SZK_LOCAL::Main().decode)
        return wxString();
    return FromEngineBytes(SZK_LOCAL::Main().decode(ToEngineBytes(text).data(), ToEngineBytes(key).data()));
}
} // namespace szk
