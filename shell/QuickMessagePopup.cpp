/*
 * Shows a short message in a topmost window at the bottom right of the first display's work area.
 * QuickMessagePopup::Show wraps the text to find the height, prepares the background and creates
 * the window, which wraps the text again to the same width. From then on the window runs by its
 * own timer: it fades in, waits, fades out and destroys itself, and a click ends it sooner.
 */
#include "shell/QuickMessagePopup.h"
#include "controls/KeptWindows.h"
#include "core/ProgramIcons.h"
#include "core/TOptions.h"
#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

namespace szk
{
int QuickMessageDisplayMs()
{
    long seconds = 0;
    // A missing, unreadable, zero or negative setting gives 60 seconds; "5" gives 5000 ms.
    if (!SystemOptions.GetField(wxT("SzybkaWiadomoscCzas")).Trim().Trim(false).ToLong(&seconds))
        seconds = 0;
    const long ms = seconds * 1000;
    return ms > 0 ? static_cast<int>(ms) : 60000;
}

wxFont QuickMessageWindow::TextFont()
{
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

int QuickMessageWindow::LineHeight()
{
    wxScreenDC dc;
    dc.SetFont(TextFont());
    return dc.GetCharHeight();
}

std::vector<wxString> QuickMessageWindow::WrapLines(const wxString& text, int width)
{
    wxScreenDC dc;
    dc.SetFont(TextFont());
    const auto fits = [&dc, width](const wxString& s) { return dc.GetTextExtent(s).x <= width; };
    std::vector<wxString> out;
    wxString normalised = text;
    normalised.Replace(wxT("\r\n"), wxT("\n"));
    normalised.Replace(wxT("\r"), wxT("\n"));
    normalised.Replace(wxT("\t"), wxT(" "));
    // The 0 switches off wxSplit's escape character, so a backslash in the message stays plain
    // text. Empty pieces are kept, which preserves blank lines between paragraphs.
    for (const wxString& paragraph : wxSplit(normalised, wxT('\n'), 0))
    {
        wxString line;
        for (wxString word : wxSplit(paragraph, wxT(' '), 0))
        {
            // Runs of spaces give empty words; skipping them leaves one space between words.
            if (word.empty())
                continue;
            const wxString candidate = line.empty() ? word : line + wxT(" ") + word;
            if (fits(candidate))
            {
                line = candidate;
                continue;
            }
            if (!line.empty())
                out.push_back(line);
            line.clear();
            // A word wider than the popup goes on in pieces.
            while (!fits(word))
            {
                // Starts at 1 so that each turn takes at least one character and the word keeps
                // shrinking, even when a single character is too wide.
                size_t n = 1;
                while (n < word.length() && fits(word.Left(n + 1)))
                    ++n;
                out.push_back(word.Left(n));
                word = word.Mid(n);
            }
            line = word;
        }
        out.push_back(line);
    }
    // Blank lines at the end would only add height: "a\n\nb\n" ends as "a", "" and "b".
    while (!out.empty() && out.back().empty())
        out.pop_back();
    return out;
}

QuickMessageWindow::QuickMessageWindow(const wxString& message, const wxBitmap& picture, const wxPoint& pos,
                                       const wxSize& size, int displayMs)
    : wxFrame(nullptr, wxID_ANY, wxString(), pos, size,
              wxBORDER_SIMPLE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW),
      text(message), lines(WrapLines(message, size.x - 2 * kMargin)), background(picture), fadeTimer(this),
      remainingMs(displayMs)
{
    SetFont(TextFont());
    // Size and place come with the constructor: a client size set before
    // the first show maps the window 1 x 1.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &QuickMessageWindow::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &QuickMessageWindow::OnClick, this);
    Bind(wxEVT_TIMER, &QuickMessageWindow::OnFade, this);
    // Without transparency there is no fading in: alpha starts full and OnFade goes straight to
    // counting the display time.
    if (CanSetTransparent())
        SetTransparent(0);
    else
        alpha = 255;
    // Shown this way, the popup does not take the keyboard from the window being typed in.
    ShowWithoutActivating();
    fadeTimer.Start(stepMs);
}

void QuickMessageWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(wxColour(255, 255, 225)));
    dc.Clear();
    if (background.IsOk())
        dc.DrawBitmap(background, 0, 0);
    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(GetFont());
    // Each line under the one before; what the popup cannot hold is left out.
    const int lineHeight = dc.GetCharHeight();
    int y = kMargin;
    for (const wxString& line : lines)
    {
        if (y + lineHeight > size.y)
            break;
        dc.DrawText(line, kMargin, y);
        y += lineHeight;
    }
}

void QuickMessageWindow::OnClick(wxMouseEvent&)
{
    // The timer stops first, so no further fade step comes while the window waits to be destroyed.
    fadeTimer.Stop();
    Destroy();
}

void QuickMessageWindow::OnFade(wxTimerEvent&)
{
    // The display time starts to run only once alpha has reached 255. The tick that uses it up
    // goes on below and takes the first step out; from 255 in steps of 25, the eleventh falls
    // below 0 and ends the window.
    if (!fadingOut)
    {
        if (alpha < 255)
        {
            alpha = std::min(255, alpha + 25);
            if (CanSetTransparent())
                SetTransparent(static_cast<wxByte>(alpha));
            return;
        }
        remainingMs -= stepMs;
        if (remainingMs > 0)
            return;
        fadingOut = true;
    }
    alpha -= 25;
    if (alpha <= 0)
    {
        fadeTimer.Stop();
        Destroy();
        return;
    }
    if (CanSetTransparent())
        SetTransparent(static_cast<wxByte>(alpha));
}

void QuickMessagePopup::Show(const wxString& message)
{
    if (message.empty())
        return;
    const wxRect area = wxDisplay(0u).GetClientArea();
    // An empty text marks the first message, so the display time and the picture are read once and
    // kept for later ones.
    if (text.empty())
    {
        displayMs = QuickMessageDisplayMs();
        picture = LoadProgramIcon(wxT("pics/bg.png"), 1);
    }
    // As high as the wrapped lines need, from 80 to half the work area.
    const int width = 200;
    const int lines = static_cast<int>(
        QuickMessageWindow::WrapLines(message, width - 2 * QuickMessageWindow::kMargin).size());
    const int needed = 2 * QuickMessageWindow::kMargin + lines * QuickMessageWindow::LineHeight();
    // The inner max keeps the upper bound from falling below 80, which std::clamp requires. A work
    // area 1000 high allows 80 to 500.
    const wxSize wanted(width, std::clamp(needed, 80, std::max(80, area.height / 2)));
    // The picture is scaled again only when the size changes or no valid background is held.
    if (wanted != size || !background.IsOk())
    {
        size = wanted;
        background = wxBitmap();
        if (picture.IsOk() && picture.GetWidth() > 1)
            background = wxBitmap(picture.ConvertToImage().Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
    }
    // GetRight and GetBottom give the last pixel inside the area, hence the + 1: an area 1920 wide
    // from 0 puts a popup of 200 at 1720.
    position = wxPoint(area.GetRight() + 1 - size.x, area.GetBottom() + 1 - size.y);
    text = message;
    // The window is not deleted here; it destroys itself on a click or after fading out.
    lastWindow = new QuickMessageWindow(text, background, position, size, displayMs);
    RegisterKeptWindow(lastWindow.get());
}
} // namespace szk
