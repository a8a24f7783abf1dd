// Answers and their envelope.
#include "core/EngineCore.h"

#include "core/AnswerArena.h"
#include "core/Charset.h"
#include "core/ThreadLocalPlace.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace szk::engine
{

namespace
{

// One buffer per thread holds the text of one answer at a time. RecordBuffer or a TableWriter
// empties it and sets tArenaTaken; the answer's arena_ flag then says that its data stands here
// and not in its own strings. WireAnswer builds the envelope around it in place, and
// ReleaseAnswerArena lets the next answer take it. While it is taken, further answers keep their
// text to themselves.
thread_local std::string tArena;
thread_local bool tArenaTaken = false;
// The answer buffer's writer keeps its chunk for the next answer: a table
// answer takes no large block of memory at each call.
thread_local std::unique_ptr<char[]> tChunk;
// The envelope in front of the arena's rows, and the answer of any other
// kind, as the entry point returns them.
thread_local std::string tPrefix;
thread_local std::string tWire;

// A CDATA section ends at the first "]]>", so that sequence inside the text is replaced by
// "<-CEND->": "a]]>b" gives "<![CDATA[a<-CEND->b]]>". Whoever reads the section has to turn the
// marker back.
void AppendCdata(std::string& out, std::string_view text)
{
    out += "<![CDATA[";
    std::size_t pos = 0;
    while (true)
    {
        std::size_t end = text.find("]]>", pos);
        if (end == std::string_view::npos)
        {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, end - pos));
        out += "<-CEND->";
        pos = end + 3;
    }
    out += "]]>";
}

// Element names from column names: characters outside a plain name become '_'.
void AppendElementName(std::string& out, std::string_view name)
{
    // A digit, '-' or '.' is allowed only after the first character. Bytes from 0x80 up count as
    // plain, so the multi-byte characters of UTF-8 pass through whole.
    auto plain = [](char c, bool first)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
               static_cast<unsigned char>(c) >= 0x80 ||
               (!first && ((c >= '0' && c <= '9') || c == '-' || c == '.'));
    };
    bool asItStands = !name.empty();
    for (std::size_t i = 0; asItStands && i < name.size(); ++i)
        asItStands = plain(name[i], i == 0);
    if (asItStands)
    {
        out.append(name);
        return;
    }
    const std::size_t start = out.size();
    // The output's length tells whether a character is the first of the name, so "1st col" becomes
    // "_st_col". An empty name writes nothing here and gets a single '_' below.
    for (char c : name)
        out += plain(c, out.size() == start) ? c : '_';
    if (out.size() == start)
        out += '_';
}

std::string ElementName(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    AppendElementName(out, name);
    return out;
}

void AppendColumnsDesc(std::string& out, std::span<const Column> columns)
{
    out += "<DESC>";
    std::size_t size = out.size();
    for (const Column& c : columns)
        size += c.name.size() + 24;
    // The estimate covers the tags of each column and its unescaped name; a name that needs
    // escaping may still make the string grow.
    out.reserve(size);
    for (const Column& c : columns)
    {
        if (c.type >= 0 && c.type <= 9)
        {
            constexpr std::string_view kOpen = "<td type=\"0\">";
            out += kOpen;
            // The digit is the third byte from the end of the opening tag just appended, before
            // the quote and '>'. This patch works for one digit only; other type codes, negative
            // ones too, take the slower branch.
            out[out.size() - 3] = static_cast<char>('0' + c.type);
        }
        else
        {
            out += "<td type=\"";
            out += std::to_string(c.type);
            out += "\">";
        }
        AppendXmlEscaped(out, c.name);
        out += "</td>";
    }
    out += "</DESC>";
}

bool SameColumns(const std::vector<Column>& a, const std::vector<Column>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].name != b[i].name)
            return false;
    return true;
}

// The DESC texts of the tables answered last on this thread: a command
// answered again and again writes its columns' names once.
struct DescMemo
{
    std::vector<Column> columns;
    std::string desc;
};
constexpr std::size_t kDescMemos = 8;
thread_local std::array<DescMemo, kDescMemos> tDescs;
thread_local std::size_t tDescNext = 0;

// The reference points into one of eight slots of this thread and stays good until the slot is
// filled again, so use it before asking for further descriptions.
const std::string& ColumnsDesc(const std::vector<Column>& columns)
{
    // An empty desc marks a slot never filled: a filled one holds at least "<DESC></DESC>", even
    // for no columns.
    for (const DescMemo& m : tDescs)
        if (!m.desc.empty() && SameColumns(m.columns, columns))
            return m.desc;
    DescMemo& m = tDescs[tDescNext];
    // Slots are replaced in turn, not by last use: the ninth different column list overwrites the
    // first.
    tDescNext = (tDescNext + 1) % kDescMemos;
    m.columns = columns;
    m.desc.clear();
    AppendColumnsDesc(m.desc, columns);
    return m.desc;
}

