#include "core/NarrowTextConv.h"
#include <cstring>

namespace szk
{
size_t NarrowTextConv::ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen) const
{
    // A text without its length ends with its NUL, which is converted too.
    const size_t count = srcLen == wxNO_LEN ? std::strlen(src) + 1 : srcLen;
    for (size_t i = 0; i < count; ++i)
        if (static_cast<unsigned char>(src[i]) >= 0x80)
            return wxMBConvStrictUTF8::ToWChar(dst, dstLen, src, srcLen);
    if (dst)
    {
        if (dstLen < count)
            return wxCONV_FAILED;
        for (size_t i = 0; i < count; ++i)
            dst[i] = static_cast<wchar_t>(src[i]);
    }
    return count;
}
} // namespace szk
