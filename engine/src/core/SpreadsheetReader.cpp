/*
 * Turns the first sheet of an .xlsx or .xls file into rows of text views handed to a callback.
 * ReadSpreadsheet picks the format by the first bytes. The zip path streams XML parts through
 * ZipEntry, XmlStream and SheetPass, and reads the sheet twice: once to count, once to deliver.
 * The old format is read by a library in a forked child, whose frames the parent turns back into
 * the same callbacks. In both paths the shape is announced before the first row, and rows go out
 * equally wide, gaps filled with empty cells. Exceeding a limit throws EngineError.
 */
#include "core/SpreadsheetReader.h"

#include "core/EngineCore.h"
#include "core/LibraryLoader.h"
#include "core/ScopeExit.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include <freexl.h>
#include <zip.h>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{

// What the two formats can hold at all.
constexpr std::size_t kXlsxRows = 1048576, kXlsxColumns = 16384;
constexpr std::size_t kXlsRows = 65536, kXlsColumns = 256;
// One tag, comment or CDATA section, and one piece of text held at once.
constexpr std::size_t kMaxToken = 1 << 20;
constexpr std::size_t kReadChunk = 1 << 16;

// The zip library, opened when the first .xlsx file is read.
struct ZipApi
{
    static constexpr const char* kFile = "libzip.so.4";
    static constexpr const char* kDescription = "plików ZIP";
    // The types come from the library's header through decltype alone, which makes no link-time
    // reference. Entries pairs each pointer with the symbol it stands for.
    decltype(&::zip_open) open = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_stat) stat = nullptr;
    decltype(&::zip_fopen) fopen = nullptr;
    decltype(&::zip_fread) fread = nullptr;
    decltype(&::zip_fclose) fclose = nullptr;

    std::vector<LibraryEntryPoint> Entries()
    {
        return {Entry(open, "zip_open"),   Entry(discard, "zip_discard"), Entry(stat, "zip_stat"),
                Entry(fopen, "zip_fopen"), Entry(fread, "zip_fread"),     Entry(fclose, "zip_fclose")};
    }
};

// The old-format spreadsheet library, opened when the first .xls file is read.
struct FreeXlApi
{
    static constexpr const char* kFile = "libfreexl.so.1";
    static constexpr const char* kDescription = "arkuszy XLS";
    decltype(&::freexl_open) open = nullptr;
    decltype(&::freexl_close) close = nullptr;
    decltype(&::freexl_select_active_worksheet) selectWorksheet = nullptr;
    decltype(&::freexl_worksheet_dimensions) dimensions = nullptr;
    decltype(&::freexl_get_cell_value) cellValue = nullptr;

    std::vector<LibraryEntryPoint> Entries()
    {
        return {Entry(open, "freexl_open"), Entry(close, "freexl_close"),
                Entry(selectWorksheet, "freexl_select_active_worksheet"),
                Entry(dimensions, "freexl_worksheet_dimensions"), Entry(cellValue, "freexl_get_cell_value")};
    }
};

std::string Mb(std::size_t bytes)
{
    return std::to_string(bytes >> 20) + " MB";
}

// Refusals travel as exceptions to the caller of ReadSpreadsheet; inside the child of ReadXls they
// are caught and sent on as an Error frame.
[[noreturn]] void Refuse(const std::string& why)
{
    throw EngineError(why);
}

// One entry of the zip, unpacked as it is read: never past its declared size,
// which must be within the limit.
class ZipEntry
{
public:
    // A missing entry is not an error here: file_ stays empty and exists() tells the caller, who
    // decides whether the part is required. The archive must outlive the entry.
    ZipEntry(zip_t* archive, const char* name, const SheetLimits& limits) : file_(nullptr, nullptr)
    {
        const ZipApi& zip = LibraryApi<ZipApi>();
        zip_stat_t info;
        if (zip.stat(archive, name, 0, &info) != 0)
            return;
        // Without a declared size read() would have nothing to measure the unpacked bytes against.
        if (!(info.valid & ZIP_STAT_SIZE))
            Refuse("Plik arkusza jest uszkodzony");
        if (info.size > limits.inflatedBytes)
            Refuse("Część pliku arkusza po rozpakowaniu przekracza limit " + Mb(limits.inflatedBytes));
        declared_ = info.size;
        file_ = {zip.fopen(archive, name, 0), zip.fclose};
        if (!file_)
            Refuse("Plik arkusza jest uszkodzony");
    }
    bool exists() const { return bool(file_); }

    // Up to size bytes; 0 at the end.
    std::size_t read(char* out, std::size_t size)
    {
        // One byte past the declared size is asked for, to see it is not there.
        std::size_t want = std::min<std::size_t>(size, declared_ + 1 - done_);
        if (want == 0)
            Refuse("Część pliku arkusza rozpakowuje się do większego rozmiaru niż zadeklarowany");
        zip_int64_t got = LibraryApi<ZipApi>().fread(file_.get(), out, want);
        if (got < 0)
            Refuse("Plik arkusza jest uszkodzony");
        // With 100 bytes declared and 100 done, one more byte is asked for: getting 0 is the
        // proper end, getting 1 makes done_ 101 and is refused.
        done_ += std::size_t(got);
        if (done_ > declared_)
            Refuse("Część pliku arkusza rozpakowuje się do większego rozmiaru niż zadeklarowany");
        // An end before the declared size means the packed data is cut short, so it is not passed
        // on as a normal end.
        if (got == 0 && done_ < declared_)
            Refuse("Plik arkusza jest uszkodzony");
        return std::size_t(got);
    }

private:
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file_;
    std::size_t declared_ = 0, done_ = 0;
};

