// The toolbar of the matura results grid: refresh of the persons and the
// additional data.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
class TOcenyMaturaToolbar : public wxToolBar
{
public:
    TOcenyMaturaToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);

private:
    void CreateTools();
};
} // namespace szk
