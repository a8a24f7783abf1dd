/*
 * Checks how ReadLocalConfig fills the global LocalSettings from two places: the ini file of the
 * installation and the operator's settings store. The [ustawienia] and [programy] values of the
 * file only seed the store on the first read, and later reads take them from the store. Database
 * entries are read apart from this by ReadDatabaseEntries, and UseDatabaseEntry copies the chosen
 * one into LocalSettings, from which BuildOpenDatabaseCommand makes the engine's opening command.
 * LocalSettings and the current wxConfigBase are shared by the whole program, so the fixture
 * resets both after each test.
 */
#include "core/LocalConfig.h"
#include "core/DllCom.h"
#include "core/ProgramSettingsStore.h"
#include "core/Reconnect.h"
#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

using namespace szk;

namespace
{
// Gives each test its own empty folder, so that a store seeded by one test cannot decide the
// values another one reads.
class LocalConfigFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        directory = wxFileName::CreateTempFileName("szk-config");
        // CreateTempFileName creates a file of that name, which has to go before a folder can take
        // it.
        wxRemoveFile(directory);
        wxFileName::Mkdir(directory, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        configFile = directory + "/szkola.ini";
        // The "user" folder is not made here: the first read has to create it together with the
        // store.
        storeFile = directory + "/user/settings.ini";
    }
    void TearDown() override
    {
        // Set hands the current store back to the caller, who has to delete it. This comes before
        // the folder with its file is removed.
        delete wxConfigBase::Set(nullptr);
        LocalSettings = TLocalSettings();
        wxDir::Remove(directory, wxPATH_RMDIR_RECURSIVE);
    }
    void WriteConfig(const wxString& text)
    {
        wxFFile file(configFile, "w");
        file.Write(text, wxConvUTF8);
    }
    // The paths stay the same within a test, so a second call finds the store that the first one
    // seeded.
    void Read() { ReadLocalConfig(configFile, storeFile); }

    wxString directory;
    wxString configFile;
    wxString storeFile;
};
} // namespace

TEST_F(LocalConfigFixture, DefaultsWithoutFileAndSeededStore)
{
    Read();
    const TLocalSettings& s = LocalSettings;
    EXPECT_EQ(s.dbFile, "baza.fdb");
    // Without a description of its own the database is shown by its file name.
    EXPECT_EQ(s.dbDescription, "baza.fdb");
    EXPECT_TRUE(s.dbServer.empty()); // the database file on this machine
    EXPECT_TRUE(s.dbPort.empty());
    EXPECT_EQ(s.pingInterval, 30000);
    EXPECT_EQ(s.updateCheck, 1);
    EXPECT_EQ(s.proxyTimeout, 0);
    EXPECT_EQ(s.statementsMode, 2);
    EXPECT_EQ(s.editor, 1);
    EXPECT_EQ(s.voipPath, DefaultVoipPath());

    wxConfigBase* store = wxConfigBase::Get(false);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->HasGroup("/ustawienia"));
    EXPECT_TRUE(store->HasGroup("/programy"));
    EXPECT_EQ(store->ReadLong("/ustawienia/tryb_zestawien", -1), 2);
    EXPECT_EQ(store->Read("/programy/voip_sciezka", ""), DefaultVoipPath());
    EXPECT_TRUE(wxFileExists(storeFile));
}

