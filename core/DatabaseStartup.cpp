#include "core/DatabaseStartup.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/LocalConfig.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include <chrono>
#include <optional>
#include <wx/busyinfo.h>
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// A connection answered within this time shows no message.
constexpr std::chrono::milliseconds kConnectingMessageDelay(400);
} // namespace SZK_LOCAL
} // namespace

DayClosingDateAsker& DayClosingDateHook()
{
    static DayClosingDateAsker asker("DayClosingDateAsker");
    return asker;
}

bool OpenDatabase(wxString* macAddress, wxString* ipAddress, wxString* computerName)
{
    const wxString command = BuildOpenDatabaseCommand();
    bool opened;
    {
        // The engine connects on a thread of its own; the message shows only
        // for a connection that lasts, so that a quick one shows no window
        // that flashes by, and not over the progress window of a file's
        // upgrade (which tells its progress).
        std::optional<wxBusyInfo> wait;
        // Already on its way when the log-in dialog opened it ahead.
        if (WritesAllowed && !MainEngineAdapter->IsAhead(command))
            MainEngineAdapter->FetchAhead(command);
        if (!MainEngineAdapter->AheadAnswered(SZK_LOCAL::kConnectingMessageDelay) &&
            !MainEngineAdapter->TellsProgress())
            wait.emplace(_(L"Łączenie z serwerem systemu, proszę czekać..."));
        opened = EngineExecuteWrite(command);
    }
    if (!opened)
    {
        wxMessageBox(_(L"Połączenie z serwerem nie jest możliwe lub brak bazy danych"), _(L"Błąd"),
                     wxOK | wxICON_WARNING);
        return false;
    }
    if (LocalSettings.connectionInfo == 1)
    {
        TEngineQuery query;
        if (!query.Execute("<POLACZENIE_INFO/>"))
            return false;
        if (macAddress)
            *macAddress = query.GetField("ADRES_MAC");
        if (ipAddress)
            *ipAddress = query.GetField("ADRES_IP");
        if (computerName)
            *computerName = query.GetField("NAZWA_KOMP");
    }
    EngineGetId("<SERWER AKCJA=\"THREAD_ID\"/>", ServerThreadId);
    return true;
}
} // namespace szk
