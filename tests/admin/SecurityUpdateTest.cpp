// Version packages: only a package signed by a carried key, for this
// program and newer than it, is installed; publishing through "Wyślij
// wersję" and the offer at start-up over the real engine.
#include "BuildPaths.h"
#include "ProgramVersion.h"
#include "admin/ProgramUpdate.h"
#include "admin/security/TEksportLokalnychTB.h"
#include "admin/security/TFBrakPolaczenia.h"
#include "admin/security/TFVerUpdate.h"
#include "admin/security/UpdateInstaller.h"
#include "admin/security/UpdatePackage.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/SessionLoad.h"
#include "core/TEngineQuery.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Each byte is the seed plus seven times its position, cut back to eight bits, so a seed gives the
// same key on every run: seed 1 starts 1, 8, 15 and seed 9 starts 9, 16, 23. The tests sign with
// seed 1 for a package to be accepted and with 3 or 9 for a publisher who is not known.
UpdateKey FixedKey(std::uint8_t seed)
{
    UpdateKey key{};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(seed + i * 7);
    return key;
}

// The tests' own publisher key is the one key packages are checked against.
class ScopedTestKey
{
public:
    // The list in force is copied in the initialiser, before the body replaces it; the other way
    // round the destructor would put back the test's own key. Only the public half goes into the
    // list, the private one stays with the code that signs.
    ScopedTestKey() : saved(UpdateKeys()) { ReplaceUpdateKeys({UpdatePublicKeyOf(FixedKey(1))}); }
    // The key list is shared by the whole process, so it is put back even when an ASSERT leaves
    // the test early; otherwise later tests would check packages against the wrong key.
    ~ScopedTestKey() { ReplaceUpdateKeys(saved); }

private:
    std::vector<UpdateKey> saved;
};

wxString TempFolder()
{
    // CreateTempFileName reserves a unique name by creating an empty file there. That file has to
    // go before a directory can take the same path. Whoever calls this removes the folder
    // afterwards.
    wxString folder = wxFileName::CreateTempFileName("szk-update");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return folder;
}

// A tar.gz holding the program file "szkola" with the text given.
std::string ProgramArchive(const std::string& text)
{
    const wxString folder = TempFolder();
    // The wxFile is a temporary, closed at the end of this statement, so tar below finds the text
    // fully written.
    wxFile(folder + "/szkola", wxFile::write).Write(text.data(), text.size());
    const wxString archive = folder + "/a.tar.gz";
    // argv keeps bare pointers, so the converted paths need named buffers that live until
    // wxExecute returns. The -C option makes tar enter the folder first, and the archive then
    // holds plain "szkola" without the temporary path.
    const wxScopedCharBuffer a = archive.fn_str(), f = folder.fn_str();
    const char* argv[] = {"tar", "-czf", a.data(), "-C", f.data(), "szkola", nullptr};
    // The synchronous call waits for tar and returns its exit code, 0 for success. It is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(0, wxExecute(argv, wxEXEC_SYNC | wxEXEC_NOEVENTS));
    std::string bytes;
    wxFile file(archive);
    bytes.resize(static_cast<size_t>(file.Length()));
    file.Read(bytes.data(), bytes.size());
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return bytes;
}

wxString WriteFile(const wxString& folder, const wxString& name, const std::string& bytes)
{
    const wxString path = folder + "/" + name;
    // The file closes when the function returns, so a caller may hand the path straight to another
    // process or to the engine.
    wxFile file(path, wxFile::write);
    file.Write(bytes.data(), bytes.size());
    return path;
}

std::string ReadText(const wxString& path)
{
    wxFile file(path);
    // A file that cannot be opened gives an empty text instead of stopping the test, so the
    // caller's comparison is what reports it.
    std::string text(static_cast<size_t>(file.IsOpened() ? file.Length() : 0), '\0');
    if (file.IsOpened())
        file.Read(text.data(), text.size());
    return text;
}
} // namespace

