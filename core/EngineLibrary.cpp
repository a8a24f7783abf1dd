#include "core/EngineLibrary.h"
#include "core/CommandText.h"
#include "core/LocalConfig.h"
#include "engine/include/EngineApi.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define SZK_WIDEN_AVX2 1
#endif
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>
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
using EngineLibraryMap = decltype(&::MapowaniePlikuBazy);

struct EngineLibraryState
{
    std::unique_ptr<wxDynamicLibrary> library;
    EngineEntryPoints entries;
    EngineLibraryMd5 md5 = nullptr;
    EngineLibraryEmail email = nullptr;
    EngineLibraryCrypt encode = nullptr;
    EngineLibraryCrypt decode = nullptr;
    EngineLibraryMap map = nullptr;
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

// The library opened on a thread of its own while the toolkit starts; the
// thread's reference keeps it loaded for the program's life.
struct EnginePreload
{
    std::thread thread;
    void* handle = nullptr;

    ~EnginePreload() { Wait(); }
    void Wait()
    {
        if (thread.joinable())
            thread.join();
    }
};

EnginePreload& Preload()
{
    static EnginePreload preload;
    return preload;
}

wxString EngineLibraryFile(const wxString& path)
{
    if (!path.empty())
        return path;
    return LocalSettings.engineLibrary.empty() ? DefaultEngineLibraryPath() : LocalSettings.engineLibrary;
}

bool EnsureMain()
{
    return IsEngineLibraryLoaded() || LoadEngineLibrary();
}
} // namespace SZK_LOCAL
} // namespace

wxString NextToExecutable(const wxString& name)
{
    wxFileName file(wxStandardPaths::Get().GetExecutablePath());
    file.SetFullName(name);
    return file.GetFullPath();
}

wxString DefaultEngineLibraryPath()
{
    return NextToExecutable("libszkengine.so");
}

wxString DefaultSecondEngineLibraryPath()
{
    return NextToExecutable("libszkengine2.so");
}

void PreloadEngineLibrary()
{
    SZK_LOCAL::EnginePreload& preload = SZK_LOCAL::Preload();
    if (IsEngineLibraryLoaded() || preload.thread.joinable() || preload.handle)
        return;
    const std::string file(SZK_LOCAL::EngineLibraryFile(wxString()).fn_str());
    // A failure is left to the loading proper, which reports it.
    preload.thread =
        std::thread([&preload, file] { preload.handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL); });
}

bool LoadEngineLibrary(const wxString& path)
{
    SZK_LOCAL::EngineLibraryState& state = SZK_LOCAL::Main();
    if (state.entries.command)
        return true;
    SZK_LOCAL::Preload().Wait();
    const wxString file = SZK_LOCAL::EngineLibraryFile(path);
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
    entries.command = LibrarySymbol<EngineTextCall>(*library, "Akcja");
    entries.progress = LibrarySymbol<EngineTextCall>(*library, "InformacjaZwrotna");
    if (!entries.command || !entries.progress)
    {
        wxLogError(_(L"Moduł danych %s nie udostępnia funkcji Akcja i InformacjaZwrotna"), file);
        return false;
    }
    state.md5 = LibrarySymbol<SZK_LOCAL::EngineLibraryMd5>(*library, "Md5Digest");
    state.email = LibrarySymbol<SZK_LOCAL::EngineLibraryEmail>(*library, "SprawdzEmail");
    state.encode = LibrarySymbol<SZK_LOCAL::EngineLibraryCrypt>(*library, "BlowfishEncode");
    state.decode = LibrarySymbol<SZK_LOCAL::EngineLibraryCrypt>(*library, "BlowfishDecode");
    state.map = LibrarySymbol<SZK_LOCAL::EngineLibraryMap>(*library, "MapowaniePlikuBazy");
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
    SZK_LOCAL::EngineLibraryState& state = SZK_LOCAL::EngineLibrarySecond();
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
    entries.command = LibrarySymbol<EngineTextCall>(*library, "Akcja");
    entries.progress = LibrarySymbol<EngineTextCall>(*library, "InformacjaZwrotna");
    // A library without both entry points counts as not loaded.
    if (!entries.command || !entries.progress)
    {
        wxLogError(_(L"Moduł %s nie udostępnia funkcji Akcja i InformacjaZwrotna"), file);
        return false;
    }
    state.entries = entries;
    state.library = std::move(library);
    SecondEngineLoaded = true;
    ConfigureSecondEngine();
    return true;
}

