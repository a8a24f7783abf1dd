// The main window's status bar: every field that holds a text is as wide as
// its text (the open database's description is never cut); the first field
// and the empty ones share the rest.
#pragma once
#include <wx/statusbr.h>

namespace szk
{
class FittingStatusBar : public wxStatusBar
{
public:
    FittingStatusBar(wxWindow* parent, wxWindowID id, long style, const wxString& name);

protected:
    void DoUpdateStatusText(int number) override;

private:
    void FitFields();

    bool fitting = false;
};
} // namespace szk
