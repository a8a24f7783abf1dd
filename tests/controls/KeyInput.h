// Key input for control tests: key-down and character events sent straight
// to a control as the toolkit sends them (a character only when the key-down
// was passed on), and a shown frame to hold the controls.
#pragma once
#include <wx/app.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stopwatch.h>
#include <wx/window.h>

namespace szk::test
{
// True when the control handled the event (did not pass it on).
inline bool SendKeyEvent(wxWindow* window, wxEventType type, int keyCode, wxChar unicode, bool shift = false)
{
    wxKeyEvent event(type);
    event.m_keyCode = keyCode;
    event.m_uniChar = unicode;
    event.m_shiftDown = shift;
    event.SetEventObject(window);
    event.SetId(window->GetId());
    window->GetEventHandler()->ProcessEvent(event);
    return !event.GetSkipped();
}

// A special key (arrows, Delete, Home...): key-down, then the character
// event when the key-down was passed on. True when either was handled.
inline bool PressKey(wxWindow* window, int keyCode, bool shift = false)
{
    if (SendKeyEvent(window, wxEVT_KEY_DOWN, keyCode, WXK_NONE, shift))
        return true;
    const wxChar unicode = static_cast<wxChar>(keyCode < WXK_START ? keyCode : int(WXK_NONE));
    return SendKeyEvent(window, wxEVT_CHAR, keyCode, unicode, shift);
}

// Typed characters, each as key-down and character.
inline void TypeText(wxWindow* window, const wxString& text)
{
    for (wxUniChar c : text)
    {
        const wxChar ch = static_cast<wxChar>(c.GetValue());
        const int keyCode = (ch >= 'a' && ch <= 'z') ? ch - 32 : (ch < 128 ? int(ch) : int(WXK_NONE));
        if (!SendKeyEvent(window, wxEVT_KEY_DOWN, keyCode, ch))
            SendKeyEvent(window, wxEVT_CHAR, ch < 128 ? int(ch) : int(WXK_NONE), ch);
    }
}

inline void SendFocusEvent(wxWindow* window, wxEventType type)
{
    wxFocusEvent event(type, window->GetId());
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// Runs the event loop for a while (pending events, idle, CallAfter).
inline void PumpEvents(int milliseconds = 50)
{
    wxStopWatch watch;
    do
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    } while (watch.Time() < milliseconds);
}

// A shown frame with one panel, destroyed with the fixture.
class ControlFrame
{
public:
    ControlFrame()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "test", wxDefaultPosition, wxSize(400, 300));
        panel = new wxPanel(frame);
    }
    ~ControlFrame() { delete frame; }
    ControlFrame(const ControlFrame&) = delete;
    ControlFrame& operator=(const ControlFrame&) = delete;

    // Shows and activates the frame; true when it got the input focus.
    bool ShowActive()
    {
        frame->Show();
        frame->Raise();
        wxStopWatch watch;
        while (!frame->IsActive() && watch.Time() < 2000)
            PumpEvents(20);
        return frame->IsActive();
    }

    wxFrame* frame;
    wxPanel* panel;
};
} // namespace szk::test
