// The read-only view of a command element.
#include "core/CommandOutline.h"
#include "core/EngineCore.h"
#include "core/PugiPointers.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace szk::engine
{

namespace
{

// Turns the mark that stands for the end of a CDATA section back into the real one: "a<-CEND->b"
// gives "a]]>b". The search goes on behind the three inserted characters, here at position 4.
std::string DecodeCdataEnd(std::string text)
{
    static constexpr std::string_view kMark = "<-CEND->";
    std::size_t pos = 0;
    while ((pos = text.find(kMark, pos)) != std::string::npos)
    {
        text.replace(pos, kMark.size(), "]]>");
        pos += 3;
    }
    return text;
}

pugi::xml_attribute FindAttr(pugi::xml_node node, std::string_view name)
{
    for (pugi::xml_attribute a = node.first_attribute(); Present(a); a = a.next_attribute())
    {
        if (NameIs(a.name(), name))
            return a;
    }
    return {};
}

} // namespace

// Lenient reading: leading blanks and one sign are taken, then digits up to the first other
// character, so " -12abc" gives -12. Text without a digit there gives def.
std::int64_t TextToInt(std::string_view text, std::int64_t def)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
    {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return def;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        // Stops once value * 10 + 9 might no longer fit in 64 bits; the digits read so far stand.
        if (value > (INT64_MAX - 9) / 10)
            break;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// Accepts the text only as a whole: "12a", a blank text and a lone sign fail, and out then stays
// untouched. Eighteen digits are the limit because the largest such number, 10^18 - 1, fits in 64
// bits without an overflow check.
bool ParseStrictInteger(std::string_view text, std::int64_t& out)
{
    // Plain digits, as nearly every value comes.
    if (!text.empty() && text.size() <= 18)
    {
        std::int64_t value = 0;
        std::size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            value = value * 10 + (text[i] - '0');
        if (i == text.size())
        {
            out = value;
            return true;
        }
    }
    std::size_t b = text.find_first_not_of(" \t");
    std::size_t e = text.find_last_not_of(" \t");
    if (b == std::string_view::npos)
        return false;
    text = text.substr(b, e - b + 1);
    bool negative = false;
    if (text[0] == '-' || text[0] == '+')
    {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 18)
        return false;
    std::int64_t value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    out = negative ? -value : value;
    return true;
}

// Takes one point or comma as the separator, with a digit behind it: "1,5" gives 1.5 and ",5"
// gives 0.5, while "5," and "1,5,0" fail. More than 30 digits fail too, and out is set only on
// success.
bool ParseStrictDecimal(std::string_view text, double& out)
{
    std::size_t b = text.find_first_not_of(" \t");
    std::size_t e = text.find_last_not_of(" \t");
    if (b == std::string_view::npos)
        return false;
    std::string t(text.substr(b, e - b + 1));
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    std::size_t digits = 0, separators = 0;
    for (std::size_t j = i; j < t.size(); ++j)
    {
        if (t[j] >= '0' && t[j] <= '9')
            ++digits;
        else if ((t[j] == '.' || t[j] == ',') && separators == 0 && j + 1 < t.size())
        {
            t[j] = '.';
            ++separators;
        }
        else
            return false;
    }
    if (digits == 0 || digits > 30)
        return false;
    out = std::strtod(t.c_str(), nullptr);
    return true;
}

namespace
{

// Changes a to z alone, whatever the locale, so the bytes of UTF-8 letters stay intact and the
// length never changes.
char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace

std::string CanonicalName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        c = AsciiUpper(c);
    return out;
}

std::string_view Request::name() const
{
    return Present(node_) ? std::string_view(node_.name()) : std::string_view();
}

bool Request::has(std::string_view attr) const
{
    return bool(FindAttr(node_, attr));
}

std::string Request::attr(std::string_view attr, std::string_view def) const
{
    pugi::xml_attribute a = FindAttr(node_, attr);
    return a ? std::string(a.value()) : std::string(def);
}

std::int64_t Request::attrInt(std::string_view attr, std::int64_t def) const
{
    pugi::xml_attribute a = FindAttr(node_, attr);
    if (!a)
        return def;
    // Record ids are read strictly: ID_X="12a" throws, where another name would give 12. A blank
    // id has no value here and ends up as def.
    if (std::optional<std::int64_t> id = RecordIdValue(attr, a.value()))
        return *id;
    return TextToInt(a.value(), def);
}

// ID itself or ID_ with at least one character behind it, in either letter case; "ID_" alone and
// "IDX" do not count.
bool IsRecordIdName(std::string_view name)
{
    auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    if (name.size() == 2)
        return upper(name[0]) == 'I' && upper(name[1]) == 'D';
    return name.size() > 3 && upper(name[0]) == 'I' && upper(name[1]) == 'D' && name[2] == '_';
}

// Empty for other names and for blank text, so the caller picks its own default; a filled id that
// is not an integer throws instead of being cut short.
std::optional<std::int64_t> RecordIdValue(std::string_view name, std::string_view text)
{
    if (!IsRecordIdName(name) || text.find_first_not_of(" \t") == std::string_view::npos)
        return std::nullopt;
    std::int64_t id = 0;
    if (!ParseStrictInteger(text, id))
        throw EngineError("Niepoprawny identyfikator rekordu w atrybucie " + std::string(name) +
                          ": dozwolone są tylko cyfry");
    return id;
}

double Request::attrDouble(std::string_view attr, double def) const
{
    pugi::xml_attribute a = FindAttr(node_, attr);
    if (!a)
        return def;
    std::string text = a.value();
    for (char& c : text)
    {
        if (c == ',')
            c = '.';
    }
    // strtod reads the longest number at the start, so "1,5 m" gives 1.5; def is returned only
    // when nothing could be read.
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? def : v;
}

std::string Request::action() const
{
    // Commands whose TYP is their action, never a value.
    static constexpr std::string_view kActionByTyp[] = {"PROGRAM_ZEWN"};
    const std::string_view own = name();
    bool typIsAction = false;
    for (std::string_view c : kActionByTyp)
        typIsAction = typIsAction || (own.size() == c.size() &&
                                      std::equal(own.begin(), own.end(), c.begin(),
                                                 [](char a, char b) { return AsciiUpper(a) == b; }));
    // The first attribute of each name, found in one walk: TYP_AKCJI,
    // AKCJA, TYP (nullptr: not given).
    constexpr std::size_t kTypAkcji = 0, kAkcja = 1, kTyp = 2;
    const char* given[3] = {};
    EachAttribute(node_,
                  [&given](const char* attrName, const auto& value)
                  {
                      if (attrName[0] == 'T')
                      {
                          if (!given[kTyp] && NameIs(attrName, "TYP"))
                              given[kTyp] = value();
                          else if (!given[kTypAkcji] && NameIs(attrName, "TYP_AKCJI"))
                              given[kTypAkcji] = value();
                      }
                      else if (attrName[0] == 'A' && !given[kAkcja] && NameIs(attrName, "AKCJA"))
                          given[kAkcja] = value();
                      return true;
                  });
    std::string action;
    bool seen = false;
    // Goes by index, so TYP_AKCJI comes before AKCJA and both before TYP. TYP_AKCJI="dodaj" with
    // AKCJA="DODAJ" gives "DODAJ"; with AKCJA="USUN" it throws.
    for (std::size_t k = 0; k < std::size(given); ++k)
    {
        // Elsewhere TYP beside an action attribute is a value.
        if (k == kTyp && seen && !typIsAction)
            break;
        if (!given[k])
            continue;
        const std::string_view spelled = given[k];
        // An empty attribute counts as not given, except for a command whose TYP is its action:
        // there TYP_AKCJI="" beside AKCJA="X" is a conflict and throws.
        if (spelled.empty() && !typIsAction)
            continue;
        if (seen)
        {
            // The same action in any letter case.
            if (spelled.size() != action.size() ||
                !std::equal(spelled.begin(), spelled.end(), action.begin(),
                            [](char a, char b) { return AsciiUpper(a) == b; }))
                throw EngineError("Niepoprawny format polecenia: atrybuty akcji polecenia " +
                                  std::string(own) + " nie są zgodne");
            continue;
        }
        // Kept in upper case, as the registry compares it byte for byte and the check above
        // changes the case of one side only.
        action = CanonicalName(spelled);
        seen = true;
    }
    return action;
}

bool XmlCharAllowed(std::uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

namespace
{

// Whether none of the sixteen bytes is below 0x20, 0xED or 0xEF (with eight
// bytes at a time: above 0xDF).
bool PlainBlock(const unsigned char* p)
{
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // SSE2 has no unsigned byte comparison: the minimum with 0x1F equals the byte exactly when it
    // is 0x1F or less.
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v);
    // Setting bit 1 makes 0xED into 0xEF and leaves 0xEF as it is, while 0xEC and 0xEE become
    // 0xEE, so one comparison finds both lead bytes.
    const __m128i lead = _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(2)), _mm_set1_epi8(char(0xEF)));
    return _mm_movemask_epi8(_mm_or_si128(low, lead)) == 0;
#else
    // Subtracting 0x20 sets the top bit of bytes below it, and the shifts keep that bit only where
    // the top three are set. A borrow may also mark a neighbour, which merely sends the block to
    // the byte loop.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    std::uint64_t w[2];
    std::memcpy(w, p, 16);
    for (const std::uint64_t x : w)
        if (((((x - 0x20 * kOnes) & ~x) | (x & (x << 1) & (x << 2))) & kHighs) != 0)
            return false;
    return true;
#endif
}

} // namespace

