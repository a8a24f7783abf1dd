#include "shell/KeepAlive.h"
#include "controls/KeptWindows.h"
#include "controls/TServerView.h"
#include "core/DllCom.h"
#include "core/ProcessExit.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "shell/KeepAliveLockDialog.h"
#include <wx/busyinfo.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

namespace szk
{
long KeepAliveElapsedMinutes(const wxDateTime& loginTime, const wxDateTime& now)
{
    if (!loginTime.IsValid() || !now.IsValid())
        return 0;
    return (now - loginTime).GetMinutes();
}

KeepAlive::KeepAlive(wxFrame& frame, bool& locked, int& closeMode, wxTimer*& closeTimer)
    : frame(frame), locked(locked), closeMode(closeMode), closeTimer(closeTimer)
{
}

KeepAlive::~KeepAlive() = default;

wxDateTime KeepAlive::Now() const
{
    return now ? now() : wxDateTime::Now();
}

namespace
{
// Close retries (one a second) after the lock ended the work before the
// process ends without waiting for the open windows.
constexpr int kEndRetries = 5;
constexpr long kTaskRunMs = 60 * 1000;
} // namespace

void KeepAlive::Tick()
{
    // The time behind the lock window is not idle time of the work unlocked.
    if (!locked)
        IdleCounter += interval;
    // Nor while a command sent ahead runs: the engine runs one at a time.
    if (EngineBusy || MainEngineAdapter->IsAheadRunning())
        return;

    // The ping and the scheduled tasks run unseen: no busy cursor.
    PingEngineAdapter->SetBusyCursorShown(false);
    TEngineQuery ping;
    ping.SetAdapter(PingEngineAdapter);
    if (ping.Execute(wxT("<PING/>"), true) && !ping.GetText().empty() && showQuickMessage)
        showQuickMessage(ping.GetText());

    RefreshServerViews();

    // Once a minute the scheduled report tasks due now: the engine runs each
    // on the workstation that claims it first, quietly. A database open
    // without writes (a read-only additional one) runs none.
    sinceTasks += interval;
    if (sinceTasks >= kTaskRunMs && WritesAllowed)
    {
        sinceTasks = 0;
        TEngineQuery tasks;
        tasks.SetAdapter(PingEngineAdapter);
        tasks.ExecuteWrite(wxT("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>"), false);
    }

    if (!locked && pingTick)
        pingTick();

    if (IdleLockLimitMs != 0 && !locked && IdleCounter >= IdleLockLimitMs)
        Lock(LockIdle);

    if (SessionLengthLimit != 0 && !locked && loginTime &&
        KeepAliveElapsedMinutes(*loginTime, Now()) >= SessionLengthLimit)
        Lock(LockSessionLength);
}

void KeepAlive::Lock(int reason)
{
    locked = true;
    int result;
    if (showLockWindow)
    {
        result = showLockWindow(reason);
    }
    else
    {
        KeepAliveLockDialog dialog(&frame, wxID_ANY, wxString());
        dialog.SetReason(reason);
        dialog.SetLoginTime(loginTime);
        result = dialog.ShowModal();
    }
    if (result == wxID_CANCEL)
    {
        // The lock said the program closes: no question, and no window that
        // stays open keeps it alive.
        endOrdered = true;
        closeMode = CloseWithoutQuestion;
        frame.Close(false);
        if (closeMode != Closing)
            StartCloseTimer();
        return;
    }
    locked = false;
}

void KeepAlive::OnClose(wxCloseEvent& event)
{
    if (closeMode == CloseNormal && event.CanVeto())
    {
        if (wxMessageBox(_(L"Czy zakończyć pracę programu?"), _(L"Pytanie"), wxYES_NO | wxICON_QUESTION,
                         &frame) != wxYES)
        {
            event.Veto();
            return;
        }
        // Answered once: the retries that end open dialogs do not ask again.
        closeMode = CloseWithoutQuestion;
    }
    if (!EndOpenModalDialog())
    {
        event.Veto();
        return;
    }
    closeMode = Closing;
    closingMessage.reset();
    // The session ends on record now: the process may be ended by the close timer.
    TEngineQuery().Execute("<SESJA_KONIEC/>", false);
    DestroyKeptWindows();
    StartCloseTimer();
    frame.Destroy();
}

void KeepAlive::StartCloseTimer()
{
    if (!closeTimer)
        closeTimer = new wxTimer(&frame, CloseTimerId);
    closeTimer->StartOnce(1000);
}

bool KeepAlive::EndOpenModalDialog()
{
    for (auto node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious())
    {
        auto* dialog = wxDynamicCast(node->GetData(), wxDialog);
        if (!dialog || !dialog->IsShown())
            continue;
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
        else
            dialog->Hide();
        if (!closeTimer)
        {
            closeTimer = new wxTimer(&frame, CloseTimerId);
            closingMessage = std::make_unique<wxBusyInfo>(_(L"Zamykanie programu..."), &frame);
        }
        closeTimer->StartOnce(1000);
        return false;
    }
    return true;
}

void KeepAlive::OnCloseTimer()
{
    if (closeMode == Closing || (endOrdered && ++closeRetries > kEndRetries))
    {
        EndProcess(3);
        return;
    }
    frame.Close(false);
    if (endOrdered && closeMode != Closing)
        StartCloseTimer();
}
} // namespace szk
