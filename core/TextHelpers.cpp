/*
 * Parses and formats numbers, cleans and orders Polish text, converts between windows-1250, UTF-8
 * and Base64, and reads and writes whole files. One code page table, built on first need, serves
 * the byte conversions, the character filter and the sort weights. PolishStrCompare applies those
 * weights character by character, while AppendPolishSortKey stores them as bytes that sort the
 * same way. ParseDecimal reports how far it read, which lets its callers tell a complete number
 * from a leading one. Bad input comes back as a plain value such as 0, false or an empty string,
 * so callers must check where that matters.
 */
#include "core/TextHelpers.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/file.h>
#include <wx/log.h>
#include <wx/strconv.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Small Polish letters and their capitals, in the order of the table.
constexpr wchar_t TextHelpersPolishSmall[] = L"\u0105\u0107\u0119\u0142\u0144\u00f3\u015b\u017a\u017c";
// Must match the small letters position by position, because an index found in one table is used
// in the other.
constexpr wchar_t TextHelpersPolishCapital[] = L"\u0104\u0106\u0118\u0141\u0143\u00d3\u015a\u0179\u017b";
// The collation alphabet.
constexpr wchar_t TextHelpersAlphabet[] =
    L"a\u0105bc\u0107de\u0119fghijkl\u0142mn\u0144o\u00f3pqrs\u015btuvwxyz\u017a\u017c";

// Unicode -> windows-1250 byte (-1 when the character has none), built once.
struct TextHelpersCodePage
{
    // Bounds the reverse table. The highest windows-1250 character, the trade mark sign U+2122,
    // lies below it, so anything from 0x2200 up can be refused without a lookup.
    static constexpr unsigned tableSize = 0x2200;
    short toByte[tableSize];
    wchar_t toChar[256];

    TextHelpersCodePage()
    {
        for (unsigned i = 0; i < tableSize; ++i)
            toByte[i] = i < 128 ? short(i) : short(-1);
        for (unsigned b = 0; b < 128; ++b)
            toChar[b] = wchar_t(b);
        wxCSConv conv(wxFONTENCODING_CP1250);
        for (unsigned b = 128; b < 256; ++b)
        {
            char in[2] = {char(b), 0};
            wchar_t out[4] = {0, 0, 0, 0};
            const size_t n = conv.ToWChar(out, 4, in, 1);
            wchar_t c = (n != wxCONV_FAILED && n >= 1) ? out[0] : 0;
            if (c == 0)
                c = wchar_t(b); // undefined code: keep the byte's value
            toChar[b] = c;
            // The first byte to claim a character keeps it, so ASCII entries are not overwritten.
            if (unsigned(c) < tableSize && toByte[unsigned(c)] < 0)
                toByte[unsigned(c)] = short(b);
        }
    }
};

const TextHelpersCodePage& TextHelpersCp()
{
    // Built by the first caller that needs it and then shared; ByteOf answers ASCII before coming
    // here.
    static const TextHelpersCodePage table;
    return table;
}

int ByteOf(wchar_t c)
{
    if (unsigned(c) < 128)
        return int(c);
    // The unsigned cast also sends a negative wchar_t to this branch, so it cannot index the
    // table.
    if (unsigned(c) >= TextHelpersCodePage::tableSize)
        return -1;
    return TextHelpersCp().toByte[unsigned(c)];
}

int PolishIndex(wchar_t c, const wchar_t* set)
{
    for (int i = 0; set[i]; ++i)
        if (set[i] == c)
            return i;
    return -1;
}

bool IsPolishLetter(wchar_t c)
{
    return PolishIndex(c, TextHelpersPolishSmall) >= 0 || PolishIndex(c, TextHelpersPolishCapital) >= 0;
}

