// Program version packages: a header naming the program and the version,
// the archive of the program's files, and an Ed25519 signature over both by
// a key the program carries. Nothing of a package is used unless the
// signature is valid and its version is newer than the program's own.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include <wx/string.h>

namespace szk
{
using UpdateKey = std::array<std::uint8_t, 32>;

enum class UpdatePackageCheck
{
    Valid,
    NotAPackage,  // no header, or too short to hold a signature
    BadSignature, // signed by no carried key, or changed after signing
    OtherProgram, // a package of another program
    NotNewer      // its version is not newer than the running program's
};

struct UpdatePackage
{
    wxString program;
    wxString version;
    std::string archive; // tar.gz of the program's files
};

// Below 0, 0 or above 0 as version a is older, equal or newer than b; the
// versions compare part by part ("." between) as numbers. A version that is
// not a dotted list of numbers of digits alone ("-1.5", "+2.0", "1..2", "")
// compares as older than any.
int CompareVersions(const wxString& a, const wxString& b);

// The signed package's parts; Valid only for a package of this program
// whose version is newer than ownVersion.
UpdatePackageCheck ReadUpdatePackage(const std::string& bytes, const wxString& program,
                                     const wxString& ownVersion, UpdatePackage& out);

// The message shown for a refused package.
wxString UpdatePackageRefusal(UpdatePackageCheck check);

// A package signed with the private key (the publisher's side); empty when
// the signature library cannot be opened.
std::string BuildUpdatePackage(const wxString& program, const wxString& version, const std::string& archive,
                               const UpdateKey& privateKey);
UpdateKey UpdatePublicKeyOf(const UpdateKey& privateKey);

// The keys packages are checked against: the key the program carries,
// unless replaced (the tests sign with keys of their own).
const std::vector<UpdateKey>& UpdateKeys();
void ReplaceUpdateKeys(std::vector<UpdateKey> keys);
} // namespace szk
