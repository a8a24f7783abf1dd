// An HTML page answer (the page HtmlPage makes, in Answer::Html's form)
// written straight into the answer's one buffer: a long page is not copied
// from its table to its body, its page and its answer.
#pragma once

#include "core/EngineCore.h"

#include <span>
#include <string>
#include <string_view>

namespace szk::engine
{
class HtmlPageAnswer
{
public:
    // The page's head; room for a body of about bodySize bytes.
    HtmlPageAnswer(std::string_view title, std::size_t bodySize = 0);
    // Ready HTML.
    HtmlPageAnswer& markup(std::string_view html);
    // HtmlTable's parts.
    HtmlPageAnswer& tableHead(const std::vector<Column>& columns);
    HtmlPageAnswer& tableRow(std::span<const std::string_view> cells);
    HtmlPageAnswer& tableEnd() { return markup(kHtmlTableTail); }
    // The page closed and handed over; the writer is left empty.
    Answer finish();

private:
    std::string data;
};
} // namespace szk::engine
