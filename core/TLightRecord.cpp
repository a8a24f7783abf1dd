/*
 * Holds one flat XML record, an element whose children carry only text, without making nodes for
 * it. Read copies the record's slice of the source and notes where names and values lie; Field
 * answers look-ups from those notes; Build later parses the same slice into real nodes and drops
 * the notes. Values that need decoding are kept end to end in a second buffer, the others stay
 * where they lie in the slice. Read refuses any other shape by returning false, possibly with some
 * fields already noted, so its result decides whether the notes may be used.
 */
#include "core/TLightRecord.h"

#include "core/XmlCharacters.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"

#include <algorithm>
#include <cwchar>
#include <memory>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
using namespace XmlCharacters;

// Reads a tag's element name from p (0 when none is there).
[[gnu::always_inline]] inline size_t ReadName(const wchar_t*& p, const wchar_t* end)
{
    const wchar_t* start = p;
    if (p >= end || !IsNameStart(*p))
        return 0;
    // Takes the longest run of name characters, so an end tag for "ab" cannot pass as one for "a".
    while (p < end && IsNameChar(*p))
        ++p;
    return size_t(p - start);
}

[[gnu::always_inline]] inline void SkipSpace(const wchar_t*& p, const wchar_t* end)
{
    while (p < end && IsSpace(*p))
        ++p;
}

// Past "</name" (blanks before its '>' allowed) at p; false for anything else.
[[gnu::always_inline]] inline bool ReadEndTag(const wchar_t*& p, const wchar_t* end, const wchar_t* name,
                                              size_t length)
{
    // On failure p may already have moved, so a caller has to give up rather than try another
    // reading.
    if (end - p < 2 || p[0] != '<' || p[1] != '/')
        return false;
    p += 2;
    const wchar_t* start = p;
    if (ReadName(p, end) != length || std::wmemcmp(start, name, length) != 0)
        return false;
    SkipSpace(p, end);
    if (p >= end || *p != '>')
        return false;
    ++p;
    return true;
}

[[gnu::always_inline]] inline bool SameName(const wxString& name, const wchar_t* at, size_t length)
{
    // Comparing lengths first keeps wmemcmp inside both texts.
    return name.length() == length && std::wmemcmp(name.wx_str(), at, length) == 0;
}
} // namespace SZK_LOCAL
} // namespace

