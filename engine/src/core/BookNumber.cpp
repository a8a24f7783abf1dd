#include "core/BookNumber.h"

namespace szk::engine
{
BookNumber SplitBookNumber(const std::string& stored)
{
    const std::size_t sep = stored.find('_');
    if (sep == std::string::npos)
        return {std::string(), stored};
    return {stored.substr(0, sep), stored.substr(sep + 1)};
}
} // namespace szk::engine
