// libFuzzer target: any bytes as a command text, without a database (the
// parser, the envelope and the refusal paths) and as a condition text.
#include "Engine.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace szk::engine;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::instance().execute(text);
    try
    {
        ParseCondition(text, ColumnSet{"A", "B", "NAZWISKO"});
    }
    catch (const EngineError&)
    {
    }
    try
    {
        ParseOrder(text, ColumnSet{"A", "B", "NAZWISKO"}, " COLLATE PL");
    }
    catch (const EngineError&)
    {
    }
    return 0;
}
