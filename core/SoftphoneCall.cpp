/*
 * Dials a number by starting an external program without a shell. The number is first reduced to
 * digits, then an optional hang-up command runs and is waited for, then the configured dialler
 * starts, or xdg-open with a sip: address when none is set. Success is judged by how the dialler
 * ends within a short limit, and one still running counts as a call made. The waits block the
 * calling thread, up to about three seconds for each of the two programs.
 */
#include "core/SoftphoneCall.h"
#include "core/LocalConfig.h"

#include <chrono>
#include <csignal>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <wx/intl.h>

extern char** environ;

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const char NumberToken[] = "NR_TEL";
const char UnsetProgram[] = "xdg-open";
constexpr auto HangUpLimit = std::chrono::seconds(3);
// A dialler that hands the call over (xdg-open, a softphone's remote
// control) ends within this time; one still running is the call itself.
constexpr auto CallCheckLimit = std::chrono::seconds(3);
// Counts digits only; a leading "+" comes on top.
constexpr std::size_t MaxDigits = 20;

// The started process's id; 0 when it did not start.
pid_t Start(const std::vector<wxString>& arguments)
{
    if (arguments.empty() || arguments.front().empty())
        return 0;
    std::vector<std::string> texts;
    for (const wxString& argument : arguments)
        texts.push_back(argument.utf8_string());
    // The pointers are taken only once all texts are stored, because a growing vector could move
    // the strings. The list ends with the null that posix_spawnp requires, and texts has to live
    // until that call.
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv.front(), nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    return pid;
}

// Waits for the process within the limit, ending it when it outlasts it.
void WaitLimited(pid_t pid)
{
    const auto until = std::chrono::steady_clock::now() + HangUpLimit;
    // With WNOHANG, waitpid gives 0 while the process runs; its id, or -1 on an error, ends the
    // loop.
    while (waitpid(pid, nullptr, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() >= until)
        {
            kill(pid, SIGKILL);
            // The killed process still has to be collected, or it would stay as a zombie.
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The dialler's end within the limit: its wait status, or nothing while it
// still runs (its end then collected on its own).
std::optional<int> EndWithin(pid_t pid, std::chrono::steady_clock::duration limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;)
    {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return status;
        // No status can be had, for example when the child was already collected elsewhere; the
        // caller then treats the call as made.
        if (done < 0)
            return std::nullopt;
        if (std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A softphone may run for hours, so a detached thread waits for its end and collects it
    // without holding up the caller.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return std::nullopt;
}

// Why an ended dialler made no call, for the operator; empty when it did.
wxString FailureOf(int status, bool lineSet, const wxString& program)
{
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return wxString();
    const wxString end = WIFEXITED(status)
                             ? wxString::Format(_(L"zakończył pracę z kodem %d"), WEXITSTATUS(status))
                             : wxString::Format(_(L"został przerwany sygnałem %d"), WTERMSIG(status));
    if (!lineSet)
        return wxString::Format(_(L"Połączenie nie zostało wykonane: nie ustawiono programu obsługi VOIP, "
                                  L"a system nie ma programu dla adresów sip: (%s %s). Wpisz program "
                                  L"w opcjach (Zewnętrzne programy, VOIP)."),
                                program, end);
    return wxString::Format(_(L"Połączenie nie zostało wykonane: program %s %s. Sprawdź program obsługi "
                              L"VOIP w opcjach (Zewnętrzne programy)."),
                            program, end);
}
} // namespace SZK_LOCAL
} // namespace

// Splits at blanks and tabs outside quotes: "/opt/my phone" in quotes followed by --call NR_TEL
// gives three arguments, the last one being the number.
std::vector<wxString> SoftphoneArguments(const wxString& commandLine, const wxString& number)
{
    std::vector<wxString> arguments;
    wxString current;
    bool inArgument = false, quoted = false;
    for (wxUniChar c : commandLine)
    {
        if (c == '"')
        {
            quoted = !quoted;
            // Lets a pair of quotes with nothing between them count as an empty argument.
            inArgument = true;
        }
        else if ((c == ' ' || c == '\t') && !quoted)
        {
            if (inArgument)
                arguments.push_back(current);
            current.clear();
            inArgument = false;
        }
        else
        {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.push_back(current);
    // Replaced after the split, so the number cannot break an argument in two; the token may also
    // stand inside a longer one, as in sip:NR_TEL.
    for (wxString& argument : arguments)
        argument.Replace(SZK_LOCAL::NumberToken, number);
    return arguments;
}

// Gives the number without its separators, or an empty string when it cannot be dialled: "+48 (22)
// 123-45" becomes "+482212345", while "12+3" and a lone "+" give nothing.
wxString DiallableNumber(const wxString& number)
{
    wxString typed(number);
    typed.Trim(true).Trim(false);
    wxString digits;
    for (wxUniChar c : typed)
    {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c == '+' && digits.empty())
            digits += c;
        else if (c != ' ' && c != '-' && c != '.' && c != '(' && c != ')')
            return wxString();
    }
    const std::size_t count = digits.length() - (digits.StartsWith("+") ? 1 : 0);
    return count == 0 || count > SZK_LOCAL::MaxDigits ? wxString() : digits;
}

wxString SoftphoneProgram()
{
    const std::vector<wxString> arguments = SoftphoneArguments(LocalSettings.voipPath, wxString());
    return arguments.empty() ? wxString(SZK_LOCAL::UnsetProgram) : arguments.front();
}

bool DialPhoneNumber(const wxString& number, wxString* error)
{
    const wxString digits = DiallableNumber(number);
    if (digits.empty())
    {
        if (error)
            *error = wxString::Format(_(L"Niepoprawny numer telefonu: %s"), number);
        return false;
    }
    // An empty hang-up setting gives no arguments, so Start returns 0 and the step is skipped. How
    // the hang-up program ended is not looked at.
    if (const pid_t hangUp = SZK_LOCAL::Start(SoftphoneArguments(LocalSettings.voipHangUpPath, digits)))
        SZK_LOCAL::WaitLimited(hangUp);
    std::vector<wxString> call = SoftphoneArguments(LocalSettings.voipPath, digits);
    const bool lineSet = !call.empty();
    if (!lineSet)
        call = {SZK_LOCAL::UnsetProgram, "sip:" + digits};
    // Zero means that nothing was started, so there is no process to wait for.
    const pid_t pid = SZK_LOCAL::Start(call);
    if (pid == 0)
    {
        if (error)
            *error = wxString::Format(
                _(L"Przy próbie wykonania połączenia wystąpił błąd. Sprawdź czy program %s jest dostępny."),
                SoftphoneProgram());
        return false;
    }
    // Judged by how it ended: a dialler that failed made no call.
    const std::optional<int> status = SZK_LOCAL::EndWithin(pid, SZK_LOCAL::CallCheckLimit);
    if (!status)
        return true;
    const wxString why = SZK_LOCAL::FailureOf(*status, lineSet, SoftphoneProgram());
    if (why.empty())
        return true;
    if (error)
        *error = why;
    return false;
}
} // namespace szk
