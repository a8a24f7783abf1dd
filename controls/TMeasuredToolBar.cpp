/*
 * Remembers best sizes in one map shared by all these toolbars, under a text key describing what
 * the size depends on. DoGetBestSize builds the key and asks wxToolBar only when the key is new.
 * Anything else that comes to affect the size must go into ToolSetKey, or two different toolbars
 * would share one size.
 */
#include "controls/TMeasuredToolBar.h"

#include <map>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Created on first use and not locked, so it belongs to the GUI thread.
std::map<wxString, wxSize>& MeasuredSizes()
{
    static std::map<wxString, wxSize> sizes;
    return sizes;
}
} // namespace SZK_LOCAL
} // namespace

TMeasuredToolBar::TMeasuredToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : wxToolBar(parent, id, pos, size, style)
{
    Bind(wxEVT_SYS_COLOUR_CHANGED,
         [this](wxSysColourChangedEvent& event)
         {
             // Clearing the map is not enough: wxWidgets also caches a best size in each window,
             // so each toolbar invalidates its own. Skip lets the normal handling of the event go
             // on.
             SZK_LOCAL::MeasuredSizes().clear();
             InvalidateBestSize();
             event.Skip();
         });
}

wxString TMeasuredToolBar::ToolSetKey() const
{
    const wxSize bitmap = GetToolBitmapSize();
    const wxSize margins = GetMargins();
    wxString key =
        wxString::Format("%ld %d,%d %d,%d %d %d %g|", GetWindowStyleFlag(), bitmap.x, bitmap.y, margins.x,
                         margins.y, GetToolPacking(), GetToolSeparation(), GetDPIScaleFactor());
    for (size_t i = 0; i < GetToolsCount(); ++i)
    {
        const wxToolBarToolBase* tool = GetToolByPos(int(i));
        if (!tool)
            continue;
        if (!tool->IsButton())
        {
            key << wxString::Format("%d %d %d|", tool->GetId(), int(tool->GetStyle()),
                                    int(tool->IsStretchable()));
            continue;
        }
        // A tool without a valid picture is recorded as 0,0.
        const wxSize picture = tool->GetNormalBitmap().IsOk() ? tool->GetNormalBitmap().GetSize() : wxSize();
        key << wxString::Format("%d %d %d %d,%d ", tool->GetId(), int(tool->GetKind()),
                                int(tool->IsStretchable()), picture.x, picture.y)
            << tool->GetLabel() << '|';
    }
    return key;
}

wxSize TMeasuredToolBar::DoGetBestSize() const
{
    // A toolbar holding other controls is measured each time: they size themselves.
    for (size_t i = 0; i < GetToolsCount(); ++i)
        if (const wxToolBarToolBase* tool = GetToolByPos(int(i)); tool && tool->IsControl())
            return wxToolBar::DoGetBestSize();
    // One lookup both finds a known size and reserves a place for a new one; added tells which,
    // and a new entry is filled at once.
    auto [at, added] = SZK_LOCAL::MeasuredSizes().try_emplace(ToolSetKey());
    if (added)
        at->second = wxToolBar::DoGetBestSize();
    return at->second;
}
} // namespace szk