// Returns a description of the first forbidden character, or an empty string when none is found.
// The scan ends at that character, so returns tells only of carriage returns before it; text is
// expected to be UTF-8.
std::string ForbiddenCharacter(std::string_view text, bool* returns)
{
    if (returns)
        *returns = false;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n)
    {
        // Sixteen bytes at a time; a block with a byte to look at byte by byte.
        if (i + 16 <= n && PlainBlock(p + i))
        {
            i += 16;
            continue;
        }
        // The look-ahead below is bounded by n, not by end, so a sequence that starts in one block
        // and ends in the next is still recognised.
        for (const std::size_t end = std::min(n, i + 16); i < end; ++i)
        {
            const unsigned char c = p[i];
            if (c >= 0x20 && c != 0xED && c != 0xEF)
                continue;
            if (c == '\r' && returns)
                *returns = true;
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return "niedozwolony znak o kodzie " + std::to_string(c);
            // U+D800..U+DFFF (ED A0..BF) and U+FFFE, U+FFFF (EF BF BE..BF).
            if (c == 0xED && i + 1 < n && p[i + 1] >= 0xA0 && p[i + 1] <= 0xBF)
                return "niedozwolony znak zastępczy UTF-16";
            if (c == 0xEF && i + 2 < n && p[i + 1] == 0xBF && p[i + 2] >= 0xBE)
                return "niedozwolony znak U+FFF" + std::string(p[i + 2] == 0xBE ? "E" : "F");
        }
    }
    return {};
}

