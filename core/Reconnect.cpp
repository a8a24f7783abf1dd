/*
 * Waits for a lost database connection and re-attaches this client to the server.
 * DllCom::Reconnect stops the main window timer, repeats the opening command under a progress
 * window until an outcome is set, then re-attaches with the old thread id and fetches the new one.
 * The other paths past its first check end the process with code 3. The opening command comes from
 * the local settings, or from the override set while an additional database is open.
 */
#include "core/Reconnect.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/LocalConfig.h"
#include "core/MainWindowTimer.h"
#include "core/ProcessExit.h"
#include "core/ProgressIndicator.h"
#include <memory>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace szk
{
long ReconnectWaitSeconds = 0;
long ServerThreadId = 0;

namespace
{
namespace SZK_LOCAL
{
// Set from the start of the wait until re-attaching has finished, which makes a nested Reconnect
// return false at once.
bool ReconnectRunning = false;
// The opening command of an additional database open now; empty: none is.
wxString OpenNow;

long long SystemClock()
{
    return wxGetLocalTimeMillis().GetValue();
}

// Blocking box without a parent window, shown before the process ends.
void Fatal(const wxString& message)
{
    wxMessageDialog box(nullptr, message, "Vexon", wxOK | wxICON_ERROR);
    box.ShowModal();
}

// The command is shown to the operator, so it passes through HideCommandSecrets first.
wxString LastOperation(const wxString& lastCommand)
{
    return _(L"Ostatnia wykonywana operacja: ") + HideCommandSecrets(lastCommand) + " \n \n" +
           _(L"Spróbuj zalogować się ponownie.");
}

// Shown when waiting is switched off or was cancelled. Only the text after the first colon of the
// engine's message is used; without a colon that part is empty.
wxString ReconnectMessageA(const wxString& lastCommand)
{
    return _(L"Błąd połączenia z serwerem: ") + LastEngineMessage.AfterFirst(':') + "\n \n" +
           _(L"Połączenie z serwerem bazy danych zostało utracone. \n") +
           _(L"Dalsza praca z programem nie jest możliwa. \n") + " \n" + LastOperation(lastCommand);
}

// Shown when the database opened again but the server refused to re-attach the old connection.
wxString MessageB(const wxString& lastCommand)
{
    return _(L"Połączenie z serwerem bazy danych zostało utracone. \n") +
           _(L"Obecnie połączenie z serwerem jest już możliwe, ale ponowne połączenie nie powiodło się. \n") +
           " \n" + _(L"Komunikat błędu: ") + LastEngineMessage + " \n\n" + LastOperation(lastCommand);
}

wxString ReconnectMessageC(const wxString& lastCommand)
{
    return _(L"Połączenie z serwerem bazy danych zostało utracone. \n") +
           _(L"Ponowne połączenie nie jest możliwe i przekroczony został czas dopuszczalnego oczekiwania. "
             L"\n") +
           " \n" + _(L"Komunikat błędu: ") + LastEngineMessage + " \n\n" + LastOperation(lastCommand);
}

void RestartTimer()
{
    // Start(-1) reuses the interval the timer had before it was stopped.
    if (MainWindowTimer)
        MainWindowTimer->Start(-1);
}
} // namespace SZK_LOCAL
} // namespace

bool IsReconnecting()
{
    return SZK_LOCAL::ReconnectRunning;
}

// One shared object that callers may change in place; Reconnect copies it when a wait begins, so a
// change takes effect with the next wait.
ReconnectTiming& GetReconnectTiming()
{
    static ReconnectTiming timing{SZK_LOCAL::SystemClock, 200};
    return timing;
}

void ResetReconnectTiming()
{
    GetReconnectTiming() = ReconnectTiming{SZK_LOCAL::SystemClock, 200};
}

wxString ServerCredentials()
{
    // Sent only with a server; the password is masked wherever a command is shown.
    const TLocalSettings& s = LocalSettings;
    if (s.dbServer.empty())
        return wxString();
    // Each attribute starts with a space because the text is pasted directly behind the previous
    // attribute of the opening command.
    wxString text = FormatCommand(" SERWER_USER=\"%s\" SERWER_HASLO=\"%s\"", s.dbUser, s.dbPassword);
    if (!s.dbFilesFolder.empty())
        text += FormatCommand(" FOLDER_PLIKOW=\"%s\"", s.dbFilesFolder);
    return text;
}

wxString WebSiteSettingsAttributes()
{
    // The access key goes as a password, masked wherever a command is shown.
    const TLocalSettings& s = LocalSettings;
    // A key or time limit alone does not count as a site: one of the two addresses or the CA file
    // has to be set.
    if (s.webAddress.empty() && s.webAddressOld.empty() && s.webCaFile.empty())
        return wxString();
    return FormatCommand(
        " WWW_ADRES=\"%s\" WWW_ADRES1=\"%s\" WWW_HASLO=\"%s\" WWW_CA=\"%s\" WWW_LIMIT=\"%ld\"", s.webAddress,
        s.webAddressOld, s.webKey, s.webCaFile, s.webTimeout);
}

// The attribute groups are already escaped by their own FormatCommand calls, so they are inserted
// as XmlFragment. SMS_LIMIT is left out unless the limit is above 0.
wxString BuildOpenDatabaseCommand()
{
    const TLocalSettings& s = LocalSettings;
    return FormatCommand(
        "<BAZA_OTWORZ PLIK_BAZY=\"%s\" SERWER=\"%s\" PORT=\"%s\" PROXY=\"%s\" PROXY_PORT=\"%s\" "
        "PROXY_USER=\"%s\" PROXY_PASS=\"%s\" PROXY_TIMEOUT=\"%ld\"%s%s%s/>",
        s.dbFile, s.dbServer, s.dbPort, s.proxyServer, s.proxyPort, s.proxyUser, s.proxyPass, s.proxyTimeout,
        XmlFragment{ServerCredentials()}, XmlFragment{WebSiteSettingsAttributes()},
        XmlFragment{s.smsTimeout > 0 ? FormatCommand(" SMS_LIMIT=\"%ld\"", s.smsTimeout) : wxString()});
}

void SetOpenDatabaseCommand(const wxString& command)
{
    SZK_LOCAL::OpenNow = command;
}

// Without an override the command is built anew on each call, so changed local settings apply to
// the next opening.
wxString OpenDatabaseCommand()
{
    return SZK_LOCAL::OpenNow.empty() ? BuildOpenDatabaseCommand() : SZK_LOCAL::OpenNow;
}

// Needs MainEngineAdapter to be set. A missing or unclosed STATUS element counts as failure.
bool ReopenDatabase()
{
    DllCom* adapter = MainEngineAdapter;
    const wxString answer = adapter->CallCommand(adapter->GetDeclaration() + OpenDatabaseCommand());
    const size_t from = answer.find("<STATUS>");
    if (from == wxString::npos)
        return false;
    const size_t to = answer.find("</STATUS>", from);
    // 8 is the length of "<STATUS>". In "<STATUS>OK</STATUS>" from is 0 and to is 10, which leaves
    // the 2 characters at position 8.
    return to != wxString::npos && answer.substr(from + 8, to - from - 8) == "OK";
}

// Returns true only after the server accepted the old thread id and a new one was read.
// lastCommand, the operation that met the loss, is quoted in the messages.
bool DllCom::Reconnect()
{
    // A lost connection met by the re-attach commands themselves ends in
    // their failure, not in a second wait.
    if (ReconnectWaitSeconds < 0 || SZK_LOCAL::ReconnectRunning)
        return false;
    // The timer runs again only after success; the failing paths end the process.
    if (MainWindowTimer)
        MainWindowTimer->Stop();
    if (ReconnectWaitSeconds == 0)
    {
        SZK_LOCAL::Fatal(SZK_LOCAL::ReconnectMessageA(lastCommand));
        EndProcess(3);
        return false;
    }

    SZK_LOCAL::ReconnectRunning = true;
    const ReconnectTiming timing = GetReconnectTiming();
    std::unique_ptr<ProgressIndicator> dialog =
        OpenProgress(_(L"Brak połączenia z serwerem"), _(L"Proszę czekać...") + wxString(' ', 93));
    EngineBusy = true;
    const long long start = timing.nowMilliseconds();
    enum class Outcome
    {
        None,
        Cancelled,
        Reachable,
        TimedOut
    } outcome = Outcome::None;
    // Stays set once the operator cancels, so a cancel made during an opening attempt that then
    // fails is seen on the next turn of the loop.
    bool cancelled = false;
    const auto showElapsed = [&]
    {
        // Whole seconds, rounded down: 60,999 ms counts as 60, which is not yet beyond a limit of
        // 60.
        const long elapsed = long((timing.nowMilliseconds() - start) / 1000);
        if (!dialog->ShowActivity(
                wxString::Format(_(L"Oczekiwanie na możliwość ponownego połączenia...\nCzas od utraty "
                                   L"połączenia z serwerem : %d s"),
                                 int(elapsed))))
            cancelled = true;
        return elapsed;
    };
    // An opening that waits for the server is waited for under this window,
    // which goes on counting and can be cancelled meanwhile.
    MainEngineAdapter->SetWatchedPass(
        [&]
        {
            if (wxTheApp)
                wxTheApp->Yield(true);
            showElapsed();
        });
    while (outcome == Outcome::None)
    {
        // Lets the window repaint and take the cancel click. The argument true makes a nested
        // Yield return quietly instead of raising an assertion.
        if (wxTheApp)
            wxTheApp->Yield(true);
        wxMilliSleep(timing.passSleepMilliseconds);
        const long elapsed = showElapsed();
        if (cancelled)
            outcome = Outcome::Cancelled;
        if (ReopenDatabase())
            outcome = Outcome::Reachable;
        if (elapsed > ReconnectWaitSeconds)
            outcome = Outcome::TimedOut;
    }
    // The callback refers to local variables and draws on the dialog, so it has to be removed
    // before the dialog is destroyed.
    MainEngineAdapter->SetWatchedPass(nullptr);
    dialog.reset();
    EngineBusy = false;

    if (outcome == Outcome::Reachable)
    {
        // ReconnectRunning is still true here, so a connection lost during these two commands
        // fails them instead of starting another wait.
        const bool reattached = EngineExecuteWrite(
            FormatCommand("<SERWER AKCJA=\"POLACZENIE_PONOW\" THREAD_ID=\"%ld\"/>", ServerThreadId), false,
            false);
        if (!reattached)
        {
            SZK_LOCAL::ReconnectRunning = false;
            SZK_LOCAL::Fatal(SZK_LOCAL::MessageB(lastCommand));
            EndProcess(3);
            return false;
        }
        long threadId = 0;
        const bool known = EngineGetId("<SERWER AKCJA=\"THREAD_ID\"/>", threadId, true, false);
        SZK_LOCAL::ReconnectRunning = false;
        if (!known)
        {
            EndProcess(3);
            return false;
        }
        // Replaced only now, because the re-attach command above had to name the old thread.
        ServerThreadId = threadId;
        SZK_LOCAL::RestartTimer();
        return true;
    }
    SZK_LOCAL::ReconnectRunning = false;
    SZK_LOCAL::Fatal(outcome == Outcome::Cancelled ? SZK_LOCAL::ReconnectMessageA(lastCommand)
                                                   : SZK_LOCAL::ReconnectMessageC(lastCommand));
    EndProcess(3);
    return false;
}
} // namespace szk
