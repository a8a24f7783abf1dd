/*
 * Converts text between windows-1250 and UTF-8 through iconv, putting '?' for what cannot be
 * converted instead of failing. The public functions avoid iconv for ASCII, whose bytes are the
 * same in both encodings: two return a wholly ASCII text as it is, the other two convert only the
 * runs between ASCII spans. Each function keeps one converter per thread, because an iconv
 * descriptor holds state that threads must not share.
 */
#include "Charset.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <stdexcept>

namespace szk::engine
{

namespace
{

class Converter
{
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        // When this throws, the destructor does not run, so iconv_close never gets the invalid
        // descriptor.
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv");
    }
    ~Converter() { iconv_close(cd_); }

    std::string run(std::string_view in, bool fromUtf8)
    {
        std::string out;
        append(in, fromUtf8, out);
        return out;
    }

    // Adds the converted text after what target already holds; base marks where the new part
    // starts.
    void append(std::string_view in, bool fromUtf8, std::string& target)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::size_t base = target.size();
        std::string& out = target;
        // A first guess with spare room: a windows-1250 byte takes at most 3 bytes in UTF-8, so 10
        // bytes get 10 * 3 + 16 = 46.
        out.resize(base + in.size() * (fromUtf8 ? 1 : 3) + 16);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = out.data() + base;
        std::size_t dstLeft = out.size() - base;
        while (srcLeft > 0)
        {
            std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            if (r != static_cast<std::size_t>(-1))
                break;
            if (errno == E2BIG)
            {
                // Resizing may move the buffer, so the write position is kept as an offset and the
                // pointer rebuilt from it. src and srcLeft already stand after the converted part,
                // and the loop goes on from there.
                std::size_t used = static_cast<std::size_t>(dst - out.data());
                out.resize(out.size() * 2);
                dst = out.data() + used;
                dstLeft = out.size() - used;
                continue;
            }
            // A byte or character that cannot be converted: one '?' for it.
            std::size_t skip = 1;
            if (fromUtf8)
            {
                unsigned char c = static_cast<unsigned char>(*src);
                // The lead byte tells the length of the character; the loop below cuts it at the
                // first byte that is no continuation. For E2 82 41 the skip drops from 3 to 2, so
                // the 'A' is kept.
                skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
                if (skip > srcLeft)
                    skip = srcLeft;
                for (std::size_t k = 1; k < skip; ++k)
                {
                    if ((static_cast<unsigned char>(src[k]) & 0xC0) != 0x80)
                    {
                        skip = k;
                        break;
                    }
                }
            }
            src += skip;
            srcLeft -= skip;
            if (dstLeft < 1)
            {
                std::size_t used = static_cast<std::size_t>(dst - out.data());
                out.resize(out.size() * 2);
                dst = out.data() + used;
                dstLeft = out.size() - used;
            }
            *dst++ = '?';
            --dstLeft;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        // Cuts off the unused room; for empty input this brings target back to its old length.
        out.resize(static_cast<std::size_t>(dst - out.data()));
    }

private:
    iconv_t cd_;
};

bool Ascii(std::string_view s)
{
    for (char c : s)
    {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

std::string Cp1250ToUtf8(std::string_view text)
{
    if (Ascii(text))
        return std::string(text);
    thread_local Converter conv("UTF-8", "WINDOWS-1250");
    return conv.run(text, false);
}

void AppendUtf8ToCp1250(std::string_view text, std::string& out)
{
    // ASCII spans are copied as they stand; only the runs of other
    // characters go through the converter.
    thread_local Converter conv("WINDOWS-1250", "UTF-8");
    std::size_t i = 0;
    while (i < text.size())
    {
        std::size_t j = i;
        while (j < text.size() && static_cast<unsigned char>(text[j]) < 0x80)
            ++j;
        out.append(text.data() + i, j - i);
        if (j == text.size())
            break;
        std::size_t k = j;
        while (k < text.size() && static_cast<unsigned char>(text[k]) >= 0x80)
            ++k;
        conv.append(text.substr(j, k - j), true, out);
        i = k;
    }
}

// Bytes before offset stay untouched. The offset must not exceed the text's size, or the last
// resize would lengthen the text.
void Utf8ToCp1250InPlace(std::string& text, std::size_t offset)
{
    // windows-1250 never takes more bytes than UTF-8, so the written part
    // never overtakes the part still to read.
    thread_local Converter conv("WINDOWS-1250", "UTF-8");
    // A separate buffer is needed because append enlarges its target beyond the result, which
    // inside text would run over bytes still unread.
    thread_local std::string run;
    char* p = text.data();
    std::size_t n = text.size(), r = offset, w = offset;
    while (r < n)
    {
        std::size_t j = r;
        while (j < n && static_cast<unsigned char>(p[j]) < 0x80)
            ++j;
        // The two ranges may overlap once a run has shrunk, hence memmove.
        if (w != r)
            std::memmove(p + w, p + r, j - r);
        w += j - r;
        r = j;
        if (r == n)
            break;
        std::size_t k = r;
        while (k < n && static_cast<unsigned char>(p[k]) >= 0x80)
            ++k;
        run.clear();
        conv.append(std::string_view(p + r, k - r), true, run);
        std::memcpy(p + w, run.data(), run.size());
        w += run.size();
        r = k;
    }
    text.resize(w);
}

std::string Utf8ToCp1250(std::string_view text)
{
    if (Ascii(text))
        return std::string(text);
    thread_local Converter conv("WINDOWS-1250", "UTF-8");
    return conv.run(text, true);
}

} // namespace szk::engine
