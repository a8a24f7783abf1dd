// "Opiekun - połączenie": links a chosen ward to a fixed guardian with the
// kind of the link (father, mother, legal guardian, authorised person).
#pragma once
#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

namespace szk
{
class wxComboBoxId;

class TFOpiekunPolaczenie : public wxDialog
{
public:
    static constexpr int ChooseWardId = 1;

    TFOpiekunPolaczenie(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // Fixes the guardian and shows the guardian's name (an engine error is
    // shown; the link can still be stored).
    void SetGuardian(long guardianClientId);
    // The ward as the ward search gave it: the name is read and shown.
    void SetWard(long wardClientId);
    // The checks, then the link; false when a check failed or the engine refused.
    bool Save();

    long GetWardId() const { return wardId; }
    long GetGuardianId() const { return guardianId; }
    wxStaticText* GetGuardianLabel() const { return guardianLabel; }
    wxTextCtrl* GetWardField() const { return wardField; }
    wxComboBoxId* GetKindList() const { return kindList; }

    void OnChooseWard(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

private:
    long wardId = 0;
    long guardianId = 0;
    wxStaticText* guardianLabel = nullptr;
    wxTextCtrl* wardField = nullptr;
    wxComboBoxId* kindList = nullptr;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