// Lower-casing for the order: the Polish capitals by the table (whatever the
// C library's locale), everything else by towlower.
wchar_t TextHelpersLower(wchar_t c)
{
    if (c < 128)
        return (c >= 'A' && c <= 'Z') ? wchar_t(c + 32) : c;
    const int i = PolishIndex(c, TextHelpersPolishCapital);
    if (i >= 0)
        return TextHelpersPolishSmall[i];
    return wchar_t(std::towlower(wint_t(c)));
}

// Weights: ASCII (not a..z) code*100; the alphabet 9700..9734, inside the band
// of 'a'..'z' (97..122); other windows-1250 characters (byte-256)*100, before
// every ASCII character; characters without a code before those.
struct TextHelpersWeights
{
    int ascii[128];
    TextHelpersWeights()
    {
        // Gives 'a' 9700, U+0105 9701 and 'b' 9702. The neighbours in ASCII stay outside the
        // letters: the character before 'a' has 9600 and the one after 'z' 12300.
        for (int i = 0; i < 128; ++i)
            ascii[i] = i * 100;
        for (int p = 0; TextHelpersAlphabet[p]; ++p)
            if (TextHelpersAlphabet[p] < 128)
                ascii[TextHelpersAlphabet[p]] = 9700 + p;
    }
};

const TextHelpersWeights TextHelpersWeightTable;

bool IsSpace(wchar_t c)
{
    // Blank and the codes 9 to 13 only; a no-break space does not count.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Leading decimal number ([blanks][sign]digits[sep digits][exponent]) where
// sep is a point or a comma when anySeparator, otherwise there is none; the
// number of characters read, 0 when none.
size_t ParseDecimal(const wchar_t* s, size_t n, bool anySeparator, double* value)
{
    size_t i = 0;
    while (i < n && IsSpace(s[i]))
        ++i;
    char buf[96];
    size_t len = 0;
    bool overflow = false;
    auto put = [&](char c)
    {
        // Keeps the number inside buf: further characters are not stored and overflow records that
        // some were left out.
        if (len < sizeof buf - 8)
            buf[len++] = c;
        else
            overflow = true;
    };
    if (i < n && (s[i] == '+' || s[i] == '-'))
    {
        if (s[i] == '-')
            put('-');
        ++i;
    }
    size_t digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9')
    {
        put(char(s[i]));
        ++i;
        ++digits;
    }
    size_t end = digits ? i : 0;
    if (anySeparator && i < n && (s[i] == '.' || s[i] == ','))
    {
        size_t j = i + 1;
        size_t fraction = 0;
        while (j < n && s[j] >= '0' && s[j] <= '9')
        {
            if (!fraction && !digits)
                put('0');
            // The buffer gets a point whichever separator the text used, since std::from_chars
            // accepts no other and ignores the locale.
            if (!fraction)
                put('.');
            put(char(s[j++]));
            ++fraction;
        }
        // A separator right after digits is taken in even with nothing behind it: "12," gives 12
        // with 3 characters read. A separator with no digit on either side is not a number.
        if (digits || fraction)
        {
            digits += fraction;
            end = j;
            i = j;
        }
    }
    if (!digits)
        return 0;
    if (i == end && i < n && (s[i] == 'e' || s[i] == 'E'))
    {
        // The exponent is scanned with its own index, so an "e" without digits is left unread:
        // "2e" gives 2 with 1 character read, while "1,5e3" gives 1500 with 5.
        size_t j = i + 1;
        char ex[16] = {'e'};
        size_t exLen = 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ex[exLen++] = char(s[j++]);
        size_t exDigits = 0;
        while (j < n && s[j] >= '0' && s[j] <= '9')
        {
            if (exLen < sizeof ex - 1)
                ex[exLen++] = char(s[j]);
            ++j;
            ++exDigits;
        }
        if (exDigits)
        {
            for (size_t k = 0; k < exLen; ++k)
                put(ex[k]);
            end = j;
        }
    }
    if (value)
    {
        double v = 0;
        const auto res = std::from_chars(buf, buf + len, v);
        if (overflow || res.ec == std::errc::result_out_of_range)
            v = std::strtod(std::string(buf, len).c_str(), nullptr);
        *value = v;
    }
    return end;
}

wchar_t DecimalSeparator()
{
    const lconv* lc = std::localeconv();
    return (lc && lc->decimal_point && lc->decimal_point[0] == ',') ? wchar_t(',') : wchar_t('.');
}

constexpr char TextHelpersBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
} // namespace SZK_LOCAL
} // namespace

