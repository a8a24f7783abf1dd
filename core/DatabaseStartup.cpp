#include "core/DatabaseStartup.h"
#include "core/EngineExecute.h"
#include "core/LocalConfig.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include <wx/busyinfo.h>
#include <wx/msgdlg.h>

namespace szk
{
DayClosingDateAsker& DayClosingDateHook()
{
    static DayClosingDateAsker asker("DayClosingDateAsker");
    return asker;
}

bool OpenDatabase(wxString* macAddress, wxString* ipAddress, wxString* computerName)
{
    bool opened;
    {
        wxBusyInfo wait(_(L"Łączenie z serwerem systemu, proszę czekać..."));
        opened = EngineExecuteWrite(BuildOpenDatabaseCommand());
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
