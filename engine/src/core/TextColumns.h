// The most letters the text columns keep, and the check of what a write
// stores in them: a column an index holds is a key (the server's index
// takes no longer entry), any other a typed text; documents (templates,
// stored pages, photos) are bounded by the command's size alone.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace szk::engine
{
inline constexpr std::size_t kMostKeyTextChars = 250;
inline constexpr std::size_t kMostTypedTextChars = 65535;

// The most letters of the column; 0 for a document without a bound.
std::size_t MostTextChars(std::string_view table, std::string_view column);

// The caption a message names the text column by.
std::string TextColumnCaption(std::string_view table, std::string_view column);

// The refusal naming the column's caption of a text the column does not
// keep; empty when it fits.
std::string TextFitRefusal(std::string_view table, std::string_view column, std::string_view text);

// Refuses, naming the caption, a text of more than `most` letters.
void RequireTextFits(const std::string& caption, std::string_view text, std::size_t most);

// Refuses, naming the column's caption, a text the column does not keep.
void RequireTextFits(std::string_view table, std::string_view column, std::string_view text);

class Request;
// The same for each of those columns the request sends as an attribute.
void RequireSentTextsFit(std::string_view table, const Request& req,
                         std::initializer_list<const char*> columns);
} // namespace szk::engine
