#include "tests/support/Screenshot.h"
#include <gtk/gtk.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace szk::test
{
wxBitmap CaptureWindow(wxWindow* window)
{
    window->Raise();
    for (int i = 0; i < 20; ++i)
    {
        wxYield();
        wxMilliSleep(20);
    }
    // The window's own pixels: a screen copy may miss them once an earlier
    // copy of the screen was taken (it then shows the bare root window).
    if (GdkWindow* own = gtk_widget_get_window(window->GetHandle()))
    {
        if (GdkPixbuf* pixels =
                gdk_pixbuf_get_from_window(own, 0, 0, gdk_window_get_width(own), gdk_window_get_height(own)))
        {
            wxBitmap bitmap(pixels);
            return bitmap;
        }
    }
    wxScreenDC screen;
    const wxRect rect = window->GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height);
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    memory.SelectObject(wxNullBitmap);
    return bitmap;
}

void SaveWindowScreenshot(wxWindow* window, const wxString& path)
{
    CaptureWindow(window).SaveFile(path, wxBITMAP_TYPE_PNG);
}
} // namespace szk::test
