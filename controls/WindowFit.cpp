#include "controls/WindowFit.h"
#include "controls/CheckMarkImages.h"
#include <algorithm>
#include <map>
#include <set>
#include <typeinfo>
#include <vector>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Sizes the filter gave the windows shown now: a window hidden at another
// size was resized by the user.
std::map<const wxObject*, wxSize>& FittedSizes()
{
    static std::map<const wxObject*, wxSize> sizes;
    return sizes;
}

// Windows that keep their own place and size.
std::set<const wxObject*>& OwnGeometry()
{
    static std::set<const wxObject*> windows;
    return windows;
}

void CollectScrolledPages(wxWindow* window, std::vector<wxScrolledWindow*>& pages)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        if (auto* page = dynamic_cast<wxScrolledWindow*>(child))
            pages.push_back(page);
        CollectScrolledPages(child, pages);
    }
}

// How much wider the window's report lists would have to be to show their
// last columns (their vertical scroll bars beside them).
int ColumnsDeficit(wxWindow* window)
{
    int deficit = 0;
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (auto* list = dynamic_cast<wxListCtrl*>(child); list && list->InReportView())
        {
            int columns = 0;
            for (int c = 0; c < list->GetColumnCount(); ++c)
                columns += std::max(0, list->GetColumnWidth(c));
            if (columns > 0)
                deficit = std::max(deficit, columns + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list) + 2 -
                                                list->GetClientSize().x);
        }
        else
            deficit = std::max(deficit, ColumnsDeficit(child));
    }
    return deficit;
}

// Each column of a report list at least as wide as its caption.
void WidenColumnsToCaptions(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        if (auto* list = dynamic_cast<wxListCtrl*>(child))
        {
            if (!list->InReportView())
                continue;
            for (int c = 0; c < list->GetColumnCount(); ++c)
            {
                wxListItem item;
                item.SetMask(wxLIST_MASK_TEXT);
                if (!list->GetColumn(c, item))
                    continue;
                const int width = list->GetTextExtent(item.GetText()).x + 16;
                if (list->GetColumnWidth(c) < width)
                    list->SetColumnWidth(c, width);
            }
        }
        else if (auto* grid = dynamic_cast<wxGrid*>(child))
            FitGridColumnsToLabels(grid);
        else
            WidenColumnsToCaptions(child);
    }
}

void CollectToolBars(wxWindow* window, std::vector<wxToolBar*>& bars)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        if (auto* bar = dynamic_cast<wxToolBar*>(child))
            bars.push_back(bar);
        else
            CollectToolBars(child, bars);
    }
}

// What lays the window's content out: its own sizer, or the one panel a
// frame fills with (beside its toolbar and status bar).
wxSizer* ContentSizer(wxTopLevelWindow* window)
{
    if (window->GetSizer())
        return window->GetSizer();
    wxWindow* only = nullptr;
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown() || dynamic_cast<wxToolBar*>(child) ||
            dynamic_cast<wxStatusBar*>(child))
            continue;
        if (only)
            return nullptr;
        only = child;
    }
    return only ? only->GetSizer() : nullptr;
}

wxSize SizerWindowSize(wxTopLevelWindow* window, wxSizer* sizer)
{
    wxSize content = sizer->GetMinSize();
    return window->ClientToWindowSize(content);
}

// The size a scrolled page's controls take, with room for its scroll bars.
wxSize UnrolledPageSize(wxScrolledWindow* page)
{
    wxSize size = page->GetSizer()->GetMinSize();
    int ppuX = 0;
    int ppuY = 0;
    page->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    if (ppuX > 0)
        size.y += wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, page);
    if (ppuY > 0)
        size.x += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, page);
    return size;
}

wxSize Clamp(wxSize size, const wxRect& area)
{
    return wxSize(std::min(size.x, area.width), std::min(size.y, area.height));
}

// The virtual area of a scrolled page covers every control on it.
void CoverChildren(wxScrolledWindow* page)
{
    if (page->GetSizer())
    {
        page->FitInside();
        return;
    }
    wxSize extent;
    for (wxWindow* child : page->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        const wxPoint at = page->CalcUnscrolledPosition(child->GetPosition());
        extent.IncTo(wxSize(at.x + child->GetSize().x, at.y + child->GetSize().y));
    }
    const wxSize virtualSize = page->GetVirtualSize();
    if (extent.x > virtualSize.x || extent.y > virtualSize.y)
        page->SetVirtualSize(wxSize(std::max(extent.x, virtualSize.x), std::max(extent.y, virtualSize.y)));
}

