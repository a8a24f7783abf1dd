// Pure rules of e-mail: address lists, who of a list may be written to, and
// the header words of RFC 2047, the names and types of attached files.
#pragma once

#include <pugixml.hpp>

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
    NoParent, // a parent the person's additional data do not name
};
// The consent is "1" and nothing else; an empty or missing address is no address.
Reach ClassifyRecipient(std::string_view address, std::string_view consent);
// Why a person was skipped (empty for an offered one).
const char* ReachText(Reach reach);
// Whether a surname and first name, both blank, name no one (a parent not entered).
bool NamesNobody(std::string_view surname, std::string_view name);

// A header text as it may stand in a header: ASCII without control characters
// as it is, anything else as UTF-8 encoded words ("=?UTF-8?B?...?="), never
// splitting a character; line breaks become blanks.
std::string EncodeHeaderText(std::string_view text);
// "Name <address>" with the name encoded, the address alone without a name.
std::string HeaderMailbox(std::string_view name, std::string_view address);

std::string Base64Text(std::string_view bytes);
// Base64 (line breaks and blanks between its characters allowed) as bytes;
// false for a text that is none.
bool Base64Bytes(std::string_view text, std::string& bytes);

// A file sent with a message: its name and its bytes; the type follows the name.
struct MailAttachment
{
    std::string name, bytes;
};

// What one message may carry in files: their number and their bytes together.
constexpr std::size_t kMostAttachments = 20;
constexpr std::size_t kMostAttachmentBytes = 10 * 1024 * 1024;
// A file's name as an attachment carries it: its last part of a path, valid
// UTF-8, no control characters, quotes or backslashes, at most 150 bytes cut
// between characters; "zalacznik" when nothing is left.
std::string AttachmentName(std::string_view name);
// The content type of a file by the extension of its name.
std::string AttachmentType(std::string_view name);
// The Content-Disposition header of an attachment named so (a name from
// AttachmentName): a plain ASCII name as it is, any other in the form of
// RFC 2231 (filename*=UTF-8''...).
std::string AttachmentDisposition(std::string_view name);
// A queued message's files as its ZALACZNIK children (NAZWA, the bytes in
// Base64), and read back.
void WriteAttachments(pugi::xml_node message, const std::vector<MailAttachment>& files);
std::vector<MailAttachment> ReadAttachments(pugi::xml_node message);

} // namespace szk::engine