TEST(UpdatePackages, OnlySignedNewerPackagesOfThisProgram)
{
    ScopedTestKey key;
    // Two hundred letters are no real archive. Reading a package judges its header and signature
    // and hands the rest over as it is, so any bytes will do here.
    const std::string archive(200, 'a');
    const std::string good = BuildUpdatePackage(ProgramIdentifier, "4.86", archive, FixedKey(1));
    std::string tampered = good;
    // One flipped bit is enough to spoil the signature. In a header laid out like the hand-written
    // one below, "SZKPKG1", its line end and "PROGRAM " take bytes 0 to 15, so byte 20 falls in
    // the program's name; the answer is still BadSignature and not OtherProgram, as the signature
    // is judged first.
    tampered[20] ^= 1;
    const struct
    {
        const char* what;
        std::string bytes;
        UpdatePackageCheck expected;
    } cases[] = {
        // Checked against a running version of 4.85.
        {"no package", archive, UpdatePackageCheck::NotAPackage},
        {"header without signature",
         std::string("SZKPKG1\nPROGRAM ") + ProgramIdentifier.ToStdString() + "\nWERSJA 4.86\n\n" + archive,
         UpdatePackageCheck::BadSignature},
        {"another key", BuildUpdatePackage(ProgramIdentifier, "4.86", archive, FixedKey(9)),
         UpdatePackageCheck::BadSignature},
        {"changed after signing", tampered, UpdatePackageCheck::BadSignature},
        {"another program", BuildUpdatePackage("INNY", "4.86", archive, FixedKey(1)),
         UpdatePackageCheck::OtherProgram},
        {"older", BuildUpdatePackage(ProgramIdentifier, "4.84", archive, FixedKey(1)),
         UpdatePackageCheck::NotNewer},
        {"the same", BuildUpdatePackage(ProgramIdentifier, "4.85", archive, FixedKey(1)),
         UpdatePackageCheck::NotNewer},
        {"not a version", BuildUpdatePackage(ProgramIdentifier, "../5", archive, FixedKey(1)),
         UpdatePackageCheck::NotNewer},
        {"a minus sign", BuildUpdatePackage(ProgramIdentifier, "-1.5", archive, FixedKey(1)),
         UpdatePackageCheck::NotNewer},
        {"a plus sign", BuildUpdatePackage(ProgramIdentifier, "+5.0", archive, FixedKey(1)),
         UpdatePackageCheck::NotNewer},
        {"two dots", BuildUpdatePackage(ProgramIdentifier, "5..0", archive, FixedKey(1)),
         UpdatePackageCheck::NotNewer},
        {"no version", BuildUpdatePackage(ProgramIdentifier, "", archive, FixedKey(1)),
         UpdatePackageCheck::NotAPackage},
        {"newer", good, UpdatePackageCheck::Valid},
    };
    for (const auto& c : cases)
    {
        // A new package for every case, so an archive left by one case cannot hide that the next
        // one failed to leave it empty.
        UpdatePackage package;
        EXPECT_EQ(c.expected, ReadUpdatePackage(c.bytes, ProgramIdentifier, "4.85", package)) << c.what;
        // Only a valid package hands over its archive. With every other answer it has to stay
        // empty, so a caller has nothing to install from a refused file.
        if (c.expected == UpdatePackageCheck::Valid)
        {
            EXPECT_EQ(archive, package.archive);
            EXPECT_EQ(wxT("4.86"), package.version);
        }
        else
            EXPECT_TRUE(package.archive.empty()) << c.what;
    }
    // The version record a workstation is offered compares the same way.
    for (const char* bad : {"-1.5", "+5.0", "5..0", "", "5.0 "})
        EXPECT_LT(CompareVersions(wxString::FromUTF8(bad), "4.85"), 0) << bad;
    // A version with a further part is newer than the same one without it, so 4.85.1 comes after
    // 4.85.
    EXPECT_GT(CompareVersions("4.85.1", "4.85"), 0);
    // The key the program carries does not accept the tests' packages.
    ReplaceUpdateKeys({});
    // These are the very bytes found Valid in the last case, so the changed answer comes from the
    // key list alone. The guard at the top of the test puts the earlier list back.
    UpdatePackage package;
    EXPECT_EQ(UpdatePackageCheck::BadSignature, ReadUpdatePackage(good, ProgramIdentifier, "4.85", package));
}

