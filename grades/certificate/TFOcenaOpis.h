// "Opis oceny": the description of one grade cell.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class TFOcenaOpis : public wxDialog
{
public:
    TFOcenaOpis(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = _(L"Opis oceny"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    void SetText(const wxString& text);
    wxString GetText() const;

    wxTextCtrl* text;
};
} // namespace szk
