/*
 * Turns a header and a line of delimited text into typed column values, and those values into a
 * key that recognises a line seen before. ReadCutDataLine picks the separator from the header,
 * splits both texts, matches the names to the fixed column list and types each field by its
 * column's kind. The first problem ends the reading with a message in the record's refusal, so a
 * caller must look at that before using the values or calling CutDataLineKey. The key is a SHA-256
 * digest of the typed values, not of the raw text.
 */
#include "cutdata/CutDataLine.h"

#include "core/EngineCore.h"
#include "core/HandlerSupport.h"

#include <nettle/sha2.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace szk::engine
{

namespace
{

// Measured in bytes after quotes and outer blanks are removed, so letters that take two bytes
// reach it sooner.
constexpr std::size_t kMaxFieldBytes = 1000;
// Checked on the header alone; the line must then have as many fields as the header.
constexpr std::size_t kMaxFields = 200;

// The result is a view into the caller's text and lives no longer than that text.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The cast to unsigned char is needed because toupper is undefined for a negative char, which
// bytes of non-ASCII letters can be.
std::string Upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Takes exactly `count` digits, with no sign or blank. On failure `out` may hold a part of the
// number, so callers use it only after true.
bool Digits(std::string_view s, std::size_t count, int& out)
{
    if (s.size() != count)
        return false;
    out = 0;
    for (char c : s)
    {
        if (c < '0' || c > '9')
            return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// The month is tested before kDays is indexed with it; swapping those tests would read outside the
// array.
bool ValidDate(int y, int m, int d)
{
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1900 || y > 2999 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1])
        return false;
    // February has 29 days in the table, and this takes the 29th away in common years: 29 February
    // passes in 2000 and 2024 but not in 1900 or 2023.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m != 2 || d <= 28 || leap;
}

// "1 pole", "3 pola", "5 pól", "22 pola".
std::string FieldCount(std::size_t n)
{
    // The last two digits matter because 12 to 14 take the other form: 12 gives "12 pól" although
    // it ends in 2, and so does 112.
    const std::size_t ones = n % 10, tens = n % 100;
    const char* word = n == 1                                               ? " pole"
                       : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? " pola"
                                                                            : " pól";
    return std::to_string(n) + word;
}

} // namespace

// Records point into this one list, and columns are compared by address, so it must not change or
// be copied for lookups. Its order and names also go into CutDataLineKey: changing either gives
// known lines new keys, and they would be stored again.
const std::vector<CutDataColumn>& CutDataColumns()
{
    using K = CutDataKind;
    static const std::vector<CutDataColumn> columns = {
        {"DATE_TIME", K::DateTime, 11},
        {"FILE_NAME", K::Text, 1},
        {"TABLE_INDEX", K::Integer, 3},
        {"MATERIAL", K::Text, 1},
        {"WIDTH", K::Decimal, 7},
        {"REPEAT_", K::Integer, 3},
        {"ORIGINAL_LENGTH", K::Decimal, 7},
        {"ACTUAL_LENGTH", K::Decimal, 7},
        {"START_MODE", K::Text, 1},
        {"STOP_MODE", K::Text, 1},
        {"SLEW_DISTANCE", K::Decimal, 7},
        {"SLEW_TIME", K::Decimal, 7},
        {"CUT_DISTANCE", K::Decimal, 7},
        {"CUT_TIME", K::Decimal, 7},
        {"TOTAL_DISTANCE", K::Decimal, 7},
        {"TOTAL_TIME", K::Decimal, 7},
        {"EPIPS", K::Decimal, 7},
        {"NUM_OPSTOPS", K::Integer, 3},
        {"IDLE_TIME", K::Decimal, 7},
        {"TIME_OPSTOP", K::Decimal, 7},
        {"PAUSE_TIME", K::Decimal, 7},
        {"YIELD", K::Decimal, 7},
        {"USER_ID", K::Text, 1},
    };
    return columns;
}

// Case and outer blanks don't matter. REPEAT and REPEAT_ lead to the same column, so a header with
// both is refused as repeating it.
const CutDataColumn* FindCutDataColumn(std::string_view headerName)
{
    std::string name = Upper(Trim(headerName));
    if (name == "REPEAT")
        name = "REPEAT_";
    for (const CutDataColumn& c : CutDataColumns())
    {
        if (name == c.name)
            return &c;
    }
    return nullptr;
}

// The order is a priority, not a count: "A;B,C" is split at the semicolon. A header with one name
// has no separator and gets the semicolon, so a comma in its lines stays within the field.
char CutDataSeparator(std::string_view header)
{
    for (char c : {';', '\t', ','})
    {
        if (header.find(c) != std::string_view::npos)
            return c;
    }
    return ';';
}

// Returns false for a quote left open or for text after a closing quote, and `fields` then holds
// only the fields before it. An empty line gives one empty field, not none.
bool SplitCutDataLine(std::string_view line, char separator, std::vector<std::string>& fields)
{
    fields.clear();
    // Only line ends are cut here; cutting tabs as well would lose the empty last fields of a
    // tab-separated line.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    std::size_t i = 0;
    for (;;)
    {
        // Skips spaces but not tabs, since a tab may be the separator of an empty field.
        while (i < line.size() && line[i] == ' ')
            ++i;
        std::string field;
        if (i < line.size() && line[i] == '"')
        {
            ++i;
            bool closed = false;
            while (i < line.size())
            {
                if (line[i] == '"')
                {
                    // Two quotes inside a quoted field stand for one: "a""b" is read as a"b. This
                    // must be tested before the quote is taken as the closing one.
                    if (i + 1 < line.size() && line[i + 1] == '"')
                    {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                field += line[i++];
            }
            if (!closed)
                return false;
            while (i < line.size() && line[i] != separator)
            {
                if (line[i] != ' ' && line[i] != '\t')
                    return false;
                ++i;
            }
        }
        else
        {
            std::size_t end = line.find(separator, i);
            if (end == std::string_view::npos)
                end = line.size();
            field = std::string(Trim(line.substr(i, end - i)));
            i = end;
        }
        fields.push_back(std::move(field));
        // Tested before the separator is skipped, so a separator at the very end leads to one more
        // round and an empty last field: "a;" gives "a" and "".
        if (i >= line.size())
            return true;
        ++i; // the separator
    }
}

// Gives "YYYY-MM-DD HH:MM:SS", or nothing for an unreadable date or time. A date alone gets
// midnight, so "06.05.2024" becomes "2024-05-06 00:00:00".
std::optional<std::string> CutDataDateTime(std::string_view text)
{
    text = Trim(text);
    std::string_view date = text, time;
    if (std::size_t at = text.find_first_of(" T"); at != std::string_view::npos)
    {
        date = text.substr(0, at);
        time = Trim(text.substr(at + 1));
    }
    int y = 0, m = 0, d = 0;
    // Both separators must be the same. Once this shape matches, a wrong digit refuses the text
    // without trying the other forms.
    if (date.size() == 10 && (date[4] == '-' || date[4] == '/') && date[7] == date[4])
    {
        if (!Digits(date.substr(0, 4), 4, y) || !Digits(date.substr(5, 2), 2, m) ||
            !Digits(date.substr(8, 2), 2, d))
            return std::nullopt;
    }
    else if (date.size() == 10 && date[2] == '.' && date[5] == '.')
    {
        if (!Digits(date.substr(0, 2), 2, d) || !Digits(date.substr(3, 2), 2, m) ||
            !Digits(date.substr(6, 4), 4, y))
            return std::nullopt;
    }
    else if (const std::optional<std::string> iso = ImportedDayToIso(date); iso && date.size() <= 10)
    {
        // The other forms Polish programs write: D.M.YYYY, DD-MM-YYYY.
        if (!Digits(std::string_view(*iso).substr(0, 4), 4, y) ||
            !Digits(std::string_view(*iso).substr(5, 2), 2, m) ||
            !Digits(std::string_view(*iso).substr(8, 2), 2, d))
            return std::nullopt;
    }
    else
        return std::nullopt;
    if (!ValidDate(y, m, d))
        return std::nullopt;
    int hh = 0, mm = 0, ss = 0;
    if (!time.empty())
    {
        // The length is settled first, so the fixed positions below exist. "07:05" passes with
        // zero seconds; "7:05" is refused.
        if (time.size() != 5 && time.size() != 8)
            return std::nullopt;
        if (time[2] != ':' || !Digits(time.substr(0, 2), 2, hh) || !Digits(time.substr(3, 2), 2, mm))
            return std::nullopt;
        if (time.size() == 8 && (time[5] != ':' || !Digits(time.substr(6, 2), 2, ss)))
            return std::nullopt;
        if (hh > 23 || mm > 59 || ss > 59)
            return std::nullopt;
    }
    // Exactly 19 characters and the closing zero; ValidDate keeps the year to four digits, so
    // nothing is cut off.
    char out[20];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, hh, mm, ss);
    return std::string(out);
}

// Has two kinds of nothing: no result means the text is refused, while an empty CutDataValue is a
// valid missing value, which the import binds as NULL.
std::optional<CutDataValue> TypeCutDataValue(const CutDataColumn& column, std::string_view text)
{
    text = Trim(text);
    // Comes before the test for empty text, so a text column keeps an empty string where a number
    // or date column gets a missing value.
    if (column.kind == CutDataKind::Text)
        return CutDataValue(std::string(text));
    if (text.empty())
        return CutDataValue();
    switch (column.kind)
    {
    case CutDataKind::DateTime:
        if (auto iso = CutDataDateTime(text))
            return CutDataValue(*iso);
        return std::nullopt;
    case CutDataKind::Integer:
    {
        std::int64_t v = 0;
        if (ParseStrictInteger(text, v))
            return CutDataValue(v);
        return std::nullopt;
    }
    case CutDataKind::Decimal:
    {
        double v = 0;
        if (ParseStrictDecimal(text, v))
            return CutDataValue(v);
        return std::nullopt;
    }
    case CutDataKind::Text:
        break;
    }
    return std::nullopt;
}

// On success values[i] belongs to columns[i], in the header's order. After a refusal the two lists
// may be filled in part and differ in length.
CutDataRecord ReadCutDataLine(std::string_view header, std::string_view line)
{
    CutDataRecord record;
    const char separator = CutDataSeparator(header);
    std::vector<std::string> names, fields;
    // A blank header splits into one empty name without an error, hence the separate test for it.
    if (!SplitCutDataLine(header, separator, names) || Trim(header).empty())
    {
        record.refusal = "Niepoprawny nagłówek pliku";
        return record;
    }
    if (names.size() > kMaxFields)
    {
        record.refusal = "Nagłówek ma za dużo pól";
        return record;
    }
    for (const std::string& name : names)
    {
        const CutDataColumn* column = FindCutDataColumn(name);
        if (!column)
        {
            record.refusal = "Nieznana nazwa pola w nagłówku: " + name;
            return record;
        }
        if (std::find(record.columns.begin(), record.columns.end(), column) != record.columns.end())
        {
            record.refusal = "Pole powtórzone w nagłówku: " + name;
            return record;
        }
        record.columns.push_back(column);
    }
    if (!SplitCutDataLine(line, separator, fields))
    {
        record.refusal = "Niezamknięty cudzysłów w linii";
        return record;
    }
    // Makes record.columns[i] valid for every field below. A trailing separator counts: under a
    // header of two names "a;b;" has three fields and is refused.
    if (fields.size() != names.size())
    {
        record.refusal =
            "Linia ma " + FieldCount(fields.size()) + ", nagłówek " + std::to_string(names.size());
        return record;
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        if (fields[i].size() > kMaxFieldBytes)
        {
            record.refusal = std::string("Za długa wartość pola ") + record.columns[i]->name;
            return record;
        }
        auto value = TypeCutDataValue(*record.columns[i], fields[i]);
        if (!value)
        {
            record.refusal =
                std::string("Niepoprawna wartość pola ") + record.columns[i]->name + ": " + fields[i];
            return record;
        }
        record.values.push_back(std::move(*value));
    }
    return record;
}

// Walks the fixed column list rather than the header, so the same values under reordered columns
// give the same key. Since typed values are used, "2024-05-06 07:05" and "06.05.2024 07:05" count
// as equal too. A column missing from the header adds nothing, while one present but empty adds
// its name and "|N", so those two lines get different keys.
std::string CutDataLineKey(const CutDataRecord& record)
{
    std::string canonical;
    for (const CutDataColumn& column : CutDataColumns())
    {
        for (std::size_t i = 0; i < record.columns.size(); ++i)
        {
            if (record.columns[i] != &column)
                continue;
            canonical += column.name;
            std::visit(
                [&](const auto& v)
                {
                    using T = std::decay_t<decltype(v)>;
                    // The letter after the bar keeps kinds apart: the integer 5 gives "|I5", the
                    // text 5 gives "|T1:5". The length before a text stops one containing bars or
                    // line ends from passing for several fields.
                    if constexpr (std::is_same_v<T, std::monostate>)
                        canonical += "|N";
                    else if constexpr (std::is_same_v<T, std::int64_t>)
                        canonical += "|I" + std::to_string(v);
                    else if constexpr (std::is_same_v<T, double>)
                    {
                        char text[40];
                        // Seventeen digits tell any two different doubles apart, and the longest
                        // such number fits well within the buffer.
                        std::snprintf(text, sizeof text, "|D%.17g", v);
                        canonical += text;
                    }
                    else
                        canonical += "|T" + std::to_string(v.size()) + ":" + v;
                },
                record.values[i]);
            canonical += '\n';
        }
    }
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, canonical.size(), reinterpret_cast<const std::uint8_t*>(canonical.data()));
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof digest, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // Each byte gives two digits, high half first, so 0xA7 becomes "a7" and the 32-byte digest a
    // key of 64 characters.
    for (std::uint8_t b : digest)
    {
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
    }
    return hex;
}

} // namespace szk::engine
