// Parts of a report text meant for its printout only stand between "<!--$"
// and "$-->" (an HTML comment, so unseen where they are kept).
#pragma once
#include <wx/string.h>

namespace szk
{
struct MarkedText
{
    wxString screen; // the marked parts left out, markers and all
    wxString print;  // only the markers left out
};

// An opening marker without an end keeps the rest of the screen text as it
// stands, marker included.
MarkedText SplitTemplateMarks(const wxString& text);
} // namespace szk
