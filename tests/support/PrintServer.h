// A print service of the test's own: the system's print server started on
// 127.0.0.1 in a folder of its own, with one printer that writes every job
// it is sent into a file, the way a printer puts it on paper. The program's
// printing reaches it as it reaches the workstation's service.
#pragma once
#include <wx/string.h>

namespace szk::test
{
class PrintServer
{
public:
    // The printer's name.
    static constexpr const char* Printer = "szk-plik";

    PrintServer();
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    // False when the print server is not installed or did not start (why:
    // in Problem()).
    bool Started() const { return pid != 0 && problem.empty(); }
    const wxString& Problem() const { return problem; }
    // The last job the printer was sent as the text on its pages (empty
    // when none came within the seconds); the job is taken away.
    wxString TakeJobText(int seconds = 20);

private:
    wxString directory;
    wxString problem;
    wxString previousServer;
    bool hadServer = false;
    long pid = 0;
};
} // namespace szk::test
