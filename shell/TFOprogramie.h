// "O programie": the program's picture, version line and copyright line.
#pragma once
#include <wx/dialog.h>

class wxStaticText;

namespace szk
{
class TFOprogramie : public wxDialog
{
public:
    TFOprogramie(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxString(),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    wxStaticText* GetVersionLabel() const { return versionLabel; }
    wxStaticText* GetCopyrightLabel() const { return copyrightLabel; }

private:
    wxStaticText* versionLabel = nullptr;
    wxStaticText* copyrightLabel = nullptr;
};
} // namespace szk