// Appends a code point as UTF-8; false for one XML 1.0 forbids.
bool AppendCodePoint(std::string& out, std::uint32_t c)
{
    // The gap from 0xD800 to 0xDFFF leaves out the surrogates, which have no UTF-8 form. Below
    // 0x20 only tab, line feed and carriage return pass.
    bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                   (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    if (!allowed)
        return false;
    if (c < 0x80)
        out += char(c);
    else if (c < 0x800)
    {
        // The upper bits go into the lead byte and six bits into each byte after it: 0x142 gives
        // 0xC5 0x82. The longer forms below work the same way.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    else
    {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return true;
}

// Text with its entities replaced, appended to out.
void AppendDecoded(std::string& out, std::string_view text)
{
    // Each round copies the text before an ampersand and then replaces one entity. "a &lt; b" adds
    // "a ", then the less-than sign, and the last round adds " b".
    while (!text.empty())
    {
        std::size_t amp = text.find('&');
        out.append(text.substr(0, amp));
        if (amp == std::string_view::npos)
            return;
        text.remove_prefix(amp);
        std::size_t semi = text.find(';');
        std::string_view name = text.substr(1, semi == std::string_view::npos ? 0 : semi - 1);
        // An ampersand with no semicolon after it, or with nothing between the two, is kept as a
        // plain character.
        if (semi == std::string_view::npos || name.empty())
        {
            out += '&';
            text.remove_prefix(1);
            continue;
        }
        if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "amp")
            out += '&';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name[0] == '#')
        {
            bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            std::string digits(name.substr(hex ? 2 : 1));
            char* end = nullptr;
            // The number is hexadecimal after an x and decimal otherwise, so "&#x142;" and
            // "&#322;" give the same character.
            unsigned long long code = std::strtoull(digits.c_str(), &end, hex ? 16 : 10);
            // The range is tested before the number is narrowed to 32 bits; an overflowing one
            // comes back from strtoull as its largest value and fails here too.
            if (digits.empty() || *end != '\0' || code > 0x10FFFF ||
                !AppendCodePoint(out, std::uint32_t(code)))
                Refuse("Plik arkusza zawiera znak niedozwolony w tekście");
        }
        else
            out.append(text.substr(0, semi + 1));
        // An entity with a name not listed above has been copied as written, ampersand and
        // semicolon included.
        text.remove_prefix(semi + 1);
    }
}

// The local name of an element ("x:row" -> "row").
std::string_view LocalName(std::string_view name)
{
    // A name without a colon comes back whole. Dropping the prefix lets the readers match elements
    // whichever namespace prefix the file uses.
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// XML read as a stream of start tags, end tags and pieces of text, from
// whatever fills the buffer; no tree, no recursion, the nesting bounded.
class XmlStream
{
public:
    // name() belongs to Start and End, text() to Text. Done comes only when the source is at its
    // end with no element left open.
    enum class Event
    {
        Start,
        End,
        Text,
        Done,
    };

    // source fills the given space and returns the number of bytes it wrote, 0 meaning the end of
    // the data. maxDepth is how many elements may be open at once.
    XmlStream(std::function<std::size_t(char*, std::size_t)> source, std::size_t maxDepth)
        : source_(std::move(source)), maxDepth_(maxDepth)
    {
    }

    // Comments and processing instructions are skipped inside the loop, so a call ends only with
    // an event or an exception. One run of text can arrive as several Text events, which is why
    // the readers append to what they have.
    Event next()
    {
        for (;;)
        {
            // A self-closing element gave Start on the previous call. Its End is made up here,
            // while name() still holds the same name, so the readers need no separate case for it.
            if (pendingEnd_)
            {
                pendingEnd_ = false;
                closeElement();
                return Event::End;
            }
            // Refilled here only when the buffer is used up. The end of the source is a proper end
            // only with no element open.
            if (pos_ == buf_.size() && !fill())
            {
                if (depth_ != 0)
                    Refuse("Plik arkusza jest uszkodzony (niedomknięty element XML)");
                return Event::Done;
            }
            if (buf_[pos_] != '<')
            {
                // Text up to the next tag, or a piece of it that ends outside
                // an entity.
                std::size_t lt;
                // Reads on until the next tag is in the buffer or a full token's worth of text is
                // held. fill() moves pos_, so the search starts from its current value each time
                // round.
                while ((lt = buf_.find('<', pos_)) == std::string::npos && buf_.size() - pos_ < kMaxToken)
                    if (!fill())
                        break;
                std::size_t end = lt == std::string::npos ? buf_.size() : lt;
                if (lt == std::string::npos)
                {
                    // A cut at the end of the buffer may split an entity, such as "&am" with "p;"
                    // still to come. An ampersand in the last 15 bytes is left for the next piece;
                    // one at pos_ itself is taken, or the call would return empty text and never
                    // advance.
                    std::size_t amp = buf_.rfind('&', end - 1);
                    if (amp != std::string::npos && amp >= pos_ && end - amp < 16 && amp > pos_)
                        end = amp;
                }
                text_.clear();
                AppendDecoded(text_, std::string_view(buf_).substr(pos_, end - pos_));
                pos_ = end;
                return Event::Text;
            }
            // Comments and CDATA sections open with the same two characters as a declaration, so
            // they are tested before the DOCTYPE refusal. Refusing that declaration leaves a file
            // no way to define entities of its own.
            std::string_view head = peek(9);
            if (head.starts_with("<!--"))
                skipPast("-->");
            else if (head.starts_with("<?"))
                skipPast("?>");
            else if (head.starts_with("<![CDATA["))
            {
                // The end is found first, because findToken may refill the buffer and move pos_;
                // the start is then counted from the new pos_, past the nine characters of the
                // opening marker. The content is taken as it stands, with no entities decoded.
                std::size_t to = findToken("]]>");
                std::size_t from = pos_ + 9;
                text_.assign(buf_, from, to - from);
                pos_ = to + 3;
                return Event::Text;
            }
            else if (head.starts_with("<!"))
                Refuse("Plik arkusza zawiera niedozwoloną deklarację DOCTYPE");
            else
                return tag();
        }
    }

    std::string_view name() const { return name_; }
    const std::string& text() const { return text_; }
    // The raw value of an attribute of the last start tag ("" without it).
    std::string_view attribute(std::string_view wanted) const
    {
        // Walks the attributes pair by pair. With r="B2" s="5" and "s" wanted, the first round
        // finds r and steps past its closing quote, the second returns 5. Entities stay in the
        // value, so a caller that needs them replaced passes it to AppendDecoded.
        std::string_view rest = attrs_;
        while (!rest.empty())
        {
            std::size_t eq = rest.find('=');
            if (eq == std::string_view::npos)
                break;
            std::string_view key = rest.substr(0, eq);
            while (!key.empty() &&
                   (key.front() == ' ' || key.front() == '\t' || key.front() == '\r' || key.front() == '\n'))
                key.remove_prefix(1);
            while (!key.empty() &&
                   (key.back() == ' ' || key.back() == '\t' || key.back() == '\r' || key.back() == '\n'))
                key.remove_suffix(1);
            std::size_t open = rest.find_first_of("\"'", eq);
            if (open == std::string_view::npos)
                break;
            // The closing quote has to be of the same kind as the opening one, so a value in
            // double quotes may hold an apostrophe.
            std::size_t close = rest.find(rest[open], open + 1);
            if (close == std::string_view::npos)
                break;
            // Compared without its prefix, so a prefixed attribute of the same local name matches
            // as well; the first match wins.
            if (LocalName(key) == wanted)
                return rest.substr(open + 1, close - open - 1);
            rest.remove_prefix(close + 1);
        }
        return {};
    }

private:
    bool fill()
    {
        // Drops what is already consumed, so the buffer does not grow with the file. Offsets into
        // buf_ that a caller keeps shift down by the old pos_, and earlier views into it are no
        // longer valid.
        if (pos_ > 0)
        {
            buf_.erase(0, pos_);
            pos_ = 0;
        }
        std::size_t had = buf_.size();
        buf_.resize(had + kReadChunk);
        std::size_t got = source_(buf_.data() + had, kReadChunk);
        buf_.resize(had + got);
        return got > 0;
    }

    std::string_view peek(std::size_t n)
    {
        while (buf_.size() - pos_ < n && fill())
        {
        }
        return std::string_view(buf_).substr(pos_, n);
    }

    // Where the marker starts, at or after pos_, reading on as needed.
    std::size_t findToken(std::string_view marker)
    {
        // The position returned is into the buffer as it stands after the refills, so the caller
        // must use pos_ as it is after the call.
        std::size_t from = pos_;
        for (;;)
        {
            std::size_t at = buf_.find(marker, from);
            if (at != std::string::npos)
                return at;
            if (buf_.size() - pos_ > kMaxToken)
                Refuse("Plik arkusza zawiera zbyt długi element XML (limit " + Mb(kMaxToken) + ")");
            // The marker may be split between two reads, with "]]" ending one and the rest opening
            // the next. The next search therefore starts a marker's length before the old end, not
            // at it.
            from = buf_.size() > pos_ + marker.size() ? buf_.size() - marker.size() : pos_;
            std::size_t before = pos_;
            if (!fill())
                Refuse("Plik arkusza jest uszkodzony (niedomknięty element XML)");
            // fill() has moved the data down and pos_ to 0, so from moves by the same distance.
            from -= before - pos_;
        }
    }

    void skipPast(std::string_view marker) { pos_ = findToken(marker) + marker.size(); }

    // Reads one whole tag at pos_ and copies its name and attributes out of the buffer, because
    // later refills move the data.
    Event tag()
    {
        // The end of the tag: the first ">" outside a quoted value.
        std::size_t gt = pos_ + 1;
        // quote holds the opening quote character while the scan is inside a value, so a
        // greater-than sign there does not end the tag.
        for (char quote = 0;; ++gt)
        {
            if (gt >= buf_.size())
            {
                if (buf_.size() - pos_ > kMaxToken)
                    Refuse("Plik arkusza zawiera zbyt długi element XML (limit " + Mb(kMaxToken) + ")");
                std::size_t before = pos_;
                if (!fill())
                    Refuse("Plik arkusza jest uszkodzony (niedomknięty element XML)");
                // pos_ is 0 after the refill, so the scan position moves down by the old pos_ and
                // goes on with the first new byte.
                gt -= before;
            }
            char c = buf_[gt];
            if (quote)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                break;
        }
        std::string_view raw = std::string_view(buf_).substr(pos_ + 1, gt - pos_ - 1);
        pos_ = gt + 1;
        // A leading slash marks an end tag, a trailing one a self-closing element; both are cut
        // off before the name is read.
        bool end = !raw.empty() && raw.front() == '/';
        bool empty = !end && !raw.empty() && raw.back() == '/';
        if (end)
            raw.remove_prefix(1);
        if (empty)
            raw.remove_suffix(1);
        std::size_t nameEnd = raw.find_first_of(" \t\r\n");
        name_.assign(LocalName(raw.substr(0, nameEnd)));
        attrs_.assign(nameEnd == std::string_view::npos ? std::string_view() : raw.substr(nameEnd));
        if (name_.empty())
            Refuse("Plik arkusza jest uszkodzony (błędny element XML)");
        if (end)
        {
            closeElement();
            return Event::End;
        }
        // A self-closing element counts towards the depth too, until next() returns its End.
        if (++depth_ > maxDepth_)
            Refuse("Plik arkusza ma zbyt głęboko zagnieżdżone elementy XML (limit " +
                   std::to_string(maxDepth_) + ")");
        pendingEnd_ = empty;
        return Event::Start;
    }

    void closeElement()
    {
        // depth_ is unsigned, so an end tag with nothing open would otherwise wrap it round to a
        // huge value.
        if (depth_ == 0)
            Refuse("Plik arkusza jest uszkodzony (nadmiarowy koniec elementu XML)");
        --depth_;
    }

    std::function<std::size_t(char*, std::size_t)> source_;
    std::size_t maxDepth_;
    // Bytes before pos_ are consumed and go at the next refill; a token still being read stays
    // whole from pos_ on.
    std::string buf_;
    std::size_t pos_ = 0;
    std::size_t depth_ = 0;
    bool pendingEnd_ = false;
    std::string name_, attrs_, text_;
};

// The shared string table: every item once, however often the cells use it.
struct SharedStrings
{
    // The items back to back; item i runs from ends[i - 1] to ends[i]. With the text "AbcDe" and
    // the ends 3 and 5, at(1) is "De".
    std::string text;
    // One end for each item, in file order. The offsets are 32-bit, so the limit on the text has
    // to stay below 4 GiB.
    std::vector<std::uint32_t> ends;

    std::string_view at(std::size_t i) const
    {
        // i must be below ends.size(); SheetPass checks the index before it asks.
        std::size_t from = i == 0 ? 0 : ends[i - 1];
        return std::string_view(text).substr(from, ends[i] - from);
    }
};

// The text a cell or shared string item shows: its value, or its text runs
// joined (phonetic runs left out).
class RunText
{
public:
    // Phonetic runs hold text elements of their own, so both counts are needed to tell their text
    // from the text shown.
    void start(std::string_view name)
    {
        if (name == "rPh")
            ++phonetic_;
        else if (name == "t")
            ++inText_;
    }
    void end(std::string_view name)
    {
        if (name == "rPh" && phonetic_ > 0)
            --phonetic_;
        else if (name == "t" && inText_ > 0)
            --inText_;
    }
    bool collecting() const { return inText_ > 0 && phonetic_ == 0; }
    void reset() { inText_ = phonetic_ = 0; }

private:
    std::size_t inText_ = 0, phonetic_ = 0;
};

// Items are added in file order, because a cell refers to one by its position. An item of several
// formatted runs is joined simply by appending them.
void ReadShared(ZipEntry& entry, const SheetLimits& limits, SharedStrings& shared)
{
    XmlStream xml([&](char* out, std::size_t n) { return entry.read(out, n); }, limits.depth);
    RunText run;
    bool inItem = false;
    for (XmlStream::Event e; (e = xml.next()) != XmlStream::Event::Done;)
    {
        if (e == XmlStream::Event::Start)
        {
            if (xml.name() == "si")
            {
                if (shared.ends.size() >= limits.sharedStrings)
                    Refuse("Plik arkusza ma za dużo tekstów wspólnych (limit " +
                           std::to_string(limits.sharedStrings) + ")");
                inItem = true;
                run.reset();
            }
            else if (inItem)
                run.start(xml.name());
        }
        else if (e == XmlStream::Event::End)
        {
            if (xml.name() == "si" && inItem)
            {
                inItem = false;
                // Done for an empty item too: it repeats the previous end, which gives an empty
                // view and keeps the later positions right.
                shared.ends.push_back(std::uint32_t(shared.text.size()));
            }
            else if (inItem)
                run.end(xml.name());
        }
        else if (inItem && run.collecting())
        {
            if (shared.text.size() + xml.text().size() > limits.textBytes)
                Refuse("Teksty wspólne pliku arkusza przekraczają limit " + Mb(limits.textBytes));
            shared.text += xml.text();
        }
    }
}

// "B12" -> column 1 and row 11 (from 0); false when it names no cell of the
// format. A reference without the row leaves row as it was.
bool CellReference(std::string_view ref, std::size_t& column, std::size_t& row)
{
    // Letters count as base-26 digits from A = 1: "B" gives 2 and column 1, "AA" gives 1 * 26 + 1
    // = 27 and column 26. Four letters may pass here, beyond the format's last column; Accounting
    // refuses such a column later.
    std::size_t i = 0, col = 0;
    for (; i < ref.size() && i < 4 && std::isalpha(static_cast<unsigned char>(ref[i])); ++i)
        col = col * 26 + std::size_t(std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
    if (i == 0)
        return false;
    column = col - 1;
    std::size_t r = 0;
    std::size_t digits = 0;
    // At most nine digits are read, which keeps r from overflowing; a tenth is left over and fails
    // the check below.
    for (; i < ref.size() && std::isdigit(static_cast<unsigned char>(ref[i])) && digits < 9; ++i, ++digits)
        r = r * 10 + std::size_t(ref[i] - '0');
    if (i != ref.size())
        return false;
    if (digits > 0)
    {
        if (r == 0)
            return false;
        row = r - 1;
    }
    return true;
}

// A row's number counted from 0: "12" gives 11, an empty text gives the fallback. SIZE_MAX stands
// for a bad number, be it zero, a non-digit or more than nine digits, and the caller tests for it.
std::size_t RowNumber(std::string_view text, std::size_t fallback)
{
    std::size_t r = 0, digits = 0;
    for (char c : text)
    {
        if (!std::isdigit(static_cast<unsigned char>(c)) || ++digits > 9)
            return SIZE_MAX;
        r = r * 10 + std::size_t(c - '0');
    }
    return digits == 0 ? fallback : r == 0 ? SIZE_MAX : r - 1;
}

// The counts that bound a read: refused as soon as one is over its limit.
class Accounting
{
public:
    Accounting(const SheetLimits& limits, std::size_t maxRows, std::size_t maxColumns)
        : limits_(limits), maxRows_(maxRows), maxColumns_(maxColumns)
    {
    }

    // Called once a cell's text is complete. textBytes is the length of the text shown, so a
    // shared item used by a thousand cells counts a thousand times.
    void cell(std::size_t row, std::size_t column, std::size_t textBytes)
    {
        if (row >= maxRows_)
            Refuse("Arkusz ma wiersz poza granicą formatu pliku (" + std::to_string(maxRows_) + " wierszy)");
        if (column >= maxColumns_)
            Refuse("Arkusz ma kolumnę poza granicą formatu pliku (" + std::to_string(maxColumns_) +
                   " kolumn)");
        text_ += textBytes;
        if (text_ > limits_.textBytes)
            Refuse("Tekst komórek arkusza przekracza limit " + Mb(limits_.textBytes));
        // Both sides only grow: a lone cell at row 9, column 3, counted from 0, gives 10 rows and
        // 4 columns.
        shape_.columns = std::max(shape_.columns, column + 1);
        shape_.rows = std::max(shape_.rows, row + 1);
        checkCells();
    }

    // Counts a row that may hold no cells, so empty rows at the end of the sheet still show in the
    // shape.
    void row(std::size_t row)
    {
        if (row >= maxRows_)
            Refuse("Arkusz ma wiersz poza granicą formatu pliku (" + std::to_string(maxRows_) + " wierszy)");
        shape_.rows = std::max(shape_.rows, row + 1);
        checkCells();
    }

    const SheetShape& shape() const { return shape_; }

private:
    // Divides rather than multiplies, so a huge row number cannot overflow the product. With a
    // limit of 10 cells and 3 columns, 10 / 3 = 3 rows pass and a fourth is refused.
    void checkCells() const
    {
        // Rows without cells still take a row of empty cells in the answer.
        if (shape_.columns > 0 && shape_.rows > limits_.cells / shape_.columns)
            Refuse("Arkusz ma za dużo komórek (limit " + std::to_string(limits_.cells) +
                   ", liczone jako wiersze razy najszerszy wiersz)");
    }

    // Held by reference, so the limits must outlive the counter.
    const SheetLimits& limits_;
    std::size_t maxRows_, maxColumns_;
    std::size_t text_ = 0;
    SheetShape shape_;
};

// What a cell's number format shows of its number.
enum class CellShows : unsigned char
{
    Number,
    Day,
    DayTime,
    Time,
};

// The formats the file format fixes by number (14-22 and 45-47 everywhere,
// the others the East Asian days and times).
CellShows BuiltInShows(unsigned long id)
{
    // Numbers outside these ranges come out as Number; ReadStyles lets a format defined in the
    // file override the answer.
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return CellShows::Day;
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47))
        return CellShows::Time;
    return id == 22 ? CellShows::DayTime : CellShows::Number;
}

// A format code of the file: its first section read for day and time
// letters outside quoted texts, escaped characters and bracketed parts
// ("[h]" of an elapsed time counts, a colour or a locale does not).
CellShows CodeShows(std::string_view code)
{
    // "dd-mm-yyyy hh:mm" sets all three flags and gives DayTime. "mm:ss" sets month and time and
    // gives Time. "mmm" sets month alone and gives Day.
    bool day = false, time = false, month = false;
    // These words stand for the general number format. Read letter by letter, "standard" would
    // pass for a day with a time because of its s and d.
    if (code.size() == 7 || code.size() == 8)
    {
        std::string word;
        for (char c : code)
            word += char(std::tolower(static_cast<unsigned char>(c)));
        if (word == "general" || word == "standard")
            return CellShows::Number;
    }
    for (std::size_t i = 0; i < code.size(); ++i)
    {
        const char c = char(std::tolower(static_cast<unsigned char>(code[i])));
        if (c == ';')
            break;
        if (c == '"')
        {
            // An unclosed quote, like an unclosed bracket below, runs to the end of the code and
            // so ends the loop.
            std::size_t close = code.find('"', i + 1);
            i = close == std::string_view::npos ? code.size() : close;
        }
        else if (c == '\\' || c == '_' || c == '*')
            ++i;
        else if (c == '[')
        {
            std::size_t close = code.find(']', i + 1);
            // Only a part made wholly of hour, minute or second letters counts: "[hh]" does,
            // "[Red]" does not, as its R is none of them.
            std::string_view inside = code.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos)
                time = true;
            i = close == std::string_view::npos ? code.size() : close;
        }
        else if (c == 'y' || c == 'd')
            day = true;
        else if (c == 'h' || c == 's')
            time = true;
        else if (c == 'm')
            month = true;
    }
    // "m" alone is a month; beside hours or seconds, minutes.
    day = day || (month && !time);
    if (day)
        return time ? CellShows::DayTime : CellShows::Day;
    return time ? CellShows::Time : CellShows::Number;
}

