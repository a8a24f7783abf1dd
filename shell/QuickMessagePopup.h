// Quick messages from other operators: a popup 200 pixels wide and at least
// 80 high (taller as its lines need) at the bottom-right corner of the work
// area that fades in, stays for the configured time (or until clicked) and
// fades out. The main window owns one.
#pragma once
#include <vector>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/weakref.h>

class wxDC;

namespace szk
{
// The message's lines wrapped to the width in the DC's font, its own line
// breaks kept.
std::vector<wxString> WrapQuickMessage(const wxString& text, const wxDC& dc, int width);
// The popup's size for the message: 200 wide, its lines' height (at least 80,
// at most the height given).
wxSize QuickMessageSize(const wxString& text, int highest);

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
    // Empty text: nothing. The first message fixes the display time and
    // background for every later one; each is as tall as its lines.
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
    wxImage picture;
    wxWeakRef<QuickMessageWindow> lastWindow;
};

// "SzybkaWiadomoscCzas" seconds x 1000, 60000 when 0 or not a number.
int QuickMessageDisplayMs();
} // namespace szk
