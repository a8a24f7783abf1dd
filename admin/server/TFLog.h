// A free-standing window with one text: the log of a long server-side job.
#pragma once
#include <wx/frame.h>

class wxTextCtrl;

namespace szk
{
class MainWindowHost;

class TFLog : public wxFrame
{
public:
    TFLog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(640, 480),
          long style = wxDEFAULT_FRAME_STYLE);

    void SetText(const wxString& text);
    wxTextCtrl* GetTextField() const { return text; }

private:
    wxTextCtrl* text;
};

// "Aktualizacja struktury": the engine's structure update, its log in a new
// window; none when the update failed.
TFLog* RunStructureUpdate(wxWindow* parent);
} // namespace szk
