// The toolbar of a pupil's learning-results history: view a grade list and
// print a certificate from it.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
class THistWynNauczniaTB : public wxToolBar
{
public:
    enum ToolId
    {
        View = 1,
        PrintCertificate = 2
    };

    THistWynNauczniaTB(wxWindow* parent, wxWindowID id = wxID_ANY);
};
} // namespace szk
