// The register list of a group: its active learners at a chosen day, in one
// block or by subgroups, made by the engine in the background.
#pragma once
#include <vector>
#include <wx/dialog.h>

class wxRadioBox;

namespace szk
{
class SessionDatePicker;
class TFGrupaListaRej : public wxDialog
{
public:
    TFGrupaListaRej(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    void InitControls();
    void SetGroupId(long id) { groupId = id; }
    long GetGroupId() const { return groupId; }
    // The engine makes the list in stages (GEN_ETAPAMI 1).
    void SetStagedGeneration() { stagedGeneration = 1; }
    int GetStagedGeneration() const { return stagedGeneration; }
    // The list type stays "Łącznie".
    void DisableListType();
    const wxString& GetAnswer() const { return answer; }

    // Sends the list command; true (the printout kept) when the engine made it.
    virtual bool BuildListCommand();
    // 2 for "Łącznie", 5 for "Z podziałem na grupy".
    int GetListKind() const;

    wxRadioBox* listType = nullptr;
    SessionDatePicker* datePicker = nullptr;

protected:
    // The command for the given person kinds.
    wxString ListCommand(const std::vector<int>& kinds) const;
    bool RunListCommand(const wxString& command);

    void OnOk(wxCommandEvent& event);

private:
    long groupId = 0;
    int stagedGeneration = 0;
    wxString answer;
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
