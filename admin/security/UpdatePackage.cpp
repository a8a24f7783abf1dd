/*
 * Reads and makes signed version packages. The bytes are a magic line, a PROGRAM line, a WERSJA
 * line, an empty line, the archive, and last an Ed25519 signature over all that precedes it.
 * ReadUpdatePackage verifies the signature before it parses the header, then compares program and
 * version; BuildUpdatePackage writes the same layout, so the two must change together. Both take
 * the signature functions from a library opened on first use. The key list is shared state without
 * a lock.
 */
#include "admin/security/UpdatePackage.h"
#include <algorithm>
#include <dlfcn.h>
#include <nettle/eddsa.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

namespace szk
{
namespace
{
const std::string Magic = "SZKPKG1\n";
constexpr std::size_t SignatureSize = ED25519_SIGNATURE_SIZE;

// The publisher's key; its private half is not kept with the sources.
constexpr UpdateKey CarriedKey = {0x98, 0x65, 0xad, 0xc7, 0xa2, 0x26, 0x5d, 0xd5, 0xcf, 0x99, 0x5a,
                                  0xcd, 0x62, 0x3d, 0x7e, 0x4e, 0x8c, 0xff, 0x0f, 0x79, 0x5b, 0x83,
                                  0x01, 0xd0, 0x58, 0xbe, 0x7d, 0x67, 0x08, 0x2e, 0xab, 0xb1};

std::vector<UpdateKey>& KeyList()
{
    // Built at the first call, so the list does not depend on the order in which static objects of
    // different files are initialised.
    static std::vector<UpdateKey> keys{CarriedKey};
    return keys;
}

// One "NAME value" line of the header.
bool HeaderLine(const std::string& bytes, std::size_t& at, const std::string& name, wxString& value)
{
    // For "WERSJA 2.1" from position 0 the newline is at 10, the value starts at 7 and has 10 - 0
    // - 6 - 1 = 3 characters, and the next line starts at 11.
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos || bytes.compare(at, name.size() + 1, name + " ") != 0)
        return false;
    value = wxString::FromUTF8(bytes.substr(at + name.size() + 1, end - at - name.size() - 1));
    at = end + 1;
    // Invalid UTF-8 converts to an empty string, so it is refused together with a missing value.
    return !value.empty();
}

namespace SZK_LOCAL
{
// The signature functions' library (and the number library it needs) is
// opened at the first package read or made, not at every start.
struct SignatureLibrary
{
    // The types come from nettle's header without calling the functions, so naming them here does
    // not itself need the library at link time.
    decltype(&::nettle_ed25519_sha512_verify) verify = nullptr;
    decltype(&::nettle_ed25519_sha512_public_key) publicKey = nullptr;
    decltype(&::nettle_ed25519_sha512_sign) sign = nullptr;

    bool Loaded() const { return verify && publicKey && sign; }
};

const SignatureLibrary& Signatures()
{
    // The lambda runs once per process. A failed opening is kept too: the message appears once,
    // and later calls get the same empty pointers without a retry.
    static const SignatureLibrary library = []
    {
        SignatureLibrary loaded;
        void* handle = dlopen("libhogweed.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
        {
            wxLogError(_(L"Nie można załadować biblioteki podpisów (libhogweed)"));
            return loaded;
        }
        // The handle is never closed, since these pointers are used until the process ends. A name
        // that is not found gives null, which Loaded() reports.
        loaded.verify =
            reinterpret_cast<decltype(loaded.verify)>(dlsym(handle, "nettle_ed25519_sha512_verify"));
        loaded.publicKey =
            reinterpret_cast<decltype(loaded.publicKey)>(dlsym(handle, "nettle_ed25519_sha512_public_key"));
        loaded.sign = reinterpret_cast<decltype(loaded.sign)>(dlsym(handle, "nettle_ed25519_sha512_sign"));
        return loaded;
    }();
    return library;
}
} // namespace SZK_LOCAL

bool VersionParts(const wxString& version, std::vector<unsigned long>& parts)
{
    if (version.empty())
        return false;
    // Empty parts are returned and not skipped, so "1..2" and "1.2." reach the check below and are
    // refused.
    wxStringTokenizer tokens(version, ".", wxTOKEN_RET_EMPTY_ALL);
    while (tokens.HasMoreTokens())
    {
        const wxString part = tokens.GetNextToken();
        unsigned long number = 0;
        // Digits only: no sign, no spaces.
        if (part.empty() ||
            !std::all_of(part.begin(), part.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; }) ||
            !part.ToULong(&number))
            return false;
        parts.push_back(number);
    }
    return true;
}
} // namespace

