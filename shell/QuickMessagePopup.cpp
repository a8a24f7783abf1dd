#include "shell/QuickMessagePopup.h"
#include "controls/KeptWindows.h"
#include "core/ProgramIcons.h"
#include "core/TOptions.h"
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/image.h>

namespace szk
{
int QuickMessageDisplayMs()
{
    long seconds = 0;
    if (!SystemOptions.GetField(wxT("SzybkaWiadomoscCzas")).Trim().Trim(false).ToLong(&seconds))
        seconds = 0;
    const long ms = seconds * 1000;
    return ms > 0 ? static_cast<int>(ms) : 60000;
}

QuickMessageWindow::QuickMessageWindow(const wxString& message, const wxBitmap& picture, const wxPoint& pos,
                                       const wxSize& size, int displayMs)
    : wxFrame(nullptr, wxID_ANY, wxString(), pos, size,
              wxBORDER_SIMPLE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW),
      text(message), background(picture), fadeTimer(this), remainingMs(displayMs)
{
    // Size and place come with the constructor: a client size set before
    // the first show maps the window 1 x 1.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &QuickMessageWindow::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &QuickMessageWindow::OnClick, this);
    Bind(wxEVT_TIMER, &QuickMessageWindow::OnFade, this);
    if (CanSetTransparent())
        SetTransparent(0);
    else
        alpha = 255;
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
    // Words wrapped to the popup's width.
    wxString line;
    int y = 8;
    const int lineHeight = dc.GetCharHeight();
    wxArrayString words = wxSplit(text, wxT(' '), 0);
    for (const wxString& word : words)
    {
        const wxString candidate = line.empty() ? word : line + wxT(" ") + word;
        if (!line.empty() && dc.GetTextExtent(candidate).x > size.x - 16)
        {
            dc.DrawText(line, 8, y);
            y += lineHeight;
            line = word;
        }
        else
            line = candidate;
    }
    if (!line.empty())
        dc.DrawText(line, 8, y);
}

void QuickMessageWindow::OnClick(wxMouseEvent&)
{
    fadeTimer.Stop();
    Destroy();
}

void QuickMessageWindow::OnFade(wxTimerEvent&)
{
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
    if (text.empty())
    {
        size = wxSize(200, 80);
        const wxRect area = wxDisplay(0u).GetClientArea();
        position = wxPoint(area.GetRight() + 1 - size.x, area.GetBottom() + 1 - size.y);
        displayMs = QuickMessageDisplayMs();
        const wxBitmap picture = LoadProgramIcon(wxT("pics/bg.png"), 1);
        if (picture.GetWidth() > 1)
            background = wxBitmap(picture.ConvertToImage().Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
    }
    text = message;
    lastWindow = new QuickMessageWindow(text, background, position, size, displayMs);
    RegisterKeptWindow(lastWindow.get());
}
} // namespace szk
