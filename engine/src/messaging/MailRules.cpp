/*
 * Turns stored text into the parts of a mail and back, with no state kept between calls. A
 * person's address and consent, trimmed first, decide a Reach; lists, header values and attachment
 * headers are built as plain strings. A queued message's files go into XML through Base64Text and
 * come back through Base64Bytes, their names passing AttachmentName on the way out. HeaderMailbox
 * encodes the name with EncodeHeaderText first and only then decides whether it needs quotes.
 */
#include "messaging/MailRules.h"

#include "core/EmailAddress.h"

#include <utility>

namespace szk::engine
{

namespace
{
// The result is a view into s, so it lives no longer than the text behind it; a text of blanks
// alone gives an empty view.
std::string_view Trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
} // namespace

std::vector<std::string> SplitAddresses(std::string_view list)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    // start may equal the size: an empty list or one ending in a separator then gives one last
    // empty piece, which is dropped. The last piece sets end to the size, so start passes it and
    // the loop ends.
    while (start <= list.size())
    {
        std::size_t end = list.find_first_of(";,", start);
        if (end == std::string_view::npos)
            end = list.size();
        if (const std::string_view one = Trim(list.substr(start, end - start)); !one.empty())
            out.emplace_back(one);
        start = end + 1;
    }
    return out;
}

// Neither list is trimmed or searched for duplicates; a blank piece that gets in this way is left
// out again by SplitAddresses.
std::string JoinAddresses(std::string_view first, std::string_view second)
{
    if (first.empty())
        return std::string(second);
    if (second.empty())
        return std::string(first);
    return std::string(first) + ";" + std::string(second);
}

// The order of the tests decides which reason is given: a malformed address without consent is
// NoConsent, and BadAddress is left for those who did consent. Consent " 1 " counts, "01" does
// not. NoParent does not come from here, as it depends on the parent's names and not on the
// address.
Reach ClassifyRecipient(std::string_view address, std::string_view consent)
{
    const std::string_view a = Trim(address);
    if (a.empty())
        return Reach::NoAddress;
    if (Trim(consent) != "1")
        return Reach::NoConsent;
    if (!EmailValid(a))
        return Reach::BadAddress;
    return Reach::Offered;
}

bool NamesNobody(std::string_view surname, std::string_view name)
{
    return Trim(surname).empty() && Trim(name).empty();
}

// The texts are literals, so the pointer stays valid and is not to be freed.
const char* ReachText(Reach reach)
{
    switch (reach)
    {
    case Reach::Offered:
        return "";
    case Reach::NoAddress:
        return "Brak adresu e-mail";
    case Reach::NoConsent:
        return "Brak zgody na wysyłanie wiadomości e-mail";
    case Reach::BadAddress:
        return "Błędny adres e-mail";
    case Reach::NoParent:
        return "Brak w danych dodatkowych";
    }
    return "";
}

