/*
 * Splits one text into a screen and a print version: the print text by deleting the markers, the
 * screen text by copying the stretches between marked parts. For a, opening marker, b, closing
 * marker, c the screen gets "ac" and the print "abc".
 */
#include "core/TemplateMarks.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const wxString kOpen = "<!--$";
const wxString kClose = "$-->";
} // namespace SZK_LOCAL
} // namespace

MarkedText SplitTemplateMarks(const wxString& text)
{
    MarkedText out;
    out.print = text;
    out.print.Replace(SZK_LOCAL::kOpen, wxString());
    out.print.Replace(SZK_LOCAL::kClose, wxString());
    size_t from = 0;
    while (from < text.length())
    {
        const size_t open = text.find(SZK_LOCAL::kOpen, from);
        if (open == wxString::npos)
            break;
        // The search starts behind the opening marker, so a closing marker standing earlier is not
        // paired with it.
        const size_t close = text.find(SZK_LOCAL::kClose, open + SZK_LOCAL::kOpen.length());
        if (close == wxString::npos)
            break;
        out.screen += text.substr(from, open - from);
        from = close + SZK_LOCAL::kClose.length();
    }
    out.screen += text.substr(from);
    return out;
}
} // namespace szk