wxSize ReadKeptSize(const wxTopLevelWindow* window)
{
    wxConfigBase* store = wxConfigBase::Get(false);
    if (!store)
        return wxDefaultSize;
    long width = 0;
    long height = 0;
    const wxString key = "/okna/" + WindowSizeKey(window);
    if (!store->Read(key + "/szerokosc", &width) || !store->Read(key + "/wysokosc", &height) || width <= 0 ||
        height <= 0)
        return wxDefaultSize;
    return wxSize(int(width), int(height));
}

void KeepUserSize(const wxTopLevelWindow* window)
{
    auto& fitted = FittedSizes();
    const auto found = fitted.find(window);
    if (found == fitted.end())
        return;
    const wxSize given = found->second;
    fitted.erase(found);
    const wxSize now = window->GetSize();
    // A few pixels come and go with the frame the window manager draws.
    if (std::abs(now.x - given.x) <= 4 && std::abs(now.y - given.y) <= 4)
        return;
    wxConfigBase* store = wxConfigBase::Get(false);
    if (!store)
        return;
    const wxString key = "/okna/" + WindowSizeKey(window);
    store->Write(key + "/szerokosc", long(now.x));
    store->Write(key + "/wysokosc", long(now.y));
}

class WindowFitFilter : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_SHOW && !OwnGeometry().count(event.GetEventObject()))
            if (auto* window = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject()))
            {
                if (static_cast<wxShowEvent&>(event).IsShown())
                    FitWindowToContent(window);
                else
                    KeepUserSize(window);
            }
        if (event.GetEventType() == wxEVT_DESTROY)
        {
            FittedSizes().erase(event.GetEventObject());
            OwnGeometry().erase(event.GetEventObject());
        }
        return Event_Skip;
    }
};
} // namespace SZK_LOCAL
} // namespace

wxRect WindowDisplayArea(const wxWindow* window)
{
    const int index = wxDisplay::GetFromWindow(window);
    const wxDisplay display(index == wxNOT_FOUND ? 0u : unsigned(index));
    return display.GetClientArea();
}

wxString WindowSizeKey(const wxTopLevelWindow* window)
{
    // The class and the title: one list dialog class serves many lists.
    wxString key = wxString::FromUTF8(typeid(*window).name()) + "_" + window->GetTitle();
    wxString safe;
    for (wxUniChar c : key)
        safe += wxIsalnum(c) ? c : wxUniChar('_');
    return safe;
}

wxSize WindowContentSize(wxTopLevelWindow* window)
{
    wxSizer* sizer = SZK_LOCAL::ContentSizer(window);
    if (!sizer)
        return window->GetSize();
    std::vector<wxScrolledWindow*> pages;
    SZK_LOCAL::CollectScrolledPages(window, pages);
    std::vector<wxSize> least;
    for (wxScrolledWindow* page : pages)
    {
        least.push_back(page->GetMinSize());
        if (page->GetSizer())
        {
            page->SetMinSize(SZK_LOCAL::UnrolledPageSize(page));
            page->InvalidateBestSize();
        }
    }
    const wxSize size = SZK_LOCAL::SizerWindowSize(window, sizer);
    for (size_t n = 0; n < pages.size(); ++n)
    {
        pages[n]->SetMinSize(least[n]);
        pages[n]->InvalidateBestSize();
    }
    return size;
}

wxSize WindowLeastSize(wxTopLevelWindow* window)
{
    wxSizer* sizer = SZK_LOCAL::ContentSizer(window);
    if (!sizer)
        return window->GetMinSize();
    return SZK_LOCAL::Clamp(SZK_LOCAL::SizerWindowSize(window, sizer), WindowDisplayArea(window));
}

void FitGridColumnsToLabels(wxGrid* grid)
{
    if (!grid || grid->GetColLabelSize() <= 0)
        return;
    const wxFont font = grid->GetLabelFont();
    int labelHeight = grid->GetColLabelSize();
    for (int c = 0; c < grid->GetNumberCols(); ++c)
    {
        // A hidden column stays hidden.
        if (grid->GetColSize(c) <= 0)
            continue;
        // A label of several lines is as wide as its widest line.
        const wxArrayString lines = wxSplit(grid->GetColLabelValue(c), '\n', '\0');
        int widest = 0;
        int lineHeight = 0;
        for (const wxString& line : lines)
        {
            int width = 0;
            int height = 0;
            grid->GetTextExtent(line.empty() ? wxString("X") : line, &width, &height, nullptr, nullptr,
                                &font);
            widest = std::max(widest, width);
            lineHeight = std::max(lineHeight, height);
        }
        if (grid->GetColSize(c) < widest + 16)
            grid->SetColSize(c, widest + 16);
        labelHeight = std::max(labelHeight, int(lines.size()) * lineHeight + 8);
    }
    if (labelHeight > grid->GetColLabelSize())
        grid->SetColLabelSize(labelHeight);
}

