/*
 * Checks an address in one pass without allocating: it splits at the last '@', tests the local
 * part, then walks the domain label by label.
 */
#include "core/EmailAddress.h"

namespace szk::engine
{

bool EmailValid(std::string_view a)
{
    if (a.empty() || a.size() > 254)
        return false;
    std::size_t at = a.rfind('@');
    // The index of '@' equals the local part's length, so this also enforces the limit of 64.
    if (at == std::string_view::npos || at == 0 || at > 64 || at + 1 >= a.size())
        return false;
    std::string_view local = a.substr(0, at), domain = a.substr(at + 1);
    static constexpr std::string_view kLocalExtra = "!#$%&'*+/=?^_`{|}~.-";
    if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos)
        return false;
    for (char c : local)
    {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  kLocalExtra.find(c) != std::string_view::npos;
        if (!ok)
            return false;
    }
    std::size_t labels = 0, start = 0;
    std::string_view last;
    // With <= a trailing dot still yields one more label, an empty one, which is refused.
    while (start <= domain.size())
    {
        std::size_t dot = domain.find('.', start);
        std::string_view label = domain.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label)
        {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
            if (!ok)
                return false;
        }
        ++labels;
        last = label;
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    // "user@localhost" has one label and fails.
    if (labels < 2 || last.size() < 2)
        return false;
    for (char c : last)
    {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    return true;
}

} // namespace szk::engine
