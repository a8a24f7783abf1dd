// The professions a new database ships in its dictionary "ZAWOD": the
// professions of the state education information system's classification,
// beside the few the schema's own rows name.
#pragma once

namespace szk::engine
{

class Storage;

// Adds to "ZAWOD" every profession of the classification it does not hold by
// name yet. Runs once, when a database is created: a dictionary an operator
// keeps is never filled up afterwards.
void StoreShippedProfessions(Storage& db);

} // namespace szk::engine
