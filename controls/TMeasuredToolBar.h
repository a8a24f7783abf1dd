// A toolbar whose best size is asked of the toolkit once per process for
// each set of tools: measuring a toolbar measures every tool in it, and the
// same windows open again and again with the same tools. A change of the
// system's look measures them anew.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
class TMeasuredToolBar : public wxToolBar
{
public:
    TMeasuredToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // What the size is remembered by: the style, spacing and scale, and each
    // tool's id, kind, label and picture size.
    wxString ToolSetKey() const;

protected:
    wxSize DoGetBestSize() const override;
};
} // namespace szk