// The same for columns of static storage, by their place; ascii tells
// whether the text is all ASCII.
const std::string& StaticColumnsDesc(std::span<const Column> columns, bool& ascii)
{
    struct StaticDesc
    {
        const Column* columns = nullptr;
        std::size_t count = 0;
        std::string desc;
        bool ascii = false;
    };
    thread_local std::array<StaticDesc, kDescMemos> memos;
    thread_local std::size_t next = 0;
    // Only the address and the count are compared, never the names or types, so the columns must
    // not change or go away while the thread runs. An unused slot has a null address and count 0,
    // which an empty span could match; finish() comes here only with a non-empty one.
    for (const StaticDesc& m : memos)
        if (m.columns == columns.data() && m.count == columns.size())
        {
            ascii = m.ascii;
            return m.desc;
        }
    StaticDesc& m = memos[next];
    next = (next + 1) % kDescMemos;
    m.columns = columns.data();
    m.count = columns.size();
    m.desc.clear();
    AppendColumnsDesc(m.desc, columns);
    // Found once and kept with the text, so WireAnswer can leave the head out of the conversion
    // without scanning it for each answer.
    m.ascii = std::all_of(m.desc.begin(), m.desc.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    ascii = m.ascii;
    return m.desc;
}

void AppendTableHead(std::string& out, const std::string& desc, std::size_t columns, std::size_t rows)
{
    // Room for the 20 digits of the largest 64-bit count; to_chars writes no closing zero, so its
    // end pointer gives the length.
    char number[24];
    out += "<PAR ROWS=\"";
    out.append(number, std::to_chars(number, number + sizeof number, rows).ptr);
    out += "\" COLS=\"";
    out.append(number, std::to_chars(number, number + sizeof number, columns).ptr);
    out += "\"/>";
    out += desc;
}

// The bytes AppendXmlEscaped changes.
constexpr std::array<bool, 256> kEscaped = []
{
    std::array<bool, 256> escaped{};
    // Must name exactly the bytes that AppendXmlEscaped replaces, carriage return included: a byte
    // missing here would reach the answer unescaped through the one-piece paths of RecordText.
    for (int c = 0; c < 256; ++c)
        escaped[c] = c == '&' || c == '<' || c == '>' || c == '"' || (c < 0x20 && c != '\n' && c != '\t');
    return escaped;
}();

// Whether AppendXmlEscaped changes the text.
bool NeedsEscape(std::string_view text)
{
    bool escaped = false;
    // The loop has no early exit; values are mostly short, and a loop without branches is simple
    // to run over many bytes at once.
    for (const char c : text)
        escaped |= kEscaped[static_cast<unsigned char>(c)];
    return escaped;
}

// Where a record answer is written: this thread's answer buffer when no
// other answer of the command holds it (no block of its own taken and
// freed at each read), else its own text.
std::string& RecordBuffer(bool& arena, std::string& own)
{
    // The caller's arena flag is left as it was here, false in a new answer, so the data is later
    // looked for in the answer's own text.
    if (tArenaTaken)
        return own;
    tArenaTaken = true;
    arena = true;
    tArena.clear();
    return tArena;
}

// A record answer's text: "<DATA><ELEMENT>", its fields, then the ends.
// n bytes, one to two words long, as a word from each end.
template <class Word> inline void CopyTwoWords(char* to, const char* from, std::size_t n)
{
    // Both words are read before either is written. For 11 bytes and 8-byte words they cover bytes
    // 0-7 and 3-10; the overlap is written twice with the same values. A length below one word
    // would reach outside the range.
    Word head, tail;
    std::memcpy(&head, from, sizeof(Word));
    std::memcpy(&tail, from + n - sizeof(Word), sizeof(Word));
    std::memcpy(to, &head, sizeof(Word));
    std::memcpy(to + n - sizeof(Word), &tail, sizeof(Word));
}

// Copies n bytes of a tag or a value (mostly a few bytes) without a call:
// two overlapping words cover every length up to sixteen.
inline void CopyShort(char* to, const char* from, std::size_t n)
{
    if (n > 16)
    {
        std::memcpy(to, from, n);
        return;
    }
    if (n >= 8)
    {
        CopyTwoWords<std::uint64_t>(to, from, n);
        return;
    }
    if (n >= 4)
    {
        CopyTwoWords<std::uint32_t>(to, from, n);
        return;
    }
    // Zero to three bytes are left. For an empty value the loop does nothing, so its pointer is
    // never read.
    for (std::size_t k = 0; k < n; ++k)
        to[k] = from[k];
}

// Builds one record in a string it only refers to, which must outlive it and be empty at the
// start, because close() finds the element's name at a fixed offset. The order of calls is
// constructor, then fields, then close() once.
class RecordText
{
public:
    RecordText(std::string& out, std::string_view element, std::size_t room) : d_(out)
    {
        d_.reserve(room);
        d_ += "<DATA><";
        AppendElementName(d_, element.empty() ? "REKORD" : element);
        // Kept so that close() can copy the cleaned name back out of the text; the end tag then
        // matches the start tag without cleaning the name again.
        elementSize_ = d_.size() - kElementAt;
        d_ += '>';
    }

    // <NAME>value</NAME>, the name upper-cased when asked; answers the name
    // as written (valid until the next field).
    std::string_view field(std::string_view name, std::string_view value, bool upper = false)
    {
        // A value with nothing to escape (most are) is written in one piece.
        if (!NeedsEscape(value))
        {
            const std::size_t at = d_.size(), n = name.size();
            // The five extra bytes are '<', '>', "</" and '>'. Name "ab" with value "x" takes
            // 2*2+5+1 = 10 bytes, the length of "<ab>x</ab>". The string grows once, before the
            // raw pointers are taken.
            d_.resize(at + 2 * n + 5 + value.size());
            char* p = d_.data() + at;
            *p++ = '<';
            char* written = p;
            std::memcpy(p, name.data(), n);
            if (upper)
                for (std::size_t k = 0; k < n; ++k)
                    if (p[k] >= 'a' && p[k] <= 'z')
                        p[k] = static_cast<char>(p[k] - 'a' + 'A');
            p += n;
            *p++ = '>';
            if (!value.empty())
                std::memcpy(p, value.data(), value.size());
            p += value.size();
            *p++ = '<';
            *p++ = '/';
            // The end tag copies the name as already written, so it has the same upper-casing as
            // the start tag. Only ASCII letters are raised; other bytes stay.
            std::memcpy(p, written, n);
            p[n] = '>';
            return std::string_view(written, n);
        }
        d_ += '<';
        const std::size_t at = d_.size();
        d_ += name;
        if (upper)
            for (std::size_t k = at; k < d_.size(); ++k)
                if (d_[k] >= 'a' && d_[k] <= 'z')
                    d_[k] = static_cast<char>(d_[k] - 'a' + 'A');
        const std::size_t size = d_.size() - at;
        d_ += '>';
        AppendXmlEscaped(d_, value);
        d_ += "</";
        // By offset and not by pointer, since escaping the value may have moved the string's
        // memory.
        d_.append(d_, at, size);
        d_ += '>';
        return std::string_view(d_).substr(at, size);
    }

    // The row's first `count` columns between their tags: a row with
    // nothing to escape in one piece, else field by field.
    void fields(const Query& row, const Statement::FieldTags& tags, int count)
    {
        constexpr int kFew = 128;
        // The views of a row's values are held in an array on the stack; a wider row does without
        // it and writes each column as it is read.
        if (count > kFew)
        {
            for (int i = 0; i < count; ++i)
                escapedField(tags, i, row.textView(i));
            return;
        }
        std::string_view values[kFew];
        // The tag pairs stand one after another from offset 0, so the start of pair `count` is the
        // total length of all the tags before it. Adding the values gives the exact size of the
        // row. `count` must not exceed the number of pairs; the callers bound it by at.size() - 1.
        std::size_t size = tags.at[count];
        bool escaped = false;
        for (int i = 0; i < count; ++i)
        {
            // The views are used only after the last column has been read, so reading one column
            // must not spoil the view of another.
            values[i] = row.textView(i);
            size += values[i].size();
            escaped |= NeedsEscape(values[i]);
        }
        if (escaped)
        {
            for (int i = 0; i < count; ++i)
                escapedField(tags, i, values[i]);
            return;
        }
        const std::size_t at = d_.size();
        d_.resize(at + size);
        char* p = d_.data() + at;
        const char* const text = tags.text.data();
        for (int i = 0; i < count; ++i)
        {
            // A pair for a name of n bytes has n+2 bytes of start tag and n+3 of end tag, 2n+5 in
            // all, so (all - 1) / 2 is the start tag's length. "<ID></ID>" has 9 bytes: 4 open, 5
            // close.
            const std::size_t from = tags.at[i], all = tags.at[i + 1] - from, open = (all - 1) / 2;
            CopyShort(p, text + from, open);
            p += open;
            CopyShort(p, values[i].data(), values[i].size());
            p += values[i].size();
            CopyShort(p, text + from + open, all - open);
            p += all - open;
        }
    }

    void escapedField(const Statement::FieldTags& tags, int column, std::string_view value)
    {
        d_ += tags.open(static_cast<std::size_t>(column));
        AppendXmlEscaped(d_, value);
        d_ += tags.close(static_cast<std::size_t>(column));
    }

    void close()
    {
        d_ += "</";
        // Copies the element's name from behind the opening "<DATA><" of the same string.
        d_.append(d_, kElementAt, elementSize_);
        d_ += "></DATA>";
    }

private:
    static constexpr std::size_t kElementAt = 7; // after "<DATA><"
    std::string& d_;
    std::size_t elementSize_ = 0;
};

} // namespace

