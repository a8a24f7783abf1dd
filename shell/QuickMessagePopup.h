// Quick messages from other operators: a popup 200 wide at the bottom-right
// corner of the work area, at least 80 high and as high as its wrapped lines
// need (up to half the work area), that fades in, stays for the configured
// time (or until clicked) and fades out. The main window owns one.
#pragma once
#include <vector>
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
    // The lines as drawn, one under the other from kMargin down.
    const std::vector<wxString>& GetLines() const { return lines; }

    static constexpr int kMargin = 8;
    // The text's lines within width (its own line breaks kept, words
    // wrapped, a word longer than the width broken) in the popup's font.
    static std::vector<wxString> WrapLines(const wxString& text, int width);
    static wxFont TextFont();
    static int LineHeight();

private:
    void OnPaint(wxPaintEvent& event);
    void OnClick(wxMouseEvent& event);
    void OnFade(wxTimerEvent& event);

    wxString text;
    std::vector<wxString> lines;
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
    // the background for every later one; each is as high as its text.
    void Show(const wxString& message);

    bool IsConfigured() const { return !text.empty(); }
    const wxString& GetText() const { return text; }
    int GetDisplayMs() const { return displayMs; }
    wxSize GetSize() const { return size; }
    QuickMessageWindow* GetLastWindow() const { return lastWindow; }

private:
    wxString text;
    wxSize size{200, 80};
    wxPoint position;
    int displayMs = 60000;
    wxBitmap background, picture;
    wxWeakRef<QuickMessageWindow> lastWindow;
};

// "SzybkaWiadomoscCzas" seconds x 1000, 60000 when 0 or not a number.
int QuickMessageDisplayMs();
} // namespace szk