TEST_F(LocalConfigFixture, FileValuesAndFirstRunSeeding)
{
    // The file gives times in seconds and the settings hold milliseconds: PingInterwal=10 becomes
    // 10000 and timeout=5 becomes 5000.
    WriteConfig("[baza]\nplik=szkola.fdb\nserwer=srv\nPingInterwal=10\n"
                "[proxy]\nserwer=px\npass=tajne\ntimeout=5\n"
                "[aktualizacja]\nsprawdz=0\n"
                "[ustawienia]\nzmiana_daty_auto=1\ntryb_zestawien=3\nstale_okno=abc\n"
                "[programy]\narkusz=2\ncalc_sciezka=/usr/bin/calc\n");
    Read();
    const TLocalSettings& s = LocalSettings;
    EXPECT_EQ(s.dbFile, "szkola.fdb");
    EXPECT_EQ(s.dbDescription, "szkola.fdb");
    EXPECT_EQ(s.dbServer, "srv");
    EXPECT_EQ(s.pingInterval, 10000);
    EXPECT_EQ(s.proxyServer, "px");
    EXPECT_EQ(s.proxyPass, "tajne");
    EXPECT_EQ(s.proxyTimeout, 5000);
    EXPECT_EQ(s.updateCheck, 0);
    EXPECT_EQ(s.autoDayClose, 1);
    EXPECT_EQ(s.statementsMode, 3);
    EXPECT_EQ(s.fixedWindow, 0); // not a number
    EXPECT_EQ(s.spreadsheet, 2);
    EXPECT_EQ(s.calcPath, "/usr/bin/calc");

    // Afterwards the store counts, not the file.
    WriteConfig("[ustawienia]\ntryb_zestawien=7\n[programy]\narkusz=1\n");
    Read();
    EXPECT_EQ(LocalSettings.statementsMode, 3);
    EXPECT_EQ(LocalSettings.spreadsheet, 2);
    EXPECT_EQ(LocalSettings.calcPath, "/usr/bin/calc");
}

TEST_F(LocalConfigFixture, StoreKeysIgnoreCase)
{
    Read();
    wxConfigBase* store = wxConfigBase::Get(false);
    // The first read seeded this key in small letters. Writing it in another case must change that
    // same entry, not add a second one.
    store->Write("/Ustawienia/TRYB_zestawien", 4L);
    store->Flush();
    Read();
    EXPECT_EQ(LocalSettings.statementsMode, 4);

    // A second store on the same file sees only what has been written to disk, hence the Flush
    // above.
    ProgramSettingsStore again(storeFile);
    EXPECT_TRUE(again.HasGroup("/USTAWIENIA"));
    EXPECT_EQ(again.ReadLong("/ustawienia/tryb_zestawien", -1), 4);
}

TEST_F(LocalConfigFixture, DatabaseEntriesEndAtTheFirstGap)
{
    // The groups are counted up from [baza], and [baza3] is absent, so reading stops after
    // [baza2]: three entries, and [baza4] is not among them.
    WriteConfig("[baza]\nplik=a.fdb\nopis=Pierwsza\n"
                "[baza1]\nplik=b.fdb\nserwer=s1\nport=5000\nuser=szkola\npass=tajne\nPingInterwal=5\n"
                "pliki=/srv/szkola/pliki\n"
                "[baza2]\nplik=c.fdb\npliki=wspolne\n"
                "[baza4]\nplik=d.fdb\n");
    const std::vector<DatabaseEntry> entries = ReadDatabaseEntries(configFile);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].description, "Pierwsza");
    EXPECT_EQ(entries[1].group, "/baza1");
    EXPECT_EQ(entries[1].description, "b.fdb");
    EXPECT_EQ(entries[1].port, "5000");
    EXPECT_EQ(entries[1].pingInterval, 5000);
    EXPECT_TRUE(entries[2].server.empty());
    EXPECT_EQ(entries[1].user, "szkola");
    EXPECT_TRUE(entries[0].filesFolder.empty());
    // A relative files folder is taken from the working directory.
    EXPECT_EQ(entries[2].filesFolder, wxGetCwd() + "/wspolne");

    UseDatabaseEntry(entries[1]);
    EXPECT_EQ(LocalSettings.dbFile, "b.fdb");
    EXPECT_EQ(LocalSettings.dbServer, "s1");
    EXPECT_EQ(LocalSettings.dbPassword, "tajne");
    EXPECT_EQ(LocalSettings.pingInterval, 5000);
    // The server's files folder reaches the engine with the opening command.
    EXPECT_TRUE(BuildOpenDatabaseCommand().Contains(" FOLDER_PLIKOW=\"/srv/szkola/pliki\""))
        << BuildOpenDatabaseCommand();
    LocalSettings.dbFilesFolder.clear();
}