// The number formats of the cell styles and the workbook's day count.
struct SheetStyles
{
    std::vector<CellShows> styles; // by the cell's style number
    bool date1904 = false;

    CellShows of(std::string_view style) const
    {
        char* end = nullptr;
        std::string text(style);
        unsigned long index = std::strtoul(text.c_str(), &end, 10);
        // A cell with no style, a malformed one or an index past the table shows as a plain
        // number, so its value is left as it stands.
        if (text.empty() || *end != '\0' || index >= styles.size())
            return CellShows::Number;
        return styles[index];
    }
};

// The cell formats a workbook can hold.
constexpr std::size_t kMaxStyles = 65536;

// Fills styles in the order of the cell formats, since a cell names its format by position. A
// format number is looked up among the custom codes read so far; the file format places those
// before the cell formats.
void ReadStyles(ZipEntry& entry, const SheetLimits& limits, SheetStyles& out)
{
    XmlStream xml([&](char* data, std::size_t n) { return entry.read(data, n); }, limits.depth);
    std::vector<std::pair<unsigned long, CellShows>> custom;
    // Formats of the same element name also occur in the list of named styles, which cells do not
    // index; this flag keeps them out of the table.
    bool inCellFormats = false;
    for (XmlStream::Event e; (e = xml.next()) != XmlStream::Event::Done;)
    {
        if (e == XmlStream::Event::Start)
        {
            if (xml.name() == "numFmt" && custom.size() < kMaxStyles)
            {
                std::string code;
                // The attribute comes raw, with the quotes inside it written as entities.
                // CodeShows has to see them as real quotes to skip the literal text between them.
                AppendDecoded(code, xml.attribute("formatCode"));
                std::string id(xml.attribute("numFmtId"));
                custom.emplace_back(std::strtoul(id.c_str(), nullptr, 10), CodeShows(code));
            }
            else if (xml.name() == "cellXfs")
                inCellFormats = true;
            else if (inCellFormats && xml.name() == "xf" && out.styles.size() < kMaxStyles)
            {
                std::string idText(xml.attribute("numFmtId"));
                unsigned long id = std::strtoul(idText.c_str(), nullptr, 10);
                // A definition in the file overrides the built-in meaning of the same number, and
                // the last of several with that number wins.
                CellShows shows = BuiltInShows(id);
                for (const auto& [customId, customShows] : custom)
                    if (customId == id)
                        shows = customShows;
                out.styles.push_back(shows);
            }
        }
        else if (e == XmlStream::Event::End && xml.name() == "cellXfs")
            inCellFormats = false;
    }
}

