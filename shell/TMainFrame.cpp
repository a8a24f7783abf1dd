/*
 * Runs the main frame around a notebook of pages: currentPage holds the interface of the page in
 * front, and the HTML, clipboard, print and save commands go through it. Selecting a tab sends a
 * page-changed event, whose handler resets currentPage and swaps the page's own menus and tools,
 * so selecting a page is also how the target of those commands changes. BindEvents needs the
 * notebook to exist, or these handlers stay unbound. A log-in passes through InitAfterLogin, and
 * RunLogin repeats it for a later log-in once the old session's windows are closed. Keep-alive,
 * locking and closing are delegated to a KeepAlive object that is given the frame's locked,
 * closeMode and closeTimer members.
 */
#include "shell/TMainFrame.h"
#include "controls/ListExports.h"
#include "controls/SaveFileChoice.h"
#include "controls/WindowFit.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/DatabaseStartup.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/ListPageSpec.h"
#include "core/LocalConfig.h"
#include "core/MainWindowTimer.h"
#include "core/OpenInEditor.h"
#include "core/OpenInSpreadsheet.h"
#include "core/ProgramTempFolder.h"
#include "core/SessionLoad.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "core/WholePageAhead.h"
#include "lists/AuiWindow.h"
#include "lists/TProgressStrip.h"
#include "shell/FittingStatusBar.h"
#include "shell/KeepAlive.h"
#include "shell/PostLoginInit.h"
#include "shell/StartupSequence.h"
#include "shell/TFPrint.h"
#include "shell/TLogin.h"
#include "shell/TPListWindow.h"
#include "shell/TodaysNotices.h"
#include "shell/wxHtmlWindow1.h"
#include <vector>
#include <wx/aui/auibook.h>
#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The frame is bound to the events of both timers, so these ids decide which of the two tick
// handlers BindEvents connects to each.
constexpr int TMainFrameKeepAliveId = KeepAlive::KeepAliveTimerId;
constexpr int TMainFrameCloseTimerId = KeepAlive::CloseTimerId;

void ToClipboard(const wxString& text)
{
    // An empty text leaves the clipboard as it was, and so does a clipboard that cannot be opened,
    // for example while another program holds it.
    if (!text.empty() && wxTheClipboard->Open())
    {
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
}

// A new "vex_*.html" file in the temporary folder with the page's HTML,
// links left out; empty when it cannot be written.
wxString PageHandOffFile(const wxString& html)
{
    const wxString file = ProgramTempFile("vex_", "html");
    return !file.empty() && WriteStringToFile(file, ExtractLinkText(html)) ? file : wxString();
}
} // namespace SZK_LOCAL
} // namespace

bool TMainFrameGeometryWorthSaving(int x, int y, int w, int h)
{
    // Zero coordinates count as on the screen: 0, 0, 800, 600 is accepted. A negative x or y is
    // refused, so SaveGeometry then leaves the previously stored place standing.
    return x >= 0 && y >= 0 && w > 0 && h > 0;
}

TMainFrame::TMainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
    : KeptDefaultAttributes<wxFrame>(parent, id, title, pos, size, style)
{
    KeepOwnGeometry(this);
    // The timer is only created here. It starts in ShowAfterLogin, through MainWindowTimer, when
    // there is a session to keep alive.
    keepAliveTimer = new wxTimer(this, SZK_LOCAL::TMainFrameKeepAliveId);
    MainWindowTimer = keepAliveTimer;
    keepAlive = std::make_unique<KeepAlive>(*this, locked, closeMode, closeTimer);
    // The log-in time is passed by address, so a later log-in is seen without setting it again;
    // the interval is a plain value and is refreshed on each tick.
    keepAlive->loginTime = &SessionLoginTime;
    keepAlive->interval = LocalSettings.pingInterval;
    // The lambdas make virtual calls when they are run, not now, so overrides in a derived window
    // are reached although that part is not constructed yet.
    keepAlive->showQuickMessage = [this](const wxString& text) { ShowQuickMessage(text); };
    keepAlive->pingTick = [this]() { OnPingTick(); };
}

