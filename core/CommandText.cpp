/*
 * Fills a command format in one pass, taking the pieces in order. On false the caller drops the
 * partly filled text and formats the whole command with wxString::Format instead.
 */
#include "core/CommandText.h"

#include <charconv>

namespace szk::detail
{
bool FillCommand(const wxString& format, const CommandPiece* pieces, size_t count, wxString& out)
{
    const wchar_t* p = format.wx_str();
    const wchar_t* const end = p + format.length();
    size_t next = 0;
    out.reserve(format.length() + 16 * count);
    for (;;)
    {
        const wchar_t* plain = p;
        while (p < end && *p != '%')
            ++p;
        out.append(plain, size_t(p - plain));
        // Pieces left over also make the filling fail.
        if (p >= end)
            return next == count;
        ++p;
        if (p < end && *p == '%')
        {
            out += '%';
            ++p;
            continue;
        }
        const bool isLong = p < end && *p == 'l';
        if (isLong)
            ++p;
        if (p >= end || next >= count)
            return false;
        const CommandPiece& piece = pieces[next++];
        // The conversion must match the piece exactly: %ld takes only a Long and %d only an Int,
        // so a long given to %d ends in false.
        if (*p == 's' && !isLong && piece.kind == CommandPiece::Text)
            out += *piece.text;
        else if (*p == 'd' && piece.kind == (isLong ? CommandPiece::Long : CommandPiece::Int))
        {
            // Room for the longest 64-bit number, 20 characters with its sign.
            char digits[24];
            const auto written = std::to_chars(digits, digits + sizeof digits, piece.number);
            for (const char* d = digits; d < written.ptr; ++d)
                out += wchar_t(*d);
        }
        else
            return false;
        ++p;
    }
}
} // namespace szk::detail
