/*
 * Rebuilds an HTML text so that its tags and attributes come from a fixed list, while the text
 * between tags is copied unchanged. The main loop looks for the next '<', has ReadTag parse the
 * tag into lower-case names and decoded values, and writes the tag anew with each value escaped
 * again. An unlisted tag loses its markup and keeps its content, except for a few elements that go
 * with everything inside them. Counts of open tables and links decide which end tags may pass and
 * which are appended at the end.
 */
#include "core/StoredHtml.h"

#include "core/EngineCore.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace szk::engine
{

namespace
{

struct AllowedTag
{
    std::string_view name;
    std::initializer_list<std::string_view> attributes;
};

// Shared by td and th: AttributeAllowed looks here for these two, so their own lists in kAllowed
// stay empty and an attribute added there has no effect.
constexpr std::string_view kCell[] = {"align", "valign", "width", "colspan", "rowspan", "bgcolor", "nowrap"};

// Names are compared exactly with what ReadTag lowered, so entries must be in lower case to match.
const AllowedTag kAllowed[] = {
    {"a", {"href"}},
    {"b", {}},
    {"big", {}},
    {"blockquote", {}},
    {"br", {}},
    {"center", {}},
    {"code", {}},
    {"div", {"align"}},
    {"em", {}},
    {"font", {"face", "size", "color"}},
    {"h1", {"align"}},
    {"h2", {"align"}},
    {"h3", {"align"}},
    {"h4", {"align"}},
    {"h5", {"align"}},
    {"h6", {"align"}},
    {"hr", {"width", "size", "align"}},
    {"i", {}},
    {"img", {"src", "alt", "width", "height"}},
    {"li", {}},
    {"ol", {"type", "start"}},
    {"p", {"align"}},
    {"pre", {}},
    {"s", {}},
    {"small", {}},
    {"span", {}},
    {"strike", {}},
    {"strong", {}},
    {"sub", {}},
    {"sup", {}},
    {"table", {"border", "cellpadding", "cellspacing", "width", "align", "bgcolor"}},
    {"td", {}},
    {"th", {}},
    {"tr", {"align", "valign", "bgcolor"}},
    {"tt", {}},
    {"u", {}},
    {"ul", {}},
};

// Dropped with everything up to their end tag.
constexpr std::array<std::string_view, 8> kDroppedWithContent = {"head",   "script", "style",  "title",
                                                                 "object", "iframe", "applet", "textarea"};

const AllowedTag* Allowed(std::string_view name)
{
    for (const AllowedTag& tag : kAllowed)
        if (tag.name == name)
            return &tag;
    return nullptr;
}

bool AttributeAllowed(const AllowedTag& tag, std::string_view name)
{
    if (tag.name == "td" || tag.name == "th")
        return std::find(std::begin(kCell), std::end(kCell), name) != std::end(kCell);
    return std::find(tag.attributes.begin(), tag.attributes.end(), name) != tag.attributes.end();
}

// The colon keeps a prefixed name whole: "b:x" is looked up as "b:x" and finds nothing, where
// stopping at the colon would read it as "b".
bool NameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
}

bool Space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The few references an attribute of the editor's output carries.
std::string DecodeValue(std::string_view value)
{
    static constexpr std::pair<std::string_view, char> kRefs[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&apos;", '\''}};
    std::string out;
    // A single pass from left to right, so decoded characters are not decoded again: "&amp;lt;"
    // gives "&lt;", not "<". A reference not in the table stays as written, its '&' included.
    for (std::size_t at = 0; at < value.size();)
    {
        bool decoded = false;
        if (value[at] == '&')
            for (const auto& [ref, c] : kRefs)
                if (value.substr(at, ref.size()) == ref)
                {
                    out += c;
                    at += ref.size();
                    decoded = true;
                    break;
                }
        if (!decoded)
            out += value[at++];
    }
    return out;
}

// Tests a copy without blanks and control characters, in lower case, so "java", a line break and
// "script:" are judged as "javascript:" and refused. Relative and empty addresses fail too, as a
// listed scheme must come first. The caller writes the value itself, not this copy.
bool SafeHref(std::string_view href)
{
    std::string lower;
    for (char c : href)
        if (!Space(c) && static_cast<unsigned char>(c) >= 0x20)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
}

struct Tag
{
    std::string name;
    bool closing = false;
    // In source order, repeats included; an attribute without a value has an empty one.
    std::vector<std::pair<std::string, std::string>> attributes;
    std::size_t end = 0; // just past '>'
};

// A tag starting at text[at] == '<'; nullopt when none is there.
std::optional<Tag> ReadTag(std::string_view text, std::size_t at)
{
    Tag tag;
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '/')
    {
        tag.closing = true;
        ++i;
    }
    std::size_t nameStart = i;
    // A name must begin with a letter, so the '<' of "a < 3" starts no tag and the caller writes
    // it as text.
    if (i >= text.size() || !std::isalpha(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    while (i < text.size() && NameChar(text[i]))
        ++i;
    tag.name = Lower(text.substr(nameStart, i - nameStart));
    while (i < text.size())
    {
        // A slash counts as a blank between attributes, so "<br/>" reads as "br" without any.
        while (i < text.size() && (Space(text[i]) || text[i] == '/'))
            ++i;
        if (i >= text.size())
            return std::nullopt;
        if (text[i] == '>')
        {
            tag.end = i + 1;
            return tag;
        }
        std::size_t attrStart = i;
        while (i < text.size() && !Space(text[i]) && text[i] != '=' && text[i] != '>' && text[i] != '/')
            ++i;
        std::string name = Lower(text.substr(attrStart, i - attrStart));
        // Empty when '=' stands where a name should begin, as in "<p =x>"; without the step
        // forward the loop would stay here forever.
        if (name.empty())
        {
            ++i; // a stray character such as a quote
            continue;
        }
        while (i < text.size() && Space(text[i]))
            ++i;
        std::string value;
        if (i < text.size() && text[i] == '=')
        {
            ++i;
            while (i < text.size() && Space(text[i]))
                ++i;
            if (i < text.size() && (text[i] == '"' || text[i] == '\''))
            {
                // The value runs to the same kind of quote, so a '>' inside it does not end the
                // tag. With no closing quote the whole tag is refused.
                std::size_t close = text.find(text[i], i + 1);
                if (close == std::string_view::npos)
                    return std::nullopt;
                value = DecodeValue(text.substr(i + 1, close - i - 1));
                i = close + 1;
            }
            else
            {
                std::size_t valueStart = i;
                while (i < text.size() && !Space(text[i]) && text[i] != '>')
                    ++i;
                value = DecodeValue(text.substr(valueStart, i - valueStart));
            }
        }
        tag.attributes.emplace_back(std::move(name), std::move(value));
    }
    return std::nullopt;
}

// Just past the end tag of name from `from`, or the text's end.
std::size_t PastEndTag(std::string_view text, std::size_t from, std::string_view name)
{
    // ReadTag reads the full name, so "</scripts>" does not end a script. Without a matching end
    // tag the rest of the text is dropped.
    for (std::size_t at = text.find("</", from); at != std::string_view::npos; at = text.find("</", at + 2))
    {
        std::optional<Tag> tag = ReadTag(text, at);
        if (tag && tag->name == name)
            return tag->end;
    }
    return text.size();
}

} // namespace

std::string SafeStoredHtml(std::string_view html)
{
    std::string out;
    out.reserve(html.size());
    int openTables = 0;
    int openLinks = 0;
    std::size_t at = 0;
    while (at < html.size())
    {
        std::size_t lt = html.find('<', at);
        out.append(html.substr(at, lt == std::string_view::npos ? std::string_view::npos : lt - at));
        if (lt == std::string_view::npos)
            break;
        // Tested before the plain "<!" case, because a comment may contain '>' and ends at "-->".
        if (html.substr(lt, 4) == "<!--")
        {
            std::size_t end = html.find("-->", lt + 4);
            at = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        if (html.substr(lt, 2) == "<!" || html.substr(lt, 2) == "<?")
        {
            std::size_t end = html.find('>', lt);
            at = end == std::string_view::npos ? html.size() : end + 1;
            continue;
        }
        std::optional<Tag> tag = ReadTag(html, lt);
        if (!tag)
        {
            // Moves on by one character, so that tags after this '<' are still found.
            out += "&lt;";
            at = lt + 1;
            continue;
        }
        // Set before the checks below, so each later continue drops just this tag and goes on with
        // what follows it.
        at = tag->end;
        if (!tag->closing && std::find(kDroppedWithContent.begin(), kDroppedWithContent.end(), tag->name) !=
                                 kDroppedWithContent.end())
        {
            at = PastEndTag(html, at, tag->name);
            continue;
        }
        const AllowedTag* allowed = Allowed(tag->name);
        if (!allowed)
            continue;
        const bool tablePart =
            tag->name == "table" || tag->name == "tr" || tag->name == "td" || tag->name == "th";
        if (tag->closing)
        {
            // Closing what the text did not open would close the page's own table.
            if ((tablePart && openTables == 0) || (tag->name == "a" && openLinks == 0))
                continue;
            if (tag->name == "table")
                --openTables;
            if (tag->name == "a")
                --openLinks;
            out += "</" + tag->name + ">";
            continue;
        }
        // Built apart from out, so a tag refused after its attributes were read leaves nothing
        // behind.
        std::string written = "<" + tag->name;
        bool keep = true;
        for (const auto& [name, value] : tag->attributes)
        {
            if (!AttributeAllowed(*allowed, name))
                continue;
            if (name == "href" && !SafeHref(value))
                continue;
            // Compared without removing blanks, so a leading one refuses the image source.
            if (name == "src" && !Lower(value).starts_with("data:image/"))
                continue;
            written += " " + name + "=\"" + HtmlEscape(value) + "\"";
        }
        // A link whose href was refused goes, but its text stays. It is not counted in openLinks,
        // so outside another link its "</a>" goes as well.
        if (tag->name == "a")
            keep = written.find(" href=") != std::string::npos;
        else if (tag->name == "img")
            keep = written.find(" src=") != std::string::npos;
        else if ((tag->name == "tr" || tag->name == "td" || tag->name == "th") && openTables == 0)
            keep = false;
        if (!keep)
            continue;
        // Counted once the tag is sure to be written; this keeps the counts equal to what is open
        // in out.
        if (tag->name == "table")
            ++openTables;
        if (tag->name == "a")
            ++openLinks;
        out += written + ">";
    }
    // Closes what the text left open, links before tables, so that neither runs on into the page
    // around it.
    for (; openLinks > 0; --openLinks)
        out += "</a>";
    for (; openTables > 0; --openTables)
        out += "</table>";
    return out;
}

} // namespace szk::engine
