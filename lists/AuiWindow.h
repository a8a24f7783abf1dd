// The page interface of the main window's notebook: every tab implements it,
// and the main window's commands speak only to it.
#pragma once
#include <wx/object.h>
#include <wx/string.h>
#include <wx/window.h>

class wxMenuBar;
class wxToolBar;

namespace szk
{
class TMainFrame;

class AuiWindow
{
public:
    // Run-time class information "AuiWindow", based on wxObject there.
    static wxClassInfo ms_classInfo;
    virtual wxClassInfo* GetClassInfo() const;

    virtual wxString GetText() = 0;
    virtual wxString GetSelectedText() = 0;
    virtual void SelectAll() = 0;
    virtual bool SetHtml(const wxString& html) = 0;
    virtual wxString GetHtml() = 0;
    virtual wxString GetPrintHtml() { return GetHtml(); }
    // A list read in pages reads the rest (before it is saved or handed on).
    virtual void LoadWholeList() {}
    virtual bool Clear() = 0;
    // False: the main window saves (prints) the page itself.
    virtual bool Save() { return false; }
    virtual bool Print() { return false; }
    // Copy for the back tool ("Powrót").
    virtual void RememberPage() = 0;
    virtual void ForgetPage() = 0;
    virtual void RestorePage() = 0;
    virtual void SelectWord() = 0;
    virtual void SelectLine() = 0;
    virtual TMainFrame* GetOwnerFrame() = 0;
    virtual void SetOwnerFrame(TMainFrame* frame) = 0;
    virtual wxWindow* GetWindow() = 0;
    virtual void RefreshPage() {}
    virtual void AddTools(wxToolBar* toolbar) {}
    virtual void AddMenus(wxMenuBar* menuBar) {}

protected:
    // Pages are destroyed as windows, never through the interface.
    ~AuiWindow() = default;
};

// The page interface of a notebook page; none when the window has none.
inline AuiWindow* GetAuiWindow(wxWindow* window)
{
    return dynamic_cast<AuiWindow*>(window);
}
} // namespace szk
