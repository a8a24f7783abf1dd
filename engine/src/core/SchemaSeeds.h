// Rows a database gets when it is created or its schema is upgraded, after
// the schema script ran (inside its transaction). A seed never overwrites a
// stored row: it fills only what is missing.
#pragma once

#include "core/Storage.h"

namespace szk::engine
{

using SchemaSeed = void (*)(Storage& db);

// Registers a seed; a static object per source, like the handler registrars.
class SchemaSeedRegistrar
{
public:
    explicit SchemaSeedRegistrar(SchemaSeed seed);
};

// Runs every registered seed.
void RunSchemaSeeds(Storage& db);

} // namespace szk::engine
