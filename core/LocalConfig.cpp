/*
 * Fills the global LocalSettings from the ini file and the settings store. ReadLocalConfig takes
 * the connection settings from the file, makes the store the process-wide wxConfig object and
 * reads the window and program settings from it, copying a group from the file when the store
 * lacks it. A database entry, the main one at start-up or one picked from ReadDatabaseEntries,
 * reaches LocalSettings through UseDatabaseEntry.
 */
#include "core/LocalConfig.h"
#include "core/EngineLibrary.h"
#include "core/ProgramSettingsStore.h"
#include "core/TSessionOperator.h"
#include <memory>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace szk
{
TLocalSettings LocalSettings;
wxString AdditionalDatabaseDescription;

wxString SessionStatusText()
{
    const wxString database = AdditionalDatabaseDescription.empty()
                                  ? wxString::Format(_(L"Baza: %s"), LocalSettings.dbDescription)
                                  : wxString::Format(_(L"Baza dodatkowa: %s"), AdditionalDatabaseDescription);
    return wxString::Format(_(L"Operator: %s     %s"), SessionOperator.userName, database);
}

namespace
{
namespace SZK_LOCAL
{
// The relative-path flag keeps a bare file name in the working directory instead of the user's
// configuration folder. Without escape characters a backslash is read as written, so C:\temp stays
// whole. The caller owns the object, which is not installed as the global configuration.
std::unique_ptr<wxFileConfig> LocalConfigOpenFile(const wxString& configFile)
{
    const wxString file = configFile.empty() ? LocalConfigFileName() : configFile;
    return std::make_unique<wxFileConfig>("szkola", wxString(), file, wxString(),
                                          wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH |
                                              wxCONFIG_USE_NO_ESCAPE_CHARACTERS);
}

// The default replaces a missing key only: a key present with no value gives an empty text.
wxString LocalConfigText(const wxConfigBase& config, const wxString& key, const wxString& def)
{
    wxString value;
    return config.Read(key, &value) ? value : def;
}

// Missing or not a number: the default.
long Long(const wxConfigBase& config, const wxString& key, long def)
{
    wxString value;
    if (!config.Read(key, &value))
        return def;
    // Both ends are trimmed, then the whole text must be a number: " 60 " gives 60, while "60s" or
    // an empty value gives the default.
    value.Trim().Trim(false);
    long number = 0;
    return value.ToLong(&number) ? number : def;
}

// A row ties a key to a field by a member pointer, so one loop can read, assign and store them all
// through s.*k.field.
struct LocalConfigLongKey
{
    const char* key;
    long def;
    long TLocalSettings::*field;
};

struct LocalConfigTextKey
{
    const char* key;
    const char* def;
    wxString TLocalSettings::*field;
};

// The same keys serve the file and the store, so a key renamed here no longer finds the values
// saved under its old name.
const LocalConfigLongKey LocalConfigSettingsKeys[] = {
    {"/ustawienia/tryb_zestawien", 2, &TLocalSettings::statementsMode},
    {"/ustawienia/stale_okno", 0, &TLocalSettings::fixedWindow},
};

const LocalConfigLongKey LocalConfigProgramLongKeys[] = {
    {"/programy/edytor", 1, &TLocalSettings::editor},
    {"/programy/word_autodetekcja", 1, &TLocalSettings::wordAutodetect},
    {"/programy/writer_autodetekcja", 1, &TLocalSettings::writerAutodetect},
    {"/programy/arkusz", 1, &TLocalSettings::spreadsheet},
    {"/programy/excel_autodetekcja", 1, &TLocalSettings::excelAutodetect},
    {"/programy/calc_autodetekcja", 1, &TLocalSettings::calcAutodetect},
};

const LocalConfigTextKey LocalConfigProgramTextKeys[] = {
    {"/programy/word_sciezka", "", &TLocalSettings::wordPath},
    {"/programy/writer_sciezka", "", &TLocalSettings::writerPath},
    {"/programy/excel_sciezka", "", &TLocalSettings::excelPath},
    {"/programy/calc_sciezka", "", &TLocalSettings::calcPath},
};

DatabaseEntry ReadEntry(const wxConfigBase& config, const wxString& group)
{
    DatabaseEntry entry;
    entry.group = group;
    entry.file = LocalConfigText(config, group + "/plik", "baza.fdb");
    // The file name read just above is the default, so an entry without "opis" is described by its
    // file.
    entry.description = LocalConfigText(config, group + "/opis", entry.file);
    // A named server holds the database (PostgreSQL); without one the
    // database is a file on this machine.
    entry.server = LocalConfigText(config, group + "/serwer", "");
    entry.port = LocalConfigText(config, group + "/port", "");
    entry.user = LocalConfigText(config, group + "/user", "");
    entry.password = LocalConfigText(config, group + "/pass", "");
    // The server's files for this database (a folder every workstation
    // reaches, e.g. a shared one); a relative folder is taken from here.
    entry.filesFolder = LocalConfigText(config, group + "/pliki", "");
    if (!entry.filesFolder.empty())
    {
        // DirName takes the last part as a folder too, not as a file name: "pliki" read in
        // /opt/szkola gives /opt/szkola/pliki. An empty value is kept out, as it would turn into
        // the working directory itself.
        wxFileName folder = wxFileName::DirName(entry.filesFolder);
        folder.MakeAbsolute();
        entry.filesFolder = folder.GetPath();
    }
    // Seconds in the file, milliseconds in the entry: the default 30 gives 30000. The two limits
    // below stay in seconds.
    entry.pingInterval = Long(config, group + "/PingInterwal", 30) * 1000;
    entry.webAddress = LocalConfigText(config, group + "/www_adres", "");
    entry.webAddressOld = LocalConfigText(config, group + "/www_adres1", "");
    entry.webKey = LocalConfigText(config, group + "/www_klucz", "");
    entry.webCaFile = LocalConfigText(config, group + "/www_ca", "");
    if (!entry.webCaFile.empty())
    {
        // Made absolute at reading, so a later change of the working directory does not move it;
        // an empty value stays empty.
        wxFileName ca(entry.webCaFile);
        ca.MakeAbsolute();
        entry.webCaFile = ca.GetFullPath();
    }
    entry.webTimeout = Long(config, group + "/www_limit", 60);
    entry.smsTimeout = Long(config, group + "/sms_limit", 0);
    return entry;
}
} // namespace SZK_LOCAL
} // namespace

wxString LocalConfigFileName()
{
    return "szkola.ini";
}

namespace
{
// Softphones of this platform that take the number to call on their command line.
const struct
{
    const char* program;
    // Starts with a space because it is appended directly to the program's path.
    const char* arguments;
} LocalConfigSoftphones[] = {
    {"twinkle", " --call NR_TEL"},
};

// The line that earlier versions wrote into every new settings store.
const char* const LocalConfigOldVoipDefault = "C:\\MicroSIP\\microSip.exe NR_TEL";
} // namespace

// Searches the PATH folders for each listed softphone in table order and takes the first
// executable one: twinkle in /usr/bin gives "/usr/bin/twinkle --call NR_TEL".
wxString DefaultVoipPath()
{
    wxPathList path;
    path.AddEnvList("PATH");
    for (const auto& phone : LocalConfigSoftphones)
    {
        const wxString found = path.FindAbsoluteValidPath(phone.program);
        if (!found.empty() && wxFileName::IsFileExecutable(found))
            return found + phone.arguments;
    }
    return wxString();
}

void ReadLocalConfig(const wxString& configFile, const wxString& storeFile)
{
    std::unique_ptr<wxFileConfig> file = SZK_LOCAL::LocalConfigOpenFile(configFile);
    auto* store = new ProgramSettingsStore(storeFile);
    // Set returns the object it replaces, which is ours to delete (null is harmless). The new
    // store belongs to wx from here on, so the pointer used below must not be deleted.
    delete wxConfigBase::Set(store);

    TLocalSettings& s = LocalSettings;
    UseDatabaseEntry(SZK_LOCAL::ReadEntry(*file, "/baza"));
    s.proxyServer = SZK_LOCAL::LocalConfigText(*file, "/proxy/serwer", "");
    s.proxyPort = SZK_LOCAL::LocalConfigText(*file, "/proxy/port", "");
    s.proxyUser = SZK_LOCAL::LocalConfigText(*file, "/proxy/user", "");
    s.proxyPass = SZK_LOCAL::LocalConfigText(*file, "/proxy/pass", "");
    s.proxyTimeout = SZK_LOCAL::Long(*file, "/proxy/timeout", 0) * 1000;
    s.updateCheck = SZK_LOCAL::Long(*file, "/aktualizacja/sprawdz", 1);
    s.autoDayClose = SZK_LOCAL::Long(*file, "/ustawienia/zmiana_daty_auto", 0);
    s.createDatabase = SZK_LOCAL::Long(*file, "/ustawienia/utworz_baze", 0);
    s.connectionInfo = SZK_LOCAL::Long(*file, "/ustawienia/polaczenie_info", 0);
    s.engineLibrary = SZK_LOCAL::LocalConfigText(*file, "/silnik/biblioteka", "");
    s.secondEngineLibrary = SZK_LOCAL::LocalConfigText(*file, "/silnik/biblioteka_dodatkowa", "");

    // The file seeds the store on the first run; afterwards the store counts.
    const bool seedSettings = !store->HasGroup("/ustawienia");
    const wxConfigBase& settingsFrom = seedSettings ? static_cast<const wxConfigBase&>(*file) : *store;
    for (const SZK_LOCAL::LocalConfigLongKey& k : SZK_LOCAL::LocalConfigSettingsKeys)
    {
        // The parsed number is what gets stored, so a malformed value in the file enters the store
        // as the default.
        s.*k.field = SZK_LOCAL::Long(settingsFrom, k.key, k.def);
        if (seedSettings)
            store->Write(k.key, s.*k.field);
    }

    // Decided apart from the settings group, so one group can be seeded while the other keeps its
    // stored values.
    const bool seedPrograms = !store->HasGroup("/programy");
    const wxConfigBase& programsFrom = seedPrograms ? static_cast<const wxConfigBase&>(*file) : *store;
    for (const SZK_LOCAL::LocalConfigLongKey& k : SZK_LOCAL::LocalConfigProgramLongKeys)
    {
        s.*k.field = SZK_LOCAL::Long(programsFrom, k.key, k.def);
        if (seedPrograms)
            store->Write(k.key, s.*k.field);
    }
    for (const SZK_LOCAL::LocalConfigTextKey& k : SZK_LOCAL::LocalConfigProgramTextKeys)
    {
        s.*k.field = SZK_LOCAL::LocalConfigText(programsFrom, k.key, k.def);
        if (seedPrograms)
            store->Write(k.key, s.*k.field);
    }
    if (seedPrograms)
    {
        // The file is not asked for the softphone; the first run looks for one on this machine.
        s.voipPath = DefaultVoipPath();
        store->Write("/programy/voip_sciezka", s.voipPath);
    }
    else
    {
        s.voipPath = SZK_LOCAL::LocalConfigText(*store, "/programy/voip_sciezka", DefaultVoipPath());
        if (s.voipPath == LocalConfigOldVoipDefault)
        {
            // Flushed at once here, because the flush at the end runs only after seeding.
            s.voipPath = DefaultVoipPath();
            store->Write("/programy/voip_sciezka", s.voipPath);
            store->Flush();
        }
    }
    s.voipHangUpPath = SZK_LOCAL::LocalConfigText(*store, "/programy/voip_rozlaczenie", wxString());
    if (seedSettings || seedPrograms)
        store->Flush();
}

std::vector<DatabaseEntry> ReadDatabaseEntries(const wxString& configFile)
{
    std::unique_ptr<wxFileConfig> file = SZK_LOCAL::LocalConfigOpenFile(configFile);
    std::vector<DatabaseEntry> entries;
    entries.push_back(SZK_LOCAL::ReadEntry(*file, "/baza"));
    // The numbers must run without a gap: with /baza1 and /baza3 only /baza1 is read. The main
    // entry is always first, made of defaults if the file lacks it, so entry n of the vector is
    // "/baza" with number n.
    for (int n = 1;; ++n)
    {
        const wxString group = wxString::Format("/baza%d", n);
        // Tested with an empty default, because ReadEntry would supply "baza.fdb" for a missing
        // group and the loop would not end.
        if (SZK_LOCAL::LocalConfigText(*file, group + "/plik", "").empty())
            break;
        entries.push_back(SZK_LOCAL::ReadEntry(*file, group));
    }
    return entries;
}

// Copies every field but the group name, so nothing of the previous connection remains; a new
// field needs a line here and in ReadEntry. The second engine is configured after the new values
// are in place. AdditionalDatabaseDescription is left as it is.
void UseDatabaseEntry(const DatabaseEntry& entry)
{
    LocalSettings.dbFile = entry.file;
    LocalSettings.dbDescription = entry.description;
    LocalSettings.dbServer = entry.server;
    LocalSettings.dbPort = entry.port;
    LocalSettings.dbUser = entry.user;
    LocalSettings.dbPassword = entry.password;
    LocalSettings.dbFilesFolder = entry.filesFolder;
    LocalSettings.pingInterval = entry.pingInterval;
    LocalSettings.webAddress = entry.webAddress;
    LocalSettings.webAddressOld = entry.webAddressOld;
    LocalSettings.webKey = entry.webKey;
    LocalSettings.webCaFile = entry.webCaFile;
    LocalSettings.webTimeout = entry.webTimeout;
    LocalSettings.smsTimeout = entry.smsTimeout;
    ConfigureSecondEngine();
}
} // namespace szk
