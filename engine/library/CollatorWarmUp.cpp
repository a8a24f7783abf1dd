// Built into the engine library alone. ICU builds the Polish collator from
// its rules in tens of milliseconds; the program loads this library while
// its log-in dialog is being built, so the collator is opened then, on a
// thread of its own, and the log-in, which opens the database, finds it
// ready (LoadPolishCollation waits for an opening under way).
#include "core/PolishCollation.h"

#include <system_error>
#include <thread>

namespace
{

class CollatorWarmUp
{
public:
    CollatorWarmUp()
    {
        try
        {
            thread_ = std::thread([] { szk::engine::LoadPolishCollation(); });
        }
        catch (const std::system_error&)
        {
            // No thread: the first database opened opens the collator.
        }
    }
    ~CollatorWarmUp()
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::thread thread_;
};

const CollatorWarmUp warmUp;

} // namespace