// Three bytes become four characters of six bits each: "Man" gives "TWFu". A remainder is filled
// with zero bits and "=": "Ma" gives "TWE=", "M" gives "TQ==".
std::string Base64Text(std::string_view bytes)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for a text shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3)
    {
        // The casts to unsigned char keep a byte from 0x80 up from being sign-extended over its
        // neighbours' bits.
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i < bytes.size())
    {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Gathers six bits a character in v and writes out up to three bytes at each fourth one. On false,
// bytes may already hold the part decoded before the fault, so it is of use only after true.
bool Base64Bytes(std::string_view text, std::string& bytes)
{
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    unsigned v = 0;
    int have = 0, padding = 0;
    for (char c : text)
    {
        int d;
        if (c >= 'A' && c <= 'Z')
            d = c - 'A';
        else if (c >= 'a' && c <= 'z')
            d = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            d = c - '0' + 52;
        else if (c == '+')
            d = 62;
        else if (c == '/')
            d = 63;
        else if (c == '=')
        {
            // Padding may stand only in the third and fourth place of a group, since one character
            // alone does not make a byte.
            if (have < 2)
                return false;
            ++padding;
            d = 0;
        }
        else if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        else
            return false;
        // Once padding was seen, only more of it or blanks may follow. The count is not reset with
        // the group, so a further group after "TQ==" is refused.
        if (padding > 0 && c != '=')
            return false;
        v = (v << 6) | static_cast<unsigned>(d);
        if (++have == 4)
        {
            if (padding > 2)
                return false;
            // Each "=" takes one byte off the group: "TWE=" gives two bytes, "TQ==" one.
            bytes += static_cast<char>((v >> 16) & 0xFF);
            if (padding < 2)
                bytes += static_cast<char>((v >> 8) & 0xFF);
            if (padding < 1)
                bytes += static_cast<char>(v & 0xFF);
            v = 0;
            have = 0;
        }
    }
    // A group left open means a text cut short, such as "TWF".
    return have == 0;
}

// Works in three steps: the path is cut off, the rest is copied character by character without
// what a header may not carry, and the result is trimmed. The trimming comes last because dropped
// characters can leave blanks at either end.
std::string AttachmentName(std::string_view name)
{
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    std::string out;
    for (std::size_t i = 0; i < name.size();)
    {
        const unsigned char u = static_cast<unsigned char>(name[i]);
        // The length of a valid UTF-8 character here, 0 for a broken one.
        std::size_t length = u < 0x80             ? 1
                             : (u & 0xE0) == 0xC0 ? 2
                             : (u & 0xF0) == 0xE0 ? 3
                             : (u & 0xF8) == 0xF0 ? 4
                                                  : 0;
        // The length is checked against the end before the next loop reads the following bytes.
        // 0xC0 and 0xC1 could only begin an overlong form of an ASCII character.
        if (length > 1 && (i + length > name.size() || u == 0xC0 || u == 0xC1))
            length = 0;
        // Setting length to 0 marks the character as broken and ends this loop too.
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80)
                length = 0;
        // Only the first byte of a broken sequence is dropped and reading goes on at the next, so
        // the bytes C3 62 still keep the "b".
        if (length == 0)
        {
            ++i;
            continue;
        }
        if (length == 1 && (u < 0x20 || u == 0x7F || u == '"'))
        {
            ++i;
            continue;
        }
        // Checked before the character is added, so it goes in whole or not at all: with 149 bytes
        // kept, a two-byte letter ends the name there.
        if (out.size() + length > 150)
            break;
        out.append(name.substr(i, length));
        i += length;
    }
    const std::string_view kept = Trim(out);
    // "." and ".." name directories, not files.
    if (kept.empty() || kept == "." || kept == "..")
        return "zalacznik";
    return std::string(kept);
}

// Only what follows the last dot counts, with ASCII capitals lowered: "raport.PDF" is a PDF, while
// "a.tar.gz" is looked up as "gz" and gets the general type.
std::string AttachmentType(std::string_view name)
{
    static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
        {"pdf", "application/pdf"},
        {"htm", "text/html; charset=UTF-8"},
        {"html", "text/html; charset=UTF-8"},
        {"txt", "text/plain; charset=UTF-8"},
        {"csv", "text/csv; charset=UTF-8"},
        {"xml", "application/xml"},
        {"rtf", "application/rtf"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"odt", "application/vnd.oasis.opendocument.text"},
        {"ods", "application/vnd.oasis.opendocument.spreadsheet"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"png", "image/png"},
        {"gif", "image/gif"},
        {"zip", "application/zip"},
    };
    const auto dot = name.rfind('.');
    if (dot != std::string_view::npos)
    {
        std::string extension;
        for (char c : name.substr(dot + 1))
            extension += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        for (const auto& [known, type] : kTypes)
            if (extension == known)
                return std::string(type);
    }
    return "application/octet-stream";
}

