#include "messaging/MailRules.h"

#include "core/Crypto.h"

namespace szk::engine
{

namespace
{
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

std::string JoinAddresses(std::string_view first, std::string_view second)
{
    if (first.empty())
        return std::string(second);
    if (second.empty())
        return std::string(first);
    return std::string(first) + ";" + std::string(second);
}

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
    }
    return "";
}

std::string Base64Text(std::string_view bytes)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3)
    {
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

std::string EncodeHeaderText(std::string_view text)
{
    std::string flat;
    bool plain = true;
    for (char c : text)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
        else if (u < 0x20 || u == 0x7F)
            continue;
        if (u >= 0x80)
            plain = false;
        flat += c;
    }
    if (plain && flat.find("=?") == std::string::npos)
        return flat;
    // At most 45 bytes a word (60 characters of Base64), cut between characters.
    std::string out;
    std::size_t at = 0;
    while (at < flat.size())
    {
        std::size_t end = std::min(flat.size(), at + 45);
        while (end < flat.size() && end > at && (static_cast<unsigned char>(flat[end]) & 0xC0) == 0x80)
            --end;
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
