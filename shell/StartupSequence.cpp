/*
 * Closes the booking day, either at start-up or on the operator's command, and runs the steps that
 * follow log-in. Both ways end in CloseDay, which sends the command, reloads the shared
 * BookingDate and shows it in the main window. StartupSequence calls it only when the booking day
 * lies before today and automatic closing is on.
 */
#include "shell/StartupSequence.h"
#include "admin/ProgramUpdate.h"
#include "admin/security/UpdateInstaller.h"
#include "controls/TFDLog.h"
#include "core/CommandText.h"
#include "core/DatabaseStartup.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/LoadRecruitmentLists.h"
#include "core/LocalConfig.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "shell/PostLoginInit.h"
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

namespace szk
{
namespace
{
// The date goes into field 2, the third one, so a status bar with two fields or fewer is left
// alone.
void DatabaseStartupShowBookingDate(wxWindow* mainWindow)
{
    auto* frame = wxDynamicCast(mainWindow, wxFrame);
    if (!frame || !frame->GetStatusBar() || frame->GetStatusBar()->GetFieldsCount() <= 2)
        return;
    frame->SetStatusText(_(L"Data księgowania: ") + BookingDate, 2);
}
} // namespace

bool CloseDay(const wxString& date, wxWindow* mainWindow)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<ZAMKNIECIE_DNIA DATA=\"%s\" />", date), true, true))
        return false;
    // The reload must come before the status bar is written, which reads BookingDate.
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
    if (LocalSettings.updateCheck != 0 && !RunStartupUpdate(mainWindow, UpdateInstallRoot()))
        return false;

    ReportSessionProgress(5, _(L"Pobieranie parametrów"));
    LoadDictionaries();
    const wxDateTime now = wxDateTime::Now();
    LoadRecruitmentLists();

    // The same day written in the other date format is not a different day.
    if (IsSameDateText(BookingDate, FormatDate(now)))
        return true;
    // With automatic closing off, the operator is only told of the difference and start-up goes
    // on.
    if (LocalSettings.autoDayClose == 0)
    {
        wxMessageBox(_(L"Data systemowa inna niż data księgowania"), _(L"Komunikat"),
                     wxOK | wxICON_INFORMATION);
        return true;
    }
    // Booked on the 1st with today the 2nd, the day is closed on the 2nd; booked on the 3rd, or
    // with an unreadable date, nothing is closed and start-up still succeeds.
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
    if (!DayClosingDateHook().IsSet())
        return false;
    const wxString date = DayClosingDateHook()(mainWindow);
    if (date.empty())
        return false;
    if (!CloseDay(date, mainWindow))
        return false;
    // A booking day past the password's validity asks for the change at once.
    RunForcedPasswordChange(mainWindow);
    return true;
}
} // namespace szk
