// Code entry of a selection panel: a bound masked field that hands a newly
// typed code to its panel when the focus leaves it.
#pragma once
#include "controls/wxXmlMaskedTextCtrl.h"
#include <functional>

namespace szk
{
class IKodCtrl : public wxXmlMaskedTextCtrl
{
public:
    using CodeHandler = std::function<void(const wxString& code)>;

    IKodCtrl(wxWindow* parent, wxWindowID id, const wxString& mask = "A#########");

    void SetCodeHandler(CodeHandler handler) { onCode = std::move(handler); }
    const wxString& GetLastText() const { return lastText; }
    void Forget() { lastText.clear(); }

    void OnFocusLeft() override;
    void OnFocusEntered() override;

protected:
    void OnCodeLeftDown(wxMouseEvent& event);

private:
    wxString lastText;
    CodeHandler onCode;
};
} // namespace szk