// Reads only as far as needed: the property comes before the list of sheets, so whichever is met
// first ends the read. Without the attribute the 1900 count applies.
bool ReadDate1904(ZipEntry& entry, const SheetLimits& limits)
{
    XmlStream xml([&](char* data, std::size_t n) { return entry.read(data, n); }, limits.depth);
    for (XmlStream::Event e; (e = xml.next()) != XmlStream::Event::Done;)
    {
        if (e == XmlStream::Event::Start && xml.name() == "workbookPr")
        {
            std::string_view flag = xml.attribute("date1904");
            return flag == "1" || flag == "true";
        }
        if (e == XmlStream::Event::Start && xml.name() == "sheets")
            break;
    }
    return false;
}

// A day cell's number as the legacy format's reader writes it: "YYYY-MM-DD",
// "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS"; the number itself when it names no
// day of the years 1900-9999.
std::string SerialText(const std::string& number, CellShows shows, bool date1904)
{
    // 38692.5 with a DayTime format in the 1900 count: 38692 days after 1899-12-30 is 2005-12-06
    // and the half day is 43200 seconds, so the text is "2005-12-06 12:00:00".
    char* end = nullptr;
    const double serial = std::strtod(number.c_str(), &end);
    // The test is written as a negation so that a NaN is turned away too. 3e6 days lies past the
    // year 9999, whose exact end is checked below, and keeps the count of seconds well within
    // range.
    if (number.empty() || *end != '\0' || !(serial >= 0) || serial > 3e6)
        return number;
    // Rounded to whole seconds before day and time are split, so a fraction just short of midnight
    // carries into the next day as 00:00:00.
    long long seconds = std::llround(serial * 86400.0);
    char buffer[32];
    // Hours are not cut at 24: 1.5 gives 129600 seconds and "36:00:00".
    if (shows == CellShows::Time)
    {
        // A time of a day, or the hours of a longer duration.
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
        return buffer;
    }
    const long long days = seconds / 86400;
    seconds %= 86400;
    using namespace std::chrono;
    // The 1900 count takes 1900 for a leap year: its day 60 is no day, and
    // the days before it start a day later.
    sys_days base = date1904 ? sys_days(year(1904) / 1 / 1) : sys_days(year(1899) / 12 / 30);
    // Serial 1 becomes 1899-12-30 plus two days, 1900-01-01; serial 61 needs no shift and gives
    // 1900-03-01. Serials 0 and 60 name no real day and stay numbers.
    if (!date1904 && days < 61)
    {
        if (days == 60 || days == 0)
            return number;
        base += std::chrono::days(1);
    }
    const year_month_day ymd(base + std::chrono::days(days));
    if (!ymd.ok() || ymd.year() < year(1900) || ymd.year() > year(9999))
        return number;
    // A Day format drops the time of day even when the number has a fraction.
    if (shows == CellShows::Day)
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()),
                      unsigned(ymd.day()));
    else
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02lld:%02lld:%02lld", int(ymd.year()),
                      unsigned(ymd.month()), unsigned(ymd.day()), seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    return buffer;
}

