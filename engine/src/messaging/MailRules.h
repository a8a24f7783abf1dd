// Pure rules of e-mail: address lists, who of a list may be written to, and
// the header words of RFC 2047.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace szk::engine
{

// The addresses of a list separated by ";" or ",", trimmed, empty ones left out.
std::vector<std::string> SplitAddresses(std::string_view list);
// Two lists as one: the first, ";", the second; either alone when the other is empty.
std::string JoinAddresses(std::string_view first, std::string_view second);

// Whether a person may be written to: every person lands in exactly one.
enum class Reach
{
    Offered,
    NoAddress,
    NoConsent,
    BadAddress,
};
// The consent is "1" and nothing else; an empty or missing address is no address.
Reach ClassifyRecipient(std::string_view address, std::string_view consent);
// Why a person was skipped (empty for an offered one).
const char* ReachText(Reach reach);

// A header text as it may stand in a header: ASCII without control characters
// as it is, anything else as UTF-8 encoded words ("=?UTF-8?B?...?="), never
// splitting a character; line breaks become blanks.
std::string EncodeHeaderText(std::string_view text);
// "Name <address>" with the name encoded, the address alone without a name.
std::string HeaderMailbox(std::string_view name, std::string_view address);

std::string Base64Text(std::string_view bytes);

} // namespace szk::engine