bool TLightRecord::Read(const wxString& source, size_t from, size_t to)
{
    // An end beyond the source means up to its last character.
    to = std::min(to, source.length());
    data = nullptr;
    built = false;
    fields.clear();
    decoded.clear();
    // Offsets are stored in 32 bits; testing from against to first also keeps the subtraction from
    // wrapping.
    if (from >= to || to - from >= UINT32_MAX)
        return false;
    payload.assign(source, from, to - from);
    // A field takes a dozen characters or more.
    fields.reserve(payload.length() / 12 + 1);
    const wchar_t* const base = payload.wx_str();
    const wchar_t* const end = base + payload.length();
    const wchar_t* p = base;
    SZK_LOCAL::SkipSpace(p, end);
    if (p >= end || *p != '<')
        return false;
    ++p;
    const wchar_t* const record = p;
    const size_t recordNameLength = SZK_LOCAL::ReadName(p, end);
    if (recordNameLength == 0)
        return false;
    // Places count from the start of payload: with no blanks, a one-letter record name lies at 1,
    // its first field's name at 4 and, if that is one letter too, the value at 6.
    recordStart = uint32_t(record - base);
    recordLength = uint32_t(recordNameLength);
    SZK_LOCAL::SkipSpace(p, end);
    if (end - p >= 2 && p[0] == '/' && p[1] == '>')
    {
        p += 2;
        SZK_LOCAL::SkipSpace(p, end);
        return p == end;
    }
    if (p >= end || *p != '>')
        return false;
    ++p;
    wxString value;
    for (;;)
    {
        SZK_LOCAL::SkipSpace(p, end);
        if (end - p < 2 || *p != '<')
            return false;
        if (p[1] == '/')
        {
            if (!SZK_LOCAL::ReadEndTag(p, end, record, recordNameLength))
                return false;
            SZK_LOCAL::SkipSpace(p, end);
            return p == end;
        }
        ++p;
        // Added before its text is known: an empty or blank field keeps its entry without a value,
        // and still hides a later field of the same name from Field.
        Item& item = fields.emplace_back();
        const wchar_t* const name = p;
        const size_t nameLength = SZK_LOCAL::ReadName(p, end);
        if (nameLength == 0)
            return false;
        item.nameStart = uint32_t(name - base);
        item.nameLength = uint32_t(nameLength);
        SZK_LOCAL::SkipSpace(p, end);
        if (end - p >= 2 && p[0] == '/' && p[1] == '>')
        {
            p += 2;
            continue;
        }
        if (p >= end || *p != '>')
            return false;
        ++p;
        const wchar_t* const start = p;
        bool plain = true;
        while (p < end && *p != '<')
        {
            // References need decoding, and XML turns carriage returns into line feeds, so either
            // sends the value through the decoder.
            if (*p == '&' || *p == '\r')
                plain = false;
            ++p;
        }
        const wchar_t* const stop = p;
        // A nested element, comment or CDATA section is not a field's text.
        if (!SZK_LOCAL::ReadEndTag(p, end, name, nameLength))
            return false;
        if (plain)
        {
            // Blanks alone make no text node.
            if (std::all_of(start, stop, XmlCharacters::IsSpace))
                continue;
            item.valueStart = uint32_t(start - base);
            item.valueLength = uint32_t(stop - start);
            item.kind = 1;
            continue;
        }
        value.clear();
        if (!AppendXmlCharacterData(start, stop, value))
            return false;
        // Blankness is tested again here because it may show only after decoding.
        if (std::all_of(value.wx_str(), value.wx_str() + value.length(), XmlCharacters::IsSpace))
            continue;
        // Taken before the append: after values of 5 and 3 characters the next starts at 8. An
        // offset, unlike a pointer, survives the buffer's growth.
        item.valueStart = uint32_t(decoded.length());
        item.valueLength = uint32_t(value.length());
        item.kind = 2;
        decoded.append(value);
    }
}

// Searches in record order and stops at the first field of that name. It reads the buffers Build
// empties, so it belongs before Build.
wxString TLightRecord::Field(const wxString& name, bool unescape) const
{
    const wchar_t* const base = payload.wx_str();
    // The record element comes first in the search; its first child is
    // an element, which has no text.
    if (SZK_LOCAL::SameName(name, base + recordStart, recordLength))
        return wxString();
    for (const Item& item : fields)
    {
        if (!SZK_LOCAL::SameName(name, base + item.nameStart, item.nameLength))
            continue;
        // Text read from the payload holds no reference to unescape.
        if (item.kind == 1)
            return wxString(base + item.valueStart, item.valueLength);
        if (item.kind == 2)
        {
            wxString value(decoded.wx_str() + item.valueStart, item.valueLength);
            return unescape ? XmlUnescape(value) : value;
        }
        return wxString();
    }
    return wxString();
}

// Read resets data to null, so the node that receives the children must be set between the two
// calls.
void TLightRecord::Build()
{
    if (!IsLight())
        return;
    // Set before parsing, so a text that fails to parse is not tried again; data then gets no
    // children.
    built = true;
    if (std::unique_ptr<wxXmlNode> root = ParseXmlText(payload))
    {
        // SetChildren does not set the child's parent, hence the separate call; release hands
        // ownership to data, which deletes its children.
        root->SetParent(data);
        data->SetChildren(root.release());
    }
    // Swapping with temporaries gives the memory back, which clearing need not do; it has to
    // follow the parse, which reads payload.
    wxString().swap(payload);
    wxString().swap(decoded);
    std::vector<Item>().swap(fields);
}
} // namespace szk
