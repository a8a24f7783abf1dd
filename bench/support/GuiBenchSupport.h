// What the client benchmarks share: a generated database opened through the
// engine adapter, message boxes dismissed, medians, the run itself.
#pragma once

#include "BuildPaths.h"
#include "bench/support/BenchCommon.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineLibrary.h"
#include "core/ImageHandlers.h"
#include "core/ProgramAllocator.h"
#include "core/ProgramLanguage.h"
#include "core/Reconnect.h"
#include "core/TSessionOperator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/fs_mem.h>
#include <wx/init.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

namespace szk::bench
{

// An engine message box would wait for a click that never comes.
class DismissingModalHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        wxString text = dialog->GetTitle();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            text << ": " << box->GetMessage();
        std::fprintf(stderr, "dialog dismissed: %s\n", text.utf8_str().data());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// One command through the adapter; the engine's message on failure.
inline bool RunCommand(const wxString& command)
{
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    wxString sent = command;
    if (MainEngineAdapter->Execute(sent, answer, text, false, false))
        return true;
    std::fprintf(stderr, "engine: %s: %s\n", command.BeforeFirst(' ').utf8_str().data(),
                 LastEngineMessage.utf8_str().data());
    return false;
}

// The commands a window sends, one after another, as raw calls of the
// engine library with the texts converted beforehand (no answer parsed): the
// engine-alone side of a window's benchmark, in ms; -1 when one failed.
inline double TimeCommands(const std::vector<wxString>& commands)
{
    if (!IsEngineLibraryLoaded() && !LoadEngineLibrary())
        return -1;
    std::vector<wxCharBuffer> prepared;
    prepared.reserve(commands.size());
    for (const wxString& command : commands)
        prepared.push_back(ToEngineBytes(command));
    const auto call = MainEngineEntryPoints().command;
    const auto t0 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < prepared.size(); ++i)
    {
        const char* answer = call(prepared[i].data());
        if (!answer || !std::strstr(answer, "<STATUS>OK</STATUS>"))
        {
            std::fprintf(stderr, "engine: %s: %s\n", commands[i].BeforeFirst(' ').utf8_str().data(),
                         answer ? answer : "");
            return -1;
        }
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

inline constexpr const char* kBenchUser = "bench";

// Persons in the file; -1 when it cannot be read.
inline long PersonCount(const std::string& path)
{
    sqlite3* db = nullptr;
    long n = -1;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM OSOBA", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        n = long(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

// Opens the database through the engine (creating it and filling it with
// generated persons from the seed when it holds fewer than count) and logs in.
inline bool OpenBenchDatabase(const std::filesystem::path& file, long count, int seed)
{
    const std::string path = file.string();
    const bool create = !std::filesystem::exists(file) || PersonCount(path) < count;
    if (create)
    {
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::remove(file);
    }
    const wxString dbPath = wxString::FromUTF8(path);
    const wxString digest = EngineMd5Digest(kBenchUser);
    if (!RunCommand(FormatCommand("<BAZA_OTWORZ PLIK_BAZY=\"%s\"/>", dbPath)))
        return false;
    if (create)
    {
        if (!RunCommand(FormatCommand("<BAZA_UTWORZ PLIK_BAZY=\"%s\" ADMIN_USER=\"%s\" ADMIN_HASLO=\"%s\"/>",
                                      dbPath, kBenchUser, digest)))
            return false;
        const std::string command = std::string("python3 '") + SZK_SOURCE_DIR +
                                    "/scripts/generate-test-persons.py' '" + path + "' " +
                                    std::to_string(count) + " --seed " + std::to_string(seed);
        std::printf("generating %ld persons...\n", count);
        std::fflush(stdout);
        const auto t0 = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
        {
            std::fprintf(stderr, "failed: %s\n", command.c_str());
            return false;
        }
        std::printf("generated in %.1f s\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return RunCommand(FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" "
                                    "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"bench\"/>",
                                    kBenchUser, digest));
}

// A benchmark's whole run: the toolkit started with the program's image and
// memory file handlers and language set-up, engine message boxes
// dismissed, and the process left without tearing the toolkit down;
// benchMain's result is the exit code.
// The benchmark at each size of the generated database: runs is the first
// argument (10 by default), the sizes in persons the further ones (10k, 100k
// and 300k by default); the engine library is loaded for the adapter first.
// The first failing size's code, else 0.
inline int RunAtSizes(int argc, char** argv, const std::function<int(long persons, int runs)>& at)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::vector<long> sizes = szk::bench::SizesFromArguments(argc, argv, 2);
    if (!LoadEngineLibrary(SZK_ENGINE_LIBRARY))
    {
        std::fprintf(stderr, "engine library not loaded: %s\n", SZK_ENGINE_LIBRARY);
        return 2;
    }
    WritesAllowed = true;
    ReconnectWaitSeconds = -1;
    SessionDateFormat = "yyyy-mm-dd";
    for (long persons : sizes)
        if (const int rc = at(persons, runs); rc != 0)
            return rc;
    return 0;
}

// dismissDialogs false leaves the modal dialogs to the benchmark's own hook.
inline int RunGuiBench(int argc, char** argv, int (*benchMain)(int, char**), bool dismissDialogs = true)
{
    SetUpProgramAllocator();
    KeepFreedMemory();
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    // As the program: the windows' pictures decoded, their pages' memory
    // files read.
    AddImageHandlers();
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    SetUpPolishLanguage();
    AttachToolkitCatalogue();
    ReadLibraryCatalogue();
    delete wxLog::SetActiveTarget(new wxLogStderr);
    DismissingModalHook hook;
    if (dismissDialogs)
        hook.Register();
    const int rc = benchMain(argc, argv);
    if (dismissDialogs)
        hook.Unregister();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(rc);
}

} // namespace szk::bench
