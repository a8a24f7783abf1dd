/*
 * Drives a shown window with simulated Tab presses and tells which fields take the focus.
 * ShowActive comes first, since key presses go to whatever window has the input focus. TabCycle
 * names each stop through FieldName, and Joined puts the result on one line for comparing.
 */
#include "tests/support/TabWalk.h"

#include <set>
#include <wx/app.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace szk::test
{
namespace
{
namespace SZK_LOCAL
{
// Handles pending events for at least the given time; the body runs once even for 0 ms.
void Pump(int ms)
{
    wxStopWatch watch;
    do
    {
        wxYield();
        wxMilliSleep(5);
    } while (watch.Time() < ms);
}
} // namespace SZK_LOCAL
} // namespace

bool ShowActive(wxTopLevelWindow& window)
{
    window.Show();
    window.Raise();
    wxStopWatch watch;
    while (!window.IsActive() && watch.Time() < 3000)
        SZK_LOCAL::Pump(20);
    // Lets the events that follow activation settle; the answer is then read afresh, so a focus
    // lost meanwhile gives false.
    SZK_LOCAL::Pump(100);
    return window.IsActive();
}

std::string FieldName(const wxWindow* field)
{
    if (!field)
        return "-";
    static const std::set<wxString> kDefaults = {"text",    "comboBox",    "button", "check",  "panel",
                                                 "listBox", "radioButton", "choice", "control"};
    const wxString name = field->GetName();
    if (!kDefaults.count(name))
        return name.utf8_string();
    // Told by its label, or by the caption standing before it.
    wxString label = field->GetLabel();
    // The last static text among the siblings before the field wins: a field named "text" after
    // the caption "Name" becomes "text:Name".
    if (label.empty() && field->GetParent())
        for (const wxWindow* sibling : field->GetParent()->GetChildren())
        {
            if (sibling == field)
                break;
            if (dynamic_cast<const wxStaticText*>(sibling))
                label = sibling->GetLabel();
        }
    return (name + ":" + label.Strip(wxString::both)).utf8_string();
}

std::vector<std::string> TabCycle(int most)
{
    const wxWindow* first = wxWindow::FindFocus();
    std::vector<std::string> taken{FieldName(first)};
    wxUIActionSimulator keys;
    for (int i = 0; i < most; ++i)
    {
        keys.Char(WXK_TAB);
        SZK_LOCAL::Pump(40);
        const wxWindow* focused = wxWindow::FindFocus();
        // With no focus at the start there is nothing to come back to, so all the presses are
        // made.
        if (focused && focused == first)
            break;
        // The button inside a read-only choice is a stop of its own in some
        // of GTK's states and not in others: left out.
        if (focused)
            taken.push_back(FieldName(focused));
    }
    return taken;
}

std::string Joined(const std::vector<std::string>& fields)
{
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : " | ") + field;
    return line;
}
} // namespace szk::test
