#include "core/HtmlPageAnswer.h"

namespace szk::engine
{
namespace
{
namespace SZK_LOCAL
{
constexpr std::string_view kOpen = "<DATA><![CDATA[", kClose = "]]></DATA>";
} // namespace SZK_LOCAL
} // namespace

HtmlPageAnswer::HtmlPageAnswer(std::string_view title, std::size_t bodySize)
{
    data.reserve(bodySize + 512);
    data += SZK_LOCAL::kOpen;
    AppendHtmlPageHead(data, title);
}

HtmlPageAnswer& HtmlPageAnswer::markup(std::string_view html)
{
    // What would end the section stands as Answer::Html writes it.
    for (std::size_t end; (end = html.find("]]>")) != std::string_view::npos; html.remove_prefix(end + 3))
        data.append(html.substr(0, end)).append("<-CEND->");
    data += html;
    return *this;
}

HtmlPageAnswer& HtmlPageAnswer::tableHead(const std::vector<Column>& columns)
{
    AppendHtmlTableHead(data, columns);
    return *this;
}

HtmlPageAnswer& HtmlPageAnswer::tableRow(std::span<const std::string_view> cells)
{
    // Escaped cells hold no '>': nothing in them ends the section.
    AppendHtmlTableRow(data, cells);
    return *this;
}

Answer HtmlPageAnswer::finish()
{
    markup(kHtmlPageTail);
    data += SZK_LOCAL::kClose;
    Answer a;
    a.kind_ = Answer::Kind::Payload;
    a.data_ = std::move(data);
    data.clear();
    return a;
}
} // namespace szk::engine
