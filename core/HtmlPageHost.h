// What the subsystems' openers need of the main window: the window that owns
// their dialogs and the current page, where an HTML answer is shown.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
class HtmlPageHost
{
public:
    virtual wxWindow* GetHostWindow() = 0;
    // Shows the text in the current page; nothing happens without one.
    virtual void ShowHtml(const wxString& text) = 0;

protected:
    ~HtmlPageHost() = default;
};
} // namespace szk