void ElementNamesOf(const Statement& statement, std::vector<std::string>& out)
{
    out.clear();
    for (int i = 0, n = statement.columnCount(); i < n; ++i)
        out.push_back(ElementName(statement.columnName(i)));
}

// The match is exact, case included. With duplicate names the first column wins, and -1 means
// there is none.
int Statement::columnIndex(std::string_view name) const
{
    for (int i = 0, n = columnCount(); i < n; ++i)
        if (columnName(i) == name)
            return i;
    return -1;
}

// Fills the statement's own list anew at each call and answers a reference to it, so a later call
// rewrites what an earlier caller still holds.
const std::vector<std::string>& Statement::elementNames() const
{
    ElementNamesOf(*this, elementNames_);
    return elementNames_;
}

// Lays all the tag pairs in one string with the offset of each. Upper-cased "id" and "name" give
// "<ID></ID><NAME></NAME>" with offsets 0, 9 and 22. The names must be clean element names
// already, as nothing is escaped here.
void FieldTagsOf(const std::vector<std::string>& elements, bool upper, Statement::FieldTags& out)
{
    out.text.clear();
    out.at.clear();
    // The remembered lookups belong to the old tags and would point at wrong columns after a
    // rebuild.
    out.found.clear();
    for (const std::string& name : elements)
    {
        out.at.push_back(static_cast<std::uint32_t>(out.text.size()));
        const std::size_t at = out.text.size() + 1;
        out.text.append("<").append(name).append(">");
        if (upper)
            for (std::size_t k = at; k < out.text.size(); ++k)
                if (out.text[k] >= 'a' && out.text[k] <= 'z')
                    out.text[k] = static_cast<char>(out.text[k] - 'a' + 'A');
        out.text.append("</").append(out.text, at, name.size()).append(">");
    }
    // One offset past the last pair: it gives the last column its length, and the number of
    // columns is at.size() - 1.
    out.at.push_back(static_cast<std::uint32_t>(out.text.size()));
}

