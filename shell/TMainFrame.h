// Base of the main window: the notebook of pages, HTML in the current page,
// the rights-filtered menu and tool builders, the geometry kept in the
// settings store, the status-bar session text and the log-in commands.
#pragma once
#include "controls/KeptDefaultAttributes.h"
#include "core/MainWindowHost.h"
#include <map>
#include <memory>
#include <wx/frame.h>
#include <wx/weakref.h>

class wxAuiNotebook;
class wxAuiNotebookEvent;
class wxMenu;
class wxMenuBar;
class wxStatusBar;
class wxTimer;
class wxTimerEvent;
class wxToolBar;
class wxToolBarToolBase;

namespace szk
{
class AuiWindow;
class KeepAlive;
class TLogin;

// Id of the notebook's HTML pages, whose link clicks the main window handles.
inline constexpr int MainPageWindowId = 200;

// A client area worth remembering: on the screen and not empty.
bool TMainFrameGeometryWorthSaving(int x, int y, int w, int h);
// Place of the main window on a first start: most of the work area, centred.
wxRect TMainFrameFirstStartRect(const wxRect& workArea);

class TMainFrame : public KeptDefaultAttributes<wxFrame>, public MainWindowHost
{
public:
    TMainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    ~TMainFrame() override;

    virtual bool InitAfterLogin(TLogin& login);
    // After the first log-in: shows the window, starts the keep-alive timer
    // and shows the reminders due today.
    void ShowAfterLogin();
    virtual bool AfterInit() { return true; }
    virtual void ShowQuickMessage(const wxString&) {}
    virtual void BuildToolBar(wxToolBar*) {}
    virtual void BuildMenuBar(wxMenuBar*) {}
    virtual void SaveGeometry();
    virtual void RestoreGeometry();
    virtual void OnPingTick() {}
    virtual void OnPageClose(wxAuiNotebookEvent& event);
    virtual void OnPageChanged(wxAuiNotebookEvent&) {}
    virtual void OnPageChanging(wxAuiNotebookEvent&) {}
    // Before another operator's session: every page but the first and every
    // window shown beside the main window are closed.
    virtual void CloseSessionWindows();

    void BindEvents();
    wxString GetCurrentPageHtml() override;
    void ShowHtml(const wxString& text) override;
    void ShowPrintableHtml(const wxString& text, const PrinterSettings& settings) override;
    void ShowHtmlWithPrintVersion(const wxString& text, const wxString& printText,
                                  const PrinterSettings& settings) override;
    wxWindow* GetHostWindow() override { return this; }
    long GetCurrentRecord(CurrentRecord) const override { return 0; }
    // The bare frame has no record pages; the main window opens them.
    void ShowRecordPage(RecordPage, long) override {}
    void ShowKeptPage(long commandId, const wxString& caption,
                      const std::function<wxWindow*(wxWindow* notebook)>& make,
                      const std::function<bool(wxWindow* page)>& load) override;
    bool ShowListPage(const ListPageSpec& spec) override;
    void ShowNewPage(const wxString& caption, const std::function<wxWindow*(wxWindow* notebook)>& make,
                     const std::function<bool(wxWindow* page)>& load) override;
    void ShowNewPageFirst(const wxString& caption, const std::function<wxWindow*(wxWindow* notebook)>& make,
                          const std::function<bool(wxWindow* page)>& fill) override;
    void ShowHtmlFramedFirst(const wxString& frame, const std::function<bool(wxString& text)>& fill) override;
    void FollowWithWholePage(const wxString& command) override;
    // The command behind the current history page, re-run after its entries change.
    void SetStoredPageCommand(const wxString& command) override { storedPageCommand = command; }
    const wxString& GetStoredPageCommand() const { return storedPageCommand; }
    void RunStoredCommand() override;
    void AddPage(wxWindow* window, const wxString& caption);
    bool SelectPageIfOpen(wxWindow* window);
    void SelectFirstPage();
    void EnableBackTool(bool enable);
    // Interface of the selected notebook page; none for a page without one.
    AuiWindow* GetCurrentPage() const { return currentPage; }
    // Window of the current page; none when no page is current.
    wxWindow* GetCurrentPageWindow() const;
    void SetCurrentPage(AuiWindow* page) { currentPage = page; }
    KeepAlive& GetKeepAlive() { return *keepAlive; }
    void Lock(int reason);
    wxAuiNotebook* GetNotebook() const { return notebook; }

    bool MenuAllowed(long id) const;
    wxMenuItem* AppendMenuItemIfAllowed(wxMenu* menu, long id, const wxString& caption,
                                        const wxString& helpText = wxString(),
                                        wxItemKind kind = wxITEM_NORMAL);
    void AppendSubMenuIfAllowed(wxMenu* menu, long id, wxMenu* subMenu, const wxString& caption);
    void AppendSeparatorIfNeeded(wxMenu* menu, size_t& counter);
    wxToolBarToolBase* AddToolIfAllowed(wxToolBar* toolbar, long id, const wxString& label,
                                        const wxBitmap& bitmap, const wxBitmap& disabledBitmap = wxNullBitmap,
                                        wxItemKind kind = wxITEM_NORMAL,
                                        const wxString& shortHelp = wxString(),
                                        const wxString& longHelp = wxString());
    void AddSeparatorIfNeeded(wxToolBar* toolbar, size_t& counter);

    bool RequireAdministrator(bool showMessage) override;
    bool IsCommandChecked(long id) const override;
    void ShowSessionInStatusBar();
    bool OpenSession(const wxString& userName);
    bool ForcePasswordChange();

    bool GetRightsControl() const { return rightsControl; }
    void SetRightsControl(bool on) { rightsControl = on; }
    int GetCloseMode() const { return closeMode; }
    void SetCloseMode(int mode) { closeMode = mode; }
    bool IsLocked() const { return locked; }

    // The frame's own commands (registered by shell/ShellCommands).
    void Relogin();
    // An administrator's command (its row's guard asks).
    void ControlLogin();
    void Quit();
    void NewWindow();
    void CloneWindow();
    void ClosePageWindow();
    void CopySelection();
    void CopyAll();
    void SelectAllText();
    void SelectWordText();
    void SelectLineText();
    void PrintPage();
    void OpenPageInEditor();
    void OpenPageInSpreadsheet();
    virtual void SavePage();

protected:
    // The status bar fits its fields to their texts.
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) override;
    // The interface of an HTML page; none for other kinds.
    virtual AuiWindow* GetPageInterface(wxWindow* pageWindow);
    void OnNotebookPageChanged(wxAuiNotebookEvent& event);
    void OnNotebookPageClose(wxAuiNotebookEvent& event);
    void OnNotebookPageChanging(wxAuiNotebookEvent& event);
    void OnCloseFrame(wxCloseEvent& event);
    void OnKeepAliveTick(wxTimerEvent& event);
    void OnCloseTick(wxTimerEvent& event);
    // A new HTML page, added as the last tab and made current.
    AuiWindow* NewHtmlPage(const wxString& caption);
    void RunLogin(int mode);

    wxTimer* keepAliveTimer = nullptr;
    wxTimer* closeTimer = nullptr;
    AuiWindow* currentPage = nullptr;
    wxAuiNotebook* notebook = nullptr;
    wxString storedPageCommand;
    bool rightsControl = false;
    bool locked = false;
    int closeMode = 0;
    int savedToolCount = -1;
    int savedMenuCount = -1;
    std::unique_ptr<KeepAlive> keepAlive;
    std::map<long, wxWeakRef<wxWindow>> keptPages;
};
} // namespace szk
