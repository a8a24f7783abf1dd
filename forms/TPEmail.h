// A person's e-mail address and consent to e-mail (E_MAIL, WYS_MAIL): loaded
// from the person answer, checked, and written as the person's attributes.
#pragma once
#include <wx/panel.h>

class wxTextCtrl;

namespace szk
{
class TEngineQuery;
class wxXmlBoolComboBox;

class TPEmail : public wxPanel
{
public:
    TPEmail(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize);

    void MarkRequiredFields();
    void LoadFromAnswer(const TEngineQuery& answer);
    // The same with the answer's E_MAIL and WYS_MAIL as read.
    void LoadValues(const wxString& addressText, const wxString& consentText);
    bool Validate() override;
    // E_MAIL="..." WYS_MAIL="0|1" followed by a blank.
    wxString GetAttributes() const;

    wxTextCtrl* address = nullptr;
    wxXmlBoolComboBox* consent = nullptr;

private:
    void OnAddressChanged(wxCommandEvent& event);
    bool loading = false;
};
} // namespace szk
