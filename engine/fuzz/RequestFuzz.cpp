// libFuzzer target: any bytes as a command text against a database with a
// logged-in operator (parser, dispatch, generic layer, envelope), and as a
// condition and an order text.
#include "Engine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace szk::engine;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string path = "/tmp/szkengine-fuzz-" + std::to_string(::getpid()) + ".fdb";
    Engine& e = Engine::instance();
    e.execute("<BAZA_UTWORZ PLIK_BAZY=\"" + path +
              "\" ADMIN_USER=\"admin\" ADMIN_HASLO=\"900150983cd24fb0d6963f7d28e17f72\"/>");
    e.session().operatorId = 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Commands that close or replace the database, start programs or write
    // files are left out.
    if (text.find("BAZA_") != std::string_view::npos || text.find("PROGRAM_ZEWN") != std::string_view::npos ||
        text.find("ARKUSZ_KALK") != std::string_view::npos)
        return 0;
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
