// Waiting for a lost database connection and re-attaching to the server.
#pragma once
#include <functional>
#include <wx/string.h>

namespace szk
{
// -1: reconnecting off; 0: no waiting (the process ends); >0: longest wait in seconds.
extern long ReconnectWaitSeconds;
// Server thread id of this client's connection.
extern long ServerThreadId;

// True while the client waits for a lost connection and re-attaches.
bool IsReconnecting();

// The database opening command from the local settings.
// The web site settings of the database entry (engine/doc/web.md) as
// attributes of the opening command; empty without a site.
wxString WebSiteSettingsAttributes();
wxString BuildOpenDatabaseCommand();
// The database server's user and password (SERWER_USER, SERWER_HASLO) and
// its files folder (FOLDER_PLIKOW) of the opening commands; empty for a
// database file.
wxString ServerCredentials();
// The opening command of the database open now: the one given while an
// additional database is open in place of the log-in's (empty: none is),
// else the local settings' one.
void SetOpenDatabaseCommand(const wxString& command);
wxString OpenDatabaseCommand();
// Opens the database open now with a direct engine call; true when the
// status is "OK".
bool ReopenDatabase();

// Clock and pace of the wait loop (tests shorten them).
struct ReconnectTiming
{
    std::function<long long()> nowMilliseconds;
    int passSleepMilliseconds = 200;
};
ReconnectTiming& GetReconnectTiming();
void ResetReconnectTiming();
} // namespace szk