// The publisher's script writes packages the program accepts.
TEST(UpdatePackages, SigningScriptMakesAcceptedPackages)
{
    ScopedTestKey key;
    const wxString folder = TempFolder();
    const UpdateKey privateKey = FixedKey(1);
    // The script reads the private key as raw bytes. The length is passed along with the pointer,
    // since a key is no text and a zero byte in it must not end the string.
    const wxString keyPath = WriteFile(
        folder, "klucz", std::string(reinterpret_cast<const char*>(privateKey.data()), privateKey.size()));
    const wxString archive = WriteFile(folder, "a.tar.gz", "archiwum");
    const wxString output = folder + "/p.pkg";
    const wxString script = wxString(SZK_SOURCE_DIR) + "/scripts/sign-update.py";
    // Paths are converted to the file system's encoding and the program's name to UTF-8. As in
    // ProgramArchive, the buffers must outlive the argv array that points into them.
    const wxScopedCharBuffer s = script.fn_str(), k = keyPath.fn_str(), a = archive.fn_str(),
                             o = output.fn_str(), p = ProgramIdentifier.utf8_str();
    const char* argv[] = {"python3", s.data(), k.data(), p.data(), "4.86", a.data(), o.data(), nullptr};
    // Without a successful run there is no output file, so the test stops here instead of
    // reporting an unreadable package.
    ASSERT_EQ(0, wxExecute(argv, wxEXEC_SYNC | wxEXEC_NOEVENTS));
    UpdatePackage package;
    EXPECT_EQ(UpdatePackageCheck::Valid,
              ReadUpdatePackage(ReadText(output), ProgramIdentifier, "4.85", package));
    EXPECT_EQ("archiwum", package.archive);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

TEST(UpdatePackages, InstalledBesideTheRunningVersion)
{
    // The packages are filled in directly, without ReadUpdatePackage, so only the unpacking and
    // the switch of the current version are tried here. Under the root, "wersje" holds a folder
    // for each version and "biezaca" leads to the one in use.
    const wxString root = TempFolder();
    UpdatePackage first{ProgramIdentifier, "4.86", ProgramArchive("stara")};
    wxString error;
    ASSERT_TRUE(InstallUpdate(first, root, error)) << error;
    EXPECT_EQ("stara", ReadText(root + "/biezaca/szkola"));
    UpdatePackage second{ProgramIdentifier, "4.87", ProgramArchive("nowa")};
    ASSERT_TRUE(InstallUpdate(second, root, error)) << error;
    EXPECT_EQ("nowa", ReadText(root + "/biezaca/szkola"));
    // The version before stays whole; a broken archive changes nothing.
    EXPECT_EQ("stara", ReadText(root + "/wersje/4.86/szkola"));
    // The text is no gzip data, so unpacking fails. "biezaca" must still lead to 4.87, and the
    // failed version may not leave its folder behind.
    UpdatePackage broken{ProgramIdentifier, "4.88", "to nie jest archiwum"};
    EXPECT_FALSE(InstallUpdate(broken, root, error));
    EXPECT_EQ("nowa", ReadText(root + "/biezaca/szkola"));
    EXPECT_FALSE(wxDirExists(root + "/wersje/4.88"));
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
}

TEST(SecurityWindows, NoConnectionWindowAndExportToolbar)
{
    TFBrakPolaczenia window(nullptr, wxID_ANY);
    EXPECT_EQ(wxString::FromUTF8("Brak połączenia z serwerem"), window.GetTitle());
    EXPECT_EQ(wxT("htmlWindow"), window.GetHtmlWindow()->GetName());
    // The page has to take up all the growth of the window. Going to 500 by 450 adds 100 each way
    // only from an opening size of 400 by 350, so these numbers must change along with that size.
    const wxSize before = window.GetHtmlWindow()->GetSize();
    window.SetSize(wxSize(500, 450));
    window.Layout();
    EXPECT_EQ(before.x + 100, window.GetHtmlWindow()->GetSize().x);
    EXPECT_EQ(before.y + 100, window.GetHtmlWindow()->GetSize().y);

    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("Eksport"));
    auto* bar = new TEksportLokalnychTB(frame, wxID_ANY);
    // An ASSERT, because the lines below read the tools at positions 0 and 3 and would follow a
    // null pointer on a shorter bar.
    ASSERT_EQ(4u, bar->GetToolsCount());
    EXPECT_EQ(wxString::FromUTF8("Dane główne"), bar->GetToolByPos(0)->GetLabel());
    EXPECT_EQ(TEksportLokalnychTB::Delete, bar->GetToolByPos(3)->GetId());
    // A top-level window is given back through Destroy, not delete; the toolbar goes with it as
    // its child.
    frame->Destroy();
}

