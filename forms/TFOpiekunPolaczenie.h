// "Opiekun - połączenie": links a chosen ward to a fixed guardian with the
// kind of the link (father, mother, legal guardian, authorised person).
#pragma once
#include "lists/PersonLinkDialog.h"

namespace szk
{
class TFOpiekunPolaczenie : public PersonLinkDialog
{
public:
    static constexpr int ChooseWardId = ChooseId;

    TFOpiekunPolaczenie(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // Fixes the guardian and shows the guardian's name (an engine error is
    // shown; the link can still be stored).
    void SetGuardian(long guardianClientId);
    // The ward as the ward search gave it: the name is read and shown.
    void SetWard(long wardClientId);
    bool Save() override;

    long GetWardId() const { return wardId; }
    long GetGuardianId() const { return guardianId; }
    wxStaticText* GetGuardianLabel() const { return fixedLabel; }
    wxTextCtrl* GetWardField() const { return chosenField; }

protected:
    void ChoosePerson() override;

private:
    long wardId = 0;
    long guardianId = 0;
};
} // namespace szk
