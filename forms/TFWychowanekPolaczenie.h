// "Wychowanek - połączenie": links a fixed ward to a chosen guardian with
// the kind of the link (father, mother, legal guardian, authorised person).
#pragma once
#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

namespace szk
{
class wxComboBoxId;

class TFWychowanekPolaczenie : public wxDialog
{
public:
    static constexpr int ChooseGuardianId = 1;

    TFWychowanekPolaczenie(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // Fixes the ward and shows the ward's name (an engine error is shown;
    // the link can still be stored).
    void SetWard(long wardClientId);
    // The guardian as the guardian search gave it: the name is read and shown.
    void SetGuardian(long guardianClientId);
    // The checks, then the link; false when a check failed or the engine refused.
    bool Save();

    long GetWardId() const { return wardId; }
    long GetGuardianId() const { return guardianId; }
    wxStaticText* GetWardLabel() const { return wardLabel; }
    wxTextCtrl* GetGuardianField() const { return guardianField; }
    wxComboBoxId* GetKindList() const { return kindList; }

    void OnChooseGuardian(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

private:
    long wardId = 0;
    long guardianId = 0;
    wxStaticText* wardLabel = nullptr;
    wxTextCtrl* guardianField = nullptr;
    wxComboBoxId* kindList = nullptr;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
