// Quick messages from other operators: a 200 x 80 popup at the bottom-right
// corner of the work area that fades in, stays for the configured time (or
// until clicked) and fades out. The main window owns one.
#pragma once
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

namespace szk
{
// One shown message.
class QuickMessageWindow : public wxFrame
{
public:
    QuickMessageWindow(const wxString& text, const wxBitmap& background, const wxPoint& pos,
                       const wxSize& size, int displayMs);
    const wxString& GetText() const { return text; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnClick(wxMouseEvent& event);
    void OnFade(wxTimerEvent& event);

    wxString text;
    wxBitmap background;
    wxTimer fadeTimer;
    int alpha = 0;
    int stepMs = 40;
    int remainingMs;
    bool fadingOut = false;
};

class QuickMessagePopup
{
public:
    // Empty text: nothing. The first message fixes size, place, display time
    // and background for every later one.
    void Show(const wxString& message);

    bool IsConfigured() const { return !text.empty(); }
    const wxString& GetText() const { return text; }
    int GetDisplayMs() const { return displayMs; }
    QuickMessageWindow* GetLastWindow() const { return lastWindow; }

private:
    wxString text;
    wxSize size{200, 80};
    wxPoint position;
    int displayMs = 60000;
    wxBitmap background;
    wxWeakRef<QuickMessageWindow> lastWindow;
};

// "SzybkaWiadomoscCzas" seconds x 1000, 60000 when 0 or not a number.
int QuickMessageDisplayMs();
} // namespace szk
