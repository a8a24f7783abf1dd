// The program's narrow-text converter (UTF-8): the toolkit converts several
// narrow literals for every HTML tag it parses, nearly all of them plain
// ASCII, which this copies without decoding.
#pragma once
#include <wx/strconv.h>

namespace szk
{
class NarrowTextConv : public wxMBConvStrictUTF8
{
public:
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen = wxNO_LEN) const override;
    wxMBConv* Clone() const override { return new NarrowTextConv; }
};
} // namespace szk
