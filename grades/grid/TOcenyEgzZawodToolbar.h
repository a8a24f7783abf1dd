// The toolbar of the vocational-exam results grid: refresh of the persons
// and of the subjects.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
class TOcenyEgzZawodToolbar : public wxToolBar
{
public:
    TOcenyEgzZawodToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);

private:
    void CreateTools();
};
} // namespace szk
