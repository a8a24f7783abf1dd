#include "shell/QuickMessagePopup.h"
#include "controls/KeptWindows.h"
#include "core/ProgramIcons.h"
#include "core/TOptions.h"
#include <wx/dcbuffer.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/settings.h>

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

std::vector<wxString> WrapQuickMessage(const wxString& text, const wxDC& dc, int width)
{
    std::vector<wxString> lines;
    for (const wxString& paragraph : wxSplit(text, wxT('\n'), 0))
    {
        wxString line;
        for (const wxString& word : wxSplit(paragraph, wxT(' '), 0))
        {
            const wxString candidate = line.empty() ? word : line + wxT(" ") + word;
            if (!line.empty() && dc.GetTextExtent(candidate).x > width)
            {
                lines.push_back(line);
                line = word;
            }
            else
                line = candidate;
        }
        lines.push_back(line);
    }
    return lines;
}

wxSize QuickMessageSize(const wxString& text, int highest)
{
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const wxSize least(200, 80);
    const int lines = int(WrapQuickMessage(text, dc, least.x - 16).size());
    const int height = 16 + lines * dc.GetTextExtent("Ag").y;
    return wxSize(least.x, std::min(highest, std::max(least.y, height)));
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
    const int lineHeight = dc.GetTextExtent("Ag").y;
    int y = 8;
    for (const wxString& line : WrapQuickMessage(text, dc, size.x - 16))
    {
        dc.DrawText(line, 8, y);
        y += lineHeight;
    }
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
    const wxRect area = wxDisplay(0u).GetClientArea();
    if (text.empty())
    {
        displayMs = QuickMessageDisplayMs();
        const wxBitmap loaded = LoadProgramIcon(wxT("pics/bg.png"), 1);
        if (loaded.GetWidth() > 1)
            picture = loaded.ConvertToImage();
    }
    const wxSize wanted = QuickMessageSize(message, area.height / 2);
    if (wanted != size || !background.IsOk())
    {
        size = wanted;
        if (picture.IsOk())
            background = wxBitmap(picture.Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
    }
    position = wxPoint(area.GetRight() + 1 - size.x, area.GetBottom() + 1 - size.y);
    text = message;
    lastWindow = new QuickMessageWindow(text, background, position, size, displayMs);
    RegisterKeptWindow(lastWindow.get());
}
} // namespace szk
