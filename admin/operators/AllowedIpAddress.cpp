/*
 * Converts IPv4 addresses between dotted text and a number, and checks typed ones. Octets does the
 * strict parsing for both IpTextToNumber and IsValidIpAddress.
 */
#include "admin/operators/AllowedIpAddress.h"

#include <wx/tokenzr.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr unsigned long OctetMax = 255;
constexpr size_t OctetDigitsMax = 3;

// The four octets, or false when the text is not exactly four of them.
bool Octets(const wxString& text, unsigned long (&out)[4])
{
    // Empty parts are kept, so "1..2.3" yields an empty part and "1.2.3.4." a fifth one, and both
    // are refused.
    wxArrayString parts = wxStringTokenize(text, ".", wxTOKEN_RET_EMPTY_ALL);
    if (parts.size() != 4)
        return false;
    for (size_t i = 0; i < 4; ++i)
    {
        const wxString& p = parts[i];
        // At most three digits, so the conversion below cannot overflow. The digit search also
        // refuses a sign, which IsNumber lets through.
        if (p.empty() || p.length() > OctetDigitsMax || !p.IsNumber() ||
            p.find_first_not_of("0123456789") != wxString::npos)
            return false;
        p.ToULong(&out[i]);
        if (out[i] > OctetMax)
            return false;
    }
    return true;
}
} // namespace SZK_LOCAL
} // namespace

wxString IpNumberToText(unsigned long number)
{
    return wxString::Format("%lu.%lu.%lu.%lu", (number >> 24) & 0xFF, (number >> 16) & 0xFF,
                            (number >> 8) & 0xFF, number & 0xFF);
}

unsigned long IpTextToNumber(const wxString& text)
{
    unsigned long o[4] = {};
    if (!SZK_LOCAL::Octets(text, o))
        return 0;
    return (o[0] << 24) | (o[1] << 16) | (o[2] << 8) | o[3];
}

unsigned long StrToULong(const wxString& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != wxString::npos)
        return 0;
    unsigned long long v = 0;
    // Values above 4294967295 give 0 instead of being cut to 32 bits.
    if (!text.ToULongLong(&v) || v > 0xFFFFFFFFull)
        return 0;
    return static_cast<unsigned long>(v);
}

bool IsValidIpAddress(const wxString& text)
{
    unsigned long o[4] = {};
    return SZK_LOCAL::Octets(text, o) && o[0] >= 1;
}
} // namespace szk
