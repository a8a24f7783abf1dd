/*
 * Turns the text of a bank statement into its credit entries and checks on the way that the sums
 * of each statement agree. The text is first cut into tagged fields that keep their line numbers;
 * DecodeMt940 then walks these once as a small state machine, holding the account, number and
 * running balance of the current statement, and hands entries to ParseEntry and the details after
 * them to Details. Order matters: a statement must be opened, then given an opening balance,
 * before an entry may come. The first fault throws Mt940Error, so a caller gets the credits of the
 * whole text or none.
 */
#include "finance/Mt940.h"

#include <chrono>
#include <cstdio>
#include <optional>

namespace szk::engine
{
namespace
{
namespace SZK_LOCAL
{
struct Field
{
    std::string tag;
    std::string value; // lines joined by "\n"
    // Line of the tag itself, counted from 1; faults in the continuation lines are reported at it
    // too.
    int line = 0;
};

// Plain ASCII comparison: no locale plays a part, and an accented letter whose char value is
// negative is simply no digit, where std::isdigit would need an unsigned value.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Strips spaces and tabs at both ends but leaves line breaks; a text of nothing else comes back
// empty.
std::string Trim(std::string_view text)
{
    const auto b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    const auto e = text.find_last_not_of(" \t");
    return std::string(text.substr(b, e - b + 1));
}

// The text's lines: LF, CR LF and CR end one.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF is one line end. Without this skip it would yield an additional empty line and
        // shift the line numbers in later errors.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line end still counts, while a text that ends in one gets no empty
    // line after it.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// ":TAG:" at the start of a line: the tag, else empty.
std::string TagOf(std::string_view line, std::size_t& valueAt)
{
    if (line.size() < 4 || line[0] != ':')
        return {};
    std::size_t i = 1;
    while (i < line.size() && i <= 4 && (IsDigit(line[i]) || IsUpper(line[i])))
        ++i;
    // i must stand at the closing colon: 3 for ":20:", 4 for ":60F:". The scan stops after four
    // characters, so a longer word finds no colon here and the line counts as ordinary text.
    // valueAt is set only when a tag is found.
    if (i < 3 || i >= line.size() || line[i] != ':' || !IsDigit(line[1]) || !IsDigit(line[2]))
        return {};
    valueAt = i + 1;
    return std::string(line.substr(1, i - 1));
}

// The fields of the text; envelope lines ("{1:...}{4:", "-}") end a block.
std::vector<Field> Fields(std::string_view text)
{
    std::vector<Field> fields;
    bool open = false;
    int number = 0;
    for (std::string_view line : Lines(text))
    {
        ++number;
        // An envelope line closes the current field, so text after it is not added to the value
        // before it. What follows "{4:" on the same line is read as the body: "{4::20:X" goes on
        // as ":20:X".
        if (!line.empty() && line[0] == '{')
        {
            open = false;
            const auto body = line.find("{4:");
            if (body == std::string_view::npos)
                continue;
            line = line.substr(body + 3);
            if (line.empty())
                continue;
        }
        const std::string trimmed = Trim(line);
        if (trimmed == "-}" || trimmed == "-" || trimmed == "}")
        {
            open = false;
            continue;
        }
        std::size_t at = 0;
        std::string tag = TagOf(line, at);
        // Untagged text continues the field before it, which is how a ":86:" gets its several
        // lines. With no open field, at the start or after an end mark, it is an error rather than
        // dropped; blank lines are passed over in both cases.
        if (!tag.empty())
        {
            fields.push_back({tag, std::string(line.substr(at)), number});
            open = true;
        }
        else if (open && !trimmed.empty())
            fields.back().value += "\n" + std::string(line);
        else if (!trimmed.empty())
            throw Mt940Error(number, "oczekiwano pola wyciągu (\":20:\")");
    }
    return fields;
}

// The ISO day of a year counted from 2000, or nullopt when the calendar lacks it: 24, 2, 29 gives
// "2024-02-29" but 23, 2, 29 gives nothing. yy may be -1 when ParseEntry steps back over a year
// end, which makes 1999.
std::optional<std::string> Day(int yy, int month, int day)
{
    const int year = 2000 + yy;
    const std::chrono::year_month_day ymd{std::chrono::year(year),
                                          std::chrono::month(static_cast<unsigned>(month)),
                                          std::chrono::day(static_cast<unsigned>(day))};
    if (!ymd.ok())
        return std::nullopt;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return std::string(buf);
}

// Checks neither bounds nor characters: callers must have tested the same span with DigitsAt. They
// take two digits at a time, so int cannot overflow.
int Number(std::string_view text, std::size_t at, std::size_t count)
{
    int n = 0;
    for (std::size_t i = at; i < at + count; ++i)
        n = n * 10 + (text[i] - '0');
    return n;
}

// A span that runs past the end is false, so this is the bounds check for Number as well.
bool DigitsAt(std::string_view text, std::size_t at, std::size_t count)
{
    if (at + count > text.size())
        return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (!IsDigit(text[i]))
            return false;
    return true;
}

// An amount with a decimal comma ("1500,00", "12,5", "7,") from at; at moves past it.
Grosze Amount(std::string_view text, std::size_t& at, int line)
{
    const std::size_t start = at;
    // Stops at the first character that is no digit or comma: in "1500,00NTRF" at ends on the N,
    // where ParseEntry reads on.
    while (at < text.size() && (IsDigit(text[at]) || text[at] == ','))
        ++at;
    const std::string_view digits = text.substr(start, at - start);
    const auto comma = digits.find(',');
    // Asks for a leading digit, exactly one comma and at most two decimals. A dot straight after
    // is refused, so "1,50.00" is not taken as 1,50 with something left behind.
    const bool sound = !digits.empty() && IsDigit(digits[0]) && comma != std::string_view::npos &&
                       digits.find(',', comma + 1) == std::string_view::npos &&
                       digits.size() - comma - 1 <= 2 && !(at < text.size() && text[at] == '.');
    // The quoted text runs one character past the amount, so the character that stopped the scan
    // can be seen in the message.
    if (!sound)
        throw Mt940Error(line,
                         "niepoprawna kwota \"" + std::string(text.substr(start, at - start + 1)) + "\"");
    std::string plain(digits);
    // A bare comma at the end is allowed, so "7," is completed to "7,0" before it is parsed.
    const std::optional<Grosze> value = ParseMoney(plain.back() == ',' ? plain + "0" : plain);
    if (!value)
        throw Mt940Error(line, "niepoprawna kwota \"" + plain + "\"");
    return *value;
}

// ":60F:"/":62F:" C|D, YYMMDD, currency, amount: the signed balance.
Grosze Balance(const Field& f)
{
    const std::string v = Trim(f.value.substr(0, f.value.find('\n')));
    // Eleven characters are the mark, six date digits, three currency letters and at least one of
    // the amount; the length is tested first so that the indexes below exist. The currency is
    // checked for its form only and is not compared with that of other balances.
    if (v.size() < 11 || (v[0] != 'C' && v[0] != 'D') || !DigitsAt(v, 1, 6) || !IsUpper(v[7]) ||
        !IsUpper(v[8]) || !IsUpper(v[9]))
        throw Mt940Error(f.line, "niepoprawne saldo w polu :" + f.tag + ":");
    // The date must exist in the calendar but is not kept.
    if (!Day(Number(v, 1, 2), Number(v, 3, 2), Number(v, 5, 2)))
        throw Mt940Error(f.line, "niepoprawna data w polu :" + f.tag + ":");
    std::size_t at = 10;
    const Grosze amount = Amount(v, at, f.line);
    if (at != v.size())
        throw Mt940Error(f.line, "niepoprawne saldo w polu :" + f.tag + ":");
    // "D240131PLN1500,00" has its amount at index 10 and comes back as minus 1500,00.
    return v[0] == 'D' ? -amount : amount;
}

// One parsed ":61:". The amount carries no sign of its own; effect times amount is what the entry
// does to the balance.
struct Entry
{
    std::string day;
    Grosze amount = 0;
    int effect = 0; // +1 credit, -1 debit (reversals count as their opposite)
    // Set for a plain C only. A reversed debit (RD) also has effect +1 but stays false here, so it
    // moves the balance without being given back as a credit.
    bool credit = false;
    std::string reference;
};

// ":61:" value date, [entry date MMDD], C|D|RC|RD, [funds code], amount,
// transaction type, reference [//bank reference].
Entry ParseEntry(const Field& f)
{
    const std::string v = Trim(f.value.substr(0, f.value.find('\n')));
    if (!DigitsAt(v, 0, 6))
        throw Mt940Error(f.line, "niepoprawna data operacji w polu :61:");
    const int yy = Number(v, 0, 2), month = Number(v, 2, 2);
    std::optional<std::string> day = Day(yy, month, Number(v, 4, 2));
    if (!day)
        throw Mt940Error(f.line, "niepoprawna data operacji w polu :61:");
    std::size_t at = 6;
    // The mark that follows the value date is a letter, so four digits here can only be the
    // optional entry date. When present it replaces the value date as the day of the entry.
    if (DigitsAt(v, 6, 4))
    {
        const int entryMonth = Number(v, 6, 2);
        // The entry date has no year and takes that of the value date, moved by one across New
        // Year: value 240102 with entry 1229 gives 2023-12-29, value 231229 with entry 0102 gives
        // 2024-01-02.
        const int entryYear = entryMonth == 12 && month == 1   ? yy - 1
                              : entryMonth == 1 && month == 12 ? yy + 1
                                                               : yy;
        day = Day(entryYear, entryMonth, Number(v, 8, 2));
        if (!day)
            throw Mt940Error(f.line, "niepoprawna data księgowania w polu :61:");
        at = 10;
    }
    Entry e;
    e.day = *day;
    // at is 6 or 10 and DigitsAt has proved that many characters, so compare cannot start past the
    // end, where it would throw std::out_of_range.
    if (v.compare(at, 2, "RC") == 0 || v.compare(at, 2, "RD") == 0)
    {
        e.effect = v[at + 1] == 'C' ? -1 : 1;
        at += 2;
    }
    else if (at < v.size() && (v[at] == 'C' || v[at] == 'D'))
    {
        e.credit = v[at] == 'C';
        e.effect = e.credit ? 1 : -1;
        ++at;
    }
    else
        throw Mt940Error(f.line, "brak znaku uznania lub obciążenia w polu :61:");
    // One letter directly before a digit is the funds code: in "CR1500,00" the C is the mark and
    // the R is skipped. Anything else is left for Amount to refuse.
    if (at + 1 < v.size() && IsUpper(v[at]) && IsDigit(v[at + 1]))
        ++at;
    e.amount = Amount(v, at, f.line);
    if (at + 4 > v.size())
        throw Mt940Error(f.line, "brak rodzaju operacji w polu :61:");
    // The four characters of the type, such as "NTRF", must be there but are not interpreted; the
    // rest of the line is the reference, "//" included.
    at += 4;
    e.reference = Trim(v.substr(at));
    return e;
}

void Details(const Field& f, Mt940Credit& credit)
{
    const std::string v = Trim(f.value);
    constexpr std::string_view separators = "~<^+";
    char separator = 0;
    // The separator is recognised by its place: after a three-digit code ("020~20Czesne") or
    // first, before two digits ("~20Czesne"). Only the one found splits the text; the others stay
    // ordinary characters. With neither form the whole value is free text and becomes the title.
    if (v.size() > 3 && DigitsAt(v, 0, 3) && separators.find(v[3]) != std::string_view::npos)
        separator = v[3];
    else if (v.size() > 2 && separators.find(v[0]) != std::string_view::npos && DigitsAt(v, 1, 2))
        separator = v[0];
    if (separator == 0)
    {
        std::string title;
        for (std::string_view part : Lines(v))
        {
            const std::string piece = Trim(part);
            if (!piece.empty())
                title += (title.empty() ? "" : " ") + piece;
        }
        credit.title = title;
        return;
    }
    // A subfield may run over a line end, so lines are joined without a space and a word cut there
    // comes out whole.
    std::string joined;
    for (char c : v)
        if (c != '\n')
            joined += c;
    std::string sub[100];
    std::size_t start = joined.find(separator);
    while (start != std::string::npos)
    {
        const std::size_t end = joined.find(separator, start + 1);
        const std::string_view piece = std::string_view(joined).substr(
            start + 1, (end == std::string::npos ? joined.size() : end) - start - 1);
        // Pieces with the same number are appended to each other, and a piece that does not start
        // with two digits is dropped. Two digits cannot exceed 99, the last index of sub.
        if (DigitsAt(piece, 0, 2))
            sub[Number(piece, 0, 2)] += piece.substr(2);
        start = end;
    }
    // Joined without a space, since a title may be cut anywhere between two subfields:
    // "~20Czes~21ne" gives "Czesne".
    for (int i = 20; i <= 26; ++i)
        credit.title += sub[i];
    credit.title = Trim(credit.title);
    // The counterparty: its name in 32-33 (else 27), its address in 62-63,
    // the subfields Polish banks give it; without them what follows the
    // name up to 29, and 60.
    const std::string named = Trim(sub[32] + sub[33]);
    int from = 27;
    if (named.empty())
    {
        credit.senderName = Trim(sub[27]);
        from = 28;
    }
    else
        credit.senderName = named;
    const auto add = [&credit](const std::string& part)
    {
        const std::string piece = Trim(part);
        if (!piece.empty())
            credit.senderAddress += (credit.senderAddress.empty() ? "" : " ") + piece;
    };
    if (!Trim(sub[62] + sub[63]).empty())
    {
        add(sub[62]);
        add(sub[63]);
        return;
    }
    for (int i = from; i <= 29; ++i)
        add(sub[i]);
    add(sub[60]);
}
} // namespace SZK_LOCAL
} // namespace

Mt940Error::Mt940Error(int line, const std::string& what)
    : std::runtime_error("linia " + std::to_string(line) + ": " + what), line_(line)
{
}

// The ordinal keeps apart two entries of one statement that agree in everything else. Title,
// sender and line are left out, so the key of an entry does not change when the lines around it
// move.
std::string Mt940Credit::key() const
{
    return account + "|" + statement + "|" + day + "|" + MoneyToText(amount) + "|" + reference + "|" +
           std::to_string(ordinal);
}

std::vector<Mt940Credit> DecodeMt940(std::string_view text)
{
    using SZK_LOCAL::Field;
    std::vector<Mt940Credit> credits;
    const std::vector<Field> fields = SZK_LOCAL::Fields(text);
    // inStatement holds from ":20:" to the closing balance, opened from the opening balance on.
    // trailer means that a closing balance has been read, after which ":64:", ":65:" and ":86:"
    // may still follow.
    bool inStatement = false, trailer = false, opened = false;
    int startLine = 0, ordinal = 0;
    std::string account, number;
    Grosze balance = 0;
    Mt940Credit* last = nullptr; // the credit a following ":86:" describes
    bool lastWasEntry = false;
    int statements = 0;
    for (const Field& f : fields)
    {
        const bool entry = f.tag == "61";
        if (f.tag == "20")
        {
            if (inStatement)
                throw Mt940Error(f.line, "wyciąg rozpoczęty w linii " + std::to_string(startLine) +
                                             " nie ma salda końcowego (:62F:)");
            inStatement = true;
            trailer = opened = false;
            startLine = f.line;
            ordinal = 0;
            account.clear();
            number.clear();
            balance = 0;
            ++statements;
        }
        else if (!inStatement)
        {
            if (!trailer || (f.tag != "64" && f.tag != "65" && f.tag != "86"))
                throw Mt940Error(f.line, "pole :" + f.tag + ": poza wyciągiem (brak pola :20:)");
        }
        else if (f.tag == "25")
            account = SZK_LOCAL::Trim(f.value);
        else if (f.tag == "28C" || f.tag == "28")
            number = SZK_LOCAL::Trim(f.value);
        else if (f.tag == "60F" || f.tag == "60M")
        {
            balance = SZK_LOCAL::Balance(f);
            opened = true;
        }
        else if (entry)
        {
            if (!opened)
                throw Mt940Error(f.line, "operacja przed saldem otwarcia (:60F:)");
            const SZK_LOCAL::Entry e = SZK_LOCAL::ParseEntry(f);
            // Debits and reversals count here although they are not returned; without them the
            // closing balance could not be checked. They take an ordinal too.
            balance += e.effect * e.amount;
            ++ordinal;
            // A push_back may move the elements of credits, so the old pointer is dropped at each
            // entry and taken anew after the push. It stays null for a debit or reversal, whose
            // ":86:" is then ignored.
            last = nullptr;
            if (e.credit)
            {
                Mt940Credit c;
                c.account = account;
                c.statement = number;
                c.day = e.day;
                c.amount = e.amount;
                c.reference = e.reference;
                c.ordinal = ordinal;
                c.line = f.line;
                credits.push_back(std::move(c));
                last = &credits.back();
            }
        }
        else if (f.tag == "86")
        {
            // Only a ":86:" directly after its ":61:" describes the entry; a second one, or one
            // after a balance, is passed over.
            if (lastWasEntry && last)
                SZK_LOCAL::Details(f, *last);
        }
        else if (f.tag == "62F" || f.tag == "62M")
        {
            if (!opened)
                throw Mt940Error(f.line,
                                 "brak salda otwarcia (:60F:) wyciągu z linii " + std::to_string(startLine));
            const Grosze closing = SZK_LOCAL::Balance(f);
            // Whole grosze allow an exact comparison: an opening 1000,00 with C 200,00 and D 50,00
            // must close at 1150,00.
            if (closing != balance)
                throw Mt940Error(f.line, "saldo końcowe " + MoneyForReader(closing) +
                                             " nie zgadza się z saldem otwarcia i operacjami (" +
                                             MoneyForReader(balance) + ")");
            inStatement = false;
            trailer = true;
        }
        lastWasEntry = entry;
    }
    if (inStatement)
    {
        // The text ran out inside a statement, so its last line is the one named.
        const int end = int(SZK_LOCAL::Lines(text).size());
        throw Mt940Error(end, "plik urywa się: wyciąg rozpoczęty w linii " + std::to_string(startLine) +
                                  " nie ma salda końcowego (:62F:)");
    }
    if (statements == 0)
        throw Mt940Error(1, "plik nie zawiera wyciągu (brak pola :20:)");
    return credits;
}
} // namespace szk::engine