void ConfigureSecondEngine()
{
    const EngineEntryPoints& entries = SZK_LOCAL::EngineLibrarySecond().entries;
    if (!entries.command)
        return;
    // Sent past the adapter, so that the key is kept in no last command.
    const TLocalSettings& s = LocalSettings;
    const wxString command = FormatCommand(
        "<USTAWIENIA_WWW ADRES_1=\"%s\" ADRES_2=\"%s\" KLUCZ=\"%s\" CA=\"%s\" LIMIT_CZASU=\"%ld\"/>",
        s.webAddressOld, s.webAddress, s.webKey, s.webCaFile, s.webTimeout);
    entries.command(ToEngineBytes(command).data());
}

const EngineEntryPoints& SecondEngineEntryPoints()
{
    return SZK_LOCAL::EngineLibrarySecond().entries;
}

namespace
{
namespace SZK_LOCAL
{
// The code page's upper half as characters and the way back, taken once from
// the toolkit's converter; each conversion is then a table look-up per
// character. A byte the code page leaves undefined reads as "?".
struct WireCharset
{
    static constexpr wchar_t kPast = 0x2200; // past U+2122, the code page's highest
    wchar_t toWide[128] = {};
    unsigned char fromWide[kPast] = {};

    WireCharset()
    {
        const wxCSConv conv(wxFONTENCODING_CP1250);
        for (int b = 0x80; b < 0x100; ++b)
        {
            const char in[2] = {char(b), 0};
            wchar_t out[4] = {};
            const size_t n = conv.ToWChar(out, 4, in, 1);
            const wchar_t c = n == 1 && out[0] ? out[0] : L'?';
            toWide[b - 0x80] = c;
            if (c >= 0x80 && c < kPast)
                fromWide[c] = static_cast<unsigned char>(b);
        }
    }
};

const WireCharset& Wire()
{
    static const WireCharset table;
    return table;
}

#if defined(SZK_WIDEN_AVX2)
// Widens blocks of 32 plain ASCII bytes on processors with 256-bit
// registers, up to the first block holding another byte; the count of
// bytes widened.
[[gnu::target("avx2")]] size_t WidenPlainBlocks(const char* bytes, size_t n, wchar_t* out)
{
    static_assert(sizeof(wchar_t) == 4);
    size_t i = 0;
    for (; i + 32 <= n; i += 32)
    {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
        if (_mm256_movemask_epi8(block) != 0)
            break;
        const __m128i low = _mm256_castsi256_si128(block);
        const __m128i high = _mm256_extracti128_si256(block, 1);
        auto* to = reinterpret_cast<__m256i*>(out + i);
        _mm256_storeu_si256(to, _mm256_cvtepu8_epi32(low));
        _mm256_storeu_si256(to + 1, _mm256_cvtepu8_epi32(_mm_srli_si128(low, 8)));
        _mm256_storeu_si256(to + 2, _mm256_cvtepu8_epi32(high));
        _mm256_storeu_si256(to + 3, _mm256_cvtepu8_epi32(_mm_srli_si128(high, 8)));
    }
    return i;
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif
// Widens bytes [from, n) into out at the same places: each byte of the
// wire's code page is one character.
void WidenRange(const char* bytes, size_t from, size_t n, wchar_t* out)
{
    const WireCharset& wire = Wire();
    // Blocks of 16 plain ASCII bytes (most of an answer) are widened at once.
#if !defined(__SSE2__)
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
#endif
    size_t i = from;
#if defined(SZK_WIDEN_AVX2)
    const bool wide = HasAvx2();
#endif
    while (i < n)
    {
#if defined(SZK_WIDEN_AVX2)
        if (wide && n - i >= 32)
        {
            i += WidenPlainBlocks(bytes + i, n - i, out + i);
            if (i >= n)
                break;
        }
#endif
        if (i + 16 <= n)
        {
#if defined(__SSE2__)
            // Zero-extended in four steps of four characters.
            static_assert(sizeof(wchar_t) == 4);
            const __m128i bytes16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            if (_mm_movemask_epi8(bytes16) == 0)
            {
                const __m128i zero = _mm_setzero_si128();
                const __m128i low = _mm_unpacklo_epi8(bytes16, zero);
                const __m128i high = _mm_unpackhi_epi8(bytes16, zero);
                auto* to = reinterpret_cast<__m128i*>(out + i);
                _mm_storeu_si128(to, _mm_unpacklo_epi16(low, zero));
                _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(low, zero));
                _mm_storeu_si128(to + 2, _mm_unpacklo_epi16(high, zero));
                _mm_storeu_si128(to + 3, _mm_unpackhi_epi16(high, zero));
                i += 16;
                continue;
            }
#else
            uint64_t head, tail;
            std::memcpy(&head, bytes + i, 8);
            std::memcpy(&tail, bytes + i + 8, 8);
            if (((head | tail) & kHighBits) == 0)
            {
                for (size_t k = 0; k < 16; ++k)
                    out[i + k] = wchar_t(static_cast<unsigned char>(bytes[i + k]));
                i += 16;
                continue;
            }
#endif
        }
        for (const size_t stop = std::min(n, i + 16); i < stop; ++i)
        {
            const unsigned char b = static_cast<unsigned char>(bytes[i]);
            out[i] = b < 0x80 ? wchar_t(b) : wire.toWide[b - 0x80];
        }
    }
}
} // namespace SZK_LOCAL
} // namespace

