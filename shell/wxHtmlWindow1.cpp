#include "shell/wxHtmlWindow1.h"
#include "controls/CachingHtmlParser.h"
#include "controls/HtmlPaintDC.h"
#include "controls/ScrollbarFit.h"
#include "core/CommandIds.h"
#include "core/WholePageAhead.h"
#include "lists/PagedSearchResult.h"
#include "shell/TMainFrame.h"
#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/html/htmlcell.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
const wxChar* const wxHtmlWindow1BlankPage =
    wxT("<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\">     <html>     <body "
        "bgcolor=\"#FFFFFF\">     </body>     </html>");
// The context menu's closing item: it runs nothing.
constexpr int wxHtmlWindow1MenuCancel = 214;

// A page of fewer table rows than this is set in one step.
constexpr int wxHtmlWindow1WholeRows = 200;

// Pages shorter than this (in characters) are never long lists.
constexpr size_t wxHtmlWindow1LongPage = 20000;

// Milliseconds of laying out a page that the busy pointer is shown for.
constexpr double wxHtmlWindow1BusyMs = 50;

// A list of more rows than this is laid out in growing parts, the first of
// these many rows, each next one twice as long as the one before.
constexpr int wxHtmlWindow1PartRows = 1000;

// Milliseconds between looks for a whole page that is to come.
constexpr int wxHtmlWindow1WholeLookMs = 10;

// Where each table row of the page ends (just after its "</tr>").
std::vector<size_t> wxHtmlWindow1RowEnds(const wxString& source)
{
    const wxString rowEnd = wxS("</tr>");
    std::vector<size_t> ends;
    for (size_t at = source.find(rowEnd); at != wxString::npos; at = source.find(rowEnd, at))
    {
        at += rowEnd.length();
        ends.push_back(at);
    }
    return ends;
}

