// The logged-in operator's own options: two pages of the operator's option
// set kept by the engine and two pages of this workstation's settings.
#pragma once
#include <wx/dialog.h>

class wxNotebook;

namespace szk
{
class TPOpcZachowanie;
class TPOpcUstawienia;
class TPOpcProgramy;
class TPOpcOkno;

class TFOpcje : public wxDialog
{
public:
    explicit TFOpcje(wxWindow* parent);

    // Fills the four pages; false when the option set could not be read,
    // and then the dialog saves nothing.
    bool LoadOptions();
    wxString BuildSaveCommand();

    wxNotebook* GetNotebook() const { return notebook; }
    TPOpcZachowanie* GetBehaviourPage() const { return behaviour; }
    TPOpcUstawienia* GetSettingsPage() const { return settings; }
    TPOpcProgramy* GetProgramsPage() const { return programs; }
    TPOpcOkno* GetWindowPage() const { return window; }

private:
    void OnOk(wxCommandEvent& event);

    wxNotebook* notebook = nullptr;
    TPOpcZachowanie* behaviour = nullptr;
    TPOpcUstawienia* settings = nullptr;
    TPOpcProgramy* programs = nullptr;
    TPOpcOkno* window = nullptr;
    bool loaded = false;
};

// Opens the dialog; true when it saved.
bool EditOperatorOptions(wxWindow* parent);
} // namespace szk