// Reads the leading whole number and ignores what follows: "12ab" gives 12, and empty text or text
// without a leading number gives 0. Results are held to the 32-bit range even where long is wider.
long StrToLong(const wxString& text)
{
    const wchar_t* t = text.wx_str();
    const size_t n = text.length();
    size_t i = 0;
    while (i < n && SZK_LOCAL::IsSpace(t[i]))
        ++i;
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-'))
    {
        negative = t[i] == '-';
        ++i;
    }
    long long v = 0;
    for (; i < n && t[i] >= '0' && t[i] <= '9'; ++i)
    {
        v = v * 10 + (t[i] - '0');
        // Stops at 2147483648, one above INT32_MAX, so v cannot overflow on long input and
        // -2147483648 can still be reached. "99999999999" ends as 2147483647.
        if (v > 1LL + INT32_MAX)
            v = 1LL + INT32_MAX;
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX)
        v = INT32_MAX;
    if (v < INT32_MIN)
        v = INT32_MIN;
    return long(v);
}

long StrToLongOrZero(const wxString& text)
{
    return text.empty() ? 0 : StrToLong(text);
}

bool ReadPlainDigits(const wxString& text, long& value)
{
    return ReadPlainDigits(text.wx_str(), text.length(), value);
}

// Stricter than StrToLong: no blanks, no plus sign and nothing after the digits. value is written
// only on success.
bool ReadPlainDigits(const wchar_t* t, size_t n, long& value)
{
    const size_t sign = n > 0 && t[0] == '-' ? 1 : 0;
    // Refuses empty text and a lone minus. Eighteen digits, at most 999999999999999999, fit a
    // 64-bit long, so the loop needs no overflow check.
    if (n <= sign || n - sign > 18)
        return false;
    long digits = 0;
    for (size_t i = sign; i < n; ++i)
    {
        if (t[i] < '0' || t[i] > '9')
            return false;
        digits = digits * 10 + long(t[i] - '0');
    }
    value = sign ? -digits : digits;
    return true;
}

bool IsWholeNumber(const wxString& text, long long* value)
{
    const wchar_t* t = text.wx_str();
    const size_t n = text.length();
    size_t i = 0;
    while (i < n && SZK_LOCAL::IsSpace(t[i]))
        ++i;
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-'))
    {
        negative = t[i] == '-';
        ++i;
    }
    // Empty text, blanks alone and a sign without digits end here.
    if (i == n)
        return false;
    long long v = 0;
    for (; i < n; ++i)
    {
        const wchar_t c = t[i];
        if (c < '0' || c > '9')
            return false;
        // Checks before multiplying; once v is LLONG_MAX the condition stays false, so the result
        // sticks there for the remaining digits.
        if (v < (LLONG_MAX - 9) / 10)
            v = v * 10 + (c - '0');
        else
            v = LLONG_MAX;
    }
    if (value)
        *value = negative ? -v : v;
    return true;
}

// The text unchanged, with its commas turned into points, or with every
// separator turned into a comma is a number in the locale's notation exactly
// when it holds one decimal mark at most, a point or a comma.
bool IsDecimalNumber(const wxString& text, double* value)
{
    const size_t n = text.length();
    // The whole text has to be consumed, so "12,5" passes and "12,5 " with a trailing blank does
    // not. value may be written although the answer is false, which is why StrToDouble resets v
    // before its second attempt.
    return n && SZK_LOCAL::ParseDecimal(text.wx_str(), n, true, value) == n;
}

