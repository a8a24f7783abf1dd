// The server console: one command at a time sent to the engine, its text
// answers one after another.
#pragma once
#include <wx/frame.h>

class wxCheckBox;
class wxTextCtrl;

namespace szk
{
class TFKonsola : public wxFrame
{
public:
    TFKonsola(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_FRAME_STYLE);

    bool Execute();
    static wxString CommandOf(const wxString& typed);

    wxTextCtrl* GetCommandField() const { return command; }
    wxTextCtrl* GetResultField() const { return result; }
    wxCheckBox* GetClearBox() const { return clear; }

private:
    wxTextCtrl* command;
    wxTextCtrl* result;
    wxCheckBox* clear;
};

// Several consoles may be open at once; the frame destroys itself.
TFKonsola* ShowServerConsole(wxWindow* parent);
} // namespace szk
