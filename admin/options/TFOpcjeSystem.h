// The system options dialog: one option set for every operator, on the
// pages "Ogólne", "Bezpieczeństwo" and "Finansowe".
#pragma once
#include <wx/dialog.h>

class wxNotebook;

namespace szk
{
class TPOpcSystem;
class TPOpcSysBezpieczenstwo;
class TPOpcSysFinansowe;

class TFOpcjeSystem : public wxDialog
{
public:
    explicit TFOpcjeSystem(wxWindow* parent);

    // Reads the system options into the pages; false when the read failed,
    // and then the dialog saves nothing.
    bool Load();
    wxString BuildSaveCommand();

    wxNotebook* GetNotebook() const { return notebook; }
    TPOpcSystem* GetGeneralPage() const { return general; }
    TPOpcSysBezpieczenstwo* GetSecurityPage() const { return security; }
    TPOpcSysFinansowe* GetFinancialPage() const { return financial; }

private:
    void OnOk(wxCommandEvent& event);

    wxNotebook* notebook = nullptr;
    TPOpcSystem* general = nullptr;
    TPOpcSysBezpieczenstwo* security = nullptr;
    TPOpcSysFinansowe* financial = nullptr;
    bool loaded = false;
};

// Opens the dialog for the logged-in operator; true when it saved.
bool EditSystemOptions(wxWindow* parent);
} // namespace szk
