/*
 * Turns a grouping's XML into two lists of texts and tests group paths against them.
 * ParseQuantityGrouping upper-cases the texts once, and GroupingMatches upper-cases only the path.
 * A grouping built in another way must therefore hold upper-case texts too.
 */
#include "reports/QuantityGroupings.h"

#include "core/PolishCollation.h"

#include <pugixml.hpp>

namespace szk::engine
{

std::optional<QuantityGrouping> ParseQuantityGrouping(std::string_view definition)
{
    pugi::xml_document doc;
    // No DTD, no entities beyond the predefined ones.
    if (!doc.load_buffer(definition.data(), definition.size(), pugi::parse_default & ~pugi::parse_doctype,
                         pugi::encoding_utf8))
        return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "DEFINICJA")
        return std::nullopt;
    QuantityGrouping out;
    for (int i = 1; i <= kGroupingTexts; ++i)
    {
        const std::string n = std::to_string(i);
        for (auto [name, list] :
             {std::pair{"ZAWIERA" + n, &out.contains}, {"NIE_ZAWIERA" + n, &out.excludes}})
        {
            // A missing element reads as empty and is left out; an empty text in excludes would be
            // found in every path and reject them all.
            const std::string text = PolishUpper(root.child(name.c_str()).text().as_string());
            if (!text.empty())
                list->push_back(text);
        }
    }
    return out;
}

bool GroupingMatches(const QuantityGrouping& grouping, std::string_view path)
{
    // Texts match anywhere in the path, even inside a word. With both lists empty every path
    // matches.
    const std::string upper = PolishUpper(path);
    for (const std::string& t : grouping.contains)
        if (upper.find(t) == std::string::npos)
            return false;
    for (const std::string& t : grouping.excludes)
        if (upper.find(t) != std::string::npos)
            return false;
    return true;
}

} // namespace szk::engine