wxCharBuffer ToEngineBytes(const wxString& text)
{
    const SZK_LOCAL::WireCharset& wire = SZK_LOCAL::Wire();
    const size_t n = text.length();
    wxCharBuffer bytes(n);
    char* out = bytes.data();
    size_t w = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const wxUniChar::value_type c = (*it).GetValue();
        // Text ends at a NUL, as it did on the way in.
        if (c == 0)
            break;
        if (c < 0x80)
            out[w++] = char(c);
        else
        {
            const unsigned char b = c < SZK_LOCAL::WireCharset::kPast ? wire.fromWide[c] : 0;
            // Characters the code page lacks become "?".
            out[w++] = b ? char(b) : '?';
        }
    }
    out[w] = 0;
    bytes.shrink(w);
    return bytes;
}

wxString FromEngineBytes(const char* bytes)
{
    // One named result on every path: a string has no move constructor, so
    // the text is returned without a copy only when built in place.
    wxString text;
    if (!bytes || !*bytes)
        return text;
    const size_t n = std::strlen(bytes);
    // Widened straight into the string made to its length: the text is
    // written once and copied nowhere.
    text.resize(n);
    wchar_t* const out = const_cast<wchar_t*>(text.wx_str());
    // A long answer is widened in parts side by side: a character depends
    // on its own byte alone.
    constexpr size_t kPart = size_t(4) << 20;
    const size_t parts = std::min<size_t>(4, std::max<size_t>(1, n / kPart));
    std::vector<std::thread> helpers;
    const size_t step = n / parts;
    try
    {
        for (size_t part = 1; part < parts; ++part)
            helpers.emplace_back(SZK_LOCAL::WidenRange, bytes, part * step,
                                 part + 1 == parts ? n : (part + 1) * step, out);
    }
    catch (const std::system_error&)
    {
        // Without a thread the rest is widened here.
        const size_t done = (helpers.size() + 1) * step;
        for (std::thread& helper : helpers)
            helper.join();
        SZK_LOCAL::WidenRange(bytes, 0, step, out);
        SZK_LOCAL::WidenRange(bytes, done, n, out);
        return text;
    }
    SZK_LOCAL::WidenRange(bytes, 0, parts > 1 ? step : n, out);
    for (std::thread& helper : helpers)
        helper.join();
    return text;
}

wxString EngineMd5Digest(const wxString& text)
{
    if (!SZK_LOCAL::EnsureMain() || !SZK_LOCAL::Main().md5)
        return wxString();
    return FromEngineBytes(SZK_LOCAL::Main().md5(ToEngineBytes(text).data()));
}

void EngineMapDatabaseFile(bool mapped)
{
    if (IsEngineLibraryLoaded() && SZK_LOCAL::Main().map)
        SZK_LOCAL::Main().map(mapped ? 1 : 0);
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
