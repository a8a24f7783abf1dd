/*
 * Compares the sizes controls were given with the sizes their contents need, and reports each
 * shortfall as a line of text with both numbers. CutTexts checks widths in the shown part of the
 * window tree; LowDropDowns checks heights of drop-downs, hidden ones included. Both go down
 * through the children but leave out top-level windows, which are laid out on their own.
 */
#include "tests/support/WholeTexts.h"

#include <algorithm>
#include <functional>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk::test
{
namespace
{
// Room of a drop-down list's button and frame around its text.
constexpr int DropDownChrome = 40;
// The arguments go to wxString::Format unchecked by this template, so they must match the format's
// specifiers.
template <typename... Args> std::string Line(const wxString& format, Args... args)
{
    return wxString::Format(format, args...).utf8_string();
}

// A static box's frame line covers this much of its inside at each side.
constexpr int BoxFrame = 2;

// Adds to `cut` for each child, then goes into it; a hidden child is left out with everything
// inside it.
void Walk(wxWindow* window, std::vector<std::string>& cut)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        const wxRect rect = child->GetRect();
        const int room = window->GetClientSize().x - (dynamic_cast<wxStaticBox*>(window) ? BoxFrame : 0);
        // GetRight is the last pixel covered. In a room of 100, a child at x 10 and 90 wide ends
        // at 99 and fits; at 91 wide it is reported as 101 > 100.
        if (rect.GetRight() >= room && rect.width > 0)
            cut.push_back(Line("past its parent: %s '%s' (%d > %d)", child->GetClassInfo()->GetClassName(),
                               child->GetLabel(), rect.GetRight() + 1, room));
        const bool caption = dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxCheckBox*>(child) ||
                             dynamic_cast<wxRadioButton*>(child) || dynamic_cast<wxButton*>(child);
        if (caption && !child->GetLabel().empty())
        {
            // The best size is cached, so it is dropped to measure the present label and font.
            child->InvalidateBestSize();
            if (rect.width < child->GetBestSize().x)
                cut.push_back(
                    Line("caption '%s' (%d < %d)", child->GetLabel(), rect.width, child->GetBestSize().x));
        }
        const auto* items = dynamic_cast<wxItemContainerImmutable*>(child);
        // Other item containers, such as list boxes, are not measured.
        if (items && (dynamic_cast<wxChoice*>(child) || dynamic_cast<wxComboBox*>(child)))
            for (unsigned i = 0; i < items->GetCount(); ++i)
            {
                const int text = child->GetTextExtent(items->GetString(i)).x;
                // An item 70 wide needs a control of at least 110.
                if (rect.width < text + DropDownChrome)
                    cut.push_back(
                        Line("item '%s' (%d < %d)", items->GetString(i), rect.width, text + DropDownChrome));
            }
        Walk(child, cut);
    }
}
} // namespace

std::vector<std::string> CutTexts(wxWindow* window)
{
    std::vector<std::string> cut;
    Walk(window, cut);
    return cut;
}

std::vector<std::string> LowDropDowns(wxWindow* window)
{
    std::vector<std::string> low;
    const std::function<void(wxWindow*)> walk = [&](wxWindow* parent)
    {
        for (wxWindow* child : parent->GetChildren())
        {
            if (child->IsTopLevel())
                continue;
            if (dynamic_cast<wxChoice*>(child) || dynamic_cast<wxComboBox*>(child))
            {
                child->InvalidateBestSize();
                const int needed = child->GetBestSize().y;
                // The least its sizer may give it, or the height it was given
                // once shown.
                const int least = child->GetMinSize().y;
                // A minimum height of 21 against a needed 34 is reported. With no minimum set, the
                // actual height counts if the control is on screen; otherwise `needed` stands in
                // and nothing is reported.
                const int kept = least > 0 ? least : child->IsShownOnScreen() ? child->GetSize().y : needed;
                if (kept < needed)
                    low.push_back(Line("drop-down '%s' (%d < %d)", child->GetName(), kept, needed));
            }
            walk(child);
        }
    };
    walk(window);
    return low;
}
} // namespace szk::test