double StrToDouble(const wxString& text)
{
    double v = 0;
    if (IsDecimalNumber(text, &v))
        return v;
    // The leading number of the last form (every separator a comma): it has
    // a decimal part only where the locale's separator is the comma.
    v = 0;
    // For "12,5 m" this gives 12.5 where the locale uses a comma and 12 where it uses a point.
    if (SZK_LOCAL::ParseDecimal(text.wx_str(), text.length(), SZK_LOCAL::DecimalSeparator() == ',', &v) == 0)
        return 0;
    return v;
}

wxString LongToStr(long n)
{
    return wxString::Format("%ld", n);
}

wxString IntToStr(int n)
{
    return wxString::Format("%d", n);
}

wxString FormatDouble(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    // The inner call builds the pattern: 2 decimals give "%.2f", which the outer call applies to
    // the value.
    return wxString::Format(wxString::Format("%%.%df", decimals), value);
}

// Turns the point of a plain number into a comma for display: "-12.50" becomes "-12,50". Text of
// another shape, such as ".5", "12.", "1.2.3" or "12,5", comes back unchanged.
wxString DecimalForReader(const wxString& text)
{
    size_t i = text.length() > 0 && text[0] == '-' ? 1 : 0;
    size_t digits = 0, point = wxString::npos;
    for (; i < text.length(); ++i)
    {
        const wxUniChar c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && point == wxString::npos && digits > 0)
            point = i;
        else
            return text;
    }
    if (point == wxString::npos || point + 1 == text.length())
        return text;
    wxString shown = text;
    shown[point] = ',';
    return shown;
}

int CompareInts(int a, int b)
{
    // Subtracting in 64 bits and then clamping keeps the sign right where an int difference would
    // overflow, as for INT_MIN and 1.
    const long long d = (long long)a - (long long)b;
    if (d > INT_MAX)
        return INT_MAX;
    if (d < INT_MIN)
        return INT_MIN;
    return int(d);
}

wxUniChar PolishToUpper(wxUniChar c)
{
    const wchar_t w = wchar_t(c.GetValue());
    // The table comes first so that Polish letters do not depend on the C library's locale.
    const int i = SZK_LOCAL::PolishIndex(w, SZK_LOCAL::TextHelpersPolishSmall);
    if (i >= 0)
        return wxUniChar(SZK_LOCAL::TextHelpersPolishCapital[i]);
    return wxUniChar(wchar_t(std::towupper(wint_t(w))));
}

wxString StrToUpper(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        out += PolishToUpper(c);
    return out;
}

bool IsAllowedChar(wxUniChar c, char mode)
{
    const wchar_t w = wchar_t(c.GetValue());
    if (SZK_LOCAL::IsPolishLetter(w))
        return true;
    if (mode == 'N')
    {
        if ((w >= 'a' && w <= 'z') || (w >= 'A' && w <= 'Z') || (w >= '0' && w <= '9'))
            return true;
        // wcschr also finds the terminating zero of its string, so without the first test the
        // character 0 would be allowed.
        return w != 0 && wcschr(L" \"(),-./;", w) != nullptr;
    }
    return w >= 32 && w <= 126;
}

wxString StripControlChars(const wxString& text, char mode)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text)
    {
        const wchar_t w = wchar_t(c.GetValue());
        const int b = SZK_LOCAL::ByteOf(w);
        // Besides control characters, tabs and line breaks included, this drops the five byte
        // codes to which windows-1250 assigns no character.
        if (w < 32 || w == 127 || b == 129 || b == 131 || b == 136 || b == 144 || b == 152 ||
            (w >= 0x80 && w < 0xA0))
            continue;
        // Has to come before IsAllowedChar, which would reject the no-break space and join the
        // words around it.
        if (w == 0xA0)
        {
            out += ' ';
            continue;
        }
        if (IsAllowedChar(c, mode))
            out += c;
    }
    return out;
}