// Both spellings share one store: asking for the other case rewrites the tags that a held
// reference shows.
const Statement::FieldTags& Statement::fieldTags(bool upper) const
{
    FieldTagsOf(elementNames(), upper, fieldTags_);
    return fieldTags_;
}

// Compares the names inside the start tags, so it finds upper-case names only in tags built with
// upper set. The first of several equal names is taken.
int Statement::FieldTags::column(std::string_view upperName) const
{
    for (const auto& [name, column] : found)
        if (name == upperName)
            return column;
    int column = -1;
    for (std::size_t c = 0; c + 1 < at.size(); ++c)
        if (const std::string_view tag = open(c); tag.substr(1, tag.size() - 2) == upperName)
        {
            column = static_cast<int>(c);
            break;
        }
    // A few names are asked (the aliases of a handler's answers).
    if (found.size() < 32)
        found.emplace_back(upperName, column);
    return column;
}

Stopped::Stopped() : EngineError(kMsgStopped) {}

int TypeCode(ColumnKind kind)
{
    switch (kind)
    {
    case ColumnKind::Integer:
        return kTypeInteger;
    case ColumnKind::Decimal:
        return kTypeDecimal;
    case ColumnKind::Text:
        break;
    }
    return kTypeText;
}

// Copies the text in runs: `start` is the first byte not yet written. For "a<b" the '<' first
// sends out "a", then "&lt;", and the last append adds "b". Which bytes are changed must stay the
// same in kEscaped, kPlainCell and WriteCell.
void AppendXmlEscaped(std::string& out, std::string_view text)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char* rep = nullptr;
        switch (text[i])
        {
        case '&':
            rep = "&amp;";
            break;
        case '<':
            rep = "&lt;";
            break;
        case '>':
            rep = "&gt;";
            break;
        case '"':
            rep = "&quot;";
            break;
        // A bare carriage return would be read as a line feed by an XML parser; the character
        // reference keeps it.
        case '\r':
            rep = "&#13;";
            break;
        default:
            // Control characters cannot stand in XML 1.0.
            if (static_cast<unsigned char>(text[i]) < 0x20 && text[i] != '\n' && text[i] != '\t')
                rep = " ";
            break;
        }
        if (rep)
        {
            out.append(text.substr(start, i - start));
            out += rep;
            start = i + 1;
        }
    }
    out.append(text.substr(start));
}

std::string XmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    AppendXmlEscaped(out, text);
    return out;
}

Answer Answer::Ok()
{
    return Answer();
}

Answer Answer::Info(std::string desc)
{
    Answer a;
    a.desc_ = std::move(desc);
    return a;
}

Answer Answer::Error(std::string desc)
{
    Answer a;
    a.ok_ = false;
    a.desc_ = std::move(desc);
    return a;
}

// Written into the answer's own text, never the thread's buffer, so it neither needs nor blocks
// the arena.
Answer Answer::Record(const Fields& fields, std::string_view element)
{
    Answer a;
    a.kind_ = Kind::Record;
    RecordText d(a.data_, element, 512);
    for (const auto& [name, value] : fields)
        d.field(ElementName(name), value);
    d.close();
    return a;
}

// Writes every column under its upper-case name, then the aliased columns once more under the name
// to be sent. An alias whose column the row lacks is skipped, and at most eight are looked at.
// Alias::sent goes out as it stands, without the cleaning of ElementName.
Answer Answer::Record(const Query& row, std::string_view element, std::span<const Alias> aliases)
{
    Answer a;
    a.kind_ = Kind::Record;
    RecordText d(RecordBuffer(a.arena_, a.data_), element, 2048);
    constexpr std::size_t kMaxAliases = 8;
    const Statement::FieldTags& tags = row.fieldTags(true);
    d.fields(row, tags, static_cast<int>(tags.at.size()) - 1);
    // Each alias's column, by its name in upper case.
    for (std::size_t k = 0; k < std::min(aliases.size(), kMaxAliases); ++k)
        if (const int column = tags.column(aliases[k].column); column >= 0)
            d.field(aliases[k].sent, row.textView(column));
    d.close();
    return a;
}