int CompareVersions(const wxString& a, const wxString& b)
{
    std::vector<unsigned long> left, right;
    const bool leftValid = VersionParts(a, left);
    const bool rightValid = VersionParts(b, right);
    // Parts may be half filled when parsing failed, so they are not looked at; two invalid
    // versions count as equal.
    if (!leftValid || !rightValid)
        return leftValid == rightValid ? 0 : (leftValid ? 1 : -1);
    // The shorter version is padded with zeros: "2.1" equals "2.1.0", while "2.10" is newer than
    // "2.9" because 10 > 9.
    const std::size_t count = std::max(left.size(), right.size());
    left.resize(count, 0);
    right.resize(count, 0);
    for (std::size_t i = 0; i < count; ++i)
        if (left[i] != right[i])
            return left[i] < right[i] ? -1 : 1;
    return 0;
}

UpdatePackageCheck ReadUpdatePackage(const std::string& bytes, const wxString& program,
                                     const wxString& ownVersion, UpdatePackage& out)
{
    // The length is tested first, so the subtraction that follows cannot wrap below zero.
    if (bytes.size() < Magic.size() + SignatureSize || bytes.compare(0, Magic.size(), Magic) != 0)
        return UpdatePackageCheck::NotAPackage;
    const std::size_t signedSize = bytes.size() - SignatureSize;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // Without the signature library no package counts as signed.
    const SZK_LOCAL::SignatureLibrary& library = SZK_LOCAL::Signatures();
    bool signedByKey = false;
    // One matching key is enough, which lets several keys be accepted side by side; with an empty
    // list every package is refused.
    for (const UpdateKey& key : UpdateKeys())
        if (library.Loaded() && library.verify(key.data(), signedSize, data, data + signedSize) == 1)
            signedByKey = true;
    if (!signedByKey)
        return UpdatePackageCheck::BadSignature;

    std::size_t at = Magic.size();
    UpdatePackage package;
    // HeaderLine searches the whole buffer, signature included. The test against signedSize
    // refuses a header that runs into the signature, and it has to precede the read of bytes[at].
    if (!HeaderLine(bytes, at, "PROGRAM", package.program) ||
        !HeaderLine(bytes, at, "WERSJA", package.version) || at >= signedSize || bytes[at] != '\n')
        return UpdatePackageCheck::NotAPackage;
    ++at;
    if (package.program != program)
        return UpdatePackageCheck::OtherProgram;
    if (CompareVersions(package.version, ownVersion) <= 0)
        return UpdatePackageCheck::NotNewer;
    package.archive = bytes.substr(at, signedSize - at);
    // The caller's package is filled only here; every refusal leaves it as it was.
    out = std::move(package);
    return UpdatePackageCheck::Valid;
}

wxString UpdatePackageRefusal(UpdatePackageCheck check)
{
    switch (check)
    {
    case UpdatePackageCheck::Valid:
        return wxString();
    case UpdatePackageCheck::NotAPackage:
        return _(L"Plik nie jest pakietem wersji programu");
    case UpdatePackageCheck::BadSignature:
        return _(L"Pakiet wersji programu nie ma poprawnego podpisu");
    case UpdatePackageCheck::OtherProgram:
        return _(L"Pakiet jest przeznaczony dla innego programu");
    case UpdatePackageCheck::NotNewer:
        return _(L"Wersja w pakiecie nie jest nowsza od bieżącej wersji programu");
    }
    return wxString();
}

UpdateKey UpdatePublicKeyOf(const UpdateKey& privateKey)
{
    UpdateKey key{};
    if (const SZK_LOCAL::SignatureLibrary& library = SZK_LOCAL::Signatures(); library.Loaded())
        library.publicKey(key.data(), privateKey.data());
    return key;
}

std::string BuildUpdatePackage(const wxString& program, const wxString& version, const std::string& archive,
                               const UpdateKey& privateKey)
{
    std::string bytes = Magic + "PROGRAM " + std::string(program.utf8_str()) + "\nWERSJA " +
                        std::string(version.utf8_str()) + "\n\n" + archive;
    const SZK_LOCAL::SignatureLibrary& library = SZK_LOCAL::Signatures();
    // Unsigned, the package could not be read back: none is made.
    if (!library.Loaded())
        return std::string();
    const UpdateKey key = UpdatePublicKeyOf(privateKey);
    std::uint8_t signature[SignatureSize];
    // The signature covers the magic line and the header as well as the archive, so changing the
    // version or program name afterwards invalidates it.
    library.sign(key.data(), privateKey.data(), bytes.size(),
                 reinterpret_cast<const std::uint8_t*>(bytes.data()), signature);
    bytes.append(reinterpret_cast<const char*>(signature), SignatureSize);
    return bytes;
}

const std::vector<UpdateKey>& UpdateKeys()
{
    return KeyList();
}

void ReplaceUpdateKeys(std::vector<UpdateKey> keys)
{
    // The vector object stays the same, so a reference from UpdateKeys() shows the new keys, but
    // iterators into the old contents become invalid.
    KeyList() = std::move(keys);
}
} // namespace szk
