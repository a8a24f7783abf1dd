// Tells the operator that there is no connection to the server: an HTML
// area its opener fills, a caption and "Zakończ".
#pragma once
#include <wx/dialog.h>

class wxHtmlWindow;

namespace szk
{
class TFBrakPolaczenia : public wxDialog
{
public:
    TFBrakPolaczenia(wxWindow* parent, wxWindowID id, const wxString& title = wxString(),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    wxHtmlWindow* GetHtmlWindow() const { return htmlWindow; }

private:
    wxHtmlWindow* htmlWindow = nullptr;
};
} // namespace szk