// Control characters are not looked for here, hence the need for a name that went through
// AttachmentName.
std::string AttachmentDisposition(std::string_view name)
{
    bool plain = true;
    for (char c : name)
        plain = plain && static_cast<unsigned char>(c) < 0x80 && c != '\\' && c != '"';
    if (plain)
        return "Content-Disposition: attachment; filename=\"" + std::string(name) + "\"";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "Content-Disposition: attachment; filename*=UTF-8''";
    for (char c : name)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        // Anything outside this set is written as %XX for each byte, the percent sign and the
        // blank included: "ż a.txt" becomes "%C5%BC%20a.txt".
        const bool kept = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                          std::string_view("!#$&+-.^_`|~").find(c) != std::string_view::npos;
        if (kept)
            out += c;
        else
        {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

void WriteAttachments(pugi::xml_node message, const std::vector<MailAttachment>& files)
{
    for (const MailAttachment& f : files)
    {
        pugi::xml_node file = message.append_child("ZALACZNIK");
        file.append_attribute("NAZWA") = f.name.c_str();
        // Base64 lets any bytes stand in XML text, and holds no zero byte at which c_str() would
        // end early.
        file.text() = Base64Text(f.bytes).c_str();
    }
}

std::vector<MailAttachment> ReadAttachments(pugi::xml_node message)
{
    std::vector<MailAttachment> out;
    for (pugi::xml_node file : message.children("ZALACZNIK"))
    {
        // The name is put through the rules again on reading; a missing NAZWA becomes "zalacznik".
        MailAttachment f{AttachmentName(file.attribute("NAZWA").as_string()), {}};
        Base64Bytes(file.text().get(), f.bytes);
        out.push_back(std::move(f));
    }
    return out;
}

// First flattens the text to one line, noting whether it is all ASCII, then encodes it if needed.
std::string EncodeHeaderText(std::string_view text)
{
    std::string flat;
    bool plain = true;
    for (char c : text)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        // A line break left in would end the header and begin another; CR LF becomes two blanks.
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
        else if (u < 0x20 || u == 0x7F)
            continue;
        if (u >= 0x80)
            plain = false;
        flat += c;
    }
    // An ASCII text holding "=?" is encoded as well, since a reader could take it for an encoded
    // word.
    if (plain && flat.find("=?") == std::string::npos)
        return flat;
    // At most 45 bytes a word (60 characters of Base64), cut between characters.
    std::string out;
    std::size_t at = 0;
    while (at < flat.size())
    {
        // With its 12 characters of frame a full word has 72, within the 75 that RFC 2047 allows.
        std::size_t end = std::min(flat.size(), at + 45);
        // Steps back while the cut would fall on a continuation byte: with 44 ASCII letters before
        // "ż", the cut moves from 45 to 44.
        while (end < flat.size() && end > at && (static_cast<unsigned char>(flat[end]) & 0xC0) == 0x80)
            --end;
        // Readers drop the blank between two neighbouring encoded words, so it adds nothing to the
        // shown text.
        if (!out.empty())
            out += ' ';
        out += "=?UTF-8?B?" + Base64Text(std::string_view(flat).substr(at, end - at)) + "?=";
        at = end;
    }
    return out;
}

std::string HeaderMailbox(std::string_view name, std::string_view address)
{
    if (Trim(name).empty())
        return std::string(address);
    std::string encoded = EncodeHeaderText(name);
    // These characters have a meaning of their own in an address header, so a plain name with one
    // goes in quotes: Kowalski, Jan becomes "Kowalski, Jan". Encoded words stay unquoted, as
    // inside quotes they would not be decoded.
    bool special = encoded.find_first_of("()<>[]:;@\\,.\"") != std::string::npos;
    if (special && encoded.rfind("=?", 0) != 0)
    {
        std::string quoted = "\"";
        for (char c : encoded)
        {
            if (c == '"' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        encoded = quoted + "\"";
    }
    return encoded + " <" + std::string(address) + ">";
}

} // namespace szk::engine
