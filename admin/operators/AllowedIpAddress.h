// An IPv4 address as the engine keeps it: one unsigned 32-bit number, the
// first octet in the highest byte.
#pragma once
#include <wx/string.h>

namespace szk
{
// "a.b.c.d" of the number's bytes, highest first.
wxString IpNumberToText(unsigned long number);
// The number of a dotted address (0 when it is not one).
unsigned long IpTextToNumber(const wxString& text);
// The unsigned decimal value of the text, 0 when it is not a number.
unsigned long StrToULong(const wxString& text);
// Four decimal numbers joined by dots and nothing else, the first 1 to 255,
// the others 0 to 255.
bool IsValidIpAddress(const wxString& text);
} // namespace szk
