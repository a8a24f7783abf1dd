// Operator options page "Zewnętrzne programy": the text editor and the
// spreadsheet program that receive documents, and the softphone's command
// line.
#pragma once
#include <wx/panel.h>

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

namespace szk
{
class TPOpcProgramy : public wxPanel
{
public:
    // The four programs, in the order of the page.
    enum Program
    {
        Word,
        Writer,
        Excel,
        Calc,
        ProgramCount
    };

    explicit TPOpcProgramy(wxWindow* parent);

    // From the in-memory workstation settings.
    void Load();
    bool Validate() override;
    // Into the in-memory settings and the settings store; false when invalid.
    bool Save();

    wxRadioButton* GetChoice(Program p) const { return choices[p]; }
    wxCheckBox* GetDetectionBox(Program p) const { return detection[p]; }
    wxTextCtrl* GetPathField(Program p) const { return paths[p]; }
    wxTextCtrl* GetVoipField() const { return voip; }
    wxTextCtrl* GetVoipHangUpField() const { return voipHangUp; }

private:
    void OnDetectionClicked(wxCommandEvent& event);
    void OnTestClicked(wxCommandEvent& event);

    wxRadioButton* choices[ProgramCount] = {};
    wxCheckBox* detection[ProgramCount] = {};
    wxTextCtrl* paths[ProgramCount] = {};
    wxTextCtrl* voip = nullptr;
    wxTextCtrl* voipHangUp = nullptr;
};
} // namespace szk