void FitColumnsToCaptions(wxWindow* window)
{
    if (window)
        SZK_LOCAL::WidenColumnsToCaptions(window);
}

void FitWindowToContent(wxTopLevelWindow* window)
{
    if (window->IsMaximized() || window->IsFullScreen() || !SZK_LOCAL::ContentSizer(window))
        return;
    SZK_LOCAL::WidenColumnsToCaptions(window);
    const wxRect area = WindowDisplayArea(window);
    const wxRect before = window->GetRect();
    const wxSize least = WindowLeastSize(window);
    wxSize size = before.GetSize();
    const wxSize kept = SZK_LOCAL::ReadKeptSize(window);
    if (kept.IsFullySpecified() && window->HasFlag(wxRESIZE_BORDER))
        size = kept;
    else
        size.IncTo(WindowContentSize(window));
    size.IncTo(least);
    size = SZK_LOCAL::Clamp(size, area);

    wxSize minSize = window->GetMinSize();
    minSize.IncTo(least);
    window->SetMinSize(SZK_LOCAL::Clamp(minSize, area));
    if (size != window->GetSize())
        window->SetSize(size);
    window->Layout();

    // A toolbar narrower than its tools would hide the last ones.
    std::vector<wxToolBar*> bars;
    SZK_LOCAL::CollectToolBars(window, bars);
    if (auto* frame = dynamic_cast<wxFrame*>(window); frame && frame->GetToolBar())
        bars.push_back(frame->GetToolBar());
    int wider = 0;
    for (wxToolBar* bar : bars)
        if (bar->IsShown() && !bar->HasFlag(wxTB_VERTICAL))
            wider = std::max(wider, bar->GetBestSize().x - bar->GetSize().x);
    if (wider > 0 && size.x < area.width)
    {
        size.x = std::min(area.width, size.x + wider);
        window->SetSize(size);
        window->Layout();
    }

    // A list whose last columns lie beyond its edge: the window grows to
    // show them, as far as the display goes (the size the user gave stays).
    if (!kept.IsFullySpecified() && size.x < area.width)
        if (const int deficit = SZK_LOCAL::ColumnsDeficit(window); deficit > 0)
        {
            size.x = std::min(area.width, size.x + deficit);
            window->SetSize(size);
            window->Layout();
        }

    std::vector<wxScrolledWindow*> pages;
    SZK_LOCAL::CollectScrolledPages(window, pages);
    for (wxScrolledWindow* page : pages)
        SZK_LOCAL::CoverChildren(page);

    // Grown about its centre, and kept on the display also at the size it
    // came with (a window placed before it was made as wide as the display).
    const wxSize now = window->GetSize();
    wxPoint at = before.GetPosition();
    if (now != before.GetSize())
        at = wxPoint(before.x - (now.x - before.width) / 2, before.y - (now.y - before.height) / 2);
    at.x = std::max(area.x, std::min(at.x, area.GetRight() + 1 - now.x));
    at.y = std::max(area.y, std::min(at.y, area.GetBottom() + 1 - now.y));
    if (at != before.GetPosition())
        window->Move(at);
    SZK_LOCAL::FittedSizes()[window] = now;
}

namespace
{
namespace SZK_LOCAL
{
WindowFitFilter* installedFilter = nullptr;
} // namespace SZK_LOCAL
} // namespace

void KeepOwnGeometry(const wxTopLevelWindow* window)
{
    SZK_LOCAL::OwnGeometry().insert(window);
}

bool IsWindowFitInstalled()
{
    return SZK_LOCAL::installedFilter != nullptr;
}

void RemoveWindowFit()
{
    if (!SZK_LOCAL::installedFilter)
        return;
    wxEvtHandler::RemoveFilter(SZK_LOCAL::installedFilter);
    delete SZK_LOCAL::installedFilter;
    SZK_LOCAL::installedFilter = nullptr;
    wxDialog::EnableLayoutAdaptation(false);
}

void InstallWindowFit()
{
    if (SZK_LOCAL::installedFilter)
        return;
    SZK_LOCAL::installedFilter = new SZK_LOCAL::WindowFitFilter;
    wxEvtHandler::AddFilter(SZK_LOCAL::installedFilter);
    // A dialog taller or wider than the display scrolls its content as a
    // whole, its buttons kept below it.
    wxDialog::EnableLayoutAdaptation(true);
    // The check boxes and radio buttons shown without rendering the theme's
    // SVG file anew for each.
    UseCachedCheckMarks();
}
} // namespace szk
