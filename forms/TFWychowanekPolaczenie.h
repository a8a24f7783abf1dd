// "Wychowanek - połączenie": links a fixed ward to a chosen guardian with
// the kind of the link (father, mother, legal guardian, authorised person).
#pragma once
#include "lists/PersonLinkDialog.h"

namespace szk
{
class TFWychowanekPolaczenie : public PersonLinkDialog
{
public:
    static constexpr int ChooseGuardianId = ChooseId;

    TFWychowanekPolaczenie(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // Fixes the ward and shows the ward's name (an engine error is shown;
    // the link can still be stored).
    void SetWard(long wardClientId);
    // The guardian as the guardian search gave it: the name is read and shown.
    void SetGuardian(long guardianClientId);
    bool Save() override;

    long GetWardId() const { return wardId; }
    long GetGuardianId() const { return guardianId; }
    wxStaticText* GetWardLabel() const { return fixedLabel; }
    wxTextCtrl* GetGuardianField() const { return chosenField; }

protected:
    void ChoosePerson() override;

private:
    long wardId = 0;
    long guardianId = 0;
};
} // namespace szk
