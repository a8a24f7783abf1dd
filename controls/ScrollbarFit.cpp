#include "controls/ScrollbarFit.h"
#include <wx/scrolbar.h>

namespace szk
{
namespace
{
// Least width of a horizontal scrollbar and least height of a vertical one.
wxSize ScrollbarLeastLengths(wxWindow* parent)
{
    static wxSize least;
    if (least == wxSize())
    {
        wxScrollBar vertical(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
        wxScrollBar horizontal(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
        vertical.Hide();
        horizontal.Hide();
        least = wxSize(horizontal.GetBestSize().x, vertical.GetBestSize().y);
    }
    return least;
}
} // namespace

bool ScrollbarsFitIn(wxWindow* window)
{
    const wxSize least = ScrollbarLeastLengths(window);
    const wxSize size = window->GetSize();
    return size.x >= least.x && size.y >= least.y;
}
} // namespace szk