// The page cut after the row that ends at end, the open table, body and page
// closed.
wxString wxHtmlWindow1Cut(const wxString& source, size_t end)
{
    return source.substr(0, end) + "</table></body></html>";
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS2(wxHtmlWindow1, wxHtmlWindow, AuiWindow);

wxBEGIN_EVENT_TABLE(wxHtmlWindow1, wxHtmlWindow)
    EVT_RIGHT_UP(wxHtmlWindow1::OnRightUp)
    EVT_SIZE(wxHtmlWindow1::OnSize)
    EVT_IDLE(wxHtmlWindow1::OnIdle)
    EVT_PAINT(wxHtmlWindow1::OnPaint)
wxEND_EVENT_TABLE()

wxHtmlWindow1::wxHtmlWindow1()
{
    UseCachingParser();
    wholeTimer.Bind(wxEVT_TIMER, &wxHtmlWindow1::OnWholeTimer, this);
}

wxHtmlWindow1::wxHtmlWindow1(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style, const wxString& name)
    : KeptDefaultAttributes<wxHtmlWindow>(parent, id, pos, size, style, name),
      scrollbarsWanted(!(style & wxHW_SCROLLBAR_NEVER))
{
    UseCachingParser();
    wholeTimer.Bind(wxEVT_TIMER, &wxHtmlWindow1::OnWholeTimer, this);
}

void wxHtmlWindow1::UseCachingParser()
{
    auto* parser = new CachingHtmlParser(this);
    parser->SetFS(m_FS);
    parser->ShapeWordsInto(&shapedWords);
    delete m_Parser;
    m_Parser = parser;
}

CachingHtmlParser& wxHtmlWindow1::GetCachingParser()
{
    return *static_cast<CachingHtmlParser*>(m_Parser);
}

void wxHtmlWindow1::FitScrollbars()
{
    // Chosen before each layout: the layout shows the scrollbars unless the
    // style says never.
    if (!scrollbarsWanted)
        return;
    const bool never = !ScrollbarsFitIn(this);
    if (never != HasFlag(wxHW_SCROLLBAR_NEVER))
        SetWindowStyleFlag(never ? (GetWindowStyleFlag() | wxHW_SCROLLBAR_NEVER) & ~wxHW_SCROLLBAR_AUTO
                                 : (GetWindowStyleFlag() | wxHW_SCROLLBAR_AUTO) & ~wxHW_SCROLLBAR_NEVER);
}

void wxHtmlWindow1::OnSize(wxSizeEvent& event)
{
    FitScrollbars();
    // The toolkit's page lays itself out for the new size next.
    event.Skip();
}

bool wxHtmlWindow1::SetPage(const wxString& source)
{
    return SetPageWithPrintVersion(source, wxString());
}

bool wxHtmlWindow1::SetPageWithPrintVersion(const wxString& source, const wxString& printText)
{
    pagedRows.reset();
    SetWholeAhead(nullptr);
    printVersion = printText;
    // The pointer shows the page being made only when that takes long
    // enough to be seen (judged by the pages laid out before, or else by the
    // page's length): each change of it walks every window. A page laid out
    // out of sight (the main window's, built while the log-in dialog waits)
    // leaves the pointer of the windows shown alone.
    const bool slow = layoutMsPerChar > 0 ? layoutMsPerChar * source.length() >= wxHtmlWindow1BusyMs
                                          : source.length() >= wxHtmlWindow1LongPage;
    std::optional<wxBusyCursor> busy;
    if (slow && IsShownOnScreen())
        busy.emplace();
    pageSource = source;
    printSettings.valid = false;
    FitScrollbars();
    const unsigned long generation = ++pageGeneration;
    RetireCells();
    // A new page starts at its top (the toolkit keeps the old page's
    // scrolling as far as the new page reaches).
    Scroll(0, 0);
    partRows = 0;
    ForgetRows(IsShownOnScreen() && source.length() >= wxHtmlWindow1LongPage);
    if (!HasRows(wxHtmlWindow1WholeRows))
    {
        ForgetRows();
        completedGeneration = generation;
        return ShowSource(source);
    }
    // A long list is laid out whole at once when the layout time of the
    // pages before, or else of its own first rows, promises it within the
    // budget. Otherwise its first rows are shown at once and the whole page
    // (a very long one: its first part) follows when the queued events have
    // been handled (unless another page came first).
    const auto withinBudget = [&] { return layoutMsPerChar * source.length() <= oneStepBudgetMs; };
    if (layoutMsPerChar <= 0 || !withinBudget())
    {
        if (!ShowSourceTimed(wxHtmlWindow1Cut(source, rowEnds[size_t(RowsOnScreen()) - 1])))
            return false;
        if (!withinBudget())
        {
            Update();
            CallAfter(
                [this, generation]
                {
                    if (generation != pageGeneration)
                        return;
                    wxBusyCursor wait;
                    int x = 0, y = 0;
                    GetViewStart(&x, &y);
                    RetireCells();
                    if (HasRows(size_t(wxHtmlWindow1PartRows) + 1))
                        ShowRows(wxHtmlWindow1PartRows);
                    else
                        ShowSourceTimed(pageSource);
                    Scroll(x, y);
                    completedGeneration = generation;
                });
            return true;
        }
        RetireCells();
    }
    ForgetRows();
    completedGeneration = generation;
    return ShowSourceTimed(source);
}

void wxHtmlWindow1::ForgetRows(bool scan)
{
    rowEnds.clear();
    rowScan = scan ? 0 : wxString::npos;
}

bool wxHtmlWindow1::HasRows(size_t count)
{
    const wxString rowEnd = wxS("</tr>");
    while (rowEnds.size() < count && rowScan != wxString::npos)
    {
        const size_t at = pageSource.find(rowEnd, rowScan);
        rowScan = at == wxString::npos ? wxString::npos : at + rowEnd.length();
        if (at != wxString::npos)
            rowEnds.push_back(rowScan);
    }
    return rowEnds.size() >= count;
}

size_t wxHtmlWindow1::AllRows()
{
    HasRows(std::numeric_limits<size_t>::max());
    return rowEnds.size();
}

void wxHtmlWindow1::ShowRows(size_t count)
{
    if (!HasRows(count + 1))
    {
        partRows = 0;
        ForgetRows();
        ShowSourceTimed(pageSource);
        return;
    }
    partRows = count;
    ShowSourceTimed(wxHtmlWindow1Cut(pageSource, rowEnds[count - 1]));
}

bool wxHtmlWindow1::ShowMoreRows(bool whole)
{
    if (partRows == 0)
        return false;
    wxBusyCursor busy;
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    RetireCells();
    ShowRows(whole ? AllRows() : 2 * partRows);
    Scroll(x, y);
    return true;
}

bool wxHtmlWindow1::ShowSourceTimed(const wxString& source)
{
    const auto start = std::chrono::steady_clock::now();
    const bool shown = ShowSource(source);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!source.empty())
        layoutMsPerChar = ms / source.length();
    return shown;
}