Answer Answer::Record(const Query& row, std::string_view element, int columns, const Fields& more)
{
    Answer a;
    a.kind_ = Kind::Record;
    RecordText d(RecordBuffer(a.arena_, a.data_), element, 1024);
    const Statement::FieldTags& tags = row.fieldTags(true);
    // The number asked for is cut to the columns the row has, since fields() does not check it;
    // the extra fields follow after them.
    d.fields(row, tags, std::min(columns, static_cast<int>(tags.at.size()) - 1));
    for (const auto& [name, value] : more)
        d.field(ElementName(name), value);
    d.close();
    return a;
}

Answer Answer::Record(const Query& row, std::string_view element)
{
    Answer a;
    a.kind_ = Kind::Record;
    RecordText d(RecordBuffer(a.arena_, a.data_), element, 512);
    const Statement::FieldTags& tags = row.fieldTags(false);
    d.fields(row, tags, static_cast<int>(tags.at.size()) - 1);
    d.close();
    return a;
}

Answer Answer::Table(const std::vector<Column>& columns, const std::vector<Row>& rows, bool textRows)
{
    TableWriter w(columns, textRows);
    for (const Row& r : rows)
    {
        w.beginRow();
        // Each row gets exactly as many cells as there are columns: a short row is filled up with
        // empty cells, and surplus values are dropped.
        for (std::size_t i = 0; i < columns.size(); ++i)
            w.cell(i < r.size() ? std::string_view(r[i]) : std::string_view());
        w.endRow();
    }
    return w.finish();
}

Answer Answer::Id(std::int64_t id)
{
    Answer a;
    a.kind_ = Kind::Id;
    a.id_ = id;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
    a.data_.reserve(32);
    a.data_.append("<DATA>").append(digits, end).append("</DATA>");
    return a;
}

Answer Answer::Html(std::string page)
{
    Answer a;
    a.kind_ = Kind::Payload;
    a.data_.reserve(page.size() + 32);
    a.data_ += "<DATA>";
    AppendCdata(a.data_, page);
    a.data_ += "</DATA>";
    return a;
}

// The markup is not escaped or checked, so it must be well formed and text inside it already
// escaped.
Answer Answer::Xml(std::string markup)
{
    Answer a;
    a.kind_ = Kind::Xml;
    // In place: a large markup made with room for the element is not copied.
    markup.insert(0, "<DATA>");
    markup += "</DATA>";
    a.data_ = std::move(markup);
    return a;
}

Answer& Answer::withDesc(std::string desc)
{
    desc_ = std::move(desc);
    return *this;
}

// Must stay the same text as header() gives for an OK answer without a description, because
// WireAnswer writes this constant in its place.
constexpr std::string_view kOkHeader = "<RESULT><HEADER><STATUS>OK</STATUS></HEADER>";

// Leaves RESULT open for the data that follows. An error has a DESC even when its text is empty;
// an OK answer has one only when there is something to say.
std::string Answer::header() const
{
    std::string out = "<RESULT><HEADER><STATUS>";
    out += ok_ ? "OK" : "ERR";
    out += "</STATUS>";
    if (!ok_ || !desc_.empty())
    {
        out += "<DESC>";
        AppendXmlEscaped(out, desc_);
        out += "</DESC>";
    }
    out += "</HEADER>";
    return out;
}

std::string Answer::envelope() const
{
    std::string out;
    writeEnvelope([&](std::string_view piece) { out.append(piece); });
    return out;
}

// Counts bytes before the conversion to windows-1250. For an arena answer it measures the thread's
// buffer as it is now, so it holds only while that answer still has the arena and has not been
// sent through WireAnswer.
std::size_t Answer::dataSize() const
{
    std::size_t size = head_.size() + data_.size() + (arena_ ? tArena.size() : 0);
    for (const std::string& p : pieces_)
        size += p.size();
    return size;
}

void Answer::appendData(std::string& out) const
{
    out.reserve(out.size() + dataSize());
    out += head_;
    if (arena_)
        out += tArena;
    for (const std::string& p : pieces_)
        out += p;
    out += data_;
}

// The order matters: head_ opens a table, the rows stand in the arena or in the pieces, and data_
// closes it. Other kinds have their whole text in the arena or in data_.
std::string Answer::data() const
{
    std::string out = head_;
    if (arena_)
        out += tArena;
    for (const std::string& p : pieces_)
        out += p;
    return out + data_;
}