// A cell of the day type written as its ISO text ("2005-12-06T00:00:00").
std::string IsoCellText(const std::string& value)
{
    // Nineteen characters hold the day and the time to the second; a fraction or a zone after them
    // is cut off.
    std::string text = value.substr(0, 19);
    if (text.size() > 10 && text[10] == 'T')
        text[10] = ' ';
    // Midnight is taken as no time given, so "2005-12-06T00:00:00" ends as "2005-12-06".
    if (text.ends_with(" 00:00:00"))
        text.resize(10);
    return text;
}

// One pass over the sheet: counted only, or rows handed over too (shape
// known from the counting pass).
void SheetPass(ZipEntry& entry, const SheetLimits& limits, const SharedStrings& shared,
               const SheetStyles& styles, Accounting& count, const SheetShape* shape,
               const SheetRowSink* sink, const SheetPoll& poll)
{
    XmlStream xml([&](char* out, std::size_t n) { return entry.read(out, n); }, limits.depth);
    // These flags follow the nesting of sheet data, row, cell, then value or inline string. An
    // element is acted on only at its own place, so the same name elsewhere in the sheet is passed
    // over.
    bool inData = false, inRow = false, inCell = false, inValue = false, inInline = false;
    RunText run;
    // row and column are the current position counted from 0; nextRow and nextColumn are what a
    // row or cell without an address gets.
    std::size_t row = 0, nextRow = 0, column = 0, nextColumn = 0;
    std::string type, style, value;
    // The row being read: its own texts, the cells as views.
    std::string rowText;
    struct Cell
    {
        std::size_t column;
        // Offsets and not views, because rowText may move in memory as later cells are added. For
        // a shared cell from is the index of the item.
        std::size_t from, size; // in rowText, or a shared item
        bool shared;
    };
    std::vector<Cell> cells;
    // One slot for each column of the counted shape; the counting pass hands out nothing and
    // leaves this empty.
    std::vector<std::string_view> out(shape ? shape->columns : 0);
    std::size_t emitted = 0, polled = 0;
    auto emitEmptyUpTo = [&](std::size_t upTo)
    {
        // Clears the slots for the row that follows as well, even with no gap to fill; otherwise
        // cells of the row before would show through.
        std::fill(out.begin(), out.end(), std::string_view());
        for (; emitted < upTo; ++emitted)
            (*sink)(out);
    };
    const std::size_t sharedCount = shared.ends.size();
    for (XmlStream::Event e; (e = xml.next()) != XmlStream::Event::Done;)
    {
        if (e == XmlStream::Event::Start)
        {
            std::string_view name = xml.name();
            if (!inData)
                inData = name == "sheetData";
            else if (!inRow && name == "row")
            {
                row = RowNumber(xml.attribute("r"), nextRow);
                // Rows are handed on as they are read, so their numbers must rise; a repeated
                // number is refused too.
                if (row == SIZE_MAX || row < nextRow)
                    Refuse("Wiersze arkusza są w złej kolejności lub mają błędne numery (wiersz " +
                           std::to_string(nextRow + 1) + ")");
                count.row(row);
                inRow = true;
                nextColumn = 0;
                rowText.clear();
                cells.clear();
            }
            else if (inRow && !inCell && name == "c")
            {
                std::size_t cellRow = row;
                std::string_view ref = xml.attribute("r");
                // The fallback for a cell without an address, overwritten by CellReference when
                // there is one. An address without a row number leaves cellRow equal to row and
                // passes.
                column = nextColumn;
                if (!ref.empty() && (!CellReference(ref, column, cellRow) || cellRow != row))
                    Refuse("Arkusz ma błędny adres komórki w wierszu " + std::to_string(row + 1));
                type.assign(xml.attribute("t"));
                style.assign(xml.attribute("s"));
                value.clear();
                inCell = true;
                inValue = inInline = false;
                run.reset();
            }
            else if (inCell && name == "v")
                inValue = true;
            else if (inCell && name == "is")
                inInline = true;
            else if (inInline)
                run.start(name);
        }
        else if (e == XmlStream::Event::End)
        {
            std::string_view name = xml.name();
            if (inCell && name == "c")
            {
                // The cell is completed here and not at its value, since the value may come in
                // several Text events and an empty cell has none at all.
                inCell = false;
                Cell cell{column, rowText.size(), 0, false};
                if (type == "s")
                {
                    char* end = nullptr;
                    unsigned long index = std::strtoul(value.c_str(), &end, 10);
                    // An index that is no number or lies past the table leaves the cell empty; it
                    // is not an error.
                    if (!value.empty() && *end == '\0' && index < sharedCount)
                    {
                        cell.shared = true;
                        cell.from = index;
                        cell.size = shared.at(index).size();
                    }
                }
                else
                {
                    // A number whose format shows a day is read as that day.
                    if (type.empty() || type == "n")
                    {
                        // Replaced before the size is taken, so the limits apply to the text that
                        // is handed out.
                        if (CellShows shows = styles.of(style); shows != CellShows::Number)
                            value = SerialText(value, shows, styles.date1904);
                    }
                    else if (type == "d")
                        value = IsoCellText(value);
                    // Other types, such as inline strings, booleans and formula results, arrive
                    // here as stored.
                    cell.size = value.size();
                    rowText += value;
                }
                count.cell(row, column, cell.size);
                if (sink)
                    cells.push_back(cell);
                // Follows the address just read, so a cell without one lands to the right of its
                // neighbour: after "D5" it is column 4, counted from 0.
                nextColumn = column + 1;
            }
            else if (inCell && name == "v")
                inValue = false;
            else if (inCell && name == "is")
                inInline = false;
            else if (inInline)
                run.end(name);
            else if (inRow && name == "row")
            {
                inRow = false;
                // Once in 4096 rows, so that a long read can be stopped without a call for each
                // row.
                if (poll && (++polled & 4095) == 0)
                    poll();
                nextRow = row + 1;
                if (sink)
                {
                    // Row numbers may jump: with row 2 handed out and row 6 just read, rows 3 to 5
                    // go out empty first, so the number of sink calls keeps step with the row
                    // number.
                    emitEmptyUpTo(row);
                    if (row >= shape->rows)
                        Refuse("Plik arkusza zmienił się w czasie odczytu");
                    // All columns are checked before a slot is written, as out has only the width
                    // found by the first pass.
                    for (const Cell& c : cells)
                        if (c.column >= out.size())
                            Refuse("Plik arkusza zmienił się w czasie odczytu");
                    // The views are made only now, with rowText complete. They last until the next
                    // row clears it, so the sink must copy what it keeps. Of two cells in one
                    // column the later wins.
                    for (const Cell& c : cells)
                        out[c.column] =
                            c.shared ? shared.at(c.from) : std::string_view(rowText).substr(c.from, c.size);
                    (*sink)(out);
                    ++emitted;
                }
            }
            else if (inData && !inRow && name == "sheetData")
                inData = false;
        }
        else if (inCell && (inValue || (inInline && run.collecting())))
        {
            // Formula text does not get here, being neither a value nor an inline string. The size
            // is checked while the value grows, because count.cell sees a cell only when it is
            // complete.
            if (value.size() + xml.text().size() > limits.textBytes)
                Refuse("Tekst komórek arkusza przekracza limit " + Mb(limits.textBytes));
            value += xml.text();
        }
    }
    if (sink)
    {
        // The file changed between the passes: not the rows counted.
        if (count.shape().rows != shape->rows || count.shape().columns != shape->columns)
            Refuse("Plik arkusza zmienił się w czasie odczytu");
        emitEmptyUpTo(shape->rows);
    }
}

