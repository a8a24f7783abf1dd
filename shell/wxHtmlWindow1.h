// The HTML page of the main window's notebook (and of the side information
// panel): keeps its source, an optional print version, one copy for the back
// tool and its own print settings.
#pragma once
#include "controls/KeptDefaultAttributes.h"
#include "controls/KeptPaintSurface.h"
#include "controls/LongTableRows.h"
#include "controls/WordLayouts.h"
#include "core/PrinterSettings.h"
#include "lists/AuiWindow.h"
#include <memory>
#include <vector>
#include <wx/html/htmlwin.h>
#include <wx/timer.h>

namespace szk
{
class CachingHtmlParser;
class PagedSearchResult;
class WholePageAhead;

class wxHtmlWindow1 : public KeptDefaultAttributes<wxHtmlWindow>, public AuiWindow
{
    wxDECLARE_DYNAMIC_CLASS(wxHtmlWindow1);

public:
    wxHtmlWindow1();
    wxHtmlWindow1(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxHW_SCROLLBAR_AUTO,
                  const wxString& name = wxT("htmlWindow"));

    bool SetPage(const wxString& source) override;
    // A long list shows its first rows at once and the whole page (a list
    // of more than a thousand rows: its first part) once the queued events
    // are handled, unless the layout time of the pages before (or else of
    // its first rows) promises the whole page within the budget below.
    bool SetPageWithPrintVersion(const wxString& source, const wxString& printVersion);
    // False while the first rows of a long page stand in for it.
    bool IsPageComplete() const;
    // A list of more than a thousand rows is laid out a part at a time: the
    // next part, twice as long as the one before, as the view nears the
    // part's end, the rest when the view is at its very end or before the
    // page's text is read or selected. Its source (printed, saved, handed
    // on) is always the whole page.
    // False when the page is laid out whole.
    bool ShowMoreRows(bool whole);
    // The rows laid out of a list laid out in parts; 0 when laid out whole.
    size_t GetPartRows() const { return partRows; }
    // The rows of the page just set, read in pages: the next page is read
    // as the view nears the list's end, the rest before the whole page is
    // printed, saved, handed on or selected. A new page drops them.
    void SetPagedRows(std::shared_ptr<PagedSearchResult> rows) { pagedRows = std::move(rows); }
    const std::shared_ptr<PagedSearchResult>& GetPagedRows() const { return pagedRows; }
    // Reads the next page of the rows (all of them with whole) and shows
    // the page with them where it was; false when none was read.
    bool ReadMoreRows(bool whole);
    void LoadWholeList() override { CompletePage(); }
    // The page just set shows the first rows of the page whole gives: the
    // whole one takes its place once it has come, where the view is, and is
    // waited for before the page is printed, saved, handed on or selected.
    // A new page drops it.
    void SetWholeAhead(std::shared_ptr<WholePageAhead> whole);
    const std::shared_ptr<WholePageAhead>& GetWholeAhead() const { return wholeAhead; }
    // The whole page in place of its first rows, where the view is: laid out
    // a screenful past the rows shown, the rest in parts as the view nears
    // them. The page takes whole's text (whole is left empty).
    void ShowWholePage(wxString& whole);
    // Milliseconds a long list may take to lay out whole in one step (judged
    // by the pages laid out before, or else by its first rows).
    void SetOneStepBudget(double ms) { oneStepBudgetMs = ms; }
    // A valid record replaces the page's settings except the printer name.
    void SetPrinterSettings(const PrinterSettings& settings);
    const PrinterSettings& GetPrinterSettings() const { return printSettings; }
    bool HasKeptCopy() const { return !keptCopy.empty(); }
    const wxPoint& GetClickPosition() const { return clickPosition; }

    wxString GetText() override;
    wxString GetSelectedText() override;
    void SelectAll() override;
    bool SetHtml(const wxString& html) override { return SetPage(html); }
    wxString GetHtml() override { return pageSource; }
    wxString GetPrintHtml() override;
    bool Clear() override;
    void RememberPage() override;
    void ForgetPage() override;
    void RestorePage() override;
    void SelectWord() override;
    void SelectLine() override;
    TMainFrame* GetOwnerFrame() override { return ownerFrame; }
    void SetOwnerFrame(TMainFrame* frame) override { ownerFrame = frame; }
    wxWindow* GetWindow() override { return this; }

    // The page's parser, which keeps the extents of the words it measured.
    CachingHtmlParser& GetCachingParser();
    // The words shaped for the page's paints.
    WordLayouts& GetShapedWords() { return shapedWords; }

    // The page's context menu (none without an owner frame); the caller owns it.
    wxMenu* BuildContextMenu();

    void SetHTMLBackgroundImage(const wxBitmapBundle& image) override;

protected:
    void OnRightUp(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    // The toolkit's painting, through a DC that draws the cells faster; the
    // toolkit paints a page with a background image itself.
    void OnPaint(wxPaintEvent& event);
    // The page's cells drawn through a DC that draws them faster; false
    // when target has no graphics context to draw through.
    bool PaintCells(wxDC& target);
    // Parses and lays out source as the shown page.
    bool ShowSource(const wxString& source);
    // ShowSource of a long page's source, its layout time kept per character.
    bool ShowSourceTimed(const wxString& source);
    // No scrollbars while the window is lower or narrower than they can be.
    void FitScrollbars();
    void UseCachingParser();
    // The shown cells are kept aside, not deleted, before a new page is set.
    void RetireCells();
    // Table rows that can fill the window's height.
    int RowsOnScreen() const;
    // Lays out the page's first count rows (all of them when it has no
    // more).
    void ShowRows(size_t count);
    // The row ends of the page's source dropped; looked for again when scan.
    void ForgetRows(bool scan = false);
    // Whether the page's source has count rows at least: its rows looked
    // for no further than that (a long page is never read whole to show
    // its first rows).
    bool HasRows(size_t count);
    // All the rows of the page's source.
    size_t AllRows();
    // The whole page taken when it has come.
    void OnWholeTimer(wxTimerEvent& event);
    // The whole page (waited for) and all its rows read.
    void CompletePage();

private:
    PrinterSettings printSettings;
    TMainFrame* ownerFrame = nullptr;
    wxString pageSource;
    wxString printVersion;
    wxString keptCopy;
    wxPoint clickPosition{0, 0};
    bool scrollbarsWanted = true;
    bool backgroundImage = false;
    unsigned long pageGeneration = 0;
    unsigned long completedGeneration = 0;
    double oneStepBudgetMs = 16;
    // The last long page's layout time per character of its source; 0 until
    // one has been laid out.
    double layoutMsPerChar = 0;
    std::vector<std::unique_ptr<wxHtmlContainerCell>> retiredCells;
    std::shared_ptr<PagedSearchResult> pagedRows;
    std::shared_ptr<WholePageAhead> wholeAhead;
    wxTimer wholeTimer;
    // Where each row of a long list's source ends, as far as it is looked
    // for (from rowScan on: npos once at the source's end), and the rows
    // laid out of it (0: the whole page).
    std::vector<size_t> rowEnds;
    size_t rowScan = wxString::npos;
    size_t partRows = 0;
    LongTableRows longTables;
    WordLayouts shapedWords;
    KeptPaintSurface keptSurface;
    bool ownWindowAsked = false;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
