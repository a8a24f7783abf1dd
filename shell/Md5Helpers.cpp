/*
 * Computes MD5 by carrying a running state, a bit count and a partly filled 64-byte block in a
 * context. A context goes through Md5Init, then Md5Update as often as there is data, then Md5Final
 * or Md5ToHex, which clear it, so it needs Md5Init again before another message. Md5OfText and
 * Md5OfStream run that sequence on a context of their own, and Md5OfFile opens the file and passes
 * it on as a stream.
 */
#include "shell/Md5Helpers.h"
#include <cstring>
#include <new>
#include <vector>
#include <wx/strconv.h>
#include <wx/wfstream.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const uint32_t Md5HelpersShifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                       5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                       4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                       6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

const uint32_t Md5HelpersSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

const size_t Md5HelpersChunk = 102400;

// n must lie between 1 and 31, since a shift by 32 is undefined for a 32-bit value; the shift
// table holds 4 to 23.
uint32_t Rotate(uint32_t x, uint32_t n)
{
    return (x << n) | (x >> (32 - n));
}
} // namespace SZK_LOCAL
} // namespace

void Md5Init(Md5Context& context)
{
    context.state[0] = 0x67452301;
    context.state[1] = 0xefcdab89;
    context.state[2] = 0x98badcfe;
    context.state[3] = 0x10325476;
    context.count[0] = context.count[1] = 0;
    std::memset(context.buffer, 0, sizeof context.buffer);
}

void Md5Transform(uint32_t state[4], const unsigned char block[64])
{
    uint32_t x[16];
    // Words are put together low byte first whatever the machine's own order: bytes 01 02 03 04
    // give 0x04030201. The casts keep the shift by 24 out of signed int.
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(block[i * 4]) | (uint32_t(block[i * 4 + 1]) << 8) |
               (uint32_t(block[i * 4 + 2]) << 16) | (uint32_t(block[i * 4 + 3]) << 24);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i)
    {
        uint32_t f;
        int g;
        // Each group of 16 rounds has its own mixing function and its own order of reading the
        // block. Round 17 reads word (5 * 17 + 1) % 16 = 6, round 33 word (3 * 33 + 5) % 16 = 8
        // and round 49 word (7 * 49) % 16 = 7.
        if (i < 16)
        {
            f = (b & c) | (~b & d);
            g = i;
        }
        else if (i < 32)
        {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        }
        else if (i < 48)
        {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        }
        else
        {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The old d must be saved here, because d is overwritten before a takes its value.
        const uint32_t next = d;
        d = c;
        c = b;
        b = b +
            SZK_LOCAL::Rotate(a + f + SZK_LOCAL::Md5HelpersSines[i] + x[g], SZK_LOCAL::Md5HelpersShifts[i]);
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void Md5Update(Md5Context& context, const unsigned char* bytes, size_t length)
{
    // The count is in bits, so this is the number of bytes waiting in the buffer: after 70 bytes,
    // 560 >> 3 = 70, and 70 & 0x3f = 6.
    size_t index = (context.count[0] >> 3) & 0x3f;
    // Added in 64 bits so that a carry out of the low word reaches the high one.
    const uint64_t bits = (uint64_t(context.count[1]) << 32 | context.count[0]) + (uint64_t(length) << 3);
    context.count[0] = uint32_t(bits);
    context.count[1] = uint32_t(bits >> 32);
    size_t done = 0;
    const size_t room = 64 - index;
    if (length >= room)
    {
        std::memcpy(context.buffer + index, bytes, room);
        Md5Transform(context.state, context.buffer);
        // Whole blocks are hashed straight from the input. With 10 bytes waiting and 130 new ones,
        // 54 fill the buffer, one block is taken at 54, and the 12 bytes from 118 on are kept.
        for (done = room; done + 63 < length; done += 64)
            Md5Transform(context.state, bytes + done);
        index = 0;
    }
    std::memcpy(context.buffer + index, bytes + done, length - done);
}

void Md5Final(unsigned char digest[16], Md5Context& context)
{
    unsigned char length[8];
    // The length is saved before the padding goes in, because Md5Update counts the padding too.
    for (int i = 0; i < 4; ++i)
    {
        length[i] = static_cast<unsigned char>(context.count[0] >> (8 * i));
        length[i + 4] = static_cast<unsigned char>(context.count[1] >> (8 * i));
    }
    static const unsigned char padding[64] = {0x80};
    const size_t index = (context.count[0] >> 3) & 0x3f;
    // Pads to 56 bytes past a block boundary, leaving 8 for the length. At least one byte is
    // added: index 55 gets 1, index 56 gets 64, which is all the padding array holds.
    const size_t padLength = index < 56 ? 56 - index : 120 - index;
    Md5Update(context, padding, padLength);
    Md5Update(context, length, 8);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest[i * 4 + j] = static_cast<unsigned char>(context.state[i] >> (8 * j));
    std::memset(&context, 0, sizeof context);
}

char* Md5ToHex(Md5Context& context, char* output)
{
    if (!output)
    {
        // A failed allocation returns before Md5Final, so the context is still unfinished and
        // keeps its data.
        output = new (std::nothrow) char[33];
        if (!output)
            return nullptr;
    }
    unsigned char digest[16];
    Md5Final(digest, context);
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i)
    {
        output[i * 2] = digits[digest[i] >> 4];
        output[i * 2 + 1] = digits[digest[i] & 0x0f];
    }
    output[32] = 0;
    return output;
}

wxString Md5OfText(const wxString& text)
{
    const wxCharBuffer bytes = text.mb_str(wxCSConv(wxFONTENCODING_CP1250));
    Md5Context context;
    Md5Init(context);
    Md5Update(context, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.length());
    char hex[33];
    return wxString::FromAscii(Md5ToHex(context, hex));
}

wxString Md5OfStream(wxInputStream& stream)
{
    if (!stream.IsOk())
        return wxString();
    Md5Context context;
    Md5Init(context);
    std::vector<unsigned char> chunk(SZK_LOCAL::Md5HelpersChunk);
    for (;;)
    {
        stream.Read(chunk.data(), chunk.size());
        const size_t got = stream.LastRead();
        // The bytes are hashed before the end is tested, because the last read can deliver a short
        // chunk and reach the end at once.
        if (got > 0)
            Md5Update(context, chunk.data(), got);
        if (stream.Eof() || stream.GetLastError() == wxSTREAM_EOF)
            break;
        if (stream.GetLastError() != wxSTREAM_NO_ERROR)
            return wxString();
        if (got == 0)
            break;
    }
    char hex[33];
    return wxString::FromAscii(Md5ToHex(context, hex));
}

wxString Md5OfFile(const wxString& fileName)
{
    wxFFileInputStream stream(fileName);
    if (!stream.IsOk())
        return wxString();
    return Md5OfStream(stream);
}
} // namespace szk