// Shared texts, styles and the day count are loaded first, because SheetPass needs them to turn a
// cell into text. Those parts may be absent; the sheet may not. The sheet's entry is opened anew
// for the second pass, as an entry is read only forwards.
void ReadXlsx(const std::string& path, const SheetLimits& limits, const SheetShapeSink& onShape,
              const SheetRowSink& onRow, const SheetPoll& poll)
{
    const ZipApi& zip = LibraryApi<ZipApi>();
    int code = 0;
    // Declared before the entries, so it is released after they are closed. Discarding suits an
    // archive opened read-only, since there is nothing to write back.
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip.open(path.c_str(), ZIP_RDONLY, &code),
                                                           zip.discard);
    if (!archive)
        Refuse("Nie można otworzyć pliku arkusza");
    SharedStrings shared;
    {
        ZipEntry entry(archive.get(), "xl/sharedStrings.xml", limits);
        if (entry.exists())
            ReadShared(entry, limits, shared);
    }
    SheetStyles styles;
    {
        ZipEntry entry(archive.get(), "xl/styles.xml", limits);
        if (entry.exists())
            ReadStyles(entry, limits, styles);
    }
    {
        ZipEntry entry(archive.get(), "xl/workbook.xml", limits);
        if (entry.exists())
            styles.date1904 = ReadDate1904(entry, limits);
    }
    const char* sheet = "xl/worksheets/sheet1.xml";
    SheetShape shape;
    {
        ZipEntry entry(archive.get(), sheet, limits);
        if (!entry.exists())
            Refuse("Plik arkusza nie zawiera arkusza danych");
        Accounting count(limits, kXlsxRows, kXlsxColumns);
        SheetPass(entry, limits, shared, styles, count, nullptr, nullptr, poll);
        shape = count.shape();
    }
    // Comes after a whole counting pass, so a sheet over a limit is refused before the caller has
    // seen anything of it.
    onShape(shape);
    ZipEntry entry(archive.get(), sheet, limits);
    if (!entry.exists())
        Refuse("Plik arkusza nie zawiera arkusza danych");
    // A fresh counter, so the second pass counts from zero and can be compared with shape. That
    // pass gets no poll: the row sink runs for each row and can stop the read by throwing.
    Accounting count(limits, kXlsxRows, kXlsxColumns);
    SheetPass(entry, limits, shared, styles, count, &shape, &onRow, {});
}

