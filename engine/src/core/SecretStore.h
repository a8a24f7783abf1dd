// Passwords of outside services (mail accounts, SMS gateways, the e-register
// service, the FTP upload of backups): sealed with AES-256-GCM under the
// installation's key and kept in SZK_SEKRET by name. The key is a file
// outside the database that only the program's user may read: in the folder
// of the database's files (beside a database file), or, for a server
// database without one, in the user's configuration folder. No read command
// answers a secret; only the engine's own work that needs the password
// (sending, uploading) opens it. A secret goes with the server and user it
// was stored for: the save that changes them drops it unless it is typed
// again.
#pragma once

#include <string>
#include <string_view>

namespace szk::engine
{

class Context;

namespace SecretStore
{
// Seals and stores the value under the name; an empty value removes it.
void Put(Context& ctx, std::string_view name, std::string_view plain);
bool Has(Context& ctx, std::string_view name);
// The plain value; empty when none is stored. Throws EngineError when the
// stored value cannot be opened with the installation's key.
std::string Get(Context& ctx, std::string_view name);
void Remove(Context& ctx, std::string_view name);
// A secret that goes with the peer it was stored for (its server and user):
// sealed with the peer, it opens for that peer only, whichever road changed
// the peer after it was stored. One stored by an older build without a peer
// opens as Get opens it.
void PutFor(Context& ctx, std::string_view name, std::string_view peer, std::string_view plain);
// The plain value stored for this peer; empty when none is, or it was stored
// for another. Throws as Get does.
std::string GetFor(Context& ctx, std::string_view name, std::string_view peer);
} // namespace SecretStore

} // namespace szk::engine
