/*
 * Checks the MD5 helpers against published digests, against the engine library's own digest, and
 * across their ways of taking input: text, a context fed by hand, files and streams. Text is
 * converted to an eight-bit code page before hashing, so the result for Polish letters depends on
 * that step, while the ASCII test vectors do not.
 */
#include "BuildPaths.h"
#include "core/EngineLibrary.h"
#include "shell/Md5Helpers.h"
#include <gtest/gtest.h>
#include <string>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

namespace szk
{
namespace
{
struct Md5Vector
{
    const char* text;
    const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
const Md5Vector Md5TestVectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};
} // namespace

TEST(Md5, RfcTestSuite)
{
    for (const auto& v : Md5TestVectors)
        EXPECT_EQ(wxString(v.digest), Md5OfText(wxString::FromUTF8(v.text))) << v.text;
}

TEST(Md5, EngineLibraryAgreesOnTheTestSuite)
{
    // A library that loads but returns an empty digest also counts as unavailable.
    if (!LoadEngineLibrary(SZK_ENGINE_LIBRARY) || EngineMd5Digest(wxT("abc")).empty())
        GTEST_SKIP() << "engine library not available";
    // Lower-cased because the comparison is case-sensitive and the vectors are in lower case.
    for (const auto& v : Md5TestVectors)
        EXPECT_EQ(wxString(v.digest), EngineMd5Digest(wxString::FromUTF8(v.text)).Lower()) << v.text;
}

TEST(Md5, TextDigestUsesTheEightBitCodePage)
{
    // "ą" is one byte (0xB9) in windows-1250.
    const unsigned char byte = 0xB9;
    Md5Context context;
    Md5Init(context);
    Md5Update(context, &byte, 1);
    // Room for 32 hexadecimal digits and the terminating zero.
    char hex[33];
    EXPECT_EQ(wxString::FromAscii(Md5ToHex(context, hex)), Md5OfText(wxString::FromUTF8("ą")));
}

TEST(Md5, HexWithoutBufferAllocatesOne)
{
    Md5Context context;
    Md5Init(context);
    // Without a buffer the caller owns the returned array and must release it with delete[].
    // Nothing was fed in, so the digest is that of the empty text.
    char* hex = Md5ToHex(context);
    ASSERT_NE(nullptr, hex);
    EXPECT_STREQ("d41d8cd98f00b204e9800998ecf8427e", hex);
    delete[] hex;
}

TEST(Md5, FilesAndStreams)
{
    const wxString empty = wxFileName::CreateTempFileName(wxT("md5"));
    const wxString exact = wxFileName::CreateTempFileName(wxT("md5"));
    const std::string chunk(102400, 'x');
    {
        // The inner block closes the file, so its buffered bytes are on disk before it is hashed.
        wxFFile file(exact, wxT("wb"));
        file.Write(chunk.data(), chunk.size());
    }
    EXPECT_EQ(wxT("d41d8cd98f00b204e9800998ecf8427e"), Md5OfFile(empty));
    EXPECT_EQ(Md5OfText(wxString(chunk)), Md5OfFile(exact));
    // Two blocks of 102400 bytes and four more make 204804; reading in portions must neither drop
    // nor repeat any of them.
    const std::string longer = chunk + chunk + "tail";
    wxMemoryInputStream stream(longer.data(), longer.size());
    EXPECT_EQ(Md5OfText(wxString(longer)), Md5OfStream(stream));
    {
        wxLogNull quiet; // the toolkit logs the missing file
        // A file that cannot be opened gives an empty string, unlike an empty file, which has a
        // real digest.
        EXPECT_EQ(wxString(), Md5OfFile(empty + wxT(".missing")));
    }
    wxRemoveFile(empty);
    wxRemoveFile(exact);
}
} // namespace szk