bool wxHtmlWindow1::ShowSource(const wxString& source)
{
    // The toolkit drops the old page's background image; the new page may
    // set one.
    backgroundImage = false;
    longTables.Forget();
    return wxHtmlWindow::SetPage(source);
}

void wxHtmlWindow1::SetHTMLBackgroundImage(const wxBitmapBundle& image)
{
    backgroundImage = image.IsOk();
    wxHtmlWindow::SetHTMLBackgroundImage(image);
}

void wxHtmlWindow1::OnPaint(wxPaintEvent& event)
{
    if (!m_Cell || backgroundImage)
    {
        event.Skip();
        return;
    }
    wxPaintDC paint(this);
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    // On a window of its own the page is drawn on the kept surface and
    // shown in one copy.
    wxGraphicsContext* shown = paint.GetGraphicsContext();
    auto* target = shown ? static_cast<cairo_t*>(shown->GetNativeContext()) : nullptr;
    cairo_t* offscreen =
        target && GetLayoutDirection() != wxLayout_RightToLeft && KeptPaintSurface::HasOwnWindow(this)
            ? keptSurface.Begin(this, target, GetUpdateRegion())
            : nullptr;
    if (offscreen)
    {
        wxGraphicsContext* context =
            wxGraphicsRenderer::GetDefaultRenderer()->CreateContextFromNativeContext(offscreen);
        if (context)
        {
            context->SetContentScaleFactor(shown->GetContentScaleFactor());
            wxGCDC kept(context);
            if (PaintCells(kept))
            {
                keptSurface.Show(target);
                // The page before goes while the display server draws this
                // one.
                retiredCells.clear();
                return;
            }
        }
        keptSurface.Forget();
    }
    if (!PaintCells(paint))
        event.Skip();
}

bool wxHtmlWindow1::PaintCells(wxDC& target)
{
    HtmlPaintDC dc(target, this, &shapedWords);
    if (!dc.IsOk())
        return false;
    PrepareDC(dc);
    dc.SetBackground(GetBackgroundColour());
    dc.Clear();
    dc.SetMapMode(wxMM_TEXT);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetLayoutDirection(GetLayoutDirection());

    int x = 0, y = 0;
    GetViewStart(&x, &y);
    const wxRect update = GetUpdateRegion().GetBox();
    const int top = y * wxHTML_SCROLL_STEP + update.GetTop(),
              bottom = y * wxHTML_SCROLL_STEP + update.GetBottom();
    wxHtmlRenderingInfo info;
    wxDefaultHtmlRenderingStyle style;
    info.SetSelection(m_selection);
    info.SetStyle(&style);
    // A selection is followed through every row; without one, the rows of a
    // long list outside the window are left out of the paint.
    const auto shownRows = m_selection ? nullptr : longTables.ShowOnly(m_Cell, top, bottom);
    m_Cell->Draw(dc, 0, 0, top, bottom, info);
    return true;
}

void wxHtmlWindow1::RetireCells()
{
    // The toolkit deletes the shown cells before parsing a new page; for a
    // long list that takes as long as laying out the new page's first rows,
    // so they go when the window is idle, after the new page is shown.
    if (!m_Cell)
        return;
    retiredCells.emplace_back(m_Cell);
    m_Cell = nullptr;
}

