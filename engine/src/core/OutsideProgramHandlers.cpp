// PROGRAM_ZEWN: a file handed to the operator's spreadsheet or editor
// program. The program is started straight from an argument vector (never
// through a shell): the desktop's opener xdg-open, the office suite when the
// operator chose the second program and it is installed, or the program the
// operator chose by its full path. Only an existing file is handed over.
// EDYTOR_TEST and ARKUSZ_TEST tell which program detection finds.
#include "core/HandlerSupport.h"
#include "core/OutsidePrograms.h"
#include "core/SpawnAttributes.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

extern char** environ;

namespace szk::engine
{

namespace
{

constexpr const char* kDesktopOpener = "xdg-open";
// The office suite's launchers, in the order they are looked for.
constexpr const char* kOfficeSuite[] = {"libreoffice", "soffice"};
constexpr const char* kMsgNotFound = "Nie znaleziono programu na tym komputerze";
constexpr const char* kMsgNoFile = "Nie znaleziono pliku do otwarcia";
constexpr const char* kMsgBadProgram = "Wskazany program nie istnieje lub nie jest programem wykonywalnym";
constexpr const char* kMsgNotStarted = "Nie można uruchomić programu";
constexpr const char* kMsgFailed = "Program nie otworzył pliku";
constexpr const char* kMsgBadKind = "Nieznany rodzaj programu zewnętrznego";
constexpr const char* kMsgNoSpreadsheetProgram =
    "Nie znaleziono programu do otwierania arkuszy kalkulacyjnych. "
    "Poproś administratora komputera o zainstalowanie go.";
constexpr const char* kMsgNoEditorProgram = "Nie znaleziono programu do otwierania dokumentów tekstowych. "
                                            "Poproś administratora komputera o zainstalowanie go.";

bool IsRegularFile(const std::string& path)
{
    struct stat st
    {
    };
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The full path of an executable program found on PATH; empty when none.
std::string FindOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t from = 0;
    while (from <= dirs.size())
    {
        std::size_t to = dirs.find(':', from);
        if (to == std::string::npos)
            to = dirs.size();
        std::string dir = dirs.substr(from, to - from);
        if (!dir.empty() && dir.front() == '/')
        {
            std::string candidate = dir + "/" + program;
            if (IsRegularFile(candidate) && access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        from = to + 1;
    }
    return {};
}

// What detection finds for ID_PROGRAM: 2 the office suite, any other the
// desktop's opener; empty when the machine has none.
std::string DetectedProgram(std::int64_t program)
{
    if (program == 2)
    {
        for (const char* launcher : kOfficeSuite)
            if (std::string found = FindOnPath(launcher); !found.empty())
                return found;
        return {};
    }
    return FindOnPath(kDesktopOpener);
}

bool Detecting(const Request& req)
{
    return req.attrInt("AUTODETEKCJA") != 0 || req.attr("SCIEZKA").empty();
}

// The office suite's line for the file: its editor or its spreadsheet, a page
// as a page; empty when the suite is not installed.
std::vector<std::string> OfficeSuiteLine(const Request& req, bool spreadsheet)
{
    const std::string suite = DetectedProgram(2);
    if (suite.empty())
        return {};
    const std::string file = req.attr("PLIK");
    const bool page = file.ends_with(".html") || file.ends_with(".htm");
    std::vector<std::string> line = {suite, spreadsheet ? "--calc" : "--writer"};
    if (page)
        line.push_back(spreadsheet ? "--infilter=HTML (StarCalc)" : "--infilter=HTML (StarWriter)");
    return line;
}

// The program for the request with the arguments in front of the file: the
// chosen one when detection is off and a path is set, otherwise the detected
// one (the desktop's opener when the office suite is missing).
std::vector<std::string> ProgramFor(const Request& req, bool spreadsheet)
{
    std::string path = req.attr("SCIEZKA");
    if (Detecting(req))
    {
        if (req.attrInt("ID_PROGRAM") == 2)
            if (std::vector<std::string> suite = OfficeSuiteLine(req, spreadsheet); !suite.empty())
                return suite;
        return {kDesktopOpener};
    }
    if (path.front() != '/' || !IsRegularFile(path) || access(path.c_str(), X_OK) != 0)
        throw EngineError(kMsgBadProgram);
    return {path};
}

// Programs started and not reaped yet. A started program may run longer
// than the client, so nothing waits for it: every start and every
// keep-alive reap the ones that have ended since.
std::vector<pid_t>& Started()
{
    static std::vector<pid_t> started;
    return started;
}

std::mutex& StartedLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

void ReapEndedPrograms()
{
    const std::lock_guard<std::mutex> hold(StartedLock());
    std::vector<pid_t>& started = Started();
    std::erase_if(started,
                  [](pid_t pid)
                  {
                      int status = 0;
                      return waitpid(pid, &status, WNOHANG) != 0;
                  });
}

namespace
{

// Starts the program line with the file as its last argument, in a session
// of its own with standard input from /dev/null. False for a program not
// found, or the desktop's opener that knows no program for the file (its
// exit status 3); one that ends at once with another error answers why.
bool Start(const std::vector<std::string>& line, const std::string& file)
{
    ReapEndedPrograms();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const SpawnAttributes attr(true);
    std::vector<std::string> args = line;
    args.push_back(file);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string& program = line.front();
    pid_t pid = 0;
    int rc = program.front() == '/'
                 ? posix_spawn(&pid, program.c_str(), &actions, attr.get(), argv.data(), environ)
                 : posix_spawnp(&pid, program.c_str(), &actions, attr.get(), argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc == ENOENT)
        return false;
    if (rc != 0)
        throw EngineError(std::string(kMsgNotStarted) + ": " + program);
    // A moment for an opener that fails at once; one still running is left to run.
    for (int i = 0; i < 30; ++i)
    {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid)
        {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                return true;
            if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
                return false;
            throw EngineError(std::string(kMsgFailed) + ": " + program);
        }
        if (ended < 0)
            return true;
        usleep(50 * 1000);
    }
    const std::lock_guard<std::mutex> hold(StartedLock());
    Started().push_back(pid);
    return true;
}

// PROGRAM_ZEWN TYP="ARKUSZ"|"EDYTOR" PLIK ID_PROGRAM AUTODETEKCJA SCIEZKA.
Answer ProgramZewn(Context& ctx, const Request& req)
{
    // The kind the rights were checked for.
    const std::string kind = req.action();
    if (kind != "ARKUSZ" && kind != "EDYTOR")
        throw EngineError(kMsgBadKind);
    std::string file = req.attr("PLIK");
    if (file.empty() || file.front() != '/' || !IsRegularFile(file))
        throw EngineError(kMsgNoFile);
    const bool spreadsheet = kind == "ARKUSZ";
    const std::vector<std::string> line = ProgramFor(req, spreadsheet);
    if (Start(line, file))
        return Answer::Ok();
    // A desktop without an opener for the file still opens it in the office
    // suite when that is installed.
    if (Detecting(req) && line.front() == kDesktopOpener)
        if (std::vector<std::string> suite = OfficeSuiteLine(req, spreadsheet);
            !suite.empty() && Start(suite, file))
            return Answer::Ok();
    throw EngineError(spreadsheet ? kMsgNoSpreadsheetProgram : kMsgNoEditorProgram);
}

// PROGRAM_ZEWN TYP="EDYTOR_TEST"|"ARKUSZ_TEST" ID_PROGRAM: the path that
// detection finds, or a note that there is none.
Answer ProgramZewnTest(Context&, const Request& req)
{
    std::string found = DetectedProgram(req.attrInt("ID_PROGRAM"));
    return Answer::Text(found.empty() ? kMsgNotFound : found);
}

const Handler kOutsideProgramHandlers[] = {
    {"PROGRAM_ZEWN", "EDYTOR_TEST", &ProgramZewnTest, kRead | AnyOperator()},
    {"PROGRAM_ZEWN", "ARKUSZ_TEST", &ProgramZewnTest, kRead | AnyOperator()},
    {"PROGRAM_ZEWN", nullptr, &ProgramZewn, kWrite | kOneWriter | AnyOperator()},
};

const Registrar kOutsideProgramRegistrar(kOutsideProgramHandlers);

} // namespace

} // namespace szk::engine
