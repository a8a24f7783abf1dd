/*
 * Gathers seed functions from static registrars in a list built on first use, then runs them in
 * registration order.
 */
#include "core/SchemaSeeds.h"

#include <vector>

namespace szk::engine
{

namespace
{
std::vector<SchemaSeed>& Seeds()
{
    static std::vector<SchemaSeed> seeds;
    return seeds;
}
} // namespace

SchemaSeedRegistrar::SchemaSeedRegistrar(SchemaSeed seed)
{
    Seeds().push_back(seed);
}

void RunSchemaSeeds(Storage& db)
{
    for (SchemaSeed seed : Seeds())
        seed(db);
}

} // namespace szk::engine
