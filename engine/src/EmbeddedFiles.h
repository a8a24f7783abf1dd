// Files shipped inside the engine (default texts stored into a database).
#pragma once

#include <cstddef>
#include <string_view>

namespace szk::engine
{

struct EmbeddedFile
{
    const char* name;       // file name, without folder
    std::string_view bytes; // as the file holds them
};

} // namespace szk::engine