// The quote in the key must become &quot; or it would end the attribute early. HideCommandSecrets
// then has to mask the key in its escaped form as well.
TEST_F(LocalConfigFixture, WebSiteSettingsReachTheEngineWithTheKeyMasked)
{
    WriteConfig("[baza]\nplik=a.fdb\nwww_adres=https://zapisy.example.org/\nwww_klucz=sekret\"1\n"
                "www_ca=ca.pem\nwww_limit=20\nsms_limit=90\n[baza1]\nplik=b.fdb\n");
    const std::vector<DatabaseEntry> entries = ReadDatabaseEntries(configFile);
    ASSERT_EQ(entries.size(), 2u);
    // Like the files folder, a relative certificate path is completed with the working directory.
    EXPECT_EQ(entries[0].webCaFile, wxGetCwd() + "/ca.pem");
    UseDatabaseEntry(entries[0]);
    const wxString open = BuildOpenDatabaseCommand();
    EXPECT_TRUE(open.Contains(" WWW_ADRES=\"https://zapisy.example.org/\" WWW_ADRES1=\"\" "
                              "WWW_HASLO=\"sekret&quot;1\""))
        << open;
    EXPECT_TRUE(open.Contains(" WWW_LIMIT=\"20\"")) << open;
    EXPECT_TRUE(open.Contains(" SMS_LIMIT=\"90\"")) << open;
    EXPECT_FALSE(HideCommandSecrets(open).Contains("sekret")) << HideCommandSecrets(open);
    // An entry without a site sends none.
    UseDatabaseEntry(entries[1]);
    // Going over to the second entry must also clear the site values that the first one left in
    // LocalSettings.
    EXPECT_FALSE(BuildOpenDatabaseCommand().Contains("WWW_"));
    EXPECT_FALSE(BuildOpenDatabaseCommand().Contains("SMS_LIMIT")) << "the engine's own time";
}

TEST_F(LocalConfigFixture, SoftphoneDefaultNamesOnlyProgramsOfThisMachine)
{
    // No softphone on the search path: the line stays empty.
    struct RestorePath
    {
        // The destructor puts the search path back even when a failed assertion leaves the test
        // early.
        wxString path = wxGetenv("PATH");
        ~RestorePath() { wxSetEnv("PATH", path); }
    } restorePath;
    wxSetEnv("PATH", directory + "/bin");
    EXPECT_EQ(wxString(), DefaultVoipPath());

    // One found there is named with its place and the number's mark.
    wxFileName::Mkdir(directory + "/bin", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile(directory + "/bin/twinkle", "w").Close();
    // wxFFile creates the file without the right to execute, which a program on the search path
    // needs.
    wxChmod(directory + "/bin/twinkle", 0755);
    EXPECT_EQ(directory + "/bin/twinkle --call NR_TEL", DefaultVoipPath());

    // A store seeded by an earlier version with a Windows line is mended.
    Read();
    // The current store is dropped first, so that the one opened in the block below is alone on
    // the file. The block closes it again before the next read.
    delete wxConfigBase::Set(nullptr);
    {
        ProgramSettingsStore store(storeFile);
        store.Write("/programy/voip_sciezka", "C:\\MicroSIP\\microSip.exe NR_TEL");
        store.Flush();
    }
    Read();
    EXPECT_EQ(directory + "/bin/twinkle --call NR_TEL", LocalSettings.voipPath);
    // The mended line must also be written back to the store, not just used for this run.
    EXPECT_EQ(LocalSettings.voipPath, wxConfigBase::Get()->Read("/programy/voip_sciezka", ""));

    // An operator's own line stays.
    wxConfigBase::Get()->Write("/programy/voip_sciezka", "/opt/phone NR_TEL");
    wxConfigBase::Get()->Flush();
    Read();
    EXPECT_EQ("/opt/phone NR_TEL", LocalSettings.voipPath);
}
