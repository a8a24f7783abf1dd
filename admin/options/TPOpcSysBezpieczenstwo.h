// System options page "Bezpieczeństwo": passwords, rights control, log-in
// history, lock-outs and time limits.
#pragma once
#include <wx/panel.h>

namespace szk
{
class TEngineQuery;
class wxXmlCheckBox;
class wxXmlMaskedTextCtrl;

class TPOpcSysBezpieczenstwo : public wxPanel
{
public:
    explicit TPOpcSysBezpieczenstwo(wxWindow* parent);

    // The attributes of the page's options, each after a blank.
    wxString GetAttributes();
    void Load(const TEngineQuery& answer);
    bool Validate() override;

    wxXmlCheckBox* GetStrongPasswordBox() const { return strongPassword; }
    wxXmlMaskedTextCtrl* GetMinLengthField() const { return minLength; }

private:
    wxXmlCheckBox* strongPassword = nullptr;
    wxXmlMaskedTextCtrl* minLength = nullptr;
};
} // namespace szk