namespace
{
// Runs the real engine with the administrator logged in and the main window open. The packages a
// test builds lie in one folder and the installation goes to another, so no test touches the
// program's own place.
class SecurityUpdateMainWindowTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or a fatal failure in the base class returns only from the base method. Without
        // this test the log-in below would run with no engine behind it.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(LoadOperatorSession(AdminUser(), 0));
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        // The folders are made last; TearDown takes a non-empty folder name as the sign that there
        // is something to remove.
        folder = TempFolder();
        root = TempFolder();
    }
    void TearDown() override
    {
        // The window may not exist if SetUp stopped early. It is closed before the base class
        // takes the engine down.
        if (main)
            CloseTestMainWindow(main);
        if (!folder.empty())
        {
            wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
            wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
        }
        RealEngineTest::TearDown();
    }

    // "Wyślij wersję" from the side tree with the version and file typed.
    void Publish(const wxString& version, const wxString& path, const wxString& refusal = wxString())
    {
        // The command counts as handled whether the version was sent or refused, so both ways
        // expect true here. An empty refusal means the file is sent without a message; otherwise
        // exactly that message box has to appear.
        wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeAdminSendVersion)),
                      ExpectAnswered<TFVerUpdate>(
                          [&](TFVerUpdate& dialog)
                          {
                              // The project's version, as "O programie" shows it.
                              EXPECT_EQ(wxString::FromUTF8(SZK_PROGRAM_VERSION),
                                        dialog.GetCurrentVersionLabel()->GetLabel());
                              dialog.GetVersionField()->ChangeValue(version);
                              dialog.GetFileField()->ChangeValue(path);
                              // The event goes straight to the dialog's own handler, with no real
                              // button press and no event loop needed.
                              wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                              ok.SetEventObject(&dialog);
                              if (refusal.empty())
                                  dialog.ProcessWindowEvent(ok);
                              else
                                  wxTEST_DIALOG(dialog.ProcessWindowEvent(ok), ExpectBox(refusal));
                              return dialog.GetReturnCode();
                          }));
    }

    // As a member the key is in force from the fixture's construction, before SetUp, until after
    // TearDown.
    ScopedTestKey key;
    TMain* main = nullptr;
    wxString folder, root;
};

// The start-up's offer, accepted.
ExpectAnswered<TFVerUpdate> AcceptOffer(const char* version)
{
    // The start-up shows the same dialog as the sending does, but with the version locked and the
    // file button hidden. Only the pointer is captured, so the text must outlive the returned
    // object; a literal does.
    return ExpectAnswered<TFVerUpdate>(
        [version](TFVerUpdate& dialog)
        {
            EXPECT_EQ(wxString(version), dialog.GetVersionField()->GetValue());
            EXPECT_FALSE(dialog.GetVersionField()->IsEnabled());
            EXPECT_FALSE(dialog.GetChooseButton()->IsShown());
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(&dialog);
            dialog.ProcessWindowEvent(ok);
            return dialog.GetReturnCode();
        });
}
} // namespace