TMainFrame::~TMainFrame()
{
    // Inside a destructor the virtual call reaches this class's SaveGeometry, even if a derived
    // class overrides it.
    SaveGeometry();
    if (MainWindowTimer == keepAliveTimer)
        MainWindowTimer = nullptr;
    // The keepAlive member is destroyed only after this body has ended. It was given closeTimer,
    // so that pointer is cleared and not left pointing at a deleted timer.
    delete keepAliveTimer;
    delete closeTimer;
    closeTimer = nullptr;
}

void TMainFrame::BindEvents()
{
    // The menu bar should be in place by now, because restoring also ticks the menu item of the
    // stored statements mode.
    RestoreGeometry();
    Bind(wxEVT_TIMER, &TMainFrame::OnKeepAliveTick, this, SZK_LOCAL::TMainFrameKeepAliveId);
    Bind(wxEVT_TIMER, &TMainFrame::OnCloseTick, this, SZK_LOCAL::TMainFrameCloseTimerId);
    Bind(wxEVT_CLOSE_WINDOW, &TMainFrame::OnCloseFrame, this);
    if (notebook)
    {
        notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &TMainFrame::OnNotebookPageClose, this);
        notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &TMainFrame::OnNotebookPageChanged, this);
        notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &TMainFrame::OnNotebookPageChanging, this);
    }
}

AuiWindow* TMainFrame::GetPageInterface(wxWindow* pageWindow)
{
    // The page arrives as a plain wxWindow, so the cast goes through the concrete HTML class to
    // reach its AuiWindow side. Null and pages of other kinds give null, which leaves the frame
    // with no current page.
    auto* html = dynamic_cast<wxHtmlWindow1*>(pageWindow);
    return html ? static_cast<AuiWindow*>(html) : nullptr;
}

void TMainFrame::ShowHtml(const wxString& text)
{
    // A page that does not take HTML returns false from SetHtml, and the text then looks for
    // another page.
    if (currentPage && currentPage->SetHtml(text))
        return;
    if (!notebook)
        return;
    // A list page shows no HTML, nor does a page of another kind in front:
    // the first page shows it, or a new page when the first is that page too.
    const AuiWindow* listPage = currentPage;
    // Selecting the first tab updates currentPage through the page-changed event, so the test
    // below sees the new page. If it still equals listPage, that page has already refused the text
    // and is not asked again.
    SelectFirstPage();
    if (!currentPage || currentPage == listPage || !currentPage->SetHtml(text))
        NewHtmlPage(_(L"Okno"))->SetHtml(text);
}

wxString TMainFrame::GetCurrentPageHtml()
{
    return currentPage ? currentPage->GetHtml() : wxString();
}

void TMainFrame::ShowPrintableHtml(const wxString& text, const PrinterSettings& settings)
{
    // The text is placed first because ShowHtml may switch to another page or make one; the
    // printer settings must go to the page that finally shows it.
    ShowHtml(text);
    if (!currentPage)
        return;
    if (auto* page = dynamic_cast<wxHtmlWindow1*>(currentPage->GetWindow()))
        page->SetPrinterSettings(settings);
}

void TMainFrame::ShowHtmlWithPrintVersion(const wxString& text, const wxString& printText,
                                          const PrinterSettings& settings)
{
    auto* page = currentPage ? dynamic_cast<wxHtmlWindow1*>(currentPage->GetWindow()) : nullptr;
    // ShowHtml serves here to bring an HTML page to the front; the text is then set again below
    // together with its print version. If there is still no HTML page, the text stays as ShowHtml
    // placed it, without a print version.
    if (!page)
    {
        // A page of its own kind, or a list page whose text goes elsewhere.
        ShowHtml(text);
        page = currentPage ? dynamic_cast<wxHtmlWindow1*>(currentPage->GetWindow()) : nullptr;
        if (!page)
            return;
    }
    page->SetPageWithPrintVersion(text, printText);
    page->SetPrinterSettings(settings);
}

void TMainFrame::RunStoredCommand()
{
    std::unique_ptr<wxXmlNode> answer;
    // The answer document is required by the call but not used afterwards; only the HTML is shown.
    // When the command fails, the page keeps what it had.
    wxString html;
    // The call extends the text it is given with the answer: the stored
    // command stays as it was for the next run.
    wxString command = storedPageCommand;
    if (currentPage && !command.empty() && EngineExecute(command, answer, html, true))
        currentPage->SetHtml(html);
}

