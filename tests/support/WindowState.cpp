/*
 * Writes a window tree as text, so that two states can be compared as strings. SeeAtOpening joins
 * that text with the first focus and the Tab order, and IdleAWhile lets pending work finish.
 */
#include "tests/support/WindowState.h"

#include "tests/support/TabWalk.h"
#include "tests/support/WindowWalker.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textentry.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace szk::test
{
// One line per window, indented a space per level, parents before children; the position is
// relative to the parent.
std::string WindowState(wxWindow* window, int depth)
{
    std::string text = std::string(size_t(depth), ' ') + ClassOf(window).ToStdString() + " " +
                       window->GetName().ToStdString() + " [" + window->GetLabel().ToStdString() + "]";
    if (auto* entry = dynamic_cast<wxTextEntry*>(window))
        text += " =" + entry->GetValue().ToStdString();
    if (auto* list = dynamic_cast<wxComboBox*>(window))
        for (unsigned i = 0; i < list->GetCount(); ++i)
            text += " |" + list->GetString(i).ToStdString();
    if (auto* box = dynamic_cast<wxCheckBox*>(window))
        text += box->GetValue() ? " on" : " off";
    const wxRect r = window->GetRect();
    text += (window->IsShown() ? " shown" : " hidden") + std::string(window->IsEnabled() ? "" : " disabled") +
            wxString::Format(" %d,%d %dx%d\n", r.x, r.y, r.width, r.height).ToStdString();
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            text += WindowState(child, depth + 1);
    return text;
}

SeenAtOpening SeeAtOpening(wxTopLevelWindow& window)
{
    SeenAtOpening seen;
    seen.focused = ShowActive(window);
    // Taken before the Tab walk, which moves the focus and could change what the controls show.
    seen.state = WindowState(&window);
    // Without input focus the walk would tell nothing, so `focus` and `tab` are left as they were
    // made.
    if (seen.focused)
    {
        seen.focus = FieldName(wxWindow::FindFocus());
        seen.tab = Joined(TabCycle());
    }
    return seen;
}

void IdleAWhile()
{
    // Several rounds, as handling one event can queue another; they take at least 100 ms together.
    for (int i = 0; i < 5; ++i)
    {
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(20);
    }
}
} // namespace szk::test