// The pointer leads into a buffer of this thread and is good only until another answer is written
// there, so the caller must use or copy the text first. The declaration goes out byte for byte and
// must already be in the target encoding.
const char* WireAnswer(const Answer& answer, std::string_view declaration)
{
    std::string& arena = ThreadLocalPlace(tArena);
    if (answer.arena_ && answer.ok_)
    {
        // The rows already stand in the buffer: the envelope goes around them
        // and the whole is converted in place; a head known to be ASCII is
        // left out of the conversion.
        // The plain answer's header is always the same text.
        std::string& prefix = ThreadLocalPlace(tPrefix);
        prefix.clear();
        prefix.append(declaration.data(), declaration.size());
        if (answer.desc_.empty())
            prefix += kOkHeader;
        else
            prefix += answer.header();
        if (answer.asciiHead_)
        {
            // The plain header is ASCII.
            if (!answer.desc_.empty())
                Utf8ToCp1250InPlace(prefix, declaration.size());
            // The rows are converted before the prefix goes in front, as the prefix is converted
            // by then and must not pass through the UTF-8 conversion twice.
            Utf8ToCp1250InPlace(arena);
        }
        prefix += answer.head_;
        // From here on the arena holds the envelope and no longer the bare rows, so data() and
        // dataSize() must be asked before, and the answer can be written out this way only once.
        arena.insert(0, prefix);
        // Where the bytes still in UTF-8 begin. With an ASCII head everything so far is done and
        // only the closing tags remain; otherwise head, header and rows are converted in this one
        // pass, from right behind the declaration.
        const std::size_t tail = answer.asciiHead_ ? arena.size() : declaration.size();
        arena += answer.data_;
        arena += "</RESULT>";
        Utf8ToCp1250InPlace(arena, tail);
        return arena.c_str();
    }
    // One pass into one buffer: windows-1250 never takes more bytes than
    // UTF-8, so the envelope's size in UTF-8 is all it needs.
    std::string& buffer = ThreadLocalPlace(tWire);
    // An OK answer without a description has the plain header, which is
    // ASCII: written as it is.
    const bool plain = answer.ok_ && answer.desc_.empty();
    const std::string header = plain ? std::string() : answer.header();
    if (plain)
    {
        std::size_t size = declaration.size();
        answer.eachPiece(kOkHeader, [&](std::string_view piece) { size += piece.size(); });
        buffer.clear();
        buffer.reserve(size);
        buffer.assign(declaration);
        buffer += kOkHeader;
        // The first piece is the header, which already stands in the buffer; it is counted in the
        // size but must not be written again.
        bool first = true;
        answer.eachPiece(kOkHeader,
                         [&first, &buffer](std::string_view piece)
                         {
                             if (!first)
                                 AppendUtf8ToCp1250(piece, buffer);
                             first = false;
                         });
        return buffer.c_str();
    }
    std::size_t size = declaration.size();
    answer.eachPiece(header, [&](std::string_view piece) { size += piece.size(); });
    buffer.clear();
    buffer.reserve(size);
    buffer.assign(declaration);
    answer.eachPiece(header, [&buffer](std::string_view piece) { AppendUtf8ToCp1250(piece, buffer); });
    return buffer.c_str();
}

void Answer::writeEnvelope(const std::function<void(std::string_view)>& write) const
{
    eachPiece(header(), write);
}

const std::string& Answer::arenaText()
{
    return tArena;
}

std::string& AnswerArena()
{
    return tArena;
}

// Clears only the mark. The text stays until the next answer takes the arena and empties it, so
// call this when the old answer has been fully used.
void ReleaseAnswerArena()
{
    tArenaTaken = false;
}

// The writer that gets the arena also borrows the thread's chunk; one that finds it taken
// allocates its own and collects its rows in body_. The chunk's bytes are not initialised: only
// the first used_ of them mean anything.
TableWriter::TableWriter(std::vector<Column> columns, bool textRows)
    : columns_(std::move(columns)), textRows_(textRows)
{
    if (bool& taken = ThreadLocalPlace(tArenaTaken); !taken)
    {
        taken = true;
        arena_ = true;
        ThreadLocalPlace(tArena).clear();
        chunk_ = std::move(ThreadLocalPlace(tChunk));
    }
    if (!chunk_)
        chunk_.reset(new char[kChunk]);
}

TableWriter::TableWriter(std::span<const Column> staticColumns, bool textRows)
    : TableWriter(std::vector<Column>(), textRows)
{
    static_ = staticColumns;
}

// An unfinished writer, as when an exception leaves the loop over the rows, gives the arena back.
// After finish() the answer owns it, and the mark stays until ReleaseAnswerArena. The chunk goes
// back to the thread in both cases.
TableWriter::~TableWriter()
{
    if (!arena_)
        return;
    if (!finished_)
        tArenaTaken = false;
    ThreadLocalPlace(tChunk) = std::move(chunk_);
}

void TableWriter::flush()
{
    if (used_ > 0)
    {
        if (arena_)
        {
            std::string& arena = ThreadLocalPlace(tArena);
            // A large table reserves address space at once: untouched pages
            // cost nothing, and the rows are never copied by growth.
            if (arena.size() + used_ > arena.capacity() && arena.size() >= (1u << 20))
                arena.reserve(std::max<std::size_t>(std::size_t(128) << 20, arena.capacity() * 2));
            arena.append(chunk_.get(), used_);
        }
        else
            body_.emplace_back(chunk_.get(), used_);
    }
    used_ = 0;
}

