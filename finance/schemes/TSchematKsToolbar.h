// Toolbar of a scheme's positions: adding, editing, deleting and moving.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum SchematKsToolId
{
    SchematKsToolAdd = 1,
    SchematKsToolEdit = 2,
    SchematKsToolDelete = 3,
    SchematKsToolUp = 11,
    SchematKsToolDown = 12,
};

class TSchematKsToolbar : public wxToolBar
{
public:
    explicit TSchematKsToolbar(wxWindow* parent, wxWindowID id = wxID_ANY);
};
} // namespace szk
