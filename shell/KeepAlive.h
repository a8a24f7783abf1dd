// The main window's keep-alive tick with the idle and session-length locks,
// and its closing sequence. The main window owns one, gives it its own lock
// flag, close mode and close-timer pointer, and forwards its timer and close
// events to it.
#pragma once
#include <functional>
#include <memory>
#include <wx/datetime.h>
#include <wx/string.h>

class wxBusyInfo;
class wxCloseEvent;
class wxFrame;
class wxTimer;

namespace szk
{
class KeepAlive
{
public:
    static constexpr int KeepAliveTimerId = 203;
    static constexpr int CloseTimerId = 216;
    // Lock reasons.
    static constexpr int LockIdle = 1;
    static constexpr int LockSessionLength = 2;
    // Close modes.
    static constexpr int CloseNormal = 0;
    static constexpr int CloseWithoutQuestion = 1;
    static constexpr int Closing = 2;

    // The close timer, when created, belongs to the frame (id CloseTimerId).
    KeepAlive(wxFrame& frame, bool& locked, int& closeMode, wxTimer*& closeTimer);
    ~KeepAlive();

    // Start of the session; a session-length unlock sets it to now.
    wxDateTime* loginTime = nullptr;
    // Tick period and idle-counter step in milliseconds.
    long interval = 30000;
    // Text handed back by PING (TMainFrame::ShowQuickMessage).
    std::function<void(const wxString&)> showQuickMessage;
    // Called on every tick while not locked (TMainFrame::OnPingTick).
    std::function<void()> pingTick;
    // Shows the access-lock window modally; its result (wxID_CANCEL: end the work).
    // Empty: the built-in lock window.
    std::function<int(int reason)> showLockWindow;
    // Clock of the session-length check (empty: the wall clock).
    std::function<wxDateTime()> now;

    // Handler of the keep-alive timer.
    void Tick();
    // Milliseconds since the scheduled tasks were last run.
    long sinceTasks = 0;
    void Lock(int reason);
    // Handler of the frame's close event.
    void OnClose(wxCloseEvent& event);
    // Ends the most recent shown dialog; true when there was none.
    bool EndOpenModalDialog();
    // Handler of the close timer.
    void OnCloseTimer();

    bool IsLocked() const { return locked; }
    // The lock ended the work: the program ends even when the close is held up.
    bool IsEndOrdered() const { return endOrdered; }
    int GetCloseMode() const { return closeMode; }

private:
    wxDateTime Now() const;
    void StartCloseTimer();

    wxFrame& frame;
    bool& locked;
    int& closeMode;
    wxTimer*& closeTimer;
    std::unique_ptr<wxBusyInfo> closingMessage;
    bool endOrdered = false;
    int closeRetries = 0;
};

// Whole minutes from the log-in time to now.
long KeepAliveElapsedMinutes(const wxDateTime& loginTime, const wxDateTime& now);
} // namespace szk
