// MD5 digests (RFC 1321) of texts, streams and files, as 32 lower-case
// hexadecimal digits.
#pragma once
#include <cstdint>
#include <wx/string.h>

class wxInputStream;

namespace szk
{
struct Md5Context
{
    uint32_t state[4];
    uint32_t count[2]; // message length in bits, low word first
    unsigned char buffer[64];
};

void Md5Init(Md5Context& context);
void Md5Update(Md5Context& context, const unsigned char* bytes, size_t length);
void Md5Transform(uint32_t state[4], const unsigned char block[64]);
void Md5Final(unsigned char digest[16], Md5Context& context);
// Finishes the context and writes 32 digits and a zero; without a buffer one
// is allocated (delete[] by the caller), none when that fails.
char* Md5ToHex(Md5Context& context, char* output = nullptr);

// Digest of the text's bytes in the 8-bit code page (windows-1250).
wxString Md5OfText(const wxString& text);
// Empty when the stream is not readable or a read fails.
wxString Md5OfStream(wxInputStream& stream);
wxString Md5OfFile(const wxString& fileName);
} // namespace szk
