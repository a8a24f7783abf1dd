/*
 * Starts a private cupsd in a temporary folder, points this process's printing at it and reads
 * back the jobs its single printer receives. The constructor goes step by step and stops at the
 * first failure with a reason in problem. The destructor undoes whatever was reached: pid tells
 * whether a server has to be ended and the environment restored, directory whether a folder has to
 * be removed. A job travels from the print library through cupsd to a small shell backend, which
 * leaves it as out/job for TakeJobText.
 */
#include "tests/support/PrintServer.h"
#include "tests/support/PdfPrint.h"
#include <arpa/inet.h>
#include <csignal>
#include <dlfcn.h>
#include <netinet/in.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace szk::test
{
namespace
{
constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kExec = "/usr/lib/cups/daemon/cups-exec";

// A free port of 127.0.0.1, as the system hands one out.
int PrintServerFreePort()
{
    // Binding to port 0 lets the system choose; getsockname then tells which port it chose. The
    // socket is closed again so that cupsd can bind the port itself. 0 means failure.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(s);
    return port;
}

bool PrintServerWrite(const wxString& path, const wxString& text)
{
    // Close is part of the result because buffered text may fail to reach the disk only then.
    wxFFile file(path, "w");
    return file.IsOpened() && file.Write(text, wxConvUTF8) && file.Close();
}

// The print library caches the server it talks to; it is told anew.
void PrintServerTellLibrary(const char* server)
{
    // Looked up at run time, so the tests do not link against the library; where it is absent
    // nothing happens. A null server returns the library to its default choice.
    if (void* library = dlopen("libcups.so.2", RTLD_LAZY | RTLD_GLOBAL))
        if (auto set = reinterpret_cast<void (*)(const char*)>(dlsym(library, "cupsSetServer")))
            set(server);
}

// Waits for the command without dispatching events and returns its exit code; the captured output
// is dropped.
int PrintServerRun(const wxString& command)
{
    wxArrayString output, errors;
    return int(wxExecute(command, output, errors, wxEXEC_SYNC | wxEXEC_NOEVENTS));
}
} // namespace

PrintServer::PrintServer()
{
    if (!wxFileExists(kCupsd) || !wxFileExists(kExec) || !wxFileExists("/usr/sbin/lpadmin"))
    {
        problem = "the print server is not installed";
        return;
    }
    if (geteuid() != 0)
    {
        problem = "the print server needs the administrator's account";
        return;
    }
    // CreateTempFileName also creates a file of that name, which has to go before a folder can
    // take its place.
    directory = wxFileName::CreateTempFileName("szk-druk");
    wxRemoveFile(directory);
    const int port = PrintServerFreePort();
    bool made = port != 0 && wxFileName::Mkdir(directory, 0755);
    for (const char* sub : {"spool", "cache", "state", "log", "bin", "bin/backend", "bin/daemon"})
        made = made && wxFileName::Mkdir(directory + "/" + sub, 0755);
    // These two are open to every account, with the sticky bit, because the server may run helpers
    // under another one. The chmod is needed since the umask can take bits away from the mode
    // given to Mkdir.
    for (const char* open : {"tmp", "out"})
        made = made && wxFileName::Mkdir(directory + "/" + open, 01777) &&
               chmod((directory + "/" + open).fn_str(), 01777) == 0;
    // ServerBin points into this folder, so cupsd looks for its helper program here; the link
    // leads to the installed one.
    made = made && symlink(kExec, (directory + "/bin/daemon/cups-exec").fn_str()) == 0;
    // The printer: each job written whole into out/job, then put in place.
    made = made &&
           PrintServerWrite(directory + "/bin/backend/szkplik",
                            "#!/bin/sh\n"
                            "[ $# -eq 0 ] && { echo 'direct szkplik \"Unknown\" \"Plik\"'; exit 0; }\n"
                            "out=\"${DEVICE_URI#szkplik:}\"\n"
                            "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$out.part\" && "
                            "mv \"$out.part\" \"$out\"\n") &&
           chmod((directory + "/bin/backend/szkplik").fn_str(), 0700) == 0;
    // Used for the Listen line, CUPS_SERVER and lpadmin alike, so that all of them meet at the
    // same port.
    const wxString listen = wxString::Format("127.0.0.1:%d", port);
    made =
        made && PrintServerWrite(directory + "/cupsd.conf",
                                 "Listen " + listen +
                                     "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                     "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                     "</Location>\n<Location /admin>\n  Order allow,deny\n  Allow all\n"
                                     "</Location>\n");
    made =
        made && PrintServerWrite(directory + "/cups-files.conf",
                                 "ServerRoot " + directory + "\nServerBin " + directory + "/bin\n" +
                                     "RequestRoot " + directory + "/spool\nCacheDir " + directory +
                                     "/cache\nStateDir " + directory + "/state\nTempDir " + directory +
                                     "/tmp\nErrorLog " + directory + "/log/error_log\nAccessLog " +
                                     directory + "/log/access_log\nPageLog " + directory + "/log/page_log\n");
    if (!made)
    {
        problem = "the print server's folder could not be made";
        return;
    }
    // Started and ended here, by its process id.
    const std::string config = (directory + "/cupsd.conf").ToStdString();
    const std::string files = (directory + "/cups-files.conf").ToStdString();
    // With -f the server stays in the foreground and does not fork away, so the spawned process id
    // remains the one to signal and wait for.
    const char* const arguments[] = {kCupsd, "-f", "-c", config.c_str(), "-s", files.c_str(), nullptr};
    pid_t started = 0;
    if (posix_spawn(&started, kCupsd, nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0)
    {
        problem = "the print server did not start";
        return;
    }
    // From here on the destructor has a process to end, even if adding the printer fails below;
    // Started() is false then because problem is set.
    pid = started;
    // The old value is kept together with whether there was one, since an unset variable must be
    // unset again, not left empty.
    hadServer = wxGetEnv("CUPS_SERVER", &previousServer);
    wxSetEnv("CUPS_SERVER", listen);
    PrintServerTellLibrary(listen.utf8_str());
    // Up once it takes the printer.
    bool added = false;
    // At most 50 tries with 100 ms before each, so about five seconds plus the time lpadmin itself
    // takes.
    for (int attempt = 0; attempt < 50 && !added; ++attempt)
    {
        wxMilliSleep(100);
        added = PrintServerRun(wxString::Format("/usr/sbin/lpadmin -h %s -p %s -E -v szkplik:%s/out/job",
                                                listen, Printer, directory)) == 0;
    }
    if (!added)
        problem = "the print server did not take the printer";
}

PrintServer::~PrintServer()
{
    if (pid != 0)
    {
        // SIGTERM lets the server shut down by itself. It is polled about every 100 ms; if it
        // still runs at the 50th check, attempt is 50 and it is killed. The waiting also reaps the
        // child, so no zombie is left.
        kill(pid_t(pid), SIGTERM);
        int attempt = 0;
        while (waitpid(pid_t(pid), nullptr, WNOHANG) == 0 && ++attempt < 50)
            wxMilliSleep(100);
        if (attempt == 50)
        {
            kill(pid_t(pid), SIGKILL);
            waitpid(pid_t(pid), nullptr, 0);
        }
        if (hadServer)
            wxSetEnv("CUPS_SERVER", previousServer);
        else
            wxUnsetEnv("CUPS_SERVER");
        PrintServerTellLibrary(nullptr);
    }
    // Done last, when the server no longer writes into the folder.
    if (!directory.empty())
        wxFileName::Rmdir(directory, wxPATH_RMDIR_RECURSIVE);
}

wxString PrintServer::TakeJobText(int seconds)
{
    // The backend gets this path by cutting "szkplik:" off the printer's address. The file appears
    // by a rename, so once it exists the job is complete.
    const wxString job = directory + "/out/job";
    // The toolkit may still be sending it: its main loop is let run.
    auto iterate = reinterpret_cast<int (*)(void*, int)>(dlsym(RTLD_DEFAULT, "g_main_context_iteration"));
    // Ten checks a second: the default of 20 seconds makes 200 rounds.
    for (int attempt = 0; attempt < seconds * 10 && !wxFileExists(job); ++attempt)
    {
        // Handles what is pending without blocking; if the function was not found, the loop merely
        // sleeps.
        while (iterate && iterate(nullptr, 0))
            ;
        wxMilliSleep(100);
    }
    if (!wxFileExists(job))
        return wxString();
    const wxString text = PdfText(job);
    // Removed so that the next call waits for a new job and does not find this one again.
    wxRemoveFile(job);
    return text;
}
} // namespace szk::test