void TableWriter::put(std::string_view s)
{
    if (used_ + s.size() > kChunk)
    {
        // What the chunk holds goes out first, so a text too large for it, appended directly
        // below, still lands in its right place.
        flush();
        if (s.size() > kChunk)
        {
            if (arena_)
                tArena.append(s);
            else
                body_.emplace_back(s);
            return;
        }
    }
    std::memcpy(chunk_.get() + used_, s.data(), s.size());
    used_ += s.size();
}

void TableWriter::beginRow()
{
    put("<tr>");
}

namespace
{

// Bytes a cell writes as they are.
constexpr std::array<bool, 256> kPlainCell = []
{
    std::array<bool, 256> plain{};
    // The exact opposite of kEscaped, so that cells and record fields escape alike.
    for (int c = 0; c < 256; ++c)
        plain[c] = (c >= 0x20 || c == '\n' || c == '\t') && c != '&' && c != '<' && c != '>' && c != '"';
    return plain;
}();

// Whether any of eight bytes is below 0x20 or one of " & < > (a tab or a
// line feed counts too: the byte loop decides).
bool SpecialInWord(std::uint64_t w)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    // The high bit of a byte stays set when that byte is zero. A borrow can also mark the byte
    // above it, but only when a true hit lies below, so the whole is nonzero exactly when some
    // byte matches.
    const auto zeroIn = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    // '"' and '&' differ in one bit, '<' and '>' in another.
    const std::uint64_t quoteAmp = (w ^ (0x22 * kOnes)) & (0xFB * kOnes);
    const std::uint64_t angles = (w ^ (0x3C * kOnes)) & (0xFD * kOnes);
    // The first part finds bytes below 0x20: 0x0D - 0x20 wraps to 0xED and sets the high bit, 0x41
    // - 0x20 = 0x21 does not. `& ~w` leaves out bytes from 0x80 up, so UTF-8 text is not held
    // back.
    return ((w - 0x20 * kOnes) & ~w & kHighs) | zeroIn(quoteAmp) | zeroIn(angles);
}

// Writes <td>text</td> escaped at out (room for the worst case); the end.
char* WriteCell(char* out, std::string_view text)
{
    std::memcpy(out, "<td>", 4);
    out += 4;
    const char* p = text.data();
    const char* const end = p + text.size();
    // Eight plain bytes at a time, then byte by byte.
    while (end - p >= 8)
    {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        // After the first special word the rest of the cell goes byte by byte, even if later words
        // are plain.
        if (SpecialInWord(w))
            break;
        std::memcpy(out, &w, 8);
        out += 8;
        p += 8;
    }
    while (p != end)
    {
        const char c = *p++;
        if (kPlainCell[static_cast<unsigned char>(c)])
        {
            *out++ = c;
            continue;
        }
        switch (c)
        {
        case '&':
            std::memcpy(out, "&amp;", 5);
            out += 5;
            break;
        case '<':
            std::memcpy(out, "&lt;", 4);
            out += 4;
            break;
        case '>':
            std::memcpy(out, "&gt;", 4);
            out += 4;
            break;
        case '"':
            std::memcpy(out, "&quot;", 6);
            out += 6;
            break;
        case '\r':
            std::memcpy(out, "&#13;", 5);
            out += 5;
            break;
        default:
            *out++ = ' ';
        }
    }
    std::memcpy(out, "</td>", 5);
    return out + 5;
}

// The room a cell may take: every character "&quot;".
constexpr std::size_t CellRoom(std::size_t size)
{
    // Nine bytes for "<td>" and "</td>", six for each character: a text of 10 bytes reserves 69.
    // WriteCell checks no bounds and relies on this.
    return size * 6 + 9;
}

} // namespace

// The test uses the worst case, so the chunk may be flushed although the cell would have fitted. A
// cell whose worst case exceeds a whole chunk is escaped in a string of its own and added after
// the flush, in order.
void TableWriter::cell(std::string_view text)
{
    if (used_ + CellRoom(text.size()) > kChunk)
    {
        flush();
        if (CellRoom(text.size()) > kChunk)
        {
            std::string big = "<td>";
            AppendXmlEscaped(big, text);
            big += "</td>";
            if (arena_)
                tArena += big;
            else
                body_.push_back(std::move(big));
            return;
        }
    }
    used_ = static_cast<std::size_t>(WriteCell(chunk_.get() + used_, text) - chunk_.get());
}

void TableWriter::row(std::span<const std::string_view> cells)
{
    // Starts with the bytes of "<tr>" and "</tr>". One check for the whole row lets the cells be
    // written without further tests.
    std::size_t room = 9;
    for (const std::string_view c : cells)
        room += CellRoom(c.size());
    if (used_ + room > kChunk)
    {
        beginRow();
        for (const std::string_view c : cells)
            cell(c);
        // endRow() counts the row here, hence the return before the count at the end.
        endRow();
        return;
    }
    char* out = chunk_.get() + used_;
    std::memcpy(out, "<tr>", 4);
    out += 4;
    for (const std::string_view c : cells)
        out = WriteCell(out, c);
    std::memcpy(out, "</tr>", 5);
    out += 5;
    used_ = static_cast<std::size_t>(out - chunk_.get());
    ++rows_;
}