// A number as the sheet shows it: no exponent, no trailing zeros.
std::string NumberText(double value)
{
    // Fifteen significant digits drop the rounding noise of binary fractions: 0.1 + 0.2, held as
    // 0.30000000000000004, comes out as 0.3.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string XlsCellText(const FreeXL_CellValue& cell)
{
    // The library delivers days and times already as text, so only the two number types are
    // formatted here. A null text and the remaining types come out empty.
    switch (cell.type)
    {
    case FREEXL_CELL_INT:
        return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return NumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? std::string(cell.value.text_value) : std::string();
    default:
        return {};
    }
}

// The compound file around an .xls, read as far as the cell counts its
// sheets declare: the reading library sets aside room for all of them when
// it opens the file, so they are summed first.
class CompoundFile
{
public:
    // Reads the header, the list of table sectors, the sector table, the directory and, for a
    // small workbook, the mini stream. Each step needs the one before it, and sector_ must hold
    // the file's own size before offset() or sectors() is used.
    explicit CompoundFile(const std::string& path) : in_(path, std::ios::binary)
    {
        in_.seekg(0, std::ios::end);
        fileSize_ = std::size_t(in_.tellg());
        std::string h = bytes(0, 512);
        if (h.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0)
            Refuse("Nie można odczytać pliku arkusza");
        unsigned shift = U16(h, 30);
        // The shift gives the sector size: 9 for 512 bytes, 12 for 4096. Others are refused before
        // the shift is applied.
        if (shift != 9 && shift != 12)
            Refuse("Plik arkusza jest uszkodzony");
        sector_ = std::size_t(1) << shift;
        std::size_t fatSectors = U32(h, 44);
        std::uint32_t dirStart = U32(h, 48);
        miniCutoff_ = U32(h, 56);
        std::uint32_t miniFatStart = U32(h, 60);
        std::uint32_t difat = U32(h, 68);
        // The table cannot have more sectors than the file, so a wild count is stopped before it
        // drives the loops below.
        if (fatSectors > sectors())
            Refuse("Plik arkusza jest uszkodzony");
        std::vector<std::uint32_t> fatList;
        // The header itself lists up to 109 table sectors; a longer list goes on in a chain of
        // further sectors.
        for (std::size_t i = 0; i < 109 && fatList.size() < fatSectors; ++i)
            fatList.push_back(U32(h, 76 + 4 * i));
        for (std::size_t hops = 0; fatList.size() < fatSectors && difat < kLast; ++hops)
        {
            if (hops > sectors())
                Refuse("Plik arkusza jest uszkodzony");
            std::string d = bytes(offset(difat), sector_);
            // The last four bytes of such a sector link to the next one, so a 512-byte sector
            // gives 127 entries.
            for (std::size_t i = 0; i + 4 < sector_ && fatList.size() < fatSectors; i += 4)
                fatList.push_back(U32(d, i));
            difat = U32(d, sector_ - 4);
        }
        for (std::uint32_t f : fatList)
        {
            std::string d = bytes(offset(f), sector_);
            // Joined in order, so that fat_[s] is the sector that follows s in its chain.
            for (std::size_t i = 0; i < sector_; i += 4)
                fat_.push_back(U32(d, i));
        }
        std::string dir = chainBytes(fat_, dirStart, SIZE_MAX);
        for (std::size_t at = 0; at + 128 <= dir.size(); at += 128)
        {
            std::string name;
            std::size_t length = std::min<std::size_t>(U16(dir, at + 64), 64);
            // Names are stored as two-byte characters. Only the low byte of each is kept, enough
            // to compare with the plain names looked for.
            for (std::size_t i = 0; i + 2 <= length && dir[at + i] != 0; i += 2)
                name += dir[at + i];
            int type = static_cast<unsigned char>(dir[at + 66]);
            if (type == 5)
            {
                // The root entry's stream is the mini stream, loaded further down when the
                // workbook is small.
                rootStart_ = U32(dir, at + 116);
                rootSize_ = U32(dir, at + 120);
            }
            else if (type == 2 && (name == "Workbook" || name == "Book") && workbookStart_ == kNone)
            {
                workbookStart_ = U32(dir, at + 116);
                workbookSize_ = U32(dir, at + 120);
            }
        }
        if (workbookStart_ == kNone)
            Refuse("Plik arkusza nie zawiera arkusza danych");
        // A stream below the cutoff lives in 64-byte pieces inside the root's stream, chained by a
        // table of its own, so both are loaded only in that case.
        if (workbookSize_ < miniCutoff_)
        {
            std::string miniFat = chainBytes(fat_, miniFatStart, SIZE_MAX);
            for (std::size_t i = 0; i + 4 <= miniFat.size(); i += 4)
                miniFat_.push_back(U32(miniFat, i));
            miniStream_ = chainBytes(fat_, rootStart_, std::min<std::size_t>(rootSize_, fileSize_));
        }
    }

    // Rows times columns of every sheet's DIMENSIONS record, added up.
    std::size_t declaredCells()
    {
        std::string book = workbookSize_ < miniCutoff_ ? miniChain(workbookStart_, workbookSize_)
                                                       : chainBytes(fat_, workbookStart_, workbookSize_);
        std::size_t total = 0;
        bool inSheet = false;
        // A record is a type and a length of two bytes each, then its data. One that runs past the
        // end stops the walk, and the sum so far is returned.
        for (std::size_t at = 0; at + 4 <= book.size();)
        {
            unsigned type = U16(book, at), length = U16(book, at + 2);
            std::size_t data = at + 4;
            if (data + length > book.size())
                break;
            // This record opens a part of the book; dimensions count only after one whose second
            // field marks a sheet.
            if (type == 0x0809 && length >= 4)
                inSheet = U16(book, data + 2) == 0x0010;
            else if (type == 0x0200 && inSheet)
            {
                std::size_t rows = 0, columns = 0;
                // The longer form holds four-byte row numbers and the shorter two-byte ones, hence
                // the two sets of offsets. A record too short for either adds nothing.
                if (length >= 14)
                {
                    rows = U32(book, data + 4);
                    columns = U16(book, data + 10);
                }
                else if (length >= 10)
                {
                    rows = U16(book, data + 2);
                    columns = U16(book, data + 6);
                }
                // Every record counts: the library may take any of them.
                total += rows * columns;
            }
            at = data + length;
        }
        return total;
    }

private:
    // Numbers from kLast up are markers and not sectors, so the chain loops stop at them.
    static constexpr std::uint32_t kLast = 0xFFFFFFFA, kNone = 0xFFFFFFFF;

    // Past the end this gives 0 and U32 gives kNone, so data cut short ends a chain instead of
    // being read out of range.
    static unsigned U16(const std::string& b, std::size_t at)
    {
        return at + 2 <= b.size() ? unsigned(static_cast<unsigned char>(b[at])) |
                                        unsigned(static_cast<unsigned char>(b[at + 1])) << 8
                                  : 0;
    }
    static std::uint32_t U32(const std::string& b, std::size_t at)
    {
        return at + 4 <= b.size() ? std::uint32_t(U16(b, at)) | std::uint32_t(U16(b, at + 2)) << 16 : kNone;
    }
    std::size_t sectors() const { return fileSize_ / sector_ + 1; }
    std::size_t offset(std::uint32_t s) const
    {
        // Sector s ends at (s + 2) * sector_, because the header takes up the first one. The end
        // may lie up to one sector past the file, so a last sector that is cut short still passes.
        if (s >= kLast || (std::size_t(s) + 2) * sector_ > fileSize_ + sector_)
            Refuse("Plik arkusza jest uszkodzony");
        return (std::size_t(s) + 1) * sector_;
    }
    std::string bytes(std::size_t at, std::size_t size)
    {
        std::string out(size, '\0');
        // A read that hit the end leaves the stream's flags set, and a later seek would fail
        // without clearing them.
        in_.clear();
        in_.seekg(std::streamoff(at));
        in_.read(out.data(), std::streamsize(size));
        out.resize(std::size_t(in_.gcount()));
        return out;
    }
    // A chain of whole sectors, up to size bytes; a loop ends it.
    std::string chainBytes(const std::vector<std::uint32_t>& fat, std::uint32_t start, std::size_t size)
    {
        std::string out;
        for (std::uint32_t s = start; s < kLast && out.size() < size; s = s < fat.size() ? fat[s] : kNone)
        {
            if (out.size() > fileSize_)
                Refuse("Plik arkusza jest uszkodzony");
            out += bytes(offset(s), sector_);
        }
        if (out.size() > size)
            out.resize(size);
        return out;
    }
    std::string miniChain(std::uint32_t start, std::size_t size)
    {
        std::string out;
        for (std::uint32_t s = start; s < kLast && out.size() < size;
             s = s < miniFat_.size() ? miniFat_[s] : kNone)
        {
            // Each round adds 64 bytes, so a chain that leads back to itself outgrows the mini
            // stream and is refused.
            if (out.size() > miniStream_.size() || std::size_t(s) * 64 + 64 > miniStream_.size())
                Refuse("Plik arkusza jest uszkodzony");
            out.append(miniStream_, std::size_t(s) * 64, 64);
        }
        if (out.size() > size)
            out.resize(size);
        return out;
    }

    std::ifstream in_;
    std::size_t fileSize_ = 0, sector_ = 512, miniCutoff_ = 4096;
    std::vector<std::uint32_t> fat_, miniFat_;
    std::string miniStream_;
    std::uint32_t rootStart_ = kNone, workbookStart_ = kNone;
    std::size_t rootSize_ = 0, workbookSize_ = 0;
};

using XlsHandle = std::unique_ptr<const void, int (*)(const void*)>;

XlsHandle OpenXls(const std::string& path)
{
    const FreeXlApi& xls = LibraryApi<FreeXlApi>();
    const void* handle = nullptr;
    int rc = xls.open(path.c_str(), &handle);
    // Takes the handle before the result is checked, so it is closed on the error path as well; a
    // null handle is not passed to close.
    XlsHandle guard(handle, xls.close);
    if (rc != FREEXL_OK || !handle)
        Refuse("Nie można odczytać pliku arkusza");
    return guard;
}

void ReadXlsHere(const std::string& path, const SheetLimits& limits, const SheetShapeSink& onShape,
                 const SheetRowSink& onRow, const SheetPoll& poll)
{
    // Every sheet's declared size is checked before the library opens the file.
    std::size_t declared = CompoundFile(path).declaredCells();
    if (declared > limits.cells)
        Refuse("Arkusz ma za dużo komórek (limit " + std::to_string(limits.cells) +
               ", liczone jako wiersze razy najszerszy wiersz)");
    XlsHandle handle = OpenXls(path);
    const FreeXlApi& xls = LibraryApi<FreeXlApi>();
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (xls.selectWorksheet(handle.get(), 0) != FREEXL_OK ||
        xls.dimensions(handle.get(), &rowCount, &columnCount) != FREEXL_OK)
        Refuse("Plik arkusza nie zawiera arkusza danych");
    // The library's own dimensions may exceed the declared ones, and the
    // format's (rows without columns too): every row goes out as wide as the
    // widest.
    Accounting count(limits, kXlsRows, kXlsColumns);
    // With no rows, rowCount - 1 would wrap round. A sheet with rows but no columns is counted by
    // this call alone.
    if (rowCount > 0)
        count.row(rowCount - 1);
    // The far corner, counted with no text, puts the whole rectangle to the limits before a cell
    // is read.
    if (rowCount > 0 && columnCount > 0)
        count.cell(rowCount - 1, columnCount - 1, 0);
    SheetShape shape{rowCount, columnCount};
    // The text is counted before the first row goes out.
    for (unsigned int r = 0; r < rowCount; ++r)
    {
        if (poll && (r & 4095) == 4095)
            poll();
        for (unsigned short c = 0; c < columnCount; ++c)
        {
            FreeXL_CellValue cell;
            // A cell that cannot be read is left out of the count here and goes out as an empty
            // text below.
            if (xls.cellValue(handle.get(), r, c, &cell) == FREEXL_OK)
                count.cell(r, c, XlsCellText(cell).size());
        }
    }
    onShape(shape);
    // texts owns the strings that out points at, so a row is valid only during its onRow call.
    std::vector<std::string> texts(columnCount);
    std::vector<std::string_view> out(columnCount);
    for (unsigned int r = 0; r < rowCount; ++r)
    {
        for (unsigned short c = 0; c < columnCount; ++c)
        {
            FreeXL_CellValue cell;
            texts[c] =
                xls.cellValue(handle.get(), r, c, &cell) == FREEXL_OK ? XlsCellText(cell) : std::string();
            out[c] = texts[c];
        }
        onRow(out);
    }
}

// The frames a reading child sends: shape, a row, an error text, the end.
enum class XlsFrame : char
{
    Shape = 'S',
    Row = 'R',
    Error = 'E',
    Done = 'D'
};

// A pipe may take only part of the data, so the rest is written in further rounds, and an
// interrupted write is tried again. False means the data did not all go out.
bool WriteFd(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

// The pipe is written and read in pieces of about this size: a write and a
// read per row would cost more than the row.
constexpr std::size_t kFrameChunk = 1 << 16;

// The child's frames, gathered and written when a piece is full or the
// last frame is added.
class FrameWriter
{
public:
    explicit FrameWriter(int fd) : fd_(fd) {}

    bool send(XlsFrame kind, std::string_view payload)
    {
        // A frame is one byte of kind, eight bytes of size and the payload, so a 20-byte payload
        // takes 29 bytes. The size is in the machine's own byte order, which fits because both
        // ends are the same program.
        const std::uint64_t size = payload.size();
        buffer_ += static_cast<char>(kind);
        buffer_.append(reinterpret_cast<const char*>(&size), sizeof size);
        buffer_.append(payload);
        // True for a buffered frame only says that it was kept, not that it was sent. Done and
        // Error force the write, as no later frame would.
        const bool last = kind == XlsFrame::Done || kind == XlsFrame::Error;
        if (buffer_.size() < kFrameChunk && !last)
            return true;
        const bool written = WriteFd(fd_, buffer_.data(), buffer_.size());
        buffer_.clear();
        return written;
    }

private:
    int fd_;
    std::string buffer_;
};

void AppendPiece(std::string& out, std::string_view piece)
{
    // The size in front lets a piece hold arbitrary bytes or none: a row of "ab" and an empty cell
    // takes 8 + 2 + 8 + 0 = 18 bytes.
    const std::uint64_t size = piece.size();
    out.append(reinterpret_cast<const char*>(&size), sizeof size);
    out.append(piece);
}

bool TakePiece(std::string_view& in, std::string_view& piece)
{
    // On success in is moved past the piece, which is a view into the same data and lasts only as
    // long as it does. False means the data ends too early.
    std::uint64_t size = 0;
    if (in.size() < sizeof size)
        return false;
    std::memcpy(&size, in.data(), sizeof size);
    in.remove_prefix(sizeof size);
    if (size > in.size())
        return false;
    piece = in.substr(0, std::size_t(size));
    in.remove_prefix(std::size_t(size));
    return true;
}

// Reads the child's pipe (non-blocking) in pieces, waiting at most waitMs for
// each piece and never past the deadline (a child that hangs, or sends its
// rows ever so slowly, is ended by the caller).
class FrameReader
{
public:
    FrameReader(int fd, int waitMs, std::chrono::steady_clock::time_point deadline)
        : fd_(fd), waitMs_(waitMs), deadline_(deadline)
    {
    }

    // Delivers all size bytes or returns false. One request may span several pieces, and one piece
    // may serve many requests. After false, part of data may already be overwritten.
    bool take(void* data, std::size_t size)
    {
        char* p = static_cast<char*>(data);
        while (size > 0)
        {
            if (at_ == buffer_.size() && !fill())
                return false;
            const std::size_t n = std::min(size, buffer_.size() - at_);
            std::memcpy(p, buffer_.data() + at_, n);
            at_ += n;
            p += n;
            size -= n;
        }
        return true;
    }

private:
    bool fill()
    {
        // Called only with the buffer used up, since its content is overwritten here.
        buffer_.resize(kFrameChunk);
        at_ = 0;
        for (;;)
        {
            // Worked out anew in each round, so retries after an interruption cannot stretch the
            // total time.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline_ - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0)
                break;
            pollfd wait{fd_, POLLIN, 0};
            // Waits for the shorter of the two limits: with 5000 ms for a piece and 1200 ms left
            // in all, 1200.
            const int ready = ::poll(&wait, 1, int(std::min<long long>(waitMs_, left)));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                break;
            const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
            if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
                continue;
            // Zero is the end of the pipe: the child's side is closed, because it finished or
            // died.
            if (n <= 0)
                break;
            buffer_.resize(std::size_t(n));
            return true;
        }
        buffer_.clear();
        return false;
    }

    int fd_;
    int waitMs_;
    std::chrono::steady_clock::time_point deadline_;
    std::string buffer_;
    std::size_t at_ = 0;
};

// The legacy format is parsed by a library that a crafted file can make
// write past its own stack buffers; it runs in a child process, which sends
// the rows back, so such a file only ends the child.
void ReadXls(const std::string& path, const SheetLimits& limits, const SheetShapeSink& onShape,
             const SheetRowSink& onRow, const SheetPoll& poll)
{
    int fds[2];
    // Close-on-exec keeps the pipe out of programs started while it is open; the forked child
    // still has it.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        Refuse("Nie można odczytać pliku arkusza");
    // The child inherits the open descriptors, so a path such as the /proc/self/fd one that
    // ArkuszKalkDane passes names the same file there.
    const pid_t child = ::fork();
    if (child < 0)
    {
        ::close(fds[0]);
        ::close(fds[1]);
        Refuse("Nie można odczytać pliku arkusza");
    }
    if (child == 0)
    {
        ::close(fds[0]);
        // From here the child must leave through _exit: returning or throwing would run the
        // caller's code a second time in the copied process.
        FrameWriter out(fds[1]);
        bool sent = false;
        try
        {
            ReadXlsHere(
                path, limits,
                [&](const SheetShape& shape)
                {
                    std::string payload;
                    AppendPiece(payload, std::to_string(shape.rows));
                    AppendPiece(payload, std::to_string(shape.columns));
                    if (!out.send(XlsFrame::Shape, payload))
                        ::_exit(1);
                },
                [&](std::span<const std::string_view> cells)
                {
                    std::string payload;
                    for (std::string_view cell : cells)
                        AppendPiece(payload, cell);
                    if (!out.send(XlsFrame::Row, payload))
                        ::_exit(1);
                },
                nullptr);
            // Reached only when all rows were accepted; the parent takes the read as complete on
            // this frame alone.
            sent = out.send(XlsFrame::Done, {});
        }
        catch (const std::exception& e)
        {
            // Carries the message of a refusal to the parent, which throws it again there.
            sent = out.send(XlsFrame::Error, e.what());
        }
        catch (...)
        {
            sent = out.send(XlsFrame::Error, "Nie można odczytać pliku arkusza");
        }
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    // Runs on each way out below, also when onRow or poll throws. The kill comes before the wait,
    // or a child that hangs would block the parent. After a normal end it changes nothing, as the
    // child's number stays taken until waitpid.
    ScopeExit reap(
        [&]
        {
            ::close(fds[0]);
            ::kill(child, SIGKILL);
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
            {
            }
        });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.totalWaitMs);
    // The parent's copy of the write end is closed by now; with it open the reader would not see
    // the end of the pipe when the child dies.
    FrameReader reader(fds[0], limits.pieceWaitMs, deadline);
    std::vector<std::string_view> cells;
    std::string payload;
    std::size_t frames = 0;
    for (;;)
    {
        if (poll && (++frames & 1023) == 0)
            poll();
        XlsFrame kind{};
        std::uint64_t size = 0;
        auto readFrame = [&]
        {
            // The size is checked before room is made for the payload. The extra 1 MB leaves space
            // for the eight-byte sizes in front of the cells: 256 columns take 2048 bytes.
            if (!reader.take(&kind, 1) || !reader.take(&size, sizeof size) ||
                size > limits.textBytes + (1u << 20))
                return false;
            payload.resize(std::size_t(size));
            return size == 0 || reader.take(payload.data(), payload.size());
        };
        const bool read = readFrame();
        // After the deadline a failed read is reported as too slow; a child that died, or a piece
        // that did not come within its own wait, is reported as a damaged file.
        if (!read && std::chrono::steady_clock::now() >= deadline)
            Refuse("Odczyt pliku arkusza trwał zbyt długo");
        if (!read)
            Refuse("Plik arkusza jest uszkodzony");
        std::string_view in(payload);
        std::string_view piece;
        switch (kind)
        {
        case XlsFrame::Shape:
        {
            SheetShape shape;
            if (!TakePiece(in, piece))
                Refuse("Plik arkusza jest uszkodzony");
            shape.rows = std::strtoull(std::string(piece).c_str(), nullptr, 10);
            if (!TakePiece(in, piece))
                Refuse("Plik arkusza jest uszkodzony");
            shape.columns = std::strtoull(std::string(piece).c_str(), nullptr, 10);
            onShape(shape);
            break;
        }
        case XlsFrame::Row:
            // The views point into payload, which the next frame overwrites, so onRow must copy
            // what it keeps.
            cells.clear();
            while (!in.empty())
            {
                if (!TakePiece(in, piece))
                    Refuse("Plik arkusza jest uszkodzony");
                cells.push_back(piece);
            }
            onRow(cells);
            break;
        case XlsFrame::Error:
            Refuse(payload);
        case XlsFrame::Done:
            return;
        default:
            Refuse("Plik arkusza jest uszkodzony");
        }
    }
}

} // namespace SZK_LOCAL
} // namespace

// One set of limits for the process, handed out by reference so that it can be changed; a read
// already under way keeps its own copy.
SheetLimits& SpreadsheetLimits()
{
    static SheetLimits limits;
    return limits;
}

void ReadSpreadsheet(const std::string& path, const SheetShapeSink& shape, const SheetRowSink& row,
                     const SheetPoll& poll)
{
    const SheetLimits limits = SpreadsheetLimits();
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    // A file of fewer than four bytes is refused in the same words as one that cannot be opened.
    if (!in.read(head, 4))
        throw EngineError("Podany plik nie istnieje");
    in.seekg(0, std::ios::end);
    if (static_cast<std::size_t>(in.tellg()) > limits.fileBytes)
        throw EngineError("Plik arkusza jest zbyt duży (limit " + SZK_LOCAL::Mb(limits.fileBytes) + ")");
    // Decided by content and not by the file's name, so a zip workbook named .xls is still read as
    // one.
    bool zipped = std::string_view(head, 4) == std::string_view("PK\x03\x04", 4);
    if (zipped)
        SZK_LOCAL::ReadXlsx(path, limits, shape, row, poll);
    else
        SZK_LOCAL::ReadXls(path, limits, shape, row, poll);
}

} // namespace szk::engine