bool TMainFrame::ShowListPage(const ListPageSpec& spec)
{
    // The engine starts on the command while the page is made and painted.
    if (MainEngineAdapter && !spec.command.empty())
        MainEngineAdapter->FetchAhead(spec.command, true);
    auto* page = new TPListWindow(notebook, MainPageWindowId);
    // The header, columns and formatter are all set before the page enters the notebook, so its
    // first paint already has the final layout.
    if (!spec.headerText)
        page->HideHeader();
    page->SetColumnAliases(spec.columnAliases);
    page->SetColumns(spec.columns);
    page->GetList()->SetColumnCaptions(spec.columnCaptions);
    page->SetColumnWidths(spec.columnWidths);
    if (spec.cellFormatter)
        page->SetCellFormatter(spec.cellFormatter);
    // Widened as the rows are filled, before their first paint.
    if (spec.widenToCells)
        page->GetList()->KeepColumnsWideAsCells(FromDIP(400));
    // The page is shown at once and filled when the engine has answered; a
    // failed or stopped command leaves no page.
    AddPage(page, spec.caption);
    // Adding the page selects it, but GetPageInterface in this class recognises only HTML pages
    // and would leave currentPage null for a list, so it is set by hand.
    SetCurrentPage(page);
    page->SetOwnerFrame(this);
    page->SetHeader(spec.title, spec.header);
    if (page->LoadShowingProgress(spec.command) != TProgressStrip::Outcome::Done)
    {
        // The tab is looked up by its window after the load, not assumed to be the last one; if it
        // is no longer in the notebook, nothing is deleted. DeletePage also destroys the window.
        const int index = notebook->GetPageIndex(page);
        if (index != wxNOT_FOUND)
            notebook->DeletePage(size_t(index));
        return false;
    }
    return true;
}

wxWindow* TMainFrame::GetCurrentPageWindow() const
{
    return currentPage ? currentPage->GetWindow() : nullptr;
}

void TMainFrame::Lock(int reason)
{
    keepAlive->Lock(reason);
}

void TMainFrame::AddPage(wxWindow* window, const wxString& caption)
{
    // The page is added unselected and then selected by its index, which is the count less one.
    // That selection sends the event that installs the page's menus and tools.
    notebook->AddPage(window, caption, false);
    notebook->SetSelection(notebook->GetPageCount() - 1);
}

void TMainFrame::ShowKeptPage(long commandId, const wxString& caption,
                              const std::function<wxWindow*(wxWindow* notebook)>& make,
                              const std::function<bool(wxWindow* page)>& load)
{
    if (!notebook)
        return;
    auto kept = keptPages.find(commandId);
    // The map holds weak references, so a closed page reads as null here and is made anew. A kept
    // page that is still open is only selected, without loading it again.
    if (kept != keptPages.end() && kept->second && SelectPageIfOpen(kept->second))
        return;
    wxWindow* page = make(notebook);
    if (!page)
        return;
    keptPages[commandId] = page;
    // The page is filled before it is selected, so it comes to the front with its content. The
    // result of load is not examined: the tab stays even when load reports a failure.
    notebook->AddPage(page, caption, false);
    load(page);
    notebook->SetSelection(notebook->GetPageCount() - 1);
}

void TMainFrame::ShowNewPage(const wxString& caption,
                             const std::function<wxWindow*(wxWindow* notebook)>& make,
                             const std::function<bool(wxWindow* page)>& load)
{
    if (!notebook)
        return;
    wxWindow* page = make(notebook);
    if (!page)
        return;
    // The same order as in ShowKeptPage, but nothing is remembered, so each call opens another
    // tab.
    notebook->AddPage(page, caption, false);
    load(page);
    notebook->SetSelection(notebook->GetPageCount() - 1);
}

void TMainFrame::ShowNewPageFirst(const wxString& caption,
                                  const std::function<wxWindow*(wxWindow* notebook)>& make,
                                  const std::function<bool(wxWindow* page)>& fill)
{
    if (!notebook)
        return;
    wxWindow* page = make(notebook);
    if (!page)
        return;
    // Here the order is reversed: the page is in front while it is being filled, and a false
    // result from fill takes it away again.
    AddPage(page, caption);
    if (fill(page))
        return;
    const int index = notebook->GetPageIndex(page);
    if (index != wxNOT_FOUND)
        notebook->DeletePage(size_t(index));
}