void TableWriter::endRow()
{
    put("</tr>");
    ++rows_;
}

// Call it once, after the last endRow(): it hands the arena or the pieces over to the answer. The
// head can only be made now, because it states the number of rows.
Answer TableWriter::finish()
{
    // The head goes in front of the rows in place: one move, no second copy
    // of a large answer.
    Answer a;
    a.kind_ = Answer::Kind::Table;
    // The rows are the same markup in both forms and only the tags around them differ, so the
    // choice can wait until the rows are counted.
    bool text = textRows_ || rows_ > kTextRowsThreshold;
    // The last rows may still be in the chunk; they must reach the arena or body_ before body_ is
    // moved into the answer.
    flush();
    bool ascii = false;
    const std::string& desc = static_.empty() ? ColumnsDesc(columns_) : StaticColumnsDesc(static_, ascii);
    // Appended to the new answer's empty texts (no replacing of what is there).
    using namespace std::string_view_literals;
    a.head_.reserve(desc.size() + 64);
    a.head_.append(text ? "<SDATA>"sv : "<DATA>"sv);
    AppendTableHead(a.head_, desc, static_.empty() ? columns_.size() : static_.size(), rows_);
    a.head_.append(text ? "<STRD>"sv : "<TABLE>"sv);
    a.pieces_ = std::move(body_);
    a.arena_ = arena_;
    a.asciiHead_ = ascii; // the rest of the head is ASCII
    a.data_.append(text ? "</STRD></SDATA>"sv : "</TABLE></DATA>"sv);
    body_.clear();
    // Tells the destructor to leave the arena taken, since the answer now reads its rows from
    // there.
    finished_ = true;
    return a;
}

// The bytes AppendHtmlEscaped changes.
constexpr std::array<bool, 256> kHtmlEscaped = []
{
    std::array<bool, 256> escaped{};
    for (const unsigned char c : {'&', '<', '>', '"'})
        escaped[c] = true;
    return escaped;
}();

// Works in runs like AppendXmlEscaped but changes only the four markup characters; control
// characters and carriage returns pass as they are.
void AppendHtmlEscaped(std::string& out, std::string_view text)
{
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (!kHtmlEscaped[static_cast<unsigned char>(text[i])])
            continue;
        out.append(text, from, i - from);
        switch (text[i])
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += "&quot;";
        }
        from = i + 1;
    }
    out.append(text, from, std::string_view::npos);
}

std::string HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendHtmlEscaped(out, text);
    return out;
}

// The page names windows-1250, the encoding WireAnswer converts answers to; the title is escaped
// here but not converted. The body is left open, and HtmlPage ends it with kHtmlPageTail.
void AppendHtmlPageHead(std::string& out, std::string_view title, bool heading)
{
    out += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
           "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
           "<html>\r\n<head>\r\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\r\n<title>";
    AppendHtmlEscaped(out, title);
    out += "</title>\r\n</head>\r\n<body>\r\n";
    if (!heading)
        return;
    out += "<h1>";
    AppendHtmlEscaped(out, title);
    out += "</h1>\r\n";
}

// The title is escaped, but the body is taken as ready markup: text in it must have been escaped
// before.
std::string HtmlPage(std::string_view title, std::string_view body, bool heading)
{
    std::string out;
    out.reserve(body.size() + 320);
    AppendHtmlPageHead(out, title, heading);
    out += body;
    out += kHtmlPageTail;
    return out;
}

void AppendHtmlTableHead(std::string& out, const std::vector<Column>& columns)
{
    out += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr>";
    for (const Column& c : columns)
    {
        out += "<th>";
        AppendHtmlEscaped(out, c.name);
        out += "</th>";
    }
    out += "</tr>\r\n";
}

void AppendHtmlTableRow(std::string& out, std::span<const std::string_view> cells)
{
    out += "<tr>";
    for (const std::string_view cell : cells)
    {
        out += "<td>";
        // An empty cell gets a non-breaking space, so it still has content to show.
        if (!cell.empty())
            AppendHtmlEscaped(out, cell);
        else
            out += "&nbsp;";
        out += "</td>";
    }
    out += "</tr>\r\n";
}

std::string HtmlTable(const std::vector<Column>& columns, const std::vector<Row>& rows)
{
    std::size_t size = 64;
    for (const Row& r : rows)
    {
        // Eleven bytes are the row's tags with the line end; each cell needs nine for its tags and
        // has two to spare. Escapes and the heading row can still make the string grow.
        size += 11 + 11 * columns.size();
        for (const std::string& cell : r)
            size += cell.size();
    }
    std::string out;
    out.reserve(size);
    AppendHtmlTableHead(out, columns);
    // One list of views serves all rows. Each round sets every entry again, with empty text for
    // the missing cells of a short row, so nothing is left from the row before.
    std::vector<std::string_view> cells(columns.size());
    for (const Row& r : rows)
    {
        for (std::size_t i = 0; i < columns.size(); ++i)
            cells[i] = i < r.size() ? std::string_view(r[i]) : std::string_view();
        AppendHtmlTableRow(out, cells);
    }
    out += kHtmlTableTail;
    return out;
}

} // namespace szk::engine
