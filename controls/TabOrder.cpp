#include "controls/TabOrder.h"

#include <wx/window.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The toolkit lays each container's focus chain down from its children
// while the program idles.
void MarkTabOrder(wxWindow* window)
{
#ifdef __WXGTK__
    window->m_dirtyTabOrder = true;
#endif
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            MarkTabOrder(child);
}
} // namespace SZK_LOCAL
} // namespace

void KeepTabOrderAsMade(wxWindow* window, wxWindow* first)
{
    SZK_LOCAL::MarkTabOrder(window);
    if (first)
        first->SetFocus();
}
} // namespace szk