TEST_F(SecurityUpdateMainWindowTest, PublishedVersionInstalledAtTheNextStart)
{
    // Nothing newer than this program: no offer, work goes on.
    EXPECT_TRUE(RunStartupUpdate(nullptr, root));

    // An unsigned file and a package of another version are not published.
    const wxString unsigned_ = WriteFile(folder, "surowy.pkg", "archiwum");
    // The version typed is in order and only the file is wrong, so the message must come from the
    // check of the package itself.
    Publish("4.90", unsigned_, wxString::FromUTF8("Plik nie jest pakietem wersji programu"));
    const wxString signedPath =
        WriteFile(folder, "szkola-4.90.pkg",
                  BuildUpdatePackage(ProgramIdentifier, "4.90", ProgramArchive("4.90"), FixedKey(1)));
    // The package is signed and newer, but it holds 4.90 while 4.91 was typed. The two have to
    // agree, or workstations would be offered a version the file does not contain.
    Publish("4.91", signedPath, wxString::FromUTF8("Plik zawiera wersję 4.90"));
    // Neither refused attempt may leave a version record behind.
    EXPECT_FALSE(CheckNewVersion());

    Publish("4.90", signedPath);
    ASSERT_TRUE(CheckNewVersion());
    // Starts as true, so the false expected below can only come from the call. False tells the
    // caller not to go on, because a newer version has just been installed.
    bool goesOn = true;
    wxTEST_DIALOG(goesOn = RunStartupUpdate(nullptr, root), AcceptOffer("4.90"),
                  BoxStartingWith(wxString::FromUTF8("Zainstalowano wersję 4.90")));
    EXPECT_FALSE(goesOn);
    // The program file's text is its version number, which shows that the published package was
    // the one unpacked.
    EXPECT_EQ("4.90", ReadText(root + "/biezaca/szkola"));
}

TEST_F(SecurityUpdateMainWindowTest, PackageFailingItsCheckKeepsThisVersionWorking)
{
    // A file put on the server by the engine commands alone, without the
    // sending window's check.
    const wxString path =
        WriteFile(folder, "obcy.pkg",
                  BuildUpdatePackage(ProgramIdentifier, "5.0", ProgramArchive("obcy"), FixedKey(3)));
    // Publishing takes two steps: the file goes into the server's WERSJE folder, then the record
    // names it as version 5.0. The record gives the bare file name, without the folder.
    TEngineQuery query;
    ASSERT_TRUE(query.ExecuteWrite(FormatCommand(
        "<PLIK AKCJA=\"ODBIERZ\" PLIK_KLIENT=\"%s\" PLIK_SERWER=\"%s\" />", path, wxT("WERSJE\\obcy.pkg"))));
    ASSERT_TRUE(query.ExecuteWrite(
        FormatCommand("<WERSJA_USTAW PROGRAM=\"%s\" SYMBOL=\"5.0\" PLIK=\"obcy.pkg\"/>", ProgramIdentifier)));
    bool goesOn = false;
    // The offer rests on the version record alone, so 5.0 is offered; the signature, made with
    // seed 3, is tried only once the offer is accepted. The failure lets the program go on, unlike
    // a finished installation.
    wxTEST_DIALOG(goesOn = RunStartupUpdate(nullptr, root), AcceptOffer("5.0"),
                  BoxStartingWith(wxString::FromUTF8("Pakiet wersji programu nie ma poprawnego podpisu")));
    EXPECT_TRUE(goesOn);
    EXPECT_FALSE(wxFileName::Exists(root + "/biezaca"));
    // Declining the offer ends the program without installing anything.
    wxTEST_DIALOG(goesOn = RunStartupUpdate(nullptr, root),
                  wxExpectDismissableModal<TFVerUpdate>(wxID_CANCEL));
    EXPECT_FALSE(goesOn);
}