void TMainFrame::ShowHtmlFramedFirst(const wxString& frame, const std::function<bool(wxString& text)>& fill)
{
    // The frame goes where ShowHtml would put a text; what that page showed
    // comes back when the fill fails.
    AuiWindow* page = currentPage;
    // The old text has to be read before SetHtml puts the frame over it.
    wxString before = page ? page->GetHtml() : wxString();
    bool made = false;
    if (!page || !page->SetHtml(frame))
    {
        const AuiWindow* listPage = currentPage;
        SelectFirstPage();
        page = currentPage;
        // The target is now the first page, so the text to bring back is read again from that
        // page. If it is the same page that has just refused the frame, a new page is made below
        // and there is nothing to bring back.
        before = page && page != listPage ? page->GetHtml() : wxString();
        if (!page || page == listPage || !page->SetHtml(frame))
        {
            page = NewHtmlPage(_(L"Okno"));
            page->SetHtml(frame);
            // A page made here has no earlier content, so a failed fill deletes it and does not
            // restore it.
            made = true;
        }
    }
    wxWindow* window = page->GetWindow();
    auto* strip = new TProgressStrip(window, true);
    // The fill writes into this local text, and the page receives it only after the outcome Done.
    // A partly written text from a failed or stopped fill is therefore dropped.
    wxString text;
    const TProgressStrip::Outcome outcome = strip->Run([&fill, &text] { return fill(text); });
    strip->Destroy();
    if (outcome == TProgressStrip::Outcome::Done)
        page->SetHtml(text);
    else if (!made)
        page->SetHtml(before);
    else if (const int index = notebook ? notebook->GetPageIndex(window) : wxNOT_FOUND; index != wxNOT_FOUND)
        notebook->DeletePage(size_t(index));
}

void TMainFrame::FollowWithWholePage(const wxString& command)
{
    // The whole-page command is attached to the page that is current at this moment, so this must
    // be called after the page has been shown. Without a current HTML page the command is not used
    // at all.
    if (auto* page = dynamic_cast<wxHtmlWindow1*>(currentPage ? currentPage->GetWindow() : nullptr))
        page->SetWholeAhead(std::make_shared<WholePageAhead>(command));
}

bool TMainFrame::SelectPageIfOpen(wxWindow* window)
{
    const int index = notebook ? notebook->GetPageIndex(window) : wxNOT_FOUND;
    if (index == wxNOT_FOUND)
        return false;
    notebook->SetSelection(index);
    return true;
}

void TMainFrame::SelectFirstPage()
{
    if (notebook && notebook->GetPageCount() > 0)
        notebook->SetSelection(0);
}

void TMainFrame::EnableBackTool(bool enable)
{
    if (GetToolBar())
        GetToolBar()->EnableTool(CmdBack, enable);
}

void TMainFrame::OnNotebookPageChanged(wxAuiNotebookEvent& event)
{
    // Without a selected tab the index is negative, and currentPage becomes null.
    const int selected = notebook->GetSelection();
    currentPage = GetPageInterface(selected >= 0 ? notebook->GetPage(selected) : nullptr);
    wxToolBar* toolbar = GetToolBar();
    wxMenuBar* menuBar = GetMenuBar();
    // Takes off what the previous page added. With 12 tools of the frame and 3 of the page,
    // positions 14, 13 and 12 are deleted, from the end so that the remaining positions stay
    // valid. The first change finds -1 and removes nothing. The frame's own tools and menus must
    // be complete before that change: whatever is appended later counts as the page's and goes at
    // the next one.
    if (toolbar && savedToolCount >= 0)
        while (static_cast<int>(toolbar->GetToolsCount()) > savedToolCount)
            toolbar->DeleteToolByPos(toolbar->GetToolsCount() - 1);
    // Remove only detaches a menu and hands it to the caller, so it has to be deleted here; the
    // toolbar deletes its tools itself.
    if (menuBar && savedMenuCount >= 0)
        while (static_cast<int>(menuBar->GetMenuCount()) > savedMenuCount)
            delete menuBar->Remove(menuBar->GetMenuCount() - 1);
    // The counts are taken after the clearing and before the new page adds its own, so they
    // describe the frame's part alone.
    savedToolCount = toolbar ? static_cast<int>(toolbar->GetToolsCount()) : 0;
    savedMenuCount = menuBar ? static_cast<int>(menuBar->GetMenuCount()) : 0;
    if (currentPage)
    {
        if (menuBar)
            currentPage->AddMenus(menuBar);
        if (toolbar)
        {
            // Newly added tools are laid out and shown only after Realize.
            currentPage->AddTools(toolbar);
            toolbar->Realize();
        }
    }
    // The hook runs last, so an override finds currentPage, the menus and the tools already
    // switched to the new page.
    OnPageChanged(event);
    event.Skip();
}

