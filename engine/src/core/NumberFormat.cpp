/*
 * Walks the format once from left to right, copying plain text and replacing number tokens by the
 * number's digits, padded by hand.
 */
#include "core/NumberFormat.h"

namespace szk::engine
{

namespace
{
constexpr std::size_t kWidestField = 20;
} // namespace

std::string ExpandNumberFormat(std::string_view format, std::int64_t number)
{
    const std::string digits = std::to_string(number);
    std::string out;
    std::size_t i = 0;
    while (i < format.size())
    {
        if (format[i] != '%')
        {
            out += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%')
        {
            out += '%';
            i += 2;
            continue;
        }
        // %[0][width]d
        std::size_t j = i + 1;
        const bool zeros = j < format.size() && format[j] == '0';
        if (zeros)
            ++j;
        // Three digits are read at the most, so a longer width meets a digit where the 'd' should
        // be and is no token.
        std::size_t width = 0, widthDigits = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && widthDigits < 3)
        {
            width = width * 10 + static_cast<std::size_t>(format[j] - '0');
            ++j;
            ++widthDigits;
        }
        // Not a token: the '%' alone is copied, and the scan goes on with the character after it.
        if (j >= format.size() || format[j] != 'd' || width > kWidestField)
        {
            out += format[i++];
            continue;
        }
        std::string field = digits;
        if (field.size() < width)
        {
            const std::size_t pad = width - field.size();
            // The zeros go between sign and digits: -7 in "%05d" gives "-0007".
            if (zeros && number < 0)
                field = "-" + std::string(pad, '0') + field.substr(1);
            else
                field.insert(0, pad, zeros ? '0' : ' ');
        }
        out += field;
        i = j + 1;
    }
    return out;
}

} // namespace szk::engine
