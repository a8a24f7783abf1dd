// Workstation settings: connection settings from the configuration file in
// the working directory, program settings from the per-user settings store.
#pragma once
#include <vector>
#include <wx/string.h>

namespace szk
{
struct TLocalSettings
{
    // Configuration file
    wxString dbFile = "baza.fdb";
    wxString dbDescription = "baza.fdb";
    wxString dbServer; // empty: the database file on this machine
    wxString dbPort;
    wxString dbUser;        // the database server's own user
    wxString dbPassword;    // its password; never shown or logged
    wxString dbFilesFolder; // the server database's files folder (absolute)
    // The school's web site of the database (engine/doc/web.md): the current
    // site, its old version, the access key (never shown or logged), a CA
    // file and the time limit of one request in seconds.
    wxString webAddress;
    wxString webAddressOld;
    wxString webKey;
    wxString webCaFile;
    long webTimeout = 60;
    // The longest delivery of one SMS send in seconds (0: the engine's).
    long smsTimeout = 0;
    wxString proxyServer;
    wxString proxyPort;
    wxString proxyUser;
    wxString proxyPass;    // never shown or logged
    long proxyTimeout = 0; // milliseconds
    long updateCheck = 1;
    long pingInterval = 30000; // milliseconds
    long autoDayClose = 0;
    long createDatabase = 0;
    long connectionInfo = 0;
    wxString engineLibrary;       // empty: next to the executable
    wxString secondEngineLibrary; // empty: next to the executable

    // Settings store (seeded from the file on the first run)
    long statementsMode = 2;
    long fixedWindow = 0;
    long editor = 1;
    long wordAutodetect = 1;
    wxString wordPath;
    long writerAutodetect = 1;
    wxString writerPath;
    long spreadsheet = 1;
    long excelAutodetect = 1;
    wxString excelPath;
    long calcAutodetect = 1;
    wxString calcPath;
    wxString voipPath;
    // Hangs up the call in progress before a new one; empty: nothing runs.
    wxString voipHangUpPath;
};

extern TLocalSettings LocalSettings;

// The description of the additional database open in place of the main one
// ("Plik/Zmiana bazy danych"); empty while the main one is open.
extern wxString AdditionalDatabaseDescription;
// Field 1 of the main window's status bar: the operator and the open
// database ("Baza: ..." or "Baza dodatkowa: ...").
wxString SessionStatusText();

// Name of the configuration file in the working directory.
wxString LocalConfigFileName();
// Default softphone command line ("NR_TEL" stands for the number): a softphone
// found on this machine, or empty.
wxString DefaultVoipPath();

// Reads the configuration file and the settings store into LocalSettings and
// installs the store as the process-wide configuration object. Empty paths:
// the configuration file in the working directory, the user's settings file.
void ReadLocalConfig(const wxString& configFile = wxString(), const wxString& storeFile = wxString());

// One database entry of the configuration file ("/baza", "/baza1", ...).
struct DatabaseEntry
{
    wxString group; // "/baza", "/baza1", ...
    wxString file;
    wxString description;
    wxString server; // empty: the database file on this machine
    wxString port;
    wxString user;             // the database server's own user
    wxString password;         // never shown or logged
    wxString filesFolder;      // the server's files ("pliki"), absolute
    long pingInterval = 30000; // milliseconds
    wxString webAddress;       // "www_adres": the current web site
    wxString webAddressOld;    // "www_adres1": its old version
    wxString webKey;           // "www_klucz": never shown or logged
    wxString webCaFile;        // "www_ca", absolute
    long webTimeout = 60;      // "www_limit", seconds
    long smsTimeout = 0;       // "sms_limit": one SMS send's delivery, seconds
};
// Every entry, in order; the list ends at the first "/baza%d" without "plik".
std::vector<DatabaseEntry> ReadDatabaseEntries(const wxString& configFile = wxString());
// The chosen entry becomes the connection of this run.
void UseDatabaseEntry(const DatabaseEntry& entry);
} // namespace szk