std::vector<std::pair<std::string, std::string>> Request::attributes() const
{
    std::vector<std::pair<std::string, std::string>> out;
    for (pugi::xml_attribute a = node_.first_attribute(); a; a = a.next_attribute())
        out.emplace_back(a.name(), a.value());
    return out;
}

std::vector<Request> Request::children() const
{
    std::vector<Request> out;
    for (pugi::xml_node c = node_.first_child(); Present(c); c = c.next_sibling())
    {
        if (c.type() == pugi::node_element)
            out.emplace_back(c);
    }
    return out;
}

std::vector<Request> Request::children(std::string_view name) const
{
    std::vector<Request> out;
    for (pugi::xml_node c = node_.first_child(); Present(c); c = c.next_sibling())
    {
        if (c.type() == pugi::node_element && NameIs(c.name(), name))
            out.emplace_back(c);
    }
    return out;
}

// The first match ends the walk; without one the result is an empty Request, which childValue()
// and childList() recognise by valid().
Request Request::child(std::string_view name) const
{
    for (pugi::xml_node c = node_.first_child(); Present(c); c = c.next_sibling())
    {
        if (c.type() == pugi::node_element && NameIs(c.name(), name))
            return Request(c);
    }
    return {};
}

Request Request::firstChild() const
{
    for (pugi::xml_node c = node_.first_child(); Present(c); c = c.next_sibling())
    {
        if (c.type() == pugi::node_element)
            return Request(c);
    }
    return {};
}

// Together with firstChild() it walks the child elements without building the vector that
// children() returns.
Request Request::next() const
{
    for (pugi::xml_node c = node_.next_sibling(); Present(c); c = c.next_sibling())
    {
        if (c.type() == pugi::node_element)
            return Request(c);
    }
    return {};
}

// Joins the direct text and CDATA pieces in order, then restores the end marks. That comes last,
// so a mark split between two pieces is found too.
std::string Request::text() const
{
    std::string out;
    for (pugi::xml_node c = node_.first_child(); Present(c); c = c.next_sibling())
    {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += c.value();
    }
    return DecodeCdataEnd(std::move(out));
}

// An attribute WARTOSC takes precedence over the text, even when empty; def is used only when the
// child is missing, so an empty child gives an empty string.
std::string Request::childValue(std::string_view name, std::string_view def) const
{
    Request c = child(name);
    if (!c.valid())
        return std::string(def);
    if (c.has("WARTOSC"))
        return c.attr("WARTOSC");
    return c.text();
}

// A missing list and one without items both give an empty result. Each item yields one entry,
// possibly empty, so positions match the document's order.
std::vector<std::string> Request::childList(std::string_view list, std::string_view item) const
{
    std::vector<std::string> out;
    Request l = child(list);
    if (!l.valid())
        return out;
    for (const Request& i : l.children(item))
    {
        if (i.has("WARTOSC"))
            out.push_back(i.attr("WARTOSC"));
        else if (i.has("ID"))
            out.push_back(i.attr("ID"));
        else
            out.push_back(i.text());
    }
    return out;
}

} // namespace szk::engine