void wxHtmlWindow1::OnIdle(wxIdleEvent& event)
{
    // A window of its own once shown, for the kept surface.
    if (!ownWindowAsked && IsShownOnScreen())
    {
        ownWindowAsked = true;
        KeptPaintSurface::MakeOwnWindow(this);
    }
    retiredCells.clear();
    GetCachingParser().FreeParsedTags();
    event.Skip();
    // The next page of the rows once the view is within a screen of the end.
    if (pagedRows && pagedRows->HasMore() && IsShownOnScreen() && IsPageComplete())
    {
        int x = 0, y = 0, unitX = 0, unitY = 0;
        GetViewStart(&x, &y);
        GetScrollPixelsPerUnit(&unitX, &unitY);
        const int height = GetClientSize().y;
        if (y * std::max(unitY, 1) + 2 * height >= GetVirtualSize().y)
            ReadMoreRows(false);
    }
    // Likewise the next part of a very long list; the whole of it once the
    // view is at the part's very end (moved there at one go: the end key,
    // the scrollbar's thumb dragged down).
    if (partRows > 0 && IsShownOnScreen() && IsPageComplete())
    {
        int x = 0, y = 0, unitX = 0, unitY = 0;
        GetViewStart(&x, &y);
        GetScrollPixelsPerUnit(&unitX, &unitY);
        const int bottom = y * std::max(unitY, 1) + GetClientSize().y;
        const int end = GetVirtualSize().y;
        if (bottom + std::max(unitY, 1) >= end)
            ShowMoreRows(true);
        else if (bottom + GetClientSize().y >= end)
            ShowMoreRows(false);
    }
}

void wxHtmlWindow1::SetWholeAhead(std::shared_ptr<WholePageAhead> whole)
{
    wholeAhead = std::move(whole);
    if (wholeAhead)
        wholeTimer.Start(wxHtmlWindow1WholeLookMs);
    else
        wholeTimer.Stop();
}

void wxHtmlWindow1::OnWholeTimer(wxTimerEvent&)
{
    if (!wholeAhead)
    {
        wholeTimer.Stop();
        return;
    }
    if (!wholeAhead->IsAnswered())
    {
        wholeAhead->KeepSent();
        return;
    }
    CompletePage();
}

void wxHtmlWindow1::CompletePage()
{
    // Taken out first: waiting for it lets the events (this timer's) through.
    if (const std::shared_ptr<WholePageAhead> whole = std::move(wholeAhead))
    {
        wholeTimer.Stop();
        wxString page;
        if (whole->Take(page))
            ShowWholePage(page);
    }
    ReadMoreRows(true);
}

void wxHtmlWindow1::ShowWholePage(wxString& whole)
{
    wxBusyCursor busy;
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    const size_t shown = partRows > 0 ? partRows : wxHtmlWindow1RowEnds(pageSource).size();
    // Swapped in: a long page is not copied.
    pageSource.swap(whole);
    whole.clear();
    partRows = 0;
    ForgetRows(true);
    completedGeneration = ++pageGeneration;
    RetireCells();
    if (!HasRows(std::max<size_t>(shown, wxHtmlWindow1WholeRows) + 1))
    {
        ForgetRows();
        ShowSourceTimed(pageSource);
    }
    else
        // A screenful more than was shown: a view at the first rows' very
        // end is not at the part's, which would lay out the whole list.
        ShowRows(std::max<size_t>(shown, size_t(RowsOnScreen())) + size_t(RowsOnScreen()));
    Scroll(x, y);
}

bool wxHtmlWindow1::ReadMoreRows(bool whole)
{
    const std::shared_ptr<PagedSearchResult> rows = pagedRows;
    if (!rows || !rows->HasMore())
        return false;
    {
        wxBusyCursor busy;
        if (whole)
            rows->ReadAll();
        else if (!rows->ReadNext())
            return false;
    }
    // The longer page where the shorter one was, laid out whole at once.
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    wxString longer = rows->Html();
    pageSource.swap(longer);
    partRows = 0;
    ForgetRows();
    completedGeneration = ++pageGeneration;
    RetireCells();
    ShowSource(pageSource);
    Scroll(x, y);
    return true;
}

