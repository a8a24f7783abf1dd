// A window that asks the toolkit for its default font and colours once. The
// toolkit's DC starts every paint from them, a frame's paint comes with each
// of its children's, and every answer takes a look-up in the theme's styles.
#pragma once
#include <optional>
#include <wx/window.h>

namespace szk
{
template <typename Window> class KeptDefaultAttributes : public Window
{
public:
    using Window::Window;

    wxVisualAttributes GetDefaultAttributes() const override
    {
        if (!kept)
            kept = Window::GetDefaultAttributes();
        return *kept;
    }

private:
    mutable std::optional<wxVisualAttributes> kept;
};
} // namespace szk
