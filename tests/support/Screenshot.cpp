#include "tests/support/Screenshot.h"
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
