// The three marketing consents of one leaver's person, saved together.
#pragma once

#include "controls/FormWalkers.h"

#include <vector>
#include <wx/dialog.h>

class wxCheckBox;
class wxStaticText;

namespace szk
{
class TFOO_ZgodyMarketingowe : public wxDialog
{
public:
    explicit TFOO_ZgodyMarketingowe(wxWindow* parent);

    // False when the leaver could not be read.
    bool Load(long leaverId);
    bool GetSmsConsent() const;
    bool GetMailConsent() const;
    bool GetPhoneConsent() const;

    wxCheckBox* GetSmsBox() const { return sms; }
    wxCheckBox* GetMailBox() const { return mail; }
    wxCheckBox* GetPhoneBox() const { return phone; }

private:
    bool IsChanged();
    void OnOk(wxCommandEvent& event);
    std::vector<TShownValue> ShownValues() const;

    long leaverId = 0;
    // The record's change counter as read.
    wxString counter;
    long clientId = 0;
    long loaded[3] = {0, 0, 0};
    wxStaticText* personLabel = nullptr;
    wxCheckBox* sms = nullptr;
    wxCheckBox* mail = nullptr;
    wxCheckBox* phone = nullptr;
};
} // namespace szk
