#include "core/DatabaseStartup.h"
#include "admin/ProgramUpdate.h"
#include "controls/TFDLog.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/LocalConfig.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "shell/LoadRecruitmentLists.h"
#include <wx/busyinfo.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

namespace szk
{
DayClosingDateAsker DayClosingDateHook = nullptr;

namespace
{
void DatabaseStartupShowBookingDate(wxWindow* mainWindow)
{
    auto* frame = wxDynamicCast(mainWindow, wxFrame);
    if (!frame || !frame->GetStatusBar() || frame->GetStatusBar()->GetFieldsCount() <= 2)
        return;
    frame->SetStatusText(_(L"Data księgowania: ") + BookingDate, 2);
}
} // namespace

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

bool CloseDay(const wxString& date, wxWindow* mainWindow)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<ZAMKNIECIE_DNIA DATA=\"%s\" />", date), true, true))
        return false;
    LoadBookingDate();
    DatabaseStartupShowBookingDate(mainWindow);
    if (!query.GetText().empty())
    {
        TFDLog log(mainWindow, wxID_ANY, "Log", wxDefaultPosition, wxSize(640, 480), wxDEFAULT_DIALOG_STYLE);
        log.AppendMessages(query.GetText());
        log.ShowModal();
    }
    return true;
}

bool StartupSequence(wxWindow* mainWindow)
{
    // The updater dialog is not available: a newer version is only checked for.
    if (LocalSettings.updateCheck != 0)
        IsProgramUpdateAvailable();

    ReportSessionProgress(5, _(L"Pobieranie parametrów"));
    LoadDictionaries();
    const wxDateTime now = wxDateTime::Now();
    LoadRecruitmentLists();

    // The same day written in the other date format is not a different day.
    if (IsSameDateText(BookingDate, FormatDate(now)))
        return true;
    if (LocalSettings.autoDayClose == 0)
    {
        wxMessageBox(_(L"Data systemowa inna niż data księgowania"), _(L"Komunikat"),
                     wxOK | wxICON_INFORMATION);
        return true;
    }
    const wxDateTime booked = ParseDate(BookingDate);
    if (booked.IsValid() && booked.IsEarlierThan(now))
    {
        ReportSessionProgress(6, _(L"Zamykanie dnia"));
        if (!CloseDay(FormatDate(now), mainWindow))
            return false;
        LoadBookingDate();
    }
    return true;
}

bool CloseDayOnCommand(wxWindow* mainWindow)
{
    if (!DayClosingDateHook)
        return false;
    const wxString date = DayClosingDateHook(mainWindow);
    if (date.empty())
        return false;
    return CloseDay(date, mainWindow);
}
} // namespace szk
