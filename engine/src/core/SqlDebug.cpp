// DEBUG_SQL: an administrator switches the SQL log of this engine over.
#include "core/SqlDebug.h"

#include "core/HandlerSupport.h"

#include <atomic>

namespace szk::engine
{
namespace
{
std::atomic<bool> sqlDebug{false};

Answer DebugSql(Context&, const Request&)
{
    const bool on = ToggleSqlDebug();
    EngineLog(on ? "rejestracja zapytań SQL włączona" : "rejestracja zapytań SQL wyłączona");
    return Answer::Ok().withDesc(on ? "Rejestracja zapytań SQL została włączona"
                                    : "Rejestracja zapytań SQL została wyłączona");
}

const Handler kHandlers[] = {
    {"DEBUG_SQL", nullptr, &DebugSql, kWrite | AdminOnly()},
};

const Registrar kRegistrar(kHandlers);
} // namespace

bool SqlDebugOn()
{
    return sqlDebug.load(std::memory_order_relaxed);
}

bool ToggleSqlDebug()
{
    bool was = sqlDebug.load();
    while (!sqlDebug.compare_exchange_weak(was, !was))
    {
    }
    return !was;
}
} // namespace szk::engine
