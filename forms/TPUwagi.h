// The remarks of a client record ("Uwagi"): one line of free text that the
// owning dialog loads from the client's OPIS and writes back.
#pragma once
#include <wx/panel.h>

class wxTextCtrl;

namespace szk
{
class TPUwagi : public wxPanel
{
public:
    TPUwagi(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize);

    // The field's text as it stands (not trimmed, not escaped).
    wxString GetText() const;
    void SetText(const wxString& text);
    wxTextCtrl* GetField() const { return text; }

private:
    wxTextCtrl* text = nullptr;
};
} // namespace szk