void TMainFrame::OnNotebookPageClose(wxAuiNotebookEvent& event)
{
    OnPageClose(event);
}

void TMainFrame::OnNotebookPageChanging(wxAuiNotebookEvent& event)
{
    OnPageChanging(event);
    event.Skip();
}

void TMainFrame::OnPageClose(wxAuiNotebookEvent& event)
{
    if (notebook->GetSelection() == 0)
    {
        wxMessageBox(_(L"Okna głównego nie można zamknąć"), _(L"Błąd"), wxOK, this);
        event.Veto();
        return;
    }
    event.Skip();
}

bool TMainFrame::MenuAllowed(long id) const
{
    // With the rights control off every id is allowed, so the flag has to be set before the menus
    // and tools are built.
    return !rightsControl || SessionHoldsRight(id);
}

wxMenuItem* TMainFrame::AppendMenuItemIfAllowed(wxMenu* menu, long id, const wxString& caption,
                                                const wxString& helpText, wxItemKind kind)
{
    // A refused command yields null, so a caller that goes on to use the item must test it first.
    if (!MenuAllowed(id))
        return nullptr;
    return menu->Append(static_cast<int>(id), caption, helpText, kind);
}

void TMainFrame::AppendSubMenuIfAllowed(wxMenu* menu, long id, wxMenu* subMenu, const wxString& caption)
{
    if (!MenuAllowed(id))
    {
        // An appended submenu belongs to its parent menu, while a refused one has no owner and is
        // deleted here. The caller must not touch subMenu after the call unless the id is allowed.
        delete subMenu;
        return;
    }
    menu->Append(static_cast<int>(id), caption, subMenu, wxString());
}

void TMainFrame::AppendSeparatorIfNeeded(wxMenu* menu, size_t& counter)
{
    // The counter holds the item count just after the last separator. From 0, three items give a
    // separator and a counter of 4. If the rights then leave out the whole next group, the count
    // is still 4 and no second separator appears. The same counter must be passed for all groups
    // of one menu.
    if (menu->GetMenuItemCount() > counter)
    {
        menu->AppendSeparator();
        counter = menu->GetMenuItemCount();
    }
}

wxToolBarToolBase* TMainFrame::AddToolIfAllowed(wxToolBar* toolbar, long id, const wxString& label,
                                                const wxBitmap& bitmap, const wxBitmap&, wxItemKind kind,
                                                const wxString& shortHelp, const wxString&)
{
    // As with menu items, a tool without the right is not added and null is returned.
    if (!MenuAllowed(id))
        return nullptr;
    return toolbar->AddTool(static_cast<int>(id), label, bitmap, shortHelp, kind);
}

void TMainFrame::AddSeparatorIfNeeded(wxToolBar* toolbar, size_t& counter)
{
    // Works as AppendSeparatorIfNeeded does, with the separators counted among the tools, so a
    // group whose tools were all refused leaves no double separator.
    if (toolbar->GetToolsCount() > counter)
    {
        toolbar->AddSeparator();
        counter = toolbar->GetToolsCount();
    }
}

bool TMainFrame::IsCommandChecked(long id) const
{
    const wxMenuItem* item = GetMenuBar() ? GetMenuBar()->FindItem(static_cast<int>(id)) : nullptr;
    // A missing or uncheckable item reads as not checked. The order matters, as IsChecked may be
    // asked only of a checkable item.
    return item && item->IsCheckable() && item->IsChecked();
}