int wxHtmlWindow1::RowsOnScreen() const
{
    // A table row is at least a line of text high.
    const int line = std::max(1, GetCharHeight());
    return std::clamp(GetClientSize().y / line + 2, 20, wxHtmlWindow1WholeRows / 2);
}

bool wxHtmlWindow1::IsPageComplete() const
{
    return completedGeneration == pageGeneration;
}

void wxHtmlWindow1::SetPrinterSettings(const PrinterSettings& settings)
{
    if (!settings.valid)
        return;
    const wxString printer = printSettings.DRUKARKA;
    printSettings = settings;
    printSettings.DRUKARKA = printer;
    printSettings.valid = true;
}

wxString wxHtmlWindow1::GetText()
{
    CompletePage();
    ShowMoreRows(true);
    return ToText();
}

wxString wxHtmlWindow1::GetSelectedText()
{
    return SelectionToText();
}

void wxHtmlWindow1::SelectAll()
{
    CompletePage();
    ShowMoreRows(true);
    wxHtmlWindow::SelectAll();
}

wxString wxHtmlWindow1::GetPrintHtml()
{
    CompletePage();
    return printVersion.empty() ? pageSource : printVersion;
}

bool wxHtmlWindow1::Clear()
{
    pagedRows.reset();
    SetWholeAhead(nullptr);
    partRows = 0;
    ForgetRows();
    completedGeneration = ++pageGeneration;
    RetireCells();
    pageSource.clear();
    FitScrollbars();
    return ShowSource(wxHtmlWindow1BlankPage);
}

void wxHtmlWindow1::RememberPage()
{
    if (!keptCopy.empty())
    {
        ForgetPage();
        return;
    }
    keptCopy = pageSource;
    if (ownerFrame)
        ownerFrame->EnableBackTool(true);
}

void wxHtmlWindow1::ForgetPage()
{
    keptCopy.clear();
    if (ownerFrame)
        ownerFrame->EnableBackTool(false);
}

void wxHtmlWindow1::RestorePage()
{
    if (keptCopy.empty())
        return;
    const wxString copy = keptCopy;
    SetPage(copy);
}

void wxHtmlWindow1::SelectWord()
{
    wxHtmlWindow::SelectWord(clickPosition);
}

void wxHtmlWindow1::SelectLine()
{
    wxHtmlWindow::SelectLine(clickPosition);
}

wxMenu* wxHtmlWindow1::BuildContextMenu()
{
    if (!ownerFrame)
        return nullptr;
    auto* menu = new wxMenu;
    menu->Append(CmdCopy, _(L"&Kopiuj"));
    menu->Append(CmdSelectAll, _(L"&Zaznacz wszystko"));
    menu->Append(CmdSelectWord, _(L"Zaznacz &wyraz"));
    menu->Append(CmdSelectLine, _(L"Zaz&nacz element"));
    menu->AppendSeparator();
    menu->Append(CmdNewWindow, _(L"&Nowe okno"));
    menu->Append(CmdCloneWindow, _(L"K&lonuj okno"));
    menu->Append(CmdCloseWindow, _(L"Z&amknij okno"));
    menu->AppendSeparator();
    menu->Append(wxHtmlWindow1MenuCancel, _(L"&Anuluj"));
    if (SelectionToText().empty())
        menu->Enable(CmdCopy, false);
    return menu;
}

void wxHtmlWindow1::OnRightUp(wxMouseEvent& event)
{
    if (!ownerFrame || !ownerFrame->SelectPageIfOpen(this))
        return;
    clickPosition = CalcUnscrolledPosition(event.GetPosition());
    std::unique_ptr<wxMenu> menu(BuildContextMenu());
    if (menu)
        PopupMenu(menu.get(), event.GetPosition());
}
} // namespace szk