wxString CsvQuote(const wxString& text, wxUniChar quote)
{
    wxString out(quote);
    for (wxUniChar c : text)
    {
        out += c;
        // Doubles a quote inside the text: with a double quote, a"b becomes "a""b". Empty text
        // gives just the two enclosing quotes.
        if (c == quote)
            out += c;
    }
    out += quote;
    return out;
}

wxString ExtractLinkText(const wxString& html)
{
    wxString out = html;
    out.Replace("</a>", "");
    for (;;)
    {
        const size_t start = out.find("<a");
        if (start == wxString::npos)
            break;
        const size_t end = out.find('>', start);
        // An opening tag without its end stops the loop and stays in the text; otherwise each pass
        // removes one tag, so the loop ends.
        if (end == wxString::npos)
            break;
        out.erase(start, end - start + 1);
    }
    return out;
}

std::vector<wxString> SplitCommaList(const wxString& list)
{
    std::vector<wxString> pieces;
    if (list.empty())
        return pieces;
    wxString piece;
    for (wxUniChar ch : list)
    {
        if (ch == ',')
        {
            pieces.push_back(piece);
            piece.clear();
        }
        else
            piece << ch;
    }
    // An empty piece is kept between commas but not at the end: "a,,b," gives "a", an empty piece
    // and "b".
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

bool CommaListContains(const wxString& list, const wxString& item)
{
    // The four tests cover the item as the whole list, first, last and in the middle. Including
    // the commas keeps "1" from being found in "11,12".
    if (list == item)
        return true;
    if (list.StartsWith(item + ","))
        return true;
    if (list.EndsWith("," + item))
        return true;
    return list.find("," + item + ",") != wxString::npos;
}

void CommaListAppend(wxString& list, const wxString& item)
{
    if (list.empty())
        list = item;
    else
        list << "," << item;
}

// Does not fold case: 'A' weighs 6500 and 'a' 9700. PolishStrCompare and AppendPolishSortKey lower
// the character first; PolishCharLess compares it as given.
int PolishCharWeight(wxUniChar c)
{
    const wchar_t w = wchar_t(c.GetValue());
    if (unsigned(w) < 128)
        return SZK_LOCAL::TextHelpersWeightTable.ascii[w];
    const int p = SZK_LOCAL::PolishIndex(w, SZK_LOCAL::TextHelpersAlphabet);
    if (p >= 0)
        return 9700 + p;
    const int b = SZK_LOCAL::ByteOf(w);
    // Byte 128 gives -12800 and byte 255 gives -100, so these characters fall below ASCII, which
    // starts at 0.
    if (b >= 0)
        return (b - 256) * 100;
    // Ranges from -2000000 to -885889, below the lowest weight of a character that has a byte.
    return -2000000 + int(std::min<unsigned>(unsigned(w), 0x10FFFF));
}

bool PolishCharLess(wxUniChar c, wxUniChar d)
{
    return PolishCharWeight(c) < PolishCharWeight(d);
}

void AppendPolishSortKey(const wxString& text, std::string& out)
{
    const wchar_t* t = text.wx_str();
    const size_t n = text.length();
    // Earlier content of out is kept and the key is written behind it, three bytes per character.
    const size_t at = out.size();
    out.resize(at + 3 * n);
    unsigned char* key = reinterpret_cast<unsigned char*>(out.data() + at);
    for (size_t i = 0; i < n; ++i)
    {
        const wchar_t w = t[i];
        int weight;
        if (unsigned(w) < 128)
            weight = SZK_LOCAL::TextHelpersWeightTable.ascii[(w >= 'A' && w <= 'Z') ? w + 32 : w];
        else
            weight = PolishCharWeight(SZK_LOCAL::TextHelpersLower(w));
        // Weights run from -2000000 upwards: shifted they fit three bytes,
        // the first never 0.
        const unsigned v = unsigned(weight + 2100000);
        // The highest byte goes first so that comparing bytes compares weights. For 'a' the
        // shifted weight is 2109700, stored as 32, 49, 4. With a fixed width per character, a text
        // that begins another sorts before it.
        key[3 * i] = (unsigned char)(v >> 16);
        key[3 * i + 1] = (unsigned char)(v >> 8);
        key[3 * i + 2] = (unsigned char)v;
    }
}

std::string PolishSortKey(const wxString& text)
{
    std::string key;
    AppendPolishSortKey(text, key);
    return key;
}

// Ignores case: "Ala" and "ALA" compare equal. The first differing character decides by weight, so
// l (9714) comes before U+0142 (9715) and that before m (9716); if none differs, the shorter text
// comes first.
int PolishStrCompare(const wxString& a, const wxString& b)
{
    const wchar_t* pa = a.wx_str();
    const wchar_t* pb = b.wx_str();
    const size_t na = a.length();
    const size_t nb = b.length();
    const size_t n = std::min(na, nb);
    for (size_t i = 0; i < n; ++i)
    {
        if (pa[i] == pb[i])
            continue;
        const wchar_t ca = SZK_LOCAL::TextHelpersLower(pa[i]);
        const wchar_t cb = SZK_LOCAL::TextHelpersLower(pb[i]);
        if (ca == cb)
            continue;
        const int wa = PolishCharWeight(ca);
        const int wb = PolishCharWeight(cb);
        if (wa != wb)
            return wa < wb ? -1 : 1;
        return ca < cb ? -1 : 1; // not reached: every character has its own weight
    }
    if (na == nb)
        return 0;
    return na < nb ? -1 : 1;
}

// Returns the text only if the bytes are valid UTF-8 and each character has a windows-1250 code.
// An empty result can therefore mean empty input or a refusal.
wxString Utf8ToLocal(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    wxMBConvStrictUTF8 utf8;
    const wxString text(bytes.data(), utf8, bytes.size());
    if (text.empty())
        return wxString();
    for (wxUniChar c : text)
        if (SZK_LOCAL::ByteOf(wchar_t(c.GetValue())) < 0)
            return wxString();
    return text;
}

wxString Utf8ToLocal(const char* bytes)
{
    return Utf8ToLocal(std::string(bytes ? bytes : ""));
}

wxString Utf8ToLocal(const wxString& text)
{
    // For text whose UTF-8 bytes were read as windows-1250: the conversion restores the bytes,
    // which are then decoded properly. U+00C4 followed by U+2026 becomes bytes C4 85 and so
    // U+0105.
    return Utf8ToLocal(ToWindows1250(text));
}

std::string ToWindows1250(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    for (wxUniChar c : text)
    {
        const int b = SZK_LOCAL::ByteOf(wchar_t(c.GetValue()));
        // One byte per character, so lengths match; a character without a code becomes a question
        // mark and cannot be recovered.
        out += b < 0 ? '?' : char(b);
    }
    return out;
}

wxString FromWindows1250(const std::string& bytes)
{
    const SZK_LOCAL::TextHelpersCodePage& cp = SZK_LOCAL::TextHelpersCp();
    std::wstring out;
    out.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = cp.toChar[(unsigned char)bytes[i]];
    return wxString(out);
}

wxString Base64Encode(const void* data, size_t length)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
    std::string out;
    // Four characters for every three bytes begun: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3)
    {
        const unsigned v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
        out += SZK_LOCAL::TextHelpersBase64Alphabet[(v >> 18) & 63];
        out += SZK_LOCAL::TextHelpersBase64Alphabet[(v >> 12) & 63];
        out += SZK_LOCAL::TextHelpersBase64Alphabet[(v >> 6) & 63];
        out += SZK_LOCAL::TextHelpersBase64Alphabet[v & 63];
    }
    if (i < length)
    {
        // One or two bytes are left. The missing bits are taken as 0 and padding fills the group:
        // the byte "A" gives "QQ==" and "AB" gives "QUI=".
        const bool two = i + 1 < length;
        const unsigned v = (p[i] << 16) | (two ? (p[i + 1] << 8) : 0);
        out += SZK_LOCAL::TextHelpersBase64Alphabet[(v >> 18) & 63];
        out += SZK_LOCAL::TextHelpersBase64Alphabet[(v >> 12) & 63];
        out += two ? SZK_LOCAL::TextHelpersBase64Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return wxString::FromAscii(out.c_str());
}

wxString Base64Encode(const std::string& bytes)
{
    return Base64Encode(bytes.data(), bytes.size());
}

std::string Base64Decode(const wxString& text)
{
    std::string out;
    out.reserve(text.length() / 4 * 3 + 3);
    unsigned group = 0;
    int count = 0;
    bool endedAtPad = false;
    // Straight over the characters: a scan's text runs to megabytes.
    const wxStringCharType* chars = text.wx_str();
    const size_t length = text.length();
    for (size_t at = 0; at < length; ++at)
    {
        wchar_t c = wchar_t(chars[at]);
        // Decoding ends at the first padding character; whatever follows is ignored.
        if (c == '=')
        {
            endedAtPad = true;
            break;
        }
        // A blank is read as a plus and so carries data; line breaks and other characters outside
        // the alphabet are skipped further down.
        if (c == ' ')
            c = '+';
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else
            continue;
        // Collects six bits per character; after four of them the 24 bits are written as three
        // bytes.
        group = (group << 6) | unsigned(v);
        if (++count == 4)
        {
            const char three[] = {char((group >> 16) & 0xFF), char((group >> 8) & 0xFF), char(group & 0xFF)};
            out.append(three, 3);
            group = 0;
            count = 0;
        }
    }
    // A single leftover character holds six bits, too few for a byte. With padding behind it the
    // whole result is given up; without padding the complete groups are returned.
    if (count == 1)
        return endedAtPad ? std::string() : out;
    // Two characters hold 12 bits, of which the upper 8 count: "QQ" gives 1040, and 1040 >> 4 is
    // 65, the letter A. Three characters hold 18 bits and yield two bytes.
    if (count == 2)
        out += char((group >> 4) & 0xFF);
    else if (count == 3)
    {
        out += char((group >> 10) & 0xFF);
        out += char((group >> 2) & 0xFF);
    }
    return out;
}

// Returns the file's bytes unconverted. An empty string stands for an empty file as well as for
// one that was refused; only the logged error tells them apart.
std::string ReadFileToString(const wxString& path)
{
    // A regular file only, opened without waiting (a FIFO or a device swapped
    // in is refused once opened), and never more than the program can hold.
    constexpr std::size_t kMostBytes = 256u << 20;
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st
    {
    };
    // The checks ask the open descriptor rather than the path, so they apply to the very file that
    // is read.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::size_t(st.st_size) > kMostBytes)
    {
        if (fd >= 0)
            ::close(fd);
        wxLogError(_(L"Nie można otworzyć pliku %s"), path);
        return std::string();
    }
    std::string out;
    char buf[65536];
    for (;;)
    {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A read interrupted by a signal is repeated instead of being taken for the end of the
        // file.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buf, size_t(n));
        // Checked again while reading because the file may grow after its size was taken.
        if (out.size() > kMostBytes)
        {
            out.clear();
            wxLogError(_(L"Nie można otworzyć pliku %s"), path);
            break;
        }
    }
    ::close(fd);
    return out;
}

bool WriteStringToFile(const wxString& path, const std::string& bytes)
{
    wxFile file;
    // The second argument allows an existing file to be overwritten; its former content is gone
    // even if the write then fails.
    if (!file.Create(path, true))
        return false;
    return file.Write(bytes.data(), bytes.size()) == bytes.size();
}

bool WriteStringToFile(const wxString& path, const wxString& text)
{
    // Text is stored as windows-1250, so characters outside it become question marks; the
    // overloads taking bytes write them as they are.
    return WriteStringToFile(path, ToWindows1250(text));
}

bool WriteStringToFile(const wxString& path, const char* bytes)
{
    return WriteStringToFile(path, std::string(bytes ? bytes : ""));
}
} // namespace szk