bool TMainFrame::RequireAdministrator(bool showMessage)
{
    if (SessionOperator.IsAdministrator())
        return true;
    // With showMessage off the caller gets a silent answer.
    if (showMessage)
        wxMessageBox(_(L"Tylko Administrator może wykonać taką operację"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
    return false;
}

wxStatusBar* TMainFrame::OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name)
{
    // wxFrame calls this from CreateStatusBar and keeps the returned bar as its own.
    auto* bar = new FittingStatusBar(this, id, style, name);
    bar->SetFieldsCount(number);
    return bar;
}

void TMainFrame::ShowSessionInStatusBar()
{
    // The session text goes into the second field, index 1, so a bar with a single field is left
    // alone.
    if (GetStatusBar() && GetStatusBar()->GetFieldsCount() > 1)
        SetStatusText(SessionStatusText(), 1);
}

bool TMainFrame::OpenSession(const wxString& userName)
{
    // The reads of this log-in only: another log-in reads afresh.
    EarlySessionReads early;
    // The password step comes first, and when it fails no session is loaded. Both steps are given
    // the same early reads.
    return ChangeDuePasswordFirst(this, userName, early) && LoadOperatorSession(userName, 0, &early);
}

bool TMainFrame::ForcePasswordChange()
{
    return RunForcedPasswordChange(this);
}

void TMainFrame::ShowAfterLogin()
{
    Show();
    // The interval is in milliseconds and the timer repeats until it is stopped: a value of 60000
    // ticks once a minute.
    if (MainWindowTimer)
        MainWindowTimer->Start(static_cast<int>(LocalSettings.pingInterval));
    ShowTodaysNotices(this);
}

bool TMainFrame::InitAfterLogin(TLogin& login)
{
    // Each step needs the one before it, and the first failure ends the log-in with false, upon
    // which RunLogin asks again. The log-in answer is shown before AfterInit, so an override may
    // replace it, and the status bar is filled only for an accepted session.
    if (!OpenSession(login.GetUserName()))
        return false;
    if (!StartupSequence(this))
        return false;
    ShowHtml(login.GetSessionAnswer());
    if (!AfterInit())
        return false;
    ShowSessionInStatusBar();
    return true;
}

void TMainFrame::SaveGeometry()
{
    // With false, no settings store is created on the way; if there is none, nothing is saved.
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    // A fixed window does not record its place, but the statements mode below is stored in either
    // case.
    if (LocalSettings.fixedWindow == 0)
    {
        // The frame's own size, decorations and bars included, so that a
        // restart gives the same window; a maximised or minimised window
        // keeps the size it had before.
        const bool maximised = IsMaximized();
        config->Write("/MainFrame/zmaksymalizowane", maximised ? 1 : 0);
        const wxRect rect = GetRect();
        if (!maximised && !IsIconized() &&
            TMainFrameGeometryWorthSaving(rect.x, rect.y, rect.width, rect.height))
        {
            config->Write("/MainFrame/x", rect.x);
            config->Write("/MainFrame/y", rect.y);
            config->Write("/MainFrame/w", rect.width);
            config->Write("/MainFrame/h", rect.height);
        }
    }
    config->Write("/ustawienia/tryb_zestawien", LocalSettings.statementsMode);
}

wxRect TMainFrameFirstStartRect(const wxRect& workArea)
{
    // Multiplying before dividing keeps the integer arithmetic from giving zero. A work area of
    // 1920 by 1040 at 0, 0 gives 1728 by 936, placed at 96, 52.
    const int w = workArea.width * 9 / 10;
    const int h = workArea.height * 9 / 10;
    return wxRect(workArea.x + (workArea.width - w) / 2, workArea.y + (workArea.height - h) / 2, w, h);
}

void TMainFrame::RestoreGeometry()
{
    const int display = wxDisplay::GetFromWindow(this);
    // A window that lies on no display is measured against the first one.
    const wxRect workArea =
        wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    wxRect rect = TMainFrameFirstStartRect(workArea);
    long maximised = 0;
    if (wxConfigBase* config = wxConfigBase::Get(false))
    {
        long x = 0, y = 0, w = 0, h = 0;
        // All four values must be present and the size positive; otherwise the first-start place
        // is used as a whole, never mixed with single stored values.
        if (config->Read("/MainFrame/x", &x) && config->Read("/MainFrame/y", &y) &&
            config->Read("/MainFrame/w", &w) && config->Read("/MainFrame/h", &h) && w > 0 && h > 0)
        {
            // Only the top left corner decides. With 1200 by 800 saved at 2500, 100 and a single
            // screen 1920 wide, the corner is on no display, so the window keeps its saved size
            // but takes the first-start position.
            const wxRect saved(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                               static_cast<int>(h));
            // A window saved on a screen that is no longer there comes back on this one.
            if (wxDisplay::GetFromPoint(saved.GetTopLeft()) != wxNOT_FOUND)
                rect = saved;
            else
                rect.SetSize(saved.GetSize());
        }
        config->Read("/MainFrame/zmaksymalizowane", &maximised, 0);
    }
    // The normal size is set before maximising, so that leaving the maximised state returns to it.
    SetSize(rect);
    if (maximised != 0)
        Maximize();
    // The item is looked up first because Check requires an existing id.
    if (LocalSettings.statementsMode == 2 && GetMenuBar() &&
        GetMenuBar()->FindItem(CmdStatementsByOperationDate))
        GetMenuBar()->Check(CmdStatementsByOperationDate, true);
}

void TMainFrame::OnKeepAliveTick(wxTimerEvent&)
{
    // The database group chosen at log-in sets the interval.
    keepAlive->interval = LocalSettings.pingInterval;
    keepAlive->Tick();
}

void TMainFrame::OnCloseTick(wxTimerEvent&)
{
    keepAlive->OnCloseTimer();
}

void TMainFrame::OnCloseFrame(wxCloseEvent& event)
{
    keepAlive->OnClose(event);
    // The mode is read after KeepAlive has handled the event. When the frame is not closing, the
    // timer goes on ticking.
    if (closeMode == KeepAlive::Closing)
        keepAliveTimer->Stop();
}

AuiWindow* TMainFrame::NewHtmlPage(const wxString& caption)
{
    // The notebook is the parent and owns the page, so callers must not delete the returned
    // interface.
    auto* page = new wxHtmlWindow1(notebook, MainPageWindowId, wxDefaultPosition, wxDefaultSize,
                                   wxHW_SCROLLBAR_AUTO, "htmlWindow");
    AddPage(page, caption);
    // Set directly as well as through the selection event, so callers can use the page even while
    // the notebook's events are not bound.
    currentPage = page;
    page->SetOwnerFrame(this);
    page->Clear();
    return page;
}

void TMainFrame::CloseSessionWindows()
{
    // The windows are collected first, because closing them changes the list that is being walked.
    std::vector<wxWindow*> shown;
    for (wxWindow* window : wxTopLevelWindows)
        if (window != this && window->IsShown() && !window->IsBeingDeleted())
            shown.push_back(window);
    for (wxWindow* window : shown)
    {
        // The forced close cannot be vetoed by the window.
        window->Close(true);
        // A window that only hid itself goes as well (hidden ones kept for
        // reuse were not shown).
        if (window->IsShown() && !window->IsBeingDeleted())
            window->Destroy();
    }
    if (notebook)
    {
        // The surviving page is selected before the others go, so currentPage does not point at a
        // page being deleted. Deleting from the end keeps the first one in place.
        SelectFirstPage();
        while (notebook->GetPageCount() > 1)
            notebook->DeletePage(notebook->GetPageCount() - 1);
    }
}

void TMainFrame::RunLogin(int mode)
{
    TLogin login(nullptr, wxID_ANY);
    // One dialog serves the first request and every repeat, and the repeats keep the same mode.
    const auto show = [&login, mode]
    { return mode == TLogin::ModeControl ? login.ShowControlLogin() : login.ShowRelogin(); };
    // Giving up at this first prompt leaves the running session and its windows untouched.
    if (show() != 1)
        return;
    CloseSessionWindows();
    // A refused session asks for the log-in again; giving it up ends the
    // program, the previous session being over. Kept open, the program asks
    // for the log-in once more: no window works on a session that is gone.
    while (!InitAfterLogin(login))
        while (show() != 1)
            if (Close(false))
                return;
}

void TMainFrame::Relogin()
{
    RunLogin(TLogin::ModeAgain);
}

void TMainFrame::ControlLogin()
{
    RunLogin(TLogin::ModeControl);
}

void TMainFrame::Quit()
{
    // An unforced close, so OnCloseFrame is still free to refuse it.
    Close(false);
}

void TMainFrame::NewWindow()
{
    NewHtmlPage(_(L"Okno"));
}

void TMainFrame::CloneWindow()
{
    // The rest of a partly loaded list is fetched first, so that the copy holds all its rows.
    if (currentPage)
        currentPage->LoadWholeList();
    // The text must be read before NewHtmlPage, which makes the new, empty page current.
    const wxString html = currentPage ? currentPage->GetHtml() : wxString();
    NewHtmlPage(_(L"Okno"))->SetHtml(html);
}

void TMainFrame::ClosePageWindow()
{
    if (!notebook)
        return;
    const int selected = notebook->GetSelection();
    // Covers the first page, index 0, and also a notebook with nothing selected, which gives -1.
    if (selected <= 0)
    {
        wxMessageBox(_(L"Okna głównego nie można zamknąć"), _(L"Błąd"), wxOK, this);
        return;
    }
    notebook->DeletePage(selected);
}

void TMainFrame::CopySelection()
{
    if (currentPage)
        SZK_LOCAL::ToClipboard(currentPage->GetSelectedText());
}

void TMainFrame::CopyAll()
{
    if (currentPage)
        SZK_LOCAL::ToClipboard(currentPage->GetText());
}

void TMainFrame::SelectAllText()
{
    if (currentPage)
        currentPage->SelectAll();
}

void TMainFrame::SelectWordText()
{
    if (currentPage)
        currentPage->SelectWord();
}

void TMainFrame::SelectLineText()
{
    if (currentPage)
        currentPage->SelectLine();
}

void TMainFrame::PrintPage()
{
    // A true result means the page has done its own printing; otherwise its print HTML goes to the
    // viewer.
    if (!currentPage || currentPage->Print())
        return;
    const wxString html = currentPage->GetPrintHtml();
    if (html.empty())
        return;
    TFPrint viewer(this, wxID_ANY);
    viewer.SetPagePreset(3, 1);
    viewer.SetHtml(ExtractLinkText(html));
    // Settings stored with the page by ShowPrintableHtml or ShowHtmlWithPrintVersion are passed on
    // only if marked valid; otherwise the viewer keeps its own.
    if (auto* page = dynamic_cast<wxHtmlWindow1*>(currentPage->GetWindow()))
        if (page->GetPrinterSettings().valid)
            viewer.SetPrinterSettings(page->GetPrinterSettings());
    viewer.ShowModal();
}

void TMainFrame::SavePage()
{
    // As with printing, a page that saves itself ends the command here.
    if (!currentPage || currentPage->Save())
        return;
    const wxString path = AskSaveFilePath(this, _(L"plik HTML (*.html)|*.html|plik tekstowy (*.txt)|*.txt"));
    if (path.empty())
        return;
    // The whole list is loaded only after a path has been chosen, so cancelling costs no fetch.
    currentPage->LoadWholeList();
    // The end of the path decides the format: a name ending in txt gets the plain text, every
    // other name gets HTML.
    if (path.Right(3) == "txt")
        WriteStringToFile(path, currentPage->GetText());
    else
        // A saved page is opened in a spreadsheet as often as in a browser:
        // its cells are marked as for the spreadsheet road.
        WriteStringToFile(path, ListExportSpreadsheetPage(ExtractLinkText(currentPage->GetHtml())));
}

void TMainFrame::OpenPageInEditor()
{
    if (!currentPage)
        return;
    // Loaded in full first, as the file is a snapshot that does not grow with the page.
    currentPage->LoadWholeList();
    if (const wxString path = SZK_LOCAL::PageHandOffFile(currentPage->GetHtml()); !path.empty())
        OpenInEditor(path);
}

void TMainFrame::OpenPageInSpreadsheet()
{
    if (!currentPage)
        return;
    // The spreadsheet too must receive all the rows, not only those fetched so far. If the file
    // cannot be written, the path is empty and nothing is opened.
    currentPage->LoadWholeList();
    // Its cells marked, so that the spreadsheet keeps texts and numbers as they are.
    if (const wxString path = SZK_LOCAL::PageHandOffFile(ListExportSpreadsheetPage(currentPage->GetHtml()));
        !path.empty())
        OpenInSpreadsheet(path);
}
} // namespace szk
