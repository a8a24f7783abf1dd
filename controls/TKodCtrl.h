// Unbound code-entry field on the masked control; remembers the last code
// entered when the focus leaves it.
#pragma once
#include "controls/wxMaskedTextCtrl.h"

namespace szk
{
// Behaviour every code entry shares: the whole entered text is selected when
// the focus comes in; a click while the field lacks the focus gives it the
// focus (and the first input position when empty).
void CodeEntryFocusEntered(wxMaskedTextCtrl& entry);
void CodeEntryLeftDown(wxMaskedTextCtrl& entry, wxMouseEvent& event);

class TKodCtrl : public wxMaskedTextCtrl
{
public:
    TKodCtrl() = default;
    TKodCtrl(wxWindow* parent, wxWindowID id, const wxString& mask = wxEmptyString,
             const wxString& value = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0);

    const wxString& GetLastText() const { return lastText; }

    void OnFocusLeft() override;
    void OnFocusEntered() override;

protected:
    void OnCodeLeftDown(wxMouseEvent& event);

private:
    wxString lastText;

    wxDECLARE_DYNAMIC_CLASS(TKodCtrl);
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
